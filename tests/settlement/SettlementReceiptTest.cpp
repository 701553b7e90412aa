// The settlement wizard's receipt step, hand-written and printed, and the print dialog's panel
// for a print that failed, on a stand-in tax-control program that "prints" the numbers it is given.
#include "platform/Modal.h"
#include "settlement/frm税控发票打印.h"
#include "settlement/frm税控发票退票处理.h"
#include "settlement/frm结账步骤.h"
#include "tests/settlement/SettlementFixture.h"
#include "tests/settlement/TaxProgramStandIn.h"

#include <QDate>

namespace {
// Who answers which modal dialog; unset, it is closed with nothing done.
struct 模态应答 {
    // Called while the dialog is open modally, so the handler can press its buttons and read its
    // state; afterwards the dialog is closed.
    std::function<void(frm结账步骤&)> 向导;
    std::function<void(frm税控发票打印&)> 打印;
    std::function<void(frm税控发票退票处理&)> 退票;
};
}  // namespace

// D01 (user 1001 李明) settles 张's space at 2026-05-10 with receipts either hand-written from
// book B1 (00000007, 00000008) or printed from tax-control book SK-A (00000101, 00000102).
class SettlementReceiptTest : public 结账测试 {
protected:
    // Builds on the office and registration of the base fixture, so the base runs first. Staff,
    // books and numbers must be stored before a test opens the window, which reads them when the
    // office or book is picked.
    void SetUp() override
    {
        结账测试::SetUp();
        执行("INSERT INTO [员工档案] ([工号], [姓名]) VALUES ('1001', '李明'), ('1002', '王芳')");
        执行("INSERT INTO [岗位信息new] ([岗位代号], [职能部门代号], [工号]) VALUES ('P1', 'D01', '1001'), ('P2', 'D01', '1002')");
        执行("INSERT INTO [收款方式列表] ([收款方式]) VALUES ('现金')");
        登录信息.工号 = "1001";
        登录信息.姓名 = "李明";
        登录信息.职能部门编号 = "D01";
        执行("INSERT INTO [票据类型] ([票据类型代号], [票据类型], [定额], [类别], [摘要], [项目], [单价], [数量]) VALUES "
             "('T1', '结账手写发票', 0, '发票', 1, 1, 1, 1), ('02', '增值税普通发票', 0, '发票', 1, 1, 1, 1)");
        // B1 is an ordinary book for hand-written receipts, SK-A one under tax control.
        执行("INSERT INTO [票据入库单] ([入库单编号], [票据类型编号], [税控]) VALUES ('B1', 'T1', 0), ('SK-A', '02', 1)");
        执行("INSERT INTO [票据领用记录] ([票据领用记录编号], [领用部门代号]) VALUES (1, 'D01')");
        执行("INSERT INTO [票据领用清单] ([领用记录编号], [入库单编号]) VALUES (1, 'B1'), (1, 'SK-A')");
        // The row ids are given explicitly, so tests can name a number by its id: 7 is 00000007
        // and 101 is 00000101.
        执行("INSERT INTO [票据] ([ID], [入库单编号], [票据编号]) VALUES (7, 'B1', '00000007'), (8, 'B1', '00000008'), "
             "(101, 'SK-A', '00000101'), (102, 'SK-A', '00000102')");
        税控程序行();
        // Shortened so that a print run does not wait a quarter of a second per tick; the state
        // outlives the test, so TearDown puts 250 back.
        税控打印对话框状态().计时.Timer1.setInterval(1);
        税控打印对话框状态().退票原因.clear();
        程序.打印号码 = {"00000101"};
        // Replaces the user at modal dialogs. The dialog's type picks the handler, and what is
        // still open at the end is rejected, so a test without a handler does not hang.
        设置模态响应([this](QDialog* d) {
            if (auto* f = dynamic_cast<frm结账步骤*>(d); f && 应答.向导) 应答.向导(*f);
            else if (auto* p = dynamic_cast<frm税控发票打印*>(d)) {
                p->设置屏幕输入(&程序);
                ++打印对话框次数;
                if (应答.打印) 应答.打印(*p);
            } else if (auto* r = dynamic_cast<frm税控发票退票处理*>(d)) {
                // Number, book and reason as the refund dialog was prefilled, noted even when no
                // handler answers it.
                退票预填文本 << r->Text1->text() + '|' + r->Text4->text() + '|' + r->Text3->text();
                if (应答.退票) 应答.退票(*r);
            }
            if (d->isVisible()) d->reject();
        });
    }
    void TearDown() override
    {
        // The responder holds a pointer to this fixture, so it is removed before the fixture goes
        // away.
        设置模态响应(nullptr);
        // The invoice state is shared beyond one test; left as it was, 已开票 would still be set in
        // the next.
        结账开票() = {};
        税控打印对话框状态().计时.Timer1.setInterval(250);
        结账测试::TearDown();
    }

