/*
 * Checks how the parking window draws a garage as a map of cells and what it records about them. A
 * draw numbers the places up to the garage's capacity, puts the spaces on them by their number,
 * adds the registrations without a fixed space below and then shows the counters. The tests
 * compare each cell as its text and a colour word, and look into the window's arrays of records
 * and registration ids. The map reads the database and its own settings when it draws, so a change
 * made later shows after the garage is chosen again or its handler is called.
 */
#include "common/Connection.h"
#include "common/Schema.h"
#include "platform/Twips.h"
#include "tests/registration/RegistrationFixture.h"

#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>

class OccupancyMapTest : public 登记测试 {
protected:
    // Gives one map row as text@colour. 青 marks a space that can be let, 橙 a let one, 灰 one not
    // for letting and 紫 a registration without a fixed space. 窗 marks a place without a space or a
    // space without a category, and 面 the rest of the last numbered row.
    static QStringList 行格(const CW定期车位登记& w, int r)
    {
        QStringList out;
        for (int c = 0; c < w.MSFlexGrid2->Cols(); ++c) out << 格(w, r, c);
        return out;
    }
};

TEST_F(OccupancyMapTest, TheNumberedCellsOfACapacityOf25In10Columns)
{
    auto& w = 打开车库();
    const FlexGrid& g = *w.MSFlexGrid2;
    ASSERT_EQ(g.Cols(), 10);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(行格(w, 0), (QStringList{"001@窗", "002@窗", "003@窗", "004@窗", "005@窗", "006@窗", "007@窗", "008@窗", "009@窗", "010@窗"}));
    // Ten columns give 25 places three rows. The last one holds 021 to 025, and its other five
    // cells are past the capacity, so they have no number and another colour.
    EXPECT_EQ(行格(w, 2), (QStringList{"021@窗", "022@窗", "023@窗", "024@窗", "025@窗", "@面", "@面", "@面", "@面", "@面"}));
    EXPECT_EQ(g.ColWidth(9), 600);
    EXPECT_EQ(g.RowHeight(2), 600);
    EXPECT_EQ(g.CellAlignment(2, 9), flexAlignCenterCenter);
    EXPECT_FALSE(g.selectionModel()->hasSelection()) << "no cell is marked before a click";
    EXPECT_EQ(w.车位容量, 25);
    EXPECT_EQ(w.平面图末行, 2);
    // The array has one entry more than the capacity, 25 + 1, and 0 stands for no registration.
    EXPECT_EQ(w.单元登记ID数组, QList<qint64>(26, 0));
    EXPECT_EQ(w.Label3[4]->text(), "车位编号以：“A-”字开头");
    EXPECT_EQ(w.Label4[0]->text(), "固定车位总数：25    可出租数：0    已登记：0   可使用数：0");
    EXPECT_EQ(w.Label4[1]->text(), "非固定车位登记数:0");
    EXPECT_TRUE(消息.消息列表.isEmpty());

    选择(w.Combo2[1], 3);  // [10], without a prefix
    EXPECT_EQ(w.Label3[4]->text(), "车位列表");
    EXPECT_EQ(g.Rows(), 1);
}

