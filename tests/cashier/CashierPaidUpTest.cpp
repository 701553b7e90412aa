#include "tests/cashier/CashierFixture.h"

// A settlement that refunded months paid ahead takes them out of the paid period: the paid-up
// text and the white-list end name the last month paid and kept. The clock stands at 2026-12-17.
class CashierPaidUpTest : public 收费测试 {
protected:
    void SetUp() override
    {
        收费测试::SetUp();
        for (const char* month : {"202610", "202611"}) 应收(二号, "TC1", month, 100, "2026-10-05 00:00:00");
        十二月 = 应收(二号, "TC1", "202612", 100, "2026-10-05 00:00:00");
        一月 = 应收(二号, "TC1", "202701", 100, "2026-10-05 00:00:00");
        // Garage A linked, so that 上传白名单 opens the panel.
        执行("INSERT INTO [停车场系统名称] ([名称], [说明], [接口]) VALUES ('P', '6001', '接口')");
        执行("INSERT INTO [车库接口设置] ([车库ID], [系统], [服务器], [数据库], [用户名], [口令]) "
             "SELECT [ID], 'P', 'db', 'ParkDB', 'sa', 'pw' FROM [车库名] WHERE [管理处] = '01' AND [车库编号] = 'A'");
    }
    qint64 十二月 = 0, 一月 = 0;
};

TEST_F(CashierPaidUpTest, RefundedMonthsAreNotPaidUpNorInTheWhiteListPeriod)
{
    const struct {
        const char* 说明;
        const char* 退款;  // what the settlement wrote on December and January
        QString 已缴到, 截止;
    } cases[] = {
        {"not refunded", "", "停车费已缴纳到 2027-01", "2027-01-31 23:59:59"},
        {"on a refund voucher, not yet cleared", "[退款凭证编号] = 'BX-1'", "停车费已缴纳到 2026-11", "2026-11-30 23:59:59"},
        {"cleared", "[退款凭证编号] = 'BX-1', [ZJ_Jzrq] = '2026-11-30 00:00:00', [ZJ_TZRQ] = '2026-11-30 00:00:00', "
                    "[ZJ_TKRQ] = '2026-12-17 00:00:00'",
         "停车费已缴纳到 2026-11", "2026-11-30 23:59:59"},
        {"refund date alone", "[ZJ_TKRQ] = '2026-12-17 00:00:00'", "停车费已缴纳到 2026-11", "2026-11-30 23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.说明);
        执行("UPDATE [WYZJ] SET [退款凭证编号] = NULL, [ZJ_Jzrq] = NULL, [ZJ_TZRQ] = NULL, [ZJ_TKRQ] = NULL");
        if (*c.退款) 执行(QStringLiteral("UPDATE [WYZJ] SET %1 WHERE [ZJ_ID] IN (?, ?)").arg(QString::fromUtf8(c.退款)), {十二月, 一月});
        auto& w = 打开收费(0);
        点击登记(w, 二号);
        EXPECT_EQ(w.Label1[11]->text(), c.已缴到);
        EXPECT_EQ(应收文本(w).filter("|202701|").value(0).left(1), "√") << "a refunded month stays listed as collected";
        ASSERT_TRUE(w.Command11->isEnabled());
        点击(w.Command11);
        EXPECT_EQ(w.Text8[5]->text(), c.截止);
        EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
        w.Unload();
    }
}
