#pragma once
// Sizes in twips, as the windows give them, convert at 15 twips per pixel.
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QWidget>
#include <cmath>

constexpr int 每像素缇数 = 15;
inline int 缇转像素(double twips) { return int(std::lround(twips / 每像素缇数)); }
constexpr double 像素转缇(double pixels) { return pixels * 每像素缇数; }

// Places a control by its position and size in twips (left, top, width, height).
inline void 按缇放置(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(缇转像素(left), 缇转像素(top), 缇转像素(width), 缇转像素(height));
}

// Width of the text in the font, in twips; of its widest line when it has several.
inline int TextWidth(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest * 每像素缇数;
}
