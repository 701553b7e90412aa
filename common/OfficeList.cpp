#include "common/OfficeList.h"

#include "common/Db.h"
#include "common/LoginState.h"

namespace {
QString 选项文本(const QString& code, const QString& name) { return code + ' ' + name; }
}  // namespace

QStringList 管理处列表(const 管理处列表选项& options)
{
    QString sql = QStringLiteral("SELECT [GYD_DH], [GYD_Name] FROM [设置管理处] WHERE 1 = 1");
    参数表 params;
    const bool 按部门 = !专项审核权限 && !options.全部;
    if (按部门) {
        sql += QStringLiteral(" AND [对应部门代号] = ?");
        params << 登录信息.职能部门编号;
    }
    if (options.排除已终止) sql += QStringLiteral(" AND [终止日期] IS NULL");
    sql += QStringLiteral(" ORDER BY [GYD_DH]");
    QStringList items;
    for (const auto& r : 读取行(sql, params)) items << 选项文本(取文本(r.value(0)), 取文本(r.value(1)));
    if (按部门 && options.含授权管理处) {
        读取员工授权部门(登录信息.工号);
        for (qsizetype i = 1; i < 员工授权部门表.size(); ++i)
            items << 选项文本(员工授权部门表[i].GYD_DH, 员工授权部门表[i].GYD_Name);
    }
    return items;
}

QString 列表项代号(const QString& item)
{
    const qsizetype blank = item.indexOf(' ');
    return (blank < 0 ? item : item.left(blank)).trimmed();
}
