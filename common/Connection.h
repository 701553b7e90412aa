#pragma once
// The one shared database connection of the process and the connection string it opens.
#include "common/Engine.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The shared connection. Before the first 打开数据库连接 it is an invalid, unopened object.
QSqlDatabase 数据库连接();
// What differs between the engines, for the shared connection: chosen when it opens.
const 数据库引擎& 引擎();

// Replaces the shared connection with a new one opened from the connection string. On failure
// shows "错误信息：" + the description (title "信息文本") and leaves an unopened connection.
bool 打开数据库连接(const QString& 连接串);
// Reopens the shared connection from the string it was last opened with, only when it is closed
// or no longer answers; shows why it cannot, as 打开数据库连接 does.
bool 确保数据库连接();
// Opens the shared connection anew from the string it was last opened with, as 打开数据库连接
// does, except that an SQLite file still open, still the same file at its path and answering is
// kept as it is: its set-up has been done.
bool 重新打开数据库连接();
// The connection string the shared connection was last opened from.
QString 当前连接字符串();
void 关闭数据库连接();
// Counts the shared connection's closings (every opening closes the one before): a statement
// prepared on it may be run again while the count stays the same.
quint64 连接序号();

// Two forms of connection string are understood:
//   "Provider=SQLOLEDB.1;Password=…;User ID=…;Initial Catalog='…';Data Source='…'" (SQL Server)
//   "Provider=SQLite;Data Source=<file>"
// Keys are case-insensitive; values may be quoted with ' or " (a doubled quote stands for one).
// Returns nothing and sets error when the text names no usable database.
std::optional<连接参数> 解析连接字符串(const QString& text, QString* error = nullptr);

// "Provider=SQLOLEDB.1;Password=…;Persist Security Info=False;User ID=…;Initial Catalog='…';Data Source='…'"
// A value that would break the text (a ";", a quote, surrounding blanks) is quoted so that it
// reads back unchanged.
QString 构造连接字符串(const QString& server, const QString& login, const QString& password, const QString& database);

// The embedded default database: an SQLite file in the user's data folder, created with the
// schema and demo data when it does not exist yet. Tests point it at a file of their own; an
// empty path restores the default.
QString 内置数据库文件();
void 设置内置数据库文件(const QString& path);
QString 内置数据库连接字符串();

// The connection string of the per-user database settings (application "Orlentis2011",
// section "DBConfig": Svr, UID, PWD, DBname); with none of them set, the embedded default.
QString 按设置构造连接字符串();
