/*
 * Checks the window around the registration panel: what loading fills in, how the office and
 * garage choices fill, empty and redraw it, how it is laid out, and where focus goes when panels
 * close. The tests set login data, rights and extra rows before opening the window, because
 * loading reads them once. They then act through the same controls a user would, or call a handler
 * directly, and read the widgets back. Choosing an office fills the garage list, and choosing a
 * garage draws the map, so helpers follow that order.
 */
#include "common/Connection.h"
#include "facility/CW车位设置New.h"
#include "platform/Twips.h"
#include "tests/registration/RegistrationFixture.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

class RegistrationFrameTest : public 登记测试 {
protected:
    // The item data of a combo's items.
    static QStringList 数据(const QComboBox* combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemData(i).toString();
        return out;
    }
};

TEST_F(RegistrationFrameTest, LoadListsTheOfficesFeeItemsVehicleTypesAndAmountsAndSetsUpTheGrids)
{
    // The NULL type is expected as an empty first item, followed by the others in sorted order and
    // not in the order of insertion.
    执行("INSERT INTO [车型] ([车型]) VALUES ('轿车'), (NULL), ('货车')");
    // These rows feed the amount list of Combo4: 300 and "300.0" are one amount and give one item,
    // the ended fee of 280 still counts, and the NULL amount adds nothing. The registrations 1 to
    // 3 themselves need not exist for this.
    收费(1, "TC1", 300);
    收费(2, "TC1", "300.0");
    收费(2, "TC2", 150.5);
    收费(3, "TC9", 280, "2024-01-31 00:00:00");
    收费(3, "TC2", 空值);
    // Set before the window opens, since the status bar is expected to show these names right
    // after loading.
    登录信息.姓名 = "张敏";
    登录信息.职能部门名称 = "绿洲管理处";
    登录信息.岗位名称 = "主任";
    auto& w = 打开<CW定期车位登记>();

    EXPECT_EQ(项(w.Combo2[0]), (QStringList{"01 绿洲", "02 东苑", "04 旧城", "03 滨江"}))
        << "the own department's offices, ended ones too, then the authorised ones";
    EXPECT_EQ(数据(w.Combo2[0]), (QStringList{"01", "02", "04", "03"}));
    EXPECT_EQ(w.Combo2[0]->currentIndex(), -1);
    EXPECT_EQ(w.Combo2[1]->count(), 0);
    EXPECT_FALSE(w.Command10->isEnabled());
    EXPECT_FALSE(w.Command3->isEnabled());

    // TC9 has ended and WY01 is of another fee kind, so both are left out. TC2 was inserted first
    // but comes second, which shows the sorting by code.
    EXPECT_EQ(列表文本(w.List2), (QStringList{"月租", "管理费"}));
    QStringList codes;
    for (int i = 0; i < w.List2->count(); ++i) codes << w.List2->item(i)->data(Qt::UserRole).toString();
    EXPECT_EQ(codes, (QStringList{"TC1", "TC2"}));
    EXPECT_EQ(项(w.Combo1), (QStringList{"", "货车", "轿车"}));
    EXPECT_EQ(项(w.Combo4), (QStringList{"全部", "150.50", "280.00", "300.00"}));
    EXPECT_EQ(w.Combo4->currentIndex(), 0);
    EXPECT_FALSE(w.Combo4->itemData(0).isValid()) << "全部 filters nothing";
    // Amounts count in ten-thousandths, so 150.50 is 1505000.
    EXPECT_EQ(w.Combo4->itemData(1).value<金额>(), 金额::从万分(1505000)) << "each amount item carries its amount";
    EXPECT_EQ(w.DTPicker1->date(), 测试时刻().date());

    // The last number tells how many columns at the right end have width 0. With 9 columns and 1
    // hidden, only column 8 must be zero; with 0 hidden, no column may be.
    const struct { FlexGrid* grid; int cols, hidden; } grids[] = {
        {w.MSFlexGrid1, 16, 0}, {w.MSFlexGrid3, 3, 0}, {w.MSFlexGrid6, 9, 1}, {w.MSFlexGrid7, 9, 1}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.grid->objectName().toStdString());
        ASSERT_EQ(g.grid->Cols(), g.cols);
        for (int c = 0; c < g.cols; ++c) {
            EXPECT_EQ(g.grid->FixedAlignment(c), flexAlignCenterCenter);
            EXPECT_EQ(g.grid->ColWidth(c) == 0, c >= g.cols - g.hidden) << c;
        }
    }
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 12).trimmed(), "收费金额");
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(0, 1).trimmed(), "项目");

    QStringList bar;
    for (int i = 1; i <= w.StatusBar1->PanelCount(); ++i) bar << w.StatusBar1->Panels(i)->text();
    // The last two of the nine panels are dropped, so their texts are not compared; only their
    // presence is checked through the count.
    bar.removeLast();
    bar.removeLast();
    EXPECT_EQ(bar, (QStringList{"操作员", "张敏", "部门", "绿洲管理处", "岗位", "主任", ""}));
    EXPECT_EQ(w.StatusBar1->PanelCount(), 9);
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(RegistrationFrameTest, WithTheSpecialRightEveryOfficeIsListedByCode)
{
    // The right must be set before loading. It replaces the grouping by department with plain code
    // order, so 03 of the other department moves ahead of 04.
    专项审核权限 = true;
    auto& w = 打开<CW定期车位登记>();
    EXPECT_EQ(数据(w.Combo2[0]), (QStringList{"01", "02", "03", "04"}));
}

