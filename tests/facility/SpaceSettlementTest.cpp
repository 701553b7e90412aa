/*
 * Drives the parking space window through its controls and checks in the database how a leaving
 * holder's receivables are settled. The fixture stores one space, one ownership period and eight
 * receivables, and 开始结账 brings the window to the settlement panel. From there the order matters:
 * set the adjustment date, click Command16 to label the rows, then Command17 to carry the labels
 * out, because a changed date or changed rows void them. Results are read back from [WYZJ] and
 * [车位产权] as well as from the grids. Further tests cover saving one space, a uniform rate and the
 * panel's layout.
 */
#include "common/Money.h"
#include "tests/facility/SpaceFixture.h"

namespace {
QStringList 应收()
{
    QStringList out;
    // The order puts TC1 before WY01 and sorts each by month, so whole lists can be compared by
    // position. The columns are month, item, settlement date, adjustment date and refund date.
    for (const auto& r : 读取行("SELECT [ZJ_CNY], [ZJ_LX], [ZJ_Jzrq], [ZJ_TZRQ], [ZJ_TKRQ] FROM [WYZJ] ORDER BY [ZJ_LX], [ZJ_CNY]")) {
        QStringList cells;
        // NULL becomes "-". The c > 1 test limits date formatting to the three date columns, so a
        // month such as 202609 stays as stored even if it could be read as a date.
        for (int c = 0; c < 5; ++c) cells << (r.value(c).isNull() ? "-" : 取日期(r.value(c)).isValid() && c > 1 ? 取日期(r.value(c)).toString("yyyyMMdd") : r.value(c).toString());
        out << cells.join(' ');
    }
    return out;
}
}  // namespace

// Space 003 of garage A, holder 王芳 with receivables around December 2026 (the test clock's month).
class SpaceSettlementTest : public SpaceSettingTest {
protected:
    qint64 空间 = 0, 王芳 = 0;
    void SetUp() override
    {
        SpaceSettingTest::SetUp();
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC1', '月租', '停车收费'), ('WY01', '物业费', '物业收费')");
        空间 = 车位("A", "003", "红类");
        // The period needs the space's ID, and the space can point back at its holder only once
        // the period has an ID, hence insert, insert, update.
        王芳 = 插入取标识("INSERT INTO [车位产权] ([车位ID], [产权人], [购买时间], [收费项目], [费用]) VALUES (?, '王芳', '2024-01-01', 'TC1', 80)",
                          {空间});
        执行("UPDATE [车位说明表] SET [产权人ID] = ? WHERE [ID] = ?", {王芳, 空间});
        写应收();
    }
    // The receivables hang on the ID of the [车位产权] row, not on the space. Against a settlement in
    // 202612 they cover a closed month, a paid and an unpaid earlier month, two paid rows in the
    // settlement month and three unpaid later months.
    void 写应收()
    {
        const struct { const char* item; const char* month; int amount; QVariant paid, settled; } rows[] = {
            {"TC1", "202609", 80, "2026-09-02", "2026-09-30"}, {"TC1", "202610", 80, "2026-10-08", 空值},
            {"TC1", "202611", 80, 空值, 空值},                 {"TC1", "202612", 80, "2026-12-03", 空值},
            {"TC1", "202701", 80, 空值, 空值},                 {"TC1", "202702", 80, 空值, 空值},
            {"TC1", "202703", 80, 空值, 空值},                 {"WY01", "202612", 150, "2026-12-01", 空值},
        };
        for (const auto& r : rows)
            执行("INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [ZJ_Jzrq]) VALUES (?, ?, ?, ?, ?, ?)",
                 {王芳, r.item, r.month, r.amount, r.paid, r.settled});
    }

    // Opens the panel on space 003 and agrees to settle its holder.
    CW车位设置New& 开始结账()
    {
        auto& w = 打开车库(0);
        点击格(*w.MSFlexGrid1, 0, 2);
        点击(w.Command9);
        // The answer has to be queued before the click that asks. The messages are cleared
        // afterwards so that a test sees just those its own clicks cause.
        消息.应答 = {vbYes};
        点击(w.Command8);
        消息.消息列表.clear();
        return w;
    }
    // Gives month and label per data row, such as "202611 补收". Row 0 holds the headings and is
    // skipped. A row without a label keeps its trailing blank, as in "202610 ", and the tests use
    // that to see that labels are gone.
    static QStringList 处理(const CW车位设置New& w)
    {
        QStringList out;
        for (int r = 1; r < w.MSFlexGrid4->Rows(); ++r) out << w.MSFlexGrid4->TextMatrix(r, 2) + ' ' + w.MSFlexGrid4->TextMatrix(r, 5);
        return out;
    }
};

