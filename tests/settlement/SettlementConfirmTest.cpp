/*
 * Drives the settlement of a parking registration from the 结账确定 button through the step wizard to
 * the rows it leaves in the database. A test writes receivables, lists and labels them in the
 * window, installs a modal handler and then clicks Command2; the wizard and the print dialog open
 * inside that click, so the handler must be in place first. The handler records the wizard's
 * states in 向导, and the test compares these, the recorded messages and text snapshots of the
 * tables. Several tests change rows as another desk would between labelling and writing. The last
 * test checks the choice of step without a window.
 */
#include "platform/Modal.h"
#include "settlement/TaxControlRows.h"
#include "settlement/frm税控发票打印.h"
#include "settlement/frm结账步骤.h"
#include "tests/settlement/SettlementFixture.h"
#include "tests/settlement/TaxProgramStandIn.h"

#include <QDate>
#include <QTest>

namespace {
// The wizard as shown: the step, each label greyed ("关") or enabled in red or black,
// and whether 确定 sits level with the step's label.
QString 向导状态(const frm结账步骤& f)
{
    // A greyed label is reported as 关 whatever its colour. "1 关,开红,开黑,开黑 齐" therefore reads: step
    // 1, first label greyed, second enabled in red, the other two enabled in black, button level
    // with the label.
    QStringList labels;
    for (QLabel* l : f.Label1)
        labels << (l->isEnabled() ? QString("开") + (l->palette().color(QPalette::Active, QPalette::WindowText) == QColor(Qt::red) ? "红" : "黑")
                                  : QString("关"));
    const QLabel* current = f.Label1[f.当前步骤()];
    // The two one-sided tests together allow the centres to differ by one pixel either way, which
    // rounding of odd and even heights can cause.
    const bool level = f.Command1->geometry().center().y() - current->geometry().center().y() <= 1 &&
                       current->geometry().center().y() - f.Command1->geometry().center().y() <= 1;
    return QString::number(f.当前步骤()) + ' ' + labels.join(',') + (level ? " 齐" : " 偏");
}
}  // namespace

class SettlementConfirmTest : public 结账测试 {
protected:
    void SetUp() override
    {
        结账测试::SetUp();
        执行("INSERT INTO [员工档案] ([工号], [姓名]) VALUES ('1001', '李明'), ('1002', '王芳')");
        执行("INSERT INTO [岗位信息new] ([岗位代号], [职能部门代号], [工号]) VALUES ('P1', 'D01', '1001'), ('P2', 'D01', '1002')");
        执行("INSERT INTO [收款方式列表] ([收款方式]) VALUES ('现金')");
        登录信息.姓名 = "李明";
        税控发票簿();
        // The print dialog's timer lives in state shared beyond this fixture, so the 1 ms tick set
        // below to keep printing short is put back to 250 in TearDown.
        税控打印对话框状态().计时.Timer1.setInterval(1);
        程序.打印号码 = {"00000101"};
    }
    void TearDown() override
    {
        // The handler captures the fixture, so it is removed before the fixture goes away.
        设置模态响应(nullptr);
        结账开票() = {};
        税控打印对话框状态().计时.Timer1.setInterval(250);
        结账测试::TearDown();
    }

