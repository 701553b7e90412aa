#include "common/Db.h"

#include "common/Connection.h"
#include "common/DateText.h"

#include <QElapsedTimer>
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

struct 逐行查询::内部 {
    QSqlQuery 自有;
    QSqlQuery& q;
    bool* 读取中 = nullptr;  // a kept statement's: finished and free again when its rows are done with
    直接语句* 直接 = nullptr;  // a kept statement's rows read past the driver

    explicit 内部(QSqlQuery own) : 自有(std::move(own)), q(自有) {}
    内部(QSqlQuery& kept, 直接语句* direct, bool& reading) : q(kept), 读取中(&reading), 直接(direct) { reading = true; }
    ~内部()
    {
        if (!读取中) return;
        if (直接) 直接->结束读取();
        else q.finish();
        *读取中 = false;
    }
};

逐行查询::逐行查询(const QString& sql, const 参数表& 参数) : d_(std::make_unique<内部>(运行(sql, 参数))) {}
逐行查询::逐行查询(std::unique_ptr<内部> d) : d_(std::move(d)) {}

逐行查询::~逐行查询() = default;
逐行查询::逐行查询(逐行查询&&) noexcept = default;
逐行查询& 逐行查询::operator=(逐行查询&&) noexcept = default;

bool 逐行查询::下一行()
{
    if (直接语句* direct = d_->直接) {
        if (direct->下一行()) return true;
        if (const QSqlError e = direct->读取错误(); e.isValid()) 抛出(e);
        return false;
    }
    if (d_->q.next()) return true;
    if (d_->q.lastError().isValid()) 抛出(d_->q.lastError());
    return false;
}

QVariant 逐行查询::值(int i) const { return d_->直接 ? d_->直接->值(i) : d_->q.value(i); }

QString 逐行查询::文本(int i) const { return d_->直接 ? d_->直接->文本(i) : 取文本(d_->q.value(i)); }

struct 预备语句::内部 {
    QSqlQuery q;
    // The values bound last (the first 已绑定数), as given and as bound: the statement keeps them,
    // so that a run with an unchanged value neither converts nor binds it again.
    参数表 原值, 已绑定;
    qsizetype 已绑定数 = 0;
    // Where the engine has one, the statement bound and run past the driver, which binds every
    // value again on each run and copies every row into values of its own.
    std::unique_ptr<直接语句> 直接;
    bool 读取中 = false;  // the rows of a 逐行读取 are being read
};

namespace {
// Whether two values bind alike: of one type, equal, and both or neither the NULL of their type.
bool 相同绑定(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType()) return false;
    if (a.typeId() == QMetaType::QString) {
        const QString &x = *static_cast<const QString*>(a.constData()), &y = *static_cast<const QString*>(b.constData());
        return x.isNull() == y.isNull() && ((x.constData() == y.constData() && x.size() == y.size()) || x == y);
    }
    if (a.typeId() == QMetaType::QByteArray) {
        const QByteArray &x = *static_cast<const QByteArray*>(a.constData()), &y = *static_cast<const QByteArray*>(b.constData());
        return x.isNull() == y.isNull() && x == y;
    }
    return a == b;
}
}  // namespace

预备语句::预备语句(const QString& sql) : d_(std::make_unique<内部>(内部{QSqlQuery(已打开连接())}))
{
    d_->q.setForwardOnly(true);
    if (!d_->q.prepare(sql)) 抛出(d_->q.lastError());
    d_->直接 = 引擎().直接执行(d_->q);
}

预备语句::~预备语句() = default;

void 预备语句::绑定(const 参数表& 参数)
{
    参数表 &given = d_->原值, &bound = d_->已绑定;
    直接语句* direct = d_->直接.get();
    if (direct)
        if (const QSqlError e = direct->开始绑定(std::max(d_->已绑定数, 参数.size())); e.isValid()) 抛出(e);
    if (bound.size() < 参数.size()) {
        given.resize(参数.size());
        bound.resize(参数.size());
    }
    for (int i = 0; i < 参数.size(); ++i) {
        const bool known = i < d_->已绑定数;
        // Equal moments of other time zones bind as other texts.
        if (known && 参数[i].typeId() != QMetaType::QDateTime && 相同绑定(参数[i], given[i])) continue;
        QVariant v = 绑定值(参数[i]);
        if (known && 相同绑定(v, bound[i])) {
            given[i] = 参数[i];
            continue;
        }
        if (!direct) {
            d_->q.bindValue(i, v);
        } else if (!direct->绑定(i, v)) {
            // The failed bind left the parameter unknown (SQLite clears it): from here on every
            // value is bound again at the next run.
            d_->已绑定数 = std::min<qsizetype>(d_->已绑定数, i);
            抛出(direct->绑定错误());
        }
        given[i] = 参数[i];
        bound[i] = std::move(v);
    }
    d_->已绑定数 = std::max(d_->已绑定数, 参数.size());
}

