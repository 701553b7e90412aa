/*
 * Compares the built-in SQLite and SQL Server scripts as text, then tries the schema and the demo
 * data on real SQLite files. The scripts are cut into statements, tables are reduced to sets of
 * column names and indexes to single-line text, and the two sides must be equal apart from the
 * partial indexes that SQLite alone has. Column types are not part of the comparison.
 */
#include "common/Connection.h"
#include "common/Db.h"
#include "common/Schema.h"
#include "tests/support/Fixture.h"

#include <QRegularExpression>
#include <map>
#include <set>

namespace {
// Table name -> column names, read from the CREATE TABLE statements of a script.
std::map<QString, std::set<QString>> 表和列(const QString& script)
{
    std::map<QString, std::set<QString>> out;
    // The dot also matches line breaks, so the body may span many lines. The greedy group runs to
    // the last closing bracket, which keeps brackets inside the body, such as those of a type's
    // length, from ending it early.
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE \\[([^\\]]+)\\]\\s*\\((.*)\\)\\s*$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // Only a line that begins with a bracketed name counts as a column, so the script must put
    // each column on its own line. A table constraint that starts with a keyword is passed over.
    static const QRegularExpression column(QStringLiteral("^\\s*\\[([^\\]]+)\\]"));
    for (const QString& s : 拆分脚本(script)) {
        const auto m = create.match(s);
        if (!m.hasMatch()) continue;
        auto& cols = out[m.captured(1)];
        for (const QString& line : m.captured(2).split('\n')) {
            const auto c = column.match(line);
            if (c.hasMatch()) cols.insert(c.captured(1));
        }
    }
    return out;
}

// The CREATE INDEX (or CREATE UNIQUE INDEX) statements of a script, as written.
QStringList 索引(const QString& script, const char* kind = "CREATE INDEX ")
{
    QStringList out;
    // Whitespace is folded, so a statement may be wrapped differently in the two scripts. A unique
    // index does not begin with the default prefix, so the two kinds are never counted twice.
    for (const QString& s : 拆分脚本(script))
        if (s.startsWith(QLatin1String(kind))) out << s.simplified();
    return out;
}
QStringList 唯一索引(const QString& script) { return 索引(script, "CREATE UNIQUE INDEX "); }
}  // namespace

TEST(SchemaTest, BothEnginesHaveTheSameTablesAndColumns)
{
    const auto sqlite = 表和列(内置脚本("sqlite.sql"));
    const auto sqlserver = 表和列(内置脚本("sqlserver.sql"));
    // Two empty maps would be equal too; the lower bound makes sure the scripts were really read.
    EXPECT_GE(sqlite.size(), 11u);
    EXPECT_EQ(sqlite, sqlserver);
    // SQLite's receivable indexes leave out the rows of the other kind of payer; SQL Server keeps
    // whole indexes, since a filtered one refuses writes from sessions without its SET options.
    QStringList sqliteIndexes = 索引(内置脚本("sqlite.sql"));
    static const QRegularExpression partial(QStringLiteral(" WHERE \\[(\\w+)\\] IS NOT NULL$"));
    // Only the condition is cut off. The index itself must exist in both scripts, with the same
    // name, columns and position.
    for (QString& s : sqliteIndexes) s.remove(partial);
    EXPECT_EQ(sqliteIndexes, 索引(内置脚本("sqlserver.sql")));
    // A key unique among the live rows (Sc 0) or the current rows (终止日期 NULL) only is SQLite's
    // alone, for the same reason.
    QStringList sqliteUnique = 唯一索引(内置脚本("sqlite.sql"));
    static const QRegularExpression live(QStringLiteral(" WHERE (\\[Sc\\] = 0|\\[终止日期\\] IS NULL)$"));
    // Here the whole index is dropped, since SQL Server has no counterpart. Cutting only the
    // condition would leave an index the other list lacks.
    sqliteUnique.removeIf([](const QString& s) { return live.match(s).hasMatch(); });
    EXPECT_EQ(sqliteUnique, 唯一索引(内置脚本("sqlserver.sql")));
    // If every statement is a table or one of the two index kinds, the counts add up; anything
    // else would escape the comparisons above.
    EXPECT_EQ(拆分脚本(内置脚本("sqlite.sql")).size(),
              sqlite.size() + 索引(内置脚本("sqlite.sql")).size() + 唯一索引(内置脚本("sqlite.sql")).size())
        << "a statement that is not a CREATE TABLE or CREATE INDEX";
}

