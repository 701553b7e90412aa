/*
 * Draws a frame with centred picture and text, passes its mouse and size events to optional
 * handlers, and builds floating panels on top of that. Panels, close pictures and parents already
 * served are marked by dynamic properties, so any widget can take part without a class of its own.
 * Marking a panel installs one filter on it, which places it when it shows, and one on its parent,
 * which handles Escape. That handler looks the panels up afresh at each key press, so it follows
 * panels that were moved, added or hidden since.
 */
#include "platform/PictureBox.h"

#include "platform/Placement.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

图片框::图片框(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }

void 图片框::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void 图片框::set文字(const QString& text)
{
    text_ = text;
    update();
}

void 图片框::set有边框(bool on)
{
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    setLineWidth(1);
}

void 图片框::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (picture_.isNull() && text_.isEmpty()) return;
    QPainter p(this);
    if (!picture_.isNull()) {
        // The size in logical pixels keeps a high-density picture centred: 32 pixels at ratio 2
        // count as 16.
        const QSize s = picture_.deviceIndependentSize().toSize();
        p.drawPixmap((width() - s.width()) / 2, (height() - s.height()) / 2, picture_);
    }
    if (!text_.isEmpty()) p.drawText(contentsRect(), Qt::AlignCenter, text_);
}

namespace {
// A move event names no single button, so the held ones are used, cut to left, right and middle.
// Two held at once match no case and give 0, as does a move with none held.
int 按钮(const QMouseEvent* e)
{
    switch (e->button() == Qt::NoButton ? Qt::MouseButton(int(e->buttons()) & 7) : e->button()) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}
}  // namespace

void 图片框::mousePressEvent(QMouseEvent* e)
{
    pressed_ = true;
    if (MouseDown) MouseDown(按钮(e), 缇(e->position().x()), 缇(e->position().y()));
}

void 图片框::mouseMoveEvent(QMouseEvent* e)
{
    if (MouseMove) MouseMove(按钮(e), 缇(e->position().x()), 缇(e->position().y()));
}

void 图片框::mouseReleaseEvent(QMouseEvent* e)
{
    // A click needs a press that began in this box and a release inside it. It is worked out
    // before the handlers run, and MouseUp comes before Click.
    const bool click = pressed_ && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (MouseUp) MouseUp(按钮(e), 缇(e->position().x()), 缇(e->position().y()));
    if (click && e->button() == Qt::LeftButton && Click) Click();
}

void 图片框::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    if (Resize) Resize();
}

QPixmap 关闭图标()
{
    QPixmap pm(13, 13);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1.6));
    p.drawLine(QPointF(3, 3), QPointF(10, 10));
    p.drawLine(QPointF(10, 3), QPointF(3, 10));
    return pm;
}

QPixmap 文件夹图标(bool open)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(160, 120, 30));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
    if (open) {
        p.setBrush(QColor(250, 225, 140));
        // The open folder is the closed one with a lighter slanted front drawn over it.
        p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
    }
    return pm;
}

QPixmap 人员图标()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 170));
    p.drawEllipse(QRectF(5, 1.5, 6, 6));
    p.drawRoundedRect(QRectF(2.5, 8.5, 11, 7), 3, 3);
    return pm;
}

namespace {
const char* const 面板标记 = "velmora.floatingPanel";
const char* const 关闭标记 = "velmora.closePicture";
const char* const 退出键标记 = "velmora.panelEscape";

bool 是面板(const QObject* o) { return o->property(面板标记).toBool(); }

// What Escape does to a panel made of another kind of control.
class 面板关闭 : public QObject {
public:
    // Made a child of the panel, which owns it and among whose children 关闭方式 finds it.
    面板关闭(QWidget* panel, std::function<void()> f) : QObject(panel), 关闭(std::move(f)) {}
    std::function<void()> 关闭;
};

// The floating panels over parent, each with its own parent as it may have been moved since
// (into a scroll area that fits its window to the screen), not those floating on one of them.
void 面板之(const QWidget* parent, QList<QWidget*>& out)
{
    // The search goes down through plain containers but stops at each panel, so a panel on a panel
    // is found only by searching from the outer one. Separate windows are skipped with all they
    // hold.
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        if (是面板(w)) out << w;
        else 面板之(w, out);
    }
}

// The open panel floating over parent: the one holding the focus, else the one on top.
QWidget* 打开的面板(const QWidget* parent)
{
    const QWidget* focus = QApplication::focusWidget();
    QList<QWidget*> panels;
    面板之(parent, panels);
    QWidget* top = nullptr;
    for (QWidget* panel : panels) {
        if (!panel->isVisible()) continue;
        // Focus wins over stacking: a lower panel that holds the focused control is returned even
        // when another lies above it.
        if (focus && panel->isAncestorOf(focus)) return panel;
        top = panel;  // children are kept in stacking order, the top one last
    }
    return top;
}

