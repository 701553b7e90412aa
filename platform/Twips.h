#pragma once
// Sizes in twips, as the windows give them, convert at 15 twips per pixel.
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QString>
#include <QWidget>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

constexpr int 每像素缇数 = 15;
inline int 缇转像素(double twips) { return int(std::lround(twips / 每像素缇数)); }
constexpr double 像素转缇(double pixels) { return pixels * 每像素缇数; }
// Pixels as whole twips.
constexpr int 缇(double pixels) { return int(像素转缇(pixels)); }

// Places a control by its position and size in twips (left, top, width, height).
inline void 按缇放置(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(缇转像素(left), 缇转像素(top), 缇转像素(width), 缇转像素(height));
}

// A control's place and size in twips.
inline QRect 缇区域(const QWidget* w)
{
    return QRect(int(像素转缇(w->x())), int(像素转缇(w->y())), int(像素转缇(w->width())), int(像素转缇(w->height())));
}
// As 按缇放置 when the size is positive; a window too small for the control leaves it where it was.
inline void 按缇放置如可(QWidget* w, int left, int top, int width, int height)
{
    if (width > 0 && height > 0) 按缇放置(w, left, top, width, height);
}

// Widths of texts in one font, in twips; of its widest line when a text has several. A text
// measured lately is not measured again: the table keeps up to 槽数 texts and starts afresh when
// full, so its memory stays bounded however many texts pass.
// 上限 bounds a text's width from the widths of its characters, each measured once, without
// shaping the text: where the bound shows that a text cannot be wider than a column, the text
// need not be measured.
class 文本宽度表 {
public:
    explicit 文本宽度表(const QFont& font);

    const QFont& 字体() const { return font_; }

    int operator()(const QString& text)
    {
        if (text.isEmpty()) return 0;
        if (const auto found = 宽_.constFind(text); found != 宽_.cend()) return *found;
        if (宽_.size() >= qsizetype(槽数)) 宽_.clear();
        return *宽_.insert(text, 测量(fm_, text));
    }

    // Twips that the text's width cannot pass: the sum of its characters' widths with room for
    // kerning and rounding. INT_MAX where the text holds a character whose width depends on its
    // neighbours (marks, joining and complex scripts, controls, tabs, line breaks, surrogates).
    int 上限(const QString& text);
    // Whether the text may be wider than twips.
    bool 可能宽于(const QString& text, int twips) { return !text.isEmpty() && 上限(text) > twips; }

    static int 测量(const QFontMetrics& fm, const QString& text)
    {
        int widest = 0;
        for (qsizetype start = 0; start <= text.size();) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), start);
            if (end < 0) end = text.size();
            const bool whole = start == 0 && end == text.size();
            widest = std::max(widest, fm.horizontalAdvance(whole ? text : text.mid(start, end - start)));
            start = end + 1;
        }
        return widest * 每像素缇数;
    }

    static constexpr size_t 槽数 = 1 << 13;

private:
    // A character's width in pixels with its room for kerning; negative where it has no width
    // of its own. Measured once.
    float 字宽(char16_t c);
    float 量字(char16_t c) const;

    QFont font_;
    QFontMetrics fm_;
    QHash<QString, int> 宽_;
    bool 可估_;      // the font adds no spacing of its own between characters
    float 每字余量_;    // pixels of kerning allowed per character
    float 方块字余量_;  // the same for ideographs, kana and Hangul syllables
    std::vector<std::unique_ptr<float[]>> 字宽页_;  // 256 characters a page, NaN: not measured yet
};

// Width of the text in the font, in twips, measured on its own.
inline int TextWidth(const QFont& font, const QString& text) { return 文本宽度表::测量(QFontMetrics(font), text); }
