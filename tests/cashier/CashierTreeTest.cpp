/*
 * Checks what the cashier window loads and shows before any money is taken: offices, the tree of
 * garages and registrations, staff, payment methods and the details of the chosen registration.
 * Choosing an office fills the tree and the staff lists, and clicking a node fills or empties the
 * grids. Many tests change the database first and open the window afterwards, so that it loads the
 * changed rows. The failure tests drop tables to make a read fail, then check that what was shown
 * before still stands.
 */
#include "tests/cashier/CashierFixture.h"

#include "platform/Clock.h"

#include <QApplication>
#include <QScrollBar>

class CashierTreeTest : public 收费测试 {};

TEST_F(CashierTreeTest, OpensWithTheLoginInItsStatusBarAndNothingChosen)
{
    auto& w = 打开收费();
    QStringList panels;
    for (int i = 1; i <= 7; ++i) panels << w.StatusBar1->Panels(i)->text();
    EXPECT_EQ(panels, (QStringList{"操作员", "张敏 ", "部门", "绿洲管理处", "岗位", "管理处主任", ""}));
    EXPECT_EQ(w.StatusBar1->PanelCount(), 9);
    EXPECT_EQ(w.Combo9->currentIndex(), -1);
    EXPECT_EQ(w.TreeView1->Count(), 0);
    EXPECT_EQ(w.Label1[2]->text(), "车牌号");
    EXPECT_EQ(w.Combo1->currentText(), "车牌号");
    for (QWidget* panel : std::initializer_list<QWidget*>{w.Frame1[1], w.Picture2, w.Picture3, w.Picture4}) EXPECT_FALSE(panel->isVisible());
    // One row is the heading alone, so a count of 1 means an empty grid.
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 1);
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
    EXPECT_EQ(w.MSFlexGrid1->Cols(), 11);
    EXPECT_EQ(w.MSFlexGrid2->Cols(), 14);
    EXPECT_EQ(w.MSFlexGrid3->Cols(), 16);
    // Columns of width 0 carry values for the code rather than for the user; in the second grid
    // the last of them, column 13, holds the registration's ID.
    for (int c : {9, 10}) EXPECT_EQ(w.MSFlexGrid1->ColWidth(c), 0);
    for (int c : {10, 11, 12, 13}) EXPECT_EQ(w.MSFlexGrid2->ColWidth(c), 0);
    for (int c : {12, 13, 14, 15}) EXPECT_EQ(w.MSFlexGrid3->ColWidth(c), 0);
    EXPECT_EQ(w.MSFlexGrid3->ColWidth(8), 30);
    EXPECT_EQ(w.管理处部门(), "D01");
    EXPECT_TRUE(w.Option2[1]->isChecked());
    EXPECT_FALSE(w.Option2[0]->isEnabled());
}

TEST_F(CashierTreeTest, OfficesAreTheCurrentOnesOfTheUsersDepartmentThenHisAuthorisedOnes)
{
    auto& w = 打开收费();
    EXPECT_EQ(项(w.Combo9), (QStringList{"01 绿洲", "02 东苑", "00 滨江"}));
    w.Unload();
    // The right is set between two openings. Without it the department's offices come first and
    // the authorised 00 last; with it the list follows the code, so 00 moves to the front.
    专项审核权限 = true;
    EXPECT_EQ(项(打开收费().Combo9), (QStringList{"00 滨江", "01 绿洲", "02 东苑", "05 西郊"})) << "every current office, by code";
}

