#include "platform/Placement.h"

#include "platform/Forms.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

QRect 可见区域(const QWidget* w)
{
    QRect shown = w->rect();
    QPoint origin;  // the ancestor's top left corner, in w's coordinates
    for (const QWidget* p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
        origin -= p->pos();
        shown &= QRect(origin, p->parentWidget()->size());
    }
    return shown;
}

namespace {
// The start nearest to wanted at which length fits in [lo, hi); lo when it does not fit.
int 范围内(int wanted, int length, int lo, int hi) { return std::max(lo, std::min(wanted, hi - length)); }
}  // namespace

QPoint 可见位置(const QWidget* parent, QPoint wanted, QSize size)
{
    QRect area = 可见区域(parent);
    if (area.isEmpty()) area = parent->rect();
    return {范围内(wanted.x(), size.width(), area.left(), area.right() + 1),
            范围内(wanted.y(), size.height(), area.top(), area.bottom() + 1)};
}

void 居中显示面板(QWidget* panel)
{
    const QWidget* parent = panel->parentWidget();
    const QPoint centred((parent->width() - panel->width()) / 2, (parent->height() - panel->height()) / 2);
    panel->move(可见位置(parent, centred, panel->size()));
    panel->raise();
    panel->show();
}

void 放入屏幕(QWidget* window)
{
    window->winId();  // created, so that its frame is known where the window system tells it
    QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center());
    if (!screen && 主窗口工作区()) screen = 主窗口工作区()->screen();
    if (!screen) screen = window->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    const QMargins border(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                          frame.bottom() - inner.bottom());
    const QSize most = room.size().shrunkBy(border);
    const QSize size = window->size().boundedTo(most).expandedTo(window->minimumSize());
    if (size != window->size()) window->resize(size);
    const QSize whole = size.grownBy(border);
    window->move(范围内(frame.x(), whole.width(), room.left(), room.right() + 1),
                 范围内(frame.y(), whole.height(), room.top(), room.bottom() + 1));
}

QScrollArea* 滚动区(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

QWidget* 滚动内容(QWidget* window)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("滚动内容"));
    QScrollArea* area = 滚动区(content);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return content;
}
