#pragma once
// The staff of a department as the issuer and payee lists offer them: the holders of its
// positions, one entry per position.
#include <QList>
#include <QString>

struct 员工项 {
    QString 工号;
    QString 姓名;  // empty when NULL
    bool operator==(const 员工项&) const = default;
};

// The holders of the department's positions (岗位信息new joined with 员工档案 on 工号), in the
// order of 岗位代号; a person holding two positions comes twice. Throws 数据库错误.
QList<员工项> 开票人员列表(const QString& 职能部门代号);
