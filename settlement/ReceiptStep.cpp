/*
 * Builds one 收款记录 from the hand-over and writes it through 记录收款, for hand-written and printed
 * receipts alike. 结账票据步骤 chooses the path: a hand-written number is recorded at once, while an
 * invoice has its line count and months checked before the dialog opens and is recorded from the
 * dialog's result. Writes go through 结账步骤执行, which turns a refusal into a message and false. Both
 * paths leave their number in the state shared through 结账开票(), and the window's callback runs
 * last, after a successful write.
 */
#include "settlement/ReceiptStep.h"

#include "common/Capitals.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "settlement/frm税控发票打印.h"
#include "settlement/frm结账步骤.h"

#include <QPointer>

namespace {
void 收尾(const 结账交接& x)
{
    if (x.票据已记录) x.票据已记录();
}
}  // namespace

// Only the two error types caught below become messages; an exception of another type passes
// through to the caller.
bool 结账步骤执行(const std::function<void()>& write, const std::function<QString(const QString&)>& 改写)
{
    const auto shown = [&改写](const QString& text) { return 改写 ? 改写(text) : text; };
    try {
        write();
        return true;
    } catch (const 数据库错误& e) {
        MsgBox(shown(出现错误文本(e)), vbInformation);
    } catch (const 运行错误& e) {
        MsgBox(shown(e.描述), vbInformation, 系统提示);
    }
    return false;
}

QList<收款行> 结账票据行表(const 结账交接& x)
{
    QList<收款行> out;
    for (int i = 0; i < x.票据行.size(); ++i) {
        const 补收组& g = x.票据行[i];
        if (g.项目名称.isEmpty()) continue;
        收款行 line;
        line.项目 = g.项目名称;
        // The index is that of the unfiltered list, so summaries stay with their groups: if group
        // 0 has no item, group 1 becomes the first line and still takes summary 1. A missing
        // summary reads as empty.
        line.摘要 = x.票据摘要.value(i);
        line.数量 = g.月数;
        line.单价 = g.月金额;
        // Three months at 120.00 give a line of 360.00.
        line.含税金额 = g.合计();
        line.科目代号 = g.对应科目;
        line.收费项目代号 = g.项目代号;
        out << line;
    }
    return out;
}

税控发票内容 结账发票内容(const 结账交接& x)
{
    税控发票内容 invoice;
    invoice.付款人 = x.付款人;
    QStringList remark;
    // The total and remark are built from the same cut list as the lines, so the total is the sum
    // of what is printed.
    for (const 收款行& line : 结账票据行表(x).mid(0, 发票行上限)) {
        invoice.行.append({line.项目, line.收费项目代号, line.单价.value_or(金额()), line.数量.value_or(0), line.含税金额});
        remark << line.摘要;
        invoice.合计 += line.含税金额;
    }
    invoice.备注 = remark.join(QLatin1Char(' '));
    return invoice;
}

namespace {
QList<收款月份> 补收月份(const 结账交接& x)
{
    QList<收款月份> months;
    // The amount passed on is the one read at listing, not the two-decimal 应收, so that rounding
    // for display cannot make an unchanged month look changed.
    for (const 结账交接行& row : x.行)
        if (row.标签 == 结账标签::补收) months.append({row.ZJ_ID, row.年月, row.项目, row.列出金额, std::nullopt});
    return months;
}

// The writer's refusal in the settlement's own words.
[[noreturn]] void 改述(const 收款被拒& r, const 结账票据号& t)
{
    switch (r.原因值) {
    case 收款被拒::原因::票据已用: throw 票据号已用(t);
    case 收款被拒::原因::应收已变: throw 结账应收已变(r.年月, r.项目);
    case 收款被拒::原因::已封帐: throw 运行错误(0, QStringLiteral("您所输入的收款日期已封帐,不能收款！"));
    // The bare rethrow works only while an exception is being handled, so this function must be
    // called from inside a catch block.
    default: throw;
    }
}
}  // namespace

void 核对补收月份(const 结账交接& x)
{
    try {
        核对收款月份(x.登记ID, 补收月份(x));
    } catch (const 收款被拒& r) {
        // Whatever the reason for the refusal, it is reported as a changed receivable, as no
        // receipt number is involved yet.
        throw 结账应收已变(r.年月, r.项目);
    }
}

