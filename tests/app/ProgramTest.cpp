#include "app/SuperUser.h"
#include "common/Connection.h"
#include "common/PasswordHash.h"
#include "platform/Settings.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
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
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class 设置文件 {
public:
    explicit 设置文件(const QTemporaryDir& home) { 设置存放文件(home.filePath("config/velmora/settings.ini")); }
    ~设置文件() { 设置存放文件({}); }
};
}  // namespace

TEST(ProgramTest, SetSuperUserStoresTheAccountAndOnlyAHashOfThePasswordFromStandardInput)
{
    QTemporaryDir home;
    const auto r = 运行程序(home, {"--set-super-user", "admin"}, "pa ss wörd\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("admin"));
    EXPECT_FALSE(r.out.contains("pa ss") || r.err.contains("pa ss"));

    设置文件 settings(home);
    EXPECT_EQ(GetSetting("velmora", "系统", "超级用户帐号"), "admin");
    const QString hash = GetSetting("velmora", "系统", "超级用户密码");
    EXPECT_FALSE(hash.contains("pa ss"));
    EXPECT_TRUE(hash.startsWith("pbkdf2-sha256$"));
    EXPECT_TRUE(超级用户登录相符("admin", "pa ss wörd"));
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
        QTemporaryDir home;
        const auto r = 运行程序(home, args, input);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("--set-super-user"));
        EXPECT_FALSE(QFileInfo::exists(home.filePath("config/velmora/settings.ini")));
    }
}

TEST(ProgramTest, OnlyTheOptionAloneIsTheAdministratorsCommand)
{
    EXPECT_TRUE(是设置超级用户命令({"--set-super-user", "admin"}));
    EXPECT_TRUE(是设置超级用户命令({"--set-super-user"}));
    EXPECT_FALSE(是设置超级用户命令({}));
    EXPECT_FALSE(是设置超级用户命令({"admin", "--set-super-user"}));
    // A host line always holds "【】", even one whose first field looks like the option.
    EXPECT_FALSE(是设置超级用户命令({"--set-super-user{}张敏{}D01【】Provider=SQLite;Data", "Source=x【】公司"}));
}

TEST(ProgramTest, TheBuildShipsTheBackgroundPictureNextToTheProgram)
{
    const QImage picture(QFileInfo(QStringLiteral(VELMORA_EXECUTABLE)).dir().filePath("MDI.BMP"));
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
    EXPECT_TRUE(QFileInfo::exists(内置数据库连接字符串().section('=', 2)));
}

TEST(TestHomeTest, ATestRunWritesNothingInTheUsersHome)
{
    QTemporaryDir userHome;  // stands for the home of whoever runs the tests
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.remove(name);
    env.insert("HOME", userHome.path());
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TestHomeTest.TheDefaultPlacesAreWritable"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    QStringList written;
    for (QDirIterator it(userHome.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        written << it.next();
    EXPECT_EQ(written, QStringList());
}