TEST_F(SpaceSettlementTest, TheReceivablesAreLabelledAgainstTheSettlementAndAdjustmentMonths)
{
    auto& w = 开始结账();
    ASSERT_TRUE(w.Picture7->isVisible());
    EXPECT_TRUE(w.Command16->isVisible());
    EXPECT_FALSE(w.Command17->isEnabled());
    EXPECT_EQ(w.Text12->text(), "2026-12-17");
    EXPECT_EQ(w.Label1[15]->text(), "产权人：王芳");
    EXPECT_EQ(w.MSFlexGrid4->Rows(), 9) << "every item, closed rows too";
    EXPECT_EQ(行文本(*w.MSFlexGrid4, 1), (QStringList{"1", "月租", "202609", "80.00", "2026-09-02", "Ok"}));

    w.DTPicker1->setDate(QDate(2027, 2, 10));
    点击(w.Command16);
    // Months are compared with settlement month 202612 and adjustment month 202702. Earlier months
    // are 不变 when paid and 补收 when not, paid rows of the settlement month are 退款, unpaid later
    // months up to 202702 are 调整, and 202703 beyond that is 删除. 202609 already has a settlement
    // date and stays Ok.
    EXPECT_EQ(处理(w), (QStringList{"202609 Ok", "202610 不变", "202611 补收", "202612 退款", "202701 调整", "202702 调整", "202703 删除",
                                   "202612 退款"}));
    // Back-charge 80 for 202611, refund 80 + 150 = 230 for the two rows of 202612, balance 80 -
    // 230 = -150.
    EXPECT_EQ((QStringList{w.Text11[0]->text(), w.Text11[1]->text(), w.Text11[2]->text()}), (QStringList{"80.00", "230.00", "-150.00"}))
        << "more refunded than back-charged";
    EXPECT_TRUE(w.Command17->isEnabled());

    // Moving the date empties labels and totals and disables Command17, so labels worked out for
    // another month cannot be confirmed. Ok survives because it stems from the stored settlement
    // date.
    w.DTPicker1->setDate(QDate(2026, 10, 1));
    EXPECT_FALSE(w.Command17->isEnabled()) << "a date changed after labelling";
    EXPECT_EQ(处理(w).first(), "202609 Ok");
    EXPECT_EQ(处理(w)[1], "202610 ") << "the labels go";
    EXPECT_EQ(w.Text11[0]->text(), "");
    点击(w.Command16);
    // Entries 4 to 6 are the three months of 2027. With the adjustment in 202610, none of them
    // lies between settlement and adjustment, so they fall to 删除.
    EXPECT_EQ(处理(w).mid(4, 3), (QStringList{"202701 删除", "202702 删除", "202703 删除"})) << "an adjustment before the settlement: no 调整";

    w.Text12->setText("2026-13-01");
    点击(w.Command16);
    EXPECT_EQ(消息.文本().last(), "结账日期非法！");
}

TEST_F(SpaceSettlementTest, ABackChargeStopsTheConfirmationUnlessNotClearingIsTicked)
{
    auto& w = 开始结账();
    const QStringList before = 应收();
    w.DTPicker1->setDate(QDate(2027, 2, 10));
    点击(w.Command16);
    点击(w.Command17);
    EXPECT_EQ(消息.文本().last(), "有要补收的账单，请先到收费窗口进行收款，暂时不能结账！");
    EXPECT_FALSE(w.Command16->isVisible());
    EXPECT_FALSE(w.Command17->isVisible());
    EXPECT_EQ(应收(), before);
    EXPECT_TRUE(读取值("SELECT [结账日期] FROM [车位产权]").isNull());

    w.Check6->setChecked(true);
    点击(w.Command16);
    点击(w.Command17);
    // The tick also narrows what the confirmation does: of eight rows 202703 is gone, and the
    // other seven carry the dates they had, even those labelled 退款.
    EXPECT_EQ(应收(), (QStringList{"202609 TC1 20260930 - -", "202610 TC1 - - -", "202611 TC1 - - -", "202612 TC1 - - -",
                                 "202701 TC1 - - -", "202702 TC1 - - -", "202612 WY01 - - -"}))
        << "补收, 调整 and 退款 untouched, 删除 deleted";
    EXPECT_EQ(取日期(读取值("SELECT [结账日期] FROM [车位产权]")), QDate(2026, 12, 17)) << "the period is stamped all the same";
}

