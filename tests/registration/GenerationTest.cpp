/*
 * Tests the window that generates monthly parking charges into WYZJ, for registrations and for
 * space holders. A test stores payers and fee items, opens the window with a payer type, a month
 * range and marked garages, ticks payers, presses the generate button and compares the rows
 * written. The order matters: choosing the office clears the type and the garages, and each later
 * rebuild of the list clears the ticks, so ticking comes last. Several tests use a second SQLite
 * connection named "other" to change or read data while a message is on screen, which shows what
 * is committed and what is read again at writing time.
 */
#include "registration/CW表单生成.h"
#include "tests/registration/RegistrationFixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {
// The garage list of office 01 by code: 10, 9, A, B.
constexpr int 甲库 = 2;
}  // namespace

// Adds to the registration fixture the records the generation reads, a way to open the window
// ready to run, and readers that turn the result into comparable text lines.
class GenerationTest : public 登记测试 {
protected:
    void TearDown() override
    {
        // The second connection goes before the fixture's own teardown. Qt ignores a name that was
        // not registered, so tests without another client need no special case.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        登记测试::TearDown();
    }
    // Another client on its own connection to the file runs the statements when the generation
    // asks its question; the question is answered Yes.
    void 提问时另一客户端(const QStringList& statements)
    {
        // The statements are captured by value, because the handler runs later, when the button is
        // pressed and this call has long returned.
        设置消息响应([this, statements](const ::消息& m) {
            消息.消息列表 << m;
            // Messages other than the Yes/No question, such as the final one, are just recorded
            // and confirmed; the statements run on the question alone.
            if (m.按钮 != vbYesNo) return int(vbOK);
            // The handler can be installed several times within one test, so an existing
            // connection is reused rather than registered again under the same name.
            QSqlDatabase other = QSqlDatabase::contains(QStringLiteral("other")) ? QSqlDatabase::database(QStringLiteral("other"))
                                                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(数据库文件);
            EXPECT_TRUE(other.isOpen() || other.open());
            QSqlQuery q(other);
            // The changes are made between the listing of the payers and the writing of their
            // charges, the gap these tests are about.
            for (const QString& sql : statements) EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            return int(vbYes);
        });
    }
    // A registration of office 01 with its own dates, user type and garage.
    static qint64 登记于(const QVariant& space, const QString& start, const QVariant& cancelled = QVariant(),
                         const QString& type = "本小区业户", const QString& garage = "A", const QVariant& customer = "K9")
    {
        // The start takes a bare date and gets its time added here, while the cancellation must be
        // passed with its time. A null space means a registration without a fixed space. The
        // constants 77 and 8 reappear in the charges as ZH_ID and ZL_ID.
        return 插入取标识("INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车主姓名], [地址], [登记日期], [注销日期], "
                          "[用户类型], [ZH_ID], [ZL_ID], [客户编号]) VALUES ('01', ?, ?, '车主', '地址', ?, ?, ?, 77, 8, ?)",
                          {garage, space, start + " 00:00:00", cancelled, type, customer});
    }
    static qint64 产权(qint64 space, const QString& start, const QVariant& item = "TC1", const QVariant& fee = 120,
                       const QVariant& settled = QVariant())
    {
        // As with registrations, the start is a bare date and the settlement date carries its
        // time. A null item or a zero fee makes a holder that the list leaves out.
        return 插入取标识("INSERT INTO [车位产权] ([车位ID], [产权人], [ZH_ID], [计费日期], [收费项目], [费用], [结账日期]) "
                          "VALUES (?, '产权人甲', 55, ?, ?, ?, ?)",
                          {space, start + " 00:00:00", item, fee, settled});
    }
    // Opens the window on office 01 with the population, the range and the marked garages.
    CW表单生成& 打开(const QString& population, const QString& from, const QString& to, std::initializer_list<int> garages = {甲库})
    {
        // The office is set first because choosing it resets the payer type and the garage marks.
        // The click handlers are called explicitly after the values are set.
        auto& w = 登记测试::打开<CW表单生成>();
        w.Combo1->setCurrentIndex(0);
        w.Combo1_Click();
        w.Text2[0]->setText(from);
        w.Text2[1]->setText(to);
        w.Combo3->setCurrentIndex(w.Combo3->findText(population));
        w.Combo3_Click();
        // Marking a garage rebuilds the payer list at once, so after the last mark the rows are
        // ready to be ticked.
        for (int g : garages) w.List1->item(g)->setCheckState(Qt::Checked);
        return w;
    }
    static void 全选(CW表单生成& w)
    {
        // Call this after the last change of filter: a rebuild unticks the rows and clears the
        // box.
        w.Check2->setChecked(true);
        w.Check2_Click();
    }
    // The rows written, "payer month item amount [period]", in order.
    static QStringList 应收()
    {
        QStringList out;
        // A registration's charge is keyed by DJ_ID and a holder's by CW_ID, shown here as a
        // negative number so the two cannot be confused. Rows are sorted by payer, then item, then
        // month, so the expected lists run through all months of one item before the next item.
        for (const auto& r : 读取行("SELECT COALESCE([DJ_ID], -[CW_ID]), [ZJ_CNY], [ZJ_LX], [ZJ_JE], [日期范围] FROM [WYZJ] "
                                    "ORDER BY COALESCE([DJ_ID], -[CW_ID]), [ZJ_LX], [ZJ_CNY]"))
            out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), 金额::从数据库(r.value(3)).格式化(),
                               r.value(4).toString()}
                       .join(' ')
                       .trimmed();
        return out;
    }
    static QStringList 列(const FlexGrid& g, int c)
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, c);
        return out;
    }
    // The payer IDs of the rows' records, in row order.
    static QStringList 付款人(const CW表单生成& w)
    {
        // Taken from the records behind the rows rather than from cell text, since the grid shows
        // no ID column.
        QStringList out;
        for (const 付款人行& p : w.付款人表().记录表()) out << QString::number(p.付款人.ID);
        return out;
    }
};

