/*
 * Runs the database layer against the fixture's SQLite file: statements run once, SQL functions
 * and date expressions, transactions with nesting, and statements that are prepared and reused.
 * DbTest adds the table [记录] to the fixture's database, and most tests write to it and read it
 * back. For 预备语句 and 常备语句, the results of statements run once serve as the reference in several
 * tests, down to types, nulls and error texts. The layer works on one shared current connection,
 * so tests that need a second client open their own. Closing or replacing the current one also
 * affects statements prepared on it.
 */
#include "common/Connection.h"
#include "common/Db.h"
#include "common/Money.h"
#include "common/Schema.h"
#include "tests/support/Fixture.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>

class DbTest : public 数据库测试 {
protected:
    void SetUp() override
    {
        // The base goes first, because it provides the connection on which 执行 creates the table.
        数据库测试::SetUp();
        // NOT NULL on 名称 gives the transaction tests a statement that fails on demand, and the
        // rising ID lets them read the rows in the order written.
        执行("CREATE TABLE [记录] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT NOT NULL, [日期] DATETIME, "
             "[金额] NUMERIC, [内容] BLOB)");
    }
};

TEST_F(DbTest, DialectCutsYearMonthAndDayOfStoredDates)
{
    执行("INSERT INTO [记录] ([名称], [日期]) VALUES (?, ?)", {"a", QDate(2026, 1, 31)});
    执行("INSERT INTO [记录] ([名称], [日期]) VALUES (?, ?)", {"b", QDateTime(QDate(2026, 1, 5), QTime(23, 59, 59))});
    执行("INSERT INTO [记录] ([名称], [日期]) VALUES (?, ?)", {"c", QDate(2026, 12, 1)});
    // One expression selects, filters, groups and sorts. Year-first text with padded months
    // compares in date order, so >= "202601" keeps all three rows: January has two with 20260131
    // as its latest day, December has one.
    const auto rows = 读取行(QStringLiteral("SELECT %1, COUNT(*), MAX(%2) FROM [记录] WHERE %1 >= ? GROUP BY %1 ORDER BY %1")
                                 .arg(引擎().年月("[日期]"), 引擎().年月日("[日期]")),
                             {"202601"});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(0).toString(), QStringLiteral("202601"));
    EXPECT_EQ(rows[0].value(1).toInt(), 2);
    EXPECT_EQ(rows[0].value(2).toString(), QStringLiteral("20260131"));
    EXPECT_EQ(rows[1].value(0).toString(), QStringLiteral("202612"));
    EXPECT_EQ(rows[1].value(2).toString(), QStringLiteral("20261201"));
}

TEST_F(DbTest, DatesAreStoredAsSortableTextAndComeBackUnchanged)
{
    const QDateTime stamp(QDate(2026, 3, 9), QTime(7, 5, 3));
    执行("INSERT INTO [记录] ([名称], [日期]) VALUES (?, ?)", {"t", stamp});
    执行("INSERT INTO [记录] ([名称], [日期]) VALUES (?, ?)", {"d", QDate(2026, 3, 10)});
    // An invalid QDate stands for no date: it is stored as NULL and reads back as invalid.
    执行("INSERT INTO [记录] ([名称], [日期]) VALUES (?, ?)", {"n", QDate()});
    EXPECT_EQ(读取值("SELECT [日期] FROM [记录] WHERE [名称] = 't'").toString(), QStringLiteral("2026-03-09 07:05:03"));
    // A date without a time is stored as midnight, so dates and date-times share one text format
    // and can be compared as text.
    EXPECT_EQ(读取值("SELECT [日期] FROM [记录] WHERE [名称] = 'd'").toString(), QStringLiteral("2026-03-10 00:00:00"));
    EXPECT_EQ(取时间(读取值("SELECT [日期] FROM [记录] WHERE [名称] = 't'")), stamp);
    EXPECT_EQ(取日期(读取值("SELECT [日期] FROM [记录] WHERE [名称] = 'd'")), QDate(2026, 3, 10));
    EXPECT_TRUE(读取值("SELECT [日期] FROM [记录] WHERE [名称] = 'n'").isNull());
    EXPECT_FALSE(取日期(读取值("SELECT [日期] FROM [记录] WHERE [名称] = 'n'")).isValid());
    // A bound date compares with stored ones in order.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [记录] WHERE [日期] < ?", {QDate(2026, 3, 10)}).toInt(), 1);
}

