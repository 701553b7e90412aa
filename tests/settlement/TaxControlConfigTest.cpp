/*
 * Tests how the tax-control configuration is read from the database, how a step's delay counts its
 * ticks, and which program files may be started. The configuration tests insert rows through the
 * fixture's helpers, call 载入税控配置 with a dialog kind and a button, and then compare the returned
 * value, the messages collected in 消息 and the button's enabled state. The folder tests create real
 * files in a temporary directory and name the permitted folders in a setting. The clock and the
 * program folder are shared by the whole process, so a test that overrides one puts it back.
 */
#include "platform/Clock.h"
#include "platform/Program.h"
#include "platform/Settings.h"
#include "settlement/TaxControlEngine.h"
#include "tests/support/Fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>

namespace {
// Both texts are compared in full with the collected messages, so a change of wording in the
// loader has to be made here too.
const QString 无程序 = QStringLiteral("税控软件的路径及文件名未设置，请设置这些参数");
const QString 无操作员 = QStringLiteral("您未被设置为税控机操作人员");
}  // namespace

// Department D01 runs program 税控 (current) beside an ended one and another department's.
class TaxControlConfigTest : public 数据库测试 {
protected:
    // Adds only rows that must not be chosen: one belongs to D02, the other to D01 but with an end
    // date. A test that wants a usable program inserts it itself.
    void SetUp() override
    {
        数据库测试::SetUp();
        登录信息.工号 = QStringLiteral("1001");
        登录信息.职能部门编号 = QStringLiteral("D01");
        其他部门 = 程序("D02", 空值, "/opt/其他/开票", "其他");
        旧程序 = 程序("D01", QStringLiteral("2024-12-31 00:00:00"), "/opt/旧/开票", "旧");
    }

    // Returns the new row's identity, which the login, step and item rows refer to. Passing 空值 for
    // the end date makes the program current.
    static qint64 程序(const char* dept, const QVariant& ended, const QVariant& path, const QVariant& title)
    {
        return 插入取标识("INSERT INTO [票据税控机] ([使用单位], [终止日期], [软件名称], [启动后名称], [税控机编号]) "
                          "VALUES (?, ?, ?, ?, 'SK-1')",
                          {QString::fromUtf8(dept), ended, path, title});
    }
    // The user argument goes into OperatorNum, which is matched with 登录信息.工号; the name is what
    // comes back as UserNum.
    static void 操作员(qint64 program, const char* user, const QVariant& name, const QVariant& password)
    {
        执行("INSERT INTO [SKOperator] ([SK_ID], [OperatorNum], [UserNum], [Password]) VALUES (?, ?, ?, ?)",
             {program, QString::fromUtf8(user), name, password});
    }
    // The table name is put in as text because an SQL placeholder can stand for a value but not
    // for a table, so pass fixed names only. The columns bound to NULL here are expected back as
    // empty strings.
    static qint64 步骤(const char* table, qint64 program, int order, const QVariant& type, const QVariant& stage = 空值,
                       const QVariant& x = 空值)
    {
        return 插入取标识(QStringLiteral("INSERT INTO [%1] ([SK_ID], [Operate_step], [Operate_type], [Stage], [X], [Y], "
                                         "[KeyString], [Remark]) VALUES (?, ?, ?, ?, ?, NULL, NULL, NULL)")
                              .arg(QString::fromUtf8(table)),
                          {program, order, type, stage, x});
    }

    // 旧程序 lets a test attach rows to the ended program and show that they stay out of the result.
    qint64 其他部门 = 0, 旧程序 = 0;
    // A new button is enabled, and each test gets its own fixture object, so a disabled button can
    // only come from the test's own load.
    QPushButton 打印发票;
};

