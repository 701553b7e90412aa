#include "common/Connection.h"
#include "common/Db.h"
#include "platform/Settings.h"
#include "tests/support/Fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {
// Splits an ODBC connection text at top-level ";" honouring {…} quoting with "}}" escapes.
QMap<QString, QString> 解析ODBC(const QString& s)
{
    QMap<QString, QString> out;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype eq = s.indexOf('=', i);
        if (eq < 0) break;
        const QString key = s.mid(i, eq - i).toUpper();
        i = eq + 1;
        QString value;
        if (i < s.size() && s[i] == '{') {
            ++i;
            while (i < s.size()) {
                if (s[i] == '}') {
                    if (i + 1 < s.size() && s[i + 1] == '}') { value += '}'; i += 2; continue; }
                    ++i;
                    break;
                }
                value += s[i++];
            }
        } else {
            while (i < s.size() && s[i] != ';') value += s[i++];
        }
        if (i < s.size() && s[i] == ';') ++i;
        EXPECT_FALSE(out.contains(key)) << "key twice: " << key.toStdString();
        out[key] = value;
    }
    return out;
}
}  // namespace

TEST(ConnectionStringTest, OleDbFormsParseWithQuotesSpacingAndKeyCase)
{
    struct Case { QString text; QString server, database, user, password; };
    const Case cases[] = {
        {"Provider=SQLOLEDB.1;Password=pw;Persist Security Info=False;User ID=sa;Initial Catalog='Parking';Data Source='srv01'",
         "srv01", "Parking", "sa", "pw"},
        {"  provider = sqloledb.1 ; PASSWORD = p w ;user id=Sa ;initial catalog = 'my db' ; DATA SOURCE='host,1433' ",
         "host,1433", "my db", "Sa", "p w"},
        {"Provider=SQLOLEDB;Data Source=srv\\INST;Initial Catalog=\"WY\";User ID='o''neil';Password=\"a;b\"\"c\"",
         "srv\\INST", "WY", "o'neil", "a;b\"c"},
    };
    for (const auto& c : cases) {
        const auto p = 解析连接字符串(c.text);
        ASSERT_TRUE(p) << c.text.toStdString();
        EXPECT_EQ(p->引擎, 连接参数::SQLServer);
        EXPECT_EQ(p->服务器, c.server);
        EXPECT_EQ(p->数据库, c.database);
        EXPECT_EQ(p->用户, c.user);
        EXPECT_EQ(p->密码, c.password);
    }
}

