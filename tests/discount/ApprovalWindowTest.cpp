// The approval window: the pending and decided lists, approving and rejecting along the route
// copy, the checks made when deciding, and the list upkeep.
#include "discount/frm停车费优惠签报审批.h"
#include "tests/discount/RequestFixture.h"
#include "tests/support/WindowFixture.h"

#include <QTest>

// Each test plants its requests directly in the tables, opens the window and checks both the trees
// and the stored rows. The window fills its pending list when it opens, so requests have to be in
// place before 打开审批.
class ApprovalWindowTest : public 窗体测试 {
protected:
    using 窗口 = frm停车费优惠签报审批;

    // Offices 01 绿洲 (D01) and 03 滨江 (D02). 1001 张敏 holds G0102 管理处主任 (head of D01) and
    // G0201; 1003 王丽 holds G0901 财务经理; 1004 李四 holds G0102 as well. The login is 张敏 as
    // 管理处主任.
    void SetUp() override
    {
        窗体测试::SetUp();
        执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D01', '绿洲管理处'), ('D02', '滨江管理处'), ('D09', '财务部')");
        // Office 03 is inserted before 01 on purpose, so that a tree showing G01 first proves
        // sorting and not insertion order.
        执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号]) VALUES ('03', '滨江', 'D02'), ('01', '绿洲', 'D01')");
        执行("INSERT INTO [员工档案] ([工号], [姓名]) VALUES ('1001', '张敏'), ('1003', '王丽'), ('1004', '李四')");
        执行("INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [工号], [部门主管]) VALUES "
             "('G0102', '管理处主任', 'D01', '1001', 1), ('G0201', '收费员', 'D02', '1001', 0), ('G0901', '财务经理', 'D09', '1003', 0)");
        // Who holds a position is recorded here, one row for each person: G0102 has two holders
        // although 岗位信息new names only 1001. This lets another person decide a request that the
        // login also sees.
        执行("INSERT INTO [岗位员工new] ([员工代号], [岗位代号]) VALUES ('1001', 'G0102'), ('1001', 'G0201'), ('1003', 'G0901'), ('1004', 'G0102')");
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM]) VALUES ('TC1', '月租')");
        登录为("1001", "张敏", "G0102");
    }
    // Changes the global login, so it has to be called before the window is opened.
    static void 登录为(const QString& 工号, const QString& 姓名, const QString& 岗位)
    {
        登录信息.工号 = 工号;
        登录信息.姓名 = 姓名;
        登录信息.岗位代号 = 岗位;
    }

    // A request in approval with its route copy ("序 岗位" each) and one open row at step 开 (for
    // the copy's position there); steps before it decided by 张敏.
    static void 签报(const QString& 编号, const QStringList& 路径, int 开, const QString& 管理处 = QStringLiteral("01"),
                     const QString& 车位 = QStringLiteral("002"), const QString& 车牌 = QStringLiteral("沪A1"),
                     const QString& 调整时间 = QStringLiteral("2026-12-01 00:00:00"))
    {
        // The submission time is filled and the decision time is left out, which makes this a
        // request in approval. The 31.25 percent is only a starting value; a test about
        // percentages overwrites it.
        执行("INSERT INTO [停车费优惠签报记录] ([编号], [流水号], [日期], [DJ_ID], [车库], [车位], [车牌号], [登记人], [事由], [收费项目], "
             "[收费标准], [当前收费标准], [实收金额], [调整幅度], [管理处], [签报人], [调整时间], [提交时间]) VALUES "
             "(?, 1, '2026-11-02 00:00:00', 0, 'A 甲库', ?, ?, '赵', '老住户', 'TC1', 350, 300, 240, 31.25, ?, '张敏', ?, '2026-12-01 00:00:00')",
             {编号, 车位, 车牌, 管理处, 调整时间});
        for (const QString& step : 路径) {
            // "2 G0901" splits into the step number 2 and the position G0901.
            const QStringList p = step.split(' ');
            执行("INSERT INTO [停车费优惠签报审批路径] ([编号], [序], [部门], [岗位]) VALUES (?, ?, 'D01', ?)", {编号, p[0].toInt(), p[1]});
            // 开 is compared with the step's stored number, not its place in the list. With steps
            // 5, 2, 9 and 开 = 5, step 2 gets a decided row, step 5 the open one and step 9 none. A
            // value above every step leaves them all decided and no row open, while the request
            // itself stays undecided.
            if (p[0].toInt() < 开)
                执行("INSERT INTO [停车费优惠签报审批单] ([编号], [部门], [岗位], [序], [审批意见], [审批时间], [审批结果], [审批人]) "
                     "VALUES (?, 'D01', ?, ?, '早先同意', '2026-12-02 09:00:00', 1, '张敏')",
                     {编号, p[1], p[0].toInt()});
            else if (p[0].toInt() == 开)
                执行("INSERT INTO [停车费优惠签报审批单] ([编号], [部门], [岗位], [序]) VALUES (?, 'D01', ?, ?)", {编号, p[1], 开});
        }
    }
    // The request's approval rows: "序 岗位 结果 意见 审批人" each, in the order inserted.
    static QStringList 审批单(const QString& 编号)
    {
        QStringList out;
        // A row counts as open while it has no decision time, whatever its result column holds.
        // The empty fields of an open row leave blanks at the end, which are trimmed to give "2
        // G0901 开"; blanks inside stay, so the opinion " 可以 " shows with two spaces on either
        // side.
        for (const auto& r : 读取行("SELECT [序], [岗位], [审批结果], [审批意见], [审批人], [审批时间] FROM [停车费优惠签报审批单] "
                                   "WHERE [编号] = ? ORDER BY [ID]",
                                   {编号}))
            out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(5).isNull() ? "开" : r.value(2).toString(),
                               r.value(3).toString(), r.value(4).toString()}
                       .join(' ')
                       .trimmed();
        return out;
    }
    // The request's decision: "审批时间 审批通过", or "-" while undecided.
    static QString 决定(const QString& 编号)
    {
        // The request must exist, since the row is used without a check. An approval at the
        // fixture's time reads "2026-12-17 09:30:00 1" and a rejection ends in 0.
        const auto r = 读取首行("SELECT [审批时间], [审批通过] FROM [停车费优惠签报记录] WHERE [编号] = ?", {编号});
        return r->value(0).isNull() ? QStringLiteral("-") : 取时间(r->value(0)).toString("yyyy-MM-dd HH:mm:ss") + ' ' + r->value(1).toString();
    }
    // The nodes' keys in the order shown, children indented.
    static QStringList 树(const TreeView* tree)
    {
        // Offices are the top level with keys such as "G01"; their requests are children with keys
        // such as "Y|TY2026-00000002", indented here by two spaces.
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const TreeView::Node* office = tree->topLevelItem(i);
            out << TreeView::Key(office);
            for (int c = 0; c < office->childCount(); ++c) out << "  " + TreeView::Key(office->child(c));
        }
        return out;
    }
    窗口& 打开审批() { return 打开<窗口>(); }
    static void 点击节点(TreeView* tree, const QString& key)
    {
        TreeView::Node* n = tree->Nodes(key);
        // ASSERT leaves only this helper, not the test that called it, so a missing key is
        // reported but the test goes on with whatever was shown before.
        ASSERT_NE(n, nullptr) << key.toStdString();
        // Qualified because this function's own name hides the shared helper of the same name.
        签报测试工具::点击节点(tree, n);
    }
    static void 同意(窗口& w) { QTest::mouseClick(w.Command3, Qt::LeftButton); }
    static void 不同意(窗口& w) { QTest::mouseClick(w.Command4, Qt::LeftButton); }
    // One character for each button, "-" when it is disabled: 同 for approve, 否 for reject, 查 for
    // the approval trail. "--查" means that the request can be looked at but not decided.
    static QString 按钮(const 窗口& w)
    {
        return QString(w.Command3->isEnabled() ? "同" : "-") + (w.Command4->isEnabled() ? "否" : "-") + (w.Command10->isEnabled() ? "查" : "-");
    }
};