TEST_F(TaxControlConfigTest, ThePrintDialogLoadsTheCurrentProgramTheLoginBothScriptsAndTheItemMap)
{
    const qint64 sk = 程序("D01", 空值, "/opt/税控/开票", 空值);
    // Two logins that must be passed over surround the right one: another user's on the same
    // program, and this user's on the ended program. Filtering by user or by program alone would
    // not be enough.
    操作员(sk, "1002", "别人", "x");
    操作员(sk, "1001", "op01", 空值);
    操作员(旧程序, "1001", "旧号", "旧");
    // The step ordered 30 is inserted first and gets the lowest ID. The expected order 10, 20, 30
    // therefore shows sorting by Operate_step and not by row ID.
    const qint64 third = 步骤("SKStep", sk, 30, "获取发票编号", "登录阶段", "90");
    const qint64 first = 步骤("SKStep", sk, 10, "鼠标单击", "登录阶段", "12");
    const qint64 second = 步骤("SKStep", sk, 20, "键盘操作", "主");
    步骤("SKStep", 旧程序, 5, "延时");
    const qint64 refund = 步骤("SKTPStep", sk, 1, "延时", 空值, "3");
    // The ended program's item has order 1 and would come first if it slipped in. The row whose
    // project is NULL must be kept, with empty strings in those two fields.
    执行("INSERT INTO [SKSfxm] ([税控ID], [项目编号], [项目名称], [XM_Num], [XM_Name], [XM_Xu]) VALUES "
         "(?, 'TC1', '月租', '101', '停车费', 2), (?, NULL, NULL, '102', '其他', 5), (?, 'TC1', '旧', '9', '旧', 1)",
         {sk, sk, 旧程序});

    const 税控配置 c = 载入税控配置(税控对话框::打印, &打印发票);
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    EXPECT_TRUE(打印发票.isEnabled());
    EXPECT_EQ(c.ID, sk);
    EXPECT_EQ(c.软件名称, QStringLiteral("/opt/税控/开票"));
    EXPECT_EQ(c.启动后名称, QString());
    EXPECT_EQ(c.UserNum, QStringLiteral("op01"));
    EXPECT_EQ(c.Password, QString()) << "a NULL password is typed as nothing";
    EXPECT_EQ(c.打印步骤, (QList<税控操作步骤>{{"登录阶段", "鼠标单击", "12", "", "", "", qint32(first)},
                                               {"主", "键盘操作", "", "", "", "", qint32(second)},
                                               {"登录阶段", "获取发票编号", "90", "", "", "", qint32(third)}}));
    EXPECT_TRUE(c.打印步骤[0].是登录步骤());
    EXPECT_FALSE(c.打印步骤[1].是登录步骤());
    EXPECT_EQ(c.退票步骤, (QList<税控操作步骤>{{"", "延时", "3", "", "", "", qint32(refund)}}));
    EXPECT_EQ(c.项目对照, (QList<税控项目对照>{{"TC1", "月租", "101", "停车费", 2}, {"", "", "102", "其他", 5}}));

    // No button is passed, so the load must do without one. The print steps and items exist in the
    // database, yet those lists come back with a single default element because this dialog does
    // not read them.
    const 税控配置 r = 载入税控配置(税控对话框::退票, nullptr);
    EXPECT_EQ(r.退票步骤, c.退票步骤);
    EXPECT_EQ(r.打印步骤, QList<税控操作步骤>{税控操作步骤{}}) << "the refund dialog reads its own script only";
    EXPECT_EQ(r.项目对照, QList<税控项目对照>{税控项目对照{}});
}

TEST_F(TaxControlConfigTest, WithoutAProgramRowOnlyItsMessageShowsAndNothingFurtherIsRead)
{
    步骤("SKStep", 旧程序, 1, "延时");
    const 税控配置 c = 载入税控配置(税控对话框::打印, &打印发票);
    EXPECT_EQ(消息.文本(), QStringList{无程序});
    EXPECT_EQ(消息.消息列表[0].按钮, vbOKOnly);
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(消息.消息列表[0].标题, QString());
    EXPECT_FALSE(打印发票.isEnabled());
    EXPECT_EQ(c.ID, 0);
    EXPECT_EQ(c.打印步骤, QList<税控操作步骤>{税控操作步骤{}});
}

