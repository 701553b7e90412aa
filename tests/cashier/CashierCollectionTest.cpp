/*
 * Drives the cashier's window from the selected months to the stored receipt, and checks the rows
 * written, the messages shown and the state the window is left in. The fixture sets up one book
 * with two free numbers and three unpaid receivables of 250.00 in total; 打开收款 brings the window to
 * the point just before recording. Refusals and failures are proved by comparing 快照 from before
 * and after, or by counting the rows. Changes by another client are made while a question or a
 * dialog is open, that is, after the window has listed the months and before it writes.
 * CashierPrintedTest uses the same data but goes through the VAT dialog, whose result a responder
 * supplies.
 */
#include "tests/cashier/CashierFixture.h"

#include "cashier/frm增值税发票打印.h"
#include "common/Db.h"
#include "common/Encoding.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Recording a collection: the shares, the month lists for the VAT dialog, the route without
// printing, the refusals, two cashiers at once and the printed route through the VAT dialog.

TEST(CashierShares, TheAmountIsSplitToCentsWithTheRemainderOnTheLast)
{
    // The total and the number of shares on one side, the expected shares in their order on the
    // other.
    struct 情形 {
        const char* 合计;
        int n;
        QStringList 分摊;
    };
    // Each share but the last is rounded by itself and the last takes what is left. 100.00 over 3
    // gives 33.33 twice and 33.34; 0.05 over 2 rounds 0.025 up to 0.03 and leaves 0.02, so the
    // last can also be the smaller. A negative total mirrors the positive one.
    const 情形 cases[] = {
        {"100.00", 3, {"33.33", "33.33", "33.34"}},
        {"0.05", 2, {"0.03", "0.02"}},
        {"150", 1, {"150.00"}},
        {"1199.88", 12, QStringList(12, "99.99")},
        {"-100.00", 3, {"-33.33", "-33.33", "-33.34"}},
    };
    for (const 情形& c : cases) {
        QStringList got;
        for (const 金额& m : 分摊金额(*金额::解析(c.合计), c.n)) got << m.格式化();
        EXPECT_EQ(got, c.分摊) << c.合计 << " over " << c.n;
    }
}

TEST(CashierMonthList, RunsOfMonthsAreShortenedToFortyBytes)
{
    // A Chinese character counts as two bytes here. After 39 letters it would end at byte 41 and
    // is dropped whole, while after 38 it ends exactly at 40 and stays.
    const QString longText = QString(39, 'a') + QStringLiteral("停车");
    struct 情形 {
        QString 月份;
        QString 结果;
    };
    // Five months take 5 × 6 + 4 = 34 bytes and stay as they are; six take 41 and are shortened to
    // 202601-06. A run stops at the end of the year, as 202611-12,202701-05 shows. Where even the
    // shortened list is too long, here 5 × 7 + 9 = 44, it is cut at 40, which leaves "20261" at
    // the end.
    const 情形 cases[] = {
        {"202601,202602,202603,202604,202605", "202601,202602,202603,202604,202605"},
        {"202601,202602,202603,202604,202605,202606", "202601-06"},
        {"202611,202612,202701,202702,202703,202704,202705", "202611-12,202701-05"},
        {"202601,202602,202603,202605,202606,202607,202608", "202601-03,202605-08"},
        {"202601,202602,202603,202604,202605,202608", "202601-05,202608"},
        {"202601,202603,202605,202607,202609,202611,202612", "202601,202603,202605,202607,202609,20261"},
        {QString(45, 'x'), QString(40, 'x')},
        {longText, QString(39, 'a')},
        {QString(38, 'a') + QStringLiteral("停车"), QString(38, 'a') + QStringLiteral("停")},
    };
    for (const 情形& c : cases) EXPECT_EQ(frm停车费收费::规格型号处理(c.月份), c.结果) << c.月份.toStdString();
}

class CashierCollectionTest : public 收费测试 {
protected:
    void SetUp() override
    {
        // Comes first, since the rows below need what the base fixture prepares.
        收费测试::SetUp();
        执行("INSERT INTO [收款方式列表] ([收款方式]) VALUES ('现金'), ('微信支付')");
        票据类型("01", "收据");
        票据簿("SJ1", "01", "D01");
        // The IDs are kept because the tests look up the stored rows by them. Two free numbers
        // allow a test to see which one is offered after the first has been used.
        一号票 = 票据号("SJ1", "00000001");
        二号票 = 票据号("SJ1", "00000002");
        // Two months of one charge item and one month of another: 100 + 100 + 50 = 250.00, which
        // has to end up as two receipt lines.
        十一月 = 应收(二号, "TC1", "202611", 100);
        十二月 = 应收(二号, "TC1", "202612", 100);
        管理费 = 应收(二号, "TC2", "202612", 50);
    }

    // Office 01, 二号 clicked (its three months selected), the panel open, recording without
    // printing on book SJ1 with its first number.
    frm停车费收费& 打开收款()
    {
        auto& w = 打开收费(0);
        点击登记(w, 二号);
        点击(w.Command2);
        EXPECT_TRUE(w.Picture4->isVisible());
        // The click turns on recording without printing; the box starts unchecked, as 打开打印
        // confirms.
        w.Check6->click();
        选项(w.Combo5, 0);
        EXPECT_EQ(w.Combo8->currentText(), "00000001");
        w.Text5[1]->setText("91310000");
        w.Text5[4]->setText("备注一");
        // Messages from opening are dropped, so a test can compare the whole list with what its
        // own steps caused.
        消息.消息列表.clear();
        return w;
    }