TEST_F(SpaceSettlementTest, ConfirmingClosesRefundsAndDeletesThenWaitsForTheNewHolder)
{
    // Paying 202611 turns its label from 补收 to 不变, so no back-charge blocks the confirmation and
    // Check6 can stay unticked. It is done before the panel opens, so the labels are worked out
    // from the paid state.
    执行("UPDATE [WYZJ] SET [ZJ_SKRQ] = '2026-11-05' WHERE [ZJ_CNY] = '202611'");
    auto& w = 开始结账();
    w.DTPicker1->setDate(QDate(2027, 2, 10));
    点击(w.Command16);
    点击(w.Command17);
    // Refunded rows get three dates: settled 20261217, adjusted 20270210, refunded 20261217.
    // Adjusted rows get the first two, unchanged rows none, and 202703 is deleted.
    EXPECT_EQ(应收(), (QStringList{"202609 TC1 20260930 - -", "202610 TC1 - - -", "202611 TC1 - - -", "202612 TC1 20261217 20270210 20261217",
                                 "202701 TC1 20261217 20270210 -", "202702 TC1 20261217 20270210 -", "202612 WY01 20261217 20270210 20261217"}));
    EXPECT_EQ(取日期(读取值("SELECT [结账日期] FROM [车位产权]")), QDate(2026, 12, 17));
    EXPECT_EQ(消息.文本().last(), "车位编号【003】\n产 权 人【王芳】\n已结账完毕，请去选择新产权人！");
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 9), "2026-12-17");
    // After a completed settlement Command8 reads 取消 in place of 新产权人, and the holder's fields are
    // emptied for the next one. After a failure the old caption stays.
    EXPECT_EQ(w.Command8->text(), "取消");
    for (QLineEdit* t : {w.Text4, w.Text5, w.Text12, w.Text6, w.Text7, w.Text8}) EXPECT_EQ(t->text(), "") << t->objectName().toStdString();
    EXPECT_FALSE(w.Command1[1]->isEnabled());
    EXPECT_FALSE(w.Picture7->isVisible());
}

TEST_F(SpaceSettlementTest, AFailureInTheMiddleChangesNothingAndCancellingWritesNothing)
{
    执行("UPDATE [WYZJ] SET [ZJ_SKRQ] = '2026-11-05' WHERE [ZJ_CNY] = '202611'");
    const QStringList before = 应收();
    auto& w = 开始结账();
    w.DTPicker1->setDate(QDate(2027, 2, 10));
    点击(w.Command16);
    // The trigger makes the stamp on the period fail after the labels are set. RAISE(ABORT) takes
    // back just the failing statement, so unchanged receivables afterwards mean that the
    // settlement's other writes were undone with it or had not been made yet.
    执行("CREATE TRIGGER [拒] BEFORE UPDATE ON [车位产权] BEGIN SELECT RAISE(ABORT, '盖章失败'); END");
    点击(w.Command17);
    ASSERT_FALSE(消息.消息列表.isEmpty());
    EXPECT_TRUE(消息.文本().last().contains("盖章失败")) << 消息.文本().last().toStdString();
    EXPECT_EQ(应收(), before) << "no receivable is changed or deleted without the stamp";
    EXPECT_TRUE(w.Picture7->isVisible());
    EXPECT_FALSE(w.Command17->isEnabled());
    EXPECT_EQ(w.Command8->text(), "新产权人");

    点击(w.Command20);
    EXPECT_FALSE(w.Picture7->isVisible());
    EXPECT_FALSE(w.Command16->isVisible());
    EXPECT_EQ(应收(), before);
}

