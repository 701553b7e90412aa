/*
 * Drives the main window as a user would and checks what follows: menu rights, switching user,
 * child windows, leaving the program, background and banner painting, the icon and the Chinese
 * texts. Most tests first write rights rows to the database, then put a login record into 登录信息 and
 * show the window, because loading it turns that record into enabled or disabled menus. The tests
 * share recorded state: 消息 holds the messages shown and 结束次数 counts requests to end the program,
 * which are counted and not carried out. An answer for a modal dialog has to be set before the
 * action that opens it, since that action returns when the dialog is done.
 */
#include "app/MDIForm1.h"
#include "app/ProgramSettings.h"
#include "app/Startup.h"
#include "app/SuperUser.h"
#include "app/frmLogin.h"
#include "common/Connection.h"
#include "platform/Browser.h"
#include "platform/FileDialog.h"
#include "platform/Modal.h"
#include "tests/app/AppFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QTimer>
#include <QTreeView>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <functional>
#include <map>
#include <utime.h>

namespace {
// Empty windows told apart by type alone: 窗体<T>() is addressed by type, so two types are needed to
// have two child windows open together.
class 子窗体 : public 窗体基类 {};
class 另一子窗体 : public 窗体基类 {};
// Passing false to the base keeps this window out of the main window's work area, so it is neither
// counted among the subwindows nor closed when the user is switched.
class 独立窗体 : public 窗体基类 {
public:
    独立窗体() : 窗体基类(false) {}
};

// Records the pointer shape while a window loads.
class 慢窗体 : public 窗体基类 {
public:
    // Static, so that a test can read it without going through the window. The value -1 means no
    // override cursor was set and cannot be mistaken for a Qt cursor shape, as those start at 0.
    static inline int 加载时指针 = -1;
    void Form_Load() override
    {
        // overrideCursor() returns null when no override is active, so it is tested before the
        // shape is read.
        加载时指针 = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1;
    }
};

// A child window that still waits for a peer: its Unload refuses and says so.
class 等待窗体 : public 窗体基类 {
public:
    // Shared by the whole test process: a test that sets it to false has to set it back to true,
    // or later uses of this window would no longer refuse to unload.
    static inline bool 等待 = true;
    void Form_Unload(bool& cancel) override
    {
        // A true cancel keeps the window loaded. The message appears in that case alone, so one
        // recorded message stands for one refusal.
        cancel = 等待;
        if (等待) MsgBox(QStringLiteral("正在等待"));
    }
};
// One that holds a wait of the platform instead.
class 计时窗体 : public 窗体基类 {};

MDIForm1& 主窗口() { return 窗体<MDIForm1>(); }

// Takes a snapshot of the enabled flags keyed by object name. An item inside a disabled menu
// reports its own flag here, not whether the user can reach it.
std::map<QString, bool> 启用状态()
{
    std::map<QString, bool> out;
    for (QAction* a : 主窗口().菜单控件()) out[a->objectName()] = a->isEnabled();
    return out;
}

// Names the top menus together with their items, for example 退出系统 with 退出 and 注销: an enabled item
// under a disabled menu could not be reached. Separators such as H3 are listed too, because 菜单控件()
// returns them as well.
const QStringList 总是允许 = {"H3", "H20110829", "H20170622", "其它模块", "退出系统", "退出", "注销", "关于", "关于软件", "联系我们"};

// Answers the switch dialog as a user would: types a login, presses OK, and picks the
// position with the given text when a list is shown.
模态响应 切换为(const QString& user, const QString& password, const QString& position = QString())
{
    // Captures by value, because the returned function runs later, inside the dialog, when the
    // arguments of this call are gone. The cast below is unchecked, so use it solely where the
    // modal dialog is a frmLogin.
    return [=](QDialog* d) {
        auto* login = static_cast<frmLogin*>(d);
        // The dialog must open in switch mode, with no password left over and the position list
        // hidden until a login has been accepted.
        EXPECT_EQ(login->Tag, "切换");
        EXPECT_TRUE(login->txtPassword->text().isEmpty());
        EXPECT_FALSE(login->List1->isVisible());
        login->TxtUser->setText(user);
        login->txtPassword->setText(password);
        QTest::mouseClick(login->cmdOK, Qt::LeftButton);
        // A login without a choice of position shows no list, and this step is then skipped. With
        // an empty position the list stays open, which lets a test close the dialog before
        // choosing.
        if (!position.isEmpty() && login->List1->isVisible()) {
            QListWidgetItem* item = login->List1->findItems(position, Qt::MatchExactly).value(0);
            // A failed ASSERT returns from this lambda alone, not from the test that set it.
            ASSERT_NE(item, nullptr);
            login->List1->setCurrentItem(item);
            // An item view receives its mouse events on the viewport, and visualItemRect gives
            // coordinates in that same viewport.
            QTest::mouseDClick(login->List1->viewport(), Qt::LeftButton, {}, login->List1->visualItemRect(item).center());
        }
    };
}
}  // namespace

