#pragma once
// Dates shown as they are, not formatted for a report: one short date form for the whole
// program ("2026/1/9", with the time when it is not midnight), and one reader for what the date
// fields hold, which also takes "yyyy-mm-dd" as the calendar writes it.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

QString 短日期文本(const QDateTime& t);
// A date alone as the short form ("2026/1/9"); empty when invalid.
QString 短日期文本(const QDate& d);
// A stored date or time as the short form; empty for NULL.
QString 短日期文本(const QVariant& v);
// A stored date as "yyyy-mm-dd", for lists; empty for NULL.
QString 日期文本(const QVariant& v);
QString 日期文本(const QDate& d);
// The date of a field's text in the short form or "yyyy-mm-dd", with or without a time; an
// invalid date for anything else.
QDate 读取日期(const QString& text);

// A date or time as the database holds it in text: the form the program writes,
// "yyyy-MM-dd HH:mm:ss", read directly; the other forms stored data may hold (milliseconds, a
// "T", "/", no time) as 逐格式读取存储时间 reads them. Surrounding blanks are ignored; invalid
// for anything else.
QDateTime 读取存储时间(const QString& text);
// The date of such a text.
QDate 读取存储日期(const QString& text);
// The same by trying each stored form in turn with QDateTime::fromString.
QDateTime 逐格式读取存储时间(const QString& text);
