#include "common/Engine.h"

#include "common/Money.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

#include <optional>
#include <string>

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
