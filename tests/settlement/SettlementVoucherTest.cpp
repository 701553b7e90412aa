/*
 * Checks the refund voucher that the settlement wizard writes: its number, approval, details and
 * attachments, and the cases in which nothing may be written. 结账 prepares the settlement window,
 * registers a handler for the modal wizard and then opens it; the handler presses the wizard's
 * button and notes in 步骤 where it stood. The tests then read the tables back as text through 表 and
 * 数. 步骤, the message list and the database carry over between rounds of one test, so the loops
 * reset what the next round depends on.
 */
#include "platform/Modal.h"
#include "settlement/frm结账步骤.h"
#include "tests/settlement/SettlementFixture.h"

#include <QDate>

class SettlementVoucherTest : public 结账测试 {
protected:
    void SetUp() override
    {
        结账测试::SetUp();
        // TC3 carries account 6003, which the detail line for 洗车 must take over.
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [对应科目], [收费类别]) VALUES ('TC3', '洗车', '6003', '停车收费')");
        执行("INSERT INTO [员工档案] ([工号], [姓名]) VALUES ('1001', '李明'), ('1002', '王芳')");
        执行("INSERT INTO [岗位信息new] ([岗位代号], [职能部门代号], [工号]) VALUES ('P1', 'D01', '1001'), ('P2', 'D01', '1002')");
        登录信息.姓名 = "李明";
        // Category 01 is matched against 报销部门类别代号 when the approval path is looked up, and the two
        // names below turn up in the messages about a missing path or head.
        登录信息.部门类别代号 = "01";
        登录信息.部门类别名称 = "管理处";
        登录信息.职能部门名称 = "绿洲管理处";
    }
    void TearDown() override
    {
        // The handler captures this, so it is removed before the fixture goes away.
        设置模态响应(nullptr);
        结账测试::TearDown();
    }

    // 张's refunds listed and labelled at settlement 2026-05-10; 结账确定 opens the wizard, whose
    // 确定 is pressed this many times (then the window is closed), running before() first.
    CW结帐& 结账(int presses, std::function<void(CW结帐&)> edit = {}, std::function<void(frm结账步骤&, int)> between = {})
    {
        auto& w = 打开张();
        w.DTPicker1[0]->setDate(QDate(2026, 5, 10));
        w.DTPicker1[1]->setDate(QDate(2026, 5, 10));
        点击(w.Command1);
        // edit runs after the voucher lines are filled and before the wizard opens, so it can
        // change a line or let another client write in between.
        if (edit) edit(w);
        // The handler has to be in place before Command2 is clicked, since that click doesn't
        // return until the modal wizard is closed. If the window refuses to open the wizard, the
        // handler never runs and 步骤 stays empty.
        设置模态响应([this, presses, between](QDialog* d) {
            auto* f = dynamic_cast<frm结账步骤*>(d);
            ASSERT_TRUE(f);
            for (int i = 0; i < presses && f->isVisible(); ++i) {
                // The step is noted before each press, and once more below if the wizard is still
                // open at the end. One press therefore gives 1, 2 when the voucher is written and
                // 1, 1 when it is refused.
                步骤 << f->当前步骤();
                if (between) between(*f, i);
                点击(f->Command1);
            }
            if (f->isVisible()) {
                步骤 << f->当前步骤();
                f->close();
            }
        });
        点击(w.Command2);
        return w;
    }
    static QStringList 表(const QString& sql)
    {
        QStringList out;
        for (const QSqlRecord& r : 读取行(sql)) {
            QStringList cells;
            // NULL becomes ∅ so that it can be told from an empty text.
            for (int i = 0; i < r.count(); ++i) cells << (r.isNull(i) ? "∅" : r.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }
    static int 数(const QString& table) { return 读取值("SELECT COUNT(*) FROM [" + table + "]").toInt(); }

    QList<int> 步骤;
};

TEST_F(SettlementVoucherTest, TheNumberTakesTheNextGlobalSerialPastNumbersTaken)
{
    应收(张, "TC1", "202605", "150", true);
    struct 情形 {
        const char* 说明;
        QStringList 已有;  // "编号|流水号"
        QString 编号;
        int 流水号;
    };
    // The serial is one more than the highest 流水号 of any department or year, raised further while
    // the number is taken. In the second case the highest is 7, giving 8. In the third it is 3,
    // giving 4, but 000004 and 000005 exist, so it ends at 6.
    const QList<情形> cases{
        {"an empty table", {}, "2026-D01-000001", 1},
        {"global over departments and years", {"2025-D09-000007|7", "2026-D02-000003|3"}, "2026-D01-000008", 8},
        {"a number taken raises the serial", {"2026-D01-000004|", "2026-D02-000003|3", "2026-D01-000005|"}, "2026-D01-000006", 6},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        执行("DELETE FROM [报销单表]");
        // A refund still carrying a voucher number would be left out, and the next round would
        // write no voucher.
        执行("UPDATE [WYZJ] SET [退款凭证编号] = NULL");
        for (const QString& row : k.已有) {
            const QStringList p = row.split('|');
            // Nothing after the bar means a NULL serial: such a row takes up its number without
            // counting towards the highest serial.
            执行("INSERT INTO [报销单表] ([报销单编号], [流水号]) VALUES (?, ?)", {p[0], p[1].isEmpty() ? QVariant() : QVariant(p[1].toInt())});
        }
        auto& w = 结账(1);
        // The rows seeded above have no 部门代号, so this finds just the voucher written by the
        // wizard.
        const auto v = 读取首行("SELECT [报销单编号], [流水号] FROM [报销单表] WHERE [部门代号] = 'D01'");
        ASSERT_TRUE(v);
        EXPECT_EQ(v->value(0).toString(), k.编号);
        EXPECT_EQ(v->value(1).toInt(), k.流水号);
        EXPECT_EQ(读取值("SELECT [退款凭证编号] FROM [WYZJ]").toString(), k.编号);
        w.Unload();
    }
}

TEST_F(SettlementVoucherTest, AVoucherWrittenByAnotherDeskInBetweenGetsItsOwnNumber)
{
    应收(张, "TC1", "202605", "150", true);
    结账(1, [this](CW结帐&) {
        // The other client takes serial 1 after the window has listed the refunds, so the number
        // has to be worked out when the voucher is written, not before.
        ASSERT_TRUE(另一客户端({"INSERT INTO [报销单表] ([报销单编号], [流水号], [部门代号]) VALUES ('2026-D01-000001', 1, 'D01')"}));
    });
    EXPECT_EQ(表("SELECT [报销单编号], [流水号] FROM [报销单表] ORDER BY [报销单ID]"),
              (QStringList{"2026-D01-000001|1", "2026-D01-000002|2"}));
}

TEST_F(SettlementVoucherTest, TheApprovalStartsByThePathOfTheDepartmentCategory)
{
    应收(张, "TC1", "202605", "150", true);
    struct 情形 {
        const char* 说明;
        // Statements run before the round to set up the path and the heads; an empty 消息 means that
        // no message may appear.
        QStringList 设置;
        QString 消息;
        QString 表头;      // 审批路径编号|报批日期|审批日期|审批环节序号|审批通过
        QStringList 审批;  // 部门代号|岗位代号|同意|审批环节序号
    };
    const QString noPath = "因未设置管理处的结账退款凭证的审批路径。\r\n\r\n默认采用直接审批通过。";
    const QString noHead = "未设置绿洲管理处的审批岗位，请核对。\r\n\r\n本退款凭证不能自动提交审批。";
    const QString head = "INSERT INTO [报销审批路径设置] ([审批路径代号], [本部门主管审批], [报销部门类别代号], [报销类别]) VALUES ('LJ1', 1, '01', '结账退款')";
    // The clock stands at 2026-12-17 09:30. A head whose post ended at 09:00 that day is already
    // out, and one starting on the 18th is not yet in. Approval by the head is step 0, while a
    // path of its own starts at step 1 whatever the order of its rows, and step 2 doesn't stand in
    // for a missing step 1. Codes are trimmed, so ' H2 ' is written as H2.
    const QList<情形> cases{
        {"no path: approved at once",
         {"INSERT INTO [报销审批路径设置] ([审批路径代号], [本部门主管审批], [报销部门类别代号], [报销类别]) VALUES ('X', 1, '01', '其他')"},
         noPath, "∅|2026-12-17|2026-12-17|∅|1", {}},
        {"head valid at server time",
         {head, "INSERT INTO [岗位信息new] ([岗位代号], [职能部门代号], [部门主管], [起始日期], [终止日期]) VALUES "
                "(' H2 ', 'D01', 1, '2020-01-01 00:00:00', NULL), ('H3', 'D01', 1, '2020-01-01 00:00:00', '2027-01-01 00:00:00')"},
         "", "LJ1|2026-12-17|∅|0|0", {"D01|H2|0|0"}},
        {"the only head ended",
         {head, "INSERT INTO [岗位信息new] ([岗位代号], [职能部门代号], [部门主管], [起始日期], [终止日期]) VALUES "
                "('H1', 'D01', 1, '2020-01-01 00:00:00', '2026-12-17 09:00:00')"},
         noHead, "∅|∅|∅|∅|∅", {}},
        {"the only head starts tomorrow",
         {head, "INSERT INTO [岗位信息new] ([岗位代号], [职能部门代号], [部门主管], [起始日期]) VALUES ('H1', 'D01', 1, '2026-12-18 00:00:00')"},
         noHead, "∅|∅|∅|∅|∅", {}},
        {"no head", {head}, noHead, "∅|∅|∅|∅|∅", {}},
        {"the path's first step",
         {"INSERT INTO [报销审批路径设置] ([ID], [审批路径代号], [本部门主管审批], [报销部门类别代号], [报销类别]) VALUES (5, 'LJ2', 0, '01', '结账退款')",
          "INSERT INTO [报销审批路径] ([报销审批ID], [审批环节序号], [部门代号], [岗位代号]) VALUES (5, '2', 'D09', 'G2'), (5, '1', ' D09 ', 'G1 ')"},
         "", "LJ2|2026-12-17|∅|1|0", {"D09|G1|0|1"}},
        {"a path without step 1",
         {"INSERT INTO [报销审批路径设置] ([ID], [审批路径代号], [本部门主管审批], [报销部门类别代号], [报销类别]) VALUES (6, 'LJ3', NULL, '01', '结账退款')",
          "INSERT INTO [报销审批路径] ([报销审批ID], [审批环节序号], [部门代号], [岗位代号]) VALUES (6, '2', 'D09', 'G2')"},
         "审批路径LJ3没有设置第1个审批环节，请核对。\r\n\r\n本退款凭证不能自动提交审批。", "∅|∅|∅|∅|∅", {}},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        for (const char* t : {"报销单表", "报销单审批", "报销审批路径设置", "报销审批路径"}) 执行(QString("DELETE FROM [%1]").arg(t));
        // P1 and P2 from SetUp are not heads and stay.
        执行("DELETE FROM [岗位信息new] WHERE [部门主管] = 1");
        执行("UPDATE [WYZJ] SET [退款凭证编号] = NULL, [ZJ_Jzrq] = NULL");
        执行("UPDATE [车位申请登记表] SET [结账日期] = NULL");
        for (const QString& sql : k.设置) 执行(sql);
        消息.消息列表.clear();
        auto& w = 结账(1);
        EXPECT_EQ(消息.文本(), k.消息.isEmpty() ? QStringList{} : QStringList{k.消息});
        if (!k.消息.isEmpty()) {
            EXPECT_EQ(消息.消息列表[0].图标, 0);
            EXPECT_EQ(消息.消息列表[0].标题, "");
        }
        const auto h = 读取首行("SELECT [审批路径编号], [报批日期], [审批日期], [审批环节序号], [审批通过], [报销日期], [报销类型], "
                                "[报销费用类别], [付款方式], [制单人], [报销人], [CzyDH], [updatedate], [部门类别编号] FROM [报销单表]");
        ASSERT_TRUE(h);
        QStringList head5;
        // Columns 1 and 2 are dates and are cut to the day; the others are compared as stored.
        for (int i = 0; i < 5; ++i)
            head5 << (h->isNull(i) ? "∅" : (i == 1 || i == 2) ? 取日期(h->value(i)).toString("yyyy-MM-dd") : h->value(i).toString());
        EXPECT_EQ(head5.join('|'), k.表头);
        EXPECT_EQ(取日期(h->value(5)), QDate(2026, 12, 17));
        // Column 12 is left out here because it is a time, checked on its own below.
        EXPECT_EQ((QStringList{h->value(6).toString(), h->value(7).toString(), h->value(8).toString(), h->value(9).toString(),
                               h->value(10).toString(), h->value(11).toString(), h->value(13).toString()}),
                  (QStringList{"非预算", "结账退款", "现金", "李明", "李明", "1001", "01"}));
        EXPECT_EQ(取时间(h->value(12)), QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
        EXPECT_EQ(表("SELECT [部门代号], [岗位代号], [同意], [审批环节序号] FROM [报销单审批]"), k.审批);
        EXPECT_EQ(步骤, (QList<int>{1, 2})) << "the voucher step done in every case";
        步骤.clear();
        w.Unload();
    }
}

TEST_F(SettlementVoucherTest, EachLineWithASummaryBecomesADetailAndAnAttachmentAndEveryRefundIsStamped)
{
    应收(张, "TC1", "202605", "150", true);
    应收(张, "TC1", "202606", "0", true);
    应收(张, "TC2", "202605", "20", true);
    应收(张, "TC3", "202607", "30.5", true);
    // Option1[0] turns the voucher type into 预算; without it the approval test gets 非预算.
    结账(1, [](CW结帐& w) { w.Option1[0]->setChecked(true); });
    const qint64 id = 读取值("SELECT [报销单ID] FROM [报销单表]").toLongLong();
    EXPECT_EQ(读取值("SELECT [报销类型] FROM [报销单表]").toString(), "预算");
    // Joining on 报销单明细ID shows that each attachment hangs on its own detail, as a detail without
    // one would drop out. The two TC1 months, 150 and 0, yield a single detail of 150.
    EXPECT_EQ(表("SELECT d.[报销单ID], d.[摘要], d.[科目代号], d.[金额], a.[附件类型], a.[项目], a.[金额], a.[附件数量] FROM [报销单明细] d "
                 "JOIN [报销附件] a ON a.[报销单明细ID] = d.[ID] ORDER BY d.[ID]"),
              (QStringList{QString::number(id) + "|结账退[1-101] 张(沪A1)的月租|6001|150|月租结账退款|月租|150|1",
                           QString::number(id) + "|结账退[1-101] 张(沪A1)的管理费|6002|20|管理费结账退款|管理费|20|1",
                           QString::number(id) + "|结账退[1-101] 张(沪A1)的洗车|6003|30.5|洗车结账退款|洗车|30.5|1"}));
    // DISTINCT leaves one row only if all attachments share the same operator and time.
    EXPECT_EQ(表("SELECT DISTINCT [CzyDH], [updatedate] FROM [报销附件]"), QStringList{"1001|2026-12-17 09:30:00"}) << "stamped as the header";
    EXPECT_EQ(表("SELECT [ZJ_CNY], [退款凭证编号] FROM [WYZJ] ORDER BY [ZJ_LX], [ZJ_CNY]"),
              (QStringList{"202605|2026-D01-000001", "202606|2026-D01-000001", "202605|2026-D01-000001", "202607|2026-D01-000001"}))
        << "amount 0 too";
}

TEST_F(SettlementVoucherTest, ALineWithAnAmountButNoSummaryOrARowStampedMeanwhileWritesNothing)
{
    应收(张, "TC1", "202605", "150", true);
    应收(张, "TC2", "202605", "20", true);
    struct 情形 {
        const char* 说明;
        std::function<void(CW结帐&)> 改动;
        QString 消息;
    };
    // Text1 and Text5 count from 0, so index 1 is the line the message calls 第2行. In the second
    // case the stamp arrives after the refunds were listed, so it can only be noticed at the time
    // of writing.
    const QList<情形> cases{
        {"an amount without a summary", [](CW结帐& w) { w.Text1[1]->clear(); }, "退款凭证第2行有金额但没有摘要，请填写摘要后再生成退款凭证！"},
        {"a row stamped by another desk",
         [this](CW结帐&) { ASSERT_TRUE(另一客户端({"UPDATE [WYZJ] SET [退款凭证编号] = '2026-D01-000009' WHERE [ZJ_LX] = 'TC2'"})); },
         "退款的应收已被其他用户改动或已生成退款凭证，请重新列出该登记后再结账！"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        消息.消息列表.clear();
        auto& w = 结账(1, k.改动);
        EXPECT_EQ(消息.文本(), QStringList{k.消息});
        EXPECT_EQ(步骤, (QList<int>{1, 1})) << "the wizard stays at the voucher";
        for (const char* t : {"报销单表", "报销单明细", "报销附件", "报销单审批"}) EXPECT_EQ(数(t), 0) << t;
        // The TC1 refund was free to be stamped, so a number found here would mean that half a
        // voucher had been kept.
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [退款凭证编号] = '2026-D01-000001'").toInt(), 0);
        步骤.clear();
        执行("UPDATE [WYZJ] SET [退款凭证编号] = NULL");
        w.Unload();
    }
    // A line with neither summary nor amount is skipped.
    结账(1, [](CW结帐& w) {
        // Unlike the refused case above, the amount is cleared along with the summary, which
        // leaves only the 150 line to write.
        w.Text1[1]->clear();
        w.Text5[1]->setText("0.00");
    });
    EXPECT_EQ(数("报销单明细"), 1);
}

TEST_F(SettlementVoucherTest, AFailureOnTheAttachmentLeavesNothingAndASecondPressWritesOneVoucher)
{
    应收(张, "TC1", "202605", "150", true);
    // SQLite's ABORT undoes just the failing statement and leaves the transaction open. The header
    // and the detail are gone afterwards only if the code rolls back the whole voucher.
    执行("CREATE TRIGGER [拒绝] BEFORE INSERT ON [报销附件] BEGIN SELECT RAISE(ABORT, '写入失败'); END");
    结账(4, {}, [this](frm结账步骤&, int press) {
        // Press 1 is the second one, so this runs after the first has failed; dropping the trigger
        // lets the same wizard succeed on its next try.
        if (press != 1) return;
        for (const char* t : {"报销单表", "报销单明细", "报销附件"}) EXPECT_EQ(数(t), 0) << t;
        EXPECT_TRUE(读取值("SELECT [退款凭证编号] FROM [WYZJ]").isNull());
        ASSERT_EQ(消息.消息列表.size(), 1);
        EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误(")) << 消息.消息列表[0].文本.toStdString();
        执行("DROP TRIGGER [拒绝]");
    });
    EXPECT_EQ(步骤, (QList<int>{1, 1, 2, 3})) << "voucher failed, voucher, clearing, end";
    EXPECT_EQ(数("报销单表"), 1);
    EXPECT_EQ(数("报销附件"), 1);
    // The settlement date comes from the date pickers, the refund date from the clock.
    EXPECT_EQ(表("SELECT [ZJ_Jzrq], [ZJ_TKRQ], [退款凭证编号] FROM [WYZJ]"),
              QStringList{"2026-05-10 00:00:00|2026-12-17 00:00:00|2026-D01-000001"});
}

TEST_F(SettlementVoucherTest, RowsAlreadyOnAVoucherAreLeftOutAndAllOfThemSkipTheStep)
{
    应收(张, "TC1", "202605", "150", true);
    const qint64 done = 应收(张, "TC2", "202605", "20", true);
    执行("UPDATE [WYZJ] SET [退款凭证编号] = '2026-D01-000003' WHERE [ZJ_ID] = ?", {done});
    结账(3);
    EXPECT_EQ(消息.文本().first(), "以下月份的退款已在退款凭证中，本次不再列入：\r\n202605（退款凭证2026-D01-000003）");
    // The new voucher gets 000001 although a refund carries 000003, because serials are counted in
    // 报销单表, which was empty. The clearing step still covers both refunds.
    EXPECT_EQ(数("报销单明细"), 1) << "the 月租 line only";
    EXPECT_EQ(表("SELECT [ZJ_LX], [退款凭证编号], [ZJ_TKRQ] IS NOT NULL FROM [WYZJ] ORDER BY [ZJ_LX]"),
              (QStringList{"TC1|2026-D01-000001|1", "TC2|2026-D01-000003|1"}));

    // The clearing is undone but the voucher numbers stay, so the second run finds nothing left to
    // put on a voucher and starts at step 2.
    执行("UPDATE [WYZJ] SET [ZJ_Jzrq] = NULL, [ZJ_TKRQ] = NULL");
    执行("UPDATE [车位申请登记表] SET [结账日期] = NULL");
    步骤.clear();
    窗体<CW结帐>().Unload();
    结账(2);
    EXPECT_EQ(步骤, (QList<int>{2, 3})) << "every refund on a voucher: straight to the clearing";
    EXPECT_EQ(数("报销单表"), 1) << "no second voucher";
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [ZJ_TKRQ] IS NOT NULL").toInt(), 2);
}

TEST_F(SettlementVoucherTest, ARegistrationSettledMeanwhileOrBeforeGetsNoVoucher)
{
    应收(张, "TC1", "202605", "150", true);
    struct 情形 {
        const char* 说明;
        bool 先已结账;  // settled before it was listed
    };
    for (const 情形& k : {情形{"settled by another desk while the wizard waits", false}, 情形{"settled before and settled again", true}}) {
        SCOPED_TRACE(k.说明);
        执行("UPDATE [车位申请登记表] SET [结账日期] = ?", {k.先已结账 ? QVariant("2026-04-30 00:00:00") : QVariant()});
        消息.消息列表.clear();
        步骤.clear();
        auto& w = 结账(1, {}, [this](frm结账步骤&, int) {
            // COALESCE sets a date in the first case but keeps 2026-04-30 in the second. There the
            // value is the same as when the registration was listed, and the voucher is refused
            // all the same.
            ASSERT_TRUE(另一客户端({"UPDATE [车位申请登记表] SET [结账日期] = COALESCE([结账日期], '2026-06-01 00:00:00')"}));
        });
        EXPECT_EQ(消息.文本(), QStringList{"该登记已被其他用户结账或删除，请重新列出该登记！"});
        EXPECT_EQ(步骤, (QList<int>{1, 1})) << "the wizard stays at the voucher";
        for (const char* t : {"报销单表", "报销单明细", "报销附件", "报销单审批"}) EXPECT_EQ(数(t), 0) << t;
        EXPECT_EQ(表("SELECT [ZJ_Jzrq], [退款凭证编号] FROM [WYZJ]"), QStringList{"∅|∅"});
        w.Unload();
    }
}

TEST_F(SettlementVoucherTest, AnAmountThatDoesNotReadAsMoneyIsRefusedNamingItsLine)
{
    应收(张, "TC1", "202605", "150", true);
    应收(张, "TC2", "202605", "20", true);
    // A letter O for a zero, a unit after the number, and an exponent, which a plain conversion to
    // double would read as 1000.
    for (const char* typed : {"2O.00", "20元", "1e3"}) {
        SCOPED_TRACE(typed);
        消息.消息列表.clear();
        auto& w = 结账(1, [typed](CW结帐& w) { w.Text5[1]->setText(QString::fromUtf8(typed)); });
        EXPECT_EQ(消息.文本(), QStringList{"退款凭证第2行的金额不是有效的金额，请改正后再结账！"});
        EXPECT_TRUE(步骤.isEmpty()) << "the wizard does not open";
        EXPECT_EQ(数("报销单表"), 0);
        w.Unload();
    }
}
