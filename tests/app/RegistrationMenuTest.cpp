/*
 * Triggers the menu item as a logged-in super user and checks that the work area's active child
 * holds the one registration window, maximised and under its title.
 */
#include "app/MDIForm1.h"
#include "registration/CW定期车位登记.h"
#include "tests/app/AppFixture.h"

#include <QMdiSubWindow>

class RegistrationMenuTest : public 应用测试 {};

TEST_F(RegistrationMenuTest, ThePeriodicUserMenuItemOpensTheRegistrationWindowMaximised)
{
    登录信息.工号 = 超级用户;
    MDIForm1& main = 窗体<MDIForm1>();
    main.显示();
    main.定期用户登记->trigger();
    ASSERT_NE(main.工作区->activeSubWindow(), nullptr);
    EXPECT_EQ(main.工作区->activeSubWindow()->widget(), &窗体<CW定期车位登记>());
    EXPECT_TRUE(main.工作区->activeSubWindow()->isMaximized());
    EXPECT_EQ(main.工作区->activeSubWindow()->windowTitle(), "定期车位登记");
}
