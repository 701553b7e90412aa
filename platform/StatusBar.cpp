/*
 * Keeps labels and their styles in two lists that must stay parallel, as the clock refresh reads
 * both by one index. A timer owned by the bar runs that refresh once a second.
 */
#include "platform/StatusBar.h"

#include "platform/Clock.h"

#include <QTimer>

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { 刷新时钟(); });
    timer->start(1000);
}

QLabel* StatusBar::AddPanel(const QString& text, 面板样式 style, bool stretch)
{
    auto* panel = new QLabel(text, this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    addWidget(panel, stretch ? 1 : 0);
    panels_.append(panel);
    styles_.append(style);
    // A new date or time panel shows its value at once, in place of the text passed in.
    刷新时钟();
    return panel;
}

QLabel* StatusBar::Panels(int i) const
{
    if (i < 1 || i > panels_.size()) throw 控件错误(35600, QStringLiteral("索引超出范围"));
    return panels_[i - 1];
}

void StatusBar::刷新时钟()
{
    const QDateTime now = 现在();
    for (int i = 0; i < panels_.size(); ++i) {
        if (styles_[i] == 日期) panels_[i]->setText(now.toString(QStringLiteral("yyyy-MM-dd")));
        else if (styles_[i] == 时间) panels_[i]->setText(now.toString(QStringLiteral("HH:mm")));
    }
}