TEST_F(DbTest, RegisteredFunctionsBehaveAsOnSqlServer)
{
    struct Case { const char* expr; QVariant expected; };
    // LEN counts characters and drops trailing spaces, so '停车场 ' gives 3. Positions start at 1,
    // and CHARINDEX from position 3 still counts from the start of the text, giving 4 for the
    // second 车. CONCAT treats NULL as empty.
    const Case cases[] = {
        {"CONCAT('a', NULL, 'b', 3)", "ab3"},
        {"LEN('ab  ')", 2},
        {"LEN('停车场 ')", 3},
        {"LEN('')", 0},
        {"SUBSTRING('停车场', 1, 2)", QStringLiteral("停车")},
        {"CHARINDEX('车', '停车场车')", 2},
        {"CHARINDEX('车', '停车场车', 3)", 4},
        {"CHARINDEX('x', 'abc')", 0},
        {"YEAR('2026-12-17 09:30:00')", 2026},
        {"MONTH('2026-12-17 09:30:00')", 12},
        {"DAY('2026-02-03 00:00:00')", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(读取值(QStringLiteral("SELECT ") + c.expr).toString(), c.expected.toString()) << c.expr;
    EXPECT_TRUE(读取值("SELECT LEN(NULL)").isNull());
}

TEST_F(DbTest, DatePartsOfTextThatIsNoDateAreAnErrorNotACrash)
{
    // The whole text must be a date, whichever part is asked for: DAY of "2024-13-01" fails
    // although its day is in range, and "2024-1-1" fails for want of padding.
    for (const char* text : {"abcd-ef-gh", "2024-0a-01", "2024-13-01", "2024-01-00", "2024-1-1", "", "-1"}) {
        for (const char* fn : {"YEAR", "MONTH", "DAY"}) {
            try {
                const QVariant v = 读取值(QStringLiteral("SELECT %1(?)").arg(fn), {QString::fromUtf8(text)});
                ADD_FAILURE() << fn << "(" << text << ") gave " << v.toString().toStdString();
            } catch (const 数据库错误& e) {
                EXPECT_TRUE(e.描述.contains("not a date")) << e.描述.toStdString();
            }
        }
    }
    EXPECT_TRUE(读取值("SELECT MONTH(NULL)").isNull());
}

TEST_F(DbTest, TransactionIsAllOrNothing)
{
    // The first insert succeeds before the second breaks NOT NULL; a count of 0 afterwards shows
    // that it was taken back.
    EXPECT_THROW(事务执行({{"INSERT INTO [记录] ([名称]) VALUES (?)", {"first"}},
                           {"INSERT INTO [记录] ([名称]) VALUES (?)", {QVariant()}}}),  // NOT NULL fails
                 数据库错误);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [记录]").toInt(), 0);

    // An exception that has nothing to do with the database also rolls the work back, and it
    // reaches the caller with its own type.
    EXPECT_THROW(事务([] {
                     执行("INSERT INTO [记录] ([名称]) VALUES (?)", {"x"});
                     throw std::runtime_error("stop");
                 }),
                 std::runtime_error);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [记录]").toInt(), 0);

    事务执行({{"INSERT INTO [记录] ([名称]) VALUES (?)", {"a"}}, {"INSERT INTO [记录] ([名称]) VALUES (?)", {"b"}}});
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [记录]").toInt(), 2);
}

namespace {
// Leaves a named mark in whatever transaction is open, so the names that survive tell which levels
// were kept.
void 记下(const char* name) { 执行("INSERT INTO [记录] ([名称]) VALUES (?)", {name}); }

QStringList 记下的()
{
    QStringList names;
    // IDs rise with the inserts, so the list is in the order of writing.
    for (const auto& r : 读取行("SELECT [名称] FROM [记录] ORDER BY [ID]")) names << r.value(0).toString();
    return names;
}
}  // namespace

TEST_F(DbTest, ANestedTransactionThatFailsUndoesOnlyItsOwnWork)
{
    事务([] {
        记下("outer before");
        // The exception is caught inside the outer work, which therefore goes on. Rolling back the
        // whole transaction here would lose "outer before" as well.
        EXPECT_THROW(写事务([] {
                         记下("inner");
                         throw std::runtime_error("inner");
                     }),
                     std::runtime_error);
        事务([] {
            记下("second level");
            EXPECT_THROW(事务([] {
                             记下("third level");
                             执行("INSERT INTO [记录] ([名称]) VALUES (?)", {QVariant()});  // NOT NULL fails
                         }),
                         数据库错误);
            事务([] { 记下("third level again"); });
        });
        记下("outer after");
    });
    // "inner" and "third level" are gone with their own levels. "third level again" shows that a
    // level can be entered afresh after a failure at the same depth.
    EXPECT_EQ(记下的(), QStringList({"outer before", "second level", "third level again", "outer after"}));
}

TEST_F(DbTest, AnOuterTransactionThatFailsUndoesTheNestedOnesThatSucceeded)
{
    EXPECT_THROW(事务([] {
                     记下("outer");
                     写事务([] {
                         记下("second level");
                         事务([] { 记下("third level"); });
                     });
                     // By now both nested transactions have ended successfully, yet their rows
                     // depend on the outer one and go with it.
                     throw std::runtime_error("outer");
                 }),
                 std::runtime_error);
    EXPECT_EQ(记下的(), QStringList());
}

TEST_F(DbTest, AnOuterWriteTransactionHoldsTheWriteLockFromItsStartThroughNestedOnes)
{
    // An outer transaction that failed in its work or at its commit leaves none of ours open.
    执行("PRAGMA foreign_keys = ON");
    执行("CREATE TABLE [子] ([记录ID] INTEGER REFERENCES [记录] ([ID]) DEFERRABLE INITIALLY DEFERRED)");
    EXPECT_THROW(事务([] { 事务([] { 执行("INSERT INTO [子] ([记录ID]) VALUES (99)"); }); }), 数据库错误);
    EXPECT_THROW(写事务([] { 事务([] { throw std::runtime_error("stop"); }); }), std::runtime_error);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [子]").toInt(), 0);
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(数据库文件);
        // Without a waiting time a locked write fails at once, instead of holding up the test
        // while the lock belongs to its own thread.
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        const QString write = "INSERT INTO [记录] ([名称]) VALUES ('other')";
        写事务([&] {
            // The outer work has written nothing yet, so this refusal shows that the lock is taken
            // at the start and not at the first write.
            EXPECT_FALSE(q.exec(write));
            事务([] { 记下("inner"); });
            EXPECT_FALSE(q.exec(write));
            EXPECT_THROW(事务([] { throw std::runtime_error("inner"); }), std::runtime_error);
            // Rolling back the inner transaction must not release the outer one's lock.
            EXPECT_FALSE(q.exec(write));
        });
        // The same statement goes through once the outer transaction has ended, so the lock alone
        // caused the refusals.
        EXPECT_TRUE(q.exec(write)) << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    EXPECT_EQ(记下的(), QStringList({"inner", "other"}));
}

TEST_F(DbTest, IdentityBinaryMoneyAndErrors)
{
    const qint64 first = 插入取标识("INSERT INTO [记录] ([名称]) VALUES (?)", {"a"});
    const qint64 second = 插入取标识("INSERT INTO [记录] ([名称]) VALUES (?)", {"b"});
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(读取值("SELECT [名称] FROM [记录] WHERE [ID] = ?", {second}).toString(), QStringLiteral("b"));

    QByteArray bytes(70000, '\0');
    // Random bytes contain zeros and sequences that are no text, so a detour through a string
    // would be noticed. 70000 bytes is also more than 64 KiB.
    for (auto& b : bytes) b = char(QRandomGenerator::global()->bounded(256));
    写入二进制("UPDATE [记录] SET [内容] = ? WHERE [ID] = ?", bytes, {first});
    EXPECT_EQ(读取二进制("SELECT [内容] FROM [记录] WHERE [ID] = ?", {first}), bytes);

    // The amount has four decimals and must come back from the NUMERIC column with the same
    // digits.
    执行("UPDATE [记录] SET [金额] = ? WHERE [ID] = ?", {金额::解析("1234567.8912")->参数(), second});
    EXPECT_EQ(金额::从数据库(读取值("SELECT [金额] FROM [记录] WHERE [ID] = ?", {second})).文本(),
              QStringLiteral("1234567.8912"));

    // Quotes in a value are data, not SQL.
    执行("INSERT INTO [记录] ([名称]) VALUES (?)", {"x'); DROP TABLE [记录]; --"});
    // Two rows from the start of the test and this one make 3; the table still exists and holds
    // the text as a plain value.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [记录]").toInt(), 3);

    try {
        读取行("SELECT [没有] FROM [记录]");
        FAIL() << "no error";
    } catch (const 数据库错误& e) {
        EXPECT_TRUE(e.描述.contains(QStringLiteral("没有"))) << e.描述.toStdString();
    }
    // No row is not an error: 读取首行 gives an empty optional, 读取值 an invalid variant.
    EXPECT_FALSE(读取首行("SELECT [ID] FROM [记录] WHERE [ID] = -1").has_value());
    EXPECT_FALSE(读取值("SELECT [ID] FROM [记录] WHERE [ID] = -1").isValid());
}

TEST_F(DbTest, APreparedStatementRunAgainStoresEachRunsOwnValues)
{
    // Runs that repeat, change, empty and null values one after the other, as a loop of updates
    // does: a value kept from the run before must be the same value, nothing more.
    const QDateTime local(QDate(2026, 3, 9), QTime(8, 0));
    // The same moment an hour further east: 08:00 becomes 09:00. QDateTime's == compares moments
    // and calls the two equal, so equality of values is not enough to decide that a bound text can
    // be kept.
    const QDateTime elsewhere = local.toOffsetFromUtc(local.offsetFromUtc() + 3600);
    const QVariant money = 金额::解析("12.5")->参数();
    struct Case {
        const char* 名称;
        QVariant 日期, 金额;
        const char* 存日期;
        const char* 存金额;
    };
    const Case cases[] = {
        {"a", QDate(2026, 3, 9), money, "2026-03-09 00:00:00", "12.5"},
        {"a", QDate(2026, 3, 9), money, "2026-03-09 00:00:00", "12.5"},
        {"b", QDate(2026, 3, 10), money, "2026-03-10 00:00:00", "12.5"},
        {"b", 空值, 空值, nullptr, nullptr},
        {"", QDate(2026, 3, 10), 金额::解析("0.01")->参数(), "2026-03-10 00:00:00", "0.01"},
        {"c", local, money, "2026-03-09 08:00:00", "12.5"},
        // The same moment in another zone is another text.
        {"c", elsewhere, money, "2026-03-09 09:00:00", "12.5"},
    };
    {
        预备语句 insert(QStringLiteral("INSERT INTO [记录] ([名称], [日期], [金额]) VALUES (?, ?, ?)"));
        // The first two cases are identical and the later ones change some of the values, so a
        // single statement goes through both kept and newly bound parameters.
        for (const Case& c : cases) insert.执行({QString::fromUtf8(c.名称), c.日期, c.金额});
    }
    const auto rows = 读取行("SELECT [名称], [日期], [金额] FROM [记录] ORDER BY [ID]");
    ASSERT_EQ(rows.size(), std::size(cases));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].value(0).toString(), QString::fromUtf8(c.名称));
        // A null pointer in the case means that NULL is expected, which keeps it apart from an
        // empty text.
        EXPECT_EQ(rows[i].value(1).isNull(), c.存日期 == nullptr);
        if (c.存日期) {
            EXPECT_EQ(rows[i].value(1).toString(), QString::fromUtf8(c.存日期));
        }
        EXPECT_EQ(rows[i].value(2).isNull(), c.存金额 == nullptr);
        if (c.存金额) {
            // Compared as amounts and not as text, so the form in which the column holds the
            // number does not matter.
            EXPECT_EQ(金额::从数据库(rows[i].value(2)), *金额::解析(c.存金额));
        }
    }
}

