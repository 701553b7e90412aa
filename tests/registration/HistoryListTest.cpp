/*
 * Drives the parking window by clicks and checks the lists it fills from the database. One fixture
 * covers the two grids in the registration panel, the history of a space and the receivables of a
 * registration. The other covers the list of a garage's registrations with its amount filter, its
 * red cancelled rows and its export to a workbook. Registrations and fees are written before the
 * window opens, and the grids are then compared as text. Message boxes are recorded in 消息, so a
 * test that expects silence asserts that its list is empty.
 */
#include "common/frmToExcel.h"
#include "tests/registration/RegistrationFixture.h"
#include "tests/support/WorkbookReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// CellForeColor is compared exactly, so this has to be the very shade the window paints; a red of
// 255 would not match.
const QColor 红(250, 0, 0);

// Turns each row below the fixed ones into one string, so a whole grid compares with a string
// list. An empty cell leaves nothing between two bars, and a grid with just its heading gives an
// empty list.
QStringList 各行(const FlexGrid& g, int last = -1)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << 行文本(g, r, last).join('|');
    return out;
}

// Sets columns of a registration, every one bound.
void 改登记(qint64 id, const QString& assignments, const QVariantList& values)
{
    // The assignments are spliced into the statement as text, while values fill their question
    // marks in order and id fills the last one. The number of values must therefore equal the
    // number of question marks in assignments; literals such as NULL go in with an empty list.
    执行("UPDATE [车位申请登记表] SET " + assignments + " WHERE [登记ID] = ?", QVariantList(values) << id);
}
}  // namespace

// ---- the space's history and the registration's receivables ----

class SpaceHistoryTest : public 登记测试 {
protected:
    // The spaces become the map cells (0, 0) and (0, 1). The tests put their registrations on 001
    // and leave 002 free, so a click on the second cell opens the panel for a space never let.
    void SetUp() override
    {
        登记测试::SetUp();
        车位("001");
        车位("002");
    }
    // Clicks the cell and opens the registration panel from it.
    static void 打开面板(CW定期车位登记& w, int r, int c)
    {
        // The click comes first because Command6 opens the panel for the cell selected in the map.
        // A failed ASSERT returns from this helper and not from the test that called it.
        点击格(*w.MSFlexGrid2, r, c);
        点击(w.Command6);
        ASSERT_TRUE(w.Picture3->isVisible());
    }
    // The map is disabled while the panel is open, so a test has to close the panel before it can
    // click another cell.
    static void 关闭面板(CW定期车位登记& w) { 点击(w.Command1[2]); }
    // Adds one receivable of 300 and returns its id. Arguments left out end up as blank cells in
    // the grid. The stored customer 付款人 differs from the owner names used here, so a list that
    // showed it instead of the owner would fail the comparison.
    static qint64 应收(qint64 登记ID, const QString& item, const QString& month, const QVariant& paid = QVariant(),
                       const QVariant& settled = QVariant(), const QVariant& payee = QVariant())
    {
        return 插入取标识("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [ZJ_Jzrq], [收款人], [客户编号]) "
                          "VALUES (?, ?, ?, 300, ?, ?, ?, '付款人')",
                          {登记ID, item, month, paid, settled, payee});
    }
};

