// Applying an approved request: the registration's receivables from the start month on, its fee
// rows, the request's state, once and all or nothing.
#include "tests/discount/RequestFixture.h"

#include "common/Capitals.h"
#include "common/Connection.h"
#include "common/Schema.h"
#include "discount/ApplyRows.h"

#include <QMap>

// Inserts approved requests, receivables and fee rows, applies a request, and reads the tables
// back as short strings for exact comparison. A request is applied either through the form, where
// 数据处理 picks its tree node and clicks Command12, or directly through 应用签报 with a given day and
// user. The form path needs the request row to exist before the tree is filled. The readers return
// rows in a fixed order, so an expected list also proves that no extra row was written.
class RequestApplyTest : public 签报测试 {
protected:
    // An approved, unapplied request of office 01 for the registration's item TC1.
    static void 签报(const QString& 编号, qint64 dj, const QVariant& 新额, const QString& 开始 = QStringLiteral("2015-06-01 00:00:00"))
    {
        // Only the number, registration, new amount and start date vary. The percent is 10
        // whatever the amount, so it says nothing about the amount a test applies; 新额 goes to 实收金额
        // and 开始 to 调整时间.
        执行("INSERT INTO [停车费优惠签报记录] ([编号], [流水号], [日期], [DJ_ID], [车库], [车位], [车牌号], [登记人], [事由], [收费项目], "
             "[收费标准], [当前收费标准], [实收金额], [调整幅度], [管理处], [签报人], [调整时间], [提交时间], [审批时间], [审批通过]) "
             "VALUES (?, 1, '2015-05-02 00:00:00', ?, 'A 甲库', '002', '沪A1', '赵', '老住户', 'TC1', 350, 300, ?, 10, '01', '张敏', ?, "
             "'2015-05-03 00:00:00', '2015-05-04 10:00:00', 1)",
             {编号, dj, 新额, 开始});
    }
    // A receivable of the registration; paid when a collection date is given.
    static qint64 应收(qint64 dj, const QString& month, const QVariant& amount, const QVariant& paid = {}, const QString& item = "TC1",
                       const QVariant& settled = {}, const QVariant& refunded = {})
    {
        // The fixed values are markers: 旧大写 shows whether a row's amount in words was rewritten,
        // while 7, F1, 备注 and K1 show what a difference row copies. updatedate and CZY_ID are
        // filled so that finding them NULL on a difference row means something.
        return 插入取标识("INSERT INTO [WYZJ] ([DJ_ID], [ZH_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [ZJ_Jzrq], [ZJ_TKRQ], [ZJ_DX], "
                          "[FWXZ_DH], [备注], [客户编号], [updatedate], [CZY_ID]) VALUES (?, 7, ?, ?, ?, ?, ?, ?, '旧大写', 'F1', '备注', 'K1', "
                          "'2015-01-01 00:00:00', '1002')",
                          {dj, item, month, amount, paid, settled, refunded});
    }
    // The registration's receivables of the item by month and row: "月 金额 大写 [差额 日期]" each.
    static QStringList 应收表(qint64 dj, const QString& item = "TC1")
    {
        QStringList out;
        // Ordering by ZJ_ID within a month puts a difference row after the paid row it belongs to,
        // as it is inserted later. A NULL column adds nothing to the line, so such a row reads
        // "201507 -60 差额 2026-12-17", without words.
        for (const auto& r : 读取行("SELECT [ZJ_CNY], [ZJ_JE], [ZJ_DX], [ZJ_Bdrq] FROM [WYZJ] WHERE [DJ_ID] = ? AND [ZJ_LX] = ? "
                                   "ORDER BY [ZJ_CNY], [ZJ_ID]",
                                   {dj, item})) {
            QStringList line{r.value(0).toString(), 金额::从数据库(r.value(1)).常规文本()};
            if (!r.value(2).isNull()) line << r.value(2).toString();
            if (!r.value(3).isNull()) line << "差额" << 取日期(r.value(3)).toString("yyyy-MM-dd");
            out << line.join(' ');
        }
        return out;
    }
    // Each month's total of the item.
    static QStringList 月合计(qint64 dj)
    {
        QStringList out;
        // The map sorts by its key, so the months come out ascending although the query has no
        // ORDER BY.
        QMap<QString, 金额> sums;
        for (const auto& r : 读取行("SELECT [ZJ_CNY], [ZJ_JE] FROM [WYZJ] WHERE [DJ_ID] = ? AND [ZJ_LX] = 'TC1'", {dj}))
            sums[r.value(0).toString()] += 金额::从数据库(r.value(1));
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) out << it.key() + ' ' + it.value().常规文本();
        return out;
    }
    // The registration's fee rows: "项目 金额 开始 终止" each, in the order saved.
    static QStringList 收费行(qint64 dj)
    {
        QStringList out;
        // A new fee row gets the highest ID and so comes last; an open end date is written as "-".
        for (const auto& r : 读取行("SELECT [项目代号], [实收金额], [开始日期], [终止日期] FROM [车位收费项目表] WHERE [登记ID] = ? ORDER BY [ID]", {dj}))
            out << QStringList{r.value(0).toString(), 金额::从数据库(r.value(1)).常规文本(), 取日期(r.value(2)).toString("yyyy-MM-dd"),
                               r.value(3).isNull() ? "-" : 取日期(r.value(3)).toString("yyyy-MM-dd")}
                       .join(' ');
        return out;
    }
    static QString 处理(const QString& 编号)
    {
        // The number must exist, as the row is used without a check. An unprocessed request gives
        // "-".
        const auto r = 读取首行("SELECT [数据处理时间], [数据处理人] FROM [停车费优惠签报记录] WHERE [编号] = ?", {编号});
        return r->value(0).isNull() ? "-" : 取时间(r->value(0)).toString("yyyy-MM-dd HH:mm:ss") + ' ' + r->value(1).toString();
    }
    // Everything applying may change, to compare before and after.
    static QStringList 快照(qint64 dj)
    {
        // Tied to the number TY2015-00000001 and, through the default of 应收表, to item TC1; a test
        // using it has to name its request so.
        return 应收表(dj) + 收费行(dj) + QStringList{处理("TY2015-00000001")};
    }
    void 数据处理(frm停车费优惠签报& w, const QString& 编号)
    {
        选择(w.Combo4, 8);
        点击(w.Command13);
        签报测试工具::点击节点(w.TreeView2, w.TreeView2->Nodes("Y|" + 编号));
        // Cleared just before the click, so that the list then holds only what Command12 reported.
        消息.消息列表.clear();
        点击(w.Command12);
    }
    // Expected words come from 金额大写 itself: the tests check that the words go with the new amount,
    // not how they are spelled.
    static QString 大写(int yuan) { return 金额大写(金额::元(yuan)); }
};

