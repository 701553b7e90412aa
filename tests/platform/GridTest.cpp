/*
 * Checks the platform's grid, tree, status bar and colour conversion through their public calls,
 * with simulated clicks and keys where the user's side matters. The grid tests share a fixture
 * that is built anew for each test, so a test may change its rows and columns freely. Where spans,
 * scroll ranges or painting depend on pending Qt events, a test runs processEvents between the
 * change and the reading. The fill tests open a 填表中 in an inner scope, change the grid there, and
 * compare what the grid answers at once with what its model and views hold once the scope has
 * ended.
 */
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/FlexGrid.h"
#include "platform/StatusBar.h"
#include "platform/TreeView.h"
#include "platform/Twips.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/UserActions.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// The grid as a window shows it: 4 columns, a header row, a hidden key column.
struct 表格 : ::testing::Test {
    FlexGrid g;
    void SetUp() override
    {
        g.resize(600, 300);
        g.show();
        // Three bars part the string into four sections, the last one empty, so a fourth column
        // comes into being with no header text and the general alignment. The marks < and > set
        // the alignment and are not part of the text.
        g.setFormatString("<序 |<车库名      |>金额    |");
        g.setColWidth(3, 0);
        g.setRows(4);
        // Row 0 is the header, so data starts at 1. Rows 1 and 2 share a name, which the merge
        // test needs. Row 2 holds "72" in the hidden column and 702 as row data, so a row can be
        // recognised after it has moved.
        for (int r = 1; r < 4; ++r) {
            g.setTextMatrix(r, 0, QString::number(r));
            g.setTextMatrix(r, 1, r < 3 ? "一号库" : "二号库");
            g.setTextMatrix(r, 2, QString::number(r * 100) + ".00");
            g.setTextMatrix(r, 3, QString::number(70 + r));
            g.setRowData(r, 700 + r);
        }
        QApplication::processEvents();
    }
};
}  // namespace

TEST_F(表格, HeaderStringSetsTextsAlignmentsAndWidthsFromTheTextAndItsBlanks)
{
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.TextMatrix(0, 1), "车库名      ");
    EXPECT_EQ(g.ColAlignment(0), flexAlignLeftCenter);
    EXPECT_EQ(g.ColAlignment(2), flexAlignRightCenter);
    EXPECT_EQ(g.ColAlignment(3), flexAlignGeneral);
    // The trailing blanks belong to the measured text, and 90 is added to that width. Trimming the
    // header text would make the column narrower and fail the comparison that follows.
    EXPECT_EQ(g.ColWidth(1), TextWidth(g.font(), "车库名      ") + 90);
    EXPECT_GT(g.ColWidth(1), TextWidth(g.font(), "车库名") + 90) << "the blanks widen the column";

    FlexGrid small;
    // The column count is set before a string of only two sections, which shows that a header
    // string can name the first columns without cutting the count down to its own length.
    small.setCols(5);
    small.setFormatString("^选择|<名称");
    EXPECT_EQ(small.Cols(), 5) << "a shorter header string keeps the other columns";
    EXPECT_EQ(small.ColAlignment(0), flexAlignCenterCenter);
    EXPECT_EQ(small.TextMatrix(0, 1), "名称");
}

TEST_F(表格, HiddenKeyColumnAndRowDataKeepTheirValues)
{
    EXPECT_EQ(g.ColWidth(3), 0);
    EXPECT_TRUE(g.isColumnHidden(3));
    EXPECT_EQ(g.TextMatrix(2, 3), "72");
    EXPECT_EQ(g.RowData(2), 702);
    // Rows 2 and 3 move up to 1 and 2, and both the row data 702 and the hidden text "72" must
    // come along.
    g.RemoveItem(1);
    EXPECT_EQ(g.RowData(1), 702) << "row data moves with its row";
    EXPECT_EQ(g.TextMatrix(1, 3), "72");
    // Inserting at 1 pushes the rows down again, so 702 is found in row 2 and 703 in row 3. The
    // new row must not take over the key of the row that stood there.
    g.AddItem("新", 1);
    EXPECT_EQ(g.RowData(1), 0) << "an inserted row starts without a key";
    EXPECT_EQ(g.查找行(702), 2);
    EXPECT_EQ(g.查找行(703), 3);
    // Cutting to one row leaves just the header. The row that the second call creates must be
    // blank, with neither the text nor the key that row 1 had before.
    g.setRows(1);
    g.setRows(2);
    EXPECT_EQ(g.RowData(1), 0);
    EXPECT_EQ(g.TextMatrix(1, 3), "");
    EXPECT_TRUE(g.isColumnHidden(3)) << "cutting back to the header keeps the column hidden";
}

