/*
 * Drives the edit panel of the space window as a user would and checks what it says, stores and
 * shows. Apart from the tree listing, the tests open space 3, which has a holder, or cell 5, which
 * is empty, fill or spoil fields, and press buttons. They then compare the messages collected in
 * 消息, the rows in the database, and the window's own state in 所选车位 and the grids. Messages pile up
 * until a test clears them, and presses in one window build on each other, so the order of steps
 * within a test matters.
 */
#include "facility/HolderReceivables.h"
#include "tests/facility/SpaceFixture.h"

namespace {
// Gives one string per row with its cells joined by "|", so whole results can be compared at once.
// A null is written as NULL to tell it from an empty text: a holder without a fee item reads
// "张三|NULL|12.5".
QStringList 表行(const QString& sql, const 参数表& params = {})
{
    QStringList out;
    for (const auto& r : 读取行(sql, params)) {
        QStringList cells;
        for (int c = 0; c < r.count(); ++c) cells << (r.value(c).isNull() ? QStringLiteral("NULL") : r.value(c).toString());
        out << cells.join('|');
    }
    return out;
}
}  // namespace

// Garage A of office 01 with space 003 (holder 李华, current, no receivables) and an empty cell;
// the office's buildings: 1栋 with rooms 9 and 10 (9: a current owner and an earlier one), 2栋
// whose only owner moved out, 3栋 without rooms.
class SpaceHolderTest : public SpaceSettingTest {
protected:
    // 空间 is the space's row ID and 李华 his period in [车位产权]; the other four are owners in [业主表],
    // whose IDs make the tree keys.
    qint64 空间 = 0, 李华 = 0, 陈 = 0, 黄 = 0, 林 = 0, 郑 = 0;
    void SetUp() override
    {
        SpaceSettingTest::SetUp();
        执行("INSERT INTO [车型] ([车型]) VALUES ('轿车')");
        // TC09 has ended, so the panel does not offer it, but receivables may still carry it.
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [终止日期]) VALUES ('TC1', '月租', '停车收费', NULL), "
             "('TC09', '旧月租', '停车收费', '2023-12-31 00:00:00')");
        // Building 4 belongs to office 03 and must not show up in the tree of office 01.
        执行("INSERT INTO [楼表] ([L_ID], [管理处], [地址1], [字1], [地址2], [字2]) VALUES (1, '01', '1', '栋', NULL, NULL), "
             "(2, '01', '2', '栋', NULL, NULL), (3, '01', '3', '栋', NULL, NULL), (4, '03', '9', '栋', NULL, NULL)");
        // Room 10 goes in before room 9, and as text "10" also sorts before "9", so neither the
        // order of insertion nor a text sort gives the order the tree test expects.
        执行("INSERT INTO [室表] ([S_ID], [L_ID], [室]) VALUES (10, 1, '10'), (9, 1, '9'), (20, 2, '201'), (40, 4, '1')");
        陈 = 插入取标识("INSERT INTO [业主表] ([S_ID], [姓名], [说明], [进户日期], [移动电话]) VALUES (9, '陈静', '新进户', '2023-05-01', '13500000009')");
        // 黄 has no 说明 at all, which must count as moved out just like the 已迁出 of 郑.
        黄 = 插入取标识("INSERT INTO [业主表] ([S_ID], [姓名], [说明], [进户日期]) VALUES (9, '黄老', NULL, '2015-01-01')");
        林 = 插入取标识("INSERT INTO [业主表] ([S_ID], [姓名], [说明], [进户日期], [移动电话]) VALUES (10, '林涛', '新进户', '2022-03-01', NULL)");
        郑 = 插入取标识("INSERT INTO [业主表] ([S_ID], [姓名], [说明], [进户日期]) VALUES (20, '郑伯', '已迁出', '2010-01-01')");
        std::tie(空间, 李华) = 李华的车位();
    }

    // Joins key and text with a blank. An owner's key has a blank of its own: key "7 Z" with text
    // "陈静" gives "7 Z 陈静".
    static QStringList 树(const TreeView& t)
    {
        QStringList out;
        for (const TreeView::Node* n : t.Nodes()) out << TreeView::Key(n) + ' ' + n->text(0);
        return out;
    }
};

