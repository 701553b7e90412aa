/*
 * Runs the collection detail report and checks its conditions panel, the grid it fills and the
 * exported workbook. Each test inserts registrations and receipts, then 条件 opens the panel and
 * sets a complete set of conditions, and Command5 runs the report into GridMX. A result has a
 * header, one row for each registration, item and collection day, and a total row, so the row
 * count also tells whether a total was written. Loops that open the window again unload it first
 * and so start from fresh conditions.
 */
#include "common/Db.h"
#include "common/frmToExcel.h"
#include "platform/Placement.h"
#include "reports/frm车位收款明细统计.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/WorkbookReader.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>

namespace {
using 窗 = frm车位收款明细统计;

void 勾选(TreeView* tree, const QString& key, bool on = true)
{
    tree->Nodes(key)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

class DetailReportTest : public 报表测试 {
protected:
    // The panel opened with office 01, every garage and fee item ticked, December 2026.
    窗& 条件(int order = -1)
    {
        窗& w = 打开<窗>();
        点击(w.Command1);
        选择(w.Combo1, 0);
        for (const TreeView::Node* n : w.TreeView1->Nodes()) 勾选(w.TreeView1, TreeView::Key(n));
        勾选(w.TreeView2, "X");
        w.DTPicker1->setDate(QDate(2026, 12, 1));
        w.DTPicker2->setDate(QDate(2026, 12, 17));
        if (order >= 0) w.Option1[order]->setChecked(true);
        return w;
    }
    窗& 统计(int order = -1)
    {
        窗& w = 条件(order);
        点击(w.Command5);
        return w;
    }
    // Columns 1 to 10 of the data rows and the total row.
    static QList<QStringList> 表(const 窗& w)
    {
        QList<QStringList> rows;
        for (int r = 1; r < w.GridMX->Rows(); ++r) rows << 行文本(*w.GridMX, r).mid(1);
        return rows;
    }
    static QStringList 列(const 窗& w, int c)
    {
        QStringList out;
        for (int r = 1; r < w.GridMX->Rows(); ++r) out << w.GridMX->TextMatrix(r, c);
        return out;
    }
};

TEST_F(DetailReportTest, LoadsItsConditions)
{
    窗& w = 打开<窗>();
    EXPECT_FALSE(w.Picture2->isVisible());
    EXPECT_EQ(w.DTPicker1->date(), QDate(2026, 12, 17));
    EXPECT_EQ(w.DTPicker2->displayFormat(), "yyyy-MM-dd");
    QStringList methods;
    for (int i = 0; i < w.Combo2->count(); ++i) methods << w.Combo2->itemText(i);
    EXPECT_EQ(methods, QStringList({"选择全部", "现金", "刷卡"}));
    EXPECT_EQ(w.Combo2->currentIndex(), 0);
    EXPECT_EQ(w.Combo1->count(), 3);
    EXPECT_EQ(w.GridMX->Rows(), 1);
    EXPECT_EQ(w.GridMX->Cols(), 11);
    EXPECT_EQ(w.GridMX->TextMatrix(0, 9).trimmed(), "金额");
    EXPECT_EQ(w.StatusBar1->Panels(4)->text(), "绿洲管理处");
    EXPECT_TRUE(w.isMaximized());
}

TEST_F(DetailReportTest, PanelEmptiesTheGridAndCancelKeepsItEmpty)
{
    const qint64 r = 登记("1", "", "甲");
    应收(r, "TC1", "202612", "100", 收款时刻(2026, 12, 5));
    窗& w = 统计();
    // Header, one data row and the total row; the header alone gives 1, which is what opening the
    // panel must bring back.
    ASSERT_EQ(w.GridMX->Rows(), 3);
    EXPECT_FALSE(w.Picture2->isVisible());
    点击(w.Command1);
    EXPECT_TRUE(w.Picture2->isVisible());
    EXPECT_EQ(w.GridMX->Rows(), 1);
    点击(w.Command4);
    EXPECT_FALSE(w.Picture2->isVisible());
    EXPECT_EQ(w.GridMX->Rows(), 1);
    点击格(*w.GridMX, 0, 3);
    EXPECT_EQ(w.GridMX->Rows(), 1) << "a click on the header-only grid changes nothing";
}

// In a small work area the conditions panel opens in the part of the window that shows, the area
// scrolls to each of its controls, and Escape closes it as 取消 does, wherever the focus is.
TEST_F(DetailReportTest, InASmallWorkAreaThePanelOpensInViewAndEscapeClosesIt)
{
    const qint64 r = 登记("1", "", "甲");
    应收(r, "TC1", "202612", "100", 收款时刻(2026, 12, 5));
    for (const QSize size : {QSize(800, 500), QSize(700, 450)}) {
        SCOPED_TRACE(size.width());
        工作区->resize(size);
        窗& w = 打开<窗>();
        ASSERT_TRUE(滚动到(w.Command1));
        // Scrolling to the bottom moves the view away from the window's top. A panel opened at a
        // fixed place would then lie outside what shows.
        工作区->verticalScrollBar()->setValue(工作区->verticalScrollBar()->maximum());
        点击(w.Command1);
        ASSERT_TRUE(w.Picture2->isVisible());
        EXPECT_TRUE(可见区域(&w).contains(w.Picture2->geometry().topLeft())) << "opens where the window shows";
        for (QWidget* c : std::initializer_list<QWidget*>{w.Label2[0], w.Combo1, w.TreeView1, w.TreeView2, w.DTPicker2, w.Combo2,
                                                          w.Option1[1], w.Command4, w.Command5})
            EXPECT_TRUE(滚动到(c)) << c->objectName().toStdString();

        for (QWidget* focus : std::initializer_list<QWidget*>{w.Combo1, w.TreeView2, w.DTPicker1, w.Command1}) {
            SCOPED_TRACE(focus->objectName().toStdString());
            // Escape closed the panel in the round before, so it is opened again for the next
            // focus widget.
            if (!w.Picture2->isVisible()) 点击(w.Command1);
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
            EXPECT_FALSE(w.Picture2->isVisible());
            EXPECT_TRUE(w.isVisible()) << "the window stays open";
        }

        点击(w.Command1);
        选择(w.Combo1, 0);
        for (const TreeView::Node* n : w.TreeView1->Nodes()) 勾选(w.TreeView1, TreeView::Key(n));
        勾选(w.TreeView2, "X");
        w.DTPicker1->setDate(QDate(2026, 12, 1));
        ASSERT_TRUE(滚动到(w.Command5));
        点击(w.Command5);
        EXPECT_FALSE(w.Picture2->isVisible());
        EXPECT_EQ(w.GridMX->Rows(), 3) << "the scrolled-to 确定 ran the report";
        w.Unload();
        // A window that is deleted later waits for the event loop. Delivering that event here
        // removes it before the next size opens another one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DetailReportTest, ChecksInOrderKeepThePanelOpen)
{
    struct 例 {
        std::function<void(窗&)> spoil;
        QString message;
    };
    // Each function spoils one condition of an otherwise complete set, so exactly one message is
    // expected. Choosing office 2 after the ticks replaces the garages, and "支票" is typed text
    // that is not in the list.
    const QList<例> cases{
        {[](窗& w) { w.Combo1->setCurrentIndex(-1); }, "请选择管理项目！"},
        {[](窗& w) { 选择(w.Combo1, 2); }, "请选择车库！"},
        {[](窗& w) { 勾选(w.TreeView2, "X", false); }, "请选择收费项目！"},
        {[](窗& w) { w.DTPicker1->setDate(QDate(2026, 12, 18)); }, "收费开始日期不能大于截止日期，请核对！"},
        {[](窗& w) { w.Combo2->setEditText("支票"); }, "请从列表中选择收款方式！"},
    };
    for (const 例& c : cases) {
        消息.消息列表.clear();
        窗& w = 条件();
        c.spoil(w);
        点击(w.Command5);
        ASSERT_EQ(消息.消息列表.size(), 1) << c.message.toStdString();
        EXPECT_EQ(消息.消息列表[0].文本, c.message);
        EXPECT_EQ(消息.消息列表[0].标题, "系统提示");
        EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
        EXPECT_TRUE(w.Picture2->isVisible());
        // The panel stays open and only the header remains, so the report did not run.
        EXPECT_EQ(w.GridMX->Rows(), 1);
        w.Unload();
    }
}

TEST_F(DetailReportTest, GroupsPerRegistrationItemAndDay)
{
    车位("1", "5", "五号");
    const qint64 a = 登记("1", "5", "甲", "沪A1", "一栋");
    // Three months of 100 on one day become one row of 300.00. TC2 lacks 202602 but still shows
    // 202601-202603, since the range gives the first and last month only. The receipts of the next
    // day form their own row, and the total is 300 + 20 + 200 = 520.
    for (const char* m : {"202601", "202602", "202603"}) 应收(a, "TC1", m, "100", 收款时刻(2026, 12, 2, 9));
    for (const char* m : {"202601", "202603"}) 应收(a, "TC2", m, "10", 收款时刻(2026, 12, 2, 15));
    for (const char* m : {"202604", "202605"}) 应收(a, "TC1", m, "100", 收款时刻(2026, 12, 3));
    窗& w = 统计();
    ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    const QList<QStringList> expected{
        {"一号库", "五号", "5", "一栋", "甲", "沪A1", "月租", "202601-202603", "300.00", "2026-12-02"},
        {"一号库", "五号", "5", "一栋", "甲", "沪A1", "临停", "202601-202603", "20.00", "2026-12-02"},
        {"一号库", "五号", "5", "一栋", "甲", "沪A1", "月租", "202604-202605", "200.00", "2026-12-03"},
        {"合计", "", "", "", "", "", "", "", "520.00", ""},
    };
    EXPECT_EQ(表(w).size(), expected.size());
    // Rows of one registration come in the order of their group; compare as sets.
    for (const QStringList& row : expected) EXPECT_TRUE(表(w).contains(row)) << row.join(',').toStdString();
    EXPECT_EQ(列(w, 0), QStringList({"1", "2", "3", ""}));
    EXPECT_EQ(w.GridMX->MergeCells(), flexMergeFree);
    EXPECT_TRUE(w.GridMX->MergeCol(1));
}

TEST_F(DetailReportTest, FiltersMethodsPayersAndWholeDays)
{
    车位("1", "5");
    const qint64 a = 登记("1", "5", "甲");
    // The amounts are powers of two, so a total tells which receipts went into it: 259 is 1 + 2 +
    // 256.
    应收(a, "TC1", "202601", "1", 收款时刻(2026, 12, 17, 23), "现金");  // late on the last day
    应收(a, "TC1", "202602", "2", 收款时刻(2026, 12, 1, 0), "刷卡");
    应收(a, "TC1", "202603", "4", 收款时刻(2026, 12, 5), QVariant());   // no method
    应收(a, "TC1", "202604", "8", 收款时刻(2026, 12, 5), "支票");       // a method not listed
    应收(a, "TC1", "202605", "16", 收款时刻(2026, 11, 30, 23), "现金"); // before the first day
    应收(a, "TC1", "202606", "32", {}, "现金");                         // not collected
    应收(a, "WY1", "202601", "64", 收款时刻(2026, 12, 5), "现金");      // not a parking item
    const qint64 holder = 产权(车位("1", "6"), "乙", "");
    // This receipt belongs to the owner of a space, not to a registration, and the report leaves
    // it out.
    应收(holder, "TC1", "202601", "128", 收款时刻(2026, 12, 5), "现金", true);
    // A cancelled registration still counts: its receipt of 256 is expected in the results.
    const qint64 cancelled = 登记("1", "5", "丙", {}, {}, QStringLiteral("2026-06-30 00:00:00"));
    应收(cancelled, "TC1", "202601", "256", 收款时刻(2026, 12, 5), "现金");
    应收(登记("1", "77", "丁"), "TC1", "202601", "512", 收款时刻(2026, 12, 5), "现金");  // no space row

    struct 例 {
        int method;
        QStringList amounts;
    };
    // Method 0 takes the listed methods only, so the receipt without a method (4) and the unlisted
    // one (8) are missing. Method 1 is 现金 with 1 + 256 = 257, and method 2 is 刷卡 with 2.
    for (const 例& c : {例{0, {"01.00", "02.00", "256.00", "259.00"}}, 例{1, {"01.00", "256.00", "257.00"}}, 例{2, {"02.00", "2.00"}}}) {
        窗& w = 条件();
        w.Combo2->setCurrentIndex(c.method);
        点击(w.Command5);
        QStringList amounts = 列(w, 9);
        // The last entry is the total and must keep its place, so only the data rows are sorted.
        // The sort is by text, which works here because "01.00", "02.00" and "256.00" also rise as
        // text.
        std::sort(amounts.begin(), amounts.end() - 1);
        EXPECT_EQ(amounts, c.amounts) << c.method;
        w.Unload();
    }
    // First day = last day: that day's collections, a late one too.
    窗& w = 条件();
    // The end date stays on the 17th. The receipt from 23 o'clock is still found, so the last day
    // counts in full.
    w.DTPicker1->setDate(QDate(2026, 12, 17));
    点击(w.Command5);
    EXPECT_EQ(列(w, 9), QStringList({"01.00", "1.00"}));
}

TEST_F(DetailReportTest, OrderingsKeepRegistrationsWithoutASpaceLast)
{
    车位("1", "9");
    车位("1", "10");
    const qint64 nine = 登记("1", "9", "九");
    const qint64 ten = 登记("1", "10", "十");
    const qint64 free = 登记("1", "", "无");
    应收(nine, "TC1", "202601", "1", 收款时刻(2026, 12, 2));
    应收(ten, "TC1", "202601", "2", 收款时刻(2026, 12, 3));
    应收(nine, "TC1", "202602", "3", 收款时刻(2026, 12, 4));
    应收(free, "TC1", "202601", "4", 收款时刻(2026, 12, 1));
    struct 例 {
        int order;
        QStringList users;
    };
    // Order 0 sorts by space number as text, putting "10" before "9", and by day within a space.
    // Order 1 sorts by day. The registration without a space comes last in both although it paid
    // first, on 1 December. -1 gives the same result as 0, the preset.
    for (const 例& c : {例{0, {"十", "九", "九", "无", ""}}, 例{1, {"九", "十", "九", "无", ""}}, 例{-1, {"十", "九", "九", "无", ""}}}) {
        窗& w = 统计(c.order);
        EXPECT_EQ(列(w, 5), c.users) << c.order;
        if (c.order == 0) {
            EXPECT_EQ(列(w, 10).mid(1, 2), QStringList({"2026-12-02", "2026-12-04"}));
        }
        // Without a space the name column is empty and the number column carries the
        // registration's ID in brackets instead.
        EXPECT_EQ(w.GridMX->TextMatrix(4, 3), "非固定车位[" + QString::number(free) + "]");
        EXPECT_EQ(w.GridMX->TextMatrix(4, 2), "");
        w.Unload();
    }
}

TEST_F(DetailReportTest, AmountFormatsAndTotal)
{
    struct 例 {
        QStringList amounts;
        QStringList shown;
    };
    // Data rows pad to two digits before the point, while the total does not: 5 gives "05.00" and
    // "5.00", and 0.25 twice gives "00.50" and ".50". Without receipts not even a total row
    // appears.
    for (const 例& c : {例{{"5"}, {"05.00", "5.00"}}, 例{{"0.25", "0.25"}, {"00.50", ".50"}}, 例{{"123000", "456.78"}, {"123456.78", "123456.78"}}, 例{{}, {}}}) {
        // Receipts and registrations of the round before would otherwise be added to this total.
        执行("DELETE FROM [WYZJ]");
        执行("DELETE FROM [车位申请登记表]");
        const qint64 r = 登记("1", "", "甲");
        int month = 1;
        // Every receipt gets its own month, 202601, 202602 and so on, but the same collection day,
        // so they merge into one row.
        for (const QString& a : c.amounts) 应收(r, "TC1", QStringLiteral("2026%1").arg(month++, 2, 10, QLatin1Char('0')), a, 收款时刻(2026, 12, 5));
        窗& w = 统计();
        ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
        EXPECT_EQ(列(w, 9), c.shown);
        w.Unload();
    }
}

TEST_F(DetailReportTest, NoMethodsListedRunsNothing)
{
    执行("DELETE FROM [收款方式列表]");
    // This receipt would match every other condition, so the empty grid follows from the empty
    // method list. No total row is written either, and the panel closes without a message.
    应收(登记("1", "", "甲"), "TC1", "202601", "5", 收款时刻(2026, 12, 5));
    窗& w = 统计();
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    EXPECT_EQ(w.GridMX->Rows(), 1);
    EXPECT_FALSE(w.Picture2->isVisible());
}

TEST_F(DetailReportTest, ClickSelectsTheRowFromTheSpaceNameOn)
{
    应收(登记("1", "", "甲"), "TC1", "202601", "5", 收款时刻(2026, 12, 5));
    窗& w = 统计();
    // The click lands in column 6, but the selection starts at column 2 and runs to the last
    // column, leaving out the row number and garage.
    点击格(*w.GridMX, 1, 6);
    EXPECT_EQ(w.GridMX->Row(), 1);
    EXPECT_EQ(w.GridMX->Col(), 2);
    EXPECT_EQ(w.GridMX->ColSel(), 10);
    EXPECT_EQ(w.GridMX->RowSel(), 1);
}

TEST_F(DetailReportTest, DatabaseErrorIsShownWithoutTotal)
{
    车位("1", "5");
    应收(登记("1", "5", "甲"), "TC1", "202601", "5", 收款时刻(2026, 12, 5));
    窗& w = 条件();
    // The table is dropped after the conditions are filled in, so the error comes from running the
    // report and not from loading the panel.
    执行("DROP TABLE [车位说明表]");
    点击(w.Command5);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].标题, "velmora");
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_TRUE(消息.消息列表[0].文本.contains(' ')) << "number, blank, description";
    EXPECT_EQ(w.GridMX->Rows(), 1);
    EXPECT_FALSE(w.Picture2->isVisible());
}

TEST_F(DetailReportTest, ExportsTheRowsWithoutTheNumberColumn)
{
    应收(登记("1", "", "甲"), "TC1", "202601", "5", 收款时刻(2026, 12, 5));
    窗& w = 统计();
    点击(w.Command2);
    frmToExcel& excel = 窗体<frmToExcel>();
    // The period line is built from the two date boxes set in 条件 and must reach the workbook
    // unchanged.
    EXPECT_EQ(excel.Tag, "时段:2026年12月01日至2026年12月17日");
    const QString path = 临时目录.filePath("detail.xlsx");
    excel.Text1[0]->setText(path);
    excel.Check1->setChecked(false);
    点击(excel.Command2);
    ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    const QJsonObject book = 读回工作簿(path);
    const QJsonObject cells = book["sheets"]["车位实收明细表"]["cells"].toObject();
    ASSERT_FALSE(cells.isEmpty()) << QJsonDocument(book["sheetnames"].toArray()).toJson().toStdString();
    EXPECT_EQ(cells["A1"]["value"].toString(), "车位实收明细表");
    EXPECT_EQ(cells["A2"]["value"].toString(), "时段:2026年12月01日至2026年12月17日");
    // The title and period stand in rows 1 and 2, and the grid's header in row 4, so the single
    // data row is row 5 and the total row 6.
    EXPECT_EQ(cells["A4"]["value"].toString().trimmed(), "车库名");
    EXPECT_EQ(cells["A5"]["value"].toString(), "一号库");
    EXPECT_EQ(cells["A6"]["value"].toString(), "合计");
    // The grid has 11 columns; without the number column ten are left, A to J, so K4 must not
    // exist.
    EXPECT_FALSE(cells.contains("K4")) << "ten columns: no row numbers";
}
}  // namespace