TEST_F(SpaceSettlementTest, SavingASpaceAloneInsertsOnceThenUpdates)
{
    auto& w = 打开车库(0);
    执行("INSERT INTO [车型] ([车型]) VALUES ('轿车')");
    点击格(*w.MSFlexGrid1, 0, 4);
    点击(w.Command9);
    const struct { std::function<void()> spoil; const char* message; } checks[] = {
        {[&] { w.Text1[0]->clear(); }, "请输入车位编号"},
        {[&] { w.Combo2->setEditText(""); }, "请输入车型"},
        {[&] { w.ImageCombo1->setEditText(""); }, "请输入产权类别"},
    };
    for (const auto& c : checks) {
        // All three fields are made valid again on each pass and one is then spoiled, so the
        // message can come from that field alone.
        w.Text1[0]->setText("005");
        w.Combo2->setEditText("轿车");
        w.ImageCombo1->setEditText("红类");
        c.spoil();
        消息.消息列表.clear();
        点击(w.Command19);
        ASSERT_EQ(消息.消息列表.size(), 1);
        EXPECT_EQ(消息.消息列表[0].文本, QString::fromUtf8(c.message));
        EXPECT_EQ(消息.消息列表[0].图标, 0);
        EXPECT_EQ(消息.消息列表[0].标题, 程序名);
    }
    // The one row is 003 from SetUp; the three refused saves added none.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表]").toInt(), 1);
    w.Text1[0]->setText("005");
    w.Combo2->setEditText("轿车");
    w.ImageCombo1->setEditText("红类");
    // Command19 leaves this rate out: the stored 收费标准 is zero below although the field says 99.
    w.Text1[3]->setText("99");
    点击(w.Command19);
    const auto row = 读取首行("SELECT * FROM [车位说明表] WHERE [车位编号] = '005'");
    ASSERT_TRUE(row);
    EXPECT_EQ((QStringList{row->value("管理处").toString(), row->value("车库编号").toString(), row->value("车型").toString(),
                           row->value("产权类别").toString(), row->value("Sc").toString(), row->value("CZY_ID").toString()}),
              (QStringList{"01", "A", "轿车", "红类", "0", "1001"}));
    EXPECT_EQ(金额::从数据库(row->value("收费标准")), 金额{}) << "no rate";
    EXPECT_TRUE(row->value("产权人").isNull()) << "no holder column";
    // The window takes the new ID into both the selection and slot 4 of the map. The next save
    // therefore meets an existing space, and the count stays at one.
    EXPECT_EQ(w.所选车位.车位ID, row->value("ID").toLongLong());
    EXPECT_EQ(w.车位图记录表.value(4).ID, row->value("ID").toLongLong());
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 4), "005");
    EXPECT_EQ(w.MSFlexGrid1->CellBackColor(0, 4), w.Picture4->palette().color(QPalette::Window)) << "painted in the category's colour";

    w.Text1[2]->setText("新名");
    点击(w.Command19);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表] WHERE [车位编号] = '005'").toInt(), 1);
    EXPECT_EQ(读取值("SELECT [车位名称] FROM [车位说明表] WHERE [车位编号] = '005'").toString(), "新名");
}

TEST_F(SpaceSettlementTest, TheUniformRateReachesEveryDrawnSpaceOnly)
{
    const qint64 off = 车位("A", "099", 空值);  // off the map
    auto& w = 打开车库(0);
    点击格(*w.MSFlexGrid1, 0, 4);
    点击(w.Command9);
    w.Text1[0]->setText("005");
    w.Combo2->setEditText("轿车");
    w.ImageCombo1->setEditText("红类");
    点击(w.Command19);  // a space inserted since the drawing
    消息.消息列表.clear();

    w.Text1[3]->clear();
    点击(w.Command6);
    EXPECT_EQ(消息.文本(), QStringList{"请输入停车费收费标准！"});

    w.Text1[3]->setText("120.50");
    消息.应答 = {vbNo};
    点击(w.Command6);
    // The question shows the parsed amount and not the typed text, so 120.50 loses its last zero.
    EXPECT_EQ(消息.文本().last(), "您确定要全车库统一收费标准为【120.5】吗？");
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表] WHERE [收费标准] <> 0").toInt(), 0);

    // The queued No has been used up. A click without a queued answer is accepted, as the
    // completion message shows.
    点击(w.Command6);
    EXPECT_EQ(消息.文本().last(), "收费标准统一设置完成！");
    // 005 was saved after the map was drawn, so a count of 2 shows that the rate follows the map
    // as it stands now. 099 has no cell and keeps zero.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表] WHERE [收费标准] = 120.5").toInt(), 2) << "003 and the new 005";
    EXPECT_EQ(金额::从数据库(读取值("SELECT [收费标准] FROM [车位说明表] WHERE [ID] = ?", {off})), 金额{});
    EXPECT_TRUE(读取值("SELECT [updatedate] FROM [车位说明表] WHERE [车位编号] = '003'").isNull()) << "no stamp";
}

