#pragma once
// The one shared database connection of the process and the connection string it opens.
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The shared connection. Before the first 打开数据库连接 it is an invalid, unopened object.
QSqlDatabase 数据库连接();
extern QString 连接字符串;

// Replaces the shared connection with a new one opened from 连接字符串. On failure shows
// "错误信息：" + the description (title "信息文本") and leaves an unopened connection.
bool 打开数据库连接();
void 关闭数据库连接();

// A connection string taken apart. Two forms are understood:
//   "Provider=SQLOLEDB.1;Password=…;User ID=…;Initial Catalog='…';Data Source='…'" (SQL Server)
//   "Provider=SQLite;Data Source=<file>"
struct 连接参数 {
    enum 引擎类型 { SQLServer, SQLite } 引擎 = SQLServer;
    QString 服务器;  // Data Source: host, host\instance or host,port (SQL Server); the file (SQLite)
    QString 数据库;
    QString 用户;
    QString 密码;
};
// Keys are case-insensitive; values may be quoted with ' or " (a doubled quote stands for one).
// Returns nothing and sets error when the text names no usable database.
std::optional<连接参数> 解析连接字符串(const QString& text, QString* error = nullptr);
// The ODBC text that reaches SQL Server through FreeTDS. Every value is brace-quoted, so no
// character in it can add or change a key.
QString ODBC连接文本(const 连接参数& p);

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
