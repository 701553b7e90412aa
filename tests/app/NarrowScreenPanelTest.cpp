// Run on a screen of 800 × 500 (see velmora_narrow_screen_tests), on the demo database: every
// floating panel of every window, opened by its button after scrolling the work area to that
// button, opens where the clerk looks, each of its buttons showing whole.
#include "app/MDIForm1.h"
#include "cashier/frm停车费收费.h"
#include "cashier/frm开票项目设置.h"
#include "platform/Modal.h"
#include "common/Connection.h"
#include "common/Schema.h"
#include "discount/frm停车费优惠签报.h"
#include "discount/frm停车费优惠签报审批.h"
#include "discount/frm停车费优惠签报审批路径设置.h"
#include "facility/CW车位设置New.h"
#include "platform/PictureBox.h"
#include "platform/Placement.h"
#include "registration/CW定期车位登记.h"
#include "tests/app/AppFixture.h"
#include "tests/support/UserActions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {
// The panel's buttons and close pictures that do not show whole where it opened.
QStringList 看不见的按钮(QWidget* panel)
{
    // Delivers the pending show, move and layout events first, so that the geometry read below is
    // that of the opened panel and not from before the click.
    QApplication::processEvents();
    if (!panel->isVisible()) return {panel->objectName() + QStringLiteral(" not shown")};
    QStringList out;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        // A picture box counts as a button only under the pointing-hand cursor; a picture that
        // merely decorates the panel is left out.
        const bool closer = dynamic_cast<图片框*>(w) && w->cursor().shape() == Qt::PointingHandCursor;
        // isVisibleTo asks whether the control would show once the panel does, so controls that
        // the panel keeps hidden are not reported as cut off.
        if ((!qobject_cast<QAbstractButton*>(w) && !closer) || !w->isVisibleTo(panel)) continue;
        bool inner = false;  // a part of a grid or a calendar
        // The walk up ends at the panel, which is an ancestor of everything findChildren returns,
        // so p does not run past it to null.
        for (QWidget* p = w->parentWidget(); p != panel; p = p->parentWidget())
            inner = inner || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QCalendarWidget*>(p);
        if (inner) continue;
        // One among fields that scroll inside the panel shows once they are scrolled to it.
        for (QWidget* p = w->parentWidget(); p != panel; p = p->parentWidget())
            if (auto* fields = qobject_cast<QScrollArea*>(p)) fields->ensureWidgetVisible(w, 0, 0);
        // Compares the part on view with the whole rectangle, so a button cut by a single pixel is
        // reported. Its object name identifies it, or its text when it has no name.
        if (可见区域(w) != w->rect()) out << (w->objectName().isEmpty() ? w->property("text").toString() : w->objectName());
    }
    return out;
}

// Scrolls the work area to the opener as a user would, clicks it and tells what of the panel it
// opens does not show.
QString 打开(QWidget* opener, QWidget* panel)
{
    // An opener out of reach is reported as text instead of being clicked. The callers compare the
    // result with "", so the failure then names the control at fault; "" means that the panel and
    // its buttons all show.
    if (!滚动到(opener)) return opener->objectName() + QStringLiteral(" cannot be scrolled to");
    QTest::mouseClick(opener, Qt::LeftButton);
    return 看不见的按钮(panel).join(' ');
}

// The map cell whose text ends with the number.
QPoint 格(const FlexGrid& map, const QString& number)
{
    // Goes row by row and takes the first match. The result holds the column as x and the row as
    // y; {-1, -1} stands for no match, which callers must rule out before clicking.
    for (int r = 0; r < map.Rows(); ++r)
        for (int c = 0; c < map.Cols(); ++c)
            if (!map.TextMatrix(r, c).isEmpty() && map.TextMatrix(r, c).endsWith(number)) return {c, r};
    return {-1, -1};
}

// Scrolls the work area to the cell and clicks it.
void 点击地图格(FlexGrid& map, QPoint cell)
{
    // This scrolls the map's own contents only. The map can still reach beyond the work area,
    // which is why the two scroll bars of the area are moved afterwards.
    map.scrollTo(map.model()->index(cell.y(), cell.x()));
    QApplication::processEvents();
    QWidget* viewport = map.viewport();
    // Read only after the events above have run, since scrollTo changes where the cell lies in the
    // map's viewport.
    const QRect rect = map.visualRect(map.model()->index(cell.y(), cell.x()));
    QMdiArea* area = 主窗口工作区();
    // The cell's rectangle, carried from the map's viewport into that of the work area, where it
    // can be compared with the visible width and height.
    const QRect seen(rect.topLeft() + viewport->mapTo(area->viewport(), QPoint()), rect.size());
    // Moves the bar by the overshoot alone: with a viewport 800 wide and a cell whose right() is
    // 849, 849 + 1 - 800 = 50. The 1 is needed because right() is the last pixel inside the
    // rectangle. A cell that already fits gives a negative number, which max turns into 0.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + std::max(0, seen.right() + 1 - area->viewport()->width()));
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + std::max(0, seen.bottom() + 1 - area->viewport()->height()));
    QApplication::processEvents();
    // The helper takes the row first, while the point holds the column first, hence y before x.
    点击格(map, cell.y(), cell.x());
}
}  // namespace

