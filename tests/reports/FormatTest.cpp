/*
 * Pins how the report formats turn amounts and rates into text. Zeros set the least number of
 * digits, so 5 in 00.00 gives 05.00 while 150 keeps all three; halves round away from zero, and a
 * percent sign multiplies by 100 first.
 */
#include "reports/Format.h"

#include <gtest/gtest.h>

TEST(ReportFormatTest, AmountsAndRatesInTheReportsFormats)
{
    struct 例 {
        const char* value;
        const char* format;
        const char* text;
    };
    for (const 例& c : {例{"5", "00.00", "05.00"}, 例{"150", "00.00", "150.00"}, 例{"0.5", ".00", ".50"},
                        例{"123456.78", ".00", "123456.78"}, 例{"0", "0.00", "0.00"}, 例{"0", "#0.00", "0.00"},
                        例{"1.005", "#0.00", "1.01"}, 例{"-0.5", ".00", "-.50"}, 例{"-2.345", "0.00", "-2.35"},
                        例{"0.5", "#0.00%", "50.00%"}, 例{"1", "#0.00%", "100.00%"}})
        EXPECT_EQ(报表格式(*金额::解析(QString::fromUtf8(c.value)), QString::fromUtf8(c.format)), QString::fromUtf8(c.text))
            << c.value << ' ' << c.format;
    EXPECT_EQ(报表格式(2.0 / 3.0, QStringLiteral("#0.00%")), "66.67%");
    EXPECT_EQ(报表格式(100.0 / 155.0, QStringLiteral("#0.00%")), "64.52%");
}
