#pragma once
// The status bar of a window: panels numbered from 1, each a label with its text. A date or time
// panel shows the platform clock and keeps itself current.
#include "platform/Error.h"

#include <QLabel>
#include <QList>
#include <QStatusBar>

class StatusBar : public QStatusBar {
public:
    enum 面板样式 { 文本, 日期, 时间 };

    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel at the right end; a stretching panel takes the room the others leave.
    QLabel* AddPanel(const QString& text = QString(), 面板样式 style = 文本, bool stretch = false);
    // Panel i, from 1; throws 控件错误 for a panel that does not exist.
    QLabel* Panels(int i) const;
    int PanelCount() const { return int(panels_.size()); }

private:
    void 刷新时钟();

    QList<QLabel*> panels_;
    QList<面板样式> styles_;
};
