/*
 * Checks the report of parking receivables and collections, mostly through its window and in the
 * last two tests through 统计收款情况 alone. A typical window test inserts receivables, picks an office,
 * ticks garages and fee items, picks a period, presses Command1 and reads the grid, where payer
 * rows come first and four summary rows last. 准备 makes the choices and 统计 also starts the run. The
 * message list is shared by the steps of a test, so a loop that provokes messages clears it first,
 * and tests that open several windows unload each before the next.
 */
#include "common/Db.h"
#include "common/LoginState.h"
#include "common/frmToExcel.h"
#include "reports/frm车位应收帐款收款情况.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/WorkbookReader.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollBar>
#include <QTest>

namespace {
using 窗 = frm车位应收帐款收款情况;

// The user ticks or clears a node's box.
void 勾选(TreeView* tree, const QString& key, bool on = true)
{
    // Setting the state in code still reaches the tree's own handling: ticking the root this way
    // makes its items follow.
    tree->Nodes(key)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

QStringList 节点文本(const TreeView* tree)
{
    QStringList out;
    for (const TreeView::Node* n : tree->Nodes()) out << n->text(0);
    return out;
}

// Walks the nodes in the same order as 节点文本, so both lists match by position. In the fee tree the
// root comes first: true, true, false means the root, TC1 and TC2.
QList<bool> 勾选状态(const TreeView* tree)
{
    QList<bool> out;
    for (const TreeView::Node* n : tree->Nodes()) out << tree->Checked(n);
    return out;
}

class StatusReportTest : public 报表测试 {
protected:
    // Office 01 with every garage and fee item ticked, the year 2026 and the period.
    窗& 准备(int period = 2)
    {
        窗& w = 打开<窗>();
        // The office must come before Check2, because choosing it fills the garage tree and new
        // garages start unchecked. Index 0 is office 01. The year is left at the window's default.
        选择(w.Combo1, 0);
        点击(w.Check2);
        点击(w.Check3);
        // Index 0 is the first half year, 1 the second, 2 the whole year, 3 the first quarter and
        // 6 the last. A negative period leaves the box unselected.
        if (period >= 0) 选择(w.Combo3, period);
        return w;
    }
    窗& 统计(int period = 2)
    {
        窗& w = 准备(period);
        点击(w.Command1);
        return w;
    }
    // The grid row whose column 4 (the user) is name; -1 when none.
    static int 行(const 窗& w, const QString& name)
    {
        // Row 0 is the header. The first match wins, so a payer looked up here needs a name of its
        // own within the test.
        for (int r = 1; r < w.Grid1->Rows(); ++r)
            if (w.Grid1->TextMatrix(r, 4) == name) return r;
        return -1;
    }
    // The summary row labelled label.
    static int 汇总(const 窗& w, const QString& label)
    {
        // The whole label must match, since 按金额统计 is also the beginning of the rate row's label
        // below it.
        for (int r = 1; r < w.Grid1->Rows(); ++r)
            if (w.Grid1->TextMatrix(r, 1) == label) return r;
        return -1;
    }
};

TEST_F(StatusReportTest, OfficesFollowTheSpecialRightEndedOnesIncluded)
{
    struct 例 {
        bool right;
        QStringList offices;
    };
    // Without the right, the offices of the user's own department come first and the authorised
    // one follows, so 03 stands before 02. With it, all four are listed by number. Office 03 has
    // ended and appears both times.
    for (const 例& c : {例{false, {"01 绿洲", "03 旧城", "02 滨江"}}, 例{true, {"01 绿洲", "02 滨江", "03 旧城", "04 西郊"}}}) {
        // Set before the window opens, so that the office list is loaded under this right.
        专项审核权限 = c.right;
        窗& w = 打开<窗>();
        QStringList items;
        for (int i = 0; i < w.Combo1->count(); ++i) items << w.Combo1->itemText(i);
        EXPECT_EQ(items, c.offices) << c.right;
        EXPECT_EQ(w.Combo1->currentIndex(), -1);
        w.Unload();
    }
}

TEST_F(StatusReportTest, LoadsItsTreesStatusBarAndHeader)
{
    窗& w = 打开<窗>();
    EXPECT_EQ(节点文本(w.TreeView2), QStringList({"收费项目", "TC1 月租", "TC2 临停"})) << "parking items only, ended ones too";
    EXPECT_EQ(w.TreeView2->Key(w.TreeView2->Nodes()[0]), "X");
    EXPECT_EQ(w.TreeView2->Nodes("CTC1")->parent(), w.TreeView2->Nodes("X"));
    EXPECT_EQ(w.TreeView1->Count(), 0);
    const QStringList panels{"操作员", "张敏", "部门", "绿洲管理处", "岗位", "管理处主任"};
    // Panels count from 1 and the list from 0. Captions and values alternate.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(w.StatusBar1->Panels(i)->text(), panels[i - 1]) << i;
    EXPECT_EQ(w.StatusBar1->PanelCount(), 9);
    // The expected day is fixed, so the test holds only while the program takes 2026-12-17 as
    // today. The default year below matters to the other tests too: they insert records of 2026
    // and never set the year themselves.
    EXPECT_EQ(w.StatusBar1->Panels(8)->text(), "2026-12-17");
    EXPECT_EQ(w.DTPicker1->date().year(), 2026);
    EXPECT_EQ(w.Combo3->currentIndex(), -1);
    EXPECT_EQ(w.Grid1->Rows(), 1);
    EXPECT_EQ(w.Grid1->ColWidth(w.Grid1->Cols() - 1), 0) << "the designed empty column is hidden";
    EXPECT_TRUE(w.isMaximized());
}

TEST_F(StatusReportTest, GaragesShorterNumbersFirstAndSelectAllKeptAcrossOffices)
{
    窗& w = 打开<窗>();
    选择(w.Combo1, 0);
    // Plain text order would give 1, 10, 2; comparing the length of the number first puts 10 last.
    EXPECT_EQ(节点文本(w.TreeView1), QStringList({"1 一号库", "2 二号库", "10 十号库"}));
    点击(w.Check2);
    EXPECT_EQ(勾选状态(w.TreeView1), QList<bool>({true, true, true}));
    // Index 2 is office 02, because this user's list runs 01, 03, 02.
    选择(w.Combo1, 2);  // 02 滨江
    EXPECT_EQ(节点文本(w.TreeView1), QStringList({"7 东库"}));
    EXPECT_TRUE(w.Check2->isChecked());
    EXPECT_EQ(勾选状态(w.TreeView1), QList<bool>({false})) << "new garages start unchecked";
    // Check2 is still ticked from the first office, so one click only clears it; the second ticks
    // it again and reaches the new garage.
    点击(w.Check2);
    点击(w.Check2);
    EXPECT_EQ(勾选状态(w.TreeView1), QList<bool>({true}));
}

// In a small work area the garage list keeps room for its garages: the area scrolls to them and
// to the buttons, and a run with every garage ticked reports them.
TEST_F(StatusReportTest, InASmallWorkAreaTheGarageListKeepsItsRoomAndTheRunFindsItsGarages)
{
    应收(登记("1", "", "甲"), "TC1", "202601", "100");
    for (const QSize size : {QSize(800, 500), QSize(700, 450)}) {
        SCOPED_TRACE(size.width());
        工作区->resize(size);
        窗& w = 打开<窗>();
        // Each control is scrolled into view before it is used, so a control that the small area
        // cannot reach fails here and not at a later click.
        ASSERT_TRUE(滚动到(w.Combo1));
        选择(w.Combo1, 0);
        ASSERT_TRUE(滚动到(w.Check2));
        点击(w.Check2);
        ASSERT_TRUE(滚动到(w.TreeView1));
        const int row = w.TreeView1->visualItemRect(w.TreeView1->Nodes()[0]).height();
        EXPECT_GE(w.TreeView1->viewport()->height(), 3 * row) << "three garages show";
        for (QWidget* c : std::initializer_list<QWidget*>{w.Check3, w.TreeView2, w.DTPicker1, w.Check1, w.Command2, w.Command3})
            EXPECT_TRUE(滚动到(c)) << c->objectName().toStdString();
        ASSERT_TRUE(滚动到(w.Check3));
        点击(w.Check3);
        ASSERT_TRUE(滚动到(w.Combo3));
        选择(w.Combo3, 2);
        ASSERT_TRUE(滚动到(w.Command1));
        点击(w.Command1);
        // A run that lost the ticked garages would have stopped with 请选择车库！ here.
        EXPECT_EQ(消息.文本(), QStringList{});
        EXPECT_GE(行(w, "甲"), 1);
        w.Unload();
        // Runs the pending deferred deletions now, so that a window waiting to be deleted does not
        // live on into the next size.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In a work area 800 wide the six frozen columns, however wide their texts, leave the grid room for
// the months: scrolled to its end, the last month, its mark and the totals show.
TEST_F(StatusReportTest, AtEightHundredWideTheMonthsScrollIntoViewBesideTheFrozenColumns)
{
    车位("1", "5", "五号");
    // The long address and the five-character plate and name texts would push the months out of
    // view if the frozen columns simply grew with them.
    const qint64 payer = 登记("1", "5", "欧阳明月", "沪A12345", "滨江花园二期十八栋三单元一千二百零一室东侧靠近地下车库入口处");
    for (int m = 1; m <= 12; ++m) 应收(payer, "TC1", QStringLiteral("2026%1").arg(m, 2, 10, QLatin1Char('0')), "100", 收款时刻(2026, m, 3));
    工作区->resize(800, 500);
    窗& w = 统计(2);
    ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    FlexGrid& g = *w.Grid1;
    ASSERT_TRUE(滚动到(&g));
    // Six leading columns, two for each of twelve months and two totals: 6 + 24 + 2 = 32.
    ASSERT_EQ(g.Cols(), 32);
    EXPECT_EQ(g.FrozenCols(), 6);
    // The viewport holds the scrolling columns only, so its left edge shows how much width the
    // frozen ones take.
    EXPECT_LE(g.viewport()->x(), g.width() / 2) << "the frozen columns take at most half the grid";
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    // December is the twelfth month, so its due column is 6 + 2 * 11 = 28 and its mark is 29; 30
    // and 31 are the totals. Each must lie wholly inside the viewport.
    for (int c : {28, 29, 30, 31}) {
        SCOPED_TRACE(g.TextMatrix(0, c).toStdString());
        const int x = g.columnViewportPosition(c);
        EXPECT_GE(x, 0);
        EXPECT_LE(x + g.columnWidth(c), g.viewport()->width());
    }
    EXPECT_EQ(g.TextMatrix(0, 28).trimmed(), "12月");
    EXPECT_EQ(g.TextMatrix(行(w, "欧阳明月"), 29), "√");
}

TEST_F(StatusReportTest, FeeRootTicksItsItemsAndNeverCounts)
{
    窗& w = 打开<窗>();
    点击(w.Check3);
    EXPECT_EQ(勾选状态(w.TreeView2), QList<bool>({true, true, true})) << "全选 ticks the root too";
    勾选(w.TreeView2, "X", false);
    EXPECT_EQ(勾选状态(w.TreeView2), QList<bool>({false, false, false}));
    勾选(w.TreeView2, "X");
    EXPECT_EQ(勾选状态(w.TreeView2), QList<bool>({true, true, true}));
    勾选(w.TreeView2, "CTC2", false);
    // Ticks pass from the root down to the items but not back up, so a ticked root does not mean
    // that every item is ticked.
    EXPECT_EQ(勾选状态(w.TreeView2), QList<bool>({true, true, false})) << "the root is not recomputed";

    // Only TC2's receivables count: the root is no code.
    const qint64 r = 登记("1", "", "甲");
    应收(r, "TC1", "202601", "100");
    应收(r, "TC2", "202602", "30");
    选择(w.Combo1, 0);
    点击(w.Check2);
    // Clearing the root also clears TC1, which was still ticked, and leaves TC2 as the only item
    // of the run.
    勾选(w.TreeView2, "X", false);
    勾选(w.TreeView2, "CTC2");
    选择(w.Combo3, 2);
    点击(w.Command1);
    ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    const int row = 行(w, "甲");
    ASSERT_EQ(row, 1);
    EXPECT_EQ(w.Grid1->TextMatrix(row, 1), "一号库【临停】");
    // Column 30 is the total due of a whole year. TC1's 100 would have made it 130.00.
    EXPECT_EQ(w.Grid1->TextMatrix(row, 30), "30.00");
}

TEST_F(StatusReportTest, ChecksInOrderKeepOnlyTheHeader)
{
    窗& w = 打开<窗>();
    点击(w.Command1);
    // Nothing at all is chosen, yet only the office is asked for: the first failed check ends the
    // run.
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "请选择管理处！");
    EXPECT_EQ(消息.消息列表[0].标题, "系统提示");
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(QApplication::focusWidget(), w.Combo1);
    w.Unload();

    struct 例 {
        bool garages, items, period;
        QString message;
    };
    // Each case leaves out one choice and makes the others, so the message can only come from the
    // missing one.
    for (const 例& c : {例{false, true, true, "请选择车库！"}, 例{true, false, true, "请选择收费项目！"},
                        例{true, true, false, "请选择统计时段！"}}) {
        消息.消息列表.clear();
        窗& x = 打开<窗>();
        选择(x.Combo1, 0);
        if (c.garages) 点击(x.Check2);
        if (c.items) 点击(x.Check3);
        if (c.period) 选择(x.Combo3, 0);
        点击(x.Command1);
        ASSERT_EQ(消息.文本(), QStringList{c.message});
        EXPECT_EQ(x.Grid1->Rows(), 1) << c.message.toStdString();
        // With a period chosen, the refused run has already laid out the half year's header of 6 +
        // 2 * 6 + 2 = 20 columns. Without one, the three columns the window opened with remain.
        EXPECT_EQ(x.Grid1->Cols(), c.period ? 20 : 3);
        if (c.period) {
            EXPECT_EQ(x.Grid1->TextMatrix(0, 6), "1月   ");
        } else {
            EXPECT_EQ(QApplication::focusWidget(), x.Combo3);
        }
        EXPECT_FALSE(x.Picture3->isVisible());
        x.Unload();
    }
}

TEST_F(StatusReportTest, PeriodsGiveTheirHeadersColumnsAndSlots)
{
    const qint64 r = 登记("1", "", "甲");
    // January and July are unpaid and December is paid, so each period below takes in a different
    // mix of the three.
    应收(r, "TC1", "202601", "10");
    应收(r, "TC1", "202607", "20");
    应收(r, "TC1", "202612", "30", 收款时刻(2026, 12, 5));
    struct 例 {
        int period;
        int cols;
        int slotColumn;   // the due column of the month read
        QString due, total, collected;
    };
    // A month's due column is 6 plus twice its place in the period. July opens the second half
    // year and lands in 6, while December is third in the last quarter and lands in 6 + 2 * 2 =
    // 10. The second half year totals 20 + 30 = 50 and leaves January out.
    for (const 例& c : {例{0, 20, 6, "10.00", "10.00", ""}, 例{1, 20, 6, "20.00", "50.00", "30.00"},
                        例{2, 32, 6, "10.00", "60.00", "30.00"}, 例{6, 14, 10, "30.00", "30.00", "30.00"}}) {
        窗& w = 统计(c.period);
        ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
        EXPECT_EQ(w.Grid1->FormatString(), 收款情况表头(c.period));
        EXPECT_EQ(w.Grid1->Cols(), c.cols);
        EXPECT_EQ(w.Grid1->TextMatrix(1, c.slotColumn), c.due) << c.period;
        EXPECT_EQ(w.Grid1->TextMatrix(1, c.cols - 2), c.total) << c.period;
        // The last two columns are the totals due and collected. For the first half year the
        // collected one is empty and not 0.00, because no record of it was paid.
        EXPECT_EQ(w.Grid1->TextMatrix(1, c.cols - 1), c.collected) << c.period;
        EXPECT_EQ(w.StatusBar1->Panels(7)->text(), "统计完成!");
        w.Unload();
    }
    // A bar separates the columns, and a leading < or > aligns the column left or right. The
    // trailing blanks belong to the text and help to set the column's least width.
    EXPECT_EQ(收款情况表头(0), "<序  |<车库及收费项目  |<车位号 |<车位使用人地址    |车位使用人|<车牌号  |>1月   |收款      |>2月   |收款      "
                               "|>3月   |收款      |>4月   |收款      |>5月   |收款      |>6月   |收款      |>合计应收|>合计已收");
    EXPECT_EQ(收款情况表头(6), "<序  |<车库及收费项目  |<车位号 |<车位使用人地址    |车位使用人|<车牌号  |>10月  |收款      |>11月  |收款      "
                               "|>12月  |收款      |>合计应收|>合计已收");
}

TEST_F(StatusReportTest, NoRecordsGiveFourSummaryRows)
{
    窗& w = 统计(3);
    // The header and the four summary rows, which are written even when there is no payer and are
    // then numbered from 1.
    ASSERT_EQ(w.Grid1->Rows(), 5);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 0), "1");
    EXPECT_EQ(w.Grid1->TextMatrix(4, 0), "4");
    EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "按金额统计");
    EXPECT_EQ(w.Grid1->TextMatrix(1, 6), "0.00");
    EXPECT_EQ(w.Grid1->TextMatrix(1, 13), "0.00");
    // Rates stand under the collected columns and the due columns stay blank. With nothing due
    // there is no rate to work out, so a dash takes its place; amounts and counts show zero.
    EXPECT_EQ(w.Grid1->TextMatrix(2, 7), "-");
    EXPECT_EQ(w.Grid1->TextMatrix(2, 6), "");
    EXPECT_EQ(w.Grid1->TextMatrix(2, 13), "-");
    EXPECT_EQ(w.Grid1->TextMatrix(3, 1), "按应缴户数统计");
    EXPECT_EQ(w.Grid1->TextMatrix(3, 8), "0");
    EXPECT_EQ(w.Grid1->TextMatrix(4, 1), "按应缴户数统计收缴率");
    EXPECT_EQ(w.Grid1->TextMatrix(4, 13), "-");
    EXPECT_EQ(w.Grid1->FrozenCols(), 6);
    EXPECT_TRUE(w.Grid1->Redraw());
    EXPECT_GT(w.Grid1->height(), 0);
}

