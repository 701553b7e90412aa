#include "platform/Placement.h"

#include "platform/Forms.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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

void 居中显示面板(QWidget* panel)
{
    const QWidget* parent = panel->parentWidget();
    panel->move((parent->width() - panel->width()) / 2, (parent->height() - panel->height()) / 2);
    panel->raise();
    panel->show();
}

namespace {
const char* const 已滚动标记 = "velmora.contentScrolls";
const char* const 屏幕内标记 = "velmora.keptOnScreen";

// The least size the window's controls take: what its layout needs; without a layout, the size it
// was made and as far as its controls reach where it put them.
QSize 控件所需(const QWidget* window, bool 含自身 = true)
{
    const QSize least = window->minimumSize();
    if (window->layout()) return least.expandedTo(window->layout()->totalMinimumSize());
    QRect reach(QPoint(0, 0), 含自身 ? window->size() : QSize(0, 0));
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisibleTo(window)) reach |= child->geometry();
    return least.expandedTo(QSize(reach.right() + 1, reach.bottom() + 1));
}

// Moves the window's controls into a scroll area that fills it. The laid-out controls go with
// their layout, and controls floating over them (panels) stay on the window, above the area;
// without a layout every control goes, each at its place, and the area scrolls to what they need.
void 滚动全部控件(QWidget* window)
{
    window->setProperty(已滚动标记, true);
    const QSize need = 控件所需(window);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("滚动内容"));
    if (QLayout* layout = window->layout()) {
        content->setLayout(layout);  // taken over with the controls it lays out
    } else {
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow()) continue;
            const bool shown = child->isVisibleTo(window);
            const QRect place = child->geometry();
            child->setParent(content);
            child->setGeometry(place);
            child->setVisible(shown);
        }
        content->setMinimumSize(need);
    }
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QScrollArea* area = 滚动区(content);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    area->lower();
    area->setVisible(window->isVisible());
    layout->activate();
}

const char* const 设计位置标记 = "velmora.panelDesigned";
const char* const 放置位置标记 = "velmora.panelPlaced";

class 显示时放入屏幕 : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && watched == parent()) 放入屏幕(static_cast<QWidget*>(watched));
        return false;
    }
};
}  // namespace

void 面板放入可见区域(QWidget* panel)
{
    QWidget* parent = panel->parentWidget();
    if (!parent) return;
    // What this placing changed and the window has not set again since goes back to the window's.
    QRect from = panel->geometry();
    if (const QVariant placed = panel->property(放置位置标记); placed.isValid()) {
        const QRect designed = panel->property(设计位置标记).toRect();
        if (from.topLeft() == placed.toRect().topLeft()) from.moveTopLeft(designed.topLeft());
        if (from.size() == placed.toRect().size()) from.setSize(designed.size());
        panel->setGeometry(from);
    }
    panel->setProperty(设计位置标记, from);
    QRect area = 可见区域(parent);
    if (area.isEmpty()) area = parent->rect();
    const QSize size = panel->size().boundedTo(area.size());
    if (size != panel->size()) {
        // Its layout, or its window placing its controls as it resizes, may make them fit.
        panel->resize(size);
        if (const QSize need = 控件所需(panel, false);
            !panel->property(已滚动标记).toBool() && (need.width() > size.width() || need.height() > size.height()))
            滚动全部控件(panel);
    }
    panel->move(范围内(panel->x(), size.width(), area.left(), area.right() + 1),
                范围内(panel->y(), size.height(), area.top(), area.bottom() + 1));
    panel->setProperty(放置位置标记, panel->geometry());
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
    if (const QSize need = 控件所需(window);
        !window->property(已滚动标记).toBool() && (need.width() > most.width() || need.height() > most.height()))
        滚动全部控件(window);
    // A maximised window keeps its state; where nothing maximises it, it has the size it fits in.
    const Qt::WindowStates state = window->windowState();
    const QSize size = window->size().boundedTo(most).expandedTo(window->minimumSize());
    if (size != window->size()) window->resize(size);
    const QSize whole = size.grownBy(border);
    const QPoint at(范围内(frame.x(), whole.width(), room.left(), room.right() + 1),
                    范围内(frame.y(), whole.height(), room.top(), room.bottom() + 1));
    if (at != frame.topLeft()) window->move(at);
    if (window->windowState() != state) window->setWindowState(state);
}

void 屏幕内显示(QWidget* window)
{
    if (window->property(屏幕内标记).toBool()) return;
    window->setProperty(屏幕内标记, true);
    window->installEventFilter(new 显示时放入屏幕(window));
}

QScrollArea* 滚动区(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

QScrollArea* 字段滚动区(QGridLayout* fields)
{
    auto* box = new QWidget;
    box->setLayout(fields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setRowStretch(fields->rowCount(), 1);
    QScrollArea* area = 滚动区(box);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setMinimumWidth(box->minimumSizeHint().width() + area->verticalScrollBar()->sizeHint().width());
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
