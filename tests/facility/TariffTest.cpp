/*
 * Drives the window for a garage's temporary parking tariff and checks what it stores in
 * [车库临停计费标准]. Choosing an office fills the garage list, and choosing a garage loads its tariff
 * into the fields and the period grid. The periods are stored as one text, cells joined by "|" and
 * rows by "{}", so "30|5|{}60|8|白天" is two periods. Cells are edited through one shared editor,
 * Text4, and Command3 takes in an edit still open before it checks and writes. The loaded tariff's
 * ID decides the write: zero inserts, another value updates that row.
 */
#include "common/Connection.h"
#include "common/Money.h"
#include "facility/Frm临停计费标准设置.h"
#include "platform/Tag.h"
#include "tests/facility/FacilityFixture.h"

#include <QTest>

namespace {
// The period list as the user sees it: "序 时长 标准 说明" per data row.
QStringList 时段(const FlexGrid& g)
{
    // A blank row gives three spaces, from joining four empty cells. A period without a
    // description ends in a blank, as in "1 30 5 ".
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        out << QStringList{g.TextMatrix(r, 0), g.TextMatrix(r, 1), g.TextMatrix(r, 2), g.TextMatrix(r, 3)}.join(' ');
    return out;
}

QString 按钮(const Frm临停计费标准设置& w)
{
    // A dash marks a disabled button. "添加 - 保存" is the state with no cell open for editing, and "-
    // - -" the one in which editing is locked.
    return QStringList{w.Command1->isEnabled() ? "添加" : "-", w.Command2->isEnabled() ? "删除" : "-",
                       w.Command3->isEnabled() ? "保存" : "-"}
        .join(' ');
}
}  // namespace

// Office 01 with garages A (no tariff) and B (a tariff under TC04); fee items of two categories,
// one ended, one without a category and one with an empty one.
class TariffTest : public 设施测试 {
protected:
    void SetUp() override
    {
        设施测试::SetUp();
        执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号]) VALUES ('01', '绿洲花园', 'D01')");
        // QT02 stands before QT01, one with an empty category and one with NULL, so the tree test
        // can show both the sorting and the shared group. TC09 ended in 2023 and has to be left
        // out of the tree.
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [终止日期]) VALUES "
             "('TC04', '临时停车费', '停车收费', NULL), ('TC01', '固定车位月租', '停车收费', NULL), "
             "('TC09', '旧临停费', '停车收费', '2023-12-31 00:00:00'), ('WY01', '物业管理费', '物业收费', NULL), "
             "('QT02', '其他二', '', NULL), ('QT01', '其他一', NULL, NULL)");
        a = 车库("A", "甲库");
        b = 车库("B", "乙库");
        bTariff = 插入取标识("INSERT INTO [车库临停计费标准] ([车库ID], [免费时间], [零点计费], [计零点时间], [上限额], "
                             "[时段计费标准], [收费项目]) VALUES (?, 15, 1, 30, 50, '30|5|{}60|8|白天{}120|10|夜间', 'TC04')",
                             {b});
    }

    // An sc of 1 marks the garage as deleted; such a garage is still expected in the window's
    // list.
    static qint64 车库(const QString& code, const QString& name, int sc = 0)
    {
        return 插入取标识("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [Sc]) VALUES ('01', ?, ?, 10, ?)",
                          {code, name, sc});
    }
    // Dumps the whole table as text, so a changed column, an added row or a lost one shows in a
    // single comparison. NULL is spelled out because it would otherwise read like an empty text.
    static QStringList 表内容()
    {
        QStringList out;
        for (const auto& r : 读取行("SELECT * FROM [车库临停计费标准] ORDER BY [ID]")) {
            QStringList cells;
            for (int c = 0; c < r.count(); ++c) cells << (r.value(c).isNull() ? "NULL" : r.value(c).toString());
            out << cells.join('|');
        }
        return out;
    }
    static QList<QSqlRecord> 计费标准(qint64 garage)
    {
        return 读取行("SELECT * FROM [车库临停计费标准] WHERE [车库ID] = ? ORDER BY [ID]", {garage});
    }

    // Opens the window and chooses office 01 and the garage at the index of its list (A 0, B 1).
    Frm临停计费标准设置& 打开于(int garage)
    {
        auto& w = 打开<Frm临停计费标准设置>();
        // The office comes first, since its choice fills the list that the garage index refers to.
        选择(w.Combo2[0], 0);
        选择(w.Combo2[1], garage);
        return w;
    }
    // Types into the cell editor and ends with Enter.
    static void 输入(Frm临停计费标准设置& w, const QString& text)
    {
        键入(w.Text4, text);
        QTest::keyClick(w.Text4, Qt::Key_Return);
    }
    static void 选收费项目(Frm临停计费标准设置& w, const QString& dh)
    {
        点击(w.Command5);
        // Fee item nodes have the key "X" plus the code. The node is scrolled into view because
        // the click goes to a point in the viewport and would miss an item outside it.
        TreeView::Node* n = w.TreeView1->Nodes("X" + dh);
        w.TreeView1->scrollToItem(n);
        QTest::mouseClick(w.TreeView1->viewport(), Qt::LeftButton, {}, w.TreeView1->visualItemRect(n).center());
    }

    qint64 a = 0, b = 0, bTariff = 0;
};

