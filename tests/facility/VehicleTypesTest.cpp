/*
 * Drives the vehicle type window through its own widgets and compares the outcome in four places:
 * the two lists, the rows of [车型], the audit records and the messages shown. A test inserts its
 * rows first and then opens the window, since the lists are filled from the table. List1 picks the
 * type to edit and carries the row ID, while List2 holds the same names with check marks for the
 * types admitted. Those marks are stored in 限停 as names each followed by a comma, so names are
 * what ties one row to another.
 */
#include "facility/CW车型设置.h"
#include "tests/facility/FacilityFixture.h"

#include <QTest>

namespace {
// The mode as the user sees it: the add button's caption and whether 删除 can be pressed.
QString 模式(const CW车型设置& w) { return w.Command1->text() + (w.Command2->isEnabled() ? " 可删除" : " 不可删除"); }
// A third state, 新增 不可删除, has no constant: it follows a delete, when the window still edits but no
// type is selected.
const QString 新增模式 = QStringLiteral("取消新增 不可删除");
const QString 修改中 = QStringLiteral("新增 可删除");

// Names come back in list order, not in the order they were marked, so a comparison with this
// result checks the order as well.
QStringList 已标记(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->text();
    return out;
}
}  // namespace

class VehicleTypesTest : public 设施测试 {
protected:
    // Sc is 7 and CZY_ID '9999' so that a later save shows which audit columns it rewrote. The
    // argument allowed is stored as 限停 unchanged and needs the trailing comma, as in "卡车,轿车,". The
    // result is the new row's ID.
    static qint64 车型(const QString& name, const QVariant& allowed, const QString& kind = QStringLiteral("机动车"))
    {
        return 插入取标识("INSERT INTO [车型] ([车型], [种类], [限停], [interacted], [Sc], [CZY_ID]) VALUES (?, ?, ?, 1, 7, '9999')",
                          {name, kind, allowed});
    }
    // The result of the query is dereferenced unchecked, so the row must exist; count rows instead
    // when testing a deletion.
    static QSqlRecord 行(qint64 id) { return *读取首行("SELECT * FROM [车型] WHERE [ID] = ?", {id}); }
};

