// The X11 screen input on the test window: windows by title, keys, typed text, the clipboard and
// the pointer, checked by what the window reports it received.
#include "tests/screeninput/X11Fixture.h"

#include <QTest>

using namespace 测试窗口布局;

namespace {
// Builds the line the test window is expected to report. The text goes through 报告转义 so that it
// compares equal to the reported form.
QStringList 行(const char* kind, const char* control, const QString& text)
{
    return {QString::fromUtf8(kind), QString::fromUtf8(control), 报告转义(text)};
}
}  // namespace

class ScreenInputTest : public X11测试 {
protected:
    void SetUp() override
    {
        X11测试::SetUp();
        开测试窗口();
    }

    // The text boxes emptied and the focus in 文本.
    void 重新开始()
    {
        ASSERT_TRUE(输入.移动指针(清空.中心().x(), 清空.中心().y()));
        ASSERT_TRUE(输入.单击());
        // Waits until the window reports the clearing before the focus moves on, so that text
        // typed next cannot be wiped by a late clear.
        ASSERT_TRUE(窗口->等到({QStringLiteral("cleared")}));
        点进(文本);
    }
};

TEST_F(ScreenInputTest, FindsAWindowOnlyByItsExactTitle)
{
    const struct {
        const char* title;
        bool found;
    } cases[] = {
        {"税控测试窗口", true},
        {"税控测试窗", false},     // a character short
        {"税控测试窗口 ", false},  // a blank more
        {"税控测试窗囗", false},   // one character different
    };
    // Finding and activating must agree: a near miss in the title may neither be found nor
    // activated.
    for (const auto& c : cases) {
        EXPECT_EQ(输入.有窗口(QString::fromUtf8(c.title)), c.found) << c.title;
        EXPECT_EQ(输入.激活窗口(QString::fromUtf8(c.title)), c.found) << c.title;
    }
}

TEST_F(ScreenInputTest, KeyStringsArriveAsTheKeysTheyName)
{
    // In a key string + holds Shift, ^ Ctrl and % Alt, ~ is Enter, and braces name a key, repeat
    // it or make a sign literal. From abc, {LEFT 2} puts the caret after a, so x gives axbc, and
    // End with y gives axbcy. In +(ab)c Shift covers only the group.
    const struct {
        const char* keys;
        const char* before;  // typed into 文本 first
        QList<QStringList> expected;
    } cases[] = {
        {"abc", "", {行("text", "文本", "abc")}},
        {"Ab~", "", {行("text", "文本", "Ab"), {"enter", "文本"}}},
        {"^a", "abc", {行("selection", "文本", "abc")}},
        {"+{TAB}", "", {{"focus", "号码"}}},
        {"{ENTER}", "", {{"enter", "文本"}}},
        {"{LEFT 2}x{End}y", "abc", {行("text", "文本", "axbcy")}},
        {"{{}{}}{+}{^}{%}{~}{(}{)}", "", {行("text", "文本", "{}+^%~()")}},
        {"+(ab)c", "", {行("text", "文本", "ABc")}},
        {"税{控 2}", "", {行("text", "文本", "税控控")}},
    };
    for (const auto& c : cases) {
        重新开始();
        if (*c.before) {
            ASSERT_TRUE(输入.键入文本(QString::fromUtf8(c.before)));
            ASSERT_TRUE(窗口->等到(行("text", "文本", QString::fromUtf8(c.before))));
        }
        ASSERT_TRUE(输入.发送按键(QString::fromUtf8(c.keys))) << c.keys;
        for (const QStringList& line : c.expected) EXPECT_TRUE(窗口->等到(line)) << c.keys << " " << line.join(' ').toStdString();
    }
}

TEST_F(ScreenInputTest, TextIsTypedAsTheCharactersItHolds)
{
    // The same signs that steer a key string must arrive here as plain characters.
    for (const char* text : {"%{F4}+^", "张三", "a+b{ENTER}~(x)", "Éé ñ"}) {
        重新开始();
        ASSERT_TRUE(输入.键入文本(QString::fromUtf8(text)));
        EXPECT_TRUE(窗口->等到(行("text", "文本", QString::fromUtf8(text)))) << text;
        // Neither ~ nor {ENTER} inside a text may press Enter.
        EXPECT_FALSE(窗口->新行().contains(QStringList{"enter", "文本"})) << text;
    }
}

TEST_F(ScreenInputTest, AnUnreadableKeyStringSendsNothing)
{
    重新开始();
    // Several strings begin with readable keys, such as ab before an unclosed brace. The whole
    // string has to be read before the first key goes out, or ab would already be typed.
    for (const char* keys : {"ab{ENTER", "ab^", "(ab", "ab)", "a{NOSUCH}", "a}", "a()", "+()"})
        EXPECT_FALSE(输入.发送按键(QString::fromUtf8(keys))) << keys;
    // The z serves as a fence: once it is reported, keys sent earlier would have been reported
    // too, and any text other than z gives them away.
    ASSERT_TRUE(输入.键入文本(QStringLiteral("z")));
    ASSERT_TRUE(窗口->等到(行("text", "文本", "z")));
    for (const QStringList& line : 窗口->全部行())
        EXPECT_FALSE(line.value(0) == "text" && line.value(1) == "文本" && line.value(2) != "z") << line.join(' ').toStdString();
}

TEST_F(ScreenInputTest, CtrlCCopiesTheSelectionToTheClipboardClearedBefore)
{
    for (const char* copy : {"^C", "^({C})"}) {
        重新开始();
        ASSERT_TRUE(输入.键入文本(QStringLiteral("00001234")));
        ASSERT_TRUE(窗口->等到(行("text", "文本", "00001234")));
        ASSERT_TRUE(输入.发送按键(QStringLiteral("^a")));
        ASSERT_TRUE(窗口->等到(行("selection", "文本", "00001234")));
        // Cleared after selecting and before copying, so the text found later can only come from
        // this copy.
        输入.清空剪贴板();
        EXPECT_EQ(输入.剪贴板文本(), QString());
        ASSERT_TRUE(输入.发送按键(QString::fromUtf8(copy)));
        // The window answers the copy keys in its own time, so the clipboard is polled for up to
        // five seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return 输入.剪贴板文本() == QLatin1String("00001234"); }, 5000)) << copy;
    }
}

TEST_F(ScreenInputTest, TheButtonLandsWhereThePointerIsAndRelativeMovesLandExactly)
{
    ASSERT_TRUE(输入.移动指针(用户名.中心().x(), 用户名.中心().y()));
    ASSERT_TRUE(输入.单击());
    EXPECT_TRUE(窗口->等到({"click", "用户名", QString::number(用户名.中心().x()), QString::number(用户名.中心().y())}));

    ASSERT_TRUE(输入.移动指针(700, 500));
    ASSERT_TRUE(输入.相对移动(-40, 7));
    // 700 - 40 = 660 and 500 + 7 = 507. The next move starts from there and ends at 663, 207, so
    // an error in the first would carry over.
    EXPECT_EQ(输入.指针位置(), QPoint(660, 507));
    ASSERT_TRUE(输入.相对移动(3, -300));
    EXPECT_EQ(输入.指针位置(), QPoint(663, 207));
}
