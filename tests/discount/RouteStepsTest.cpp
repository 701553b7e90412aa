/*
 * Exercises the step half of the approval route window: the grid of a route's steps, adding,
 * changing, deleting and moving a step, and the department tree and position list that fill the
 * boxes. Each case inserts its steps, opens the window, which selects route CQ-00000001, and then
 * compares the stored steps with the grid and the step panel. Step IDs are checked beside the
 * orders, because steps with the same department and position can only be told apart by ID. Some
 * cases change the data from another client or make an update fail, to see that stored orders and
 * the list survive.
 */
#include "common/Change.h"
#include "tests/discount/RouteFixture.h"

// Route CQ-00000001 with the steps each case adds, and CQ-00000002 without steps.
class RouteStepsTest : public 路径测试 {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it inserts the departments, positions and holders that the
        // steps refer to.
        路径测试::SetUp();
        路径("CQ-00000001", "甲", 0, 10, 1);
        路径("CQ-00000002", "乙", 10, 30, 2);
    }
    // Four steps: 管理处主任, 财务经理, 财务主管, 管理处主任.
    void 四个环节()
    {
        // ids[0] to ids[3] follow the original orders 1 to 4. The first and last steps name the
        // same position, so after a move only these IDs show which is which.
        ids = {环节(路线, 1, "D01", "G0102"), 环节(路线, 2, "D09", "G0901"), 环节(路线, 3, "D09", "G0902"), 环节(路线, 4, "D01", "G0102")};
    }
    static QStringList 标识列(const 窗口& w)
    {
        QStringList out;
        for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r) {
            // The ID is kept twice, in the hidden column and as the row's data. The two must agree
            // after each renumbering or move.
            EXPECT_EQ(w.MSFlexGrid1->TextMatrix(r, 4), QString::number(w.MSFlexGrid1->RowData(r)));
            out << w.MSFlexGrid1->TextMatrix(r, 4);
        }
        return out;
    }
    // Turns indexes into ids into the texts 标识列 returns: {0, 2, 1, 3} means the second and third
    // steps have changed places.
    QStringList 标识(std::initializer_list<int> order) const
    {
        QStringList out;
        for (int i : order) out << QString::number(ids[i]);
        return out;
    }

    const QString 路线 = QStringLiteral("CQ-00000001");
    // Filled by 四个环节 only, so 标识 and ids[i] need that call first.
    QList<qint64> ids;
};

TEST_F(RouteStepsTest, TheGridListsTheStepsInOrderWithTheirHoldersAndSelectsTheLast)
{
    // Inserted ahead of step 1, so the grid has to sort by 序 and not by ID.
    环节(路线, 2, "D09", "G0902");
    环节(路线, 1, "D01", "G0102");
    环节(路线, 3, "D99", "G0102");  // no such department
    环节(路线, 4, "D01", "G9999");  // no such position
    auto& w = 打开<窗口>();
    EXPECT_EQ(w.Combo1->currentText(), "CQ-00000001 甲");
    // Steps 3 and 4 are stored but not listed, as their department or position is unknown. A
    // position without a holder is listed, with 岗位无人 in place of a name.
    EXPECT_EQ(网格(w), (QStringList{"1 D01 绿洲花园管理处 G0102 管理处主任 张敏", "2 D09 财务部 G0902 财务主管 岗位无人"}));
    // With no row clicked yet, the last listed step is selected and fills the boxes.
    EXPECT_EQ(环节面板(w), "2|D09 财务部|G0902 财务主管[岗位无人]|新增|删↑↓");
    EXPECT_EQ(w.MSFlexGrid1->Row(), 2);
    EXPECT_EQ(w.MSFlexGrid1->ColSel(), 4) << "the whole row highlighted";
    点击格(*w.MSFlexGrid1, 1, 2);
    EXPECT_EQ(环节面板(w), "1|D01 绿洲花园管理处|G0102 管理处主任[张敏]|新增|删↑↓");

    // A route without steps: an empty grid and a new step of order 1.
    选择(w.Combo1, 1);
    EXPECT_TRUE(网格(w).isEmpty());
    EXPECT_EQ(环节面板(w), "1|||取消|---");
    EXPECT_EQ(路径面板(w), "CQ-00000002|乙|10|30|新增|可删除|编号锁定");
}

