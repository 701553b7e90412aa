/*
 * Holds the process-wide login state and fills the parts that come from the database. The login
 * record has to be set before the audit right or the authorised offices are read, because both
 * queries take the user's department from it.
 */
#include "common/LoginState.h"

#include "common/Db.h"

登录记录 登录信息;
QString 公司名称;
QString 公司英文名称;
bool 专项审核权限 = false;
QList<员工授权部门记录> 员工授权部门表;

QStringList 登录记录::字段() const
{
    return {工号, 姓名, 职能部门编号, 职能部门名称, 岗位代号, 岗位名称, 部门类别代号, 部门类别名称, 岗位类别编号, 岗位类别名称};
}

登录记录 登录记录::从字段(const QStringList& f)
{
    auto at = [&](int i) { return i < f.size() ? f[i] : QString(); };
    // Same order as 字段(): 去空白 passes through both, so a field moved in one alone would land in
    // another.
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9)};
}

登录记录 登录记录::去空白() const
{
    QStringList f = 字段();
    for (QString& s : f) s = s.trimmed();
    return 从字段(f);
}

void 重置登录状态()
{
    登录信息.清空();
    专项审核权限 = false;
    员工授权部门表.clear();
    公司名称.clear();
    公司英文名称.clear();
}

void 专项审核权限检查()
{
    const QVariant found = 读取值(
        QStringLiteral("SELECT COUNT(*) FROM [专项审核权限表] WHERE [部门代号] = ? AND [岗位代号] = ? AND [类型] = ?"),
        {登录信息.职能部门编号, 登录信息.岗位代号, QStringLiteral("Parvane")});
    专项审核权限 = found.toLongLong() > 0;
}

void 读取员工授权部门(const QString& 工号)
{
    const auto rows = 读取行(QStringLiteral(
        "SELECT g.[GYD_DH], g.[GYD_Name], g.[商用物业], d.[职能部门编号], d.[职能部门名称] "
        "FROM [授权小区] a "
        "JOIN [设置管理处] g ON a.[管理处代号] = g.[GYD_DH] "
        "JOIN [职能部门new] d ON g.[对应部门代号] = d.[职能部门编号] "
        "WHERE a.[工号] = ? AND g.[终止日期] IS NULL AND d.[职能部门编号] <> ? "
        "ORDER BY LEN(g.[GYD_DH]), g.[GYD_DH], g.[对应部门代号]"),
        {工号, 登录信息.职能部门编号});
    // Replaced after the query has returned, so a database error leaves the old list in place.
    员工授权部门表 = {员工授权部门记录{}};
    for (const auto& r : rows) {
        员工授权部门表.append({取文本(r.value(3)), 取文本(r.value(4)), 取文本(r.value(0)), 取文本(r.value(1)),
                               qint16(r.value(2).toInt())});
    }
}
