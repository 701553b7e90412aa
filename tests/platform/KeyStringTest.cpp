/*
 * Checks how a key string in the SendKeys style is turned into a flat list of keys, each a
 * character or a name with its modifiers. The tables cover strings that are read, strings that are
 * refused, and the bounds on repeats, nesting and total keys, where the parser also names the
 * bound that was passed.
 */
#include "platform/KeyString.h"

#include <gtest/gtest.h>

namespace {
// A key is either a character with an empty name or a name with character 0, never both; the two
// helpers build one form each.
按键 字(char32_t c, unsigned mods = 无修饰) { return {QString(), c, mods}; }
按键 名(const char* name, unsigned mods = 无修饰) { return {QString::fromLatin1(name), 0, mods}; }
}  // namespace

TEST(KeyStringTest, ModifiersHoldForTheNextKeyOrGroupAndBracesNameKeysMarksAndRepeats)
{
    // In "+(a^b)c" the + holds for the whole group and the ^ only for b, so b carries both and c
    // none. A repeat of 0 gives no key, names are read in either case, and short ones such as BS
    // come out in full.
    const struct {
        const char* keys;
        QList<按键> expected;
    } cases[] = {
        {"ab", {字(U'a'), 字(U'b')}},
        {"^a", {字(U'a', Ctrl键)}},
        {"+{TAB}", {名("TAB", Shift键)}},
        {"^({C})", {字(U'C', Ctrl键)}},
        {"^+%{f4}x", {名("F4", Ctrl键 | Shift键 | Alt键), 字(U'x')}},
        {"+(a^b)c", {字(U'a', Shift键), 字(U'b', Shift键 | Ctrl键), 字(U'c')}},
        {"~{enter}", {名("ENTER"), 名("ENTER")}},
        {"{{}{}}{+}{~}{(}", {字(U'{'), 字(U'}'), 字(U'+'), 字(U'~'), 字(U'(')}},
        {"{LEFT 2}{x 3}{BS 0}", {名("LEFT"), 名("LEFT"), 字(U'x'), 字(U'x'), 字(U'x')}},
        {"{} 2}{ }[", {字(U'}'), 字(U'}'), 字(U' '), 字(U'[')}},
        {"张{三}", {字(U'张'), 字(U'三')}},
        {"{DEL}{INS}{BKSP}", {名("DELETE"), 名("INSERT"), 名("BACKSPACE")}},
    };
    for (const auto& c : cases) {
        const auto keys = 解析键串(QString::fromUtf8(c.keys));
        ASSERT_TRUE(keys.has_value()) << c.keys;
        EXPECT_EQ(*keys, c.expected) << c.keys;
    }
}

TEST(KeyStringTest, AStringThatCannotBeReadGivesNothing)
{
    for (const char* keys : {"{ENTER", "a}", "(ab", "ab)", "^", "a+", "()", "^()", "{}", "{NOSUCH}", "{a b}", "{LEFT -1}", "{F17}"})
        EXPECT_FALSE(解析键串(QString::fromUtf8(keys)).has_value()) << keys;
}

TEST(KeyStringTest, RepeatsNestingAndKeysPastTheirBoundsAreRefusedAndNamed)
{
    const auto nested = [](int depth) { return QString(depth, u'(') + u'a' + QString(depth, u')'); };
    // Builds n keys from blocks of 1000, the most that one repeat may ask for, so n has to be a
    // multiple of 1000. Adding a single x then makes 10,001.
    const auto many = [](int n) { return QStringLiteral("{TAB 1000}").repeated(n / 1000); };
    EXPECT_EQ(解析键串(QStringLiteral("{TAB 1000}"))->size(), 1000);
    EXPECT_EQ(解析键串(nested(32))->size(), 1);
    EXPECT_EQ(解析键串(many(10'000))->size(), 10'000);
    const struct {
        QString keys;
        const char* why;
    } cases[] = {
        {QStringLiteral("{TAB 2000000000}"), "重复次数超过 1000"},
        {QStringLiteral("{LEFT 1001}"), "重复次数超过 1000"},
        {nested(33), "括号嵌套超过 32 层"},
        {nested(20'000), "括号嵌套超过 32 层"},
        {many(10'000) + u'x', "按键超过 10000 个"},
        {many(10'000) + QStringLiteral("{x 1}"), "按键超过 10000 个"},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_FALSE(解析键串(c.keys, &why).has_value()) << c.keys.left(40).toStdString();
        EXPECT_EQ(why, QString::fromUtf8(c.why));
    }
    // Starts with an old text to show that the parser clears the reason when no bound was passed.
    QString why = QStringLiteral("stale");
    EXPECT_FALSE(解析键串(QStringLiteral("{ENTER"), &why).has_value());
    EXPECT_TRUE(why.isEmpty()) << "an unreadable string within the bounds names no bound";
}
