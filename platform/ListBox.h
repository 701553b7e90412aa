#pragma once
// The Click event of a list box: it runs whenever the selected entry changes, whether the user
// or the program changes it (as setting ListIndex does, to no entry too), and when the user clicks
// the entry that is already selected. Block the list's signals (QSignalBlocker) to change the
// selection without a Click.
#include <QListWidget>
#include <functional>

void 接收单击(QListWidget* list, std::function<void()> handler);
