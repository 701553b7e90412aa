/*
 * Drives the registration window through its widgets and checks what a click on the space grid
 * shows, and what the registration panel opened from there contains. Tests that need rows insert
 * them before 打开车库. A click on a cell then fills Text2, the field boxes and the state in 面板;
 * Command6 opens Picture3 for that cell, while Command3 opens it without a fixed space. While
 * Picture3 is open the grid and the Combo2 boxes are not usable, and closing it enables them
 * again. Messages are collected in 消息, so a test can also assert that none came up.
 */
#include "platform/Placement.h"
#include "platform/Twips.h"
#include "tests/registration/RegistrationFixture.h"

#include <QClipboard>
#include <QTest>

class RegistrationPanelTest : public 登记测试 {
protected:
    void SetUp() override
    {
        登记测试::SetUp();
        // The tables must exist first, so the base set-up runs before this. The fixture's
        // registrations carry 面包车, which is not among these types, so the tests can see what an
        // unlisted type does to Combo1.
        执行("INSERT INTO [车型] ([车型]) VALUES ('轿车'), ('货车')");
    }

    static void 点(CW定期车位登记& w, int r, int c) { 点击格(*w.MSFlexGrid2, r, c); }
    static QStringList 信息(const CW定期车位登记& w) { return w.Text2->toPlainText().split('\n'); }
    // An index below zero becomes "<无>", which keeps "nothing selected" apart from a selected item
    // whose text is empty.
    static QString 选中(const QComboBox* c) { return c->currentIndex() < 0 ? QStringLiteral("<无>") : c->currentText(); }
    // Gives 13 entries: the eleven Text1 boxes in index order, then Combo1 and Combo3. Index 6 is
    // the date, 8 the space number and 10 the space name, so expected lists must keep this order.
    static QStringList 字段(const CW定期车位登记& w)
    {
        QStringList out;
        for (const QLineEdit* t : w.Text1) out << t->text();
        return out << 选中(w.Combo1) << 选中(w.Combo3);
    }
    // True only when all three controls are enabled. EXPECT_FALSE on it therefore passes as soon
    // as one of them is disabled.
    static bool 可用(const CW定期车位登记& w)
    {
        return w.MSFlexGrid2->isEnabled() && w.Combo2[0]->isEnabled() && w.Combo2[1]->isEnabled();
    }
    // Where the widget is, relative to the window, in pixels.
    static QRect 位置(const CW定期车位登记& w, const QWidget* c) { return QRect(c->mapTo(&w, QPoint(0, 0)), c->size()); }
};