TEST_F(ApprovalWindowTest, ThePendingListGroupsThePositionsRequestsByOffice)
{
    // Number 2 is stored before number 1, and number 1 belongs to the other office, so the
    // expected tree depends on grouping and not on the order of insertion.
    签报("TY2026-00000002", {"1 G0102", "2 G0901"}, 1);
    签报("TY2026-00000001", {"1 G0102"}, 1, "03", "非固定车位");
    签报("TY2026-00000003", {"1 G0102"}, 1);
    签报("TY2026-00000004", {"1 G0102", "2 G0901"}, 2);  // waiting for 财务经理
    auto& w = 打开审批();
    EXPECT_EQ(树(w.TreeView2), (QStringList{"G01", "  Y|TY2026-00000002", "  Y|TY2026-00000003", "G03", "  Y|TY2026-00000001"}));
    EXPECT_EQ(w.TreeView2->Nodes("G01")->text(0), "01 绿洲");
    EXPECT_TRUE(w.TreeView2->Nodes("G01")->isExpanded());
    // Only the first office starts expanded.
    EXPECT_FALSE(w.TreeView2->Nodes("G03")->isExpanded());
    EXPECT_EQ(w.TreeView2->Nodes("Y|TY2026-00000001")->text(0), "TY2026-00000001 《有关非固定车位的登记人 赵 车牌【沪A1】的停车费优惠签报》");
    for (const char* key : {"Y|TY2026-00000002", "Y|TY2026-00000003"})
        EXPECT_TRUE(文本完整(w.TreeView2, w.TreeView2->Nodes(key))) << key << " shows whole";
    EXPECT_EQ(按钮(w), "---");
    EXPECT_EQ(w.Text3->text(), "");
    // The decision-day filter starts a month either side of the fixture's day, 2026-12-17, and is
    // the one that is ticked.
    EXPECT_EQ(w.Text6[3]->text(), "2026/11/17");
    EXPECT_EQ(w.Text6[4]->text(), "2027/1/17");
    EXPECT_TRUE(w.Check1[2]->isChecked());
    EXPECT_FALSE(w.MonthView1->isVisible());
    EXPECT_EQ(w.MSFlexGrid2->ColWidth(4), 0) << "the trail hides 同意";

    点击节点(w.TreeView2, "Y|TY2026-00000001");
    EXPECT_EQ(w.Text3->text(), "TY2026-00000001");
    EXPECT_EQ(w.Label2->text(), " 《有关非固定车位号车位，赵 车牌【沪A1】的停车费优惠签报》");
    // The start date 2026-12-01 is shown as a month only.
    EXPECT_EQ(w.Text5[0]->text(), "2026年12月");
    EXPECT_EQ(w.Text4[5]->text(), "TC1 月租");
    EXPECT_EQ(w.Text4[9]->text(), "31.25");
    EXPECT_EQ(按钮(w), "同否查");
    EXPECT_EQ(w.focusWidget(), w.Text2);
    // Clicking an office empties the request fields and disables all three buttons, so no earlier
    // request can be decided by mistake.
    点击节点(w.TreeView2, "G03");
    EXPECT_EQ(按钮(w), "---");
    EXPECT_EQ(w.Text3->text(), "");
}

