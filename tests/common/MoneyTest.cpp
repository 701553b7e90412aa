/*
 * Checks 金额, an amount held as a 64-bit count of ten-thousandths, so 12.5 is 125000. 解析 wants the
 * whole text to be an amount, 开头数值 reads only the number it starts with, and 从数据库 takes database
 * values; 文本, 常规文本 and 格式化 lead back to text. Products, quotients and longer fractions are rounded
 * to the fourth decimal. Results outside the 64-bit range throw error 6 instead of wrapping round.
 */
#include "common/Money.h"
#include "platform/Error.h"
#include "tests/support/QtPrinters.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

TEST(MoneyTest, ParsesAmountsAndRefusesOtherText)
{
    struct Case { const char* text; int64_t tenThousandths; };
    // A tie at the fifth decimal goes to the even ten-thousandth: 1.00005 gives 10000 and 1.00015
    // gives 10002. A non-zero digit further on breaks the tie, so the long fraction ending in 1
    // gives 10001. Fourteen whole digits are the limit, and leading zeros do not count towards it.
    const Case good[] = {
        {"0", 0},          {"12", 120000},        {"-12.5", -125000},  {" 3.14159 ", 31416},
        {".5", 5000},      {"7.", 70000},         {"+1.00005", 10000}, {"1,234.50", 12345000},
        {"1.00015", 10002}, {"99999999999999", 999999999999990000},
        {"99999999999999.99994", 999999999999999999}, {"-99999999999999.9999", -999999999999999999},
        {"00000000000000001", 10000}, {"-000000000000000012.5", -125000},  // leading zeros, as typed
        {"1.000050000000000000000000000000000000000001", 10001},  // long fractions round exactly
        {"1.000050000000000000000000000000000000000000", 10000},
        {"0.000000000000000000000000000000000000000000000000001", 0},
    };
    for (const auto& c : good) {
        const auto m = 金额::解析(c.text);
        ASSERT_TRUE(m) << c.text;
        EXPECT_EQ(m->万分(), c.tenThousandths) << c.text;
        EXPECT_EQ(金额::解析(m->文本()), m) << "reads back from its text: " << c.text;
    }
    // The last ones round to 15 whole digits, which would not read back from their own text.
    for (const char* bad : {"", " ", "abc", "1.2.3", "1e5", "--1", "12,34", "¥5", "100000000000000", "99999999999999.999999",
                            "-99999999999999.99995", "99,999,999,999,999.99996"})
        EXPECT_FALSE(金额::解析(bad)) << bad;
    // The text after the number is no hindrance here; 99999999999999.99999 rounds up to 15 whole
    // digits and is refused for that.
    EXPECT_FALSE(金额::开头数值("99999999999999.99999元"));
}

TEST(MoneyTest, NumberAtTheStartOfATypedText)
{
    struct Case { const char* text; int64_t tenThousandths; };
    // Reading stops at the first character that cannot continue the number, so 1.2.3 gives 1.2 and
    // 1e3 gives 1. Text without a number yields zero; the empty result is kept for numbers too
    // large.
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
    // 150 makes sure that zeros of the whole part are not dropped with those of the fraction.
    for (const char* v : {"0", "150", "12.5", "-0.0001", "100.01"})
        EXPECT_EQ(金额::解析(v)->常规文本(), QString(v));
}

