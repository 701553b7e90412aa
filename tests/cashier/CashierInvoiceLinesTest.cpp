/*
 * Checks how ticked receivables become invoice lines: which ones merge, how net price, net amount
 * and tax are rounded, and when the lines are rebuilt. Receivables are inserted before the
 * registration is clicked, since that click lists them; whole grid rows are then compared as
 * joined text. Later steps of a test depend on the ticks and the receipt type left by earlier
 * ones, so their order matters.
 */
#include "cashier/frm开票项目设置.h"
#include "platform/Modal.h"
#include "tests/cashier/CashierFixture.h"

#include "common/Db.h"

#include <QTest>

// The invoice lines of 二号's selected receivables in office 01. The clock stands in 202612, so
// the months up to 202612 are selected when the registration is clicked. Fee items and their
// rates in office 01: TC1 月租 6 %, TC2 管理费 without a setting, TC3 清洁费 stored "abc", TC4 a
// second 月租 at 6 %, TC5 半价费 100 %, TC6 零头费 28 %.
class CashierInvoiceLinesTest : public 收费测试 {
protected:
    void SetUp() override
    {
        收费测试::SetUp();
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [对应科目]) VALUES ('TC3', '清洁费', '停车收费', '5103'), "
             "('TC4', '月租', '停车收费', '5104'), ('TC5', '半价费', '停车收费', '5105'), ('TC6', '零头费', '停车收费', '5106')");
        // Rates are stored as percentages in text, so "6" appears in a line as 0.06. Office 02 has
        // 13 for the same item, so a lookup that ignored the office could pick the wrong rate.
        税率("01", "TC1", "6");
        税率("02", "TC1", "13");
        税率("01", "TC3", "abc");
        税率("01", "TC4", "6");
        税率("01", "TC5", "100");
        税率("01", "TC6", "28");
        票据类型("01", "收据");
        票据类型("02", "发票", 0, 3);
    }
};

namespace {
// Expected line for a monthly 300.00 at 6 %, with the net price 300 / 1.06 = 283.018868. The last
// arg call fills %3, %4 and %5 with gross, tax and net; net stands at the end of the row, after
// the net price.
QString 月租行(const QString& months, int count, const QString& gross, const QString& tax, const QString& net)
{
    return QStringLiteral("月租|%1|月|%2|300.00|%3|0.06|%4||5101|TC1|应税TC1|3040502|停车服务|283.018868|%5")
        .arg(months)
        .arg(count)
        .arg(gross, tax, net);
}
}  // namespace