// The registration made first, 赵, has the latest date, 2025-03-04, while the other two are moved
// back to 2023 and 2024. A list in the order of the ids would put 赵 first and fail.
TEST_F(SpaceHistoryTest, TheHistoryListsEveryRegistrationOfTheSpaceOldestFirstWithItsDates)
{
    const qint64 now = 登记("001", "赵");
    const qint64 cancelled = 登记(空值, "钱", "2024-02-01 00:00:00");
    // Forty characters make this address longer than the others, which the later check that column
    // 3 has grown depends on.
    改登记(cancelled, "[车位编号] = ?, [登记日期] = ?, [地址] = ?", {"001", "2023-01-05 00:00:00", QString(40, QChar(u'长'))});
    const qint64 settled = 登记(空值, "孙");
    改登记(settled, "[车位编号] = ?, [登记日期] = ?, [结账日期] = ?, [注销日期] = ?, [联系电话] = NULL",
           {"001", "2024-03-01 00:00:00", "2024-12-31 00:00:00", "2025-01-02 00:00:00"});
    // The same number in another garage and in another office.
    改登记(登记(空值, "他库"), "[车位编号] = '001', [车库编号] = 'B'", {});
    改登记(登记(空值, "他处"), "[车位编号] = '001', [管理处] = '02'", {});
    const qint64 loose = 登记(空值, "周");
    auto& w = 打开车库();
    const FlexGrid& g = *w.MSFlexGrid6;
    const int addressWidth = g.ColWidth(3);

    打开面板(w, 0, 0);
    // The columns are number, registration date, owner, address, plate, phone, settlement date,
    // cancellation date and the hidden last one. In the second row the phone was set to NULL,
    // hence the two bars in a row before 2024-12-31.
    EXPECT_EQ(各行(g), (QStringList{"1|2023-01-05|钱|" + QString(40, QChar(u'长')) + "|沪A1|139||2024-02-01|",
                                    "2|2024-03-01|孙|地址1|沪A1||2024-12-31|2025-01-02|",
                                    "3|2025-03-04|赵|地址1|沪A1|139|||"}));
    // Each row carries the id of its registration as row data, so a row can be traced back to its
    // record whatever the sort order.
    EXPECT_EQ((QList<qint64>{g.RowData(1), g.RowData(2), g.RowData(3)}), (QList<qint64>{cancelled, settled, now}));
    EXPECT_GT(g.ColWidth(3), addressWidth) << "a column grows to its longest text";
    EXPECT_EQ(g.ColWidth(8), 0) << "the last column stays hidden";

    // A click anywhere selects the whole row.
    点击格(*w.MSFlexGrid6, 2, 4);
    EXPECT_EQ((QList<int>{g.Row(), g.Col(), g.RowSel(), g.ColSel()}), (QList<int>{2, 0, 2, g.Cols() - 1}));

    关闭面板(w);
    打开面板(w, 0, 1);
    EXPECT_EQ(g.Rows(), 1) << "a space never registered";

    关闭面板(w);
    // The 25 numbered places in 10 columns fill rows 0 to 2, so a registration without a fixed
    // space starts at row 3. Its cell shows the registration id, as it has no space number.
    ASSERT_EQ(格(w, 3, 0), QString::number(loose) + "@紫");
    打开面板(w, 3, 0);
    EXPECT_EQ(g.Rows(), 1) << "a registration without a fixed space has no history";
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
}

TEST_F(SpaceHistoryTest, ANewRegistrationWithoutAFixedSpaceEmptiesBothLists)
{
    const qint64 now = 登记("001", "赵");
    收费(now, "TC1", 300);
    应收(now, "TC1", "202501");
    auto& w = 打开车库();
    打开面板(w, 0, 0);
    ASSERT_EQ(w.MSFlexGrid6->Rows(), 2);
    ASSERT_EQ(w.MSFlexGrid7->Rows(), 2);
    关闭面板(w);

    // Both grids held a heading and one row just before, so a count of 1 after this click shows
    // that the rows were removed, not that they were never loaded.
    点击(w.Command3);
    ASSERT_TRUE(w.Picture3->isVisible());
    EXPECT_EQ(w.MSFlexGrid6->Rows(), 1);
    EXPECT_EQ(w.MSFlexGrid7->Rows(), 1);
}

