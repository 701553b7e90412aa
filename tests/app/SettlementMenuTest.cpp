/*
 * Triggers the settlement item twice and checks that one non-modal window appears outside the work
 * area, that the trigger returns while it is open, and that its button unloads it.
 */
#include "app/MDIForm1.h"
#include "settlement/CW结帐.h"
#include "tests/app/AppFixture.h"

class SettlementMenuTest : public 应用测试 {};

TEST_F(SettlementMenuTest, TheSettlementMenuItemShowsOneFreeStandingWindowWithoutWaiting)
{
    登录信息.工号 = 超级用户;
    MDIForm1& main = 窗体<MDIForm1>();
    main.显示();
    main.停车费结帐处理->trigger();
    ASSERT_TRUE(窗体已加载<CW结帐>());
    CW结帐& w = 窗体<CW结帐>();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_TRUE(main.工作区->subWindowList().isEmpty()) << "not a child window";
    main.停车费结帐处理->trigger();
    EXPECT_EQ(&窗体<CW结帐>(), &w) << "one instance";
    w.Command4->click();
    EXPECT_FALSE(窗体已加载<CW结帐>());
}