TEST_F(SpaceSettlementTest, TheTotalsAddTheAmountsAsStoredNotAsShown)
{
    执行("UPDATE [WYZJ] SET [ZJ_JE] = 80.1249 WHERE [ZJ_LX] = 'TC1'");
    执行("UPDATE [WYZJ] SET [ZJ_JE] = 150.0049 WHERE [ZJ_LX] = 'WY01'");
    auto& w = 开始结账();
    EXPECT_EQ(w.MSFlexGrid4->TextMatrix(4, 3), "80.12");
    w.DTPicker1->setDate(QDate(2027, 2, 10));
    点击(w.Command16);
    // Refunds add up to 230.1298, shown as 230.13, where rounded parts would give 230.12. The
    // balance is also taken before rounding: 80.1249 - 230.1298 = -150.0049 shows as -150.00, not
    // the -150.01 that the two shown totals would give.
    EXPECT_EQ((QStringList{w.Text11[0]->text(), w.Text11[1]->text(), w.Text11[2]->text()}), (QStringList{"80.12", "230.13", "-150.00"}))
        << "80.1249 + 150.0049 refunded, not 80.12 + 150.00";
}

// Each case changes one thing between labelling and confirming. The change to 80.0001 shows that
// amounts are compared as stored, since both read 80.00 in the grid. The month billed since had no
// label at all and still stops the settlement, so checking the labelled rows alone would not be
// enough.
TEST_F(SpaceSettlementTest, AReceivableChangedAfterLabellingStopsTheWholeSettlementNamingIt)
{
    // Labelled with 202611 paid and the adjustment in February: 202612 TC1 and WY01 退款, 202701
    // and 202702 调整, 202703 删除; nothing to back-charge.
    const struct { const char* what; QString statement; QString message; } cases[] = {
        {"a 删除 month paid", "UPDATE [WYZJ] SET [ZJ_SKRQ] = '2026-12-20 00:00:00' WHERE [ZJ_CNY] = '202703'",
         "应收【202703 月租】已被其他用户改动，请重新结账！"},
        {"a 删除 month deleted", "DELETE FROM [WYZJ] WHERE [ZJ_CNY] = '202703'", "应收【202703 月租】已被其他用户改动，请重新结账！"},
        {"a 删除 month's amount changed", "UPDATE [WYZJ] SET [ZJ_JE] = 90 WHERE [ZJ_CNY] = '202703'",
         "应收【202703 月租】已被其他用户改动，请重新结账！"},
        {"an 调整 month paid", "UPDATE [WYZJ] SET [ZJ_SKRQ] = '2026-12-20 00:00:00' WHERE [ZJ_CNY] = '202701'",
         "应收【202701 月租】已被其他用户改动，请重新结账！"},
        {"an 调整 month's amount changed", "UPDATE [WYZJ] SET [ZJ_JE] = 80.0001 WHERE [ZJ_CNY] = '202702'",
         "应收【202702 月租】已被其他用户改动，请重新结账！"},
        {"a 退款 month settled", "UPDATE [WYZJ] SET [ZJ_Jzrq] = '2026-12-20 00:00:00' WHERE [ZJ_LX] = 'WY01'",
         "应收【202612 物业费】已被其他用户改动，请重新结账！"},
        {"a 退款 month's amount changed", "UPDATE [WYZJ] SET [ZJ_JE] = 70 WHERE [ZJ_LX] = 'TC1' AND [ZJ_CNY] = '202612'",
         "应收【202612 月租】已被其他用户改动，请重新结账！"},
        {"a month billed since", "INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) SELECT [ID], 'TC1', '202704', 80 FROM [车位产权]",
         "应收【202704 月租】已被其他用户改动，请重新结账！"},
        {"the period settled", "UPDATE [车位产权] SET [结账日期] = '2026-12-01 00:00:00'", 记录已变文本},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so receivables, period date and payment are reset for
        // each. The deletion comes first because 写应收 adds rows without removing old ones.
        执行("DELETE FROM [WYZJ]");
        执行("UPDATE [车位产权] SET [结账日期] = NULL");
        写应收();
        执行("UPDATE [WYZJ] SET [ZJ_SKRQ] = '2026-11-05' WHERE [ZJ_CNY] = '202611'");
        auto& w = 开始结账();
        w.DTPicker1->setDate(QDate(2027, 2, 10));
        点击(w.Command16);
        ASSERT_TRUE(w.Command17->isEnabled());
        ASSERT_TRUE(另一客户端({c.statement}));
        // Taken after the other client's change, so equality later means that the confirmation
        // added nothing of its own.
        const QStringList theirs = 应收();
        消息.消息列表.clear();
        点击(w.Command17);
        ASSERT_EQ(消息.消息列表.size(), 1);
        EXPECT_EQ(消息.消息列表[0].文本, c.message);
        EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
        EXPECT_EQ(消息.消息列表[0].标题, "系统提示");
        EXPECT_EQ(应收(), theirs) << "nothing written";
        // In SQL a NULL date compared with <> is not a match, so an open period yields no row. The
        // date set by the last case is excluded, which leaves a stamp written by this window as
        // the one thing that could be found.
        EXPECT_TRUE(读取值("SELECT [结账日期] FROM [车位产权] WHERE [结账日期] <> '2026-12-01 00:00:00'").isNull());
        EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 9), "") << "the history still shows the period open";
        EXPECT_TRUE(w.Picture7->isVisible());
        for (const QString& row : 处理(w)) EXPECT_TRUE(row.endsWith(' ') || row.endsWith("Ok")) << "labels cleared: " << row.toStdString();
        // The list is read again after the refusal: seven rows after the deletion, nine after the
        // extra month, eight otherwise.
        EXPECT_EQ(w.MSFlexGrid4->Rows() - 1, theirs.size()) << "the list shows the receivables as they are now";
        for (QLineEdit* t : w.Text11) EXPECT_EQ(t->text(), "");
        EXPECT_FALSE(w.Command17->isEnabled());
        EXPECT_EQ(w.Command8->text(), "新产权人");
        w.Unload();
    }
}