    // What a recording may touch, as text: receipts, lines and receivables.
    static QStringList 快照()
    {
        // Each query has a fixed order, so two snapshots differ only when the data does. NULL and
        // an empty text look the same in it; tests that care about NULL ask for the column itself.
        QStringList out;
        const auto rows = [&](const QString& sql) {
            for (const QSqlRecord& r : 读取行(sql)) {
                QStringList cells;
                for (int c = 0; c < r.count(); ++c) cells << r.value(c).toString();
                out << cells.join('|');
            }
        };
        rows("SELECT * FROM [票据] ORDER BY [ID]");
        rows("SELECT * FROM [票据开票数据] ORDER BY [票据ID], [项目]");
        rows("SELECT * FROM [WYZJ] ORDER BY [ZJ_ID]");
        return out;
    }

    static QSqlRecord 行(const QString& sql, const 参数表& values)
    {
        // A function that returns a value cannot use a fatal assertion. A missing row is reported
        // here and an empty record is returned, so the caller's checks fail without a crash.
        const auto r = 读取首行(sql, values);
        EXPECT_TRUE(r) << sql.toStdString();
        return r.value_or(QSqlRecord());
    }

    qint64 一号票 = 0, 二号票 = 0, 十一月 = 0, 十二月 = 0, 管理费 = 0;
};

TEST_F(CashierCollectionTest, RecordingWithoutPrintingWritesTheReceiptItsLinesAndThePaidMonths)
{
    auto& w = 打开收款();
    // The two dates differ from each other and from the 17th, on which the row is updated, so a
    // mix-up between the columns would show.
    w.DTPicker1->setDate(QDate(2026, 12, 15));
    w.DTPicker2->setDate(QDate(2026, 12, 16));
    // A payee other than the logged-in cashier, to tell the receipt's payee from the one noted on
    // the receivables.
    选项(w.Combo7, w.Combo7->findText("李强"));
    点击(w.Command12);

    EXPECT_EQ(消息.文本(), (QStringList{"确定无需打印发票？", "收款记录处理完成！"}));
    EXPECT_EQ(消息.消息列表.value(0).按钮, vbYesNo);
    EXPECT_EQ(消息.消息列表.value(0).图标, 0);
    EXPECT_EQ(消息.消息列表.value(1).图标, vbInformation);

    const QSqlRecord t = 行("SELECT * FROM [票据] WHERE [ID] = ?", {一号票});
    EXPECT_EQ(t.value("开票部门编号").toString(), "D01");
    EXPECT_EQ(取日期(t.value("开票日期")), QDate(2026, 12, 16));
    EXPECT_EQ(t.value("付款人").toString(), "张三【沪A1】");
    EXPECT_EQ(t.value("开票人").toString(), "张敏");
    EXPECT_EQ(t.value("税号").toString(), "91310000");
    EXPECT_EQ(t.value("地址").toString(), "张三的地址");
    EXPECT_TRUE(t.value("账号").isNull());
    EXPECT_EQ(t.value("备注").toString(), "备注一");
    EXPECT_EQ(t.value("管理处").toString(), "01");
    EXPECT_EQ(t.value("DJ_ID").toLongLong(), 二号);
    EXPECT_EQ(t.value("无需打印票据").toInt(), 1);
    EXPECT_EQ(金额::从数据库(t.value("金额")).格式化(), "250.00");
    EXPECT_EQ(金额::从数据库(t.value("税额")).格式化(), "0.00");
    EXPECT_EQ(取日期(t.value("收款日期")), QDate(2026, 12, 15));
    EXPECT_EQ(t.value("预开").toInt(), 0);
    EXPECT_EQ(t.value("收款人").toString(), "李强") << "the payee chosen";
    EXPECT_EQ(t.value("收款方式").toString(), "现金");

    QStringList lines;
    for (const QSqlRecord& r : 读取行("SELECT [票据编号], [入库单编号], [票据ID], [项目], [摘要], [单位], [数量], [单价], [金额], [税率], "
                                      "[税额], [科目代号], [收费项目代号], [应税科目], [非日常], [不含税单价], [不含税金额] "
                                      "FROM [票据开票数据] ORDER BY [收费项目代号]")) {
        QStringList cells;
        // Columns 7 to 10 are the unit price, amount, rate and tax. They are compared as formatted
        // money, so the way the database returns a number does not matter; NULL is spelled out to
        // tell it from an empty text.
        for (int c = 0; c < r.count(); ++c)
            cells << (c >= 7 && c <= 10 ? 金额::从数据库(r.value(c)).格式化() : r.isNull(c) ? "NULL" : r.value(c).toString());
        lines << cells.join('|');
    }
    // The two months of the first item become one line, 2 × 100.00 = 200.00, with both months in
    // its text; the other item keeps a line of its own.
    EXPECT_EQ(lines, (QStringList{
                         QString("00000001|SJ1|%1|月租|202611,202612|月|2|100.00|200.00|0.00|0.00|5101|TC1|NULL|0|NULL|NULL").arg(一号票),
                         QString("00000001|SJ1|%1|管理费|202612|月|1|50.00|50.00|0.00|0.00|NULL|TC2|NULL|0|NULL|NULL").arg(一号票)}))
        << "the net amounts are not stored on this route";

    for (qint64 id : {十一月, 十二月, 管理费}) {
        const QSqlRecord z = 行("SELECT * FROM [WYZJ] WHERE [ZJ_ID] = ?", {id});
        EXPECT_EQ(取日期(z.value("ZJ_SKRQ")), QDate(2026, 12, 15));
        EXPECT_EQ(z.value("收款方式").toString(), "现金");
        EXPECT_EQ(z.value("收款人").toString(), "张敏") << "the login's trimmed name, not the payee";
        EXPECT_EQ(z.value("发票号码").toString(), "00000001");
        EXPECT_EQ(z.value("票据入库单编号").toString(), "SJ1");
        EXPECT_EQ(取日期(z.value("updatedate")), QDate(2026, 12, 17));
        // Each receivable carries its own share and not the amount of the line it was joined into.
        EXPECT_EQ(金额::从数据库(z.value("收入")).格式化(), id == 管理费 ? "50.00" : "100.00");
    }

    // The window: the used number gone, the panel closed, the months shown paid.
    EXPECT_EQ(项(w.Combo8), QStringList{"00000002"});
    EXPECT_EQ(w.Combo8->currentIndex(), 0);
    EXPECT_FALSE(w.Picture4->isVisible());
    EXPECT_EQ(w.Text2->text(), "0.00") << "listed again: nothing left to select";
    EXPECT_EQ(合计(w), (QStringList{"0", "0", "0"}));
    for (const QString& row : 应收文本(w)) EXPECT_TRUE(row.startsWith("√")) << row.toStdString();
}

