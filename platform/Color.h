#pragma once
// Colours as the database and the window descriptions give them: a 32-bit value that is either
// an RGB colour (&HBBGGRR) or, with the high bit set, a reference to a system colour (the low
// byte names it: 5 window background, 15 button face, &H12 button text, ...).
#include <QColor>
#include <QtGlobal>

QColor 颜色(qint64 value);
// The RGB value of a colour (&HBBGGRR), as it is stored.
qint64 颜色值(const QColor& color);

class QWidget;
// A control's back colour (BackColor) and text colour (ForeColor).
void 设背景色(QWidget* w, const QColor& color);
void 设前景色(QWidget* w, const QColor& color);
QColor 背景色(const QWidget* w);
