/*
 * Follows a connection from its text to an open database: strings are built, parsed and turned
 * into ODBC text, then opened against SQLite files and loopback ports. The ConnectionStringTest
 * cases work on values alone and need no database. Those of OpenConnectionTest start from the
 * fixture's open database and replace that shared connection with their own attempts. They empty
 * 消息 before an attempt that should fail, so that the one message counted afterwards belongs to it.
 * Two local helpers supply outside conditions: a port that counts the connections reaching it, and
 * a folder that refuses new files until the helper is destroyed.
 */
#include "common/Connection.h"
#include "common/Db.h"
#include "common/Schema.h"
#include "platform/Settings.h"
#include "tests/support/Fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <QTemporaryDir>


TEST(ConnectionStringTest, OleDbFormsParseWithQuotesSpacingAndKeyCase)
{
    struct Case { QString text; QString server, database, user, password; };
    // In the second text an unquoted value loses its outer spaces and keeps the inner one, so " p
    // w " gives "p w". In the third a doubled quote inside a quoted value stands for one, and a
    // quoted ";" does not end the value: "a;b""c" reads as a;b"c.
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

    // In order: no text, no provider, an unknown provider, a SQL Server without its data source,
    // and SQLite without a file.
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
    // Joined without quoting, the last value would end the password at its ";" and start a second
    // User ID key. The round trip must return it whole, both as the user and as the password.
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

TEST(ConnectionStringTest, OdbcTextBracesEveryValueAndRefusesWhatBracesCannotCarry)
{
    // The server is split at its comma into SERVER and PORT. Within braces only "}" ends a value,
    // so the ";" and "{" in the database name and password stay part of them.
    连接参数 p;
    p.服务器 = "db.example,1444";
    p.数据库 = "WY;DRIVER={x";
    p.用户 = "sa";
    p.密码 = "p;w'd;PWD=other";
    EXPECT_EQ(ODBC连接文本(p).value_or(""), "DRIVER={FreeTDS};SERVER={db.example};PORT=1444;DATABASE={WY;DRIVER={x};UID={sa};"
                                             "PWD={p;w'd;PWD=other};TDS_Version=7.4;ClientCharset=UTF-8");

    // Each entry names one field by member pointer. The loop spoils just that field in a copy of
    // the valid p, so the reason given must come from it. 99999 fails as a port because 65535 is
    // the highest.
    const struct { QString 连接参数::*field; QString value; const char* why; } refused[] = {
        {&连接参数::数据库, "db};PORT={14333", "数据库名中不能含有“}”或控制字符"},
        {&连接参数::用户, "sa}", "用户名中不能含有“}”或控制字符"},
        {&连接参数::密码, "pw\nx", "密码中不能含有“}”或控制字符"},
        {&连接参数::服务器, "h};SERVER={evil", "数据库服务器中不能含有“}”或控制字符"},
        {&连接参数::服务器, "a,b,c", "数据库服务器的端口号不正确"},
        {&连接参数::服务器, "a,99999", "数据库服务器的端口号不正确"},
    };
    for (const auto& c : refused) {
        连接参数 q = p;
        q.*c.field = c.value;
        QString why;
        EXPECT_FALSE(ODBC连接文本(q, &why)) << c.value.toStdString();
        EXPECT_EQ(why, QString::fromUtf8(c.why)) << c.value.toStdString();
    }
}

class OpenConnectionTest : public 数据库测试 {};

TEST_F(OpenConnectionTest, AMissingSqliteFileShowsTheFailureAndLeavesAnUnopenedConnection)
{
    消息.消息列表.clear();
    EXPECT_FALSE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + 临时目录.filePath("none.db")));
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith(QStringLiteral("错误信息：")));
    EXPECT_TRUE(消息.消息列表[0].文本.contains("none.db"));
    EXPECT_EQ(消息.消息列表[0].标题, QStringLiteral("信息文本"));
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    // The failed attempt has replaced the fixture's connection: a driver is loaded but nothing is
    // open, so a later query throws instead of reading the previous database.
    EXPECT_TRUE(数据库连接().isValid());
    EXPECT_FALSE(数据库连接().isOpen());
    // SQLite by default creates a missing file when it opens one, so a mistyped path must be
    // caught before that happens.
    EXPECT_FALSE(QFileInfo::exists(临时目录.filePath("none.db")));
    EXPECT_THROW(读取值("SELECT 1"), 数据库错误);

    EXPECT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + 数据库文件));
    EXPECT_EQ(读取值("SELECT 1").toInt(), 1);
}

TEST_F(OpenConnectionTest, ARefusedSqlServerNeverShowsThePassword)
{
    // The system picks a free port for the probe; closing the probe leaves a port number on which
    // a connection should find no listener.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();  // nothing listens there now

    const QString password = QStringLiteral("S3cr;et}pw");
    const QString text = 构造连接字符串(QStringLiteral("127.0.0.1,%1").arg(port), "sa", password, "WYGL");
    消息.消息列表.clear();
    EXPECT_FALSE(打开数据库连接(text));
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith(QStringLiteral("错误信息：")));
    EXPECT_FALSE(消息.消息列表[0].文本.contains(password));
    // The part before the ";" is looked for by itself, because a message that cut the password at
    // that character would pass the check above.
    EXPECT_FALSE(消息.消息列表[0].文本.contains("S3cr"));
    EXPECT_FALSE(数据库连接().isOpen());
}

