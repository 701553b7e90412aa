#pragma once
// Where windows and panels open: never at a negative position, always inside what can be seen.
#include <QGridLayout>
#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QWidget>

// The part of w that shows, in w's coordinates: its rectangle cut by each ancestor's (an MDI work
// area's viewport, a scroll area's). Empty when none of it shows.
QRect 可见区域(const QWidget* w);

// A floating panel as it shows (浮动面板 and 设为浮动面板 call it each time one shows, and a 浮动面板
// shown again while it shows): from where
// its window put it, moved the least needed into the visible area of its parent; one larger than
// that area is made as large as the area, its controls scrolling when they cannot shrink to it.
// Shown again without being moved since, it starts from where its window put it, at that size.
void 面板放入可见区域(QWidget* panel);

// Shows a floating panel centred in its parent, on top.
void 居中显示面板(QWidget* panel);

// A free-standing window's frame inside the available area of its screen. A window whose
// controls cannot shrink to the area first gets them put in a scroll area (once); then the window
// is shrunk to the area when larger (as far as its minimum size allows) and moved as little as
// needed.
void 放入屏幕(QWidget* window);

// From now on the window is put inside its screen (放入屏幕) each time it shows.
void 屏幕内显示(QWidget* window);

// A frameless scroll area showing the content, which follows the area's size down to its own
// minimum and scrolls below it.
QScrollArea* 滚动区(QWidget* content);

// A panel's fields (a grid of labels and boxes, kept at its top) in a scroll area as wide as they
// need that scrolls up and down: where the panel is too low for them, its buttons stay in view.
QScrollArea* 字段滚动区(QGridLayout* fields);

// A scroll area that fills the window; the window lays its controls out on the widget returned.
// The window may then be smaller than its controls, which scroll.
QWidget* 滚动内容(QWidget* window);
