#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MsgBoxTest, ResponderSeesStyleSplitAndAnswers)
{
    QList<消息> seen;
    设置消息响应([&](const 消息& m) {
        seen.append(m);
        return int(vbNo);
    });
    const int answer = MsgBox(QStringLiteral("删除吗？"), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("提示"));
    设置消息响应(nullptr);
    EXPECT_EQ(answer, vbNo);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].文本, QStringLiteral("删除吗？"));
    EXPECT_EQ(seen[0].按钮, vbYesNo);
    EXPECT_EQ(seen[0].图标, vbQuestion);
    EXPECT_EQ(seen[0].默认按钮, 1);
    EXPECT_EQ(seen[0].标题, QStringLiteral("提示"));
}

TEST(ModalTest, ResponderWorksTheDialogAndItsResultIsReturned)
{
    QDialog dialog;
    bool wasVisible = false;
    设置模态响应([&](QDialog* d) {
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
    EXPECT_LE(qAbs(现在().secsTo(QDateTime::currentDateTime())), 5);
}

TEST(SettingsTest, RoundTripInTheChosenFileWithChineseKeysAndMissingDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    设置存放文件(file);
    EXPECT_EQ(GetSetting("Orlentis2011", "DBConfig", "Svr"), QString());
    EXPECT_EQ(GetSetting("Orlentis2011", "DBConfig", "Svr", "x"), QStringLiteral("x"));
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
    设置存放文件({});
}
