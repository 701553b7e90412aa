#include "tests/cashier/CashierFixture.h"

#include <QTest>

// Escape closes the cashier's search panel and its scan box as their own buttons do, wherever the
// focus is in the window; the scan box first when it is open over the collection panel.
class CashierPanelEscapeTest : public 收费测试 {};

TEST_F(CashierPanelEscapeTest, EscapeClosesTheSearchPanelAndTheScanBoxAsTheirButtonsDo)
{
    执行("INSERT INTO [收款方式列表] ([收款方式]) VALUES ('微信支付')");
    执行("INSERT INTO [系统设置表] ([名称], [值]) VALUES ('扫码支付接口URL', 'http://127.0.0.1:9/pay')");
    应收(二号, "TC1", "202612", 100);
    auto& w = 打开收费(0);
    for (QWidget* focus : {static_cast<QWidget*>(w.Text1[0]), static_cast<QWidget*>(w.TreeView1)}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        点击(w.Command6);
        ASSERT_TRUE(w.Frame1[1]->isVisible());
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(w.Frame1[1]->isVisible());
    }

    点击登记(w, 二号);
    点击(w.Command2);
    选项(w.Combo3, w.Combo3->findText("微信支付"));
    ASSERT_TRUE(w.Command16->isEnabled());
    for (QWidget* focus : {static_cast<QWidget*>(w.Text3[0]), static_cast<QWidget*>(w.TreeView1)}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        点击(w.Command16);
        ASSERT_TRUE(w.Picture2->isVisible());
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(w.Picture2->isVisible()) << "the scan box is cancelled";
        EXPECT_TRUE(w.Picture4->isVisible()) << "the collection panel under it stays";
        EXPECT_FALSE(w.Command12->isEnabled()) << "nothing was paid";
    }
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
}