TEST_F(CashierInvoiceLinesTest, LinesMergeByNameAndAmountWithExactNetPricesAndTaxes)
{
    struct 应收项 {
        const char* 项目;
        const char* 年月;
        const char* 金额;
    };
    struct 情形 {
        const char* 说明;
        QList<应收项> 应收;
        QList<int> 点击;  // receivable rows clicked after the listing
        QStringList 行;
        QStringList 合计;
    };
    // The tax is contained in the gross amount, and net and tax are rounded separately. At 100 %,
    // 0.01 splits into 0.005 and 0.005, so both show 0.01 and together exceed the gross. At 28 %,
    // 0.01 / 1.28 = 0.0078125 becomes 0.007813, while the tax of 0.0021875 becomes 0.00. An amount
    // of 10.125 is listed as 10.13 and so merges with a stored 10.13.
    const 情形 cases[] = {
        {"one receivable at 6 %", {{"TC1", "202612", "300"}}, {},
         {月租行("202612", 1, "300.00", "16.98", "283.02")}, {"300.00", "283.02", "16.98"}},
        {"a second of the same item and amount", {{"TC1", "202611", "300"}, {"TC1", "202612", "300"}}, {},
         {月租行("202611,202612", 2, "600.00", "33.96", "566.04")}, {"600.00", "566.04", "33.96"}},
        {"another amount opens a second line", {{"TC1", "202611", "300"}, {"TC1", "202612", "320"}}, {},
         {月租行("202611", 1, "300.00", "16.98", "283.02"),
          "月租|202612|月|1|320.00|320.00|0.06|18.11||5101|TC1|应税TC1|3040502|停车服务|301.886792|301.89"},
         {"620.00", "584.91", "35.09"}},
        {"two items of one name and amount share a line", {{"TC1", "202612", "300"}, {"TC4", "202612", "300"}}, {},
         {月租行("202612,202612", 2, "600.00", "33.96", "566.04")}, {"600.00", "566.04", "33.96"}},
        {"an item without a setting has rate 0", {{"TC2", "202612", "50"}}, {},
         {"管理费|202612|月|1|50.00|50.00|0|0.00|||TC2||||50.000000|50.00"}, {"50.00", "50.00", "0.00"}},
        {"a stored rate that is no number reads as 0", {{"TC3", "202612", "80"}}, {},
         {"清洁费|202612|月|1|80.00|80.00|0|0.00||5103|TC3|应税TC3|3040502|停车服务|80.000000|80.00"}, {"80.00", "80.00", "0.00"}},
        {"halves of two decimals away from zero", {{"TC5", "202612", "0.01"}}, {},
         {"半价费|202612|月|1|0.01|0.01|1|0.01||5105|TC5|应税TC5|3040502|停车服务|0.005000|0.01"}, {"0.01", "0.01", "0.01"}},
        {"a half of six decimals away from zero", {{"TC6", "202612", "0.01"}}, {},
         {"零头费|202612|月|1|0.01|0.01|0.28|0.00||5106|TC6|应税TC6|3040502|停车服务|0.007813|0.01"}, {"0.01", "0.01", "0.00"}},
        {"the amount as listed, two decimals", {{"TC2", "202611", "10.125"}, {"TC2", "202612", "10.13"}}, {},
         {"管理费|202611,202612|月|2|10.13|20.26|0|0.00|||TC2||||10.130000|20.26"}, {"20.26", "20.26", "0.00"}},
        {"taking out the only receivable", {{"TC1", "202612", "300"}}, {1}, {}, {"0", "0", "0"}},
        {"taking out a month of two", {{"TC1", "202611", "300"}, {"TC1", "202612", "300"}}, {1},
         {月租行("202612", 1, "300.00", "16.98", "283.02")}, {"300.00", "283.02", "16.98"}},
        {"months in grid order, not in the order clicked",
         {{"TC1", "202610", "300"}, {"TC1", "202611", "300"}, {"TC1", "202612", "300"}}, {2, 2},
         {月租行("202610,202611,202612", 3, "900.00", "50.94", "849.06")}, {"900.00", "849.06", "50.94"}},
        {"a coming month added by a click", {{"TC1", "202612", "300"}, {"TC1", "202701", "300"}}, {2},
         {月租行("202612,202701", 2, "600.00", "33.96", "566.04")}, {"600.00", "566.04", "33.96"}},
    };
    auto& w = 打开收费(0);
    for (const 情形& c : cases) {
        // One window serves all cases, so the old rows are deleted first. 九号, now without
        // receivables, is clicked before 二号 so that coming back to 二号 is a change of node that
        // lists the new rows.
        执行("DELETE FROM [WYZJ]");
        for (const 应收项& z : c.应收) 应收(二号, z.项目, z.年月, QString::fromUtf8(z.金额));
        点击登记(w, 九号);
        点击登记(w, 二号);
        for (int row : c.点击) 点击应收(w, row);
        EXPECT_EQ(开票文本(w), c.行) << c.说明;
        EXPECT_EQ(合计(w), c.合计) << c.说明;
        for (int r = 1; r < w.MSFlexGrid3->Rows(); ++r) {
            EXPECT_EQ(w.MSFlexGrid3->RowData(r), 1) << c.说明;
            EXPECT_EQ(w.MSFlexGrid3->CellBackColor(r, 8), QColor(255, 0, 0)) << c.说明;
        }
    }
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
}