TEST_F(CashierTreeTest, AnOfficesTreeListsItsGaragesByNumberWithTheirActiveRegistrationsShortSpacesFirst)
{
    auto& w = 打开收费(0);
    // A garage key is C, the garage number, a comma and the office code; a registration key is D
    // and its ID.
    const QString A = QStringLiteral("CA,01");
    // Garage numbers sort as text, so 10 comes before A. Spaces sort by length first, which gives
    // 2, 3, 9, 10 where plain text order would put 10 before 2. The last number of each entry is
    // its picture: 3 for a closed garage, 5 for a registration.
    EXPECT_EQ(树(w), (QStringList{"C10,01|10 十号库|3", A + "|A 甲库|3", QStringLiteral("  D%1|2 【沪A1】  张三|5").arg(二号),
                                  QStringLiteral("  D%1|3 【】  李四|5").arg(三号), QStringLiteral("  D%1|9 【沪B2】  王五|5").arg(九号),
                                  QStringLiteral("  D%1|10 【沪B2】  赵六|5").arg(十号), "CB,01|B 乙库|3"}))
        << "a garage deleted by the suite (sc 1) is listed; the cancelled registration is not";
    EXPECT_EQ(w.登记节点(注销), nullptr);

    TreeView::Node* garage = w.TreeView1->Nodes(A);
    ASSERT_NE(w.节点车库(garage), nullptr);
    EXPECT_EQ(w.节点车库(garage)->收费项目, "TC1");
    EXPECT_EQ(w.节点车库(garage)->ID, 读取值("SELECT [ID] FROM [车库名] WHERE [管理处] = '01' AND [车库编号] = 'A'").toLongLong());
    EXPECT_EQ(w.节点车库(w.TreeView1->Nodes("CB,01"))->收费项目, "") << "a NULL default item";
    EXPECT_EQ(w.TreeView1->Nodes("CB,01")->childCount(), 0);
    EXPECT_EQ(w.节点登记(garage), nullptr);
    EXPECT_EQ(w.节点登记(w.登记节点(三号))->登记ID, 三号);
    ASSERT_EQ(w.登记信息表().size(), 4);
    EXPECT_EQ(w.登记信息表()[3].车主姓名, "赵六") << "entries in tree order";

    garage->setExpanded(true);
    EXPECT_EQ(w.TreeView1->Image(garage), 4);
    garage->setExpanded(false);
    EXPECT_EQ(w.TreeView1->Image(garage), 3);
}

TEST_F(CashierTreeTest, ARegistrationClickShowsItsRowAndPrefillsThePayer)
{
    auto& w = 打开收费(0);
    // Typed before the click, to show that choosing a registration overwrites the payer's name and
    // address but not this field.
    w.Text5[1]->setText("税号1");
    点击登记(w, 二号);
    ASSERT_EQ(w.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(行文本(*w.MSFlexGrid2, 1),
              (QStringList{"1", "沪A1", "张三", "2025/3/4", "张三的地址", "139张三", "01 绿洲", "A 甲库", "2", "备注", "77", "", "K9",
                           QString::number(二号)}));
    EXPECT_EQ(w.MSFlexGrid2->Row(), 1);
    EXPECT_EQ(w.MSFlexGrid2->RowSel(), 1);
    ASSERT_NE(w.当前登记(), nullptr);
    EXPECT_EQ(w.当前登记()->登记.登记ID, 二号);
    EXPECT_EQ(w.Text5[0]->text(), "张三【沪A1】");
    EXPECT_EQ(w.Text5[2]->text(), "张三的地址");
    EXPECT_EQ(w.Text5[1]->text(), "税号1") << "the other payer fields keep their text";

    点击登记(w, 三号);
    EXPECT_EQ(w.Text5[0]->text(), "李四【】") << "a registration without a plate";
    EXPECT_FALSE(w.Command11->isEnabled()) << "the garage has no link";
}

TEST_F(CashierTreeTest, TheRegistrationDateShowsItsDayAndATimeOfDayWhenItHasOne)
{
    const struct {
        QVariant stored;
        // Midnight counts as having no time of day, and leading zeros go from month, day and hour.
        // A date that does not exist, such as 30 February, and NULL both show as empty.
        QString shown;
    } cases[] = {{QStringLiteral("2025-12-31 00:00:00"), "2025/12/31"},
                 {QStringLiteral("2025-03-04 08:05:09"), "2025/3/4 8:05:09"},
                 {QStringLiteral("2025-03-04"), "2025/3/4"},
                 {QStringLiteral("2025-02-30 00:00:00"), ""},
                 {QVariant(), ""}};
    for (const auto& c : cases) {
        执行("UPDATE [车位申请登记表] SET [登记日期] = ? WHERE [登记ID] = ?", {c.stored, 二号});
        auto& w = 打开收费(0);
        点击登记(w, 二号);
        EXPECT_EQ(w.当前登记()->登记.登记日期, c.shown) << c.stored.toString().toStdString();
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 3), c.shown);
        w.close();
    }
}

