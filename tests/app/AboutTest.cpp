/*
 * Tests the about box as reached from the main window's menu, its reader of stored settings, and
 * the placing of small windows in the work area. Where a test needs the menu it logs in as super
 * user, triggers the action itself and looks at the window that results. Messages are collected by
 * the fixture, so their text, buttons and icon can be compared.
 */
#include "app/MDIForm1.h"
#include "app/frmAbout.h"
#include "discount/frm停车费优惠签报.h"
#include "platform/Settings.h"
#include "tests/app/AppFixture.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

using AboutTest = 应用测试;

namespace {
// A working window that maximises itself whenever it becomes active, as the map windows do.
class 自行最大化窗体 : public 窗体基类 {
public:
    void Form_Activate() override { 最大化(); }
};

// Only labels on screen count, and the text must match whole; a hidden label with the right text
// gives false.
bool 显示文字(const QWidget* w, const QString& text)
{
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisible() && l->text() == text) return true;
    return false;
}
}  // namespace

TEST_F(AboutTest, TheMenuShowsVersionSuiteAndCompanyNamesAndTheSystemInformationIsUnavailable)
{
    登录信息.工号 = 超级用户;
    公司名称 = QStringLiteral("绿洲物业管理有限公司");
    公司英文名称 = QStringLiteral("Oasis Property Management");
    // Even a path stored where the tool would be looked up starts nothing.
    SaveSetting("HKEY_LOCAL_MACHINE", "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", "/bin/true");
    MDIForm1& main = 窗体<MDIForm1>();
    main.显示();
    main.关于软件->trigger();

    ASSERT_TRUE(窗体已加载<frmAbout>());
    frmAbout& about = 窗体<frmAbout>();
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(about.parentWidget()), main.工作区->activeSubWindow());
    EXPECT_EQ(about.windowTitle(), "关于Orlentis系统2011版");
    EXPECT_EQ(about.Label7->text(),
              QStringLiteral("Parvane系统%1.%2.%3").arg(VELMORA_VERSION_MAJOR).arg(VELMORA_VERSION_MINOR).arg(VELMORA_VERSION_PATCH));
    EXPECT_EQ(about.lblTitle->text(), "Orlentis系统2011版的一部分");
    EXPECT_EQ(about.Label4->text(), "绿洲物业管理有限公司");
    EXPECT_EQ(about.Label5->text(), "Oasis Property Management");
    EXPECT_EQ(about.lblVersion->text(), "版本");

    QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);
    // The button answers with one plain message, without an icon, and leaves the about box open.
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "此时系统信息不可用");
    EXPECT_EQ(消息.消息列表[0].按钮, vbOKOnly);
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_TRUE(窗体已加载<frmAbout>());

    QTest::mouseClick(about.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(窗体已加载<frmAbout>());
}

// GetKeyValue tells a stored empty text from a missing entry by its return value, since both leave
// the text empty.
TEST_F(AboutTest, KeyValuesComeFromTheSettingsAndAMissingOneIsFalseWithAnEmptyText)
{
    const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
    SaveSetting("HKEY_LOCAL_MACHINE", key, "MSINFO", QStringLiteral("C:\\Tools") + QChar(0));
    SaveSetting("HKEY_CURRENT_USER", key, "空值", "");
    QString value = "旧值";
    EXPECT_TRUE(frmAbout::GetKeyValue(HKEY_LOCAL_MACHINE, key, "MSINFO", value));
    EXPECT_EQ(value, "C:\\Tools") << "a trailing zero character is dropped";
    EXPECT_TRUE(frmAbout::GetKeyValue(HKEY_CURRENT_USER, key, "空值", value));
    EXPECT_EQ(value, "");

    const struct {
        std::uint32_t root;
        const char* name;
    } missing[] = {{HKEY_CURRENT_USER, "MSINFO"}, {HKEY_LOCAL_MACHINE, "PATH"}, {0x12345678u, "MSINFO"}};
    // The three misses are a name stored only under the other root, a name never stored under this
    // key, and a root holding nothing. The old text put in beforehand shows that a miss clears it.
    for (const auto& m : missing) {
        value = "旧值";
        EXPECT_FALSE(frmAbout::GetKeyValue(m.root, key, m.name, value)) << m.name;
        EXPECT_EQ(value, "");
    }
}

// Small windows open at their own size in the middle of the work area, also over a window that
// is maximised; each shows its own text. Along a side where the area is smaller than the window, it
// opens at the area's edge.
TEST_F(AboutTest, SmallWindowsOpenAtTheirOwnSizeCentredOverAMaximisedWindow)
{
    登录信息.工号 = 超级用户;
    MDIForm1& main = 窗体<MDIForm1>();
    main.显示();
    const struct {
        const char* 名称;
        std::function<窗体基类*()> 取得;
        std::function<void()> 打开;  // as the menu or the calling window opens it
        QString 文字;
    } windows[] = {
        {"about box", [] { return &窗体<frmAbout>(); }, [&main] { main.关于软件->trigger(); }, "Orlentis系统2011版的一部分"},
        {"discount request window", [] { return &窗体<frm停车费优惠签报>(); }, [&main] { main.停车费优惠签报->trigger(); },
         "停车费优惠签报列表"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.名称);
        // A maximised window is put up anew for each round, because the small one must open over
        // it without taking on its state.
        MDIForm1::显示窗体<自行最大化窗体>();
        QMdiSubWindow* big = main.工作区->activeSubWindow();
        ASSERT_TRUE(big && big->isMaximized());
        窗体基类* small = w.取得();
        // Taken before opening, so that a resize by the work area would show.
        const QSize own = small->size();
        w.打开();

        auto* frame = qobject_cast<QMdiSubWindow*>(small->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(main.工作区->activeSubWindow(), frame);
        EXPECT_FALSE(frame->isMaximized());
        EXPECT_EQ(small->size(), own);
        EXPECT_EQ(frame->size(), own.grownBy(frame->contentsMargins()));
        const QSize area = main.工作区->viewport()->size();
        // Half the spare room on each side, never negative: for a frame 400 wide, an area 1000
        // wide gives 300 and an area 300 wide gives 0.
        const QPoint centred(std::max(0, (area.width() - frame->width()) / 2), std::max(0, (area.height() - frame->height()) / 2));
        const QPoint offCentre = frame->pos() - centred;
        EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();
        EXPECT_TRUE(big->isMaximized()) << "the maximised window stays so behind it";
        EXPECT_TRUE(显示文字(small, w.文字));

        small->Unload();
        窗体<自行最大化窗体>().Unload();
        // Deferred deletions are carried out here, or the closed sub-windows could still be in the
        // work area in the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
