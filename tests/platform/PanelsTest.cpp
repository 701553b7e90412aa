/*
 * Checks the panel helpers: dragging by mouse positions in twips, showing and hiding a calendar,
 * and switching between two pages. Each test works on real widgets and reads back their place,
 * visibility or colours.
 */
#include "platform/Color.h"
#include "platform/Panels.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(PanelsTest, ADraggedPanelFollowsTheMouseOnlyWhilePressed)
{
    QWidget window, panel(&window);
    panel.move(100, 50);
    面板拖动 drag;
    drag.移动(&panel, 300, 300);
    EXPECT_EQ(panel.pos(), QPoint(100, 50)) << "a move without a press leaves it";
    drag.按下(150, 150);
    // From the press at 150,150 the mouse moves by 150 and -75 twips. At 15 twips to the pixel
    // that is 10 and -5, so the panel goes from 100,50 to 110,45.
    drag.移动(&panel, 300, 75);  // twips: 10 pixels right, 5 up
    EXPECT_EQ(panel.pos(), QPoint(110, 45));
    drag.松开();
    drag.移动(&panel, 600, 600);
    EXPECT_EQ(panel.pos(), QPoint(110, 45));
}

TEST(PanelsTest, TheCalendarTogglesAtItsPlaceWithTheDateSelected)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    auto* calendar = new QCalendarWidget(&window);
    calendar->hide();
    QSize asked;
    // The caller chooses the place once it knows the calendar's size; the size is kept to check
    // that it is the real one.
    const auto below = [&](QSize s) {
        asked = s;
        return QPoint(20, 30);
    };
    EXPECT_TRUE(切换日历(calendar, QDate(2026, 3, 9), below));
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->pos(), QPoint(20, 30));
    EXPECT_EQ(asked, calendar->size());
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 9));
    // The calendar is open, so this call hides it, returns false and ignores the new date.
    EXPECT_FALSE(切换日历(calendar, QDate(2026, 4, 1), below));
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 9)) << "hiding keeps the date";
}

TEST(PanelsTest, TwoTabsShowOnePageAndColourTheirLabels)
{
    QWidget window;
    window.show();
    QLabel a("变更", &window), b("应收", &window);
    QWidget p(&window), q(&window);
    const std::array<QWidget*, 2> labels{&a, &b}, pages{&p, &q};
    // Shows the second page first and then goes back, so each page and label is seen both chosen
    // and not chosen.
    for (int index : {1, 0}) {
        切换双页(labels, pages, index, Qt::darkRed, Qt::gray);
        EXPECT_TRUE(pages[index]->isVisible());
        EXPECT_FALSE(pages[1 - index]->isVisible());
        EXPECT_EQ(labels[index]->palette().color(QPalette::WindowText), QColor(Qt::darkRed));
        EXPECT_EQ(labels[1 - index]->palette().color(QPalette::WindowText), QColor(Qt::gray));
    }
}
