/*
 * Converts between 32-bit colour values and QColor, and sets or reads a widget's colours through
 * its palette. 颜色 tests the high bit: when it is set, the low byte goes through 系统颜色 to the
 * application's current palette; when it is clear, the three low bytes are red, green and blue
 * from the lowest up. 颜色值 packs in that same order, so a system reference comes back as the plain
 * RGB it resolved to.
 */
#include "platform/Color.h"

#include <QWidget>

#include <QApplication>
#include <QPalette>

namespace {
// The system colours by their index, mapped onto the application's palette.
QColor 系统颜色(int index)
{
    const QPalette p = QApplication::palette();
    switch (index) {
    case 0: return p.color(QPalette::Dark);             // scroll bar
    case 1: return p.color(QPalette::Window);           // desktop
    case 2: return p.color(QPalette::Highlight);        // active title bar
    case 3: return p.color(QPalette::Inactive, QPalette::Highlight);
    case 4: return p.color(QPalette::Window);           // menu bar
    case 5: return p.color(QPalette::Base);             // window background
    case 6: return p.color(QPalette::Shadow);           // window frame
    case 7: return p.color(QPalette::WindowText);       // menu text
    case 8: return p.color(QPalette::Text);             // window text
    case 9: return p.color(QPalette::HighlightedText);  // active title text
    case 0x0C: return p.color(QPalette::Dark);          // MDI background
    case 0x0D: return p.color(QPalette::Highlight);
    case 0x0E: return p.color(QPalette::HighlightedText);
    case 0x0F: return p.color(QPalette::Button);        // button face
    case 0x10: return p.color(QPalette::Mid);           // button shadow
    case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return p.color(QPalette::ButtonText);
    case 0x14: return p.color(QPalette::Light);         // button highlight
    case 0x15: return p.color(QPalette::Shadow);        // 3D dark shadow
    case 0x16: return p.color(QPalette::Midlight);      // 3D light
    case 0x17: return p.color(QPalette::ToolTipText);
    case 0x18: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Window);
    }
}
}  // namespace

QColor 颜色(qint64 value)
{
    // The cast keeps the low 32 bits, so a value stored as a negative number still shows its high
    // bit: -2147483633 becomes 0x8000000F, index 15, the button face.
    const quint32 v = quint32(value);
    if (v & 0x80000000u) return 系统颜色(int(v & 0xFF));
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

qint64 颜色值(const QColor& color)
{
    // Alpha is dropped. Red 255, green 128 and blue 0 give 255 + 32768 = 33023 (&H80FF).
    return qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
}

void 设背景色(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

QColor 背景色(const QWidget* w) { return w->palette().color(QPalette::Window); }

void 设前景色(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}
