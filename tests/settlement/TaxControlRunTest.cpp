// The print dialog and the refund dialog while a run is out on the stand-in tax-control program:
// what the clerk does during the run's last delay (picking another book or number, the close
// box, Escape) changes neither the dialog nor what the run records.
#include "platform/Modal.h"
#include "settlement/frm税控发票打印.h"
#include "settlement/frm税控发票退票处理.h"
#include "tests/settlement/TaxControlFixture.h"
#include "tests/settlement/TaxProgramStandIn.h"
#include "tests/support/UserActions.h"

#include <QPointer>
#include <QTest>

namespace {
// These must match the dialogs' wording exactly: besides the comparisons, the text tells 保住到提问
// when to stop holding back the deletion.
const QString 打印问题 = QStringLiteral("税控发票是否正确打印了？");
const QString 退票问题 = QStringLiteral("退票过程是否正确？");

// The clerk tries every way of closing the dialog: its close box, Escape and its closing button.
void 试图关闭(QDialog* d, QAbstractButton* 关闭按钮)
{
    // The later attempts still use the dialog, so if the first one did close it, the pointer stays
    // usable only because the caller holds back its deletion.
    d->close();
    QTest::keyClick(d, Qt::Key_Escape);
    点击(关闭按钮);
}
}  // namespace

// SK-A's free numbers are 00000101 (ID 11) and 00000103 (ID 13); the stand-in prints 00000103.
class TaxControlRunTest : public 税控测试 {
protected:
    void SetUp() override
    {
        税控测试::SetUp();
        税控机();
        // Turns the single step of each script from a delay into reading the invoice number. The
        // number read, 00000103, differs on purpose from 00000101, which the dialog chooses first.
        执行("UPDATE [SKStep] SET [Operate_type] = '获取发票编号', [X] = NULL");
        执行("UPDATE [SKTPStep] SET [Operate_type] = '获取发票编号', [X] = NULL");
        程序.打印号码 = {QStringLiteral("00000103")};
    }
    void TearDown() override
    {
        // A test's response captures its local variables by reference, so it is removed before any
        // window is closed here.
        设置模态响应(nullptr);
        if (窗体已加载<frm税控发票退票处理>()) 窗体<frm税控发票退票处理>().close();
        if (窗体已加载<frm税控发票打印>()) 窗体<frm税控发票打印>().close();
        税控测试::TearDown();
    }

    // The print dialog with book SK-A picked; its first free number 00000101 is chosen.
    frm税控发票打印& 打印对话框()
    {
        frm税控发票打印& d = 窗体<frm税控发票打印>();
        d.填写({QStringLiteral("张三"), {{QStringLiteral("停车费"), QStringLiteral("TC01"), 金额::元(150), 3, 金额::元(450)}},
                QStringLiteral("备注"), 金额::元(450)});
        // Replaces the desktop input, which cannot be used offscreen; without it the run would
        // fail before the first step.
        d.设置屏幕输入(&程序);
        // Copies the result when the dialog finishes, because answering Yes closes the window and
        // the test should not depend on it afterwards.
        QObject::connect(&d, &QDialog::finished, [this, &d] { 结果 = d.开票结果; });
        d.show();
        选择(d.Combo2, 0);
        EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("00000101"));
        return d;
    }

    替身税控程序 程序;
    std::optional<税控开票结果> 结果;
};