// One registration has a month in each state, and the request is applied with an amount below,
// equal to and above the current 300. What counts is whether the month was collected: an unpaid
// row is overwritten, a paid one is kept and gets a second row for the difference.
TEST_F(RequestApplyTest, FromTheStartMonthUnpaidMonthsTakeTheNewAmountAndPaidOnesADifference)
{
    struct 情形 {
        int 新额;
        QString 差额;
    };
    // The difference is the new amount less the 300 billed: 240 - 300 = -60. An unchanged amount
    // still writes a row of 0.
    const 情形 cases[] = {{240, "-60"}, {300, "0"}, {360, "60"}};
    for (const 情形& c : cases) {
        SCOPED_TRACE(c.新额);
        // Each pass inserts the same request number again. The registrations and receivables of
        // earlier passes may stay, because every check goes by the DJ_ID of the current pass.
        执行("DELETE FROM [停车费优惠签报记录]");
        const qint64 dj = 登记("002", "沪A1", "赵");
        const qint64 other = 登记("010", "沪B2", "钱");
        收费(dj, "TC1", 300);
        // April and May lie before the start month of June 2015 and must stay as they are, paid or
        // not.
        应收(dj, "201504", 300, "2015-04-05 00:00:00");
        应收(dj, "201505", 300);
        应收(dj, "201506", 300);
        应收(dj, "201507", 300, "2015-07-05 00:00:00");
        // The settlement date makes no difference: 201508 is settled but unpaid and takes the new
        // amount, 201509 is settled and paid and gets a difference. The refunded 201510 is left
        // alone and gets no difference row.
        应收(dj, "201508", 300, {}, "TC1", "2015-09-01 00:00:00");                        // settled, unpaid
        应收(dj, "201509", 300, "2015-09-05 00:00:00", "TC1", "2015-10-01 00:00:00");     // settled, paid
        应收(dj, "201510", 300, "2015-10-05 00:00:00", "TC1", "2015-10-20 00:00:00", "2015-10-21 00:00:00");  // refunded
        // Another item and another registration in the start month itself, to show that the change
        // keeps to the request's own item and registration.
        应收(dj, "201506", 50, {}, "TC2");
        应收(other, "201506", 300);
        签报("TY2015-00000001", dj, c.新额);
        auto& w = 打开签报();
        数据处理(w, "TY2015-00000001");
        const QString n = QString::number(c.新额);
        EXPECT_EQ(应收表(dj), (QStringList{"201504 300 旧大写", "201505 300 旧大写", "201506 " + n + ' ' + 大写(c.新额), "201507 300 旧大写",
                                            "201507 " + c.差额 + " 差额 2026-12-17", "201508 " + n + ' ' + 大写(c.新额), "201509 300 旧大写",
                                            "201509 " + c.差额 + " 差额 2026-12-17", "201510 300 旧大写"}));
        EXPECT_EQ(应收表(dj, "TC2"), QStringList{"201506 50 旧大写"});
        EXPECT_EQ(应收表(other), QStringList{"201506 300 旧大写"});
        // A difference row copies the paid row's payer columns and carries nothing of a collection.
        const auto d = 读取首行("SELECT [ZH_ID], [DJ_ID], [FWXZ_DH], [备注], [客户编号], [CW_ID], [ZJ_SKRQ], [updatedate], [CZY_ID], [ZJ_DX] "
                                "FROM [WYZJ] WHERE [ZJ_Bdrq] IS NOT NULL AND [ZJ_CNY] = '201507' AND [DJ_ID] = ?",
                                {dj});
        ASSERT_TRUE(d);
        EXPECT_EQ((QStringList{d->value(0).toString(), d->value(1).toString(), d->value(2).toString(), d->value(3).toString(), d->value(4).toString()}),
                  (QStringList{"7", QString::number(dj), "F1", "备注", "K1"}));
        // Columns 5 to 9, from CW_ID to ZJ_DX. Except for CW_ID, the paid row has a value in each,
        // so NULL here shows they were not copied.
        for (int i = 5; i < 10; ++i) EXPECT_TRUE(d->value(i).isNull()) << i;
        点击(w.Command2);
    }
}