TEST_F(SpaceHistoryTest, TheReceivablesAreThoseOfTheItemsPaidNowOrderedByMonthThenItemUnderThePanelsOwnerName)
{
    const qint64 now = 登记("001", "赵");
    收费(now, "TC1", 300);
    收费(now, "TC2", 50);
    // The end date makes TC9 an item no longer paid. Its receivable for 202501 further down must
    // stay out of the list, even though it is still unpaid.
    收费(now, "TC9", 80, "2025-01-31 00:00:00");
    const qint64 other = 登记(空值, "钱");
    收费(other, "TC1", 300);
    应收(now, "TC2", "202502", "2025-02-10 00:00:00", 空值, "收款员");
    应收(now, "TC1", "202502");
    应收(now, "TC1", "202501", "2025-01-08 00:00:00", "2025-03-31 00:00:00", "收款员");
    应收(now, "TC9", "202501");  // an ended item, unpaid
    应收(other, "TC1", "202501");
    // This row holds the same id in CW_ID and leaves DJ_ID unset. It must not be listed, so the
    // receivables have to be matched through DJ_ID.
    执行("INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, 'TC1', '202501', 1)", {now});
    auto& w = 打开车库();
    点击格(*w.MSFlexGrid2, 0, 0);
    // The name is changed in the box and not saved. The list must show the changed text, which
    // proves that the owner column is taken from the panel and not from the database.
    w.Text1[2]->setText("赵（改）");
    点击(w.Command6);

    const FlexGrid& g = *w.MSFlexGrid7;
    // The three rows were inserted in exactly the opposite order. Month decides first, which puts
    // 202501 on top; within 202502 the item code decides, so TC1 (月租) comes before TC2 (管理费).
    EXPECT_EQ(各行(g), (QStringList{"1|赵（改）|月租|202501|300.00|2025-01-08|2025-03-31|收款员|",
                                    "2|赵（改）|月租|202502|300.00||||",
                                    "3|赵（改）|管理费|202502|300.00|2025-02-10||收款员|"}));
    EXPECT_EQ(g.ColAlignment(4), flexAlignRightCenter);

    // The tabs switch the two lists.
    const auto colour = [](const QWidget* tab) { return tab->palette().color(QPalette::WindowText); };
    EXPECT_TRUE(w.MSFlexGrid6->isVisible());
    // The chosen tab is dark and the other one light. Both labels are checked after the switch,
    // since a handler that coloured just the new tab would leave two dark ones.
    EXPECT_EQ(colour(w.Label7[0]), QColor(128, 0, 0));
    QTest::mouseClick(w.Label7[1], Qt::LeftButton);
    EXPECT_TRUE(g.isVisible());
    EXPECT_FALSE(w.MSFlexGrid6->isVisible());
    EXPECT_EQ(colour(w.Label7[1]), QColor(128, 0, 0));
    EXPECT_EQ(colour(w.Label7[0]), QColor(255, 128, 128));
    w.Label7_Click(2);
    EXPECT_TRUE(g.isVisible()) << "no such tab";
    QTest::mouseClick(w.Label7[0], Qt::LeftButton);
    EXPECT_TRUE(w.MSFlexGrid6->isVisible());
    EXPECT_FALSE(g.isVisible());

    // A new registration on the free space next to it has none.
    关闭面板(w);
    打开面板(w, 0, 1);
    EXPECT_EQ(w.MSFlexGrid7->Rows(), 1);
    EXPECT_EQ(colour(w.Label7[0]), QColor(128, 0, 0)) << "the panel opens on the history";
}