TEST_F(CashierCollectionTest, AReceiptIssuedAheadLeavesTheCollectionColumnsAndTheMonthsUnpaid)
{
    auto& w = 打开收款();
    // The payment method is cleared on purpose: for a receipt issued ahead it is neither asked for
    // nor stored.
    w.Combo3->setCurrentIndex(-1);
    w.Check2->click();
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), (QStringList{"确定无需打印发票？", "收款记录处理完成！"})) << "no payment method is needed";

    const QSqlRecord t = 行("SELECT * FROM [票据] WHERE [ID] = ?", {一号票});
    EXPECT_EQ(t.value("预开").toInt(), 1);
    for (const char* c : {"收款日期", "收款人", "收款方式"}) EXPECT_TRUE(t.value(c).isNull()) << c;
    EXPECT_EQ(取日期(t.value("开票日期")), QDate(2026, 12, 17));
    for (qint64 id : {十一月, 十二月, 管理费}) {
        const QSqlRecord z = 行("SELECT * FROM [WYZJ] WHERE [ZJ_ID] = ?", {id});
        // The months stay unpaid, yet they already carry the receipt's number, its book and their
        // amounts, as the lines below check.
        for (const char* c : {"ZJ_SKRQ", "收款人", "收款方式"}) EXPECT_TRUE(z.value(c).isNull()) << c;
        EXPECT_EQ(z.value("发票号码").toString(), "00000001");
        EXPECT_EQ(z.value("票据入库单编号").toString(), "SJ1");
        EXPECT_FALSE(z.value("收入").isNull());
    }
}

TEST_F(CashierCollectionTest, TwelveMonthsOfOneLineEachGetTheirShareAndTheLayoutNumberIsCarried)
{
    // Removes the three receivables from SetUp, so that only the twelve months made here are on
    // the list.
    执行("DELETE FROM [WYZJ]");
    QList<qint64> months;
    for (int m = 1; m <= 12; ++m) months << 应收(二号, "TC1", QString("2026%1").arg(m, 2, 10, QChar('0')), "99.99");
    票据格式("D01", "绿洲收据", "ZD01", 0);
    // The only number in this book is already used and has serial 7. With no free number to
    // choose, recording has to make 00000008 itself.
    票据号("ZD01", "00000007", "开", 7);
    auto& w = 打开收费(0);
    点击登记(w, 二号);
    点击(w.Command2);
    选项(w.Combo4, w.Combo4->findText("ZD01 绿洲收据"));
    w.Check6->click();
    EXPECT_EQ(w.Combo8->count(), 0);
    点击(w.Command12);
    EXPECT_EQ(消息.文本().last(), "收款记录处理完成！");

    const auto made = 读取首行("SELECT [ID], [开票日期], [无需打印票据], [金额] FROM [票据] WHERE [入库单编号] = 'ZD01' AND [票据编号] = '00000008'");
    ASSERT_TRUE(made) << "numbered after the largest serial";
    EXPECT_FALSE(made->value(1).isNull());
    EXPECT_EQ(金额::从数据库(made->value(3)).格式化(), "1199.88");
    // The twelve months share one line; 12 × 99.99 = 1199.88 is the receipt's amount above.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据开票数据] WHERE [票据ID] = ? AND [票据编号] = '00000008'", {made->value(0)}).toInt(), 1);
    for (qint64 id : months) {
        const QSqlRecord z = 行("SELECT [发票号码], [票据入库单编号], [收入] FROM [WYZJ] WHERE [ZJ_ID] = ?", {id});
        EXPECT_EQ(z.value(0).toString(), "00000008") << "the receivables carry the new number";
        EXPECT_EQ(z.value(1).toString(), "ZD01");
        EXPECT_EQ(金额::从数据库(z.value(2)).格式化(), "99.99");
    }
}

