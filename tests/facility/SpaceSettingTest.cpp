#include "common/SpaceMap.h"
#include "facility/CW车位设置New.h"
#include "platform/Color.h"
#include "platform/Twips.h"
#include "tests/facility/FacilityFixture.h"

#include <QTest>

namespace {
const QColor 白 = Qt::white;
constexpr qint64 红 = 12632319, 绿 = 12648384;

// A cell as the user sees it: its text and, when not white, "@" and its colour value.
QString 格(const FlexGrid& g, int r, int c)
{
    const QColor back = g.CellBackColor(r, c);
    return g.TextMatrix(r, c) + (back == 白 ? QString() : QStringLiteral("@%1").arg(颜色值(back)));
}
}  // namespace

// Office 01 (1001's department D01) with garages A (25 spaces), B (sc 1), C (no capacity);
// office 002 of D01; office 03 of D02, authorised to 1001. Categories 红类 and 绿类.
class SpaceSettingTest : public 设施测试 {
protected:
    void SetUp() override
    {
        设施测试::SetUp();
        执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号]) VALUES ('01', '绿洲', 'D01'), ('002', '东苑', 'D01'), "
             "('03', '滨江', 'D02')");
        执行("INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES ('1001', '03')");
        车库("01", "A", "甲库", 25, "A-");
        车库("01", "C", "丙库", 0, 空值);
        车库("01", "B", "乙库", 10, 空值, 1);
        执行("INSERT INTO [车位产权类别] ([类别], [颜色], [显示]) VALUES ('红类', ?, 1), ('绿类', ?, 0)", {红, 绿});
    }

    static void 车库(const QString& office, const QString& code, const QString& name, int capacity, const QVariant& prefix, int sc = 0)
    {
        执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [车位编号字], [Sc]) VALUES (?, ?, ?, ?, ?, ?)",
             {office, code, name, capacity, prefix, sc});
    }
    static qint64 车位(const QString& garage, const QString& number, const QVariant& category, const QVariant& name = 空值)
    {
        return 插入取标识("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [产权类别], [车位名称], [Sc]) "
                          "VALUES ('01', ?, ?, ?, ?, 0)",
                          {garage, number, category, name});
    }

    // Opens the window with a map 10 500 twips wide and chooses office 01 and a garage.
    CW车位设置New& 打开车库(int garage)
    {
        auto& w = 打开<CW车位设置New>();
        选择(w.Combo1_0, 0);
        const int frame = 2 * w.MSFlexGrid1->frameWidth();
        w.MSFlexGrid1->resize(缇转像素(10500) + frame, 缇转像素(3000) + frame);
        点击项(w.Combo1_1, garage);
        return w;
    }
};

TEST_F(SpaceSettingTest, TheMapNumbersItsCellsAndPaintsTheSpacesInTheirCategoryColours)
{
    const qint64 s3 = 车位("A", "003", "红类");
    const qint64 s30 = 车位("A", "030", "绿类", "角落");
    车位("A", "012", "无此类");
    车位("A", "020", 空值);
    auto& w = 打开车库(0);
    const FlexGrid& g = *w.MSFlexGrid1;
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

TEST_F(SpaceSettingTest, TheGarageIsTakenByItsListPositionNotItsText)
{
    车位("A", "001", "红类");
    auto& w = 打开<CW车位设置New>();
    选择(w.Combo1_0, 0);
    EXPECT_EQ(w.车库编号表, (QStringList{"A", "B", "C"}));
    w.Combo1_1->item(0)->setText("[C] 丙库");
    点击项(w.Combo1_1, 0);
    EXPECT_EQ(w.车库容量, 25);
}

TEST_F(SpaceSettingTest, OfficesAreTheOwnDepartmentsShorterCodesFirstOrAllWithTheSpecialRight)
{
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
    执行("DELETE FROM [车位产权类别] WHERE [类别] = '红类'");
    w.显示产权颜色();
    EXPECT_EQ(legend(), (QStringList{"产权不明确", QStringLiteral("绿类@%1").arg(绿)}));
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
    EXPECT_EQ(w.MonthView1->geometry().bottom() + 1 + 缇转像素(15), w.Text7->mapTo(&w, QPoint(0, 0)).y())
        << "15 twips above the field";
    EXPECT_EQ(w.MonthView1->x(), w.Text7->mapTo(&w, QPoint(0, 0)).x());
    点击(w.Command12);
    EXPECT_FALSE(w.MonthView1->isVisible()) << "a second press closes it";
    EXPECT_EQ(w.Text7->text(), "2025-03-04");

    点击(w.Command13);
    EXPECT_EQ(w.MonthView1->selectedDate(), 测试时刻().date()) << "an empty field opens on today";
    w.MonthView1_DateClick(QDate(2026, 1, 9));
    EXPECT_EQ(w.Text8->text(), "2026-01-09");
    EXPECT_FALSE(w.MonthView1->isVisible());

    w.Text12->setText("2024-01-01");
    点击(w.Command18);
    EXPECT_EQ(w.MonthView1->selectedDate(), 测试时刻().date()) << "结账日期 always opens on today";
    w.日历目标 = 5;
    w.MonthView1_DateClick(QDate(2026, 2, 1));
    EXPECT_EQ(w.Text12->text(), "2024-01-01") << "another target writes nothing";
    EXPECT_EQ(w.Text7->text(), "2025-03-04");
    EXPECT_EQ(w.Text8->text(), "2026-01-09");
    EXPECT_FALSE(w.MonthView1->isVisible());
}

TEST_F(SpaceSettingTest, TheMapAndTheRecordListFollowTheWindow)
{
    auto& w = 打开<CW车位设置New>();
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
    w.Picture8->setEnabled(false);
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
    QMouseEvent move(QEvent::MouseMove, QPointF(25, 15), w.Picture8->mapToGlobal(QPointF(25, 15)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.Picture8, &move);
    QTest::mouseRelease(w.Picture8, Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_EQ(w.Picture8->pos(), start + QPoint(20, 10));
}