TEST_F(OpenConnectionTest, WithoutSettingsTheEmbeddedDefaultIsCreatedWithDemoData)
{
    const QString file = 内置数据库文件();
    // Removed first, so that the file found below must have been created by 按设置构造连接字符串: building
    // the string has that side effect when no server is configured.
    QFile::remove(file);
    const QString text = 按设置构造连接字符串();
    EXPECT_EQ(text, QStringLiteral("Provider=SQLite;Data Source=") + file);
    ASSERT_TRUE(QFileInfo::exists(file));
    ASSERT_TRUE(打开数据库连接(text));
    EXPECT_EQ(读取值("SELECT [姓名] FROM [员工档案] WHERE [工号] = ?", {"1001"}).toString(), QStringLiteral("张敏"));
    // Closed before its file is deleted, as the fixture's connection is open on it.
    关闭数据库连接();
    QFile::remove(file);

    SaveSetting("Orlentis2011", "DBConfig", "Svr", "srv");
    SaveSetting("Orlentis2011", "DBConfig", "DBname", "WYGL");
    // With a server in the settings the SQL Server form is returned, with empty user and password,
    // and the embedded file must not be created as a side effect.
    EXPECT_EQ(按设置构造连接字符串(), 构造连接字符串("srv", "", "", "WYGL"));
    EXPECT_FALSE(QFileInfo::exists(file));
}

namespace {
// A loopback port that counts the connections it is offered and drops each at once. It runs on
// its own thread: opening a connection blocks the test's thread.
class 监听端口 {
public:
    // The port in the address stays 0, so the system chooses one and getsockname reads it back. If
    // a step fails, 端口_ remains 0 and no thread starts; a test has to check 端口() before relying on
    // the count.
    监听端口()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        端口_ = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                // The 50 ms limit lets the loop look at stop_ regularly. A plain blocking accept
                // would leave the destructor waiting in join for a connection that may not come.
                if (::poll(&p, 1, 50) <= 0) continue;
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) continue;
                // Counted before the close, so a client that sees its connection dropped finds the
                // count already raised.
                ++连接数_;
                ::close(c);
            }
        });
    }
    // The thread is stopped and joined before fd_ is closed; otherwise it could still poll a
    // descriptor number that has been given to something else.
    ~监听端口()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    quint16 端口() const { return 端口_; }
    int 连接数() const { return 连接数_; }

private:
    int fd_ = -1;
    quint16 端口_ = 0;
    // Atomic because the listening thread raises it while the test's thread reads it.
    std::atomic<int> 连接数_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
}  // namespace

// What the driver receives: an injected key would send the login to another port.
TEST_F(OpenConnectionTest, AValueThatWouldAddAKeyIsRefusedBeforeTheDriverConnects)
{
    监听端口 real, injected;
    ASSERT_TRUE(real.端口() && injected.端口());
    const QString server = QStringLiteral("127.0.0.1,%1").arg(real.端口());
    // Placed between braces unchecked, this would give DATABASE={db};PORT={n}, closing the value
    // early and adding a second port. The three texts below try it as database, user and password
    // in turn.
    const QString bad = QStringLiteral("db};PORT={%1").arg(injected.端口());
    for (const QString& text : {构造连接字符串(server, "sa", "pw", bad), 构造连接字符串(server, bad, "pw", "WYGL"),
                                构造连接字符串(server, "sa", bad, "WYGL")}) {
        消息.消息列表.clear();
        EXPECT_FALSE(打开数据库连接(text));
        ASSERT_EQ(消息.消息列表.size(), 1);
        EXPECT_TRUE(消息.消息列表[0].文本.contains(QStringLiteral("中不能含有“}”或控制字符"))) << 消息.消息列表[0].文本.toStdString();
        EXPECT_FALSE(消息.消息列表[0].文本.contains(bad));
    }
    EXPECT_EQ(injected.连接数(), 0);
    EXPECT_EQ(real.连接数(), 0) << "refused before connecting";

    // An ordinary login with ";" and quotes in its values reaches the named port and no other.
    消息.消息列表.clear();
    EXPECT_FALSE(打开数据库连接(构造连接字符串(server, "sa", "p;w'd", "W;Y")));
    // At least one, because the driver may try more than once. The login itself fails, since the
    // listener drops what it accepts.
    EXPECT_GE(real.连接数(), 1);
    EXPECT_EQ(injected.连接数(), 0);
}