TEST_F(GenerationTest, BillsEachRegistrationFromItsStartMonthToBeforeItsCancellation)
{
    // Starting on 20 December, this payer is charged from 200512 on, the first month in full:
    // seven months up to 200606.
    const qint64 december = 登记于("A-1", "2005-12-20");
    // Cancelled on 10 March 2006, this payer is charged up to 200602. From 200510 that makes five
    // months, so twelve rows in all with the seven of the other.
    const qint64 march = 登记于("A-2", "2005-01-01", "2006-03-10 00:00:00");
    收费(december, "TC1", 150);
    收费(march, "TC1", 100);
    收费(march, "TC2", 20, "2006-01-01 00:00:00");  // ended: not billed
    auto& w = 打开("本小区业户", "200510", "200606");
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
    全选(w);
    点击(w.Command1[0]);

    const QString d = QString::number(december), m = QString::number(march);
    EXPECT_EQ(应收(), (QStringList{d + " 200512 TC1 150.00", d + " 200601 TC1 150.00", d + " 200602 TC1 150.00",
                                   d + " 200603 TC1 150.00", d + " 200604 TC1 150.00", d + " 200605 TC1 150.00",
                                   d + " 200606 TC1 150.00", m + " 200510 TC1 100.00", m + " 200511 TC1 100.00",
                                   m + " 200512 TC1 100.00", m + " 200601 TC1 100.00", m + " 200602 TC1 100.00"}));
    EXPECT_EQ(消息.文本(), (QStringList{"您确定要生成停车应收账吗？", "停车应收账生成完成！"}));
    // The customer and account keys are copied from the registration, and the amount is also
    // stored written out in Chinese capital numerals.
    const auto row = 读取首行("SELECT [客户编号], [ZL_ID], [ZH_ID], [ZJ_DX], [CZY_ID] FROM [WYZJ] WHERE [DJ_ID] = ?", {december});
    EXPECT_EQ(row->value(0).toString(), "K9");
    EXPECT_EQ(row->value(1).toInt(), 8);
    EXPECT_EQ(row->value(2).toInt(), 77);
    EXPECT_EQ(row->value(3).toString(), "壹佰伍拾圆整");
    EXPECT_EQ(row->value(4).toString(), "1001");
    // The bar counts payers, two here, and not the twelve rows.
    EXPECT_EQ(w.ProgressBar1[0]->value(), 2);
    EXPECT_EQ(读取值("PRAGMA wal_autocheckpoint").toInt(), 1000) << "the log's automatic checkpoints are back after the run";
    // SQLite reads a negative cache size as KiB, and -2000 is its default, so the setting has to
    // be at its default once the run is over.
    EXPECT_EQ(读取值("PRAGMA cache_size").toInt(), -2000);

    // A rerun adds nothing.
    点击(w.Command1[0]);
    // Charges that exist for the same payer, item and month are skipped, so the count stays at
    // twelve.
    EXPECT_EQ(应收().size(), 12);
}

