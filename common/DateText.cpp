/*
 * Turns dates into text and reads them back. Stored text first meets a hand-written parser for
 * exactly "yyyy-MM-dd HH:mm:ss"; whatever that refuses goes to 逐格式读取存储时间, which tries one format
 * after another. Text that fits no form yields an invalid value, not an exception, so callers must
 * test for it.
 */
#include "common/DateText.h"

#include "common/Db.h"

#include <optional>

QString 短日期文本(const QDateTime& t)
{
    if (!t.isValid()) return {};
    // Midnight counts as a date without time: 2024/3/5, against 2024/3/5 8:05:00.
    if (t.time() == QTime(0, 0)) return t.date().toString(QStringLiteral("yyyy/M/d"));
    return t.toString(QStringLiteral("yyyy/M/d H:mm:ss"));
}

QString 短日期文本(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy/M/d")) : QString(); }

QString 短日期文本(const QVariant& v) { return 短日期文本(取时间(v)); }

QString 日期文本(const QVariant& v) { return 日期文本(取日期(v)); }
QString 日期文本(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QDate 读取日期(const QString& text)
{
    const QString t = text.trimmed();
    // Each form must fit the whole text, and a time is accepted but dropped: "2024-3-5 8:30" gives
    // 5 March 2024.
    for (const char* form : {"yyyy/M/d", "yyyy-M-d", "yyyy/M/d H:mm:ss", "yyyy-M-d H:mm:ss", "yyyy/M/d H:mm", "yyyy-M-d H:mm"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(form));
        if (d.isValid()) return d.date();
    }
    return {};
}

namespace {
// The date and time of "yyyy-MM-dd HH:mm:ss" exactly; nothing for anything else.
std::optional<std::pair<QDate, QTime>> 写入形式各部(QStringView t)
{
    static constexpr char 形式[] = "0000-00-00 00:00:00";
    // sizeof counts the closing null, hence the 1 taken off: 19 characters.
    if (t.size() != qsizetype(sizeof 形式 - 1)) return std::nullopt;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        // A 0 in the pattern stands for one ASCII digit and other characters for themselves, so
        // the arithmetic below meets digits only.
        if (形式[i] == '0' ? c < u'0' || c > u'9' : c != char16_t(形式[i])) return std::nullopt;
    }
    const auto n = [t](qsizetype from, qsizetype digits) {
        int v = 0;
        for (qsizetype i = from; i < from + digits; ++i) v = v * 10 + (t[i].unicode() - u'0');
        return v;
    };
    const QDate d(n(0, 4), n(5, 2), n(8, 2));
    const QTime time(n(11, 2), n(14, 2), n(17, 2));
    // The shape alone lets 2024-02-30 through; it is refused here.
    if (!d.isValid() || !time.isValid()) return std::nullopt;
    return std::pair{d, time};
}

// "yyyy-MM-dd HH:mm:ss" exactly, as a local time that exists; nothing for anything else.
std::optional<QDateTime> 写入形式(QStringView t)
{
    const auto parts = 写入形式各部(t);
    if (!parts) return std::nullopt;
    const auto& [d, time] = *parts;
    QDateTime r(d, time);
    // A time the local clock skips is left to the general reader.
    if (!r.isValid() || r.date() != d || r.time() != time) return std::nullopt;
    return r;
}
}  // namespace

QDateTime 读取存储时间(const QString& text)
{
    if (const auto t = 写入形式(QStringView(text).trimmed())) return *t;
    return 逐格式读取存储时间(text);
}

QDate 读取存储日期(const QString& text)
{
    // The date of the written form is read without making it a local time.
    if (const auto parts = 写入形式各部(QStringView(text).trimmed())) return parts->first;
    return 逐格式读取存储时间(text).date();
}

QDateTime 逐格式读取存储时间(const QString& text)
{
    const QString s = text.trimmed();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd'T'HH:mm:ss", "yyyy-MM-dd'T'HH:mm:ss.zzz",
                          "yyyy-MM-dd", "yyyy/MM/dd HH:mm:ss", "yyyy/MM/dd"}) {
        // A form without a time gives midnight.
        const QDateTime t = QDateTime::fromString(s, QLatin1String(f));
        if (t.isValid()) return t;
    }
    return {};
}
