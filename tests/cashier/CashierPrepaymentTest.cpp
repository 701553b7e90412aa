/*
 * Drives the prepayment part of the cashier window: a period of three, six or twelve months or a
 * typed count selects the unpaid bills up to its end, and the months still without a bill can be
 * generated. Choosing a period updates the marks, the total, the count label and two buttons, with
 * collecting enabled only when no bill is missing. Generation writes the missing rows to WYZJ and
 * lists the registration again. The later tests change the database between the choice and the
 * press, so that generation has to deal with data newer than the list.
 */
#include "tests/cashier/CashierFixture.h"

#include "common/Capitals.h"

#include <QTest>

// The clock stands at 2026-12-17: the current month is 202612, the periods start at 202701.
class CashierPrepaymentTest : public 收费测试 {
protected:
    void SetUp() override
    {
        收费测试::SetUp();
        票据类型("01", "停车费收据");
    }

    // Without an end date the fee row is current; a past date in ended makes it one that
    // generation must pass over.
    static void 收费项目(qint64 登记ID, const QString& item, int amount, const QVariant& ended = QVariant())
    {
        执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [开始日期], [终止日期]) "
             "VALUES (?, ?, ?, '2025-03-04 00:00:00', ?)",
             {登记ID, item, amount, ended});
    }

    // The registration's receivables: (item, month) with the paid ones marked "+".
    static QStringList 应收月份(qint64 登记ID)
    {
        QStringList out;
        // ZJ_ID comes last in the order so that two bills for the same item and month would show
        // up side by side as a repeated entry.
        for (const QSqlRecord& r : 读取行("SELECT [ZJ_LX], [ZJ_CNY], [ZJ_SKRQ] FROM [WYZJ] WHERE [DJ_ID] = ? ORDER BY [ZJ_LX], [ZJ_CNY], [ZJ_ID]",
                                           {登记ID}))
            out << r.value(0).toString() + ' ' + r.value(1).toString() + (r.value(2).isNull() ? "" : "+");
        return out;
    }

    // Each row's mark and month, as the user sees them.
    static QStringList 标记(const frm停车费收费& w)
    {
        QStringList out;
        // Fields are separated by bars and the month is the fifth, so "■ 01 绿洲|A
        // 甲库|2|月租|202611|300.00|" becomes "■202611".
        for (const QString& row : 应收文本(w)) out << row.left(1) + row.section('|', 4, 4);
        return out;
    }

    // The prepayment frame as the user sees it: label, then 生成 and 收款 enabled or not.
    static QString 状态文本(const frm停车费收费& w)
    {
        // A dash stands for a disabled button: "需生成3份账单 生成 -" means bills are missing, so
        // generating is possible and collecting is not.
        return w.Label1[5]->text() + (w.Command4->isEnabled() ? " 生成" : " -") + (w.Command2->isEnabled() ? " 收款" : " -");
    }

    // 3个月 on 二号 with its fee rows TC1 300 and TC2 50 current and an ended TC1 280, billed
    // up to 202612 for TC1 only.
    frm停车费收费& 三个月待生成()
    {
        // Its amount differs from the current 300, so a bill taken from the wrong fee row is
        // recognised by its value.
        收费项目(二号, "TC1", 280, "2025-12-31 00:00:00");
        收费项目(二号, "TC1", 300);
        收费项目(二号, "TC2", 50);
        应收(二号, "TC1", "202611", 300, "2026-11-02 00:00:00");
        应收(二号, "TC1", "202612", 300);
        auto& w = 打开收费(0);
        点击登记(w, 二号);
        点击(w.Option1[0]);
        // The count is in months, not rows: 202701 to 202703 are missing, although two items make
        // six rows of them.
        EXPECT_EQ(状态文本(w), "需生成3份账单 生成 -");
        return w;
    }
};