TEST_F(OccupancyMapTest, SpacesArePlacedByTheirNumberAndRowsAreAddedForThosePastTheGrid)
{
    // Number n goes to row (n - 1) / 10 and column (n - 1) % 10. So 45 lands in row 4, column 4,
    // and 40 in row 3, column 9. The cell shows the number as stored, 7 and not 007.
    for (const char* n : {"45", "7", "10", "11", "31", "40"}) 车位(n);
    const qint64 dj = 登记("40", "钱");
    auto& w = 打开车库();
    const FlexGrid& g = *w.MSFlexGrid2;
    EXPECT_EQ(格(w, 0, 6), "7@青");
    EXPECT_EQ(格(w, 0, 9), "10@青");
    EXPECT_EQ(格(w, 1, 0), "11@青");
    ASSERT_EQ(g.Rows(), 5) << "two rows past the numbered ones";
    EXPECT_EQ(格(w, 3, 0), "31@青");
    EXPECT_EQ(格(w, 3, 9), "40@橙");
    EXPECT_EQ(格(w, 4, 4), "45@青");
    EXPECT_EQ(格(w, 3, 5), "@窗") << "an added row is not numbered";
    // This stays at the last row of the numbered part, although the grid has grown to five rows.
    EXPECT_EQ(w.平面图末行, 2);
    ASSERT_EQ(w.车位记录数组.size(), 45);
    EXPECT_EQ(w.车位记录数组[44].车位编号, "45");
    EXPECT_EQ(w.车位记录数组[20].格状态, 车位记录::空);
    // Space 40 is let and has index 39, so the array grows from 26 to 40 entries. Space 45 has a
    // higher index but is free and does not make it grow.
    ASSERT_EQ(w.单元登记ID数组.size(), 40) << "sized to the largest index";
    EXPECT_EQ(w.单元登记ID数组[39], dj);
    EXPECT_EQ(w.Label4[0]->text(), "固定车位总数：25    可出租数：6    已登记：1   可使用数：5");
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(OccupancyMapTest, OfSpacesOfOneNumberTheLaterOneTakesTheCell)
{
    // 03, 3 and 003 all mean place 3. The cell shows 003, the one inserted last, while in text
    // order 3 would have come last; so the order of insertion decides.
    for (const char* n : {"9", "03", "4", "3", "003"}) 车位(n);
    auto& w = 打开车库();
    EXPECT_EQ(行格(w, 0).mid(2, 7), (QStringList{"003@青", "4@青", "005@窗", "006@窗", "007@窗", "008@窗", "9@青"}));
    EXPECT_EQ(w.车位记录数组[2].车位编号, "003");
    EXPECT_EQ(w.Label4[0]->text(), "固定车位总数：25    可出租数：5    已登记：0   可使用数：5") << "each space counts";
}

TEST_F(OccupancyMapTest, TheStateOfEachSpaceGivesItsColourAndCountsOncePerSpace)
{
    // The third argument of 车位 marks a space kept for own use: 1 takes it out of letting, 0 and
    // NULL do not. A NULL category, as on 004, leaves a space without a state for letting at all.
    const qint64 free = 车位("001");
    车位("002");
    车位("003", "甲类", 1);
    车位("004", 空值);
    车位("005");
    车位("006", "甲类", 0);
    车位("007", "甲类", 空值);
    const qint64 let = 登记("002", "赵");
    收费(let, "TC1", 200);
    const qint64 self = 登记("003", "钱");
    const qint64 uncategorised = 登记("004", "孙");
    const qint64 two = 登记("005", "李");
    // The fee of 90 has ended and must not appear. Of the two current ones the later, TC2 with
    // 55.5, is the one the record keeps.
    收费(two, "TC9", 90, "2024-12-31 00:00:00");
    收费(two, "TC1", 300);
    收费(two, "TC2", 55.5);
    执行("UPDATE [车位申请登记表] SET [牌照号] = NULL WHERE [登记ID] = ?", {let});
    auto& w = 打开车库();

    EXPECT_EQ(行格(w, 0).mid(0, 7), (QStringList{"001@青", "002@橙", "003@灰", "004@窗", "005@橙", "006@青", "007@青"}));
    EXPECT_EQ(w.Label4[0]->text(), "固定车位总数：25    可出租数：5    已登记：2   可使用数：3")
        << "a let space with two fee rows counts once";
    // Five spaces can be let: 001, 002, 005, 006 and 007. Two of them are taken, which leaves
    // three. 003 and 004 also have registrations, and their records keep the ids, but this array
    // holds 0 for them.
    EXPECT_EQ(w.单元登记ID数组.mid(0, 6), (QList<qint64>{0, let, 0, 0, two, 0})) << "only let rentable spaces";

    const auto& r = w.车位记录数组;
    ASSERT_EQ(r.size(), 7);
    const QList<车位记录::状态> states{车位记录::可出租, 车位记录::已登记, 车位记录::不可出租, 车位记录::无类别,
                                      车位记录::已登记, 车位记录::可出租, 车位记录::可出租};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(r[i].格状态, states[i]) << i;
    EXPECT_EQ(r[0].ID, free);
    EXPECT_EQ(r[0].DJ_ID, 0);
    EXPECT_EQ(r[0].车主姓名, "");
    EXPECT_EQ(r[0].收费标准.格式化(), "300.00");
    EXPECT_EQ(r[1].牌照号, "沪Z0000") << "the space's plate when the registration has none";
    EXPECT_EQ((QStringList{r[1].XM, r[1].金额文本()}), (QStringList{"月租", "200.00"}));
    EXPECT_EQ((QStringList{r[4].XM, r[4].金额文本()}), (QStringList{"管理费", "55.50"})) << "the last current fee row";
    EXPECT_EQ(r[2].DJ_ID, self);
    EXPECT_EQ(r[3].DJ_ID, uncategorised);
    EXPECT_TRUE(r[2].自用);
    EXPECT_FALSE(r[5].自用);
    EXPECT_FALSE(r[6].自用);
    // The space and the registration each have a vehicle type, 轿车 and 面包车. The record keeps both,
    // so mixing up the two sources shows here.
    const 车位记录& l = r[4];
    EXPECT_EQ((QStringList{l.车位车型, l.车型, l.车主姓名, l.地址, l.牌照号, l.登记日期.toString(Qt::ISODate), l.用户类型,
                           l.停车证编号, l.联系人, l.联系电话, l.身份证, l.备注, QString::number(l.ZH_ID), QString::number(l.ZL_ID),
                           l.客户编号, l.产权类别.value_or("NULL"), l.车位编号}),
              (QStringList{"轿车", "面包车", "李", "地址1", "沪A1", "2025-03-04", "本小区业户", "P1", "联系人", "139", "ID1", "备注1",
                           "77", "0", "K9", "甲类", "005"}));
}

TEST_F(OccupancyMapTest, ThePaletteIsTheLegendsBackColourAtTheDraw)
{
    车位("001");
    auto& w = 打开车库();
    // The palette is copied, changed and set again, as a widget's own palette cannot be edited in
    // place. The redraw further down is needed because a cell takes its colour when it is drawn.
    QPalette p = w.Label2[2]->palette();
    p.setColor(QPalette::Window, QColor(1, 2, 3));
    w.Label2[2]->setPalette(p);
    w.Combo2_Click(1);
    EXPECT_EQ(w.MSFlexGrid2->CellBackColor(0, 0), QColor(1, 2, 3));
}

TEST_F(OccupancyMapTest, ALetSpaceWhoseFeeRowsHaveAllEndedIsStillRegistered)
{
    // The one fee of the registration has ended. The space must still count as let, with an empty
    // item and the amount 0, so a missing fee row may not drop the registration.
    车位("002");
    收费(登记("002", "赵"), "TC1", 200, "2024-12-31 00:00:00");
    auto& w = 打开车库();
    EXPECT_EQ(格(w, 0, 1), "002@橙");
    EXPECT_EQ((QStringList{w.车位记录数组[1].XM, w.车位记录数组[1].金额文本()}), (QStringList{"", "0"}));
}

TEST_F(OccupancyMapTest, RegistrationsWithoutAFixedSpaceFillRowsBelowTheMap)
{
    // The numbered part takes rows 0 to 2, so these registrations start at row 3. Three of them
    // end in column 2 of that row; of eleven, ten fill it and the last goes to row 4, column 0.
    // The first one's record has index 3 * 10 = 30.
    const struct { int registrations, rows; QString lastCell; int lastRow, lastCol; } cases[] = {
        {3, 4, "紫", 3, 2},
        {11, 5, "紫", 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.registrations);
        执行("DELETE FROM [车位申请登记表]");
        QList<qint64> ids;
        for (int i = 0; i < c.registrations; ++i) ids << 登记(空值, QStringLiteral("客%1").arg(i));
        登记(空值, "已注销", "2025-01-01 00:00:00");
        // This registration without a space belongs to garage 10, and the one before it is
        // cancelled. Neither may be drawn or counted.
        执行("INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号]) VALUES ('01', '10', NULL)");
        auto& w = 打开车库();
        ASSERT_EQ(w.MSFlexGrid2->Rows(), c.rows);
        EXPECT_EQ(格(w, 3, 0), QString::number(ids[0]) + "@紫");
        EXPECT_EQ(格(w, c.lastRow, c.lastCol), QString::number(ids.last()) + "@" + c.lastCell);
        EXPECT_EQ(w.Label4[1]->text(), QStringLiteral("非固定车位登记数:%1").arg(c.registrations));
        const 车位记录& first = w.车位记录数组[30];
        EXPECT_EQ(first.格状态, 车位记录::非固定);
        EXPECT_EQ(first.DJ_ID, ids[0]);
        EXPECT_EQ((QStringList{first.车主姓名, first.车型, first.车位编号}), (QStringList{"客0", "面包车", ""}));
        EXPECT_EQ(w.车位记录数组.size(), 30 + c.registrations);
        w.Unload();
        // Delivers pending deletions at once, since no event loop runs between the cases. The next
        // case then starts with a new window and not with one still waiting to be deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(OccupancyMapTest, TheCellWidthIsReadFromItsBoxAtTheNextDraw)
{
    // Text without a leading number, or one that comes to 0, gives the default of 600. The sign is
    // dropped and so are decimals and trailing text, so -800 becomes 800 and 1000.5元 becomes 1000.
    // Too large a number is capped at 100000. A map 6000 wide holds 6000 / 800 = 7 whole columns,
    // and at least one column always remains.
    const struct { const char* text; int width, columns; } cases[] = {
        {"", 600, 10}, {"abc", 600, 10}, {"-800", 800, 7}, {"0.4", 600, 10}, {" 1000.5元", 1000, 6}, {"99999999999999999999", 100000, 1},
    };
    auto& w = 打开车库();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const int before = w.MSFlexGrid2->Cols();
        w.Text5->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(w.MSFlexGrid2->Cols(), before) << "typing alone redraws nothing";
        w.Combo2_Click(1);
        EXPECT_EQ(w.MSFlexGrid2->Cols(), c.columns);
        EXPECT_EQ(w.MSFlexGrid2->ColWidth(0), c.width);
        // The rows are rounded up: 25 places in 7 columns fill 3 rows with 4 left over, which
        // makes 4 rows.
        EXPECT_EQ(w.MSFlexGrid2->Rows(), 25 / c.columns + (25 % c.columns ? 1 : 0));
    }
}

TEST_F(OccupancyMapTest, ColumnsLeaveRoomForTheScrollBarWhenTheRowsNeedIt)
{
    auto& w = 打开车库();
    // The frame is added on both sides, so the inside measures exactly ten columns and three rows
    // of 600 twips. One pixel less in height brings in the scroll bar, whose width costs the tenth
    // column.
    const int frame = 2 * w.MSFlexGrid2->frameWidth();
    w.MSFlexGrid2->resize(缇转像素(6000) + frame, 缇转像素(1800) + frame - 1);
    w.Combo2_Click(1);
    EXPECT_EQ(w.MSFlexGrid2->Cols(), 9) << "three rows of ten would not fit";
    w.MSFlexGrid2->resize(缇转像素(6000) + frame, 缇转像素(1800) + frame);
    w.Combo2_Click(1);
    EXPECT_EQ(w.MSFlexGrid2->Cols(), 10);
}

TEST_F(OccupancyMapTest, AMapThatNeedsTheScrollBarIsDrawnWithItAndPaintedOnce)
{
    auto& w = 打开车库();
    FlexGrid& g = *w.MSFlexGrid2;
    const int frame = 2 * g.frameWidth();
    g.resize(缇转像素(6000) + frame, 缇转像素(1800) + frame - 1);
    点选(w, 1, 3);  // ten spaces fit without it
    // Paints the smaller map now, so that this paint is over before the filter below starts to
    // count.
    QApplication::processEvents();
    ASSERT_FALSE(g.verticalScrollBar()->isVisible());

    // Notes the width of each paint of the viewport and returns false, so the grid still paints
    // itself. A first paint without the scroll bar, or a second one after it appears, would add an
    // entry to the list.
    struct 画宽 : QObject {
        QList<int> widths;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) widths << static_cast<QPaintEvent*>(e)->rect().width();
            return false;
        }
    } paints;
    g.viewport()->installEventFilter(&paints);
    点选(w, 1, 1);
    EXPECT_TRUE(g.verticalScrollBar()->isVisible()) << "there when the handler returns";
    QApplication::processEvents();
    EXPECT_EQ(paints.widths, QList<int>{g.viewport()->width()}) << "once, beside the scroll bar";
    EXPECT_EQ(g.Cols(), 9);
}

