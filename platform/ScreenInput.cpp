/*
 * Supplies the screen input parts that Qt can do by itself (files, starting a program, the
 * clipboard) and picks the one object that input goes through. An implementation inherits these
 * parts unless it overrides them, as the fallback does to refuse a start and leave the clipboard
 * alone.
 */
#include "platform/ScreenInput.h"

#include "platform/X11ScreenInput.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <memory>

bool 屏幕输入::文件存在(const QString& 路径) const { return !路径.isEmpty() && QFileInfo(路径).isFile(); }

bool 屏幕输入::启动程序(const QString& 路径)
{
    if (!文件存在(路径)) return false;
    return QProcess::startDetached(路径, {});
}

void 屏幕输入::清空剪贴板()
{
    if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
}

QString 屏幕输入::剪贴板文本()
{
    QClipboard* c = QGuiApplication::clipboard();
    return c ? c->text() : QString();
}

namespace {
// 文件存在 is not overridden, so it still answers from the disk here.
class 无屏幕输入 : public 屏幕输入 {
public:
    bool 可用() const override { return false; }
    bool 有窗口(const QString&) override { return false; }
    bool 激活窗口(const QString&) override { return false; }
    bool 启动程序(const QString&) override { return false; }
    bool 移动指针(int, int) override { return false; }
    bool 相对移动(int, int) override { return false; }
    QPoint 指针位置() override { return {}; }
    bool 按下左键() override { return false; }
    bool 松开左键() override { return false; }
    bool 发送按键(const QString&) override { return false; }
    bool 键入文本(const QString&) override { return false; }
    void 清空剪贴板() override {}
    QString 剪贴板文本() override { return {}; }
};
}  // namespace

屏幕输入& 桌面屏幕输入()
{
    // Only a program that draws on X11 sends input there: one running offscreen never reaches
    // the desktop that DISPLAY may name.
    static const std::unique_ptr<屏幕输入> instance = []() -> std::unique_ptr<屏幕输入> {
        // The choice is made on the first call and kept. Before the application object exists
        // platformName is empty, so a call that early would settle on the fallback for good.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            auto x11 = std::make_unique<X11屏幕输入>();
            if (x11->可用()) return x11;
        }
        return std::make_unique<无屏幕输入>();
    }();
    return *instance;
}
