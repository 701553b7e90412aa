#pragma once
// Screen input on X11 through the XTest extension. Windows are found among the top-level windows
// (the window manager's client list when it keeps one) by their exact title; activation asks the
// window manager, or raises and focuses the window itself when none runs. A character that no key
// of the keyboard map produces is typed through a spare key given that character for the time.
#include "platform/ScreenInput.h"

#include <memory>

class X11屏幕输入 : public 屏幕输入 {
public:
    // Connects to the display DISPLAY names.
    X11屏幕输入();
    ~X11屏幕输入() override;
    X11屏幕输入(const X11屏幕输入&) = delete;
    X11屏幕输入& operator=(const X11屏幕输入&) = delete;

    bool 可用() const override;
    bool 有窗口(const QString& 标题) override;
    bool 激活窗口(const QString& 标题) override;
    bool 移动指针(int x, int y) override;
    bool 相对移动(int dx, int dy) override;
    QPoint 指针位置() override;
    bool 按下左键() override;
    bool 松开左键() override;
    bool 发送按键(const QString& 键串) override;
    bool 键入文本(const QString& 文本) override;

private:
    struct 内部;
    std::unique_ptr<内部> d_;
};
