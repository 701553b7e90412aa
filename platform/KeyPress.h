#pragma once
// The KeyPress event of a control: each key that types a character reaches the handler as its
// character code (Enter 13, Backspace 8, Escape 27, Ctrl+letter its control code) before the
// control sees it. The handler may change the code: 0 swallows the key, another code types that
// character instead. Tab and keys that type nothing (arrows, Delete, F-keys) do not come here.
#include <QWidget>
#include <functional>

using 按键处理 = std::function<void(int& KeyAscii)>;
void 接收按键(QWidget* control, 按键处理 handler);

// The GotFocus event of a control: the handler runs each time the control gains the focus.
void 接收焦点(QWidget* control, std::function<void()> handler);
