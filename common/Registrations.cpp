/*
 * Reads active registrations, their current fee rows and the distinct fee amounts, and decides
 * whether a space's vehicle type admits another. The condition and order of the registration read
 * are a text of their own, so another query can use them with the same two parameters.
 */
#include "common/Registrations.h"

#include "common/Db.h"

#include <algorithm>

QString 在册登记条件(登记范围 范围)
{
    return QStringLiteral(" WHERE [管理处] = ? AND [车库编号] = ? AND [注销日期] IS NULL") +
           (范围 == 登记范围::无固定车位 ? QStringLiteral(" AND [车位编号] IS NULL") : QString()) +
           QStringLiteral(" ORDER BY LEN([车位编号]), [车位编号], [登记ID]");
}

QList<QSqlRecord> 在册登记(const QString& 管理处, const QString& 车库编号, 登记范围 范围)
{
    return 读取行(QStringLiteral("SELECT * FROM [车位申请登记表]") + 在册登记条件(范围), {管理处, 车库编号});
}

QList<QSqlRecord> 当前收费项目(qint64 登记ID)
{
    return 读取行(QStringLiteral("SELECT f.[ID], f.[项目代号], f.[实收金额], f.[开始日期], x.[XM] FROM [车位收费项目表] f "
                                 "LEFT JOIN [SETUPSFXM] x ON x.[DH] = f.[项目代号] "
                                 "WHERE f.[登记ID] = ? AND f.[终止日期] IS NULL ORDER BY f.[ID]"),
                  {登记ID});
}

QList<金额> 收费金额表()
{
    QList<金额> out;
    for (const auto& r : 读取行(QStringLiteral("SELECT DISTINCT [实收金额] FROM [车位收费项目表] WHERE [实收金额] IS NOT NULL")))
        out << 金额::从数据库(r.value(0));
    // One entry per amount, however the engine stored equal amounts.
    std::sort(out.begin(), out.end());
    // std::unique removes only adjacent equals, so it relies on the sort: 150, 80, 150 becomes 80,
    // 150.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

限停结果 限停检查(const QString& 车位车型, const QString& 车型)
{
    if (车位车型.isEmpty()) return {};
    const auto row = 读取首行(QStringLiteral("SELECT [限停] FROM [车型] WHERE [车型] = ?"), {车位车型});
    if (!row || row->value(0).isNull()) return {};
    const QString allowed = 取文本(row->value(0));
    // Splitting an empty text would give one empty entry, which an empty 车型 would match; no
    // entries at all admit nothing. Entries are compared whole, so a type that is part of a longer
    // name does not match it.
    const QStringList parts = allowed.isEmpty() ? QStringList() : allowed.split(QLatin1Char(','));
    return {parts.contains(车型), allowed};
}