TEST_F(CashierCollectionTest, EachRefusalComesInItsOrderAndWritesNothing)
{
    // Two closings for D01, the later one not last in the list, and a later one for D02. The 10th
    // must therefore be refused and the 11th accepted.
    执行("INSERT INTO [封帐] ([职能部门代号], [封帐日期]) VALUES ('D01', '2026-12-10 00:00:00'), ('D01', '2026-11-30 00:00:00'), "
         "('D02', '2026-12-31 00:00:00')");
    struct 情形 {
        const char* 说明;
        std::function<void(frm停车费收费&)> 准备;
        QList<int> 应答;
        QStringList 消息;
        int 按钮;
        int 图标;
    };
    const QString closed = "该月已封帐,不能收款!";
    // A question without a queued answer is answered with Yes, as the successful recordings show.
    // The first two cases thus cover both answers to the closing message, and neither lets the
    // collection through. The cases follow the order of the checks: a missing type or number is
    // noticed only after the question has been accepted.
    const 情形 cases[] = {
        {"closed on the date", [](auto& w) { w.DTPicker1->setDate(QDate(2026, 12, 10)); }, {}, {closed}, vbYesNo, vbInformation},
        {"closed, answered No", [](auto& w) { w.DTPicker1->setDate(QDate(2026, 12, 1)); }, {vbNo}, {closed}, vbYesNo, vbInformation},
        {"no method", [](auto& w) { w.Combo3->setCurrentIndex(-1); }, {}, {"请选择收款方式!"}, vbYesNo, vbInformation},
        {"No to recording without printing", [](auto&) {}, {vbNo}, {"确定无需打印发票？"}, vbYesNo, 0},
        {"no type", [](auto& w) { w.Combo4->setCurrentIndex(-1); }, {}, {"确定无需打印发票？", "请选择票据类型"}, vbOKOnly, 0},
        {"no number", [](auto& w) { w.Combo8->setCurrentIndex(-1); }, {}, {"确定无需打印发票？", "请选择票据"}, vbYesNo, vbInformation},
    };
    const QStringList before = 快照();
    for (const 情形& c : cases) {
        auto& w = 打开收款();
        c.准备(w);
        // Set after the window is prepared, so the answer is still there for the question that the
        // click raises.
        消息.应答 = c.应答;
        点击(w.Command12);
        EXPECT_EQ(消息.文本(), c.消息) << c.说明;
        EXPECT_EQ(消息.消息列表.value(消息.消息列表.size() - 1).按钮, c.按钮) << c.说明;
        EXPECT_EQ(消息.消息列表.value(消息.消息列表.size() - 1).图标, c.图标) << c.说明;
        EXPECT_EQ(快照(), before) << c.说明;
        EXPECT_TRUE(w.Picture4->isVisible()) << c.说明 << ": the panel stays with its entries";
        EXPECT_TRUE(w.Command12->isEnabled()) << c.说明;
        // The window is unloaded, so the next case starts from a fresh one and not from entries
        // changed by this one.
        w.Unload();
    }

    // The day after the latest closed date passes; another department's later date is ignored.
    auto& w = 打开收款();
    w.DTPicker1->setDate(QDate(2026, 12, 11));
    点击(w.Command12);
    EXPECT_EQ(消息.文本().last(), "收款记录处理完成！");
}

TEST_F(CashierCollectionTest, NoSelectedAmountIsRefusedFirst)
{
    auto& w = 打开收款();
    // Opening selected all three months, so one click on each row takes it out again.
    for (int row = 1; row <= 3; ++row) 点击应收(w, row);
    ASSERT_EQ(合计(w).first(), "0");
    const QStringList before = 快照();
    w.Command12_Click();
    EXPECT_EQ(消息.文本(), QStringList{"没有选择任何收费项目，请至少选择一个收费项目!"});
    EXPECT_EQ(快照(), before);
}