TEST_F(ApprovalWindowTest, APositionWithoutOpenRowsAndTheSuperUserSeeNothing)
{
    签报("TY2026-00000001", {"1 G0102"}, 1);
    // With a single step and 开 = 2 the only row is already decided, so G0102 has one pending and
    // one decided request.
    签报("TY2026-00000002", {"1 G0102"}, 2);  // decided by 管理处主任
    // The two logins see nothing for different reasons: G0901 has no rows at all, while the super
    // user is given G0102, which has rows in both lists, and is still shown none.
    const std::pair<QString, QString> logins[] = {{"1003", "G0901"}, {超级用户, "G0102"}};
    for (const auto& [user, post] : logins) {
        登录为(user, "某", post);
        auto& w = 打开审批();
        EXPECT_EQ(w.TreeView2->Nodes().size(), 0) << user.toStdString();
        EXPECT_EQ(按钮(w), "---");
        点击(w.Command1);
        EXPECT_EQ(w.TreeView1->Nodes().size(), 0) << user.toStdString();
        // Closes the window so that the next pass opens a new one under the next login.
        点击(w.Command2);
    }
}

TEST_F(ApprovalWindowTest, ApprovingClosesTheRowAndOpensTheNextStepOrApprovesTheRequest)
{
    struct 情形 {
        const char* 说明;
        QStringList 路径;
        int 开;
        QString 意见;
        QStringList 审批单;  // after approving
        QString 决定;
    };
    // Only an opinion of nothing but blanks is replaced by 同意; a typed one is stored with its
    // spaces. The next step is the one with the next higher number: after 5 comes 9, though 2 is
    // stored between them. When no higher step is left, the request itself gets its decision time
    // and result.
    const 情形 cases[] = {
        {"a blank opinion stores 同意", {"1 G0102", "2 G0901"}, 1, "  ", {"1 G0102 1 同意 张敏", "2 G0901 开"}, "-"},
        {"an opinion as typed", {"1 G0102", "2 G0901"}, 1, " 可以 ", {"1 G0102 1  可以  张敏", "2 G0901 开"}, "-"},
        {"the last step approves the request", {"1 G0901", "2 G0102"}, 2, "", {"1 G0901 1 早先同意 张敏", "2 G0102 1 同意 张敏"},
         "2026-12-17 09:30:00 1"},
        {"steps stored 5, 2, 9", {"5 G0102", "2 G0901", "9 G0901"}, 5, "", {"5 G0102 1 同意 张敏", "2 G0901 1 早先同意 张敏", "9 G0901 开"}, "-"},
        {"the next step for the same position", {"0 G0102", "1 G0102"}, 0, "", {"0 G0102 1 同意 张敏", "1 G0102 开"}, "-"},
    };
    // The index is padded to eight digits, so the last case becomes TY2026-00000004.
    for (int i = 0; i < int(std::size(cases)); ++i) 签报(QStringLiteral("TY2026-%1").arg(i, 8, 10, QChar('0')), cases[i].路径, cases[i].开);
    auto& w = 打开审批();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const 情形& c = cases[i];
        SCOPED_TRACE(c.说明);
        const QString 编号 = QStringLiteral("TY2026-%1").arg(i, 8, 10, QChar('0'));
        点击节点(w.TreeView2, "Y|" + 编号);
        w.Text2->setPlainText(c.意见);
        同意(w);
        EXPECT_EQ(消息.文本(), QStringList());
        EXPECT_EQ(审批单(编号), c.审批单);
        EXPECT_EQ(决定(编号), c.决定);
        EXPECT_EQ(w.TreeView2->Nodes("Y|" + 编号), nullptr) << "not listed again until the window opens again";
    }
    点击(w.Command2);
    auto& again = 打开审批();
    // Approving step 0 of the last case opened step 1 for the same position. The old window did
    // not list it again, but a new one reads the table and does; the other four now wait for
    // someone else or are finished.
    EXPECT_EQ(树(again.TreeView2), (QStringList{"G01", "  Y|TY2026-00000004"}));
}

