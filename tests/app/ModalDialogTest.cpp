#include "app/MDIForm1.h"
#include "common/Connection.h"
#include "platform/FileDialog.h"
#include "platform/Modal.h"
#include "registration/CW地址检索.h"
#include "settlement/CW结帐.h"
#include "tests/app/AppFixture.h"
#include "tests/support/ModalActions.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

using ModalDialogTest = 应用测试;

// Where no window manager draws a title bar, Escape (and a close button where the window has
// one) is the way out of a modal dialog: each answers its caller as the close box does.
TEST_F(ModalDialogTest, EveryModalDialogClosesWithEscapeItsCloseBoxAndItsOwnCloseButtonAlike)
{
    登录信息 = 登录记录::从字段({"1002", "李强", "D01", "绿洲花园管理处", "G1", "收费员"});
    const struct {
        const char* 名称;
        std::function<QString()> 打开;  // opens the dialog as its caller does; what the caller is left with
        QString 关闭按钮;              // the window's own close button, if it has one
        QString 离开后;
    } dialogs[] = {
        {"settlement, shown by the registration window's cancel",
         [] {
             const int result = 显示模态(&窗体<CW结帐>());
             return QStringLiteral("%1 %2").arg(result).arg(窗体已加载<CW结帐>() ? "loaded" : "unloaded");
         },
         "Command4", "0 unloaded"},
        {"address search", [] { return CW地址检索::检索({门牌项{1, "1号楼"}}) ? "taken" : "nothing"; }, "Command2", "nothing"},
        {"file dialog", [this] { return 打开文件对话框({"选择文件", "*", 临时目录.path(), {}}).value_or("nothing"); }, {}, "nothing"},
        // Last: leaving the switch of user ends the program, which closes the shared connection.
        {"switch of user",
         [this] {
             结束次数 = 0;
             打开数据库连接("Provider=SQLite;Data Source=" + 数据库文件);
             窗体<MDIForm1>().显示();
             窗体<MDIForm1>().注销->trigger();
             return QStringLiteral("ended %1").arg(结束次数);
         },
         {}, "ended 1"},
    };
    for (const auto& d : dialogs)
        for (离开方式 how : {离开方式::Escape, 离开方式::关闭框, 离开方式::按钮}) {
            if (how == 离开方式::按钮 && d.关闭按钮.isEmpty()) continue;
            SCOPED_TRACE(::testing::Message() << d.名称 << ", left by " << int(how));
            模态经过 seen;
            离开下一个模态(how, seen, d.关闭按钮);
            EXPECT_EQ(d.打开(), d.离开后);
            EXPECT_FALSE(seen.标题.isEmpty()) << "no modal dialog ran";
            EXPECT_TRUE(seen.已关闭) << seen.标题.toStdString();
            关闭全部窗口();
        }
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join("|").toStdString();
}

TEST_F(ModalDialogTest, EnterInTheSettlementWindowLeavesItOpen)
{
    登录信息 = 登录记录::从字段({"1002", "李强", "D01", "绿洲花园管理处", "G1", "收费员"});
    bool open = false;
    QTimer::singleShot(0, [&open] {
        QPointer<QDialog> d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        static_cast<CW结帐*>(d.data())->Combo1->setFocus();
        QTest::keyClick(d->windowHandle(), Qt::Key_Return);
        open = d && d->isVisible();
        if (open) d->reject();
    });
    显示模态(&窗体<CW结帐>());
    EXPECT_TRUE(open);
}
