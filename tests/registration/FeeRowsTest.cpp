/*
 * Drives the fee-row grid of the registration panel through its widgets and checks three things
 * after each step: the rows stored in 车位收费项目表, the text the grid shows and the messages raised. A
 * test seeds the database with the fixture's helpers, opens the panel, then picks an item and
 * types an amount, the two inputs a fee row needs before it is written. Grid row 0 is the header,
 * saved rows follow, and a blank entry row for the next item stands last, so with one saved row
 * the entry row is row 2. Messages pile up in 消息, so tests that look at a later one clear the list
 * first.
 */
#include "common/MenuRights.h"
#include "discount/frm停车费优惠签报.h"
#include "tests/registration/RegistrationFixture.h"

#include <QTest>

// Tests are independent of each other: each seeds its own space, registration and fee rows before
// the panel opens, because the panel lists what is stored at that moment.
class FeeRowsTest : public 登记测试 {
protected:
    // The panel opened on the registration of space 001 of garage A.
    CW定期车位登记& 打开登记()
    {
        // The cell is clicked before Command6, since the button opens the registration of the
        // space chosen in MSFlexGrid2. Cell (0, 0) is 001; a second space 002 would be cell (0,
        // 1).
        auto& w = 打开车库();
        点击格(*w.MSFlexGrid2, 0, 0);
        点击(w.Command6);
        return w;
    }
    // Picks an item the way a user does: Command8 opens the list and Return takes the selected
    // entry. If the row already has an amount the pick saves at once, otherwise the amount editor
    // opens and 输入金额 has to follow.
    static void 选项目(CW定期车位登记& w, const QString& name)
    {
        点击(w.Command8);
        const auto found = w.List2->findItems(name, Qt::MatchExactly);
        // Guards the found[0] below against an empty result. ASSERT_EQ leaves this helper only, so
        // the calling test runs on after a failure here.
        ASSERT_EQ(found.size(), 1);
        w.List2->setCurrentItem(found[0]);
        QTest::keyClick(w.List2, Qt::Key_Return);
    }
    static void 输入金额(CW定期车位登记& w, const QString& text)
    {
        // The editor must already be open, either from an item pick on a row without an amount or
        // from a click on an amount cell; typing into a hidden box would test nothing.
        ASSERT_TRUE(w.Text3->isVisible());
        改为(w.Text3, text);
        QTest::keyClick(w.Text3, Qt::Key_Return);
    }
    // With the garage's default item on row 1 and the entry row 3: clicking either greys
    // 删除收费标准; clicking row 2 (in column c) then enables it.
    static void 选第二行(CW定期车位登记& w, int c)
    {
        FlexGrid& g = *w.MSFlexGrid3;
        // Header, default item, the row to select and the entry row; with another count, row 3
        // would not be the entry row.
        ASSERT_EQ(g.Rows(), 4);
        // Rows 1 and 3 are clicked first so that the button is known to be disabled before row 2
        // enables it, and the final state cannot be left over from earlier.
        点击格(g, 1, 1);
        EXPECT_FALSE(w.Command5->isEnabled()) << "the garage's default item";
        点击格(g, 3, 1);
        EXPECT_FALSE(w.Command5->isEnabled()) << "the entry row";
        点击格(g, 2, c);
        ASSERT_TRUE(w.Command5->isEnabled());
    }
    // Reads the stored rows in the order they were inserted, ended ones included, so index 1 is
    // the second row added even after it is ended. Amounts are formatted to two decimals, which
    // hides further digits, and a missing end date comes out as an empty string.
    static QList<QStringList> 收费行(qint64 登记ID)
    {
        QList<QStringList> out;
        for (const QSqlRecord& r : 读取行("SELECT [项目代号], [实收金额], [开始日期], [终止日期] FROM [车位收费项目表] WHERE [登记ID] = ? "
                                          "ORDER BY [ID]",
                                          {登记ID}))
            out << QStringList{取文本(r.value(0)), 金额::从数据库(r.value(1)).格式化(), 取日期(r.value(2)).toString(Qt::ISODate),
                               取日期(r.value(3)).toString(Qt::ISODate)};
        return out;
    }
};

