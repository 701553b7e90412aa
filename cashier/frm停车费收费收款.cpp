// Recording a collection: the confirmation's checks, the route without printing, the printed
// route through the VAT dialog, the receivables' shares and their updates. Every route writes in
// one write transaction that issues the receipt only while it is free and pays each month only
// while it is open.
#include "cashier/frm停车费收费.h"

#include "cashier/frm增值税发票打印.h"
#include "common/ClosedPeriod.h"
#include "common/Connection.h"
#include "common/LoginState.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"

namespace {
// A recording refused inside the transaction: rolled back and shown with this text.
struct 收款拒绝 {
    QString 文本;
};

const QString 票据已用 = QStringLiteral("所选票据已开具或已作废，请另选票据号码");
const QString 回传票据不符 =
    QStringLiteral("回传的票据已开具、已作废或与所选票据不符，收费处理失败。如已经打印好发票，请把该票据做作废处理");
const QString 应收已变 = QStringLiteral("所选应收已被收款或结帐，请重新列出该登记的应收后再收款");
const QString 分摊出错 = QStringLiteral("税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理");

void 执行一行(const 语句& s, const QString& 拒绝文本)
{
    if (执行(s.sql, s.参数) != 1) throw 收款拒绝{拒绝文本};
}

// Runs each statement, those of one text prepared once; with a refusal text, each must change
// exactly one row.
void 各执行(const QList<语句>& 语句组, const std::optional<QString>& 拒绝文本 = std::nullopt)
{
    std::unique_ptr<预备语句> prepared;
    QString text;
    for (const 语句& s : 语句组) {
        if (!prepared || text != s.sql) {
            prepared = std::make_unique<预备语句>(s.sql);
            text = s.sql;
        }
        if (prepared->执行(s.参数) != 1 && 拒绝文本) throw 收款拒绝{*拒绝文本};
    }
}

void 各执行一行(const QList<语句>& 语句组, const QString& 拒绝文本) { 各执行(语句组, 拒绝文本); }

// Runs the work in a write transaction, showing a refusal or a database error; true when
// committed.
bool 记录收款(const std::function<void()>& work)
{
    try {
        写事务(work);
        return true;
    } catch (const 收款拒绝& r) {
        MsgBox(r.文本, vbInformation);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
    return false;
}
}  // namespace

void frm停车费收费::Command12_Click()
{
    if (状态.确认中) return;
    状态.确认中 = true;
    const bool enabled = Command12->isEnabled();
    Command12->setEnabled(false);
    收款确认();
    状态.确认中 = false;
    Command12->setEnabled(enabled);
    // A scan method asks again whether the selection is paid.
    Combo3_Click();
}

void frm停车费收费::收款确认()
{
    if (金额::开头数值(Text1[1]->text()).value_or(金额()).为零()) {
        MsgBox(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目!"), vbInformation);
        return;
    }
    try {
        if (已封帐(状态.管理处部门, DTPicker1->date())) {
            MsgBox(QStringLiteral("该月已封帐,不能收款!"), vbInformation | vbYesNo);
            return;
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    if (Option2[0]->isChecked()) {
        bool issued = false;
        电子发票处理(issued);
        if (issued) 收款之后();
        return;
    }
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

bool frm停车费收费::无打印收款()
{
    const std::optional<票据类型项> type = 当前票据类型();
    if (!type) {
        MsgBox(QStringLiteral("请选择票据类型"));
        return false;
    }
    const bool numbered = type->种类 == 票据种类::自定义格式;
    if (!numbered && Combo8->currentIndex() < 0) {
        MsgBox(QStringLiteral("请选择票据"), vbInformation | vbYesNo);
        return false;
    }
    QList<语句> receivables = 处理WYZJ数据();
    if (receivables.isEmpty()) return false;
    if (!确保数据库连接()) return false;

    const 登记行* shown = 当前登记();
    回传票据 receipt;
    if (!numbered) receipt = {Combo5->currentData().toString(), Combo8->currentText(), Combo8->currentData().toLongLong()};
    const bool ahead = Check2->isChecked();
    const bool done = 记录收款([&] {
        if (numbered) {
            const 空白票据 made = 新自定义编号();
            receipt = {type->代号, made.票据编号, made.ID};
            receivables = 应收语句(std::pair{receipt.入库单编号, receipt.票据编号});
        }
        各执行(开票数据语句(receipt, false));
        QString sql = QStringLiteral(
            "UPDATE [票据] SET [开票部门编号] = ?, [开票日期] = ?, [付款人] = ?, [开票人] = ?, [税号] = ?, [地址] = ?, [账号] = ?, "
            "[备注] = ?, [管理处] = ?, [DJ_ID] = ?, [无需打印票据] = 1, [金额] = ?, [税额] = ?");
        参数表 values{状态.管理处部门, DTPicker2->date(), Text5[0]->text(), Combo6->currentText(), 可空文本(Text5[1]->text()),
                      可空文本(Text5[2]->text()), 可空文本(Text5[3]->text()), 可空文本(Text5[4]->text()), 状态.管理处,
                      shown ? QVariant(shown->登记.登记ID) : 空值, 金额::开头数值(Text1[1]->text()).value_or(金额()).参数(),
                      金额::开头数值(Text1[3]->text()).value_or(金额()).参数()};
        if (ahead) {
            sql += QStringLiteral(", [预开] = 1");
        } else {
            sql += QStringLiteral(", [收款日期] = ?, [预开] = 0, [收款人] = ?, [收款方式] = ?");
            values << DTPicker1->date() << Combo7->currentText() << Combo3->currentText();
        }
        sql += QStringLiteral(" WHERE [入库单编号] = ? AND [票据编号] = ? AND [开票日期] IS NULL AND [作废日期] IS NULL");
        values << receipt.入库单编号 << receipt.票据编号;
        执行一行({sql, values}, 票据已用);
        各执行一行(receivables, 应收已变);
    });
    if (!done) return false;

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
        Combo8->setCurrentIndex(Combo8->count() > 0 ? 0 : -1);
    }
    MsgBox(QStringLiteral("收款记录处理完成！"), vbInformation);
    清空开票行();
    状态.合计收款 = 金额();
    Text2->setText(QStringLiteral("0"));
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
    const 登记行 row = *shown;
    try {
        应收列表(row.登记.登记ID, row.项目, row.车库, row.登记.车位编号);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

// ---- the receivables ----

QList<语句> frm停车费收费::处理WYZJ数据()
{
    if (!应收分摊()) return {};
    std::optional<std::pair<QString, QString>> receipt;
    if (!Check6->isChecked())
        receipt = std::pair{状态.回传.入库单编号, 状态.回传.票据编号};
    else if (Combo5->currentIndex() >= 0)
        receipt = std::pair{Combo5->currentData().toString(), Combo8->currentText()};
    return 应收语句(receipt);
}

bool frm停车费收费::应收分摊()
{
    状态.分摊明细表 = QList<分摊明细>(MSFlexGrid3->FixedRows() + 开票表_->行数());
    for (int i = MSFlexGrid1->FixedRows(); 应收表_->是数据行(i); ++i) {
        const 应收行& z = 应收表_->记录(i);
        if (!z.已选()) continue;
        const int line = 确定对应Row(z.应收.项目名称, z.显示金额());
        if (line == 0) {
            MsgBox(QStringLiteral("票据记录与所选择收费项目不符，请核对"));
            return false;
        }
        状态.分摊明细表[line].应收行.append(i);
        状态.分摊明细表[line].应收ID.append(z.应收.ZJ_ID);
    }
    bool any = false;
    for (int r = MSFlexGrid3->FixedRows(); 开票表_->是数据行(r); ++r) {
        if (!开票表_->记录(r).来自应收) continue;
        if (状态.分摊明细表[r].应收行.isEmpty()) {
            MsgBox(QStringLiteral("您没有选择任何应收，不需要做收费！"));
            return false;
        }
        bool ok = false;
        税额分摊(r, ok);
        any = true;
    }
    return any;
}

void frm停车费收费::税额分摊(int 所在行, bool& 成功)
{
    分摊明细& d = 状态.分摊明细表[所在行];
    d.分摊额 = 分摊金额(开票表_->记录(所在行).含税金额, int(d.应收行.size()));
    成功 = true;
}

QList<语句> frm停车费收费::应收语句(const std::optional<std::pair<QString, QString>>& 票据) const
{
    const 登记行* shown = 当前登记();
    const QVariant registration = shown ? QVariant(shown->登记.登记ID) : 空值;
    QString set;
    参数表 head;
    if (!Check2->isChecked()) {
        set = QStringLiteral("[ZJ_SKRQ] = ?, [收款方式] = ?, [收款人] = ?, ");
        head << DTPicker1->date() << Combo3->currentText() << 登录信息.姓名.trimmed();
    }
    if (票据) {
        set += QStringLiteral("[发票号码] = ?, [票据入库单编号] = ?, ");
        head << 票据->second << 票据->first;
    }
    const QString sql = QStringLiteral("UPDATE [WYZJ] SET %1[updatedate] = ?, [收入] = ? WHERE [ZJ_ID] = ? AND [DJ_ID] = ? "
                                       "AND [ZJ_SKRQ] IS NULL AND [ZJ_Jzrq] IS NULL")
                            .arg(set);
    head << 今天();  // read once: the clock is slow to read
    QList<语句> out;
    for (const 分摊明细& d : 状态.分摊明细表)
        for (int k = 0; k < d.应收ID.size(); ++k)
            out.append({sql, 参数表(head) << d.分摊额.value(k).参数() << d.应收ID[k] << registration});
    return out;
}

QList<语句> frm停车费收费::开票数据语句(const 回传票据& 票据, bool 含不含税) const
{
    const QString sql = 含不含税
        ? QStringLiteral("INSERT INTO [票据开票数据] ([票据编号], [入库单编号], [票据ID], [项目], [摘要], [单位], [数量], [单价], [金额], "
                         "[税率], [税额], [科目代号], [收费项目代号], [应税科目], [非日常], [不含税单价], [不含税金额]) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        : QStringLiteral("INSERT INTO [票据开票数据] ([票据编号], [入库单编号], [票据ID], [项目], [摘要], [单位], [数量], [单价], [金额], "
                         "[税率], [税额], [科目代号], [收费项目代号], [应税科目], [非日常]) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QList<语句> out;
    for (const 开票行& l : 开票表_->记录表()) {
        if (l.项目.isEmpty()) continue;
        参数表 values{票据.票据编号, 票据.入库单编号, 票据.票据ID, l.项目, 可空文本(l.摘要), QStringLiteral("月"), l.数量,
                      l.单价.参数(), l.含税金额.参数(), l.税率.参数(), l.税额.参数(), 可空文本(l.对应科目), 可空文本(l.项目代号),
                      可空文本(l.税控.应税科目), l.来自应收 ? 0 : 1};
        if (含不含税) values << l.不含税单价文本() << l.不含税金额.参数();
        out.append({sql, values});
    }
    return out;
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
    switch (type->种类) {
    case 票据种类::编号票据: break;
    case 票据种类::自定义格式:
    case 票据种类::管理格式:
    case 票据种类::无编号票据:
        MsgBox(Combo4->currentText() + QStringLiteral("这个票据类型无法打印，请另选票据类型"));
        return;
    default: return;
    }
    frm增值税发票打印& dialog = 窗体<frm增值税发票打印>();
    dialog.Label1[0]->setText(QStringLiteral("发票类型：") + Combo4->currentText());
    QList<发票明细行> lines;
    for (const 开票行& l : 开票表_->记录表())
        lines.append({l.项目, 规格型号处理(l.摘要), QStringLiteral("月"), QString::number(l.数量), l.不含税单价文本(),
                      l.不含税金额.格式化(), l.税率.常规文本(), l.税额.格式化(), l.税控.SKDH});
    QStringList payer;
    for (QLineEdit* t : Text5) payer << t->text();
    dialog.填写(lines, payer, 状态.管理处, Combo9->currentText(), frm增值税发票打印::调用模式::前台收款);
    dialog.Label1[2]->setText(QStringLiteral("价税合计：") + Text1[1]->text() + QStringLiteral("元     税额：") + Text1[3]->text() +
                              QStringLiteral("元"));
    状态.回传 = {};
    dialog.回传处理 = [this](const 回传票据& r) { 状态.回传 = r; };
    显示模态(&dialog);
    if (状态.回传.入库单编号.isEmpty()) return;
    成功 = 票据最终处理();
}

bool frm停车费收费::票据最终处理()
{
    const QList<语句> receivables = 处理WYZJ数据();
    if (receivables.isEmpty()) {
        MsgBox(分摊出错);
        return false;
    }
    if (!确保数据库连接()) return false;
    const 回传票据 receipt = 状态.回传;
    const 登记行* shown = 当前登记();
    const bool ahead = Check2->isChecked();
    const bool done = 记录收款([&] {
        各执行(开票数据语句(receipt, true));
        QString sql = QStringLiteral(
            "UPDATE [票据] SET [开票部门编号] = ?, [管理处] = ?, [DJ_ID] = ?, [开票日期] = ?, [付款人] = ?, [税号] = ?, [地址] = ?, "
            "[账号] = ?, [备注] = ?, [开票人] = ?, [金额] = ?, [税额] = ?");
        参数表 values{状态.管理处部门, 状态.管理处, shown ? QVariant(shown->登记.登记ID) : 空值, DTPicker2->date(), Text5[0]->text(),
                      可空文本(Text5[1]->text()), 可空文本(Text5[2]->text()), 可空文本(Text5[3]->text()), 可空文本(Text5[4]->text()),
                      Combo6->currentText(), 金额::开头数值(Text1[1]->text()).value_or(金额()).参数(),
                      金额::开头数值(Text1[3]->text()).value_or(金额()).参数()};
        if (ahead) {
            sql += QStringLiteral(", [预开] = 1");
        } else {
            sql += QStringLiteral(", [收款日期] = ?, [收款人] = ?, [收款方式] = ?, [预开] = 0");
            values << DTPicker1->date() << Combo7->currentText() << Combo3->currentText();
        }
        sql += QStringLiteral(" WHERE [ID] = ? AND [入库单编号] = ? AND [票据编号] = ? AND [开票日期] IS NULL AND [作废日期] IS NULL");
        values << receipt.票据ID << receipt.入库单编号 << receipt.票据编号;
        执行一行({sql, values}, 回传票据不符);
        各执行一行(receivables, 应收已变);
    });
    if (!done) return false;
    重新列出应收();
    清空开票行();
    return true;
}
