// Submitting a saved request along the route of its stored percent, the sheet's buttons by state,
// and the approval trail.
#include "tests/discount/RequestFixture.h"

#include "common/Connection.h"
#include "common/Schema.h"

// Adds the posts a route can name and helpers that write requests and routes straight into the
// tables. A test can therefore set a percent, state or band that the window itself would not
// produce.
class RequestSubmitTest : public 签报测试 {
protected:
    void SetUp() override
    {
        签报测试::SetUp();
        执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D09', '财务部')");
        执行("INSERT INTO [员工档案] ([工号], [姓名]) VALUES ('1001', '张敏'), ('1003', '王丽')");
        // G0102 is the head of D01, the department of office 01. G0101 and G0902 have no holder,
        // so a step may name a post that nobody fills.
        执行("INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [工号], [部门主管]) VALUES "
             "('G0102', '管理处主任', 'D01', '1001', 1), ('G0101', '收费员', 'D01', NULL, 0), "
             "('G0901', '财务经理', 'D09', '1003', 1), ('G0902', '财务主管', 'D09', NULL, 0)");
    }

    // An unsubmitted request of office 01 in the garage as stored ("A 甲库" asks for the head).
    static void 签报(const QString& 编号, const QVariant& 幅度, const QString& 车库 = QStringLiteral("B 乙库"), const QVariant& 提交 = {},
                     const QVariant& 审批 = {}, const QVariant& 通过 = {}, const QVariant& 处理 = {}, const QVariant& 作废 = {})
    {
        // 幅度 is stored as given and need not fit the amounts: 350 and 240 would give 31.43. A test
        // that passes 15 therefore shows that the stored percent is used. DJ_ID 0 ties the request
        // to no registration.
        执行("INSERT INTO [停车费优惠签报记录] ([编号], [流水号], [日期], [DJ_ID], [车库], [车位], [车牌号], [登记人], [事由], [收费项目], "
             "[收费标准], [当前收费标准], [实收金额], [调整幅度], [管理处], [签报人], [调整时间], [提交时间], [审批时间], [审批通过], "
             "[数据处理时间], [作废日期]) VALUES (?, 1, '2026-11-02 00:00:00', 0, ?, '002', '沪A1', '赵', '老住户', 'TC1', 350, 300, 240, "
             "?, '01', '张敏', '2026-12-01 00:00:00', ?, ?, ?, ?, ?)",
             {编号, 车库, 幅度, 提交, 审批, 通过, 处理, 作废});
    }
    // Writes one route with its band and steps. A percent belongs to the band when it is above 大于
    // and at most 小于, so 10 to 20 holds 20 but not 10.
    static void 路径(const QString& 编号, const QVariant& 大于, const QVariant& 小于, const QList<std::pair<int, QString>>& 环节 = {})
    {
        执行("INSERT INTO [停车费优惠签报审批路径设置] ([编号], [名称], [大于], [小于]) VALUES (?, '路径', ?, ?)", {编号, 大于, 小于});
        // The steps are stored in the order given, which lets a case write them unsorted.
        for (const auto& [order, post] : 环节)
            执行("INSERT INTO [停车费优惠签报审批路径设置详细] ([编号], [序], [部门], [岗位]) VALUES (?, ?, 'D09', ?)", {编号, order, post});
    }
    static void 清除路径()
    {
        执行("DELETE FROM [停车费优惠签报审批路径设置]");
        执行("DELETE FROM [停车费优惠签报审批路径设置详细]");
    }
    // The request's route copy, "序 岗位" each by 序.
    static QStringList 复本(const QString& 编号)
    {
        QStringList out;
        for (const auto& r : 读取行("SELECT [序], [岗位] FROM [停车费优惠签报审批路径] WHERE [编号] = ? ORDER BY [序]", {编号}))
            out << r.value(0).toString() + ' ' + r.value(1).toString();
        return out;
    }
    // The request's approval rows, "序 部门 岗位" each, and whether any was decided.
    static QStringList 审批单(const QString& 编号)
    {
        QStringList out;
        // Sorted by ID, so the rows come in the order in which they were written, not by step.
        for (const auto& r : 读取行("SELECT [序], [部门], [岗位], [审批时间] FROM [停车费优惠签报审批单] WHERE [编号] = ? ORDER BY [ID]", {编号}))
            out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).isNull() ? "开" : "已批"}.join(' ');
        return out;
    }
    static QVariant 提交时间(const QString& 编号)
    {
        return 读取值("SELECT [提交时间] FROM [停车费优惠签报记录] WHERE [编号] = ?", {编号});
    }
    // Clicks the request's node (the tree built again first) and presses 提交发送.
    void 提交(frm停车费优惠签报& w, const QString& 编号)
    {
        // Rebuilding first gives the node the state that the test has just written to the tables.
        点击(w.Command13);
        TreeView::Node* n = w.TreeView2->Nodes("Y|" + 编号);
        ASSERT_NE(n, nullptr) << 编号.toStdString();
        点击节点(w.TreeView2, n);
        // Drops messages from the selection, so what remains afterwards comes from submitting.
        消息.消息列表.clear();
        点击(w.Command4);
    }
    static QString 父键(const frm停车费优惠签报& w, const QString& key)
    {
        const TreeView::Node* n = w.TreeView2->Nodes(key);
        // A missing node and a top-level node both give an empty string, which matches neither CG
        // nor SP.
        return n && n->parent() ? TreeView::Key(n->parent()) : QString();
    }
};