TEST_F(RegistrationFrameTest, ADatabaseErrorWhileLoadingIsShownAndTheWindowStaysOpen)
{
    // Loading reads the offices before it reaches this table, which is why four offices are still
    // listed after the error.
    执行("DROP TABLE [车型]");
    auto& w = 打开<CW定期车位登记>();
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误 (")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(消息.消息列表[0].标题, "");
    EXPECT_TRUE(窗体已加载<CW定期车位登记>());
    EXPECT_EQ(w.Combo2[0]->count(), 4) << "what was read before the error stays";
}

TEST_F(RegistrationFrameTest, TheOfficeChoosesTheUserTypesByItsCommercialFlag)
{
    const QStringList residential{"本小区业户", "本小区租赁户", "非小区业户"}, commercial{"本管理处客户", "本管理处车主"};
    // The office number is a position in the list 01, 02, 04, 03, so 3 is office 03, whose flag is
    // NULL. NULL counts as commercial here.
    const struct { int office; QStringList types; } cases[] = {
        {0, residential},  // 商用物业 0
        {1, commercial},   // 1
        {3, commercial},   // NULL
    };
    auto& w = 打开<CW定期车位登记>();
    for (const auto& c : cases) {
        // A type is selected first, so that the -1 below can only come from the office choice
        // resetting the list. In the first pass the list is still empty.
        w.Combo3->setCurrentIndex(0);
        选择(w.Combo2[0], c.office);
        EXPECT_EQ(项(w.Combo3), c.types) << c.office;
        EXPECT_EQ(w.Combo3->currentIndex(), -1);
    }
}

TEST_F(RegistrationFrameTest, GaragesAreListedShorterCodesFirstWithTheirRecordsEvenWithANullApproval)
{
    auto& w = 打开<CW定期车位登记>();
    选择(w.Combo2[0], 0);
    // Length goes before text: 10 would sort ahead of 9 as plain text, but here it follows the
    // one-character codes. Garage B is listed although its sc is 1.
    EXPECT_EQ(项(w.Combo2[1]), (QStringList{"[9] 九号库", "[A] 甲库", "[B] 乙库", "[10] 十号库"}));
    EXPECT_EQ(w.Combo2[1]->currentIndex(), -1);
    EXPECT_EQ(w.当前车库(), nullptr);
    // Each item carries its garage's ID, which finds the garage's record.
    QStringList codes;
    for (int i = 0; i < 4; ++i) {
        w.Combo2[1]->setCurrentIndex(i);
        const 车库记录* g = w.当前车库();
        ASSERT_TRUE(g) << i;
        EXPECT_EQ(w.Combo2[1]->itemData(i).toLongLong(), g->ID);
        codes << g->车库编号;
    }
    EXPECT_EQ(codes, (QStringList{"9", "A", "B", "10"}));
    w.Combo2[1]->setCurrentIndex(1);
    const 车库记录& a = *w.当前车库();
    EXPECT_EQ((QStringList{a.车库编号, a.收费项目, QString::number(a.主管审批), a.无固定车位收费标准.格式化()}),
              (QStringList{"A", "TC1", "1", "150.00"}));
    w.Combo2[1]->setCurrentIndex(2);
    const 车库记录& b = *w.当前车库();
    // The NULL item reads as empty text and the NULL approval as 0, so a garage with such columns
    // still yields a complete record.
    EXPECT_EQ((QStringList{b.车库编号, b.收费项目, QString::number(b.主管审批), b.无固定车位收费标准.格式化()}),
              (QStringList{"B", "", "0", "0.00"}));
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(RegistrationFrameTest, AnOfficeChoiceEmptiesTheMapAndTheFieldsAndDisablesTheButtons)
{
    车位("001");
    auto& w = 打开车库();
    ASSERT_TRUE(w.Command10->isEnabled());
    ASSERT_TRUE(w.Command3->isEnabled());
    // Filled and shown beforehand, so that what is empty or hidden afterwards was changed by the
    // office choice and was not so from the start.
    for (QLineEdit* t : w.Text1) t->setText("x");
    w.Combo3->setCurrentIndex(1);
    w.Picture1->show();
    w.Image1->show();
    w.Picture4->show();

    选择(w.Combo2[0], 1);  // 东苑, without garages
    EXPECT_EQ(w.Combo2[1]->count(), 0);
    EXPECT_TRUE(w.车库表.isEmpty());
    EXPECT_EQ(w.当前车库(), nullptr);
    // The emptied map is a single blank cell and not a grid without cells. The record array keeps
    // one entry to match it.
    EXPECT_EQ((QList<int>{w.MSFlexGrid2->Rows(), w.MSFlexGrid2->Cols()}), (QList<int>{1, 1}));
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(0, 0), "");
    EXPECT_FALSE(w.Command10->isEnabled());
    EXPECT_FALSE(w.Command3->isEnabled());
    EXPECT_EQ(w.Text1[0]->text(), "x") << "the permit number stays";
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(w.Text1[i]->text(), "") << i;
    EXPECT_EQ(w.Combo3->currentIndex(), -1);
    for (QWidget* panel : std::initializer_list<QWidget*>{w.Picture1, w.Image1, w.Picture4}) EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(w.车位记录数组.size(), 1);
}

TEST_F(RegistrationFrameTest, ChoosingTheSameGarageAgainRedrawsTheMapAndClosesTheInformationPanel)
{
    auto& w = 打开车库();
    // Garage A has 25 places, so its map numbers the fifth cell 005 even while no space is stored
    // for it. The colour tells the two states apart.
    EXPECT_EQ(格(w, 0, 4), "005@窗");
    车位("005");
    w.Picture1->show();
    // The argument 1 stands for the garage list, not for a garage. The choice itself is unchanged;
    // the call makes the window read the spaces again.
    w.Combo2_Click(1);
    EXPECT_EQ(格(w, 0, 4), "005@青");
    EXPECT_FALSE(w.Picture1->isVisible());
}

TEST_F(RegistrationFrameTest, EveryChoiceReopensTheSharedConnectionForEveryWindow)
{
    auto& w = 打开车库();
    ASSERT_TRUE(数据库连接().isOpen());
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车库名]").toInt(), 4) << "the reopened connection serves the next window";

    // A connection that cannot be reopened stops the choice with its message.
    关闭数据库连接();
    ASSERT_TRUE(QFile::rename(数据库文件, 数据库文件 + ".moved"));
    // Position 3 is another office. Had the choice gone on, the garage list would no longer hold
    // the four garages of office 01.
    点选(w, 0, 3);
    ASSERT_EQ(消息.消息列表.size(), 1) << 消息.文本().join('\n').toStdString();
    EXPECT_TRUE(消息.文本()[0].startsWith("错误信息：数据库文件不存在")) << 消息.文本()[0].toStdString();
    EXPECT_EQ(w.Combo2[1]->count(), 4) << "the garages of the office before are still listed";
    EXPECT_TRUE(w.Command10->isEnabled());

    // With the file back, an ordinary choice is enough to recover; the window does not have to be
    // opened again.
    ASSERT_TRUE(QFile::rename(数据库文件 + ".moved", 数据库文件));
    点选(w, 0, 0);
    EXPECT_TRUE(数据库连接().isOpen());
    EXPECT_EQ(w.Combo2[1]->count(), 4);
}