TEST_F(FeeRowsTest, AHeaderOnlyGridOffersNothing)
{
    车位("001");
    登记("001", "赵");
    auto& w = 打开登记();
    // One row means the header alone. The handler is called directly because there is no data cell
    // left to click.
    w.MSFlexGrid3->setRows(1);
    w.MSFlexGrid3_Click();
    EXPECT_FALSE(w.Command5->isEnabled());
    EXPECT_FALSE(w.Command4->isEnabled());
}

TEST_F(FeeRowsTest, AnItemAddedOnTheEntryRowIsSavedWithItsAmountAndSavedAgainAsTyped)
{
    车位("001");
    const qint64 dj = 登记("001", "赵");
    收费(dj, "TC1", 200);
    auto& w = 打开登记();
    FlexGrid& g = *w.MSFlexGrid3;
    ASSERT_EQ(g.Row(), 2);

    // Unlike a row that has its amount, the entry row is not written by the pick: the cursor moves
    // on to column 2 and the table still holds one row.
    选项目(w, "管理费");
    EXPECT_EQ(收费行(dj).size(), 1) << "the amount is locked but the row has none yet: the editor opens instead";
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(2, 2));
    // The number at the front of the text counts and the trailing letter is dropped, so 12.5x is
    // stored as 12.50.
    输入金额(w, "12.5x");
    ASSERT_EQ(收费行(dj).size(), 2);
    EXPECT_EQ(收费行(dj)[1], (QStringList{"TC2", "12.50", "2026-12-17", ""}));
    // The texts run number, item name, amount, item code, row ID. Comparing the last with
    // MAX([ID]) shows that the grid took over the key of the inserted record, which later saves of
    // the row depend on.
    EXPECT_EQ(收费行文本(w, 2), (QStringList{"2", "管理费", "12.50", "TC2", 读取值("SELECT MAX([ID]) FROM [车位收费项目表]").toString()}));
    ASSERT_EQ(g.Rows(), 4) << "a new entry row";
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(3, 1));
    EXPECT_TRUE(w.Command8->isVisible());

    // Backdates the start behind the panel's back. Without this both saves would carry the same
    // day, and the update of the start date could not be seen.
    执行("UPDATE [车位收费项目表] SET [开始日期] = '2025-01-01 00:00:00' WHERE [项目代号] = 'TC2'");
    点击格(g, 2, 2);
    // Text without a leading number counts as 0, and 0 is an accepted amount; it is the negative
    // one below that is refused.
    输入金额(w, "abc");
    EXPECT_EQ(收费行(dj)[1], (QStringList{"TC2", "0.00", "2026-12-17", ""})) << "updated, its start moved to today";
    EXPECT_EQ(g.Rows(), 4);

    for (const auto& [text, message] : {std::pair<QString, QString>("-3", "月收费金额不能为负数")}) {
        点击格(g, 2, 2);
        输入金额(w, text);
        EXPECT_EQ(消息.文本().value(0), message);
        EXPECT_EQ(收费行(dj)[1][1], "0.00");
        消息.消息列表.clear();
    }
    // The entry row is now row 3. The duplicate is reported after the amount is entered, because
    // the pick alone writes nothing on a row without one.
    点击格(g, 3, 1);
    选项目(w, "管理费");
    输入金额(w, "5");
    EXPECT_TRUE(消息.文本().value(0).contains("已有此收费项目")) << "a second current row of an item";
    EXPECT_EQ(收费行(dj).size(), 2);
}