TEST_F(RegistrationPanelTest, EachKindOfCellFillsTheInformationAndTheRegistrationFields)
{
    车位("001", "甲类", 0, "一号");
    车位("002", "甲类", 0, "二号");
    车位("003", "甲类", 1, "三号");
    车位("004", 空值);
    const qint64 let = 登记("002", "赵");
    收费(let, "TC1", 200);
    const qint64 loose = 登记(空值, "孙");
    // The ZL_ID makes 面板.车主编号 "55" for this registration; the one on 002 has none and gives "K9".
    // The type 轿车 is a listed one, so Combo1 can select it.
    执行("UPDATE [车位申请登记表] SET [ZL_ID] = 55, [车型] = '轿车' WHERE [登记ID] = ?", {loose});
    auto& w = 打开车库();
    // Pins where the registration without a space is drawn, since the click on row 3, column 0
    // further down relies on it.
    ASSERT_EQ(格(w, 3, 0), QString::number(loose) + "@紫");

    点(w, 0, 0);
    EXPECT_EQ(信息(w), (QStringList{"车位编号:001", "车位名称:一号", "还未登记过"}));
    EXPECT_EQ(w.Command6->text(), "登记");
    EXPECT_TRUE(w.Picture1->isVisible());
    EXPECT_TRUE(w.Image1->isVisible());
    EXPECT_TRUE(w.Image1->有边框());
    EXPECT_EQ(w.Image1->文字(), "001");
    // A free space still presets three things: the current date, its number and name, and the
    // vehicle type belonging to the space. Everything about a person stays empty.
    EXPECT_EQ(字段(w), (QStringList{"", "", "", "", "", "", "2026-12-17", "", "001", "", "一号", "轿车", "<无>"}));
    EXPECT_EQ(w.面板.登记ID, 0);
    EXPECT_EQ(w.面板.车位车型, "轿车");
    EXPECT_EQ(std::tuple(w.选中管理处, w.选中车库编号, w.选中车位编号), std::tuple(QString("01"), QString("A"), QString("001")));

    点(w, 0, 1);
    EXPECT_EQ(信息(w), (QStringList{"车位编号:002", "车位名称:二号", "车牌号:沪A1", "登记日期:2025-03-04", "姓名:赵",
                                    "地址:地址1", "车型:面包车", "收费项目:月租", "收费金额:200.00"}));
    EXPECT_EQ(w.Command6->text(), "注销/查看");
    EXPECT_TRUE(w.Picture1->isVisible());
    const QStringList letFields{"P1", "沪A1", "赵", "139", "ID1", "地址1", "2025-03-04", "备注1", "002", "联系人", "二号",
                                "<无>", "本小区业户"};
    EXPECT_EQ(字段(w), letFields) << "面包车 is not a listed type: no selection, never the last one";
    EXPECT_EQ(w.面板.登记ID, let);
    EXPECT_EQ(w.面板.ZH_ID, 77);
    EXPECT_EQ(w.面板.车主编号, "K9") << "without a ZL_ID the customer number";

    // Spaces 003 and 004 differ from the first two only in their third value, 1 and NULL instead
    // of 0. The text ends with a line break, so splitting two lines gives three parts, the last
    // one empty.
    for (const auto& [r, c] : {std::pair(0, 2), std::pair(0, 3)}) {
        点(w, r, c);
        EXPECT_EQ(信息(w).size(), 3) << "two lines and nothing after them";
        EXPECT_FALSE(w.Picture1->isVisible());
        EXPECT_FALSE(w.Image1->isVisible());
        EXPECT_EQ(字段(w), letFields) << "the fields keep the last registration";
        EXPECT_EQ(w.面板.登记ID, let);
    }

    // Without a fixed space there is no name line, and no fee lines because no fee was saved: six
    // lines instead of nine. The information shows the date as 2025/3/4, while the field box shows
    // the same day as 2025-03-04.
    点(w, 3, 0);
    EXPECT_EQ(信息(w), (QStringList{"车位编号: <非固定车位>", "车牌号:沪A1", "登记日期:2025/3/4", "姓名:孙", "地址:地址1",
                                    "车型:轿车"}));
    EXPECT_EQ(w.Command6->text(), "注销/查看");
    EXPECT_EQ(字段(w), (QStringList{"P1", "沪A1", "孙", "139", "ID1", "地址1", "2025-03-04", "备注1", "<非固定车位>", "联系人", "",
                                    "轿车", "本小区业户"}));
    EXPECT_EQ(w.面板.登记ID, loose);
    EXPECT_EQ(w.面板.车主编号, "55");
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(RegistrationPanelTest, TheClickGoesByTheCellsStateWhateverTheLegendsColoursAreNow)
{
    车位("001");
    车位("002");
    登记("002", "赵");
    auto& w = 打开车库();
    // Both legend labels get new, differing colours after the garage was drawn. A click that
    // compared the cell's colour with the legend's would now match neither and show the wrong
    // information.
    for (int i : {1, 2}) {
        QPalette p = w.Label2[i]->palette();
        p.setColor(QPalette::Window, QColor(1, 2, 3 + i));
        w.Label2[i]->setPalette(p);
    }
    点(w, 0, 1);
    EXPECT_EQ(信息(w).size(), 9);
    EXPECT_EQ(w.Command6->text(), "注销/查看");
    点(w, 0, 0);
    EXPECT_EQ(信息(w).last(), "还未登记过");
    EXPECT_EQ(w.Command6->text(), "登记");
    EXPECT_TRUE(w.Picture1->isVisible());
}

TEST_F(RegistrationPanelTest, ANumberedCellPastTheLastRecordIsReportedAndAClickWithoutAGarageDoesNothing)
{
    车位("001");
    auto& w = 打开车库();
    // Only 001 has a record, yet the grid also draws numbered cells after it; column 5 is number
    // 006. Such a click must report the number and leave no space selected.
    点(w, 0, 5);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "车位【006】尚未设置车位产权属性！");
    EXPECT_EQ(消息.消息列表[0].标题, "系统提示");
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_FALSE(w.Picture1->isVisible());
    EXPECT_TRUE(w.Command6->isHidden());
    EXPECT_TRUE(w.选中车位编号.isEmpty());

    点选(w, 0, 0);
    // The old text is planted so that an empty box afterwards proves the click cleared it. The
    // message count staying at 1 shows that this click reports nothing.
    w.Text2->setPlainText("旧");
    点(w, 0, 0);
    EXPECT_TRUE(w.Text2->toPlainText().isEmpty());
    EXPECT_TRUE(w.选中管理处.isEmpty());
    EXPECT_EQ(消息.消息列表.size(), 1);
}