TEST_F(CashierInvoiceLinesTest, AFullLineLimitRefusesANewItemWhileAFurtherMonthMerges)
{
    应收(二号, "TC1", "202612", 300);
    应收(二号, "TC2", "202612", 50);
    应收(二号, "TC3", "202612", 80);
    应收(二号, "TC6", "202612", 10);
    应收(二号, "TC1", "202701", 300);
    auto& w = 打开收费(0);
    点击登记(w, 二号);
    ASSERT_EQ(w.Combo4->currentText(), "01 收据");
    ASSERT_EQ(开票文本(w).size(), 4);
    点击(w.Command2);

    // The type of three lines: the ticked rows again, in grid order, the fourth item refused.
    选项(w.Combo4, 1);
    // Exactly one message: rows 1 to 3 fill the limit, TC6 in row 4 is refused, and row 5, the
    // coming month 202701, is not ticked.
    EXPECT_EQ(消息.文本(), QStringList{"您所选发票只能输入3个收费项目"});
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(消息.消息列表[0].标题, "");
    EXPECT_EQ(开票文本(w), (QStringList{月租行("202612", 1, "300.00", "16.98", "283.02"),
                                       "管理费|202612|月|1|50.00|50.00|0|0.00|||TC2||||50.000000|50.00",
                                       "清洁费|202612|月|1|80.00|80.00|0|0.00||5103|TC3|应税TC3|3040502|停车服务|80.000000|80.00"}));
    EXPECT_EQ(应收行文本(w, 4).left(1), "■") << "the refused row stays ticked without a line";
    // 300 + 50 + 80 + 10: the total of the ticked rows still counts the refused one.
    EXPECT_EQ(w.Text2->text(), "440.00");

    点击应收(w, 5);
    EXPECT_EQ(消息.消息列表.size(), 1) << "a further month of a line merges";
    EXPECT_EQ(开票文本(w)[0], 月租行("202612,202701", 2, "600.00", "33.96", "566.04"));

    点击应收(w, 4);
    EXPECT_EQ(应收行文本(w, 4).left(1), "□") << "taking out a row without a line changes no line";
    EXPECT_EQ(开票文本(w).size(), 3);
    // A refused click leaves the row unticked, unlike a refusal during a rebuild. Text2 therefore
    // stays at 600 + 50 + 80 = 730.00, and the net total is 566.04 + 50 + 80 = 696.04.
    点击应收(w, 4);
    EXPECT_EQ(消息.文本().last(), "您所选发票只能输入3个收费项目");
    EXPECT_EQ(应收行文本(w, 4).left(1), "□");
    EXPECT_EQ(w.Text2->text(), "730.00");
    EXPECT_EQ(合计(w), (QStringList{"730.00", "696.04", "33.96"}));

    // Back to no limit, with the coming month taken out again: the unticked row gets its line by a click.
    点击应收(w, 5);
    点击(w.Command2);
    选项(w.Combo4, 0);
    EXPECT_EQ(开票文本(w).size(), 3);
    点击应收(w, 4);
    EXPECT_EQ(开票文本(w).size(), 4);
    // 10 / 1.28 = 7.8125 gives a net amount of 7.81, and the tax of 2.1875 gives 2.19.
    EXPECT_EQ(开票文本(w)[3], "零头费|202612|月|1|10.00|10.00|0.28|2.19||5106|TC6|应税TC6|3040502|停车服务|7.812500|7.81");
}

TEST_F(CashierInvoiceLinesTest, WithoutARecordedReceiptClicksChangeNoLineUntilAnotherTypeIsChosen)
{
    应收(二号, "TC1", "202611", 300);
    应收(二号, "TC1", "202612", 300);
    auto& w = 打开收费(0);
    点击登记(w, 二号);
    点击(w.Command2);
    // The third entry, after the two receipt types of SetUp. Choosing it rebuilds the lines from
    // the ticks, but clicks made afterwards change only the marks.
    选项(w.Combo4, 2);
    ASSERT_EQ(w.Combo4->currentText(), "不记录票据信息");
    EXPECT_EQ(开票文本(w), QStringList{月租行("202611,202612", 2, "600.00", "33.96", "566.04")}) << "rebuilt for every kind";
    点击应收(w, 1);
    EXPECT_EQ(应收行文本(w, 1).left(1), "□");
    EXPECT_EQ(开票文本(w), QStringList{月租行("202611,202612", 2, "600.00", "33.96", "566.04")});
    点击(w.Command2);
    EXPECT_TRUE(消息.文本().last().startsWith("您遗漏"));
    // These two clicks leave only 202611 ticked. The line catches up when type 01 is chosen below,
    // which rebuilds it from the ticks.
    点击应收(w, 1);
    点击应收(w, 2);
    点击(w.Command2);
    选项(w.Combo4, 0);
    EXPECT_EQ(开票文本(w), QStringList{月租行("202611", 1, "300.00", "16.98", "283.02")});
}

