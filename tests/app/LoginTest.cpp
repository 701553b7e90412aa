/*
 * Runs the login from both entrances: typed into the dialog, and passed as a command line by a
 * host program. 开始登录 with an empty or unusable line leaves the dialog open; a line that passes the
 * check goes straight to the main window. The tests judge the outcome by the global login record,
 * the collected messages, the count of program ends and which windows are loaded. The employees
 * and posts come from the fixture's organisation, so the expected records repeat its rows.
 */
#include "app/MDIForm1.h"
#include "app/Startup.h"
#include "app/SuperUser.h"
#include "app/frmLogin.h"
#include "common/Connection.h"
#include "platform/Settings.h"
#include "tests/app/AppFixture.h"
#include "tests/support/UserActions.h"

#include <QFile>
#include <QTest>

namespace {
frmLogin& 登录窗() { return 窗体<frmLogin>(); }

// Types the user code and password as a user would and presses OK.
void 登录(const QString& user, const QString& password)
{
    frmLogin& d = 登录窗();
    // Earlier text goes first, as a test may try several logins in one dialog.
    d.TxtUser->clear();
    d.txtPassword->clear();
    QTest::keyClicks(d.TxtUser, user);
    QTest::keyClicks(d.txtPassword, password);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
}

// Builds a host line of three parts split by 【】, the first being the login fields split by {}, as
// in 1002{}李强{}D01 and so on, then 【】connection【】company.
QString 命令行(const QStringList& fields, const QString& connection, const QString& company)
{
    return fields.join("{}") + "【】" + connection + "【】" + company;
}
}  // namespace

class LoginTest : public 应用测试 {};

