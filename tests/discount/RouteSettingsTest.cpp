/*
 * Drives the route panel of the approval route window with simulated clicks and typing, then
 * compares the stored routes, the route list and the panel's boxes and mode. The fixture's panel
 * strings pack boxes and mode into one text, so a single comparison catches a wrong value as well
 * as a wrong mode. Messages are recorded in the shared 消息, whose list is emptied wherever a later
 * step compares it whole. The last case opens no window: it builds a demo database in a temporary
 * folder and reads it through the data functions, over a connection it opens and closes itself.
 */
#include "common/Schema.h"
#include "common/Connection.h"
#include "discount/RouteRows.h"
#include "tests/discount/RouteFixture.h"

class RouteSettingsTest : public 路径测试 {
protected:
    // Opens the window with the route panel shown, in new-route mode.
    窗口& 新路径(const QString& name)
    {
        auto& w = 打开<窗口>();
        // Without routes the panel is already open, so the button is pressed only while the panel
        // is hidden.
        if (w.Picture1->isHidden()) 点击(w.Command1);
        // The button reads 新增 only outside new-route mode; when it reads 取消 the mode is already
        // entered and is left alone.
        if (w.Command8[0]->text() == "新增") 点击(w.Command8[0]);
        改为(w.Text2[1], name);
        return w;
    }
};

// The parts follow 路径面板: number, name, lower and upper bound, button caption, 删除 and number lock.
// A save that finds the placeholder still in the number box generates a number.
const QString 新路径模式 = QStringLiteral("<保存时自动生成>||0|0|取消|不可删除|编号可改");

TEST_F(RouteSettingsTest, TheWindowShowsItsControlsAsLaidOut)
{
    auto& w = 打开<窗口>();
    EXPECT_EQ(w.windowTitle(), "停车费优惠签报审批路径设置");
    // At 15 twips a pixel, 7875 / 15 = 525 and 6585 / 15 = 439.
    EXPECT_EQ(w.size(), QSize(525, 439)) << "7875 x 6585 twips";
    // Four bars make five columns; the last one has no caption and holds the step's ID. "<" asks
    // for left alignment.
    EXPECT_EQ(w.MSFlexGrid1->FormatString(),
              "序  |<部门" + QString(52, ' ') + "|<岗位" + QString(35, ' ') + "|<审批人   |");
    EXPECT_EQ(w.MSFlexGrid1->Cols(), 5);
    EXPECT_EQ(w.MSFlexGrid1->ColWidth(4), 0) << "the step's ID is hidden";
    for (int c = 0; c < 5; ++c) EXPECT_EQ(w.MSFlexGrid1->FixedAlignment(c), flexAlignCenterCenter);
    for (int c = 1; c < 4; ++c) EXPECT_EQ(w.MSFlexGrid1->ColAlignment(c), flexAlignLeftCenter);
    EXPECT_TRUE(w.TreeView1->isHidden());
    EXPECT_TRUE(w.List1->isHidden());
    ASSERT_TRUE(w.Picture1->isVisible()) << "no route yet";
    EXPECT_EQ(w.Picture1->geometry().top(), w.MSFlexGrid1->geometry().top()) << "below the route list";
    EXPECT_GE(w.Picture1->geometry().bottom(), w.Command5->geometry().bottom()) << "over the step buttons";
    点击(w.Command8[3]);
    EXPECT_TRUE(w.Picture1->isHidden());
    点击(w.Command1);
    EXPECT_TRUE(w.Picture1->isVisible());
    // The picture closes the panel just as Command8[3] does. Both only hide it, so the boxes can
    // still be read afterwards.
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    EXPECT_TRUE(w.Picture1->isHidden());
    EXPECT_EQ(路径面板(w), 新路径模式) << "data and modes stay";
}

