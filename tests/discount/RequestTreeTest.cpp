// The status tree of the office's requests: roots, states, list ranges, showing a request, and
// voiding.
#include "tests/discount/RequestFixture.h"

#include "common/Connection.h"
#include "common/Schema.h"

#include <QBrush>

// Puts request rows straight into the database, opens the window on them and reads back the tree,
// the sheet and the buttons. Rows go in before 打开签报, because the first tree is built while the
// window loads; the finished and voided ones show after Command13. The state columns passed to 签报
// decide the root. The voiding tests press Command9 and compare the stored row with the tree. The
// last test has its own fixture and reads a freshly built demo database without a window.
class RequestTreeTest : public 签报测试 {
protected:
    // A request of office 01 on space 002 with the state columns given (NULL when empty).
    static void 签报(const QString& 编号, const QVariant& 提交 = {}, const QVariant& 审批 = {}, const QVariant& 通过 = {},
                     const QVariant& 处理 = {}, const QVariant& 作废 = {}, const QString& 车位 = QStringLiteral("002"),
                     const QString& 管理处 = QStringLiteral("01"))
    {
        // The bound list runs in the order of the question marks, not of the parameters: 车位 and
        // 管理处 come before the states. The stored 31.25 differs from what the amounts would give,
        // (350 - 240) / 350 = 31.43 percent, so a sheet that shows 31.25 took it from the row and
        // did not work it out.
        执行("INSERT INTO [停车费优惠签报记录] ([编号], [流水号], [日期], [DJ_ID], [车库], [车位], [车牌号], [登记人], [事由], [收费项目], "
             "[收费标准], [当前收费标准], [实收金额], [调整幅度], [管理处], [签报人], [调整时间], [提交时间], [审批时间], [审批通过], "
             "[数据处理时间], [作废日期]) VALUES (?, 1, '2026-11-02 00:00:00', 0, 'A 甲库', ?, '沪A1', '赵', '老住户', 'TC1', 350, 300, 240, "
             "31.25, ?, '张敏', '2026-12-01 00:00:00', ?, ?, ?, ?, ?)",
             {编号, 车位, 管理处, 提交, 审批, 通过, 处理, 作废});
    }
    // The keys of the nodes under the root.
    static QStringList 子键(const frm停车费优惠签报& w, const QString& root)
    {
        QStringList out;
        const TreeView::Node* r = w.TreeView2->Nodes(root);
        for (int i = 0; r && i < r->childCount(); ++i) out << TreeView::Key(r->child(i));
        return out;
    }
    // Chooses the list range and presses 刷新.
    static void 范围(frm停车费优惠签报& w, int choice, const QString& custom = {})
    {
        // The range comes first because the year-month box is enabled only under 自定义年月. A null
        // custom leaves the box as it is, while "" is not null and empties it.
        选择(w.Combo4, choice);
        if (!custom.isNull()) 改为(w.Text14, custom);
        点击(w.Command13);
    }
};

