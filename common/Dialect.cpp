/*
 * Supplies what differs between the two engines: SQL text chosen by the driver of the shared
 * connection, and callbacks that give an SQLite connection the functions the shared statements
 * call. 注册SQLite函数 hands 函数表 to the sqlite3 handle beneath the Qt driver, and SQLite calls the
 * entries while a statement runs, so a connection must be registered before statements using them
 * are prepared. The callbacks keep no state between calls and count in characters, though SQLite
 * passes them UTF-8 bytes.
 */
#include "common/Dialect.h"

#include "common/Connection.h"
#include "platform/Clock.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

#include <string>

namespace 方言 {
bool 是SQLite(const QSqlDatabase& db) { return db.driverName() == QLatin1String("QSQLITE"); }
bool 是SQLite() { return 是SQLite(数据库连接()); }

QString 年月(const QString& e)
{
    // Cuts stored text by position: "2026-01-09 08:30:00" gives "2026" and "01", joined to
    // "202601". The expression is pasted in twice.
    if (是SQLite()) return QStringLiteral("(SUBSTR(%1,1,4) || SUBSTR(%1,6,2))").arg(e);
    return QStringLiteral("CONVERT(varchar(6), %1, 112)").arg(e);
}

QString 年月日(const QString& e)
{
    if (是SQLite()) return QStringLiteral("(SUBSTR(%1,1,4) || SUBSTR(%1,6,2) || SUBSTR(%1,9,2))").arg(e);
    return QStringLiteral("CONVERT(varchar(8), %1, 112)").arg(e);
}
}  // namespace 方言

namespace {
// Text of a value as UTF-8, or nothing for NULL.
bool 取文本(sqlite3_value* v, std::string& out)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) return false;
    const unsigned char* t = sqlite3_value_text(v);
    // The length is asked for after sqlite3_value_text, because that call may convert the value
    // and so change its byte count.
    out.assign(t ? reinterpret_cast<const char*>(t) : "", size_t(sqlite3_value_bytes(v)));
    return true;
}

// Position of the n-th character (0-based) in UTF-8 text; the end when past it.
size_t 字节位置(const std::string& s, long long chars)
{
    // Each round passes one lead byte and its continuation bytes (10xxxxxx): two characters into
    // "a中b" is byte 4.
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
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since the caller's string is gone once the
    // callback returns.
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
    // An empty needle would be found at once by find, so it is answered with 0 first.
    if (needle.empty()) return sqlite3_result_int64(ctx, 0);
    const size_t at = hay.find(needle, from);
    // The byte offset is turned back into a 1-based character position: "ab" in "中文ab" is at byte
    // 6, after 2 characters, which gives 3.
    sqlite3_result_int64(ctx, at == std::string::npos ? 0 : 字符数(hay.substr(0, at)) + 1);
}

// YEAR/MONTH/DAY: the field at the given offset of "YYYY-MM-DD..." text.
template <int Offset, int Length>
void fn_datepart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    std::string s;
    if (!取文本(argv[0], s)) return sqlite3_result_null(ctx);
    // Guarantees that the offsets up to 8 plus 2 lie inside the text; other text fails the
    // statement.
    if (s.size() < 10 || s[4] != '-' || s[7] != '-')
        return sqlite3_result_error(ctx, "not a date", -1);
    sqlite3_result_int(ctx, std::stoi(s.substr(Offset, Length)));
}

// The database's current time: for an SQLite file, the program's clock.
void fn_getdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    返回文本(ctx, 现在().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
}

// 确定 lets SQLite reuse a result for equal arguments, so it is false for GETDATE, whose value moves
// on. A 参数个数 of -1 accepts any number.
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
    // The type name is checked before the cast, because another driver's handle holds a different
    // pointer type.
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