TEST_F(FeeRowsTest, AFixedRateWithAFreeItemSavesOnThePickAndLocksTheItem)
{
    执行("INSERT INTO [车型] ([车型]) VALUES ('轿车')");
    车位("001", "甲类", 0, 空值, "10");
    auto& w = 打开车库(3);
    点击格(*w.MSFlexGrid2, 0, 0);
    点击(w.Command6);
    w.Combo3->setCurrentIndex(1);
    w.Combo1->setCurrentIndex(0);
    消息.应答 = {vbYes};
    点击(w.Command1[0]);
    // The second message asks for the fee item: the registration is stored, but its first fee row
    // still lacks one.
    ASSERT_EQ(消息.文本(), (QStringList{"确定对001号车位进行登记吗?", "请确定收费项目"}));
    const qint64 dj = w.面板.登记ID;
    FlexGrid& g = *w.MSFlexGrid3;
    EXPECT_TRUE(w.Command8->isVisible()) << "the item of the fixed row is free";

    // The fixed row brings its amount of 300.00 along, so the pick completes it and saves without
    // the editor opening.
    选项目(w, "月租");
    EXPECT_EQ(收费行(dj), (QList<QStringList>{{"TC1", "300.00", "2026-12-17", ""}}));
    EXPECT_TRUE(w.项目锁定);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Row(), 2);
    // With the item locked, the new entry row goes straight to its amount instead of offering the
    // item button.
    EXPECT_TRUE(w.Text3->isVisible()) << "the amount editor on the new entry row";
    点击格(g, 1, 1);
    EXPECT_FALSE(w.Command8->isVisible()) << "the item is locked now";
}

TEST_F(FeeRowsTest, EndingRowsTheDefaultItemNeverAndTheOnlyRowLeavesAnEntryRow)
{
    车位("001");
    const qint64 dj = 登记("001", "赵");
    收费(dj, "TC1", 200);
    收费(dj, "TC2", 30);
    auto& w = 打开登记();
    FlexGrid& g = *w.MSFlexGrid3;
    选第二行(w, 1);
    // The date picker supplies the end date that Command5 writes; left alone it gives today, as
    // the second half of this test shows.
    w.DTPicker1->setDate(QDate(2027, 1, 31));
    点击(w.Command5);
    EXPECT_EQ(收费行(dj)[1], (QStringList{"TC2", "30.00", "2025-03-04", "2027-01-31"}));
    // The ended row leaves the grid but stays in the table. Four rows become three, and the entry
    // row moves up from number 3 to 2.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, 0), "2");
    EXPECT_EQ(g.TextMatrix(2, 1), "");

    // Without a default item for the garage, row 1 may be ended too. The panel is closed and
    // opened again so that it works with the changed setting.
    执行("UPDATE [车库名] SET [收费项目] = NULL WHERE [车库编号] = 'A'");
    w.Command9_Click();
    auto& again = 打开登记();
    点击格(*again.MSFlexGrid3, 1, 1);
    点击(again.Command5);
    EXPECT_EQ(收费行(dj)[0][3], "2026-12-17");
    EXPECT_EQ(again.MSFlexGrid3->Rows(), 2);
    EXPECT_EQ(收费行文本(again, 1), (QStringList{"1", "", "", "", ""})) << "the entry row, renumbered";
}

TEST_F(FeeRowsTest, TheItemListOpensBelowOrAboveAndEnterWithoutAChoiceDoesNothing)
{
    车位("001");
    收费(登记("001", "赵"), "TC1", 200);
    auto& w = 打开登记();
    点击(w.Command8);
    ASSERT_TRUE(w.List2->isVisible());
    EXPECT_EQ(w.List2->y(), w.Command8->y() + w.Command8->height());
    EXPECT_TRUE(w.List2->selectedItems().isEmpty()) << "no preselection on the entry row";
    // Return with nothing selected changes neither the cell nor the messages, and the list stays
    // open: the next click on Command8 closes it.
    QTest::keyClick(w.List2, Qt::Key_Return);
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 1), "");
    EXPECT_TRUE(消息.消息列表.isEmpty());
    点击(w.Command8);
    EXPECT_FALSE(w.List2->isVisible());

    // A list as tall as the frame cannot fit below the button, so its bottom edge is put at the
    // button's top instead.
    w.List2->resize(w.List2->width(), w.Frame2->height());
    点击(w.Command8);
    EXPECT_EQ(w.List2->y(), w.Command8->y() - w.List2->height());
}

