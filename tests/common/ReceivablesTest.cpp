/*
 * Checks the month arithmetic, the guarded writing of receivables into WYZJ and the reading of a
 * payer's list. A registration's rows carry its number in DJ_ID and a property holder's in CW_ID,
 * so equal numbers of the two kinds must never mix. The tests build months with one helper, insert
 * them through an object bound to a payer kind and then look at the table itself. One test opens a
 * second connection to show that the guard's reading and writing hold together inside a write
 * transaction.
 */
#include "common/ReceivableList.h"
#include "common/Receivables.h"
#include "tests/support/Fixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

class ReceivablesTest : public 数据库测试 {
protected:
    // Gives a month with a payer, an amount of 150 and an item; the fields left alone are what the
    // tests later expect as NULL or set themselves.
    static 应收月 月(qint64 payer, const QString& month, const QString& item = "TC1")
    {
        应收月 r;
        r.付款人ID = payer;
        r.ZJ_JE = 金额::元(150);
        r.ZJ_CNY = month;
        r.ZJ_LX = item;
        return r;
    }
    static int 行数() { return 读取值("SELECT COUNT(*) FROM [WYZJ]").toInt(); }
};

TEST(YearMonthTest, NextMonthAndTheStrictCheck)
{
    // December carries into the next year, and 999912 has no successor because a year of five
    // digits would not fit the six character form.
    const struct { QString month; std::optional<QString> next; } steps[] = {
        {"200511", "200512"}, {"200512", "200601"}, {"200601", "200602"}, {"209912", "210001"},
        {"999911", "999912"}, {"999912", std::nullopt}};
    for (const auto& s : steps) EXPECT_EQ(下一年月(s.month), s.next) << s.month.toStdString();

    for (const QString ok : {"200512", "200601", "190001", "209912"}) EXPECT_TRUE(是年月(ok)) << ok.toStdString();
    // Many of these are six characters long, so a length check alone would pass them: a dot, a
    // sign, a blank and full-width digits must each be refused.
    for (const QString bad : {"200500", "200513", "2005.1", "-20012", "20051", "2005123", "", " 20051", "２００５１２", "2005 1"})
        EXPECT_FALSE(是年月(bad)) << bad.toStdString();

    // As text, December sorts after November and before the next January.
    EXPECT_LT(QString("200511"), QString("200512"));
    EXPECT_LT(QString("200512"), QString("200601"));
    EXPECT_EQ(年月文本(QDate(2005, 12, 31)), "200512");
}

TEST_F(ReceivablesTest, TheGuardSkipsAMonthThatHasAnyRowOfThePayerAndItem)
{
    登录信息.工号 = "1001";
    // The three rows differ in state: one has a collection date, one a settlement date, one a
    // change date with a negative amount. Each must block its month, whatever its state or sign.
    执行("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ]) VALUES (5, 'TC1', '200601', 150, '2006-01-05 00:00:00')");
    执行("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_Jzrq]) VALUES (5, 'TC1', '200602', 150, '2006-03-01 00:00:00')");
    执行("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_Bdrq]) VALUES (5, 'TC1', '200603', -20, '2006-03-01 00:00:00')");
    应收插入 registrations(付款人类型::登记), holders(付款人类型::产权人);
    for (const QString m : {"200601", "200602", "200603"}) EXPECT_FALSE(registrations.插入(月(5, m))) << m.toStdString();
    EXPECT_EQ(行数(), 3);

    // Another item, another registration, and a holder period with the same number are other rows.
    EXPECT_TRUE(registrations.插入(月(5, "200601", "TC2")));
    EXPECT_TRUE(registrations.插入(月(6, "200601")));
    EXPECT_TRUE(holders.插入(月(5, "200601")));
    // The second try meets the row the holder object has just written, so the total is the 3
    // seeded rows plus 3 new ones.
    EXPECT_FALSE(holders.插入(月(5, "200601")));
    EXPECT_EQ(行数(), 6);

    // The apostrophe must reach the table unchanged. ZL_ID and CW_ID are not set here and must be
    // stored as NULL rather than 0.
    auto quoted = 月(7, "200604");
    quoted.客户编号 = QStringLiteral("K'01");
    quoted.ZH_ID = 12;
    quoted.日期范围 = QStringLiteral("从2006-04-15至2006-05-14止");
    EXPECT_TRUE(registrations.插入(quoted));
    const auto row = 读取首行("SELECT [客户编号], [ZL_ID], [ZH_ID], [CW_ID], [ZJ_JE], [ZJ_DX], [日期范围], [updatedate], [CZY_ID] "
                              "FROM [WYZJ] WHERE [DJ_ID] = 7");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(0).toString(), "K'01");
    EXPECT_TRUE(row->value(1).isNull());
    EXPECT_EQ(row->value(2).toInt(), 12);
    EXPECT_TRUE(row->value(3).isNull());
    EXPECT_EQ(金额::从数据库(row->value(4)), 金额::元(150));
    EXPECT_EQ(row->value(5).toString(), "壹佰伍拾圆整");
    EXPECT_EQ(row->value(6).toString(), "从2006-04-15至2006-05-14止");
    // The stamp is compared with the fixture's test time, and the operator in the next check is
    // the one set in 登录信息 at the start.
    EXPECT_EQ(取时间(row->value(7)), 测试时刻());
    EXPECT_EQ(row->value(8).toString(), "1001");
}