TEST_F(SpaceHolderTest, TheOwnerTreeListsBuildingsRoomsAndOwnersInOrder)
{
    auto& w = 打开车库(0);
    EXPECT_EQ(树(*w.TreeView1), (QStringList{"ID1 1栋", "9S 9", QStringLiteral("%1 Z 陈静").arg(陈), QStringLiteral("%1 Z 黄老已迁出").arg(黄),
                                           "10S 10", QStringLiteral("%1 Z 林涛").arg(林), "ID2 2栋", "20S 201",
                                           QStringLiteral("%1 Z 郑伯已迁出").arg(郑)}))
        << "room 9 before 10, the latest owner first, a NULL 说明 moved out, a building without rooms left out";
    EXPECT_EQ(w.TreeView1->SelectedItem(), w.TreeView1->Nodes().first());
    EXPECT_EQ(w.TreeView1->Image(w.TreeView1->Nodes().first()), 2);
}

TEST_F(SpaceHolderTest, APickSetsNameLinkAndPhoneAndAMovedOutOwnerIsRefused)
{
    auto& w = 打开面板(5);
    点击(w.Command7);
    ASSERT_TRUE(w.TreeView1->isVisible());
    // QRect::bottom() is the last row inside the rectangle, hence the 1. Text6 sits inside a
    // panel, so its position is mapped to the window before the two are compared.
    EXPECT_EQ(w.TreeView1->geometry().bottom() + 1, w.Text6->mapTo(&w, QPoint(0, 0)).y()) << "right above the holder box";
    EXPECT_EQ(w.TreeView1->width(), w.Text6->width());
    w.TreeView1->setSelectedItem(w.TreeView1->Nodes(QStringLiteral("%1 Z").arg(陈)));
    w.TreeView1_DblClick();
    EXPECT_FALSE(w.TreeView1->isVisible());
    EXPECT_EQ(w.Text6->text(), "1栋9室 陈静");
    EXPECT_EQ(w.所选车位.业主ZH_ID, 陈);
    EXPECT_EQ(w.Text13->text(), "13500000009");

    // One of the two has a null 说明 and the other 已迁出, so both ways of having moved out are tried.
    for (qint64 gone : {黄, 郑}) {
        点击(w.Command7);
        w.TreeView1->setSelectedItem(w.TreeView1->Nodes(QStringLiteral("%1 Z").arg(gone)));
        w.TreeView1_DblClick();
        EXPECT_EQ(消息.文本().last(), "所选业主已迁出，不能作为车位产权人！\n\n请重新选择业主！");
        EXPECT_EQ(w.Text6->text(), "1栋9室 陈静") << "the box and its link stay";
        EXPECT_EQ(w.所选车位.业主ZH_ID, 陈);
    }
    点击(w.Command7);
    EXPECT_EQ(w.TreeView1->SelectedItem(), w.TreeView1->Nodes(QStringLiteral("%1 Z").arg(陈))) << "the picker opens on the linked owner";
    w.TreeView1->setSelectedItem(w.TreeView1->Nodes("9S"));
    w.TreeView1_DblClick();
    EXPECT_TRUE(w.TreeView1->isVisible()) << "a room only opens or closes";
    点击(w.Command7);
    EXPECT_FALSE(w.TreeView1->isVisible()) << "a second press closes it";

    // The tree is hidden here, but the pick works on its selected item, so calling the handler
    // directly is enough.
    w.TreeView1->setSelectedItem(w.TreeView1->Nodes(QStringLiteral("%1 Z").arg(林)));
    w.TreeView1_DblClick();
    EXPECT_EQ(w.Text13->text(), "") << "a NULL phone empties the phone";
    // QLineEdit ignores typed keys while it is read-only, so the box is opened for the key press
    // to reach it.
    w.Text6->setReadOnly(false);
    键入(w.Text6, "x");
    EXPECT_EQ(w.所选车位.业主ZH_ID, 0) << "typing empties the link";
}

