// Recording a collection: the confirmation's checks, the route without printing and the printed
// route through the VAT dialog. Every route hands the receipt writer the lines and months the
// sheet holds; the writer checks them again under the write lock.
#include "cashier/frm停车费收费.h"

#include "cashier/frm增值税发票打印.h"
#include "common/ClosedPeriod.h"
#include "common/Connection.h"
#include "common/LoginState.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"

#include <QPointer>

namespace {
const QString 已封帐文本 = QStringLiteral("该月已封帐,不能收款!");
const QString 回传票据不符 = QStringLiteral("回传的票据已开具、已作废或与所选票据不符，收费处理失败");
const QString 分摊出错 = QStringLiteral("税额分摊出错，收费处理失败");
}  // namespace

void frm停车费收费::Command12_Click()
{
    if (等待中(this, 收款确认中)) return;
    std::optional<等待期间> wait(std::in_place, this, 收款确认中, 收款提示());
    const bool enabled = Command12->isEnabled();
    Command12->setEnabled(false);
    const QPointer<frm停车费收费> alive(this);
    收款确认();
    if (!alive) return;
    // Ended before Combo3_Click below, which keeps both payment buttons off for as long as a
    // confirmation is waiting.
    wait.reset();
    Command12->setEnabled(enabled);
    // A scan method asks again whether the selection is paid.
    Combo3_Click();
}