    // 张's space listed and labelled at settlement 2026-05-10, adjustment 2026-07-20.
    CW结帐& 结账处理()
    {
        auto& w = 打开张();
        // Both dates are set before Command1 is clicked, because that click labels the rows by
        // them.
        w.DTPicker1[0]->setDate(QDate(2026, 5, 10));
        w.DTPicker1[1]->setDate(QDate(2026, 7, 20));
        点击(w.Command1);
        return w;
    }
    // The wizard's answers: 确定 pressed this many times (then the close box), recording the
    // wizard's state before each press. The receipt step's invoice is printed from SK-A on the
    // stand-in program and confirmed, or with 打印成功 off the print dialog is closed unprinted.
    void 向导按(int presses)
    {
        // The handler serves two dialogs. 确定 at the receipt step opens the print dialog, so the
        // handler is entered a second time from within its own click on the wizard, and the type
        // of the dialog decides which part runs.
        设置模态响应([this, presses](QDialog* d) {
            if (auto* p = dynamic_cast<frm税控发票打印*>(d)) {
                p->设置屏幕输入(&程序);
                if (打印成功) {
                    选(p->Combo2, 0);
                    消息.应答 = {vbYes};
                    点击(p->Command1);
                }
                // A dialog still open, after a print or without one, is closed here so that
                // control gets back to the wizard.
                if (p->isVisible()) p->reject();
                return;
            }
            auto* f = dynamic_cast<frm结账步骤*>(d);
            // A failed ASSERT returns from the lambda only; the test body goes on after its click.
            ASSERT_TRUE(f);
            // The loop also ends when the wizard closes itself, so a test may ask for more presses
            // than there are steps.
            for (int i = 0; i < presses && f->isVisible(); ++i) {
                向导 << 向导状态(*f) + (f->Command2->isEnabled() ? " 可取消" : " 不可取消");
                点击(f->Command1);
            }
            // A wizard left open adds one more state before it is closed. With 0 presses 向导 gets
            // exactly one entry, which is how a test sees that the wizard opened; a last press
            // that closes the wizard adds none.
            if (f->isVisible()) {
                向导 << 向导状态(*f) + (f->Command2->isEnabled() ? " 可取消" : " 不可取消");
                f->close();
            }
        });
    }
    static void 填票据(CW结帐& w)
    {
        选(w.Combo6, 0);
        选(w.Combo7, 0);
        选(w.Combo8, 0);
    }
    // Every receivable of 张 as text: item, month, collected, closed, adjusted, refunded, number, book.
    static QStringList 应收快照()
    {
        QStringList out;
        for (const QSqlRecord& r : 读取行("SELECT [ZJ_LX], [ZJ_CNY], [ZJ_SKRQ], [ZJ_Jzrq], [ZJ_TZRQ], [ZJ_TKRQ], [发票号码], [票据入库单编号] "
                                         "FROM [WYZJ] ORDER BY [ZJ_LX], [ZJ_CNY]")) {
            QStringList cells;
            // Cells 2 to 5 are dates shown as month and day without the year, and a date not set
            // gives an empty cell. A row collected on 17 December reads
            // "TC1|202603|1217||||00000101|SK-A".
            for (int i = 0; i < r.count(); ++i)
                cells << (i >= 2 && i <= 5 ? 取日期(r.value(i)).toString("MMdd") : 取文本(r.value(i)));
            out << cells.join('|');
        }
        return out;
    }
    static QString 登记快照(qint64 id)
    {
        // The registration must exist, as the row is used without a check. One that was never
        // stamped reads "||".
        const auto r = 读取首行("SELECT [结账日期], [updatedate], [CZY_ID] FROM [车位申请登记表] WHERE [登记ID] = ?", {id});
        return 取日期(r->value(0)).toString("yyyyMMdd") + '|' + 取日期(r->value(1)).toString("yyyyMMdd") + '|' + 取文本(r->value(2));
    }

    // Collects over every wizard of a test, so a test that runs several and compares the whole
    // list clears it in between.
    QStringList 向导;
    替身税控程序 程序;
    bool 打印成功 = true;
};

// March 2026 is unpaid and lies before the settlement date 2026-05-10, so it is a back-charge.
// With Check1 left off the settlement is refused before the wizard, and both buttons go off.
TEST_F(SettlementConfirmTest, BackChargesWithoutNoClearingAreRefusedAndNothingIsWritten)
{
    应收(张, "TC1", "202603", "150");
    应收(张, "TC1", "202606", "150");
    auto& w = 结账处理();
    const QStringList before = 应收快照();
    向导按(0);
    点击(w.Command2);
    EXPECT_EQ(消息.文本(), QStringList{"有要补收的账单，请先到收费窗口进行收款，暂时不能结账！"});
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(消息.消息列表[0].标题, "系统提示");
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_FALSE(w.Command2->isEnabled());
    EXPECT_TRUE(向导.isEmpty());
    EXPECT_EQ(应收快照(), before);
}