TEST_F(SpaceSettlementTest, AnotherOfficeClosesTheSettlementAndItsConfirmationWantsAGarage)
{
    auto& w = 开始结账();
    w.DTPicker1->setDate(QDate(2027, 1, 10));
    w.Check6->setChecked(true);
    点击(w.Command16);
    ASSERT_TRUE(w.Command17->isEnabled());
    const QStringList before = 应收();
    选择(w.Combo1_0, 1);
    // The list type is spelled out because the controls have different classes and a plain braced
    // list would have no common type to deduce.
    for (QWidget* shown : std::initializer_list<QWidget*>{w.Picture7, w.Picture8, w.Command16, w.Command17})
        EXPECT_FALSE(shown->isVisible()) << shown->objectName().toStdString();
    消息.消息列表.clear();
    // The button is hidden by now, so its handler is called directly. Changing the office left no
    // garage chosen, and the handler stops at that before writing.
    w.Command17_Click();
    EXPECT_EQ(消息.文本(), QStringList{"请先选择车库"});
    EXPECT_EQ(应收(), before);
    EXPECT_TRUE(读取值("SELECT [结账日期] FROM [车位产权] WHERE [ID] = ?", {王芳}).isNull());
}

TEST_F(SpaceSettlementTest, TheSettlementButtonsMoveNeitherTheFieldsNorTheHistory)
{
    auto& w = 打开车库(0);
    for (const QSize size : {QSize(1600, 900), QSize(800, 500)}) {
        // A maximised frame would not follow the new size, so it is restored first. Events are
        // processed before measuring to let the new layout take effect.
        w.parentWidget()->showNormal();
        w.resize(size);
        QApplication::processEvents();
        点击格(*w.MSFlexGrid1, 0, 2);
        点击(w.Command9);
        QApplication::processEvents();
        // Positions are mapped into Picture8, so they do not depend on where the window stands.
        // They are taken before the settlement opens, while it is open and after Command20 closes
        // it.
        const auto places = [&] {
            QList<QRect> out;
            for (const QWidget* c : std::initializer_list<const QWidget*>{w.Text1[0], w.Text6, w.Text12, w.DTPicker1, w.MSFlexGrid3, w.Command8, w.Command2})
                out << QRect(c->mapTo(w.Picture8, QPoint(0, 0)), c->size());
            return out;
        };
        const QList<QRect> before = places();
        消息.应答 = {vbYes};
        点击(w.Command8);
        QApplication::processEvents();
        ASSERT_TRUE(w.Command17->isVisible()) << size.width();
        EXPECT_EQ(places(), before) << size.width();
        点击(w.Command20);
        QApplication::processEvents();
        EXPECT_EQ(places(), before) << size.width();
    }
}