TEST_F(DbTest, AKeptStatementRunsAgainWithItsValuesAndFollowsTheConnection)
{
    for (const char* n : {"a", "b", "c"}) 执行("INSERT INTO [记录] ([名称]) VALUES (?)", {QString::fromUtf8(n)});
    const QString sql = QStringLiteral("SELECT [名称] FROM [记录] WHERE [名称] >= ? ORDER BY [名称]");
    常备语句 kept;
    const auto names = [&](const QString& from, const QString& text) {
        QStringList out;
        // The row reader lives only as long as the loop, so one run has let go of the statement
        // before the next call starts.
        for (逐行查询 q = kept.查询(text, {from}); q.下一行();) out << q.值(0).toString();
        return out;
    };
    EXPECT_EQ(names("a", sql), QStringList({"a", "b", "c"}));
    EXPECT_EQ(names("b", sql), QStringList({"b", "c"}));
    EXPECT_EQ(names("b", QStringLiteral("SELECT COUNT(*) FROM [记录] WHERE [名称] < ?")), QStringList({"1"})) << "another text";

    {
        // A run while another one's rows are being read reads its own rows.
        逐行查询 outer = kept.查询(sql, {"a"});
        ASSERT_TRUE(outer.下一行());
        // The same kept statement is asked again while outer is on its first row. Resetting it for
        // the new run would make outer lose its place, and the rest checked below would not be b
        // and c.
        EXPECT_EQ(names("c", sql), QStringList({"c"}));
        QStringList rest;
        while (outer.下一行()) rest << outer.值(0).toString();
        EXPECT_EQ(rest, QStringList({"b", "c"}));
    }

    {
        // Left after its first row: the next run reads from the first row again.
        逐行查询 left = kept.查询(sql, {"a"});
        ASSERT_TRUE(left.下一行());
    }
    {
        // Past its last row it stays there, as a query run once does.
        逐行查询 last = kept.查询(sql, {"c"}), once(sql, {"c"});
        for (逐行查询* q : {&last, &once}) {
            ASSERT_TRUE(q->下一行());
            EXPECT_FALSE(q->下一行());
            EXPECT_FALSE(q->下一行()) << "not run again";
        }
    }
    EXPECT_EQ(names("a", sql), QStringList({"a", "b", "c"}));

    // A row that cannot be read stops the reading with the words a query run once gives, after
    // the rows before it; the statement runs again afterwards.
    const QString failing = QStringLiteral("SELECT CASE WHEN [名称] = 'c' THEN YEAR([名称]) ELSE [名称] END FROM [记录] "
                                           "WHERE [名称] >= ?");
    // Returns the error's text, or an empty one if nothing failed, and leaves in read the rows
    // that came before. run() is called inside the try, so a failure to start counts like one
    // while reading.
    const auto failure = [](const std::function<逐行查询()>& run, QStringList& read) {
        try {
            for (逐行查询 q = run(); q.下一行();) read << q.值(0).toString();
        } catch (const 数据库错误& e) {
            return 号描述文本(e);
        }
        return QString();
    };
    QStringList once, keptRows;
    const QString words = failure([&] { return 逐行查询(failing, {"a"}); }, once);
    EXPECT_TRUE(words.contains(QStringLiteral("not a date"))) << words.toStdString();
    // Rows a and b take the ELSE branch; c reaches YEAR('c') and fails there, after two rows have
    // been delivered.
    EXPECT_EQ(once, QStringList({"a", "b"}));
    EXPECT_EQ(failure([&] { return kept.查询(failing, {"a"}); }, keptRows), words);
    EXPECT_EQ(keptRows, once);
    EXPECT_THROW(names("a", failing), 数据库错误);
    // The failure in the middle of the rows must not stay with the kept object.
    EXPECT_EQ(names("a", sql), QStringList({"a", "b", "c"}));

    // A statement that fails is reported, and prepared again once it can run.
    执行("DROP TABLE [记录]");
    // The statement was prepared while the table existed, so running it now has to give an error
    // and not rows from before.
    EXPECT_THROW(names("a", sql), 数据库错误);
    执行("CREATE TABLE [记录] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT NOT NULL)");
    执行("INSERT INTO [记录] ([名称]) VALUES ('d')");
    // The text is unchanged but the table is a new one; the kept object must prepare again by
    // itself.
    EXPECT_EQ(names("a", sql), QStringList({"d"}));

    // The connection opened anew, on another file: its rows.
    const QString other = 临时目录.filePath(QStringLiteral("other.db"));
    ASSERT_TRUE(建立SQLite数据库(other, false).isEmpty());
    ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + other));
    执行("CREATE TABLE [记录] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT NOT NULL)");
    执行("INSERT INTO [记录] ([名称]) VALUES ('e')");
    // Opening the other file replaced the current connection, and kept was not told. Getting "e"
    // and not "d" shows that it checks which connection it runs on.
    EXPECT_EQ(names("a", sql), QStringList({"e"}));
}