    // 张's space labelled at settlement 2026-05-10, adjustment 2026-07-20, the receipt fields filled.
    CW结帐& 结账处理(bool handWritten)
    {
        auto& w = 打开张();
        w.Check1->setChecked(true);
        w.DTPicker1[0]->setDate(QDate(2026, 5, 10));
        w.DTPicker1[1]->setDate(QDate(2026, 7, 20));
        点击(w.Command1);
        选(w.Combo6, 0);
        // 李明 is first in the staff list and becomes the issuer; 王芳, second, becomes the collector
        // below. The stored receipt is later compared with both names.
        选(w.Combo7, 0);
        选(w.Combo8, 1);
        // This collection date is what appears as 20261203 on the receipt and as 1203 on the
        // collected months, apart from the settlement date in May.
        w.DTPicker2->setDate(QDate(2026, 12, 3));
        w.Check4->setChecked(handWritten);
        // Picking the book fills the number list; for a printed receipt the book is picked in the
        // print dialog instead.
        if (handWritten) 选(w.Combo4, w.Combo4->findData("B1"));
        return w;
    }
    // The wizard answered by pressing 确定 this many times, its state noted before closing.
    void 向导按(int presses)
    {
        // Captures the count by value, since the handler runs later, when Command2 opens the
        // wizard. The loop ends early if the wizard closes itself.
        应答.向导 = [this, presses](frm结账步骤& f) {
            for (int i = 0; i < presses && f.isVisible(); ++i) 点击(f.Command1);
            // Read here because the responder closes the wizard as soon as the handler returns.
            向导步骤 = f.当前步骤();
            向导可取消 = f.Command2->isEnabled();
        };
    }
    // The print dialog answered: book SK-A picked, 打印发票, and the questions answered in order.
    void 打印并回答(QList<int> answers, std::function<void(frm税控发票打印&)> then = {})
    {
        // Prepares the answer for later: it must be called before the button that opens the
        // wizard. The answers and the follow-up are copied into the handler, which outlives this
        // call.
        应答.打印 = [this, answers, then](frm税控发票打印& p) {
            // Taken before the print starts, so it shows the invoice as the window handed it over.
            发票快照 = 发票(p);
            选(p.Combo2, 0);
            消息.应答 = answers;
            点击(p.Command1);
            // The follow-up runs only when the dialog stayed open, as it does after a print that
            // was answered with vbNo.
            if (then && p.isVisible()) then(p);
        };
    }
    static QString 发票(const frm税控发票打印& p)
    {
        QStringList out;
        // The payer, three blocks of item, unit price, quantity and amount, then the summary. With
        // one line, the eight fields of the other two blocks are empty and appear as a run of
        // bars.
        for (QLineEdit* t : {p.Text15, p.Text1, p.Text2, p.Text3, p.Text4, p.Text5, p.Text6, p.Text7, p.Text8, p.Text9, p.Text10,
                             p.Text11, p.Text12, p.Text14})
            out << t->text();
        return out.join('|') + '|' + p.Label1[4]->text() + '|' + p.Label1[3]->text();
    }
    static QStringList 票据行()
    {
        QStringList out;
        // Sorted by item and falling price, so the comparison does not depend on the order of
        // insertion.
        for (const QSqlRecord& r : 读取行("SELECT [票据编号], [入库单编号], [票据ID], [项目], [摘要], [单位], [数量], [单价], [金额], [科目代号], "
                                         "[收费项目代号], [非日常] FROM [票据开票数据] ORDER BY [收费项目代号], [单价] DESC")) {
            QStringList cells;
            // Null is written as NULL to tell a column left unset from one holding an empty text.
            for (int i = 0; i < r.count(); ++i) cells << (r.value(i).isNull() ? QString("NULL") : 取文本(r.value(i)));
            out << cells.join('|');
        }
        return out;
    }
    static QString 票据(qint64 id)
    {
        // The row is used without a check, so the id must exist in the stock.
        const auto r = 读取首行("SELECT [开票日期], [收款日期], [开票部门编号], [付款人], [开票人], [收款人], [收款方式], [金额], [预开] "
                                "FROM [票据] WHERE [ID] = ?",
                                {id});
        return 取日期(r->value(0)).toString("yyyyMMdd") + '|' + 取日期(r->value(1)).toString("yyyyMMdd") + '|' +
               QStringList{取文本(r->value(2)), 取文本(r->value(3)), 取文本(r->value(4)), 取文本(r->value(5)), 取文本(r->value(6)),
                           金额::从数据库(r->value(7)).格式化(), 取文本(r->value(8))}
                   .join('|');
    }
    // 张's receivables: month, item, collected on, method, number, book, closed.
    static QStringList 应收表()
    {
        // A missing date gives an empty text: a refunded month closed in May reads
        // "202606|TC1|0603||||0510", with no method, number or book.
        QStringList out;
        for (const QSqlRecord& r : 读取行("SELECT [ZJ_CNY], [ZJ_LX], [ZJ_SKRQ], [收款方式], [发票号码], [票据入库单编号], [ZJ_Jzrq] FROM [WYZJ] "
                                         "ORDER BY [ZJ_LX], [ZJ_CNY]"))
            out << QStringList{取文本(r.value(0)), 取文本(r.value(1)), 取日期(r.value(2)).toString("MMdd"), 取文本(r.value(3)),
                               取文本(r.value(4)), 取文本(r.value(5)), 取日期(r.value(6)).toString("MMdd")}
                       .join('|');
        return out;
    }
    // Back-charges: one line (TC1 at 150), or four (TC1 at 150 and at 0, TC2 at 20 and at 30).
    void 补收(int lines)
    {
        // The months lie before the settlement month May and are unpaid, so they are back-charged.
        // Each differs from the others in item or amount and so takes its own line: 3 gives 150 +
        // 0 + 20 = 170, and 4 gives 200.
        应收(张, "TC1", "202603", "150");
        if (lines >= 2) 应收(张, "TC1", "202604", "0");
        if (lines >= 3) 应收(张, "TC2", "202603", "20");
        if (lines >= 4) 应收(张, "TC2", "202604", "30");
    }