TEST_F(RouteSettingsTest, OpeningWithoutRoutesOffersANewRouteAndTheFirstSaveIsNumberedOne)
{
    auto& w = 打开<窗口>();
    EXPECT_EQ(路径面板(w), 新路径模式);
    // There is no selected route to go back to, so 取消 ends in new-route mode again.
    点击(w.Command8[0]);
    EXPECT_EQ(路径面板(w), 新路径模式) << "取消 with no route selected";
    EXPECT_EQ(w.Combo1->count(), 0);

    改为(w.Text2[1], "小额优惠");
    改为(w.Text2[3], "10");
    点击(w.Command8[1]);
    // The lower bound was left at its initial 0. The serial, 1, is padded to eight digits to make
    // the number.
    EXPECT_EQ(路径表(), QStringList{"CQ-00000001 小额优惠 0 10 1"});
    EXPECT_EQ(路径列表(w), QStringList{"CQ-00000001 小额优惠"});
    EXPECT_EQ(w.Combo1->currentIndex(), 0);
    EXPECT_EQ(路径面板(w), "CQ-00000001|小额优惠|0|10|新增|可删除|编号锁定");
    // The saved route has no steps yet, so the step panel offers a new one with order 1.
    EXPECT_EQ(环节面板(w), "1|||取消|---");
    EXPECT_TRUE(w.Picture1->isVisible());
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(RouteSettingsTest, AGeneratedNumberTakesTheNextSerialThatNoRouteHas)
{
    // The number comes from the highest serial plus one, then moves on while it is taken. Serials
    // 1 and 3 give 4, so the gap at 2 stays. With serials 1 to 3 and a typed CQ-00000004, 4 is
    // taken and 5 is stored as number and serial. Two typed numbers leave the highest serial at 0,
    // so 1 and 2 are tried before 3.
    const struct { QStringList routes; QString expected; } cases[] = {
        {{"CQ-00000001", "CQ-00000002", "CQ-00000003"}, "CQ-00000004 新 0 0 4"},
        {{"CQ-00000001", "CQ-00000003"}, "CQ-00000004 新 0 0 4"},
        {{"CQ-00000001", "CQ-00000002"}, "CQ-00000003 新 0 0 3"},
        {{"CQ-00000001", "CQ-00000002", "CQ-00000003", "=CQ-00000004"}, "CQ-00000005 新 0 0 5"},
        {{"=CQ-00000001", "=CQ-00000002"}, "CQ-00000003 新 0 0 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routes.join(',').toStdString());
        执行("DELETE FROM [停车费优惠签报审批路径设置]");
        for (const QString& r : c.routes)  // "=" marks a typed number: 流水号 0
            路径(r.startsWith('=') ? r.mid(1) : r, "旧", 0, 0, r.startsWith('=') ? 0 : r.right(1).toInt());
        auto& w = 新路径("新");
        点击(w.Command8[1]);
        EXPECT_TRUE(路径表().contains(c.expected)) << 路径表().join('\n').toStdString();
        // The first two words of the expected row are its number and name, which is how the list
        // shows a route.
        EXPECT_EQ(w.Combo1->currentText(), c.expected.section(' ', 0, 1));
        w.Unload();
    }
}

TEST_F(RouteSettingsTest, ATypedNumberIsKeptWithSerialZeroAndOneThatExistsIsRefused)
{
    路径("CQ-00000001", "甲", 0, 10, 1);
    auto& w = 新路径("乙");
    改为(w.Text2[0], "CQ-00000001");
    点击(w.Command8[1]);
    EXPECT_EQ(消息.文本(), QStringList{"CQ-00000001已经存在，请输入新的编号"});
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(消息.消息列表[0].标题, "");
    EXPECT_EQ(路径表(), QStringList{"CQ-00000001 甲 0 10 1"});
    // The refusal keeps the typed name and the new-route mode, so below only the number has to be
    // typed again.
    EXPECT_EQ(路径面板(w), "CQ-00000001|乙|0|0|取消|不可删除|编号可改");

    // A number with a blank is the route's number whole: its steps are found by it.
    改为(w.Text2[0], "总部 专用");
    点击(w.Command8[1]);
    // Serial 0 keeps a typed number out of the count for generated ones. The row is last because
    // its number sorts after "CQ-".
    EXPECT_EQ(路径表().last(), "总部 专用 乙 0 0 0");
    EXPECT_EQ(w.Combo1->currentText(), "总部 专用 乙");
    选部门(w, "D09");
    // G0902 has no holder and is not offered, so item 0 is G0901.
    选岗位(w, 0);
    点击(w.Command3);
    EXPECT_EQ(环节表("总部 专用"), QStringList{"1 D09 G0901"});
    EXPECT_EQ(网格(w), QStringList{"1 D09 财务部 G0901 财务经理 王丽"});
}

TEST_F(RouteSettingsTest, TwoDesksNumberingAtOnceGetTwoNumbers)
{
    // Another desk adds the next number after the window opened: the save reads it.
    auto& w = 新路径("甲");
    ASSERT_TRUE(另一客户端({"INSERT INTO [停车费优惠签报审批路径设置] ([编号], [名称], [大于], [小于], [流水号]) "
                            "VALUES ('CQ-00000001', '别处', 0, 0, 1)"}));
    点击(w.Command8[1]);
    EXPECT_EQ(路径表(), (QStringList{"CQ-00000001 别处 0 0 1", "CQ-00000002 甲 0 0 2"}));

    // The look-up holds to the end of the insert: the other desk waits, and a number taken
    // meanwhile is refused by the unique index.
    const QString theirs = "INSERT INTO [停车费优惠签报审批路径设置] ([编号], [名称], [流水号]) VALUES ('CQ-00000003', '别处', 3)";
    // The first attempt of the other desk fails while this transaction is open, the second one
    // after it has ended, so the two refusals have different causes.
    写事务([&] {
        // std::nullopt asks for a generated number. Serials 1 and 2 are stored, so it is the very
        // number the other desk tries to insert.
        EXPECT_EQ(新增审批路径(std::nullopt, "乙", {}, {})->编号, "CQ-00000003");
        EXPECT_FALSE(另一客户端({theirs}));
    });
    EXPECT_FALSE(另一客户端({theirs}));
    EXPECT_EQ(路径表().size(), 3);
}

TEST_F(RouteSettingsTest, BoundsThatAreNoNumbersAreRefusedAndNothingIsWritten)
{
    const qint64 id = 路径("CQ-00000001", "甲", 0, 10, 1);
    // Box 2 is the lower bound and box 3 the upper. "1O" ends in the letter O, and "5%" shows that
    // a number with a trailing sign is refused as well.
    const struct { bool adding; int box; QString text; QString message; } cases[] = {
        {true, 2, "abc", "调整幅度“大于”必须是数字"},
        {true, 3, "", "调整幅度“小于”必须是数字"},
        {false, 2, "1O", "调整幅度“大于”必须是数字"},
        {false, 3, "5%", "调整幅度“小于”必须是数字"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        消息.消息列表.clear();
        auto& w = 打开<窗口>();
        点击(w.Command1);
        // A route is selected on opening, so the panel starts in change mode and only the adding
        // cases switch over.
        if (c.adding) 点击(w.Command8[0]);
        改为(w.Text2[1], "改名");
        改为(w.Text2[c.box], c.text);
        点击(w.Command8[1]);
        EXPECT_EQ(消息.文本(), QStringList{c.message});
        // The new name was valid, but it is not written either: one bad bound stops the whole
        // save.
        EXPECT_EQ(路径表(), QStringList{"CQ-00000001 甲 0 10 1"});
        EXPECT_EQ(路径列表(w), QStringList{"CQ-00000001 甲"});
        EXPECT_EQ(w.Command8[0]->text(), c.adding ? "取消" : "新增");
        w.Unload();
    }

    // A change of name and band is written to the selected route; its number stays.
    auto& w = 打开<窗口>();
    点击(w.Command1);
    改为(w.Text2[1], "改名");
    改为(w.Text2[2], "-12.5");
    // Blanks around a number are accepted and dropped, hence the stored 30.
    改为(w.Text2[3], " 30 ");
    点击(w.Command8[1]);
    EXPECT_EQ(路径表(), QStringList{"CQ-00000001 改名 -12.5 30 1"});
    EXPECT_EQ(路径列表(w), QStringList{"CQ-00000001 改名"});
    EXPECT_EQ(w.Combo1->currentIndex(), 0);
    // Stored as text, -12.5 would not compare below -12 and the count would be 0.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [停车费优惠签报审批路径设置] WHERE [ID] = ? AND [大于] < -12 AND [小于] = 30", {id}).toInt(), 1)
        << "stored as numbers";
}

TEST_F(RouteSettingsTest, DeletingARouteAsksRemovesItsStepsAndLeavesNoRouteSelected)
{
    路径("CQ-00000001", "甲", 0, 10, 1);
    路径("CQ-00000002", "乙", 10, 30, 2);
    环节("CQ-00000001", 1, "D01", "G0102");
    环节("CQ-00000001", 2, "D09", "G0901");
    环节("CQ-00000002", 1, "D01", "G0102");
    auto& w = 打开<窗口>();
    点击(w.Command1);
    ASSERT_EQ(w.Combo1->currentText(), "CQ-00000001 甲");
    const QStringList shown = 网格(w);

    // The queued answer serves one question. The next 删除 finds none queued and is confirmed by
    // default.
    消息.应答 = {vbNo};
    点击(w.Command8[2]);
    EXPECT_EQ(消息.文本(), QStringList{"确认要删除甲这个审批路径？"});
    EXPECT_EQ(消息.消息列表[0].按钮, vbYesNo);
    EXPECT_EQ(路径表().size(), 2);

    消息.消息列表.clear();
    点击(w.Command8[2]);
    EXPECT_EQ(消息.文本(), (QStringList{"确认要删除甲这个审批路径？", "删除完成！"}));
    EXPECT_EQ(路径表(), QStringList{"CQ-00000002 乙 10 30 2"});
    EXPECT_TRUE(环节表("CQ-00000001").isEmpty());
    // Both routes have a step 1 with the same position, so the steps must be removed by route
    // number.
    EXPECT_EQ(环节表("CQ-00000002"), QStringList{"1 D01 G0102"});
    EXPECT_EQ(路径列表(w), QStringList{"CQ-00000002 乙"});
    EXPECT_EQ(w.Combo1->currentIndex(), -1);
    EXPECT_EQ(网格(w), shown) << "the grid and the boxes keep the deleted route";
    EXPECT_EQ(路径面板(w), "CQ-00000001|甲|0|10|新增|可删除|编号锁定");

    // With no route selected, 保存, 删除 and a step's insert do nothing.
    消息.消息列表.clear();
    改为(w.Text2[1], "丙");
    点击(w.Command8[1]);
    点击(w.Command8[2]);
    // The grid still has a step selected; this switches the step panel to a new step, so that
    // Command3 below tries an insert.
    点击(w.Command2);
    选部门(w, "D01");
    选岗位(w, 0);
    点击(w.Command3);
    EXPECT_TRUE(消息.消息列表.isEmpty());
    EXPECT_EQ(路径表(), QStringList{"CQ-00000002 乙 10 30 2"});
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [停车费优惠签报审批路径设置详细]").toInt(), 1);
}

TEST_F(RouteSettingsTest, TypingIntoTheRouteListSelectsNoRoute)
{
    路径("CQ-00000001", "甲", 0, 10, 1);
    auto& w = 打开<窗口>();
    点击(w.Command1);
    w.Combo1->lineEdit()->setFocus();
    w.Combo1->lineEdit()->end(false);
    键入(w.Combo1->lineEdit(), "X");
    // Editing the text drops the selection even though it began as a listed route. Otherwise 删除
    // would still ask about 甲.
    EXPECT_EQ(w.Combo1->currentIndex(), -1);
    EXPECT_EQ(w.Combo1->currentText(), "CQ-00000001 甲X");
    点击(w.Command8[2]);
    EXPECT_TRUE(消息.消息列表.isEmpty()) << "no route to delete";
    选择(w.Combo1, 0);
    EXPECT_EQ(路径面板(w), "CQ-00000001|甲|0|10|新增|可删除|编号锁定");
}

TEST_F(RouteSettingsTest, RouteNumbersAreUniqueInTheSchema)
{
    路径("CQ-00000001");
    // Both rows also carry serial 0, which typed numbers share freely, so the refusal can only
    // come from the number.
    EXPECT_THROW(路径("CQ-00000001"), 数据库错误);
}

TEST(DemoRoutesTest, TheDemoDatabaseRoutesEveryBandAndATwoStepRouteCanBeWalkedByTwoLogins)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("demo.db");
    // An empty string means success; otherwise the text goes into the failure output.
    ASSERT_EQ(建立SQLite数据库(file, true), QString());
    ASSERT_TRUE(打开数据库连接("Provider=SQLite;Data Source=" + file));
    QStringList bands;
    for (const 审批路径项& r : 读取审批路径()) {
        const auto route = 读取审批路径(r.ID);
        bands << route->大于->常规文本() + "~" + route->小于->常规文本() + ":" + QString::number(读取审批环节(r.编号).size());
    }
    // Each text is "lower~upper:steps". The bands join without a gap, each upper bound being the
    // next lower one.
    EXPECT_EQ(bands, (QStringList{"-100~0:1", "0~10:1", "10~30:2", "30~100:2"}));
    // Each step's position is held by a login with a password.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [停车费优惠签报审批路径设置详细] s JOIN [岗位员工new] a ON a.[岗位代号] = s.[岗位] "
                     "AND a.[离岗日期] IS NULL JOIN [员工档案] e ON e.[工号] = a.[员工代号] WHERE e.[帐号密码] IS NOT NULL")
                  .toInt(),
              6);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [岗位信息new] p WHERE NOT EXISTS (SELECT 1 FROM [岗位员工new] a "
                     "WHERE a.[岗位代号] = p.[岗位代号] AND a.[离岗日期] IS NULL)")
                  .toInt(),
              1)
        << "a position without a holder";
    // The connection is closed before dir goes out of scope and removes the folder with the
    // database in it.
    关闭数据库连接();
}
