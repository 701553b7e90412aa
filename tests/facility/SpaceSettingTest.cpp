/*
 * Tests the garage window as a whole: the map of numbered cells, the legend, the calendar, the
 * layout, the panels and the categories, and then the pop-up that a click on a cell opens. Spaces
 * are generally inserted before a garage is chosen, because that choice draws the map; later
 * changes in the database reach the screen with a redraw. Colours are compared as numbers,
 * appended to a cell's or label's text after an @. The second fixture adds one filled space and
 * one with NULLs and unlisted values for the pop-up.
 */
#include "tests/facility/SpaceFixture.h"

TEST_F(SpaceSettingTest, TheMapNumbersItsCellsAndPaintsTheSpacesInTheirCategoryColours)
{
    const qint64 s3 = 车位("A", "003", "红类");
    const qint64 s30 = 车位("A", "030", "绿类", "角落");
    车位("A", "012", "无此类");
    车位("A", "020", 空值);
    auto& w = 打开车库(0);
    const FlexGrid& g = *w.MSFlexGrid1;
    // A capacity of 25 at 17 columns needs two rows, 34 cells in all. Space n lies in row (n - 1)
    // / 17, column (n - 1) % 17, so 25 falls into row 1, column 7, and 30 into row 1, column 12.
    ASSERT_EQ(g.Cols(), 17);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(格(g, 0, 0), "001");
    EXPECT_EQ(格(g, 0, 2), QStringLiteral("003@%1").arg(红));
    EXPECT_EQ(格(g, 0, 11), "012") << "a category that does not exist leaves the cell white";
    EXPECT_EQ(格(g, 1, 2), "020");
    EXPECT_EQ(格(g, 1, 7), "025");
    EXPECT_EQ(格(g, 1, 8), "") << "cells past the capacity carry no number";
    EXPECT_EQ(格(g, 1, 12), QStringLiteral("030@%1").arg(绿)) << "a space past the capacity is drawn in its cell";
    EXPECT_EQ(g.ColWidth(0), 600);
    EXPECT_EQ(g.RowHeight(1), 600);
    EXPECT_EQ(w.车库容量, 25);
    EXPECT_EQ(w.Label5[1]->text(), "车位编号以：“A-”字开头");
    EXPECT_TRUE(w.Command22->isEnabled());

    ASSERT_EQ(w.车位图记录表.size(), 35) << "one record per cell and one more";
    // A record's index is the space number minus 1. Cells without a space row keep ID 0 and an
    // empty number, although the map shows a number there.
    EXPECT_EQ(w.车位图记录表[2].ID, s3);
    EXPECT_EQ(w.车位图记录表[2].车位编号, "003");
    EXPECT_EQ(w.车位图记录表[29].ID, s30);
    EXPECT_EQ(w.车位图记录表[29].车位名称, "角落");
    EXPECT_EQ(w.车位图记录表[0].ID, 0);
    EXPECT_EQ(w.车位图记录表[0].车位编号, "");

    // Names instead of numbers: an unnamed space is blank in its colour, empty cells keep numbers.
    w.Check4->click();
    EXPECT_EQ(格(g, 0, 2), QStringLiteral("@%1").arg(红));
    EXPECT_EQ(格(g, 1, 12), QStringLiteral("角落@%1").arg(绿));
    EXPECT_EQ(格(g, 0, 0), "001");
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(SpaceSettingTest, SpacesOffTheMapAreSkippedAndNamedAfterTheRestIsDrawn)
{
    // 000 lies before the first cell, A01 is no number, 035 is one past the 34 cells, and the 21
    // digits exceed a 64-bit integer. 005 has a cell and must be drawn although the others fail.
    for (const char* n : {"000", "A01", "035", "005", "999999999999999999999"}) 车位("A", n, "红类");
    auto& w = 打开车库(0);
    ASSERT_EQ(消息.消息列表.size(), 1);
    const QString text = 消息.消息列表[0].文本;
    for (const char* n : {"000", "A01", "035"}) EXPECT_TRUE(text.contains(n)) << text.toStdString();
    EXPECT_FALSE(text.contains("005"));
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(格(*w.MSFlexGrid1, 0, 4), QStringLiteral("005@%1").arg(红)) << "the other spaces are drawn";
}

TEST_F(SpaceSettingTest, AGarageWithoutCapacityOrWithSc1DrawsOneCell)
{
    // Two spaces for a map of one cell: the first fits and the second has to be reported. The
    // space of garage B is not drawn at all, because the map does not read that garage's row.
    车位("C", "001", "红类");
    车位("C", "002", "红类");
    车位("B", "001", "红类");
    auto& w = 打开车库(2);  // the garages in code order: A, B, C
    ASSERT_EQ(w.Combo1_1->item(2)->text(), "[C] 丙库");
    EXPECT_EQ((QList<int>{w.MSFlexGrid1->Rows(), w.MSFlexGrid1->Cols()}), (QList<int>{1, 1}));
    EXPECT_EQ(格(*w.MSFlexGrid1, 0, 0), QStringLiteral("001@%1").arg(红)) << "only space 001 fits a map of capacity 0";
    EXPECT_EQ(消息.文本(), QStringList{"以下车位的编号不在本车库的车位平面图内，未能画出：002"});
    EXPECT_EQ(w.Label5[1]->text(), "");

    消息.消息列表.clear();
    点击项(w.Combo1_1, 1);
    EXPECT_EQ(w.Combo1_1->item(1)->text(), "[B] 乙库") << "listed although its sc is not 0";
    EXPECT_EQ((QList<int>{w.MSFlexGrid1->Rows(), w.MSFlexGrid1->Cols()}), (QList<int>{1, 1}));
    EXPECT_EQ(格(*w.MSFlexGrid1, 0, 0), "") << "the map reads only garage rows with sc 0";
    EXPECT_EQ(w.车库容量, 0);
}

TEST_F(SpaceSettingTest, TheGarageIsTakenByItsItemDataNotItsText)
{
    车位("A", "001", "红类");
    auto& w = 打开<CW车位设置New>();
    选择(w.Combo1_0, 0);
    QStringList codes;
    for (int i = 0; i < w.Combo1_1->count(); ++i) codes << w.Combo1_1->item(i)->data(w.车库编号角色).toString();
    EXPECT_EQ(codes, (QStringList{"A", "B", "C"}));
    // The item now reads like garage C but keeps the code A in its data. A capacity of 25 is that
    // of A, so the text was not used.
    w.Combo1_1->item(0)->setText("[C] 丙库");
    点击项(w.Combo1_1, 0);
    EXPECT_EQ(w.车库容量, 25);
}

TEST_F(SpaceSettingTest, OfficesAreTheOwnDepartmentsShorterCodesFirstOrAllWithTheSpecialRight)
{
    // Sorted as plain text, 002 would come before 01, so the length of the code has to be compared
    // first. The special right adds 03, which is not among the user's own departments.
    const struct { bool special; QStringList offices; } cases[] = {
        {false, {"01 绿洲", "002 东苑"}},
        {true, {"01 绿洲", "03 滨江", "002 东苑"}},
    };
    for (const auto& c : cases) {
        专项审核权限 = c.special;
        auto& w = 打开<CW车位设置New>();
        QStringList items;
        for (int i = 0; i < w.Combo1_0->count(); ++i) items << w.Combo1_0->itemText(i);
        EXPECT_EQ(items, c.offices) << c.special;
        EXPECT_EQ(w.Combo1_0->currentIndex(), -1);
        w.Unload();
        // Qt holds deferred deletions back until an event loop runs, so they are sent by hand
        // here. Otherwise a closed window could still exist when the next pass opens one with the
        // other right.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SpaceSettingTest, TheLegendIsBuiltAfreshOnEachCall)
{
    auto& w = 打开<CW车位设置New>();
    const auto legend = [&] {
        QStringList out;
        for (const QLabel* l : w.Label6) out << l->text() + (l->palette().color(QPalette::Window) == 白 ? "" : "@" + QString::number(颜色值(l->palette().color(QPalette::Window))));
        return out;
    };
    EXPECT_EQ(legend(), (QStringList{"产权不明确", QStringLiteral("红类@%1").arg(红), QStringLiteral("绿类@%1").arg(绿)}))
        << "categories not shown are in the legend too";
    EXPECT_GT(w.Label6[2]->x(), w.Label6[1]->x());
    // The row is deleted directly in the database and the legend then rebuilt by a call, so labels
    // of the earlier build have to be removed and 绿类 has to move up to index 1.
    执行("DELETE FROM [车位产权类别] WHERE [类别] = '红类'");
    w.显示产权颜色();
    EXPECT_EQ(legend(), (QStringList{"产权不明确", QStringLiteral("绿类@%1").arg(绿)}));
    // Entries stand side by side, each one label width plus 45 twips to the right of the one
    // before.
    EXPECT_EQ(w.Label6[1]->geometry(), w.Label6[0]->geometry().translated(w.Label6[0]->width() + 缇转像素(45), 0));
    EXPECT_EQ(w.Picture9->findChildren<QLabel*>(QRegularExpression("^Label6")).size(), 2) << "old entries are removed";
}

TEST_F(SpaceSettingTest, TheCalendarFillsTheFieldItWasOpenedFor)
{
    auto& w = 打开<CW车位设置New>();
    w.Picture8->show();
    w.Text7->setText("2025-03-04");
    点击(w.Command12);
    ASSERT_TRUE(w.MonthView1->isVisible());
    EXPECT_EQ(w.MonthView1->selectedDate(), QDate(2025, 3, 4));
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added before the gap. The
    // field's position is mapped to the window, because the calendar's geometry is compared in
    // window coordinates.
    EXPECT_EQ(w.MonthView1->geometry().bottom() + 1 + 缇转像素(15), w.Text7->mapTo(&w, QPoint(0, 0)).y())
        << "15 twips above the field";
    EXPECT_EQ(w.MonthView1->x(), w.Text7->mapTo(&w, QPoint(0, 0)).x());
    点击(w.Command12);
    EXPECT_FALSE(w.MonthView1->isVisible()) << "a second press closes it";
    EXPECT_EQ(w.Text7->text(), "2025-03-04");

    点击(w.Command13);
    EXPECT_EQ(w.MonthView1->selectedDate(), 测试时刻().date()) << "an empty field opens on today";
    // The handler is called directly with a date. It writes to the field whose button opened the
    // calendar, here Text8 through Command13, and closes the calendar.
    w.MonthView1_DateClick(QDate(2026, 1, 9));
    EXPECT_EQ(w.Text8->text(), "2026-01-09");
    EXPECT_FALSE(w.MonthView1->isVisible());

    w.Text12->setText("2024-01-01");
    点击(w.Command18);
    EXPECT_EQ(w.MonthView1->selectedDate(), 测试时刻().date()) << "结账日期 always opens on today";
    // 5 belongs to none of the three date fields, so the date is dropped, but the calendar still
    // has to close.
    w.日历目标 = 5;
    w.MonthView1_DateClick(QDate(2026, 2, 1));
    EXPECT_EQ(w.Text12->text(), "2024-01-01") << "another target writes nothing";
    EXPECT_EQ(w.Text7->text(), "2025-03-04");
    EXPECT_EQ(w.Text8->text(), "2026-01-09");
    EXPECT_FALSE(w.MonthView1->isVisible());
}

TEST_F(SpaceSettingTest, TheLegendStopsBeforeTheButtonsAtEverySize)
{
    // Ten categories on top of the fixture's two make 12, and the entry 产权不明确 in front brings the
    // legend to 13 labels.
    for (int i = 3; i <= 12; ++i) 执行("INSERT INTO [车位产权类别] ([类别], [颜色], [显示]) VALUES (?, ?, 1)", {QStringLiteral("第%1类").arg(i), 红});
    auto& w = 打开<CW车位设置New>();
    // The smallest size comes before a larger one, so entries hidden at 800 pixels must appear
    // again at 1400.
    const struct { QSize size; bool all; } cases[] = {{{1600, 900}, true}, {{1100, 700}, true}, {{800, 500}, false}, {{1400, 900}, true}};
    for (const auto& c : cases) {
        w.parentWidget()->showNormal();
        w.resize(c.size);
        QApplication::processEvents();
        ASSERT_EQ(w.Label6.size(), 13);
        int shown = 0;
        for (int i = 1; i < w.Label6.size(); ++i) {
            const QLabel* l = w.Label6[i];
            EXPECT_EQ(l->y(), w.Label6[0]->y());
            EXPECT_EQ(l->height(), w.Label6[0]->height());
            EXPECT_LE(l->width(), w.Label6[0]->width());
            EXPECT_GT(l->x(), w.Label6[i - 1]->geometry().right()) << i;
            // Entries that do not fit are hidden, not pushed under the buttons, so the limit set
            // by Command22 is checked for shown entries alone. Their order and spacing are checked
            // for hidden ones too.
            if (l->isVisibleTo(w.Picture9)) {
                ++shown;
                EXPECT_LT(l->geometry().right(), w.Command22->x()) << c.size.width() << " Label6(" << i << ") under the buttons";
            }
        }
        if (c.all) EXPECT_EQ(shown, 12) << c.size.width();
        else EXPECT_GT(shown, 0) << c.size.width();
    }
}

TEST_F(SpaceSettingTest, TheMapAndTheRecordListFollowTheWindow)
{
    auto& w = 打开<CW车位设置New>();
    // The size changes between the passes, so positions worked out once on opening could not
    // satisfy both. The tolerance of 2 pixels leaves room for rounding from twips.
    for (const QSize size : {QSize(1100, 700), QSize(1400, 900)}) {
        w.parentWidget()->showNormal();
        w.resize(size);
        QApplication::processEvents();
        const int bar = w.StatusBar1->height();
        EXPECT_NEAR(w.MSFlexGrid1->geometry().right(), w.width() - 缇转像素(60), 2) << size.width();
        EXPECT_NEAR(w.MSFlexGrid1->geometry().bottom(), w.height() - bar - 缇转像素(60), 2);
        EXPECT_NEAR(w.Combo1_1->geometry().bottom(), w.height() - bar - 缇转像素(60), 2);
        EXPECT_EQ(w.Picture6->width(), w.width());
        EXPECT_NEAR(w.Picture6->height(), w.height() - bar - 缇转像素(30), 2);
        EXPECT_NEAR(w.Command10->geometry().right(), w.width() - 缇转像素(100), 2);
        EXPECT_LT(w.Command22->geometry().right(), w.Command10->x());
    }
}

TEST_F(SpaceSettingTest, CloseIconsHideTheirPanelsAndLookPressedWhileHeld)
{
    auto& w = 打开<CW车位设置New>();
    w.Picture8->show();
    w.Picture5->show();
    // Puts the edit panel into the state it has while the copy panel is open; closing the copy
    // panel has to enable it again.
    w.Picture8->setEnabled(false);
    // Press and release are sent separately, so that the border can be checked while the button is
    // still down.
    QTest::mousePress(w.Image2[3], Qt::LeftButton);
    EXPECT_TRUE(w.Image2[3]->有边框());
    QTest::mouseRelease(w.Image2[3], Qt::LeftButton);
    EXPECT_FALSE(w.Image2[3]->有边框());
    EXPECT_FALSE(w.Picture5->isVisible());
    EXPECT_TRUE(w.Picture8->isEnabled());
    QTest::mouseClick(w.Image2[0], Qt::LeftButton);
    EXPECT_FALSE(w.Picture8->isVisible());
    EXPECT_TRUE(w.Picture1->isVisible()) << "the information pop-up comes back";
    QTest::mouseClick(w.Picture2, Qt::LeftButton);
    EXPECT_FALSE(w.Picture1->isVisible());
}

TEST_F(SpaceSettingTest, TheEditPanelIsDraggedByThePointer)
{
    auto& w = 打开<CW车位设置New>();
    w.Picture8->show();
    const QPoint start = w.Picture8->pos();
    QTest::mousePress(w.Picture8, Qt::LeftButton, {}, QPoint(5, 5));
    // Built by hand so that it carries the held left button and a global position. The pointer
    // goes from (5, 5) to (25, 15), so the panel must move by (20, 10).
    QMouseEvent move(QEvent::MouseMove, QPointF(25, 15), w.Picture8->mapToGlobal(QPointF(25, 15)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.Picture8, &move);
    QTest::mouseRelease(w.Picture8, Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_EQ(w.Picture8->pos(), start + QPoint(20, 10));
}

namespace {
// One line per category as name|colour|shown. The order by ID puts the newest row last, which is
// why the tests look at last().
QStringList 类别表()
{
    QStringList out;
    for (const auto& r : 读取行("SELECT [类别], [颜色], [显示] FROM [车位产权类别] ORDER BY [ID]"))
        out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()}.join('|');
    return out;
}
}  // namespace

TEST_F(SpaceSettingTest, EachSwatchStoresItsColourAndTheChooserAndLegendFollowASave)
{
    auto& w = 打开<CW车位设置New>();
    QTest::mouseClick(w.Label8, Qt::LeftButton);
    ASSERT_TRUE(w.Picture3->isVisible());
    // The value each swatch must store, in the order of Option1.
    const qint64 stored[] = {12632319, 12640511, 12648447, 12648384, 16777152, 16761024, 16761087};
    for (int i = 0; i < 7; ++i) {
        点击(w.Command3);
        EXPECT_EQ(w.Command3->text(), "取消新增");
        // The blanks around the name must be trimmed on saving: the first pass stores 类0 without
        // them.
        改为(w.Text3, QStringLiteral(" 类%1 ").arg(i));
        点击(w.Option1[i]);
        点击(w.Command4);
        EXPECT_EQ(类别表().last(), QStringLiteral("类%1|%2|0").arg(i).arg(stored[i]));
        EXPECT_EQ(w.Command3->text(), "新增");
    }
    // The header, the fixture's two categories and the seven new ones make 10 rows. The chooser
    // has no header and so has 9 entries; the legend has 10, because it starts with 产权不明确.
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 10);
    EXPECT_EQ(w.ImageCombo1->count(), 9);
    EXPECT_EQ(w.ImageCombo1->itemText(8), "类6");
    EXPECT_EQ(w.ImageCombo1->itemData(8).toLongLong(), 16761087);
    EXPECT_EQ(w.Label6.size(), 10) << "the legend is rebuilt";
    EXPECT_EQ(w.MSFlexGrid2->Cols(), 4) << "no hidden key column";
    EXPECT_EQ(行文本(*w.MSFlexGrid2, 3, 3), (QStringList{"3", "类0", "", "否"}));
    EXPECT_EQ(颜色值(w.MSFlexGrid2->CellBackColor(3, 2)), 12632319);

    // Duplicate names are allowed; a choice in the chooser colours the box beside it.
    点击(w.Command3);
    改为(w.Text3, "类0");
    点击(w.Option1[1]);
    w.Check2->setChecked(true);
    点击(w.Command4);
    EXPECT_EQ(类别表().last(), "类0|12640511|1");
    选择(w.ImageCombo1, 0);
    EXPECT_EQ(颜色值(w.Picture4->palette().color(QPalette::Window)), 红);
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(SpaceSettingTest, ASaveNeedsANameASwatchAndInEditModeAChosenRow)
{
    执行("INSERT INTO [车位产权类别] ([类别], [颜色], [显示]) VALUES ('灰类', 13421772, 1)");
    auto& w = 打开<CW车位设置New>();
    QTest::mouseClick(w.Label8, Qt::LeftButton);
    const QStringList before = 类别表();
    点击(w.Command3);
    改为(w.Text3, "   ");
    点击(w.Option1[0]);
    点击(w.Command4);
    // The refused save leaves the new mode on. The first press cancels it and the second starts
    // afresh without a chosen swatch, so the next save fails on the colour alone.
    点击(w.Command3);
    点击(w.Command3);
    改为(w.Text3, "新类");
    点击(w.Command4);
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_EQ(消息.消息列表[0].文本, "请输入类别！");
    EXPECT_EQ(消息.消息列表[1].文本, "请选择颜色！");
    for (const auto& m : 消息.消息列表) {
        EXPECT_EQ(m.图标, vbInformation);
        EXPECT_EQ(m.标题, 程序名);
    }
    EXPECT_EQ(类别表(), before);

    // A colour of none of the swatches keeps the swatch chosen before; edit mode updates the row.
    点击格(*w.MSFlexGrid2, 1, 1);
    // This choice is carried over to row 3, since the colour of 灰类 matches no swatch. The save
    // below therefore replaces 13421772 by the value of swatch 4, 16777152.
    点击(w.Option1[4]);
    点击格(*w.MSFlexGrid2, 3, 1);
    EXPECT_EQ(w.Text3->text(), "灰类");
    EXPECT_TRUE(w.Check2->isChecked());
    EXPECT_TRUE(w.Option1[4]->isChecked());
    EXPECT_EQ(w.MSFlexGrid2->ColSel(), w.MSFlexGrid2->Cols() - 1) << "the whole row is highlighted";
    改为(w.Text3, "浅灰类");
    点击(w.Command4);
    EXPECT_EQ(类别表().last(), "浅灰类|16777152|1");
    EXPECT_EQ(类别表().size(), 3);
}

TEST_F(SpaceSettingTest, AfterADeleteNoCategoryIsCurrentAndTheLastDeleteLeavesTheHeader)
{
    auto& w = 打开<CW车位设置New>();
    QTest::mouseClick(w.Label8, Qt::LeftButton);
    点击格(*w.MSFlexGrid2, 1, 1);
    点击(w.Command5);
    EXPECT_EQ(类别表(), QStringList{QStringLiteral("绿类|%1|0").arg(绿)});
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(w.Text3->text(), "");
    EXPECT_EQ(w.Label6.size(), 3) << "the legend keeps the deleted category until the next save";
    // Name and swatch are both given, so the save lacks nothing but a current category. The row
    // that is left must not be changed in place of the deleted one.
    改为(w.Text3, "改名");
    点击(w.Option1[0]);
    点击(w.Command4);
    EXPECT_EQ(类别表(), QStringList{QStringLiteral("绿类|%1|0").arg(绿)}) << "a save right after a delete writes nothing";
    点击(w.Command5);
    EXPECT_EQ(类别表().size(), 1) << "nor does a second delete";

    点击格(*w.MSFlexGrid2, 1, 1);
    点击(w.Command5);
    EXPECT_TRUE(类别表().isEmpty());
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 1);
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(SpaceSettingTest, ARenamedCategorysSpacesDrawWhiteNextTime)
{
    车位("A", "003", "红类");
    auto& w = 打开车库(0);
    QTest::mouseClick(w.Label8, Qt::LeftButton);
    点击格(*w.MSFlexGrid2, 1, 1);
    改为(w.Text3, "新红类");
    点击(w.Command4);
    // Spaces store their category by name and a rename does not reach them. On the next redraw 红类
    // matches no category, so the cell is left white.
    EXPECT_EQ(读取值("SELECT [产权类别] FROM [车位说明表]").toString(), "红类");
    EXPECT_EQ(格(*w.MSFlexGrid1, 0, 2), QStringLiteral("003@%1").arg(红)) << "until the map is drawn again";
    点击项(w.Combo1_1, 0);
    EXPECT_EQ(格(*w.MSFlexGrid1, 0, 2), "003");
}

// ---- a click on a map cell ----

class SpacePopUpTest : public SpaceSettingTest {
protected:
    // ID of space 003, which has a value in every column the pop-up and the panel fields show.
    // Space 020 is its counterpart, with NULLs and with values that are in no list.
    qint64 满 = 0;
    void SetUp() override
    {
        SpaceSettingTest::SetUp();
        执行("INSERT INTO [车型] ([车型]) VALUES ('轿车'), ('卡车')");
        // TC1 is the beginning of TC12, so a look-up by prefix could pick the wrong entry for a
        // space that stores TC12.
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC1', '月租', '停车收费'), ('TC12', '管理费', '停车收费')");
        满 = 插入取标识("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [车位名称], [车型], [产权类别], [自用], [位置说明], "
                        "[收费标准], [收费项目], [费用], [产权人], [ZH_ID], [车牌号], [联系电话], [购买时间], [计费日期], [产权人ID], [Sc]) "
                        "VALUES ('01', 'A', '003', '角落', '卡车', '红类', 1, '电梯口', 250.5, 'TC12', 80, '王芳', 77, '沪A1', '138', "
                        "'2024-03-01 00:00:00', '2024-04-01 08:30:00', 41, 0)");
        插入取标识("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [车型], [产权类别], [收费标准], [收费项目], [Sc]) "
                   "VALUES ('01', 'A', '020', '无此车型', '绿类', 0, 'TC9', 0)");
        执行("UPDATE [车位说明表] SET [自用] = NULL, [收费标准] = NULL WHERE [车位编号] = '020'");
    }
};

TEST_F(SpacePopUpTest, ACellWithASpaceRowShowsItAndLoadsEveryFieldAndKey)
{
    auto& w = 打开车库(0);
    点击格(*w.MSFlexGrid1, 0, 2);
    ASSERT_TRUE(w.Picture1->isVisible());
    EXPECT_EQ(w.Text2->toPlainText(), "编号:003\n名称:角落\n车型:卡车\n产权类别:红类\n产权人:王芳\n自用车位:是");
    EXPECT_EQ((QStringList{w.Text1[0]->text(), w.Text1[1]->text(), w.Text1[2]->text(), w.Text1[3]->text()}),
              (QStringList{"003", "电梯口", "角落", "250.5"}));
    EXPECT_EQ(w.Combo2->currentText(), "卡车");
    EXPECT_EQ(w.ImageCombo1->currentText(), "红类");
    EXPECT_EQ(颜色值(w.Picture4->palette().color(QPalette::Window)), 红);
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_EQ(w.Combo3->currentText(), "TC12 管理费") << "the item whose code is the stored one, not one it starts with";
    // A date at midnight is shown without a time, as 2024/3/1, while 08:30 stays visible as
    // 8:30:00. The amount is unformatted here.
    EXPECT_EQ((QStringList{w.Text4->text(), w.Text6->text(), w.Text5->text(), w.Text7->text(), w.Text8->text(), w.Text13->text()}),
              (QStringList{"80", "王芳", "沪A1", "2024/3/1", "2024/4/1 8:30:00", "138"}));
    EXPECT_EQ(w.所选车位.车位ID, 满);
    EXPECT_EQ(w.所选车位.产权人ID, 41);
    EXPECT_EQ(w.所选车位.载入产权人, "王芳");
    EXPECT_EQ(w.所选车位.载入联系电话, "138");
    EXPECT_EQ(w.所选车位.业主ZH_ID, 0);
    EXPECT_TRUE(w.Image1->isVisible());
    EXPECT_EQ(w.Image1->文字(), "003");
    EXPECT_EQ(w.Image1->size(), QSize(缇转像素(600), 缇转像素(600)));
    EXPECT_FALSE(w.Picture8->isVisible());
}

TEST_F(SpacePopUpTest, ACellWithoutASpaceRowStartsANewSpace)
{
    auto& w = 打开车库(0);
    // The filled space is clicked first, so a field that is not cleared would still show its
    // values. The rate is the exception and keeps 250.5.
    点击格(*w.MSFlexGrid1, 0, 2);
    const struct { int r, c; const char* text; const char* number; } cases[] = {
        {0, 5, "编号:\n名称:", "006"},
        {1, 8, "编号:\n名称:", ""},  // past the capacity
    };
    for (const auto& c : cases) {
        点击格(*w.MSFlexGrid1, c.r, c.c);
        EXPECT_EQ(w.Text2->toPlainText(), c.text) << c.r << ',' << c.c;
        EXPECT_EQ(w.Text1[0]->text(), c.number);
        EXPECT_EQ(w.Text1[3]->text(), "250.5") << "the rate shown before stays";
        for (QLineEdit* t : {w.Text1[1], w.Text1[2], w.Text4, w.Text5, w.Text6, w.Text7, w.Text8, w.Text12, w.Text13})
            EXPECT_EQ(t->text(), "") << t->objectName().toStdString();
        EXPECT_EQ(w.Combo2->currentIndex(), -1);
        EXPECT_EQ(w.Combo3->currentIndex(), -1);
        EXPECT_FALSE(w.Check1->isChecked());
        EXPECT_EQ(w.所选车位.车位ID, 0);
        EXPECT_EQ(w.所选车位.产权人ID, 0);
        EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
        EXPECT_EQ(w.Command8->text(), "取消");
    }
}

TEST_F(SpacePopUpTest, NullsAndValuesMissingFromTheListsLeaveNoChoice)
{
    auto& w = 打开车库(0);
    点击格(*w.MSFlexGrid1, 1, 2);
    EXPECT_EQ(w.Text2->toPlainText(), "编号:020\n名称:\n车型:无此车型\n产权类别:绿类\n产权人:\n自用车位:否");
    // A space row with a NULL rate shows 0, unlike a cell without a row, where the rate shown
    // before stays.
    EXPECT_EQ(w.Text1[3]->text(), "0");
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_EQ(w.Combo2->currentIndex(), -1);
    EXPECT_EQ(w.Combo3->currentIndex(), -1) << "TC9 is no item, although TC12 does not start with it either";
}

TEST_F(SpacePopUpTest, AGarageWithoutSpacesAndTheNamesShownOnTheMap)
{
    执行("DELETE FROM [车位说明表]");
    auto& w = 打开车库(0);
    // Without spaces there is a single record, while the map still has its 34 cells. The click on
    // the fifth cell therefore goes past the end of the records and has to fall back on the cell's
    // text.
    ASSERT_EQ(w.车位图记录表.size(), 1);
    点击格(*w.MSFlexGrid1, 0, 4);
    EXPECT_EQ(w.Text2->toPlainText(), "编号:005\n名称:") << "beyond the records the cell's text is shown";

    执行("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [车位名称], [Sc]) VALUES ('01', 'A', '004', '四号', 0)");
    // Switching to names also draws the map again, which brings in the row inserted just before.
    w.Check4->click();
    点击格(*w.MSFlexGrid1, 0, 3);
    EXPECT_EQ(w.Image1->文字(), "四号") << "the marker prints what the cell shows";
    EXPECT_EQ(w.Text1[0]->text(), "004") << "the look-up uses the number";
    EXPECT_EQ(w.Text2->toPlainText().section('\n', 0, 1), "编号:004\n名称:四号");
}

TEST_F(SpacePopUpTest, ThePopUpOpensBelowAndLeftAlignedUnlessThereIsNoRoom)
{
    // 170 spaces fill ten rows of 17, so a cell can lie low enough to leave no room for the pop-up
    // below it.
    执行("UPDATE [车库名] SET [容量] = 170 WHERE [车库编号] = 'A'");
    auto& w = 打开车库(0);
    const FlexGrid& g = *w.MSFlexGrid1;
    ASSERT_EQ(g.Cols(), 17);
    // Gives the cell in window coordinates: the grid's position, the frame, and the cell's place
    // in the viewport, which takes scrolling into account.
    const auto cell = [&](int r, int c) {
        return QRect(g.x() + g.columnViewportPosition(c) + g.frameWidth(), g.y() + g.rowViewportPosition(r) + g.frameWidth(),
                     g.columnWidth(c), g.rowHeight(r));
    };
    // Cell (0, 0) has room below and to the right. Row 4 leaves too little below, so the pop-up
    // goes above; column 16 is the last, so it lines up with the cell's right edge.
    const struct { int r, c; bool above, rightAligned; } cases[] = {{0, 0, false, false}, {4, 2, true, false}, {1, 16, false, true}};
    for (const auto& c : cases) {
        点击格(*w.MSFlexGrid1, c.r, c.c);
        const QRect p = w.Picture1->geometry(), at = cell(c.r, c.c);
        if (c.above) EXPECT_EQ(p.bottom() + 1, at.top()) << c.r << ',' << c.c;
        else EXPECT_EQ(p.top(), at.bottom() + 1) << c.r << ',' << c.c;
        if (c.rightAligned) EXPECT_EQ(p.right(), at.right()) << c.r << ',' << c.c;
        else EXPECT_EQ(p.left(), at.left()) << c.r << ',' << c.c;
        EXPECT_EQ(w.Image1->geometry(), at);
    }
}

TEST_F(SpacePopUpTest, AFailedReadIsReportedAndShowsNoPopUp)
{
    auto& w = 打开车库(0);
    // Renamed after the map is drawn, so the failing read is the one the click makes. 车位ID must
    // then stay 0 and not take the ID of the clicked space.
    执行("ALTER TABLE [车位说明表] RENAME TO [旧车位]");
    点击格(*w.MSFlexGrid1, 0, 2);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_FALSE(w.Picture1->isVisible());
    EXPECT_EQ(w.所选车位.车位ID, 0);
}