TEST_F(GenerationTest, PayersReadManyAtATimeAreEachBilledByTheirOwnRows)
{
    // More payers than one read takes, listed out of the order of their keys: one item, two
    // items, none; some cancelled in the range, some with a month billed already.
    QStringList expected;
    for (int i = 0; i < 450; ++i) {
        const bool cancelled = i % 5 == 0, billed = i % 7 == 0;
        // 37 and 450 share no factor, so each code from 000 to 449 occurs once but out of key
        // order: i = 1 gives A-037 and i = 13 gives A-031.
        const qint64 id = 登记于(QString("A-%1").arg((i * 37) % 450, 3, 10, QChar('0')), "2005-01-01",
                                 cancelled ? QVariant("2006-03-10 00:00:00") : QVariant());
        QList<std::pair<QString, int>> items;
        // The remainder by 3 sets the items: 0 gives TC1, 1 gives TC1 and TC2, 2 gives none. TC1's
        // amount of 100 + i differs for each payer, so a charge billed from another payer's rows
        // shows up.
        if (i % 3 != 2) items << std::pair<QString, int>{"TC1", 100 + i};
        if (i % 3 == 1) items << std::pair<QString, int>{"TC2", 20};
        for (const auto& [item, amount] : items) 收费(id, item, amount);
        // The amount 1 marks a charge that was there before the run; it must be neither
        // overwritten nor doubled.
        if (billed) 执行("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, 'TC1', '200602', 1)", {id});
        for (const auto& [item, amount] : items)
            for (const QString month : {"200601", "200602", "200603"}) {
                // The cancellation on 10 March 2006 leaves January and February to be billed.
                if (cancelled && month == "200603") continue;
                // For i = 7 the payer has both items and an earlier charge: TC1 gives 107, 1 and
                // 107 for the three months, TC2 gives 20 in each.
                const bool kept = billed && item == "TC1" && month == "200602";
                expected << QString("%1 %2 %3 %4.00").arg(id).arg(month, item).arg(kept ? 1 : amount);
            }
        // A payer without items, such as i = 14, is billed nothing, but its seeded row is still in
        // the table and is read back with the rest.
        if (billed && items.isEmpty()) expected << QString("%1 200602 TC1 1.00").arg(id);
    }
    auto& w = 打开("本小区业户", "200601", "200603");
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 451);
    全选(w);
    点击(w.Command1[0]);
    EXPECT_EQ(消息.文本().last(), "停车应收账生成完成！");
    QStringList written = 应收();
    // Both lists are sorted as text, because the query orders the IDs as numbers and the expected
    // rows were built in payer order.
    std::sort(written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
}

TEST_F(GenerationTest, ARangeAcrossTheYearEndBillsEveryMonthOnceAndADuplicateItemAtItsFirstAmount)
{
    const qint64 id = 登记于(QVariant(), "2005-01-01");
    // A database without the SQLite schema's guard against two current rows of an item (SQL
    // Server, or a file made before it).
    执行("DROP INDEX [车位收费项目表_当前项目]");
    // Two current rows of one item in one registration. The row added first sets the amount, and
    // the 999 must not appear, neither instead of the 150 nor beside it.
    收费(id, "TC1", 150);
    收费(id, "TC1", 999);
    auto& w = 打开("本小区业户", "200511", "200602");
    全选(w);
    点击(w.Command1[0]);
    const QString d = QString::number(id);
    // After 200512 comes 200601, not 200513, which gives four months.
    EXPECT_EQ(应收(), (QStringList{d + " 200511 TC1 150.00", d + " 200512 TC1 150.00", d + " 200601 TC1 150.00", d + " 200602 TC1 150.00"}));
}

TEST_F(GenerationTest, ServicePeriodsFollowTheStartDayAndTheItemsSetting)
{
    // A period starts on the payer's start day, cut to the last day of a shorter month, and ends
    // the day before the next period starts. For day 31 in 200602 it starts on 28 February; the
    // next starts on 31 March, so it ends on 30 March. In 200802 day 30 becomes the leap day 29.
    const struct { QString month; int day; QString period; } cases[] = {
        {"200601", 15, "从2006-01-15至2006-02-14止"}, {"200612", 15, "从2006-12-15至2007-01-14止"},
        {"200601", 31, "从2006-01-31至2006-02-27止"}, {"200602", 31, "从2006-02-28至2006-03-30止"},
        {"200802", 30, "从2008-02-29至2008-03-29止"}, {"200801", 30, "从2008-01-30至2008-02-28止"},
    };
    for (const auto& c : cases) EXPECT_EQ(服务期间文本(c.month, c.day).值, c.period) << c.month.toStdString() << ' ' << c.day;

    // The setting is kept per office and item. TC1 has it switched on for office 01 and TC2 has it
    // empty, so the same payer gets periods on one item and none on the other.
    执行("INSERT INTO [税控盘收费项目设置] ([管理处], [DH], [生成日期范围]) VALUES ('01', 'TC1', '1'), ('01', 'TC2', NULL), "
         "('02', 'WY01', '1'), ('01', 'WY01', '1')");
    const qint64 id = 登记于("A-1", "2006-01-31");
    收费(id, "TC1", 150);
    收费(id, "TC2", 20);
    auto& w = 打开("本小区业户", "200601", "200602");
    全选(w);
    点击(w.Command1[0]);
    const QString d = QString::number(id);
    EXPECT_EQ(应收(), (QStringList{d + " 200601 TC1 150.00 从2006-01-31至2006-02-27止", d + " 200602 TC1 150.00 从2006-02-28至2006-03-30止",
                                   d + " 200601 TC2 20.00", d + " 200602 TC2 20.00"}));
    // 应收 trims its lines and would not tell an empty text from NULL; the column has to be NULL.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [日期范围] IS NULL AND [ZJ_LX] = 'TC2'").toInt(), 2);

    // A holder's item that no registration uses still gets its period; the holder of a space
    // with a registration is a payer of its own.
    执行("DELETE FROM [WYZJ]");
    // WY01 is not among the fee rows of the registration above, so its period setting must be
    // found from the holder's own item.
    const qint64 holder = 产权(车位("A-1"), "2006-01-15", "WY01", 80);
    const qint64 again = 产权(车位("A-3"), "2006-01-01", "TC1", 120);
    w.Combo3->setCurrentIndex(w.Combo3->findText("车位产权人"));
    w.Combo3_Click();
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, CW表单生成::车主或项目), "WY01 物业费");
    全选(w);
    点击(w.Command1[0]);
    // The holder stored later has the larger ID, hence the smaller negative key, and comes first.
    // Its start day 1 makes each period end on the last day of the same month.
    EXPECT_EQ(应收(), (QStringList{"-" + QString::number(again) + " 200601 TC1 120.00 从2006-01-01至2006-01-31止",
                                   "-" + QString::number(again) + " 200602 TC1 120.00 从2006-02-01至2006-02-28止",
                                   "-" + QString::number(holder) + " 200601 WY01 80.00 从2006-01-15至2006-02-14止",
                                   "-" + QString::number(holder) + " 200602 WY01 80.00 从2006-02-15至2006-03-14止"}));
    // A holder's charge leaves the registration's columns empty: no customer, no ZL_ID and no
    // DJ_ID.
    EXPECT_TRUE(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [客户编号] IS NOT NULL OR [ZL_ID] IS NOT NULL OR [DJ_ID] IS NOT NULL").toInt() == 0);
}

