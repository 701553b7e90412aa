/*
 * Runs the built program, the run script and this test binary itself as child processes, and
 * checks what they leave behind: exit codes, output, open files, command line, folders and
 * settings. Each child gets an environment that points into a temporary folder, so cases do not
 * share state. 运行程序 runs a command to its end and returns its output, while 主机启动 keeps the program
 * running so that a test can look at it through /proc before killing it. A few tests call the
 * program's functions directly, to read back stored settings or to tell the administrator's
 * command from a host line. The two tests of TestHomeTest belong together: the second runs the
 * first in a child process.
 */
#include "app/SuperUser.h"
#include "common/Connection.h"
#include "common/PasswordHash.h"
#include "common/Schema.h"
#include "platform/Settings.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// The code is -1 when the program did not end normally, which no expected exit code equals.
struct 运行结果 {
    int code = -1;
    QString out, err;
};

// Runs the real program with the given arguments and standard input, its settings in home.
运行结果 运行程序(const QTemporaryDir& home, const QStringList& args, const QByteArray& input)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");  // the command needs no display
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELMORA_EXECUTABLE), args);
    EXPECT_TRUE(p.waitForStarted(60000));
    p.write(input);
    // Ends the program's input. A program that reads up to the end of its input would otherwise
    // wait until the time limit below.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    // Qt gives a meaningful exit code only after a normal exit, so a crash is mapped to -1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// While it lives, this process reads its settings from the file that the child wrote under its
// XDG_CONFIG_HOME. The destructor passes an empty path, so the path does not outlast the test.
// Declare it after the temporary folder, so that it is destroyed first.
class 设置文件 {
public:
    explicit 设置文件(const QTemporaryDir& home) { 设置存放文件(home.filePath("config/velmora/settings.ini")); }
    ~设置文件() { 设置存放文件({}); }
};

// The program started by the host with a line naming a demo database (its path inside the
// test's home) and the company, running offscreen until the test ends it. Its temporary folder
// is "tmp" in the test's home, and no runtime folder is set.
class 主机启动 {
public:
    QTemporaryDir home;
    QString 数据库;
    QProcess p;

    主机启动() { QDir().mkpath(home.filePath("tmp")); }
    // The program is killed and waited for in the destructor's body, before the members go, so it
    // no longer runs in the home folder when that is removed.
    ~主机启动()
    {
        p.kill();
        p.waitForFinished(60000);
    }