// Each case is a stored percent with a set of bands, and either the post of the first approval row
// or the refusal message. A refusal must leave no submission time, route copy or approval row, and
// the request stays among the drafts.
TEST_F(RequestSubmitTest, TheRouteIsTheOneWhoseBandHoldsTheStoredPercent)
{
    struct 情形 {
        const char* 说明;
        QVariant 幅度;
        std::function<void()> 路径表;
        QString 首岗;  // the first approval row's position; empty: refused
        QString 消息;
    };
    // Holds percents above 10 up to and including 20.
    const auto 十到二十 = [] { 路径("CQ-1", 10, 20, {{1, "P1"}}); };
    // Two bands meet at 0. Since the upper limit belongs to the band, 0 falls into the first and
    // goes to P0.
    const auto 零下 = [] { 路径("CQ-1", -100, 0, {{1, "P0"}}), 路径("CQ-2", 0, 10, {{1, "P2"}}); };
    // The third case computes 56.00000000000001, which compared as it is would lie above 56 and
    // inside the band; it must count as the 56 the message shows. In the overlap case 15 fits both
    // routes, and CQ-3 wins over CQ-9 although it was written second.
    const 情形 cases[] = {
        {"equal to 大于: outside", 10, 十到二十, {}, "未找到调整幅度10适合的审批路径设置，暂时不能提交审批"},
        {"equal to 小于: inside", 20, 十到二十, "P1", {}},
        {"56.00000000000001 is shown as 56: outside", (100.0 - 44) / 100 * 100, [] { 路径("CQ-1", 56, 100, {{1, "P1"}}); }, {},
         "未找到调整幅度56适合的审批路径设置，暂时不能提交审批"},
        {"many digits", 14.28571428571428, 十到二十, "P1", {}},
        {"0 without a band below 0", 0, [] { 路径("CQ-2", 0, 10, {{1, "P2"}}); }, {}, "未找到调整幅度0适合的审批路径设置，暂时不能提交审批"},
        {"0 with a band below 0", 0, 零下, "P0", {}},
        {"negative without a band below 0", -5, 十到二十, {}, "未找到调整幅度-5适合的审批路径设置，暂时不能提交审批"},
        {"negative with a band below 0", -5, 零下, "P0", {}},
        {"overlapping bands: the smallest number", 15, [] { 路径("CQ-9", 0, 100, {{1, "P9"}}), 路径("CQ-3", 10, 30, {{1, "P3"}}); }, "P3", {}},
        {"no percent", QVariant(), 十到二十, {}, "优惠幅度为空或不是数字，暂时不能提交审批"},
        {"a percent that is no number", "abc", 十到二十, {}, "优惠幅度为空或不是数字，暂时不能提交审批"},
    };
    // The index becomes the serial, so case 3 is TY2026-00000003 and each case has a request of
    // its own.
    for (int i = 0; i < int(std::size(cases)); ++i) 签报(QStringLiteral("TY2026-%1").arg(i, 8, 10, QChar('0')), cases[i].幅度);
    auto& w = 打开签报();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const 情形& c = cases[i];
        SCOPED_TRACE(c.说明);
        const QString 编号 = QStringLiteral("TY2026-%1").arg(i, 8, 10, QChar('0'));
        // Leaves only the bands of this case, as a leftover one could match the percent.
        清除路径();
        c.路径表();
        提交(w, 编号);
        if (c.首岗.isEmpty()) {
            EXPECT_EQ(消息.文本(), QStringList{c.消息});
            EXPECT_TRUE(提交时间(编号).isNull());
            EXPECT_EQ(复本(编号), QStringList());
            EXPECT_EQ(审批单(编号), QStringList());
            EXPECT_EQ(父键(w, "Y|" + 编号), "CG");
        } else {
            EXPECT_EQ(消息.文本(), QStringList());
            // Garage B asks for no head, so the first row belongs to step 1 of the route.
            EXPECT_EQ(审批单(编号), QStringList{"1 D09 " + c.首岗 + " 开"});
        }
    }
}

