/*
 * Reads one office's garages from the database, sorted as the caller asks.
 */
#include "common/GarageList.h"

#include "common/Db.h"

QList<车库项> 管理处车库(const QString& 管理处, 车库顺序 顺序)
{
    QList<车库项> out;
    // For codes "2" and "10", length first gives 2, 10; plain text order gives 10, 2. ID settles
    // equal codes.
    const QString order = 顺序 == 车库顺序::按编号 ? QStringLiteral("[车库编号], [ID]") : QStringLiteral("LEN([车库编号]), [车库编号], [ID]");
    for (const auto& g : 读取行(QStringLiteral("SELECT [ID], [车库编号], [车库名], [收费项目], [主管审批], [无固定车位收费标准] "
                                               "FROM [车库名] WHERE [管理处] = ? ORDER BY ") +
                                    order,
                                {管理处}))
        out.append({g.value(0).toLongLong(), 取文本(g.value(1)), 取文本(g.value(2)), 取文本(g.value(3)), g.value(4).toInt(),
                    金额::从数据库(g.value(5))});
    return out;
}