TEST_F(VehicleTypesTest, AKindWithoutTypesOpensInNewModeAndCancellingThereDoesNothing)
{
    车型("轿车", "轿车,");
    auto& w = 打开<CW车型设置>();
    EXPECT_EQ(w.Combo2->currentText(), "机动车");
    EXPECT_EQ(w.List1->currentRow(), 0);
    EXPECT_EQ(w.Text1->text(), "轿车");
    EXPECT_EQ(模式(w), 修改中);
    EXPECT_EQ(w.StatusBar1->Panels(2)->text(), "修正");

    // No row has the second kind, so choosing it must switch to new mode without a press of 新增.
    选择(w.Combo2, 1);
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_EQ(w.Text1->text(), "");
    EXPECT_EQ(模式(w), 新增模式);
    // With no type to return to, cancelling has to leave new mode in place.
    点击(w.Command1);
    EXPECT_EQ(模式(w), 新增模式);
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(VehicleTypesTest, ANewTypeAdmitsOnlyItselfWhateverWasMarkedWhileItWasEntered)
{
    车型("轿车", "轿车,");
    auto& w = 打开<CW车型设置>();
    点击(w.Command1);
    EXPECT_EQ(模式(w), 新增模式);
    EXPECT_EQ(w.StatusBar1->Panels(2)->text(), "新增");
    EXPECT_EQ(w.Text1->text(), "");
    EXPECT_EQ(已标记(w.List2), QStringList{}) << "新增 clears the marks";
    // The mark is on 轿车, yet 限停 is expected to be "面包车," below: an insert stores the new name
    // alone and ignores the marks.
    w.List2->item(0)->setCheckState(Qt::Checked);
    改为(w.Text1, "面包车");
    点击(w.Command3);

    // The ID is known only to the database at this point, so it is looked up by name.
    const auto rows = 读取行("SELECT [ID] FROM [车型] WHERE [车型] = '面包车'");
    ASSERT_EQ(rows.size(), 1);
    const qint64 id = rows[0].value(0).toLongLong();
    const QSqlRecord r = 行(id);
    EXPECT_EQ(r.value("种类").toString(), "机动车");
    EXPECT_EQ(r.value("限停").toString(), "面包车,");
    EXPECT_EQ(审计列(r), 已写入());
    EXPECT_EQ(审计记录(), QStringList{QStringLiteral("新增记录 ID=%1 车型 车型设置 1001").arg(id)});

    EXPECT_EQ(列表文本(w.List1), (QStringList{"轿车", "面包车"}));
    // After the save the new type is the current one, identified by its ID and not just by its
    // position.
    EXPECT_EQ(w.List1->currentItem()->data(Qt::UserRole).toLongLong(), id);
    EXPECT_EQ(列表文本(w.List2), (QStringList{"轿车", "面包车"}));
    EXPECT_EQ(已标记(w.List2), QStringList{"面包车"});
    EXPECT_EQ(模式(w), 修改中);
}

TEST_F(VehicleTypesTest, AnUpdateStoresTheMarksInListOrderOrNullWithoutAnyAndKeepsSc)
{
    const qint64 car = 车型("轿车", "轿车,");
    车型("面包车", "面包车,");
    // The stored order is the reverse of the list order on purpose: marks are found by name, and
    // reading them back gives 轿车, 面包车, 卡车.
    车型("卡车", "卡车,面包车,轿车,");
    auto& w = 打开<CW车型设置>();
    点击项(w.List1, 2);
    EXPECT_EQ(已标记(w.List2), (QStringList{"轿车", "面包车", "卡车"}));

    点击项(w.List1, 0);
    EXPECT_EQ(已标记(w.List2), QStringList{"轿车"});
    // Entry 2 is 卡车. With 轿车 already marked, the save writes "轿车,卡车,".
    w.List2->item(2)->setCheckState(Qt::Checked);
    点击(w.Command3);
    EXPECT_EQ(行(car).value("限停").toString(), "轿车,卡车,");
    EXPECT_EQ(审计列(行(car)), 已写入(7)) << "an update leaves Sc alone";

    // With every mark removed the column becomes NULL, not an empty text.
    for (int i = 0; i < w.List2->count(); ++i) w.List2->item(i)->setCheckState(Qt::Unchecked);
    点击(w.Command3);
    EXPECT_TRUE(行(car).value("限停").isNull()) << "no mark admits every type";
    EXPECT_EQ(审计记录(), QStringList(2, QStringLiteral("修改记录 ID=%1 车型 车型设置 1001").arg(car)));
}

TEST_F(VehicleTypesTest, ARenameChangesBothListsButNotTheOtherTypesAllowedLists)
{
    const qint64 car = 车型("轿车", "轿车,");
    const qint64 lorry = 车型("卡车", "卡车,轿车,");
    auto& w = 打开<CW车型设置>();
    改为(w.Text1, "小轿车");
    点击(w.Command3);
    EXPECT_EQ(行(car).value("车型").toString(), "小轿车");
    // The type's own mark moves to the new name in the same save, so it goes on admitting itself.
    EXPECT_EQ(行(car).value("限停").toString(), "小轿车,");
    EXPECT_EQ(列表文本(w.List1), (QStringList{"小轿车", "卡车"}));
    EXPECT_EQ(列表文本(w.List2), (QStringList{"小轿车", "卡车"}));
    // The lorry's row still names 轿车, which no longer exists as a type; a rename writes only the
    // row being edited.
    EXPECT_EQ(行(lorry).value("限停").toString(), "卡车,轿车,");

    点击项(w.List1, 1);
    EXPECT_EQ(已标记(w.List2), QStringList{"卡车"}) << "the old name matches no entry";
    点击(w.Command3);
    EXPECT_EQ(行(lorry).value("限停").toString(), "卡车,") << "and is dropped at the next save";
}

// List1 entries are told apart by ID, but List2 is searched by name and the search stops at the
// first match. Names may repeat, so the two can disagree about which X is meant.
TEST_F(VehicleTypesTest, OfEqualNamesOnlyTheFirstIsMarkedAndRenamed)
{
    车型("X", "X,");
    const qint64 second = 车型("X", "X,");
    车型("Y", "X,Y,");
    auto& w = 打开<CW车型设置>();
    点击项(w.List1, 2);
    EXPECT_EQ(w.List2->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(w.List2->item(1)->checkState(), Qt::Unchecked);

    点击项(w.List1, 1);
    改为(w.Text1, "Z");
    点击(w.Command3);
    // The second row was renamed, so List1 reads X, Z, Y. In List2 the first X is the one
    // replaced, giving Z, X, Y. The row itself is chosen by ID and is the right one either way.
    EXPECT_EQ(列表文本(w.List1), (QStringList{"X", "Z", "Y"}));
    EXPECT_EQ(列表文本(w.List2), (QStringList{"Z", "X", "Y"}));
    EXPECT_EQ(行(second).value("车型").toString(), "Z");
    EXPECT_EQ(行(second).value("限停").toString(), "Z,");
}

TEST_F(VehicleTypesTest, DeleteAsksFirstAndLeavesNothingSelectedAndTheLastLeavesNewMode)
{
    const qint64 car = 车型("轿车", "轿车,");
    const qint64 lorry = 车型("卡车", "卡车,轿车,");
    auto& w = 打开<CW车型设置>();
    点击项(w.List1, 1);
    // Only the first question is answered with No; the deletes further down set no answer and go
    // through.
    消息.应答 = {vbNo};
    点击(w.Command2);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "是否要删除 卡车车型设置？");
    EXPECT_EQ(消息.消息列表[0].按钮, vbYesNo);
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(行数("车型"), 2);

    点击(w.Command2);
    EXPECT_EQ(行数("车型"), 1);
    EXPECT_EQ(列表文本(w.List1), QStringList{"轿车"});
    EXPECT_EQ(列表文本(w.List2), QStringList{"轿车"});
    EXPECT_EQ(w.List1->currentRow(), -1);
    EXPECT_EQ(w.Text1->text(), "");
    EXPECT_EQ(模式(w), "新增 不可删除") << "still editing, with nothing selected";

    点击项(w.List1, 0);
    // This removes the last type of the kind, which puts the window in new mode just as opening an
    // empty kind does.
    点击(w.Command2);
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_EQ(模式(w), 新增模式);
    // Three presses but two records: the refused delete leaves no trace.
    EXPECT_EQ(审计记录(), (QStringList{QStringLiteral("删除记录 ID=%1 车型 车型设置 1001").arg(lorry),
                                       QStringLiteral("删除记录 ID=%1 车型 车型设置 1001").arg(car)}));
}

TEST_F(VehicleTypesTest, ANameIsRequiredAndADatabaseFailureShowsTheErrorForm)
{
    // The table is empty, so the window is in new mode from the start and can be saved at once
    // with no name.
    auto& w = 打开<CW车型设置>();
    点击(w.Command3);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "请输入车型和种类");
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(消息.消息列表[0].标题, 程序名);
    EXPECT_EQ(行数("车型"), 0);

    // Without its table the next write must fail while the window is still open. The message count
    // then goes from 1 to 2.
    执行("DROP TABLE [车型]");
    改为(w.Text1, "轿车");
    点击(w.Command3);
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_TRUE(消息.消息列表[1].文本.startsWith("出现错误(")) << 消息.消息列表[1].文本.toStdString();
    EXPECT_EQ(消息.消息列表[1].图标, vbInformation);
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_TRUE(审计记录().isEmpty());
}

