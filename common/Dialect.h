#pragma once
// The few places where SQL Server and SQLite differ. Statements are written once, in the
// subset both accept; what differs is produced here for the shared connection's engine.
#include <QSqlDatabase>
#include <QString>

namespace 方言 {
bool 是SQLite(const QSqlDatabase& db);
bool 是SQLite();  // the shared connection

// SQL text giving the "YYYYMM" cut of a date column or expression (style 112, six characters).
QString 年月(const QString& expression);
// SQL text giving the "YYYYMMDD" cut (style 112).
QString 年月日(const QString& expression);
}  // namespace 方言

// Functions that SQL Server has and SQLite lacks, registered on an open SQLite connection:
//   CONCAT(a, b, ...)       NULL counts as empty text
//   LEN(s)                  length without trailing blanks
//   CHARINDEX(needle, s[, start])   1-based position, 0 when absent
//   YEAR(d), MONTH(d), DAY(d)       of a stored date text "YYYY-MM-DD HH:MM:SS"
//   GETDATE()               the program's clock (platform/Clock.h) as a stored date text
// LEFT, RIGHT and ISNULL are keywords in SQLite and cannot be functions there: use
// SUBSTRING(s, 1, n) and COALESCE.
bool 注册SQLite函数(QSqlDatabase& db);
