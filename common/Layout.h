#pragma once
// Placing windows and sizing grid columns.
#include "platform/FlexGrid.h"

#include <QWidget>

// Centres the window in the main window's MDI area, never at a negative position: a window larger
// than the area opens at its top left corner, and the area scrolls to the rest. A child window not
// yet shown is centred when it first appears. A free-standing window is then kept inside its
// screen's available area.
void 窗体居中(QWidget* frm);

// Sets every column to its widest text (fixed rows included) plus 90 twips, measured in frm's
// font. Columns whose fixed cells have general alignment keep their width.
void 自动列宽(FlexGrid& grid, const QWidget* frm);

// After a row is filled: widens each visible column of first .. last (-1: the last column) to
// the row's text plus 90 twips in frm's font, where that is wider. Widths only grow; hidden
// columns (width 0) stay hidden.
void 加宽列(FlexGrid& grid, int row, const QWidget* frm, int first = 0, int last = -1);