TEST_F(FeeRowsTest, TheDiscountRequestWindowIsOfferedAsThePositionsRightsSayAndShownOnce)
{
    车位("001");
    收费(登记("001", "赵"), "TC1", 200);
    // Popedom 1 grants the window and 0 does not. A group counts for the user only through a row
    // in 岗位权限设置 that ties it to the position P1.
    执行("INSERT INTO [GroupPrivilege] ([GroupID], [FormName], [Popedom]) VALUES ('G1', '停车费优惠签报', 1), "
         "('G2', '停车费优惠签报', 0)");
    登录信息.岗位代号 = "P1";
    struct 情形 {
        const char* 说明;
        QString 工号, 授权;
        bool 可用;
    };
    // The super user needs no group at all: that case has no row in 岗位权限设置 and still expects the
    // button enabled.
    for (const 情形& k : {情形{"no group", "1001", "", false}, 情形{"a granted group", "1001", "G1", true},
                          情形{"the super user", 超级用户, "", true}}) {
        SCOPED_TRACE(k.说明);
        // Grants of the previous round would otherwise carry over and enable the button in a case
        // that expects none.
        执行("DELETE FROM [岗位权限设置]");
        if (!k.授权.isEmpty()) 执行("INSERT INTO [岗位权限设置] ([组代号], [岗位代号], [授权]) VALUES (?, 'P1', 1)", {k.授权});
        登录信息.工号 = k.工号;
        auto& w = 打开登记();
        点击格(*w.MSFlexGrid3, 1, 2);
        EXPECT_EQ(w.Command4->isEnabled(), k.可用);
        w.Command9_Click();
    }
    登录信息.工号 = "1001";
    // G2 gives Popedom 0 and G1 gives 1, so the higher value 1 wins. The extra G1 row with 授权 0
    // must not cancel the granted one.
    执行("INSERT INTO [岗位权限设置] ([组代号], [岗位代号], [授权]) VALUES ('G2', 'P1', 1), ('G1', 'P1', 1), ('G1', 'P1', 0)");
    EXPECT_TRUE(可用菜单项("停车费优惠签报")) << "of two granted groups the higher Popedom decides";

    auto& w = 打开登记();
    点击格(*w.MSFlexGrid3, 1, 2);
    点击(w.Command4);
    ASSERT_TRUE(窗体已加载<frm停车费优惠签报>());
    // The address is kept to show that the second click reuses the loaded window and does not
    // create another.
    auto* first = &窗体<frm停车费优惠签报>();
    点击(w.Command4);
    EXPECT_EQ(&窗体<frm停车费优惠签报>(), first);
    EXPECT_EQ(first->windowTitle(), "停车费优惠签报");
    EXPECT_EQ(first->Combo1->currentText(), "01 绿洲") << "it starts from its own lists";
}

TEST_F(FeeRowsTest, ARefusedSaveLeavesTheRowsAsSaved)
{
    车位("001");
    const qint64 dj = 登记("001", "赵");
    收费(dj, "TC1", 200);
    const QString 重复 = "该登记已有此收费项目的当前收费标准，请先删除原收费标准";
    // Each case but the first starts from a row of 管理费 at 5 added on the entry row.
    struct 情形 {
        const char* 说明;
        bool 先加一行;
        std::function<void(CW定期车位登记&)> 动作;
        int 行;
        QString 消息;
    };
    const QList<情形> cases{
        {"a second current row of an item, picked on the entry row", false,
         [](CW定期车位登记& w) {
             选项目(w, "月租");
             EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 1), "月租") << "shown while the amount is typed";
             输入金额(w, "5");
         },
         2, 重复},
        {"a saved row given the item of another", true,
         [](CW定期车位登记& w) {
             // Row 2 already holds 5.00, so picking 月租 tries to save at once. Row 1 is a current
             // 月租 row, hence the refusal without any amount being typed.
             点击格(*w.MSFlexGrid3, 2, 1);
             选项目(w, "月租");
         },
         2, 重复},
        {"a negative amount", true,
         [](CW定期车位登记& w) {
             点击格(*w.MSFlexGrid3, 2, 2);
             输入金额(w, "-3");
         },
         2, "月收费金额不能为负数"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        auto& w = 打开登记();
        if (k.先加一行) {
            选项目(w, "管理费");
            输入金额(w, "5");
        }
        // mid(1) drops column 0, which holds either the row number or the mark of the current row
        // and may change without the data changing.
        const auto shown = [&] {
            QList<QStringList> rows;
            for (int r = 1; r < w.MSFlexGrid3->Rows(); ++r) rows << 收费行文本(w, r).mid(1);
            return rows;
        };
        // Taken after the optional first row is added, so both snapshots describe the state just
        // before the refused action.
        const QList<QStringList> before = shown(), stored = 收费行(dj);
        消息.消息列表.clear();
        k.动作(w);
        EXPECT_EQ(消息.文本(), QStringList{k.消息});
        EXPECT_EQ(收费行(dj), stored);
        EXPECT_EQ(shown(), before) << "every row shows what is saved";
        EXPECT_EQ(w.MSFlexGrid3->Row(), k.行);
        w.Command9_Click();
        // Removes the row added for this case; otherwise the next case's own 管理费 would be refused
        // as a second current row.
        执行("DELETE FROM [车位收费项目表] WHERE [项目代号] = 'TC2'");
    }
}