// Submitting copies the route's steps to the request. Where the garage asks for the head, the
// head's post goes in front as step 0. The other steps keep their stored numbers, and one approval
// row is opened at the smallest step.
TEST_F(RequestSubmitTest, TheRouteCopyPutsTheHeadFirstWhereTheGarageAsksForIt)
{
    struct 情形 {
        const char* 说明;
        QString 车库;
        QList<std::pair<int, QString>> 环节;
        std::function<void()> 准备;
        QStringList 复本;
        QString 首行;
        QString 消息;
    };
    const auto 无 = [] {};
    // Steps stored as 5, 2, 9 are copied as 2, 5, 9 without renumbering, and approval starts at 2.
    // The head alone is enough of a route, but no head and no steps is refused. A garage is looked
    // up by its stored code and name together, so A 旧甲库 is not found although code A exists.
    const 情形 cases[] = {
        {"head and steps 1, 2, 3", "A 甲库", {{1, "G0901"}, {2, "G0902"}, {3, "G0101"}}, 无,
         {"0 G0102", "1 G0901", "2 G0902", "3 G0101"}, "0 D01 G0102 开", {}},
        {"head and no steps", "A 甲库", {}, 无, {"0 G0102"}, "0 D01 G0102 开", {}},
        {"no head needed, steps 1, 2", "B 乙库", {{1, "G0901"}, {2, "G0902"}}, 无, {"1 G0901", "2 G0902"}, "1 D09 G0901 开", {}},
        {"steps stored 5, 2, 9", "B 乙库", {{5, "G0902"}, {2, "G0901"}, {9, "G0101"}}, 无, {"2 G0901", "5 G0902", "9 G0101"}, "2 D09 G0901 开",
         {}},
        {"two head positions: the smallest code", "A 甲库", {{1, "G0901"}},
         [] { 执行("INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [部门主管]) VALUES ('G0100', '副主任', 'D01', 1)"); },
         {"0 G0100", "1 G0901"}, "0 D01 G0100 开", {}},
        {"a renamed garage", "A 旧甲库", {{1, "G0901"}}, 无, {}, {}, "车库不存在了，不能再提交审批"},
        {"head needed, the head position ended", "A 甲库", {{1, "G0901"}},
         [] { 执行("UPDATE [岗位信息new] SET [终止日期] = '2026-01-01 00:00:00' WHERE [岗位代号] = 'G0102'"); }, {}, {},
         "需要部门主管审批，但部门主管没有设置，暂时不能提交审批"},
        {"no steps and no head", "B 乙库", {}, 无, {}, {}, "没有具体路径设置，请核对。暂时不能提交审批"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) 签报(QStringLiteral("TY2026-%1").arg(i, 8, 10, QChar('0')), 15, cases[i].车库);
    auto& w = 打开签报();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const 情形& c = cases[i];
        SCOPED_TRACE(c.说明);
        const QString 编号 = QStringLiteral("TY2026-%1").arg(i, 8, 10, QChar('0'));
        清除路径();
        // This and the next statement undo what an earlier case did to the posts: the second head
        // is removed and the ended head is put back.
        执行("DELETE FROM [岗位信息new] WHERE [岗位代号] = 'G0100'");
        执行("UPDATE [岗位信息new] SET [终止日期] = NULL");
        // The band of 10 to 20 holds the stored 15 in every case, so only the garage, the steps
        // and the posts decide the outcome.
        路径("CQ-1", 10, 20, c.环节);
        c.准备();
        提交(w, 编号);
        EXPECT_EQ(消息.文本(), c.消息.isEmpty() ? QStringList() : QStringList{c.消息});
        EXPECT_EQ(复本(编号), c.复本);
        EXPECT_EQ(审批单(编号), c.首行.isEmpty() ? QStringList() : QStringList{c.首行});
        // The submission time is set exactly when an approval row is opened.
        EXPECT_EQ(提交时间(编号).isNull(), c.首行.isEmpty());
    }
}