// The second difference is measured against the month's total, not the paid row: 300 - 60 = 240,
// then 200 - 240 = -40. Measuring against 300 would give -100 and leave the month at 140.
TEST_F(RequestApplyTest, TwoRequestsOneAfterTheOtherLeaveEachMonthAtTheSecondAmount)
{
    const qint64 dj = 登记("002", "沪A1", "赵");
    收费(dj, "TC1", 300);
    应收(dj, "201506", 300);
    应收(dj, "201507", 300, "2015-07-05 00:00:00");
    应收(dj, "201508", 300, "2015-08-05 00:00:00");
    签报("TY2015-00000001", dj, 240);
    签报("TY2015-00000002", dj, 200);
    ASSERT_TRUE(应用签报("TY2015-00000001", QDate(2026, 12, 1), "1001").调整时间);
    // The first difference of 201508 is paid meanwhile, the one of 201507 is not.
    执行("UPDATE [WYZJ] SET [ZJ_SKRQ] = '2026-12-05 00:00:00' WHERE [ZJ_Bdrq] IS NOT NULL AND [ZJ_CNY] = '201508'");
    ASSERT_TRUE(应用签报("TY2015-00000002", QDate(2026, 12, 17), "1001").调整时间);
    EXPECT_EQ(月合计(dj), (QStringList{"201506 200", "201507 200", "201508 200"}));
    // An earlier difference row keeps its -60 whether paid or not; the unpaid one of 201507 must
    // not be overwritten with 200 like an ordinary unpaid receivable. Only 201506, never
    // collected, is rewritten in place.
    EXPECT_EQ(应收表(dj), (QStringList{"201506 200 " + 大写(200), "201507 300 旧大写", "201507 -60 差额 2026-12-01", "201507 -40 差额 2026-12-17",
                                        "201508 300 旧大写", "201508 -60 差额 2026-12-01", "201508 -40 差额 2026-12-17"}));
}