class MainWindowTest : public 应用测试 {
protected:
    // Stores the record before showing the window, because the rights are worked out from it on
    // loading. Rights rows meant to count must already be in the database.
    void 以此登录(const 登录记录& r)
    {
        登录信息 = r;
        主窗口().显示();
    }
};

TEST_F(MainWindowTest, MenusInOrderWithTheirCaptions)
{
    登录信息.工号 = 超级用户;
    QStringList names, bar;
    for (QAction* a : 主窗口().菜单控件()) names << a->objectName();
    // The list is flat: a menu's name is followed by its items and separators, then comes the next
    // menu. The menu bar's own actions below are the six top menus alone, checked by caption,
    // where ParvaneT reads Parvane.
    EXPECT_EQ(names, QStringList({"ParvaneT", "停车费收费", "定期用户登记", "H3", "停车费用应收生成", "停车费优惠签报",
                                  "H20110829", "停车费结帐处理", "H20170622", "停车费优惠签报审批", "停车统计报表",
                                  "车位应收帐款收款情况", "车位收款明细统计", "设置", "车位设置", "车库设置",
                                  "临停计费标准设置", "接口设置", "车型设置", "停车费优惠签报审批路径设置", "其它模块",
                                  "退出系统", "退出", "注销", "关于", "关于软件", "联系我们"}));
    for (QAction* a : 主窗口().menuBar()->actions()) bar << a->text();
    EXPECT_EQ(bar, QStringList({"Parvane", "停车统计报表", "设置", "其它模块", "退出系统", "关于"}));
    EXPECT_TRUE(主窗口().H3->isSeparator());
    EXPECT_EQ(主窗口().windowTitle(), "Parvane");
}

TEST_F(MainWindowTest, APositionWithoutRightsKeepsOnlyTheAlwaysAllowedItems)
{
    授权("G1", "GX", 0);  // a group not granted (授权 other than 1) counts for nothing
    菜单权限("GX", "ParvaneT", 1);
    菜单权限("GX", "停车费收费", 1);
    以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
    // GX names two items with right 1, yet both must stay disabled like the rest, because the
    // position's link to GX has 授权 0.
    for (const auto& [name, enabled] : 启用状态()) EXPECT_EQ(enabled, 总是允许.contains(name)) << name.toStdString();
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(MainWindowTest, TheLastRowOfAMenuDecidesItAndAGrantedItemUnderADeniedMenuIsOutOfReach)
{
    授权("G1", "GA");
    授权("G1", "GB");
    // The two contested items get their rows in opposite order: 0 then 1 for 停车费收费, 2 then 0 for
    // 定期用户登记. Both end up enabled, so the order of insertion does not decide.
    菜单权限("GA", "ParvaneT", 1);
    菜单权限("GA", "停车费收费", 0);
    菜单权限("GB", "停车费收费", 1);  // granted by one group, denied by the other: granted
    菜单权限("GA", "定期用户登记", 2);
    菜单权限("GB", "定期用户登记", 0);  // non-zero counts as granted and comes last
    菜单权限("GA", "车位设置", 1);      // its menu 设置 is not granted
    菜单权限("GA", "注销", 0);          // an always-allowed item named with 0 is disabled
    菜单权限("GA", "不存在的菜单", 1);  // names no menu: ignored
    以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
    MDIForm1& w = 主窗口();
    EXPECT_TRUE(消息.消息列表.isEmpty());
    EXPECT_TRUE(w.ParvaneT->menuAction()->isEnabled());
    EXPECT_TRUE(w.停车费收费->isEnabled());
    EXPECT_TRUE(w.定期用户登记->isEnabled());
    // No group has a row for this item, and without a row an item stays disabled unless it belongs
    // to the always-allowed ones.
    EXPECT_FALSE(w.停车费结帐处理->isEnabled());
    EXPECT_FALSE(w.注销->isEnabled());
    EXPECT_TRUE(w.退出->isEnabled());
    EXPECT_TRUE(w.车位设置->isEnabled());
    EXPECT_FALSE(w.设置->menuAction()->isEnabled());

    // The user cannot open the disabled menu to reach its granted item.
    QMenuBar* bar = w.menuBar();
    // Clicks with the mouse because the flags alone do not show what a user can reach: 车位设置 is
    // enabled, but its menu must not open.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w.设置->menuAction()).center());
    EXPECT_FALSE(w.设置->isVisible());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w.ParvaneT->menuAction()).center());
    EXPECT_TRUE(w.ParvaneT->isVisible());
    // An open menu is a popup that takes the mouse input, so it is closed before the test ends.
    w.ParvaneT->close();
}

