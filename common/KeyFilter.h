#pragma once
// Key filters of text boxes, called from a KeyPress handler: KeyAscii = filter(KeyAscii, box).
// They return the key code to keep, or 0 to swallow the key. Only keys that type a character
// are filtered: Backspace, Enter, Delete, Escape and the Ctrl shortcuts (select all, copy, cut,
// paste, undo) pass. Key filters alone do not stop a paste (shortcut, context menu, drag and
// drop): every box that uses one also gets its input check.
#include <QLineEdit>

// Amounts and durations: digits, "-" anywhere, and one "." in the box.
int 数值按键过滤(int KeyAscii, const QLineEdit* ctl);
// Rates: digits and one "." in the box; other characters are dropped.
int 小数按键过滤(int KeyAscii, const QLineEdit* ctl);
// Whole numbers: digits; any other character shows "只能输入数字".
int 数字按键过滤(int KeyAscii, const QLineEdit* ctl = nullptr);

// Refuse pasted or dropped text that the filters would refuse key by key. Text the program sets
// itself is not checked. Return the validator installed on the box (owned by the box).
QValidator* 数值输入校验(QLineEdit* ctl);
QValidator* 数字输入校验(QLineEdit* ctl);
QValidator* 小数输入校验(QLineEdit* ctl);
