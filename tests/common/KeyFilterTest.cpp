/*
 * Checks the two key filters and the two input checks that guard number boxes, one pair for digits
 * only and one for amounts with signs and a point. The first test calls the amount filter
 * directly; the others type, paste and press shortcuts in a box that has both filter and check
 * attached. 消息记录 collects the messages shown, so a test can also demand silence. The clipboard is
 * shared by the whole application, so its text is set or copied just before it is used.
 */
#include "common/KeyFilter.h"
#include "platform/KeyPress.h"
#include "tests/support/Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {
// A text box whose KeyPress passes each key through a filter, as the windows wire it.
struct 输入框 {
    QLineEdit box;
    // whole picks the digits-only pair, otherwise the amount pair. The filter sees keys only and
    // drops one by setting k to 0; the check is there for text that arrives without typing. The
    // lambdas hold this, so the object must outlive the key events of its box.
    explicit 输入框(bool whole)
    {
        if (whole) {
            接收按键(&box, [this](int& k) { k = 数字按键过滤(k, &box); });
            数字输入校验(&box);
        } else {
            接收按键(&box, [this](int& k) { k = 数值按键过滤(k, &box); });
            数值输入校验(&box);
        }
        box.show();
        box.setFocus();
    }
    // Calls paste directly, without a key press, so the key filter has no say and refusing the
    // text is left to the check on the box.
    void 粘贴(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        box.paste();
    }
};
}  // namespace

TEST(按键过滤测试, AmountFilterKeepsDigitsSignsAndOnePoint)
{
    QLineEdit box;
    // A result equal to the key lets it pass, 0 drops it. The box's text matters: a point passes
    // in "12" but not in "1.2".
    const struct { int key; const char* text; int result; } cases[] = {
        {'7', "", '7'}, {8, "1", 8}, {13, "1", 13}, {'-', "12", '-'}, {'.', "12", '.'},
        {'.', "1.2", 0}, {'a', "", 0}, {' ', "", 0}, {',', "", 0},
        {22, "", 22}, {1, "1", 1}, {127, "1", 127},  // Ctrl+V, Ctrl+A and Delete type nothing
    };
    for (const auto& c : cases) {
        box.setText(c.text);
        EXPECT_EQ(数值按键过滤(c.key, &box), c.result) << c.key << " in " << c.text;
    }
}

TEST(按键过滤测试, TypedKeysReachTheBoxOnlyWhenTheFilterLetsThemThrough)
{
    消息记录 消息;
    输入框 amount(false);
    // Key by key: 1, the point and 2 pass, the second point is dropped, 3 and the sign pass, x and
    // the blank are dropped, 4 and the sign pass. A sign is taken at any place, so the filter
    // alone does not promise a valid number.
    QTest::keyClicks(&amount.box, "1.2.3-x 4-");
    EXPECT_EQ(amount.box.text(), "1.23-4-");
    QTest::keyClick(&amount.box, Qt::Key_Backspace);
    EXPECT_EQ(amount.box.text(), "1.23-4");
    EXPECT_TRUE(消息.消息列表.isEmpty()) << "the amount filter shows nothing";

    输入框 digits(true);
    QTest::keyClicks(&digits.box, "1.2-3");
    EXPECT_EQ(digits.box.text(), "123");
    // One message each for the point and the sign. The assertion stops the test on a wrong count,
    // because the entries are then read by index.
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_EQ(消息.消息列表[0].文本, "只能输入数字");
    EXPECT_EQ(消息.消息列表[0].按钮, vbOKOnly);
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(消息.消息列表[0].标题, "");

    bool entered = false;
    // QLineEdit emits returnPressed only if the key event reaches it, so the flag proves that the
    // digit filter does not swallow Enter.
    QObject::connect(&digits.box, &QLineEdit::returnPressed, [&] { entered = true; });
    QTest::keyClick(&digits.box, Qt::Key_Return);
    EXPECT_TRUE(entered) << "Enter passes";
}