TEST_F(DbTest, APreparedStatementStoresReadsAndFailsAsAStatementRunOnceDoes)
{
    // Each value written by a statement run once and by a prepared one, then read back by both:
    // the same stored type and value, and the same value read.
    const QVariant values[] = {7, qint64(1) << 40, 2.5, true, QStringLiteral("停车场 😀"), QString(""), 空值, QString(QChar(0xD800)),
                               QStringLiteral("\uFEFFA"),
                               QByteArray("\0\x01\xff", 3), QDate(2026, 3, 9), QDateTime(QDate(2026, 3, 9), QTime(8, 0)),
                               金额::解析("12.3456")->参数()};
    // [值] has no declared type, so SQLite converts nothing and TYPEOF tells how each value was
    // really bound.
    执行("CREATE TABLE [值] ([方式] TEXT, [序] INTEGER, [值])");
    const QString insert = QStringLiteral("INSERT INTO [值] ([方式], [序], [值]) VALUES (?, ?, ?)");
    const QString select = QStringLiteral("SELECT [值], TYPEOF([值]) FROM [值] WHERE [方式] = ? ORDER BY [序]");
    {
        预备语句 prepared(insert);
        for (int i = 0; i < int(std::size(values)); ++i) {
            // The same value under the same 序 in both ways, so that rows with equal index can be
            // compared.
            执行(insert, {"一次", i, values[i]});
            prepared.执行({"预备", i, values[i]});
        }
    }
    // The reference for what follows: written and read by statements run once.
    const auto once = 读取行(select, {"一次"});
    ASSERT_EQ(once.size(), qsizetype(std::size(values)));
    预备语句 read(select);
    常备语句 kept;
    // Both sets of rows are read by the prepared and by the kept statement, so a difference in
    // writing and one in reading both show.
    for (const char* way : {"一次", "预备"}) {
        SCOPED_TRACE(way);
        const auto rows = read.读取({way});
        QList<QVariantList> keptRows;
        for (逐行查询 q = kept.查询(select, {way}); q.下一行();) keptRows.append({q.值(0), q.值(1)});
        ASSERT_EQ(rows.size(), once.size());
        ASSERT_EQ(keptRows.size(), once.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            for (const QVariantList& row : {QVariantList{rows[i].value(0), rows[i].value(1)}, keptRows[i]}) {
                EXPECT_EQ(row[1].toString(), once[i].value(1).toString());
                // QVariant's == converts between number types, so an int could pass for an equal
                // double; the type is compared separately.
                EXPECT_EQ(row[0].metaType(), once[i].value(0).metaType());
                EXPECT_EQ(row[0], once[i].value(0));
                EXPECT_EQ(row[0].isNull(), once[i].value(0).isNull());
            }
        }
    }

    // Stored bytes that are no UTF-8 read as the driver reads them.
    const QString bytes = QStringLiteral("SELECT CAST(X'41FF42E4B8ADC0AF' AS TEXT) WHERE ? = 1");
    // WHERE ? = 1 only gives the statement a parameter to bind. What 读取值 returns for the same text
    // is taken as the driver's reading.
    逐行查询 q = kept.查询(bytes, {1});
    ASSERT_TRUE(q.下一行());
    EXPECT_EQ(q.值(0), 读取值(bytes, {1}));
    // q is still on the kept statement's first row; assigning another query to it ends that
    // reading.
    q = 逐行查询(QStringLiteral("SELECT 1"));

    // A refused write: the same number and words, and the statement runs again afterwards.
    执行("CREATE TRIGGER [拒绝] BEFORE INSERT ON [值] WHEN NEW.[序] < 0 BEGIN SELECT RAISE(ABORT, '拒绝写入'); END");
    const auto failure = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const 数据库错误& e) {
            return 号描述文本(e);
        }
        return QString();
    };
    预备语句 prepared(insert);
    const QString refused = failure([&] { 执行(insert, {"一次", -1, 0}); });
    EXPECT_TRUE(refused.contains(QStringLiteral("拒绝写入"))) << refused.toStdString();
    // The trigger refuses on both paths, and number and words must agree, so a caller can show the
    // same message for either.
    EXPECT_EQ(failure([&] { prepared.执行({"预备", -1, 0}); }), refused);
    // The return value is the number of rows written, and getting 1 shows that the refused run
    // left nothing behind in the statement.
    EXPECT_EQ(prepared.执行({"预备", 100, 0}), 1);
    预备语句 fresh(insert);
    // Two values for three placeholders: the prepared statement must answer the wrong count as a
    // statement run once does.
    EXPECT_EQ(failure([&] { fresh.执行({"预备", 1}); }), failure([&] { 执行(insert, {"一次", 1}); }));

    // Once the connection it was prepared on is closed, it fails instead of running.
    const QString text = 当前连接字符串();
    // Closed while prepared and read still exist; both must notice this at their next use.
    关闭数据库连接();
    EXPECT_FALSE(failure([&] { prepared.执行({"预备", 101, 0}); }).isEmpty());
    EXPECT_FALSE(failure([&] { read.读取({"预备"}); }).isEmpty());
    ASSERT_TRUE(打开数据库连接(text));
    // Reopening the file shows that the run refused in between wrote nothing.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [值] WHERE [序] = 101").toInt(), 0);
}