TEST_F(CashierTreeTest, AnotherRegistrationsRowIsShownFromItsFirstColumnWhereverTheRowWasScrolledTo)
{
    auto& w = 打开收费(0);
    // Narrow enough to make the row scroll. Without a scroll range the later check for position 0
    // would pass by itself, hence the assertion on the maximum.
    w.resize(600, 600);
    点击登记(w, 二号);
    QApplication::processEvents();
    QScrollBar* bar = w.MSFlexGrid2->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the row is wider than the grid";
    // Column 0 covers the case where the cell to be shown is already the current one, so choosing
    // it again is no change that would scroll the grid. Column 5 covers the ordinary case.
    for (const auto& [column, next] : {std::pair{0, 三号}, std::pair{5, 二号}}) {
        SCOPED_TRACE(column);
        w.MSFlexGrid2->setCurrentCell(1, column);
        // Comes after setCurrentCell, because making a cell current can itself scroll the grid.
        bar->setValue(bar->maximum());
        点击登记(w, next);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(w.MSFlexGrid2->Row(), 1);
        EXPECT_EQ(w.MSFlexGrid2->Col(), 0);
        EXPECT_EQ(w.MSFlexGrid2->ColSel(), w.MSFlexGrid2->Cols() - 1);
        EXPECT_EQ(w.当前登记()->登记.登记ID, next);
    }
}

TEST_F(CashierTreeTest, AGarageClickEmptiesTheGridsAndHidesThePanelsButKeepsThePayerAndStaff)
{
    应收(二号, "TC1", "202612", 300);
    auto& w = 打开收费(0);
    点击登记(w, 二号);
    点击(w.Command2);
    ASSERT_TRUE(w.Picture4->isVisible());
    // Shown and filled by hand, so that the garage click has a panel to hide and a row to remove.
    w.Picture3->show();
    w.MSFlexGrid3->setRows(2);

    点击节点(w, w.TreeView1->Nodes("CB,01"));
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 1);
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
    EXPECT_EQ(w.当前登记(), nullptr);
    EXPECT_FALSE(w.Picture4->isVisible());
    EXPECT_FALSE(w.Picture3->isVisible());
    EXPECT_FALSE(w.Command11->isEnabled());
    EXPECT_FALSE(w.Command4->isEnabled());
    EXPECT_EQ(w.Text5[0]->text(), "张三【沪A1】");
    EXPECT_EQ(w.Combo6->currentText(), "张敏");
}

TEST_F(CashierTreeTest, StaffListsHoldTheOfficeDepartmentsPositionHoldersWithTheUserChosen)
{
    auto& w = 打开收费();
    // 张敏 holds two positions and is listed twice; the first of them, index 1, is chosen. The login
    // name carries a trailing space, so an untrimmed comparison would find nobody.
    EXPECT_EQ(项(w.Combo6), (QStringList{"李强", "张敏", "张敏"})) << "the user's own department before an office is chosen";
    EXPECT_EQ(项(w.Combo7), 项(w.Combo6));
    EXPECT_EQ(w.Combo6->currentIndex(), 1) << "the first of his positions, names compared trimmed";
    EXPECT_EQ(w.Combo7->currentIndex(), 1);

    选管理处(w, 2);  // 00 滨江 of D02, without garages
    EXPECT_EQ(w.TreeView1->Count(), 0);
    EXPECT_EQ(w.管理处部门(), "D02");
    EXPECT_EQ(项(w.Combo6), (QStringList{"王五"}));
    EXPECT_EQ(w.Combo6->currentIndex(), -1) << "a user not among the office's staff";
    EXPECT_EQ(w.Combo7->currentIndex(), -1);
}