TEST_F(CashierCollectionTest, WhatASecondCashierChangedWhileTheQuestionWasOpenIsRefusedAndNothingIsWritten)
{
    const QString month = "应收【202612 %1】已被其他用户收款、结帐或改动，未记录收款，已重新列出该登记的应收，请核对后再收款";
    // 另一收款 is the statement the other client runs while the question is open, 消息 the refusal
    // expected after it, and 第一张 the number the window offers once it has listed the numbers
    // again.
    struct 情形 {
        const char* 说明;
        QString 另一收款;
        QString 消息;
        QString 第一张;  // the number offered afterwards
        bool 再收 = true;  // the same route then records what is listed (a settled month stays listed unpaid)
    };
    // These statements are put together once, before the loop. The case that deletes a month makes
    // 管理费 get a new row at its end, so a case that names 管理费 has to stand before it.
    const 情形 cases[] = {
        {"the number issued", "UPDATE [票据] SET [开票日期] = '2026-12-17 00:00:00' WHERE [票据编号] = '00000001'",
         "票据编号 00000001（SJ1）已开具或已作废，未记录收款，请另选票据号码", "00000002"},
        {"the book returned", "UPDATE [票据领用清单] SET [归还日期] = '2026-12-17 00:00:00'",
         "票据簿 SJ1已归还或已核销，未记录收款，请另选票据簿", "00000001"},
        {"the books closed", "INSERT INTO [封帐] ([职能部门代号], [封帐日期]) VALUES ('D01', '2026-12-31 00:00:00')",
         "该月已封帐,不能收款!", "00000001"},
        {"a month paid", QString("UPDATE [WYZJ] SET [ZJ_SKRQ] = '2026-12-17 00:00:00' WHERE [ZJ_ID] = %1").arg(十二月), month.arg("月租"),
         "00000001"},
        {"a month settled", QString("UPDATE [WYZJ] SET [ZJ_Jzrq] = '2026-12-17 00:00:00' WHERE [ZJ_ID] = %1").arg(管理费),
         month.arg("管理费"), "00000001", false},
        {"a month's amount changed by a discount", QString("UPDATE [WYZJ] SET [ZJ_JE] = 80 WHERE [ZJ_ID] = %1").arg(十二月), month.arg("月租"),
         "00000001"},
        {"a month moved to another registration", QString("UPDATE [WYZJ] SET [DJ_ID] = [DJ_ID] + 1000 WHERE [ZJ_ID] = %1").arg(管理费),
         month.arg("管理费"), "00000001"},
        {"a month deleted", QString("DELETE FROM [WYZJ] WHERE [ZJ_ID] = %1").arg(管理费), month.arg("管理费"), "00000001"},
        // Paid by a scan at another desk, it waits for that payment's own receipt: no cash for it.
        {"a month paid by a scan", QString("UPDATE [WYZJ] SET [交易订单号] = 'J5', [商户订单号] = 'S5' WHERE [ZJ_ID] = %1").arg(十二月),
         "应收【202612 月租】已由扫码支付付款（交易订单号 J5），只能记入该笔扫码支付的票据，未记录收款", "00000001", false},
    };
    for (const 情形& c : cases) {
        auto& w = 打开收款();
        // The change happens after the window has read its lists and before it writes, so only a
        // new check at the time of writing can notice it.
        提问时另一客户端({c.另一收款});
        点击(w.Command12);
        EXPECT_EQ(消息.文本(), (QStringList{"确定无需打印发票？", c.消息})) << c.说明;
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据开票数据]").toInt(), 0) << c.说明;
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [发票号码] IS NOT NULL OR [收入] IS NOT NULL").toInt(), 0) << c.说明;
        // Asks for the payer and not for the issue date, because in the first case the other
        // client sets that date itself.
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据] WHERE [付款人] IS NOT NULL").toInt(), 0) << c.说明;
        EXPECT_TRUE(w.Picture4->isVisible()) << c.说明;
        EXPECT_EQ(w.Combo8->currentText(), c.第一张) << c.说明;
        // The list shows the months as they now stand: the same route records them.
        消息.消息列表.clear();
        // These two changes would block the second attempt as well, so they are undone first. The
        // cases are told apart by their description, so a changed description must be changed here
        // too.
        if (QString(c.说明) == "the book returned") {
            另一客户端({"UPDATE [票据领用清单] SET [归还日期] = NULL"});
        } else if (QString(c.说明) == "the books closed") {
            另一客户端({"DELETE FROM [封帐]"});
        }
        if (c.再收) {
            // Recording again from the fresh list succeeds, whether the months left are all of
            // them or fewer. The outcome is the second message, after the question.
            点击(w.Command2);
            点击(w.Command12);
            EXPECT_EQ(消息.文本().value(1), "收款记录处理完成！") << c.说明 << ": " << 消息.文本().join(';').toStdString();
        }
        w.Unload();
        if (QString(c.说明) == "a month moved to another registration")
            另一客户端({QString("UPDATE [WYZJ] SET [DJ_ID] = [DJ_ID] - 1000 WHERE [ZJ_ID] = %1").arg(管理费)});
        // Brings numbers, lines and receivables back to the state after SetUp for the next case.
        // The amount of 100 is restored for the first item only, since no case changes the amount
        // of the other one.
        另一客户端({"UPDATE [票据] SET [开票日期] = NULL, [付款人] = NULL, [开票部门编号] = NULL, [金额] = NULL, [收款日期] = NULL",
                    "DELETE FROM [票据开票数据]", "UPDATE [WYZJ] SET [ZJ_SKRQ] = NULL, [ZJ_Jzrq] = NULL, [ZJ_JE] = 100 WHERE [ZJ_LX] = 'TC1'",
                    "UPDATE [WYZJ] SET [ZJ_SKRQ] = NULL, [ZJ_Jzrq] = NULL, [发票号码] = NULL, [票据入库单编号] = NULL, [收入] = NULL, "
                    "[收款方式] = NULL, [收款人] = NULL, [updatedate] = NULL, [交易订单号] = NULL, [商户订单号] = NULL"});
        // After the case that deleted it, the month is created again and the variable takes its
        // new ID.
        if (读取值(QString("SELECT COUNT(*) FROM [WYZJ] WHERE [ZJ_ID] = %1").arg(管理费)).toInt() == 0)
            管理费 = 应收(二号, "TC2", "202612", 50);
    }
}

TEST_F(CashierCollectionTest, AFailureOnTheLastReceivableLeavesEverythingAsItWas)
{
    // Lets the other receivables be written and fails on 管理费, which comes last in the order of
    // writing. Everything written before it must then be undone with it.
    执行(QString("CREATE TRIGGER [失败] BEFORE UPDATE OF [收入] ON [WYZJ] WHEN NEW.[ZJ_ID] = %1 "
                 "BEGIN SELECT RAISE(ABORT, '注入的失败'); END").arg(管理费));
    auto& w = 打开收款();
    // Taken after the window is open, so that it reflects the state right before the click.
    const QStringList before = 快照();
    点击(w.Command12);
    ASSERT_EQ(消息.文本().size(), 2);
    EXPECT_TRUE(消息.文本()[1].startsWith("出现错误(")) << 消息.文本()[1].toStdString();
    EXPECT_TRUE(消息.文本()[1].contains("注入的失败"));
    EXPECT_EQ(快照(), before);
    EXPECT_TRUE(w.Picture4->isVisible());
    EXPECT_EQ(w.Combo8->currentText(), "00000001");
    EXPECT_EQ(合计(w).first(), "250.00");
}