TEST_F(GenerationTest, AFailingPayerIsRolledBackAndStopsTheRun)
{
    // The apostrophe in the customer number must arrive in the charge unchanged, which it would
    // not if the value were pasted into the SQL text.
    const qint64 first = 登记于("A-1", "2006-01-01", QVariant(), "本小区业户", "A", "K'1");
    const qint64 second = 登记于("A-2", "2006-01-01");
    const qint64 third = 登记于("A-3", "2006-01-01");
    for (qint64 id : {first, second, third}) 收费(id, "TC1", 150);
    // The trigger lets the second payer's January through and rejects February, so there is
    // already a row to take back when the failure comes.
    执行(QString("CREATE TRIGGER [拒绝] BEFORE INSERT ON [WYZJ] WHEN NEW.[DJ_ID] = %1 AND NEW.[ZJ_CNY] = '200602' "
                 "BEGIN SELECT RAISE(ABORT, '拒绝写入'); END").arg(second));
    auto& w = 打开("本小区业户", "200601", "200603");
    全选(w);
    点击(w.Command1[0]);

    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [DJ_ID] = ?", {first}).toInt(), 3);
    // Zero rows covers both the second payer, whose January is rolled back, and the third, which
    // the stopped run does not reach.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [DJ_ID] <> ?", {first}).toInt(), 0);
    EXPECT_EQ(读取值("SELECT [客户编号] FROM [WYZJ] WHERE [DJ_ID] = ?", {first}).toString(), "K'1");
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_TRUE(消息.消息列表[1].文本.startsWith("出现错误(")) << 消息.消息列表[1].文本.toStdString();
    EXPECT_TRUE(消息.消息列表[1].文本.contains("拒绝写入"));
    // The message names the grid row, the space and the payer, so the user can find where the run
    // stopped.
    EXPECT_TRUE(消息.消息列表[1].文本.endsWith("\n第 2 行（A-2  车主）的应收账未生成。")) << 消息.消息列表[1].文本.toStdString();

    // Once the cause is gone, a rerun fills the rest.
    执行("DROP TRIGGER [拒绝]");
    点击(w.Command1[0]);
    // Three payers with three months each. The first payer's rows from the failed run are counted
    // once, as the rerun skips them.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ]").toInt(), 9);
    EXPECT_EQ(消息.文本().last(), "停车应收账生成完成！");
}

