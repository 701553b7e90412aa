/*
 * Reads a key string by recursive descent into a flat list of keys, each carrying its own
 * modifiers. One parser object serves one call: its position moves forward through the code
 * points, a group calls the sequence reader again, and a brace is read in one step. A false return
 * at any level unwinds the whole parse, so no partial list comes out. The limits are checked
 * before keys are added or a group is entered, which bounds both memory and recursion.
 */
#include "platform/KeyString.h"

#include <QHash>

namespace {
// Every name a brace may hold, with the key it stands for.
const QHash<QString, QString>& 键名表()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        for (const char* n : {"BACKSPACE", "BREAK", "CAPSLOCK", "DELETE", "DOWN", "END", "ENTER", "ESC", "HELP", "HOME",
                              "INSERT", "LEFT", "NUMLOCK", "PGDN", "PGUP", "PRTSC", "RIGHT", "SCROLLLOCK", "TAB", "UP",
                              "ADD", "SUBTRACT", "MULTIPLY", "DIVIDE"})
            h.insert(QString::fromLatin1(n), QString::fromLatin1(n));
        for (int i = 1; i <= 16; ++i) h.insert(QStringLiteral("F%1").arg(i), QStringLiteral("F%1").arg(i));
        h.insert(QStringLiteral("BS"), QStringLiteral("BACKSPACE"));
        h.insert(QStringLiteral("BKSP"), QStringLiteral("BACKSPACE"));
        h.insert(QStringLiteral("DEL"), QStringLiteral("DELETE"));
        h.insert(QStringLiteral("INS"), QStringLiteral("INSERT"));
        return h;
    }();
    return names;
}

class 解析器 {
public:
    explicit 解析器(const QString& s)
    {
        // Code points, not UTF-16 units, so that a character outside the basic plane is one key
        // and "{x}" with such a character still has a name of size 1.
        for (const uint c : s.toUcs4()) 码点_.append(char32_t(c));
    }

    std::optional<QList<按键>> 全部(QString* 超限)
    {
        QList<按键> out;
        if (!序列(无修饰, false, out) || i_ != 码点_.size()) {
            // Written on failure only: empty text means the string is malformed, other text names
            // the limit passed.
            if (超限) *超限 = 超限_;
            return std::nullopt;
        }
        return out;
    }

private:
    // Keys up to the end, or up to the ")" that closes a group (left unread).
    bool 序列(unsigned held, bool inGroup, QList<按键>& out)
    {
        unsigned pending = 无修饰;
        while (i_ < 码点_.size()) {
            const char32_t c = 码点_[i_];
            if (c == U'+' || c == U'^' || c == U'%') {
                pending |= c == U'+' ? Shift键 : c == U'^' ? Ctrl键 : Alt键;
                ++i_;
                continue;
            }
            // Modifiers of the enclosing group and those just read add up: in "+(a^b)" a gets
            // Shift (1) and b gets Shift and Ctrl (1 | 2 = 3).
            const unsigned mods = held | pending;
            if (c == U')') {
                if (!inGroup || pending) return false;
                return true;
            }
            if (c == U'}') return false;
            if (c == U'(') {
                // 32 groups may be open at once; the 33rd is refused before the recursion goes
                // deeper.
                if (深度_ == 键串嵌套上限) return 过限(QStringLiteral("括号嵌套超过 %1 层").arg(键串嵌套上限));
                ++i_;
                ++深度_;
                const qsizetype before = out.size();
                // The inner call stops on the ")" without consuming it. An unchanged list size
                // means the group gave no key, which refuses "()" and also "({a 0})".
                if (!序列(mods, true, out) || i_ >= 码点_.size() || out.size() == before) return false;
                --深度_;
                ++i_;  // the ")"
            } else if (c == U'{') {
                if (!大括号(mods, out)) return false;
            } else {
                if (out.size() == 键串按键上限) return 过多();
                out.append(c == U'~' ? 按键{QStringLiteral("ENTER"), 0, mods} : 按键{QString(), c, mods});
                ++i_;
            }
            // A modifier holds for one key or group only: "+ab" shifts a and not b.
            pending = 无修饰;
        }
        return !inGroup && !pending;
    }

    // "{…}": a named key or one character, either with a repeat count after a blank.
    bool 大括号(unsigned mods, QList<按键>& out)
    {
        qsizetype close;
        // For "{}}" the search starts after the first "}", so the second one closes and the inner
        // text is "}". A bare "{}" runs off the end and fails below.
        if (i_ + 1 < 码点_.size() && 码点_[i_ + 1] == U'}') {
            close = i_ + 2;  // "{}}" and "{} n}": the closing brace as a character
            while (close < 码点_.size() && 码点_[close] != U'}') ++close;
        } else {
            close = 码点_.indexOf(U'}', i_ + 1);
        }
        if (close < 0 || close >= 码点_.size()) return false;
        const QList<char32_t> inner = 码点_.mid(i_ + 1, close - i_ - 1);
        i_ = close + 1;
        if (inner.isEmpty()) return false;

        QList<char32_t> name = inner;
        int count = 1;
        // The last blank splits name from count: "LEFT 3" has it at 4, giving "LEFT" and 3. A
        // blank in first place is no separator, so "{ }" is the space itself and "{  3}" is three
        // spaces.
        const qsizetype blank = inner.lastIndexOf(U' ');
        if (inner.size() > 1 && blank > 0) {
            const QString digits = QString::fromUcs4(inner.constData() + blank + 1, inner.size() - blank - 1);
            bool ok = false;
            count = digits.toInt(&ok);
            // toInt alone would accept a sign, as in "+3"; the first character must be a digit. A
            // count of 0 is valid and adds no key.
            if (!ok || count < 0 || digits.isEmpty() || !digits.front().isDigit()) return false;
            if (count > 键串重复上限) return 过限(QStringLiteral("重复次数超过 %1").arg(键串重复上限));
            name = inner.mid(0, blank);
        }
        按键 key{QString(), 0, mods};
        if (name.size() == 1) {
            key.字符 = name.front();
        } else {
            // Upper-casing lets "{enter}" match, and the table's value turns a short form into its
            // full name: "{del}" gives DELETE.
            const auto it = 键名表().constFind(QString::fromUcs4(name.constData(), name.size()).toUpper());
            if (it == 键名表().cend()) return false;
            key.名称 = it.value();
        }
        if (out.size() + count > 键串按键上限) return 过多();
        for (int n = 0; n < count; ++n) out.append(key);
        return true;
    }

    // Returns false so that a caller can record the limit and fail in one statement.
    bool 过限(const QString& why)
    {
        超限_ = why;
        return false;
    }
    bool 过多() { return 过限(QStringLiteral("按键超过 %1 个").arg(键串按键上限)); }

    QList<char32_t> 码点_;
    qsizetype i_ = 0;
    int 深度_ = 0;
    QString 超限_;
};
}  // namespace

std::optional<QList<按键>> 解析键串(const QString& keys, QString* 超限) { return 解析器(keys).全部(超限); }