    替身税控程序 程序;
    模态应答 应答;
    // Counts openings of the print dialog, answered or not, so a refusal before printing shows as
    // no increase.
    int 打印对话框次数 = 0;
    QStringList 退票预填文本;
    QString 发票快照;
    // Stays -1 until a wizard handler has run.
    int 向导步骤 = -1;
    bool 向导可取消 = false;
};

TEST_F(SettlementReceiptTest, AHandWrittenReceiptRecordsItsLinesAndCollectsTheBackCharges)
{
    struct 例 {
        int lines;
        QStringList 行;
        QString 金额;
    };
    const QString s = "结账补收[1-101] 张(沪A1)的";
    // The month at 0 still gets its line on the receipt, and the four lines sum to 150 + 0 + 30 +
    // 20 = 200.
    const QList<例> cases{
        {1, {"00000007|B1|7|月租|" + s + "月租|NULL|1|150|150|6001|TC1|0"}, "150.00"},
        {4,
         {"00000007|B1|7|月租|" + s + "月租|NULL|1|150|150|6001|TC1|0", "00000007|B1|7|月租|" + s + "月租|NULL|1|0|0|6001|TC1|0",
          "00000007|B1|7|管理费|" + s + "管理费|NULL|1|30|30|6002|TC2|0", "00000007|B1|7|管理费|" + s + "管理费|NULL|1|20|20|6002|TC2|0"},
         "200.00"},
    };
    for (const 例& c : cases) {
        SCOPED_TRACE(c.lines);
        // Both cases use number 00000007 and 张's registration, so the receipt, the collection and
        // the settlement of the first are undone before the second.
        执行("DELETE FROM [WYZJ]");
        执行("DELETE FROM [票据开票数据]");
        执行("UPDATE [票据] SET [开票日期] = NULL, [收款日期] = NULL");
        执行("UPDATE [车位申请登记表] SET [结账日期] = NULL");
        补收(c.lines);
        auto& w = 结账处理(true);
        // The expected lines name this number, so a different first entry would make the rest
        // meaningless.
        ASSERT_EQ(w.Combo5->currentText(), "00000007");
        // One press records the receipt and moves on to the clearing step, where the wizard is
        // then closed.
        向导按(1);
        点击(w.Command2);
        EXPECT_EQ(向导步骤, frm结账步骤::清帐步骤);
        EXPECT_EQ(票据行(), c.行);
        EXPECT_EQ(票据(7), "20261203|20261203|D01|1-101 张|李明|王芳|现金|" + c.金额 + "|0");
        EXPECT_EQ(w.Combo5->findText("00000007"), -1) << "the used number leaves the list";
        EXPECT_EQ(w.MSFlexGrid2->Rows(), 1) << "the receipt grid holds no lines";
        // Closed after the receipt: the months stay paid, with the receipt's number and method.
        for (const QString& row : 应收表()) EXPECT_TRUE(row.contains("|1203|现金|00000007|B1|")) << row.toStdString();
        w.Unload();
    }
}