TEST_F(DbTest, TextsThatRepeatDownTheRowsReadAsStoredThroughAKeptStatement)
{
    // More distinct texts than a column keeps, texts of one length that differ in one byte, a
    // long one, two of one length that are no UTF-8, numbers and NULL, each coming back again and again.
    执行("CREATE TABLE [文] ([序] INTEGER, [值])");
    const QString longText = QString(70, QChar(u'长'));
    // More than one length in bytes occurs twice or more: the last text, with its full-width
    // digit, takes six bytes in UTF-8, just as "202501" does.
    const QStringList texts = {"TC01", "TC02", "TC03", "202501", "202502", "车库一", "车库二", longText, "", "TC0１"};
    int n = 0;
    for (int round = 0; round < 3; ++round)
        for (const QString& t : texts) 执行("INSERT INTO [文] ([序], [值]) VALUES (?, ?)", {n++, t});
    for (int round = 0; round < 3; ++round) {
        执行("INSERT INTO [文] ([序], [值]) VALUES (?, CAST(X'41FF42' AS TEXT))", {n++});
        执行("INSERT INTO [文] ([序], [值]) VALUES (?, CAST(X'41FF43' AS TEXT))", {n++});
        执行("INSERT INTO [文] ([序], [值]) VALUES (?, 12)", {n++});
        执行("INSERT INTO [文] ([序], [值]) VALUES (?, NULL)", {n++});
    }
    const QString select = QStringLiteral("SELECT [值] FROM [文] WHERE [序] >= ? ORDER BY [序]");
    const auto stored = 读取行(select, {0});
    // Three rounds of ten texts and three of four special values make 42 rows, numbered from 0 to
    // 41.
    ASSERT_EQ(stored.size(), n);
    常备语句 kept;
    // The second run meets whatever the kept statement retained from the first, and must still
    // read the stored values.
    for (int run = 0; run < 2; ++run) {
        int i = 0;
        for (逐行查询 q = kept.查询(select, {0}); q.下一行(); ++i) {
            SCOPED_TRACE(i);
            // Stops before stored[i] would be read past its end, should the kept statement deliver
            // too many rows.
            ASSERT_LT(i, n);
            EXPECT_EQ(q.值(0), stored[i].value(0));
            EXPECT_EQ(q.文本(0), 取文本(stored[i].value(0)));
            // A null QString equals an empty one, so the line above cannot tell NULL from ""; this
            // one does.
            EXPECT_EQ(q.文本(0).isNull(), stored[i].value(0).isNull());
        }
        EXPECT_EQ(i, n);
    }
}

