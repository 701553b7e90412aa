/*
 * Checks that the facility items of the main menu bring up their own windows as the active one in
 * the work area. The tests log in as super user, show the main window and trigger the actions
 * directly.
 */
#include "app/MDIForm1.h"
#include "facility/CW车型设置.h"
#include "facility/CW车库.h"
#include "facility/CW车位设置New.h"
#include "facility/frm停车场系统接口设置.h"
#include "facility/Frm临停计费标准设置.h"
#include "tests/app/AppFixture.h"

#include <QMdiSubWindow>

class FacilityMenuTest : public 应用测试 {};

TEST_F(FacilityMenuTest, TheSettingsMenuOpensItsWindows)
{
    登录信息.工号 = 超级用户;
    MDIForm1& main = 窗体<MDIForm1>();
    main.显示();
    main.车型设置->trigger();
    ASSERT_NE(main.工作区->activeSubWindow(), nullptr);
    EXPECT_EQ(main.工作区->activeSubWindow()->widget(), &窗体<CW车型设置>());
    main.车库设置->trigger();
    EXPECT_EQ(main.工作区->activeSubWindow()->widget(), &窗体<CW车库>());
    main.接口设置->trigger();
    EXPECT_EQ(main.工作区->activeSubWindow()->widget(), &窗体<frm停车场系统接口设置>());
    // Opening a further window keeps the earlier ones: three items, three sub-windows.
    EXPECT_EQ(main.工作区->subWindowList().size(), 3);
}

TEST_F(FacilityMenuTest, TheTariffMenuItemOpensTheTariffWindow)
{
    登录信息.工号 = 超级用户;
    MDIForm1& main = 窗体<MDIForm1>();
    main.显示();
    main.临停计费标准设置->trigger();
    ASSERT_NE(main.工作区->activeSubWindow(), nullptr);
    EXPECT_EQ(main.工作区->activeSubWindow()->widget(), &窗体<Frm临停计费标准设置>());
}

TEST_F(FacilityMenuTest, TheSpaceMenuItemOpensTheSpaceWindowMaximised)
{
    登录信息.工号 = 超级用户;
    MDIForm1& main = 窗体<MDIForm1>();
    main.显示();
    main.车位设置->trigger();
    ASSERT_NE(main.工作区->activeSubWindow(), nullptr);
    EXPECT_EQ(main.工作区->activeSubWindow()->widget(), &窗体<CW车位设置New>());
    EXPECT_TRUE(main.工作区->activeSubWindow()->isMaximized());
}