TEST_F(TariffTest, PeriodsTypedCellByCellAreStoredAsOneTextAndAGarageWithoutATariffGetsARow)
{
    auto& w = 打开于(0);
    EXPECT_EQ(时段(*w.MSFlexGrid1), QStringList{"   "});
    ASSERT_TRUE(w.Text4->isVisible()) << "the editor opens in the first cell";
    EXPECT_EQ(w.focusWidget(), w.Text4);
    // Row 0 holds the headings and column 0 the running number, so (1, 1) is the duration cell of
    // the first period.
    EXPECT_EQ((QList<int>{w.MSFlexGrid1->Row(), w.MSFlexGrid1->Col()}), (QList<int>{1, 1}));
    EXPECT_EQ(按钮(w), "添加 删除 保存");

    输入(w, "30");
    EXPECT_EQ(w.MSFlexGrid1->Col(), 2) << "Enter moves on to the charge";
    输入(w, "5");
    // An empty description is allowed and shows up later as the trailing bar in "30|5|".
    输入(w, "");
    EXPECT_EQ(w.MSFlexGrid1->Col(), 3) << "Enter in the description stays";
    EXPECT_TRUE(w.Text4->isVisible());
    点击(w.Command1);
    输入(w, "60");
    输入(w, "8");
    输入(w, "白天");
    EXPECT_EQ(时段(*w.MSFlexGrid1), (QStringList{"1 30 5 ", "2 60 8 白天"}));
    选收费项目(w, "TC04");
    EXPECT_EQ(w.Text5->text(), "TC04 临时停车费");
    w.Check1->setChecked(true);
    // Text after the number is dropped: 50.5元 is stored as 50.5, which is 505000 ten-thousandths
    // in the check below.
    改为(w.Text3, "50.5元");
    点击(w.Command3);

    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('/').toStdString();
    const auto rows = 计费标准(a);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("时段计费标准").toString(), "30|5|{}60|8|白天");
    EXPECT_EQ(rows[0].value("收费项目").toString(), "TC04");
    EXPECT_EQ(rows[0].value("零点计费").toInt(), 1);
    EXPECT_EQ(金额::从数据库(rows[0].value("上限额")), 金额::从万分(505000));
    EXPECT_EQ(金额::从数据库(rows[0].value("免费时间")), 金额{}) << "the fields start at 0";
    EXPECT_EQ(金额::从数据库(rows[0].value("计零点时间")), 金额{});
    EXPECT_EQ(时段(*w.MSFlexGrid1), (QStringList{"1 30 5 ", "2 60 8 白天", "   "})) << "reloaded after the save";
    EXPECT_EQ(w.已载入标准ID(), rows[0].value("ID").toLongLong());
    EXPECT_FALSE(w.Text4->isVisible());
    EXPECT_EQ(按钮(w), "添加 - 保存");

    点击格(*w.MSFlexGrid1, 1, 2);
    改为(w.Text4, "6");
    QTest::keyClick(w.Text4, Qt::Key_Return);
    // The first save left the new row's ID in 已载入标准ID. Without that, this save would insert again
    // and leave two tariffs for garage A.
    点击(w.Command3);
    const auto again = 计费标准(a);
    ASSERT_EQ(again.size(), 1) << "the second save updates the row";
    EXPECT_EQ(again[0].value("ID"), rows[0].value("ID"));
    EXPECT_EQ(again[0].value("时段计费标准").toString(), "30|6|{}60|8|白天");
}