// The check has to look at the holder's receivables whatever their item. One that looked just at
// the items the panel lists would miss TC09, which has ended.
TEST_F(SpaceHolderTest, ThePickerIsRefusedForAHolderWithReceivablesOfAnyParkingItem)
{
    执行("INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, 'TC09', '202301', 70)", {李华});
    auto& w = 打开面板(3);
    EXPECT_EQ(w.MSFlexGrid5->Rows(), 1) << "the ended item is not listed";
    点击(w.Command7);
    EXPECT_EQ(消息.文本(), QStringList{"当前产权人车位有应收数据，不允许变更产权人！"});
    EXPECT_FALSE(w.TreeView1->isVisible());
    执行("UPDATE [车位产权] SET [结账日期] = '2024-12-31 00:00:00'");
    // The settling date was written behind the window's back, so the panel is opened again and the
    // history row chosen before the picker is tried.
    点击(w.Command9);
    点击格(*w.MSFlexGrid3, 1, 1);
    点击(w.Command7);
    EXPECT_EQ(消息.文本().last(), "当前产权人车位应收已结账，不允许变更产权人！");
}

// The button has three outcomes. Without receivables it refuses, since the holder can simply be
// changed; with unsettled ones it asks whether to settle; once they are settled it switches to
// new-holder mode, where its text becomes 取消.
TEST_F(SpaceHolderTest, TheNewHolderButtonSettlesFirstAsksOrEntersANewHolder)
{
    auto& w = 打开面板(3);
    点击(w.Command8);
    EXPECT_EQ(消息.文本(), QStringList{"当前产权人车位无应收数据，无需结账处理！\n\n请直接变更车位产权人！"});
    EXPECT_EQ(w.Command8->text(), "新产权人");

    执行("INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, 'TC09', '202301', 70)", {李华});
    // The answer given to the next question. After No the holder stays unsettled, so the mode must
    // not change.
    消息.应答 = {vbNo};
    点击(w.Command8);
    EXPECT_EQ(消息.文本().last(), "当前产权人【李华】还未结账，不能添加新的产权人！\n是否要对【李华】进行结账处理？");
    EXPECT_EQ(消息.消息列表.last().按钮, vbYesNo);
    EXPECT_EQ(w.Command8->text(), "新产权人");

    执行("UPDATE [车位产权] SET [结账日期] = '2024-12-31 00:00:00'");
    点击(w.Command9);
    点击(w.Command8);
    EXPECT_EQ(w.Command8->text(), "取消") << "every period settled: new-holder mode at once";
    for (QLineEdit* t : {w.Text4, w.Text5, w.Text6, w.Text7, w.Text8}) EXPECT_EQ(t->text(), "") << t->objectName().toStdString();
    // In new-holder mode no stored record is chosen, so there is nothing to delete.
    EXPECT_FALSE(w.Command1[1]->isEnabled());
    点击(w.Command8);
    EXPECT_EQ(w.Command8->text(), "新产权人") << "取消 shows the record again";
}