// After submitting, the same request stays selected and shown, now under SP, and its sheet can no
// longer be changed.
TEST_F(RequestSubmitTest, ASubmittedRequestMovesUnderInApprovalWithOnlyTheTrailButton)
{
    签报("TY2026-00000001", 15);
    路径("CQ-1", 10, 20, {{1, "G0901"}});
    auto& w = 打开签报();
    提交(w, "TY2026-00000001");
    EXPECT_EQ(消息.文本(), QStringList());
    EXPECT_EQ(取时间(提交时间("TY2026-00000001")), QDateTime(QDate(2026, 12, 17), QTime(0, 0))) << "the date alone";
    EXPECT_EQ(父键(w, "Y|TY2026-00000001"), "SP");
    EXPECT_EQ(w.TreeView2->SelectedItem(), w.TreeView2->Nodes("Y|TY2026-00000001"));
    EXPECT_EQ(w.Text3->text(), "TY2026-00000001");
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "确定"})) << "确定 is the hidden picker's";
    EXPECT_TRUE(w.Command10->isEnabled());
    点击(w.Command10);
    // w is a reference to the window, so the window must still be loaded before its members are
    // read.
    ASSERT_TRUE(窗体已加载<frm停车费优惠签报>());
    EXPECT_TRUE(w.Picture3->isVisible());
    // The heading and the one open step.
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 2);

    // Pressed again (a second click): nothing more is written.
    点击(w.Command4);
    EXPECT_EQ(复本("TY2026-00000001"), QStringList{"1 G0901"});
    EXPECT_EQ(审批单("TY2026-00000001").size(), 1);
}

// The route is chosen by the stored percent, so a changed sheet must be saved before it is sent.
// Otherwise an amount of 200 could go along the route meant for 330.
TEST_F(RequestSubmitTest, UnsavedChangesAreRefusedUntilSaved)
{
    const qint64 dj = 登记("002", "沪A1", "赵");
    收费(dj, "TC1", 300);
    路径("CQ-1", 0, 10, {{1, "G0901"}});
    路径("CQ-2", 10, 100, {{1, "G0902"}});
    auto& w = 打开签报();
    新签报(w);  // garage A, which asks for the head
    选定登记(w, dj);
    点击项(w.List1, 0);
    // (350 - 330) / 350 = 5.71 %, which belongs to CQ-1.
    改为(w.Text4[8], "330");  // 5.71 %
    w.Text1->setPlainText("老住户");
    点击(w.Command1);
    ASSERT_EQ(消息.文本(), QStringList());

    // Each edit touches one part of the sheet: the amount, the reason, the date, or an attachment
    // row with ID 0, which is not stored yet. One alone must be enough for the refusal.
    const std::function<void()> edits[] = {
        [&] { 改为(w.Text4[8], "200"); },
        [&] { w.Text1->setPlainText("改过"); },
        [&] { w.DTPicker2->setDate(QDate(2027, 3, 1)); },
        [&] { w.附件表->添加({0, "/tmp/新.txt"}); },
    };
    for (const auto& edit : edits) {
        // Showing the request afresh discards the edit before, so the edits do not add up.
        点击(w.Command13);
        点击节点(w.TreeView2, w.TreeView2->Nodes("Y|TY2026-00000001"));
        edit();
        消息.消息列表.clear();
        点击(w.Command4);
        EXPECT_EQ(消息.文本(), QStringList{"签报已修改，请先保存再提交发送"});
        EXPECT_TRUE(提交时间("TY2026-00000001").isNull());
    }
    点击(w.Command13);
    点击节点(w.TreeView2, w.TreeView2->Nodes("Y|TY2026-00000001"));
    // (350 - 200) / 350 = 42.86 %, which belongs to CQ-2 once it is saved.
    改为(w.Text4[8], "200");  // 42.86 %: now the larger route
    点击(w.Command1);
    点击(w.Command4);
    // Step 0 is the head that garage A asks for; G0902 shows that the new percent chose the route.
    EXPECT_EQ(复本("TY2026-00000001"), (QStringList{"0 G0102", "1 G0902"}));
}

