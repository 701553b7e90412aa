#pragma once
// What a user does to a window's controls: clicks, typed keys, a paste, a choice in a combo.
#include "platform/FlexGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QString>

void 点击(QAbstractButton* button);
// Clicks the grid cell where the user sees it, fixed cells included.
void 点击格(FlexGrid& g, int r, int c, bool twice = false);
void 点击项(QListWidget* list, int row);
// Types the text key by key into the control (any character, not only Latin ones).
void 键入(QWidget* control, const QString& text);
// Selects all of the box's text and types the new text over it.
void 改为(QLineEdit* box, const QString& text);
void 粘贴(QLineEdit* box, const QString& text);
// The texts of a list's entries, as the user sees them.
QStringList 列表文本(const QListWidget* list);
// The texts of a grid row's cells from column 0 to last (-1: the last column).
QStringList 行文本(const FlexGrid& g, int r, int last = -1);
// Moves the combo's choice to the item with the arrow keys, as a user picks it.
void 选择(QComboBox* combo, int index);
// Scrolls the scroll areas the control lies in (its window's, the main window's work area), as the
// user drags their scroll bars, until the control shows whole; false when none shows it whole.
bool 滚动到(QWidget* control);
