#include "app/MDIForm1.h"
#include "app/frmAbout.h"
#include "platform/Settings.h"
#include "tests/app/AppFixture.h"

#include <QMdiSubWindow>
#include <QTest>

using AboutTest = 应用测试;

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
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "此时系统信息不可用");
    EXPECT_EQ(消息.消息列表[0].按钮, vbOKOnly);
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_TRUE(窗体已加载<frmAbout>());

    QTest::mouseClick(about.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(窗体已加载<frmAbout>());
}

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
    for (const auto& m : missing) {
        value = "旧值";
        EXPECT_FALSE(frmAbout::GetKeyValue(m.root, key, m.name, value)) << m.name;
        EXPECT_EQ(value, "");
    }
}