TEST_F(StatusReportTest, PayerRowsMarksTotalsAndRates)
{
    车位("1", "5", "五号");
    const qint64 fixed = 登记("1", "5", "甲", "沪A1", "一栋");
    应收(fixed, "TC1", "202601", "100", 收款时刻(2026, 1, 3));
    应收(fixed, "TC2", "202601", "50");  // two items in one month, one collected
    应收(fixed, "TC1", "202602", "100");
    const qint64 free = 登记("10", "", "乙", "沪A2", "二栋");
    应收(free, "TC1", "202602", "80", 收款时刻(2026, 2, 1));
    应收(free, "TC1", "202602", "0", 收款时刻(2026, 2, 9));  // a zero record: counted once
    const qint64 holder = 产权(车位("10", "3"), "丙", "沪A3");
    应收(holder, "TC2", "202603", "40", {}, {}, true);
    // Both are the first row of their own tables, so the IDs agree. Insert another registration
    // before fixed, or another holder period before this one, and the case is no longer tested.
    ASSERT_EQ(fixed, holder) << "a registration and a holder period with one key keep their own rows";
    // Cancelled registrations count; a space without its row does not.
    const qint64 cancelled = 登记("1", "5", "己", {}, {}, QStringLiteral("2026-02-01 00:00:00"));
    应收(cancelled, "TC1", "202601", "5");
    应收(登记("1", "99", "庚"), "TC1", "202601", "7");

    窗& w = 统计(3);
    ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    // The header, the payers 甲, 己, 乙 and 丙, and the four summary rows. Registrations with a fixed
    // space come first, then those without, then holders.
    ASSERT_EQ(w.Grid1->Rows(), 1 + 4 + 4);
    EXPECT_EQ(行(w, "庚"), -1);
    // In January 100 of 150 is collected, so the mark carries the 50.00 still open. February has
    // nothing collected and gets no mark, though its 100.00 counts in the total of 250.00.
    EXPECT_EQ(行文本(*w.Grid1, 1), QStringList({"1", "一号库【月租】", "5", "一栋", "甲", "沪A1", "150.00", "√(50.00)", "100.00", "",
                                                  "", "", "250.00", "100.00"}));
    EXPECT_EQ(行(w, "己"), 2);
    // Without a fixed space, the registration's ID takes the place of the space number.
    EXPECT_EQ(行文本(*w.Grid1, 3).mid(1, 9), QStringList({"十号库【月租】", "非固定车位[" + QString::number(free) + "]", "二栋", "乙",
                                                           "沪A2", "", "", "80.00", "√"}));
    // A holder's row names the garage by its number, here 10, where a registration's row shows
    // 十号库.
    EXPECT_EQ(行文本(*w.Grid1, 4).mid(1, 5), QStringList({"10【临停】", "3", "", "丙", "沪A3"}));
    EXPECT_EQ(w.Grid1->TextMatrix(4, 11), "") << "a month with nothing collected has no mark";
    EXPECT_EQ(w.Grid1->TextMatrix(4, 13), "") << "nothing collected: the total-collected cell stays empty";

    const int A = 汇总(w, "按金额统计"), B = A + 1, C = A + 2, D = A + 3;
    EXPECT_EQ(A, 5);
    EXPECT_EQ(w.Grid1->TextMatrix(A, 0), "5");
    EXPECT_EQ(w.Grid1->TextMatrix(D, 0), "8");
    EXPECT_EQ(w.Grid1->TextMatrix(B, 1), "按金额统计收缴率");
    // January 150 + 5 due, 100 collected; February 100 + 80 / 80; March 40 / 0.
    EXPECT_EQ(行文本(*w.Grid1, A).mid(6), QStringList({"155.00", "100.00", "180.00", "80.00", "40.00", "0.00", "375.00", "180.00"}));
    // Collected over due: 100 / 155, 80 / 180 and 0 / 40. The last is 0.00% and not a dash,
    // because something was due. The total is 180 / 375.
    EXPECT_EQ(行文本(*w.Grid1, B).mid(6), QStringList({"", "64.52%", "", "44.44%", "", "0.00%", "", "48.00%"}));
    // Payers are counted per month. January has 甲 and 己 due, and 甲 counts as collected though part
    // is still open. The totals add the months, so 甲 counts twice among the 5 due.
    EXPECT_EQ(行文本(*w.Grid1, C).mid(6), QStringList({"2", "1", "2", "1", "1", "0", "5", "2"}));
    // These rates divide the counts above: 1 / 2, 1 / 2, 0 / 1 and 2 / 5 in total.
    EXPECT_EQ(行文本(*w.Grid1, D).mid(6), QStringList({"", "50.00%", "", "50.00%", "", "0.00%", "", "40.00%"}));
}