TEST(ConnectionStringTest, SqliteFormAndUnusableTexts)
{
    const auto p = 解析连接字符串("Provider=SQLite;Data Source=/tmp/a b/停车.db");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->引擎, 连接参数::SQLite);
    EXPECT_EQ(p->服务器, QStringLiteral("/tmp/a b/停车.db"));

    for (const QString& bad : {QString(), QStringLiteral("Data Source=x"), QStringLiteral("Provider=Jet.OLEDB;Data Source=x"),
                              QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=db"), QStringLiteral("Provider=SQLite")}) {
        QString why;
        EXPECT_FALSE(解析连接字符串(bad, &why)) << bad.toStdString();
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST(ConnectionStringTest, BuiltStringKeepsTheGivenFormAndReadsBackAnyValue)
{
    EXPECT_EQ(构造连接字符串("srv", "sa", "pw", "WYGL"),
              QStringLiteral("Provider=SQLOLEDB.1;Password=pw;Persist Security Info=False;User ID=sa;"
                             "Initial Catalog='WYGL';Data Source='srv'"));
    for (const QString& pw : {QStringLiteral("a;b"), QStringLiteral("it's"), QStringLiteral("x}y"), QStringLiteral(" lead"),
                             QStringLiteral("\"q\""), QStringLiteral("密码;User ID=evil")}) {
        const auto p = 解析连接字符串(构造连接字符串("s'v", pw, pw, "d;b"));
        ASSERT_TRUE(p) << pw.toStdString();
        EXPECT_EQ(p->密码, pw);
        EXPECT_EQ(p->用户, pw);
        EXPECT_EQ(p->服务器, QStringLiteral("s'v"));
        EXPECT_EQ(p->数据库, QStringLiteral("d;b"));
    }
}

TEST(ConnectionStringTest, OdbcTextCannotBeChangedByAValue)
{
    连接参数 p;
    p.服务器 = "db.example,1444";
    p.数据库 = "WY;DRIVER={x}";
    p.用户 = "sa}";
    p.密码 = "p;w}d';PWD=other";
    const auto keys = 解析ODBC(ODBC连接文本(p));
    EXPECT_EQ(keys.value("DRIVER"), QStringLiteral("FreeTDS"));
    EXPECT_EQ(keys.value("SERVER"), QStringLiteral("db.example"));
    EXPECT_EQ(keys.value("PORT"), QStringLiteral("1444"));
    EXPECT_EQ(keys.value("DATABASE"), p.数据库);
    EXPECT_EQ(keys.value("UID"), p.用户);
    EXPECT_EQ(keys.value("PWD"), p.密码);
    EXPECT_EQ(keys.value("CLIENTCHARSET"), QStringLiteral("UTF-8"));
    EXPECT_EQ(keys.value("TDS_VERSION"), QStringLiteral("7.4"));
}

class OpenConnectionTest : public 数据库测试 {};

TEST_F(OpenConnectionTest, AMissingSqliteFileShowsTheFailureAndLeavesAnUnopenedConnection)
{
    消息.消息列表.clear();
    连接字符串 = QStringLiteral("Provider=SQLite;Data Source=") + 临时目录.filePath("none.db");
    EXPECT_FALSE(打开数据库连接());
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith(QStringLiteral("错误信息：")));
    EXPECT_TRUE(消息.消息列表[0].文本.contains("none.db"));
    EXPECT_EQ(消息.消息列表[0].标题, QStringLiteral("信息文本"));
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_TRUE(数据库连接().isValid());
    EXPECT_FALSE(数据库连接().isOpen());
    EXPECT_FALSE(QFileInfo::exists(临时目录.filePath("none.db")));
    EXPECT_THROW(读取值("SELECT 1"), 数据库错误);

    连接字符串 = QStringLiteral("Provider=SQLite;Data Source=") + 数据库文件;
    EXPECT_TRUE(打开数据库连接());
    EXPECT_EQ(读取值("SELECT 1").toInt(), 1);
}

TEST_F(OpenConnectionTest, ARefusedSqlServerNeverShowsThePassword)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();  // nothing listens there now

    const QString password = QStringLiteral("S3cr;et}pw");
    连接字符串 = 构造连接字符串(QStringLiteral("127.0.0.1,%1").arg(port), "sa", password, "WYGL");
    消息.消息列表.clear();
    EXPECT_FALSE(打开数据库连接());
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith(QStringLiteral("错误信息：")));
    EXPECT_FALSE(消息.消息列表[0].文本.contains(password));
    EXPECT_FALSE(消息.消息列表[0].文本.contains("S3cr"));
    EXPECT_FALSE(数据库连接().isOpen());
}

TEST_F(OpenConnectionTest, WithoutSettingsTheEmbeddedDefaultIsCreatedWithDemoData)
{
    const QString file = 内置数据库文件();
    QFile::remove(file);
    const QString text = 按设置构造连接字符串();
    EXPECT_EQ(text, QStringLiteral("Provider=SQLite;Data Source=") + file);
    ASSERT_TRUE(QFileInfo::exists(file));
    连接字符串 = text;
    ASSERT_TRUE(打开数据库连接());
    EXPECT_EQ(读取值("SELECT [姓名] FROM [员工档案] WHERE [工号] = ?", {"1001"}).toString(), QStringLiteral("张敏"));
    关闭数据库连接();
    QFile::remove(file);

    SaveSetting("Orlentis2011", "DBConfig", "Svr", "srv");
    SaveSetting("Orlentis2011", "DBConfig", "DBname", "WYGL");
    EXPECT_EQ(按设置构造连接字符串(), 构造连接字符串("srv", "", "", "WYGL"));
    EXPECT_FALSE(QFileInfo::exists(file));
}
