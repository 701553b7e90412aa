#pragma once
// Where the screen-input test window puts its controls, so that a script can name screen points
// before the window runs. The window itself stands at 窗口左, 窗口上 on the screen (no window
// manager runs under the tests' X server, so nothing moves it).
#include <QPoint>
#include <QRect>

namespace 测试窗口布局 {
inline constexpr int 窗口左 = 40;
inline constexpr int 窗口上 = 40;
inline constexpr int 窗口宽 = 420;
inline constexpr int 窗口高 = 560;

struct 控件位置 {
    const char* 名称;
    int x, y, w, h;  // inside the window
    QRect 屏幕() const { return QRect(窗口左 + x, 窗口上 + y, w, h); }
    QPoint 中心() const { return 屏幕().center(); }
    // A point just inside the left edge of a text box, before its first character.
    QPoint 左端() const { return QPoint(窗口左 + x + 3, 窗口上 + y + h / 2); }
};

inline constexpr 控件位置 用户名{"用户名", 100, 10, 220, 26};
inline constexpr 控件位置 密码{"密码", 100, 40, 220, 26};
inline constexpr 控件位置 付款人{"付款人", 100, 70, 220, 26};
inline constexpr 控件位置 项目编号{"项目编号", 100, 100, 220, 26};
inline constexpr 控件位置 单价{"单价", 100, 130, 220, 26};
inline constexpr 控件位置 数量{"数量", 100, 160, 220, 26};
inline constexpr 控件位置 金额{"金额", 100, 190, 220, 26};
inline constexpr 控件位置 备注{"备注", 100, 220, 220, 26};
inline constexpr 控件位置 号码{"号码", 100, 250, 220, 26};
inline constexpr 控件位置 文本{"文本", 100, 280, 220, 26};
inline constexpr 控件位置 多行{"多行", 100, 310, 220, 50};
inline constexpr 控件位置 列表{"列表", 100, 370, 220, 170};
inline constexpr 控件位置 清空{"清空", 330, 10, 80, 26};

inline constexpr 控件位置 文本框[] = {用户名, 密码, 付款人, 项目编号, 单价, 数量, 金额, 备注, 号码, 文本};

// The list's rows are this tall; it holds 列表行数 of them.
inline constexpr int 行高 = 18;
inline constexpr int 列表行数 = 8;
}  // namespace 测试窗口布局

#include <QString>

namespace 测试窗口布局 {
// A text as the window reports it: one line, with "\" , line breaks and tabs written as "\\",
// "\n" and "\t".
inline QString 报告转义(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return text;
}
}  // namespace 测试窗口布局
