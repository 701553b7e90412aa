#pragma once
// Synthetic mouse and keys on the desktop, to drive another program's window as a person would:
// find and activate a top-level window by its title, start a program, move the pointer, press the
// left button, send keys, type text, clear and read the clipboard.
#include <QPoint>
#include <QString>

class 屏幕输入 {
public:
    virtual ~屏幕输入() = default;

    // Whether input can be sent at all.
    virtual bool 可用() const = 0;

    // Whether a top-level window shows exactly this title.
    virtual bool 有窗口(const QString& 标题) = 0;
    // Brings that window to the front with the keyboard focus; false when there is none.
    virtual bool 激活窗口(const QString& 标题) = 0;

    // Whether a file (not a folder) is at the path.
    virtual bool 文件存在(const QString& 路径) const;
    // Starts the program with no arguments and no shell, not waiting for it; false when it could
    // not be started.
    virtual bool 启动程序(const QString& 路径);

    // Pointer moves in screen pixels. A relative move lands exactly dx, dy from where the
    // pointer is, whatever the pointer speed.
    virtual bool 移动指针(int x, int y) = 0;
    virtual bool 相对移动(int dx, int dy) = 0;
    virtual QPoint 指针位置() = 0;
    virtual bool 按下左键() = 0;
    virtual bool 松开左键() = 0;
    bool 单击() { return 按下左键() && 松开左键(); }

    // Sends a key string (KeyString.h) to the window with the focus; false, with nothing sent,
    // when the string cannot be read or a key cannot be made.
    virtual bool 发送按键(const QString& 键串) = 0;
    // Types the text as the characters it holds, none of them read as a mark; false, with
    // nothing sent, when a character cannot be typed.
    virtual bool 键入文本(const QString& 文本) = 0;

    virtual void 清空剪贴板();
    virtual QString 剪贴板文本();
};

// The desktop's screen input: XTest when the application runs on X11; otherwise one that is not
// 可用 and sends nothing.
屏幕输入& 桌面屏幕输入();