TEST_F(MainWindowTest, AFilterErrorIsShownAndLeavesTheMenusDisabled)
{
    // Makes the rights query fail. The login itself is unaffected, as it is set directly from a
    // record.
    执行("DROP TABLE [GroupPrivilege]");
    以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("错误号："));
    EXPECT_TRUE(消息.消息列表[0].文本.contains("\n错误描述："));
    EXPECT_TRUE(消息.消息列表[0].文本.contains("GroupPrivilege"));
    EXPECT_EQ(消息.消息列表[0].标题, "提示");
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    // Rights are granted by enabling items, so a failed query leaves the menus closed, while 退出
    // still works and the user can leave.
    EXPECT_FALSE(主窗口().ParvaneT->menuAction()->isEnabled());
    EXPECT_TRUE(主窗口().退出->isEnabled());
}

TEST_F(MainWindowTest, LoadSetsTheSpecialAuditRightAndClosesTheLoginDialog)
{
    // The row carries the same department and position, D01 and G2, as the login below; that match
    // gives the special audit right.
    执行("INSERT INTO [专项审核权限表] ([类型], [部门代号], [岗位代号]) VALUES (?, ?, ?)", {"Parvane", "D01", "G2"});
    窗体<frmLogin>().show();
    以此登录(登录记录::从字段({"1001", "张敏", "D01", "", "G2"}));
    EXPECT_TRUE(专项审核权限);
    EXPECT_FALSE(窗体已加载<frmLogin>());
}

TEST_F(MainWindowTest, SwitchingUserReplacesTheRightsBetweenARestrictedUserAndTheSuperUser)
{
    授权("G1", "G收费");
    菜单权限("G收费", "ParvaneT", 1);
    菜单权限("G收费", "停车费收费", 1);
    授权("G3", "G收费");
    // Belongs to department D02 and position G3. The first login, D01 with G1, must therefore not
    // have the right, while the last login of this test must.
    执行("INSERT INTO [专项审核权限表] ([类型], [部门代号], [岗位代号]) VALUES (?, ?, ?)", {"Parvane", "D02", "G3"});
    设置超级用户("admin", "root pw");

    // Started from a host line that named another database: the switch uses the settings.
    const QString other = 临时目录.filePath("host.db");
    执行("VACUUM INTO ?", {other});  // the open file's log holds the latest rows
    ASSERT_TRUE(打开数据库连接("Provider=SQLite;Data Source=" + other));
    以此登录(登录记录::从字段({"1002", "李强", "D01", "绿洲花园管理处", "G1", "收费员"}));
    EXPECT_TRUE(主窗口().停车费收费->isEnabled());
    EXPECT_FALSE(主窗口().设置->menuAction()->isEnabled());
    EXPECT_FALSE(专项审核权限);

    // Set before the trigger, which does not return until the switch dialog has been answered.
    设置模态响应(切换为("admin", "root pw"));
    主窗口().注销->trigger();
    EXPECT_EQ(登录信息.工号, "超级用户");
    for (const auto& [name, enabled] : 启用状态()) EXPECT_TRUE(enabled) << name.toStdString();
    // The super user gets the menus in full, but the special audit right stays false.
    EXPECT_FALSE(专项审核权限);
    // The program was working on host.db until here; the switch has to bring the connection back
    // to the database named in the settings.
    EXPECT_EQ(当前连接字符串(), "Provider=SQLite;Data Source=" + 数据库文件);

    // This login has several positions, so the text picks one from the list. The checks after it
    // show that rights held as super user are withdrawn and not merely added to.
    设置模态响应(切换为("1001", "1234", "滨江广场管理处 收费员(兼职)"));
    主窗口().注销->trigger();
    EXPECT_EQ(登录信息, 张敏兼职记录());
    EXPECT_TRUE(主窗口().停车费收费->isEnabled());
    EXPECT_FALSE(主窗口().停车费结帐处理->isEnabled());
    EXPECT_FALSE(主窗口().设置->menuAction()->isEnabled());
    EXPECT_TRUE(专项审核权限);
    EXPECT_EQ(结束次数, 0);
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join("|").toStdString();
}