TEST_F(RouteStepsTest, ANewStepProposesTheNextOrderAndStoresTheOrderTyped)
{
    for (int i = 1; i <= 3; ++i) 环节(路线, i, "D01", "G0102");
    auto& w = 打开<窗口>();
    点击(w.Command2);
    // Three steps exist, so order 4 is proposed. Delete and the arrows stay disabled until the
    // step is stored.
    EXPECT_EQ(环节面板(w), "4|||取消|---");
    选部门(w, "D09");
    EXPECT_TRUE(w.TreeView1->isHidden());
    // The list holds current holders only, so D09's unheld G0902 is missing although a stored step
    // may name it.
    EXPECT_EQ(列表文本(w.List1), QStringList{"G0901 财务经理[王丽]"});
    选岗位(w, 0);
    EXPECT_TRUE(w.List1->isHidden());
    EXPECT_EQ(环节面板(w), "4|D09 财务部|G0901 财务经理[王丽]|取消|---");
    点击(w.Command3);
    EXPECT_EQ(环节表(路线).last(), "4 D09 G0901");
    EXPECT_EQ(网格(w).size(), 4);
    EXPECT_EQ(环节面板(w), "4|D09 财务部|G0901 财务经理[王丽]|新增|删↑↓");

    // 取消 goes back to the selected step; 新增 again, with another order typed.
    点击(w.Command2);
    // The first press opened a new step, this one cancels it and reloads the row that is still
    // selected.
    点击(w.Command2);
    EXPECT_EQ(环节面板(w), "4|D09 财务部|G0901 财务经理[王丽]|新增|删↑↓");
    点击(w.Command2);
    EXPECT_EQ(w.Text1[0]->text(), "5");
    改为(w.Text1[0], "7");
    改为(w.Text1[1], "D01 随手写的");  // typed by hand: the code before the first blank
    改为(w.Text1[2], "G0102");
    点击(w.Command3);
    EXPECT_EQ(环节表(路线).last(), "7 D01 G0102");
    // After an insert the names come from the database: the department shows its stored name, not
    // the words typed after the code.
    EXPECT_EQ(网格(w).last(), "5 D01 绿洲花园管理处 G0102 管理处主任 张敏") << "the row number, not the order";
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(RouteStepsTest, ANewStepWithoutAWholeOrderADepartmentOrAPositionIsRefused)
{
    // The route has no steps, so the window opens on a new step and Command3 tries an insert.
    auto& w = 打开<窗口>();
    // Each case has one bad field. 2.5 is refused and not rounded, and a position of one blank
    // counts as none.
    const struct { QString order, dept, post, message; } cases[] = {
        {"abc", "D01", "G0102", "序号必须是整数"},
        {"2.5", "D01", "G0102", "序号必须是整数"},
        {"", "D01", "G0102", "序号必须是整数"},
        {"1", "", "G0102", "请选择部门"},
        {"1", "D01", " ", "请选择岗位"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + c.order.toStdString());
        消息.消息列表.clear();
        改为(w.Text1[0], c.order);
        改为(w.Text1[1], c.dept);
        改为(w.Text1[2], c.post);
        点击(w.Command3);
        EXPECT_EQ(消息.文本(), QStringList{c.message});
        EXPECT_TRUE(环节表(路线).isEmpty());
        EXPECT_EQ(w.Command2->text(), "取消");
    }
}

TEST_F(RouteStepsTest, DeletingAStepClosesUpTheOrdersBelowAndSelectsTheLast)
{
    四个环节();
    auto& w = 打开<窗口>();
    点击格(*w.MSFlexGrid1, 2, 1);
    // Answers the first question only; the second press below is confirmed by default.
    消息.应答 = {vbNo};
    点击(w.Command4);
    EXPECT_EQ(消息.文本(), QStringList{"确认要删除G0901 财务经理[王丽]这个审批环节？"});
    EXPECT_EQ(消息.消息列表[0].按钮, vbYesNo);
    EXPECT_EQ(环节表(路线).size(), 4);

    点击(w.Command4);
    // Orders 3 and 4 move down to 2 and 3, leaving no gap where 2 was.
    EXPECT_EQ(环节表(路线), (QStringList{"1 D01 G0102", "2 D09 G0902", "3 D01 G0102"}));
    // The remaining rows keep their IDs: they are renumbered in place, not written anew.
    EXPECT_EQ(标识列(w), 标识({0, 2, 3}));
    // The selection goes to the last step, not to the one that moved into the deleted row.
    EXPECT_EQ(环节面板(w), "3|D01 绿洲花园管理处|G0102 管理处主任[张敏]|新增|删↑↓");
    EXPECT_EQ(w.MSFlexGrid1->Row(), 3);
}

TEST_F(RouteStepsTest, UpAndDownExchangeNeighboursAndKeepTheMovedStepSelected)
{
    四个环节();
    auto& w = 打开<窗口>();
    const QStringList before = 网格(w);
    点击格(*w.MSFlexGrid1, 1, 1);
    点击(w.Command7[0]);
    点击格(*w.MSFlexGrid1, 4, 1);
    点击(w.Command7[1]);
    EXPECT_EQ(网格(w), before) << "up on the first row and down on the last do nothing";
    EXPECT_EQ(环节表(路线), (QStringList{"1 D01 G0102", "2 D09 G0901", "3 D09 G0902", "4 D01 G0102"}));

    点击格(*w.MSFlexGrid1, 3, 1);
    // Row 3 goes up: ids[2] takes order 2 and ids[1] takes order 3, while the other two stay.
    点击(w.Command7[0]);
    EXPECT_EQ(环节表(路线), (QStringList{"1 D01 G0102", "2 D09 G0902", "3 D09 G0901", "4 D01 G0102"}));
    EXPECT_EQ(网格(w), (QStringList{"1 D01 绿洲花园管理处 G0102 管理处主任 张敏", "2 D09 财务部 G0902 财务主管 岗位无人",
                                   "3 D09 财务部 G0901 财务经理 王丽", "4 D01 绿洲花园管理处 G0102 管理处主任 张敏"}));
    EXPECT_EQ(标识列(w), 标识({0, 2, 1, 3}));
    // The selection follows the step to row 2, so the next arrow press acts on the same step
    // without another click.
    EXPECT_EQ(w.MSFlexGrid1->Row(), 2);
    EXPECT_EQ(环节面板(w), "2|D09 财务部|G0902 财务主管[岗位无人]|新增|删↑↓");

    点击(w.Command7[1]);
    // Down undoes the move, so IDs and orders are back as inserted.
    EXPECT_EQ(标识列(w), 标识({0, 1, 2, 3}));
    EXPECT_EQ(环节表(路线), (QStringList{"1 D01 G0102", "2 D09 G0901", "3 D09 G0902", "4 D01 G0102"}));
    EXPECT_EQ(w.MSFlexGrid1->Row(), 3);
}

TEST_F(RouteStepsTest, SavingAChangedStepUpdatesItsRowInPlaceAndKeepsItsOrder)
{
    环节(路线, 1, "D01", "G0102");
    环节(路线, 2, "D01", "G0102");
    auto& w = 打开<窗口>();
    点击格(*w.MSFlexGrid1, 1, 1);
    // An order typed for an existing step is not stored. The row keeps order 1, though the box
    // still shows 9 at the end.
    改为(w.Text1[0], "9");
    选部门(w, "D09");
    EXPECT_EQ(w.Text1[2]->text(), "G0102 管理处主任[张敏]") << "the position box keeps its text";
    选岗位(w, 0);
    点击(w.Command3);
    // Both steps began with equal contents, so the unchanged second row proves that the update
    // found its row by more than those.
    EXPECT_EQ(环节表(路线), (QStringList{"1 D09 G0901", "2 D01 G0102"}));
    EXPECT_EQ(网格(w)[0], "1 D09 财务部 G0901 财务经理 王丽");

    // The row shows the boxes as typed: nothing is read back.
    改为(w.Text1[2], "G0902 随手写[某人]");
    点击(w.Command3);
    EXPECT_EQ(环节表(路线)[0], "1 D09 G0902");
    // The position box is split for the grid: the code up to the blank, then the name, then the
    // holder between the brackets.
    EXPECT_EQ(网格(w)[0], "1 D09 财务部 G0902 随手写 某人");
    EXPECT_EQ(环节面板(w), "9|D09 财务部|G0902 随手写[某人]|新增|删↑↓");
}

TEST_F(RouteStepsTest, AFailedRenumberingOrMoveLeavesEveryOrderAsItWas)
{
    四个环节();
    auto& w = 打开<窗口>();
    // Updating the row with order 3 fails. Each case below has to update that row, so whatever it
    // wrote before must be rolled back.
    执行("CREATE TRIGGER [坏] BEFORE UPDATE ON [停车费优惠签报审批路径设置详细] WHEN OLD.[序] = 3 "
         "BEGIN SELECT RAISE(ABORT, '写入失败'); END");
    const QStringList stored = 环节表(路线), shown = 网格(w);
    const struct { const char* what; int row; QPushButton* button; } cases[] = {
        {"delete of the first", 1, w.Command4},
        {"up of the last", 4, w.Command7[0]},
        {"down of the second", 2, w.Command7[1]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        消息.消息列表.clear();
        点击格(*w.MSFlexGrid1, c.row, 1);
        点击(c.button);
        ASSERT_FALSE(消息.消息列表.isEmpty());
        // The last message is taken because a delete asks its question first.
        EXPECT_TRUE(消息.文本().last().contains("写入失败")) << 消息.文本().last().toStdString();
        EXPECT_EQ(环节表(路线), stored);
        EXPECT_EQ(网格(w), shown);
        // The selection must not move either, or the next press would act on another step.
        EXPECT_EQ(w.MSFlexGrid1->Row(), c.row);
    }
}

TEST_F(RouteStepsTest, AStepAnotherDeskDeletedIsReportedAndNothingElseChanges)
{
    四个环节();
    auto& w = 打开<窗口>();
    点击格(*w.MSFlexGrid1, 2, 1);
    // The window still lists the deleted step in row 2, so it acts on an ID that is gone.
    ASSERT_TRUE(另一客户端({QString("DELETE FROM [停车费优惠签报审批路径设置详细] WHERE [ID] = %1").arg(ids[1])}));
    for (QPushButton* b : {w.Command3, w.Command4, w.Command7[0]}) {
        消息.消息列表.clear();
        // Selected anew in each round, so that all three buttons start from the same vanished
        // step.
        点击格(*w.MSFlexGrid1, 2, 1);
        点击(b);
        EXPECT_EQ(消息.文本().last(), 记录已变文本);
        // Orders 3 and 4 stay: a delete that finds no row must not close up the orders below it.
        EXPECT_EQ(环节表(路线), (QStringList{"1 D01 G0102", "3 D09 G0902", "4 D01 G0102"}));
    }
}

TEST_F(RouteStepsTest, TheTreeHangsEachDepartmentOnceUnderItsLatestParent)
{
    // E has an end date, while EC and ECC below it have none. The other departments differ only in
    // the parents given next.
    执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称], [显示协调位置], [终止日期]) VALUES "
         "('T1', '一部', 3, NULL), ('T2', '二部', 4, NULL), ('C1', '一部下属', 5, NULL), ('E', '已撤', 6, '2024-01-01 00:00:00'), "
         "('EC', '撤后下属', 7, NULL), ('ECC', '撤后再下属', 8, NULL), ('X', '改挂', 9, NULL), ('Y', '挂到已撤', 10, NULL), "
         "('A', '甲圈', 11, NULL), ('B', '乙圈', 12, NULL), ('W', '两上级', 13, NULL), ('WC', '两上级下属', 14, NULL), "
         "('L', '环', 15, NULL), ('LC', '环下', 16, NULL)");
    // The latest start date decides: T2 moves from T1 to the top through an empty parent, X moves
    // from E to T2, and Y moves from T1 to the ended E and drops out. EC and ECC drop out below E,
    // and A and B because they only hang on each other. W and L each have two parents with the
    // same date, and L's second parent is its own child LC.
    执行("INSERT INTO [上级部门new] ([职能部门编号], [上级部门编号], [起始日期]) VALUES "
         "('T2', 'T1', '2020-01-01 00:00:00'), ('T2', '', '2024-01-01 00:00:00'), ('C1', 'T1', '2020-01-01 00:00:00'), "
         "('EC', 'E', '2020-01-01 00:00:00'), ('ECC', 'EC', '2020-01-01 00:00:00'), "
         "('X', 'E', '2020-01-01 00:00:00'), ('X', 'T2', '2024-01-01 00:00:00'), "
         "('Y', 'T1', '2020-01-01 00:00:00'), ('Y', 'E', '2024-01-01 00:00:00'), "
         "('A', 'B', '2020-01-01 00:00:00'), ('B', 'A', '2020-01-01 00:00:00'), "
         "('W', 'T2', '2024-01-01 00:00:00'), ('W', 'C1', '2024-01-01 00:00:00'), ('WC', 'W', '2020-01-01 00:00:00'), "
         "('L', 'T1', '2024-01-01 00:00:00'), ('L', 'LC', '2024-01-01 00:00:00'), ('LC', 'L', '2020-01-01 00:00:00')");
    auto& w = 打开<窗口>();
    QStringList tree;
    // Each text is "parent key, own key, caption", with "-" for a top-level node.
    for (const TreeView::Node* n : w.TreeView1->Nodes())
        tree << QStringList{n->parent() ? TreeView::Key(n->parent()) : "-", TreeView::Key(n), n->text(0)}.join(' ');
    // Children follow their parent directly. Of the parents with equal dates, W takes C1, which is
    // listed before T2, and L takes T1, so that LC can hang below L.
    EXPECT_EQ(tree, (QStringList{"- $D01 D01 绿洲花园管理处", "- $D09 D09 财务部", "- $T1 T1 一部", "$T1 $C1 C1 一部下属",
                                 "$C1 $W W 两上级", "$W $WC WC 两上级下属", "$T1 $L L 环", "$L $LC LC 环下", "- $T2 T2 二部",
                                 "$T2 $X X 改挂"}));
    EXPECT_EQ(w.TreeView1->Image(w.TreeView1->Nodes("$C1")), 1);

    点击(w.Command6[0]);
    EXPECT_TRUE(w.TreeView1->isVisible());
    点击(w.Command6[0]);
    EXPECT_TRUE(w.TreeView1->isHidden());
}