TEST_F(FeeRowsTest, AFeeOfFourDecimalsIsSavedInFull)
{
    车位("001");
    const qint64 dj = 登记("001", "赵");
    收费(dj, "TC1", 200);
    // Reads the amount of the current row at full precision, which 收费行 would round to two
    // decimals.
    const auto amount = [](qint64 登记ID, const QString& item) {
        return 金额::从数据库(读取值("SELECT [实收金额] FROM [车位收费项目表] WHERE [登记ID] = ? AND [项目代号] = ? "
                                    "AND [终止日期] IS NULL",
                                    {登记ID, item}));
    };

    // Saved again as the editor was given it, the amount stays whole; a typed one is as typed.
    auto& w = 打开登记();
    选项目(w, "管理费");
    输入金额(w, "12.3456");
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 2), "12.35");
    点击格(*w.MSFlexGrid3, 2, 2);
    EXPECT_EQ(w.Text3->text(), "12.35");
    // The text equals what the editor was opened with, so it does not count as a change: 12.3456
    // stays stored instead of being cut to 12.35. Typing 12.3 afterwards differs and is stored as
    // 12.3000.
    输入金额(w, "12.35");
    EXPECT_EQ(amount(dj, "TC2"), 金额::从万分(123456));
    点击格(*w.MSFlexGrid3, 2, 2);
    输入金额(w, "12.3");
    EXPECT_EQ(amount(dj, "TC2"), 金额::从万分(123000));
    w.Command9_Click();

    // A new registration at the space's rate.
    执行("INSERT INTO [车型] ([车型]) VALUES ('轿车')");
    车位("002");
    执行("UPDATE [车位说明表] SET [收费标准] = '300.1234' WHERE [车位编号] = '002'");
    auto& again = 打开车库();
    点击格(*again.MSFlexGrid2, 0, 1);
    点击(again.Command6);
    EXPECT_EQ(again.MSFlexGrid3->TextMatrix(1, 2), "300.12");
    again.Combo3->setCurrentIndex(1);
    again.Combo1->setCurrentIndex(again.Combo1->findText("轿车"));
    消息.应答 = {vbYes};
    点击(again.Command1[0]);
    // One question and no request for an item, because row 1 starts with the garage's default item
    // TC1. The stored rate keeps all four decimals although the cell shows 300.12.
    ASSERT_EQ(消息.文本(), QStringList{"确定对002号车位进行登记吗?"});
    EXPECT_EQ(amount(again.面板.登记ID, "TC1"), 金额::从万分(3001234));
}

