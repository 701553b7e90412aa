/*
 * Exercises the collection sheet on its own, with months built in memory and no database or
 * window. A month is selected at a grid position and merged into a line of the same item and
 * amount; the lines then give the totals, each month's share and the rows for the writer.
 * Selection and lines can drift apart, since a month may be selected or dropped without touching
 * the lines. The shares are refused until both agree again, by a rebuild or by undoing the change.
 */
#include "cashier/CollectionSheet.h"

#include <QStringList>
#include <gtest/gtest.h>

// The cashier's collection sheet without its window: months selected by grid position, the
// lines they make, the shares each month gets and the totals.

namespace {
应收记录 月(qint64 id, const QString& item, const QString& code, const QString& month, const char* amount)
{
    应收记录 z;
    z.ZJ_ID = id;
    z.项目名称 = item;
    z.项目代号 = code;
    z.年月 = month;
    z.应收金额 = *金额::解析(QString::fromUtf8(amount));
    return z;
}

// 600 ten-thousandths are 0.06, that is 6 %.
const 项目税率 六个点{金额::从万分(600), {}};
const 项目税率 免税{};

QStringList 行文本(const 收款单& s)
{
    QStringList out;
    for (const 开票行& l : s.开票行表())
        out << QStringList{l.项目, l.摘要, QString::number(l.数量), l.单价.格式化(), l.含税金额.格式化(), l.不含税单价文本(),
                           l.不含税金额.格式化(), l.税额.格式化()}
                   .join('|');
    return out;
}

// A refusal comes back as a list holding just its message, so one comparison covers both outcomes.
// The income of a month is read only after the refusal has been ruled out.
QStringList 分摊文本(const 收款单& s)
{
    const 收款单::分摊结果 r = s.分摊();
    if (r.拒绝) return {*r.拒绝};
    QStringList out;
    for (const 收款月份& m : r.月份) out << QString::number(m.ZJ_ID) + ' ' + m.收入->格式化();
    return out;
}
}  // namespace

TEST(CollectionSheet, MonthsOfOneItemAndAmountMergeIntoALineWithItsNetPriceAndTax)
{
    struct 情形 {
        const char* 说明;
        QList<应收记录> 选;
        项目税率 税率;
        QStringList 行;
        QStringList 合计;  // 价税合计, 合计收入, 合计税额
    };
    // Two months of 300 at 6 % make 600.00 with tax; divided by 1.06 that is 566.04 net, which
    // leaves 33.96 as tax. The unit price 300 / 1.06 keeps six places, 283.018868. In the last
    // case 33.3349 is cut to 33.33 before the totals are made, so line and total agree.
    const 情形 cases[] = {
        {"one month at 6 %", {月(1, "月租", "TC1", "202611", "300")}, 六个点,
         {"月租|202611|1|300.00|300.00|283.018868|283.02|16.98"}, {"300.00", "283.02", "16.98"}},
        {"two months at 6 %", {月(1, "月租", "TC1", "202611", "300"), 月(2, "月租", "TC1", "202612", "300")}, 六个点,
         {"月租|202611,202612|2|300.00|600.00|283.018868|566.04|33.96"}, {"600.00", "566.04", "33.96"}},
        {"another amount opens a line", {月(1, "月租", "TC1", "202611", "300"), 月(2, "月租", "TC1", "202612", "280")}, 免税,
         {"月租|202611|1|300.00|300.00|300.000000|300.00|0.00", "月租|202612|1|280.00|280.00|280.000000|280.00|0.00"},
         {"580.00", "580.00", "0.00"}},
        {"an amount of four places is listed to cents", {月(1, "管理费", "TC2", "202612", "33.3349")}, 免税,
         {"管理费|202612|1|33.33|33.33|33.330000|33.33|0.00"}, {"33.33", "33.33", "0.00"}},
    };
    for (const 情形& c : cases) {
        收款单 s;
        s.设行数上限(10);
        for (int i = 0; i < c.选.size(); ++i) ASSERT_TRUE(s.选择(i + 1, c.选[i], c.税率)) << c.说明;
        EXPECT_EQ(行文本(s), c.行) << c.说明;
        const 开票合计 t = s.合计();
        EXPECT_EQ((QStringList{t.价税合计.格式化(), t.合计收入.格式化(), t.合计税额.格式化()}), c.合计) << c.说明;
    }
}