TEST_F(GenerationTest, APayerFailingInTheMiddleOfABatchLeavesTheEarlierPayersWholeAndItselfAbsent)
{
    QList<qint64> payers;
    for (int i = 1; i <= 6; ++i) {
        // Each payer has two items over three months, so a complete payer has six rows.
        payers << 登记于(QString("A-%1").arg(i), "2006-01-01");
        收费(payers.last(), "TC1", 150);
        收费(payers.last(), "TC2", 20);
    }
    // The fourth payer fails in its second item, its first item's months already written.
    执行(QString("CREATE TRIGGER [拒绝] BEFORE INSERT ON [WYZJ] WHEN NEW.[DJ_ID] = %1 AND NEW.[ZJ_LX] = 'TC2' AND NEW.[ZJ_CNY] = '200602' "
                 "BEGIN SELECT RAISE(ABORT, '拒绝写入'); END").arg(payers[3]));
    auto& w = 打开("本小区业户", "200601", "200603");
    全选(w);
    // While the message is shown, another client reads what is written and may write itself.
    QStringList seen;
    bool otherWrote = false;
    // The second message is the error. While it is answered, the other connection sees committed
    // rows only, so what it reads is what the run has really finished.
    设置消息响应([&](const ::消息& m) {
        消息.消息列表 << m;
        if (m.按钮 == vbYesNo) return int(vbYes);
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(数据库文件);
        // With no busy timeout a write meets an open lock with an immediate error instead of
        // waiting for it.
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        EXPECT_TRUE(other.open());
        QSqlQuery q(other);
        q.exec("SELECT [DJ_ID], COUNT(*) FROM [WYZJ] GROUP BY [DJ_ID] ORDER BY [DJ_ID]");
        while (q.next()) seen << q.value(0).toString() + ':' + q.value(1).toString();
        // Succeeds only if the run has given up its write lock. The row with payer -1 is deleted
        // again at once, so the counts compared later are not affected.
        otherWrote = q.exec("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY]) VALUES (-1, 'TC1', '200601')");
        q.exec("DELETE FROM [WYZJ] WHERE [DJ_ID] = -1");
        return int(vbOK);
    });
    点击(w.Command1[0]);

    const QStringList whole{QString::number(payers[0]) + ":6", QString::number(payers[1]) + ":6", QString::number(payers[2]) + ":6"};
    // The fourth payer had four rows written before the failure, three of TC1 and one of TC2, and
    // none may be visible. The fifth and sixth were not started.
    EXPECT_EQ(seen, whole);
    EXPECT_TRUE(otherWrote) << "no transaction is left open while the message is shown";
    QStringList written;
    for (const auto& r : 读取行("SELECT [DJ_ID], COUNT(*) FROM [WYZJ] GROUP BY [DJ_ID] ORDER BY [DJ_ID]"))
        written << r.value(0).toString() + ':' + r.value(1).toString();
    EXPECT_EQ(written, whole);
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_TRUE(消息.消息列表[1].文本.startsWith("出现错误(")) << 消息.消息列表[1].文本.toStdString();
    EXPECT_TRUE(消息.消息列表[1].文本.endsWith("\n第 4 行（A-4  车主）的应收账未生成。")) << 消息.消息列表[1].文本.toStdString();
    EXPECT_EQ(读取值("PRAGMA wal_autocheckpoint").toInt(), 1000) << "the log's automatic checkpoints are back after the run";
}

TEST_F(GenerationTest, TheRangeChecksComeInOrderAndWriteNothing)
{
    收费(登记于("A-1", "2005-01-01"), "TC1", 150);
    auto& w = 打开("本小区业户", "200601", "200602");
    全选(w);
    // The checks run in this order: start numeric, end numeric, start not after end, then the
    // year-month form. "2005.1" and "-20012" pass as numbers and are caught by the last check, as
    // are the months 00 and 13 and the five-digit "20051".
    const struct { QString from, to, message; } cases[] = {
        {"2006a1", "200602", "开始年月必须是数字！"},       {"200601", "", "截止年月必须是数字！"},
        {"200603", "200602", "开始年月不能大于截止年月！"}, {"200500", "200602", "请输入正确的年月范围(例200512)！"},
        {"200601", "200613", "请输入正确的年月范围(例200512)！"}, {"2005.1", "200602", "请输入正确的年月范围(例200512)！"},
        {"-20012", "200602", "请输入正确的年月范围(例200512)！"}, {"20051", "200602", "请输入正确的年月范围(例200512)！"},
        {"999901", "999913", "请输入正确的年月范围(例200512)！"},
    };
    for (const auto& c : cases) {
        消息.消息列表.clear();
        w.Text2[0]->setText(c.from);
        w.Text2[1]->setText(c.to);
        // The payers stay ticked while the fields change, so a range that slipped through would
        // write charges and the count below would show it.
        w.Command1_Click(0);
        // The question comes before the range checks, so it stands first in each expected list.
        EXPECT_EQ(消息.文本(), (QStringList{"您确定要生成停车应收账吗？", c.message})) << c.from.toStdString() << ' ' << c.to.toStdString();
        EXPECT_EQ(消息.消息列表.last().标题, "系统提示");
    }
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ]").toInt(), 0);

    // Answering No stops at once.
    w.Text2[0]->setText("200601");
    w.Text2[1]->setText("200602");
    消息.消息列表.clear();
    消息.应答 = {vbNo};
    w.Command1_Click(0);
    // Just the question itself: no range check and no completion message follows.
    EXPECT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ]").toInt(), 0);
}