TEST_F(StatusReportTest, PartPaymentMarkDoesNotDependOnReadOrder)
{
    for (bool collectedFirst : {true, false}) {
        // Registrations stay from pass to pass, but without receivables they give no row, so row 1
        // is the payer of this pass.
        执行("DELETE FROM [WYZJ]");
        const qint64 r = 登记("1", "", collectedFirst ? "先" : "后");
        应收(r, "TC1", "202601", "100", collectedFirst ? QVariant(收款时刻(2026, 1, 3)) : QVariant());
        应收(r, "TC2", "202601", "100", collectedFirst ? QVariant() : QVariant(收款时刻(2026, 1, 3)));
        窗& w = 统计(3);
        EXPECT_EQ(w.Grid1->TextMatrix(1, 7), "√(100.00)") << collectedFirst;
        w.Unload();
    }
}

TEST_F(StatusReportTest, FullyCollectedMonthShowsItsLatestDateOnRequest)
{
    const qint64 r = 登记("1", "", "甲");
    // The later day is inserted first, so taking the date of the last record read would show
    // 2026-01-03. The hour is dropped from the cell.
    应收(r, "TC1", "202601", "100", 收款时刻(2026, 1, 20, 18));
    应收(r, "TC2", "202601", "50", 收款时刻(2026, 1, 3));
    窗& w = 准备(3);
    w.Check1->setChecked(true);
    点击(w.Command1);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 7), "2026-01-20");
    // The same window runs again, so the second result must replace the first and the date give
    // way to the plain mark.
    w.Check1->setChecked(false);
    点击(w.Command1);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 7), "√");
}