TEST(CollectionSheet, SharesGoLineByLineInGridOrderWithTheRemainderOnTheLast)
{
    收款单 s;
    s.设行数上限(10);
    // Picked out of order: the shares follow the grid positions.
    s.选择(3, 月(13, "月租", "TC1", "202612", "100"), 免税);
    s.选择(1, 月(11, "月租", "TC1", "202610", "100"), 免税);
    s.选择(2, 月(12, "月租", "TC1", "202611", "100"), 免税);
    s.选择(4, 月(14, "管理费", "TC2", "202612", "0.05"), 免税);
    s.选择(5, 月(15, "管理费", "TC2", "202701", "0.05"), 免税);
    EXPECT_EQ(行文本(s)[0].section('|', 1, 1), "202610,202611,202612");
    EXPECT_EQ(分摊文本(s), (QStringList{"11 100.00", "12 100.00", "13 100.00", "14 0.05", "15 0.05"}));
    EXPECT_EQ(s.收款合计().格式化(), "300.10");

    // Dropping the middle month shrinks the line from three months to two, 200.00 in place of
    // 300.00, and leaves the other line alone.
    s.取消(2);
    EXPECT_EQ(行文本(s)[0], "月租|202610,202612|2|100.00|200.00|100.000000|200.00|0.00");
    EXPECT_EQ(分摊文本(s), (QStringList{"11 100.00", "13 100.00", "14 0.05", "15 0.05"}));
    s.取消(1);
    s.取消(3);
    EXPECT_EQ(s.开票行表().size(), 1u) << "the last month of a line takes the line with it";
    EXPECT_EQ(s.收款合计().格式化(), "0.10");
}

TEST(CollectionSheet, TheLineLimitRefusesANewLineAndARebuildKeepsTheRefusedMonthSelected)
{
    收款单 s;
    s.设行数上限(1);
    ASSERT_TRUE(s.选择(1, 月(1, "月租", "TC1", "202612", "300"), 免税));
    EXPECT_FALSE(s.选择(2, 月(2, "管理费", "TC2", "202612", "50"), 免税));
    EXPECT_FALSE(s.已选(2)) << "a refused click selects nothing";
    EXPECT_TRUE(s.选择(3, 月(3, "月租", "TC1", "202701", "300"), 免税)) << "a month of the line still merges";

    // Selected without a line (no receipt recorded), then the lines rebuilt under the limit.
    s.选择(2, 月(2, "管理费", "TC2", "202612", "50"), 免税, false);
    // The total follows the selection, 300 + 300 + 50, while the only line stands for 600.00. This
    // gap of 50.00 is why the shares are refused.
    EXPECT_EQ(s.收款合计().格式化(), "650.00");
    EXPECT_EQ(分摊文本(s), QStringList{"票据记录与所选择收费项目不符，请核对"});
    // Returns how many selected months found no line: 1 under a limit of one line, 0 once the
    // limit is two.
    EXPECT_EQ(s.重建开票行([](const QString&) { return 免税; }), 1);
    EXPECT_TRUE(s.已选(2)) << "refused by the rebuild, it stays selected";
    EXPECT_EQ(分摊文本(s), QStringList{"票据记录与所选择收费项目不符，请核对"});
    s.设行数上限(2);
    EXPECT_EQ(s.重建开票行([](const QString&) { return 免税; }), 0);
    // Month 3 comes before month 2 because the shares go line by line, and months 1 and 3 share
    // the first line.
    EXPECT_EQ(分摊文本(s), (QStringList{"1 300.00", "3 300.00", "2 50.00"}));
}

TEST(CollectionSheet, WithoutLinesAClickChangesNoLineAndTheSharesAreRefused)
{
    收款单 s;
    s.设行数上限(10);
    s.选择(1, 月(1, "月租", "TC1", "202611", "300"), 六个点);
    s.选择(2, 月(2, "月租", "TC1", "202612", "300"), 六个点);
    // With false the selection loses the month but the line still counts two. Selecting it again
    // in the same way brings both back into step without a rebuild.
    s.取消(1, false);
    EXPECT_FALSE(s.已选(1));
    EXPECT_EQ(行文本(s), QStringList{"月租|202611,202612|2|300.00|600.00|283.018868|566.04|33.96"});
    EXPECT_EQ(分摊文本(s), QStringList{"票据记录与所选择收费项目不符，请核对"}) << "the line no longer matches the selection";
    s.选择(1, 月(1, "月租", "TC1", "202611", "300"), 六个点, false);
    EXPECT_EQ(分摊文本(s), (QStringList{"1 300.00", "2 300.00"}));
}

TEST(CollectionSheet, TheWritersLinesCarryTheNetAmountsOnlyForAPrintedInvoice)
{
    收款单 s;
    s.设行数上限(10);
    s.选择(1, 月(1, "月租", "TC1", "202611", "300"), 六个点);
    s.选择(2, 月(2, "月租", "TC1", "202612", "300"), 六个点);
    for (bool printed : {false, true}) {
        const QList<收款行> lines = s.收款行表(printed);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].含税金额.格式化(), "600.00");
        EXPECT_EQ(lines[0].税额->格式化(), "33.96");
        EXPECT_EQ(lines[0].数量, 2);
        // Only the net price and net amount depend on printing. The tax of 33.96 is handed over in
        // both cases.
        EXPECT_EQ(lines[0].不含税单价.value_or("-"), printed ? "283.018868" : "-");
        EXPECT_EQ(lines[0].不含税金额 ? lines[0].不含税金额->格式化() : "-", printed ? "566.04" : "-");
    }
}