TEST_F(MainWindowTest, SwitchingUserClosesChildWindowsButNotFreeStandingOnes)
{
    以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
    窗体<子窗体>().Show();
    窗体<另一子窗体>().Show();
    窗体<独立窗体>().Show();
    // Three windows were shown, but the free-standing one is not in the work area.
    ASSERT_EQ(主窗口().工作区->subWindowList().size(), 2);

    bool childrenClosedBeforeTheDialog = false;
    // Built beforehand so that the answer below can first note which windows are still loaded and
    // then log in as usual.
    const 模态响应 typeLogin = 切换为("1002", "1234");
    设置模态响应([&](QDialog* d) {
        childrenClosedBeforeTheDialog = !窗体已加载<子窗体>() && !窗体已加载<另一子窗体>();
        typeLogin(d);
    });
    主窗口().注销->trigger();
    // No event loop runs in the test body, so pending deferred deletions are delivered by hand
    // before the list of subwindows is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(childrenClosedBeforeTheDialog);
    EXPECT_TRUE(主窗口().工作区->subWindowList().isEmpty());
    EXPECT_TRUE(窗体已加载<独立窗体>());
    EXPECT_TRUE(窗体<独立窗体>().isVisible());
    EXPECT_EQ(登录信息.工号, "1002");
    EXPECT_EQ(结束次数, 0);
}

TEST_F(MainWindowTest, LeavingTheSwitchDialogWithoutALoginEndsTheProgram)
{
    struct 情形 {
        const char* 名;
        模态响应 响应;
    };
    const 情形 cases[] = {
        {"closed untouched", [](QDialog* d) { d->close(); }},
        {"cancel", [](QDialog* d) { QTest::mouseClick(static_cast<frmLogin*>(d)->cmdCancel, Qt::LeftButton); }},
        {"closed before choosing a position",
         [](QDialog* d) {
             // No position is given, so the list is left open and the login stays unfinished when
             // the dialog is closed.
             切换为("1001", "1234")(d);
             d->close();
         }},
        {"closed after a wrong password",
         [](QDialog* d) {
             切换为("1002", "0000")(d);
             d->close();
         }},
    };
    以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
    // Because ending is counted and not carried out, one main window serves all the cases; the
    // counter is reset for each.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.名);
        结束次数 = 0;
        设置模态响应(c.响应);
        主窗口().注销->trigger();
        EXPECT_GE(结束次数, 1);
    }
}

TEST_F(MainWindowTest, ExitOtherModulesAndClosingTheWindow)
{
    以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
    主窗口().其它模块->trigger();
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "对不起，您不属于多模块系统。");
    EXPECT_EQ(消息.消息列表[0].按钮, vbOKOnly);
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(结束次数, 0);

    主窗口().退出->trigger();
    EXPECT_EQ(结束次数, 1);
    主窗口().close();
    // The counter is not reset between the two ways of leaving: 退出 brings it to 1, and closing the
    // window adds the second.
    EXPECT_EQ(结束次数, 2);
}