TEST_F(ApprovalWindowTest, RejectingNeedsAnOpinionAndEndsTheRequest)
{
    签报("TY2026-00000001", {"1 G0102", "2 G0901", "3 G0901"}, 1);
    auto& w = 打开审批();
    点击节点(w.TreeView2, "Y|TY2026-00000001");
    // Blanks alone do not count as an opinion. Approving would fill in 同意, but rejecting has no
    // default and must stop.
    w.Text2->setPlainText("   ");
    // Moves the focus elsewhere first, so that finding it in the opinion box afterwards shows the
    // window put it there.
    w.Text3->setFocus();
    不同意(w);
    EXPECT_EQ(消息.文本(), QStringList{"请输入审批意见"});
    EXPECT_EQ(消息.消息列表[0].按钮, vbOKOnly);
    EXPECT_EQ(w.focusWidget(), w.Text2);
    EXPECT_EQ(审批单("TY2026-00000001"), QStringList{"1 G0102 开"});

    w.Text2->setPlainText("幅度过大");
    不同意(w);
    // Rejecting closes this row with result 0 and opens no further one, although the route has two
    // more steps; the request is decided at once.
    EXPECT_EQ(审批单("TY2026-00000001"), QStringList{"1 G0102 0 幅度过大 张敏"});
    EXPECT_EQ(决定("TY2026-00000001"), "2026-12-17 09:30:00 0");
    EXPECT_EQ(w.TreeView2->Nodes().size(), 0);
    EXPECT_EQ(w.Text3->text(), "");
    // When other requests remain in the list, the trail button is disabled as well and the result
    // is "---".
    EXPECT_EQ(按钮(w), "--查") << "the last request gone: only 同意 and 不同意 go off";
}