TEST_F(CashierCollectionTest, ASecondClickWhileTheConfirmationRunsRecordsNothingMore)
{
    auto& w = 打开收款();
    // Starts as true, so the check below also fails if the question is not asked at all.
    bool enabled = true;
    // This responder takes the place of the fixture's own answers, so it has to record the
    // messages and give the answers itself.
    设置消息响应([&](const ::消息& m) {
        消息.消息列表 << m;
        if (m.文本 == "确定无需打印发票？") {
            enabled = w.Command12->isEnabled();
            // A disabled button ignores clicks, so the handler is called directly. It must refuse
            // a second entry by itself, and without asking again, as the list of two messages
            // shows.
            w.Command12_Click();
        }
        return m.按钮 == vbYesNo ? int(vbYes) : int(vbOK);
    });
    点击(w.Command12);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(消息.文本(), (QStringList{"确定无需打印发票？", "收款记录处理完成！"}));
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据] WHERE [开票日期] IS NOT NULL").toInt(), 1);
    // The button has to come back after the recording, or the window could not record another one.
    EXPECT_TRUE(w.Command12->isEnabled());
}

TEST_F(CashierCollectionTest, ClosingTheWindowWhileTheConfirmationAsksIsRefused)
{
    auto& w = 打开收款();
    // Becomes null if the window is destroyed, so the check after the click does not touch a dead
    // object.
    const QPointer<frm停车费收费> alive(&w);
    设置消息响应([&](const ::消息& m) {
        消息.消息列表 << m;
        if (m.文本 == "确定无需打印发票？") {
            // Another registration is clicked during the question as well. The receipt and the
            // paid months must still belong to the one selected when recording began.
            点击登记(w, 九号);
            // The window sits inside a child window of the work area, and closing that one is what
            // a user does.
            w.parentWidget()->close();
        }
        return m.按钮 == vbYesNo ? int(vbYes) : int(vbOK);
    });
    点击(w.Command12);
    ASSERT_TRUE(alive);
    EXPECT_FALSE(w.已卸载());
    EXPECT_EQ(消息.文本(), (QStringList{"确定无需打印发票？", "正在处理收款，请等处理结束后再关闭收费窗口", "收款记录处理完成！"}));
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [ZJ_SKRQ] IS NOT NULL AND [DJ_ID] = ?", {二号}).toInt(), 3)
        << "the months of the registration the question was asked for";
    EXPECT_EQ(读取值("SELECT [DJ_ID] FROM [票据] WHERE [票据编号] = '00000001'").toLongLong(), 二号);
}

TEST_F(CashierCollectionTest, TheMonthsGoToTheWriterLineByLineWithTheirShares)
{
    auto& w = 打开收款();
    QStringList months;
    // One entry for each receivable, in the order in which they are written. The first line's
    // 200.00 is split again into 100.00 for each of its two months.
    for (const 收款月份& m : w.处理WYZJ数据()) months << QString("%1 %2 %3").arg(m.ZJ_ID).arg(m.年月, m.收入->格式化());
    EXPECT_EQ(months, (QStringList{QString("%1 202611 100.00").arg(十一月), QString("%1 202612 100.00").arg(十二月),
                                   QString("%1 202612 50.00").arg(管理费)}));
}

// ---- the printed route ----

class CashierPrintedTest : public CashierCollectionTest {
protected:
    void TearDown() override
    {
        // Also runs when a test stops at a failed assertion, so no responder that refers to the
        // locals of an ended test stays behind.
        设置模态响应(nullptr);
        CashierCollectionTest::TearDown();
    }
    // The panel open, printing: the VAT dialog answers through the responder.
    frm停车费收费& 打开打印()
    {
        auto& w = 打开收费(0);
        点击登记(w, 二号);
        点击(w.Command2);
        EXPECT_FALSE(w.Check6->isChecked());
        消息.消息列表.clear();
        return w;
    }
};

TEST_F(CashierPrintedTest, AHandedBackReceiptIsRecordedWithTheNetAmounts)
{
    // The price includes the tax: 200.00 / 1.06 = 188.68 net and 11.32 tax. The other item has no
    // rate here and keeps 50.00 net with 0.00 tax.
    税率("01", "TC1", "6");
    auto& w = 打开打印();
    w.Text5[3]->setText("6222");
    QStringList seen;
    设置模态响应([&](QDialog* d) {
        auto* dialog = static_cast<frm增值税发票打印*>(d);
        seen << (dialog->状态.模式 == frm增值税发票打印::调用模式::前台收款 ? "前台收款" : "") << dialog->Label1[0]->text()
             << dialog->Label1[2]->text() << dialog->状态.管理处 + "|" + dialog->状态.管理处文本;
        for (const 发票明细行& l : dialog->明细表().记录表()) seen << l.项目 + "|" + l.规格型号 + "|" + l.不含税金额 + "|" + l.税额;
        // The account number entered in the window has to arrive among the dialog's heading
        // entries.
        seen << dialog->抬头表().记录(4).值;
        // Hands back the second number, although the first is also free: the receipt recorded is
        // the one the dialog returns.
        dialog->开票结果 = 回传票据{"SJ1", "00000002", 二号票};
        dialog->accept();
    });
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), QStringList{"是否要开始打印票据？"});
    EXPECT_EQ(seen, (QStringList{"前台收款", "发票类型：01 收据", "价税合计：250.00元     税额：11.32元",
                                 "01|01 绿洲", "月租|202611,202612|188.68|11.32",
                                 "管理费|202612|50.00|0.00", "6222"}));

    const QSqlRecord t = 行("SELECT * FROM [票据] WHERE [ID] = ?", {二号票});
    EXPECT_EQ(取日期(t.value("开票日期")), QDate(2026, 12, 17));
    EXPECT_EQ(t.value("收款方式").toString(), "现金");
    EXPECT_EQ(t.value("预开").toInt(), 0);
    EXPECT_TRUE(t.value("无需打印票据").isNull()) << "not touched when printed";
    EXPECT_EQ(t.value("账号").toString(), "6222");
    // On this route the net amount is stored with the line, while recording without printing
    // leaves it NULL.
    EXPECT_EQ(金额::从数据库(读取值("SELECT [不含税金额] FROM [票据开票数据] WHERE [票据ID] = ? AND [项目] = '月租'", {二号票})).格式化(),
              "188.68");
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [发票号码] = '00000002' AND [ZJ_SKRQ] IS NOT NULL").toInt(), 3);
    EXPECT_FALSE(w.Picture4->isVisible());
    EXPECT_EQ(合计(w), (QStringList{"0", "0", "0"}));
}

