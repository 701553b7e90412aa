/*
 * Lists a department's position holders from one query; the inner join drops positions whose 工号
 * has no staff record.
 */
#include "common/StaffList.h"

#include "common/Db.h"

QList<员工项> 开票人员列表(const QString& 职能部门代号)
{
    QList<员工项> out;
    for (const auto& r : 读取行(QStringLiteral("SELECT e.[工号], e.[姓名] FROM [岗位信息new] g JOIN [员工档案] e ON e.[工号] = g.[工号] "
                                               "WHERE g.[职能部门代号] = ? ORDER BY g.[岗位代号]"),
                                {职能部门代号}))
        out.append({取文本(r.value(0)), 取文本(r.value(1))});
    return out;
}
