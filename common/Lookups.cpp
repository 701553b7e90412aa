/*
 * Reads small lists and single settings from the database. Nothing is cached: a call runs its
 * query again and sees the current rows.
 */
#include "common/Lookups.h"

#include "common/Db.h"

#include <QSqlRecord>

QList<收费项目项> 在用停车收费项目(项目顺序 顺序)
{
    // By length first, code "9" comes before "10"; by text alone "10" comes first. Both orders are
    // fixed texts, since a bound parameter cannot name a sort column.
    const QString order = 顺序 == 项目顺序::按代号 ? QStringLiteral("[DH]") : QStringLiteral("LEN([DH]), [DH]");
    QList<收费项目项> items;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [DH], [XM] FROM [SETUPSFXM] WHERE [收费类别] = ? AND [终止日期] IS NULL "
                                                     "ORDER BY ") + order,
                                      {QStringLiteral("停车收费")}))
        items << 收费项目项{取文本(r.value(0)), 取文本(r.value(1))};
    return items;
}

QStringList 车型列表(车型顺序 顺序)
{
    QStringList names;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [车型] FROM [车型] ORDER BY ") +
                                      (顺序 == 车型顺序::按ID ? QStringLiteral("[ID]") : QStringLiteral("[车型]"))))
        names << 取文本(r.value(0));
    return names;
}

std::optional<bool> 是商用物业(const QString& 管理处)
{
    const auto row = 读取首行(QStringLiteral("SELECT [商用物业] FROM [设置管理处] WHERE [GYD_DH] = ?"), {管理处});
    if (!row) return std::nullopt;
    const QVariant v = row->value(0);
    // NULL needs its own test, as toInt would turn it into 0 and make the office non-commercial.
    return v.isNull() || v.toInt() != 0;
}

QList<收款方式项> 读取收款方式表()
{
    QList<收款方式项> out;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [ID], [收款方式] FROM [收款方式列表]")))
        out.append({r.value(0).toLongLong(), 取文本(r.value(1))});
    return out;
}

std::optional<QVariant> 系统设置值(const QString& 名称)
{
    const auto row = 读取首行(QStringLiteral("SELECT [值] FROM [系统设置表] WHERE [名称] = ? ORDER BY [ID]"), {名称});
    // No row stays distinct from a row whose value is NULL.
    if (!row) return std::nullopt;
    return row->value(0);
}
