#include "platform/Twips.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <limits>

namespace {
constexpr int 页宽 = 256;

// Characters drawn with a width of their own, whatever stands beside them: none of the marks,
// controls, format characters, separators of lines, surrogates, or the scripts whose letters
// join or combine.
bool 独立字(char16_t c)
{
    const QChar ch(c);
    if (ch.isSurrogate()) return false;
    switch (ch.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        break;
    }
    switch (ch.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
        return true;
    case QChar::Script_Hangul:
        return c >= 0xAC00 && c <= 0xD7A3;  // whole syllables; jamo combine
    default:
        return false;
    }
}

// Ideographs, kana and Hangul syllables: set on a square of their own, not kerned.
bool 方块字(char16_t c)
{
    const QChar ch(c);
    if (ch.category() != QChar::Letter_Other) return false;
    const QChar::Script s = ch.script();
    return s == QChar::Script_Han || s == QChar::Script_Hiragana || s == QChar::Script_Katakana || s == QChar::Script_Hangul;
}
}  // namespace

文本宽度表::文本宽度表(const QFont& font)
    : font_(font), fm_(font),
      可估_(font.letterSpacing() == 0 && font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase),
      // Kerning moves a character by a small part of the font's size: a quarter of it is twice
      // the most seen in the fonts the windows use; square characters are not kerned, their
      // room is for rounding.
      每字余量_(float(QFontInfo(font).pixelSize()) / 4), 方块字余量_(float(QFontInfo(font).pixelSize()) / 16)
{
}

float 文本宽度表::字宽(char16_t c)
{
    if (字宽页_.empty()) 字宽页_.resize(0x10000 / 页宽);
    std::unique_ptr<float[]>& page = 字宽页_[c / 页宽];
    if (!page) {
        page = std::make_unique<float[]>(页宽);
        std::fill_n(page.get(), 页宽, std::numeric_limits<float>::quiet_NaN());
    }
    float& w = page[c % 页宽];
    if (std::isnan(w)) w = 量字(c);
    return w;
}

// The character's width with its room for kerning; -1 where it has no width of its own. A
// character the fonts lack may be drawn as its decomposition: its width alone as a text then
// differs from its glyph's.
float 文本宽度表::量字(char16_t c) const
{
    if (!独立字(c)) return -1;
    const QFontMetricsF fm(font_);
    const qreal glyph = fm.horizontalAdvance(QChar(c)), text = fm.horizontalAdvance(QString(QChar(c)));
    if (std::abs(glyph - text) > 1.0 / 64) return -1;
    return float(std::max(glyph, text)) + (方块字(c) ? 方块字余量_ : 每字余量_);
}

int 文本宽度表::上限(const QString& text)
{
    if (text.isEmpty()) return 0;
    if (!可估_) return INT_MAX;
    float sum = 0;
    for (QChar ch : text) {
        const float w = 字宽(ch.unicode());
        if (w < 0) return INT_MAX;
        sum += w;
    }
    // One pixel more for the rounding of the text's width to whole pixels.
    const float bound = sum + 1;
    return bound * 每像素缇数 >= float(INT_MAX) ? INT_MAX : int(std::floor(bound)) * 每像素缇数;
}
