#include "tests/cashier/CashierFixture.h"

#include "common/Db.h"

// Months the cashier lists but cannot collect: closed by a settlement without being paid, or of a
// fee item no longer set up (a receipt line without an item).
class CashierUncollectableMonthsTest : public 收费测试 {
protected:
    void SetUp() override
    {
        收费测试::SetUp();
        执行("INSERT INTO [收款方式列表] ([收款方式]) VALUES ('现金')");
        票据类型("01", "收据");
        票据簿("SJ1", "01", "D01");
        票据号("SJ1", "00000001");
    }

    // 开始收款 on what is selected, then recording without printing on book SJ1 (chosen once).
    void 无打印收款(frm停车费收费& w)
    {
        点击(w.Command2);
        ASSERT_TRUE(w.Picture4->isVisible()) << 消息.文本().join('\n').toStdString();
        if (!w.Check6->isChecked()) {
            w.Check6->click();
            选项(w.Combo5, 0);
        }
        消息.消息列表.clear();
        点击(w.Command12);
    }

    static QStringList 应收状态()
    {
        QStringList out;
        for (const QSqlRecord& r : 读取行("SELECT [ZJ_CNY], [ZJ_LX], [ZJ_SKRQ], [ZJ_Jzrq], [发票号码] FROM [WYZJ] ORDER BY [ZJ_CNY], [ZJ_LX]"))
            out << QStringList{r.value(0).toString(), r.value(1).toString(), r.isNull(2) ? "未收" : "已收", r.isNull(3) ? "开放" : "已结",
                               r.value(4).toString()}
                       .join(' ');
        return out;
    }
};

TEST_F(CashierUncollectableMonthsTest, MonthsASettlementClosedAreNeitherSelectedNorMissedAndTheRestIsCollected)
{
    // Settled on 2026-11-30 up to January: the months from November on closed unpaid; the
    // management fee of December billed afterwards and open.
    执行("UPDATE [车位申请登记表] SET [结账日期] = '2026-11-30 00:00:00' WHERE [登记ID] = ?", {二号});
    应收(二号, "TC1", "202610", 100, "2026-10-05 00:00:00");
    for (const char* month : {"202611", "202612", "202701"})
        执行("UPDATE [WYZJ] SET [ZJ_Jzrq] = '2026-11-30 00:00:00', [ZJ_TZRQ] = '2027-01-31 00:00:00' WHERE [ZJ_ID] = ?",
             {应收(二号, "TC1", month, 100)});
    应收(二号, "TC2", "202612", 50);

    auto& w = 打开收费(0);
    点击登记(w, 二号);
    EXPECT_EQ(应收文本(w), (QStringList{"√ 01 绿洲|A 甲库|2|月租|202610|100.00|2026/10/5", "? 01 绿洲|A 甲库|2|月租|202611|100.00|",
                                        "? 01 绿洲|A 甲库|2|月租|202612|100.00|", "■ 01 绿洲|A 甲库|2|管理费|202612|50.00|",
                                        "? 01 绿洲|A 甲库|2|月租|202701|100.00|"}));
    EXPECT_TRUE(w.MSFlexGrid1->CellPicture(2, 1).isNull());
    EXPECT_EQ(w.Text2->text(), "50.00");
    EXPECT_EQ(w.Label1[11]->text(), "停车费已缴纳到 2026-10");
    点击应收(w, 2);
    EXPECT_EQ(w.Text2->text(), "50.00") << "a closed month cannot be selected";
    EXPECT_EQ(应收行文本(w, 2).left(1), "?");

    无打印收款(w);
    EXPECT_EQ(消息.文本(), (QStringList{"确定无需打印发票？", "收款记录处理完成！"}));
    EXPECT_EQ(应收状态(), (QStringList{"202610 TC1 已收 开放 ", "202611 TC1 未收 已结 ", "202612 TC1 未收 已结 ",
                                       "202612 TC2 已收 开放 00000001", "202701 TC1 未收 已结 "}));
    EXPECT_EQ(金额::从数据库(读取值("SELECT [金额] FROM [票据] WHERE [票据编号] = '00000001'")).格式化(), "50.00");

    // Paying ahead selects no closed month either.
    消息.消息列表.clear();
    点击(w.Option1[0]);
    EXPECT_EQ(w.Text2->text(), "0.00");
    for (const QString& row : 应收文本(w)) EXPECT_FALSE(row.startsWith("■")) << row.toStdString();
}

TEST_F(CashierUncollectableMonthsTest, AMonthOfAnItemNoLongerSetUpIsRefusedWholeNotLeftOffTheReceipt)
{
    应收(二号, "TC1", "202612", 100);
    应收(二号, "TC9", "202612", 80);
    auto& w = 打开收费(0);
    点击登记(w, 二号);
    ASSERT_EQ(w.Text2->text(), "180.00");
    const QStringList before = 应收状态();

    无打印收款(w);
    EXPECT_EQ(消息.文本(),
              (QStringList{"确定无需打印发票？", "票据第2行（202612）没有收费项目名称，未记录收款，请核对收费项目设置"}));
    EXPECT_EQ(应收状态(), before);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据开票数据]").toInt(), 0);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据] WHERE [开票日期] IS NOT NULL OR [金额] IS NOT NULL").toInt(), 0);

    // Without that month the rest is collected, its receipt the sum of its lines.
    点击应收(w, 2);
    无打印收款(w);
    EXPECT_EQ(消息.文本().value(1), "收款记录处理完成！");
    EXPECT_EQ(金额::从数据库(读取值("SELECT [金额] FROM [票据] WHERE [票据编号] = '00000001'")).格式化(), "100.00");
    EXPECT_EQ(金额::从数据库(读取值("SELECT SUM([金额]) FROM [票据开票数据]")).格式化(), "100.00");
}
