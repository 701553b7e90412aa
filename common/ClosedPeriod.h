#pragma once
// Closed periods: a department's books closed up to a date, which no collection or settlement
// may be dated into.
#include <QDate>
#include <QString>

// True when the department has a closed period ending on or after the date (the date itself
// included). Inside a write transaction the rows read hold until it ends. Throws 数据库错误.
bool 已封帐(const QString& 部门, const QDate& 日期);