TEST_F(DbTest, APreparedStatementWhoseBindFailedBindsAgainAtItsNextRun)
{
    // Texts longer than 100 bytes cannot be bound on this connection.
    const QVariant h = 数据库连接().driver()->handle();
    // The cast below is valid only if the variant really holds this pointer type, so the test
    // stops here otherwise.
    ASSERT_STREQ(h.typeName(), "sqlite3*");
    // SQLite refuses to bind a text over this limit. The 200 ASCII characters of tooLong take 200
    // bytes, while the names and dates used here stay below 100.
    sqlite3_limit(*static_cast<sqlite3* const*>(h.constData()), SQLITE_LIMIT_LENGTH, 100);
    const QString tooLong(200, u'x');
    预备语句 insert(QStringLiteral("INSERT INTO [记录] ([名称], [日期]) VALUES (?, ?)"));
    const auto names = [] {
        QStringList out;
        for (const QSqlRecord& r : 读取行("SELECT [名称] FROM [记录] ORDER BY [ID]")) out << (r.isNull(0) ? "NULL" : r.value(0).toString());
        return out;
    };

    EXPECT_EQ(insert.执行({"a", QDate(2026, 3, 9)}), 1);
    EXPECT_THROW(insert.执行({tooLong, QDate(2026, 3, 9)}), 数据库错误);
    // If the failed value had been noted as bound, this run would skip the binding and store a row
    // without it.
    EXPECT_THROW(insert.执行({tooLong, QDate(2026, 3, 9)}), 数据库错误) << "the same value again";
    // "a" was the last name bound successfully, but the failure came in between, so it has to be
    // bound once more.
    EXPECT_EQ(insert.执行({"a", QDate(2026, 3, 9)}), 1) << "the value bound before the failure";
    // Here the first value binds and the second fails, which leaves the parameters half renewed
    // for the next run.
    EXPECT_THROW(insert.执行({"b", tooLong}), 数据库错误);
    EXPECT_EQ(insert.执行({"b", QDate(2026, 3, 10)}), 1);
    EXPECT_EQ(names(), (QStringList{"a", "a", "b"}));
    // SQLite stores a parameter without a value as NULL, so a date left unbound after the failure
    // would show up here.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [记录] WHERE [日期] IS NULL").toInt(), 0);
}