TEST_F(RequestApplyTest, TheItemsCurrentFeeRowsEndTodayAndTheNewOneStartsOnTheStartDate)
{
    // The suite's database may hold two current rows of an item, which ours refuses.
    执行("DROP INDEX [车位收费项目表_当前项目]");
    const qint64 two = 登记("002", "沪A1", "赵");
    收费(two, "TC1", 280, "2015-03-31 00:00:00");
    收费(two, "TC1", 300);
    收费(two, "TC1", 310);
    收费(two, "TC2", 50);
    const qint64 none = 登记("010", "沪B2", "钱");
    收费(none, "TC1", 280, "2015-03-31 00:00:00");
    应收(none, "201504", 280);
    签报("TY2015-00000001", two, 240);
    签报("TY2015-00000002", none, 250, "2015-07-01 00:00:00");  // after the last billed month
    ASSERT_TRUE(应用签报("TY2015-00000001", QDate(2026, 12, 17), "1001").调整时间);
    // Both current TC1 rows end on the day of applying, not on the start date, while the row
    // already ended keeps its own date and TC2 stays open. The new row starts on the request's
    // date, so the periods overlap.
    EXPECT_EQ(收费行(two), (QStringList{"TC1 280 2025-01-01 2015-03-31", "TC1 300 2025-01-01 2026-12-17", "TC1 310 2025-01-01 2026-12-17",
                                        "TC2 50 2025-01-01 -", "TC1 240 2015-06-01 -"}));
    ASSERT_TRUE(应用签报("TY2015-00000002", QDate(2026, 12, 17), "1001").调整时间);
    // With no current row to end and no receivable from July on, applying still adds the fee row
    // and stamps the request as processed.
    EXPECT_EQ(收费行(none), (QStringList{"TC1 280 2025-01-01 2015-03-31", "TC1 250 2015-07-01 -"}));
    EXPECT_EQ(应收表(none), QStringList{"201504 280 旧大写"});
    EXPECT_EQ(处理("TY2015-00000002"), "2026-12-17 00:00:00 1001");
}

TEST_F(RequestApplyTest, AnAppliedRequestMovesUnderFinishedAndSaysFromWhichMonth)
{
    const qint64 dj = 登记("002", "沪A1", "赵");
    收费(dj, "TC1", 300);
    应收(dj, "201506", 300);
    签报("TY2015-00000001", dj, 240);
    auto& w = 打开签报();
    数据处理(w, "TY2015-00000001");
    // The month in the message is that of the request's start date, 2015-06-01, not of the day it
    // is applied.
    EXPECT_EQ(消息.文本(), QStringList{"处理完成!\n将从2015年06月起调整收费标准"});
    EXPECT_EQ(消息.消息列表[0].按钮, vbOKOnly);
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(处理("TY2015-00000001"), "2026-12-17 00:00:00 1001");
    TreeView::Node* node = w.TreeView2->Nodes("Y|TY2015-00000001");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(TreeView::Key(node->parent()), "JS");
    EXPECT_EQ(w.TreeView2->SelectedItem(), node);
    EXPECT_EQ(w.Text3->text(), "TY2015-00000001");
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "确定"})) << "确定 is the hidden picker's";
    EXPECT_TRUE(w.Command10->isEnabled());
}