TEST_F(RegistrationFrameTest, ResizingLaysOutTheMapPanelsAndButtons)
{
    auto& w = 打开<CW定期车位登记>();
    // Two sizes are used so that fixed positions which happen to suit one of them cannot pass.
    for (const QSize size : {QSize(1100, 600), QSize(1400, 900)}) {
        w.resize(size);
        const int bar = w.StatusBar1->height();
        const QRect map = w.MSFlexGrid2->geometry();
        EXPECT_EQ(map.width(), size.width() - 2 * map.x());
        // QRect::bottom() is the last row inside the rectangle, y + height - 1, so 1 is added to
        // get the edge. The same holds for right() below.
        EXPECT_EQ(map.bottom() + 1, size.height() - bar - 缇转像素(60));
        EXPECT_EQ(w.StatusBar1->geometry().bottom() + 1, size.height());
        EXPECT_EQ(w.Picture3->geometry().center(), QRect(QPoint(), size).center());
        EXPECT_EQ(w.Picture6->geometry().center(), QRect(QPoint(), size).center());
        EXPECT_EQ(w.Command9->x(), w.Command3->geometry().right() + 1 + 缇转像素(90));
        EXPECT_EQ(w.Command9->y(), w.Command3->y());
        EXPECT_EQ(w.Picture4->geometry(), QRect(0, 0, size.width(), size.height() - bar - 缇转像素(30)));
        // The controls inside the panel are placed within its frame, so the inner rectangle is the
        // measure here, not the panel's full width.
        const QRect inner = w.Picture4->contentsRect();
        EXPECT_EQ(w.MSFlexGrid1->width(), inner.width() - 2 * w.MSFlexGrid1->x());
        EXPECT_EQ(w.Command11->geometry().right() + 1, inner.width() - 缇转像素(400));
    }
}

