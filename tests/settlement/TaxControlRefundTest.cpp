// The refund dialog offscreen: its loading and the recording of a red-letter refund, all or
// nothing.
#include "settlement/frm税控发票退票处理.h"
#include "tests/settlement/TaxControlFixture.h"
#include "tests/support/UserActions.h"

namespace {
// Holds the three columns a refund writes. A default value stands for an untouched invoice,
// because NULL columns are read as empty texts and an invalid date.
struct 票据状态 {
    QString 作废原因;
    QDate 作废日期;
    QString 作废人;
    bool operator==(const 票据状态&) const = default;
};
// The row is used without a check, so the ID must belong to an existing invoice.
票据状态 状态(qint64 id)
{
    const auto r = 读取首行("SELECT [作废原因], [作废日期], [作废人] FROM [票据] WHERE [ID] = ?", {id});
    return {取文本(r->value(0)), 取日期(r->value(1)), 取文本(r->value(2))};
}
}  // namespace

class TaxControlRefundTest : public 税控测试 {
protected:
    // Adds the program row with a login and one refund step, without which loading the dialog
    // would show a message and upset the exact message lists below.
    void SetUp() override
    {
        税控测试::SetUp();
        税控机();
    }
    // The test for a loaded window comes first, since fetching the dialog would otherwise create
    // one just to close it.
    void TearDown() override
    {
        if (窗体已加载<frm税控发票退票处理>()) 窗体<frm税控发票退票处理>().close();
        税控测试::TearDown();
    }
    // The refund of 00000101 of SK-A (450.00), its negative number 00000201 of LD-1 chosen.
    frm税控发票退票处理& 打开()
    {
        frm税控发票退票处理& d = 窗体<frm税控发票退票处理>();
        // The 11 is the row ID of 00000101; text and ID have to name the same invoice, as
        // recording uses them together.
        d.预填({QStringLiteral("票据打印"), QStringLiteral("00000101"), QStringLiteral("SK-A"), QStringLiteral("打印内容有误"), 11,
                *金额::解析(QStringLiteral("450.00"))});
        d.show();
        // Entry 2 is LD-1, after D01's own SK-A and SK-B. Its single free number 00000201 is then
        // chosen by itself.
        选择(d.Combo1, 2);
        d.Frame2->setEnabled(true);  // as after a run the user confirmed
        return d;
    }
    // Counts the whole table, to which the fixture adds nothing, so 0 means that no line was
    // recorded.
    int 行数() { return 读取值("SELECT COUNT(*) FROM [票据开票数据]").toInt(); }
};

TEST_F(TaxControlRefundTest, LoadingListsTheBooksWithNoneChosenAndTheSecondStepClosed)
{
    // Fetched directly, because 打开 would already pick a book and enable the second step, the very
    // things checked here.
    frm税控发票退票处理& d = 窗体<frm税控发票退票处理>();
    d.show();
    EXPECT_TRUE(消息.消息列表.isEmpty());
    EXPECT_EQ(d.Combo1->count(), 4);
    EXPECT_EQ(d.Combo1->currentIndex(), -1);
    EXPECT_EQ(d.Combo2->count(), 0);
    EXPECT_FALSE(d.Frame2->isEnabled());
    EXPECT_TRUE(d.Command1->isEnabled());
    EXPECT_TRUE(d.Command3->isEnabled());
    EXPECT_EQ(d.配置().退票步骤[0].X, QStringLiteral("2"));
    EXPECT_EQ(d.配置().打印步骤.size(), 1) << "the refund dialog reads its own script only";
    EXPECT_EQ(d.配置().打印步骤[0], 税控操作步骤{});

    选择(d.Combo1, 0);
    EXPECT_EQ(d.Combo2->count(), 2);
    EXPECT_EQ(d.Combo2->currentIndex(), 0);
    // The IDs are sorted before comparing, so this test fixes which numbers are offered but not
    // their order.
    QList<qint64> ids{d.Combo2->itemData(0).toLongLong(), d.Combo2->itemData(1).toLongLong()};
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{11, 13}));
}

TEST_F(TaxControlRefundTest, RecordingVoidsBothInvoicesAndAddsALineForEach)
{
    frm税控发票退票处理& d = 打开();
    ASSERT_EQ(d.Combo2->currentText(), QStringLiteral("00000201"));
    d.Command2_Click();
    EXPECT_EQ(消息.文本(), (QStringList{"请确认打印出的负数发票的号码是否为：00000201?", "退票操作完成！"}));
    EXPECT_EQ(消息.消息列表[0].按钮, vbYesNo);
    // The dialog is closed by now but can still be read, since its deletion waits for the event
    // loop.
    EXPECT_TRUE(d.已记录退票);
    EXPECT_FALSE(窗体已加载<frm税控发票退票处理>());

    const 票据状态 voided{QStringLiteral("退票红冲"), QDate(2026, 12, 17), QStringLiteral("张敏")};
    EXPECT_EQ(状态(11), voided);
    EXPECT_EQ(状态(21), voided);
    // The other free number of SK-A must be left alone.
    EXPECT_EQ(状态(13), 票据状态{});
    // Ordering by invoice ID puts the original (11) before the negative one (21), matching the
    // expected rows below.
    const auto lines = 读取行("SELECT * FROM [票据开票数据] ORDER BY [票据ID]");
    ASSERT_EQ(lines.size(), 2);
    // The original's summary is the refund reason followed by 作废; the negative invoice's is 退 and
    // the original's number.
    const struct {
        const char* number;
        const char* book;
        qint64 id;
        const char* summary;
    } expected[] = {{"00000101", "SK-A", 11, "打印内容有误 作废"}, {"00000201", "LD-1", 21, "退 00000101"}};
    for (int i = 0; i < 2; ++i) {
        const QSqlRecord& r = lines[i];
        EXPECT_EQ(取文本(r.value("票据编号")), QString::fromUtf8(expected[i].number));
        EXPECT_EQ(取文本(r.value("入库单编号")), QString::fromUtf8(expected[i].book));
        EXPECT_EQ(r.value("票据ID").toLongLong(), expected[i].id);
        EXPECT_EQ(取文本(r.value("摘要")), QString::fromUtf8(expected[i].summary));
        EXPECT_EQ(金额::从数据库(r.value("金额")), *金额::解析(QStringLiteral("450.00"))) << "both lines keep the positive amount";
        for (const char* other : {"项目", "单位", "数量", "单价", "税率", "税额", "科目代号", "收费项目代号", "应税科目", "不含税单价",
                                  "不含税金额", "非日常"})
            EXPECT_TRUE(r.value(other).isNull()) << other;
    }
}