// The steps build on each other: each 修正 cures the complaint of the step before and leaves the
// next check to fail, so the list also fixes the order of the checks.
TEST_F(SettlementConfirmTest, TheReceiptChecksStopInOrderWithTheirFocus)
{
    // This test gives TC3 an item row but sets no account subject for it, which is what the last
    // step stops on when all fields are filled.
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC3', '洗车', '停车收费')");
    执行("INSERT INTO [票据类型] ([票据类型代号], [票据类型], [定额], [类别], [摘要], [项目], [单价], [数量]) VALUES "
         "('T1', '结账发票', 0, '发票', 1, 1, 1, 1)");
    执行("INSERT INTO [票据入库单] ([入库单编号], [票据类型编号]) VALUES ('B1', 'T1'), ('B2', 'T1')");
    执行("INSERT INTO [票据领用记录] ([票据领用记录编号], [领用部门代号]) VALUES (1, 'D01')");
    执行("INSERT INTO [票据领用清单] ([领用记录编号], [入库单编号]) VALUES (1, 'B1'), (1, 'B2')");
    // Only book B1 gets a receipt number. Choosing B2 first therefore passes the book check and
    // stops at the number; going back to B1 passes both.
    执行("INSERT INTO [票据] ([入库单编号], [票据编号]) VALUES ('B1', '00000007')");
    应收(张, "TC1", "202603", "150");
    应收(张, "TC3", "202603", "10");
    登录信息.姓名 = "无名";
    auto& w = 打开张();
    w.Check1->setChecked(true);
    w.DTPicker1[0]->setDate(QDate(2026, 5, 10));
    点击(w.Command1);
    w.Text6->clear();
    const QStringList before = 应收快照();
    向导按(0);
    struct 步 {
        std::function<void()> 修正;
        const char* 消息;
        // Null means that the message moves no focus, so it is still on Command2.
        QWidget* 焦点;
    };
    const QList<步> steps{
        {[] {}, "请确定收款方式！", w.Combo6},
        {[&] { 选(w.Combo6, 0); }, "请确定收款人！", w.Combo8},
        {[&] { 选(w.Combo8, 0); }, "请选择开票人！", w.Combo7},
        {[&] { 选(w.Combo7, 1); }, "请输入付款人信息！", w.Text6},
        {[&] {
             改为(w.Text6, "张");
             w.Check4->setChecked(true);
         },
         "请确定票据簿编号！", w.Combo4},
        {[&] { 选(w.Combo4, 1); }, "请确定票据编号！", w.Combo5},
        {[&] { 选(w.Combo4, 0); }, "没有设置对应科目，请核对，不能处理结账！", nullptr},
    };
    for (const 步& s : steps) {
        SCOPED_TRACE(s.消息);
        s.修正();
        // Focus starts on the button in every round, so a field that has it afterwards got it from
        // the check and not from the round before.
        w.Command2->setFocus();
        消息.消息列表.clear();
        点击(w.Command2);
        ASSERT_EQ(消息.文本(), QStringList{QString::fromUtf8(s.消息)});
        EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
        EXPECT_EQ(消息.消息列表[0].标题, "系统提示");
        EXPECT_EQ(w.focusWidget(), s.焦点 ? s.焦点 : w.Command2);
        EXPECT_TRUE(w.Command1->isEnabled() && w.Command2->isEnabled()) << "both buttons stay";
    }
    EXPECT_TRUE(向导.isEmpty());
    EXPECT_EQ(应收快照(), before);
}

// The refusal includes the closed date itself: 2026-11-30 is refused and 2026-12-01 accepted. The
// later date still lies before D02's 2026-12-31, which shows that another department's closing
// does not count.
TEST_F(SettlementConfirmTest, ACollectionDateOnAClosedDateIsRefusedTheDayAfterIsNot)
{
    执行("INSERT INTO [封帐] ([职能部门代号], [封帐日期]) VALUES ('D01', '2026-11-30 00:00:00'), ('D02', '2026-12-31 00:00:00')");
    应收(张, "TC1", "202603", "150");
    auto& w = 打开张();
    w.Check1->setChecked(true);
    w.DTPicker1[0]->setDate(QDate(2026, 5, 10));
    点击(w.Command1);
    填票据(w);
    向导按(0);
    w.DTPicker2->setDate(QDate(2026, 11, 30));
    点击(w.Command2);
    EXPECT_EQ(消息.文本(), QStringList{"您所输入的收款日期已封帐,不能收款！"});
    EXPECT_EQ(消息.消息列表[0].标题, "系统处理");
    EXPECT_TRUE(向导.isEmpty());
    w.DTPicker2->setDate(QDate(2026, 12, 1));
    点击(w.Command2);
    EXPECT_EQ(向导.size(), 1) << "the wizard opens";
    EXPECT_FALSE(w.Command2->isEnabled());
}

TEST_F(SettlementConfirmTest, ConfirmingAnEmptyGridDoesNothing)
{
    auto& w = 打开结账窗();
    向导按(0);
    // Called directly, so the result does not depend on whether the button is enabled.
    w.Command2_Click();
    EXPECT_TRUE(消息.消息列表.isEmpty());
    EXPECT_TRUE(向导.isEmpty());
}