TEST_F(MainWindowTest, LeavingClosesTheDatabaseSoItsLogFilesGo)
{
    // In write-ahead mode SQLite keeps these two files beside the database and removes them when
    // the last connection closes cleanly, so their absence shows that the connection was really
    // closed.
    const QString wal = 数据库文件 + "-wal", shm = 数据库文件 + "-shm";
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"退出", [] { 主窗口().退出->trigger(); }},
        {"closing the main window", [] { 主窗口().close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // Leaving closed the connection in the round before, so each round opens it again.
        ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + 数据库文件));
        以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
        // A write makes sure the log exists before leaving. Each way adds one row with the same
        // name, which is why the count at the end is 2.
        执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name]) VALUES (?, ?)", {QString::fromUtf8(way), "离开前写入"});
        ASSERT_TRUE(QFileInfo::exists(wal));
        结束次数 = 0;
        leave();
        EXPECT_EQ(结束次数, 1);
        EXPECT_FALSE(数据库连接().isOpen());
        EXPECT_FALSE(QFileInfo::exists(wal));
        EXPECT_FALSE(QFileInfo::exists(shm));
        关闭全部窗口();
    }
    // What was written is in the file itself.
    ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + 数据库文件));
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [设置管理处] WHERE [GYD_Name] = ?", {"离开前写入"}).toInt(), 2);
}

TEST_F(MainWindowTest, ContactOpensOnlyAWebAddressAndSaysWhenItCannot)
{
    以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
    const auto 打不开 = [](const char* address) { return QStringLiteral("无法打开联系页面：") + QString::fromUtf8(address); };
    const std::pair<const char*, QString> cases[] = {
        {"", QStringLiteral("没有设置联系页面地址")},
        {"  ", QStringLiteral("没有设置联系页面地址")},
        {"https://www.example.com/contact?x=1", QString()},
        {"http://example.com", QString()},
        {"file:///etc/passwd", 打不开("file:///etc/passwd")},
        {"javascript:alert(1)", 打不开("javascript:alert(1)")},
        {"www.example.com", 打不开("www.example.com")},
        {"notepad.exe http://example.com", 打不开("notepad.exe http://example.com")},
    };
    for (const auto& [address, shown] : cases) {
        SCOPED_TRACE(address);
        打开的网页.clear();
        消息.消息列表.clear();
        // The address is saved while the window is already open, so the menu item has to read the
        // setting at the moment it is used.
        保存本程序设置("联系页面地址", address);
        主窗口().联系我们->trigger();
        EXPECT_EQ(打开的网页, shown.isEmpty() ? QStringList{QString::fromUtf8(address)} : QStringList{});
        EXPECT_EQ(消息.文本(), shown.isEmpty() ? QStringList{} : QStringList{shown});
        // value(0) yields a default entry when the list is empty, so a failed check above does not
        // turn into an out-of-range access.
        if (!shown.isEmpty()) EXPECT_EQ(消息.消息列表.value(0).图标, vbInformation);
    }

    // A browser that cannot be started.
    设置网页响应([](const QUrl&) { return false; });
    消息.消息列表.clear();
    保存本程序设置("联系页面地址", "http://example.com");
    主窗口().联系我们->trigger();
    EXPECT_EQ(消息.文本(), QStringList{QStringLiteral("无法打开联系页面：http://example.com")});
}

