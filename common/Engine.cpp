#include "common/Engine.h"

#include "common/Money.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlResult>
#include <QStringDecoder>
#include <QTime>
#include <sqlite3.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {
// Text of a value as UTF-8, or nothing for NULL.
bool 取文本(sqlite3_value* v, std::string& out)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) return false;
    const unsigned char* t = sqlite3_value_text(v);
    out.assign(t ? reinterpret_cast<const char*>(t) : "", size_t(sqlite3_value_bytes(v)));
    return true;
}

// Position of the n-th character (0-based) in UTF-8 text; the end when past it.
size_t 字节位置(const std::string& s, long long chars)
{
    size_t i = 0;
    while (i < s.size() && chars > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --chars;
    }
    return i;
}

long long 字符数(const std::string& s)
{
    long long n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void 返回文本(sqlite3_context* ctx, const std::string& s)
{
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

void fn_concat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    std::string out, part;
    for (int i = 0; i < argc; ++i)
        if (取文本(argv[i], part)) out += part;
    返回文本(ctx, out);
}

void fn_len(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    std::string s;
    if (!取文本(argv[0], s)) return sqlite3_result_null(ctx);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    sqlite3_result_int64(ctx, 字符数(s));
}

void fn_charindex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    std::string needle, hay;
    if (!取文本(argv[0], needle) || !取文本(argv[1], hay)) return sqlite3_result_null(ctx);
    long long start = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
    if (start < 1) start = 1;
    const size_t from = 字节位置(hay, start - 1);
    if (needle.empty()) return sqlite3_result_int64(ctx, 0);
    const size_t at = hay.find(needle, from);
    sqlite3_result_int64(ctx, at == std::string::npos ? 0 : 字符数(hay.substr(0, at)) + 1);
}

// YEAR/MONTH/DAY: the field at the given offset of "YYYY-MM-DD..." text, read digit by digit.
template <int Offset, int Length>
void fn_datepart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    std::string s;
    if (!取文本(argv[0], s)) return sqlite3_result_null(ctx);
    const auto digits = [&](size_t from, size_t n) {
        for (size_t i = from; i < from + n; ++i)
            if (s[i] < '0' || s[i] > '9') return false;
        return true;
    };
    if (s.size() < 10 || s[4] != '-' || s[7] != '-' || !digits(0, 4) || !digits(5, 2) || !digits(8, 2))
        return sqlite3_result_error(ctx, "not a date", -1);
    int value = 0;
    for (int i = Offset; i < Offset + Length; ++i) value = value * 10 + (s[size_t(i)] - '0');
    const int month = (s[5] - '0') * 10 + (s[6] - '0'), day = (s[8] - '0') * 10 + (s[9] - '0');
    if (month < 1 || month > 12 || day < 1 || day > 31) return sqlite3_result_error(ctx, "not a date", -1);
    sqlite3_result_int(ctx, value);
}

// The database's current time: for an SQLite file, the program's clock.
void fn_getdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    返回文本(ctx, 现在().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
}

struct 函数 { const char* 名; int 参数个数; void (*实现)(sqlite3_context*, int, sqlite3_value**); bool 确定 = true; };
const 函数 函数表[] = {
    {"CONCAT", -1, fn_concat},       {"LEN", 1, fn_len},
    {"CHARINDEX", 2, fn_charindex},  {"CHARINDEX", 3, fn_charindex},
    {"YEAR", 1, fn_datepart<0, 4>}, {"MONTH", 1, fn_datepart<5, 2>},
    {"DAY", 1, fn_datepart<8, 2>},   {"GETDATE", 0, fn_getdate, false},
};
}  // namespace