TEST_F(SettlementConfirmTest, ARegistrationWithoutReceivablesIsOnlyStampedSettledOnceAsked)
{
    // This registration has no space, so it can only be listed by its 登记ID; the two cases cover
    // both ways into the window.
    const qint64 孙 = 登记(QVariant(), "孙", "2-202", "沪B2");
    struct 情形 {
        const char* 说明;
        qint64 登记ID;
        std::function<CW结帐&()> 列出;
    };
    const QList<情形> cases{
        {"listed by its space", 张, [this]() -> CW结帐& { return 打开张(); }},
        {"listed by its 登记ID", 孙, [&]() -> CW结帐& {
             auto& w = 打开结账窗();
             w.应收列表(孙);
             return w;
         }},
    };
    // SQLite's running count of rows changed on this connection. The difference around a click
    // gives the rows it wrote, in whichever table: 0 after No, 1 after Yes.
    const auto changes = [] { return 读取值("SELECT total_changes()").toInt(); };
    向导按(0);
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        auto& w = k.列出();
        w.DTPicker1[0]->setDate(QDate(2026, 5, 10));
        点击(w.Command1);
        ASSERT_TRUE(w.Command2->isEnabled());
        const int before = changes();

        消息.消息列表.clear();
        消息.应答 = {vbNo};
        点击(w.Command2);
        ASSERT_EQ(消息.文本(), QStringList{"该登记没有应收账单，确定按结账日期2026-05-10结账吗？"});
        EXPECT_EQ(消息.消息列表[0].按钮, vbYesNo);
        EXPECT_EQ(消息.消息列表[0].图标, vbQuestion);
        EXPECT_EQ(消息.消息列表[0].标题, "系统提示");
        EXPECT_EQ(changes(), before) << "No writes nothing";
        EXPECT_TRUE(w.Command2->isEnabled());

        消息.消息列表.clear();
        消息.应答 = {vbYes};
        点击(w.Command2);
        EXPECT_EQ(消息.文本(), (QStringList{"该登记没有应收账单，确定按结账日期2026-05-10结账吗？", "结账处理完成！"}));
        // The stamp holds the settlement date from the picker, the day of the update, which is
        // 2026-12-17 throughout these expectations, and the staff number of 李明, who is logged in.
        EXPECT_EQ(登记快照(k.登记ID), "20260510|20261217|1001");
        EXPECT_EQ(changes(), before + 1) << "the registration's stamp and nothing else";
        EXPECT_TRUE(向导.isEmpty()) << "no wizard";
        EXPECT_FALSE(w.Command2->isEnabled());
        w.Unload();
    }
}

// The other desk writes while the question is on screen, after the window found no receivables.
// The answer Yes must not be acted on without looking again, so a second message follows and this
// desk's stamp is not written.
TEST_F(SettlementConfirmTest, AReceivableBilledOrAStampMadeWhileAskedStopsASettlementWithoutReceivables)
{
    struct 情形 {
        const char* 说明;
        QString 变动;
        QString 消息;
        QString 登记;
        int 应收数;
    };
    const QList<情形> cases{
        {"billed by another desk",
         QString("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (%1, 'TC1', '202606', 150)").arg(张),
         "应收【202606 月租】已被其他用户改动，请重新列出该登记后再结账！", "||", 1},
        {"settled by another desk",
         "UPDATE [车位申请登记表] SET [结账日期] = '2026-06-01 00:00:00', [CZY_ID] = '1002'",
         "该登记已被其他用户结账或删除，请重新列出该登记！", "20260601||1002", 0},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        // The cases share one registration, so the rows and the stamp left by the case before are
        // cleared first.
        执行("DELETE FROM [WYZJ]");
        执行("UPDATE [车位申请登记表] SET [结账日期] = NULL, [updatedate] = NULL, [CZY_ID] = NULL");
        auto& w = 打开张();
        w.DTPicker1[0]->setDate(QDate(2026, 5, 10));
        点击(w.Command1);
        提问时另一客户端({k.变动});
        点击(w.Command2);
        ASSERT_EQ(消息.消息列表.size(), 2) << 消息.文本().join('\n').toStdString();
        EXPECT_EQ(消息.消息列表[1].文本, k.消息);
        EXPECT_EQ(登记快照(张), k.登记) << "not stamped by this desk";
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ]").toInt(), k.应收数) << "only the other desk's";
        // The checks index the messages from the start of the list, so each case must begin with
        // an empty one.
        消息.消息列表.clear();
        w.Unload();
    }
}