TEST_F(RequestTreeTest, SixRootsAndEachStateUnderItsRoot)
{
    // Number 5 goes in first and number 1 later, yet CG must list 1 before 5: the order comes from
    // the number, not from insertion.
    签报("TY2026-00000005");
    签报("TY2026-00000002", "2026-12-01 00:00:00");
    签报("TY2026-00000003", "2026-12-01 00:00:00", "2026-12-02 00:00:00", 1);
    签报("TY2026-00000004", "2026-12-01 00:00:00", "2026-12-02 00:00:00", 0, {}, {}, "非固定车位");
    签报("TY2026-00000006", "2026-12-01 00:00:00", "2026-12-02 00:00:00", 1, "2026-12-03 00:00:00");
    签报("TY2026-00000007", {}, {}, {}, {}, "2026-12-04 00:00:00");
    签报("TY2026-00000001");
    签报("TY2026-00000009", {}, {}, {}, {}, {}, "002", "02");  // another office
    auto& w = 打开签报();
    QStringList roots;
    for (int i = 0; i < w.TreeView2->topLevelItemCount(); ++i) roots << w.TreeView2->topLevelItem(i)->text(0);
    EXPECT_EQ(roots, (QStringList{"未提交的签报", "正在审批的签报", "未处理的签报", "审批未同意的签报", "处理结束的签报", "作废的签报"}));
    const std::pair<const char*, QColor> colours[] = {
        {"CG", {}}, {"TG", QColor(255, 216, 176)}, {"JS", QColor(185, 255, 185)}, {"ZF", QColor(221, 221, 221)}};
    for (const auto& [key, colour] : colours) {
        const QBrush b = w.TreeView2->Nodes(key)->background(0);
        // A brush without a style still reports a colour, black by default, so NoBrush is mapped
        // to the invalid QColor that the table gives for CG.
        EXPECT_EQ(b.style() == Qt::NoBrush ? QColor() : b.color(), colour) << key;
        EXPECT_FALSE(w.TreeView2->Nodes(key)->isExpanded());
    }
    const std::pair<const char*, int> images[] = {{"CG", 4}, {"SP", 6}, {"WCL", 8}, {"TG", 7}, {"JS", 9}, {"ZF", 5}};
    for (const auto& [key, image] : images) EXPECT_EQ(w.TreeView2->Image(w.TreeView2->Nodes(key)), image) << key;

    // The first tree is built before the range is chosen: the finished ones wait for 刷新.
    EXPECT_EQ(子键(w, "CG"), (QStringList{"Y|TY2026-00000001", "Y|TY2026-00000005"}));
    EXPECT_EQ(子键(w, "SP"), QStringList{"Y|TY2026-00000002"});
    EXPECT_EQ(子键(w, "WCL"), QStringList{"Y|TY2026-00000003"});
    EXPECT_EQ(子键(w, "TG"), QStringList{"Y|TY2026-00000004"});
    EXPECT_EQ(子键(w, "JS"), QStringList());
    点击(w.Command13);
    EXPECT_EQ(子键(w, "JS"), QStringList{"Y|TY2026-00000006"});
    // A voided request read from the database has the prefix Y|; the prefix Z| appears when the
    // window itself moves a node on voiding.
    EXPECT_EQ(子键(w, "ZF"), QStringList{"Y|TY2026-00000007"});
    EXPECT_EQ(w.TreeView2->Nodes("Y|TY2026-00000005")->text(0), "TY2026-00000005 《有关002号车位的登记人 赵 车牌【沪A1】的停车费优惠签报》");
    EXPECT_EQ(w.TreeView2->Nodes("Y|TY2026-00000004")->text(0), "TY2026-00000004 《有关非固定车位的登记人 赵 车牌【沪A1】的停车费优惠签报》");
    EXPECT_EQ(w.TreeView2->Image(w.TreeView2->Nodes("Y|TY2026-00000005")), 3);
    // Requests that differ only in their numbers are told apart: the whole text shows.
    for (const char* key : {"Y|TY2026-00000001", "Y|TY2026-00000005"})
        EXPECT_TRUE(文本完整(w.TreeView2, w.TreeView2->Nodes(key))) << key;
}