int 预备语句::执行(const 参数表& 参数)
{
    绑定(参数);
    if (直接语句* direct = d_->直接.get()) {
        int rows = 0;
        if (const QSqlError e = direct->执行(rows); e.isValid()) 抛出(e);
        return rows;
    }
    if (!d_->q.exec()) 抛出(d_->q.lastError());
    return d_->q.numRowsAffected();
}

QList<QSqlRecord> 预备语句::读取(const 参数表& 参数)
{
    绑定(参数);
    QList<QSqlRecord> rows;
    if (直接语句* direct = d_->直接.get()) {
        if (const QSqlError e = direct->读取(rows); e.isValid()) 抛出(e);
        return rows;
    }
    if (!d_->q.exec()) 抛出(d_->q.lastError());
    while (d_->q.next()) rows.append(d_->q.record());
    const QSqlError e = d_->q.lastError();
    d_->q.finish();
    if (e.isValid()) 抛出(e);
    return rows;
}

逐行查询 预备语句::逐行读取(const 参数表& 参数)
{
    if (d_->读取中) throw 数据库错误(-1, QStringLiteral("语句的上一次查询结果尚未读完"));
    绑定(参数);
    直接语句* direct = d_->直接.get();
    // The engine's own path runs it at the first step, as the driver runs it at exec.
    if (!direct && !d_->q.exec()) 抛出(d_->q.lastError());
    return 逐行查询(std::make_unique<逐行查询::内部>(d_->q, direct, d_->读取中));
}

bool 预备语句::读取中() const { return d_->读取中; }

struct 常备语句::内部 {
    std::unique_ptr<预备语句> 语句;
    QString sql;       // 语句's text
    quint64 连接 = 0;  // the connection it was prepared on
};

常备语句::常备语句() : d_(std::make_unique<内部>()) {}
常备语句::~常备语句() = default;