// The panel's visible close picture, not one of a panel floating on it.
图片框* 关闭图片之(QWidget* panel)
{
    for (图片框* icon : panel->findChildren<图片框*>()) {
        // isVisibleTo asks about the picture relative to the panel, so a picture hidden on its
        // own, or within a hidden container, does not count.
        if (!icon->property(关闭标记).toBool() || !icon->isVisibleTo(panel)) continue;
        bool nested = false;
        // Climbs from the picture to the panel; another panel on the way means the picture closes
        // that one instead.
        for (QWidget* p = icon->parentWidget(); p != panel; p = p->parentWidget()) nested = nested || 是面板(p);
        if (!nested) return icon;
    }
    return nullptr;
}

// The panel's own way to close: its 关闭, else its visible close picture's click.
std::function<void()> 关闭方式(QWidget* panel)
{
    // dynamic_cast tells the classes apart by C++ type, as 图片框 does not declare Q_OBJECT.
    if (auto* box = dynamic_cast<图片框*>(panel); box && box->关闭) return box->关闭;
    for (QObject* o : panel->children())
        if (auto* closer = dynamic_cast<面板关闭*>(o)) return closer->关闭;
    if (图片框* icon = 关闭图片之(panel); icon && icon->Click) return icon->Click;
    return {};
}

// Escape on the parent of floating panels closes the innermost open one.
class 面板退出键 : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        // Qt offers a key press to the parent widget when the focused control ignores it, so a
        // control that uses Escape itself keeps it. With no open panel the key goes on to the
        // parent's own handling.
        QWidget* panel = 打开的面板(static_cast<QWidget*>(watched));
        if (!panel) return false;
        while (QWidget* inner = 打开的面板(panel)) panel = inner;
        // The function is copied before the call, since closing may change or delete the object
        // that holds it. An empty one leaves the key unconsumed.
        const std::function<void()> close = 关闭方式(panel);
        if (!close) return false;
        close();
        return true;
    }
};

// Each time the panel shows, the platform puts it where it can be seen.
class 面板显示 : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && watched == parent()) 面板放入可见区域(static_cast<QWidget*>(watched));
        return false;
    }
};

void 标为面板(QWidget* panel)
{
    panel->setProperty(面板标记, true);
    panel->installEventFilter(new 面板显示(panel));
    QWidget* parent = panel->parentWidget();
    // One filter per parent is enough for all its panels, and the property prevents a second. A
    // panel without a parent at this point gets placement but no Escape handling.
    if (parent && !parent->property(退出键标记).toBool()) {
        parent->setProperty(退出键标记, true);
        parent->installEventFilter(new 面板退出键(parent));
    }
}
}  // namespace

void 图片框::setVisible(bool visible)
{
    // Qt sends no Show event to a widget that is already visible, so the filter would miss this
    // case. The test must come before the base call, after which a first show would look the same.
    const bool again = visible && isVisible() && 是面板(this);
    QFrame::setVisible(visible);
    if (again) 面板放入可见区域(this);
}

图片框* 浮动面板(const char* name, QWidget* parent)
{
    auto* panel = new 图片框(parent);
    panel->setObjectName(QString::fromUtf8(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    // A child hidden explicitly stays hidden when its parent is shown.
    panel->hide();
    标为面板(panel);
    return panel;
}

// The closing function is kept in a child object, as a general QWidget has no 关闭 member to hold
// it.
void 设为浮动面板(QWidget* panel, std::function<void()> 关闭)
{
    new 面板关闭(panel, std::move(关闭));
    标为面板(panel);
}

QHBoxLayout* 标题行(QWidget* title, std::initializer_list<QWidget*> closers)
{
    auto* row = new QHBoxLayout;
    // The stretch of 1 gives the title all spare width, which pushes the close pictures to the
    // right end.
    row->addWidget(title, 1);
    for (QWidget* w : closers) row->addWidget(w);
    return row;
}

图片框* 关闭图片(const char* name)
{
    auto* icon = new 图片框;
    icon->setObjectName(QString::fromUtf8(name));
    // This mark is what lets Escape find the picture and run its Click, which the caller has to
    // set.
    icon->setProperty(关闭标记, true);
    icon->setPicture(关闭图标());
    // The 13 pixel icon in a 17 pixel box leaves (17 - 13) / 2 = 2 pixels on each side that also
    // take clicks.
    icon->setFixedSize(17, 17);
    icon->setCursor(Qt::PointingHandCursor);
    return icon;
}
