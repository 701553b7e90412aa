#include "common/Money.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(MoneyTest, ParsesAmountsAndRefusesOtherText)
{
    struct Case { const char* text; int64_t tenThousandths; };
    const Case good[] = {
        {"0", 0},          {"12", 120000},        {"-12.5", -125000},  {" 3.14159 ", 31416},
        {".5", 5000},      {"7.", 70000},         {"+1.00005", 10000}, {"1,234.50", 12345000},
        {"1.00015", 10002}, {"99999999999999", 999999999999990000},
    };
    for (const auto& c : good) {
        const auto m = 金额::解析(c.text);
        ASSERT_TRUE(m) << c.text;
        EXPECT_EQ(m->万分(), c.tenThousandths) << c.text;
    }
    for (const char* bad : {"", " ", "abc", "1.2.3", "1e5", "--1", "12,34", "¥5", "100000000000000"})
        EXPECT_FALSE(金额::解析(bad)) << bad;
}

TEST(MoneyTest, NumberAtTheStartOfATypedText)
{
    struct Case { const char* text; int64_t tenThousandths; };
    const Case cases[] = {
        {"12.5元", 125000}, {" -3", -30000}, {"007.25x", 72500}, {".5", 5000}, {"-.5", -5000},
        {"abc", 0},         {"", 0},         {"-", 0},           {".", 0},     {"1.2.3", 12000},
        {"1e3", 10000},     {"0.00015", 2},
    };
    for (const auto& c : cases) {
        const auto m = 金额::开头数值(c.text);
        ASSERT_TRUE(m) << c.text;
        EXPECT_EQ(m->万分(), c.tenThousandths) << c.text;
    }
    EXPECT_FALSE(金额::开头数值("100000000000000")) << "too large for an amount";
}

TEST(MoneyTest, UnformattedTextDropsTrailingZeros)
{
    for (const char* v : {"0", "150", "12.5", "-0.0001", "100.01"})
        EXPECT_EQ(金额::解析(v)->常规文本(), QString(v));
}

TEST(MoneyTest, FormatsWithTwoDecimalsRoundingHalfAwayFromZero)
{
    struct Case { const char* value; const char* shown; };
    const Case cases[] = {
        {"0", "0.00"},      {"5", "5.00"},         {"0.1", "0.10"},     {"1.005", "1.01"},    {"-1.005", "-1.01"},
        {"2.0049", "2.00"}, {"-0.004", "0.00"},    {"1234567.891", "1234567.89"},
    };
    for (const auto& c : cases) EXPECT_EQ(金额::解析(c.value)->格式化(), QString(c.shown)) << c.value;
    EXPECT_EQ(金额::解析("1.23456")->格式化(6), QStringLiteral("1.234600"));
}

TEST(MoneyTest, NamedRoundingRules)
{
    struct Case { const char* value; int decimals; 舍入 rule; const char* result; };
    const Case cases[] = {
        {"2.345", 2, 舍入::四舍五入, "2.3500"}, {"2.345", 2, 舍入::银行家, "2.3400"}, {"2.355", 2, 舍入::银行家, "2.3600"},
        {"-2.345", 2, 舍入::四舍五入, "-2.3500"}, {"-2.345", 2, 舍入::银行家, "-2.3400"}, {"2.349", 2, 舍入::截断, "2.3400"},
        {"-2.349", 2, 舍入::截断, "-2.3400"}, {"12.5", 0, 舍入::银行家, "12.0000"}, {"13.5", 0, 舍入::银行家, "14.0000"},
        {"12.5", 0, 舍入::四舍五入, "13.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(金额::解析(c.value)->取整(c.decimals, c.rule).文本(), QString(c.result)) << c.value;
}

TEST(MoneyTest, SumsDoNotDriftAndProductsRoundToFourDecimals)
{
    金额 sum;
    const 金额 tenth = *金额::解析("0.1");
    for (int i = 0; i < 100000; ++i) sum += tenth;
    EXPECT_EQ(sum, 金额::元(10000));
    EXPECT_EQ(金额::解析("100")->除(3).文本(), QStringLiteral("33.3333"));
    EXPECT_EQ(金额::解析("100")->除(3).乘(3).文本(), QStringLiteral("99.9999"));
    EXPECT_EQ(金额::解析("123.45")->乘(*金额::解析("0.06")).文本(), QStringLiteral("7.4070"));
    EXPECT_EQ(金额::解析("10")->除(*金额::解析("1.06")).文本(), QStringLiteral("9.4340"));
    EXPECT_THROW(金额::元(1).除(0), std::domain_error);
}

TEST(MoneyTest, DatabaseValuesOfEveryShape)
{
    EXPECT_EQ(金额::从数据库(QVariant(0.1 + 0.2)).文本(), QStringLiteral("0.3000"));
    EXPECT_EQ(金额::从数据库(QVariant(qlonglong(15))).文本(), QStringLiteral("15.0000"));
    EXPECT_EQ(金额::从数据库(QVariant(QStringLiteral("-8.125"))).文本(), QStringLiteral("-8.1250"));
    EXPECT_EQ(金额::从数据库(QVariant(QStringLiteral("1.5E+2"))).文本(), QStringLiteral("150.0000"));
    EXPECT_TRUE(金额::从数据库(QVariant()).为零());
    EXPECT_TRUE(金额::从数据库(QVariant(QStringLiteral(""))).为零());
}