逐行查询 常备语句::查询(const QString& sql, const 参数表& 参数)
{
    内部& d = *d_;
    if (d.语句 && d.语句->读取中()) return 逐行查询(sql, 参数);
    if (!d.语句 || d.sql != sql || d.连接 != 连接序号()) {
        d.语句.reset();
        d.语句 = std::make_unique<预备语句>(sql);
        d.sql = sql;
        d.连接 = 连接序号();
    }
    try {
        return d.语句->逐行读取(参数);
    } catch (const 数据库错误&) {
        d.语句.reset();  // prepared again at the next run
        throw;
    }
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

// The statements of the savepoint of one depth: set, undo back to it, release. Run as texts, or
// prepared once for the many units of a run.
class 保存点语句 {
public:
    enum 步 { 设, 回, 放 };
    保存点语句(QSqlDatabase& db, int depth, bool prepared) : db_(db)
    {
        const QString name = QStringLiteral("sp%1").arg(depth);
        文本_[设] = 引擎().设保存点语句(name);
        文本_[回] = 引擎().回到保存点语句(name);
        文本_[放] = 引擎().释放保存点语句(name);
        for (int i = 0; prepared && i < 3; ++i) {
            if (文本_[i].isEmpty()) continue;
            预备_[i].emplace(db_);
            if (!预备_[i]->prepare(文本_[i])) 抛出(预备_[i]->lastError());
            直接_[i] = 引擎().直接执行(*预备_[i]);
        }
    }
    bool 运行(步 which, QSqlError* error = nullptr)
    {
        if (!预备_[which]) return 执行语句(db_, 文本_[which], error);
        QSqlError e;
        if (直接_[which]) {
            int rows = 0;
            e = 直接_[which]->执行(rows);
        } else if (!预备_[which]->exec()) {
            e = 预备_[which]->lastError();
        }
        if (error) *error = e;
        return !e.isValid();
    }

private:
    QSqlDatabase db_;
    QString 文本_[3];
    std::optional<QSqlQuery> 预备_[3];
    std::unique_ptr<直接语句> 直接_[3];
};

// A call inside our open transaction joins it: its work is undone alone, back to a savepoint of
// its depth (given prepared, or run as texts).
void 保存点中(QSqlDatabase& db, const std::function<void()>& work, 保存点语句* prepared = nullptr)
{
    const 进入一层 layer;
    std::optional<保存点语句> own;
    保存点语句& sp = prepared ? *prepared : own.emplace(db, 事务状态.层数, false);
    if (QSqlError e; !sp.运行(保存点语句::设, &e)) 抛出(e);
    try {
        work();
    } catch (...) {
        if (!sp.运行(保存点语句::回) || !sp.运行(保存点语句::放)) 事务状态.不可提交 = true;
        throw;
    }
    if (QSqlError e; !sp.运行(保存点语句::放, &e)) {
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

struct 分批写事务::内部 {
    int 每批单位数, 每批毫秒;
    std::unique_ptr<保存点语句> 单位保存点;  // of the units, one below the batch
    bool 开着 = false;    // our batch is the open transaction
    int 单位数 = 0;       // in the open batch
    QElapsedTimer 计时;   // since the batch began
    bool 长写入中 = false;
    QStringList 结束长写入;  // run when the run ends

    void 开始(QSqlDatabase& db)
    {
        if (!长写入中) {
            结束长写入 = 引擎().开始长写入(db);
            长写入中 = true;
        }
        if (const QSqlError e = 引擎().开始写事务(db); e.isValid()) 抛出(e);
        开着 = true;
        ++事务状态.层数;
        单位数 = 0;
        计时.start();
    }
    // Ends the batch: commits it, or rolls it back when asked or when the commit fails.
    void 结束批(QSqlDatabase& db, bool commit)
    {
        if (!开着) return;
        开着 = false;
        if (--事务状态.层数 == 0) 事务状态.不可提交 = false;
        if (!commit) {
            db.rollback();
            return;
        }
        if (!db.commit()) {
            const QSqlError e = db.lastError();
            db.rollback();
            抛出(e);
        }
    }
};

分批写事务::分批写事务(int 每批单位数, int 每批毫秒) : d_(std::make_unique<内部>(内部{每批单位数, 每批毫秒})) {}

分批写事务::~分批写事务()
{
    try {
        结束();
    } catch (...) {
        QSqlDatabase db = 数据库连接();
        d_->结束批(db, false);
    }
}

void 分批写事务::单位(const std::function<void()>& work)
{
    QSqlDatabase db = 已打开连接();
    if (!d_->开着) {
        if (事务状态.层数 > 0) return 保存点中(db, work);
        d_->开始(db);
    }
    if (!d_->单位保存点) d_->单位保存点 = std::make_unique<保存点语句>(db, 事务状态.层数 + 1, true);
    try {
        保存点中(db, work, d_->单位保存点.get());
    } catch (...) {
        const bool undone = !事务状态.不可提交;
        try {
            d_->结束批(db, undone);
        } catch (...) {
        }
        throw;
    }
    if (事务状态.不可提交) {
        d_->结束批(db, false);
        throw 数据库错误(-1, QStringLiteral("事务中的一步未能撤回，整个事务已撤销"));
    }
    if (++d_->单位数 >= d_->每批单位数 || d_->计时.hasExpired(d_->每批毫秒)) d_->结束批(db, true);
}

void 分批写事务::提交()
{
    if (!d_->开着) return;
    QSqlDatabase db = 已打开连接();
    d_->结束批(db, true);
}

void 分批写事务::结束()
{
    提交();
    if (!d_->长写入中) return;
    d_->长写入中 = false;
    QSqlDatabase db = 数据库连接();
    if (!db.isOpen()) return;
    for (const QString& sql : std::as_const(d_->结束长写入)) 执行语句(db, sql);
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

QDate 取日期(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString && !v.isNull()) return 读取存储日期(*static_cast<const QString*>(v.constData()));
    return 取时间(v).date();
}

QString 取文本(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
