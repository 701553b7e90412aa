#pragma once
// Sizes in twips, as the windows give them, convert at 15 twips per pixel.
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <cmath>

constexpr int 每像素缇数 = 15;
inline int 缇转像素(double twips) { return int(std::lround(twips / 每像素缇数)); }
constexpr double 像素转缇(double pixels) { return pixels * 每像素缇数; }

// Width of the text in the font, in twips; of its widest line when it has several.
inline int TextWidth(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest * 每像素缇数;
}