bool 注册SQLite函数(QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return false;
    sqlite3* handle = *static_cast<sqlite3* const*>(h.constData());
    if (!handle) return false;
    for (const auto& f : 函数表) {
        if (sqlite3_create_function_v2(handle, f.名, f.参数个数, SQLITE_UTF8 | (f.确定 ? SQLITE_DETERMINISTIC : 0), nullptr, f.实现,
                                       nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

namespace {
QVariant 空文本() { return QVariant(QMetaType(QMetaType::QString)); }

sqlite3_stmt* 语句句柄(const QSqlQuery& q)
{
    const QSqlResult* r = q.result();
    const QVariant h = r ? r->handle() : QVariant();
    return h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0 ? *static_cast<sqlite3_stmt* const*>(h.constData()) : nullptr;
}

// Binds and steps through SQLite's interface, as the Qt driver does for one run: the same
// conversion of each value, the same errors. The handle is asked for on every call, since the
// driver finalizes its statements when the connection closes.
class SQLite直接语句 : public 直接语句 {
public:
    explicit SQLite直接语句(const QSqlQuery& q) : q_(q) {}

    QSqlError 开始绑定(qsizetype n) override
    {
        已读完_ = false;
        读取错误_.reset();
        s_ = 语句句柄(q_);
        if (!s_ || sqlite3_bind_parameter_count(s_) == n) return {};
        return QSqlError(QCoreApplication::translate("QSQLiteResult", "Parameter count mismatch"), QString(), QSqlError::StatementError);
    }

    bool 绑定(int i, const QVariant& v) override
    {
        if (!s_) return false;
        const auto text = [&](const QString& t) { return sqlite3_bind_text16(s_, i + 1, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT); };
        if (为空(v)) {
            绑定结果_ = sqlite3_bind_null(s_, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::QByteArray: {
                const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
                绑定结果_ = sqlite3_bind_blob(s_, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::Int:
            case QMetaType::Bool: 绑定结果_ = sqlite3_bind_int(s_, i + 1, v.toInt()); break;
            case QMetaType::Double: 绑定结果_ = sqlite3_bind_double(s_, i + 1, v.toDouble()); break;
            case QMetaType::UInt:
            case QMetaType::LongLong: 绑定结果_ = sqlite3_bind_int64(s_, i + 1, v.toLongLong()); break;
            case QMetaType::QDateTime: 绑定结果_ = text(v.toDateTime().toString(Qt::ISODateWithMs)); break;
            case QMetaType::QTime: 绑定结果_ = text(v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"))); break;
            case QMetaType::QString: 绑定结果_ = text(*static_cast<const QString*>(v.constData())); break;
            default: 绑定结果_ = text(v.toString()); break;
            }
        }
        return 绑定结果_ == SQLITE_OK;
    }

    QSqlError 绑定错误() const override
    {
        return s_ ? 错误(s_, "Unable to bind parameters", QSqlError::StatementError, 绑定结果_) : 无语句();
    }

    QSqlError 执行(int& 行数) override
    {
        sqlite3_stmt* s = 语句句柄(q_);
        if (!s) return 无语句();
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) return 步骤错误(s, rc);
        sqlite3_reset(s);
        行数 = sqlite3_changes(sqlite3_db_handle(s));
        return {};
    }

    QSqlError 读取(QList<QSqlRecord>& 行) override
    {
        for (bool first = true; 下一行(); first = false) {
            // SQLite prepares the statement again after a schema change, and its columns with it.
            if (first) {
                const int prepared = sqlite3_stmt_status(行_, SQLITE_STMTSTATUS_REPREPARE, 0);
                if (列_.isEmpty() || prepared != 列准备次数_) {
                    列_ = 列记录(行_);
                    列准备次数_ = prepared;
                }
            }
            QSqlRecord r = 列_;
            for (int i = 0; i < r.count(); ++i) r.setValue(i, 列值(行_, i));
            行.append(r);
        }
        return 读取错误();
    }

    bool 下一行() override
    {
        if (已读完_) return false;  // not run again until bound again
        if (!行_ && !(行_ = 语句句柄(q_))) {
            已读完_ = true;
            读取错误_ = 无语句();
            return false;
        }
        sqlite3_stmt* s = 行_;
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        行_ = nullptr;
        已读完_ = true;
        if (rc != SQLITE_DONE) 读取错误_ = 步骤错误(s, rc);
        else sqlite3_reset(s);
        return false;
    }
    QSqlError 读取错误() const override { return 读取错误_.value_or(QSqlError()); }

    QVariant 值(int i) const override
    {
        if (!行_ || i < 0 || i >= sqlite3_column_count(行_)) return {};
        return 列值(行_, i);
    }

    QString 文本(int i) const override
    {
        if (!行_ || i < 0 || i >= sqlite3_column_count(行_)) return {};
        switch (sqlite3_column_type(行_, i)) {
        case SQLITE_NULL: return {};
        case SQLITE_TEXT: return 列文本(行_, i);
        default: return 列值(行_, i).toString();
        }
    }

    void 结束读取() override
    {
        if (行_) sqlite3_reset(行_);
        行_ = nullptr;
        已读完_ = true;
    }

private:
    // The columns as the driver names and types them from the first row.
    static QSqlRecord 列记录(sqlite3_stmt* s)
    {
        QSqlRecord r;
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            const QString type = QString(reinterpret_cast<const QChar*>(sqlite3_column_decltype16(s, i))).toLower();
            QMetaType::Type t = QMetaType::QString;
            if (type == u"integer" || type == u"int") t = QMetaType::LongLong;
            else if (type == u"double" || type == u"float" || type == u"real" || type.startsWith(u"numeric")) t = QMetaType::Double;
            else if (type == u"blob") t = QMetaType::QByteArray;
            else if (type == u"boolean" || type == u"bool") t = QMetaType::Bool;
            else if (type.isEmpty())
                switch (sqlite3_column_type(s, i)) {
                case SQLITE_INTEGER: t = QMetaType::Int; break;
                case SQLITE_FLOAT: t = QMetaType::Double; break;
                case SQLITE_BLOB: t = QMetaType::QByteArray; break;
                case SQLITE_TEXT: break;
                default: t = QMetaType::UnknownType; break;
                }
            r.append(QSqlField(QString(reinterpret_cast<const QChar*>(sqlite3_column_name16(s, i))).remove(u'"'), QMetaType(t),
                               QString(reinterpret_cast<const QChar*>(sqlite3_column_table_name16(s, i))).remove(u'"')));
        }
        return r;
    }
    QVariant 列值(sqlite3_stmt* s, int i) const
    {
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_BLOB: return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
        case SQLITE_INTEGER: return qint64(sqlite3_column_int64(s, i));
        case SQLITE_FLOAT: return sqlite3_column_double(s, i);
        case SQLITE_NULL: return 空文本();
        default: return 列文本(s, i);
        }
    }
    // The text as the driver reads it through SQLite's UTF-16 form; a text stored as valid UTF-8
    // is decoded from its own bytes instead, to the same characters without SQLite converting it.
    // A short text read from the same bytes as one of the column's last few is that string again
    // (an item, a month or an office repeats down the rows), not a new one.
    QString 列文本(sqlite3_stmt* s, int i) const
    {
        if (sqlite3_value_encoding(sqlite3_column_value(s, i)) != SQLITE_UTF8) return UTF16文本(s, i);
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        const int n = sqlite3_column_bytes(s, i);
        if (!p || n == 0 || n > 记住字节上限) return 解码(s, i, p, n);
        if (std::size_t(i) >= 读过_.size()) 读过_.resize(std::size_t(i) + 1);
        读过列& seen = 读过_[std::size_t(i)];
        for (const 读过文本& e : seen.文本)
            if (e.字节.size() == std::size_t(n) && std::memcmp(e.字节.data(), p, std::size_t(n)) == 0) return e.文本;
        读过文本& slot = seen.文本[seen.下一个++ % seen.文本.size()];
        slot.字节.assign(p, std::size_t(n));  // before decoding, which may free p
        slot.文本 = 解码(s, i, slot.字节.data(), n);
        return slot.文本;
    }
    // UTF-8 bytes p of column i, decoded. Bytes that are no UTF-8 are read as the driver reads them,
    // through SQLite's UTF-16 form; asking for that frees SQLite's UTF-8 buffer, so p is not read after.
    static QString 解码(sqlite3_stmt* s, int i, const char* p, int n)
    {
        if (p) {
            int ascii = 0;
            while (ascii < n && static_cast<unsigned char>(p[ascii]) < 0x80) ++ascii;
            if (ascii == n) return QString::fromLatin1(p, n);
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            QString text = utf8.decode(QByteArrayView(p, n));
            if (!utf8.hasError()) return text;
        }
        return UTF16文本(s, i);
    }
    static QString UTF16文本(sqlite3_stmt* s, int i)
    {
        const void* p = sqlite3_column_text16(s, i);
        const int bytes = sqlite3_column_bytes16(s, i);
        return QString(static_cast<const QChar*>(p), bytes / int(sizeof(QChar)));
    }
    // A failed step, reset; a generic error's own code and words come with the reset.
    static QSqlError 步骤错误(sqlite3_stmt* s, int rc)
    {
        if (rc == SQLITE_ERROR || rc == SQLITE_CONSTRAINT) return 错误(s, "Unable to fetch row", QSqlError::ConnectionError, sqlite3_reset(s));
        QSqlError e = 错误(s, "Unable to fetch row", QSqlError::ConnectionError, rc);
        sqlite3_reset(s);
        return e;
    }
    // NULL as the driver takes it: a null text, binary or date as well.
    static bool 为空(const QVariant& v)
    {
        if (v.isNull()) return true;
        switch (v.typeId()) {
        case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
        case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
        case QMetaType::QDateTime: return !static_cast<const QDateTime*>(v.constData())->isValid();
        case QMetaType::QDate: return !static_cast<const QDate*>(v.constData())->isValid();
        case QMetaType::QTime: return !static_cast<const QTime*>(v.constData())->isValid();
        default: return false;
        }
    }
    static QSqlError 错误(sqlite3_stmt* s, const char* what, QSqlError::ErrorType type, int rc)
    {
        return QSqlError(QCoreApplication::translate("QSQLiteResult", what),
                         QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(sqlite3_db_handle(s)))), type, QString::number(rc));
    }
    static QSqlError 无语句()
    {
        return QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                         QCoreApplication::translate("QSQLiteResult", "No query"), QSqlError::ConnectionError);
    }

    static constexpr int 记住字节上限 = 64;
    struct 读过文本 {
        std::string 字节;  // empty: a free place
        QString 文本;
    };
    struct 读过列 {
        std::array<读过文本, 4> 文本;
        unsigned 下一个 = 0;
    };
    mutable std::vector<读过列> 读过_;

    const QSqlQuery& q_;
    sqlite3_stmt* s_ = nullptr;  // of the run being bound
    sqlite3_stmt* 行_ = nullptr;  // of the run whose rows are being read, on a row
    std::optional<QSqlError> 读取错误_;  // of the last step
    bool 已读完_ = false;                 // the run's rows are over, or failed
    int 绑定结果_ = SQLITE_OK;
    QSqlRecord 列_;
    int 列准备次数_ = 0;  // the statement's preparations again when 列_ was taken
};

class SQLite : public 数据库引擎 {
public:
    QSqlDatabase 建立连接(const 连接参数& p, const QString& name, QString* why) const override
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(p.服务器);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
        *why = 检查文件(p.服务器);
        return db;
    }

    QString 打开后(QSqlDatabase& db) const override
    {
        if (!注册SQLite函数(db)) return QStringLiteral("无法在数据库上注册函数");
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('员工档案', '设置管理处')")) ||
            !q.next())
            return 无法使用(db.databaseName(), q.lastError());
        if (q.value(0).toInt() < 2) return QStringLiteral("数据库文件中没有本系统的数据表：") + db.databaseName();
        // A commit per payer or per saved record then costs no sync of the file; a file that
        // cannot take a write-ahead log (read-only) keeps its mode.
        q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        return {};
    }

    QString 年月(const QString& e) const override { return QStringLiteral("(SUBSTR(%1,1,4) || SUBSTR(%1,6,2))").arg(e); }
    QString 年月日(const QString& e) const override
    {
        return QStringLiteral("(SUBSTR(%1,1,4) || SUBSTR(%1,6,2) || SUBSTR(%1,9,2))").arg(e);
    }

    QVariant 绑定值(const QVariant& v) const override
    {
        if (v.userType() == qMetaTypeId<金额>()) return v.value<金额>().小数();
        switch (v.typeId()) {
        case QMetaType::QDate:
            if (!v.toDate().isValid()) return 空文本();
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        case QMetaType::QDateTime:
            if (!v.toDateTime().isValid()) return 空文本();
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        default: return 共同绑定值(v);
        }
    }

    QString 插入取标识语句(const QString& insert) const override { return insert; }
    qint64 新标识(QSqlQuery& q) const override { return q.lastInsertId().toLongLong(); }

    QSqlError 开始写事务(QSqlDatabase& db) const override
    {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("BEGIN IMMEDIATE")) ? QSqlError() : q.lastError();
    }
    QString 设保存点语句(const QString& name) const override { return QStringLiteral("SAVEPOINT ") + name; }
    QString 回到保存点语句(const QString& name) const override { return QStringLiteral("ROLLBACK TO SAVEPOINT ") + name; }
    QString 释放保存点语句(const QString& name) const override { return QStringLiteral("RELEASE SAVEPOINT ") + name; }
    QStringList 开始长写入(QSqlDatabase& db) const override
    {
        QSqlQuery q(db);
        const auto value = [&](const QString& pragma) {
            return q.exec(QStringLiteral("PRAGMA ") + pragma) && q.next() ? std::optional<int>(q.value(0).toInt()) : std::nullopt;
        };
        const std::optional<int> pages = value(QStringLiteral("wal_autocheckpoint")), cache = value(QStringLiteral("cache_size"));
        q.finish();
        QStringList end;
        if (pages && q.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")))
            end << QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)") << QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(*pages);
        // Raised to 8 MiB when smaller (a negative size counts KiB, a positive one pages of 4 KiB).
        if (cache && *cache > -8000 && *cache < 2000 && q.exec(QStringLiteral("PRAGMA cache_size = -8000")))
            end << QStringLiteral("PRAGMA cache_size = %1").arg(*cache);
        return end;
    }
    // The transaction already holds the file's write lock.
    QString 加锁读(const QString& table) const override { return table; }
    std::unique_ptr<直接语句> 直接执行(const QSqlQuery& q) const override
    {
        if (!语句句柄(q)) return nullptr;
        return std::make_unique<SQLite直接语句>(q);
    }

    // Text and bool, the same on both engines: text is never NULL (NULL is passed as 空值).
    static QVariant 共同绑定值(const QVariant& v)
    {
        if (v.typeId() == QMetaType::Bool) return QVariant(v.toBool() ? 1 : 0);
        if (v.typeId() == QMetaType::QString && v.toString().isNull()) return QVariant(QStringLiteral(""));
        return v;
    }