TEST_F(表格, CellsOutsideTheGridAreRefusedWithTheControlsError)
{
    // Runs one call and gives the number of the error it throws, or 0 when it throws none, so a
    // call that is wrongly accepted shows up as a mismatch with the expected number.
    auto number = [](auto f) {
        try {
            f();
        } catch (const 控件错误& e) {
            return e.号;
        }
        return 0;
    };
    // The grid has rows 0 to 3 and columns 0 to 3, so index 4 is the first one outside. Cell texts
    // answer with 381, a bad row with 30009 and a bad column with 30010; row data uses the row's
    // number.
    EXPECT_EQ(number([&] { g.TextMatrix(4, 0); }), 381);
    EXPECT_EQ(number([&] { g.setTextMatrix(0, 4, "x"); }), 381);
    EXPECT_EQ(number([&] { g.setRow(-1); }), 30009);
    EXPECT_EQ(number([&] { g.setCol(9); }), 30010);
    EXPECT_EQ(number([&] { g.RowData(7); }), 30009);
}

TEST_F(表格, ClicksMoveTheCurrentCellAndRaiseTheEvents)
{
    QStringList events;
    // The handler reads Row and Col while it runs, so the recorded text proves that the current
    // cell has already moved when Click is raised.
    g.Click = [&] { events << QString("Click %1,%2").arg(g.Row()).arg(g.Col()); };
    g.DblClick = [&] { events << "DblClick"; };
    g.RowColChange = [&] { events << "RowColChange"; };

    点击格(g, 2, 1);
    // The order matters as much as the content: RowColChange comes before Click, so a Click
    // handler can rely on what a RowColChange handler has set up.
    EXPECT_EQ(events, (QStringList{"RowColChange", "Click 2,1"}));
    EXPECT_EQ(g.Text(), "一号库");

    events.clear();
    点击格(g, 3, 2, true);
    EXPECT_EQ(events, (QStringList{"RowColChange", "Click 3,2", "DblClick"})) << "a double click clicks once";

    // A click on a header cell selects that column's data cells.
    events.clear();
    // The current cell goes to row 1, the first data row, and not to the header. The selection
    // runs down to row 3, the last one, and stays within column 2.
    点击格(g, 0, 2);
    EXPECT_EQ(events.last(), "Click 1,2");
    EXPECT_EQ(g.RowSel(), 3);
    EXPECT_EQ(g.ColSel(), 2);
}

TEST_F(表格, RowAndColSelSpanTheSelectionFromTheCurrentCell)
{
    g.setRow(2);
    g.setCol(0);
    EXPECT_EQ(g.RowSel(), 2);
    // Moves only the far end of the selection. The current cell stays at 2,0 while columns 0 to 3
    // of row 2 become selected, the hidden column included, which makes four indexes.
    g.setColSel(g.Cols() - 1);
    EXPECT_EQ(g.ColSel(), 3);
    EXPECT_EQ(g.selectionModel()->selectedIndexes().size(), 4) << "the whole row";
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 0);
    g.setRow(1);
    EXPECT_EQ(g.ColSel(), 0) << "setting Row makes the selection one cell again";
}