TEST_F(RegistrationPanelTest, TheMarkerCoversTheCellAndThePanelFlipsNearTheEdgesAlsoWhenScrolled)
{
    for (int i = 1; i <= 25; ++i) 车位(QString("%1").arg(i, 3, 10, QChar('0')));
    auto& w = 打开车库();
    FlexGrid& g = *w.MSFlexGrid2;
    // The frame is added to the height so that the viewport itself, not the whole widget, gets the
    // height in the table.
    const int frame = 2 * g.frameWidth();
    struct 情形 {
        int 高, 顶行, r, c;
        bool 在上, 右对齐;
    };
    // The panel is 3400 twips high and 3200 wide; the grid 6300 wide.
    for (const 情形& k : {情形{4300, 0, 0, 0, false, false}, 情形{4300, 0, 2, 0, true, false}, 情形{4300, 0, 1, 6, false, true},
                          情形{1300, 1, 1, 8, true, true}}) {
        g.resize(g.width(), 缇转像素(k.高) + frame);
        g.setTopRow(k.顶行);
        // Lets the resize and scroll take effect before the click, since the cell is measured from
        // the grid's current geometry.
        QApplication::processEvents();
        点(w, k.r, k.c);
        // visualRect is relative to the viewport and already includes scrolling. Mapping its
        // corner to the window makes it comparable with 位置.
        const QRect cell(g.viewport()->mapTo(&w, g.visualRect(g.model()->index(k.r, k.c)).topLeft()),
                         g.visualRect(g.model()->index(k.r, k.c)).size());
        const QRect marker = 位置(w, w.Image1), panel = 位置(w, w.Picture1);
        SCOPED_TRACE(testing::Message() << k.r << "," << k.c << " top row " << k.顶行);
        EXPECT_LE((marker.topLeft() - cell.topLeft()).manhattanLength(), 2);
        EXPECT_NEAR(marker.width(), cell.width(), 2);
        // Above the cell as far as the window shows: a panel that would leave it is moved down into it.
        const int above = std::max(可见区域(&w).top(), marker.top() - panel.height());
        // QRect::bottom is top + height - 1, hence the + 1: a marker at 40 with height 20 has
        // bottom 59, and the panel starts at 60.
        EXPECT_NEAR(panel.top(), k.在上 ? above : marker.bottom() + 1, 2);
        // Right-aligned cases compare right edges, the others left edges; the unused edge depends
        // on the panel's width and is not checked.
        EXPECT_NEAR(k.右对齐 ? panel.right() : panel.left(), k.右对齐 ? marker.right() : marker.left(), 2);
    }
}

