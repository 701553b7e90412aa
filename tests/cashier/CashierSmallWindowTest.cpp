/*
 * Measures the cashier window inside work areas of fixed size and checks that controls are neither
 * off screen nor cut. The window is maximised in its frame and pending events are processed before
 * any geometry is read, since sizes are not settled until then.
 */
#include "tests/cashier/CashierFixture.h"

#include "platform/Placement.h"

#include <QMdiSubWindow>
#include <QTest>

// The cashier window in a small work area (a main window of about 800 × 500): its floating panels
// open inside what the window shows, their buttons take clicks, and Escape closes them.

namespace {
// True when the control shows whole inside what the window shows.
bool 在视野内(const QWidget* window, const QWidget* control)
{
    // Brings the control into window coordinates, so window must be one of its ancestors. Lying
    // inside the window's visible area is not enough: a panel in between may clip the control, so
    // its own visible area must also equal its full rectangle.
    const QRect where(control->mapTo(window, QPoint(0, 0)), control->size());
    return control->isVisible() && 可见区域(window).contains(where) && 可见区域(control) == control->rect();
}
}  // namespace

class CashierSmallWindowTest : public 收费测试 {};

TEST_F(CashierSmallWindowTest, TheCollectionPanelOpensInViewWithItsButtonsAndEscapeClosesThePanels)
{
    应收(二号, "TC1", "202611", 300);
    应收(二号, "TC1", "202612", 300);
    for (const QSize area : {QSize(800, 410), QSize(700, 360)}) {
        SCOPED_TRACE(area.width());
        工作区->resize(area);
        auto& w = 打开收费(0);
        // Maximising makes the window take the size of the work area set above, which is what the
        // test is about.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w.parentWidget())) frame->showMaximized();
        QApplication::processEvents();
        点击登记(w, 二号);
        点击(w.Command2);
        ASSERT_TRUE(w.Picture4->isVisible());
        EXPECT_GE(w.Picture4->x(), 0);
        EXPECT_GE(w.Picture4->y(), 0);
        EXPECT_TRUE(可见区域(&w).contains(w.Picture4->geometry())) << "the whole panel shows";
        // These stay reachable without scrolling, whereas the payer fields may need it.
        for (QWidget* c : std::initializer_list<QWidget*>{w.Image4, w.Command22, w.Command16, w.Command12})
            EXPECT_TRUE(在视野内(&w, c)) << c->objectName().toStdString();
        EXPECT_TRUE(滚动到(w.Text5[0])) << "the fields scroll into view";

        // Dragged off and closed, it opens in view again.
        w.Picture4->move(-400, -300);
        点击(w.Command2);
        EXPECT_TRUE(可见区域(&w).contains(w.Picture4->geometry()));

        w.Text5[0]->setFocus();
        QTest::keyClick(w.Text5[0], Qt::Key_Escape);
        EXPECT_FALSE(w.Picture4->isVisible()) << "Escape closes it as its close picture";

        w.打开白名单面板();
        ASSERT_TRUE(w.Picture3->isVisible());
        EXPECT_TRUE(在视野内(&w, w.Command9));
        EXPECT_TRUE(在视野内(&w, w.Command10));
        QTest::keyClick(w.Text8[0], Qt::Key_Escape);
        EXPECT_FALSE(w.Picture3->isVisible());
        // The next size must start with a new window, not one laid out for the previous size.
        w.Unload();
    }
}

TEST_F(CashierSmallWindowTest, AtEightHundredWideTheBarsShowTheirButtonsAndTextsWhole)
{
    // The first bill is already collected, which gives the paid-up-to text for 2026-10. Together
    // with the twelve-bill text it fills the bars with long labels, and both are asserted before
    // anything is measured.
    应收(二号, "TC1", "202610", 300, "2026-10-08 00:00:00");
    应收(二号, "TC1", "202612", 300);
    工作区->resize(800, 410);
    auto& w = 打开收费(0);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w.parentWidget())) frame->showMaximized();
    QApplication::processEvents();
    点击(w.Command6);
    点击登记(w, 二号);
    点击(w.Option1[2]);
    ASSERT_EQ(w.Label1[5]->text(), "需生成12份账单");
    ASSERT_EQ(w.Label1[11]->text(), "停车费已缴纳到 2026-10");
    // A label needs the width of its text, a button its text plus 8 pixels for the border, so a
    // text 40 wide needs a button of 48. Other controls are held to their minimum size hint.
    const auto whole = [](const QWidget* c) {
        int needed = c->minimumSizeHint().width();
        if (const auto* label = qobject_cast<const QLabel*>(c)) needed = c->fontMetrics().horizontalAdvance(label->text());
        if (const auto* button = qobject_cast<const QPushButton*>(c)) needed = c->fontMetrics().horizontalAdvance(button->text()) + 8;
        return c->width() >= needed;
    };
    for (QWidget* c : std::initializer_list<QWidget*>{w.Combo9, w.Command6, w.Combo1, w.Text1[0], w.Command1, w.Command7,
                                                     w.Option1[3], w.Text4, w.Command4, w.Label1[5], w.Text2, w.Label1[11],
                                                     w.Command2, w.Command11, w.Command3}) {
        EXPECT_TRUE(在视野内(&w, c)) << c->objectName().toStdString();
        EXPECT_TRUE(whole(c)) << c->objectName().toStdString() << " is cut";
    }
    EXPECT_GE(w.Text1[0]->width(), 80) << "the search box still takes a plate number";
    w.Unload();
}