TEST_F(TariffTest, AStoredTariffLoadsNumberedWithABlankRowAndASaveUpdatesIt)
{
    auto& w = 打开于(1);
    EXPECT_EQ(时段(*w.MSFlexGrid1), (QStringList{"1 30 5 ", "2 60 8 白天", "3 120 10 夜间", "   "}));
    EXPECT_EQ((QStringList{w.Text1->text(), w.Text2->text(), w.Text3->text(), w.Text5->text()}),
              (QStringList{"15", "30", "50", "TC04 临时停车费"}));
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_FALSE(w.Text4->isVisible());
    EXPECT_EQ(按钮(w), "添加 - 保存");
    EXPECT_EQ(w.已载入标准ID(), bTariff);

    w.Check1->setChecked(false);
    // Only the check box was changed, so the period text has to come back exactly as it was
    // loaded, including the empty description of its first period.
    点击(w.Command3);
    const auto rows = 计费标准(b);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("ID").toLongLong(), bTariff);
    EXPECT_EQ(rows[0].value("零点计费").toInt(), 0);
    EXPECT_EQ(rows[0].value("时段计费标准").toString(), "30|5|{}60|8|白天{}120|10|夜间");
    EXPECT_EQ(行数("车库临停计费标准"), 1);

    // Garage A has none: the list empties, the fields keep B's values, and a save inserts for A.
    选择(w.Combo2[1], 0);
    EXPECT_EQ(时段(*w.MSFlexGrid1), QStringList{"   "});
    EXPECT_EQ(w.已载入标准ID(), 0);
    EXPECT_EQ(w.Text5->text(), "TC04 临时停车费");
    // The loaded ID is zero, so this save inserts. The fields were not reset, so A gets B's fee
    // item and 15 free minutes but no periods, while B's own row stays as it was.
    点击(w.Command3);
    ASSERT_EQ(计费标准(a).size(), 1);
    EXPECT_EQ(计费标准(a)[0].value("时段计费标准").toString(), "") << "no period rows store empty text";
    EXPECT_EQ(金额::从数据库(计费标准(a)[0].value("免费时间")), 金额::元(15));
    EXPECT_EQ(计费标准(b)[0].value("时段计费标准").toString(), "30|5|{}60|8|白天{}120|10|夜间");
}

TEST_F(TariffTest, ATariffAnotherDeskDeletedIsReportedAndTheWindowKeepsWhatWasTyped)
{
    auto& w = 打开于(1);
    点击格(*w.MSFlexGrid1, 1, 2);
    改为(w.Text4, "6");
    QTest::keyClick(w.Text4, Qt::Key_Return);
    // The row vanishes while the window still holds its ID, so the update finds nothing to change
    // and reports that. The loaded ID is kept, which stops the window from treating the garage as
    // one without a tariff.
    执行("DELETE FROM [车库临停计费标准] WHERE [ID] = ?", {bTariff});
    点击(w.Command3);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "该记录已被其他用户修改或删除，请刷新后再试");
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_TRUE(计费标准(b).isEmpty()) << "nothing is written in its place";
    EXPECT_EQ(时段(*w.MSFlexGrid1), (QStringList{"1 30 6 ", "2 60 8 白天", "3 120 10 夜间", "   "}));
    EXPECT_EQ(w.已载入标准ID(), bTariff);
    EXPECT_EQ(按钮(w), "添加 删除 保存");
}