private:
    // The driver's own words, with the file named; and, since SQLite writes its log and shared
    // memory beside the file, whether the file or its folder cannot be written.
    static QString 无法使用(const QString& path, const QSqlError& e)
    {
        QString why = QStringLiteral("无法使用数据库文件：") + path;
        const QFileInfo file(path);
        if (!QFileInfo(file.absolutePath()).isWritable()) why += QStringLiteral("，所在文件夹不能写入");
        else if (!file.isWritable()) why += QStringLiteral("，文件不能写入");
        const QString driver = (e.databaseText().isEmpty() ? e.text() : e.databaseText()).trimmed();
        return driver.isEmpty() ? why : why + QStringLiteral("（") + driver + QStringLiteral("）");
    }

    // An SQLite file that is not there is an error, not a new empty database; nor is a file of
    // another kind.
    static QString 检查文件(const QString& path)
    {
        const QFileInfo info(path);
        if (!info.exists()) return QStringLiteral("数据库文件不存在：") + path;
        QFile f(path);
        if (!info.isFile() || !f.open(QIODevice::ReadOnly)) return QStringLiteral("无法读取数据库文件：") + path;
        if (f.read(16) != QByteArray("SQLite format 3", 16)) return QStringLiteral("不是数据库文件：") + path;
        return {};
    }
};

