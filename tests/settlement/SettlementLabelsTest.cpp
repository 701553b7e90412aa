/*
 * Runs the window's settlement step on stored receivables and compares the labels, receipt lines,
 * voucher lines and totals it yields. The rows go into the database first, then the window is
 * opened on 张's space, which lists them; setting both dates and pressing Command1 labels them. The
 * free functions turn grid rows and text boxes into strings joined with bars, so that an expected
 * result is a plain list. Beyond a single run, the tests cover a repeated run, a date changed
 * after a run, and a run that is refused.
 */
#include "tests/settlement/SettlementFixture.h"

#include <QDate>

namespace {
// Both flags default to false, so a row given as three values is an unpaid month that is still
// open.
struct 应收行 {
    const char* 项目;
    const char* 年月;
    const char* 金额;
    bool 已收 = false;
    bool 已结 = false;
};

// The receipt grid's lines: item, text, months, monthly amount, amount, account, item code.
QStringList 票据行(const CW结帐& w)
{
    QStringList out;
    for (int r = 1; r < w.MSFlexGrid2->Rows(); ++r) {
        const QStringList cells = 行文本(*w.MSFlexGrid2, r);
        // A row without text is skipped, so blank rows of the grid do not count as receipt lines.
        if (cells.join("").isEmpty()) continue;
        out << QStringList{cells[0], cells[1], cells[3], cells[4], cells[5], cells[7], cells[8]}.join('|');
    }
    return out;
}
// The voucher lines that are not empty: summary, account, account name, amount.
QStringList 凭证行(const CW结帐& w)
{
    QStringList out;
    for (int k = 0; k < 7; ++k) {
        // A line counts as empty only when its summary is blank and its amount is 0.00, so a stray
        // amount or summary left by an earlier run still shows up in the comparison.
        if (w.Text1[k]->text().isEmpty() && w.Text5[k]->text() == "0.00") continue;
        out << QStringList{w.Text1[k]->text(), w.Text3[k]->text(), w.Text4[k]->text(), w.Text5[k]->text()}.join('|');
    }
    return out;
}
// Back-charges, refunds, and refunds minus back-charges: 150 charged with nothing refunded reads
// "150.00|0.00|-150.00".
QString 合计(const CW结帐& w) { return w.Text2[0]->text() + '|' + w.Text2[1]->text() + '|' + w.Text2[2]->text(); }
}  // namespace

class SettlementLabelsTest : public 结账测试 {
protected:
    CW结帐& 列出(const QList<应收行>& rows)
    {
        for (const 应收行& z : rows) 应收(张, z.项目, z.年月, z.金额, z.已收, z.已结);
        return 打开张();
    }
    // The dates are set before the click because changing either one afterwards drops the labels
    // again.
    static void 结账处理(CW结帐& w, QDate settle, QDate adjust)
    {
        w.DTPicker1[0]->setDate(settle);
        w.DTPicker1[1]->setDate(adjust);
        点击(w.Command1);
    }
};