TEST_F(TariffTest, EmptyOrNullPeriodsAndAFeeItemNoLongerInForceLoadAsBlank)
{
    // Three ways to have no usable fee item: TC09 has ended, NULL is stored, and ZZ matches no
    // item. Each loads as an empty field, so a save asks for a new choice and does not carry the
    // old code on.
    const struct { QVariant periods; QVariant item; } cases[] = {{"", "TC09"}, {空值, 空值}, {"", "ZZ"}};
    for (const auto& c : cases) {
        执行("UPDATE [车库临停计费标准] SET [时段计费标准] = ?, [收费项目] = ? WHERE [ID] = ?", {c.periods, c.item, bTariff});
        auto& w = 打开于(1);
        EXPECT_EQ(时段(*w.MSFlexGrid1), QStringList{"   "});
        EXPECT_EQ(w.Text5->text(), "");
        消息.消息列表.clear();
        点击(w.Command3);
        EXPECT_EQ(消息.文本(), QStringList{"请选择对应收费项目"});
        w.Unload();
        // Qt holds back deferred deletions until control returns to an event loop, and none runs
        // between passes. Sending them by hand removes the old window before the next pass opens
        // another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TariffTest, SaveRefusesInOrderAndWritesNothing)
{
    auto& w = 打开<Frm临停计费标准设置>();
    点击(w.Command3);
    EXPECT_EQ(消息.文本(), QStringList{"请选择车库"}) << "before any garage is chosen";

    选择(w.Combo2[0], 0);
    选择(w.Combo2[1], 1);
    // Row 2 loses its charge and row 3 its duration, so a message naming row 2 shows that rows are
    // checked from the top.
    点击格(*w.MSFlexGrid1, 2, 2);
    改为(w.Text4, "");
    QTest::keyClick(w.Text4, Qt::Key_Return);
    点击格(*w.MSFlexGrid1, 3, 1);
    改为(w.Text4, "");
    QTest::keyClick(w.Text4, Qt::Key_Return);
    消息.消息列表.clear();
    点击(w.Command3);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "第2行的时段收费标准设置数据不完整，请核对！") << "the first incomplete row";
    EXPECT_EQ(消息.消息列表[0].按钮, vbOKOnly);
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(消息.消息列表[0].标题, "");

    // The code is the text up to the first blank, which is empty here. Rows 2 and 3 are still
    // incomplete, yet the fee item is what gets reported, so it is checked before the periods.
    改为(w.Text5, " TC04");
    点击(w.Command3);
    EXPECT_EQ(消息.文本().last(), "请选择对应收费项目") << "a fee item text without a code before its first blank";
    EXPECT_EQ(计费标准(b)[0].value("时段计费标准").toString(), "30|5|{}60|8|白天{}120|10|夜间");
    EXPECT_EQ(计费标准(b)[0].value("收费项目").toString(), "TC04");
}

TEST_F(TariffTest, NumberFieldsStoreTheNumberTheyStartWith)
{
    auto& w = 打开于(1);
    // The minute columns are read as 金额 too, counted in ten-thousandths: 7.5 is 75000 and .5 is
    // 5000. An empty field counts as zero and is not refused.
    const struct { const char* typed; 金额 stored; } cases[] = {
        {"12分钟", 金额::元(12)}, {" 7.5 ", 金额::从万分(75000)}, {"", 金额{}}, {".5", 金额::从万分(5000)},
    };
    for (const auto& c : cases) {
        for (QLineEdit* t : {w.Text1, w.Text2, w.Text3}) 改为(t, c.typed);
        点击(w.Command3);
        const QSqlRecord r = 计费标准(b)[0];
        for (const char* column : {"免费时间", "计零点时间", "上限额"})
            EXPECT_EQ(金额::从数据库(r.value(column)), c.stored) << c.typed << ' ' << column;
    }
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(TariffTest, NumbersThatAreNoneOrNegativeAreRefusedNamingWhereAndWriteNothing)
{
    auto& w = 打开于(1);
    const QString stored = 计费标准(b)[0].value("时段计费标准").toString();
    const 金额 cap = 金额::从数据库(计费标准(b)[0].value("上限额"));
    // Each entry names its field by a member pointer, which the loop resolves as w.*c.field. The
    // other two fields are set to 1, leaving one possible cause for the message.
    const struct { QLineEdit* Frm临停计费标准设置::*field; const char* typed; const char* message; } fields[] = {
        {&Frm临停计费标准设置::Text3, "abc", "封顶金额必须是不小于0的数字"},
        {&Frm临停计费标准设置::Text1, "-3", "免费时间必须是不小于0的数字"},
        {&Frm临停计费标准设置::Text2, "-.-", "忽略零点时长必须是不小于0的数字"},
    };
    for (const auto& c : fields) {
        消息.消息列表.clear();
        for (QLineEdit* t : {w.Text1, w.Text2, w.Text3}) 改为(t, "1");
        改为(w.*c.field, c.typed);
        点击(w.Command3);
        EXPECT_EQ(消息.文本(), QStringList{c.message});
        EXPECT_EQ(w.focusWidget(), w.*c.field);
        EXPECT_EQ(金额::从数据库(计费标准(b)[0].value("上限额")), cap) << "nothing written";
    }
    // Cells are stricter than the fields above them: 1-2 starts with a number and is refused all
    // the same, while 12分钟 is accepted in a field.
    const struct { int row, col; const char* typed; const char* message; } cells[] = {
        {1, 2, "-.-", "第1行的标准(元)必须是不小于0的数字"},
        {2, 1, "-5", "第2行的时长(分)必须是不小于0的数字"},
        {3, 2, "1-2", "第3行的标准(元)必须是不小于0的数字"},
        {1, 1, ".", "第1行的时长(分)必须是不小于0的数字"},
    };
    for (const auto& c : cells) {
        选择(w.Combo2[1], 0);
        选择(w.Combo2[1], 1);  // the stored periods again
        消息.消息列表.clear();
        点击格(*w.MSFlexGrid1, c.row, c.col);
        // The text is put into the open editor without keys or Enter, so the save itself has to
        // take the edit into the cell before it can judge it.
        w.Text4->setText(c.typed);
        点击(w.Command3);
        EXPECT_EQ(消息.文本(), QStringList{c.message});
        EXPECT_EQ(计费标准(b)[0].value("时段计费标准").toString(), stored) << "nothing written";
    }
}

TEST_F(TariffTest, NumbersTooLargeForMoneyAreRefusedNamingWhereAndWriteNothing)
{
    // Twenty nines exceed 9.2e18, the largest signed 64-bit whole number, even before four
    // decimals are added. The text is a valid number, so it gets a message of its own and not the
    // one for text that is no number.
    const QString huge = "99999999999999999999";
    auto& w = 打开于(1);
    const QStringList stored = 表内容();
    const struct { QLineEdit* Frm临停计费标准设置::*field; const char* message; } fields[] = {
        {&Frm临停计费标准设置::Text3, "封顶金额数值超出范围！"},
        {&Frm临停计费标准设置::Text1, "免费时间数值超出范围！"},
        {&Frm临停计费标准设置::Text2, "忽略零点时长数值超出范围！"},
    };
    for (const auto& c : fields) {
        消息.消息列表.clear();
        for (QLineEdit* t : {w.Text1, w.Text2, w.Text3}) 改为(t, "1");
        改为(w.*c.field, huge);
        点击(w.Command3);
        EXPECT_EQ(消息.文本(), QStringList{c.message});
        EXPECT_EQ(w.focusWidget(), w.*c.field);
        EXPECT_EQ(表内容(), stored) << "nothing written";
    }
    for (QLineEdit* t : {w.Text1, w.Text2, w.Text3}) 改为(t, "1");
    const struct { int row, col; const char* message; } cells[] = {
        {1, 2, "第1行的标准(元)数值超出范围！"},
        {2, 1, "第2行的时长(分)数值超出范围！"},
    };
    for (const auto& c : cells) {
        // Going to garage A and back loads B's stored periods again. Otherwise the oversized
        // charge in row 1 would still be there and be reported before the duration in row 2.
        选择(w.Combo2[1], 0);
        选择(w.Combo2[1], 1);
        消息.消息列表.clear();
        点击格(*w.MSFlexGrid1, c.row, c.col);
        w.Text4->setText(huge);
        点击(w.Command3);
        EXPECT_EQ(消息.文本(), QStringList{c.message});
        EXPECT_EQ(表内容(), stored) << "nothing written";
    }
}

TEST_F(TariffTest, DeleteAsksThenRemovesTheRowAndRenumbersTheRest)
{
    auto& w = 打开于(1);
    点击格(*w.MSFlexGrid1, 2, 3);
    EXPECT_EQ(按钮(w), "添加 删除 保存");
    // One answer is queued and the first click uses it up; the second click further down is
    // accepted without one.
    消息.应答 = {vbNo};
    点击(w.Command2);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "确认要删除第2行时段收费标准设置？");
    EXPECT_EQ(消息.消息列表[0].按钮, vbYesNo);
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(时段(*w.MSFlexGrid1).size(), 4);

    点击(w.Command2);
    // The numbers close up, so the 120 minute period moves from 3 to 2, and the blank row stays
    // unnumbered.
    EXPECT_EQ(时段(*w.MSFlexGrid1), (QStringList{"1 30 5 ", "2 120 10 夜间", "   "}));
    EXPECT_EQ(按钮(w), "添加 - 保存");
    EXPECT_FALSE(w.Text4->isVisible());
    点击(w.Command3);
    EXPECT_EQ(计费标准(b)[0].value("时段计费标准").toString(), "30|5|{}120|10|夜间");

    // The only period row (and its blank row) leave one blank row; the tariff row is kept.
    for (int i = 0; i < 2; ++i) {
        // Rows below a deleted one move up, so clicking row 1 twice removes the 30 minute period
        // and then the 120 minute one.
        点击格(*w.MSFlexGrid1, 1, 1);
        点击(w.Command2);
    }
    EXPECT_EQ(时段(*w.MSFlexGrid1), (QStringList{"   "}));
    点击(w.Command3);
    EXPECT_EQ(计费标准(b)[0].value("时段计费标准").toString(), "");
    EXPECT_EQ(行数("车库临停计费标准"), 1);
}

TEST_F(TariffTest, AnOpenEditIsKeptWhenAnotherCellIsClickedOrTheTariffSaved)
{
    auto& w = 打开于(1);
    点击格(*w.MSFlexGrid1, 1, 1);
    EXPECT_EQ(w.Text4->text(), "30");
    // The cell's rectangle is in viewport coordinates and has to be mapped to the window before it
    // can be compared with the editor's position.
    EXPECT_EQ(w.Text4->geometry().center(),
              w.MSFlexGrid1->viewport()->mapTo(&w, w.MSFlexGrid1->visualRect(w.MSFlexGrid1->model()->index(1, 1)).center()))
        << "the editor lies over the cell";
    改为(w.Text4, "45");
    // Enter has not been pressed. Clicking another cell writes 45 into the cell being left and
    // then loads the editor with the new cell's text.
    点击格(*w.MSFlexGrid1, 2, 3);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 1), "45");
    EXPECT_EQ(w.Text4->text(), "白天");

    // Typed into the blank row without Enter: the row becomes a period row.
    点击格(*w.MSFlexGrid1, 4, 1);
    键入(w.Text4, "90");
    点击格(*w.MSFlexGrid1, 4, 2);
    键入(w.Text4, "12");
    // The save takes in the 12 still standing in the editor. Row 4 then has duration and charge
    // and is stored with an empty description as "90|12|".
    点击(w.Command3);
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('/').toStdString();
    EXPECT_EQ(计费标准(b)[0].value("时段计费标准").toString(), "45|5|{}60|8|白天{}120|10|夜间{}90|12|");

    // An editor opened in the blank row and left empty adds no period.
    点击(w.Command1);
    // A row without any content counts as no period and is left out in silence, whereas a row with
    // one of its two numbers missing is refused as incomplete.
    点击(w.Command3);
    EXPECT_EQ(计费标准(b)[0].value("时段计费标准").toString(), "45|5|{}60|8|白天{}120|10|夜间{}90|12|");
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(TariffTest, NumberCellsTakeNumbersAndDescriptionsRefuseTheSeparators)
{
    auto& w = 打开于(0);
    // The letter and the second point are refused, but the minus is accepted even at the end,
    // which leaves 1.2-. The key filter looks at characters and does not ensure a valid number.
    键入(w.Text4, "1a.2.-");
    EXPECT_EQ(w.Text4->text(), "1.2-");
    粘贴(w.Text4, "|3");
    EXPECT_EQ(w.Text4->text(), "1.2-") << "a paste the keys would refuse";
    // Enter takes 1.2- into the cell without a message; whether it is a number is checked at the
    // save.
    QTest::keyClick(w.Text4, Qt::Key_Return);
    输入(w, "5");
    EXPECT_TRUE(消息.消息列表.isEmpty());

    键入(w.Text4, "早|晚");
    EXPECT_EQ(w.Text4->text(), "早晚");
    // The opening brace alone is accepted. The closing one is refused because it would complete
    // the separator between periods.
    键入(w.Text4, "{}");
    EXPECT_EQ(w.Text4->text(), "早晚{");
    粘贴(w.Text4, "x{}y");
    EXPECT_EQ(w.Text4->text(), "早晚{");
    粘贴(w.Text4, "}");
    EXPECT_EQ(w.Text4->text(), "早晚{");
    // The four refusals are the typed bar, the typed closing brace and the two pastes. A refused
    // paste is dropped as a whole, so the x and y of "x{}y" are lost too.
    EXPECT_EQ(消息.文本(), QStringList(4, "说明中不能含有“|”或“{}”"));
    // With the cursor before the brace, the new one lands in front of it and gives "}{", which
    // cannot be mistaken for the "{}" between periods.
    w.Text4->setCursorPosition(2);
    键入(w.Text4, "}");
    EXPECT_EQ(w.Text4->text(), "早晚}{") << "braces that do not form the separator are free text";
    选收费项目(w, "TC04");
    点击(w.Command3);
    EXPECT_EQ(消息.文本().last(), "第1行的时长(分)必须是不小于0的数字") << "keys alone do not make a number";
    EXPECT_TRUE(计费标准(a).isEmpty());
    点击格(*w.MSFlexGrid1, 1, 1);
    w.Text4->setText("1.2");
    点击(w.Command3);
    ASSERT_EQ(计费标准(a).size(), 1);
    EXPECT_EQ(计费标准(a)[0].value("时段计费标准").toString(), "1.2|5|早晚}{");
}