TEST_F(OccupancyMapTest, NamesReplaceNumbersOnSpaceCellsWhenAsked)
{
    // 001 has a name and 002 has none. With names switched on, 002 becomes blank but keeps its
    // colour, and 003, where no space exists, keeps its number.
    车位("001", "甲类", 0, "角落");
    车位("002");
    auto& w = 打开车库();
    点击(w.Check2);
    EXPECT_EQ(行格(w, 0).mid(0, 3), (QStringList{"角落@青", "@青", "003@窗"}));
    点击(w.Check2);
    EXPECT_EQ(行格(w, 0).mid(0, 3), (QStringList{"001@青", "002@青", "003@窗"}));

    // Without a garage chosen the box changes nothing.
    w.Combo2_Click(0);
    点击(w.Check2);
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 1);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(0, 0), "");
}

TEST_F(OccupancyMapTest, AGarageWithAnotherScOrNoCapacity)
{
    // sc 1: listed, but nothing is drawn and the captions stay.
    车位("001", "甲类", 0, 空值, "B");
    auto& w = 打开车库();
    // These are the texts of garage A, kept to show that choosing garage B leaves them as they
    // are.
    const QString caption = w.Label3[4]->text(), counters = w.Label4[0]->text();
    const int height = w.MSFlexGrid2->height();
    选择(w.Combo2[1], 2);
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 0);
    EXPECT_EQ(w.车位容量, 0);
    EXPECT_EQ(w.Label3[4]->text(), caption);
    EXPECT_EQ(w.Label4[0]->text(), counters);
    EXPECT_EQ(w.MSFlexGrid2->height(), height);
    EXPECT_TRUE(w.Command3->isEnabled());

    // A NULL capacity is 0: columns as any garage, rows only for what is there.
    执行("UPDATE [车库名] SET [容量] = NULL WHERE [车库编号] = 'A'");
    车位("012");
    选择(w.Combo2[1], 1);
    EXPECT_EQ(w.MSFlexGrid2->Cols(), 10);
    ASSERT_EQ(w.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(格(w, 1, 1), "012@青");
    // The total is the garage's capacity and not a count of its spaces, so it is 0 while one space
    // can be let. Space 012 has index 11, which is row 1, column 1, and so the map needs two rows.
    EXPECT_EQ(w.Label4[0]->text(), "固定车位总数：0    可出租数：1    已登记：0   可使用数：1");
    EXPECT_EQ(w.单元登记ID数组.size(), 1);
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(OccupancyMapTest, SpacesWhoseNumberCannotBePlacedAreLeftOffAndNamed)
{
    // Four of these give no usable place: no number, a negative one, zero and one far too large.
    // They are named together in a single message and left out of the counters, and 003 is drawn
    // as usual.
    for (const char* n : {"abc", "-5", "000", "40000", "003"}) 车位(n);
    auto& w = 打开车库();
    ASSERT_EQ(消息.消息列表.size(), 1);
    for (const char* n : {"abc", "-5", "000", "40000"}) EXPECT_TRUE(消息.文本()[0].contains(n)) << n;
    EXPECT_FALSE(消息.文本()[0].contains("003"));
    EXPECT_EQ(格(w, 0, 2), "003@青") << "the rest is drawn";
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 3);
    EXPECT_EQ(w.MSFlexGrid2->height(), 600) << "at full height";
    // Painting must be on again and the cursor back to normal even though the draw had spaces to
    // report. Otherwise the window would stay frozen or look busy.
    EXPECT_TRUE(w.MSFlexGrid2->Redraw());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.Label4[0]->text(), "固定车位总数：25    可出租数：1    已登记：0   可使用数：1");
}