TEST_F(SpaceHistoryTest, ADatabaseErrorIsShownAndThePanelStaysUsable)
{
    const qint64 now = 登记("001", "赵");
    收费(now, "TC1", 300);
    // Renaming this table breaks the query for the receivables and leaves the tables of the map
    // and the history intact. That is why one message is expected while the history still shows
    // its row.
    执行("ALTER TABLE [WYZJ] RENAME TO [WYZJ旧]");
    auto& w = 打开车库();
    打开面板(w, 0, 0);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误 (")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_TRUE(消息.消息列表[0].文本.contains("WYZJ")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(w.MSFlexGrid6->Rows(), 2) << "the history loads all the same";
    EXPECT_EQ(w.MSFlexGrid7->Rows(), 1);
    // The panel must finish setting itself up after the failed query: the button has its caption,
    // the frame accepts input, and closing it enables the map again.
    EXPECT_EQ(w.Command1[0]->text(), "修改");
    EXPECT_TRUE(w.Frame2->isEnabled());
    关闭面板(w);
    EXPECT_TRUE(w.MSFlexGrid2->isEnabled());
}

// ---- the registration list ----

// Garage A: a registration without a fixed space (150), space 2 with two current items (300 and
// 50), space 3 without fee rows, space 10 (300), space 4 whose only row has ended (280), space 5
// cancelled (300); and registrations of garage B and of office 02 that are never listed.
class RegistrationListTest : public 登记测试 {
protected:
    // Ids of the registrations on spaces 2, 3 and 10, of the one without a space and of the
    // cancelled one on space 5. They are 0 until SetUp has stored the new ids.
    qint64 无固定 = 0, 二 = 0, 三 = 0, 十 = 0, 注销 = 0;
    void SetUp() override
    {
        登记测试::SetUp();
        for (const char* n : {"2", "3", "4", "5", "10"}) 车位(n);
        // Space 10 is registered before space 2, and as text "10" also sorts before "2". The
        // expected order 2, 3, 5, 10 therefore holds just when the list sorts by number.
        十 = 登记("10", "钱");
        收费(十, "TC1", 300);
        二 = 登记("2", "赵");
        收费(二, "TC1", 300);
        收费(二, "TC2", 50);
        // An ended row of the same item as the current 50. The list must show 50.00 for space 2
        // and no 40.00.
        收费(二, "TC2", 40, "2025-01-31 00:00:00");
        三 = 登记("3", "周");
        // The NULL fields check the reading of missing values: type and remark become empty cells,
        // and ZH_ID becomes 0 in the row's record.
        改登记(三, "[车型] = NULL, [备注] = NULL, [ZH_ID] = NULL", {});
        收费(登记("4", "郑"), "TC1", 280, "2025-06-30 00:00:00");
        注销 = 登记("5", "吴", "2025-09-30 00:00:00");
        收费(注销, "TC1", 300);
        无固定 = 登记(空值, "孙");
        收费(无固定, "TC2", 150);
        // Each of the two differs from garage A in one column, so the condition on the garage and
        // the one on the office are tested separately. Both have a fee of 300 and would turn up
        // under that filter too.
        for (const char* elsewhere : {"[车库编号] = 'B'", "[管理处] = '02'"}) {
            const qint64 id = 登记(空值, "他处");
            改登记(id, elsewhere, {});
            收费(id, "TC1", 300);
        }
    }
    // The number, space, owner and amount of each row.
    static QStringList 列表(const FlexGrid& g)
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << QStringList{g.TextMatrix(r, 0), g.TextMatrix(r, 2), g.TextMatrix(r, 5), g.TextMatrix(r, 12)}.join(' ');
        return out;
    }
    // Picks the amount at once, as a click in the drop-down list does.
    static void 选金额(CW定期车位登记& w, const QString& amount)
    {
        const int i = w.Combo4->findText(amount);
        ASSERT_GE(i, 0) << amount.toStdString();
        w.Combo4->setCurrentIndex(i);
        // In Qt, setCurrentIndex does not emit activated, which comes from a user's choice, so it
        // is emitted by hand. The index is set first so that the handler reads the new amount.
        emit w.Combo4->activated(i);
    }
};

TEST_F(RegistrationListTest, TheListFiltersByAmountAndShowsCancelledRegistrationsInRedOnRequest)
{
    auto& w = 打开车库();
    点击(w.Command10);
    ASSERT_TRUE(w.Picture4->isVisible());
    const FlexGrid& g = *w.MSFlexGrid1;
    const QStringList all{"1 非固定车位 孙 150.00", "2 2 赵 50.00", "3 2 赵 300.00", "4 3 周 0", "5 10 钱 300.00"};
    struct 情形 {
        const char* 做法;
        std::function<void()> 动作;
        QStringList 行;
        QString 金额筛选;
    };
    // The cases run in order on one window, and each starts from the state the one before left. A
    // change of Check1 sets the amount back to 全部, so after 300.00 the ticked box lists six rows,
    // not three. Space 2 has one row per current fee, so the filter keeps its 300.00 and drops its
    // 50.00.
    const 情形 cases[] = {
        {"opened", [] {}, all, "全部"},
        {"300.00", [&] { 选金额(w, "300.00"); }, {"1 2 赵 300.00", "2 10 钱 300.00"}, "300.00"},
        {"Check1 ticked puts the filter back",
         [&] { w.Check1->click(); },
         {"1 非固定车位 孙 150.00", "2 2 赵 50.00", "3 2 赵 300.00", "4 3 周 0", "5 5 吴 300.00", "6 10 钱 300.00"},
         "全部"},
        {"300.00 with the cancelled", [&] { 选金额(w, "300.00"); }, {"1 2 赵 300.00", "2 5 吴 300.00", "3 10 钱 300.00"}, "300.00"},
        {"Check1 cleared", [&] { w.Check1->click(); }, all, "全部"},
        {"150.00", [&] { 选金额(w, "150.00"); }, {"1 非固定车位 孙 150.00"}, "150.00"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.做法);
        k.动作();
        EXPECT_EQ(列表(g), k.行);
        EXPECT_EQ(w.Combo4->currentText(), k.金额筛选);
    }
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();

    选金额(w, "全部");
    // The last case left the box cleared, so this click ticks it. Space 5 then sorts between 3 and
    // 10, which makes 吴 row 5.
    w.Check1->click();
    ASSERT_EQ(g.TextMatrix(5, 5), "吴");
    EXPECT_EQ(g.TextMatrix(5, 13), "2025-09-30");
    EXPECT_NE(g.CellForeColor(5, 0), 红) << "the number keeps its colour";
    for (int c = 1; c < g.Cols(); ++c) EXPECT_EQ(g.CellForeColor(5, c), 红) << c;
    for (int r : {1, 2, 3, 4, 6}) EXPECT_NE(g.CellForeColor(r, 1), 红) << r;

    // Every column of a row, and the keys its record carries.
    const auto keys = [&](int r) {
        // The record is asked for by grid row with the heading counted, the same number the text
        // checks use. If sorting moved the rows without their records, the ids compared here would
        // differ.
        const 登记一览行& d = w.一览表->记录(r);
        return QStringList{QString::number(d.ZH_ID), QString::number(d.ZL_ID), d.客户编号, QString::number(d.登记ID)};
    };
    ASSERT_EQ(g.Cols(), 16) << "no hidden key columns";
    EXPECT_EQ(行文本(g, 2), (QStringList{"2", "面包车", "2", "P1", "沪A1", "赵", "联系人", "139", "ID1", "地址1", "2025-03-04", "管理费",
                                         "50.00", "", "备注1", "本小区业户"}));
    EXPECT_EQ(keys(2), (QStringList{"77", "0", "K9", QString::number(二)}));
    EXPECT_EQ(g.RowData(2), 二);
    EXPECT_EQ(行文本(g, 4), (QStringList{"4", "", "3", "P1", "沪A1", "周", "联系人", "139", "ID1", "地址1", "2025-03-04", "", "0", "", "",
                                         "本小区业户"}))
        << "no fee rows: no item, amount 0";
    EXPECT_EQ(keys(4), (QStringList{"0", "0", "K9", QString::number(三)}));
    EXPECT_EQ(g.ColAlignment(12), flexAlignRightCenter);

    点击(w.Command11);
    EXPECT_FALSE(w.Picture4->isVisible());
}