TEST_F(SettlementConfirmTest, TheWizardBeginsAtTheFirstStepDueAndWalksItsLabels)
{
    struct 情形 {
        const char* 说明;
        QStringList 行;  // "item|month|amount|paid"
        QStringList 状态;
    };
    // March unpaid makes a receipt due and June paid makes a refund due; the label of a step that
    // is not due is greyed from the start. If the clearing is the first step, its label opens in
    // black, while after a receipt or voucher it is red.
    const QList<情形> cases{
        {"receipt and refund",
         {"TC1|202603|150|0", "TC1|202606|150|1"},
         {"0 开红,开黑,开黑,开黑 齐 可取消", "1 关,开红,开黑,开黑 齐 不可取消", "2 关,关,开红,开黑 齐 不可取消",
          "3 关,关,关,开红 齐 不可取消"}},
        {"receipt only", {"TC1|202603|150|0"}, {"0 开红,关,开黑,开黑 齐 可取消", "2 关,关,开红,开黑 齐 不可取消", "3 关,关,关,开红 齐 不可取消"}},
        {"refund only", {"TC1|202606|150|1"}, {"1 关,开红,开黑,开黑 齐 可取消", "2 关,关,开红,开黑 齐 不可取消", "3 关,关,关,开红 齐 不可取消"}},
        {"neither", {"TC1|202606|150|0"}, {"2 关,关,开黑,开黑 齐 可取消", "3 关,关,关,开红 齐 不可取消"}},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        执行("DELETE FROM [WYZJ]");
        执行("UPDATE [车位申请登记表] SET [结账日期] = NULL");
        // Makes the receipts unissued again, so each case starts with the same numbers to choose
        // from.
        执行("UPDATE [票据] SET [开票日期] = NULL");
        for (const QString& row : k.行) {
            const QStringList p = row.split('|');
            应收(张, p[0], p[1], p[2], p[3] == "1");
        }
        auto& w = 打开张();
        w.Check1->setChecked(true);
        w.DTPicker1[0]->setDate(QDate(2026, 5, 10));
        w.DTPicker1[1]->setDate(QDate(2026, 7, 20));
        点击(w.Command1);
        填票据(w);
        向导.clear();
        // One press for each expected state: the last one closes the wizard at its final step, so
        // no further state is recorded.
        向导按(int(k.状态.size()));
        点击(w.Command2);
        EXPECT_EQ(向导, k.状态);
        EXPECT_EQ(消息.文本().last(), "结账处理完成！");
        w.Unload();
    }
}

TEST_F(SettlementConfirmTest, AReceiptThatIsNotDoneKeepsItsStepAndCancelWhileTheCloseBoxLeavesTheRegistrationUnsettled)
{
    应收(张, "TC1", "202603", "150");
    应收(张, "TC1", "202606", "150", true);
    auto& w = 结账处理();
    // The unpaid March row would stop the settlement while Check1 is off, so the rows are labelled
    // again with it on.
    w.Check1->setChecked(true);
    点击(w.Command1);
    填票据(w);
    const QStringList before = 应收快照();
    打印成功 = false;
    向导按(1);
    点击(w.Command2);
    EXPECT_EQ(向导.last(), "0 开红,开黑,开黑,开黑 齐 可取消") << "still at the receipt, 取消 enabled again";
    EXPECT_EQ(应收快照(), before) << "nothing collected";

    打印成功 = true;
    // The trigger makes the voucher step fail after the receipt step has succeeded. Two presses
    // then leave the wizard at step 1 with one step done.
    执行("CREATE TRIGGER [拒绝] BEFORE INSERT ON [报销单表] BEGIN SELECT RAISE(ABORT, '写入失败'); END");
    // The button is off after the first wizard, so the test turns it on for a second try.
    w.Command2->setEnabled(true);
    向导.clear();
    向导按(2);
    点击(w.Command2);
    EXPECT_EQ(向导.last(), "1 关,开红,开黑,开黑 齐 不可取消") << "a step was done: 取消 stays off";
    QStringList collected = before;
    // Only the March row changes: it gets the collection date, the invoice number the print
    // program gives and its book. The paid June row is still waiting for its refund.
    collected[0] = "TC1|202603|1217||||00000101|SK-A";
    EXPECT_EQ(应收快照(), collected) << "the receipt collected the back-charge; nothing cleared";
    EXPECT_EQ(登记快照(张), "||");
    EXPECT_FALSE(消息.文本().contains("结账处理完成！"));
}

