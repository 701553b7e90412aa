/*
 * Checks that the settings menu item opens the approval route window unmaximised in the middle of
 * the work area, and that choosing it again adds no second window.
 */
#include "app/MDIForm1.h"
#include "discount/frm停车费优惠签报审批路径设置.h"
#include "tests/app/AppFixture.h"

#include <QMdiSubWindow>

class ApprovalRouteMenuTest : public 应用测试 {};

TEST_F(ApprovalRouteMenuTest, TheSettingsMenuItemOpensTheRouteWindowCentred)
{
    登录信息.工号 = 超级用户;
    MDIForm1& main = 窗体<MDIForm1>();
    main.显示();
    main.停车费优惠签报审批路径设置->trigger();
    QMdiSubWindow* sub = main.工作区->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->widget(), &窗体<frm停车费优惠签报审批路径设置>());
    EXPECT_FALSE(sub->isMaximized());
    const QRect area = main.工作区->viewport()->rect();
    // One pixel is allowed for halving odd sizes.
    EXPECT_LE(std::abs(sub->geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(sub->geometry().center().y() - area.center().y()), 1);
    main.停车费优惠签报审批路径设置->trigger();
    EXPECT_EQ(main.工作区->subWindowList().size(), 1) << "one instance";
}