TEST_F(StatusReportTest, DatabaseErrorMidRunIsShownAndTheGridDrawsAgain)
{
    应收(登记("1", "", "甲"), "TC1", "202601", "100");
    // Holder periods are read after both kinds of registration, so 甲, who has no fixed space, is
    // already in the grid when the run fails.
    执行("DROP TABLE [车位产权]");  // the third statement fails
    窗& w = 统计(3);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("车位收费统计出错！\n错误代码：")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_TRUE(消息.消息列表[0].文本.contains(" 错误描述："));
    EXPECT_EQ(消息.消息列表[0].标题, "系统提示");
    EXPECT_EQ(w.Grid1->TextMatrix(1, 4), "甲") << "rows written so far stay";
    // The failed run must still turn drawing back on, or the grid would stay frozen for the user.
    EXPECT_TRUE(w.Grid1->Redraw());
    EXPECT_GT(w.Grid1->height(), 0);
    EXPECT_FALSE(w.Picture3->isVisible());
    EXPECT_NE(w.StatusBar1->Panels(7)->text(), "统计完成!");
}

TEST_F(StatusReportTest, ColumnsWidenToTheirTextsOnly)
{
    const qint64 r = 登记("1", "", "一个名字很长很长很长很长很长的车位使用人");
    应收(r, "TC1", "202601", "100");
    窗& w = 统计(3);
    const int width = w.Grid1->ColWidth(4);
    // The name is wider than its header and sets the width, with 90 added as margin. The address
    // of this payer is empty, so in column 3 the header text with its trailing blanks decides.
    EXPECT_EQ(width, TextWidth(w.font(), w.Grid1->TextMatrix(1, 4)) + 90);
    EXPECT_EQ(w.Grid1->ColWidth(3), TextWidth(w.Grid1->font(), "车位使用人地址    ") + 90) << "never narrower than its header";
}

