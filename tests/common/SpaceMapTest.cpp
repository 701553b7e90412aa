#include "common/SpaceMap.h"

#include <gtest/gtest.h>

TEST(SpaceMapTest, ASpaceNumberIsTheNumberItStartsWith)
{
    const struct { const char* text; qint64 n; } cases[] = {
        {"030", 30}, {"  7", 7}, {"012A", 12}, {"A01", 0}, {"", 0}, {"-3", 0}, {"1000", 1000}};
    for (const auto& c : cases) EXPECT_EQ(车位号数值(QString::fromUtf8(c.text)), c.n) << c.text;
    EXPECT_GT(车位号数值("99999999999999999999"), 1'000'000'000) << "a long number stays far past any map, never wraps";
    EXPECT_EQ(车位号文本(1), "001");
    EXPECT_EQ(车位号文本(120), "120");
    EXPECT_EQ(车位号文本(1000), "1000");
}

TEST(SpaceMapTest, CellsFollowTheWidthAndTheCapacity)
{
    const struct { int capacity, width, cols, rows; } cases[] = {
        {25, 10500, 17, 2}, {34, 10500, 17, 2}, {35, 10500, 17, 3}, {0, 10500, 1, 1}, {5, 300, 1, 5}, {1, 600, 1, 1},
    };
    for (const auto& c : cases) {
        const auto g = 车位图格局::按宽度(c.capacity, c.width);
        EXPECT_EQ(g.列数, c.cols) << c.capacity << ' ' << c.width;
        EXPECT_EQ(g.行数, c.rows) << c.capacity << ' ' << c.width;
    }
    const auto g = 车位图格局::按宽度(25, 10500);
    EXPECT_EQ((std::pair{g.行(30), g.列(30)}), (std::pair{1, 12}));
    EXPECT_EQ(g.格序(30), 29);
    EXPECT_TRUE(g.有格(34));
    EXPECT_FALSE(g.有格(35));
    EXPECT_FALSE(g.有格(0));
}

#include "common/DateText.h"

TEST(DateTextTest, TheShortFormAndTheReaderAgree)
{
    EXPECT_EQ(短日期文本(QDateTime(QDate(2026, 1, 9), QTime(0, 0))), "2026/1/9");
    EXPECT_EQ(短日期文本(QDateTime(QDate(2026, 12, 17), QTime(9, 5, 3))), "2026/12/17 9:05:03");
    EXPECT_EQ(短日期文本(QVariant()), "");
    EXPECT_EQ(短日期文本(QVariant("2024-03-01 00:00:00")), "2024/3/1");
    const struct { const char* text; QDate date; } cases[] = {
        {"2026/1/9", QDate(2026, 1, 9)}, {"2026-01-09", QDate(2026, 1, 9)}, {" 2026/12/17 9:05:03 ", QDate(2026, 12, 17)},
        {"2026-02-30", QDate()}, {"9/1/2026", QDate()}, {"", QDate()}, {"abc", QDate()},
    };
    for (const auto& c : cases) EXPECT_EQ(读取日期(QString::fromUtf8(c.text)), c.date) << c.text;
}

#include "common/SettlementRule.h"

TEST(SettlementRuleTest, EachReceivableIsLabelledByPaymentAndMonth)
{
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