TEST_F(SettlementReceiptTest, TheWholeWalkEndsWithTheMonthsPaidAndTheRegistrationSettled)
{
    补收(2);
    应收(张, "TC1", "202606", "150", true);  // paid from the settlement month on: refunded
    auto& w = 结账处理(true);
    选(w.Combo9, 0);
    选(w.Combo10, 1);
    // Four presses take the wizard from the receipt to its last step.
    向导按(4);
    点击(w.Command2);
    EXPECT_EQ(向导步骤, frm结账步骤::完成步骤);
    // The back-charged months are collected on 3 December with the receipt's number. The refunded
    // 202606 keeps its June payment date, gets no receipt data and is closed on the settlement
    // date, 10 May.
    EXPECT_EQ(应收表(), (QStringList{"202603|TC1|1203|现金|00000007|B1|", "202604|TC1|1203|现金|00000007|B1|", "202606|TC1|0603||||0510"}));
    EXPECT_EQ(取日期(读取值("SELECT [结账日期] FROM [车位申请登记表] WHERE [登记ID] = ?", {张})), QDate(2026, 5, 10));
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [报销单表]").toInt(), 1) << "the refund's voucher";
    EXPECT_TRUE(消息.文本().contains("结账处理完成！"));
}

TEST_F(SettlementReceiptTest, ANumberIssuedMeanwhileIsRefusedAndNothingIsWritten)
{
    补收(1);
    auto& w = 结账处理(true);
    const QStringList before = 应收表();
    // The number is taken after it was chosen in the window and before the receipt is confirmed,
    // so the window's list is out of date at the press.
    应答.向导 = [this](frm结账步骤& f) {
        ASSERT_TRUE(另一客户端({"UPDATE [票据] SET [开票日期] = '2026-12-02 00:00:00' WHERE [ID] = 7"}));
        点击(f.Command1);
        向导步骤 = f.当前步骤();
        向导可取消 = f.Command2->isEnabled();
    };
    点击(w.Command2);
    EXPECT_TRUE(消息.文本().contains("票据编号 00000007（B1）已被使用或作废，未记录票据，请重新选择票据编号！"));
    EXPECT_EQ(向导步骤, frm结账步骤::票据步骤);
    EXPECT_TRUE(向导可取消);
    EXPECT_TRUE(票据行().isEmpty());
    EXPECT_EQ(应收表(), before);
    // The refused number stays in the list and the receipt line in the grid, so the clerk's
    // entries are kept for another choice.
    EXPECT_EQ(w.Combo5->findText("00000007"), 0);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 0), "月租");
}