TEST_F(CashierPrintedTest, TheDialogExportsLocatesAndHandsBackTheReceiptThatIsThenRecorded)
{
    税率("01", "TC1", "6");
    税率("01", "TC2", "0");
    // The two values make up the name of the exported file: 888 followed by 1 in eight digits
    // gives 88800000001. After the export the start number must stand at 2.
    执行("UPDATE [设置管理处] SET [编号字] = 888, [起始编号] = 1 WHERE [GYD_DH] = '01'");
    const QString base = 临时目录.path();
    for (const char* d : {"导出", "回写"}) QDir(base).mkdir(QString::fromUtf8(d));
    QFile cfg(base + "/绿洲.Cfg");
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    // The first line names the folder for the export and the second the folder where the result is
    // awaited, in the encoding of the conversion helper.
    cfg.write(*字符串转字节(base + "/导出\r\n" + base + "/回写\r\n"));
    cfg.close();
    auto& w = 打开打印();
    设置模态响应([&](QDialog* d) {
        auto* dialog = static_cast<frm增值税发票打印*>(d);
        消息.应答 = {vbNo};
        选项(dialog->Combo1, 0);
        // The timer can fire only while events are being processed, that is, while the first
        // button's handler waits for the result. It plays the part of the invoicing software that
        // writes the file.
        QTimer::singleShot(100, [&] {
            QFile result(base + "/回写/88800000001_开票结果.txt");
            ASSERT_TRUE(result.open(QIODevice::WriteOnly));
            // Reports success for number 00000002, so the dialog has to find that number and not
            // take the first free one.
            result.write(*字符串转字节("开票结果：成功：1，31，00000002\r\n"));
        });
        点击(dialog->Command1);
        点击(dialog->Command2);
    });
    点击(w.Command12);
    ASSERT_EQ(消息.文本().size(), 3) << 消息.文本().join(';').toStdString();
    EXPECT_EQ(消息.文本()[0], "是否要开始打印票据？");
    EXPECT_EQ(消息.文本()[2], "请核对票据入库单编号") << "00000001 skipped";

    QFile xml(base + "/导出/88800000001.XML");
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString file = 字节转字符串(xml.readAll());
    EXPECT_TRUE(file.contains("<Spmc>月租</Spmc>\r\n<Ggxh>202611,202612</Ggxh>\r\n<Jldw>月</Jldw>\r\n<Spbm>3040502</Spbm>"));
    // The file carries the net amount and the rate as a fraction, 6 becoming 0.06.
    EXPECT_TRUE(file.contains("<Je>188.68</Je>\r\n<Slv>0.06</Slv>")) << file.toStdString();
    EXPECT_EQ(取日期(行("SELECT [开票日期] FROM [票据] WHERE [ID] = ?", {二号票}).value(0)), QDate(2026, 12, 17));
    EXPECT_EQ(金额::从数据库(读取值("SELECT [不含税金额] FROM [票据开票数据] WHERE [票据ID] = ? AND [项目] = '月租'", {二号票})).格式化(),
              "188.68");
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [发票号码] = '00000002' AND [ZJ_SKRQ] IS NOT NULL").toInt(), 3);
    EXPECT_EQ(读取值("SELECT [起始编号] FROM [设置管理处] WHERE [GYD_DH] = '01'").toLongLong(), 2);
    EXPECT_FALSE(w.Picture4->isVisible());
}

