/*
 * Checks a table that keeps a list of records in step with the rows of a grid. The fixture binds a
 * grid to a table through column texts, a key function and an appearance function, then fills it
 * with three records. The tests change the table and read the grid back, or change the grid behind
 * the table's back and expect it to notice. Row numbers are grid rows: 0 is the header and the
 * first record is on row 1.
 */
#include "platform/RowTable.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
struct 车库 {
    qint64 ID;
    QString 名称;
    int 车位数;
    // The default lets the lists below leave the last value out: {11, "一号库", 40} is a record that
    // is not marked 停用.
    bool 停用 = false;
};

struct 行表测试 : ::testing::Test {
    // Declared before the table, which takes its address: members are built in this order and
    // destroyed in reverse.
    FlexGrid g;
    // The first column has no text function and shows the row's number instead. The two functions
    // after the columns give the key, kept as the row's data, and paint the row.
    行表<车库> t{&g,
                 {{"<序 ", {}},
                  {"<车库      ", [](const 车库& x) { return x.名称; }},
                  {">车位数", [](const 车库& x) { return QString::number(x.车位数); }}},
                 [](const 车库& x) { return x.ID; },
                 [](FlexGrid& grid, int r, const 车库& x) { grid.setRowForeColor(r, x.停用 ? Qt::red : Qt::black); }};

    void SetUp() override
    {
        t.设表头();
        t.填充({{11, "一号库", 40}, {12, "二号库", 8, true}, {13, "三号库", 120}});
    }
    QStringList 行文本(int r) const { return {g.TextMatrix(r, 0), g.TextMatrix(r, 1), g.TextMatrix(r, 2)}; }
};
}  // namespace

TEST_F(行表测试, FillShowsEachRecordsTextsNumberKeyAndAppearance)
{
    // The column titles are joined with bars. The leading < or > sets the alignment and is not
    // part of the header text, while the trailing blanks stay in it.
    EXPECT_EQ(g.FormatString(), "<序 |<车库      |>车位数");
    EXPECT_EQ(g.TextMatrix(0, 1), "车库      ");
    // Three records and the header row.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(行文本(1), QStringList({"1", "一号库", "40"}));
    EXPECT_EQ(行文本(3), QStringList({"3", "三号库", "120"}));
    EXPECT_EQ(g.RowData(2), 12);
    EXPECT_EQ(g.CellForeColor(2, 1), QColor(Qt::red));
    EXPECT_EQ(g.CellForeColor(1, 1), QColor(Qt::black));
    EXPECT_TRUE(g.Redraw()) << "painting is back on after the fill";

    t.填充({{21, "新库", 1}});
    EXPECT_EQ(g.Rows(), 2) << "a second fill replaces the rows";
    EXPECT_EQ(t.记录(1).ID, 21);
}

TEST_F(行表测试, RecordsAreReadByRowCurrentRowAndKey)
{
    g.setRow(2);
    ASSERT_NE(t.当前(), nullptr);
    EXPECT_EQ(t.当前()->名称, "二号库");
    // The search returns a grid row, not a list index: key 13 is the third record and so on row 3.
    // A key that is absent gives -1.
    EXPECT_EQ(t.查找(13), 3);
    EXPECT_EQ(t.查找(99), -1);
    EXPECT_EQ(t.查找如([](const 车库& x) { return x.车位数 > 100; }), 3);

    // The header, the row just past the three records, and a negative row.
    for (int r : {0, 4, -1}) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(t.是数据行(r));
        try {
            t.记录(r);
            ADD_FAILURE() << "a row without a record is refused";
        } catch (const 控件错误& e) {
            EXPECT_EQ(e.号, 30009);
        }
    }
    g.setRow(0);
    EXPECT_EQ(t.当前(), nullptr) << "the header row holds no record";
}

TEST_F(行表测试, ChangesRedrawTheRowAndRemovalRenumbers)
{
    t.修改(1, [](车库& x) {
        x.名称 = "一号库（改）";
        x.停用 = true;
    });
    EXPECT_EQ(行文本(1), QStringList({"1", "一号库（改）", "40"}));
    EXPECT_EQ(g.CellForeColor(1, 2), QColor(Qt::red));
    t.修改外观(2, [](车库& x) { x.停用 = false; });
    EXPECT_FALSE(t.记录(2).停用);
    EXPECT_EQ(g.CellForeColor(2, 1), QColor(Qt::black)) << "a state change repaints the row's appearance";
    // The whole record is replaced, key included, so the old key 13 is no longer found.
    t.更新(3, {33, "三号库", 7});
    EXPECT_EQ(g.RowData(3), 33);
    EXPECT_EQ(t.查找(13), -1);

    // The rows below move up and are numbered again: 二号库 goes from 2 to 1, and its record moves
    // with it.
    t.删除(1);
    ASSERT_EQ(t.行数(), 2);
    EXPECT_EQ(行文本(1), QStringList({"1", "二号库", "8"}));
    EXPECT_EQ(行文本(2), QStringList({"2", "三号库", "7"}));
    EXPECT_EQ(t.记录(2).ID, 33);
    EXPECT_EQ(g.RowData(2), 33);

    const int r = t.添加({14, "四号库", 2});
    EXPECT_EQ(r, 3);
    EXPECT_EQ(行文本(3), QStringList({"3", "四号库", "2"}));

    // The row that was third is now second and still shows 3; only the number text stays behind,
    // the record is found at its new row.
    t.删除(2, false);
    EXPECT_EQ(行文本(2), QStringList({"3", "四号库", "2"})) << "told so, the rows below keep their numbers";
    EXPECT_EQ(t.记录(2).ID, 14);
}