TEST_F(RequestSubmitTest, AnItemPickedAgainOnAShownRequestGetsTheStandardOfANewOneAndItsRoute)
{
    // Standard 350 (the space) or 150 (the garage, no fixed space); the current amount differs, so
    // a standard that fell back to it would give another percent and another route.
    struct 情形 {
        const char* 说明;
        QVariant 车位;
        const char* 当前;
        const char* 新;
        QString 标准;
        QStringList 复本;
    };
    // With a fixed space, (350 - 300) / 350 = 14.29 % leads to G0902; from the current 320 it
    // would be 6.25 % and G0901. Without one, (150 - 100) / 150 = 33.33 % leads to G0101; from 110
    // it would be 9.09 % and again G0901.
    const 情形 cases[] = {
        {"a fixed space: its rate", "002", "320", "300", "350", {"0 G0102", "1 G0902"}},
        {"no fixed space: the garage's rate", QVariant(), "110", "100", "150", {"0 G0102", "1 G0101"}},
    };
    路径("CQ-1", 0, 10, {{1, "G0901"}});
    路径("CQ-2", 10, 20, {{1, "G0902"}});
    路径("CQ-3", 20, 100, {{1, "G0101"}});
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        const qint64 dj = 登记(k.车位, "沪A1", "赵");
        收费(dj, "TC1", k.当前);
        auto& w = 打开签报();
        新签报(w);  // garage A, whose default item is TC1
        选定登记(w, dj);
        ASSERT_EQ(w.Text4[6]->text(), k.标准);
        改为(w.Text4[8], k.新);
        w.Text1->setPlainText("老住户");
        点击(w.Command1);
        const QString 编号 = w.Text3->text();
        // Kept as text to be compared after the item is picked again.
        const QString percent = 读取值("SELECT [调整幅度] FROM [停车费优惠签报记录] WHERE [编号] = ?", {编号}).toString();

        // From here on the sheet is filled from the stored request and no longer from the
        // registration.
        点击(w.Command13);
        点击节点(w.TreeView2, w.TreeView2->Nodes("Y|" + 编号));
        点击(w.Command5);
        点击项(w.List1, 0);
        // Fields 5 to 7 are the item, the standard and the current amount.
        EXPECT_EQ(签报单(w).mid(5, 3), (QStringList{"TC1 月租", k.标准, QString(k.当前) + ".00"}));
        点击(w.Command1);
        EXPECT_EQ(金额::从数据库(读取值("SELECT [收费标准] FROM [停车费优惠签报记录] WHERE [编号] = ?", {编号})).常规文本(), k.标准);
        // Picking the same item again and saving must not move the percent, or the request would
        // change its route.
        EXPECT_EQ(读取值("SELECT [调整幅度] FROM [停车费优惠签报记录] WHERE [编号] = ?", {编号}).toString(), percent);
        点击(w.Command4);
        EXPECT_EQ(消息.文本(), QStringList());
        EXPECT_EQ(复本(编号), k.复本);
        w.Command2_Click();
    }
}

