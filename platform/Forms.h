#pragma once
// Windows that exist once, created on first use, with the life cycle of Load (once, when
// created), Activate (each time they become the active window) and Unload (when closed).
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <utility>

// The main window's MDI area, where child windows are shown and small windows centre. It scrolls
// when a child window is larger than it: a window smaller than its content sets a minimum size.
QMdiArea* 主窗口工作区();
void 设置主窗口工作区(QMdiArea* area);

namespace 窗体内部 {
// Wires the life-cycle calls of a window; shared by both base classes.
class 生命周期 {
public:
    virtual ~生命周期() = default;
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Set cancel to keep the window open.
    virtual void Form_Unload(bool& cancel) {}
    bool 已卸载() const { return unloaded_; }

protected:
    bool 处理关闭();  // runs Form_Unload; true when the window may close
    bool unloaded_ = false;
};
}  // namespace 窗体内部

// A working window: an MDI child of the main window, or free-standing when 是MDI子窗体 is false;
// a free-standing one is put inside its screen each time it shows (屏幕内显示).
class 窗体基类 : public QWidget, public 窗体内部::生命周期 {
public:
    explicit 窗体基类(bool mdiChild = true);
    QString Tag;
    bool 是MDI子窗体() const { return mdi_; }
    // Shows the window non-modally and brings it to the front.
    void Show();
    // Closes the window (Unload) and its MDI frame; the next 窗体<T>() creates it anew.
    void Unload() { close(); }
    // Maximises the window, within its MDI frame when it has one.
    void 最大化();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool mdi_;
};

// A modal dialog, shown through 显示模态 and put inside its screen each time it shows.
class 对话框基类 : public QDialog, public 窗体内部::生命周期 {
public:
    对话框基类();
    QString Tag;
    void Unload() { close(); }
    // Escape clicks this button, and does nothing while it is disabled. Unset, Escape closes the
    // dialog as its close box does.
    QAbstractButton* 退出键按钮 = nullptr;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
};

namespace 窗体内部 {
void 登记实例(QObject* form, void (*reset)());
template <class T>
QPointer<T>& 实例()
{
    static QPointer<T> p;
    return p;
}
}  // namespace 窗体内部

// A new control of a window, its objectName the name of its member: Text1 = 新控件<QLineEdit>("Text1").
template <class T, class... Args>
T* 新控件(const char* name, Args&&... args)
{
    T* w = new T(std::forward<Args>(args)...);
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

// The Tab key visits the controls in this order.
void 设置切换顺序(std::initializer_list<QWidget*> order);

// The caption of a control in a layout; the control is its buddy.
QLabel* 标签(const QString& text, QWidget* buddy);

// The label in its font made bold; returns it.
QLabel* 粗体(QLabel* label);

// The one instance of a window class, created (and loaded) on first use.
template <class T>
T& 窗体()
{
    auto& p = 窗体内部::实例<T>();
    if (!p || p->已卸载()) {
        p = new T;
        p->Form_Load();
    }
    return *p;
}

// Held while a wait of the window runs (a request out, a run on another program's screen, a
// result file, a delay) with its events handled: meanwhile the window does not close. Its close
// box, Escape, its closing buttons, Unload and the main window's 退出 and 注销 do nothing but tell
// 关闭提示 (of the innermost wait that has one, when one has); the wait ends with the window as it
// was. 种类 tells the window's waits apart when it asks which runs.
class 等待期间 {
public:
    explicit 等待期间(QWidget* window, int 种类 = 0, QString 关闭提示 = {});
    ~等待期间();
    等待期间(const 等待期间&) = delete;
    等待期间& operator=(const 等待期间&) = delete;

    const int 种类;
    const QString 关闭提示;

private:
    QPointer<QWidget> window_;
};
// Whether a wait of the window runs; of that kind, when given.
bool 等待中(const QWidget* window);
bool 等待中(const QWidget* window, int 种类);

// Lets what is pending be laid out and drawn while a handler works, taking none of the user's
// input meanwhile: clicks, keys and a close box wait until the handler has ended.
void 处理绘制事件();

// Whether the window class has a live instance now (without creating one).
template <class T>
bool 窗体已加载()
{
    auto& p = 窗体内部::实例<T>();
    return p && !p->已卸载();
}