TEST_F(FeeRowsTest, AFeeRowEndedOrRemovedByAnotherUserIsToldAndStaysListed)
{
    车位("001");
    const qint64 dj = 登记("001", "赵");
    收费(dj, "TC1", 200);
    收费(dj, "TC2", 30);
    auto& w = 打开登记();
    // The record disappears after the panel has listed it, so ending it finds nothing to update
    // and has to report that.
    执行("DELETE FROM [车位收费项目表] WHERE [项目代号] = 'TC2'");
    点击格(*w.MSFlexGrid3, 2, 1);
    ASSERT_TRUE(w.Command5->isEnabled());
    点击(w.Command5);
    EXPECT_EQ(消息.文本(), QStringList{"该记录已被其他用户修改或删除，请刷新后再试"});
    ASSERT_EQ(w.MSFlexGrid3->Rows(), 4);
    // The grid's record still carries the old ID and texts; the row stays listed as loaded until
    // the user refreshes.
    EXPECT_EQ(收费行文本(w, 2).mid(1), (QStringList{"管理费", "30.00", "TC2", QString::number(w.收费表->记录(2).ID)}));
}

TEST_F(FeeRowsTest, ADoublePressEndsOneRowAndTheButtonWaitsForTheUsersNextChoice)
{
    车位("001");
    const qint64 dj = 登记("001", "赵");
    收费(dj, "TC1", 200);
    const auto 当前项目 = [] {
        QStringList out;
        for (const QSqlRecord& r : 读取行("SELECT [项目代号] FROM [车位收费项目表] WHERE [终止日期] IS NULL ORDER BY [项目代号]"))
            out << r.value(0).toString();
        return out;
    };
    // Rows 月租 (the garage's default item), 物业费 as loaded, 管理费 added in the panel.
    struct 情形 {
        const char* 说明;
        int 行, 列;          // the cell clicked before the double press
        QStringList 仍在;    // the items still current after it
    };
    // Before the press the grid has three current rows. Ending row 3 removes 管理费 and leaves TC1
    // and WY01; ending row 2 removes 物业费 and leaves TC1 and TC2.
    for (const 情形& k : {情形{"from the added row's amount editor", 3, 2, {"TC1", "WY01"}},
                          情形{"from a loaded row's item", 2, 1, {"TC1", "TC2"}}}) {
        SCOPED_TRACE(k.说明);
        // Keeps just the current TC1 row, so that both rounds start alike and ended rows of the
        // first round do not remain.
        执行("DELETE FROM [车位收费项目表] WHERE [项目代号] <> 'TC1' OR [终止日期] IS NOT NULL");
        收费(dj, "WY01", 40);
        auto& w = 打开登记();
        选项目(w, "管理费");
        输入金额(w, "5");
        FlexGrid& g = *w.MSFlexGrid3;
        点击格(g, k.行, k.列);
        ASSERT_TRUE(w.Command5->isEnabled());
        点击(w.Command5);
        // After the first press another row may have moved into the same position; a second press
        // acting on it would end an item the user did not choose.
        点击(w.Command5);
        w.Command5_Click();  // the handler itself, too, ends nothing more
        EXPECT_EQ(当前项目(), k.仍在);
        ASSERT_EQ(g.Rows(), 4) << "two rows still current and the entry row";
        EXPECT_FALSE(w.Command5->isEnabled());
        for (int r = 1; r < g.Rows(); ++r) EXPECT_EQ(g.TextMatrix(r, 0), QString::number(r)) << "no row marked current";
        EXPECT_FALSE(w.Text3->isVisible());
        EXPECT_FALSE(w.Command8->isVisible());

        // The button follows the row the user chooses next.
        选第二行(w, 2);
        EXPECT_EQ(g.TextMatrix(2, 0), ">");
        点击(w.Command5);
        EXPECT_EQ(当前项目(), QStringList{"TC1"});
        EXPECT_EQ(收费行文本(w, 1).mid(1, 2), (QStringList{"月租", "200.00"}));
        w.Command9_Click();
    }
}

