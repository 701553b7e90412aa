// Run on a screen of 800 × 500 (see velmora_narrow_screen_tests): every window and dialog of the
// program opens inside the screen, and each button it shows can be scrolled to and clicked there.
#include "app/MDIForm1.h"
#include "app/frmLogin.h"
#include "cashier/frm增值税发票打印.h"
#include "cashier/frm开票项目设置.h"
#include "common/frmToExcel.h"
#include "platform/Modal.h"
#include "registration/CW地址检索.h"
#include "settlement/CW结帐.h"
#include "settlement/frm税控发票打印.h"
#include "settlement/frm税控发票退票处理.h"
#include "settlement/frm结账步骤.h"
#include "tests/app/AppFixture.h"
#include "tests/support/UserActions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <functional>

namespace {
// What a user clicks in the window as it shows: its buttons and the labels that work as links.
QList<QWidget*> 所见按钮(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool link = qobject_cast<QLabel*>(w) && w->cursor().shape() == Qt::PointingHandCursor;
        if ((qobject_cast<QAbstractButton*>(w) || link) && w->isVisibleTo(window)) out << w;
    }
    return out;
}

// The controls of the window that cannot be scrolled to and shown whole inside the screen, and
// the window itself when its frame leaves the screen's available area.
QStringList 够不着的(QWidget* window)
{
    QApplication::processEvents();
    const QRect room = window->screen()->availableGeometry();
    QStringList out;
    if (!room.contains(window->window()->frameGeometry())) out << QStringLiteral("the window's frame");
    for (QWidget* c : 所见按钮(window)) {
        const bool shown = 滚动到(c) && room.contains(QRect(c->mapToGlobal(QPoint(0, 0)), c->size()));
        if (!shown) out << (c->objectName().isEmpty() ? c->property("text").toString() : c->objectName());
    }
    return out;
}
}  // namespace

class NarrowScreenTest : public 应用测试 {};

TEST_F(NarrowScreenTest, EveryWindowAndDialogOpensInsideTheScreenWithEachButtonItShowsWithinReach)
{
    登录信息.工号 = 超级用户;
    MDIForm1& main = 窗体<MDIForm1>();
    main.显示();
    QApplication::processEvents();
    const QRect room = main.screen()->availableGeometry();
    ASSERT_LT(room.width(), 820) << "a screen narrower than the widest dialogs";

    // Menu windows, in the main window's work area, and the free-standing settlement window.
    for (QAction* item : {main.车库设置, main.车位设置, main.车型设置, main.接口设置, main.临停计费标准设置, main.定期用户登记,
                          main.停车费用应收生成, main.停车费收费, main.停车费结帐处理, main.停车费优惠签报, main.停车费优惠签报审批,
                          main.停车费优惠签报审批路径设置, main.车位应收帐款收款情况, main.车位收款明细统计, main.关于软件}) {
        SCOPED_TRACE(item->text().toStdString());
        item->trigger();
        QApplication::processEvents();
        QWidget* window = QApplication::activeWindow() != &main ? QApplication::activeWindow() : nullptr;
        if (QMdiSubWindow* sub = main.工作区->activeSubWindow(); !window && sub) window = sub->widget();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(所见按钮(window).isEmpty());
        EXPECT_EQ(够不着的(window).join(' ').toStdString(), "");
        window->close();
        QApplication::processEvents();
    }
    frmToExcel& excel = 窗体<frmToExcel>();
    excel.Show();
    EXPECT_EQ(够不着的(&excel).join(' ').toStdString(), "") << "frmToExcel";
    excel.close();

    // Modal dialogs, each shown as its caller shows it, through 显示模态.
    const struct {
        const char* 名称;
        std::function<void()> 打开;
    } dialogs[] = {
        {"frmLogin",
         [] {
             frmLogin& login = 窗体<frmLogin>();
             login.Tag = QStringLiteral("切换");
             显示模态(&login);
         }},
        {"CW地址检索", [] { CW地址检索::检索({门牌项{1, QStringLiteral("1号楼")}}); }},
        {"CW结帐", [] { 显示模态(&窗体<CW结帐>()); }},
        {"frm结账步骤",
         [] {
             frm结账步骤& wizard = 窗体<frm结账步骤>();
             结账交接 交接;
             交接.需开票据 = 交接.需建凭证 = true;
             wizard.准备(交接);
             显示模态(&wizard);
         }},
        {"frm税控发票打印", [] { 显示模态(&窗体<frm税控发票打印>()); }},
        {"frm税控发票退票处理",
         [] {
             frm税控发票退票处理& refund = 窗体<frm税控发票退票处理>();
             refund.Tag = QStringLiteral("票据打印");
             显示模态(&refund);
         }},
        {"frm增值税发票打印",
         [] {
             frm增值税发票打印& vat = 窗体<frm增值税发票打印>();
             vat.Tag = QStringLiteral("前台收款");
             显示模态(&vat);
         }},
        {"frm开票项目设置", [] { 显示模态(&窗体<frm开票项目设置>()); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.名称);
        bool shown = false;
        设置模态响应([&](QDialog* dialog) {
            shown = true;
            EXPECT_FALSE(所见按钮(dialog).isEmpty());
            EXPECT_EQ(够不着的(dialog).join(' ').toStdString(), "");
            dialog->reject();
        });
        d.打开();
        EXPECT_TRUE(shown);
        设置模态响应(nullptr);
        关闭全部窗口();
    }
}