TEST_F(SettlementReceiptTest, WhatAnotherDeskChangedWhileTheWizardWaitedIsRefusedAndNothingIsWritten)
{
    struct 情形 {
        const char* 说明;
        QString 其间;
        QString 清理;
        QString 消息开头;
    };
    // Each case has a change by another desk, the statement that undoes it, and the start of the
    // message expected. The changes hit the amount, the collection, the closing of the books and
    // the receipt book, so the press must check the current rows and not what the window showed.
    const QList<情形> cases{
        {"the month's amount", "UPDATE [WYZJ] SET [ZJ_JE] = 120", "UPDATE [WYZJ] SET [ZJ_JE] = 150", "应收【202603 "},
        {"the month collected", "UPDATE [WYZJ] SET [ZJ_SKRQ] = '2026-12-02 00:00:00'", "UPDATE [WYZJ] SET [ZJ_SKRQ] = NULL", "应收【202603 "},
        {"the books closed", "INSERT INTO [封帐] ([职能部门代号], [封帐日期]) VALUES ('D01', '2026-12-31 00:00:00')", "DELETE FROM [封帐]",
         "您所输入的收款日期已封帐,不能收款！"},
        {"the book returned", "UPDATE [票据领用清单] SET [归还日期] = '2026-12-02 00:00:00'", "UPDATE [票据领用清单] SET [归还日期] = NULL",
         "票据簿 B1已归还或已核销"},
    };
    // Stored once for the whole loop, which is why each case must be undone at its end.
    补收(1);
    for (const 情形& c : cases) {
        SCOPED_TRACE(c.说明);
        auto& w = 结账处理(true);
        // Cleared after the labelling, so that the count of one below covers the wizard's message
        // alone.
        消息.消息列表.clear();
        应答.向导 = [&](frm结账步骤& f) {
            ASSERT_TRUE(另一客户端({c.其间}));
            点击(f.Command1);
            向导步骤 = f.当前步骤();
        };
        点击(w.Command2);
        ASSERT_EQ(消息.文本().size(), 1);
        EXPECT_TRUE(消息.文本()[0].startsWith(c.消息开头)) << 消息.文本()[0].toStdString();
        EXPECT_EQ(向导步骤, frm结账步骤::票据步骤);
        EXPECT_TRUE(票据行().isEmpty());
        // No number is marked as issued and no receivable carries one, which shows that the
        // refusal left no half-written receipt.
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据] WHERE [开票日期] IS NOT NULL").toInt(), 0);
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [发票号码] IS NOT NULL").toInt(), 0);
        ASSERT_TRUE(另一客户端({c.清理}));
        w.Unload();
    }

    // Printed: a month changed before the print dialog opens prints nothing.
    auto& w = 结账处理(false);
    消息.消息列表.clear();
    应答.向导 = [&](frm结账步骤& f) {
        ASSERT_TRUE(另一客户端({"UPDATE [WYZJ] SET [ZJ_JE] = 120"}));
        点击(f.Command1);
        向导步骤 = f.当前步骤();
    };
    点击(w.Command2);
    // The months are checked before the dialog opens; a check at recording alone would leave a
    // printed invoice to void.
    EXPECT_EQ(打印对话框次数, 0);
    ASSERT_EQ(消息.文本().size(), 1);
    EXPECT_TRUE(消息.文本()[0].startsWith("应收【202603 ")) << 消息.文本()[0].toStdString();
    EXPECT_EQ(向导步骤, frm结账步骤::票据步骤);
}

TEST_F(SettlementReceiptTest, APrintedInvoiceCarriesTheFirstLinesAndIsRecordedWhenConfirmed)
{
    struct 例 {
        int lines;
        QString 发票;
        QString 金额;
    };
    const QString s = "结账补收[1-101] 张(沪A1)的";
    // The second case fills the three blocks of the invoice: 150 + 0 + 20 = 170, with the three
    // summaries joined by spaces and the total also in Chinese capitals.
    const QList<例> cases{
        {1, "1-101 张|月租|150|1|150|||||||||" + s + "月租|150.00|壹佰伍拾圆整", "150.00"},
        {3, "1-101 张|月租|150|1|150|月租|0|1|0|管理费|20|1|20|" + s + "月租 " + s + "月租 " + s + "管理费|170.00|壹佰柒拾圆整", "170.00"},
    };
    for (const 例& c : cases) {
        SCOPED_TRACE(c.lines);
        执行("DELETE FROM [WYZJ]");
        执行("DELETE FROM [票据开票数据]");
        执行("UPDATE [票据] SET [开票日期] = NULL");
        补收(c.lines);
        auto& w = 结账处理(false);
        // vbYes answers the question whether the invoice came out correctly; only with that is it
        // recorded.
        打印并回答({vbYes});
        向导按(1);
        点击(w.Command2);
        EXPECT_EQ(发票快照, c.发票);
        EXPECT_EQ(向导步骤, frm结账步骤::清帐步骤);
        // Book, number and row id of the invoice; the stored lines and the collected months below
        // must carry the same number and book.
        EXPECT_EQ(结账开票().开票信息, (QStringList{"SK-A", "00000101", "101"}));
        EXPECT_TRUE(结账开票().已开票);
        EXPECT_EQ(票据(101), "20261203|20261203|D01|1-101 张|李明|王芳|现金|" + c.金额 + "|0");
        EXPECT_EQ(票据行().size(), c.lines);
        EXPECT_TRUE(票据行().value(0).startsWith("00000101|SK-A|101|"));
        for (const QString& row : 应收表()) EXPECT_TRUE(row.contains("|1203|现金|00000101|SK-A|")) << row.toStdString();
        EXPECT_EQ(w.MSFlexGrid2->Rows(), 1);
        w.Unload();
    }
}

