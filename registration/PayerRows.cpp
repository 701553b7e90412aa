/*
 * Two queries turn database rows into payer records, and the text methods lay either kind out in
 * the same grid columns. Each reader sets the payer's kind first, and that kind later decides
 * which fields the texts use and how the payer is billed. Fields are taken by position, so a
 * change to a SELECT list must be matched in the value indexes below it.
 */
#include "registration/PayerRows.h"

#include "common/Connection.h"
#include "common/DateText.h"
#include "common/Db.h"
#include "common/Engine.h"

#include <QSqlRecord>

QString 付款人行::车位文本() const
{
    // A holder's number is shown as it is, even when empty.
    return !是产权人() && 车位编号.isEmpty() ? QStringLiteral("非固定车位") : 车位编号;
}
QString 付款人行::车位或产权人() const { return 是产权人() ? 产权人 : 车位名称; }
QString 付款人行::车主或项目() const { return 是产权人() ? 付款人.项目代号 + ' ' + 项目名称 : 车主姓名; }
QString 付款人行::地址或金额() const { return 是产权人() ? 付款人.费用.格式化() : 地址; }
QString 付款人行::开始文本() const { return 日期文本(付款人.开始); }
QString 付款人行::结束文本() const { return 日期文本(付款人.结束); }
QString 付款人行::说明() const { return 车位文本() + ' ' + 车位或产权人() + ' ' + 车主或项目(); }

QList<付款人行> 读取登记付款人(const QString& 管理处, const QString& 车库编号, const QString& 用户类型, const QString& 起月,
                             const QString& 车库文本)
{
    // The LEFT JOIN keeps registrations that match no space, such as those without a fixed one.
    // The cancellation month must be strictly later, as billing skips the end month too: from
    // 202403, one cancelled on 2024-03-31 is left out and one on 2024-04-01 is listed. Sorting by
    // length first puts "9" before "10".
    const QList<QSqlRecord> rows = 读取行(
        QStringLiteral("SELECT d.[登记ID], d.[车位编号], s.[车位名称], d.[车主姓名], d.[地址], d.[登记日期], d.[注销日期], "
                       "d.[客户编号], d.[ZL_ID], d.[ZH_ID] FROM [车位申请登记表] d "
                       "LEFT JOIN [车位说明表] s ON s.[车位编号] = d.[车位编号] AND s.[车库编号] = d.[车库编号] "
                       "AND s.[管理处] = d.[管理处] "
                       "WHERE d.[用户类型] = ? AND d.[车库编号] = ? AND d.[管理处] = ? AND (d.[注销日期] IS NULL OR ") +
            引擎().年月(QStringLiteral("d.[注销日期]")) +
            QStringLiteral(" > ?) ORDER BY d.[车库编号], LEN(d.[车位编号]), d.[车位编号], d.[登记ID]"),
        {用户类型, 车库编号, 管理处, 起月});
    QList<付款人行> out;
    out.reserve(rows.size());
    for (const QSqlRecord& q : rows) {
        付款人行 p;
        p.付款人.类型 = 付款人类型::登记;
        p.付款人.ID = q.value(0).toLongLong();
        p.车库 = 车库文本;
        p.车位编号 = 取文本(q.value(1));
        p.车位名称 = 取文本(q.value(2));
        p.车主姓名 = 取文本(q.value(3));
        p.地址 = 取文本(q.value(4));
        p.付款人.开始 = 取日期(q.value(5));
        p.付款人.结束 = 取日期(q.value(6));
        p.付款人.客户编号 = 取文本(q.value(7));
        p.付款人.ZL_ID = 取文本(q.value(8));
        p.付款人.ZH_ID = 取文本(q.value(9));
        out.append(std::move(p));
    }
    return out;
}

QList<付款人行> 读取产权付款人(const QString& 管理处, const QString& 车库编号, const QString& 起月)
{
    // The month is bound first here, following the order of the placeholders. The inner joins drop
    // a holder whose space or fee item has no matching row.
    const QList<QSqlRecord> rows = 读取行(
        QStringLiteral("SELECT p.[ID], s.[车库编号], s.[车位编号], p.[产权人], p.[收费项目], x.[XM], p.[费用], "
                       "p.[计费日期], p.[结账日期], p.[ZH_ID] FROM [车位产权] p "
                       "INNER JOIN [车位说明表] s ON p.[车位ID] = s.[ID] INNER JOIN [SETUPSFXM] x ON p.[收费项目] = x.[DH] "
                       "WHERE (p.[结账日期] IS NULL OR ") +
            引擎().年月(QStringLiteral("p.[结账日期]")) +
            QStringLiteral(" > ?) AND s.[管理处] = ? AND s.[车库编号] = ? AND p.[费用] > 0 AND p.[收费项目] IS NOT NULL "
                           "ORDER BY s.[车库编号], LEN(s.[车位编号]), s.[车位编号], p.[ID]"),
        {起月, 管理处, 车库编号});
    QList<付款人行> out;
    out.reserve(rows.size());
    for (const QSqlRecord& q : rows) {
        付款人行 p;
        p.付款人.类型 = 付款人类型::产权人;
        p.付款人.ID = q.value(0).toLongLong();
        p.车库 = 取文本(q.value(1));
        p.车位编号 = 取文本(q.value(2));
        p.产权人 = 取文本(q.value(3));
        p.付款人.项目代号 = 取文本(q.value(4));
        p.项目名称 = 取文本(q.value(5));
        // Billing uses this listed amount for a holder, whereas a registration's fees are read
        // again inside the transaction.
        p.付款人.费用 = 金额::从数据库(q.value(6));
        p.付款人.开始 = 取日期(q.value(7));
        p.付款人.结束 = 取日期(q.value(8));
        // 客户编号 and ZL_ID stay empty for a holder, so its receivables carry NULL there.
        p.付款人.ZH_ID = 取文本(q.value(9));
        out.append(std::move(p));
    }
    return out;
}
