#include "common/Capitals.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
struct 样例 {
    const char* 金额;
    const char* 大写;
};
}  // namespace

TEST(金额大写测试, WritesAmountsInCapitalsWithTheZerosAndSectionsOfTheRules)
{
    const 样例 cases[] = {
        // whole amounts and ten
        {"1", "壹圆整"}, {"10", "壹拾圆整"}, {"12.00", "壹拾贰圆整"}, {"1001", "壹仟零壹圆整"},
        // 角 and 分, with and without 圆
        {"0.5", "伍角"}, {"0.3", "叁角"}, {"0.05", "伍分"}, {"10.5", "壹拾圆伍角"}, {"100.05", "壹佰圆零伍分"},
        {"1010.1", "壹仟零壹拾圆壹角"}, {"1234.56", "壹仟贰佰叁拾肆圆伍角陆分"}, {"0.1234", "壹角贰分叁厘肆毫"},
        // zeros inside and across the 万 and 亿 sections
        {"10010", "壹万零壹拾圆整"}, {"100001", "壹拾万零壹圆整"}, {"10000.5", "壹万圆伍角"}, {"100000", "壹拾万圆整"},
        {"1000000.01", "壹佰万圆零壹分"}, {"100000000", "壹亿圆整"}, {"100010000", "壹亿零壹万圆整"},
        {"200000000.5", "贰亿圆伍角"}, {"1000000000000", "壹万亿圆整"}, {"120000300004", "壹仟贰佰亿零叁拾万零肆圆整"},
        // tiny amounts: four decimals, rounded half away from zero
        {"0.00004", ""}, {"0.00005", "壹毫"}, {"0.00015", "贰毫"}, {"1.00005", "壹圆零壹毫"},
        // no amount, and the sign is never written
        {"0", ""}, {"", ""}, {"元", ""}, {"-35", "叁拾伍圆整"}, {"-0.5", "伍角"},
        // the leading number of the text
        {" 1 234.5元", "壹仟贰佰叁拾肆圆伍角"}, {"12abc", "壹拾贰圆整"}, {"1.2.3", "壹圆贰角"}, {"1,234", "壹圆整"},
        {".5", "伍角"}, {"+7", "柒圆整"}, {"1e3", "壹仟圆整"}, {"2.5D-1", "贰角伍分"}, {"12-3", "壹拾贰圆整"},
        // the largest amount the units cover, and beyond
        {"999999999999999.9999", "玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分玖厘玖毫"},
        {"1000000000000000", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(金额大写(QString::fromUtf8(c.金额)), QString::fromUtf8(c.大写)) << c.金额;
}

TEST(金额大写测试, AnAmountValueIsWrittenLikeItsText)
{
    for (const char* text : {"1234.56", "-100010000", "0.0001", "0", "99999999999999.9999"})
        EXPECT_EQ(金额大写(*金额::解析(text)), 金额大写(QString(text))) << text;
}
