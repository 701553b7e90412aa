#include "common/DateText.h"

#include "common/Db.h"

QString 短日期文本(const QDateTime& t)
{
    if (!t.isValid()) return {};
    if (t.time() == QTime(0, 0)) return t.date().toString(QStringLiteral("yyyy/M/d"));
    return t.toString(QStringLiteral("yyyy/M/d H:mm:ss"));
}

QString 短日期文本(const QVariant& v) { return 短日期文本(取时间(v)); }

QString 日期文本(const QVariant& v) { return 日期文本(取日期(v)); }
QString 日期文本(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QDate 读取日期(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* form : {"yyyy/M/d", "yyyy-M-d", "yyyy/M/d H:mm:ss", "yyyy-M-d H:mm:ss", "yyyy/M/d H:mm", "yyyy-M-d H:mm"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(form));
        if (d.isValid()) return d.date();
    }
    return {};
}
