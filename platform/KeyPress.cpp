/*
 * Turns key presses and focus gains into calls of plain functions, through event filters that are
 * children of the control they watch and go with it. A key press passes to the handler first, and
 * the result decides whether the control gets the key itself, nothing, or a substitute key press
 * built here. The focus filter only reports and lets its event through.
 */
#include "platform/KeyPress.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
class 按键过滤器 : public QObject {
public:
    按键过滤器(QWidget* control, 按键处理 handler) : QObject(control), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The substitute sent below passes through this filter again; without the flag the handler
        // would be run on its own output.
        if (e->type() != QEvent::KeyPress || 转发中_) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->text().size() != 1) return false;
        const int original = k->text().at(0).unicode();
        int code = original;
        handler_(code);
        if (code == original) return false;
        // 13 and 8 need real key codes, as controls act on Return and Backspace by key and not by
        // text. Other codes count by their text: when 97 becomes 65, the control receives "A".
        if (code != 0) {
            // Type the replacement character instead of the key.
            const int key = code == 13 ? Qt::Key_Return : code == 8 ? Qt::Key_Backspace : Qt::Key_unknown;
            QKeyEvent replacement(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(code)));
            转发中_ = true;
            QCoreApplication::sendEvent(watched, &replacement);
            转发中_ = false;
        }
        return true;
    }

private:
    按键处理 handler_;
    bool 转发中_ = false;
};
}  // namespace

void 接收按键(QWidget* control, 按键处理 handler)
{
    control->installEventFilter(new 按键过滤器(control, std::move(handler)));
}

namespace {
class 焦点过滤器 : public QObject {
public:
    焦点过滤器(QWidget* control, std::function<void()> handler) : QObject(control), handler_(std::move(handler)) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};
}  // namespace

void 接收焦点(QWidget* control, std::function<void()> handler)
{
    control->installEventFilter(new 焦点过滤器(control, std::move(handler)));
}