TEST_F(StatusReportTest, ExportsThePeriodAsSubtitle)
{
    struct 例 {
        bool run;
        QString subtitle;
        int rows;
    };
    // Without a run no period has been picked, so the subtitle stops at the year and only the
    // opening header is exported.
    for (const 例& c : {例{false, "时段:2026年", 1}, 例{true, "时段:2026年第一季度", 5}}) {
        窗& w = c.run ? 统计(3) : 打开<窗>();
        点击(w.Command2);
        ASSERT_TRUE(窗体已加载<frmToExcel>());
        frmToExcel& excel = 窗体<frmToExcel>();
        EXPECT_TRUE(excel.isVisible());
        EXPECT_EQ(excel.Tag, c.subtitle);
        // The flag becomes 0 or 1 in the file name, so the second export cannot be mistaken for
        // the first.
        const QString path = 临时目录.filePath(QStringLiteral("status%1.xlsx").arg(c.run));
        excel.Text1[0]->setText(path);
        excel.Check1->setChecked(false);
        点击(excel.Command2);
        ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
        const QJsonObject book = 读回工作簿(path);
        const QJsonObject cells = book["sheets"]["停车应收帐款收款情况"]["cells"].toObject();
        ASSERT_FALSE(cells.isEmpty()) << QJsonDocument(book["sheetnames"].toArray()).toJson().toStdString();
        EXPECT_EQ(cells["A1"]["value"].toString(), "停车应收帐款收款情况");
        EXPECT_EQ(cells["A2"]["value"].toString(), c.subtitle);
        EXPECT_EQ(cells["A4"]["value"].toString().trimmed(), "序");
        EXPECT_EQ(cells["B4"]["value"].toString().trimmed(), c.run ? "车库及收费项目" : "车库");
        if (c.run) {
            // The sheet has its title in row 1, the subtitle in row 2 and the header in row 4. The
            // four summary rows fill 5 to 8, so the last label is in B8.
            EXPECT_EQ(cells["B8"]["value"].toString(), "按应缴户数统计收缴率");
        }
        excel.Unload();
        w.Unload();
    }
}
}  // namespace