// Unlike a missing program row, a missing login does not stop the load: the button is disabled,
// but the title and the steps are still filled in.
TEST_F(TaxControlConfigTest, WithoutALoginTheMessageShowsAndTheScriptsStillLoad)
{
    const qint64 sk = 程序("D01", 空值, "/opt/税控/开票", "开票系统");
    操作员(sk, "1002", "别人", "x");
    步骤("SKStep", sk, 1, "延时", 空值, "2");
    const 税控配置 c = 载入税控配置(税控对话框::打印, &打印发票);
    EXPECT_EQ(消息.文本(), QStringList{无操作员});
    EXPECT_FALSE(打印发票.isEnabled());
    EXPECT_EQ(c.UserNum, QString());
    EXPECT_EQ(c.启动后名称, QStringLiteral("开票系统"));
    ASSERT_EQ(c.打印步骤.size(), 1);
    EXPECT_EQ(c.打印步骤[0].X, QStringLiteral("2"));
}

// A script without rows yields one default step with ID 0, so reading element 0 is valid even when
// nothing is stored.
TEST_F(TaxControlConfigTest, AnEmptyScriptIsOneEmptyStep)
{
    const qint64 sk = 程序("D01", 空值, "/opt/税控/开票", "开票系统");
    操作员(sk, "1001", "op01", "pw");
    const 税控配置 c = 载入税控配置(税控对话框::打印, &打印发票);
    EXPECT_TRUE(消息.消息列表.isEmpty());
    EXPECT_TRUE(打印发票.isEnabled());
    EXPECT_EQ(c.打印步骤, QList<税控操作步骤>{税控操作步骤{}});
    EXPECT_EQ(c.退票步骤, QList<税控操作步骤>{税控操作步骤{}});
    EXPECT_EQ(c.打印步骤[0].ID, 0);
    EXPECT_EQ(c.项目对照, QList<税控项目对照>{税控项目对照{}});
}

TEST_F(TaxControlConfigTest, AMissingRequiredValueOrADatabaseErrorDisablesTheRunButton)
{
    const qint64 sk = 程序("D01", 空值, "/opt/税控/开票", "开票系统");
    操作员(sk, "1001", "op01", "pw");
    // The NULL type is the defect under test; the message must name the table, this row's ID and
    // the column.
    const qint64 broken = 步骤("SKTPStep", sk, 1, 空值);
    载入税控配置(税控对话框::退票, &打印发票);
    EXPECT_EQ(消息.文本(), QStringList{QStringLiteral("税控配置不完整：SKTPStep ID=%1 的 Operate_type 为空").arg(broken)});
    EXPECT_FALSE(打印发票.isEnabled());

    // Clears what the first half left behind. Otherwise the old message and the already disabled
    // button would decide the checks below.
    消息.消息列表.clear();
    打印发票.setEnabled(true);
    // The print dialog reads this table, so its load now fails in the database. The incomplete
    // refund step is still stored, yet just one message is expected, the database error.
    执行("DROP TABLE [SKSfxm]");
    载入税控配置(税控对话框::打印, &打印发票);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith(QStringLiteral("出现错误("))) << 消息.消息列表[0].文本.toStdString();
    EXPECT_FALSE(打印发票.isEnabled());
}

// The ticks are waits of Timer1's interval on the platform clock: a fixed clock moves on by them.
TEST(TaxControlTimerTest, AWaitCountsItsTicksWhileEventsRun)
{
    const QDateTime start(QDate(2026, 12, 17), QTime(9, 30));
    设置时钟(start);
    // Hands the clock back on every way out of the test, since a fixed time would otherwise carry
    // over into later tests.
    const auto 复原 = qScopeGuard([] { 设置时钟({}); });
    税控计时 timer;
    timer.Timer1.setInterval(1000);
    int handled = 0;
    // A zero timer fires only when events are processed, so a count of 1 after the wait shows that
    // the wait itself processed them.
    QTimer::singleShot(0, [&] { ++handled; });
    timer.延时(3);
    // Three ticks of 1000 ms move the fixed clock from 09:30:00 to 09:30:03.
    EXPECT_EQ(现在(), start.addSecs(3)) << "three ticks";
    EXPECT_EQ(timer.延时计数, 3);
    EXPECT_EQ(handled, 1) << "window events are handled during the wait";
    EXPECT_FALSE(timer.Timer1.isActive());

    // This second timer must still be pending after waits of 0 and -2: the count stays at 1 and
    // the clock at 09:30:03.
    QTimer::singleShot(0, [&] { ++handled; });
    timer.延时(0);
    timer.延时(-2);
    EXPECT_EQ(现在(), start.addSecs(3));
    EXPECT_EQ(handled, 1) << "no wait at all";
    EXPECT_FALSE(timer.Timer1.isActive());
    // Lets the pending timer fire while the local counter it captured by reference still exists.
    QCoreApplication::processEvents();
    EXPECT_EQ(timer.Timer1.interval(), 1000);
}