TEST_F(表格, FixedRowsStayInViewAndCellPositionsCountThem)
{
    g.setRowHeight(0, 450);
    g.setRowHeight(1, 300);
    // The top of row 2 is the sum of the heights above it, header included: 450 + 300 = 750.
    g.setRow(2);
    g.setCol(1);
    EXPECT_EQ(g.CellTop(), 750);
    EXPECT_EQ(g.CellLeft(), g.ColWidth(0));
    EXPECT_EQ(g.CellWidth(), g.ColWidth(1));
    EXPECT_EQ(g.CellHeight(), g.RowHeight(2));

    g.setRows(60);
    g.setTopRow(40);
    EXPECT_EQ(g.TopRow(), 40);
    // Row 40 is now the first scrolled row, directly under the header, so its top is the header's
    // 450 and not the sum of the forty heights above it.
    g.setRow(40);
    EXPECT_EQ(g.CellTop(), 450) << "the header row keeps its place above the scrolled rows";

    // A fixed column stays at the left edge while the others scroll past.
    g.setFixedCols(1);
    // Far wider than the 600 pixel grid, so that there is something to scroll. The assertion on
    // the scroll value stops the test if there is not, since the position checks would then prove
    // nothing.
    g.setColWidth(2, 30000);
    QApplication::processEvents();
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    ASSERT_GT(g.horizontalScrollBar()->value(), 0);
    g.setCol(0);
    EXPECT_EQ(g.CellLeft(), 0);
    EXPECT_EQ(g.CellWidth(), g.ColWidth(0));

    // With two fixed rows, row 1 is hidden in the scrolling view. Going back to none must show
    // both rows again, the former header too.
    g.setFixedRows(2);
    EXPECT_TRUE(g.isRowHidden(1)) << "fixed rows are not among the scrolling ones";
    g.setFixedRows(0);
    EXPECT_FALSE(g.isRowHidden(0));
    EXPECT_FALSE(g.isRowHidden(1));
}

TEST_F(表格, ColoursPicturesAndAlignmentOfCells)
{
    EXPECT_EQ(g.CellBackColor(1, 1), g.palette().color(QPalette::Base));
    EXPECT_EQ(g.CellBackColor(0, 1), g.palette().color(QPalette::Button)) << "header cells look like headers";
    // The stored value has blue in its high byte: 0x8B = 139 blue, 0x8D = 141 green, 0x5F = 95
    // red, which gives QColor(95, 141, 139).
    g.setCellBackColor(1, 1, 颜色(0x8B8D5F));
    EXPECT_EQ(g.CellBackColor(1, 1), QColor(95, 141, 139));
    g.setRowForeColor(2, Qt::red);
    for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.CellForeColor(2, c), QColor(Qt::red));
    EXPECT_NE(g.CellForeColor(1, 0), QColor(Qt::red));

    QPixmap ticked(16, 16);
    ticked.fill(Qt::green);
    g.setCellPicture(1, 1, ticked);
    // Equal cache keys mean that the grid returns the very pixmap it was given and not a scaled or
    // converted one.
    EXPECT_EQ(g.CellPicture(1, 1).cacheKey(), ticked.cacheKey());
    EXPECT_TRUE(g.CellPicture(2, 1).isNull());

    // A cell without an alignment of its own answers -1, which keeps "not set" apart from a real
    // alignment.
    EXPECT_EQ(g.CellAlignment(1, 1), -1);
    g.setCellAlignment(1, 1, flexAlignCenterCenter);
    EXPECT_EQ(g.CellAlignment(1, 1), flexAlignCenterCenter);
    g.setFixedAlignment(2, flexAlignCenterCenter);
    EXPECT_EQ(g.FixedAlignment(2), flexAlignCenterCenter);
    // Column 1 was given no fixed alignment, so its header answers with the one from the header
    // string's < mark.
    EXPECT_EQ(g.FixedAlignment(1), flexAlignLeftCenter);

    // The grid paints with pictures, colours and alignments without complaint.
    QImage image(g.size(), QImage::Format_ARGB32);
    g.render(&image);
}

TEST_F(表格, EqualNeighboursOfAMergedColumnBecomeOneCell)
{
    g.setMergeCells(flexMergeFree);
    g.setMergeCol(1, true);
    // Tabs part the cells, and the two tabs in a row leave column 1 empty. Rows 4 and 5 are thus
    // equal neighbours with no text, which must not merge.
    g.AddItem("4\t\t1.00");
    g.AddItem("5\t\t2.00");
    g.setTextMatrix(0, 1, "一号库");  // the header never merges with the data
    QApplication::processEvents();
    // Rows 1 and 2 both read 一号库, so the cell spans two rows; row 3 reads 二号库 and stands alone.
    EXPECT_EQ(g.rowSpan(1, 1), 2);
    EXPECT_EQ(g.rowSpan(3, 1), 1);
    EXPECT_EQ(g.rowSpan(4, 1), 1) << "empty cells stay apart";
    EXPECT_EQ(g.rowSpan(1, 2), 1) << "other columns do not merge";

    g.setRedraw(false);
    g.setTextMatrix(2, 1, "三号库");
    // Gives pending work the chance to run while drawing is off. Painting must still be disabled
    // afterwards, and turning it on must then bring the spans up to date without a further change.
    QApplication::processEvents();
    EXPECT_FALSE(g.updatesEnabled());
    g.setRedraw(true);
    EXPECT_EQ(g.rowSpan(1, 1), 1) << "merges follow the texts once drawing is on again";
}