TEST_F(SpaceHolderTest, CheckDataRefusesTheFirstFailingField)
{
    auto& w = 打开面板(5);
    struct Case { const char* what; std::function<void()> spoil; const char* message; int icon; const char* title; QWidget* focus; };
    const Case cases[] = {
        {"number", [&] { w.Text1[0]->clear(); }, "请输入车位编号！", vbInformation, "系统提示", w.Text1[0]},
        {"type", [&] { w.Combo2->setCurrentIndex(-1); w.Combo2->setEditText(""); }, "请输入车型！", vbInformation, "系统提示", nullptr},
        {"category", [&] { w.ImageCombo1->setEditText(""); }, "请输入产权类别", 0, "velmora", w.ImageCombo1},
        {"holder", [&] { w.Text6->clear(); }, "请选择车位产权人！", vbInformation, "系统提示", w.Text6},
        {"blank amount", [&] { w.Text4->setText("  "); }, "请输入收费金额！", vbInformation, "系统提示", w.Text4},
        {"letters", [&] { w.Text4->setText("1二"); }, "请输入正确的金额数字！", vbInformation, "系统提示", w.Text4},
        {"fee item", [&] { w.Combo3->setCurrentIndex(-1); w.Combo3->setEditText(""); }, "请输入收费项目！", vbInformation, "系统提示", nullptr},
        {"13th month", [&] { w.Text7->setText("2024-13-01"); }, "日期非法！", vbInformation, "系统提示", w.Text7},
        {"bad date", [&] { w.Text8->setText("x"); }, "日期非法！", vbInformation, "系统提示", w.Text8},
        {"10 digits", [&] { w.Text13->setText("1390000000"); }, "联系电话格式不正确,请重新输入！", 0, "", w.Text13},
        {"starts with 2", [&] { w.Text13->setText("23900000000"); }, "联系电话格式不正确,请重新输入！", 0, "", w.Text13},
        {"blank phone", [&] { w.Text13->setText("           "); }, "联系电话格式不正确,请重新输入！", 0, "", w.Text13},
    };
    // All fields are made valid again before one is spoiled, so the message can come from that
    // field alone. Eleven blanks as a phone have the right length and fail because they do not
    // start with 1.
    for (const auto& c : cases) {
        填好(w);
        w.Text1[0]->setText("005");
        w.Text7->clear();
        w.Text8->clear();
        c.spoil();
        消息.消息列表.clear();
        // The focus is first moved to a box that no case names, so finding it on the expected one
        // proves that CheckData put it there.
        w.Text2->setFocus();
        EXPECT_FALSE(w.CheckData()) << c.what;
        ASSERT_EQ(消息.消息列表.size(), 1) << c.what;
        EXPECT_EQ(消息.消息列表[0].文本, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(消息.消息列表[0].图标, c.icon) << c.what;
        EXPECT_EQ(消息.消息列表[0].标题, QString::fromUtf8(c.title)) << c.what;
        if (c.focus) {
            EXPECT_EQ(w.focusWidget(), c.focus) << c.what;
        }
    }
    填好(w);
    w.Text13->setText("1abcdefghij");
    w.Text4->setText(" 12.5 ");
    消息.消息列表.clear();
    EXPECT_TRUE(w.CheckData()) << "11 characters starting with 1 pass; so does an amount with blanks";
}

// Follows one window through two saves. The first creates the space, its holder period and a
// change record, and keeps the new IDs in the window; the second must use those IDs to update the
// same rows instead of adding more.
TEST_F(SpaceHolderTest, ANewHolderOnAnEmptyCellCreatesTheSpaceAndASecondSaveUpdatesIt)
{
    auto& w = 打开面板(5);
    EXPECT_EQ(w.Command8->text(), "取消");
    填好(w);
    // Blank boxes are stored in different ways: the text column 位置说明 becomes NULL, while the rate
    // in Text1[3] becomes 0.
    w.Text1[1]->clear();
    w.Text1[3]->clear();
    w.Text6->setText("张三");
    改为(w.Text4, " 12.5 ");
    // A typed item that is not in the list has no code, so 收费项目 is stored as NULL in both tables.
    w.Combo3->setEditText("手输项目");
    // Slashes and single digits are accepted and stored in full form: 2024/3/1 becomes 2024-03-01
    // 00:00:00. The empty billing date becomes NULL.
    w.Text7->setText("2024/3/1");
    w.Text8->clear();
    点击(w.Command1[2]);
    ASSERT_EQ(消息.消息列表.size(), 2) << 消息.文本().join('\n').toStdString();
    EXPECT_EQ(消息.消息列表[0].文本, "当前车位【005】\n新产权人【张三】\n\n您确定要保存新产权人信息吗？");
    EXPECT_EQ(消息.消息列表[1].文本, "车位新产权人信息保存成功！");
    const auto id = 读取值("SELECT [ID] FROM [车位说明表] WHERE [车位编号] = '005'").toLongLong();
    ASSERT_GT(id, 0);
    const qint64 period = 读取值("SELECT [ID] FROM [车位产权] WHERE [车位ID] = ?", {id}).toLongLong();
    EXPECT_EQ(表行("SELECT [管理处], [车库编号], [位置说明], [收费标准], [收费项目], [费用], [产权人], [ZH_ID], [购买时间], [计费日期], "
                   "[Sc], [产权人ID] FROM [车位说明表] WHERE [ID] = ?",
                   {id}),
              QStringList{QStringLiteral("01|A|NULL|0|NULL|12.5|张三|NULL|2024-03-01 00:00:00|NULL|0|%1").arg(period)});
    EXPECT_EQ(表行("SELECT [产权人], [收费项目], [费用], [联系电话], [结账日期] FROM [车位产权] WHERE [ID] = ?", {period}),
              QStringList{"张三|NULL|12.5|13900000000|NULL"});
    EXPECT_EQ(w.所选车位.车位ID, id);
    EXPECT_EQ(w.所选车位.产权人ID, period);
    EXPECT_EQ(w.Command8->text(), "新产权人");
    EXPECT_TRUE(w.Command1[1]->isEnabled());
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 2);
    EXPECT_EQ(w.MSFlexGrid3->RowData(1), period);
    EXPECT_EQ(行文本(*w.MSFlexGrid3, 1, 9), (QStringList{"1", "2024-03-01", "", "张三", "否", "", "12.5", "", "13900000000", ""}));
    // Cell records count from 0, so the fifth cell of the map is record 4.
    EXPECT_EQ(w.车位图记录表.value(4).ID, id) << "the cell record knows the new space at once";
    EXPECT_EQ(格(*w.MSFlexGrid1, 0, 4), QStringLiteral("005@%1").arg(红));
    EXPECT_EQ(表行("SELECT [type], [projId], [entityId], [roomMemberName], [roomMemberMobile], [CZYDH] FROM [ownerChange]"),
              QStringList{QStringLiteral("2|01|%1|张三|13900000000|1001").arg(id)});

    消息.消息列表.clear();
    // The first save left the window in current-holder mode, so this one asks a different
    // question. The name and phone are as stored, so no second change record is due.
    改为(w.Text4, "20");
    点击(w.Command1[2]);
    EXPECT_EQ(消息.文本(), (QStringList{"您确定要保存车位当前产权人信息吗？", "车位当前产权人信息保存成功！"}));
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表] WHERE [车位编号] = '005'").toInt(), 1);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位产权] WHERE [车位ID] = ?", {id}).toInt(), 1);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [ownerChange]").toInt(), 1) << "nothing changed in name or phone";
}

