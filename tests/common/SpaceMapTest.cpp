/*
 * Checks small rules that need no database: space numbers and the grid of the space map, the short
 * date form, the reading of stored times, and the label of a receivable at settlement. Most tests
 * run a table of inputs and expected results through one function. The stored time test also
 * compares two readers with each other in several time zones, for which it changes the process's
 * TZ variable and puts it back afterwards.
 */
#include "common/SpaceMap.h"

#include <gtest/gtest.h>

TEST(SpaceMapTest, ASpaceNumberIsTheNumberItStartsWith)
{
    // Leading blanks and zeros are skipped and reading stops at the first character that is not a
    // digit. Text that starts with a letter or a sign gives 0, which no cell of the map has.
    const struct { const char* text; qint64 n; } cases[] = {
        {"030", 30}, {"  7", 7}, {"012A", 12}, {"A01", 0}, {"", 0}, {"-3", 0}, {"1000", 1000}};
    for (const auto& c : cases) EXPECT_EQ(车位号数值(QString::fromUtf8(c.text)), c.n) << c.text;
    // Twenty digits do not fit into 64 bits, so a plain conversion could overflow or fall back to
    // 0, the value for no number.
    EXPECT_GT(车位号数值("99999999999999999999"), 1'000'000'000) << "a long number stays far past any map, never wraps";
    EXPECT_EQ(车位号文本(1), "001");
    EXPECT_EQ(车位号文本(120), "120");
    EXPECT_EQ(车位号文本(1000), "1000");
}

TEST(SpaceMapTest, CellsFollowTheWidthAndTheCapacity)
{
    // At width 10500 there are 17 columns, so 34 spaces fill two rows and the 35th opens a third.
    // No capacity or too little width still gives at least one column and one row.
    const struct { int capacity, width, cols, rows; } cases[] = {
        {25, 10500, 17, 2}, {34, 10500, 17, 2}, {35, 10500, 17, 3}, {0, 10500, 1, 1}, {5, 300, 1, 5}, {1, 600, 1, 1},
    };
    for (const auto& c : cases) {
        const auto g = 车位图格局::按宽度(c.capacity, c.width);
        EXPECT_EQ(g.列数, c.cols) << c.capacity << ' ' << c.width;
        EXPECT_EQ(g.行数, c.rows) << c.capacity << ' ' << c.width;
    }
    const auto g = 车位图格局::按宽度(25, 10500);
    // Space numbers start at 1, cell positions at 0: space 30 is at position 29, and 29 divided by
    // 17 gives row 1, column 12.
    EXPECT_EQ((std::pair{g.行(30), g.列(30)}), (std::pair{1, 12}));
    EXPECT_EQ(g.格序(30), 29);
    // The limit is the 17 times 2 cells of the grid, not the capacity of 25, so 34 has a cell and
    // 35 has none.
    EXPECT_TRUE(g.有格(34));
    EXPECT_FALSE(g.有格(35));
    EXPECT_FALSE(g.有格(0));
}

#include "common/DateText.h"

TEST(DateTextTest, TheShortFormAndTheReaderAgree)
{
    EXPECT_EQ(短日期文本(QDateTime(QDate(2026, 1, 9), QTime(0, 0))), "2026/1/9");
    // The time is left out at midnight, and the hour is written without a leading zero.
    EXPECT_EQ(短日期文本(QDateTime(QDate(2026, 12, 17), QTime(9, 5, 3))), "2026/12/17 9:05:03");
    EXPECT_EQ(短日期文本(QVariant()), "");
    EXPECT_EQ(短日期文本(QVariant("2024-03-01 00:00:00")), "2024/3/1");
    // Year first is the one accepted order; an impossible day or other text gives a null date
    // instead of a guess.
    const struct { const char* text; QDate date; } cases[] = {
        {"2026/1/9", QDate(2026, 1, 9)}, {"2026-01-09", QDate(2026, 1, 9)}, {" 2026/12/17 9:05:03 ", QDate(2026, 12, 17)},
        {"2026-02-30", QDate()}, {"9/1/2026", QDate()}, {"", QDate()}, {"abc", QDate()},
    };
    for (const auto& c : cases) EXPECT_EQ(读取日期(QString::fromUtf8(c.text)), c.date) << c.text;
}

#include "common/Db.h"

#include <ctime>
#include <string>

namespace {
// Runs the work with the local time of zone, then puts the zone back.
void 在时区(const char* zone, const std::function<void()>& work)
{
    const QByteArray before = qgetenv("TZ");
    // qgetenv returns an empty value both for an unset and for an empty variable, so whether it
    // was set is kept apart.
    const bool had = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", zone);
    // The C library keeps the zone it has read, so it must be told to read TZ again after each
    // change, also after the restore.
    tzset();
    work();
    if (had) qputenv("TZ", before);
    else qunsetenv("TZ");
    tzset();
}

// Everything a reader's result carries, its date and time kept even when it is invalid.
std::string 所示(const QDateTime& t)
{
    // The offset tells the two passes of a repeated hour apart: 02:30 on 2025-10-26 in Berlin is
    // either 7200 or 3600 seconds ahead of UTC.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(t.isValid() ? "valid" : "invalid", t.date().toString(Qt::ISODate), t.time().toString(Qt::ISODateWithMs))
        .arg(t.isValid() ? t.offsetFromUtc() : 0)
        .toStdString();
}
}  // namespace

TEST(DateTextTest, TheStoredFormIsReadAsEveryFormIsReadInEachZone)
{
    const char* texts[] = {
        "2026-03-09 07:05:03", "2026-03-10 00:00:00", " 2026-03-10 00:00:00 ", "2026-03-09 07:05:03.250", "2026-03-09 07:05:03.5",
        "2026-03-09T07:05:03", "2026-03-09T07:05:03.250", "2026-03-09", "2026/03/09 07:05:03", "2026/03/09", "2026-03-09 07:05",
        "0999-01-01 00:00:00", "0000-01-01 00:00:00", "2026-02-30 00:00:00", "2026-13-01 00:00:00", "2026-03-09 24:00:00",
        "2026-03-09 07:60:00", "2026-03-09 07:05:60", "2026-3-9 7:05:03", "２０２６-03-09 07:05:03", "2026-03-09 07:05:03x",
        "2026-03-09_07:05:03", "-001-01-01 00:00:00", "+026-03-09 07:05:03", "abc", "", " ",
        // a day that starts an hour late, an hour skipped and an hour repeated, in the zones below
        "2018-11-04 00:00:00", "2018-11-04 00:30:00", "2018-11-04 01:00:00", "2019-02-16 23:30:00", "2025-03-30 02:30:00",
        "2025-10-26 02:30:00", "1988-04-10 02:30:00"};
    for (const char* zone : {"UTC", "Asia/Shanghai", "Europe/Berlin", "America/Sao_Paulo"})
        在时区(zone, [&] {
            for (const char* text : texts) {
                const QString s = QString::fromUtf8(text);
                // The format by format reader is the reference. The other reader must give the
                // same validity, date, time with milliseconds and offset, even for text that both
                // refuse.
                EXPECT_EQ(所示(读取存储时间(s)), 所示(逐格式读取存储时间(s))) << zone << " \"" << text << '"';
                EXPECT_EQ(所示(取时间(QVariant(s))), 所示(逐格式读取存储时间(s))) << zone << " \"" << text << '"';
                // Dates are compared only where the reference is valid. For a skipped hour 取日期
                // still gives the day, as the cases below require.
                if (const QDateTime any = 逐格式读取存储时间(s); any.isValid())
                    EXPECT_EQ(取日期(QVariant(s)), any.date()) << zone << " \"" << text << '"';
            }
        });
    // A stored day whose midnight or hour the local clock skipped is still that day (a month
    // collected then must not read as uncollected).
    const struct {
        const char* zone;
        const char* text;
        QDate date;
    } skipped[] = {{"America/Sao_Paulo", "2018-11-04 00:00:00", {2018, 11, 4}},
                   {"America/Sao_Paulo", "2018-11-04 00:30:00", {2018, 11, 4}},
                   {"Europe/Berlin", "2025-03-30 02:30:00", {2025, 3, 30}}};
    for (const auto& c : skipped) 在时区(c.zone, [&] { EXPECT_EQ(取日期(QVariant(QString::fromUtf8(c.text))), c.date) << c.zone << ' ' << c.text; });
    const QDateTime stamp(QDate(2026, 3, 9), QTime(7, 5, 3));
    EXPECT_EQ(读取存储时间("2026-03-09 07:05:03"), stamp);
    EXPECT_EQ(取日期(QVariant("2026-03-10 00:00:00")), QDate(2026, 3, 10));
    EXPECT_EQ(读取存储时间("2026-03-09 07:05:03.250"), stamp.addMSecs(250));
    EXPECT_EQ(读取存储时间("2026/03/09"), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    // What SQL Server's driver gives is a value, not a text.
    EXPECT_EQ(取时间(QVariant(stamp)), stamp);
    EXPECT_EQ(取时间(QVariant(QDate(2026, 3, 9))), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    // An empty variant, a null string, an empty string and a null date all stand for no time.
    for (const QVariant& none : {QVariant(), QVariant(QMetaType(QMetaType::QString)), QVariant(QString("")), QVariant(QDate())}) {
        EXPECT_FALSE(取时间(none).isValid()) << none.typeName();
        EXPECT_FALSE(取日期(none).isValid()) << none.typeName();
    }
}

#include "common/SettlementRule.h"

TEST(SettlementRuleTest, EachReceivableIsLabelledByPaymentAndMonth)
{
    // A paid month before the settlement month stays, and from that month on it is refunded. An
    // unpaid one is collected if before the settlement month, adjusted from there through the
    // adjustment month, and deleted after it. The settlement month is tested first: with
    // adjustment 202610, the unpaid 202611 is still collected although it lies after the
    // adjustment month.
    const struct { bool paid; const char* month; const char* settle; const char* adjust; const char* label; } cases[] = {
        {true, "202611", "202612", "202702", "不变"},  {true, "202612", "202612", "202702", "退款"},
        {true, "202705", "202612", "202702", "退款"},  {false, "202611", "202612", "202702", "补收"},
        {false, "202612", "202612", "202702", "调整"}, {false, "202702", "202612", "202702", "调整"},
        {false, "202703", "202612", "202702", "删除"}, {false, "202612", "202612", "202610", "删除"},
        {false, "202611", "202612", "202610", "补收"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(标签文本(结账分类(c.paid, c.month, c.settle, c.adjust)), QString::fromUtf8(c.label))
            << c.paid << ' ' << c.month << ' ' << c.settle << ' ' << c.adjust;
}