TEST_F(LoginTest, StartsWithTheDialogShowingTheVersion)
{
    开始登录(QString());
    ASSERT_TRUE(窗体已加载<frmLogin>());
    EXPECT_TRUE(登录窗().isVisible());
    EXPECT_EQ(登录窗().windowTitle(), "Velmora");
    EXPECT_EQ(登录窗().Label1->text(), QStringLiteral("V%1.%2版").arg(VELMORA_VERSION_MAJOR).arg(VELMORA_VERSION_MINOR));
    EXPECT_FALSE(登录窗().List1->isVisible());
    EXPECT_FALSE(登录窗().Label2->isVisible());
    EXPECT_EQ(登录窗().txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(窗体已加载<MDIForm1>());
}

// Refusals fall into two groups: an empty user code or password is turned away with the login
// record untouched, while a failed check of the employee or post leaves it empty. None of them
// closes the dialog or ends the program.
TEST_F(LoginTest, RefusedTypedLogins)
{
    struct 情形 {
        const char* user;
        const char* password;
        const char* message;
        int icon;
        bool recordCleared;
    };
    const 情形 cases[] = {
        {"", "", "用户名不能为空!", vbInformation, false},
        {"", "1234", "用户名不能为空!", vbInformation, false},
        {"1001", "", "密码不能为空!", vbInformation, false},
        {"1001", "9999", "用户名或密码不正确,请重新输入!", vbInformation, true},
        {" 1001", "1234", "用户名或密码不正确,请重新输入!", vbInformation, true},  // the user code is not trimmed
        {"1003", "1234", "对不起，您没有岗位，请选择系统管理员", 0, true},          // left the company
        {"1004", "pw", "对不起，您没有岗位，请选择系统管理员", 0, true},            // post ended
    };
    开始登录(QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        消息.消息列表.clear();
        // A filled record is put in before each attempt, so that a cleared one can be told from
        // one never touched.
        登录信息 = 张敏兼职记录();
        登录(QString::fromUtf8(c.user), QString::fromUtf8(c.password));
        ASSERT_EQ(消息.消息列表.size(), 1);
        EXPECT_EQ(消息.消息列表[0].文本, QString::fromUtf8(c.message));
        EXPECT_EQ(消息.消息列表[0].图标, c.icon);
        EXPECT_EQ(登录信息, c.recordCleared ? 登录记录{} : 张敏兼职记录());
        EXPECT_TRUE(登录窗().isVisible());
        EXPECT_FALSE(登录窗().List1->isVisible());
        EXPECT_FALSE(窗体已加载<MDIForm1>());
    }
    EXPECT_EQ(结束次数, 0);
}

// The stored post name and the typed password both have blanks around them; the login succeeds and
// the record holds 收费员 without them.
TEST_F(LoginTest, OnePositionGoesStraightInWithTrimmedPasswordAndTrimmedRecord)
{
    执行("UPDATE [岗位信息new] SET [岗位名称] = ? WHERE [岗位代号] = ?", {" 收费员 ", "G1"});
    SaveSetting("Orlentis2011", "CompanyName", "Name", "绿洲物业");
    SaveSetting("Orlentis2011", "CompanyName", "Name_ENG", "Oasis Property");
    开始登录(QString());
    frmLogin* dialog = &登录窗();
    登录("1002", "  1234 ");
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join("|").toStdString();
    // The single post is put into the list, but the list is not shown because there is nothing to
    // choose.
    EXPECT_EQ(dialog->List1->count(), 1);
    EXPECT_FALSE(dialog->List1->isVisible());
    EXPECT_FALSE(窗体已加载<frmLogin>());
    ASSERT_TRUE(窗体已加载<MDIForm1>());
    EXPECT_TRUE(窗体<MDIForm1>().isVisible());
    EXPECT_EQ(登录信息,
              登录记录::从字段({"1002", "李强", "D01", "绿洲花园管理处", "G1", "收费员", "01", "管理处", "02", "操作岗"}));
    EXPECT_EQ(公司名称, "绿洲物业");
    EXPECT_EQ(公司英文名称, "Oasis Property");
    // No server is stored in the settings, so the embedded database file is used.
    EXPECT_EQ(当前连接字符串(), "Provider=SQLite;Data Source=" + 数据库文件);
}

TEST_F(LoginTest, TwoPositionsAreListedAndADoubleClickChoosesOne)
{
    开始登录(QString());
    frmLogin& d = 登录窗();
    登录("1001", "1234");
    ASSERT_TRUE(d.List1->isVisible());
    EXPECT_TRUE(d.Label2->isVisible());
    EXPECT_EQ(d.Label2->text(), "请您选择要登录的岗位");
    QStringList texts = 列表文本(d.List1);
    texts.sort();
    EXPECT_EQ(texts, QStringList({"滨江广场管理处 收费员(兼职)", "绿洲花园管理处 管理处主任(主要)"}));
    // Until a post is chosen the record stays empty, although the password was right.
    EXPECT_EQ(登录信息, 登录记录{});
    EXPECT_FALSE(窗体已加载<MDIForm1>());

    // A double-click with nothing selected does nothing.
    d.List1->setCurrentRow(-1);
    d.List1->clearSelection();
    // Twenty pixels under the second and last row, where the list has no item.
    const QPoint below = d.List1->visualItemRect(d.List1->item(1)).bottomLeft() + QPoint(5, 20);
    QTest::mouseDClick(d.List1->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(登录信息, 登录记录{});
    EXPECT_TRUE(d.isVisible());

    QListWidgetItem* second = d.List1->findItems("滨江广场管理处 收费员(兼职)", Qt::MatchExactly).value(0);
    ASSERT_NE(second, nullptr);
    // The click selects the row first; the double-click then takes the selected post.
    QTest::mouseClick(d.List1->viewport(), Qt::LeftButton, {}, d.List1->visualItemRect(second).center());
    QTest::mouseDClick(d.List1->viewport(), Qt::LeftButton, {}, d.List1->visualItemRect(second).center());
    EXPECT_EQ(登录信息, 张敏兼职记录());
    EXPECT_FALSE(窗体已加载<frmLogin>());
    EXPECT_TRUE(窗体已加载<MDIForm1>());
}

TEST_F(LoginTest, FocusOnTheUserCodeHidesTheListAndEnterMovesOn)
{
    开始登录(QString());
    frmLogin& d = 登录窗();
    d.activateWindow();
    // Focus events reach a widget only in an active window, and hiding the list hangs on one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    登录("1001", "1234");
    ASSERT_TRUE(d.List1->isVisible());
    d.TxtUser->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(d.List1->isVisible());
    EXPECT_FALSE(d.Label2->isVisible());
    EXPECT_EQ(d.TxtUser->selectedText(), "1001");

    消息.消息列表.clear();
    // Return and the keypad's Enter are both tried, one per box; moving into the password box
    // selects its text.
    QTest::keyClick(d.TxtUser, Qt::Key_Return);
    EXPECT_TRUE(d.txtPassword->hasFocus());
    EXPECT_EQ(d.txtPassword->selectedText(), "1234");
    QTest::keyClick(d.txtPassword, Qt::Key_Enter);
    EXPECT_TRUE(d.cmdOK->hasFocus());
    EXPECT_TRUE(消息.消息列表.isEmpty()) << "Enter in the boxes does not press OK";
    EXPECT_EQ(登录信息, 登录记录{});
}

TEST_F(LoginTest, SuperUserOnlyWithBothSettingsAndTheExactPassword)
{
    开始登录(QString());
    登录("admin", "s3 cret");
    EXPECT_EQ(消息.文本(), QStringList({"用户名或密码不正确,请重新输入!"})) << "no built-in super user";

    SaveSetting("velmora", "系统", "超级用户帐号", "admin");
    SaveSetting("velmora", "系统", "超级用户密码", "s3 cret");  // a password in clear never matches
    消息.消息列表.clear();
    登录("admin", "s3 cret");
    EXPECT_EQ(消息.文本(), QStringList({"用户名或密码不正确,请重新输入!"}));

    设置超级用户("admin", "s3 cret");
    EXPECT_FALSE(GetSetting("velmora", "系统", "超级用户密码").contains("s3 cret"));
    // Each pair misses by one detail: case of the name, a trailing blank, case of the password. A
    // blank after the password counts here, unlike in an employee's login.
    for (const auto& [user, password] : {std::pair{"Admin", "s3 cret"}, {"admin", "s3 cret "}, {"admin", "S3 cret"}}) {
        消息.消息列表.clear();
        登录(user, password);
        EXPECT_EQ(消息.文本(), QStringList({"用户名或密码不正确,请重新输入!"})) << user << "/" << password;
    }
    EXPECT_FALSE(窗体已加载<MDIForm1>());

    消息.消息列表.clear();
    登录("admin", "s3 cret");
    EXPECT_TRUE(消息.消息列表.isEmpty());
    // The super user has no employee row, so only 工号 is filled and the post fields stay empty.
    登录记录 super;
    super.工号 = "超级用户";
    EXPECT_EQ(登录信息, super);
    ASSERT_TRUE(窗体已加载<MDIForm1>());
    for (QAction* a : 窗体<MDIForm1>().菜单控件()) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(窗体已加载<frmLogin>());
}

TEST_F(LoginTest, AFailedConnectionAfterOkEndsTheProgram)
{
    // A stored server takes the place of the embedded database; this one cannot be reached, so the
    // connection fails once OK is pressed.
    SaveSetting("Orlentis2011", "DBConfig", "Svr", "127.0.0.1,1");
    SaveSetting("Orlentis2011", "DBConfig", "PWD", "geheim");
    开始登录(QString());
    登录("1002", "1234");
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("错误信息："));
    EXPECT_EQ(消息.消息列表[0].标题, "信息文本");
    // The text of the connection error must not give away the stored password.
    EXPECT_FALSE(消息.消息列表[0].文本.contains("geheim"));
    EXPECT_EQ(消息.消息列表[1].文本, "数据库连接失败!");
    EXPECT_EQ(消息.消息列表[1].标题, "连接提示");
    EXPECT_EQ(消息.消息列表[1].图标, vbInformation);
    // The end is only counted by the fixture, which lets the test go on after it.
    EXPECT_EQ(结束次数, 1);
    EXPECT_EQ(登录信息, 登录记录{});
    EXPECT_FALSE(窗体已加载<MDIForm1>());
}

TEST_F(LoginTest, ADatabaseErrorOnOkIsShownAndTheDialogStays)
{
    // The connection succeeds and the query fails for want of this table; such an error is shown
    // but does not end the program, unlike a failed connection.
    执行("DROP TABLE [岗位类别]");
    开始登录(QString());
    登录("1002", "1234");
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.contains("岗位类别")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_EQ(消息.消息列表[0].标题, "velmora");
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(登录信息, 登录记录{});
    EXPECT_TRUE(登录窗().isVisible());
    EXPECT_EQ(结束次数, 0);
}

TEST_F(LoginTest, CancelOrClosingTheDialogAtStartUpEndsTheProgram)
{
    const std::pair<const char*, std::function<void(frmLogin&)>> cases[] = {
        {"cancel", [](frmLogin& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); }},
        {"close box", [](frmLogin& d) { d.close(); }},
        {"escape", [](frmLogin& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto& [name, leave] : cases) {
        // The count is set back for each way of leaving, since all three share one fixture object.
        结束次数 = 0;
        开始登录(QString());
        leave(登录窗());
        EXPECT_EQ(结束次数, 1) << name;
        // The dialog stays open when the end is only recorded, so it is removed before the next
        // case.
        关闭全部窗口();
    }
}

// A host's fields go into the record as given, blanks included, whereas a typed login trims the
// post name.
TEST_F(LoginTest, AHostCommandLineLogsInUntrimmedWithoutTheDialog)
{
    const QStringList fields = {"1002", " 李强 ", "D01", "绿洲花园管理处 ", "G1", "收费员", "01", "管理处", "02", "操作岗"};
    const QString connection = "Provider=SQLite;Data Source=" + 数据库文件;
    开始登录(命令行(fields, connection, "绿洲物业"));
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join("|").toStdString();
    EXPECT_FALSE(窗体已加载<frmLogin>());
    ASSERT_TRUE(窗体已加载<MDIForm1>());
    EXPECT_TRUE(窗体<MDIForm1>().isVisible());
    EXPECT_EQ(登录信息, 登录记录::从字段(fields));
    EXPECT_EQ(当前连接字符串(), connection);
    EXPECT_EQ(公司名称, "绿洲物业");
    EXPECT_EQ(公司英文名称, "");
    EXPECT_TRUE(数据库连接().isOpen());
}

TEST_F(LoginTest, AHostCommandLineThatFailsTheCheckFallsBackToTheDialog)
{
    const QString connection = "Provider=SQLite;Data Source=" + 数据库文件;
    // Only employee code and post vary; the other eight fields are the same for each line built
    // here, so a refusal comes from these two or from the shape of the line.
    auto fields = [](const char* user, const char* position) {
        return QStringList{user, "某人", "D01", "绿洲花园管理处", position, "收费员", "01", "管理处", "02", "操作岗"};
    };
    const QString cases[] = {
        fields("1002", "G1").join("{}") + "【】" + connection,                   // two parts
        fields("1002", "G1").mid(0, 9).join("{}") + "【】" + connection + "【】X",  // nine fields
        命令行(fields("超级用户", ""), connection, "X"),
        命令行(fields("1003", "G1"), connection, "X"),  // left the company
        命令行(fields("1004", "G1"), connection, "X"),  // post ended
        命令行(fields("1002", "G2"), connection, "X"),  // not his position
        命令行(fields("9999", "G1"), connection, "X"),  // no such employee
        命令行(fields("1002 ", "G1"), connection, "X"),  // the fields are taken as they are
        "1002{}李强",  // no parts at all
    };
    for (const QString& line : cases) {
        SCOPED_TRACE(line.toStdString());
        开始登录(line);
        EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join("|").toStdString();
        ASSERT_TRUE(窗体已加载<frmLogin>());
        EXPECT_TRUE(登录窗().isVisible());
        EXPECT_FALSE(登录窗().Label1->text().isEmpty());
        EXPECT_EQ(登录信息, 登录记录{});
        EXPECT_FALSE(窗体已加载<MDIForm1>());
        关闭全部窗口();
    }
}

TEST_F(LoginTest, AHostCommandLineWhoseConnectionFailsShowsBothMessagesThenTheDialog)
{
    const QStringList fields = {"1002", "李强", "D01", "绿洲花园管理处", "G1", "收费员", "01", "管理处", "02", "操作岗"};
    // The line itself is in order but names a database file that does not exist; the dialog then
    // takes over.
    开始登录(命令行(fields, "Provider=SQLite;Data Source=" + 临时目录.filePath("none.db"), "X"));
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("错误信息："));
    EXPECT_EQ(消息.消息列表[1].文本, "数据库连接失败!");
    EXPECT_TRUE(登录窗().isVisible());
    EXPECT_EQ(登录信息, 登录记录{});
    EXPECT_FALSE(窗体已加载<MDIForm1>());

    // The dialog then logs in with the settings (here the embedded default).
    消息.消息列表.clear();
    登录("1002", "1234");
    EXPECT_TRUE(消息.消息列表.isEmpty());
    EXPECT_TRUE(窗体已加载<MDIForm1>());
}
