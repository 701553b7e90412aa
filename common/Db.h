#pragma once
// Statements on the shared connection: bound parameters, rows, identities, transactions.
// Every helper throws 数据库错误 on failure; the window's handler catches it and reports it.
#include "platform/Error.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

struct 数据库错误 : 运行错误 {
    using 运行错误::运行错误;
};

using 参数表 = QVariantList;

struct 语句 {
    QString sql;
    参数表 参数;
};

// Runs one statement; returns the number of rows it changed.
int 执行(const QString& sql, const 参数表& 参数 = {});
// All rows of a query.
QList<QSqlRecord> 读取行(const QString& sql, const 参数表& 参数 = {});
// The first row, if any.
std::optional<QSqlRecord> 读取首行(const QString& sql, const 参数表& 参数 = {});
// The first column of the first row; an invalid QVariant when there is no row.
QVariant 读取值(const QString& sql, const 参数表& 参数 = {});
// Runs an INSERT into a table with an identity column and returns the new row's identity.
qint64 插入取标识(const QString& sql, const 参数表& 参数 = {});

class 逐行查询;

// A statement prepared once and run many times with new values, on the shared connection.
class 预备语句 {
public:
    explicit 预备语句(const QString& sql);
    ~预备语句();
    预备语句(const 预备语句&) = delete;
    预备语句& operator=(const 预备语句&) = delete;
    // Runs it with these values; returns the number of rows it changed.
    int 执行(const 参数表& 参数);
    // Runs it as a query with these values; returns its rows.
    QList<QSqlRecord> 读取(const 参数表& 参数);
    // Runs it as a query whose rows are read one by one through what it returns, which must not
    // outlive this; not run again while those rows are being read.
    逐行查询 逐行读取(const 参数表& 参数);
    bool 读取中() const;

private:
    // Binds the values that changed since the last run.
    void 绑定(const 参数表& 参数);

    struct 内部;
    std::unique_ptr<内部> d_;
};

// A query read once from its first row to its last, forward-only, row by row.
class 逐行查询 {
public:
    逐行查询(const QString& sql, const 参数表& 参数 = {});
    ~逐行查询();
    逐行查询(逐行查询&&) noexcept;
    逐行查询& operator=(逐行查询&&) noexcept;
    // Moves to the next row; false after the last.
    bool 下一行();
    QVariant 值(int i) const;
    // 取文本(值(i)), without the value in between where the engine reads the row itself.
    QString 文本(int i) const;

private:
    friend class 预备语句;
    struct 内部;
    std::unique_ptr<内部> d_;
    explicit 逐行查询(std::unique_ptr<内部> d);
};

// Where a caller keeps the statement of a query it runs again and again, as a window does on
// each click: prepared at its first run, and again when the text changes or the shared
// connection has been opened anew since. A run while the rows of the one before are still being
// read prepares a statement of its own.
class 常备语句 {
public:
    常备语句();
    ~常备语句();
    常备语句(const 常备语句&) = delete;
    常备语句& operator=(const 常备语句&) = delete;
    // Runs the query; its rows are read through what it returns, which must not outlive this.
    逐行查询 查询(const QString& sql, const 参数表& 参数 = {});

private:
    struct 内部;
    std::unique_ptr<内部> d_;
};

// Runs the statements in one transaction: all of them or none.
void 事务执行(const QList<语句>& 语句组);
// Runs the work in one transaction; anything it throws rolls the transaction back and is rethrown.
// Called inside another of these, it joins that transaction through a savepoint: what it throws
// undoes only its own work and is rethrown; the outermost call alone commits or rolls back, and
// refuses to commit when a part that failed could not be undone.
void 事务(const std::function<void()>& work);
// The same for work that reads what it then writes: a read of 引擎().加锁读(table) in it holds
// against other writers until the transaction ends. On SQLite the outermost call takes the write
// lock at its start; one inside a plain 事务 cannot take it early, only at its first write.
void 写事务(const std::function<void()>& work);

// Many units of work, each all or nothing, written in a few transactions that read what they
// then write: a batch takes units until it holds 每批单位数 of them or has been open 每批毫秒,
// whichever comes first, then commits, so that another client waits at most one batch. A unit
// that throws is undone alone back to its savepoint, the units before it are committed and the
// error is rethrown (when the unit cannot be undone alone, its whole batch is rolled back). A
// read of 引擎().加锁读(table) in a unit holds until its batch ends. The log is checkpointed when
// the run ends, not during it. Inside another transaction the units join it as 写事务 does.
class 分批写事务 {
public:
    分批写事务(int 每批单位数, int 每批毫秒);
    // Ends the run as 结束 does, without throwing.
    ~分批写事务();
    分批写事务(const 分批写事务&) = delete;
    分批写事务& operator=(const 分批写事务&) = delete;
    void 单位(const std::function<void()>& work);
    // Commits the open batch now: before the program repaints or waits for the user.
    void 提交();
    // Commits the open batch and checkpoints the log.
    void 结束();

private:
    struct 内部;
    std::unique_ptr<内部> d_;
};

// Binary fields: a QByteArray parameter is stored as binary; reading gives the bytes back.
void 写入二进制(const QString& sql, const QByteArray& data, const 参数表& 其余参数 = {});
QByteArray 读取二进制(const QString& sql, const 参数表& 参数 = {});

// Values read back: dates are stored by SQLite as "YYYY-MM-DD HH:MM:SS" text.
QDate 取日期(const QVariant& v);
QDateTime 取时间(const QVariant& v);
// Text of a value, "" for NULL.
QString 取文本(const QVariant& v);

// The NULL parameter. A QString parameter, even a null one, is text.
inline const QVariant 空值 = QVariant();
// Text as a parameter, NULL when it is empty.
inline QVariant 可空文本(const QString& text) { return text.isEmpty() ? 空值 : QVariant(text); }
// A whole number for an integer column; NULL for any other text.
inline QVariant 可空整数(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : 空值;
}
// The value a parameter is bound as on the shared connection's engine.
QVariant 绑定值(const QVariant& v);