TEST_F(ApprovalWindowTest, ADecisionIsCheckedAgainstTheDatabaseWhenItIsMade)
{
    struct 情形 {
        const char* 说明;
        // Statements run on a second connection, so the window still shows the state from before
        // them.
        QStringList 其间;  // run by another client after the request is shown
        QStringList 审批单;
    };
    // In each case the window offers a decision that is no longer allowed: the row is taken, the
    // person no longer holds the post or has left, or the request is void. The row has to be left
    // exactly as the other client left it.
    const 情形 cases[] = {
        {"another holder decided first",
         {"UPDATE [停车费优惠签报审批单] SET [审批时间] = '2026-12-17 09:00:00', [审批结果] = 1, [审批人] = '李四', [审批意见] = '同意' "
          "WHERE [编号] = 'TY2026-00000001'"},
         {"1 G0102 1 同意 李四"}},
        {"the login's assignment ended", {"UPDATE [岗位员工new] SET [离岗日期] = '2026-12-17 00:00:00' WHERE [员工代号] = '1001' AND [岗位代号] = 'G0102'"},
         {"1 G0102 开"}},
        {"the login left the company", {"UPDATE [员工档案] SET [离职日期] = '2026-12-17 00:00:00' WHERE [工号] = '1001'"}, {"1 G0102 开"}},
        {"the request was voided", {"UPDATE [停车费优惠签报记录] SET [作废日期] = '2026-12-17 00:00:00' WHERE [编号] = 'TY2026-00000001'"},
         {"1 G0102 开"}},
    };
    for (const 情形& c : cases) {
        SCOPED_TRACE(c.说明);
        // The changes of one case stay in the database, so the requests are built again and both
        // leaving dates are cleared before the next.
        执行("DELETE FROM [停车费优惠签报记录]");
        执行("DELETE FROM [停车费优惠签报审批单]");
        执行("DELETE FROM [停车费优惠签报审批路径]");
        执行("UPDATE [岗位员工new] SET [离岗日期] = NULL");
        执行("UPDATE [员工档案] SET [离职日期] = NULL");
        签报("TY2026-00000001", {"1 G0102", "2 G0901"}, 1);
        // A second pending request keeps the list from running empty, which would leave the trail
        // button enabled and change the expected "---".
        签报("TY2026-00000002", {"1 G0102"}, 1);
        auto& w = 打开审批();
        点击节点(w.TreeView2, "Y|TY2026-00000001");
        ASSERT_TRUE(另一客户端(c.其间));
        消息.消息列表.clear();
        同意(w);
        // All four causes give the same text; it does not say which one applied.
        EXPECT_EQ(消息.文本(), QStringList{"该签报已被审批或作废，或您已不在此岗位，不能审批"});
        EXPECT_EQ(审批单("TY2026-00000001"), c.审批单);
        // In the first case the other holder's update closed the row but opened no next step, and
        // the refused click must not open one either.
        EXPECT_EQ(决定("TY2026-00000001"), "-");
        EXPECT_EQ(按钮(w), "---");
        EXPECT_EQ(w.Text3->text(), "");
        点击(w.Command2);
    }
}

