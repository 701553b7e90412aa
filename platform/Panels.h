#pragma once
// Window mechanics several windows share: dragging a floating panel by its own surface, a
// calendar that drops beside a button, and two tab labels over two pages.
#include <QCalendarWidget>
#include <QColor>
#include <QDate>
#include <QLabel>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <array>
#include <functional>

// Pressed at (x, y) in twips of the panel, each move shifts the panel by the distance moved
// until released.
class 面板拖动 {
public:
    void 按下(int x, int y);
    void 移动(QWidget* panel, int x, int y) const;
    void 松开() { 拖动中_ = false; }
    bool 拖动中() const { return 拖动中_; }

private:
    bool 拖动中_ = false;
    int x_ = 0, y_ = 0;
};

// Hides the calendar when it is shown; otherwise selects the date, places it where 位置 puts a
// calendar of its size (in its parent's coordinates) and shows it on top. Returns whether it is
// shown now.
bool 切换日历(QCalendarWidget* calendar, const QDate& selected, const std::function<QPoint(QSize)>& 位置);

// Two tab labels over two pages: page index shows on top, its label in the current colour, the
// other page hidden and its label in the other colour.
void 切换双页(std::array<QWidget*, 2> labels, std::array<QWidget*, 2> pages, int index, const QColor& current, const QColor& other);