TEST_F(SpaceHolderTest, CurrentHolderModeUpdatesBothRowsAndFeedsAChangedPhoneOnce)
{
    auto& w = 打开面板(3);
    // Set after the panel was opened: the save must neither write Sc back nor take the new value
    // for a conflict.
    执行("UPDATE [车位说明表] SET [Sc] = 5 WHERE [ID] = ?", {空间});
    填好(w);
    // 填好 typed another phone; with the stored one put back, nothing is left to report as a change.
    w.Text13->setText("13600000016");
    点击(w.Command1[2]);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [ownerChange]").toInt(), 0) << "no change, no row";
    EXPECT_EQ(读取值("SELECT [Sc] FROM [车位说明表] WHERE [ID] = ?", {空间}).toInt(), 5) << "Sc untouched";
    EXPECT_EQ(读取值("SELECT [费用] FROM [车位产权] WHERE [ID] = ?", {李华}).toString(), "80");
    // A row refilled after a save differs from one read on opening: it shows "TC1" and "80", where
    // opening the panel gives "TC1 月租" and "80.00".
    EXPECT_EQ(行文本(*w.MSFlexGrid3, 1, 7), (QStringList{"1", "2024-07-01", "", "李华", "否", "TC1", "80", ""}))
        << "the row refilled with the stored values";

    改为(w.Text13, "13800000000");
    点击(w.Command1[2]);
    // The second press compares with the values the first one stored. If the window still held the
    // old phone, the change would be recorded twice.
    点击(w.Command1[2]);
    EXPECT_EQ(表行("SELECT [roomMemberName], [roomMemberMobile] FROM [ownerChange]"), QStringList{"李华|13800000000"})
        << "one row for the change, none for saving it again";
    EXPECT_EQ(读取值("SELECT [联系电话] FROM [车位说明表] WHERE [ID] = ?", {空间}).toString(), "13800000000");
}

