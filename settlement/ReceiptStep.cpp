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
QVariant 可空(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

void 收尾(const 结账交接& x)
{
    if (x.票据已记录) x.票据已记录();
}

// Records the receipt; a refusal or a database error is shown and leaves the step undone.
bool 记录并报告(const 结账交接& x, const 结账票据号& t)
{
    return 结账步骤执行([&] { 记录结账票据(x, t); });
}
}  // namespace

bool 结账步骤执行(const std::function<void()>& write)
{
    try {
        write();
        return true;
    } catch (const 数据库错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    } catch (const 运行错误& e) {
        MsgBox(e.描述, vbInformation, 系统提示);
    }
    return false;
}

QList<结账票据行> 结账票据行表(const 结账交接& x)
{
    QList<结账票据行> out;
    for (int i = 0; i < x.票据行.size(); ++i) {
        const 补收组& g = x.票据行[i];
        if (g.项目名称.isEmpty()) continue;
        out.append({g.项目名称, x.票据摘要.value(i), QString(), QString::number(g.月数), g.月金额.常规文本(), g.合计().常规文本(),
                    g.对应科目, g.项目代号});
    }
    return out;
}

税控发票内容 结账发票内容(const 结账交接& x)
{
    税控发票内容 invoice;
    invoice.付款人 = x.付款人;
    QStringList remark;
    金额 total;
    for (const 结账票据行& line : 结账票据行表(x).mid(0, 发票行上限)) {
        invoice.行.append({line.项目, line.收费项目代号, line.单价, line.数量, line.金额});
        remark << line.摘要;
        total += 金额::开头数值(line.金额).value_or(金额());
    }
    invoice.备注 = remark.join(QLatin1Char(' '));
    invoice.合计 = total.格式化();
    invoice.合计大写 = 金额大写(total);
    return invoice;
}

void 记录结账票据(const 结账交接& x, const 结账票据号& t)
{
    const QDate today = 今天();
    写事务([&] {
        if (执行(QStringLiteral("UPDATE [票据] SET [开票部门编号] = ?, [开票日期] = ?, [付款人] = ?, [开票人] = ?, [金额] = ?, "
                               "[收款日期] = ?, [预开] = 0, [收款人] = ?, [收款方式] = ? WHERE [入库单编号] = ? AND [票据编号] = ? "
                               "AND [ID] = ? AND [开票日期] IS NULL AND [作废日期] IS NULL"),
                 {登录信息.职能部门编号, x.收款日期, x.付款人, x.开票人, x.票据合计.参数(), x.收款日期, x.收款人, x.收款方式,
                  t.入库单编号, t.票据编号, t.票据ID}) != 1)
            throw 票据号已用(t);
        for (const 结账票据行& line : 结账票据行表(x))
            执行(QStringLiteral("INSERT INTO [票据开票数据] ([票据编号], [入库单编号], [票据ID], [项目], [摘要], [单位], [数量], [单价], "
                               "[金额], [科目代号], [收费项目代号], [非日常]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                 {t.票据编号, t.入库单编号, t.票据ID, 可空(line.项目), 可空(line.摘要), 可空(line.单位), 可空(line.数量),
                  可空(line.单价), 可空(line.金额), 可空(line.科目代号), 可空(line.收费项目代号)});
        for (const 结账交接行& row : x.行) {
            if (row.标签 != 结账标签::补收) continue;
            if (执行(QStringLiteral("UPDATE [WYZJ] SET [ZJ_SKRQ] = ?, [收款方式] = ?, [收款人] = ?, [发票号码] = ?, [票据入库单编号] = ?, "
                                   "[updatedate] = ? WHERE [ZJ_ID] = ? AND [ZJ_SKRQ] IS NULL AND [ZJ_Jzrq] IS NULL"),
                     {x.收款日期, x.收款方式, x.收款人, t.票据编号, t.入库单编号, today, row.ZJ_ID}) != 1)
                throw 结账应收已变(row.年月, row.项目);
        }
    });
}

bool 保存票据信息(frm结账步骤& w)
{
    const 结账交接& x = w.交接();
    const 结账票据号 t{x.入库单编号, x.票据编号, x.票据ID.value_or(0)};
    if (!记录并报告(x, t)) return false;
    结账开票().开票信息 = QStringList{t.入库单编号, t.票据编号, QString(), QString()};
    收尾(x);
    return true;
}

bool 票据打印(frm结账步骤& w)
{
    const 结账交接& x = w.交接();
    const int lines = int(结账票据行表(x).size());
    if (lines > 发票行上限) {
        MsgBox(QStringLiteral("票据有%1行，税控发票只能打印%2行，请选择“无需打印票据”开手写票据！").arg(lines).arg(发票行上限), vbInformation,
               系统提示);
        return false;
    }
    结账开票状态& state = 结账开票();
    state.开票信息 = QStringList{QString()};
    frm税控发票打印& dialog = 窗体<frm税控发票打印>();
    dialog.填写(结账发票内容(x));
    std::optional<税控开票结果> issued;
    const QMetaObject::Connection read =
        QObject::connect(&dialog, &QDialog::finished, &dialog, [&issued, d = &dialog] { issued = d->开票结果; });
    显示模态(&dialog);
    QObject::disconnect(read);
    state.已开票 = issued.has_value();
    if (!issued) return false;
    state.开票信息 = QStringList{issued->入库单编号, issued->票据编号, QString::number(issued->票据ID)};
    if (issued->入库单编号.isEmpty()) return true;
    // 票据最终处理: the printed invoice recorded with the receivables it collects.
    if (!记录并报告(x, {issued->入库单编号, issued->票据编号, issued->票据ID})) return false;
    收尾(x);
    return true;
}

bool 结账票据步骤(frm结账步骤& w) { return w.交接().手写票据 ? 保存票据信息(w) : 票据打印(w); }