TEST_F(TariffTest, TheFeeItemTreeGroupsItemsInForceByCategory)
{
    auto& w = 打开<Frm临停计费标准设置>();
    QStringList tree;
    for (const TreeView::Node* n : w.TreeView1->Nodes()) tree << QStringList{TreeView::Key(n), n->text(0)}.join(' ');
    // Category keys are "L" plus the category, so NULL and the empty text share the bare key "L"
    // and the caption 未分类. Items follow their category in code order, which puts QT01 before QT02
    // despite the order of insertion, and the ended TC09 is absent.
    EXPECT_EQ(tree, (QStringList{"L 未分类", "XQT01 QT01 其他一", "XQT02 QT02 其他二", "L停车收费 停车收费",
                                 "XTC01 TC01 固定车位月租", "XTC04 TC04 临时停车费", "L物业收费 物业收费",
                                 "XWY01 WY01 物业管理费"}));

    EXPECT_FALSE(w.TreeView1->isVisible());
    点击(w.Command5);
    ASSERT_TRUE(w.TreeView1->isVisible());
    EXPECT_EQ(w.TreeView1->geometry().top(), w.Text5->mapTo(&w, QPoint(0, w.Text5->height())).y()) << "below the field";
    QTest::mouseClick(w.TreeView1->viewport(), Qt::LeftButton, {},
                      w.TreeView1->visualItemRect(w.TreeView1->Nodes("L停车收费")).center());
    EXPECT_TRUE(w.TreeView1->isVisible()) << "a category is no choice";
    EXPECT_EQ(w.Text5->text(), "");
    选收费项目(w, "QT02");
    EXPECT_EQ(w.Text5->text(), "QT02 其他二");
    EXPECT_FALSE(w.TreeView1->isVisible());
}