TEST_F(GenerationTest, NoPayerTickedAsksForOneAndWritesNothing)
{
    收费(登记于("A-1", "2005-01-01"), "TC1", 150);
    // A second garage with a payer of its own, so that marking it really changes the list.
    收费(登记于(QVariant(), "2005-01-01", QVariant(), "本小区业户", "9"), "TC1", 150);
    // How the rows came to be unticked: a rebuild also clears 选择全部车主, a click on a row does not.
    const struct { const char* what; std::function<void(CW表单生成&)> steps; bool allShown = false; } cases[] = {
        {"never ticked", [](CW表单生成&) {}},
        {"all ticked, then unticked one by one",
         [](CW表单生成& w) {
             全选(w);
             // The clicks untick the rows one at a time without a rebuild. The box stays checked
             // while nothing is ticked, so the run must go by the rows and not by the box.
             for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r) 点击格(*w.MSFlexGrid1, r, CW表单生成::车主或项目);
         },
         true},
        {"all ticked, then the type chosen again",
         [](CW表单生成& w) {
             全选(w);
             w.Combo3_Click();
         }},
        {"all ticked, then another garage marked",
         [](CW表单生成& w) {
             全选(w);
             // Item 1 is garage 9. Its mark rebuilds the whole list, which also drops the ticks of
             // the garage that was already marked.
             w.List1->item(1)->setCheckState(Qt::Checked);
         }},
        {"all ticked, then all garages marked",
         [](CW表单生成& w) {
             全选(w);
             w.Check1->setChecked(true);
             w.Check1_Click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& w = 打开("本小区业户", "200601", "200602");
        c.steps(w);
        // The list must hold payers here; an empty one would end the run without the message this
        // test expects.
        ASSERT_GT(w.MSFlexGrid1->Rows(), 1);
        EXPECT_EQ(w.Check2->isChecked(), c.allShown);
        消息.消息列表.clear();
        点击(w.Command1[0]);
        EXPECT_EQ(消息.文本(), (QStringList{"您确定要生成停车应收账吗？", "请选择要生成应收账的车主"}));
        EXPECT_EQ(消息.消息列表.last().图标, vbInformation);
        EXPECT_EQ(消息.消息列表.last().标题, "系统提示");
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ]").toInt(), 0);
        w.Command2_Click();
    }

    // Choosing the office again empties the list and clears 选择全部车主; an empty list stops
    // without a message.
    auto& w = 打开("本小区业户", "200601", "200602");
    全选(w);
    // Nothing can be ticked in an empty list, so there is just the question and no request to
    // choose a payer.
    w.Combo1_Click();
    EXPECT_FALSE(w.Check2->isChecked());
    消息.消息列表.clear();
    点击(w.Command1[0]);
    EXPECT_EQ(消息.文本(), QStringList{"您确定要生成停车应收账吗？"});
}

TEST_F(GenerationTest, TheLastYearMonthEndsTheRange)
{
    // Periods are switched on because the last one reaches into the next year, beyond the
    // four-digit range.
    执行("INSERT INTO [税控盘收费项目设置] ([管理处], [DH], [生成日期范围]) VALUES ('01', 'TC1', '1')");
    const qint64 id = 登记于("A-1", "9998-12-15");
    收费(id, "TC1", 150);
    auto& w = 打开("本小区业户", "999901", "999912");
    全选(w);
    点击(w.Command1[0]);
    // After 999912 no further year-month of six digits exists, so the run has to stop at the end
    // month itself rather than at the month after it.
    EXPECT_EQ(消息.文本(), (QStringList{"您确定要生成停车应收账吗？", "停车应收账生成完成！"}));
    QStringList expected;
    for (int month = 1; month <= 12; ++month) expected << QString::number(id) + " 9999" + QString::number(month).rightJustified(2, '0') + " TC1 150.00";
    QStringList written = 应收();
    // Keeps payer, month, item and amount, and drops the period, which is checked separately
    // below.
    for (QString& row : written) row = row.section(' ', 0, 3);
    EXPECT_EQ(written, expected);
    // The period of the last month ends in January 10000, and the year is written with five
    // digits.
    EXPECT_EQ(读取值("SELECT [日期范围] FROM [WYZJ] WHERE [ZJ_CNY] = '999912'").toString(), "从9999-12-15至10000-01-14止");
}

TEST_F(GenerationTest, ThePopulationFollowsTheTypeTheStartMonthAndTheGarages)
{
    // Spaces A-10, A-2 and A-3 are stored out of order. The list sorts the numbers by value, so
    // A-10 comes last, and registrations without a space come first.
    const qint64 later = 登记于("A-10", "2005-01-01", "2006-03-01 00:00:00");
    const qint64 february = 登记于("A-2", "2005-01-01", "2006-02-28 00:00:00");
    const qint64 loose = 登记于(QVariant(), "2005-01-01");
    const qint64 fixed = 登记于("A-3", "2005-01-01");
    // Same garage and dates but another user type, so it must not appear among 本小区业户.
    登记于("A-4", "2005-01-01", QVariant(), "本小区租赁户");
    const qint64 nine = 登记于("9-1", "2005-01-01", QVariant(), "本小区业户", "9");
    车位("A-3", "甲类", 0, "三号位");
    // The range is given the wrong way round, with 200602 as the start, and the listing swaps the
    // two fields before using them.
    auto& w = 打开("本小区业户", "200602", "200601", {甲库});

    EXPECT_EQ(w.Text2[0]->text(), "200601") << "the fields are put in order";
    EXPECT_EQ(w.Text2[1]->text(), "200602");
    const auto ids = [](std::initializer_list<qint64> list) {
        QStringList out;
        for (qint64 id : list) out << QString::number(id);
        return out;
    };
    // With 200601 as the start month, the payer cancelled on 28 February still has a month to bill
    // and is listed.
    EXPECT_EQ(付款人(w), ids({loose, february, fixed, later}));
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, CW表单生成::结束日期), "2006-02-28");
    w.Text2[0]->setText("200602");
    w.Combo3_Click();
    EXPECT_EQ(付款人(w), ids({loose, fixed, later})) << "cancelled in the start month: not listed";
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 1, 8), (QStringList{"1", "", "[A] 甲库", "非固定车位", "", "车主", "地址", "2005-01-01", ""}));
    // The space's own name is shown where it has one, instead of its code A-3.
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, CW表单生成::车位或产权人), "三号位");
    EXPECT_EQ(w.MSFlexGrid1->Cols(), 9) << "no hidden key columns";
    // The registration's ID travels with the row as row data, which is why no hidden column is
    // needed.
    EXPECT_EQ(w.MSFlexGrid1->RowData(1), loose);
    EXPECT_TRUE(w.MSFlexGrid1->TextMatrix(0, 6).startsWith("地址"));

    // Row numbers run on across garages, marked garages in list order.
    w.List1->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(列(*w.MSFlexGrid1, 0), (QStringList{"1", "2", "3", "4"}));
    // Garage 9 stands before garage A in the garage list, so its payer takes row 1 although its
    // garage was marked later.
    EXPECT_EQ(付款人(w), ids({nine, loose, fixed, later}));
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, CW表单生成::车库), "[9] 九号库");

    // A tick lives until the next rebuild; a row is ticked by a click.
    点击格(*w.MSFlexGrid1, 2, 4);
    EXPECT_TRUE(w.已选(2));
    EXPECT_FALSE(w.已选(1));
    全选(w);
    // Unmarking a garage rebuilds the list just as marking does, so the remaining payers lose
    // their ticks as well.
    w.List1->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(w.已选(1));
    EXPECT_FALSE(w.已选(2));
    EXPECT_FALSE(w.Check2->isChecked());

    // An empty field keeps the rows.
    消息.消息列表.clear();
    w.Text2[1]->clear();
    w.Combo3_Click();
    EXPECT_EQ(消息.文本(), QStringList{"请输入日期范围"});
    EXPECT_EQ(消息.消息列表[0].标题, 程序名);
    // Header and three payers of garage A: the refused listing leaves the previous rows in place.
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 4);
}