TEST_F(ApprovalWindowTest, ADoubleDecisionRecordsOnceAndAFailureLeavesTheRowOpen)
{
    签报("TY2026-00000001", {"1 G0102", "2 G0901"}, 1);
    // Only one row exists at this point, so the query needs no condition.
    const qint64 row = 读取值("SELECT [ID] FROM [停车费优惠签报审批单]").toLongLong();
    // The fields are filled by position: the row's ID, approved or not, opinion, name, staff
    // number, position and time.
    const 审批决定 d{row, true, "同意", "张敏", "1001", "G0102", 测试时刻()};
    EXPECT_TRUE(记录审批决定(d));
    // The row is no longer open, so nothing is recorded and false comes back; without that check
    // step 2 would be opened a second time.
    EXPECT_FALSE(记录审批决定(d)) << "a second click";
    EXPECT_EQ(审批单("TY2026-00000001"), (QStringList{"1 G0102 1 同意 张敏", "2 G0901 开"}));

    签报("TY2026-00000002", {"1 G0102", "2 G0901"}, 1);
    签报("TY2026-00000003", {"1 G0102"}, 1);
    // Made only after the requests are stored, since it blocks every insert into the table that 签报
    // fills. It hits number 2, whose approval has to insert the row for the next step.
    执行("CREATE TRIGGER [坏1] BEFORE INSERT ON [停车费优惠签报审批单] BEGIN SELECT RAISE(ABORT, '写入失败'); END");
    // Hits number 3, whose only step is the last one, so its approval has to write the result on
    // the request.
    执行("CREATE TRIGGER [坏2] BEFORE UPDATE OF [审批通过] ON [停车费优惠签报记录] BEGIN SELECT RAISE(ABORT, '写入失败'); END");
    auto& w = 打开审批();
    for (const QString 编号 : {"TY2026-00000002", "TY2026-00000003"}) {
        点击节点(w.TreeView2, "Y|" + 编号);
        消息.消息列表.clear();
        同意(w);
        ASSERT_EQ(消息.文本().size(), 1);
        EXPECT_TRUE(消息.文本()[0].startsWith("出现错误(")) << 消息.文本()[0].toStdString();
        // In both cases the row must be open again although the failure came at another statement,
        // so closing the row and what follows from it have to succeed or fail together.
        EXPECT_EQ(审批单(编号), QStringList{"1 G0102 开"});
        EXPECT_EQ(决定(编号), "-");
        EXPECT_NE(w.TreeView2->Nodes("Y|" + 编号), nullptr) << "the window stays as it was";
        EXPECT_EQ(w.Text3->text(), 编号);
    }
}

TEST_F(ApprovalWindowTest, AfterADecisionTheListIsKeptUpAndNothingIsShown)
{
    // The only request of office 03, so its decision must take the office node away as well.
    签报("TY2026-00000001", {"1 G0102"}, 1, "03");
    签报("TY2026-00000002", {"1 G0102"}, 1);
    签报("TY2026-00000003", {"1 G0102"}, 1);
    auto& w = 打开审批();
    点击节点(w.TreeView2, "Y|TY2026-00000001");
    同意(w);
    EXPECT_EQ(树(w.TreeView2), (QStringList{"G01", "  Y|TY2026-00000002", "  Y|TY2026-00000003"})) << "the office's only request";
    // No neighbouring request is selected after a decision; the next one has to be clicked before
    // it can be decided.
    EXPECT_EQ(w.Text3->text(), "");
    EXPECT_EQ(按钮(w), "---");
    点击节点(w.TreeView2, "Y|TY2026-00000003");
    同意(w);
    EXPECT_EQ(树(w.TreeView2), (QStringList{"G01", "  Y|TY2026-00000002"}));
    EXPECT_EQ(按钮(w), "---");
}