TEST_F(VehicleTypesTest, ActivatingTheWindowAgainDiscardsUnsavedInput)
{
    车型("轿车", "轿车,");
    auto& w = 打开<CW车型设置>();
    改为(w.Text1, "未保存");
    // The form must lose activation before Show can activate it again, and it is this second
    // activation that reloads the stored name over the typed one. The event processing lets each
    // change of active window take effect.
    auto* other = new 窗体基类;
    other->Show();
    QApplication::processEvents();
    w.Show();
    QApplication::processEvents();
    EXPECT_EQ(w.Text1->text(), "轿车");
    EXPECT_EQ(模式(w), 修改中);
}

TEST_F(VehicleTypesTest, AFailedRenameLeavesBothListsAsTheyWere)
{
    const qint64 car = 车型("轿车", "轿车,");
    车型("卡车", "卡车,轿车,");
    auto& w = 打开<CW车型设置>();
    点击项(w.List1, 0);
    // The trigger makes any UPDATE of the table fail with this text while the rows stay readable,
    // so the lists can still be compared with them afterwards.
    执行("CREATE TRIGGER [锁] BEFORE UPDATE ON [车型] BEGIN SELECT RAISE(ABORT, '记录已锁定'); END");
    改为(w.Text1, "小轿车");
    点击(w.Command3);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.contains("记录已锁定")) << 消息.消息列表[0].文本.toStdString();
    // The lists may change only after the write has succeeded; otherwise they would show 小轿车 while
    // the row still says 轿车.
    EXPECT_EQ(列表文本(w.List1), (QStringList{"轿车", "卡车"}));
    EXPECT_EQ(列表文本(w.List2), (QStringList{"轿车", "卡车"}));
    EXPECT_EQ(已标记(w.List2), QStringList{"轿车"});
    EXPECT_EQ(行(car).value("车型").toString(), "轿车");
    EXPECT_EQ(模式(w), 修改中);
}