void 记录结账票据(const 结账交接& x, const 结账票据号& t)
{
    收款记录 c;
    // An ID of 0 stands for no ID and is handed on as none; 保存票据信息 passes 0 when the window had
    // none.
    c.票据 = {票据来源::空白号码, t.入库单编号, t.票据编号, t.票据ID ? std::optional<qint64>(t.票据ID) : std::nullopt, x.部门, {}};
    c.资料.开票部门编号 = 登录信息.职能部门编号;
    c.资料.开票日期 = x.收款日期;
    c.资料.付款人 = x.付款人;
    c.资料.开票人 = x.开票人;
    c.资料.收款日期 = x.收款日期;
    c.资料.收款人 = x.收款人;
    c.资料.收款方式 = x.收款方式;
    c.行 = 结账票据行表(x);
    c.登记ID = x.登记ID;
    c.月份 = 补收月份(x);
    c.应收收款人 = x.收款人;
    c.封帐部门 = x.部门;
    try {
        记录收款(c);
    } catch (const 收款被拒& r) {
        改述(r, t);
    }
}

bool 保存票据信息(frm结账步骤& w)
{
    const 结账交接& x = w.交接();
    const 结账票据号 t{x.入库单编号, x.票据编号, x.票据ID.value_or(0)};
    if (!结账步骤执行([&] { 记录结账票据(x, t); })) return false;
    结账开票().开票信息 = QStringList{t.入库单编号, t.票据编号, QString(), QString()};
    收尾(x);
    return true;
}

bool 票据打印(frm结账步骤& w)
{
    const 结账交接& x = w.交接();
    const int lines = int(结账票据行表(x).size());
    // A receipt can have four lines and an invoice three, so four named groups stop here before
    // anything is printed.
    if (lines > 发票行上限) {
        MsgBox(QStringLiteral("票据有%1行，税控发票只能打印%2行，请选择“无需打印票据”开手写票据！").arg(lines).arg(发票行上限), vbInformation,
               系统提示);
        return false;
    }
    // No invoice is printed for months that were collected or changed since they were labelled.
    if (!结账步骤执行([&] { 核对补收月份(x); })) return false;
    结账开票状态& state = 结账开票();
    state.开票信息 = QStringList{QString()};
    frm税控发票打印& dialog = 窗体<frm税控发票打印>();
    dialog.填写(结账发票内容(x));
    std::optional<税控开票结果> issued;
    // The lambda writes to a local variable by reference, so the connection is removed after the
    // dialog closes; left in place, a later finish would write to a variable that no longer
    // exists.
    const QMetaObject::Connection read =
        QObject::connect(&dialog, &QDialog::finished, &dialog, [&issued, d = &dialog] { issued = d->开票结果; });
    显示模态(&dialog);
    QObject::disconnect(read);
    state.已开票 = issued.has_value();
    if (!issued) return false;
    // Set before the recording, so the issued number stays in the shared state even when the write
    // below fails.
    state.开票信息 = QStringList{issued->入库单编号, issued->票据编号, QString::number(issued->票据ID)};
    // A result without a book passes the step with nothing recorded and without the window's
    // callback.
    if (issued->入库单编号.isEmpty()) return true;
    // 票据最终处理: the printed invoice recorded with the receivables it collects. One that cannot
    // be recorded is in the payer's hand: the clerk is told which one it is and to void or refund it.
    const 结账票据号 t{issued->入库单编号, issued->票据编号, issued->票据ID};
    const auto record = [&] {
        try {
            记录结账票据(x, t);
        } catch (const 票据号已用&) {
            // Replaces the usual text, which asks for another number: a printed invoice already
            // carries its number.
            throw 运行错误(0, QStringLiteral("该发票号码已被使用或作废，未记录票据"));
        }
    };
    if (!结账步骤执行(record, [&t](const QString& why) { return 已打印未记录(why, t.入库单编号, t.票据编号, true); })) return false;
    收尾(x);
    return true;
}

bool 结账票据步骤(frm结账步骤& w) { return w.交接().手写票据 ? 保存票据信息(w) : 票据打印(w); }