// The node is clicked while the request is still open, so the sheet offers 提交发送. The other
// client's change comes between that click and the press, and submitting must look at the database
// again.
TEST_F(RequestSubmitTest, ARequestSubmittedOrVoidedByAnotherDeskIsNotSubmittedAgain)
{
    签报("TY2026-00000001", 15);
    签报("TY2026-00000002", 15);
    路径("CQ-1", 10, 20, {{1, "G0901"}});
    auto& w = 打开签报();
    const std::pair<QString, QString> cases[] = {
        {"TY2026-00000001", "UPDATE [停车费优惠签报记录] SET [提交时间] = '2026-12-16 00:00:00' WHERE [编号] = 'TY2026-00000001'"},
        {"TY2026-00000002", "UPDATE [停车费优惠签报记录] SET [作废日期] = '2026-12-16 00:00:00' WHERE [编号] = 'TY2026-00000002'"},
    };
    for (const auto& [编号, other] : cases) {
        点击节点(w.TreeView2, w.TreeView2->Nodes("Y|" + 编号));
        ASSERT_TRUE(另一客户端({other}));
        消息.消息列表.clear();
        点击(w.Command4);
        EXPECT_EQ(消息.文本(), QStringList{"该签报已提交或已作废，不能提交发送"});
        // The refusal comes before anything is copied from the route.
        EXPECT_EQ(复本(编号), QStringList());
        EXPECT_EQ(审批单(编号), QStringList());
        // The sheet now follows the state found in the database.
        EXPECT_FALSE(w.Command4->isEnabled());
    }
    EXPECT_EQ(父键(w, "Y|TY2026-00000001"), "SP") << "the tree was built again";
}

// The route copy, the approval row and the submission time are written together or not at all.
// After a failure the request is still a draft and can be sent again from the same sheet.
TEST_F(RequestSubmitTest, AFailureAfterTheRouteCopyLeavesNothingWritten)
{
    签报("TY2026-00000001", 15, "A 甲库");
    路径("CQ-1", 10, 20, {{1, "G0901"}, {2, "G0902"}});
    // The trigger rejects the approval row, which is written after the route copy, so the copy has
    // to be rolled back.
    执行("CREATE TRIGGER [坏] BEFORE INSERT ON [停车费优惠签报审批单] BEGIN SELECT RAISE(ABORT, '写入失败'); END");
    auto& w = 打开签报();
    提交(w, "TY2026-00000001");
    ASSERT_EQ(消息.文本().size(), 1);
    EXPECT_TRUE(消息.文本()[0].startsWith("出现错误(")) << 消息.文本()[0].toStdString();
    EXPECT_TRUE(提交时间("TY2026-00000001").isNull());
    EXPECT_EQ(复本("TY2026-00000001"), QStringList());
    EXPECT_EQ(父键(w, "Y|TY2026-00000001"), "CG");
    EXPECT_TRUE(w.Command4->isEnabled()) << "it can be tried again";

    执行("DROP TRIGGER [坏]");
    消息.消息列表.clear();
    // Pressed without selecting the request again; a copy left over from the first try would show
    // up as extra steps below.
    点击(w.Command4);
    EXPECT_EQ(消息.文本(), QStringList());
    EXPECT_EQ(复本("TY2026-00000001"), (QStringList{"0 G0102", "1 G0901", "2 G0902"}));
    EXPECT_EQ(父键(w, "Y|TY2026-00000001"), "SP");
}

TEST_F(RequestSubmitTest, TheSheetsButtonsFollowTheRequestsState)
{
    const QString d = "2026-12-01 00:00:00";
    // The dates after the garage are submission, approval, result, processing and voiding. S1 is a
    // draft, S2 in approval, S3 approved, S4 refused, S5 approved and processed, S6 voided as a
    // draft.
    签报("S1", 15, "B 乙库");
    签报("S2", 15, "B 乙库", d);
    签报("S3", 15, "B 乙库", d, d, 1);
    签报("S4", 15, "B 乙库", d, d, 0);
    签报("S5", 15, "B 乙库", d, d, 1, d);
    签报("S6", 15, "B 乙库", {}, {}, {}, {}, d);
    签报("S7", 15, "B 乙库", d, d, 1, {}, d);  // approved, then voided
    auto& w = 打开签报();
    // Entry 8 of Combo4 takes effect when the tree is rebuilt; all seven requests are then found
    // in it.
    选择(w.Combo4, 8);
    点击(w.Command13);
    // 数据处理 is offered only for an approved request not yet processed. Voiding outweighs everything
    // else: S7 loses even the trail button that its approval would give.
    const std::pair<QString, QStringList> cases[] = {
        {"S1", {"保存", "提交发送", "作废", "添加附件"}},
        {"S2", {"查看审批情况"}},
        {"S3", {"数据处理", "查看审批情况"}},
        {"S4", {"查看审批情况"}},
        {"S5", {"查看审批情况"}},
        {"S6", {}},
        {"S7", {}},
    };
    for (const auto& [编号, on] : cases) {
        SCOPED_TRACE(编号.toStdString());
        点击节点(w.TreeView2, w.TreeView2->Nodes("Y|" + 编号));
        ASSERT_EQ(w.Text3->text(), 编号);
        QStringList buttons;
        // Unlike 可用按钮, this leaves out 新签报 and 确定, which do not depend on the state, and adds the
        // trail button.
        for (const QPushButton* b : {w.Command1, w.Command4, w.Command9, w.Command12, w.Command3, w.Command7, w.Command10})
            if (b->isEnabled()) buttons << b->text();
        EXPECT_EQ(buttons, on);
        // The item can be picked again only on a draft.
        EXPECT_EQ(w.Command5->isVisibleTo(&w), 编号 == "S1");
    }
}