TEST_F(RegistrationListTest, AnAmountFilterOfFourDecimalsFindsItsRows)
{
    // The amount 150.555 is offered and shown as 150.56. A filter that compared the stored value
    // with the chosen text exactly would find nothing, so both sides have to be rounded alike.
    收费(三, "TC2", "150.555");
    auto& w = 打开车库();
    点击(w.Command10);
    选金额(w, "150.56");
    EXPECT_EQ(列表(*w.MSFlexGrid1), QStringList{"1 3 周 150.56"});
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
}

TEST_F(RegistrationListTest, NoMatchIsToldAndWithoutAGarageThePanelShowsTheGridAsItWas)
{
    auto& w = 打开车库();
    点击(w.Command10);
    // The amount of the ended fee on space 4 is still offered as a choice, but no current row has
    // it. That gives an empty result and its message.
    选金额(w, "280.00");
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "没有满足筛选条件的车位登记数据！");
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(消息.消息列表[0].标题, "系统提示");
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1) << "a row whose fee rows have all ended is not listed";

    点选(w, 0, 0);
    EXPECT_FALSE(w.Picture4->isVisible()) << "an office choice hides the list";
    // The row is put in by hand as a marker. Without a garage the handler must show the panel and
    // leave the grid alone, so a refill or a clearing would make the marker vanish.
    w.MSFlexGrid1->setRows(2);
    w.MSFlexGrid1->setTextMatrix(1, 5, "旧行");
    w.Command10_Click();
    EXPECT_TRUE(w.Picture4->isVisible());
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 5), "旧行");

    // A refill asked for while the message of another is up does not start. (The fixture's
    // recorder is given back at the end of the test.)
    点选(w, 1, 1);
    点击(w.Command10);
    选金额(w, "280.00");
    消息.消息列表.clear();
    // The answer to the first message asks for another refill while the first is still running. If
    // that one started, it would add a second message and the comparison with a single text would
    // fail. The size check keeps the answer from calling itself without end. The type is written
    // ::消息 because the fixture's member of that name hides it.
    设置消息响应([&](const ::消息& m) {
        消息.消息列表.append(m);
        if (消息.消息列表.size() == 1) w.Combo4_Click();
        return int(vbOK);
    });
    w.Combo4_Click();
    EXPECT_EQ(消息.文本(), QStringList{"没有满足筛选条件的车位登记数据！"});
}