TEST_F(TariffTest, AnOfficeListsAllItsGaragesAndLocksEditingUntilOneIsChosen)
{
    车库("10", "丙库", 1);
    车库("C", "丁库");
    auto& w = 打开<Frm临停计费标准设置>();
    EXPECT_EQ(时段(*w.MSFlexGrid1), QStringList{"   "});
    EXPECT_EQ(按钮(w), "添加 - 保存");
    EXPECT_EQ((QStringList{w.Text1->text(), w.Text2->text(), w.Text3->text()}), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(w.Combo2[0]->currentIndex(), -1);

    选择(w.Combo2[0], 0);
    QStringList garages;
    for (int i = 0; i < w.Combo2[1]->count(); ++i) garages << w.Combo2[1]->itemText(i);
    EXPECT_EQ(garages, (QStringList{"[A] 甲库", "[B] 乙库", "[C] 丁库", "[10] 丙库"})) << "shorter codes first, deleted ones too";
    EXPECT_EQ(w.Combo2[1]->itemData(1).toLongLong(), b);
    // One row means the headings alone: with an office but no garage chosen there is not even a
    // blank row to edit, unlike in the freshly opened window.
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
    EXPECT_EQ(按钮(w), "- - -");

    选择(w.Combo2[1], 1);
    EXPECT_EQ(按钮(w), "添加 - 保存");
}

TEST_F(TariffTest, AFailedLoadIsShownAndLeavesNothingToSave)
{
    auto& w = 打开于(1);
    // The connection stays open and the load itself fails. The window then falls back to headings
    // alone, ID zero and disabled buttons, so B's loaded tariff cannot be saved for garage A.
    执行("DROP TABLE [车库临停计费标准]");
    选择(w.Combo2[1], 0);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误(")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
    EXPECT_EQ(w.已载入标准ID(), 0);
    EXPECT_EQ(按钮(w), "- - -");

    // A choice keeps an open connection (its temporary table survives) and reopens a closed one
    // from the string it was opened with.
    执行("CREATE TEMP TABLE [留] ([a])");
    // SQLite drops a temporary table together with its connection, so the read below succeeds only
    // if both choices went on using the same one.
    选择(w.Combo2[1], 1);
    选择(w.Combo2[1], 0);
    EXPECT_NO_THROW(读取值("SELECT COUNT(*) FROM [留]"));
    // Both choices ran into the dropped table and may have added messages. Cutting back to the
    // first one puts the next message at index 1.
    消息.消息列表.erase(消息.消息列表.begin() + 1, 消息.消息列表.end());
    关闭数据库连接();
    // With the file moved away, reopening fails. The message starts with 错误信息 where a failed
    // query's starts with 出现错误, which tells the two kinds of failure apart.
    ASSERT_TRUE(QFile::rename(数据库文件, 数据库文件 + ".moved"));
    选择(w.Combo2[1], 1);
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_TRUE(消息.消息列表[1].文本.startsWith("错误信息：")) << 消息.消息列表[1].文本.toStdString();
    EXPECT_EQ(按钮(w), "- - -");
}