// The first half shows a draft whose registration has several fee rows, the second a request
// deleted after the tree was built.
TEST_F(RequestSubmitTest, AnUnsubmittedRequestListsEveryFeeRowAndAMissingOneLeavesTheSheetCleared)
{
    const qint64 dj = 登记("002", "沪A1", "赵");
    // This row has ended, yet it is listed as well, so TC1 appears twice.
    收费(dj, "TC1", 280, "2025-06-30 00:00:00");
    收费(dj, "TC1", 300);
    收费(dj, "TC2", 50);
    签报("TY2026-00000001", 15);
    签报("TY2026-00000002", 15);
    // Both requests were written with registration 0 and need a real one for the fee rows to be
    // found.
    执行("UPDATE [停车费优惠签报记录] SET [DJ_ID] = ?", {dj});
    auto& w = 打开签报();
    点击节点(w.TreeView2, w.TreeView2->Nodes("Y|TY2026-00000001"));
    EXPECT_EQ(列表文本(w.List1), (QStringList{"TC1 月租", "TC1 月租", "TC2 管理费"}));
    EXPECT_EQ(w.List1->currentRow(), -1);
    EXPECT_FALSE(w.List1->isVisible());
    // The amounts 350 and 240 would give 31.43.
    EXPECT_EQ(w.Text4[9]->text(), "15") << "the stored percent, not the one the amounts give";

    ASSERT_TRUE(另一客户端({"DELETE FROM [停车费优惠签报记录] WHERE [编号] = 'TY2026-00000002'"}));
    点击节点(w.TreeView2, w.TreeView2->Nodes("Y|TY2026-00000002"));
    // Ten empty fields: nothing of the request shown before may remain on the sheet.
    EXPECT_EQ(签报单(w), QStringList(10));
    EXPECT_EQ(w.Label2->text(), "");
    EXPECT_EQ(w.Text1->toPlainText(), "");
    EXPECT_FALSE(w.Command4->isEnabled());
    EXPECT_FALSE(w.Command1->isEnabled());
}

