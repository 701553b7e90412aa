#include "app/MDIForm1.h"
#include "discount/frm停车费优惠签报.h"
#include "tests/app/AppFixture.h"
#include "tests/support/UserActions.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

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

// In a main window of 800 × 500 whose work area holds a maximised window, the request window opens
// at the area's top left corner at worst: the area scrolls to its office list, its number, its
// buttons and the owner panel's, which take clicks; Escape closes the panel as its close picture.
TEST_F(DiscountMenuTest, InASmallMainWindowOverAMaximisedOneTheRequestWindowIsInReach)
{
    执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号]) VALUES ('01', '绿洲', 'D01')");
    登录信息.工号 = 超级用户;
    登录信息.职能部门编号 = QStringLiteral("D01");
    MDIForm1& main = 窗体<MDIForm1>();
    main.显示();
    main.showNormal();
    main.resize(800, 500);
    QApplication::processEvents();
    main.车位应收帐款收款情况->trigger();  // both maximise themselves
    main.车位收款明细统计->trigger();
    ASSERT_TRUE(main.工作区->activeSubWindow() && main.工作区->activeSubWindow()->isMaximized());
    main.停车费优惠签报->trigger();
    QApplication::processEvents();
    auto& w = 窗体<frm停车费优惠签报>();
    auto* frame = qobject_cast<QMdiSubWindow*>(w.parentWidget());
    ASSERT_NE(frame, nullptr);
    ASSERT_GT(w.height(), main.工作区->viewport()->height()) << "a window larger than the area";
    EXPECT_GE(frame->x(), 0);
    EXPECT_GE(frame->y(), 0);
    for (QWidget* c : std::initializer_list<QWidget*>{w.Combo1, w.Text3, w.TreeView2, w.Command8, w.Command1, w.Command4, w.Command9,
                                                      w.Command12, w.Command10, w.Command2})
        EXPECT_TRUE(滚动到(c)) << c->objectName().toStdString();

    ASSERT_TRUE(滚动到(w.Command8));
    点击(w.Command8);
    ASSERT_TRUE(w.Picture2->isVisible());
    for (QWidget* c : std::initializer_list<QWidget*>{w.Image5, w.Combo6, w.Command14}) EXPECT_TRUE(滚动到(c)) << c->objectName().toStdString();
    w.Text2->setFocus();
    QTest::keyClick(w.Text2, Qt::Key_Escape);
    EXPECT_FALSE(w.Picture2->isVisible());

    ASSERT_TRUE(滚动到(w.Command2));
    点击(w.Command2);
    QApplication::processEvents();
    EXPECT_FALSE(窗体已加载<frm停车费优惠签报>());
    关闭全部窗口();
}
