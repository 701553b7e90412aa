// The refund voucher of a settlement, written for the suite's expense vouchers in one
// transaction, with the first step of its approval.
#include "common/Connection.h"
#include "common/Db.h"
#include "common/Engine.h"
#include "common/LoginState.h"
#include "common/Numbering.h"
#include "settlement/Rows.h"

namespace {
// Joins the year, the department number and the serial padded with zeros to six digits: in 2024,
// department 07 and serial 42 give 2024-07-000042. Six is a minimum width, so a longer serial is
// not cut.
QString 凭证编号(const QDateTime& 系统时间, qint64 serial)
{
    return 系统时间.toString(QStringLiteral("yyyy")) + '-' + 登录信息.职能部门编号 + '-' + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

// Held in an optional below, so that finding no approver stays distinct from an approver with
// empty codes.
struct 审批岗位 {
    QString 部门;
    QString 岗位;
};
}  // namespace

// Writes one attachment row for a detail line, with the count fixed at 1 and the type made of the
// item name plus 结账退款. It takes the caller's time so that the row carries the same stamp as the
// voucher.
void 保存附件(qint64 ID, const QString& XM, const 金额& JE, const QDateTime& 时间)
{
    执行(QStringLiteral("INSERT INTO [报销附件] ([报销单明细ID], [附件类型], [项目], [金额], [附件数量], [CzyDH], [updatedate]) "
                       "VALUES (?, ?, ?, ?, 1, ?, ?)"),
         {ID, XM + QStringLiteral("结账退款"), XM, JE.参数(), 登录信息.工号, 时间});
}

凭证保存结果 保存结账凭证(const 结账交接& x)
{
    struct 行 {
        QString 摘要, 科目, 项目;
        金额 金额值;
    };
    // The lines are checked before the transaction opens, so a bad one throws before anything is
    // written. Errors count lines from 1, hence k + 1.
    QList<行> lines;
    for (int k = 0; k < x.凭证.size(); ++k) {
        const 凭证行记录& v = x.凭证[k];
        if (!v.金额值) throw 凭证行金额有误(k + 1);
        const 金额 amount = *v.金额值;
        // A line without a summary is dropped when its amount is zero and refused otherwise: an
        // amount of 0 is skipped, one of 50 throws.
        if (v.摘要.isEmpty()) {
            if (!amount.为零()) throw 凭证行无摘要(k + 1);
            continue;
        }
        lines.append({v.摘要, v.科目代号, v.项目, amount});
    }
    QList<qint64> refunds;
    for (const 结账交接行& r : x.行)
        if (r.标签 == 结账标签::退款 && r.退款凭证编号.isEmpty()) refunds << r.ZJ_ID;

    凭证保存结果 out;
    写事务([&] {
        // Done first in the transaction: a registration that already has a 结账日期 returns no row and
        // ends the save before a number is drawn.
        if (!读取首行(QStringLiteral("SELECT [登记ID] FROM ") + 引擎().加锁读(QStringLiteral("[车位申请登记表]")) +
                          QStringLiteral(" WHERE [登记ID] = ? AND [结账日期] IS NULL"),
                      {x.登记ID}))
            throw 登记已结账();
        // One reading of the database's time serves the number's year, the voucher date and every
        // updatedate here, so they cannot disagree around midnight.
        const QDateTime now = 取时间(读取值(引擎().当前时间查询()));
        const QDate today = now.date();
        const 流水编号 serial =
            下一流水编号({QStringLiteral("[报销单表]"), QStringLiteral("[报销单编号]"), {}, {}}, [&](qint64 n) { return 凭证编号(now, n); });
        out.报销单编号 = serial.编号;
        out.报销单ID = 插入取标识(
            QStringLiteral("INSERT INTO [报销单表] ([报销单编号], [流水号], [部门类别编号], [部门代号], [报销费用类别], [报销类型], [报销日期], "
                           "[付款方式], [报销单类型], [制单人], [报销人], [备注], [CzyDH], [updatedate]) "
                           "VALUES (?, ?, ?, ?, '结账退款', ?, ?, '现金', '结账退款', ?, ?, '', ?, ?)"),
            {out.报销单编号, serial.流水号, 登录信息.部门类别代号, 登录信息.职能部门编号, x.预算 ? QStringLiteral("预算") : QStringLiteral("非预算"), today,
             x.制单人, x.报销人, 登录信息.工号, now});
        for (const 行& l : lines) {
            const qint64 detail = 插入取标识(QStringLiteral("INSERT INTO [报销单明细] ([报销单ID], [摘要], [科目代号], [金额], [CzyDH], [updatedate]) "
                                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                                             {out.报销单ID, l.摘要, l.科目, l.金额值.参数(), 登录信息.工号, now});
            保存附件(detail, l.项目, l.金额值, now);
        }
        // The conditions are tested again at the moment of writing, and anything but one changed
        // row throws. An ID listed twice would fail on its second pass, since the first already
        // set the number.
        for (qint64 id : refunds)
            if (执行(QStringLiteral("UPDATE [WYZJ] SET [退款凭证编号] = ? WHERE [ZJ_ID] = ? AND [退款凭证编号] IS NULL "
                                   "AND [ZJ_SKRQ] IS NOT NULL AND [ZJ_Jzrq] IS NULL"),
                     {out.报销单编号, id}) != 1)
                throw 已在凭证(QStringLiteral("退款的应收已被其他用户改动或已生成退款凭证，请重新列出该登记后再结账！"));

        const auto path = 读取首行(QStringLiteral("SELECT [ID], [审批路径代号], [本部门主管审批] FROM [报销审批路径设置] "
                                                  "WHERE [报销部门类别代号] = ? AND [报销类别] = '结账退款' ORDER BY [ID]"),
                                   {登录信息.部门类别代号});
        // Without a path the voucher is approved at once, with both dates set to today. The return
        // leaves only the lambda; the outer method still returns out.
        if (!path) {
            out.审批 = 凭证审批::直接通过;
            out.提示 = QStringLiteral("因未设置") + 登录信息.部门类别名称 + QStringLiteral("的结账退款凭证的审批路径。\r\n\r\n默认采用直接审批通过。");
            执行(QStringLiteral("UPDATE [报销单表] SET [报批日期] = ?, [审批日期] = ?, [审批通过] = 1, [CzyDH] = ?, [updatedate] = ? "
                               "WHERE [报销单ID] = ?"),
                 {today, today, 登录信息.工号, now, out.报销单ID});
            return;
        }
        std::optional<审批岗位> approver;
        QString step;
        // A nonzero flag sends the voucher to the head of the user's own department as step 0;
        // otherwise the path's own step 1 comes first.
        if (path->value(2).toInt() != 0) {
            step = QStringLiteral("0");
            // A post counts from its start up to, but not including, its end; an open end counts
            // as current. With several heads the lowest post code wins.
            const QVariant head = 读取值(QStringLiteral("SELECT [岗位代号] FROM [岗位信息new] WHERE [职能部门代号] = ? AND [部门主管] = 1 "
                                                       "AND [起始日期] <= ? AND ([终止日期] IS NULL OR [终止日期] > ?) ORDER BY [岗位代号]"),
                                        {登录信息.职能部门编号, now, now});
            if (head.isValid()) approver = 审批岗位{登录信息.职能部门编号, 取文本(head).trimmed()};
            else
                out.提示 = QStringLiteral("未设置") + 登录信息.职能部门名称 + QStringLiteral("的审批岗位，请核对。\r\n\r\n本退款凭证不能自动提交审批。");
        } else {
            step = QStringLiteral("1");
            const auto first = 读取首行(QStringLiteral("SELECT [部门代号], [岗位代号] FROM [报销审批路径] WHERE [报销审批ID] = ? "
                                                       "AND [审批环节序号] = '1' ORDER BY [ID]"),
                                        {path->value(0)});
            if (first) approver = 审批岗位{取文本(first->value(0)).trimmed(), 取文本(first->value(1)).trimmed()};
            else
                out.提示 = QStringLiteral("审批路径") + 取文本(path->value(1)) +
                           QStringLiteral("没有设置第1个审批环节，请核对。\r\n\r\n本退款凭证不能自动提交审批。");
        }
        // The voucher stays saved but unsubmitted, and 提示 already tells the user why.
        if (!approver) {
            out.审批 = 凭证审批::未提交;
            return;
        }
        out.审批 = step == QStringLiteral("0") ? 凭证审批::主管审批 : 凭证审批::首环节;
        执行(QStringLiteral("INSERT INTO [报销单审批] ([报销单ID], [部门代号], [岗位代号], [同意], [审批环节序号], [CzyDH], [updatedate]) "
                           "VALUES (?, ?, ?, 0, ?, ?, ?)"),
             {out.报销单ID, approver->部门, approver->岗位, step, 登录信息.工号, now});
        // Repeats the step of the approval row on the voucher itself; the two have to stay equal.
        执行(QStringLiteral("UPDATE [报销单表] SET [审批路径编号] = ?, [报批日期] = ?, [审批环节序号] = ?, [审批通过] = 0, [CzyDH] = ?, "
                           "[updatedate] = ? WHERE [报销单ID] = ?"),
             {取文本(path->value(1)), today, step, 登录信息.工号, now, out.报销单ID});
    });
    return out;
}