TEST_F(SettlementReceiptTest, NothingIsWrittenWhenNothingIsPrinted)
{
    struct 例 {
        const char* name;
        int lines;
        std::function<void(frm税控发票打印&)> 打印;
        int 对话框;
        QString 消息;
    };
    // The first case is refused before a dialog opens, because a tax invoice has room for three
    // lines. The others open it once and leave it without a confirmed print, the last after a
    // print that was answered with vbNo.
    const QList<例> cases{
        {"four lines", 4, {}, 0, "票据有4行，税控发票只能打印3行，请选择“无需打印票据”开手写票据！"},
        {"closed", 2, [](frm税控发票打印& p) { 点击(p.Command2); }, 1, ""},
        {"close box", 2, [](frm税控发票打印& p) { p.close(); }, 1, ""},
        {"failed print, given up", 2,
         [this](frm税控发票打印& p) {
             选(p.Combo2, 0);
             消息.应答 = {vbNo};
             点击(p.Command1);
             p.close();
         },
         1, ""},
    };
    // The stock is not reset between cases: number 101 has to be free after each of them, or the
    // check below fails.
    for (const 例& c : cases) {
        SCOPED_TRACE(c.name);
        执行("DELETE FROM [WYZJ]");
        补收(c.lines);
        auto& w = 结账处理(false);
        const QStringList before = 应收表();
        打印对话框次数 = 0;
        消息.消息列表.clear();
        应答.打印 = c.打印;
        向导按(1);
        点击(w.Command2);
        EXPECT_EQ(打印对话框次数, c.对话框);
        // Cases without an expected text are not checked for messages.
        if (!QString(c.消息).isEmpty()) {
            EXPECT_TRUE(消息.文本().contains(c.消息));
        }
        EXPECT_EQ(向导步骤, frm结账步骤::票据步骤);
        // With nothing printed the wizard remains on the receipt step and can still be cancelled.
        EXPECT_TRUE(向导可取消);
        EXPECT_FALSE(结账开票().已开票);
        EXPECT_TRUE(票据行().isEmpty());
        EXPECT_EQ(应收表(), before);
        EXPECT_TRUE(读取值("SELECT [开票日期] FROM [票据] WHERE [ID] = 101").isNull());
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 0), "月租") << "the receipt grid keeps its lines";
        w.Unload();
    }
}

// The panel after a failed print of 00000101: the reason clicked (-1 none), 确定 pressed, the
// questions of the runs answered in order.
TEST_F(SettlementReceiptTest, ThePanelRefundsReprintsOrClosesAsTheReasonPresets)
{
    struct 例 {
        int reason;
        QList<int> answers;  // the first print, then any reprint
        QStringList 退票;
        int runs;
        bool 面板, 可关闭, 已开票;
    };
    const QString refund = "00000101|SK-A|";
    // Reasons 0 and 1 open the refund and print again, 2 opens the refund without a reprint and
    // lets the dialog be closed, 3 prints again without a refund. The second answer is for the
    // reprint: vbNo brings the panel back, vbYes finishes with the invoice recorded.
    const QList<例> cases{
        {0, {vbNo, vbNo}, {refund + "打印机无动作（打印机联机正常）"}, 2, true, false, false},
        {1, {vbNo, vbYes}, {refund + "打印机送纸故障或打印字迹不清楚"}, 2, false, false, true},
        {2, {vbNo}, {refund + "打印内容有误"}, 1, false, true, false},
        {3, {vbNo, vbNo}, {}, 2, true, false, false},
        {3, {vbNo, vbYes}, {}, 2, false, false, true},
    };
    for (const 例& c : cases) {
        SCOPED_TRACE(c.reason);
        SCOPED_TRACE(c.answers.size());
        执行("DELETE FROM [WYZJ]");
        执行("UPDATE [票据] SET [开票日期] = NULL");
        补收(1);
        auto& w = 结账处理(false);
        程序 = {};
        程序.打印号码 = {"00000101", "00000102"};
        退票预填文本.clear();
        bool panel = false, closable = false;
        QStringList numbers;
        打印并回答(c.answers, [&](frm税控发票打印& p) {
            ASSERT_TRUE(p.Picture2->isVisible());
            点击(p.Option1[c.reason]);
            点击(p.Command3);
            // The dialog's own visibility is part of both values because a confirmed reprint
            // closes it; panel and closable are then false.
            panel = p.isVisible() && p.Picture2->isVisible();
            closable = p.isVisible() && p.Command2->isEnabled();
            // Read inside the handler, while the dialog still exists.
            for (int i = 0; i < p.Combo1->count(); ++i) numbers << p.Combo1->itemText(i);
        });
        向导按(1);
        点击(w.Command2);
        EXPECT_EQ(退票预填文本, c.退票);
        EXPECT_EQ(程序.运行次数, c.runs);
        EXPECT_EQ(panel, c.面板);
        EXPECT_EQ(closable, c.可关闭);
        EXPECT_EQ(结账开票().已开票, c.已开票);
        // No handler answers the refund dialog here, so it is merely noted and closed, yet the
        // number must be gone from the print dialog's list.
        if (!c.退票.isEmpty() && !c.已开票) {
            EXPECT_FALSE(numbers.contains("00000101")) << "the refunded number leaves the list";
        }
        if (c.已开票) {
            EXPECT_EQ(结账开票().开票信息, (QStringList{"SK-A", "00000102", "102"})) << "the reprint's number";
        }
        // The wizard moves on to the clearing only with a recorded invoice; otherwise it waits at
        // the receipt.
        EXPECT_EQ(向导步骤, c.已开票 ? frm结账步骤::清帐步骤 : frm结账步骤::票据步骤);
        w.Unload();
    }
}