TEST_F(RegistrationPanelTest, OpeningANewRegistrationOnAFreeSpaceGivesTheFirstFeeRow)
{
    车位("001");
    车位("002");
    // A rate of 0 on space 002 leaves the amount open for input, while 001 keeps its rate of 300.
    执行("UPDATE [车位说明表] SET [收费标准] = 0 WHERE [车位编号] = '002'");
    struct 情形 {
        const char* 项目;
        int c;
        QStringList 首行;
        bool 项目锁, 金额锁;
        qint64 行标;
    };
    // TC1 gives an item name and locks the item; TC9 gives none and leaves it open. A rate above
    // zero locks the amount in the same way. The row counts as fixed when at least one of the two
    // is known, so only TC9 with rate 0 yields 行标 0.
    for (const 情形& k : {情形{"TC1", 0, {"", "月租", "300.00", "TC1", ""}, true, true, 1},
                          情形{"TC1", 1, {"", "月租", "0.00", "TC1", ""}, true, false, 1},
                          情形{"TC9", 0, {"", "", "300.00", "", ""}, false, true, 1},
                          情形{"TC9", 1, {"", "", "0.00", "", ""}, false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << k.项目 << " cell " << k.c);
        执行("UPDATE [车库名] SET [收费项目] = ? WHERE [车库编号] = 'A'", {QString(k.项目)});
        auto& w = 打开车库();
        点(w, 0, k.c);
        点击(w.Command6);
        EXPECT_EQ(w.Label3[2]->text(), "新车主登记处理");
        ASSERT_EQ(w.MSFlexGrid3->Rows(), 2);
        EXPECT_EQ(收费行文本(w, 1), k.首行);
        EXPECT_EQ(w.收费表->记录(1).固定, k.行标 == 1);
        EXPECT_EQ(std::pair(w.项目锁定, w.金额锁定), std::pair(k.项目锁, k.金额锁));
        EXPECT_EQ(w.Command1[0]->text(), "登记");
        EXPECT_TRUE(w.Command1[3]->isHidden());
        EXPECT_FALSE(w.Frame2->isEnabled());
        EXPECT_TRUE(w.Picture3->isVisible());
        EXPECT_FALSE(w.Picture1->isVisible());
        EXPECT_FALSE(可用(w));
        w.Command9_Click();
    }
}

TEST_F(RegistrationPanelTest, OpeningAnExistingRegistrationListsItsCurrentFeeRowsAndAnEntryRow)
{
    车位("001");
    车位("002");
    const qint64 with = 登记("001", "赵");
    收费(with, "TC1", 200);
    // This fee carries an end date before the current day, so it is not listed: the grid has the
    // header, one fee row and the entry row.
    收费(with, "TC2", 35.5, "2025-06-30 00:00:00");
    // The smallest ID belongs to the first fee saved, TC1, which is the one expected in the last
    // column.
    const qint64 id = 读取首行("SELECT MIN([ID]) FROM [车位收费项目表]")->value(0).toLongLong();
    登记("002", "钱");
    auto& w = 打开车库();

    点(w, 0, 0);
    点击(w.Command6);
    EXPECT_EQ(w.Label3[2]->text(), "修改/注销处理");
    ASSERT_EQ(w.MSFlexGrid3->Rows(), 3);
    EXPECT_EQ(收费行文本(w, 1), (QStringList{"1", "月租", "200.00", "TC1", QString::number(id)}));
    EXPECT_TRUE(w.收费表->记录(1).固定);
    EXPECT_EQ(收费行文本(w, 2), (QStringList{">", "", "", "", ""})) << "the current row is marked";
    EXPECT_TRUE(w.Command8->isVisible()) << "the item button stands on the entry row";
    EXPECT_EQ(std::pair(w.MSFlexGrid3->Row(), w.MSFlexGrid3->Col()), std::pair(2, 1));
    EXPECT_TRUE(w.项目锁定 && w.金额锁定);
    EXPECT_EQ(w.Command1[0]->text(), "修改");
    EXPECT_FALSE(w.Command1[3]->isHidden());
    EXPECT_TRUE(w.Frame2->isEnabled());
    EXPECT_TRUE(w.MSFlexGrid6->isVisible());
    EXPECT_FALSE(w.MSFlexGrid7->isVisible());

    // Command1[2] closes the registration panel, and the grid must be usable again for the next
    // click.
    点击(w.Command1[2]);
    EXPECT_TRUE(可用(w));
    EXPECT_TRUE(w.Picture1->isVisible()) << "the information panel comes back beside its cell";
    // The registration on 002 has no fees, so item and amount must be unlocked again after the
    // previous one locked them.
    点(w, 0, 1);
    点击(w.Command6);
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 2) << "only the entry row";
    EXPECT_FALSE(w.收费表->记录(1).固定);
    EXPECT_FALSE(w.项目锁定 || w.金额锁定);
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(RegistrationPanelTest, ADatabaseErrorWhileOpeningIsShownAndLeavesTheWindowUsable)
{
    车位("001");
    登记("001", "赵");
    auto& w = 打开车库();
    点(w, 0, 0);
    // The table goes only after the click has filled the information, so the single message comes
    // from opening the panel. The failed opening must leave the state from before the click on
    // Command6.
    执行("DROP TABLE [车位收费项目表]");
    点击(w.Command6);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误 (")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_FALSE(w.Picture3->isVisible());
    EXPECT_TRUE(可用(w));
    EXPECT_TRUE(w.Picture1->isVisible());
}

TEST_F(RegistrationPanelTest, OpeningWithoutAFixedSpaceFollowsTheGaragesRate)
{
    struct 情形 {
        int 库;
        QStringList 首行;
        bool 锁;
    };
    执行("UPDATE [车库名] SET [收费项目] = 'TC2' WHERE [车库编号] = '10'");
    for (const 情形& k : {情形{1, {"", "月租", "150.00", "TC1", ""}, true}, 情形{3, {"", "", "0.00", "", ""}, false}}) {
        车位("001");
        auto& w = 打开车库(k.库);
        点(w, 0, 0);
        // The selected type and the visible item button are leftovers set up here; Command3 has to
        // clear both.
        w.Combo3->setCurrentIndex(0);
        w.Command8->show();
        点击(w.Command3);
        EXPECT_EQ(w.Label3[2]->text(), "非固定车位登记处理");
        EXPECT_TRUE(w.Command8->isHidden()) << "no item button left from an earlier panel";
        EXPECT_EQ(收费行文本(w, 1), k.首行);
        EXPECT_EQ(std::pair(w.项目锁定, w.金额锁定), std::pair(k.锁, k.锁));
        // The date preset uses slashes here, while opening from a free cell gives 2026-12-17. The
        // click before it had filled the space's type, which must be gone too.
        EXPECT_EQ(字段(w), (QStringList{"", "", "", "", "", "", "2026/12/17", "", "<非固定车位>", "", "", "<无>", "<无>"}));
        EXPECT_EQ(w.面板.登记ID, 0);
        EXPECT_TRUE(w.面板.车位车型.isEmpty());
        EXPECT_EQ(w.Command6->text(), "登记");
        EXPECT_FALSE(w.Image1->isVisible());
        w.Picture5_Click();
        EXPECT_TRUE(可用(w));
        EXPECT_FALSE(w.Picture1->isVisible()) << "no cell beside which to show it";
        w.Command9_Click();
        // The next round inserts 001 again, so the spaces are removed first.
        执行("DELETE FROM [车位说明表]");
    }
}

TEST_F(RegistrationPanelTest, TheDateComesFromTheCalendarOnly)
{
    auto& w = 打开车库();
    点击(w.Command3);
    QLineEdit* date = w.Text1[6];
    // Neither a typed digit nor a paste may change the box, and one Backspace empties it as a
    // whole instead of removing a character.
    键入(date, "5");
    QApplication::clipboard()->setText("2025-01-01");
    QTest::keyClick(date, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(date->text(), "2026/12/17");
    QTest::keyClick(date, Qt::Key_Backspace);
    EXPECT_EQ(date->text(), "");

    点击(w.Command12);
    EXPECT_TRUE(w.MonthView1->isVisible());
    EXPECT_EQ(w.MonthView1->selectedDate(), QDate(2026, 12, 17)) << "today for an empty box";
    点击(w.Command12);
    EXPECT_FALSE(w.MonthView1->isVisible());

    date->setText("2025/03/04");
    点击(w.Command12);
    EXPECT_EQ(w.MonthView1->selectedDate(), QDate(2025, 3, 4));
    // The picked day is written without leading zeros, 2025/5/6, and picking closes the calendar.
    w.MonthView1_DateClick(QDate(2025, 5, 6));
    EXPECT_EQ(date->text(), "2025/5/6");
    EXPECT_FALSE(w.MonthView1->isVisible());
}

TEST_F(RegistrationPanelTest, ThePickerButtonShowsInTheNameBoxForTheTypesThatPick)
{
    auto& w = 打开车库();
    点击(w.Command3);
    for (const auto& [type, shown] : {std::pair(0, true), std::pair(1, false), std::pair(-1, false)}) {
        w.Combo3->setCurrentIndex(type);
        // Focus is put in another box and the handler is called directly, so the button's
        // visibility follows from the selected type alone. Only type 0 shows it; -1 is no
        // selection.
        w.Text1[0]->setFocus();
        w.Text1_GotFocus(2);
        EXPECT_EQ(w.Command2->isVisible(), shown) << type;
    }
}

TEST_F(RegistrationPanelTest, ThePanelIsDraggedByItsSurfaceAndReturnsToTheCentreOnResize)
{
    车位("001");
    auto& w = 打开车库();
    点(w, 0, 0);
    点击(w.Command6);
    const QPoint start = w.Picture3->pos();
    // The handlers take twips, at 15 to a pixel here: moving from 150 to 450 is 300 twips or 20
    // pixels right, and from 300 to 150 is 10 pixels up. The later move without a button must not
    // shift the panel.
    w.Picture3_MouseDown(1, 150, 300);
    w.Picture3_MouseMove(1, 450, 150);
    w.Picture3_MouseUp(1, 450, 150);
    w.Picture3_MouseMove(0, 900, 900);
    EXPECT_EQ(w.Picture3->pos(), start + QPoint(20, -10));
    w.resize(w.width() - 30, w.height());
    QApplication::processEvents();
    EXPECT_NEAR(w.Picture3->x(), (w.width() - w.Picture3->width()) / 2, 1);
}

TEST_F(RegistrationPanelTest, TheInformationShowsTheFeeAmountWithTwoDecimalsAndZeroOnlyWithoutOne)
{
    车位("001");
    const qint64 let = 登记("001", "赵");
    struct 情形 {
        QList<std::pair<QString, QVariant>> 收费;  // current fee rows, in the order saved
        QString 项目, 金额;
    };
    // A NULL amount or no fee at all shows a bare "0", while a stored zero shows "0.00". With two
    // current fees the one saved last counts, so 300 followed by a NULL gives 管理费 and "0".
    const 情形 cases[] = {
        {{{"TC1", 300}}, "月租", "300.00"},
        {{{"TC1", "12.3456"}}, "月租", "12.35"},
        {{{"TC1", 0}}, "月租", "0.00"},
        {{{"TC1", 空值}}, "月租", "0"},
        {{}, "", "0"},
        {{{"TC1", 300}, {"TC2", 空值}}, "管理费", "0"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE((k.金额 + ' ' + QString::number(k.收费.size())).toStdString());
        执行("DELETE FROM [车位收费项目表]");
        for (const auto& [item, amount] : k.收费) 收费(let, item, amount);
        auto& w = 打开车库();
        点(w, 0, 0);
        EXPECT_EQ(信息(w).mid(7), (QStringList{"收费项目:" + k.项目, "收费金额:" + k.金额}));
        w.Command9_Click();
    }
}

TEST_F(RegistrationPanelTest, ThePanelIsLaidOutAlikeOpenedWithoutAFixedSpaceFirstOrFromACell)
{
    车位("001");
    auto& w = 打开车库();
    // The panel's place and, inside it, the title, the one close picture and the history list.
    const auto layout = [&w] {
        return QList<QRect>{w.Picture3->geometry(), w.Label3[2]->geometry(), w.Image2[0]->geometry(), w.MSFlexGrid6->geometry(),
                            w.Label7[0]->geometry()};
    };
    点击(w.Command3);
    const QList<QRect> first = layout();
    EXPECT_TRUE(w.Image2[0]->isVisible());
    EXPECT_FALSE(w.Picture5->isVisible()) << "one close picture";
    EXPECT_LE(w.Image2[0]->geometry().right(), w.Picture3->contentsRect().right());
    EXPECT_TRUE(w.Image2[0]->geometry().intersects(QRect(0, w.Label3[2]->y(), w.Picture3->width(), w.Label3[2]->height())))
        << "on the title row";
    EXPECT_GT(w.Label7[0]->y(), w.Label3[2]->geometry().bottom()) << "the list's tabs below the title";
    EXPECT_GT(w.MSFlexGrid6->y(), w.Label7[0]->geometry().bottom());
    点击(w.Command1[2]);

    // The second opening comes from a cell and the third again from Command3. Both must match the
    // first, so nothing that one way of opening moves may remain for the next.
    点(w, 0, 0);
    点击(w.Command6);
    EXPECT_EQ(layout(), first);
    点击(w.Command1[2]);
    点击(w.Command3);
    EXPECT_EQ(layout(), first);
}