// Each case changes the database after the form has shown the request, so the button is still
// enabled and only a check made while applying can refuse. In the trigger case the fee-row insert
// fails, and anything written before it has to be rolled back.
TEST_F(RequestApplyTest, ARequestAppliedOrVoidedElsewhereOrAFailureChangesNothing)
{
    const qint64 dj = 登记("002", "沪A1", "赵");
    收费(dj, "TC1", 300);
    应收(dj, "201506", 300);
    应收(dj, "201507", 300, "2015-07-05 00:00:00");
    签报("TY2015-00000001", dj, 240);
    const QStringList before = 快照(dj);
    auto& w = 打开签报();
    struct 情形 {
        const char* 说明;
        QString 其间;     // run by another client once the request is shown
        QString 清理;
        QString 消息前缀;
        QString 状态;     // the root the request then stands under
    };
    const 情形 cases[] = {
        {"applied by another desk", "UPDATE [停车费优惠签报记录] SET [数据处理时间] = '2026-12-16 00:00:00', [数据处理人] = '1003'",
         "UPDATE [停车费优惠签报记录] SET [数据处理时间] = NULL, [数据处理人] = NULL", "该签报已处理、已作废或未审批通过，不能数据处理", "JS"},
        {"voided after approval", "UPDATE [停车费优惠签报记录] SET [作废日期] = '2026-12-16 00:00:00'",
         "UPDATE [停车费优惠签报记录] SET [作废日期] = NULL", "该签报已处理、已作废或未审批通过，不能数据处理", "ZF"},
        {"a failing fee-row insert", "CREATE TRIGGER [坏] BEFORE INSERT ON [车位收费项目表] BEGIN SELECT RAISE(ABORT, '写入失败'); END",
         "DROP TRIGGER [坏]", "出现错误(", "WCL"},
    };
    for (const 情形& c : cases) {
        SCOPED_TRACE(c.说明);
        选择(w.Combo4, 8);
        点击(w.Command13);
        签报测试工具::点击节点(w.TreeView2, w.TreeView2->Nodes("Y|TY2015-00000001"));
        ASSERT_TRUE(w.Command12->isEnabled());
        ASSERT_TRUE(另一客户端({c.其间}));
        消息.消息列表.clear();
        点击(w.Command12);
        ASSERT_EQ(消息.文本().size(), 1);
        EXPECT_TRUE(消息.文本()[0].startsWith(c.消息前缀)) << 消息.文本()[0].toStdString();
        // The cleanup must come before the comparison, because 快照 includes the processing stamp
        // that the first case sets.
        执行(c.清理);
        EXPECT_EQ(快照(dj), before);
        // The tree still shows what the form found at the click, for example JS for the request
        // applied elsewhere, although the cleanup has since reset the row. After the failed insert
        // the request stays under WCL.
        TreeView::Node* node = w.TreeView2->Nodes("Y|TY2015-00000001");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(TreeView::Key(node->parent()), c.状态) << "the request as it now stands";
    }

    // Applied once, a second run changes nothing more.
    ASSERT_TRUE(应用签报("TY2015-00000001", QDate(2026, 12, 17), "1001").调整时间);
    const QStringList applied = 快照(dj);
    // Another day and user than the first run, so that a stamp written again would show in the
    // snapshot.
    EXPECT_FALSE(应用签报("TY2015-00000001", QDate(2026, 12, 18), "1003").调整时间);
    EXPECT_EQ(快照(dj), applied);
}

// Starts from the plain database fixture, as its test builds a demo database of its own in the
// temporary directory and connects to that.
class RequestApplyDemoTest : public 数据库测试 {};

TEST_F(RequestApplyDemoTest, TheDemosApprovedRequestLowersAPaidAndTheUnpaidMonthsFromItsStart)
{
    const QString file = 临时目录.filePath("demo.db");
    ASSERT_EQ(建立SQLite数据库(file, true), QString());
    ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + file));
    ASSERT_EQ(读取签报记录("LZ2026-00000003")->状态, 签报状态::待处理);
    ASSERT_TRUE(应用签报("LZ2026-00000003", QDate(2026, 12, 17), "1001").调整时间);
    QStringList months;
    // The registration is found through the request, so no id is fixed here. Months are six-digit
    // texts and compare in time order.
    for (const auto& r : 读取行("SELECT w.[ZJ_CNY], w.[ZJ_JE], w.[ZJ_Bdrq] FROM [WYZJ] w JOIN [停车费优惠签报记录] s ON s.[DJ_ID] = w.[DJ_ID] "
                               "WHERE s.[编号] = 'LZ2026-00000003' AND w.[ZJ_LX] = 'TC01' AND w.[ZJ_CNY] >= '202609' ORDER BY w.[ZJ_CNY], w.[ZJ_ID]"))
        months << r.value(0).toString() + ' ' + 金额::从数据库(r.value(1)).常规文本() + (r.value(2).isNull() ? "" : " 差额");
    // The paid October keeps 300 and gets -30, which brings it to the same 270 the unpaid months
    // now show.
    EXPECT_EQ(months, (QStringList{"202610 300", "202610 -30 差额", "202611 270", "202612 270", "202701 270"}));
}