TEST_F(VehicleTypesTest, ANameOfBlanksOrWithACommaIsRefusedAndWritesNothing)
{
    const qint64 car = 车型("轿车", "轿车,");
    auto& w = 打开<CW车型设置>();
    // A comma is refused because it separates the names in 限停: "轿车,卡车" as one name would read back
    // as two types. Blanks have their own message, different from the one for an empty name.
    const struct { bool adding; const char* name; const char* message; } cases[] = {
        {true, "   ", "车型名称不能只有空格"},
        {true, "轿车,卡车", "车型名称中不能含有“,”"},
        {false, " ", "车型名称不能只有空格"},
        {false, "小,轿车", "车型名称中不能含有“,”"},
    };
    for (const auto& c : cases) {
        消息.消息列表.clear();
        // Command1 toggles the mode, so it is pressed only when the mode differs from the one
        // wanted. Over the four cases that means a press for the first and the third, which relies
        // on a refused save leaving the mode alone.
        if (c.adding != (w.Command1->text() == "取消新增")) 点击(w.Command1);
        if (!c.adding) 点击项(w.List1, 0);
        改为(w.Text1, c.name);
        点击(w.Command3);
        EXPECT_EQ(消息.文本(), QStringList{c.message}) << c.name;
        EXPECT_EQ(w.focusWidget(), w.Text1);
        EXPECT_EQ(行数("车型"), 1);
        EXPECT_EQ(行(car).value("车型").toString(), "轿车");
        EXPECT_EQ(列表文本(w.List1), QStringList{"轿车"});
    }
}

TEST_F(VehicleTypesTest, NewModeShowsNoTypeSelectedAndCancellingShowsThePreviousOneAgain)
{
    车型("轿车", "轿车,");
    车型("卡车", "卡车,");
    auto& w = 打开<CW车型设置>();
    点击项(w.List1, 1);
    点击(w.Command1);
    // A list widget keeps its current row and its selection separately, so both have to be
    // cleared.
    EXPECT_EQ(w.List1->currentRow(), -1);
    EXPECT_TRUE(w.List1->selectedItems().isEmpty());
    EXPECT_EQ(w.Text1->text(), "");
    // The second press cancels, and must return to row 1, not to the first type.
    点击(w.Command1);
    EXPECT_EQ(w.List1->currentRow(), 1);
    EXPECT_EQ(w.Text1->text(), "卡车");
    EXPECT_EQ(模式(w), 修改中);
}

TEST_F(VehicleTypesTest, ATypeAnotherDeskDeletedIsReportedOnSaveAndOnDeleteAndTheListsStay)
{
    车型("轿车", "轿车,");
    const qint64 lorry = 车型("卡车", "卡车,轿车,");
    auto& w = 打开<CW车型设置>();
    点击项(w.List1, 1);
    // The row goes directly in the database, so the window still shows it and knows its ID.
    执行("DELETE FROM [车型] WHERE [ID] = ?", {lorry});

    改为(w.Text1, "大卡车");
    点击(w.Command3);
    点击(w.Command2);
    const QString gone = "该记录已被其他用户修改或删除，请刷新后再试";
    // The save finds no row to change. The delete asks first and only then finds none; its
    // question quotes the typed 大卡车, not the 卡车 in the list.
    EXPECT_EQ(消息.文本(), (QStringList{gone, "是否要删除 大卡车车型设置？", gone}));
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(消息.消息列表[2].图标, vbInformation);
    // Nothing is reloaded after either message, so the selection and the typed name survive.
    EXPECT_EQ(列表文本(w.List1), (QStringList{"轿车", "卡车"}));
    EXPECT_EQ(列表文本(w.List2), (QStringList{"轿车", "卡车"}));
    EXPECT_EQ(w.List1->currentRow(), 1);
    EXPECT_EQ(w.Text1->text(), "大卡车");
    EXPECT_EQ(模式(w), 修改中);
    EXPECT_EQ(行数("车型"), 1);
    EXPECT_TRUE(审计记录().isEmpty());
}
