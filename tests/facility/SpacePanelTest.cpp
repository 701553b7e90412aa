/*
 * Opens the edit panel for single spaces and checks what it loads: the history of holder periods,
 * the fields of the period shown and its receivables. The fixture seeds one space with two periods
 * and with receivables that partly have to be filtered out; the tests then change rows, keys or
 * the window size and open the panel through the map. A click on a cell selects the space, and the
 * button pressed after it does the loading. The last two tests check what counts as a receivable
 * and the scrolling in a small work area.
 */
#include "facility/HolderReceivables.h"
#include "platform/Placement.h"
#include "tests/facility/SpaceFixture.h"

#include <QApplication>
#include <QClipboard>

// Space 003 of garage A with an earlier, settled holder period and the current one (产权人ID),
// receivables of parking items in force, of an ended one and of another category; space 004
// of a "非本小区" category without holders; the rest of the garage empty.
class SpacePanelTest : public SpaceSettingTest {
protected:
    // 空间 is the ID of space 003, 旧 and 新 are those of its settled and its current holder record.
    // Receivables are tied to the holder records, not to the space.
    qint64 空间 = 0, 旧 = 0, 新 = 0;
    void SetUp() override
    {
        SpaceSettingTest::SetUp();
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [终止日期]) VALUES ('TC1', '月租', '停车收费', NULL), "
             "('TC12', '管理费', '停车收费', NULL), ('TC09', '旧月租', '停车收费', '2023-12-31 00:00:00'), "
             "('WY01', '物业费', '物业收费', NULL)");
        执行("INSERT INTO [车位产权类别] ([类别], [颜色]) VALUES ('非本小区业主', 16761024)");
        空间 = 车位("A", "003", "红类");
        车位("A", "004", "非本小区业主");
        // Fee item TC9 is not among the items inserted above, although TC09 and TC1 look like it,
        // so this period has no item to show.
        旧 = 插入取标识("INSERT INTO [车位产权] ([车位ID], [产权人], [联系电话], [车牌号], [购买时间], [计费日期], [收费项目], [费用], "
                        "[结账日期]) VALUES (?, '钱伟', '137', '沪D1', '2022-01-01 00:00:00', '2022-02-01 00:00:00', 'TC9', 60, "
                        "'2024-06-30 00:00:00')",
                        {空间});
        执行("UPDATE [车位产权] SET [自用] = NULL WHERE [ID] = ?", {旧});
        新 = 插入取标识("INSERT INTO [车位产权] ([车位ID], [产权人], [ZH_ID], [联系电话], [车牌号], [购买时间], [计费日期], [收费项目], "
                        "[费用], [自用]) VALUES (?, '李华', 77, '136', '沪E2', '2024-07-01 00:00:00', '2024-07-15 00:00:00', "
                        "'TC12', 80.5, 1)",
                        {空间});
        执行("UPDATE [车位说明表] SET [产权人ID] = ?, [产权人] = '李华' WHERE [ID] = ?", {新, 空间});
        // Not in month order, because the list is expected by month and then by item. Of the five
        // rows of 新, TC09 has ended and WY01 is no parking item, which leaves three.
        const struct { qint64 period; const char* item; const char* month; int amount; QVariant paid, by, settled; } rows[] = {
            {新, "TC12", "202410", 80, "2024-10-08 10:00:00", "李强", 空值},
            {新, "TC1", "202409", 30, 空值, 空值, 空值},
            {新, "TC12", "202409", 80, "2024-09-03 10:00:00", 空值, "2024-09-30 00:00:00"},
            {新, "TC09", "202408", 70, 空值, 空值, 空值},
            {新, "WY01", "202409", 120, 空值, 空值, 空值},
            {旧, "TC12", "202401", 60, 空值, 空值, 空值},
        };
        for (const auto& r : rows)
            执行("INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款人], [ZJ_Jzrq]) VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {r.period, r.item, r.month, r.amount, r.paid, r.by, r.settled});
    }

    // Clicks the cell of space n on the map and opens the edit panel.
    void 打开面板(CW车位设置New& w, int n)
    {
        // Turns a space number into a cell counted from 0: with 17 columns, 3 gives row 0, column
        // 2, and 20 gives row 1, column 2.
        点击格(*w.MSFlexGrid1, (n - 1) / w.MSFlexGrid1->Cols(), (n - 1) % w.MSFlexGrid1->Cols());
        点击(w.Command9);
    }
};