TEST_F(ApprovalWindowTest, TheDecidedListFiltersByStartDatePlateAndDecisionDay)
{
    // Decided by 管理处主任 on 2026-12-01 (A), 2026-12-17 (B, and on the 10th at an earlier step),
    // 2026-10-01 (C); D waits.
    签报("A", {"1 G0102", "2 G0901"}, 2, "01", "002", "沪A1", "2026-12-01 00:00:00");
    // Both steps of B belong to the login's position and are decided, to show which of the two
    // opinions is picked.
    签报("B", {"0 G0102", "1 G0102"}, 2, "03", "003", "沪B2", "2027-01-01 00:00:00");
    签报("C", {"1 G0102"}, 2, "01", "004", "沪C3", "2026-11-01 00:00:00");
    签报("D", {"1 G0102"}, 1);
    执行("UPDATE [停车费优惠签报审批单] SET [审批时间] = '2026-12-01 18:00:00', [审批意见] = 'A同意' WHERE [编号] = 'A'");
    执行("UPDATE [停车费优惠签报审批单] SET [审批时间] = '2026-12-10 08:00:00', [审批意见] = 'B早' WHERE [编号] = 'B' AND [序] = 0");
    // One second before midnight: a filter that compared with the start of the last day would miss
    // this row.
    执行("UPDATE [停车费优惠签报审批单] SET [审批时间] = '2026-12-17 23:59:59', [审批结果] = 0, [审批意见] = 'B晚' WHERE [编号] = 'B' AND [序] = 1");
    执行("UPDATE [停车费优惠签报审批单] SET [审批时间] = '2026-10-01 00:00:00' WHERE [编号] = 'C'");
    auto& w = 打开审批();
    // The cases build on each other: each changes only what it names and keeps the boxes and dates
    // set before it, so their order matters.
    struct 情形 {
        const char* 说明;
        std::function<void()> 设置;
        QStringList 列表;
    };
    // The window keeps the date separately from the text in the box, so both are set to stay in
    // step.
    const auto 日期 = [&](int box, const QDate& d) {
        w.筛选日期[box] = d;
        w.Text6[box]->setText(d.toString("yyyy-MM-dd"));
    };
    // The boxes switch the filters for start date, plate and decision day, in this order.
    const auto 勾选 = [&](bool a, bool b, bool c) {
        w.Check1[0]->setChecked(a);
        w.Check1[1]->setChecked(b);
        w.Check1[2]->setChecked(c);
    };
    // The first range runs from 2026-11-17 to 2027-01-17 and drops C, decided on 2026-10-01. The
    // start-date range 2026-11-01 to 2026-12-01 holds C and A at its very ends and leaves out B,
    // which starts on 2027-01-01. A ticked filter without a date finds nothing instead of being
    // ignored, and a plate has to match in full. D has no decision and never appears.
    const 情形 cases[] = {
        {"the first range, a month either side of today", [&] {}, {"G01", "  Y|A", "G03", "  Y|B"}},
        {"no filter", [&] { 勾选(false, false, false); }, {"G01", "  Y|A", "  Y|C", "G03", "  Y|B"}},
        {"decision days, both ends included",
         [&] {
             勾选(false, false, true);
             日期(3, QDate(2026, 10, 1));
             日期(4, QDate(2026, 12, 1));
         },
         {"G01", "  Y|A", "  Y|C"}},
        {"the last day to its end", [&] { 日期(3, QDate(2026, 12, 17)), 日期(4, QDate(2026, 12, 17)); }, {"G03", "  Y|B"}},
        {"start dates",
         [&] {
             勾选(true, false, false);
             日期(0, QDate(2026, 11, 1));
             日期(1, QDate(2026, 12, 1));
         },
         {"G01", "  Y|A", "  Y|C"}},
        {"a checked filter without dates", [&] { w.筛选日期[1].reset(), w.Text6[1]->clear(); }, {}},
        {"the plate exactly",
         [&] {
             勾选(false, true, false);
             w.Text6[2]->setText("沪B2");
         },
         {"G03", "  Y|B"}},
        {"a part of the plate", [&] { w.Text6[2]->setText("沪B"); }, {}},
    };
    点击(w.Command1);
    EXPECT_TRUE(w.Picture2->isVisible());
    for (const 情形& c : cases) {
        SCOPED_TRACE(c.说明);
        c.设置();
        // Runs the search; changing the boxes alone does not refresh the tree.
        点击(w.Command6);
        EXPECT_EQ(树(w.TreeView1), c.列表);
    }

    // A request decided twice by the position shows the latest opinion, with 同意 and 不同意 off.
    勾选(false, false, false);
    点击(w.Command6);
    点击节点(w.TreeView1, "Y|B");
    EXPECT_EQ(w.Text3->text(), "B");
    EXPECT_EQ(w.Text2->toPlainText(), "B晚");
    EXPECT_EQ(按钮(w), "--查");
    点击(w.Command10);
    EXPECT_TRUE(w.Picture3->isVisible());
    // The first column counts from 1, so the step stored as 1 shows as 2. This is the later of B's
    // two decisions.
    EXPECT_EQ(行文本(*w.MSFlexGrid2, 2, 3), (QStringList{"2", "绿洲管理处 管理处主任 (张敏)", "B晚", "2026-12-17 23:59:59"}));
    点击节点(w.TreeView1, "G01");
    EXPECT_FALSE(w.Picture3->isVisible());
    点击(w.Command11);
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    EXPECT_FALSE(w.Picture2->isVisible());
}