// Gives each test a fresh demo database, a login and the main window on the narrow screen. 窗口()
// then opens one window through the main window and returns it for the test to work on.
class NarrowScreenPanelTest : public 应用测试 {
protected:
    void SetUp() override
    {
        应用测试::SetUp();
        const QString file = 临时目录.filePath(QStringLiteral("demo.db"));
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on without
        // its database or connection.
        ASSERT_EQ(建立SQLite数据库(file, true), QString());
        ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + file));
        登录信息 = 登录记录::从字段({"1001", "张敏", "D01", "", "G0102"});
        MDIForm1& main = 窗体<MDIForm1>();
        main.显示();
        QApplication::processEvents();
        // What is left for the child windows, without the main window's own frame and bars. On a
        // larger screen the panels would fit without effort and the tests would prove nothing, so
        // the size is asserted.
        const QSize work = main.工作区->viewport()->size();
        ASSERT_LE(work.width(), 800);
        ASSERT_LE(work.height(), 420) << "a work area of about 800 × 410";
    }
    template <class T>
    T& 窗口()
    {
        MDIForm1::显示窗体<T>();
        QApplication::processEvents();
        return 窗体<T>();
    }
};

TEST_F(NarrowScreenPanelTest, TheSpaceWindowsPanels)
{
    auto& w = 窗口<CW车位设置New>();
    选择(w.Combo1_0, 0);
    点击项(w.Combo1_1, 0);
    EXPECT_EQ(打开(w.Label8, w.Picture3), "") << "category editor";
    QTest::mouseClick(w.Image2[1], Qt::LeftButton);
    EXPECT_EQ(打开(w.Command22, w.Picture6), "") << "holder records";
    点击(w.Command21);

    // The info pop-up of a cell at the map's right edge and bottom, then of a held space.
    const FlexGrid& map = *w.MSFlexGrid1;
    点击地图格(*w.MSFlexGrid1, {map.Cols() - 1, 2});
    EXPECT_EQ(看不见的按钮(w.Picture1).join(' '), "") << "info pop-up at the right edge";
    const QPoint held = 格(map, QStringLiteral("013"));
    // Stops here when no cell carries the number; a column of -1 would make the click below
    // meaningless.
    ASSERT_GE(held.x(), 0);
    点击地图格(*w.MSFlexGrid1, held);
    EXPECT_EQ(看不见的按钮(w.Picture1).join(' '), "") << "info pop-up";
    EXPECT_EQ(打开(w.Command9, w.Picture8), "") << "edit panel";
    EXPECT_EQ(打开(w.Command2, w.Picture5), "") << "batch copy";
    点击(w.Command15);
    // The answer is queued before the click, because a question raised by the click is answered
    // from this list while the click is still running.
    消息.应答 = {vbYes};
    EXPECT_EQ(打开(w.Command8, w.Picture7), "") << "holder settlement";
}

TEST_F(NarrowScreenPanelTest, TheRegistrationWindowsPanels)
{
    auto& w = 窗口<CW定期车位登记>();
    for (int i : {0, 1}) {
        w.Combo2[i]->setCurrentIndex(0);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand. The first box is chosen before the second.
        emit w.Combo2[i]->activated(0);
    }
    EXPECT_EQ(打开(w.Command10, w.Picture4), "") << "registration list";
    w.Picture4->hide();
    const FlexGrid& map = *w.MSFlexGrid2;
    点击地图格(*w.MSFlexGrid2, {map.Cols() - 1, 0});
    EXPECT_EQ(看不见的按钮(w.Picture1).join(' '), "") << "info pop-up at the right edge";
    EXPECT_EQ(打开(w.Command6, w.Picture3), "") << "registration panel";
    EXPECT_EQ(打开(w.Command13, w.Picture6), "") << "fee copy";
    点击(w.Command15);
    点击(w.Command1[2]);

    // The registration of space 005, and the vehicles of its group.
    const QPoint registered = 格(map, QStringLiteral("005"));
    ASSERT_GE(registered.x(), 0);
    点击地图格(*w.MSFlexGrid2, registered);
    EXPECT_EQ(打开(w.Command6, w.Picture3), "") << "registration panel of a registration";
    EXPECT_EQ(打开(w.Command16, w.Picture8), "") << "vehicle group";
    w.Picture8->hide();
    点击(w.Command1[2]);

    // A commercial office's registration without a fixed space, and its customer picker.
    const auto 选 = [&](int Index, int item) {
        // Sets the entry and then sends the signal that a user's choice would send, as in the loop
        // above.
        w.Combo2[Index]->setCurrentIndex(item);
        emit w.Combo2[Index]->activated(item);
    };
    选(0, w.Combo2[0]->findData(QStringLiteral("02")));
    选(1, 0);
    EXPECT_EQ(打开(w.Command3, w.Picture3), "") << "registration panel without a fixed space";
    选择(w.Combo3, w.Combo3->findText(QStringLiteral("本管理处客户")));
    EXPECT_EQ(打开(w.Command2, w.Picture9), "") << "customer picker";
}

