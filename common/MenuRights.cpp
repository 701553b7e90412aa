/*
 * Turns the permission rows of a position into a lookup by control name, queried afresh at each
 * call.
 */
#include "common/MenuRights.h"

#include "common/Db.h"
#include "common/LoginState.h"

QHash<QString, bool> 菜单权限(const QString& 岗位代号)
{
    QHash<QString, bool> rights;
    const auto rows = 读取行(QStringLiteral("SELECT DISTINCT s.[id], s.[组代号], s.[岗位代号], s.[授权], g.[FormName], g.[Popedom] "
                                            "FROM [岗位权限设置] s JOIN [GroupPrivilege] g ON s.[组代号] = g.[GroupID] "
                                            "WHERE s.[授权] = ? AND s.[岗位代号] = ? ORDER BY g.[Popedom]"),
                             {1, 岗位代号});
    // A repeated name overwrites the earlier entry: rows with 0 and then 1 leave the item enabled.
    for (const auto& r : rows) rights.insert(取文本(r.value(4)), r.value(5).toLongLong() != 0);
    return rights;
}

bool 可用菜单项(const QString& name)
{
    return 登录信息.是超级用户() || 菜单权限(登录信息.岗位代号).value(name, false);
}