// The trail shows decided steps with opinion, time and mark, and the open one with its post alone.
// Steps are sorted by their stored number but counted from 1 on screen.
TEST_F(RequestSubmitTest, TheTrailListsTheStepsReachedWithTheirApproverAndMark)
{
    const QString d = "2026-12-01 00:00:00";
    签报("TY2026-00000001", 15, "A 甲库", d);
    签报("TY2026-00000002", 15, "B 乙库", d, "2026-12-03 10:00:00", 0);
    签报("TY2026-00000003", 15, "B 乙库", d);
    // Step 1 of the first request is written before step 0, so the order of the rows alone would
    // list them wrongly. GONE is a post that does not exist.
    执行("INSERT INTO [停车费优惠签报审批单] ([编号], [部门], [岗位], [序], [审批意见], [审批时间], [审批结果], [审批人]) VALUES "
         "('TY2026-00000001', 'D09', 'G0901', 1, NULL, NULL, NULL, NULL), "
         "('TY2026-00000001', 'D01', 'G0102', 0, '同意', '2026-12-02 08:15:00', 1, '张敏'), "
         "('TY2026-00000002', 'D09', 'G0901', 1, '幅度过大', '2026-12-03 10:00:00', 0, '王丽'), "
         "('TY2026-00000003', 'D01', 'G0102', 1, '同意', '2026-12-02 08:00:00', 1, '张敏'), "
         "('TY2026-00000003', 'D09', 'GONE', 2, '同意', '2026-12-02 09:00:00', 1, '某人'), "
         "('TY2026-00000003', 'D09', 'G0902', 3, NULL, NULL, NULL, NULL)");
    auto& w = 打开签报();
    const auto trail = [&](const QString& 编号) {
        点击节点(w.TreeView2, w.TreeView2->Nodes("Y|" + 编号));
        点击(w.Command10);
        QStringList out;
        // Starts below the heading row.
        for (int r = 1; r < w.MSFlexGrid2->Rows(); ++r) out << 行文本(*w.MSFlexGrid2, r).join('|');
        return out;
    };
    // Stored steps 0 and 1 are shown as 1 and 2. The open step has no approver yet, so its name is
    // that of the post's holder.
    EXPECT_EQ(trail("TY2026-00000001"), (QStringList{"1|绿洲管理处 管理处主任 (张敏)|同意|2026-12-02 08:15:00|√", "2|财务部 财务经理 (王丽)|||"}));
    EXPECT_TRUE(w.Picture3->isVisible());
    // The blanks after a heading set the column's width; < aligns left and ^ centres.
    EXPECT_EQ(w.MSFlexGrid2->FormatString(),
              "序 |<审批人" + QString(22, ' ') + "|<审批意见" + QString(127, ' ') + "|<审批日期" + QString(5, ' ') + "|^同意");
    // A result of 0 gives the cross, 1 the tick, and an undecided step no mark.
    EXPECT_EQ(trail("TY2026-00000002"), QStringList{"1|财务部 财务经理 (王丽)|幅度过大|2026-12-03 10:00:00|×"});
    // The second line is stored step 3; the count closes the gap left by GONE. G0902 has no
    // holder, hence the empty brackets.
    EXPECT_EQ(trail("TY2026-00000003"), (QStringList{"1|绿洲管理处 管理处主任 (张敏)|同意|2026-12-02 08:00:00|√", "2|财务部 财务主管 ()|||"}))
        << "a row whose position is gone is left out";
    点击(w.Command11);
    EXPECT_FALSE(w.Picture3->isVisible());
}

// Uses the plain database fixture because the demo file brings its own data and needs no window.
class RequestSubmitDemoTest : public 数据库测试 {};

TEST_F(RequestSubmitDemoTest, TheDemoRequestsInApprovalFollowTheDemoRoutes)
{
    const QString file = 临时目录.filePath("demo.db");
    // An empty text means that the file was created; otherwise it holds the error.
    ASSERT_EQ(建立SQLite数据库(file, true), QString());
    // The queries below run on the demo file. The first two count requests that break a rule, so 0
    // is the wanted result; voided requests are exempt from the second.
    ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + file));
    // Every submitted request has its route copy and its first approval row at the copy's first step.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [停车费优惠签报记录] s WHERE s.[提交时间] IS NOT NULL AND NOT EXISTS "
                     "(SELECT 1 FROM [停车费优惠签报审批单] a JOIN [停车费优惠签报审批路径] c ON c.[编号] = a.[编号] AND c.[序] = a.[序] "
                     "WHERE a.[编号] = s.[编号])")
                  .toInt(),
              0);
    // Those in approval have exactly one open row; decided ones none.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [停车费优惠签报记录] s WHERE s.[提交时间] IS NOT NULL AND s.[作废日期] IS NULL AND "
                     "(SELECT COUNT(*) FROM [停车费优惠签报审批单] a WHERE a.[编号] = s.[编号] AND a.[审批时间] IS NULL) <> "
                     "CASE WHEN s.[审批时间] IS NULL THEN 1 ELSE 0 END")
                  .toInt(),
              0);
    // At least one refusal must exist, so that the demo shows that outcome; the exact number is
    // left open.
    EXPECT_GE(读取值("SELECT COUNT(*) FROM [停车费优惠签报审批单] WHERE [审批结果] = 0").toInt(), 1);
    // Counts requests still undecided that already have a decided step.
    EXPECT_GE(读取值("SELECT COUNT(*) FROM [停车费优惠签报记录] s WHERE s.[审批时间] IS NULL AND EXISTS "
                     "(SELECT 1 FROM [停车费优惠签报审批单] a WHERE a.[编号] = s.[编号] AND a.[审批时间] IS NOT NULL)")
                  .toInt(),
              1)
        << "one part-way approved";
}