TEST_F(SpacePanelTest, OpeningShowsTheHistoryWithTheCurrentHolderAndHisParkingReceivables)
{
    auto& w = 打开车库(0);
    // Brings the receivables tab to the front first, so the checks below show that opening the
    // panel puts the history back in front.
    w.Label7_Click(1);
    打开面板(w, 3);
    ASSERT_TRUE(w.Picture8->isVisible());
    EXPECT_FALSE(w.Picture1->isVisible());
    EXPECT_TRUE(w.MSFlexGrid3->isVisibleTo(w.Picture8)) << "the history tab is in front whatever was before";
    EXPECT_FALSE(w.MSFlexGrid5->isVisibleTo(w.Picture8));
    EXPECT_EQ(颜色值(w.Label7[0]->palette().color(QPalette::WindowText)), 0x80);
    EXPECT_EQ(颜色值(w.Label7[1]->palette().color(QPalette::WindowText)), 0x8080FF);

    const FlexGrid& h = *w.MSFlexGrid3;
    ASSERT_EQ(h.Rows(), 3);
    EXPECT_EQ(行文本(h, 1), (QStringList{"1", "2022-01-01", "2022-02-01", "钱伟", "", "", "60.00", "沪D1", "137", "2024-06-30"}))
        << "NULL 自用 and a fee item missing from the list show empty";
    EXPECT_EQ(行文本(h, 2), (QStringList{"2", "2024-07-01", "2024-07-15", "李华", "是", "TC12 管理费", "80.50", "沪E2", "136", ""}));
    EXPECT_EQ(h.RowData(2), 新);
    EXPECT_EQ(h.Row(), 2);
    EXPECT_EQ(h.Cols(), 10) << "no hidden key column";
    EXPECT_EQ(w.Command8->text(), "新产权人");

    EXPECT_EQ((QStringList{w.Text6->text(), w.Text4->text(), w.Text7->text(), w.Text8->text(), w.Text5->text(), w.Text13->text(),
                           w.Text12->text(), w.Combo3->currentText()}),
              (QStringList{"李华", "80.50", "2024-07-01", "2024-07-15", "沪E2", "136", "", "TC12 管理费"}));
    // A change of Text6 drops the link, so a link loaded before the name would be lost and read 0
    // here.
    EXPECT_EQ(w.所选车位.业主ZH_ID, 77) << "the link is set after the name";
    EXPECT_EQ(w.所选车位.载入产权人, "李华");
    EXPECT_EQ(w.所选车位.载入联系电话, "136");
    EXPECT_TRUE(w.Command1[1]->isEnabled());

    const FlexGrid& r = *w.MSFlexGrid5;
    ASSERT_EQ(r.Rows(), 4) << "only parking items in force";
    EXPECT_EQ(行文本(r, 1, 7), (QStringList{"1", "李华", "月租", "202409", "30.00", "", "", ""}));
    EXPECT_EQ(行文本(r, 2, 7), (QStringList{"2", "李华", "管理费", "202409", "80.00", "2024-09-03", "2024-09-30", ""}));
    EXPECT_EQ(行文本(r, 3, 7), (QStringList{"3", "李华", "管理费", "202410", "80.00", "2024-10-08", "", "李强"}));
    EXPECT_EQ(r.Cols(), 8);
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(SpacePanelTest, AHolderIdMatchingNoPeriodShowsTheLatestPeriodWithItsOwnReceivables)
{
    // No record of the space has this ID, and 旧 is given a purchase date after that of 新
    // (2024-07-01). The latest period by date is then no longer the one inserted last.
    执行("UPDATE [车位说明表] SET [产权人ID] = 999 WHERE [ID] = ?", {空间});
    执行("UPDATE [车位产权] SET [购买时间] = '2025-01-01 00:00:00' WHERE [ID] = ?", {旧});
    auto& w = 打开车库(0);
    打开面板(w, 3);
    EXPECT_EQ(w.MSFlexGrid3->Row(), 2);
    EXPECT_EQ(w.MSFlexGrid3->RowData(2), 旧) << "the latest by 购买时间";
    EXPECT_EQ(w.Text6->text(), "钱伟");
    EXPECT_EQ(w.Text12->text(), "") << "opening empties the settlement date";
    ASSERT_EQ(w.MSFlexGrid5->Rows(), 2) << "the receivables of the period shown, not of the missing record";
    EXPECT_EQ(w.MSFlexGrid5->TextMatrix(1, 3), "202401");
}

TEST_F(SpacePanelTest, ASpaceWithoutARowOrWithoutHoldersOpensForANewHolder)
{
    auto& w = 打开车库(0);
    for (int n : {5, 4}) {
        // A leftover date is put in before each opening, since a field that is already empty would
        // prove nothing. Space 5 has no row at all, space 4 has one without holders.
        w.Text12->setText("2020-01-01");
        打开面板(w, n);
        EXPECT_TRUE(w.Picture8->isVisible()) << n;
        EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
        EXPECT_EQ(w.MSFlexGrid5->Rows(), 1);
        EXPECT_EQ(w.Command8->text(), "取消");
        EXPECT_EQ(w.Text12->text(), "");
        EXPECT_FALSE(w.Command16->isVisible());
    }
}

TEST_F(SpacePanelTest, ClickingAPeriodLoadsItAndItsReceivablesAndLeavesNewHolderMode)
{
    auto& w = 打开车库(0);
    打开面板(w, 3);
    w.Command8->setText("取消");  // as the new-holder button leaves it
    w.Label7_Click(1);
    点击格(*w.MSFlexGrid3, 1, 3);
    EXPECT_EQ(w.Command8->text(), "新产权人");
    EXPECT_EQ(w.Text6->text(), "钱伟");
    EXPECT_EQ(w.所选车位.业主ZH_ID, 0);
    // Opening the panel chose TC12 for 李华. The TC9 of 钱伟 matches no entry, so that choice stays
    // instead of being cleared.
    EXPECT_EQ(w.Combo3->currentText(), "TC12 管理费") << "a fee item matching no list item keeps the list's choice";
    EXPECT_EQ((QStringList{w.Text4->text(), w.Text7->text(), w.Text8->text(), w.Text5->text(), w.Text13->text(), w.Text12->text()}),
              (QStringList{"60.00", "2022-01-01", "2022-02-01", "沪D1", "137", "2024-06-30"}));
    EXPECT_EQ(w.所选车位.载入产权人, "钱伟");
    EXPECT_EQ(w.所选车位.载入联系电话, "137");
    EXPECT_EQ(w.MSFlexGrid3->ColSel(), w.MSFlexGrid3->Cols() - 1) << "the whole row is highlighted";
    ASSERT_EQ(w.MSFlexGrid5->Rows(), 2);
    EXPECT_EQ(w.MSFlexGrid5->TextMatrix(1, 1), "钱伟") << "the list names the holder shown";
    // Looking at an earlier period must not change which record is current: the fields follow the
    // click, the space's 产权人ID does not.
    EXPECT_EQ(w.所选车位.产权人ID, 新) << "the space's holder record stays the current one";

    w.Text6->setText("别人");
    EXPECT_EQ(w.所选车位.业主ZH_ID, 0) << "a change of the name drops the link";
}

TEST_F(SpacePanelTest, TheHolderNameCanBeTypedOnlyForASpaceOfANonResidentCategory)
{
    auto& w = 打开车库(0);
    打开面板(w, 4);
    EXPECT_FALSE(w.Text6->isReadOnly());
    // The rule is applied when the panel opens, so the edited category counts from the next press
    // of Command9, even without another click on the cell.
    w.ImageCombo1->setEditText("红类");
    EXPECT_FALSE(w.Text6->isReadOnly()) << "a change of category waits for the next opening";
    点击(w.Command9);
    EXPECT_TRUE(w.Text6->isReadOnly());
    for (int n : {3, 5}) {
        打开面板(w, n);
        EXPECT_TRUE(w.Text6->isReadOnly()) << n;
    }
}

TEST_F(SpacePanelTest, TheRateTakesDigitsAndOnePointAndEnterMovesOn)
{
    auto& w = 打开车库(0);
    打开面板(w, 5);
    w.Text1[3]->clear();
    w.Text1[3]->setFocus();
    // The keys 1, point and 2 are taken, the letter and the second point are dropped, and 3 is
    // taken, which gives 1.23.
    键入(w.Text1[3], "1.2a.3");
    EXPECT_EQ(w.Text1[3]->text(), "1.23");
    粘贴(w.Text1[3], "x");
    EXPECT_EQ(w.Text1[3]->text(), "1.23") << "a paste the keys would refuse";
    QTest::keyClick(w.Text1[3], Qt::Key_Return);
    EXPECT_EQ(w.Text1[3]->text(), "1.23");
    EXPECT_NE(w.focusWidget(), w.Text1[3]);
    for (QWidget* field : std::initializer_list<QWidget*>{w.Text1[0], w.Combo2->lineEdit()}) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_NE(w.focusWidget(), field) << field->objectName().toStdString();
    }
    键入(w.Text1[0], "0a1");
    EXPECT_TRUE(w.Text1[0]->text().endsWith("0a1")) << "the number field takes any key";
}