TEST(MoneyTest, FormatsWithTwoDecimalsRoundingHalfAwayFromZero)
{
    struct Case { const char* value; const char* shown; };
    // 1.005 is held exactly as 10050, so the tie is real and gives 1.01; as a double it lies just
    // below and could give 1.00. -0.004 rounds to zero and must lose its sign.
    const Case cases[] = {
        {"0", "0.00"},      {"5", "5.00"},         {"0.1", "0.10"},     {"1.005", "1.01"},    {"-1.005", "-1.01"},
        {"2.0049", "2.00"}, {"-0.004", "0.00"},    {"1234567.891", "1234567.89"},
    };
    for (const auto& c : cases) EXPECT_EQ(金额::解析(c.value)->格式化(), QString(c.shown)) << c.value;
    // Parsing has already rounded to 1.2346, so further decimals can only be zeros.
    EXPECT_EQ(金额::解析("1.23456")->格式化(6), QStringLiteral("1.234600"));
    struct Other { const char* value; int decimals; const char* shown; };
    for (const Other& c : {Other{"-12.5", 0, "-13"}, Other{"0.4", 0, "0"}, Other{"-0.04", 1, "0.0"}, Other{"7.0605", 3, "7.061"}})
        EXPECT_EQ(金额::解析(c.value)->格式化(c.decimals), QString(c.shown)) << c.value << ' ' << c.decimals;
}

TEST(MoneyTest, NamedRoundingRules)
{
    struct Case { const char* value; int decimals; 舍入 rule; const char* result; };
    // 2.345 lies midway between 2.34 and 2.35: 四舍五入 goes away from zero to 2.35, 银行家 to the even
    // digit, 2.34, and 2.355 to 2.36. 截断 cuts towards zero for either sign.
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
    // 0.1 has no exact double, so a floating-point sum would drift. Here each step adds exactly
    // 1000 ten-thousandths.
    for (int i = 0; i < 100000; ++i) sum += tenth;
    EXPECT_EQ(sum, 金额::元(10000));
    EXPECT_EQ(金额::解析("100")->除(3).文本(), QStringLiteral("33.3333"));
    // Each step rounds by itself, so the third lost in the division does not come back.
    EXPECT_EQ(金额::解析("100")->除(3).乘(3).文本(), QStringLiteral("99.9999"));
    EXPECT_EQ(金额::解析("123.45")->乘(*金额::解析("0.06")).文本(), QStringLiteral("7.4070"));
    // Dividing one amount by another must restore the scale: 100000 * 10000 / 10600 is 94339.6,
    // rounded to 94340. The product above drops it once: 1234500 * 600 / 10000 is 74070.
    EXPECT_EQ(金额::解析("10")->除(*金额::解析("1.06")).文本(), QStringLiteral("9.4340"));
    EXPECT_THROW(金额::元(1).除(0), 除零错误);
}

TEST(MoneyTest, DatabaseValuesOfEveryShape)
{
    EXPECT_EQ(金额::从数据库(QVariant(0.1 + 0.2)).文本(), QStringLiteral("0.3000"));
    EXPECT_EQ(金额::从数据库(QVariant(qlonglong(15))).文本(), QStringLiteral("15.0000"));
    EXPECT_EQ(金额::从数据库(QVariant(QStringLiteral("-8.125"))).文本(), QStringLiteral("-8.1250"));
    // An exponent is accepted from the database, while 解析 refuses one.
    EXPECT_EQ(金额::从数据库(QVariant(QStringLiteral("1.5E+2"))).文本(), QStringLiteral("150.0000"));
    EXPECT_TRUE(金额::从数据库(QVariant()).为零());
    EXPECT_TRUE(金额::从数据库(QVariant(QStringLiteral(""))).为零());
}

namespace {
// The number of the error the step throws; 0 when it throws none.
int 错误号(const std::function<void()>& step)
{
    // Only 运行错误 is caught; an unrelated exception passes through to the test.
    try {
        step();
    } catch (const 运行错误& e) {
        EXPECT_EQ(e.描述, QStringLiteral("溢出"));
        return e.号;
    }
    return 0;
}

// Built from the raw count, because these two have 15 whole digits and 解析 takes only 14.
const 金额 最大 = 金额::从万分(std::numeric_limits<int64_t>::max());
const 金额 最小 = 金额::从万分(std::numeric_limits<int64_t>::min());
const 金额 一万分 = 金额::从万分(1);
}  // namespace

