/*
 * Checks which receivables a clicked registration lists, which of them are selected beforehand,
 * and what clicks on them do. Paid rows come first, from the last paid month or the current one
 * on, followed by the unpaid bills; those up to the current month start out selected. Each click
 * on an unpaid row changes its mark and the total, and the button for collecting then tests the
 * selection before it opens the panel. The last test closes and moves that panel.
 */
#include "tests/cashier/CashierFixture.h"

#include "platform/Clock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// The clock stands at 2026-12-17: the current month is 202612.
class CashierReceivablesTest : public 收费测试 {};

TEST_F(CashierReceivablesTest, TheLastPaidMonthThenTheOpenAndComingMonthsWithThoseUpToNowPreselected)
{
    // Paid, but older than the last paid month 202610, so it must not be listed.
    应收(二号, "TC1", "202609", 300, "2026-09-05 00:00:00");
    应收(二号, "TC1", "202610", 300, "2026-10-08 00:00:00");
    // Unpaid in a month where TC1 is paid: it belongs both to the last paid month and to the open
    // bills, and may appear only once.
    const qint64 overlap = 应收(二号, "TC2", "202610", 50);
    应收(二号, "TC1", "202611", 300);
    应收(二号, "TC1", "202612", 300);
    应收(二号, "TC1", "202701", 300);
    // Belongs to another registration; its amount would stand out in the list and in the total.
    应收(九号, "TC1", "202611", 999);
    auto& w = 打开收费(0);
    点击登记(w, 二号);
    EXPECT_EQ(应收文本(w), (QStringList{"√ 01 绿洲|A 甲库|2|月租|202610|300.00|2026/10/8", "■ 01 绿洲|A 甲库|2|管理费|202610|50.00|",
                                       "■ 01 绿洲|A 甲库|2|月租|202611|300.00|", "■ 01 绿洲|A 甲库|2|月租|202612|300.00|",
                                       "□ 01 绿洲|A 甲库|2|月租|202701|300.00|"}))
        << "the unpaid row of the last paid month once, among the open months; the next month not preselected";
    EXPECT_EQ(w.MSFlexGrid1->RowData(2), overlap);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 0), "1");
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 9), "5101");
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 9), "") << "an item without an account";
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 10), "TC2");
    // The three rows marked ■: 50, 300 and 300.
    EXPECT_EQ(w.Text2->text(), "650.00");
    EXPECT_EQ(w.Label1[11]->text(), "停车费已缴纳到 2026-10");
    EXPECT_TRUE(w.Label1[11]->isVisible());
    EXPECT_EQ(w.应收表().记录(2).标记, 应收标记::已选) << "the mark is the record's state";
}

TEST_F(CashierReceivablesTest, AnUnpaidMonthOlderThanTheLastPaidOneFollowsThatMonthsPaidRows)
{
    应收(十号, "TC1", "202608", 100);
    应收(十号, "TC1", "202609", 100, "2026-09-03 00:00:00");
    应收(十号, "TC1", "202610", 100, "2026-10-08 00:00:00");
    应收(十号, "TC1", "202611", 100);
    auto& w = 打开收费(0);
    点击登记(w, 十号);
    // 202608 is listed although a later month is paid, below the paid row and selected; the paid
    // 202609 is left out.
    EXPECT_EQ(应收文本(w), (QStringList{"√ 01 绿洲|A 甲库|10|月租|202610|100.00|2026/10/8", "■ 01 绿洲|A 甲库|10|月租|202608|100.00|",
                                       "■ 01 绿洲|A 甲库|10|月租|202611|100.00|"}));
}

TEST_F(CashierReceivablesTest, ARegistrationPaidIntoTheFutureShowsItsPaidMonthsAndNoSelection)
{
    应收(九号, "TC1", "202611", 300, "2026-11-02 00:00:00");
    应收(九号, "TC1", "202612", 300, "2026-11-02 00:00:00");
    应收(九号, "TC1", "202701", 300, "2026-11-02 00:00:00");
    应收(九号, "TC1", "202702", 300);
    应收(十号, "TC1", "202612", 120);
    auto& w = 打开收费(0);
    点击登记(w, 九号);
    // The current month lies before the last paid one here, so the paid rows start at 202612 and
    // 202611 is dropped. 202702 is open but still to come, hence no selection.
    EXPECT_EQ(应收文本(w), (QStringList{"√ 01 绿洲|A 甲库|9|月租|202612|300.00|2026/11/2", "√ 01 绿洲|A 甲库|9|月租|202701|300.00|2026/11/2",
                                       "□ 01 绿洲|A 甲库|9|月租|202702|300.00|"}))
        << "202701 is listed once though both selections return it";
    EXPECT_EQ(w.Text2->text(), "0.00");
    EXPECT_EQ(w.Label1[11]->text(), "停车费已缴纳到 2027-01");

    点击登记(w, 十号);
    EXPECT_EQ(应收文本(w), (QStringList{"■ 01 绿洲|A 甲库|10|月租|202612|120.00|"}));
    EXPECT_EQ(w.Label1[11]->text(), "") << "no paid row: the caption is emptied";
}