TEST_F(RequestTreeTest, TheListRangeLimitsOnlyFinishedAndVoidedRequests)
{
    // Today is 2026-12-17.
    签报("A", "2026-03-01 00:00:00", "2026-03-20 00:00:00", 1, "2026-04-02 00:00:00");  // decided in March, applied in April
    签报("B", {}, {}, {}, {}, "2026-12-05 00:00:00");                                    // voided this month
    签报("C", {}, {}, {}, {}, "2025-07-01 00:00:00");                                    // voided last year
    // Its dates end one month before 200101, where 全部 begins, so no range lists it.
    签报("D", "2000-12-01 00:00:00", "2000-12-02 00:00:00", 1, "2000-12-03 00:00:00");  // applied in December 2000
    签报("E", "2001-01-01 00:00:00", "2001-01-05 00:00:00", 0);                          // rejected long ago
    // E and F check that rejected and unapplied requests stay listed whatever the range. F dates
    // from 2024, yet 前年 puts nothing under JS and F stays under WCL.
    签报("F", "2024-05-01 00:00:00", "2024-05-02 00:00:00", 1);                          // approved, not applied
    struct 情形 {
        int 选择;
        QString 年月;
        QStringList 完成;   // under JS
        QStringList 作废;   // under ZF
    };
    // A finished request counts through either of two months. A was decided in 2026-03 and applied
    // in 2026-04, so it turns up in the first quarter, the second and 202604, but not in 当月, which
    // is 2026-12. A voided one goes by its void month: B, 2026-12, is in 当月 and 当年四季, and C,
    // 2025-07, in 去年.
    const 情形 cases[] = {
        {0, {}, {"Y|A"}, {"Y|B"}},              // 今年
        {1, {}, {}, {"Y|B"}},                   // 当月
        {2, {}, {"Y|A"}, {}},                   // 当年一季: the decision month
        {3, {}, {"Y|A"}, {}},                   // 当年二季: the month applied
        {4, {}, {}, {}},                        // 当年三季
        {5, {}, {}, {"Y|B"}},                   // 当年四季
        {6, {}, {}, {"Y|C"}},                   // 去年
        {7, {}, {}, {}},                        // 前年
        {8, {}, {"Y|A"}, {"Y|B", "Y|C"}},       // 全部, from 200101
        {9, "", {}, {}},                        // 自定义年月, empty
        {9, "202604", {"Y|A"}, {}},             // 自定义年月
    };
    auto& w = 打开签报();
    for (const 情形& c : cases) {
        SCOPED_TRACE(w.Combo4->itemText(c.选择).toStdString() + " " + c.年月.toStdString());
        范围(w, c.选择, c.年月);
        EXPECT_EQ(子键(w, "JS"), c.完成);
        EXPECT_EQ(子键(w, "ZF"), c.作废);
        EXPECT_EQ(子键(w, "TG"), QStringList{"Y|E"});
        EXPECT_EQ(子键(w, "WCL"), QStringList{"Y|F"});
    }
}

TEST_F(RequestTreeTest, ANodeClickShowsTheRequestWithTheButtonsItsStateAllows)
{
    签报("TY2026-00000001");
    签报("TY2026-00000002", "2026-12-01 00:00:00", "2026-12-02 00:00:00", 1);
    执行("INSERT INTO [停车费优惠签报记录附件] ([编号], [附件名称], [附件]) VALUES ('TY2026-00000001', '图.png', X'00')");
    auto& w = 打开签报();
    点击节点(w.TreeView2, w.TreeView2->Nodes("Y|TY2026-00000001"));
    EXPECT_EQ(w.Text3->text(), "TY2026-00000001");
    EXPECT_EQ(w.Label2->text(), " 《有关002号车位，赵 车牌【沪A1】的停车费优惠签报》");
    // The address is empty because 签报 leaves that column out. The row holds TC1 alone, so 月租 is
    // added when the request is shown.
    EXPECT_EQ(签报单(w), (QStringList{"A 甲库", "002", "沪A1", "赵", "", "TC1 月租", "350", "300", "240", "31.25"}));
    EXPECT_EQ(w.Text1->toPlainText(), "老住户");
    EXPECT_EQ(行文本(*w.MSFlexGrid3, 1, 2), (QStringList{"1", "图.png", "浏览"}));
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "保存", "提交发送", "作废", "添加附件", "确定"}));

    点击节点(w.TreeView2, w.TreeView2->Nodes("Y|TY2026-00000002"));
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "数据处理", "确定"}));
    EXPECT_TRUE(w.Command10->isEnabled());

    点击节点(w.TreeView2, w.TreeView2->Nodes("WCL"));
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "确定"})) << "确定 is the hidden picker's";
    EXPECT_EQ(签报单(w), QStringList(10));
    EXPECT_EQ(w.Text3->text(), "TY2026-00000002") << "a root leaves the number box";
}