TEST_F(表格, RowsAddedWhilePaintingIsOffReachEveryViewInOneBlock)
{
    g.setFixedCols(1);
    int inserts = 0, changes = 0;
    // Counts signals of the grid's own model, so rows held back during a fill are not counted
    // until the model announces them.
    QObject::connect(g.model(), &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    QObject::connect(g.model(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
    {
        填表中 filling(g);
        for (int i = 0; i < 200; ++i) g.添加行({QString::number(4 + i), "新库", "1.00", "9"}, 900 + i);
        g.setTextMatrix(1, 1, "改名");
        g.setRowForeColor(2, Qt::red);
        // Row 100 held "100", so after the removal it holds "101". The count is 4 + 200 - 1 = 203,
        // and the last added row, with key 900 + 199 = 1099, moves from 203 to 202. The grid has
        // to answer with these values before the views know of the rows.
        g.RemoveItem(100);
        EXPECT_EQ(g.Rows(), 203);
        EXPECT_EQ(g.TextMatrix(100, 0), "101");
        EXPECT_EQ(g.RowData(202), 1099);
    }
    EXPECT_EQ(inserts, 1) << "the views are told of the new rows in one block";
    QAbstractItemModel* m = g.model();
    // Each table view inside the grid must agree with the model on the row count, or its part
    // would scroll or paint rows that the others lack.
    for (QTableView* v : g.findChildren<QTableView*>()) EXPECT_EQ(v->model()->rowCount(), 203);
    EXPECT_EQ(m->rowCount(), 203);
    EXPECT_EQ(m->data(m->index(202, 1)).toString(), "新库");
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), "改名");
    EXPECT_EQ(m->data(m->index(2, 3), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

    inserts = changes = 0;
    {
        填表中 filling(g);
        for (int r = 1; r < g.Rows(); ++r) g.setTextMatrix(r, 2, "2.00");
        // A current row needs an index in the model, so the pending row is announced here, inside
        // the scope. The insert count is therefore already 1 before the fill ends.
        g.setRow(g.添加行({"204", "末行"}, 5));  // the current row is one the views hold
        EXPECT_EQ(inserts, 1);
        g.setTopRow(g.Rows() - 1);
    }
    // The loop changed the texts of 202 rows one at a time, yet the model must send a single
    // dataChanged for them all.
    EXPECT_EQ(changes, 1) << "the changed cells are told once";
    QApplication::processEvents();
    // The grid now has 204 rows. Row 202 is the last one of the first fill and 203 the one just
    // added; clicking the former shows that mouse positions match the rows after both fills.
    点击格(g, g.Rows() - 2, 1);
    EXPECT_EQ(g.Row(), g.Rows() - 2);
    EXPECT_EQ(g.Text(), "新库");
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1), "末行");
    EXPECT_EQ(g.RowData(g.Rows() - 1), 5);
}

TEST_F(表格, RowsAddedInOneStepAreTheRowsAddedOneByOne)
{
    // Cells past the last column are dropped, a short row leaves the rest empty, a row beyond
    // the keys keeps 0; repeated, wider and narrower texts in turn widen the columns.
    const std::vector<std::vector<QString>> cells = {{"4", "一号库", "1.00", "74", "多余"},
                                                     {"5", "一个名字长很多的车库", "100000.00"},
                                                     {"6", "一号库"},
                                                     {}};
    const std::vector<qint64> keys = {704, 705, 706};
    // The reference grid: it takes the same rows one at a time, and its results are what the
    // single step has to reproduce. Its rows 1 to 3 are blank, so only rows from 4 on are
    // compared.
    FlexGrid one;
    one.resize(600, 300);
    one.show();
    one.setFormatString(g.FormatString());
    one.setColWidth(3, 0);
    one.setRows(g.Rows());
    // Both start from the same current cell, so the later check of Row and Col shows that adding a
    // group of rows does not move it.
    for (FlexGrid* grid : {&one, &g}) grid->setCurrentCell(2, 1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int r = one.添加行(QStringList(cells[i].begin(), cells[i].end()), i < keys.size() ? keys[i] : 0);
        // Widens after each row here, but once over the whole range for the other grid. The final
        // widths must not depend on how the rows were divided.
        加宽列(one, r, one.font());
    }
    int inserts = 0;
    QObject::connect(g.model(), &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    // Returns the index of the first new row: the grid had rows 0 to 3, so the group starts at 4.
    EXPECT_EQ(g.添加行组(cells, keys), 4);
    加宽列(g, 4, g.Rows() - 1, g.font());
    EXPECT_EQ(inserts, 1) << "the views are told of the rows once";

    ASSERT_EQ(g.Rows(), one.Rows());
    for (int r = 4; r < g.Rows(); ++r) {
        SCOPED_TRACE(r);
        for (int c = 0; c < g.Cols(); ++c) {
            EXPECT_EQ(g.TextMatrix(r, c), one.TextMatrix(r, c)) << c;
            // An empty QString equals a null one, so the comparison above cannot tell them apart.
            // This one checks that missing cells are null in both grids or in neither.
            EXPECT_EQ(g.TextMatrix(r, c).isNull(), one.TextMatrix(r, c).isNull()) << c;
        }
        EXPECT_EQ(g.RowData(r), one.RowData(r));
    }
    for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.ColWidth(c), one.ColWidth(c)) << c;
    EXPECT_EQ(g.ColWidth(3), 0) << "a hidden column stays hidden";
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    for (QTableView* v : g.findChildren<QTableView*>()) EXPECT_EQ(v->model()->rowCount(), g.Rows());
    // With an empty group the returned index is the row count, the place where a first row would
    // have gone.
    EXPECT_EQ(g.添加行组({}), g.Rows()) << "no rows: nothing added";
}

TEST_F(表格, AFillInsideAnotherLeavesPaintingOffUntilTheOuterOneEnds)
{
    {
        填表中 outer(g);
        {
            // The inner fill ends first. It must neither turn painting on nor announce the row,
            // because the outer one still has the grid in hand; so the views keep their 4 rows
            // until the outer scope closes.
            填表中 inner(g);
            g.添加行({"4", "新库"});
        }
        EXPECT_FALSE(g.Redraw());
        for (QTableView* v : g.findChildren<QTableView*>()) EXPECT_EQ(v->model()->rowCount(), 4) << "not told yet";
    }
    EXPECT_TRUE(g.Redraw());
    EXPECT_EQ(g.model()->rowCount(), 5);
    // No override cursor may be left over, since Qt keeps them on a stack for the whole
    // application and each one set has to be restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(表格重填, ARefillIsLaidOutBeforeItsPaintingAndPaintedOnce)
{
    // The rows of one list replaced by another's, as a click on another payer does, in a grid
    // that a window lays out.
    QWidget window;
    auto* g = new FlexGrid(&window);
    (new QVBoxLayout(&window))->addWidget(g);
    window.resize(600, 300);
    window.show();
    g->setFormatString("<序 |<车库名      |>金额    |");
    g->setFixedCols(1);
    // Drops the data rows but keeps the header, then adds the new ones, all under one 填表中. It ends
    // with the lambda, so painting is on again when the caller goes on.
    const auto fill = [&](int n, const QString& garage) {
        填表中 filling(*g);
        g->setRows(g->FixedRows());
        for (int i = 0; i < n; ++i) g->添加行({QString::number(1 + i), garage, "1.00"});
    };
    // Each painting, with the scroll range the rows' layout had given the grid by then.
    struct 计数 : QObject {
        QAbstractScrollArea* grid = nullptr;
        QList<int> 范围;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // Only notes the scroll range and returns false, so the viewport still gets the event
            // and paints as usual.
            if (e->type() == QEvent::Paint) 范围 << grid->verticalScrollBar()->maximum();
            return false;
        }
    } paints;
    paints.grid = g;
    g->viewport()->installEventFilter(&paints);
    fill(200, "一号库");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.范围.isEmpty(); })) << "the first list painted";
    QApplication::processEvents();
    paints.范围.clear();
    // Fewer rows than before give a smaller scroll range. A painting done before the new layout
    // would record the range of the 200 rows and so differ from the final one.
    fill(150, "二号库");
    // The painting the handler's return leads to, then whatever is still pending after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.范围.isEmpty(); }));
    QApplication::processEvents();
    QApplication::processEvents();
    // The list must hold exactly one entry: a second painting fails the test by length, a painting
    // done too early by value.
    EXPECT_EQ(paints.范围, QList<int>{g->verticalScrollBar()->maximum()})
        << "painted once, after the rows' layout, not before it";
    g->setTopRow(100);
    QApplication::processEvents();
    EXPECT_EQ(g->TopRow(), 100);
    EXPECT_EQ(g->TextMatrix(150, 1), "二号库");
}