TEST(按键过滤测试, APasteCannotBringInWhatTheKeysRefuse)
{
    消息记录 消息;
    输入框 amount(false);
    // A bad paste is refused whole: the good start 12 is not kept.
    amount.粘贴("12a");
    EXPECT_EQ(amount.box.text(), "");
    amount.粘贴("-3.5");
    EXPECT_EQ(amount.box.text(), "-3.5");
    // The check judges the text the paste would produce, here -3.5.25, and not the pasted piece
    // alone.
    amount.粘贴(".25");
    EXPECT_EQ(amount.box.text(), "-3.5") << "a second point";
    amount.box.selectAll();
    amount.粘贴("1.25");
    EXPECT_EQ(amount.box.text(), "1.25") << "replacing the point with another is fine";

    输入框 digits(true);
    // Unicode counts full-width digits as digits and QChar::isDigit accepts them, yet the box
    // takes only 0 to 9. One look at the empty box after three pastes is enough, as an accepted
    // piece would still be there.
    digits.粘贴("１２");  // full-width digits
    digits.粘贴("1 2");
    digits.粘贴("-5");
    EXPECT_EQ(digits.box.text(), "");
    digits.粘贴("2026");
    EXPECT_EQ(digits.box.text(), "2026");
    EXPECT_TRUE(消息.消息列表.isEmpty());

    digits.box.setText("预设");  // text the program sets is its own business
    EXPECT_EQ(digits.box.text(), "预设");
}

// A key as it comes from a keyboard: Qt's test keys carry the letter with Ctrl held and no text
// for Delete; X11 carries the control code (Ctrl+A is 1) and DEL for Delete. Both must edit.
TEST(按键过滤测试, EditingKeysAndShortcutsWorkAsInAnyTextBox)
{
    using 按 = std::function<void(QLineEdit*, Qt::Key, Qt::KeyboardModifiers)>;
    const std::pair<const char*, 按> keyboards[] = {
        {"test keys", [](QLineEdit* w, Qt::Key k, Qt::KeyboardModifiers m) { QTest::keyClick(w, k, m); }},
        {"X11 keys", [](QLineEdit* w, Qt::Key k, Qt::KeyboardModifiers m) {
             // With Ctrl held a letter becomes its place in the alphabet, so Key_V gives 22 and
             // Key_X 24; this works for A to Z only. Home, End and Left get a null QChar, which is
             // sent as empty text.
             const QChar c = k == Qt::Key_Delete ? QChar(0x7f)
                             : m & Qt::ControlModifier ? QChar(k - Qt::Key_A + 1)
                                                       : QChar();
             QTest::sendKeyEvent(QTest::Click, w, k, c.isNull() ? QString() : QString(c), m);
         }},
    };
    for (const auto& [keyboard, press] : keyboards) {
        for (const bool whole : {true, false}) {
            SCOPED_TRACE(std::string(keyboard) + (whole ? ", whole numbers" : ", amounts"));
            消息记录 消息;
            输入框 filtered(whole);
            QLineEdit* box = &filtered.box;
            box->setText("123");
            // setText leaves the cursor at the end, where Delete would find nothing to remove.
            box->setCursorPosition(0);
            press(box, Qt::Key_Delete, Qt::NoModifier);
            EXPECT_EQ(box->text(), "23");
            press(box, Qt::Key_End, Qt::NoModifier);
            press(box, Qt::Key_Left, Qt::NoModifier);
            EXPECT_EQ(box->cursorPosition(), 1);
            press(box, Qt::Key_Home, Qt::NoModifier);
            EXPECT_EQ(box->cursorPosition(), 0);
            press(box, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(box->selectedText(), "23");
            press(box, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QApplication::clipboard()->text(), "23");
            press(box, Qt::Key_X, Qt::ControlModifier);
            EXPECT_EQ(box->text(), "");
            press(box, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(box->text(), "23");
            // Undo can leave the restored text selected, and a paste would replace it. Setting the
            // cursor clears the selection, so 45 is added after 23.
            box->setCursorPosition(2);
            QApplication::clipboard()->setText("45");
            press(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), "2345");
            QApplication::clipboard()->setText("6x");
            press(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), "2345") << "a bad paste is still refused";
            // Must come before the typed letter, because the digits box answers a refused key with
            // a message.
            EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('|').toStdString();
            QTest::keyClicks(box, "x");
            EXPECT_EQ(box->text(), "2345") << "a typed letter still is";
        }
    }
}
