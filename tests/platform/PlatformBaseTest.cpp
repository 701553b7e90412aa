/*
 * Exercises the message box, modal dialog, clock and settings helpers with nobody at the screen. A
 * responder callback or a prearranged way of leaving stands in for the person who would answer,
 * and a fixed moment stands in for the system time. These replacements outlive the statement that
 * sets them, so a test takes them back with a null callback or an empty value; one left in place
 * would reach the tests that run after it.
 */
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "tests/support/ModalActions.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MsgBoxTest, ResponderSeesStyleSplitAndAnswers)
{
    QList<消息> seen;
    设置消息响应([&](const 消息& m) {
        seen.append(m);
        // The responder's return value becomes the answer of MsgBox, so no window has to be
        // clicked.
        return int(vbNo);
    });
    const int answer = MsgBox(QStringLiteral("删除吗？"), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("提示"));
    设置消息响应(nullptr);
    EXPECT_EQ(answer, vbNo);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].文本, QStringLiteral("删除吗？"));
    EXPECT_EQ(seen[0].按钮, vbYesNo);
    EXPECT_EQ(seen[0].图标, vbQuestion);
    // The default button arrives as an index from zero: vbDefaultButton2 is reported as 1.
    EXPECT_EQ(seen[0].默认按钮, 1);
    EXPECT_EQ(seen[0].标题, QStringLiteral("提示"));
}

// Escape answers what the close box answers: Cancel where there is one, the only button of a
// single-button box, otherwise the No or Abort that closing the box gives.
TEST(MsgBoxTest, EscapeAndTheCloseBoxGiveTheSameAnswer)
{
    const std::pair<int, int> sets[] = {{vbOKOnly, vbOK},   {vbOKCancel, vbCancel},  {vbYesNoCancel, vbCancel},
                                        {vbYesNo, vbNo},    {vbRetryCancel, vbCancel}, {vbAbortRetryIgnore, vbAbort}};
    for (const auto& [buttons, answer] : sets)
        for (离开方式 how : {离开方式::Escape, 离开方式::关闭框}) {
            SCOPED_TRACE(::testing::Message() << "buttons " << buttons << ", left by " << int(how));
            // The way out is arranged before the call, because MsgBox does not return until the
            // box is left.
            模态经过 seen;
            离开下一个模态(how, seen);
            EXPECT_EQ(MsgBox(QStringLiteral("继续吗？"), buttons | vbQuestion | vbDefaultButton2, QStringLiteral("提示")), answer);
            EXPECT_EQ(seen.标题, QStringLiteral("提示"));
            EXPECT_TRUE(seen.已关闭);
        }
}

TEST(ModalTest, ResponderWorksTheDialogAndItsResultIsReturned)
{
    QDialog dialog;
    bool wasVisible = false;
    设置模态响应([&](QDialog* d) {
        // Visibility is sampled inside the responder, since the dialog is hidden again once 显示模态
        // returns.
        wasVisible = d->isVisible() && d->isModal();
        d->accept();
    });
    const int result = 显示模态(&dialog);
    设置模态响应(nullptr);
    EXPECT_TRUE(wasVisible);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ModalTest, ADialogTheResponderLeavesOpenCountsAsRejected)
{
    QDialog dialog;
    // This responder neither accepts nor rejects, and the call must still return instead of
    // waiting.
    设置模态响应([](QDialog*) {});
    EXPECT_EQ(显示模态(&dialog), QDialog::Rejected);
    设置模态响应(nullptr);
}

TEST(ClockTest, FixedMomentAndBackToTheSystemClock)
{
    设置时钟(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 700)));
    EXPECT_EQ(今天(), QDate(2024, 2, 29));
    EXPECT_EQ(现在(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    设置时钟({});
    const QDateTime now = 现在();
    EXPECT_LE(qAbs(now.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(now.time().msec(), 0);
    EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
    // Midnight may pass between the two readings; today is then one day past now, which gives -1.
    EXPECT_LE(今天().daysTo(now.date()), 0);
    EXPECT_GE(今天().daysTo(now.date()), -1);
}

// A wait handles the window events either way; on a fixed clock it moves the clock on instead of
// taking the time.
TEST(ClockTest, AWaitMovesAFixedClockOnAndTakesItsTimeOnTheSystemClock)
{
    int handled = 0;
    设置时钟(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 700)));
    // A zero timer fires only when events are processed, so the count proves that the wait ran
    // them.
    QTimer::singleShot(0, [&] { ++handled; });
    QElapsedTimer real;
    real.start();
    等待(1500);
    EXPECT_EQ(handled, 1);
    // 23:59:58.700 plus 1.5 s is 00:00:00.200 on 1 March of a leap year. Had the hidden 700 ms
    // been lost, the result would be 23:59:59.
    EXPECT_EQ(现在(), QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0)));
    EXPECT_LT(real.elapsed(), 1000) << "no real wait on a fixed clock";
    等待(0);
    等待(-5);
    EXPECT_EQ(现在(), QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0)));

    设置时钟({});
    QTimer::singleShot(0, [&] { ++handled; });
    real.restart();
    等待(40);
    EXPECT_GE(real.elapsed(), 40);
    EXPECT_EQ(handled, 2);
}

TEST(SettingsTest, RoundTripInTheChosenFileWithChineseKeysAndMissingDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    设置存放文件(file);
    EXPECT_EQ(GetSetting("Orlentis2011", "DBConfig", "Svr"), QString());
    EXPECT_EQ(GetSetting("Orlentis2011", "DBConfig", "Svr", "x"), QStringLiteral("x"));
    // A bare semicolon can start a comment in an INI file, so this value shows that it is stored
    // whole.
    SaveSetting("Orlentis2011", "DBConfig", "Svr", "srv;1");
    SaveSetting("Orlentis2011", "CompanyName", "Name", QStringLiteral("绿洲物业"));
    SaveSetting("velmora", QStringLiteral("登录"), QStringLiteral("超级用户帐号"), "admin");
    EXPECT_EQ(GetSetting("Orlentis2011", "DBConfig", "Svr"), QStringLiteral("srv;1"));
    EXPECT_EQ(GetSetting("Orlentis2011", "CompanyName", "Name"), QStringLiteral("绿洲物业"));
    EXPECT_EQ(GetSetting("velmora", QStringLiteral("登录"), QStringLiteral("超级用户帐号")), QStringLiteral("admin"));
    EXPECT_EQ(GetSetting("Orlentis2011", "DBConfig", "UID"), QString());
    DeleteSetting("Orlentis2011", "DBConfig", "Svr");
    EXPECT_EQ(GetSetting("Orlentis2011", "DBConfig", "Svr"), QString());
    EXPECT_TRUE(QFile::exists(file));
    // Ends the redirection before the temporary directory is deleted.
    设置存放文件({});
}