// The aggregation without the window: each payer's months in their slots, a month outside the
// period passed over, a payer counted once per month however many records it has.
TEST_F(StatusReportTest, TheRunPutsEachPayersMonthsInTheirSlotsAndCountsEachPayerOncePerMonth)
{
    车位("1", "5", "五号");
    const qint64 fixed = 登记("1", "5", "甲", "沪A1", "一栋");
    应收(fixed, "TC1", "202604", "100", 收款时刻(2026, 4, 3));
    应收(fixed, "TC2", "202604", "50");
    应收(fixed, "TC1", "202606", "100", 收款时刻(2026, 6, 9));
    应收(fixed, "TC1", "202607", "100");  // after the period
    const qint64 free = 登记("10", "", "乙");
    应收(free, "TC1", "202605", "0", 收款时刻(2026, 5, 1));
    应收(free, "TC1", "202605", "80", 收款时刻(2026, 5, 2));
    // Garage 2 has no receivables and adds no row. The months run from April to June, both
    // included, which leaves out the record of July.
    const 收款情况条件 c{"01", {"1", "10", "2"}, {"TC1", "TC2"}, "202604", "202606"};
    QList<收款情况行> rows;
    QList<付款人类别> kinds;
    // The period starts in month 4 and has 3 slots, so April is slot 1 and June slot 3. Rows
    // arrive one by one through the first callback; the second is told each kind of payer and
    // answers whether to go on.
    const 收款情况累计 t = 统计收款情况(c, 4, 3, {{"TC1", "月租"}, {"TC2", "临停"}}, [&](收款情况行 r) { rows << r; }, [&](付款人类别 k) {
        kinds << k;
        return true;
    });
    // Holders are announced too, though none has a receivable here.
    EXPECT_EQ(kinds, (QList<付款人类别>{付款人类别::固定车位, 付款人类别::非固定车位, 付款人类别::产权人}));
    ASSERT_EQ(rows.size(), 2);
    const auto 月 = [](const 收款情况行& r) {
        QStringList out;
        // The array counts from 0, but 收款标记 takes the slot counted from 1.
        for (int k = 1; k <= 3; ++k) out << r.月[std::size_t(k - 1)].应收.格式化() + '/' + r.收款标记(k, false);
        return out;
    };
    EXPECT_EQ(rows[0].车库及项目, "一号库【月租】");
    EXPECT_EQ(月(rows[0]), (QStringList{"150.00/√(50.00)", "0.00/", "100.00/√"}));
    EXPECT_EQ(rows[0].合计应收.格式化(), "250.00");
    EXPECT_EQ(rows[1].车位号, "非固定车位[" + QString::number(free) + "]");
    // The zero record and the 80 share one slot: the sum stays 80.00, and the payer still counts
    // once in the totals below.
    EXPECT_EQ(月(rows[1]), (QStringList{"0.00/", "80.00/√", "0.00/"}));
    const auto 累计文本 = [&](int k) {
        return QString("%1/%2 %3/%4").arg(t[std::size_t(k)].应收.格式化(), t[std::size_t(k)].已收.格式化()).arg(t[std::size_t(k)].应收户数).arg(
            t[std::size_t(k)].收款户数);
    };
    EXPECT_EQ(累计文本(1), "150.00/100.00 1/1");
    EXPECT_EQ(累计文本(2), "80.00/80.00 1/1");
    EXPECT_EQ(累计文本(3), "100.00/100.00 1/1");
    // Entry 0 holds the totals of the slots: 150 + 80 + 100 due and 100 + 80 + 100 collected. 甲
    // counts in April and June and 乙 in May, which makes 3.
    EXPECT_EQ(累计文本(0), "330.00/280.00 3/3");

    // A stop before the holders leaves their rows out.
    rows.clear();
    // The answer is false at 非固定车位, and the row of 乙, who is of that kind, is missing as well: the
    // callback is asked before the kind's rows are delivered, so only 甲 remains.
    统计收款情况(c, 4, 3, {}, [&](收款情况行 r) { rows << r; }, [](付款人类别 k) { return k != 付款人类别::非固定车位; });
    EXPECT_EQ(rows.size(), 1);
}