TEST_F(CashierPrepaymentTest, APeriodSelectsItsUnpaidMonthsAndCountsTheMissingBills)
{
    struct 情形 {
        const char* 名称;
        QList<std::pair<QString, QVariant>> 月份;  // month, paid date
        // Index into Option1: 0 is three months, 1 six months, 2 one year and 3 the typed count.
        int 选项;                                  // 0..2, or 3 with 输入 typed
        QString 输入;
        QStringList 标记;
        QString 状态;
        QString 合计;
    };
    const QVariant 未收;
    const QVariant 已收 = QStringLiteral("2026-11-02 00:00:00");
    // Each bill is 300, so the total tells how many are selected. With bills for 202612 to 202704
    // and three months chosen, the period ends at 202703: four rows are marked, 1200.00, and
    // 202704 stays open. With bills only up to 202702, the same choice finds 202703 missing and
    // marks three rows, 900.00. A typed 3.5 becomes four months; 202701 exists, so three are
    // missing.
    const QList<情形> cases = {
        {"letters are no count: nothing selected", {{"202701", 未收}}, 3, "abc", {"□202701"}, " - 收款", "0.00"},
        {"no bill after this month, one year", {{"202612", 未收}}, 2, "", {"■202612"}, "需生成12份账单 生成 -", "300.00"},
        {"six months across the year end", {{"202612", 未收}}, 1, "", {"■202612"}, "需生成6份账单 生成 -", "300.00"},
        {"bills two months ahead, three months",
         {{"202612", 未收}, {"202701", 未收}, {"202702", 未收}}, 0, "", {"■202612", "■202701", "■202702"}, "需生成1份账单 生成 -", "900.00"},
        {"every bill of the period present",
         {{"202612", 未收}, {"202701", 未收}, {"202702", 未收}, {"202703", 未收}, {"202704", 未收}},
         0, "", {"■202612", "■202701", "■202702", "■202703", "□202704"}, "无需生成账单 - 收款", "1200.00"},
        {"custom 1 without a future bill", {{"202612", 未收}}, 3, "1", {"■202612"}, "需生成1份账单 生成 -", "300.00"},
        {"custom 2.5 is two months, the half to even",
         {{"202701", 未收}, {"202702", 未收}, {"202703", 未收}}, 3, "2.5", {"■202701", "■202702", "□202703"}, "无需生成账单 - 收款", "600.00"},
        {"custom 3.5 is four months", {{"202701", 未收}}, 3, "3.5", {"■202701"}, "需生成3份账单 生成 -", "300.00"},
        {"a paid month in the period counts as listed, never selected",
         {{"202612", 未收}, {"202701", 已收}, {"202702", 未收}}, 0, "", {"■202612", "√202701", "■202702"}, "需生成1份账单 生成 -", "600.00"},
    };
    QList<qint64> registrations;
    for (int i = 0; i < cases.size(); ++i) {
        // A registration for each case keeps the bills of one from filling gaps in another.
        const qint64 id = 登记("B", QString::number(20 + i), QStringLiteral("沪P%1").arg(i), QStringLiteral("车主%1").arg(i));
        for (const auto& [month, paid] : cases[i].月份) 应收(id, "TC1", month, 300, paid);
        registrations << id;
    }
    auto& w = 打开收费(0);
    for (int i = 0; i < cases.size(); ++i) {
        const 情形& k = cases[i];
        SCOPED_TRACE(k.名称);
        选项(w.Combo4, 0);  // choosing the receipt type enables 开始收款 again
        点击登记(w, registrations[i]);
        // Empties the count typed for an earlier case before the next period is chosen, so that it
        // cannot carry over.
        w.Text4->selectAll();
        QTest::keyClick(w.Text4, Qt::Key_Backspace);
        点击(w.Option1[k.选项]);
        if (k.选项 == 3) 键入(w.Text4, k.输入);
        if (k.输入 == "abc") EXPECT_EQ(w.Text4->text(), "") << "the key filter drops letters";
        EXPECT_EQ(标记(w), k.标记);
        EXPECT_EQ(状态文本(w), k.状态);
        EXPECT_EQ(w.Text2->text(), k.合计);
    }
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
}