// The total and the closed month are checked for every route. The electronic invoice branches off
// before the payment method is asked for, so it can go ahead without one.
void frm停车费收费::收款确认()
{
    if (价税合计().为零()) {
        MsgBox(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目!"), vbInformation);
        return;
    }
    try {
        if (已封帐(状态.管理处部门, DTPicker1->date())) {
            MsgBox(已封帐文本, vbInformation | vbYesNo);
            return;
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    if (Option2[0]->isChecked()) {
        bool issued = false;
        // The electronic invoice waits for a service, and the window may be gone when it returns;
        // issued is a local, so it can still be read then.
        const QPointer<frm停车费收费> alive(this);
        电子发票处理(issued);
        if (alive && issued) 收款之后();
        return;
    }
    // With Check2 ticked the collection is stored as 预开 and may have no payment method.
    if (Combo3->currentIndex() < 0 && !Check2->isChecked()) {
        MsgBox(QStringLiteral("请选择收款方式!"), vbInformation | vbYesNo);
        return;
    }
    if (Check6->isChecked()) {
        if (MsgBox(QStringLiteral("确定无需打印发票？"), vbYesNo) == vbNo) return;
        if (!无打印收款()) return;
    } else if (MsgBox(QStringLiteral("是否要开始打印票据？"), vbInformation | vbYesNo) == vbYes) {
        bool printed = false;
        票据打印(printed);
        if (!printed) return;
    }
    收款之后();
}

// Only gathers what the window shows; nothing is written here. Without a registration c.登记ID is 0
// and DJ_ID stays unset. The scan order is looked up at this moment, so the selection must still
// be the one being collected when this is called.
收款记录 frm停车费收费::本次收款(const 收款票据& 票据, const QList<收款月份>& 月份, bool 含不含税) const
{
    const 登记行* shown = 当前登记();
    收款记录 c;
    c.票据 = 票据;
    收款资料& d = c.资料;
    d.开票部门编号 = 状态.管理处部门;
    d.管理处 = 状态.管理处;
    if (shown) d.DJ_ID = shown->登记.登记ID;
    d.开票日期 = DTPicker2->date();
    d.付款人 = Text5[0]->text();
    d.开票人 = Combo6->currentText();
    d.税号 = Text5[1]->text();
    d.地址 = Text5[2]->text();
    d.账号 = Text5[3]->text();
    d.备注 = Text5[4]->text();
    d.预开 = Check2->isChecked();
    d.收款日期 = DTPicker1->date();
    d.收款人 = Combo7->currentText();
    d.收款方式 = Combo3->currentText();
    c.行 = 单_.收款行表(含不含税);
    c.登记ID = shown ? shown->登记.登记ID : 0;
    c.月份 = 月份;
    c.应收收款人 = 登录信息.姓名.trimmed();
    c.封帐部门 = 状态.管理处部门;
    c.扫码订单号 = 本次扫码订单();
    return c;
}

// An empty result means that the reason has already been shown, so the caller only has to stop.
// The printed route does not come through here, because its messages must name the printed
// invoice.
std::optional<已记票据> frm停车费收费::记录(const 收款记录& 收款)
{
    if (!确保数据库连接()) return std::nullopt;
    try {
        return 记录收款(收款);
    } catch (const 收款被拒& r) {
        MsgBox(r.原因值 == 收款被拒::原因::已封帐 ? 已封帐文本 : r.描述, vbInformation);
        // What changed is shown as it now stands; the number list loses a number taken meanwhile.
        重新列出应收();
        if (r.原因值 == 收款被拒::原因::票据已用 && Combo5->currentIndex() >= 0) 未用票据列表();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
    return std::nullopt;
}

// Asked before a step that cannot be taken back, such as printing or issuing an invoice. A check
// that fails to run counts as a change, so the caller stops in that case too.
bool frm停车费收费::应收未变(const QList<收款月份>& 月份)
{
    const 登记行* shown = 当前登记();
    try {
        核对收款月份(shown ? shown->登记.登记ID : 0, 月份, 本次扫码订单());
        return true;
    } catch (const 收款被拒& r) {
        MsgBox(r.描述, vbInformation);
        重新列出应收();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
    return false;
}

bool frm停车费收费::无打印收款()
{
    const std::optional<票据类型项> type = 当前票据类型();
    if (!type) {
        MsgBox(QStringLiteral("请选择票据类型"));
        return false;
    }
    // For a custom layout the clerk picks no number: the receipt carries just the layout's code.
    // Any other type needs a number chosen in Combo8.
    const bool numbered = type->种类 == 票据种类::自定义格式;
    if (!numbered && Combo8->currentIndex() < 0) {
        MsgBox(QStringLiteral("请选择票据"), vbInformation | vbYesNo);
        return false;
    }
    const QList<收款月份> months = 处理WYZJ数据();
    if (months.isEmpty()) return false;

    收款票据 receipt;
    if (numbered) {
        receipt.来源 = 票据来源::自定义编号;
        receipt.入库单编号 = type->代号;
    } else {
        receipt = {票据来源::空白号码, Combo5->currentData().toString(), Combo8->currentText(), Combo8->currentData().toLongLong(),
                   状态.管理处部门, {}};
    }
    收款记录 c = 本次收款(receipt, months, false);
    c.资料.无需打印 = true;
    // The lists below are changed only after the record succeeded; a refusal returns before this
    // method drops the chosen number.
    if (!记录(c)) return false;

    if (numbered) {
        // The layout's book with its free numbers left, the used one gone.
        Combo5->clear();
        Combo5->addItem(type->代号 + QStringLiteral(" 自定义票据"), type->代号);
        Combo5->setCurrentIndex(0);
        Combo8->clear();
        try {
            填空白票据(读取空白票据(type->代号));
        } catch (const 运行错误&) {
            // The lists are read again at the next choice of the type.
        }
    } else {
        Combo8->removeItem(Combo8->currentIndex());
        // Once the last number is used the index becomes -1, and the check at the top of this
        // method refuses the next collection until a number is chosen.
        Combo8->setCurrentIndex(Combo8->count() > 0 ? 0 : -1);
    }
    MsgBox(QStringLiteral("收款记录处理完成！"), vbInformation);
    清空收款();
    写合计();
    重新列出应收();
    return true;
}

void frm停车费收费::收款之后()
{
    Picture4->hide();
    // The white-list panel opens only for a garage linked to a parking-lot system.
    if (状态.链接端口.isEmpty()) return;
    打开白名单面板();
}

void frm停车费收费::重新列出应收()
{
    const 登记行* shown = 当前登记();
    if (!shown) return;
    // Copied because shown points into the registration grid's own record; the listing then works
    // on values that stay valid whatever happens to that grid.
    const 登记行 row = *shown;
    try {
        应收列表(row.登记.登记ID, row.项目, row.车库, row.登记.车位编号);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

// Callers take an empty list as a refusal and stop; the reason given by the sheet has been shown
// here.
QList<收款月份> frm停车费收费::处理WYZJ数据()
{
    const 收款单::分摊结果 shares = 单_.分摊();
    if (shares.拒绝) {
        MsgBox(*shares.拒绝);
        return {};
    }
    return shares.月份;
}

// ---- the printed route ----

void frm停车费收费::票据打印(bool& 成功)
{
    成功 = false;
    const std::optional<票据类型项> type = 当前票据类型();
    if (!type) {
        MsgBox(QStringLiteral("请选择票据类型"));
        return;
    }
    // Only 编号票据 goes on to the dialog. The three kinds named below are refused with a message, and
    // anything else returns silently with 成功 still false.
    switch (type->种类) {
    case 票据种类::编号票据: break;
    case 票据种类::自定义格式:
    case 票据种类::管理格式:
    case 票据种类::无编号票据:
        MsgBox(Combo4->currentText() + QStringLiteral("这个票据类型无法打印，请另选票据类型"));
        return;
    default: return;
    }
    // No invoice is printed for months another desk changed meanwhile.
    if (const 收款单::分摊结果 shares = 单_.分摊(); !shares.拒绝 && !应收未变(shares.月份)) return;

    frm增值税发票打印& dialog = 窗体<frm增值税发票打印>();
    dialog.Label1[0]->setText(QStringLiteral("发票类型：") + Combo4->currentText());
    QList<发票明细行> lines;
    for (const 开票行& l : 单_.开票行表())
        lines.append({l.项目, 规格型号处理(l.摘要), QStringLiteral("月"), QString::number(l.数量), l.不含税单价文本(),
                      l.不含税金额.格式化(), l.税率.常规文本(), l.税额.格式化(), l.税控.SKDH});
    QStringList payer;
    for (QLineEdit* t : Text5) payer << t->text();
    dialog.填写(lines, payer, 状态.管理处, Combo9->currentText(), frm增值税发票打印::调用模式::前台收款);
    const 开票合计 totals = 单_.合计();
    dialog.Label1[2]->setText(QStringLiteral("价税合计：") + totals.价税合计.格式化() + QStringLiteral("元     税额：") +
                              totals.合计税额.格式化() + QStringLiteral("元"));
    // Cleared so that a dialog closed without handing back an invoice leaves 入库单编号 empty and ends
    // the route below; a result left from an earlier print would be recorded a second time.
    状态.回传 = {};
    dialog.回传处理 = [this](const 回传票据& r) { 状态.回传 = r; };
    显示模态(&dialog);
    if (状态.回传.入库单编号.isEmpty()) return;
    成功 = 票据最终处理();
}

bool frm停车费收费::票据最终处理()
{
    const 回传票据 handed = 状态.回传;
    // The invoice is printed already: whatever keeps it from being recorded, the clerk is told
    // which one it is and to void it.
    const auto refuse = [&handed](const QString& why) {
        MsgBox(已打印未记录(why, handed.入库单编号, handed.票据编号), vbInformation);
    };
    const QList<收款月份> months = 处理WYZJ数据();
    if (months.isEmpty()) {
        // 处理WYZJ数据 has already shown why the split was refused; this second message adds which
        // printed invoice is affected.
        refuse(分摊出错);
        return false;
    }
    // Built from what the dialog handed back and not from Combo5 and Combo8, so the record names
    // the invoice that was really printed.
    const 收款票据 receipt{票据来源::空白号码, handed.入库单编号, handed.票据编号, handed.票据ID, 状态.管理处部门, {}};
    const 收款记录 c = 本次收款(receipt, months, true);
    try {
        if (!确保数据库连接()) {
            refuse(QStringLiteral("收费处理失败"));
            return false;
        }
        // Called directly and not through 记录, so that each failure passes through refuse and the
        // clerk learns the number of the printed invoice.
        记录收款(c);
    } catch (const 收款被拒& r) {
        refuse(r.原因值 == 收款被拒::原因::票据已用 ? 回传票据不符 : r.原因值 == 收款被拒::原因::已封帐 ? 已封帐文本 : r.描述);
        重新列出应收();
        return false;
    } catch (const 运行错误& e) {
        refuse(出现错误文本(e));
        return false;
    }
    // Listed again while the registration is still shown, then the sheet is emptied so that the
    // collected lines cannot be confirmed once more.
    重新列出应收();
    清空收款();
    return true;
}