TEST(SchemaTest, ScriptSplittingSkipsCommentsAndKeepsStatementsWhole)
{
    // The semicolon inside the comment must not end a statement, and the last statement counts
    // even without one.
    EXPECT_EQ(拆分脚本("-- note;\nCREATE TABLE a (\n  x int\n);\n\nINSERT INTO a VALUES (1);\nSELECT 1"),
              (QStringList{"CREATE TABLE a (\n  x int\n)", "INSERT INTO a VALUES (1)", "SELECT 1"}));
}

class DemoDataTest : public 数据库测试 {};

TEST_F(DemoDataTest, DemoDatabaseHoldsTheOrganisationToTryTheProgramWith)
{
    const QString file = 临时目录.filePath("demo.db");
    ASSERT_EQ(建立SQLite数据库(file, true), QString());
    // The function returns an error text, and an empty text means success.
    EXPECT_FALSE(建立SQLite数据库(file, true).isEmpty()) << "an existing file is never overwritten";
    ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + file));
    auto positions = [](const char* user) {
        return 读取值("SELECT COUNT(*) FROM [岗位员工new] p JOIN [员工档案] e ON p.[员工代号] = e.[工号] "
                      "WHERE p.[员工代号] = ? AND p.[离岗日期] IS NULL AND e.[离职日期] IS NULL",
                      {user})
            .toInt();
    };
    EXPECT_EQ(positions("1001"), 2);
    EXPECT_EQ(positions("1002"), 1);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [设置管理处]").toInt(), 2);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车库名] g JOIN [设置管理处] o ON g.[管理处] = o.[GYD_DH] "
                     "JOIN [SETUPSFXM] f ON g.[收费项目] = f.[DH] WHERE f.[收费类别] = '停车收费' AND g.[Sc] = 0")
                  .toInt(),
              2)
        << "each office has a garage with a parking fee item";

    // The login fields are shared state that the department lookup may depend on, so they are set
    // before the call. The result is left in the global 员工授权部门表.
    登录信息.工号 = "1002";
    登录信息.职能部门编号 = "D01";
    读取员工授权部门(登录信息.工号);
    ASSERT_EQ(员工授权部门表.size(), 2);
    EXPECT_EQ(员工授权部门表[1].GYD_Name, QStringLiteral("滨江广场"));
}

TEST_F(数据库测试, TheSQLiteSchemaKeepsOneCurrentRowPerItemOfARegistration)
{
    // A row is current while its end date is NULL. The ended TC1 row does not block a current one,
    // and TC1 may also be current for another registration.
    执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [终止日期]) VALUES (1, 'TC1', '2025-01-01 00:00:00')");
    执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号]) VALUES (1, 'TC1'), (1, 'TC2'), (2, 'TC1')");
    EXPECT_THROW(执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号]) VALUES (1, 'TC1')"), 数据库错误);
    // Ending the current row frees the key, so the next insert succeeds. That leaves two ended
    // rows and one current, three in all.
    执行("UPDATE [车位收费项目表] SET [终止日期] = '2026-01-01 00:00:00' WHERE [登记ID] = 1 AND [项目代号] = 'TC1'");
    执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号]) VALUES (1, 'TC1')");
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位收费项目表] WHERE [登记ID] = 1 AND [项目代号] = 'TC1'").toInt(), 3);
}