TEST_F(RequestTreeTest, VoidingAsksWithTheNodeTextAndMovesTheNode)
{
    const qint64 dj = 登记("002", "沪A1", "赵");
    收费(dj, "TC1", 300);
    auto& w = 打开签报();
    新签报(w);
    选定登记(w, dj);
    改为(w.Text4[8], QStringLiteral("240"));
    w.Text1->setPlainText(QStringLiteral("老住户"));
    点击(w.Command1);
    ASSERT_EQ(消息.文本(), QStringList());

    消息.应答 = {vbNo};
    点击(w.Command9);
    EXPECT_EQ(消息.文本(), QStringList{"TY2026-00000001(新签报)?"});
    EXPECT_EQ(消息.消息列表[0].按钮, vbYesNo);
    EXPECT_TRUE(读取值("SELECT [作废日期] FROM [停车费优惠签报记录]").isNull());

    消息.应答 = {vbYes};
    点击(w.Command9);
    const auto row = 读取首行("SELECT [作废日期], [作废人] FROM [停车费优惠签报记录]");
    EXPECT_EQ(取时间(row->value(0)), 测试时刻());
    EXPECT_EQ(row->value(1).toString(), "1001");
    EXPECT_TRUE(w.Label1[18]->isVisible());
    EXPECT_TRUE(w.Shape1[2]->isVisible());
    // The key changes with the move, from Y| to Z|, so a lookup by the old key must find nothing.
    EXPECT_EQ(w.TreeView2->Nodes("Y|TY2026-00000001"), nullptr);
    TreeView::Node* moved = w.TreeView2->Nodes("Z|TY2026-00000001");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(TreeView::Key(moved->parent()), "ZF");
    EXPECT_EQ(moved->text(0), "TY2026-00000001(新签报)");
    EXPECT_EQ(w.TreeView2->Image(moved), 10);
    EXPECT_EQ(w.TreeView2->SelectedItem(), moved);
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "添加附件", "删除附件", "确定"}));
    EXPECT_EQ(w.Text3->text(), "TY2026-00000001") << "the sheet keeps showing the request";

    // A click on a Z| node acts like a click on a root: the buttons fall back and the 作废 mark
    // goes, while the number box keeps its text.
    点击节点(w.TreeView2, moved);
    EXPECT_EQ(w.Text3->text(), "TY2026-00000001");
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "确定"})) << "确定 is the hidden picker's";
    EXPECT_FALSE(w.Command10->isEnabled());
    EXPECT_FALSE(w.Label1[18]->isVisible());
}

TEST_F(RequestTreeTest, ARequestSubmittedMeanwhileIsNotVoided)
{
    签报("TY2026-00000001");
    auto& w = 打开签报();
    点击节点(w.TreeView2, w.TreeView2->Nodes("Y|TY2026-00000001"));
    // The window holds the request as an unsubmitted draft when the row changes under it. Voiding
    // must therefore look at the row again after the question, or it would void a request already
    // under approval. No WHERE is needed, as the table holds one row.
    提问时另一客户端({"UPDATE [停车费优惠签报记录] SET [提交时间] = '2026-12-17 09:00:00'"});
    点击(w.Command9);
    EXPECT_EQ(消息.文本().last(), "该签报已提交或已作废，不能作废");
    EXPECT_TRUE(读取值("SELECT [作废日期] FROM [停车费优惠签报记录]").isNull());
    EXPECT_EQ(子键(w, "SP"), QStringList{"Y|TY2026-00000001"}) << "the tree was built again";
    EXPECT_FALSE(w.Label1[18]->isVisible());
}

class RequestDemoDataTest : public 数据库测试 {};

TEST_F(RequestDemoDataTest, TheDemoOfficeHasARequestInEveryStateAndOneWithAnAttachment)
{
    const QString file = 临时目录.filePath("demo.db");
    ASSERT_EQ(建立SQLite数据库(file, true), QString());
    // The readers below take no connection argument, so the demo file has to be the open
    // connection before they run.
    ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + file));
    QList<签报状态> states;
    // The range runs from 2001-01 to 2099-12, wide enough that it does not hide finished or voided
    // requests.
    for (const 签报节点项& s : 读取签报列表("01", {"200101", "209912"})) states << s.状态;
    for (签报状态 s : {签报状态::未提交, 签报状态::审批中, 签报状态::待处理, 签报状态::未同意, 签报状态::已处理, 签报状态::已作废})
        EXPECT_TRUE(states.contains(s)) << int(s);
    EXPECT_EQ(读取签报附件("LZ2026-00000001").size(), 1);
    EXPECT_EQ(签报编号前缀(), "LZ");
}