    void 启动(const QString& 数据库路径, const QString& 公司)
    {
        数据库 = home.filePath(数据库路径);
        // The path may hold folders of its own, as in "a -session x/db", and these must exist
        // before the database is created.
        QDir().mkpath(QFileInfo(数据库).path());
        const QString error = 建立SQLite数据库(数据库, true);
        // A failed assertion leaves this method only, not the test that called it. The process is
        // then not running, so 等待数据库打开 returns false at once and the test stops there.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // Both values go in with one call of arg, so a "%2" inside the path would not be taken for
        // a placeholder.
        const QString line = QStringLiteral("1002{}李强{}D01{}绿洲花园管理处{}G0101{}收费员{}01{}管理处{}02{}操作岗【】"
                                            "Provider=SQLite;Data Source=%1【】%2").arg(数据库, 公司);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("TMPDIR", home.filePath("tmp"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("XDG_RUNTIME_DIR");
        p.setProcessEnvironment(env);
        // Splitting at the spaces hands the line over as a command line would: a path with "a
        // -session x/db" arrives with "-session" as a word of its own, which Qt could take for an
        // option.
        p.start(QStringLiteral(VELMORA_EXECUTABLE), line.split(' '));
        ASSERT_TRUE(p.waitForStarted(60000));
    }

    // Waits until the program has the line's database open: the login has read the line.
    bool 等待数据库打开()
    {
        // The links under /proc name the resolved file, so a temporary folder reached through a
        // link would not match without this.
        const QString target = QFileInfo(数据库).canonicalFilePath();
        const QString fds = QStringLiteral("/proc/%1/fd").arg(p.processId());
        // Looks up to 1200 times with 50 ms between, about 60 seconds, and gives up early when the
        // program ends.
        for (int i = 0; i < 1200 && p.state() == QProcess::Running; ++i) {
            for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                if (QFile::symLinkTarget(fds + '/' + fd) == target) return true;
            QThread::msleep(50);
        }
        return false;
    }

    QList<QByteArray> 进程参数()
    {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(p.processId()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The kernel ends each argument with a zero byte, so the split also yields an empty
        // element after the last one.
        return f.readAll().split('\0');
    }

    // Stops the program before reading, so that the result holds everything it wrote to its error
    // output.
    QByteArray 结束并读取错误输出()
    {
        p.kill();
        p.waitForFinished(60000);
        return p.readAllStandardError();
    }
};

constexpr auto 仅本人 = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// Qt keeps the current user's rights in a fourth digit, 0x0700, beside owner, group and others;
// the mask drops it. A folder open to others as in the second case below gives 0x7054, which
// differs from the 0x7000 of 仅本人.
int 权限(const QFileInfo& f) { return int(f.permissions() & 0x7077); }  // owner, group, others
}  // namespace

TEST(ProgramTest, TheHostsLineReachesTheLoginWholeAndLeavesTheProcessList)
{
    主机启动 start;
    // Words that Qt reads as its own options, in the database's path and in the company.
    start.启动("a -session x/db -stylesheet s.qss", "物业 -reverse 公司 -session y");
    // The message is built only on failure, so the program is not killed here while it is still
    // needed for the look at its arguments.
    ASSERT_TRUE(start.等待数据库打开()) << start.结束并读取错误输出().toStdString();
    const QList<QByteArray> words = start.进程参数();
    ASSERT_FALSE(words.isEmpty());
    EXPECT_TRUE(words[0].endsWith("velmora"));
    // Each word after the program's name must have been blanked, the ones that look like options
    // included.
    for (const QByteArray& w : words.mid(1)) EXPECT_EQ(w, QByteArray());
}

TEST(ProgramTest, AStartWithoutARuntimeFolderUsesAPrivateOneOfItsOwn)
{
    // The child runs under the same user as the test, so the folder's name can be worked out here
    // in advance.
    const QString own = QStringLiteral("tmp/velmora-runtime-%1").arg(geteuid());
    const std::pair<const char*, std::function<void(const QTemporaryDir&)>> cases[] = {
        {"none yet", [](const QTemporaryDir&) {}},
        {"the user's own, open to others", [own](const QTemporaryDir& home) {
             QDir().mkpath(home.filePath(own));
             QFile::setPermissions(home.filePath(own), 仅本人 | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther);
         }},
        {"a link to another folder", [own](const QTemporaryDir& home) {
             QDir().mkpath(home.filePath("elsewhere"));
             QFile::link(home.filePath("elsewhere"), home.filePath(own));
         }},
    };
    for (const auto& [before, prepare] : cases) {
        SCOPED_TRACE(before);
        主机启动 start;
        // Has to come before the start, so that the program meets the folder or link as it looks
        // for its runtime folder.
        prepare(start.home);
        start.启动("demo.db", "物业公司");
        ASSERT_TRUE(start.等待数据库打开());
        EXPECT_FALSE(start.结束并读取错误输出().contains("XDG_RUNTIME_DIR"));
        QStringList runtime;  // the private folders the program made or kept
        for (const QFileInfo& f : QDir(start.home.filePath("tmp")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (!f.isSymLink() && 权限(f) == 仅本人) runtime << f.fileName();
        EXPECT_EQ(runtime.size(), 1) << runtime.join(' ').toStdString();
        // A folder that does not exist counts as empty too, so this says something only in the
        // case with the link.
        EXPECT_TRUE(QDir(start.home.filePath("elsewhere")).isEmpty());
    }
}

TEST(ProgramTest, SetSuperUserStoresTheAccountAndOnlyAHashOfThePasswordFromStandardInput)
{
    QTemporaryDir home;
    const auto r = 运行程序(home, {"--set-super-user", "admin"}, "pa ss wörd\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("admin"));
    EXPECT_FALSE(r.out.contains("pa ss") || r.err.contains("pa ss"));

    // Opened after the command has ended, to read what it stored.
    设置文件 settings(home);
    EXPECT_EQ(GetSetting("velmora", "系统", "超级用户帐号"), "admin");
    const QString hash = GetSetting("velmora", "系统", "超级用户密码");
    EXPECT_FALSE(hash.contains("pa ss"));
    EXPECT_TRUE(hash.startsWith("pbkdf2-sha256$"));
    EXPECT_TRUE(超级用户登录相符("admin", "pa ss wörd"));
    // The line end closes the input but is not part of the password: the same words with it are
    // refused.
    EXPECT_FALSE(超级用户登录相符("admin", "pa ss wörd\n"));
}

TEST(ProgramTest, SetSuperUserRefusesAMissingAccountOrAnEmptyPassword)
{
    const std::pair<QStringList, QByteArray> cases[] = {
        {{"--set-super-user"}, "secret\n"},
        {{"--set-super-user", "admin", "more"}, "secret\n"},
        {{"--set-super-user", "admin"}, "\n"},
        {{"--set-super-user", "admin"}, ""},
    };
    for (const auto& [args, input] : cases) {
        // A new home for each case, so that a settings file could only come from this very run.
        QTemporaryDir home;
        const auto r = 运行程序(home, args, input);
        // Wrong arguments and an empty password, whether a bare line end or no input at all, end
        // with the same code, and the error text names the option.
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("--set-super-user"));
        EXPECT_FALSE(QFileInfo::exists(home.filePath("config/velmora/settings.ini")));
    }
}

TEST(ProgramTest, OnlyTheOptionAloneIsTheAdministratorsCommand)
{
    EXPECT_TRUE(是设置超级用户命令({"--set-super-user", "admin"}));
    // The option without an account still counts as the command; the test above shows that it is
    // then refused with code 2. It has to be the first word, as the last two cases show.
    EXPECT_TRUE(是设置超级用户命令({"--set-super-user"}));
    EXPECT_FALSE(是设置超级用户命令({}));
    EXPECT_FALSE(是设置超级用户命令({"admin", "--set-super-user"}));
    // A host line always holds "【】", even one whose first field looks like the option.
    EXPECT_FALSE(是设置超级用户命令({"--set-super-user{}张敏{}D01【】Provider=SQLite;Data", "Source=x【】公司"}));
}

TEST(ProgramTest, TheBuildShipsTheBackgroundPictureNextToTheProgram)
{
    const QImage picture(QFileInfo(QStringLiteral(VELMORA_EXECUTABLE)).dir().filePath("MDI.BMP"));
    // The picture is null when the file is missing and also when it cannot be read as an image.
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 640);
    EXPECT_GE(picture.height(), 400);
}

// Writes where the program and Qt write by default; the next test runs it with a home of its own.
TEST(TestHomeTest, TheDefaultPlacesAreWritable)
{
    for (const auto place : {QStandardPaths::HomeLocation, QStandardPaths::AppDataLocation, QStandardPaths::GenericConfigLocation,
                             QStandardPaths::CacheLocation, QStandardPaths::RuntimeLocation}) {
        const QString dir = QStandardPaths::writableLocation(place);
        ASSERT_FALSE(dir.isEmpty()) << int(place);
        ASSERT_TRUE(QDir().mkpath(dir)) << dir.toStdString();
        QFile file(QDir(dir).filePath("written-by-a-test"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << dir.toStdString();
    }
    SaveSetting("velmora", "系统", "联系页面地址", "http://127.0.0.1/");
    EXPECT_TRUE(QFileInfo::exists(设置存放位置()));
    // Everything after the second "=" is the file's path: in "Provider=SQLite;Data Source=/x/y.db"
    // the parts are "Provider", "SQLite;Data Source" and the path.
    EXPECT_TRUE(QFileInfo::exists(内置数据库连接字符串().section('=', 2)));
}

TEST(TestHomeTest, ATestRunWritesNothingInTheUsersHome)
{
    QTemporaryDir userHome;  // stands for the home of whoever runs the tests
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these removed, the standard places fall back on HOME, so a write there would land in
    // the folder examined below.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.remove(name);
    env.insert("HOME", userHome.path());
    p.setProcessEnvironment(env);
    // The filter runs just the test that writes; without it the child would run this test as well
    // and start children of its own.
    p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TestHomeTest.TheDefaultPlacesAreWritable"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    QStringList written;
    // Hidden entries must be listed, since the default places are mostly dot folders such as
    // .config. Folders count as well as files.
    for (QDirIterator it(userHome.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        written << it.next();
    EXPECT_EQ(written, QStringList());
}

TEST(RunScriptTest, WithoutADisplayItSaysSoBeforeSettingUpOrBuildingAnything)
{
    QTemporaryDir dir;
    // Stand-ins for the tools that setting up and building call: each one notes its call.
    QDir().mkpath(dir.filePath("bin"));
    for (const char* tool : {"dpkg-query", "apt-get", "sudo", "cmake", "ninja"}) {
        QFile f(dir.filePath(QStringLiteral("bin/") + tool));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$0\" >> \"" + QFile::encodeName(dir.filePath("calls")) + "\"\nexit 1\n");
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("PATH", dir.filePath("bin") + ':' + env.value("PATH"));
    env.insert("VELMORA_BUILD_DIR", dir.filePath("build"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELMORA_SOURCE_DIR "/scripts/run"), {});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains("no display")) << err.toStdString();
    EXPECT_TRUE(err.contains("xvfb-run")) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("calls")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("build")));
}