TEST_F(SpacePanelTest, AFailureWhileOpeningIsShownAndLeavesThePanelClosed)
{
    auto& w = 打开车库(0);
    点击格(*w.MSFlexGrid1, 0, 2);
    // The cell is clicked while the table still exists, so the one message must come from the read
    // that Command9 starts.
    执行("ALTER TABLE [车位产权] RENAME TO [旧产权]");
    点击(w.Command9);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误(")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_FALSE(w.Picture8->isVisible());
}

TEST_F(SpacePanelTest, APeriodHasReceivablesOfAnyItemButNotARegistrationsRows)
{
    const qint64 none = 插入取标识("INSERT INTO [车位产权] ([车位ID], [产权人]) VALUES (?, '空')", {空间});
    EXPECT_TRUE(产权人有应收(新));
    EXPECT_TRUE(产权人有应收(旧));
    EXPECT_FALSE(产权人有应收(none));
    // The row carries the holder's ID in CW_ID, yet the DJ_ID marks it as a registration's, so it
    // does not count for the holder.
    执行("INSERT INTO [WYZJ] ([CW_ID], [DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, 5, 'TC1', '202401', 1)", {none});
    EXPECT_FALSE(产权人有应收(none)) << "a registration's row";
    执行("INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, 'WY01', '202401', 1)", {none});
    EXPECT_TRUE(产权人有应收(none)) << "any fee item";
}

TEST_F(SpacePanelTest, InASmallWorkAreaTheWindowScrollsToEveryButtonOfTheTopRowAndThePanel)
{
    // The size is set before the window opens, so the first layout already has to cope with 800 by
    // 500.
    工作区->resize(800, 500);
    auto& w = 打开<CW车位设置New>();
    选择(w.Combo1_0, 0);
    点击项(w.Combo1_1, 0);
    打开面板(w, 3);
    ASSERT_TRUE(w.Picture8->isVisible());
    for (QWidget* c : std::initializer_list<QWidget*>{w.Command22, w.Command10}) EXPECT_TRUE(滚动到(c)) << c->objectName().toStdString();
    for (QWidget* c : std::initializer_list<QWidget*>{w.Command8, w.Command1[2], w.Command1[1], w.Command2, w.Image2[0],
                                                      static_cast<QWidget*>(w.MSFlexGrid3)}) {
        EXPECT_TRUE(滚动到(c)) << c->objectName().toStdString();
        EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->objectName().toStdString() << " squeezed";
    }
    EXPECT_LE(w.Label6.back()->geometry().right(), w.Command22->x());
    ASSERT_TRUE(滚动到(w.Command2));
    点击(w.Command2);
    EXPECT_TRUE(w.Picture5->isVisible()) << "a scrolled-to button takes the click";
    EXPECT_TRUE(可见区域(&w).contains(w.Picture5->geometry())) << "the copy panel shows whole";

    // The edit panel dragged right until the button meets the window's edge: the copy panel, wider
    // than the button, still opens whole.
    点击(w.Command15);
    // The new x is the window's width minus the button's right edge within the panel. For example,
    // with a width of 800 and an edge at 300 the panel moves to x = 500, and the button ends
    // exactly at the window's edge.
    w.Picture8->move(w.width() - w.Command2->mapTo(w.Picture8, QPoint(w.Command2->width(), 0)).x(), w.Picture8->y());
    ASSERT_TRUE(滚动到(w.Command2));
    点击(w.Command2);
    EXPECT_TRUE(可见区域(&w).contains(w.Picture5->geometry()));
}
