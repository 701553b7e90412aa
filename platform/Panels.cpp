/*
 * Moves and switches widgets directly; only the drag keeps state between calls, from press to
 * release.
 */
#include "platform/Panels.h"

#include "platform/Color.h"
#include "platform/Twips.h"

void 面板拖动::按下(int x, int y)
{
    拖动中_ = true;
    x_ = x;
    y_ = y;
}

void 面板拖动::移动(QWidget* panel, int x, int y) const
{
    if (!拖动中_) return;
    // The press point stays fixed: positions are relative to the panel, which has moved along, so
    // each call measures only the new distance.
    panel->move(panel->x() + 缇转像素(x - x_), panel->y() + 缇转像素(y - y_));
}

bool 切换日历(QCalendarWidget* calendar, const QDate& selected, const std::function<QPoint(QSize)>& 位置)
{
    if (calendar->isVisible()) {
        calendar->hide();
        return false;
    }
    calendar->setSelectedDate(selected);
    // A calendar never sized has no final size before its first show, and 位置 needs it.
    if (!calendar->testAttribute(Qt::WA_Resized)) calendar->adjustSize();  // as it will show
    calendar->move(位置(calendar->size()));
    calendar->show();
    calendar->raise();
    return true;
}

void 切换双页(std::array<QWidget*, 2> labels, std::array<QWidget*, 2> pages, int index, const QColor& current, const QColor& other)
{
    // index must be 0 or 1, so that 1 - index is the other page.
    pages[1 - index]->hide();
    pages[index]->show();
    pages[index]->raise();
    设前景色(labels[index], current);
    设前景色(labels[1 - index], other);
}