TEST_F(RouteStepsTest, ThePositionListHasAnItemForEachCurrentHolder)
{
    执行("INSERT INTO [员工档案] ([工号], [姓名]) VALUES ('1005', NULL)");
    执行("INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [工号], [终止日期]) VALUES "
         "('G09100', '稽核', 'D09', NULL, NULL), ('G0903', '出纳', 'D09', '1001', NULL), ('G0904', '会计', 'D09', NULL, NULL), "
         "('G0905', '旧岗', 'D09', NULL, '2024-01-01 00:00:00'), ('G0906', '档案员', 'D09', NULL, NULL)");
    // The holders of G0903 are inserted as 1003, then 1001. G0904's only holder has left, and
    // G0906 is held by 1005, who has no name.
    执行("INSERT INTO [岗位员工new] ([员工代号], [岗位代号], [离岗日期]) VALUES "
         "('1001', 'G09100', NULL), ('1003', 'G0903', NULL), ('1001', 'G0903', NULL), ('1003', 'G0904', '2024-01-01 00:00:00'), "
         "('1001', 'G0905', NULL), ('1005', 'G0906', NULL)");
    // A department and a position whose codes hold a blank are stored whole once picked.
    执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称], [显示协调位置]) VALUES ('D 10', '空格部', 9)");
    执行("INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [工号]) VALUES ('P 1', '空格岗', 'D 10', '1003')");
    执行("INSERT INTO [岗位员工new] ([员工代号], [岗位代号]) VALUES ('1003', 'P 1')");
    auto& w = 打开<窗口>();
    选部门(w, "D09");
    // Items are sorted by position code as text, which puts G09100 after G0906, and then by
    // holder. G0904 has no current holder and G0905 has ended, so neither appears. A holder
    // without a name shows as 岗位无人.
    EXPECT_EQ(列表文本(w.List1), (QStringList{"G0901 财务经理[王丽]", "G0903 出纳[张敏]", "G0903 出纳[王丽]", "G0906 档案员[岗位无人]",
                                            "G09100 稽核[张敏]"}));
    点击(w.Command6[1]);
    EXPECT_TRUE(w.List1->isVisible());
    点击(w.Command6[1]);
    EXPECT_TRUE(w.List1->isHidden());
    // Item 2 is G0903's second holder, so the box must take the item's own text and not the first
    // match for the code.
    选岗位(w, 2);
    EXPECT_EQ(w.Text1[2]->text(), "G0903 出纳[王丽]");

    // There is no step to return to, so the panel stays on a new step and the save below inserts.
    点击(w.Command2);
    选部门(w, "D 10");
    选岗位(w, 0);
    点击(w.Command3);
    // Typed text is cut at its first blank, which would leave "D" and "P"; picked entries must
    // therefore carry their codes apart from the box text.
    EXPECT_EQ(环节表(路线), QStringList{"1 D 10 P 1"});
    EXPECT_EQ(网格(w), QStringList{"1 D 10 空格部 P 1 空格岗 王丽"});
    点击(w.Command6[1]);
    EXPECT_EQ(列表文本(w.List1), QStringList{"P 1 空格岗[王丽]"}) << "a step selection does not refill the list";
}