TEST_F(RegistrationFrameTest, TheTopRowsOfControlsDoNotOverlap)
{
    auto& w = 打开<CW定期车位登记>();
    // Listed from left to right and from top to bottom; the checks below depend on this order.
    const QList<QWidget*> rows[] = {
        {w.Label3[0], w.Combo2[0], w.Label3[1], w.Combo2[1], w.Label3[5], w.Text5, w.Check2, w.Command10, w.Command3, w.Command9},
        {w.Label2[0], w.Label2[1], w.Label2[2], w.Label2[3], w.Label2[4], w.Label3[4]},
        {w.Label4[0], w.Label4[1]},
    };
    int bottom = 0;
    for (const auto& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            // A control narrower than its minimum size hint would cut off its text.
            EXPECT_GE(row[i]->width(), row[i]->minimumSizeHint().width()) << row[i]->objectName().toStdString();
            EXPECT_GT(row[i]->y(), bottom) << row[i]->objectName().toStdString();
            if (i > 0) {
                EXPECT_GT(row[i]->x(), row[i - 1]->geometry().right()) << row[i]->objectName().toStdString();
            }
        }
        // The first control stands for the whole row: the next row must begin below its bottom
        // edge.
        bottom = row[0]->geometry().bottom();
    }
    EXPECT_GT(w.MSFlexGrid2->y(), bottom);
}

