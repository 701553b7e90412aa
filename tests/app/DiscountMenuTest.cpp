#include "app/MDIForm1.h"
#include "discount/frm停车费优惠签报.h"
#include "tests/app/AppFixture.h"

#include <QMdiSubWindow>

class DiscountMenuTest : public 应用测试 {};

TEST_F(DiscountMenuTest, TheRequestMenuItemShowsTheOneRequestWindowAtItsOwnSize)
{
    登录信息.工号 = 超级用户;
    MDIForm1& main = 窗体<MDIForm1>();
    main.显示();
    main.停车费优惠签报->trigger();
    ASSERT_TRUE(窗体已加载<frm停车费优惠签报>());
    auto* first = &窗体<frm停车费优惠签报>();
    ASSERT_NE(main.工作区->activeSubWindow(), nullptr);
    EXPECT_EQ(main.工作区->activeSubWindow()->widget(), first);
    EXPECT_FALSE(main.工作区->activeSubWindow()->isMaximized());
    EXPECT_EQ(main.工作区->activeSubWindow()->windowTitle(), "停车费优惠签报");
    main.停车费优惠签报->trigger();
    EXPECT_EQ(&窗体<frm停车费优惠签报>(), first);
}