class AllowedFolderTest : public 数据库测试 {
protected:
    // Creates an empty file with its parent folders and returns its path. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    QString 建(const QString& relative)
    {
        const QString path = 临时目录.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
};

TEST_F(AllowedFolderTest, OnlyAFileInsideANamedFolderMayBeStarted)
{
    const QString inside = 建("允许/开票");
    // The folder name begins with the permitted folder's name, so a bare comparison of path
    // prefixes would wrongly let this file through.
    const QString sibling = 建("允许之外/开票");
    const QString outside = 建("外/开票");
    QDir().mkpath(临时目录.filePath("允许/子目录"));
    // The link lies in the permitted folder but its target does not; the target decides.
    QFile::link(outside, 临时目录.filePath("允许/链接"));
    // The list mixes a folder that does not exist, a blank after the semicolon and empty entries.
    // None of these may hide the valid folder or permit anything themselves.
    SaveSetting("velmora", "税控", "允许目录", 临时目录.filePath("不存在") + "; " + 临时目录.filePath("允许") + ";;");

    // Paths are judged after resolving: 允许/子目录/../开票 ends up inside, while 允许/../外/开票 starts with
    // the permitted folder but ends up outside. A folder, a missing file, a relative path and an
    // empty one are refused.
    const struct {
        QString path;
        bool allowed;
    } cases[] = {
        {inside, true},
        {临时目录.filePath("允许/子目录/../开票"), true},
        {临时目录.filePath("允许/../外/开票"), false},
        {sibling, false},
        {临时目录.filePath("允许/链接"), false},
        {临时目录.filePath("允许/子目录"), false},
        {临时目录.filePath("允许/没有"), false},
        {"允许/开票", false},
        {"", false},
    };
    // A permitted path comes back in canonical form, so both permitted spellings give the same
    // result. A refusal is an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(允许启动的程序(c.path), c.allowed ? QFileInfo(inside).canonicalFilePath() : QString()) << c.path.toStdString();

    // Without the setting the program's own folder counts. Pointing that at 外 swaps the roles of
    // the two files.
    DeleteSetting("velmora", "税控", "允许目录");
    设置程序目录(临时目录.filePath("外"));
    EXPECT_EQ(允许启动的程序(outside), QFileInfo(outside).canonicalFilePath()) << "by default the program's own folder";
    EXPECT_EQ(允许启动的程序(inside), QString());
    设置程序目录({});
}

TEST_F(AllowedFolderTest, OffscreenARunSendsNothingAndStartsNothing)
{
    税控配置 c;
    c.软件名称 = 建("允许/开票");
    // The file is permitted here, so the failure below comes from the missing keyboard and mouse
    // input and not from the folder check.
    SaveSetting("velmora", "税控", "允许目录", 临时目录.filePath("允许"));
    c.打印步骤 = {税控操作步骤{"", "键盘操作", "", "", "abc", "", 1}};
    税控引擎 engine(c, 桌面屏幕输入(), 税控运行对话框{});
    const 税控运行结果 r = engine.运行(税控对话框::打印);
    EXPECT_FALSE(桌面屏幕输入().可用());
    EXPECT_EQ(r.结果, 税控运行结果::失败);
    EXPECT_EQ(消息.文本(), QStringList{"本机无法模拟键盘鼠标操作"});
}