TEST_F(SettlementLabelsTest, EachRowIsLabelledAndGroupedIntoReceiptAndVoucherLines)
{
    const QString 补收 = "结账补收[1-101] 张(沪A1)的";
    const QString 退 = "结账退[1-101] 张(沪A1)的";
    struct 情形 {
        const char* 说明;
        QList<应收行> 行;
        QDate 结账, 调整;
        QStringList 标签, 票据, 凭证;
        QString 合计;
    };
    // In the first case months are compared, not days: 202605 is refunded although the settlement
    // day is the 10th. March and April give 2 × 150 = 300 to charge, May and June 300 to refund,
    // so the net is 0.00; July is adjusted and enters neither sum.
    const QList<情形> cases{
        {"the worked example: paid before S kept, paid from S refunded, unpaid before S back-charged, up to A adjusted, after A deleted",
         {{"TC1", "202602", "150", true}, {"TC1", "202603", "150"}, {"TC1", "202604", "150"}, {"TC1", "202605", "150", true},
          {"TC1", "202606", "150", true}, {"TC1", "202607", "150"}, {"TC1", "202608", "150"}, {"TC1", "202609", "150"}},
         QDate(2026, 5, 10), QDate(2026, 7, 20),
         {"202602 不变", "202603 补收", "202604 补收", "202605 退款", "202606 退款", "202607 调整", "202608 删除", "202609 删除"},
         {"月租|" + 补收 + "月租|2|150|300|6001|TC1"}, {退 + "月租|6001|月租|300.00"}, "300.00|300.00|0.00"},
        {"an adjustment month before the settlement month deletes every unpaid month from S on",
         {{"TC1", "202604", "150", true}, {"TC1", "202605", "150"}, {"TC1", "202606", "150"}}, QDate(2026, 5, 1), QDate(2026, 3, 1),
         {"202604 不变", "202605 删除", "202606 删除"}, {}, {}, "0.00|0.00|0.00"},
        {"closed rows stay Ok and count nowhere; back-charges alone give a negative net",
         {{"TC1", "202601", "150", false, true}, {"TC1", "202602", "150", true, true}, {"TC1", "202603", "150"}},
         QDate(2026, 5, 1), QDate(2026, 5, 1), {"202601 Ok", "202602 Ok", "202603 补收"}, {"月租|" + 补收 + "月租|1|150|150|6001|TC1"}, {},
         "150.00|0.00|-150.00"},
        {"two items of one amount give two lines",
         {{"TC2", "202603", "100"}, {"TC1", "202603", "100"}}, QDate(2026, 5, 1), QDate(2026, 5, 1), {"202603 补收", "202603 补收"},
         {"月租|" + 补收 + "月租|1|100|100|6001|TC1", "管理费|" + 补收 + "管理费|1|100|100|6002|TC2"}, {}, "200.00|0.00|-200.00"},
        {"a rate change within one item gives one line per amount, plain numbers",
         {{"TC1", "202602", "150"}, {"TC1", "202604", "180.5"}, {"TC1", "202603", "150"}}, QDate(2026, 5, 1), QDate(2026, 5, 1),
         {"202602 补收", "202603 补收", "202604 补收"},
         {"月租|" + 补收 + "月租|2|150|300|6001|TC1", "月租|" + 补收 + "月租|1|180.5|180.5|6001|TC1"}, {}, "480.50|0.00|-480.50"},
        {"refunds of two items, one line each in item order, other labels between them",
         {{"TC2", "202606", "20", true}, {"TC1", "202605", "150", true}, {"TC1", "202607", "150"}, {"TC1", "202608", "150", true}},
         QDate(2026, 5, 1), QDate(2026, 5, 1), {"202605 退款", "202607 删除", "202608 退款", "202606 退款"}, {},
         {退 + "月租|6001|月租|300.00", 退 + "管理费|6002|管理费|20.00"}, "0.00|320.00|320.00"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        // The cases share 张's registration, so rows of the previous case would be listed again.
        执行("DELETE FROM [WYZJ]");
        auto& w = 列出(k.行);
        结账处理(w, k.结账, k.调整);
        EXPECT_EQ(标签(w), k.标签);
        EXPECT_EQ(票据行(w), k.票据);
        EXPECT_EQ(凭证行(w), k.凭证);
        EXPECT_EQ(合计(w), k.合计);
        // isVisibleTo leaves the window's own visibility out of the answer.
        EXPECT_EQ(w.Picture1[0]->isVisibleTo(&w), !k.票据.isEmpty());
        EXPECT_EQ(w.Picture1[1]->isVisibleTo(&w), !k.凭证.isEmpty());
        EXPECT_EQ(w.SSTab1->isTabEnabled(0), !k.票据.isEmpty());
        EXPECT_EQ(w.SSTab1->isTabEnabled(1), !k.凭证.isEmpty());
        EXPECT_EQ(w.Text6->text(), k.票据.isEmpty() ? "" : "1-101 张") << "the payer defaults with a receipt only";
        EXPECT_TRUE(w.Command2->isEnabled());
        w.Unload();
    }
}

TEST_F(SettlementLabelsTest, ASecondRunWithFewerGroupsLeavesNoLineOfTheFirst)
{
    auto& w = 列出({{"TC1", "202603", "150"}, {"TC1", "202604", "160"}, {"TC1", "202606", "150", true}, {"TC2", "202606", "20", true}});
    结账处理(w, QDate(2026, 5, 1), QDate(2026, 5, 1));
    ASSERT_EQ(票据行(w).size(), 2);
    ASSERT_EQ(凭证行(w).size(), 2);
    // With settlement in April, 202603 alone is back-charged and 202604 falls between the two
    // dates, so the receipt shrinks from two lines to one while both refunds stay.
    结账处理(w, QDate(2026, 4, 1), QDate(2026, 12, 1));
    EXPECT_EQ(标签(w), (QStringList{"202603 补收", "202604 调整", "202606 退款", "202606 退款"}));
    EXPECT_EQ(票据行(w).size(), 1);
    EXPECT_EQ(凭证行(w).size(), 2);
    // With settlement in July, the paid 202606 lies before it and is kept, so the voucher loses
    // both lines, and the two unpaid months are back-charged again.
    结账处理(w, QDate(2026, 7, 1), QDate(2026, 12, 1));
    EXPECT_EQ(票据行(w).size(), 2);
    EXPECT_TRUE(凭证行(w).isEmpty());
    EXPECT_FALSE(w.Picture1[1]->isVisibleTo(&w));
    EXPECT_EQ(w.Text5[1]->text(), "0.00");
}

TEST_F(SettlementLabelsTest, ChangingEitherDateDropsTheLabelsLinesAndTotalsUntilTheNextRun)
{
    for (int picker : {0, 1}) {
        SCOPED_TRACE(picker);
        执行("DELETE FROM [WYZJ]");
        auto& w = 列出({{"TC1", "202601", "150", false, true}, {"TC1", "202603", "150"}, {"TC1", "202606", "150", true}});
        结账处理(w, QDate(2026, 5, 1), QDate(2026, 5, 1));
        ASSERT_TRUE(w.Command2->isEnabled());
        w.DTPicker1[picker]->setDate(QDate(2026, 2, 1));
        // The closed row keeps Ok because the listing sets it, not the run. The others end in a
        // space, since their label cell is empty.
        EXPECT_EQ(标签(w), (QStringList{"202601 Ok", "202603 ", "202606 "}));
        EXPECT_TRUE(票据行(w).isEmpty());
        EXPECT_TRUE(凭证行(w).isEmpty());
        // The totals are blank here, not "0.00" as after a run with nothing to count.
        EXPECT_EQ(合计(w), "||");
        EXPECT_FALSE(w.Command2->isEnabled());
        EXPECT_FALSE(w.Picture1[0]->isVisibleTo(&w));
        EXPECT_FALSE(w.Picture1[1]->isVisibleTo(&w));
        点击(w.Command1);
        EXPECT_TRUE(w.Command2->isEnabled());
        w.Unload();
    }
}

TEST_F(SettlementLabelsTest, MoreBackChargeLinesThanAReceiptHoldsAreRefusedAndNothingIsLabelled)
{
    // Four TC1 amounts and one TC2 amount form five groups, one more than the receipt's four
    // lines.
    auto& w = 列出({{"TC1", "202601", "101"}, {"TC1", "202602", "102"}, {"TC1", "202603", "103"}, {"TC1", "202604", "104"},
                    {"TC2", "202604", "20"}});
    结账处理(w, QDate(2026, 5, 1), QDate(2026, 5, 1));
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "补收的收费项目超过4行，一张票据开不下，不能结账处理！");
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(标签(w), (QStringList{"202601 ", "202602 ", "202603 ", "202604 ", "202604 "}));
    EXPECT_TRUE(票据行(w).isEmpty());
    EXPECT_FALSE(w.Command2->isEnabled());

    执行("DELETE FROM [WYZJ] WHERE [ZJ_LX] = 'TC2'");
    // Reopened so that the list is read again without the TC2 month.
    w.Unload();
    auto& again = 打开张();
    结账处理(again, QDate(2026, 5, 1), QDate(2026, 5, 1));
    EXPECT_EQ(票据行(again).size(), 4) << "four lines fit";
    EXPECT_TRUE(again.Command2->isEnabled());
}