TEST_F(RegistrationFrameTest, ClosingThePanels)
{
    auto& w = 打开车库();
    // The registration panel: the map and the lists come back, the information panel only when
    // it stood beside a cell.
    for (const bool beside : {false, true}) {
        // The close picture and Command1[2] must behave alike, so both go through the same steps.
        for (QWidget* closer : std::initializer_list<QWidget*>{w.Image2[0], w.Command1[2]}) {
            w.信息窗在格旁 = beside;
            // Hidden beforehand, so that a visible information panel afterwards was brought back
            // by the closing and did not simply stay.
            w.Picture1->hide();
            w.Picture3->show();
            // Imitates the state an open registration panel leaves behind, with map and lists
            // locked; closing has to unlock them.
            for (QWidget* c : std::initializer_list<QWidget*>{w.MSFlexGrid2, w.Combo2[0], w.Combo2[1]}) c->setEnabled(false);
            QTest::mouseClick(closer, Qt::LeftButton);
            EXPECT_FALSE(w.Picture3->isVisible());
            EXPECT_TRUE(w.MSFlexGrid2->isEnabled() && w.Combo2[0]->isEnabled() && w.Combo2[1]->isEnabled());
            EXPECT_EQ(w.Picture1->isVisible(), beside) << closer->objectName().toStdString();
        }
    }
    // The information panel and the marker.
    w.Picture1->show();
    w.Image1->show();
    点击(w.Command7);
    EXPECT_FALSE(w.Picture1->isVisible() || w.Image1->isVisible());
    w.Picture1->show();
    w.Image1->show();
    QTest::mouseClick(w.Picture2, Qt::LeftButton);
    EXPECT_FALSE(w.Picture1->isVisible() || w.Image1->isVisible());
    // The fee copy gives the registration panel back.
    w.Picture3->show();
    // While the fee copy is open the registration panel is visible but disabled. Closing the copy
    // must enable it again without hiding it.
    w.Picture3->setEnabled(false);
    w.Picture6->show();
    QTest::mouseClick(w.Picture7, Qt::LeftButton);
    EXPECT_FALSE(w.Picture6->isVisible());
    EXPECT_TRUE(w.Picture3->isEnabled());

    点击(w.Command9);
    // A widget given to deleteLater lives until its deferred delete event is handled. Sending
    // those events here removes the window before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(窗体已加载<CW定期车位登记>());
    EXPECT_TRUE(工作区->subWindowList().isEmpty()) << "退出 closes the frame too";
}