TEST_F(GenerationTest, HoldersListedAreOpenPaidAndWithAnItem)
{
    const qint64 s1 = 车位("A-1"), s2 = 车位("A-2"), s3 = 车位("A-3"), s4 = 车位("A-4"), s5 = 车位("A-5");
    const qint64 open = 产权(s1, "2005-01-01");
    // Settled on 1 February, after the start month 200601, so January is still due and the holder
    // is listed. The next one, settled on 31 January within the start month, is not.
    const qint64 later = 产权(s2, "2005-01-01", "TC1", 120, "2006-02-01 00:00:00");
    产权(s3, "2005-01-01", "TC1", 120, "2006-01-31 00:00:00");
    // A fee of zero and a missing item are each enough to keep an otherwise open holder off the
    // list.
    产权(s4, "2005-01-01", "TC1", 0);
    产权(s5, "2005-01-01", QVariant());
    auto& w = 打开("车位产权人", "200601", "200601");
    EXPECT_EQ(付款人(w), (QStringList{QString::number(open), QString::number(later)}));
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 2), (QStringList{"2", "", "A", "A-2", "产权人甲", "TC1 月租", "120.00", "2005-01-01", "2006-02-01"}));
    EXPECT_EQ(w.付款人表().记录(2).付款人.ZH_ID, "55");
}

TEST_F(GenerationTest, OfficesGaragesAndTheKeys)
{
    执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [Sc]) VALUES ('01', 'C', '丙库', 5, 0)");
    for (const QString g : {"10", "9", "A", "B", "C"}) 登记于(QString(g) + "-1", "2005-01-01", QVariant(), "本小区业户", g);
    auto& w = 打开("本小区业户", "200601", "200601", {});
    // Garage codes are ordered as text, so 10 precedes 9, unlike the space codes in the payer
    // list.
    EXPECT_EQ(列表文本(w.List1), (QStringList{"[10] 十号库", "[9] 九号库", "[A] 甲库", "[B] 乙库", "[C] 丙库"}));
    w.Check1->setChecked(true);
    w.Check1_Click();
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 6);
    EXPECT_EQ(列(*w.MSFlexGrid1, 0), (QStringList{"1", "2", "3", "4", "5"}));
    w.Check1->setChecked(false);
    w.Check1_Click();
    // Clearing the box takes away all the marks, and without a marked garage just the header is
    // left.
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);

    // The end field comes before the start field in the tab order; Enter in the start field goes
    // to the button.
    EXPECT_EQ(w.Text2[1]->nextInFocusChain(), w.Text2[0]);
    w.Text2[0]->setFocus();
    QTest::keyClick(w.Text2[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.Command1[0]);
    w.Text2[1]->clear();
    // The letter is refused, and so is the second point: of 2a0.0.5 the characters 2, 0, point, 0
    // and 5 remain.
    键入(w.Text2[1], "2a0.0.5");
    EXPECT_EQ(w.Text2[1]->text(), "20.05") << "digits and one point";

    // A commercial office offers only its customers; after an office no type is chosen.
    w.Combo1->setCurrentIndex(1);
    w.Combo1_Click();
    EXPECT_EQ(项(w.Combo3), QStringList{"本管理处客户"});
    EXPECT_EQ(w.Combo3->currentIndex(), -1);
    // This office has no garages in the test data, so the marks of the first office are gone along
    // with its list.
    EXPECT_EQ(w.List1->count(), 0);
}