class SQLServer : public 数据库引擎 {
public:
    QSqlDatabase 建立连接(const 连接参数& p, const QString& name, QString* why) const override
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        const auto text = ODBC连接文本(p, why);
        if (!text) return db;
        db.setDatabaseName(*text);
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=30;SQL_ATTR_CONNECTION_TIMEOUT=0"));
        return db;
    }

    QString 打开后(QSqlDatabase&) const override { return {}; }

    QString 年月(const QString& e) const override { return QStringLiteral("CONVERT(varchar(6), %1, 112)").arg(e); }
    QString 年月日(const QString& e) const override { return QStringLiteral("CONVERT(varchar(8), %1, 112)").arg(e); }

    QVariant 绑定值(const QVariant& v) const override
    {
        if (v.userType() == qMetaTypeId<金额>()) return v.value<金额>().文本();
        switch (v.typeId()) {
        case QMetaType::QDate:
            if (!v.toDate().isValid()) return 空文本();
            return QDateTime(v.toDate(), QTime(0, 0));
        case QMetaType::QDateTime:
            if (!v.toDateTime().isValid()) return 空文本();
            return v;
        default: return SQLite::共同绑定值(v);
        }
    }

    // SCOPE_IDENTITY must run in the same batch as the insert to see its scope.
    QString 插入取标识语句(const QString& insert) const override
    {
        return QStringLiteral("SET NOCOUNT ON;") + insert + QStringLiteral(";SELECT CAST(SCOPE_IDENTITY() AS BIGINT)");
    }
    QString 设保存点语句(const QString& name) const override { return QStringLiteral("SAVE TRANSACTION ") + name; }
    QString 回到保存点语句(const QString& name) const override { return QStringLiteral("ROLLBACK TRANSACTION ") + name; }
    QString 释放保存点语句(const QString&) const override { return {}; }
    QString 加锁读(const QString& table) const override { return table + QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)"); }
    qint64 新标识(QSqlQuery& q) const override
    {
        do {
            if (q.isSelect() && q.next()) return q.value(0).toLongLong();
        } while (q.nextResult());
        return 0;
    }
};