TEST_F(OpenConnectionTest, AnSqliteFileThatIsNoDatabaseOfTheSuiteIsRefusedAtOpen)
{
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(临时目录.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString foreign = 临时目录.filePath("foreign.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        db.setDatabaseName(foreign);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("CREATE TABLE t (a)");
        db.close();
    }
    // Done after the block, when no QSqlDatabase copy is left; Qt warns if a connection is removed
    // while one still refers to it.
    QSqlDatabase::removeDatabase("foreign");
    // SQLite itself would take the empty file for a new database. The foreign one is a valid
    // SQLite file, so only its tables can give it away, and the last entry is a folder instead of
    // a file.
    const struct { QString file; const char* why; } cases[] = {
        {write("notes.txt", "just some text\n"), "不是数据库文件："},
        {write("picture.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'x')), "不是数据库文件："},
        {write("empty.db", ""), "不是数据库文件："},
        {foreign, "数据库文件中没有本系统的数据表："},
        {临时目录.path(), "无法读取数据库文件："},
    };
    for (const auto& c : cases) {
        消息.消息列表.clear();
        EXPECT_FALSE(打开数据库连接("Provider=SQLite;Data Source=" + c.file)) << c.file.toStdString();
        ASSERT_EQ(消息.消息列表.size(), 1);
        EXPECT_EQ(消息.消息列表[0].文本, QStringLiteral("错误信息：") + QString::fromUtf8(c.why) + c.file);
        EXPECT_FALSE(数据库连接().isOpen());
    }
    EXPECT_EQ(QFileInfo(临时目录.filePath("empty.db")).size(), 0) << "an empty file does not become a database";
}

TEST_F(OpenConnectionTest, AnSqliteFileOpensWithAWriteAheadLogThatOtherConnectionsRead)
{
    EXPECT_EQ(读取值("PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(读取值("PRAGMA synchronous").toInt(), 1) << "NORMAL";
    事务([] { 执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name]) VALUES ('77', '提交后')"); });
    {
        // A plain Qt connection, opened while the fixture's own stays open: it must find the
        // committed row even if that still sits in the log beside the file.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(数据库文件);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("SELECT [GYD_Name] FROM [设置管理处] WHERE [GYD_DH] = '77'") && q.next());
        EXPECT_EQ(q.value(0).toString(), "提交后");
    }
    QSqlDatabase::removeDatabase("other");
}

namespace {
// A folder this process cannot write: its mode where permissions bind, else (as root, who writes
// anyway) the immutable flag where the file system and the process allow it. Undone when it goes.
class 只读文件夹 {
public:
    // The probe after chmod decides whether the flag is needed at all. The current flags are read
    // first and the immutable bit is added to them, so the folder's other flags survive.
    explicit 只读文件夹(const QString& path) : path_(QFile::encodeName(path))
    {
        ::chmod(path_.constData(), 0555);
        if (!可写()) return;
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            不可改_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) ::close(fd);
    }
    ~只读文件夹()
    {
        // The flag goes before the mode, since an immutable folder refuses chmod. Left in place,
        // it would also keep the folder's files from being deleted.
        if (不可改_) {
            const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0) ::close(fd);
        }
        ::chmod(path_.constData(), 0755);
    }
    // A write probe: a new file in the folder.
    bool 可写() const
    {
        // Creating a real file also reflects root's rights and the immutable flag, which the mode
        // bits alone do not show. O_EXCL fails on an existing file, so the probe is unlinked for
        // the next call.
        const QByteArray probe = path_ + "/probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }

private:
    QByteArray path_;
    // True only when this object set the flag, so the destructor leaves the flags alone otherwise.
    bool 不可改_ = false;
};
}  // namespace

TEST_F(OpenConnectionTest, AFolderThatCannotBeWrittenIsReportedWithTheDriversErrorAndTheFile)
{
    const QString folder = 临时目录.filePath(QStringLiteral("只读"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/velmora.db");
    const QString text = QStringLiteral("Provider=SQLite;Data Source=") + file;
    ASSERT_EQ(建立SQLite数据库(file, false), QString());
    // Opened once, the file keeps its write-ahead log mode; the log's files go when it closes.
    ASSERT_TRUE(打开数据库连接(text));
    关闭数据库连接();
    // A connection in this mode normally creates the file when it is missing. Had one been left
    // behind, the read in the locked folder might succeed.
    ASSERT_FALSE(QFileInfo::exists(file + "-shm"));

    只读文件夹 readOnly(folder);
    if (readOnly.可写()) GTEST_SKIP() << "neither the folder's mode nor the immutable flag keeps this process from writing it";

    // What the driver itself says on the first read.
    QString driver;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "probe");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // SQLite reads the file lazily: open() above succeeds, and the folder's state shows only
        // at this first query.
        EXPECT_FALSE(q.exec("SELECT COUNT(*) FROM sqlite_master"));
        driver = q.lastError().databaseText();
    }
    QSqlDatabase::removeDatabase("probe");
    ASSERT_FALSE(driver.isEmpty());

    消息.消息列表.clear();
    EXPECT_FALSE(打开数据库连接(text));
    EXPECT_EQ(消息.文本(), QStringList{QStringLiteral("错误信息：无法使用数据库文件：") + file +
                                       QStringLiteral("，所在文件夹不能写入（") + driver + QStringLiteral("）")});
    EXPECT_FALSE(数据库连接().isOpen());
}
