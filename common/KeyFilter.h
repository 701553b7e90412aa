#pragma once
// Key filters of text boxes, called from a KeyPress handler: KeyAscii = filter(KeyAscii, box).
// They return the key code to keep, or 0 to swallow the key. Key filters alone do not stop a
// paste (context menu, drag and drop): every box that uses one also gets its input check.
#include <QLineEdit>

// Amounts and durations: digits, Backspace, Enter, "-" anywhere, and one "." in the box.
int 数值按键过滤(int KeyAscii, const QLineEdit* ctl);
// Whole numbers: digits, Backspace and Enter; any other key shows "只能输入数字".
int 数字按键过滤(int KeyAscii, const QLineEdit* ctl = nullptr);

// Refuse pasted or dropped text that the filters would refuse key by key. Text the program sets
// itself is not checked. Return the validator installed on the box (owned by the box).
QValidator* 数值输入校验(QLineEdit* ctl);
QValidator* 数字输入校验(QLineEdit* ctl);