TEST_F(TaxControlRefundTest, NoToTheNumberQuestionOrATypedNumberRecordsNothing)
{
    frm税控发票退票处理& d = 打开();
    // One No is enough: the second attempt stops at the typed number, which is not a pick, before
    // any question is asked.
    消息.应答 = {vbNo};
    d.Command2_Click();
    改为(d.Combo2->lineEdit(), QStringLiteral("00000201"));
    d.Command2_Click();
    EXPECT_EQ(消息.文本(), (QStringList{"请确认打印出的负数发票的号码是否为：00000201?", "请选择负数发票号码"}));
    EXPECT_FALSE(d.已记录退票);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(状态(11), 票据状态{});
    EXPECT_EQ(状态(21), 票据状态{});
    EXPECT_EQ(行数(), 0);
}

TEST_F(TaxControlRefundTest, ARefusedOrFailedRecordingWritesNothing)
{
    // Two cases change an invoice while the question is open; the third lets the database refuse a
    // write. A case without an expected text gets the database's own error, of which only the
    // start and end are compared.
    const struct {
        const char* why;
        QStringList meanwhile;  // run by another client while the number question is open
        const char* trigger;
        const char* message;
    } cases[] = {
        {"negative number issued meanwhile", {"UPDATE [票据] SET [开票日期] = '2026-12-17 09:00:00' WHERE [ID] = 21"}, nullptr,
         "负数发票号码 00000201（LD-1）已被使用或作废，未做退票。票据编号 00000201（LD-1）未记录，如已经打印好发票，请把该票据做作废处理"},
        {"printed invoice voided meanwhile", {"UPDATE [票据] SET [作废日期] = '2026-12-17 09:00:00' WHERE [ID] = 11"}, nullptr,
         "原发票号码 00000101（SK-A）已作废或不存在，未做退票。票据编号 00000201（LD-1）未记录，如已经打印好发票，请把该票据做作废处理"},
        {"the fourth statement fails", {},
         "CREATE TRIGGER [拒绝] BEFORE INSERT ON [票据开票数据] WHEN NEW.[摘要] LIKE '退 %' BEGIN SELECT RAISE(ABORT, '写入被拒绝'); END",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Undoes what the previous case did to either invoice, so that 00000201 is free again when
        // the dialog loads.
        执行("UPDATE [票据] SET [开票日期] = NULL, [作废日期] = NULL WHERE [ID] IN (11, 21)");
        // The trigger refuses only a summary beginning with 退 and a blank. The original's line,
        // 打印内容有误 作废, gets through, so the failure comes after earlier writes that must be taken
        // back.
        if (c.trigger) 执行(QString::fromUtf8(c.trigger));
        消息.消息列表.clear();
        frm税控发票退票处理& d = 打开();
        // Set after opening, so the dialog still lists the number as free and the change falls
        // between the question and the recording.
        if (!c.meanwhile.isEmpty()) 提问时另一客户端(c.meanwhile);
        d.Command2_Click();
        ASSERT_EQ(消息.消息列表.size(), 2);
        if (c.message) EXPECT_EQ(消息.消息列表[1].文本, QString::fromUtf8(c.message));
        else {
            EXPECT_TRUE(消息.消息列表[1].文本.startsWith(QStringLiteral("出现错误("))) << 消息.消息列表[1].文本.toStdString();
            EXPECT_TRUE(消息.消息列表[1].文本.endsWith(QStringLiteral("。票据编号 00000201（LD-1）未记录，如已经打印好发票，请把该票据做作废处理")));
        }
        EXPECT_FALSE(d.已记录退票);
        EXPECT_TRUE(d.isVisible());
        // Only the reason is compared, because the cases themselves set dates on these invoices.
        EXPECT_EQ(状态(11).作废原因, QString());
        EXPECT_EQ(状态(21).作废原因, QString());
        EXPECT_EQ(行数(), 0);
        // Closes the dialog that stayed open after the failure, so that the next case starts with
        // a new one.
        d.Command3_Click();
        if (c.trigger) 执行("DROP TRIGGER [拒绝]");
    }
}
