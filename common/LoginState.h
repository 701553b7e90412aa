#pragma once
// Who is working: the login record, the special-audit right, the extra offices of the user
// and the company names. One set of values for the whole process, read by every window.
#include <QList>
#include <QString>
#include <QStringList>

inline const QString 超级用户 = QStringLiteral("超级用户");

struct 登录记录 {
    QString 工号;
    QString 姓名;
    QString 职能部门编号;
    QString 职能部门名称;
    QString 岗位代号;
    QString 岗位名称;
    QString 部门类别代号;
    QString 部门类别名称;
    QString 岗位类别编号;
    QString 岗位类别名称;

    static constexpr int 字段数 = 10;
    // The ten fields in their fixed order (the order of the host's command line).
    QStringList 字段() const;
    // Takes the first ten texts in order; missing ones are empty.
    static 登录记录 从字段(const QStringList& fields);
    登录记录 去空白() const;
    void 清空() { *this = 登录记录{}; }
    bool 是超级用户() const { return 工号 == 超级用户; }
    bool operator==(const 登录记录&) const = default;
};

extern 登录记录 登录信息;
extern QString 公司名称;
extern QString 公司英文名称;

// True when the user's department and position hold the special-audit right ("Parvane").
extern bool 专项审核权限;
// Sets 专项审核权限 for 登录信息. Throws 数据库错误 on a database failure.
void 专项审核权限检查();

struct 员工授权部门记录 {
    QString 职能部门编号;
    QString 职能部门名称;
    QString GYD_DH;
    QString GYD_Name;
    qint16 商用物业 = 0;
};
// Forgets who is working: the login record, the right, the authorised offices, the company.
void 重置登录状态();

// Element 0 is always present and empty; the offices are elements 1..n.
extern QList<员工授权部门记录> 员工授权部门表;
// Rebuilds 员工授权部门表 for the login code: offices in service, authorised to the user and
// not run by his own department, shorter codes first. Throws 数据库错误 on a database failure.
void 读取员工授权部门(const QString& 工号);
