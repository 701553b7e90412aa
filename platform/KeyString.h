#pragma once
// Key strings: "^" Ctrl, "+" Shift and "%" Alt hold for the next key or for a group in
// parentheses ("+(ab)"); braces name a key ("{ENTER}", "{F4}", "{TAB}"), give a mark as the
// character it is ("{+}", "{{}", "{}}", "{(}", "{~}") and repeat ("{LEFT 3}", "{x 2}"); "~" is
// Enter; every other character is typed as itself.
#include <QList>
#include <QString>
#include <optional>

enum 修饰键 : unsigned { 无修饰 = 0, Shift键 = 1, Ctrl键 = 2, Alt键 = 4 };

struct 按键 {
    QString 名称;       // a named key in capitals ("ENTER", "F4"); empty for a character
    char32_t 字符 = 0;  // the character, when 名称 is empty
    unsigned 修饰 = 无修饰;
    bool operator==(const 按键&) const = default;
};

// What a key string may hold, far above what a script types: a repeat count, groups inside
// groups, and keys in all.
inline constexpr int 键串重复上限 = 1000;
inline constexpr int 键串嵌套上限 = 32;
inline constexpr qsizetype 键串按键上限 = 10'000;

// The keys in order, each with the modifiers held for it; nothing when the string cannot be read
// (a brace or parenthesis left open or closed twice, an unknown key name, a modifier with no key
// after it, an empty group) or goes past a bound above, which 超限 (when given) then names.
std::optional<QList<按键>> 解析键串(const QString& keys, QString* 超限 = nullptr);