TEST_F(CashierPrepaymentTest, AShorterPeriodDeselectsTheLaterMonthsAndTheLinesFollow)
{
    for (const char* month : {"202612", "202701", "202702", "202703", "202704"}) 应收(十号, "TC1", month, 300);
    // A second item in a month already billed must add a row and an invoice line without changing
    // the number of missing months.
    应收(十号, "TC2", "202702", 50);
    auto& w = 打开收费(0);
    点击登记(w, 十号);
    点击(w.Option1[2]);
    // One year runs from 202701 to 202712; 202701 to 202704 have bills, so eight months are
    // missing.
    EXPECT_EQ(状态文本(w), "需生成8份账单 生成 -");
    // Five months at 300 and one fee of 50.
    EXPECT_EQ(w.Text2->text(), "1550.00");
    const auto 摘要 = [&] {
        QStringList out;
        // Keeps the item name, its list of months and the quantity, the fields that must change
        // when months are deselected.
        for (const QString& line : 开票文本(w)) out << line.section('|', 0, 1) + '|' + line.section('|', 3, 3);
        return out;
    };
    EXPECT_EQ(摘要(), (QStringList{"月租|202612,202701,202702,202703,202704|5", "管理费|202702|1"}));

    点击(w.Option1[0]);
    EXPECT_EQ(标记(w), (QStringList{"■202612", "■202701", "■202702", "■202702", "■202703", "□202704"}));
    EXPECT_EQ(摘要(), (QStringList{"月租|202612,202701,202702,202703|4", "管理费|202702|1"}));
    // 202704 has dropped out: four months at 300 and the 50.
    EXPECT_EQ(w.Text2->text(), "1250.00");
    EXPECT_EQ(合计(w).value(0), "1250.00");
    EXPECT_EQ(状态文本(w), "无需生成账单 - 收款");

    // Row 6 is 202704, the month past the period; a click brings its 300 back.
    点击应收(w, 6);
    EXPECT_EQ(w.Text2->text(), "1550.00") << "the selection stays the user's to change";
}

TEST_F(CashierPrepaymentTest, GenerationWritesEveryMissingMonthOfEachCurrentItemThenSelectsThemAll)
{
    auto& w = 三个月待生成();
    点击(w.Command4);

    EXPECT_EQ(应收月份(二号), (QStringList{"TC1 202611+", "TC1 202612", "TC1 202701", "TC1 202702", "TC1 202703", "TC2 202701",
                                           "TC2 202702", "TC2 202703"}))
        << "months after this one, January of the next year included, for both current items";
    // Months are six-digit text, so comparing them as text also orders them by time, across the
    // year end too.
    const QList<QSqlRecord> rows = 读取行("SELECT * FROM [WYZJ] WHERE [DJ_ID] = ? AND [ZJ_CNY] > '202612' ORDER BY [ZJ_ID]", {二号});
    // Two current items for three months each; the assertion stops the test before a wrong set of
    // rows is examined.
    ASSERT_EQ(rows.size(), 6);
    for (const QSqlRecord& r : rows) {
        const bool rent = r.value("ZJ_LX").toString() == "TC1";
        EXPECT_EQ(r.value("客户编号").toString(), "K9");
        EXPECT_TRUE(r.value("ZL_ID").isNull());
        EXPECT_EQ(r.value("ZH_ID").toLongLong(), 77);
        EXPECT_TRUE(r.value("CW_ID").isNull());
        EXPECT_EQ(金额::从数据库(r.value("ZJ_JE")), 金额::元(rent ? 300 : 50)) << "the current row's amount, not the ended one's";
        // The amount is also stored in words, which must match the figure of the same row.
        EXPECT_EQ(r.value("ZJ_DX").toString(), 金额大写(金额::元(rent ? 300 : 50)));
        EXPECT_TRUE(r.value("日期范围").isNull());
        EXPECT_TRUE(r.value("ZJ_SKRQ").isNull());
        EXPECT_EQ(取时间(r.value("updatedate")), 测试时刻());
        EXPECT_EQ(r.value("CZY_ID").toString(), "1001");
    }

    EXPECT_EQ(标记(w), (QStringList{"√202611", "■202612", "■202701", "■202701", "■202702", "■202702", "■202703", "■202703"}))
        << "listed again with the period selected";
    EXPECT_EQ(状态文本(w), "无需生成账单 - 收款");
    // 202612 stays selected along with the new bills: 300, three times 300 and three times 50.
    EXPECT_EQ(w.Text2->text(), "1350.00");
    EXPECT_EQ(开票文本(w).size(), 2);
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();

    // Choosing the receipt type again enables the button; a second run adds nothing.
    选项(w.Combo4, 0);
    ASSERT_TRUE(w.Command4->isEnabled());
    点击(w.Command4);
    // The two bills from the setup and the six generated ones, unchanged by the second run.
    EXPECT_EQ(应收月份(二号).size(), 8);
}