TEST_F(SettlementReceiptTest, ThePanelKeepsConfirmClosedWhereItOffersNoWayOn)
{
    补收(1);
    auto& w = 结账处理(false);
    // Collected inside the handler and checked after the wizard has closed, when the print dialog
    // is no longer open.
    struct 观察 {
        bool 初始确定, 装错后确定, 装错按钮, 只取消面板;
        QString 无原因;
    } seen{};
    打印并回答({vbNo}, [&](frm税控发票打印& p) {
        seen.初始确定 = p.Command3->isEnabled();  // a refund ticked, no reason for this invoice
        // Only "取消收款记录" ticked: nothing happens.
        p.Check1->setChecked(false);
        p.Check2->setChecked(false);
        // With both boxes cleared, the press must neither hide the panel nor open the way to close
        // the dialog.
        点击(p.Command3);
        seen.只取消面板 = p.Picture2->isVisible() && !p.Command2->isEnabled();
        // Option 4 brings up Command4; picking another reason afterwards does not open 确定 again.
        点击(p.Option1[4]);
        点击(p.Option1[1]);
        seen.装错后确定 = p.Command3->isEnabled();
        seen.装错按钮 = p.Command4->isVisible();
    });
    向导按(1);
    点击(w.Command2);
    EXPECT_FALSE(seen.初始确定);
    EXPECT_TRUE(seen.只取消面板);
    EXPECT_FALSE(seen.装错后确定);
    EXPECT_TRUE(seen.装错按钮);
    // The single run is the first print, so none of the presses on the panel started another.
    EXPECT_EQ(程序.运行次数, 1);
}

TEST_F(SettlementReceiptTest, NoSecondInvoiceIsPrintedForMonthsCollectedOrClosedSinceTheyWereLabelled)
{
    const QString refused = "应收【202603 月租】已被其他用户改动，请重新列出该登记后再结账！";
    补收(1);
    // The printed receipt recorded, then the wizard closed at the clearing; the window still
    // shows 202603 unpaid and is labelled and confirmed again.
    auto& w = 结账处理(false);
    打印并回答({vbYes});
    向导按(1);
    点击(w.Command2);
    // The first invoice must be recorded at this point, otherwise the refusal below would prove
    // nothing.
    ASSERT_EQ(向导步骤, frm结账步骤::清帐步骤);
    ASSERT_EQ(打印对话框次数, 1);
    // The window labels from the rows it listed earlier, so the run still offers 202603; the
    // stored row has to stop the second invoice.
    点击(w.Command1);
    消息.消息列表.clear();
    点击(w.Command2);
    EXPECT_EQ(消息.文本(), QStringList{refused});
    EXPECT_EQ(打印对话框次数, 1) << "no second print dialog";
    EXPECT_EQ(向导步骤, frm结账步骤::票据步骤);
    EXPECT_TRUE(读取值("SELECT [开票日期] FROM [票据] WHERE [ID] = 102").isNull());
    // One line is the first invoice's own, so the refused attempt added none.
    EXPECT_EQ(票据行().size(), 1);
    w.Unload();

    // Closed by another desk while the wizard is open.
    执行("DELETE FROM [WYZJ]");
    补收(1);
    auto& again = 结账处理(false);
    消息.消息列表.clear();
    // Here the month is still uncollected but closed, and it must be refused with the same message
    // as a collected one.
    应答.向导 = [this](frm结账步骤& f) {
        ASSERT_TRUE(另一客户端({"UPDATE [WYZJ] SET [ZJ_Jzrq] = '2026-05-10 00:00:00'"}));
        点击(f.Command1);
        向导步骤 = f.当前步骤();
    };
    点击(again.Command2);
    EXPECT_EQ(消息.文本(), QStringList{refused});
    // Still the one dialog from the first part; the counter is not reset in between.
    EXPECT_EQ(打印对话框次数, 1);
    EXPECT_EQ(向导步骤, frm结账步骤::票据步骤);
    EXPECT_EQ(应收表(), QStringList{"202603|TC1|||||0510"});
}