TEST_F(CashierReceivablesTest, ClicksToggleUnpaidRowsAndTheTotalIsAddedAsMoney)
{
    // 1.105 + 0.2 is 1.305 exactly, shown 1.31; added as floating numbers it shows 1.30.
    应收(十号, "TC1", "202611", "1.105");
    应收(十号, "TC1", "202612", "0.2");
    应收(十号, "TC1", "202701", "0.1");
    auto& w = 打开收费(0);
    点击登记(w, 十号);
    EXPECT_EQ(w.Text2->text(), "1.31");
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 7), "1.11");

    // The rows show 1.11, 0.20 and 0.10, which add up to 1.41.
    点击应收(w, 3);
    EXPECT_EQ(应收行文本(w, 3).left(1), "■");
    EXPECT_EQ(w.Text2->text(), "1.41") << "the recount adds the amounts as shown";
    EXPECT_EQ(w.Text1[1]->text(), "1.41") << "the collection panel's total follows";
    点击应收(w, 1);
    EXPECT_EQ(应收行文本(w, 1).left(1), "□");
    // Without row 1 only 0.20 and 0.10 are left.
    EXPECT_EQ(w.Text2->text(), "0.30");
    点击应收(w, 1);
    EXPECT_EQ(w.Text2->text(), "1.41");
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(CashierReceivablesTest, APaidRowsClickOnlyHidesTheCollectionPanel)
{
    应收(二号, "TC1", "202611", 300, "2026-11-02 00:00:00");
    应收(二号, "TC1", "202612", 300);
    auto& w = 打开收费(0);
    点击登记(w, 二号);
    点击(w.Command2);
    ASSERT_TRUE(w.Picture4->isVisible());
    const QStringList before = 应收文本(w);
    // Row 1 is the paid month: the click closes the open panel but changes neither the marks nor
    // the total.
    点击应收(w, 1);
    EXPECT_FALSE(w.Picture4->isVisible());
    EXPECT_EQ(应收文本(w), before);
    EXPECT_EQ(w.Text2->text(), "300.00");
}

TEST_F(CashierReceivablesTest, StartingACollectionNeedsASelectionWithoutASkippedMonth)
{
    应收(二号, "TC1", "202609", 300, "2026-09-02 00:00:00");
    应收(二号, "TC1", "202610", 300);
    应收(二号, "TC1", "202611", 300);
    应收(二号, "TC1", "202612", 300);
    auto& w = 打开收费(0);
    点击登记(w, 二号);
    // Moved away from today, so that the reset on opening the panel can be seen below.
    w.DTPicker1->setDate(QDate(2026, 1, 1));
    w.DTPicker2->setDate(QDate(2026, 1, 1));

    // Rows 2 to 4 are the unpaid months 202610 to 202612, all selected at first; this click clears
    // the middle one.
    点击应收(w, 3);  // 202611 left out between 202610 and 202612
    点击(w.Command2);
    EXPECT_EQ(消息.文本(), (QStringList{"您遗漏202611这份账单，请核对！"}));
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_FALSE(w.Picture4->isVisible());

    点击应收(w, 3);
    // Shown by hand, since opening the collection panel has to hide it.
    w.Picture3->show();
    点击(w.Command2);
    EXPECT_EQ(消息.消息列表.size(), 1) << "the paid row above the selection is passed over";
    EXPECT_TRUE(w.Picture4->isVisible());
    EXPECT_FALSE(w.Picture3->isVisible());
    EXPECT_EQ(w.DTPicker1->date(), 今天());
    EXPECT_EQ(w.DTPicker2->date(), 今天());

    // Clears all three unpaid months; only the paid row is left, and it cannot be collected.
    for (int r : {2, 3, 4}) 点击应收(w, r);
    点击(w.Command2);
    EXPECT_EQ(消息.文本().last(), "请选择要收费的记录");
    EXPECT_FALSE(w.Picture4->isVisible());
}

TEST_F(CashierReceivablesTest, TheCollectionPanelClosesByItsIconAndIsDraggedByItsSurface)
{
    应收(二号, "TC1", "202612", 300);
    auto& w = 打开收费(0);
    点击登记(w, 二号);
    点击(w.Command2);
    const QPoint start = w.Picture4->pos();
    QTest::mousePress(w.Picture4, Qt::LeftButton, {}, QPoint(30, 10));
    // Built by hand so that the move carries the held left button, which marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 30), w.Picture4->mapToGlobal(QPointF(70, 30)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.Picture4, &move);
    QTest::mouseRelease(w.Picture4, Qt::LeftButton, {}, QPoint(70, 30));
    // From (30, 10) to (70, 30) inside the panel is a shift of 40 and 20, and the panel moves by
    // the same amount.
    EXPECT_EQ(w.Picture4->pos(), start + QPoint(40, 20));
    QTest::mouseClick(w.Image4, Qt::LeftButton);
    EXPECT_FALSE(w.Picture4->isVisible());
}