TEST_F(MainWindowTest, TheBackgroundPictureIsStretchedOverTheClientAreaOnEveryResize)
{
    以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
    MDIForm1& w = 主窗口();
    const QBrush plain = w.工作区->background();
    EXPECT_TRUE(plain.texture().isNull()) << "no MDI.BMP in the program folder: a plain background";

    QImage picture(40, 20, QImage::Format_RGB32);
    // Red on the left and blue on the right, so that the two opposite corners tell a picture
    // stretched over the area from one that is cut off.
    picture.fill(Qt::red);
    QPainter(&picture).fillRect(20, 0, 20, 20, Qt::blue);
    ASSERT_TRUE(picture.save(临时目录.filePath("MDI.BMP"), "BMP"));
    for (const QSize size : {QSize(900, 600), QSize(700, 500)}) {
        // The window opens maximised; it is returned to its normal state first so that the new
        // size takes effect.
        w.showNormal();
        w.resize(size);
        QApplication::processEvents();
        const QImage bg = w.工作区->background().textureImage();
        ASSERT_EQ(bg.size(), w.工作区->viewport()->size());
        EXPECT_EQ(bg.pixelColor(2, 2), QColor(Qt::red));
        EXPECT_EQ(bg.pixelColor(bg.width() - 3, bg.height() - 3), QColor(Qt::blue));
    }

    // The picture is looked up again on a resize: with the file gone, the next resize must bring
    // back the plain background without a message.
    QFile::remove(临时目录.filePath("MDI.BMP"));
    w.resize(800, 600);
    QApplication::processEvents();
    EXPECT_TRUE(w.工作区->background().texture().isNull());
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST(BannerTest, SlicesFillTheMiddleAndTheEndPieceSitsInTheLast4000Twips)
{
    // Picture 1000 px (15000 twips): red up to 8850 twips, the green slice to 9150, blue after.
    QImage picture(1000, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // At 15 twips per pixel, red covers 590 px (8850 twips) and the 20 px of green are the 300
    // twip slice that is repeated.
    QPainter(&picture).fillRect(0, 0, 590, 10, Qt::red);
    QPainter(&picture).fillRect(590, 0, 20, 10, Qt::green);
    const QColor back(Qt::gray);
    auto at = [](const QImage& strip, int x) { return strip.pixelColor(x, 5); };

    // 1600 px = 24000 twips: slices at 9150 ... 19950 twips (610 ... 1350 px), then the end
    // piece from 20000 twips (1333 px). Its source is the picture's whole width from 8850 twips,
    // so the picture's part (410 of 1000 px) lands squeezed in the first 109 px.
    const QImage wide = MDIForm1::绘制横幅(picture, QSize(1600, 10), back);
    EXPECT_EQ(at(wide, 100), QColor(Qt::red));
    EXPECT_EQ(at(wide, 600), QColor(Qt::green));  // the picture's own slice
    // Pixel 615 lies just past the picture's own slice, which ends at 610. The picture is blue
    // there, so green proves that a repeated slice was drawn over it.
    for (int x : {615, 900, 1200, 1330}) EXPECT_EQ(at(wide, x), QColor(Qt::green)) << x;
    // The end piece is 267 px wide for a source of 1000 px. Pixel 1400 is 67 px into it, about 251
    // px into the source, which is picture pixel 841 and blue. Pixel 1590 maps to about 1553,
    // beyond the picture's 1000, and shows the back colour.
    EXPECT_EQ(at(wide, 1400), QColor(Qt::blue));  // the end piece
    EXPECT_EQ(at(wide, 1590), back) << "the end piece's source runs past the picture";

    // 800 px = 12000 twips, narrower than 13150: no slice; the end piece from 8000 twips (533 px)
    // covers the picture's left part.
    const QImage narrow = MDIForm1::绘制横幅(picture, QSize(800, 10), back);
    EXPECT_EQ(at(narrow, 500), QColor(Qt::red));
    // Two pixels into the end piece is about 7 px into its source, picture pixel 597, inside the
    // green slice.
    EXPECT_EQ(at(narrow, 535), QColor(Qt::green));
    EXPECT_EQ(at(narrow, 560), QColor(Qt::blue)) << "over the picture's red left part";
    // The picture's part of the end piece stops near pixel 642. Pixels 700 and 790 are still blue
    // because the picture drawn underneath shows there.
    for (int x : {615, 700, 790}) EXPECT_EQ(at(narrow, x), QColor(Qt::blue)) << x;
}

TEST_F(MainWindowTest, WindowsOpenAsChildrenWithTheHourglassWhileTheyLoad)
{
    以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
    MDIForm1::显示窗体<慢窗体>(true);
    EXPECT_EQ(慢窗体::加载时指针, int(Qt::WaitCursor));
    // The hourglass has to be taken off again once loading is over, or it would stay over the
    // whole program.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(主窗口().工作区->activeSubWindow()->widget(), &窗体<慢窗体>());
    // Form_Load runs again only if the window is loaded anew, so it is unloaded before the second
    // opening, which does not ask for the hourglass and must record -1.
    窗体<慢窗体>().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MDIForm1::显示窗体<慢窗体>();
    EXPECT_EQ(慢窗体::加载时指针, -1);
}

TEST_F(MainWindowTest, OpensMaximisedCoveringTheScreenEvenWhereNoWindowManagerMaximisesIt)
{
    以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
    MDIForm1& w = 主窗口();
    // This is a state flag and says nothing about the size reached, so the geometry is compared as
    // well.
    EXPECT_TRUE(w.isMaximized());
    // The size the window asks for itself, before a window manager would maximise it.
    EXPECT_EQ(w.normalGeometry(), w.screen()->availableGeometry());
}

TEST_F(MainWindowTest, TheProgramsIconIsOnTheMainWindowAndItsChildWindows)
{
    // Comes before the main window is shown, because a child window's frame keeps the icon it
    // finds when it is made.
    准备界面();
    const QImage icon = 程序图标().pixmap(32).toImage();
    ASSERT_FALSE(icon.isNull());
    以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
    MDIForm1::显示窗体<子窗体>();
    QMdiSubWindow* frame = 主窗口().工作区->activeSubWindow();
    ASSERT_NE(frame, nullptr);
    // QIcon has no comparison of its own, so both icons are rendered at 32 px and compared as
    // images.
    for (const QWidget* w : {static_cast<QWidget*>(&主窗口()), static_cast<QWidget*>(frame)})
        EXPECT_TRUE(w->windowIcon().pixmap(32).toImage() == icon) << w->metaObject()->className();
    // The frame's own title bar draws the icon it took when it was made.
    QStyleOptionTitleBar option;
    // Describes the frame's title bar to the style, which then tells where it places the system
    // menu icon; that rectangle is cut out of a grab of the frame.
    option.initFrom(frame);
    option.titleBarFlags = frame->windowFlags();
    option.titleBarState = frame->windowState();
    option.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
    const QRect sysMenu = frame->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarSysMenu, frame);
    const QImage bar = frame->grab().toImage().copy(sysMenu);
    int green = 0, white = 0;  // Qt's logo is green; ours is a white letter on blue
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x) {
            const QColor c = bar.pixelColor(x, y);
            // Adds 1 for a pixel where green clearly leads both other channels. The margins keep
            // white out: at 255 in each channel, green is not above red plus 40.
            green += c.green() > c.red() + 40 && c.green() > c.blue() + 20;
            white += c.lightness() > 220;
        }
    EXPECT_EQ(green, 0);
    // Also guards against an empty cut-out, which would pass the check for green.
    EXPECT_GT(white, 10);
}