TEST_F(TaxControlRunTest, APickDuringThePrintRunChangesNothingAndTheResultCarriesTheNumberReadBack)
{
    const struct {
        const char* what;
        std::function<void(frm税控发票打印&)> act;
    } cases[] = {
        {"another number", [](frm税控发票打印& d) { 选择(d.Combo1, 0); }},
        {"another book", [](frm税控发票打印& d) { 选择(d.Combo2, 2); }},
        {"the payer typed over", [](frm税控发票打印& d) { 键入(d.Text15, QStringLiteral("李四")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, otherwise the result of an earlier run could satisfy the checks
        // of this one.
        结果.reset();
        消息.消息列表.clear();
        frm税控发票打印& d = 打印对话框();
        // Runs inside the click below, while the run is still out. It refers to this pass's dialog
        // and case, and so is set anew each time.
        程序.读回之后 = [&] {
            EXPECT_FALSE(d.Combo1->isEnabled());
            EXPECT_FALSE(d.Combo2->isEnabled());
            c.act(d);
            EXPECT_EQ(d.Text15->text(), QStringLiteral("张三"));
        };
        点击(d.Command1);
        EXPECT_EQ(提问(), QStringList{打印问题});
        ASSERT_TRUE(结果);
        // The ID 13 belongs to 00000103, the number read back, and not to 00000101 (ID 11), which
        // was chosen when the run began.
        EXPECT_EQ(*结果, (税控开票结果{QStringLiteral("SK-A"), QStringLiteral("00000103"), 13}));
        if (窗体已加载<frm税控发票打印>()) d.close();
    }
    // One run for each of the three cases, so none of them passed without reaching the program.
    EXPECT_EQ(程序.运行次数, 3);
}

TEST_F(TaxControlRunTest, AfterAFailedPrintTheRefundIsOfTheNumberReadBackWhateverIsPickedSince)
{
    frm税控发票打印& d = 打印对话框();
    // No to the closing question marks the print as wrong, which keeps the dialog open and shows
    // the panel with the reasons.
    消息.应答 = {vbNo};
    点击(d.Command1);
    ASSERT_TRUE(d.Picture2->isVisible());
    EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("00000103"));
    选择(d.Combo1, 0);  // the clerk looks at the other number
    ASSERT_EQ(d.Combo1->currentText(), QStringLiteral("00000101"));

    退票预填 prefilled;
    // The refund dialog is modal and would block the click that opens it, so its fields are copied
    // and it is cancelled from within this response.
    设置模态响应([&](QDialog* dialog) {
        auto* refund = dynamic_cast<frm税控发票退票处理*>(dialog);
        ASSERT_TRUE(refund);
        prefilled.原发票号码 = refund->Text1->text();
        prefilled.入库单编号 = refund->Text4->text();
        点击(refund->Command3);
    });
    点击(d.Option1[2]);  // 打印内容有误: refund, no reprint
    点击(d.Command3);
    EXPECT_EQ(prefilled.原发票号码, QStringLiteral("00000103"));
    EXPECT_EQ(prefilled.入库单编号, QStringLiteral("SK-A"));
    QStringList left;
    for (int i = 0; i < d.Combo1->count(); ++i) left << d.Combo1->itemText(i);
    EXPECT_EQ(left, QStringList{"00000101"}) << "the refunded number leaves the list";
    EXPECT_TRUE(d.Command2->isEnabled());
}

TEST_F(TaxControlRunTest, ThePrintDialogCannotBeClosedDuringItsRun)
{
    frm税控发票打印& d = 打印对话框();
    // Becomes null once the dialog is really deleted, which a plain reference could not show.
    const QPointer<frm税控发票打印> window(&d);
    保住到提问(&d, 打印问题);
    bool openDuring = false;
    程序.读回之后 = [&] {
        // The outcome is noted during the run, since Yes closes the dialog afterwards and its
        // later state says nothing about these attempts.
        试图关闭(&d, d.Command2);
        openDuring = d.isVisible() && 窗体已加载<frm税控发票打印>();
    };
    点击(d.Command1);
    EXPECT_TRUE(openDuring) << "the close box, Escape and 关 闭 do nothing while the run is out";
    EXPECT_EQ(提问(), QStringList{打印问题});
    ASSERT_TRUE(结果);
    EXPECT_EQ(*结果, (税控开票结果{QStringLiteral("SK-A"), QStringLiteral("00000103"), 13}));
    EXPECT_FALSE(窗体已加载<frm税控发票打印>()) << "Yes closes it";
    // No event loop is running in the test, so the pending deletion has to be delivered by hand
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(TaxControlRunTest, TheRefundDialogCannotBeClosedNorItsNegativeBookChangedDuringItsRun)
{
    // The program now prints LD-1's free number, which serves as the negative invoice; the
    // original is 00000103 with ID 13.
    程序.打印号码 = {QStringLiteral("00000201")};
    frm税控发票退票处理& d = 窗体<frm税控发票退票处理>();
    d.预填({QStringLiteral("票据打印"), QStringLiteral("00000103"), QStringLiteral("SK-A"), QStringLiteral("打印内容有误"), 13,
            金额::元(450)});
    d.设置屏幕输入(&程序);
    d.show();
    选择(d.Combo1, 2);  // LD-1
    保住到提问(&d, 退票问题);
    bool openDuring = false;
    程序.读回之后 = [&] {
        EXPECT_FALSE(d.Combo1->isEnabled());
        // If this pick took effect, the negative number would be sought in SK-A and the recording
        // below would void the wrong invoice.
        选择(d.Combo1, 0);  // SK-A
        键入(d.Text1, QStringLiteral("9"));
        试图关闭(&d, d.Command3);
        openDuring = d.isVisible() && 窗体已加载<frm税控发票退票处理>();
    };
    点击(d.Command1);
    // An ASSERT, because the rest of the test goes on using the dialog.
    ASSERT_TRUE(openDuring) << "the close box, Escape and 取消 do nothing while the run is out";
    EXPECT_EQ(提问(), QStringList{退票问题});
    EXPECT_TRUE(d.Frame2->isEnabled());
    EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("LD-1 增值税普通发票"));
    EXPECT_EQ(d.Combo2->currentText(), QStringLiteral("00000201"));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("00000103"));

    // The question about the number is answered Yes by the response that 保住到提问 installed.
    点击(d.Command2);
    EXPECT_EQ(消息.文本().last(), QStringLiteral("退票操作完成！"));
    EXPECT_EQ(读取值("SELECT [作废原因] FROM [票据] WHERE [ID] = 21").toString(), QStringLiteral("退票红冲"));
    EXPECT_EQ(读取值("SELECT [作废原因] FROM [票据] WHERE [ID] = 13").toString(), QStringLiteral("退票红冲"));
    // The remaining SK-A invoices in question, one free and one issued, must not have been voided
    // by the attempted change of book.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据] WHERE [作废日期] IS NOT NULL AND [ID] IN (11, 12)").toInt(), 0);
}