TEST_F(NarrowScreenPanelTest, TheDiscountWindowsPanels)
{
    auto& request = 窗口<frm停车费优惠签报>();
    EXPECT_EQ(打开(request.Command8, request.Picture2), "") << "owner picker";
    request.Picture2->hide();
    TreeView::Node* submitted = request.TreeView2->Nodes(QStringLiteral("Y|LZ2026-00000002"));
    // A missing node ends the test here, before the null pointer reaches the tree and the click
    // handler.
    ASSERT_NE(submitted, nullptr);
    request.TreeView2->setSelectedItem(submitted);
    request.TreeView2_NodeClick(submitted);
    EXPECT_EQ(打开(request.Command10, request.Picture3), "") << "the request's approval trail";
    request.Unload();

    auto& approval = 窗口<frm停车费优惠签报审批>();
    TreeView::Node* pending = approval.TreeView2->Nodes(QStringLiteral("Y|LZ2026-00000002"));
    ASSERT_NE(pending, nullptr);
    approval.TreeView2->setSelectedItem(pending);
    approval.TreeView2_NodeClick(pending);
    EXPECT_EQ(打开(approval.Command10, approval.Picture3), "") << "the approval window's trail";
    approval.Text2->setFocus();
    // The key goes to a text box and not to the panel, which shows that Escape closes the panel
    // while the focus is elsewhere in the window.
    QTest::keyClick(approval.Text2, Qt::Key_Escape);
    EXPECT_FALSE(approval.Picture3->isVisible()) << "Escape closes it as 关闭窗口 does";
    EXPECT_EQ(打开(approval.Command1, approval.Picture2), "") << "decided requests";
    approval.Unload();

    auto& routes = 窗口<frm停车费优惠签报审批路径设置>();
    EXPECT_EQ(打开(routes.Command1, routes.Picture1), "") << "route panel";
}

TEST_F(NarrowScreenPanelTest, TheCashierWindowsPanels)
{
    // Stored before the window opens, so the window finds the setting whenever it reads it.
    执行("INSERT INTO [系统设置表] ([名称], [值]) VALUES ('扫码支付接口URL', 'http://127.0.0.1:9/')");
    auto& w = 窗口<frm停车费收费>();
    EXPECT_EQ(打开(w.Command6, w.Frame1[1]), "") << "search panel";
    选择(w.Combo9, 0);
    const 登记信息记录* chosen = nullptr;
    // chosen keeps the address of an element in the window's table, so its ID has to be read
    // before anything loads that table again.
    for (const 登记信息记录& d : w.登记信息表())
        if (d.车主姓名 == QStringLiteral("陈静")) chosen = &d;
    ASSERT_NE(chosen, nullptr);
    TreeView::Node* node = w.登记节点(chosen->登记ID);
    w.TreeView1->setSelectedItem(node);
    w.TreeView1_NodeClick(node);
    EXPECT_EQ(打开(w.Command11, w.Picture3), "") << "white list";
    w.Picture3->hide();
    EXPECT_EQ(打开(w.Command2, w.Picture4), "") << "collection panel";
    选择(w.Combo3, w.Combo3->findText(QStringLiteral("微信支付")));
    w.Combo3_Click();
    EXPECT_EQ(打开(w.Command16, w.Picture2), "") << "scan box";
}

TEST_F(NarrowScreenPanelTest, TheInvoiceItemDialogsPanels)
{
    bool shown = false;
    // Runs while the dialog is open inside 显示模态, which returns once the dialog is rejected at the
    // end. The cast relies on this dialog being the one shown below.
    设置模态响应([&](QDialog* dialog) {
        shown = true;
        auto& d = *static_cast<frm开票项目设置*>(dialog);
        选择(d.Combo1, 0);
        d.Combo1_Click();
        EXPECT_EQ(打开(d.Label2[0], d.Picture1), "") << "apply to other items";
        d.Picture1->hide();
        EXPECT_EQ(打开(d.Label2[2], d.Picture4), "") << "export numbering";
        dialog->reject();
    });
    显示模态(&窗体<frm开票项目设置>());
    // Without this check the test would pass with nothing examined if the responder were not
    // called.
    EXPECT_TRUE(shown);
    // The responder refers to a local variable of this test, so it is removed before that variable
    // goes out of scope.
    设置模态响应(nullptr);
}