// The label's fee item is the smallest of the first month in the database's order of codes,
// however the items are given; a collection day is read only when asked for.
TEST_F(StatusReportTest, TheLabelTakesTheFirstMonthsSmallestItemInTheDatabasesOrder)
{
    const qint64 r = 登记("1", "", "甲");
    应收(r, "TC2", "202604", "50", 收款时刻(2026, 4, 8));
    应收(r, "TC1", "202604", "100");
    应收(r, "WY1", "202605", "30");
    struct 例 {
        QStringList items;
        bool dates;
        QString label, april;
    };
    // April is the first month with records, so WY1 of May never gives the label, and TC9 has no
    // record at all. With TC1 left out, TC2 gives the label and April is fully collected at 50.00.
    for (const 例& e : {例{{"TC2", "TC1"}, false, "一号库【月租】", "150.00/√(100.00)"},
                        例{{"WY1", "TC9", "TC2", "TC1"}, true, "一号库【月租】", "150.00/√(100.00)"},
                        例{{"WY1", "TC2"}, false, "一号库【临停】", "50.00/√"}}) {
        SCOPED_TRACE(e.items.join(',').toStdString());
        const 收款情况条件 c{"01", {"1"}, e.items, "202604", "202606", e.dates};
        QList<收款情况行> rows;
        统计收款情况(c, 4, 3, {{"TC1", "月租"}, {"TC2", "临停"}}, [&](收款情况行 row) { rows << row; });
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].车库及项目, e.label);
        EXPECT_EQ(rows[0].月[0].应收.格式化() + '/' + rows[0].收款标记(1, false), e.april);
        EXPECT_EQ(rows[0].月[0].收款日, e.dates ? QDate(2026, 4, 8) : QDate());
    }
}
