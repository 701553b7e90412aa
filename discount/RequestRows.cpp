#include "discount/RequestRows.h"

#include "common/Db.h"
#include "common/Registrations.h"

QString 车主登记项::节点文本() const
{
    return 车位编号 + ' ' + 车位名称 + QStringLiteral("【") + 牌照号 + QStringLiteral("】  ") + 车主姓名;
}

QList<车主登记项> 读取车主登记(const QString& 管理处, const QString& 车库编号)
{
    QList<车主登记项> out;
    for (const QSqlRecord& r : 在册登记(管理处, 车库编号))
        out.append({r.value("登记ID").toLongLong(), 取文本(r.value("车位编号")), 取文本(r.value("车位名称")),
                    取文本(r.value("牌照号")), 取文本(r.value("车主姓名"))});
    return out;
}

std::optional<签报登记> 读取签报登记(qint64 登记ID, const QString& 管理处, const 车库项& 车库)
{
    const auto row = 读取首行(QStringLiteral("SELECT [车位编号], [车主姓名], [地址], [牌照号] FROM [车位申请登记表] WHERE [登记ID] = ?"),
                              {登记ID});
    if (!row) return std::nullopt;
    签报登记 d;
    d.登记ID = 登记ID;
    d.管理处 = 管理处;
    d.车库 = 车库;
    d.固定车位 = !row->value(0).isNull();
    d.车位编号 = 取文本(row->value(0));
    d.车主姓名 = 取文本(row->value(1));
    d.地址 = 取文本(row->value(2));
    d.牌照号 = 取文本(row->value(3));
    return d;
}

QList<收费项目行> 读取登记收费项目(qint64 登记ID)
{
    QList<收费项目行> out;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT f.[项目代号], f.[实收金额], x.[XM] FROM [车位收费项目表] f "
                                                     "JOIN [SETUPSFXM] x ON x.[DH] = f.[项目代号] WHERE f.[登记ID] = ? ORDER BY f.[ID]"),
                                      {登记ID}))
        out.append({取文本(r.value(0)), 取文本(r.value(2)), 金额::从数据库(r.value(1))});
    return out;
}

std::optional<金额> 读取车位收费标准(const QString& 管理处, const QString& 车库编号, const QString& 车位编号)
{
    const auto row = 读取首行(QStringLiteral("SELECT [收费标准] FROM [车位说明表] WHERE [管理处] = ? AND [车位编号] = ? AND [车库编号] = ? "
                                             "ORDER BY CASE WHEN [Sc] = 0 THEN 0 ELSE 1 END, [ID]"),
                              {管理处, 车位编号, 车库编号});
    if (!row) return std::nullopt;
    return 金额::从数据库(row->value(0));
}

QString 收费项目文本(const QString& DH)
{
    const auto row = 读取首行(QStringLiteral("SELECT [DH], [XM] FROM [SETUPSFXM] WHERE [DH] = ?"), {DH});
    return row ? 取文本(row->value(0)) + ' ' + 取文本(row->value(1)) : QString();
}