// Escape in the wizard is its 取消: before any step it closes the wizard with nothing done; once
// a step is done and 取消 is off it does nothing, and the close box still closes the wizard.
TEST_F(SettlementConfirmTest, EscapeInTheWizardDoesWhatItsCancelDoes)
{
    for (int presses : {0, 1}) {
        SCOPED_TRACE(presses);
        执行("DELETE FROM [WYZJ]");
        执行("DELETE FROM [报销单表]");
        应收(张, "TC1", "202606", "150", true);  // a refund only: the wizard opens at the voucher step
        auto& w = 结账处理();
        w.Check1->setChecked(true);
        点击(w.Command1);
        填票据(w);
        QStringList seen;
        // A handler of its own, since 向导按 only presses 确定 and uses the close box. Neither round
        // reaches the clearing, so the registration needs no reset between them.
        设置模态响应([&](QDialog* d) {
            auto* f = dynamic_cast<frm结账步骤*>(d);
            ASSERT_TRUE(f);
            for (int i = 0; i < presses; ++i) 点击(f->Command1);
            f->Command1->setFocus();
            QTest::keyClick(f->Command1, Qt::Key_Escape);
            seen << 向导状态(*f) + (f->isVisible() ? " 开着" : " 已关");
            if (f->isVisible()) f->close();
            seen << (f->isVisible() ? "关闭框后开着" : "关闭框后已关");
        });
        点击(w.Command2);
        // The voucher made by the one press stays after the wizard is closed; closing does not
        // undo a finished step.
        const QString vouchers = 读取首行("SELECT COUNT(*) FROM [报销单表]")->value(0).toString();
        if (presses == 0) {
            EXPECT_EQ(seen.value(0).right(2), "已关") << "取消 is on: Escape closes";
            EXPECT_EQ(vouchers, "0");
        } else {
            EXPECT_EQ(seen, (QStringList{"2 关,关,开红,开黑 齐 开着", "关闭框后已关"})) << "取消 is off: Escape does nothing";
            EXPECT_EQ(vouchers, "1");
        }
        w.Unload();
    }
}

// One row for each treatment around settlement 2026-05-10 and adjustment 2026-07-20: already
// closed, paid before, back-charge, paid month to refund, unpaid months to close, and months after
// the adjustment. The second round has no back-charges and so runs with Check1 off.
TEST_F(SettlementConfirmTest, TheClearingStepChangesEveryLabelledRowAndStampsTheRegistration)
{
    for (bool noClearing : {true, false}) {
        SCOPED_TRACE(noClearing);
        执行("DELETE FROM [WYZJ]");
        执行("UPDATE [车位申请登记表] SET [结账日期] = NULL, [updatedate] = NULL, [CZY_ID] = NULL");
        应收(张, "TC1", "202601", "150", false, true);
        应收(张, "TC1", "202602", "150", true);
        if (noClearing) {
            应收(张, "TC1", "202603", "150");
            应收(张, "TC1", "202604", "0");
        }
        应收(张, "TC1", "202605", "150", true);
        应收(张, "TC1", "202606", "150");
        应收(张, "TC2", "202607", "20");
        应收(张, "TC1", "202608", "150");
        应收(张, "TC1", "202609", "0");
        auto& w = 打开张();
        w.Check1->setChecked(noClearing);
        w.DTPicker1[0]->setDate(QDate(2026, 5, 10));
        w.DTPicker1[1]->setDate(QDate(2026, 7, 20));
        // Set apart from the working day, so the snapshot tells the two dates apart: back-charges
        // show the chosen 1205, the refund shows 1217.
        w.DTPicker2->setDate(QDate(2026, 12, 5));
        点击(w.Command1);
        填票据(w);
        消息.消息列表.clear();
        向导按(5);
        点击(w.Command2);
        // January was closed and February paid before the settlement, so neither changes. August
        // and September are unpaid and lie after the adjustment date; they are missing here
        // because the clearing deletes them.
        QStringList expected{"TC1|202601||1231||||", "TC1|202602|0203|||||"};
        if (noClearing) expected << "TC1|202603|1205||||00000101|SK-A" << "TC1|202604|1205||||00000101|SK-A";
        // May was paid, so it is closed, adjusted and refunded. June and July were not, so they
        // get the closing and adjustment dates only. This makes 7 rows with back-charges and 5
        // without.
        expected << "TC1|202605|0503|0510|0720|1217||" << "TC1|202606||0510|0720|||" << "TC2|202607||0510|0720|||";
        EXPECT_EQ(应收快照(), expected);
        EXPECT_EQ(登记快照(张), "20260510|20261217|1001");
        EXPECT_EQ(消息.文本().last(), "结账处理完成！");
        EXPECT_EQ(标签(w).size(), expected.size()) << "the space listed again";
        EXPECT_TRUE(标签(w).contains("202606 Ok"));
        EXPECT_FALSE(w.Command2->isEnabled());
        w.Unload();
    }
}