// FreeTDS ends a braced value at the first "}" whatever follows it, and control characters
// have no place in a login.
bool 可放入大括号(const QString& v)
{
    for (const QChar c : v)
        if (c == '}' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return true;
}
}  // namespace

std::optional<QString> ODBC连接文本(const 连接参数& p, QString* why)
{
    const auto refuse = [&](const QString& text) -> std::optional<QString> {
        if (why) *why = text;
        return std::nullopt;
    };
    QString server = p.服务器.trimmed();
    QString port;
    if (const qsizetype comma = server.indexOf(','); comma >= 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
        bool number = false;
        const int n = port.toInt(&number);
        if (!number || n < 1 || n > 65535) return refuse(QStringLiteral("数据库服务器的端口号不正确"));
    }
    const struct { const QString& value; const char* name; } fields[] = {
        {server, "数据库服务器"}, {p.数据库, "数据库名"}, {p.用户, "用户名"}, {p.密码, "密码"}};
    for (const auto& f : fields)
        if (!可放入大括号(f.value)) return refuse(QString::fromUtf8(f.name) + QStringLiteral("中不能含有“}”或控制字符"));
    const auto 大括号 = [](const QString& v) { return '{' + v + '}'; };
    QString s = QStringLiteral("DRIVER={FreeTDS};SERVER=") + 大括号(server);
    if (!port.isEmpty()) s += QStringLiteral(";PORT=") + port;
    if (!p.数据库.isEmpty()) s += QStringLiteral(";DATABASE=") + 大括号(p.数据库);
    s += QStringLiteral(";UID=") + 大括号(p.用户);
    s += QStringLiteral(";PWD=") + 大括号(p.密码);
    s += QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8");
    return s;
}

QString 数据库引擎::当前时间查询() const { return QStringLiteral("SELECT GETDATE()"); }

QSqlError 数据库引擎::开始写事务(QSqlDatabase& db) const { return db.transaction() ? QSqlError() : db.lastError(); }

QStringList 数据库引擎::开始长写入(QSqlDatabase&) const { return {}; }

std::unique_ptr<直接语句> 数据库引擎::直接执行(const QSqlQuery&) const { return nullptr; }

const 数据库引擎& SQLite引擎()
{
    static const SQLite e;
    return e;
}

const 数据库引擎& SQLServer引擎()
{
    static const SQLServer e;
    return e;
}