TEST_F(行表测试, AGridCutBackElsewhereHoldsNoRecords)
{
    // The grid is cut back without telling the table, whose old records must then count for
    // nothing: the next one added lands on row 1.
    g.setRows(g.FixedRows());
    EXPECT_TRUE(t.为空() || !t.是数据行(1));
    EXPECT_EQ(t.当前(), nullptr);
    EXPECT_EQ(t.添加({15, "五号库", 3}), 1);
    EXPECT_EQ(t.行数(), 1);
    EXPECT_EQ(t.记录(1).ID, 15);

    g.AddItem("外来行");  // a row the table did not add: records and rows no longer agree
    EXPECT_FALSE(t.是数据行(1));
    EXPECT_THROW(t.添加({16, "六号库", 1}), 控件错误);
}

TEST_F(行表测试, RecordsAddedWhilePaintingIsOffAreShownWithTheirKeysAndColours)
{
    {
        // Painting is off while this object lives, so the block must end before the model is read.
        填表中 filling(g);
        t.清空();
        // Record i lands on row i + 1 with key 100 + i, so row 300 holds 库299 with key 399.
        for (int i = 0; i < 300; ++i) t.添加({100 + i, QString("库%1").arg(i), i});
        t.修改外观(2, [](车库& x) { x.停用 = true; });
    }
    const QAbstractItemModel* m = g.model();
    ASSERT_EQ(m->rowCount(), 301);
    EXPECT_EQ(m->data(m->index(300, 1)).toString(), "库299");
    EXPECT_EQ(m->data(m->index(300, 0)).toString(), "300");
    EXPECT_EQ(m->data(m->index(2, 2), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(m->data(m->index(3, 2), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    EXPECT_EQ(t.查找(399), 300);
    g.setRow(300);
    EXPECT_EQ(t.当前()->名称, "库299");
}

TEST_F(行表测试, ColumnsWidenToTheWidestRecordText)
{
    QWidget fontSource;
    t.设加宽(&fontSource, 1, 1);
    const int before = g.ColWidth(1), numbers = g.ColWidth(2);
    // Both texts are long, so the second column would widen too if the range from 1 to 1 did not
    // leave it out.
    t.添加({16, "一个名称很长很长很长很长很长的车库", 99999999});
    EXPECT_GT(g.ColWidth(1), before);
    EXPECT_EQ(g.ColWidth(2), numbers) << "columns outside the range keep their width";
    const int widened = g.ColWidth(1);
    t.添加({17, "短", 1});
    EXPECT_EQ(g.ColWidth(1), widened) << "widths only grow";
}

TEST_F(行表测试, RecordsAddedInOneStepAreTheRecordsAddedOneByOne)
{
    QWidget fontSource;
    FlexGrid other;
    // Uses the same columns, key and colours as the fixture's table, so a difference can only come
    // from the way the records are added.
    行表<车库> one{&other, t.列表(), [](const 车库& x) { return x.ID; },
                   [](FlexGrid& grid, int r, const 车库& x) { grid.setRowForeColor(r, x.停用 ? Qt::red : Qt::black); }};
    one.设表头();
    one.填充({{11, "一号库", 40}, {12, "二号库", 8, true}, {13, "三号库", 120}});
    // The widest name and the widest number are in different records and neither is in the last
    // one, so measuring a single record of the group would not be enough.
    const QList<车库> records = {{14, "一个名称很长很长的车库", 7}, {15, "短", 123456789, true}, {16, "一个名称很长很长的车库", 1}};
    for (行表<车库>* table : {&t, &one}) table->设加宽(&fontSource, 1, 2);
    for (const 车库& x : records) one.添加(x);
    // The group's first row is returned: three records are there already, so it starts at row 4.
    EXPECT_EQ(t.添加组(records), 4);

    ASSERT_EQ(g.Rows(), other.Rows());
    for (int r = 1; r < g.Rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(行文本(r), QStringList({other.TextMatrix(r, 0), other.TextMatrix(r, 1), other.TextMatrix(r, 2)}));
        EXPECT_EQ(g.RowData(r), other.RowData(r));
        EXPECT_EQ(g.CellForeColor(r, 1), other.CellForeColor(r, 1));
        EXPECT_EQ(t.记录(r).ID, one.记录(r).ID);
    }
    EXPECT_EQ(行文本(4), QStringList({"4", "一个名称很长很长的车库", "7"})) << "numbered on from the rows before";
    for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.ColWidth(c), other.ColWidth(c)) << c;
}