// The clearing accepts a row that already has exactly the dates it would write, and the absence of
// a row it would delete. Nothing is to collect or refund, so two presses suffice: the clearing and
// the final step.
TEST_F(SettlementConfirmTest, RowsChangedSinceLabellingStopTheClearingButRowsAlreadyClearedCountAsDone)
{
    const qint64 adjust = 应收(张, "TC1", "202606", "150");
    应收(张, "TC1", "202608", "150");
    auto& w = 结账处理();
    // Another desk closed a row the same way already, and deleted one.
    ASSERT_TRUE(另一客户端({QString("UPDATE [WYZJ] SET [ZJ_Jzrq] = '2026-05-10 00:00:00', [ZJ_TZRQ] = '2026-07-20 00:00:00' "
                                    "WHERE [ZJ_ID] = %1")
                               .arg(adjust),
                           "DELETE FROM [WYZJ] WHERE [ZJ_CNY] = '202608'"}));
    向导按(2);
    点击(w.Command2);
    EXPECT_EQ(消息.文本(), QStringList{"结账处理完成！"});
    EXPECT_EQ(登记快照(张), "20260510|20261217|1001");
}

// The row changes and the stamp stand or fall together: whichever of them is stopped, the
// receivables must read as they did before the press.
TEST_F(SettlementConfirmTest, ARowPaidMeanwhileOrAFailingStampLeavesEveryRowAsItWas)
{
    const qint64 adjust = 应收(张, "TC1", "202606", "150");
    应收(张, "TC1", "202608", "150");
    struct 情形 {
        const char* 说明;
        QString 变动;
        QString 消息开头;
    };
    const QList<情形> cases{
        {"paid by another desk", QString("UPDATE [WYZJ] SET [ZJ_SKRQ] = '2026-06-02 00:00:00' WHERE [ZJ_ID] = %1").arg(adjust),
         "应收【202606 月租】已被其他用户改动"},
        {"the stamp fails",
         "CREATE TRIGGER [拒绝] BEFORE UPDATE OF [结账日期] ON [车位申请登记表] BEGIN SELECT RAISE(ABORT, '写入失败'); END",
         "出现错误("},
        {"settled by another desk", "UPDATE [车位申请登记表] SET [结账日期] = '2026-06-01 00:00:00'", "该登记已被其他用户结账"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        auto& w = 结账处理();
        ASSERT_TRUE(另一客户端({k.变动}));
        // Taken after the other desk's change, so the comparison shows only what this desk wrote.
        const QStringList before = 应收快照();
        向导按(1);
        消息.消息列表.clear();
        点击(w.Command2);
        ASSERT_FALSE(消息.消息列表.isEmpty());
        EXPECT_TRUE(消息.消息列表[0].文本.startsWith(k.消息开头)) << 消息.消息列表[0].文本.toStdString();
        EXPECT_EQ(向导.last(), "2 关,关,开黑,开黑 齐 可取消") << "the wizard stays at the clearing";
        EXPECT_EQ(应收快照(), before);
        EXPECT_FALSE(消息.文本().contains("结账处理完成！"));
        // The trigger goes first, because it would also abort the update that takes the settlement
        // date away.
        ASSERT_TRUE(另一客户端({"DROP TRIGGER IF EXISTS [拒绝]", "UPDATE [车位申请登记表] SET [结账日期] = NULL",
                               QString("UPDATE [WYZJ] SET [ZJ_SKRQ] = NULL WHERE [ZJ_ID] = %1").arg(adjust)}));
        w.Unload();
    }
}

// The new month was not there when the rows were labelled, so no labelled row differs; the
// clearing must notice an additional row, whether it is unpaid or paid.
TEST_F(SettlementConfirmTest, AMonthBilledWhileTheWizardIsOpenStopsTheClearingAndNothingIsWritten)
{
    应收(张, "TC1", "202606", "150");
    for (const char* paid : {"NULL", "'2026-09-03 00:00:00'"}) {
        SCOPED_TRACE(paid);
        执行("DELETE FROM [WYZJ] WHERE [ZJ_CNY] = '202609'");
        auto& w = 结账处理();
        QStringList before;
        // The row is added from within the handler, after the checks of 结账确定 have passed, so only
        // the clearing step can find it.
        设置模态响应([&](QDialog* d) {
            auto* f = dynamic_cast<frm结账步骤*>(d);
            ASSERT_TRUE(f);
            ASSERT_TRUE(另一客户端({QString("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ]) VALUES (%1, 'TC1', '202609', 150, %2)")
                                       .arg(张)
                                       .arg(paid)}));
            before = 应收快照();
            点击(f->Command1);
            向导 << 向导状态(*f);
            f->close();
        });
        消息.消息列表.clear();
        点击(w.Command2);
        EXPECT_EQ(消息.文本(), QStringList{"应收【202609 月租】已被其他用户改动，请重新列出该登记后再结账！"});
        EXPECT_EQ(向导.last(), "2 关,关,开黑,开黑 齐") << "the wizard stays at the clearing";
        EXPECT_EQ(应收快照(), before);
        EXPECT_TRUE(读取值("SELECT [结账日期] FROM [车位申请登记表] WHERE [登记ID] = ?", {张}).isNull());
        w.Unload();
    }
}

// Both months are paid and lie before 2027-01-10, so the settlement would keep them as paid
// although a voucher has refunded them. The voucher is on both rows, and the message names the
// first.
TEST_F(SettlementConfirmTest, AMonthOnARefundVoucherThatTheSettlementWouldKeepIsRefused)
{
    应收(张, "TC1", "202611", "150", true);
    应收(张, "TC1", "202612", "150", true);
    const QString refused = "应收【202611 月租】已在退款凭证2026-D01-000001中退款，本次结账却保留该月，不能结账！请改正结账日期后再结账。";
    // Settled at 2027-01-10 both months stay paid and open.
    const auto 结账于2027 = [this] {
        // Returns a pointer so that the same variable can take the second window once the first is
        // unloaded.
        auto& w = 打开张();
        w.DTPicker1[0]->setDate(QDate(2027, 1, 10));
        w.DTPicker1[1]->setDate(QDate(2027, 1, 10));
        点击(w.Command1);
        EXPECT_EQ(标签(w), (QStringList{"202611 不变", "202612 不变"}));
        return &w;
    };

    // A voucher of an earlier, unfinished settlement: refused at 结账确定.
    执行("UPDATE [WYZJ] SET [退款凭证编号] = '2026-D01-000001'");
    CW结帐* w = 结账于2027();
    向导按(1);
    点击(w->Command2);
    EXPECT_EQ(消息.文本(), QStringList{refused});
    EXPECT_TRUE(向导.isEmpty()) << "no wizard";
    w->Unload();

    // A voucher written by another desk while the wizard is open: refused by the clearing.
    执行("UPDATE [WYZJ] SET [退款凭证编号] = NULL");
    消息.消息列表.clear();
    w = 结账于2027();
    设置模态响应([&](QDialog* d) {
        auto* f = dynamic_cast<frm结账步骤*>(d);
        ASSERT_TRUE(f);
        ASSERT_TRUE(另一客户端({"UPDATE [WYZJ] SET [退款凭证编号] = '2026-D01-000001'"}));
        点击(f->Command1);
        向导 << 向导状态(*f);
        f->close();
    });
    点击(w->Command2);
    EXPECT_EQ(消息.文本(), QStringList{refused});
    EXPECT_EQ(向导.last(), "2 关,关,开黑,开黑 齐");
    EXPECT_EQ(应收快照(), (QStringList{"TC1|202611|1103|||||", "TC1|202612|1203|||||"}));
    EXPECT_TRUE(读取值("SELECT [结账日期] FROM [车位申请登记表] WHERE [登记ID] = ?", {张}).isNull());
}

// The expected step is the first one that is due and not done. The clearing is always due, and
// once it is done the result is the final step, even where receipt and voucher were neither due
// nor done, as in the last case.
TEST(SettlementStepsTest, TheStepFollowsFromWhatIsDueAndWhatIsDone)
{
    struct 情形 {
        bool 票据, 凭证;
        结账结果 已办;
        frm结账步骤::步骤 步;
    };
    const 情形 cases[] = {
        {true, true, {}, frm结账步骤::票据步骤},
        {true, true, {true, false, false}, frm结账步骤::凭证步骤},
        {true, false, {true, false, false}, frm结账步骤::清帐步骤},
        {false, true, {}, frm结账步骤::凭证步骤},
        {false, false, {}, frm结账步骤::清帐步骤},
        {true, true, {true, true, false}, frm结账步骤::清帐步骤},
        {true, true, {true, true, true}, frm结账步骤::完成步骤},
        {false, false, {false, false, true}, frm结账步骤::完成步骤},
    };
    for (const 情形& k : cases) {
        结账交接 x;
        x.需开票据 = k.票据;
        x.需建凭证 = k.凭证;
        EXPECT_EQ(结账当前步骤(x, k.已办), k.步) << k.票据 << k.凭证 << k.已办.票据已办 << k.已办.凭证已办 << k.已办.已清帐;
    }
}