TEST_F(CashierTreeTest, TheLastCashMethodIsPreselected)
{
    const struct {
        QStringList methods;
        int chosen;
    } cases[] = {
        {{"微信支付", "支付宝"}, -1},
        {{"现金", "微信支付", "现金（找零）"}, 2},
        {{}, -1},
    };
    // In the second case both 现金 at 0 and 现金（找零） at 2 qualify, and the later one wins. Without a
    // cash method nothing is chosen.
    for (const auto& c : cases) {
        执行("DELETE FROM [收款方式列表]");
        for (const QString& m : c.methods) 执行("INSERT INTO [收款方式列表] ([收款方式]) VALUES (?)", {m});
        auto& w = 打开收费();
        EXPECT_EQ(项(w.Combo3), c.methods);
        EXPECT_EQ(w.Combo3->currentIndex(), c.chosen) << c.methods.join(',').toStdString();
        if (c.chosen >= 0) {
            // The entry's data must be the ID of the method's row, which a wrong pairing of text
            // and ID would break even with the right text selected.
            EXPECT_EQ(w.Combo3->currentData().toLongLong(),
                      读取值("SELECT [ID] FROM [收款方式列表] WHERE [收款方式] = ?", {c.methods[c.chosen]}).toLongLong());
        }
        w.Unload();
    }
}

TEST_F(CashierTreeTest, AFailingReadLeavesTheTreeAndTheGridsAsTheyWere)
{
    应收(二号, "TC1", "202612", 300);
    auto& w = 打开收费(0);
    点击登记(w, 二号);
    const QStringList tree = 树(w);

    // Makes the read for the next office fail. The list has already moved to 02 by then, so it has
    // to be set back to match the tree still on display.
    执行("DROP TABLE [车位申请登记表]");
    选择(w.Combo9, 1);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误(")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(树(w), tree);
    EXPECT_EQ(w.Combo9->currentText(), "01 绿洲") << "the office of the tree shown";
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 2) << "the receivables stay";
    EXPECT_EQ(w.管理处部门(), "D01");

    // The tree still works, but the bills of 九号 can no longer be read, so the window must stay on
    // 二号 in the grids, the current registration and the tree selection alike.
    执行("DROP TABLE [WYZJ]");
    点击登记(w, 九号);
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_TRUE(消息.消息列表[1].文本.startsWith("出现错误("));
    EXPECT_EQ(w.当前登记()->登记.登记ID, 二号);
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(w.TreeView1->SelectedItem(), w.登记节点(二号)) << "the selection goes back to the registration shown";
}

TEST_F(CashierTreeTest, 退出ClosesTheWindowAndItsFrame)
{
    auto& w = 打开收费();
    点击(w.Command3);
    // Lets the closing run to its end before the window and its frame are looked for.
    QApplication::processEvents();
    EXPECT_FALSE(窗体已加载<frm停车费收费>());
    EXPECT_TRUE(工作区->subWindowList().isEmpty());
}

TEST_F(CashierTreeTest, AFailingReadAtOpeningIsShownOnceAndTheRestStillLoads)
{
    // Breaks one of the lists read at opening. The offices and staff are checked afterwards to
    // show that the failure does not stop the other reads.
    执行("DROP TABLE [收款方式列表]");
    auto& w = 打开收费();
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误(")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_EQ(w.Combo3->count(), 0);
    EXPECT_EQ(项(w.Combo9), (QStringList{"01 绿洲", "02 东苑", "00 滨江"}));
    EXPECT_EQ(w.Combo6->count(), 3);
}