// The invoice 00000101 printed and confirmed, but what another desk did while the run finished
// keeps it from being recorded: the clerk is told which invoice it is and to void or refund it,
// nothing is written, and its number stays free in the stock.
TEST_F(SettlementReceiptTest, APrintedInvoiceThatCannotBeRecordedIsNamedToBeVoidedOrRefunded)
{
    struct 情形 {
        const char* 说明;
        QString 其间;  // another desk, while the question whether it printed is open
        QString 清理;
        QString 原因;
    };
    // Each change comes after the paper is printed, when a refusal can no longer prevent it. The
    // last case makes the insert of the receipt lines itself fail through a trigger, so what
    // belongs to the same recording must not remain either.
    const QList<情形> cases{
        {"the months collected", "UPDATE [WYZJ] SET [ZJ_SKRQ] = '2026-12-02 00:00:00'", "UPDATE [WYZJ] SET [ZJ_SKRQ] = NULL",
         "应收【202603 月租】已被其他用户改动，请重新列出该登记后再结账"},
        {"the number issued", "UPDATE [票据] SET [开票日期] = '2026-12-02 00:00:00' WHERE [ID] = 101",
         "UPDATE [票据] SET [开票日期] = NULL", "该发票号码已被使用或作废，未记录票据"},
        {"the books closed", "INSERT INTO [封帐] ([职能部门代号], [封帐日期]) VALUES ('D01', '2026-12-31 00:00:00')", "DELETE FROM [封帐]",
         "您所输入的收款日期已封帐,不能收款"},
        {"a failed write",
         "CREATE TRIGGER [拒绝] BEFORE INSERT ON [票据开票数据] BEGIN SELECT RAISE(ABORT, '写入被拒绝'); END", "DROP TRIGGER [拒绝]",
         "出现错误("},
    };
    // The common end of the four messages; the reason stands before it.
    const QString named = "。票据编号 00000101（SK-A）未记录，如已经打印好发票，请把该票据做作废或退票处理";
    补收(1);
    for (const 情形& c : cases) {
        SCOPED_TRACE(c.说明);
        auto& w = 结账处理(false);
        const QStringList before = 应收表();
        // Written out instead of using 打印并回答, because the other desk's statement has to run while
        // the question is open. It is set before the click, which carries the print through to the
        // question.
        应答.打印 = [&](frm税控发票打印& p) {
            选(p.Combo2, 0);
            提问时另一客户端({c.其间});
            点击(p.Command1);
        };
        向导按(1);
        消息.消息列表.clear();
        点击(w.Command2);
        // The question and the refusal, nothing else, so the clerk is told once.
        ASSERT_EQ(消息.文本().size(), 2) << 消息.文本().join('\n').toStdString();
        EXPECT_EQ(消息.文本()[0], "税控发票是否正确打印了？");
        const QString told = 消息.文本()[1];
        EXPECT_TRUE(told.startsWith(c.原因)) << told.toStdString();
        EXPECT_TRUE(told.endsWith(named)) << told.toStdString();
        EXPECT_EQ(向导步骤, frm结账步骤::票据步骤);
        EXPECT_TRUE(向导可取消);
        EXPECT_TRUE(票据行().isEmpty());
        // Looks at the receipt number, not the collection date, because the other desk set that
        // date itself in the first case.
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [发票号码] IS NOT NULL").toInt(), 0);
        // Undone before the comparisons below, so that what still differs from before would come
        // from the failed recording.
        ASSERT_TRUE(另一客户端({c.清理}));
        EXPECT_EQ(应收表(), before);
        const auto number = 读取首行("SELECT [开票日期], [作废日期] FROM [票据] WHERE [ID] = 101");
        EXPECT_TRUE(number->value(0).isNull() && number->value(1).isNull()) << "the number stays free";
        w.Unload();
    }
}