TEST_F(SpaceHolderTest, TheOwnersNameIsFedWhenTheHolderWasPicked)
{
    auto& w = 打开面板(3);
    // This comes before the pick, because a pick overwrites the phone with the owner's own and 填好
    // would replace that again.
    填好(w);
    点击(w.Command7);
    w.TreeView1->setSelectedItem(w.TreeView1->Nodes(QStringLiteral("%1 Z").arg(陈)));
    w.TreeView1_DblClick();
    点击(w.Command1[2]);
    // The holder box reads "1栋9室 陈静", but the change record takes the owner's bare name.
    EXPECT_EQ(表行("SELECT [roomMemberName], [roomMemberMobile] FROM [ownerChange]"), QStringList{"陈静|13500000009"});
    EXPECT_EQ(读取值("SELECT [ZH_ID] FROM [车位产权] WHERE [ID] = ?", {李华}).toLongLong(), 陈);
}

// The space's 产权人ID decides who the current holder is. This period has no settling date, yet it
// counts as settled because the space points to 李华.
TEST_F(SpaceHolderTest, ASettledOrEarlierRecordIsNotSavedInCurrentHolderMode)
{
    const qint64 earlier = 插入取标识("INSERT INTO [车位产权] ([车位ID], [产权人], [购买时间], [结账日期]) "
                                      "VALUES (?, '钱伟', '2020-01-01 00:00:00', NULL)",
                                      {空间});
    auto& w = 打开面板(3);
    点击格(*w.MSFlexGrid3, 1, 1);
    // The period was added last but bought in 2020, so it stands above 李华's of 2024. The ID is
    // checked to be sure the click chose it.
    ASSERT_EQ(w.MSFlexGrid3->RowData(1), earlier);
    填好(w);
    点击(w.Command1[2]);
    EXPECT_EQ(消息.文本(), QStringList{"车位产权人【钱伟】已结账，不再保存信息，请点击【新产权人】按钮进行登记！"});
    // The insert left 费用 out, so 0 is the column's default; a save would have put 80 there.
    EXPECT_EQ(读取值("SELECT [费用] FROM [车位产权] WHERE [ID] = ?", {earlier}).toString(), "0");
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [ownerChange]").toInt(), 0);
}

TEST_F(SpaceHolderTest, ASaveIsAllOrNothing)
{
    // The trigger makes the insert of the holder period fail in the middle of the save. The space
    // row and the change record must go with it, and the window must stay as it was before the
    // press: no space ID, new-holder mode, an empty history and an unpainted cell.
    执行("CREATE TRIGGER [拒] BEFORE INSERT ON [车位产权] BEGIN SELECT RAISE(ABORT, '产权写入失败'); END");
    auto& w = 打开面板(5);
    填好(w);
    点击(w.Command1[2]);
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_TRUE(消息.消息列表[1].文本.startsWith("出现错误(")) << 消息.消息列表[1].文本.toStdString();
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表] WHERE [车位编号] = '005'").toInt(), 0);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [ownerChange]").toInt(), 0);
    EXPECT_EQ(w.所选车位.车位ID, 0);
    EXPECT_EQ(w.Command8->text(), "取消");
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
    EXPECT_EQ(格(*w.MSFlexGrid1, 0, 4), "005");
}

TEST_F(SpaceHolderTest, ATypedNumberOfAnotherLiveSpaceIsRefused)
{
    执行("UPDATE [车位说明表] SET [Sc] = 0 WHERE [ID] = ?", {空间});
    auto& w = 打开面板(5);
    填好(w);
    // The panel belongs to empty cell 5, so this is a new space whose typed number is that of a
    // live one; the check must use the typed number, not the cell's.
    w.Text1[0]->setText("003");
    点击(w.Command1[2]);
    EXPECT_EQ(消息.文本().last(), "车位编号【003】在本车库已存在，请重新输入！");
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表]").toInt(), 1);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位产权]").toInt(), 1);
}