TEST_F(OccupancyMapTest, ADatabaseErrorStopsTheDrawWithItsMessageAndRestoresTheGrid)
{
    // The places are numbered before the spaces are read from this table. The draw therefore fails
    // halfway, and 001 is still there as a plain numbered cell.
    执行("DROP TABLE [车位说明表]");
    auto& w = 打开车库();
    ASSERT_EQ(消息.消息列表.size(), 1) << 消息.文本().join('\n').toStdString();
    EXPECT_TRUE(消息.文本()[0].startsWith("出现错误 (")) << 消息.文本()[0].toStdString();
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(消息.消息列表[0].标题, "");
    EXPECT_EQ(格(w, 0, 0), "001@窗") << "what was drawn stays";
    EXPECT_TRUE(w.MSFlexGrid2->Redraw());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.MSFlexGrid2->height(), 600);
}

// The demo database as a new user finds it: garage A of 绿洲花园 with spaces of every state.
TEST_F(OccupancyMapTest, TheDemoGarageShowsEveryKindOfCell)
{
    const QString file = 临时目录.filePath("demo.db");
    // The function returns an error text, and an empty one means success.
    ASSERT_EQ(建立SQLite数据库(file, true), QString());
    ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + file));
    auto& w = 打开<CW定期车位登记>();
    选择(w.Combo2[0], 0);
    ASSERT_EQ(w.Combo2[1]->itemText(0), "[A] 地下车库A区");
    // The width has to be set before the garage is chosen, as that choice draws the map and works
    // out its columns from the width.
    设地图宽(w, 40);
    选择(w.Combo2[1], 0);
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    QSet<int> states;
    for (const 车位记录& r : w.车位记录数组) states << r.格状态;
    EXPECT_EQ(states, (QSet<int>{车位记录::空, 车位记录::无类别, 车位记录::不可出租, 车位记录::已登记, 车位记录::可出租, 车位记录::非固定}));
    EXPECT_EQ(w.Label4[1]->text(), "非固定车位登记数:3");
    const QString counters = w.Label4[0]->text();
    EXPECT_TRUE(counters.contains("已登记：5")) << counters.toStdString();
    // Counts the current fees of each registration on a fixed space and takes the highest count
    // first, so a value above 1 proves that at least one has several.
    EXPECT_GT(读取值("SELECT COUNT(*) FROM [车位收费项目表] f JOIN [车位申请登记表] r ON r.[登记ID] = f.[登记ID] "
                     "WHERE f.[终止日期] IS NULL AND r.[车位编号] IS NOT NULL GROUP BY r.[登记ID] ORDER BY COUNT(*) DESC")
                  .toInt(),
              1)
        << "a registration with two current fee rows";
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位申请登记表] WHERE [注销日期] IS NOT NULL").toInt(), 2)
        << "space 007's last parker and space 002's earlier one";
    // Active registrations to cancel, fixed and not, settled and not.
    const auto active = [](const char* space, const char* settled) {
        // NULL and NOT NULL are part of the SQL and cannot be bound as values, so they are put
        // into the text. The loops below cover all four combinations.
        return 读取值(QString("SELECT COUNT(*) FROM [车位申请登记表] WHERE [注销日期] IS NULL AND [车位编号] IS %1 "
                              "AND [结账日期] IS %2")
                          .arg(space, settled))
            .toInt();
    };
    for (const char* space : {"NULL", "NOT NULL"})
        for (const char* settled : {"NULL", "NOT NULL"}) EXPECT_GE(active(space, settled), 1) << space << ' ' << settled;
}