TEST_F(DbTest, RowsReadAgainAfterAnotherClientChangedTheColumnsCarryTheNewColumns)
{
    执行("CREATE TABLE [表] ([a] TEXT, [b] TEXT, [c] TEXT)");
    执行("INSERT INTO [表] VALUES ('A', 'B', 'C')");
    // The * is resolved to columns when the statement is prepared, so it can go out of date while
    // the statement is kept.
    预备语句 all(QStringLiteral("SELECT * FROM [表] WHERE [a] = ?"));
    常备语句 kept;
    const auto read = [&] {
        QStringList out;
        for (const QSqlRecord& r : all.读取({"A"}))
            for (int i = 0; i < r.count(); ++i) out << r.fieldName(i) + '=' + r.value(i).toString();
        QStringList keptValues;
        // The column count is not asked for: an index past the last column gives an invalid value,
        // which ends the loop.
        for (逐行查询 q = kept.查询(QStringLiteral("SELECT * FROM [表] WHERE [a] = ?"), {"A"}); q.下一行();)
            for (int i = 0; q.值(i).isValid(); ++i) keptValues << q.值(i).toString();
        return out.join(' ') + " | " + keptValues.join(' ');
    };
    EXPECT_EQ(read(), "a=A b=B c=C | A B C");
    ASSERT_TRUE(另一客户端({"ALTER TABLE [表] DROP COLUMN [b]", "ALTER TABLE [表] ADD COLUMN [d] TEXT",
                           "UPDATE [表] SET [d] = 'D'"}));
    // One column went and one came, so there are still three. Comparing the number of columns
    // alone would miss the change and could label the value of d with an old name.
    EXPECT_EQ(read(), "a=A c=C d=D | A C D");
    // Read once more, because the first run after the change and the ones following it may take
    // different paths.
    EXPECT_EQ(read(), "a=A c=C d=D | A C D");
}