TEST_F(ApprovalWindowTest, EachCalendarButtonFillsItsOwnBoxFromAbove)
{
    auto& w = 打开审批();
    点击(w.Command1);
    // Pairs of button and box. They part from the third on, because box 2 is the plate and has no
    // calendar.
    const std::pair<int, int> buttons[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}};
    for (const auto& [button, box] : buttons) {
        SCOPED_TRACE(button);
        点击(w.Command5[button]);
        ASSERT_TRUE(w.MonthView1->isVisible());
        // The box's top edge is converted to the coordinates of Picture2 so that it can be
        // compared with the calendar's position.
        EXPECT_LE(w.MonthView1->geometry().bottom(), w.Text6[box]->mapTo(w.Picture2, QPoint(0, 0)).y()) << "above its box";
        // A different day for each button, 10 to 13, so that a date written into the wrong box
        // shows up.
        const QDate d(2026, 3, 10 + button);
        w.MonthView1->setSelectedDate(d);
        // Setting the date from code does not send the calendar's clicked signal, so it is sent by
        // hand.
        emit w.MonthView1->clicked(d);
        EXPECT_FALSE(w.MonthView1->isVisible());
        EXPECT_EQ(w.Text6[box]->text(), QStringLiteral("2026/3/%1").arg(10 + button));
        EXPECT_EQ(w.筛选日期[box], d);
    }
    // A box's date is where its calendar opens; a second press closes it.
    点击(w.Command5[0]);
    EXPECT_EQ(w.MonthView1->selectedDate(), QDate(2026, 3, 10));
    点击(w.Command5[0]);
    EXPECT_FALSE(w.MonthView1->isVisible());
}

TEST_F(ApprovalWindowTest, ItsRouteChoiceHoldsAPercentEqualToTheLowerBound)
{
    // The garage asks for the head's approval, which is why the route found below begins with step
    // 0 for G0102, the head of the office's department.
    执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [主管审批], [Sc]) VALUES ('01', 'A', '甲库', 1, 0)");
    // The two ranges meet at 10. The lower end belongs to a range and the upper end does not, so
    // 10 falls to CQ-2 alone and 20 to neither.
    执行("INSERT INTO [停车费优惠签报审批路径设置] ([编号], [大于], [小于]) VALUES ('CQ-1', 0, 10), ('CQ-2', 10, 20)");
    执行("INSERT INTO [停车费优惠签报审批路径设置详细] ([编号], [序], [部门], [岗位]) VALUES ('CQ-1', 1, 'D09', 'P1'), ('CQ-2', 1, 'D09', 'P2')");
    签报("TY2026-00000001", {"1 G0102"}, 1);
    签报("TY2026-00000002", {"1 G0102"}, 1);
    执行("UPDATE [停车费优惠签报记录] SET [调整幅度] = 10 WHERE [编号] = 'TY2026-00000001'");
    执行("UPDATE [停车费优惠签报记录] SET [调整幅度] = 20 WHERE [编号] = 'TY2026-00000002'");
    auto& w = 打开审批();
    点击节点(w.TreeView2, "Y|TY2026-00000001");
    // Called directly on the window; it works on the request shown, so the node has to be clicked
    // first.
    ASSERT_TRUE(w.获取审批路径());
    QStringList posts;
    for (const 审批路径步骤& s : w.审批路径步骤表) posts << QString::number(s.序) + ' ' + s.岗位;
    EXPECT_EQ(posts, (QStringList{"0 G0102", "1 P2"}));
    点击节点(w.TreeView2, "Y|TY2026-00000002");
    // 20 is the upper end of the last range, so no route is found and the message quotes the
    // percentage.
    EXPECT_FALSE(w.获取审批路径());
    EXPECT_EQ(消息.文本(), QStringList{"未找到调整幅度20适合的审批路径设置，暂时不能提交审批"});
}