TEST_F(MainWindowTest, QtsOwnDialogsAndMenusSpeakChinese)
{
    准备界面();
    const std::tuple<const char*, const char*, const char*> texts[] = {
        {"QFileDialog", "Look in:", "查找范围："},
        {"QFileDialog", "&Open", "打开(&O)"},
        {"QLineEdit", "&Undo", "撤消(&U)"},
        {"QLineEdit", "Select All", "全选"},
        {"QPlatformTheme", "Cancel", "取消"},
    };
    // translate() returns the source text when it finds no translation, so a missing entry fails
    // the comparison.
    for (const auto& [context, text, chinese] : texts)
        EXPECT_EQ(QCoreApplication::translate(context, text), QString::fromUtf8(chinese)) << context << " " << text;
}

// Qt's own dialogs read as the rest of the program whatever the system's language: the file
// dialog names a folder's kind and writes its dates in Chinese.
TEST_F(MainWindowTest, TheProgramsLocaleIsChineseAndTheFileDialogListsInIt)
{
    // Starts from the neutral locale, so that the result cannot come from the language of the
    // machine running the test.
    QLocale::setDefault(QLocale::c());
    准备界面();
    EXPECT_EQ(QLocale().name(), "zh_CN");

    const QDateTime modified(QDate(2026, 12, 17), QTime(9, 30));
    QDir folder(临时目录.path());
    ASSERT_TRUE(folder.mkpath("列表/子目录"));
    ASSERT_TRUE(folder.cd("列表"));
    QFile file(folder.filePath("收据.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 2048 bytes is exactly 2 KiB, shown in the list as 2.00 KiB.
    file.write(QByteArray(2048, 'x'));
    file.close();
    for (const QString& name : {QStringLiteral("子目录"), QStringLiteral("收据.txt")}) {
        // Set after the file is closed, as writing would renew its time. The two values are access
        // and modification time, both made from local time, so the list shows 09:30 in whatever
        // time zone the test runs.
        const utimbuf times{modified.toSecsSinceEpoch(), modified.toSecsSinceEpoch()};
        ASSERT_EQ(utime(QFile::encodeName(folder.filePath(name)).constData(), &times), 0) << name.toStdString();
    }

    QMap<QString, QStringList> shown;  // name: size, kind, date as the list shows them
    // Opening the dialog blocks, so this runs from the dialog's own event loop, reads the list and
    // then rejects the dialog, which gives the caller nullopt.
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(list, nullptr);
        const auto* m = list->model();
        // The file model fills in the background: rows can appear before their details, so both
        // rows must be there with a date. The wait below gives up after 500 rounds of 10 ms, about
        // 5 seconds.
        const auto complete = [&] {
            if (m->rowCount(list->rootIndex()) < 2) return false;
            for (int r = 0; r < 2; ++r)
                if (m->index(r, 3, list->rootIndex()).data().toString().isEmpty()) return false;
            return true;
        };
        for (int i = 0; i < 500 && !complete(); ++i) QTest::qWait(10);
        for (int r = 0; r < m->rowCount(list->rootIndex()); ++r) {
            QStringList row;
            for (int c = 1; c < 4; ++c) row << m->index(r, c, list->rootIndex()).data().toString();
            shown[m->index(r, 0, list->rootIndex()).data().toString()] = row;
        }
        dialog->reject();
    });
    EXPECT_EQ(打开文件对话框({"选择文件", "*", folder.path(), {}}), std::nullopt);
    ASSERT_EQ(shown.keys(), QStringList({"子目录", "收据.txt"}));
    EXPECT_EQ(shown["子目录"], QStringList({"", "文件夹", "2026/12/17 09:30"}));
    EXPECT_EQ(shown["收据.txt"].value(0), "2.00 KiB");
    EXPECT_EQ(shown["收据.txt"].value(2), "2026/12/17 09:30");
}

