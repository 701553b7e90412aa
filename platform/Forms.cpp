#include "platform/Forms.h"

#include "platform/MsgBox.h"
#include "platform/Placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

namespace {
QPointer<QMdiArea>& 工作区()
{
    static QPointer<QMdiArea> area;
    return area;
}
}  // namespace

QMdiArea* 主窗口工作区() { return 工作区(); }

void 设置主窗口工作区(QMdiArea* area)
{
    工作区() = area;
    // A child window kept larger than the area by its minimum size scrolls within it.
    if (area) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The area measures its scroll range when a geometry changes, by the active window alone
        // when that one is maximised: measured again when another window becomes active.
        QObject::connect(area, &QMdiArea::subWindowActivated, area, [area] {
            QResizeEvent again(area->viewport()->size(), area->viewport()->size());
            QCoreApplication::sendEvent(area->viewport(), &again);
        });
    }
}

void 设置切换顺序(std::initializer_list<QWidget*> order)
{
    for (auto it = order.begin(); it != order.end() && std::next(it) != order.end(); ++it) QWidget::setTabOrder(*it, *std::next(it));
}

QLabel* 标签(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

QLabel* 粗体(QLabel* label)
{
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

namespace {
// The waits that run in a window, the innermost last.
class 等待表 : public QObject {
public:
    using QObject::QObject;
    QList<const 等待期间*> 等待;
};

等待表* 等待表之(const QWidget* window, bool create = false)
{
    if (!window) return nullptr;
    for (QObject* o : window->children())
        if (auto* table = dynamic_cast<等待表*>(o)) return table;
    return create ? new 等待表(const_cast<QWidget*>(window)) : nullptr;
}
}  // namespace

等待期间::等待期间(QWidget* window, int 种类, QString 关闭提示) : 种类(种类), 关闭提示(std::move(关闭提示)), window_(window)
{
    if (等待表* table = 等待表之(window, true)) table->等待 << this;
}

等待期间::~等待期间()
{
    if (等待表* table = 等待表之(window_)) table->等待.removeOne(this);
}

bool 等待中(const QWidget* window)
{
    const 等待表* table = 等待表之(window);
    return table && !table->等待.isEmpty();
}

bool 等待中(const QWidget* window, int 种类)
{
    const 等待表* table = 等待表之(window);
    return table && std::any_of(table->等待.begin(), table->等待.end(), [种类](const 等待期间* w) { return w->种类 == 种类; });
}

void 处理绘制事件() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

bool 窗体内部::生命周期::处理关闭()
{
    if (unloaded_) return true;
    if (const 等待表* table = 等待表之(dynamic_cast<const QWidget*>(this)); table && !table->等待.isEmpty()) {
        QString told;
        for (auto it = table->等待.rbegin(); it != table->等待.rend() && told.isEmpty(); ++it) told = (*it)->关闭提示;
        if (!told.isEmpty()) MsgBox(told, vbInformation);
        return false;
    }
    bool cancel = false;
    Form_Unload(cancel);
    if (cancel) return false;
    unloaded_ = true;
    return true;
}

窗体基类::窗体基类(bool mdiChild) : mdi_(mdiChild)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (!mdi_) 屏幕内显示(this);
}

void 窗体基类::Show()
{
    QMdiArea* area = 主窗口工作区();
    if (mdi_ && area) {
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (!sub) {
            if (!testAttribute(Qt::WA_Resized)) adjustSize();  // a window that sets no size gets its layout's
            const QSize own = size();
            sub = area->addSubWindow(this);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
                if (w == sub && !已卸载()) Form_Activate();
            });
            // The frame takes the window's own size, plus its title bar and borders, before it
            // first shows: a window that centres itself when shown is centred at its own size.
            sub->resize(own.grownBy(sub->contentsMargins()));
        }
        // Unscrolled first: a window larger than the area opens at its top left corner, level with
        // the others.
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        sub->show();
        area->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    show();
    raise();
    activateWindow();
}

void 窗体基类::最大化()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (!frame->isMaximized()) frame->showMaximized();
    } else if (!isMaximized()) {
        showMaximized();
    }
}

bool 窗体基类::event(QEvent* e)
{
    // Free-standing windows learn of their activation from the window system.
    if (e->type() == QEvent::WindowActivate && !qobject_cast<QMdiSubWindow*>(parentWidget()) && !已卸载())
        Form_Activate();
    return QWidget::event(e);
}

void 窗体基类::closeEvent(QCloseEvent* e)
{
    if (!处理关闭()) {
        e->ignore();
        return;
    }
    e->accept();
    // Closed from inside (Unload, close()), the window takes its MDI frame with it. Closed by
    // the frame's close box, the frame is closing already and this call returns at once.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
}

对话框基类::对话框基类()
{
    setAttribute(Qt::WA_DeleteOnClose);
    屏幕内显示(this);
}

bool 对话框基类::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !已卸载()) Form_Activate();
    return QDialog::event(e);
}

void 对话框基类::keyPressEvent(QKeyEvent* e)
{
    if (退出键按钮 && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (退出键按钮->isEnabled()) 退出键按钮->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void 对话框基类::closeEvent(QCloseEvent* e)
{
    if (处理关闭()) QDialog::closeEvent(e);
    else e->ignore();
}

void 对话框基类::done(int r)
{
    if (!处理关闭()) return;
    QDialog::done(r);
}