TEST_F(FeeRowsTest, AnAmountBeyondWhatTheMoneyTypeHoldsIsRefusedAndNothingIsWritten)
{
    车位("001");
    const qint64 dj = 登记("001", "赵");
    收费(dj, "TC1", 200);
    struct 情形 {
        const char* 说明;
        bool 新行;  // typed on the entry row with a new item, else over an added row's saved amount
        QString 文本;
    };
    // Counted in ten-thousandths, fifteen nines come to about 9.99e18, above the signed 64-bit
    // limit of about 9.22e18. Fourteen nines come to about 1.0e18 and are accepted below.
    for (const 情形& k : {情形{"twenty digits on the entry row", true, "12345678901234567890"},
                          情形{"fifteen digits on a saved row", false, "999999999999999"},
                          情形{"twenty digits and letters on a saved row", false, "12345678901234567890元"}}) {
        SCOPED_TRACE(k.说明);
        执行("DELETE FROM [车位收费项目表] WHERE [项目代号] <> 'TC1'");
        auto& w = 打开登记();
        if (!k.新行) {
            选项目(w, "管理费");
            输入金额(w, "5");
            点击格(*w.MSFlexGrid3, 2, 2);
        } else {
            选项目(w, "管理费");
        }
        const QList<QStringList> stored = 收费行(dj);
        消息.消息列表.clear();
        输入金额(w, k.文本);
        EXPECT_EQ(消息.文本(), QStringList{"月收费金额超出范围"});
        EXPECT_EQ(收费行(dj), stored) << "nothing written";
        EXPECT_TRUE(w.Text3->isVisible()) << "the editor stays for another amount";
        // The cell keeps its earlier content: blank on the entry row, 5.00 on the saved one.
        EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 2), k.新行 ? "" : "5.00");
        输入金额(w, "99999999999999");
        EXPECT_EQ(收费行(dj).last().mid(0, 2), (QStringList{"TC2", "99999999999999.00"})) << "the largest whole amount a box takes";
        w.Command9_Click();
    }
}

TEST_F(FeeRowsTest, TwoClientsAddingOneItemToARegistrationLeaveOneCurrentRow)
{
    车位("001");
    const qint64 dj = 登记("001", "赵");
    收费(dj, "TC1", 200);
    const QString other = QString("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [开始日期]) "
                                  "VALUES (%1, 'TC2', 7, '2026-12-17 00:00:00')");
    const auto current = [&] {
        return 读取值("SELECT COUNT(*) FROM [车位收费项目表] WHERE [项目代号] = 'TC2' AND [终止日期] IS NULL").toInt();
    };

    // Added by the other client after the panel listed the rows: the save is refused.
    auto& w = 打开登记();
    // The panel's own list does not show this row, so the refusal has to come from a check against
    // the database at the time of saving.
    ASSERT_TRUE(另一客户端({other.arg(dj)}));
    选项目(w, "管理费");
    输入金额(w, "5");
    EXPECT_EQ(消息.文本(), QStringList{重复收费项目文本});
    EXPECT_EQ(current(), 1);
    执行("DELETE FROM [车位收费项目表] WHERE [项目代号] = 'TC2'");

    // The check holds its read to the end of the write: the other client cannot add the item
    // meanwhile, and the next save of it is refused.
    写事务([&] {
        // Passed 0, the first call adds a row inside the open transaction. The other client's
        // insert has to fail while that transaction lasts, or both would add a current TC2 row.
        保存登记收费行(dj, 0, "TC2", 金额::元(5));
        EXPECT_FALSE(另一客户端({other.arg(dj)}));
    });
    EXPECT_THROW(保存登记收费行(dj, 0, "TC2", 金额::元(6)), 运行错误);
    EXPECT_EQ(current(), 1);
}

TEST_F(FeeRowsTest, OnTheFirstOpeningTheItemButtonStandsInTheEntryRowsItemCell)
{
    车位("001");
    收费(登记("001", "赵"), "TC1", 200);
    auto& w = 打开登记();
    FlexGrid& g = *w.MSFlexGrid3;
    ASSERT_EQ(std::pair(g.Row(), g.Col()), std::pair(2, 1));
    ASSERT_TRUE(w.Command8->isVisible());
    // The button is aligned to the top and right edges of the current cell; its width is left
    // open, so left edges are not compared.
    const QRect cell = CW定期车位登记::当前格位置(g);
    EXPECT_EQ(w.Command8->geometry().top(), cell.top());
    EXPECT_EQ(w.Command8->geometry().right(), cell.right());
}