TEST_F(MainWindowTest, AChildWindowStillWaitingKeepsTheProgramAndTheLoginAsTheyAre)
{
    以此登录(登录记录::从字段({"1002", "李强", "D01", "", "G1"}));
    主窗口().显示();
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"退出", [] { 主窗口().退出->trigger(); }},
        {"closing the main window", [] { 主窗口().close(); }},
        {"注销", [] { 主窗口().注销->trigger(); }},
    };
    int modal = 0;
    // Counts the modal dialogs asked for; 注销 must be stopped by the waiting window before its
    // login dialog appears.
    设置模态响应([&](QDialog*) {
        ++modal;
        return QDialog::Rejected;
    });
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // Its Unload refuses with a message.
        窗体<子窗体>().Show();
        MDIForm1::显示窗体<等待窗体>();
        消息.消息列表.clear();
        leave();
        EXPECT_EQ(结束次数, 0);
        EXPECT_EQ(modal, 0) << "no login asked";
        // Exactly one message: the refusal itself, with no further notice from the attempt to
        // leave.
        EXPECT_EQ(消息.文本(), QStringList{"正在等待"});
        EXPECT_TRUE(窗体已加载<等待窗体>());
        EXPECT_TRUE(主窗口().isVisible());
        EXPECT_EQ(登录信息.工号, "1002");

        // A wait of the platform holds its window the same way, silently.
        等待窗体::等待 = false;
        MDIForm1::显示窗体<计时窗体>();
        {
            // Holds the window until the end of this block, so the wait is over before the windows
            // are closed for the next round.
            等待期间 wait(&窗体<计时窗体>());
            leave();
            EXPECT_EQ(结束次数, 0);
            EXPECT_TRUE(窗体已加载<计时窗体>());
        }
        等待窗体::等待 = true;
        关闭全部窗口();  // the main window too: the program would end
        // Closing the main window was counted as an end, so the counter is cleared and the window
        // shown again for the next way of leaving.
        结束次数 = 0;
        主窗口().显示();
    }
    // Once nothing waits, 退出 ends the program as before.
    等待窗体::等待 = false;
    MDIForm1::显示窗体<等待窗体>();
    主窗口().退出->trigger();
    EXPECT_EQ(结束次数, 1);
    EXPECT_FALSE(窗体已加载<等待窗体>());
    // Puts the shared flag back to its initial value for whatever test uses this window next.
    等待窗体::等待 = true;
}