TEST_F(RegistrationListTest, AFailingQueryIsShownWithItsNumberAndTheListKeepsItsRowsAndPainting)
{
    auto& w = 打开车库();
    点击(w.Command10);
    const FlexGrid& g = *w.MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 6);
    // The list query needs this table, so the next refill fails. The grid must keep its five rows
    // and heading, where a successful refill with the cancelled registration would have given
    // seven rows in all.
    执行("ALTER TABLE [SETUPSFXM] RENAME TO [SETUPSFXM旧]");
    w.Check1->click();
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.contains("SETUPSFXM")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_FALSE(消息.消息列表[0].文本.startsWith("出现错误"));
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(消息.消息列表[0].标题, "velmora");
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_TRUE(g.Redraw());
    EXPECT_TRUE(w.Picture4->isVisible());

    执行("ALTER TABLE [SETUPSFXM旧] RENAME TO [SETUPSFXM]");
    w.Check1->click();
    EXPECT_EQ(g.Rows(), 6) << "a refill works again";
    EXPECT_TRUE(g.Redraw());
}

TEST_F(RegistrationListTest, OpeningTheListClosesTheRegistrationPanelAndFreesTheMap)
{
    auto& w = 打开车库();
    点击格(*w.MSFlexGrid2, 0, 1);
    点击(w.Command6);
    ASSERT_TRUE(w.Picture3->isVisible());
    ASSERT_FALSE(w.MSFlexGrid2->isEnabled());
    // The checks before this click establish that the panel is open and the map locked, so those
    // after it show that Command10 itself closes the one and releases the other.
    点击(w.Command10);
    EXPECT_FALSE(w.Picture3->isVisible());
    EXPECT_FALSE(w.Picture1->isVisible());
    EXPECT_FALSE(w.Image1->isVisible());
    EXPECT_TRUE(w.MSFlexGrid2->isEnabled());
    EXPECT_TRUE(w.Combo2[1]->isEnabled());
}

TEST_F(RegistrationListTest, TheExportedWorkbookHoldsTheVisibleColumnsAndRows)
{
    auto& w = 打开车库();
    点击(w.Command10);
    w.Check1->click();
    点击(w.Command1[1]);
    ASSERT_TRUE(窗体已加载<frmToExcel>());
    frmToExcel& excel = 窗体<frmToExcel>();
    EXPECT_TRUE(excel.isVisible());
    EXPECT_EQ(excel.Text1[1]->text(), "固定车位登记");
    EXPECT_EQ(excel.Text1[2]->text(), "固定车位登记");
    const QString path = 临时目录.filePath("list.xlsx");
    excel.Text1[0]->setText(path);
    excel.Check1->setChecked(false);
    QTest::mouseClick(excel.Command2, Qt::LeftButton);
    ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();

    const QJsonObject book = 读回工作簿(path);
    const QJsonObject cells = book["sheets"]["固定车位登记"]["cells"].toObject();
    ASSERT_FALSE(cells.isEmpty()) << QJsonDocument(book["sheetnames"].toArray()).toJson().toStdString();
    EXPECT_EQ(cells["A1"]["value"].toString(), "固定车位登记");
    EXPECT_TRUE(cells["A2"]["value"].toString().isEmpty()) << "no subtitle";
    const FlexGrid& g = *w.MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 7);
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < 16; ++c) {
            // The grid's heading, row 0, lands in sheet row 4 below the title lines, hence r + 4.
            // A cell stored as a number is compared as a number, because the grid text 50.00 reads
            // back as 50.
            const QJsonValue v = cells[frmToExcel::RangeNom(c, r + 4)]["value"];
            if (v.isDouble()) EXPECT_DOUBLE_EQ(v.toDouble(), g.TextMatrix(r, c).toDouble()) << r << ',' << c;
            else EXPECT_EQ(v.toString(), g.TextMatrix(r, c)) << r << ',' << c;
        }
    }
    // The 16 grid columns end at P, so Q to T must hold nothing. With 7 grid rows the last sheet
    // row is 6 + 4 = 10, which is g.Rows() + 3.
    for (const QString& name : cells.keys()) {
        EXPECT_FALSE(name.startsWith('Q') || name.startsWith('R') || name.startsWith('S') || name.startsWith('T')) << name.toStdString();
        EXPECT_LE(name.mid(1).toInt(), g.Rows() + 3) << name.toStdString();
    }
}
