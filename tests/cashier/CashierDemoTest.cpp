/*
 * Builds the demo database in a temporary file, connects to it as 张敏 and clicks one 收费 window
 * through three registrations in turn: one with months due, one paid ahead and a company owing
 * 320.00. The checks share that window, so each step starts from the state the clicks before it
 * left. The message list is not cleared in between, so the last check on it covers the whole run.
 */
#include "cashier/frm停车费收费.h"
#include "common/Connection.h"
#include "common/Schema.h"
#include "tests/cashier/CashierFixture.h"

// The demo database as a new user finds it in December 2026.
class CashierDemoTest : public 窗体测试 {};

TEST_F(CashierDemoTest, GarageAHoldsRegistrationsToCollectFrom)
{
    const QString file = 临时目录.filePath("demo.db");
    ASSERT_EQ(建立SQLite数据库(file, true), QString());
    ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + file));
    登录信息.姓名 = QStringLiteral("张敏");
    auto& w = 打开<frm停车费收费>();
    EXPECT_EQ(项(w.Combo3), (QStringList{"现金", "微信支付", "支付宝"}));
    EXPECT_EQ(w.Combo3->currentText(), "现金");
    选管理处(w, 0);
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();

    const auto 找 = [&](const QString& owner) {
        for (const 登记信息记录& d : w.登记信息表())
            if (d.车主姓名 == owner) return d.登记ID;
        return qint64(0);
    };
    EXPECT_EQ(项(w.Combo4), (QStringList{"01 停车费收据", "02 增值税普通发票", "03 电子发票", "04 打印收据", "GL01 物业通用收据",
                                        "ZD01 绿洲停车收据", "不记录票据信息"}));
    EXPECT_EQ(w.Combo4->currentIndex(), 0);
    点击登记(w, 找("陈静"));
    EXPECT_EQ(w.Label1[11]->text(), "停车费已缴纳到 2026-10");
    const QStringList lines = 开票文本(w);
    ASSERT_EQ(lines.size(), 3);
    // The amount includes the tax: 900.00 / 1.06 gives 849.06 net and 50.94 tax, and 300 / 1.06
    // gives the unit price 283.018868. 202409 is a gap older than the month the label names.
    EXPECT_EQ(lines[1], "固定车位月租|202409,202611,202612|月|3|300.00|900.00|0.06|50.94||5101.01|TC01|5101.01|3040502020200000000|"
                        "停车服务|283.018868|849.06");
    点击(w.Command2);
    点击(w.Check6);
    EXPECT_EQ(项(w.Combo5), (QStringList{"SJ2026A 停车费收据", "SJ2026B 停车费收据"})) << "its own book, then the one lent";
    选项(w.Combo5, 0);
    EXPECT_EQ(项(w.Combo8), (QStringList{"00001003", "00001004", "00001005"}));
    QStringList coming;
    // A row's first character is its selection mark.
    for (const QString& row : 应收文本(w))
        if (row.contains("|202612|") || row.contains("|202701|")) coming << row.left(1);
    EXPECT_EQ(coming, (QStringList{"■", "■", "□", "□"})) << "two fee items: this month preselected, the next not";

    点击登记(w, 找("刘洋"));
    EXPECT_EQ(w.Label1[11]->text(), "停车费已缴纳到 2027-01");
    EXPECT_EQ(w.Text2->text(), "0.00");

    const qint64 company = 找("宏达贸易公司");
    EXPECT_EQ(w.登记节点(company)->text(0), "028 【】  宏达贸易公司");
    点击登记(w, company);
    EXPECT_EQ(w.Text2->text(), "320.00");
    点击(w.Command2);
    EXPECT_TRUE(w.Picture4->isVisible());
    EXPECT_TRUE(消息.消息列表.isEmpty());
}