TEST_F(SpaceHolderTest, WhetherAnOwnerMovedOutIsHisResidencyNotHisName)
{
    // The name equals the mark the tree adds to those who moved out, while 说明 says he lives there.
    // A check on the node's text would refuse him.
    const qint64 named = 插入取标识("INSERT INTO [业主表] ([S_ID], [姓名], [说明], [进户日期]) VALUES (10, '已迁出', '新进户', '2024-01-01')");
    auto& w = 打开面板(5);
    点击(w.Command7);
    w.TreeView1->setSelectedItem(w.TreeView1->Nodes(QStringLiteral("%1 Z").arg(named)));
    w.TreeView1_DblClick();
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    EXPECT_EQ(w.Text6->text(), "1栋10室 已迁出") << "a current owner whatever his name";
    EXPECT_EQ(w.所选车位.业主ZH_ID, named);
}

TEST_F(SpaceHolderTest, AnAmountTooLargeForMoneyIsRefusedNamingItsBoxAndWritesNothing)
{
    // Twenty nines are more than even a 64-bit integer can hold, which ends near 9.2 × 10^18.
    const QString huge = "99999999999999999999";
    const auto 库 = [] {
        return 表行("SELECT * FROM [车位说明表] ORDER BY [ID]") + 表行("SELECT * FROM [车位产权] ORDER BY [ID]") +
               表行("SELECT * FROM [ownerChange]");
    };
    // The box expected to get the focus is given either as a member pointer or as an index into
    // Text1; the copy case names neither, so its focus is not checked.
    struct Case { const char* what; std::function<void(CW车位设置New&)> press; const char* message; QLineEdit* CW车位设置New::*box; int index; };
    const Case cases[] = {
        {"确定, 金额", [&](CW车位设置New& w) { w.Text4->setText(huge); 点击(w.Command1[2]); }, "金额数值超出范围！", &CW车位设置New::Text4, -1},
        {"确定, 收费标准", [&](CW车位设置New& w) { w.Text1[3]->setText(huge); 点击(w.Command1[2]); }, "停车费收费标准数值超出范围！", nullptr, 3},
        {"统一收费标准", [&](CW车位设置New& w) { w.Text1[3]->setText(huge); 点击(w.Command6); }, "停车费收费标准数值超出范围！", nullptr, 3},
        {"复制, 金额",
         [&](CW车位设置New& w) {
             w.Text4->setText(huge);
             点击(w.Command2);
             w.Text9->setText("4");
             w.Text10->setText("6");
             点击(w.Command14);
         },
         "金额数值超出范围！", nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& w = 打开面板(3);
        填好(w);
        // Taken after the fields are filled and just before the press, so a difference can come
        // from the press alone.
        const QStringList before = 库();
        消息.消息列表.clear();
        c.press(w);
        // A single message means the amount is refused before any question is asked.
        ASSERT_EQ(消息.消息列表.size(), 1) << 消息.文本().join('\n').toStdString();
        EXPECT_EQ(消息.消息列表[0].文本, QString::fromUtf8(c.message));
        EXPECT_EQ(消息.消息列表[0].标题, "系统提示");
        if (c.box) EXPECT_EQ(w.focusWidget(), w.*c.box);
        if (c.index >= 0) EXPECT_EQ(w.focusWidget(), w.Text1[c.index]);
        EXPECT_EQ(库(), before);
        w.Unload();
    }
}

TEST_F(SpaceHolderTest, AnotherOfficeClosesThePanelsForgetsTheMapAndEveryWriteWantsAGarage)
{
    // A second space in the garage, inside the range 4 to 6 entered further down, so that a write
    // reaching the old garage would show up in the rows.
    车位("A", "004", "红类");
    const auto 库 = [] {
        return 表行("SELECT * FROM [车位说明表] ORDER BY [ID]") + 表行("SELECT * FROM [车位产权] ORDER BY [ID]") +
               表行("SELECT * FROM [ownerChange]");
    };
    auto& w = 打开面板(3);
    点击(w.Command7);
    ASSERT_TRUE(w.TreeView1->isVisible());
    点击(w.Command2);
    ASSERT_TRUE(w.Picture5->isVisible());
    选择(w.Combo1_0, 1);
    for (QWidget* shown : std::initializer_list<QWidget*>{w.Picture8, w.Picture5, w.Picture7, w.Picture1, w.Image1, w.TreeView1})
        EXPECT_FALSE(shown->isVisible()) << shown->objectName().toStdString();
    EXPECT_EQ(w.Label5[1]->text(), "") << "no garage, no number prefix";
    EXPECT_FALSE(w.Command22->isEnabled()) << "no garage to list";
    EXPECT_TRUE(w.车位图记录表.isEmpty());
    EXPECT_EQ(w.所选车位.车位ID, 0);

    // What the hidden panel still holds is written nowhere.
    填好(w);
    w.Text1[3]->setText("120");
    w.Text9->setText("4");
    w.Text10->setText("6");
    const QStringList before = 库();
    // The handlers are called directly because their buttons are hidden with the panels and cannot
    // be clicked.
    const struct { const char* what; std::function<void()> press; } writes[] = {
        {"产权类别", [&] { w.Command19_Click(); }},          {"全车库统一收费标准", [&] { w.Command6_Click(); }},
        {"确定", [&] { w.Command1_Click(2); }},              {"删除", [&] { w.Command1_Click(1); }},
        {"车位产权复制", [&] { w.Command14_Click(); }},      {"结账确定", [&] { w.Command17_Click(); }},
    };
    // One Yes for each of the six writes: if a handler did ask, it would go ahead and the
    // comparison of the rows would catch it.
    消息.应答 = {vbYes, vbYes, vbYes, vbYes, vbYes, vbYes};
    for (const auto& c : writes) {
        SCOPED_TRACE(c.what);
        消息.消息列表.clear();
        c.press();
        EXPECT_EQ(消息.文本(), QStringList{"请先选择车库"});
        EXPECT_EQ(库(), before);
    }
}

TEST_F(SpaceHolderTest, AnotherGarageClosesThePanelsAndForgetsTheDrawnCells)
{
    auto& w = 打开面板(3);
    点击(w.Command7);
    点击(w.Command2);
    点击项(w.Combo1_1, 1);  // 乙库: not drawn, its row is deleted
    for (QWidget* shown : std::initializer_list<QWidget*>{w.Picture8, w.Picture5, w.Picture1, w.Image1, w.TreeView1})
        EXPECT_FALSE(shown->isVisible()) << shown->objectName().toStdString();
    EXPECT_EQ(w.Label5[1]->text(), "");
    for (const 车位图记录& cell : w.车位图记录表) EXPECT_NE(cell.ID, 空间);
    EXPECT_EQ(w.所选车位.车位ID, 0);

    w.Text1[3]->setText("120");
    // With a Yes ready, a rate change that still aimed at garage A would go through and leave 120
    // on space 003.
    消息.应答 = {vbYes};
    w.Command6_Click();
    EXPECT_EQ(金额::从数据库(读取值("SELECT [收费标准] FROM [车位说明表] WHERE [ID] = ?", {空间})), 金额{})
        << "the other garage's spaces keep their rate";
}

TEST_F(SpaceHolderTest, ASavedHoldersTextsFitTheirHistoryColumns)
{
    const QString name = QStringLiteral("欧阳长名字很长的产权人甲乙丙丁"), plate = QStringLiteral("粤B·12345 挂");
    // Space 3 and cell 5 fill their history row in different ways, and both must widen the
    // columns.
    for (const int n : {3, 5}) {  // the current holder's row rewritten; a new holder's row added
        auto& w = 打开面板(n);
        填好(w);
        w.Text6->setText(name);
        w.Text5->setText(plate);
        点击(w.Command1[2]);
        const FlexGrid& g = *w.MSFlexGrid3;
        const int r = g.Rows() - 1;
        ASSERT_EQ(g.TextMatrix(r, 3), name) << n;
        const QFontMetrics fm(g.font());
        // Columns 3 and 7 hold the name and the plate. Column widths are kept in twips and text is
        // measured in pixels, so the width is converted before the two are compared.
        for (const int c : {3, 7})
            EXPECT_GE(缇转像素(g.ColWidth(c)), fm.horizontalAdvance(g.TextMatrix(r, c))) << n << " column " << c;
        w.Picture8->hide();
        消息.消息列表.clear();
    }
}
