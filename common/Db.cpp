#include "common/Db.h"

#include "common/Connection.h"
#include "common/DateText.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {
[[noreturn]] void 抛出(const QSqlError& e)
{
    bool ok = false;
    int number = e.nativeErrorCode().toInt(&ok);
    if (!ok) number = -1;
    QString text = e.databaseText().trimmed();
    if (text.isEmpty()) text = e.driverText().trimmed();
    if (text.isEmpty()) text = QStringLiteral("数据库操作失败");
    throw 数据库错误(number, text);
}

QSqlDatabase 已打开连接()
{
    QSqlDatabase db = 数据库连接();
    if (!db.isOpen()) throw 数据库错误(-1, QStringLiteral("数据库连接未打开"));
    return db;
}

QSqlQuery 运行(const QString& sql, const 参数表& 参数)
{
    QSqlQuery q(已打开连接());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) 抛出(q.lastError());
    for (const QVariant& v : 参数) q.addBindValue(绑定值(v));
    if (!q.exec()) 抛出(q.lastError());
    return q;
}
}  // namespace

QVariant 绑定值(const QVariant& v) { return 引擎().绑定值(v); }

int 执行(const QString& sql, const 参数表& 参数)
{
    QSqlQuery q = 运行(sql, 参数);
    return q.numRowsAffected();
}

QList<QSqlRecord> 读取行(const QString& sql, const 参数表& 参数)
{
    QSqlQuery q = 运行(sql, 参数);
    QList<QSqlRecord> rows;
    while (q.next()) rows.append(q.record());
    if (q.lastError().isValid()) 抛出(q.lastError());
    return rows;
}

std::optional<QSqlRecord> 读取首行(const QString& sql, const 参数表& 参数)
{
    QSqlQuery q = 运行(sql, 参数);
    if (q.next()) return q.record();
    if (q.lastError().isValid()) 抛出(q.lastError());
    return std::nullopt;
}

QVariant 读取值(const QString& sql, const 参数表& 参数)
{
    const auto row = 读取首行(sql, 参数);
    return row ? row->value(0) : QVariant();
}

qint64 插入取标识(const QString& sql, const 参数表& 参数)
{
    QSqlQuery q = 运行(引擎().插入取标识语句(sql), 参数);
    const qint64 id = 引擎().新标识(q);
    if (id == 0) throw 数据库错误(-1, QStringLiteral("未能取得新记录的标识"));
    return id;
}

struct 预备语句::内部 {
    QSqlQuery q;
};

预备语句::预备语句(const QString& sql) : d_(std::make_unique<内部>(内部{QSqlQuery(已打开连接())}))
{
    d_->q.setForwardOnly(true);
    if (!d_->q.prepare(sql)) 抛出(d_->q.lastError());
}

预备语句::~预备语句() = default;

int 预备语句::执行(const 参数表& 参数)
{
    for (int i = 0; i < 参数.size(); ++i) d_->q.bindValue(i, 绑定值(参数[i]));
    if (!d_->q.exec()) 抛出(d_->q.lastError());
    return d_->q.numRowsAffected();
}

QList<QSqlRecord> 预备语句::读取(const 参数表& 参数)
{
    执行(参数);
    QList<QSqlRecord> rows;
    while (d_->q.next()) rows.append(d_->q.record());
    const QSqlError e = d_->q.lastError();
    d_->q.finish();
    if (e.isValid()) 抛出(e);
    return rows;
}

namespace {
// Our transaction open on the shared connection: how many calls deep, and whether a part of it
// could not be undone, so that it must not commit.
struct {
    int 层数 = 0;
    bool 不可提交 = false;
} 事务状态;

struct 进入一层 {
    进入一层() { ++事务状态.层数; }
    ~进入一层()
    {
        if (--事务状态.层数 == 0) 事务状态.不可提交 = false;
    }
    进入一层(const 进入一层&) = delete;
    进入一层& operator=(const 进入一层&) = delete;
};

bool 执行语句(QSqlDatabase& db, const QString& sql, QSqlError* error = nullptr)
{
    if (sql.isEmpty()) return true;
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    if (error) *error = q.lastError();
    return false;
}

// A call inside our open transaction joins it: its work is undone alone, back to a savepoint.
void 保存点中(QSqlDatabase& db, const std::function<void()>& work)
{
    const 进入一层 layer;
    const QString name = QStringLiteral("sp%1").arg(事务状态.层数);
    if (QSqlError e; !执行语句(db, 引擎().设保存点语句(name), &e)) 抛出(e);
    try {
        work();
    } catch (...) {
        if (!执行语句(db, 引擎().回到保存点语句(name)) || !执行语句(db, 引擎().释放保存点语句(name)))
            事务状态.不可提交 = true;
        throw;
    }
    if (QSqlError e; !执行语句(db, 引擎().释放保存点语句(name), &e)) {
        事务状态.不可提交 = true;
        抛出(e);
    }
}

void 事务中(const std::function<QSqlError(QSqlDatabase&)>& begin, const std::function<void()>& work)
{
    QSqlDatabase db = 已打开连接();
    if (事务状态.层数 > 0) return 保存点中(db, work);
    if (const QSqlError e = begin(db); e.isValid()) 抛出(e);
    const 进入一层 layer;
    try {
        work();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (事务状态.不可提交) {
        db.rollback();
        throw 数据库错误(-1, QStringLiteral("事务中的一步未能撤回，整个事务已撤销"));
    }
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        抛出(e);
    }
}
}  // namespace

void 事务(const std::function<void()>& work)
{
    事务中([](QSqlDatabase& db) { return db.transaction() ? QSqlError() : db.lastError(); }, work);
}

void 写事务(const std::function<void()>& work)
{
    事务中([](QSqlDatabase& db) { return 引擎().开始写事务(db); }, work);
}

void 事务执行(const QList<语句>& 语句组)
{
    事务([&] {
        for (const 语句& s : 语句组) 执行(s.sql, s.参数);
    });
}

void 写入二进制(const QString& sql, const QByteArray& data, const 参数表& 其余参数)
{
    参数表 all{QVariant(data.isNull() ? QByteArray("") : data)};
    all += 其余参数;
    执行(sql, all);
}

QByteArray 读取二进制(const QString& sql, const 参数表& 参数)
{
    return 读取值(sql, 参数).toByteArray();
}

QDateTime 取时间(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return 读取存储时间(v.toString());
}

QDate 取日期(const QVariant& v) { return 取时间(v).date(); }

QString 取文本(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