TEST_F(CashierPrepaymentTest, AMonthBilledByAnotherClientMeanwhileIsSkippedNotDoubled)
{
    auto& w = 三个月待生成();
    // Written after the window counted its missing months, so only a look at the database during
    // generation can find it. The amount 310 differs from the fee of 300 to show whose row
    // survives.
    ASSERT_TRUE(另一客户端({QStringLiteral("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (%1, 'TC1', '202702', 310)").arg(二号)}));
    点击(w.Command4);
    // TC1 for 202702 appears once, and the five other missing rows are written all the same.
    EXPECT_EQ(应收月份(二号), (QStringList{"TC1 202611+", "TC1 202612", "TC1 202701", "TC1 202702", "TC1 202703", "TC2 202701",
                                           "TC2 202702", "TC2 202703"}));
    EXPECT_EQ(读取值("SELECT [ZJ_JE] FROM [WYZJ] WHERE [DJ_ID] = ? AND [ZJ_LX] = 'TC1' AND [ZJ_CNY] = '202702'", {二号}).toInt(), 310);
}

TEST_F(CashierPrepaymentTest, AFailureOnTheLastInsertWritesNothingAndLeavesTheListAsItWas)
{
    auto& w = 三个月待生成();
    // Whether items or months are taken first, TC2 for 202703 is the last of the six rows. The
    // five before it have gone in by then and must be taken back.
    执行("CREATE TRIGGER [失败] BEFORE INSERT ON [WYZJ] WHEN NEW.[ZJ_LX] = 'TC2' AND NEW.[ZJ_CNY] = '202703' "
         "BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
    const QStringList before = 应收月份(二号);
    QList<bool> enabledDuringMessage;
    // The message arrives while the first press is still running. Calling the handler directly
    // gets round the disabled button, so the handler itself has to refuse; a second run would fail
    // on the same trigger and add another message.
    设置消息响应([&](const ::消息& m) {
        消息.消息列表 << m;
        enabledDuringMessage << w.Command4->isEnabled();
        w.Command4_Click();  // a second press while the first is still running starts nothing
        return int(vbOK);
    });
    点击(w.Command4);

    ASSERT_EQ(消息.消息列表.size(), 1) << 消息.文本().join('\n').toStdString();
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误(")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_TRUE(消息.消息列表[0].文本.contains("磁盘已满"));
    EXPECT_EQ(enabledDuringMessage, QList<bool>{false});
    EXPECT_EQ(应收月份(二号), before) << "no month of either item stays written";
    EXPECT_EQ(标记(w), (QStringList{"√202611", "■202612"}));
    // The button was off during the message and must be on again afterwards, or the user could not
    // retry.
    EXPECT_EQ(状态文本(w), "需生成3份账单 生成 -") << "the bills are still missing and may be generated again";

    执行("DROP TRIGGER [失败]");
    // Back to recording only; the handler above would press the button again inside each message.
    设置消息响应([this](const ::消息& m) {
        消息.消息列表 << m;
        return int(vbOK);
    });
    点击(w.Command4);
    EXPECT_EQ(应收月份(二号).size(), 8);
}

TEST_F(CashierPrepaymentTest, ACountPastTheLastSixDigitMonthIsRefusedAndNothingIsWritten)
{
    auto& w = 三个月待生成();
    点击(w.Option1[3]);
    // Choosing the custom period moves the focus to its field, ready for typing.
    EXPECT_EQ(w.focusWidget(), w.Text4);
    // From 202701 to 202712 are 12 months and the 7972 years from 2028 to 9999 have 95664,
    // together 95676, ending exactly at 999912.
    键入(w.Text4, "95676");
    EXPECT_EQ(状态文本(w), "需生成95676份账单 生成 -") << "999912 is the last month a count may reach";
    EXPECT_TRUE(消息.消息列表.isEmpty());

    // The digit joins the five already typed, which puts the count far past the limit.
    键入(w.Text4, "1");
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.contains("999912")) << 消息.消息列表[0].文本.toStdString();
    // The refusal while typing does not replace the check on the press: this click brings the
    // second message and writes no row.
    点击(w.Command4);
    EXPECT_EQ(消息.消息列表.size(), 2) << "the generation refuses the same count";
    EXPECT_EQ(应收月份(二号), (QStringList{"TC1 202611+", "TC1 202612"}));
}

TEST_F(CashierPrepaymentTest, ARegistrationCancelledOrSettledMeanwhileGetsNoBillsPastItsEnd)
{
    struct 情形 {
        const char* 名称;
        QString 列;
        QString 日期;
        QString 消息;
    };
    // The first two dates lie before the period. The third falls inside it, and still nothing is
    // written: 202701 would come before the end, but the period is refused as a whole.
    const QList<情形> cases{
        {"settled", "结账日期", "2026-12-10", "该登记已于2026-12-10结账，不能生成其后月份的账单，未生成账单，已重新列出应收"},
        {"cancelled", "注销日期", "2026-12-10", "该登记已于2026-12-10注销，不能生成其后月份的账单，未生成账单，已重新列出应收"},
        {"cancelled within the period", "注销日期", "2027-02-05",
         "该登记已于2027-02-05注销，不能生成其后月份的账单，未生成账单，已重新列出应收"},
    };
    for (const 情形& c : cases) {
        SCOPED_TRACE(c.名称);
        // The helper inserts its bills and fee rows anew in each pass, so the old ones and the end
        // date of the former case have to go first.
        执行("DELETE FROM [WYZJ]");
        执行("DELETE FROM [车位收费项目表]");
        执行("UPDATE [车位申请登记表] SET [注销日期] = NULL, [结账日期] = NULL");
        auto& w = 三个月待生成();
        const QStringList before = 应收月份(二号);
        消息.消息列表.clear();
        // Set after the list and the count were read; the window still offers generation, and only
        // a check at the press can notice the end date.
        ASSERT_TRUE(另一客户端({QStringLiteral("UPDATE [车位申请登记表] SET [%1] = '%2 00:00:00' WHERE [登记ID] = %3").arg(c.列, c.日期).arg(二号)}));
        点击(w.Command4);
        ASSERT_EQ(消息.消息列表.size(), 1);
        EXPECT_EQ(消息.消息列表[0].文本, c.消息);
        EXPECT_EQ(应收月份(二号), before);
        EXPECT_EQ(标记(w), (QStringList{"√202611", "■202612"})) << "the list is read again";
        w.Unload();
    }
}

TEST_F(CashierPrepaymentTest, AnotherRegistrationClearsThePeriodsCountAndItsButton)
{
    auto& w = 三个月待生成();
    点击登记(w, 九号);
    EXPECT_EQ(状态文本(w), " - 收款");
    for (QRadioButton* o : w.Option1) EXPECT_FALSE(o->isChecked());
    // The button must have lost the period chosen for 二号; the count below covers both
    // registrations, so a bill written for either would be found.
    点击(w.Command4);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [ZJ_CNY] > '202612'").toInt(), 0) << "nothing billed for a period not chosen";
}