TEST(MoneyTest, ArithmeticBeyondThe64BitRangeThrowsOverflow)
{
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    // -min and min / -1 fail because the 64-bit range has one more negative value than positive
    // ones. Rounding max to yuan fails because .5807 goes up to 922337203685478. 1e10 times 1e5 is
    // 1e15, above the limit of about 9.22e14.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"max + 0.0001", [] { (void)(最大 + 一万分); }},
        {"min - 0.0001", [] { (void)(最小 - 一万分); }},
        {"-min", [] { (void)-最小; }},
        {"+=", [] { 金额 m = 最大; m += 一万分; }},
        {"-=", [] { 金额 m = 最小; m -= 一万分; }},
        {"1e10 x 1e5", [] { (void)金额::元(10000000000).乘(100000); }},
        {"1e10 x 1e5 as an amount", [] { (void)金额::元(10000000000).乘(金额::元(100000)); }},
        {"min / -1", [] { (void)最小.除(-1); }},
        {"1e14 / 0.0001", [] { (void)金额::元(100000000000000).除(一万分); }},
        {"max rounded up to yuan", [] { (void)最大.取整(0, 舍入::四舍五入); }},
        {"元 beyond the range", [] { (void)金额::元(922337203685478); }},
        {"1e300", [] { (void)金额::从小数(1e300); }},
        {"-1e15", [] { (void)金额::从小数(-1e15); }},
        {"NaN", [&] { (void)金额::从小数(nan); }},
        {"infinity", [&] { (void)金额::从小数(-inf); }},
        {"\"1e20\" from the database", [] { (void)金额::从数据库(QStringLiteral("1e20")); }},
        {"1e300 from the database", [] { (void)金额::从数据库(1e300); }},
        {"NaN from the database", [&] { (void)金额::从数据库(nan); }},
        {"max + 1 as text from the database", [] { (void)金额::从数据库(QStringLiteral("922337203685477.5808")); }},
        {"integer beyond the range", [] { (void)金额::从数据库(qlonglong(1000000000000000)); }},
        {"largest unsigned", [] { (void)金额::从数据库(std::numeric_limits<qulonglong>::max()); }},
    };
    for (const auto& [what, step] : cases) EXPECT_EQ(错误号(step), 6) << what;
}

TEST(MoneyTest, TheEdgesOfTheRangeThemselvesWork)
{
    EXPECT_EQ(最大.文本(), QStringLiteral("922337203685477.5807"));
    // The smallest count has no positive counterpart in 64 bits, so its text cannot come from
    // negating it in that type first.
    EXPECT_EQ(最小.文本(), QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(最小.格式化(), QStringLiteral("-922337203685477.58"));
    // Evaluated from left to right, so the value in between stays in range; adding first would
    // throw.
    EXPECT_EQ(最大 - 一万分 + 一万分, 最大);
    EXPECT_EQ(最小 + 最大, -一万分);
    EXPECT_EQ(最大.除(-1), -最大);
    EXPECT_EQ(最大.取整(0, 舍入::截断).文本(), QStringLiteral("922337203685477.0000"));
    EXPECT_EQ(金额::元(-922337203685477).文本(), QStringLiteral("-922337203685477.0000"));
    EXPECT_EQ(金额::从小数(-9e14).文本(), QStringLiteral("-900000000000000.0000"));
    // For database values the limit is the 64-bit range itself and not the 14 whole digits of 解析.
    EXPECT_EQ(金额::从数据库(QStringLiteral("922337203685477.5807")), 最大);
    EXPECT_EQ(金额::从数据库(QStringLiteral("-922337203685477.5808")), 最小);
    EXPECT_EQ(金额::从数据库(QStringLiteral("123456789012345.6789")).文本(), QStringLiteral("123456789012345.6789"))
        << "read exactly, not through a double";
    EXPECT_EQ(金额::从数据库(qlonglong(-922337203685477)), 金额::元(-922337203685477));
}