TEST_F(表格, KeyPressSeesTypedCharactersAndMaySwallowThem)
{
    QList<int> keys;
    // The key comes by reference, so a handler can set it to 0 to swallow it. The key is recorded
    // before that, and so x still appears in the list.
    g.KeyPress = [&](int& k) {
        keys << k;
        if (k == 'x') k = 0;
    };
    g.setFocus();
    QTest::keyClicks(&g, "ax");
    QTest::keyClick(&g, Qt::Key_Return);
    QTest::keyClick(&g, Qt::Key_Down);
    // Return arrives as 13, while the Down key types no character and does not reach the handler.
    EXPECT_EQ(keys, (QList<int>{'a', 'x', 13}));
}

TEST(颜色测试, StoredValuesAreBgrAndTheHighBitNamesASystemColour)
{
    // Red sits in the low byte and blue in the high one, the reverse of the usual RRGGBB reading:
    // 0x0000FF is pure red. 颜色值 turns a QColor back into the same form.
    EXPECT_EQ(颜色(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(颜色(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(颜色值(QColor(95, 141, 139)), 0x8B8D5F);
    // With the high bit set, the low part is a number and not a colour: 5 gives the palette's
    // Base, 0x0F its Button and 0x12 its ButtonText.
    EXPECT_EQ(颜色(0x80000005), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(颜色(0x8000000F), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(颜色(0x80000012), QApplication::palette().color(QPalette::ButtonText));
}

TEST(树测试, NodesByKeyUnderTheirParentsInTheOrderAdded)
{
    TreeView t;
    QPixmap p(8, 8);
    // Images are numbered from 1: image 3 is the last of these three icons, which is why the icon
    // of C1 must not be null.
    t.ImageList = {QIcon(p), QIcon(p), QIcon(p)};
    auto* c1 = t.Add("", "C1", "1 一号库", 3);
    t.Add("C1", "D10", "001 【粤A1】  张三", 1);
    t.Add("", "C2", "2 二号库", 3);
    t.Add("C1", "D11", "002", 1);
    TreeView::setTag(c1, "17");

    EXPECT_EQ(t.Count(), 4);
    // The index follows the order of adding across the whole tree. D11 was added fourth, though it
    // is only the second child of C1.
    EXPECT_EQ(t.Index(t.Nodes("D11")), 4);
    EXPECT_EQ(t.Nodes("D11")->parent(), c1);
    EXPECT_EQ(TreeView::Tag(t.Nodes("C1")), "17");
    EXPECT_EQ(t.Image(c1), 3);
    EXPECT_FALSE(c1->icon(0).isNull());
    EXPECT_EQ(t.Nodes("X"), nullptr);

    auto number = [&](const char* parent, const char* key) {
        try {
            t.Add(parent, key, "x");
        } catch (const 控件错误& e) {
            return e.号;
        }
        return 0;
    };
    // An unknown parent gives 35601 and a key already in use 35602. Neither attempt may leave a
    // node behind, as the unchanged count shows.
    EXPECT_EQ(number("C9", "D1"), 35601);
    EXPECT_EQ(number("", "C2"), 35602);
    EXPECT_EQ(t.Count(), 4);

    // Moves D11 out of C1 before C1 is removed. It survives with C2, while D10 goes with its
    // parent, and the indexes close up: C2 becomes 1 and D11 becomes 2.
    t.setParentNode(t.Nodes("D11"), t.Nodes("C2"));
    EXPECT_EQ(t.Nodes("D11")->parent(), t.Nodes("C2"));
    t.Remove(c1);
    EXPECT_EQ(t.Count(), 2);
    EXPECT_EQ(t.Nodes("D10"), nullptr) << "children go with their parent";
    EXPECT_EQ(t.Index(t.Nodes("D11")), 2);
    t.Add("", "C1", "again");  // the key is free again
    t.Clear();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.Nodes("C2"), nullptr);
}

TEST(树测试, UserClicksAndTicksRaiseEventsButCodeDoesNot)
{
    TreeView t;
    t.setCheckboxes(true);
    t.resize(300, 300);
    t.show();
    auto* root = t.Add("", "X", "收费项目");
    auto* item = t.Add("X", "C001", "001 停车费");
    QStringList events;
    t.NodeClick = [&](TreeView::Node* n) { events << "click " + TreeView::Key(n); };
    t.NodeCheck = [&](TreeView::Node* n) { events << "check " + TreeView::Key(n); };
    t.Expand = [&](TreeView::Node* n) { events << "expand " + TreeView::Key(n); };

    // Selecting and ticking through the tree's own setters must stay silent, or a program that
    // sets up a tree would run its own click and check handlers.
    t.setSelectedItem(item);
    t.setChecked(item, true);
    EXPECT_TRUE(events.isEmpty()) << events.join(";").toStdString();
    EXPECT_EQ(t.SelectedItem(), item);
    EXPECT_TRUE(t.Checked(item));

    // Opening the parent to show a node does raise Expand, even when code asks for it.
    t.EnsureVisible(item);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(events, QStringList{"expand X"});

    events.clear();
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualItemRect(root).center());
    EXPECT_EQ(events, QStringList{"click X"});
    EXPECT_EQ(t.SelectedItem(), root);

    events.clear();
    item->setCheckState(0, Qt::Unchecked);  // as the box does when the user clicks it
    // A new text is also an item change, but it must not be taken for a tick, so only the line
    // before adds an event.
    item->setText(0, "001 停车费(新)");
    EXPECT_EQ(events, QStringList{"check C001"});
    EXPECT_FALSE(t.Checked(item));
}

// Two long texts that differ only at their ends stay told apart: the column takes the widest text
// of the open nodes, and the view scrolls sideways to it.
TEST(树测试, NodeTextsShowWholeAndTheViewScrollsSidewaysToThem)
{
    TreeView t;
    t.resize(160, 200);
    t.show();
    t.Add("", "R", "待审批");
    auto* a = t.Add("R", "A1", "LZ2026-00000001 滨江花园 地下车库 A区");
    auto* b = t.Add("R", "A2", "LZ2026-00000002 滨江花园 地下车库 A区");
    t.EnsureVisible(b);
    QApplication::processEvents();
    // The wider of the two texts, in pixels of the tree's font, is the least width the row must
    // have for neither to be cut.
    const int text = std::max(t.fontMetrics().horizontalAdvance(a->text(0)), t.fontMetrics().horizontalAdvance(b->text(0)));
    EXPECT_GE(t.visualItemRect(b).width(), text) << "not cut";
    EXPECT_GT(t.horizontalScrollBar()->maximum(), 0);
    t.horizontalScrollBar()->setValue(t.horizontalScrollBar()->maximum());
    EXPECT_LE(t.visualItemRect(b).right(), t.viewport()->width()) << "the end of the text can be scrolled to";

    t.Remove(a);
    t.Remove(b);
    QApplication::processEvents();
    EXPECT_EQ(t.horizontalScrollBar()->maximum(), 0) << "short texts again: nothing to scroll";
}

TEST(状态栏测试, PanelsCountFromOneAndTheClockPanelsShowThePlatformClock)
{
    // Fixes the clock so that the panel texts can be compared exactly. The time panel shows hours
    // and minutes only, so 8:07:06 reads 08:07.
    设置时钟(QDateTime(QDate(2026, 3, 5), QTime(8, 7, 6)));
    StatusBar bar;
    bar.AddPanel("操作员");
    bar.AddPanel();
    bar.AddPanel({}, StatusBar::文本, true);
    bar.AddPanel({}, StatusBar::日期);
    bar.AddPanel({}, StatusBar::时间);
    bar.Panels(2)->setText("张敏");
    EXPECT_EQ(bar.PanelCount(), 5);
    EXPECT_EQ(bar.Panels(1)->text(), "操作员");
    EXPECT_EQ(bar.Panels(2)->text(), "张敏");
    EXPECT_EQ(bar.Panels(4)->text(), "2026-03-05");
    EXPECT_EQ(bar.Panels(5)->text(), "08:07");
    // Valid numbers run from 1 to the panel count of 5, so 0 and 6 are the nearest ones outside.
    EXPECT_THROW(bar.Panels(0), 控件错误);
    EXPECT_THROW(bar.Panels(6), 控件错误);
    // The clock is shared by the whole platform, so the fixed time is taken out again before other
    // tests run.
    设置时钟({});
}

TEST_F(表格, FrozenColumnsStayInViewAsDataCells)
{
    g.setFrozenCols(2);
    g.setColWidth(2, 30000);
    g.setColWidth(3, 900);
    QApplication::processEvents();
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    ASSERT_GT(g.horizontalScrollBar()->value(), 0);
    // Column 1 is frozen, so even at the end of the scroll range its left edge is just the width
    // of column 0.
    g.setCurrentCell(2, 1);
    EXPECT_EQ(g.CellLeft(), g.ColWidth(0)) << "column 1 keeps its place while the others scroll";
    EXPECT_EQ(g.CellBackColor(2, 1), g.palette().color(QPalette::Base)) << "drawn as data, not as a header";

    int clicks = 0;
    g.Click = [&] { ++clicks; };
    点击格(g, 3, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 1) << "a frozen cell is chosen like a data cell";
    EXPECT_EQ(g.ColSel(), 1);

    // The same scroll without frozen columns is the counterpart: the left edge of column 1 becomes
    // negative, which shows that the freezing had held it in place.
    g.setFrozenCols(0);
    QApplication::processEvents();
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    g.setCol(1);
    EXPECT_LT(g.CellLeft(), 0) << "unfrozen, the column scrolls out of view";
}

// Frozen columns never fill the grid: those beyond half its width scroll with the rest, and come
// back to their place when the grid is wide enough again.
TEST_F(表格, FrozenColumnsTakeAtMostHalfTheGridSoThatTheScrollingOnesShow)
{
    // The two frozen columns take 440 pixels together. Half of 600 is 300, which holds column 0
    // only; half of 300 is 150, which holds neither; half of 1000 is 500, which holds both.
    g.setFrozenCols(2);
    g.setColWidth(0, 像素转缇(220));
    g.setColWidth(1, 像素转缇(220));
    g.setColWidth(2, 像素转缇(200));
    // Scrolled to its end, the grid shows the last column whole.
    const auto 末列看得见 = [this] {
        QApplication::processEvents();
        g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
        // Positions count from the left edge of the scrolling part, so a negative one means that
        // the column starts under the frozen part or further left.
        const int x = g.columnViewportPosition(2);
        return x >= 0 && x + g.columnWidth(2) <= g.viewport()->width();
    };
    for (const int width : {600, 300}) {
        SCOPED_TRACE(width);
        g.resize(width, 300);
        EXPECT_TRUE(末列看得见());
        // The viewport begins where the frozen part ends, so its x is the width which that part
        // takes.
        EXPECT_LE(g.viewport()->x(), width / 2) << "the frozen part";
        EXPECT_FALSE(g.isColumnHidden(1));
        EXPECT_LT(g.columnViewportPosition(1), 0) << "column 1 scrolls away with the rest";
    }
    g.resize(1000, 300);
    EXPECT_TRUE(末列看得见());
    g.setCurrentCell(1, 1);
    EXPECT_EQ(g.CellLeft(), g.ColWidth(0)) << "both frozen columns fit: column 1 keeps its place";
    EXPECT_EQ(g.FrozenCols(), 2);
}