TEST_F(GenerationTest, AHoldersFeeIsBilledInFullWhateverTheListShows)
{
    // The fee has four decimals and the grid shows two. The charge must come from the stored
    // value, 123.4567, and not from the cell's 123.46.
    const qint64 holder = 产权(车位("A-1"), "2006-01-01", "TC1", "123.4567");
    auto& w = 打开("车位产权人", "200601", "200601");
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, CW表单生成::地址或金额), "123.46");
    全选(w);
    点击(w.Command1[0]);
    const auto row = 读取首行("SELECT [ZJ_JE], [ZJ_LX] FROM [WYZJ] WHERE [CW_ID] = ?", {holder});
    ASSERT_TRUE(row);
    EXPECT_EQ(金额::从数据库(row->value(0)).文本(), "123.4567");
    EXPECT_EQ(row->value(1).toString(), "TC1");
}

TEST_F(GenerationTest, EachPayerIsBilledByItsDatesAsTheyAreWhenItIsWritten)
{
    // The spaces are created once for all cases, since the clean-up at the start of each round
    // leaves the spaces alone.
    const qint64 space = 车位("A-5"), otherSpace = 车位("A-6");
    // Another client changes the first payer after the listing; the second stays as listed.
    const struct {
        // As listed, a payer would be billed 200601 to 200603, because it ends on 20 April 2006.
        // The expected months differ from that in each case, so a run working from the listed
        // dates fails. Registered on 2 March instead, for example, it keeps 200603 only.
        const char* what;
        QString population;
        QStringList statements;  // %1: the first payer
        QStringList months;      // billed to the first payer
    } cases[] = {
        {"cancelled in the range", "本小区业户", {"UPDATE [车位申请登记表] SET [注销日期] = '2006-03-10 00:00:00' WHERE [登记ID] = %1"},
         {"200601", "200602"}},
        {"cancelled before the range", "本小区业户", {"UPDATE [车位申请登记表] SET [注销日期] = '2005-11-30 00:00:00' WHERE [登记ID] = %1"}, {}},
        {"registered later", "本小区业户", {"UPDATE [车位申请登记表] SET [登记日期] = '2006-03-02 00:00:00' WHERE [登记ID] = %1"},
         {"200603"}},
        {"cancel taken back", "本小区业户", {"UPDATE [车位申请登记表] SET [注销日期] = NULL WHERE [登记ID] = %1"},
         {"200601", "200602", "200603", "200604"}},
        {"registration deleted", "本小区业户",
         {"DELETE FROM [车位收费项目表] WHERE [登记ID] = %1", "DELETE FROM [车位申请登记表] WHERE [登记ID] = %1"}, {}},
        {"holder settled", "车位产权人", {"UPDATE [车位产权] SET [结账日期] = '2006-02-01 00:00:00' WHERE [ID] = %1"}, {"200601"}},
        {"holder deleted", "车位产权人", {"DELETE FROM [车位产权] WHERE [ID] = %1"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        执行("DELETE FROM [WYZJ]");
        执行("DELETE FROM [车位收费项目表]");
        执行("DELETE FROM [车位申请登记表]");
        执行("DELETE FROM [车位产权]");
        const bool holders = c.population == "车位产权人";
        qint64 first = 0, second = 0;
        if (holders) {
            first = 产权(space, "2005-01-01", "TC1", 120, "2006-04-20 00:00:00");
            second = 产权(otherSpace, "2005-01-01");
        } else {
            // Listed with an end in April, so that every case, including the withdrawn
            // cancellation, changes what is due.
            first = 登记于("A-1", "2005-01-01", "2006-04-20 00:00:00");
            second = 登记于("A-2", "2005-01-01");
            收费(first, "TC1", 150);
            收费(second, "TC1", 150);
        }
        auto& w = 打开(c.population, "200601", "200604");
        ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
        全选(w);
        QStringList statements;
        // The payer's ID is known only after the insert, so it is filled into %1 here.
        for (const QString& sql : c.statements) statements << sql.arg(first);
        消息.消息列表.clear();
        // Installed after the list is built and ticked: the statements then run between the
        // listing and the writing.
        提问时另一客户端(statements);
        点击(w.Command1[0]);
        // A payer that has been deleted or has nothing left to bill is passed over silently, and
        // the run still reports completion.
        EXPECT_EQ(消息.文本(), (QStringList{"您确定要生成停车应收账吗？", "停车应收账生成完成！"}));

        const QString column = holders ? "[CW_ID]" : "[DJ_ID]";
        const auto billed = [&](qint64 payer) {
            QStringList out;
            for (const auto& r : 读取行("SELECT [ZJ_CNY] FROM [WYZJ] WHERE " + column + " = ? ORDER BY [ZJ_CNY]", {payer}))
                out << r.value(0).toString();
            return out;
        };
        EXPECT_EQ(billed(first), c.months);
        // The second payer has no end date and must get its four months, whatever happened to the
        // first one before it.
        EXPECT_EQ(billed(second), (QStringList{"200601", "200602", "200603", "200604"}));
        w.Command2_Click();
    }
}