TEST_F(CashierPrintedTest, ACancelAnEmptyHandBackOrAnotherRowsIdRecordsNothing)
{
    struct 情形 {
        const char* 说明;
        // Without a value the dialog was cancelled. A value with an empty first part counts as
        // cancelled too and brings no further message.
        std::optional<回传票据> 回传;
        QStringList 消息;
    };
    const 情形 cases[] = {
        {"cancelled", std::nullopt, {"是否要开始打印票据？"}},
        {"empty first part", 回传票据{"", "00000002", 0}, {"是否要开始打印票据？"}},
        {"another row's ID", 回传票据{"SJ1", "00000002", 0},
         {"是否要开始打印票据？",
          "回传的票据已开具、已作废或与所选票据不符，收费处理失败。票据编号 00000002（SJ1）未记录，如已经打印好发票，请把该票据做作废处理"}},
    };
    const QStringList before = 快照();
    for (情形 c : cases) {
        // Real IDs are known only at run time, so the 0 is replaced here in a copy of the case.
        // The first receipt's ID then stands beside the second one's number.
        if (c.回传 && c.回传->票据ID == 0 && !c.回传->入库单编号.isEmpty()) c.回传->票据ID = 一号票;
        auto& w = 打开打印();
        const QStringList lines = 开票文本(w);
        设置模态响应([&](QDialog* d) {
            static_cast<frm增值税发票打印*>(d)->开票结果 = c.回传;
            // The dialog is rejected in each case, yet the third still leads to the message about
            // the mismatch: what counts is the receipt handed back and not how the dialog was
            // closed.
            d->reject();
        });
        点击(w.Command12);
        EXPECT_EQ(消息.文本(), c.消息) << c.说明;
        EXPECT_EQ(快照(), before) << c.说明;
        EXPECT_TRUE(w.Picture4->isVisible()) << c.说明;
        // The prepared lines stay as they were, so the cashier can try again without entering
        // anything anew.
        EXPECT_EQ(开票文本(w), lines) << c.说明;
        w.Unload();
    }
}

TEST_F(CashierPrintedTest, AMonthChangedOrAFailedWriteRecordsNothingAndNamesThePrintedInvoice)
{
    // Lowers December from 100 to 80, which takes the total from 250.00 to 230.00.
    const QString 十二月改动 = QString("UPDATE [WYZJ] SET [ZJ_JE] = 80 WHERE [ZJ_ID] = %1").arg(十二月);
    const QString 作废 = "。票据编号 00000002（SJ1）未记录，如已经打印好发票，请把该票据做作废处理";

    // Changed while the question was open: no dialog, nothing printed.
    auto& w = 打开打印();
    bool opened = false;
    设置模态响应([&](QDialog* d) {
        opened = true;
        d->reject();
    });
    // The month changes before the dialog would open, and the refusal has to come early enough
    // that no invoice is printed.
    提问时另一客户端({十二月改动});
    点击(w.Command12);
    EXPECT_FALSE(opened);
    ASSERT_EQ(消息.文本().size(), 2);
    EXPECT_TRUE(消息.文本()[1].startsWith("应收【202612 月租】")) << 消息.文本()[1].toStdString();
    EXPECT_EQ(合计(w).first(), "230.00") << "listed again at the new amount";
    w.Unload();
    // Puts the amount back, so the next part starts from 250.00 again.
    另一客户端({QString("UPDATE [WYZJ] SET [ZJ_JE] = 100 WHERE [ZJ_ID] = %1").arg(十二月)});

    // Changed while the dialog was open: the printed invoice is not recorded and is to be voided.
    auto& again = 打开打印();
    设置模态响应([&](QDialog* d) {
        // Now the change comes when the invoice may already be on paper. The message must
        // therefore end with the number to be voided, while nothing is stored.
        EXPECT_TRUE(另一客户端({十二月改动}));
        static_cast<frm增值税发票打印*>(d)->开票结果 = 回传票据{"SJ1", "00000002", 二号票};
        d->accept();
    });
    消息.消息列表.clear();
    消息.应答 = {vbYes};
    点击(again.Command12);
    ASSERT_EQ(消息.文本().size(), 2);
    EXPECT_TRUE(消息.文本()[1].startsWith("应收【202612 月租】")) << 消息.文本()[1].toStdString();
    EXPECT_TRUE(消息.文本()[1].endsWith(作废)) << 消息.文本()[1].toStdString();
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据] WHERE [开票日期] IS NOT NULL").toInt(), 0);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据开票数据]").toInt(), 0);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [ZJ_SKRQ] IS NOT NULL").toInt(), 0);
    EXPECT_TRUE(again.Picture4->isVisible());
    again.Unload();
    另一客户端({QString("UPDATE [WYZJ] SET [ZJ_JE] = 100 WHERE [ZJ_ID] = %1").arg(十二月)});

    // A write that fails names the printed invoice the same way.
    执行("CREATE TRIGGER [拒绝] BEFORE INSERT ON [票据开票数据] BEGIN SELECT RAISE(ABORT, '写入被拒绝'); END");
    auto& failing = 打开打印();
    设置模态响应([&](QDialog* d) {
        static_cast<frm增值税发票打印*>(d)->开票结果 = 回传票据{"SJ1", "00000002", 二号票};
        d->accept();
    });
    点击(failing.Command12);
    ASSERT_EQ(消息.文本().size(), 2);
    EXPECT_TRUE(消息.文本()[1].startsWith("出现错误(")) << 消息.文本()[1].toStdString();
    EXPECT_TRUE(消息.文本()[1].endsWith(作废)) << 消息.文本()[1].toStdString();
    // The receipt must not stay marked as issued when its lines could not be written.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据] WHERE [开票日期] IS NOT NULL").toInt(), 0);
}

TEST_F(CashierPrintedTest, AnsweringNoToPrintingRecordsNothingAndClosesThePanel)
{
    auto& w = 打开打印();
    const QStringList before = 快照();
    消息.应答 = {vbNo};
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), QStringList{"是否要开始打印票据？"});
    EXPECT_EQ(快照(), before);
    // Unlike a No to recording without printing, which leaves the panel open with its entries, a
    // No here closes it.
    EXPECT_FALSE(w.Picture4->isVisible());
}