TEST_F(CashierInvoiceLinesTest, TheOfficesOwnRatesApplyAndTheSettingsCanBeReadAgainForTheLines)
{
    应收(东苑, "TC1", "202612", 300);
    auto& w = 打开收费(1);
    点击登记(w, 东苑);
    EXPECT_EQ(开票文本(w), QStringList{"月租|202612|月|1|300.00|300.00|0.13|34.51||5101|TC1|应税TC1|3040502|停车服务|265.486726|265.49"})
        << "office 02's own rate";

    QString opened;
    // The response acts on the modal dialog that Command22 opens, so it must be installed before
    // the click; it is replaced afterwards because it refers to a local variable. The UPDATE
    // stands in for an edit of the settings, and the lines take up the new tax item although the
    // dialog is rejected.
    设置模态响应([&](QDialog* d) {
        opened = d->windowTitle();
        执行("UPDATE [税控盘收费项目设置] SET [应税科目] = '新科目', [SKDH] = '999', [SKXM] = '新项目', [税率] = '3' WHERE [管理处] = '02'");
        d->reject();
    });
    点击(w.Command22);
    设置模态响应({});
    EXPECT_EQ(opened, "开票项目设置");
    EXPECT_EQ(开票文本(w), QStringList{"月租|202612|月|1|300.00|300.00|0.13|34.51||5101|TC1|新科目|999|新项目|265.486726|265.49"})
        << "the tax item follows the settings; the rate, net price and tax stay";
    EXPECT_EQ(w.确定对应Row("月租", 金额::元(300)), 1);
    // Row 0 is the heading, so 0 can mean that no line has this name and amount.
    EXPECT_EQ(w.确定对应Row("月租", 金额::元(301)), 0);
}

TEST_F(CashierInvoiceLinesTest, TheSettingsOpenedTwiceFromTheCashierComeBackFresh)
{
    auto& w = 打开收费(1);
    int opened = 0;
    // Each opening checks the initial state and then changes it by choosing an office and bringing
    // up Picture1. An instance kept from the first opening would carry those changes into the
    // checks of the second.
    设置模态响应([&](QDialog* d) {
        auto* s = static_cast<frm开票项目设置*>(d);
        ++opened;
        EXPECT_TRUE(s->状态.管理处.isEmpty()) << opened;
        EXPECT_FALSE(s->Command1->isEnabled()) << opened;
        EXPECT_FALSE(s->Picture1->isVisible()) << opened;
        s->show();
        选择(s->Combo1, 0);
        QTest::mouseClick(s->Label2[0], Qt::LeftButton);
        EXPECT_TRUE(s->Picture1->isVisible()) << opened;
        点击(s->Command2);
    });
    点击(w.Command22);
    点击(w.Command22);
    设置模态响应({});
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(窗体已加载<frm开票项目设置>());
}

TEST_F(CashierInvoiceLinesTest, TheSummaryColumnFollowsTheLinesNowShown)
{
    // Months are padded to two digits, giving texts such as 202601. All fifteen lie at or before
    // 202612 and cost 300, so they merge into one line with a long month list. 九号's single month
    // supplies the width to compare with, before and after.
    for (int m = 1; m <= 12; ++m) 应收(二号, "TC1", QString("2026%1").arg(m, 2, 10, QChar('0')), 300);
    for (int m = 1; m <= 3; ++m) 应收(二号, "TC1", QString("2025%1").arg(m, 2, 10, QChar('0')), 300);
    应收(九号, "TC1", "202612", 300);
    auto& w = 打开收费(0);
    点击登记(w, 九号);
    const int narrow = w.MSFlexGrid3->ColWidth(1);
    点击登记(w, 二号);
    ASSERT_EQ(开票文本(w).size(), 1);
    EXPECT_GT(w.MSFlexGrid3->ColWidth(1), narrow) << "fifteen months widen the summary";
    点击登记(w, 九号);
    EXPECT_EQ(w.MSFlexGrid3->ColWidth(1), narrow) << "one month narrows it again";
}
