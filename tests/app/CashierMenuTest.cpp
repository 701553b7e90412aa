/*
 * Checks that the parking fee menu item opens the cashier window maximised under its title, and
 * that a second choice of the item leaves a single sub-window in the work area.
 */
#include "app/MDIForm1.h"
#include "cashier/frm停车费收费.h"
#include "tests/app/AppFixture.h"

#include <QMdiSubWindow>

class CashierMenuTest : public 应用测试 {};

TEST_F(CashierMenuTest, TheParkingFeeMenuItemOpensTheCashierWindowMaximised)
{
    登录信息.工号 = 超级用户;
    MDIForm1& main = 窗体<MDIForm1>();
    main.显示();
    main.停车费收费->trigger();
    ASSERT_NE(main.工作区->activeSubWindow(), nullptr);
    EXPECT_EQ(main.工作区->activeSubWindow()->widget(), &窗体<frm停车费收费>());
    EXPECT_TRUE(main.工作区->activeSubWindow()->isMaximized());
    EXPECT_EQ(main.工作区->activeSubWindow()->windowTitle(), "停车费收费");
    main.停车费收费->trigger();
    EXPECT_EQ(main.工作区->subWindowList().size(), 1) << "one instance";
}
