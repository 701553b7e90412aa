#pragma once
// The schema and demo data shipped with the program.
#include <QString>
#include <QStringList>

// The statements of a script: each ends with ";" at the end of a line; "--" lines are comments.
QStringList 拆分脚本(const QString& script);
// The scripts built into the program: "sqlite.sql", "sqlserver.sql", "demo.sql".
QString 内置脚本(const QString& name);

// Creates a new SQLite database file with the schema, and the demo data when asked. The file
// appears only when everything was written. Returns an error description, empty on success.
QString 建立SQLite数据库(const QString& path, bool withDemo);