TEST_F(RegistrationFrameTest, ClosingTheRegistrationPanelKeepsItsWindowActiveBesideAnotherWindow)
{
    车位("001");
    // Where the focus was when the panel closed: the save or cancel button just pressed (after a
    // change, a new registration or the settlement hand-over), a field; closed by its button or its
    // close picture; the space window opened after or before this one.
    for (const int focus : {0, 3, -1}) {
        for (const bool byButton : {true, false}) {
            for (const bool spacesLater : {true, false}) {
            for (const bool away : {false, true}) {
            SCOPED_TRACE(testing::Message() << focus << " " << byButton << " " << spacesLater << " " << away);
            if (!spacesLater) 打开<CW车位设置New>();
            auto& w = 打开车库();
            if (spacesLater) {
                打开<CW车位设置New>();
                // Opening the space window second puts it in front, so the registration window is
                // called up again and both orders start with it active.
                打开<CW定期车位登记>();
            }
            // hasFocus is true only inside the active window, so the work area is activated and
            // the events handled before focus is checked.
            工作区->activateWindow();
            QApplication::processEvents();
            点击格(*w.MSFlexGrid2, 0, 0);
            点击(w.Command6);
            ASSERT_TRUE(w.Picture3->isVisible());
            QWidget* focused = focus >= 0 ? static_cast<QWidget*>(w.Command1[focus]) : w.Text1[1];
            // A hidden widget cannot take the focus, and Command1[3] is not shown in every state
            // of the panel.
            focused->show();
            focused->setFocus();
            ASSERT_TRUE(focused->hasFocus());
            // Another top-level window active while the panel closes, as the settlement window
            // was just before; the work area is activated again after.
            QWidget other;
            // Declared inside the loop, so it is gone at the end of the pass and cannot stay
            // active into the next one.
            if (away) {
                other.show();
                other.activateWindow();
                QApplication::processEvents();
            }
            if (byButton) 点击(w.Command1[2]);
            else QTest::mouseClick(w.Image2[0], Qt::LeftButton);
            QApplication::processEvents();
            if (away) {
                other.hide();
                // The panel closed while another window was active. Only after this activation can
                // it be seen which subwindow and which control get the focus back.
                工作区->activateWindow();
                QApplication::processEvents();
            }
            EXPECT_FALSE(w.Picture3->isVisible());
            ASSERT_NE(工作区->activeSubWindow(), nullptr);
            // With its focused control hidden, the work area could fall back to the other
            // subwindow; the registration window must stay the active one.
            EXPECT_EQ(工作区->activeSubWindow()->widget(), &w);
            EXPECT_TRUE(w.MSFlexGrid2->hasFocus()) << "the map takes the focus the panel had";
            // Both windows are closed and really deleted, so that the next pass creates them
            // afresh in its own order.
            工作区->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            }
        }
    }
}

TEST_F(RegistrationFrameTest, InASmallWorkAreaTheWindowScrollsAndAnOpenPanelTakesTheListsWidthAgain)
{
    // Smaller than the windows need, so their controls can be reached only by scrolling.
    工作区->resize(700, 450);
    auto& other = 打开<CW车位设置New>();
    ASSERT_TRUE(滚动到(other.Command10));
    // The area is left scrolled, and the check after it makes sure that the first window has
    // really moved. Otherwise the new window's position at the corner would prove nothing.
    工作区->verticalScrollBar()->setValue(工作区->verticalScrollBar()->maximum());
    ASSERT_NE(other.parentWidget()->pos(), QPoint());
    auto& w = 打开车库();
    EXPECT_EQ(w.parentWidget()->pos(), QPoint()) << "opens at its top left corner";
    for (QWidget* c : std::initializer_list<QWidget*>{w.Command10, w.Command3, w.Command9}) {
        EXPECT_TRUE(滚动到(c)) << c->objectName().toStdString();
    }
    点击(w.Command3);
    ASSERT_TRUE(w.Picture3->isVisible());
    // Taken while the area is small, as the measure for the growth after the resize.
    const int small = w.Picture3->width();
    for (QWidget* c : std::initializer_list<QWidget*>{w.Image2[0], w.Command1[2], static_cast<QWidget*>(w.MSFlexGrid6)}) {
        EXPECT_TRUE(滚动到(c)) << c->objectName().toStdString();
    }
    工作区->resize(1400, 900);
    // The resize reaches the window and its panel through events, so they are handled before the
    // sizes are read.
    QApplication::processEvents();
    EXPECT_GT(w.Picture3->width(), small + 300);
    // The panel's width is tied to the list grid: its width less the left position of Label4[0],
    // whatever the size of the area.
    EXPECT_EQ(w.Picture3->width(), w.MSFlexGrid1->width() - w.Label4[0]->x());
    // Halving an odd difference loses half a pixel, so a deviation of 1 is allowed.
    EXPECT_NEAR(w.Picture3->x(), (w.width() - w.Picture3->width()) / 2, 1);
    EXPECT_LE(w.Image2[0]->geometry().right(), w.Picture3->contentsRect().right());
}