TEST_F(OccupancyMapTest, OnlyANullCategoryLeavesASpaceUncounted)
{
    struct 情形 {
        QVariant 类别;
        bool 登记;
        QString 格;
        车位记录::状态 状态;
        QString 计数;
    };
    // NULL means no category, and the space stays uncounted even when it is let. An empty text is
    // a category like any other: the space counts as one to let, and a registration makes it 1
    // taken and 0 left.
    const 情形 cases[] = {
        {空值, false, "001@窗", 车位记录::无类别, "可出租数：0    已登记：0   可使用数：0"},
        {空值, true, "001@窗", 车位记录::无类别, "可出租数：0    已登记：0   可使用数：0"},
        {"", false, "001@青", 车位记录::可出租, "可出租数：1    已登记：0   可使用数：1"},
        {"", true, "001@橙", 车位记录::已登记, "可出租数：1    已登记：1   可使用数：0"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE((QString(k.类别.isNull() ? "NULL" : "empty") + (k.登记 ? ", let" : ", free")).toStdString());
        // Both tables are emptied for each case, so space 001 and its registration, if there is
        // one, are all that the counters can reflect.
        执行("DELETE FROM [车位说明表]");
        执行("DELETE FROM [车位申请登记表]");
        车位("001", k.类别);
        if (k.登记) 登记("001", "赵");
        auto& w = 打开车库();
        EXPECT_EQ(格(w, 0, 0), k.格);
        EXPECT_EQ(w.车位记录数组[0].格状态, k.状态);
        EXPECT_EQ(w.Label4[0]->text(), "固定车位总数：25    " + k.计数);
        w.Command9_Click();
    }
}
