#pragma once
// What differs between the two database engines, in one object per connection, chosen when the
// connection opens. Statements elsewhere are written once, in the subset both engines accept.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

// A connection string taken apart.
struct 连接参数 {
    enum 引擎类型 { SQLServer, SQLite } 引擎 = SQLServer;
    QString 服务器;  // Data Source: host, host\instance or host,port (SQL Server); the file (SQLite)
    QString 数据库;
    QString 用户;
    QString 密码;
};

// A prepared statement bound and run through the engine's own interface instead of the driver's:
// a value stays bound until it is bound again, and each value bound, each value read and each
// failure reported as the driver does.
class 直接语句 {
public:
    virtual ~直接语句() = default;
    // Begins binding the values of a run with n of them: the error when they do not fit the
    // statement's parameters.
    virtual QSqlError 开始绑定(qsizetype n) = 0;
    // Binds the i-th parameter (from 0) to the value; false when it failed, and 绑定错误 says why.
    virtual bool 绑定(int i, const QVariant& v) = 0;
    virtual QSqlError 绑定错误() const = 0;
    // Runs it with the values bound; 行数 gets the rows it changed.
    virtual QSqlError 执行(int& 行数) = 0;
    // Runs it with the values bound as a query; its rows are appended to 行.
    virtual QSqlError 读取(QList<QSqlRecord>& 行) = 0;
    // Runs it with the values bound as a query read row by row: steps to its next row; false
    // after the last (the statement is then ready for another run) or when the step failed, and
    // 读取错误 says which.
    virtual bool 下一行() = 0;
    virtual QSqlError 读取错误() const = 0;
    // The i-th value of the current row; an invalid value when there is no such row or column.
    virtual QVariant 值(int i) const = 0;
    // The i-th value as 取文本 reads 值(i): empty for NULL, no such row or column.
    virtual QString 文本(int i) const = 0;
    // Leaves the rows not yet read, ready for another run.
    virtual void 结束读取() = 0;
};

class 数据库引擎 {
public:
    virtual ~数据库引擎() = default;

    // A new, unopened connection of this engine named name; on a value the driver cannot carry
    // safely, an invalid one and why.
    virtual QSqlDatabase 建立连接(const 连接参数& p, const QString& name, QString* why) const = 0;
    // Run once the connection is open; a non-empty answer says why it cannot be used.
    virtual QString 打开后(QSqlDatabase& db) const = 0;

    // SQL text giving the "YYYYMM" cut (style 112) of a date column or expression.
    virtual QString 年月(const QString& expression) const = 0;
    // SQL text giving the "YYYYMMDD" cut (style 112).
    virtual QString 年月日(const QString& expression) const = 0;
    // A query of the database's current time (an SQLite file answers with the program's clock).
    QString 当前时间查询() const;
    // The value a parameter is bound as.
    virtual QVariant 绑定值(const QVariant& v) const = 0;
    // The batch that runs an INSERT into a table with an identity column, and the identity it
    // gives back once run.
    virtual QString 插入取标识语句(const QString& insert) const = 0;
    virtual qint64 新标识(QSqlQuery& q) const = 0;
    // Begins a transaction that reads what it then writes: SQLite takes the write lock at once.
    // An invalid error when it began.
    virtual QSqlError 开始写事务(QSqlDatabase& db) const;
    // Statements inside an open transaction: mark a point named name, undo the work done since
    // it, and drop the mark after either (empty: the engine keeps no mark to drop).
    virtual QString 设保存点语句(const QString& name) const = 0;
    virtual QString 回到保存点语句(const QString& name) const = 0;
    virtual QString 释放保存点语句(const QString& name) const = 0;
    // A long run of many commits that read what they write: the log is checkpointed once at its
    // end rather than every few commits, and the page cache keeps more of what the run reads.
    // Returns the statements that end it, putting the settings back (none: nothing to end).
    virtual QStringList 开始长写入(QSqlDatabase& db) const;
    // A table as named after FROM in such a transaction's read whose rows, and the gaps between
    // them, no other writer may change until the transaction ends.
    virtual QString 加锁读(const QString& table) const = 0;
    // The statement prepared in q, run as a 直接语句 from now on; none when the engine has no
    // such path. q must outlive it.
    virtual std::unique_ptr<直接语句> 直接执行(const QSqlQuery& q) const;
};

// The ODBC text that reaches SQL Server through FreeTDS, every value brace-quoted. A value that
// cannot be carried in braces (a "}", a control character) or a port that is no port number is
// refused with why.
std::optional<QString> ODBC连接文本(const 连接参数& p, QString* why = nullptr);

// The engine of a connection string's provider.
const 数据库引擎& SQLite引擎();
const 数据库引擎& SQLServer引擎();

// Functions that SQL Server has and SQLite lacks, registered on an open SQLite connection:
//   CONCAT(a, b, ...)       NULL counts as empty text
//   LEN(s)                  length without trailing blanks
//   CHARINDEX(needle, s[, start])   1-based position, 0 when absent
//   YEAR(d), MONTH(d), DAY(d)       of a stored date text "YYYY-MM-DD HH:MM:SS"; an error otherwise
//   GETDATE()               the program's clock (platform/Clock.h) as a stored date text
// LEFT, RIGHT and ISNULL are keywords in SQLite and cannot be functions there: use
// SUBSTRING(s, 1, n) and COALESCE.
bool 注册SQLite函数(QSqlDatabase& db);