TEST_F(ReceivablesTest, APayersMonthsReadInAWriteTransactionStayAsReadUntilItEnds)
{
    登录信息.工号 = "1001";
    执行("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (5, 'TC1', '200601', 150)");
    {
        // The inner block ends the lives of the query and the connection before removeDatabase is
        // called below; Qt warns and breaks queries when a connection is removed while still in
        // use.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(数据库文件);
        // With no busy timeout the second writer fails at once. Otherwise it would wait for a lock
        // that this same thread holds.
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        const QString write = "INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (5, 'TC1', '200602', 150)";
        应收插入 registrations(付款人类型::登记);
        写事务([&] {
            // Only read: the month is billed. Another writer still waits for the end.
            EXPECT_FALSE(registrations.插入(月(5, "200601")));
            EXPECT_FALSE(q.exec(write));
        });
        // Once the transaction has ended the same insert goes through, so 200602 is billed from
        // here on and the list below writes only 200603 and 200604.
        EXPECT_TRUE(q.exec(write)) << q.lastError().text().toStdString();

        // The months of one call: the billed one skipped, the others written, one of them twice
        // in the list written once.
        写事务([&] { EXPECT_EQ(registrations.插入({月(5, "200601"), 月(5, "200602"), 月(5, "200603"), 月(5, "200603"), 月(5, "200604")}), 2); });
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // The four rows are 200601 from the seed, 200602 from the other connection, and 200603 and
    // 200604 from the list.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [DJ_ID] = 5 AND [ZJ_LX] = 'TC1'").toInt(), 4);
}

TEST_F(ReceivablesTest, MonthsBeyondAYearAreAllWrittenWithTheirOwnValues)
{
    登录信息.工号 = "1001";
    QList<应收月> months;
    QStringList expected;
    // Twenty-seven months from 200511 run to 200801 and cross three year ends. The successor can
    // be dereferenced because 999912 is never reached.
    for (QString m = "200511"; months.size() < 27; m = *下一年月(m)) {
        months << 月(8, m);
        // Each month carries its own text, so values bound to the wrong row of a multi-row write
        // would show up.
        months.last().日期范围 = "期" + m;
        expected << m + " 期" + m;
    }
    应收插入 registrations(付款人类型::登记);
    写事务([&] { EXPECT_EQ(registrations.插入(months), 27); });
    QStringList written;
    for (const auto& r : 读取行("SELECT [ZJ_CNY], [日期范围] FROM [WYZJ] WHERE [DJ_ID] = 8 AND [ZJ_DX] = '壹佰伍拾圆整' ORDER BY [ZJ_CNY]"))
        written << r.value(0).toString() + ' ' + r.value(1).toString();
    EXPECT_EQ(written, expected);
}

TEST_F(ReceivablesTest, APayersListReadsItsOwnRowsInTheAskedRangeAndOrder)
{
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC1', '月租', '停车收费'), ('TC2', '管理费', '停车收费'), "
         "('QT', '其他', '其他收费')");
    // This item ended in 2005, so the filter for parking items in use must drop it, though the
    // full range still lists its receivable.
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [终止日期]) VALUES ('OLD', '旧月租', '停车收费', '2005-01-01 00:00:00')");
    // Of registration 5's fee items TC2 and GONE are current and TC1 has ended. GONE has no entry
    // in SETUPSFXM, so it has no name.
    执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号]) VALUES (5, 'TC2'), (5, 'GONE')");
    执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [终止日期]) VALUES (5, 'TC1', '2006-01-01 00:00:00')");
    执行("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款人]) VALUES "
         "(5, 'TC2', '200602', 20.1234, '2006-02-03 10:11:12', '李强'), (5, 'TC1', '200601', 150, NULL, NULL), "
         "(5, 'TC2', '200601', NULL, NULL, NULL), (5, 'GONE', '200601', 9, NULL, NULL), (6, 'TC2', '200601', 1, NULL, NULL)");
    // These rows use the same number 5 as a holder, to prove that the two lists stay apart.
    执行("INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_Jzrq]) VALUES (5, 'QT', '200601', 3, '2006-03-01 00:00:00'), "
         "(5, 'OLD', '200601', 4, NULL), (5, 'TC1', '200601', 5, NULL)");
    const auto ids = [](const QList<应收记录>& list) {
        QStringList out;
        for (const auto& z : list) out << z.项目代号 + '/' + z.年月;
        return out;
    };
    // The orders differ in which key leads: by item first, both TC2 months stand together at the
    // end; by month first, 200602 comes last. For the holder's items in use, QT falls out by its
    // category and OLD by its end date, which leaves TC1.
    const struct {
        付款人类型 type;
        应收范围 range;
        应收顺序 order;
        QStringList expected;
    } cases[] = {
        {付款人类型::登记, 应收范围::全部, 应收顺序::项目年月, {"GONE/200601", "TC1/200601", "TC2/200601", "TC2/200602"}},
        {付款人类型::登记, 应收范围::当前收费项目, 应收顺序::年月项目, {"GONE/200601", "TC2/200601", "TC2/200602"}},
        {付款人类型::产权人, 应收范围::在用停车项目, 应收顺序::年月项目, {"TC1/200601"}},
        {付款人类型::产权人, 应收范围::全部, 应收顺序::项目年月, {"OLD/200601", "QT/200601", "TC1/200601"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ids(读取应收(c.type, 5, c.range, c.order)), c.expected);

    // By month first the list is GONE, TC1 and TC2 of 200601, then TC2 of 200602. The paid row is
    // therefore last and the row with the NULL amount has index 2.
    const auto list = 读取应收(付款人类型::登记, 5, 应收范围::全部, 应收顺序::年月项目);
    const 应收记录& paid = list.last();
    EXPECT_EQ(paid.项目名称, "管理费");
    EXPECT_EQ(paid.应收金额, 金额::从万分(201234)) << "four decimals are kept";
    EXPECT_EQ(paid.金额文本(), "20.12");
    EXPECT_EQ(paid.收款日期, QDate(2006, 2, 3));
    EXPECT_TRUE(paid.已收款());
    EXPECT_EQ(paid.收款人, "李强");
    const 应收记录& gone = list.first();
    EXPECT_EQ(gone.项目文本(), "GONE") << "an item without a name shows its code";
    EXPECT_EQ(list[2].金额文本(), "") << "a NULL amount shows nothing";
    EXPECT_FALSE(list[2].应收金额.has_value());
    // By item the holder's rows are OLD, QT, TC1; index 1 is QT, the one with a settlement date.
    EXPECT_TRUE(读取应收(付款人类型::产权人, 5, 应收范围::全部, 应收顺序::项目年月)[1].已结账());
}
