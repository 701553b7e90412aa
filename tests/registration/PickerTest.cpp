/*
 * Exercises how a parking registration panel obtains its holder, either from a modal address
 * search or from a customer list laid over the panel. Tests open the panel, choose a user type,
 * press the picker button and check what lands in the panel's fields and, in some tests, in the
 * stored registration row. The address dialog is answered by a scripted responder that must be
 * installed before the button is pressed. Messages are recorded in the fixture's 消息, which also
 * supplies the answer to the save confirmation. Old values are often planted first, so that an
 * untouched field can be told from one that was cleared or rewritten.
 */
#include "platform/Modal.h"
#include "registration/CW地址检索.h"
#include "tests/registration/RegistrationFixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QTest>
#include <functional>

// Shared ground for both pickers: helpers that bring the panel to a given state by clicks and
// signals, and readers that turn the grid or the stored row into string lists for comparison. The
// derived fixtures add only their table rows and readers, so the panel itself is driven the same
// way throughout.
class PickerTest : public 登记测试 {
protected:
    void TearDown() override
    {
        // The responder set by 地址检索 holds references to that call's locals, so it is dropped here
        // before the base fixture tears down.
        设置模态响应(nullptr);
        登记测试::TearDown();
    }

    // The panel of a new registration without a fixed space in garage A of office 01.
    CW定期车位登记& 打开面板()
    {
        auto& w = 打开车库();
        点击(w.Command3);
        return w;
    }
    // The panel with every user type offered, the given one chosen as a user chooses it.
    static void 选类型(CW定期车位登记& w, const QString& type)
    {
        // findText gives -1 for a type the panel does not offer; adding it keeps the tests
        // independent of the configured list.
        if (w.Combo3->findText(type) < 0) w.Combo3->addItem(type);
        const int i = w.Combo3->findText(type);
        w.Combo3->setCurrentIndex(i);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is raised by
        // hand to reach handlers bound to that signal.
        emit w.Combo3->activated(i);
    }

    // Runs the picker button with the address search answered by the script; returns whether it
    // was shown.
    bool 地址检索(CW定期车位登记& w, const std::function<void(CW地址检索&)>& script)
    {
        bool shown = false;
        // The cast inside is unchecked, so this helper may be used only where the button can open
        // no other dialog than the address search. When an error or a missing type stops the
        // handler earlier, the responder is not called and shown stays false.
        设置模态响应([&](QDialog* d) {
            shown = true;
            script(*static_cast<CW地址检索*>(d));
        });
        点击(w.Command2);
        return shown;
    }
    static void 选门牌(CW地址检索& d, const QString& building, const QString& room = QString())
    {
        // Choosing the building comes first because it fills the room list that the next line
        // searches. Without a room the list is left with nothing chosen.
        选择(d.Combo1, d.Combo1->findText(building));
        if (!room.isEmpty()) 点击项(d.List1, 列表文本(d.List1).indexOf(room));
    }

    static void 客户(const QVariant& code, const QVariant& name)
    {
        执行("INSERT INTO [客户信息] ([客户编号], [客户名称]) VALUES (?, ?)", {code, name});
    }
    // The customer picker opened from a commercial type's picker button.
    CW定期车位登记& 打开客户()
    {
        auto& w = 打开面板();
        选类型(w, "本管理处客户");
        点击(w.Command2);
        return w;
    }
    // Saves the panel's new registration as a car, confirming it; the stored parker, NULL as "NULL", or
    // nothing when none was stored.
    QStringList 保存(CW定期车位登记& w)
    {
        // Index 0 needs an entry to exist; tests that expect a stored row insert a 车型 row before
        // they open the panel.
        选择(w.Combo1, 0);
        // The answer has to be in place before the click, since the confirmation is asked while
        // the click is handled.
        消息.应答 = {vbYes};
        点击(w.Command1[0]);
        // Only the first row is read, so a test that saves repeatedly must empty the table between
        // cases.
        const auto row = 读取首行("SELECT [车主姓名], [地址], [ZH_ID], [ZL_ID], [客户编号], [用户类型] FROM [车位申请登记表]");
        QStringList out;
        // Testing row in the loop condition leaves the list empty when nothing was stored, which
        // callers compare with QStringList().
        for (int i = 0; row && i < row->count(); ++i) out << (row->isNull(i) ? "NULL" : row->value(i).toString());
        return out;
    }
    static QStringList 列(const CW定期车位登记& w, int c)
    {
        QStringList out;
        // Row 0 is the header, so customers start at row 1 and a header-only grid gives an empty
        // list.
        for (int r = 1; r < w.MSFlexGrid4->Rows(); ++r) out << w.MSFlexGrid4->TextMatrix(r, c);
        return out;
    }
};

// ---- the user type and the picker button ----

TEST_F(PickerTest, TheUserTypeSetsTheAddressBoxAndThePickerButton)
{
    auto& w = 打开面板();
    struct 情形 {
        QString 类型;
        bool 地址可改;
        QString 地址;
        bool 按钮;
    };
    for (const 情形& k : {情形{"本小区业户", false, "旧地址", true}, 情形{"本小区租赁户", true, "", false},
                          情形{"本管理处客户", true, "旧地址", true}, 情形{"非小区业户", true, "", false},
                          情形{"本管理处车主", true, "", false}}) {
        SCOPED_TRACE(k.类型.toStdString());
        // Planted anew for each type: the types that clear the address must end with an empty box,
        // the others must leave this text alone.
        w.Text1[5]->setText("旧地址");
        // Starts from the opposite of the expected state, so a handler that never touched the
        // button would fail. For 本小区业户 the button starts hidden and must end visible.
        w.Command2->setVisible(!k.按钮);
        选类型(w, k.类型);
        EXPECT_EQ(w.Text1[5]->isEnabled(), k.地址可改);
        EXPECT_EQ(w.Text1[5]->text(), k.地址);
        EXPECT_EQ(w.Command2->isVisible(), k.按钮);
    }

    选类型(w, "本小区业户");
    w.Combo3->setCurrentIndex(-1);
    w.Text1[5]->setText("旧地址");
    w.Text1[5]->setEnabled(false);
    // Called directly, as no user choice can produce index -1. The box was locked and filled just
    // before, so either a reset or an unlock would show.
    w.Combo3_Click();
    EXPECT_FALSE(w.Text1[5]->isEnabled()) << "no type chosen changes nothing";
    EXPECT_EQ(w.Text1[5]->text(), "旧地址");
    EXPECT_TRUE(w.Command2->isVisible());
}

TEST_F(PickerTest, TheAddressBoxIsLockedOnlyWhileTheShownTypeIsAnEstateOwner)
{
    车位("001");
    登记("001", "赵");
    auto& w = 打开面板();
    选类型(w, "本小区业户");
    // Starts a new registration while the box is still locked by the previous type, so the lock
    // has to be lifted here.
    点击(w.Command3);
    EXPECT_TRUE(w.Text1[5]->isEnabled()) << "a new registration without a type";
    w.Image2[0]->Click();
    点击格(*w.MSFlexGrid2, 0, 0);
    // Loads the stored registration instead of choosing a type, so the lock must follow from the
    // loaded type and not only from the combo's activated signal.
    点击(w.Command6);
    EXPECT_EQ(w.Combo3->currentText(), "本小区业户");
    EXPECT_FALSE(w.Text1[5]->isEnabled()) << "an estate owner's registration";
}

TEST_F(PickerTest, ThePickerButtonWithoutATypeAsksForOneAndOpensNothing)
{
    客户("1", "甲");
    auto& w = 打开面板();
    // Shown by hand so that the click reaches the handler whatever visibility the panel gives the
    // button without a type.
    w.Command2->show();
    EXPECT_FALSE(地址检索(w, [](CW地址检索& d) { d.reject(); }));
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "请确定车主类型");
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(消息.消息列表[0].标题, "");
    EXPECT_FALSE(w.Picture9->isVisible());
}

// ---- the address search ----

class AddressSearchTest : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        // Building 10 is inserted before building 2, and as text "10" also sorts before "2", so
        // only a numeric sort lists 2 first.
        const qint64 ten = 插入取标识("INSERT INTO [楼表] ([管理处], [地址1], [字1]) VALUES ('01', '10', '栋')");
        // Number and suffix pairs are joined in order. The NULL fourth number adds nothing but its
        // suffix stays, giving 2栋1单元3层号.
        const qint64 two = 插入取标识("INSERT INTO [楼表] ([管理处], [地址1], [字1], [地址2], [字2], [地址3], [字3], [地址4], [字4]) "
                                      "VALUES ('01', '2', '栋', '1', '单元', '3', '层', NULL, '号')");
        插入取标识("INSERT INTO [楼表] ([管理处], [地址1], [字1]) VALUES ('02', '1', '座')");
        const auto room = [](qint64 building, const QString& name) {
            return 插入取标识("INSERT INTO [室表] ([L_ID], [室]) VALUES (?, ?)", {building, name});
        };
        // Rooms go in as 10, 9, 11, so neither insertion order nor text order yields the expected
        // 9, 10, 11.
        const qint64 r10 = room(two, "10"), r9 = room(two, "9"), shared = room(ten, "1");
        room(two, "11");
        const auto owner = [](qint64 s, const QString& name, const QVariant& note) {
            return 插入取标识("INSERT INTO [业主表] ([S_ID], [姓名], [说明]) VALUES (?, ?, ?)", {s, name, note});
        };
        // The former owner is inserted ahead of the current one, so taking the room's first owner
        // without looking at 说明 would return the wrong person.
        owner(r9, "老住户", "已迁出");
        陈 = owner(r9, "陈", "新进户");
        owner(r10, "郑", QVariant());
        甲 = owner(shared, "甲", "新进户");
        owner(shared, "乙", "新进户");
    }
    // An estate owner's panel with a typed name and an owner already picked.
    CW定期车位登记& 业户面板()
    {
        auto& w = 打开面板();
        选类型(w, "本小区业户");
        w.Text1[2]->setText("旧名");
        w.Text1[5]->setText("旧地址");
        // A key that differs from 0 shows whether the dialog's result cleared the owner (0) or
        // left the panel untouched (99).
        w.面板.ZH_ID = 99;
        return w;
    }
    static QStringList 字段(const CW定期车位登记& w)
    {
        return {w.Text1[2]->text(), w.Text1[5]->text(), QString::number(w.面板.ZH_ID)};
    }
    qint64 陈 = 0, 甲 = 0;
};

TEST_F(AddressSearchTest, ListsTheOfficesBuildingsByNumberAndABuildingsRoomsByNumber)
{
    auto& w = 业户面板();
    // The second opening proves that the dialog starts afresh: no building chosen, no rooms listed
    // and no buildings added twice.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        QStringList buildings, rooms;
        int chosen = 0;
        EXPECT_TRUE(地址检索(w, [&](CW地址检索& d) {
            EXPECT_EQ(d.windowTitle(), "地址检索");
            chosen = d.Combo1->currentIndex();
            EXPECT_EQ(d.List1->count(), 0);
            for (int i = 0; i < d.Combo1->count(); ++i) buildings << d.Combo1->itemText(i);
            选门牌(d, "2栋1单元3层号");
            rooms = 列表文本(d.List1);
            d.Command2_Click();
        }));
        EXPECT_EQ(chosen, -1);
        EXPECT_EQ(buildings, (QStringList{"2栋1单元3层号", "10栋"})) << "2 before 10, NULL parts as empty, office 02's not";
        EXPECT_EQ(rooms, (QStringList{"9", "10", "11"}));
    }
    EXPECT_EQ(字段(w), (QStringList{"旧名", "旧地址", "99"}));
}

TEST_F(AddressSearchTest, TakesTheRoomsCurrentOwnerAndAlwaysTheAddress)
{
    struct 情形 {
        const char* 说明;
        QString 门牌, 室;
        QStringList 结果;
    };
    // A room without a current owner still replaces the address and resets the key from 99 to 0,
    // but the typed name stays. Only an owner marked 新进户 supplies a name and key.
    const QList<情形> cases{
        {"a current owner beside a former one", "2栋1单元3层号", "9", {"陈", "2栋1单元3层号9", QString::number(陈)}},
        {"two current owners: the first", "10栋", "1", {"甲", "10栋1", QString::number(甲)}},
        {"an owner without 新进户", "2栋1单元3层号", "10", {"旧名", "2栋1单元3层号10", "0"}},
        {"no owner", "2栋1单元3层号", "11", {"旧名", "2栋1单元3层号11", "0"}},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        auto& w = 业户面板();
        // Neither Accepted (1) nor Rejected (0), so a script that did not run cannot pass for
        // either.
        int result = -1;
        地址检索(w, [&](CW地址检索& d) {
            选门牌(d, k.门牌, k.室);
            点击(d.Command1);
            result = d.result();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(字段(w), k.结果);
    }
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(AddressSearchTest, ConfirmingWithoutBuildingOrRoomKeepsTheDialogOpenAndCancelChangesNothing)
{
    auto& w = 业户面板();
    QStringList open;
    地址检索(w, [&](CW地址检索& d) {
        点击(d.Command1);
        open << (d.isVisible() ? "open" : "closed");
        选门牌(d, "2栋1单元3层号");
        点击(d.Command1);
        open << (d.isVisible() ? "open" : "closed");
        // Tabbing into the room list makes its first room current without choosing it.
        QFocusEvent tabIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(d.List1, &tabIn);
        点击(d.Command1);
        open << (d.isVisible() ? "open" : "closed");
        // A complete, valid choice is made before cancelling, so the unchanged fields at the end
        // show that cancel discards it.
        点击项(d.List1, 0);
        点击(d.Command2);
    });
    EXPECT_EQ(open, (QStringList{"open", "open", "open"}));
    ASSERT_EQ(消息.消息列表.size(), 3);
    EXPECT_EQ(消息.文本(), (QStringList{"请选择门牌", "请选择单元（室）", "请选择单元（室）"}));
    for (const auto& m : 消息.消息列表) {
        EXPECT_EQ(m.图标, vbInformation);
        EXPECT_EQ(m.标题, "");
    }
    EXPECT_EQ(字段(w), (QStringList{"旧名", "旧地址", "99"}));
}

TEST_F(AddressSearchTest, TheDialogGivesTheAddressAndTheRoomsOwnerBackAndWritesNoWindow)
{
    struct 情形 {
        QString 室, 地址;
        qint64 业主;  // 0: none
        QString 姓名;
    };
    for (const 情形& k : {情形{"9", "2栋1单元3层号9", 陈, "陈"}, 情形{"11", "2栋1单元3层号11", 0, ""}}) {
        SCOPED_TRACE(k.室.toStdString());
        auto& d = 窗体<CW地址检索>();
        // The dialog is handed its building list by the caller, which lets it run here without a
        // registration panel.
        d.列出门牌(管理处门牌("01"));
        d.show();
        选门牌(d, "2栋1单元3层号", k.室);
        d.Command1_Click();
        // Fatal on purpose, because the following lines dereference the optional result.
        ASSERT_TRUE(d.结果);
        EXPECT_EQ(d.结果->地址, k.地址);
        EXPECT_EQ(d.结果->现业主.has_value(), k.业主 != 0);
        if (d.结果->现业主) EXPECT_EQ(std::pair(d.结果->现业主->ZH_ID, d.结果->现业主->姓名), std::pair(k.业主, k.姓名));
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // No event loop runs between the cases, so pending deferred deletions are carried out here
        // before the dialog is requested again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(窗体已加载<CW定期车位登记>());
}

TEST_F(AddressSearchTest, RunModallyTheDialogStillHandsItsRoomToThePanel)
{
    auto& w = 业户面板();
    // No responder: the dialog runs its own modal loop and is deleted when it ends.
    设置模态响应(nullptr);
    bool driven = false;
    // Queued before the click because the click does not return until the dialog closes; the timer
    // then fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<CW地址检索*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        driven = true;
        选门牌(*d, "2栋1单元3层号", "9");
        d->Command1_Click();
    });
    点击(w.Command2);
    // An ASSERT inside the lambda leaves only the lambda, so this confirms that the dialog was
    // really found and driven.
    EXPECT_TRUE(driven);
    EXPECT_EQ(字段(w), (QStringList{"陈", "2栋1单元3层号9", QString::number(陈)}));
}

TEST_F(AddressSearchTest, ADatabaseErrorIsShownByTheHandlerThatMetIt)
{
    auto& w = 业户面板();
    // The building and room lists do not need this table, so the failure comes only on confirming.
    // The dialog reports it, stays open and hands nothing back.
    执行("DROP TABLE [业主表]");
    bool open = false;
    地址检索(w, [&](CW地址检索& d) {
        选门牌(d, "2栋1单元3层号", "9");
        点击(d.Command1);
        open = d.isVisible();
        d.Command2_Click();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(字段(w), (QStringList{"旧名", "旧地址", "99"}));

    // Now the building list itself cannot be read, so the panel's handler reports the error and
    // the dialog is not shown.
    执行("DROP TABLE [楼表]");
    EXPECT_FALSE(地址检索(w, [](CW地址检索& d) { d.reject(); }));
    ASSERT_EQ(消息.消息列表.size(), 2);
    // The dialog's message is a number, one space and then text, under the program's title. The
    // panel's begins with fixed words and has no title, which tells the two handlers apart.
    EXPECT_TRUE(QRegularExpression("^-?\\d+ \\S").match(消息.消息列表[0].文本).hasMatch()) << 消息.消息列表[0].文本.toStdString();
    EXPECT_EQ(消息.消息列表[0].标题, 程序名);
    EXPECT_TRUE(消息.消息列表[1].文本.startsWith("出现错误 (")) << 消息.消息列表[1].文本.toStdString();
    EXPECT_EQ(消息.消息列表[1].标题, "");
    for (const auto& m : 消息.消息列表) EXPECT_EQ(m.图标, vbInformation);
}

TEST_F(AddressSearchTest, AnEstateOwnerPickedIsSavedWithHisKeyAndARoomWithoutOwnerAsksForOne)
{
    执行("INSERT INTO [车型] ([车型], [限停]) VALUES ('轿车', NULL)");
    auto& w = 业户面板();
    const auto pick = [&](const QString& room) {
        地址检索(w, [&](CW地址检索& d) {
            选门牌(d, "2栋1单元3层号", room);
            点击(d.Command1);
        });
    };
    pick("9");
    // Room 11 has no owner, so this second pick resets the key while the name 陈 from room 9
    // remains. Saving must go by the key, or 陈 would be stored at the wrong address.
    pick("11");
    EXPECT_EQ(保存(w), QStringList());
    EXPECT_EQ(消息.文本(), QStringList{"请选择业主信息"}) << "the earlier room's owner is not stored at this address";

    pick("9");
    EXPECT_EQ(保存(w), (QStringList{"陈", "2栋1单元3层号9", QString::number(陈), "NULL", "NULL", "本小区业户"}));
}

// ---- the customer picker ----

class CustomerPickerTest : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        // The codes are out of order, and as text "9" would follow "13", so the list must sort
        // them as numbers. 丙店 appears twice with 12 inserted before 11, which exposes the order
        // among equal names. 甲公司分部 has a lower code than 甲公司, so the longer name is met first when
        // searching by prefix.
        客户("12", "丙店");
        客户("10", "甲公司");
        客户("9", "甲公司分部");
        客户("13", "丁");
        客户("11", "丙店");
    }
};

TEST_F(CustomerPickerTest, OpensInCodeOrderOverThePanelAndTheOptionsReorder)
{
    auto& w = 打开客户();
    EXPECT_TRUE(w.Picture9->isVisible());
    EXPECT_EQ(w.Picture9->pos(), w.Picture3->pos());
    EXPECT_TRUE(w.Text4->hasFocus());
    EXPECT_EQ(w.MSFlexGrid4->FormatString(),
              "序 |客户编号" + QString(10, ' ') + "|客户名称" + QString(58, ' ') + "|");
    EXPECT_EQ(列(w, 1), (QStringList{"9", "10", "11", "12", "13"}));
    EXPECT_EQ(列(w, 0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(w.Option1[0]->isChecked());

    点击(w.Option1[1]);
    EXPECT_EQ(列(w, 2), (QStringList{"丁", "丙店", "丙店", "甲公司", "甲公司分部"}));
    点击(w.Command25);
    EXPECT_FALSE(w.Picture9->isVisible());
    // The option stays on name order while the reopened list is in code order, so clicking the
    // option already checked must sort again.
    点击(w.Command2);
    EXPECT_TRUE(w.Option1[1]->isChecked());
    EXPECT_EQ(列(w, 1), (QStringList{"9", "10", "11", "12", "13"})) << "every opening lists by code";
    点击(w.Option1[1]);
    // Equal names fall back to the code: the two 丙店 come as 11, then 12.
    EXPECT_EQ(列(w, 1), (QStringList{"13", "11", "12", "10", "9"}));
    点击(w.Option1[0]);
    EXPECT_EQ(列(w, 1), (QStringList{"9", "10", "11", "12", "13"}));
}

TEST_F(CustomerPickerTest, TypingFindsTheFirstNameThatBeginsWithTheTextAndCompletesIt)
{
    auto& w = 打开客户();
    struct 情形 {
        QString 键入;
        QString 文本, 选中, 编号;
        int 行;
    };
    // In code order the rows are 9, 10, 11, 12, 13. 甲公司 therefore stops at row 1, whose name
    // begins with it, and not at the exact name in row 2; the added 分部 is left selected. Empty
    // text matches the first name. 戊 matches none, so the planted code and row survive. With
    // 甲公司分部x the earlier keystrokes matched row 1, and the final x leaves that code and row
    // standing.
    const QList<情形> cases{
        {"", "甲公司分部", "甲公司分部", "9", 1},
        {"甲公司", "甲公司分部", "分部", "9", 1},
        {"丙", "丙店", "店", "11", 3},
        {"丙店", "丙店", "", "11", 3},
        {"丁", "丁", "", "13", 5},
        {"戊", "戊", "", "旧", 2},
        {"甲公司分部x", "甲公司分部x", "", "9", 1},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.键入.toStdString());
        w.Text4->setText("无此客户");
        // Code and row are planted after the text, because changing the text itself runs the
        // search.
        w.客户匹配编号 = "旧";
        w.MSFlexGrid4->setRow(2);
        w.Text4->setFocus();
        w.Text4->selectAll();
        if (k.键入.isEmpty()) QTest::keyClick(w.Text4, Qt::Key_Backspace);
        else 键入(w.Text4, k.键入);
        EXPECT_EQ(w.Text4->text(), k.文本);
        EXPECT_EQ(w.Text4->selectedText(), k.选中);
        EXPECT_EQ(w.客户匹配编号, k.编号);
        EXPECT_EQ(w.MSFlexGrid4->Row(), k.行);
    }
}

TEST_F(CustomerPickerTest, AClickTakesNameAndCodeOfItsRowAndConfirmTakesThemIntoThePanel)
{
    auto& w = 打开客户();
    键入(w.Text4, "丙店");
    EXPECT_EQ(w.客户匹配编号, "11") << "typing takes the first of two";
    // Row 4 has the same name as row 3 but code 12, so the code must come from the clicked row;
    // searching by name again would give 11.
    点击格(*w.MSFlexGrid4, 4, 1);
    EXPECT_EQ(w.Text4->text(), "丙店");
    EXPECT_EQ(w.客户匹配编号, "12");
    EXPECT_EQ(w.MSFlexGrid4->Row(), 4);
    点击(w.Command24);
    EXPECT_EQ(w.Text1[2]->text(), "丙店");
    EXPECT_EQ(w.面板.车主编号, "12");
    EXPECT_FALSE(w.Picture9->isVisible());
    EXPECT_TRUE(w.Command2->hasFocus());

    点击(w.Command2);
    EXPECT_EQ(w.Text4->text(), "丙店") << "the search survives closing and reopening";
    // Typing this name would complete it to 甲公司分部 in row 1; a click must keep the row's own name
    // and code.
    点击格(*w.MSFlexGrid4, 2, 2);
    EXPECT_EQ(w.Text4->text(), "甲公司") << "a shorter name than one listed earlier is not completed";
    EXPECT_EQ(w.客户匹配编号, "10");
    点击(w.Command24);
    EXPECT_EQ(w.Text1[2]->text(), "甲公司");
    EXPECT_EQ(w.面板.车主编号, "10");
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(CustomerPickerTest, ConfirmWithoutAnExactNameShowsTheMessageAndKeepsThePanel)
{
    auto& w = 打开客户();
    w.Text1[2]->setText("原名");
    键入(w.Text4, "戊");
    点击(w.Command24);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "未找到您所选择的客户，请核对输入或选择的客户名称是否正确。");
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(消息.消息列表[0].标题, "");
    EXPECT_TRUE(w.Picture9->isVisible());
    EXPECT_EQ(w.Text1[2]->text(), "原名");
}

TEST_F(PickerTest, AnEmptyCustomerTableGivesAHeaderOnlyListAndConfirmFindsNothing)
{
    auto& w = 打开客户();
    EXPECT_EQ(w.MSFlexGrid4->Rows(), 1);
    // With no rows below the header the search has nothing to match, and confirming must end in
    // the message.
    w.Text4->setText("甲");
    点击(w.Command24);
    EXPECT_EQ(消息.文本(), QStringList{"未找到您所选择的客户，请核对输入或选择的客户名称是否正确。"});
}

TEST_F(PickerTest, CustomersWithoutCodeOrNameListAsEmptyText)
{
    客户(QVariant(), "无编号");
    客户("5", QVariant());
    auto& w = 打开客户();
    EXPECT_TRUE(消息.消息列表.isEmpty());
    // A missing code sorts ahead of "5", and likewise a missing name comes first once the list is
    // ordered by name.
    EXPECT_EQ(列(w, 1), (QStringList{"", "5"}));
    EXPECT_EQ(列(w, 2), (QStringList{"无编号", ""}));
    点击(w.Option1[1]);
    EXPECT_EQ(列(w, 2), (QStringList{"", "无编号"}));
}

TEST_F(PickerTest, AMatchOutOfViewScrollsItTenRowsBelowTheTop)
{
    // The two-digit padding makes each prefix used below fit a single name, and the numeric code
    // order puts customer n in row n.
    for (int i = 1; i <= 60; ++i) 客户(QString::number(i), QStringLiteral("客户%1号").arg(i, 2, 10, QLatin1Char('0')));
    auto& w = 打开客户();
    FlexGrid& g = *w.MSFlexGrid4;
    ASSERT_EQ(g.TopRow(), 1);
    w.Text4->setText("客户40");
    EXPECT_EQ(g.Row(), 40);
    // The top row is the match less ten: 40 - 10 = 30. Row 35 is then already in view, so nothing
    // moves, and for row 5 the result of -5 is held at row 1.
    EXPECT_EQ(g.TopRow(), 30);
    w.Text4->setText("客户35");
    EXPECT_EQ(g.Row(), 35);
    EXPECT_EQ(g.TopRow(), 30) << "a match in view does not scroll";
    w.Text4->setText("客户05");
    EXPECT_EQ(g.TopRow(), 1) << "not above the first customer";
}

TEST_F(PickerTest, ADatabaseErrorWhileListingIsShownAndThePanelStaysShut)
{
    auto& w = 打开面板();
    执行("DROP TABLE [客户信息]");
    选类型(w, "本管理处客户");
    点击(w.Command2);
    EXPECT_FALSE(w.Picture9->isVisible());
    // Opened by hand so the sort option can be clicked, which puts the second listing path through
    // the same database error.
    w.Picture9->show();
    点击(w.Option1[1]);
    ASSERT_EQ(消息.消息列表.size(), 2);
    for (const auto& m : 消息.消息列表) {
        EXPECT_TRUE(m.文本.startsWith("出现错误 (")) << m.文本.toStdString();
        EXPECT_EQ(m.图标, vbInformation);
        EXPECT_EQ(m.标题, "");
    }
}

TEST_F(CustomerPickerTest, ACustomerPickedIsSavedWithItsCode)
{
    执行("INSERT INTO [车型] ([车型], [限停]) VALUES ('轿车', NULL)");
    auto& w = 打开客户();
    // Row 4 is the 丙店 with code 12. A save that looked the code up by name could store 11 instead.
    点击格(*w.MSFlexGrid4, 4, 2);
    点击(w.Command24);
    EXPECT_EQ(保存(w), (QStringList{"丙店", "NULL", "NULL", "NULL", "12", "本管理处客户"}));
}

TEST_F(CustomerPickerTest, APickedCustomerGoesWhenTheNameIsTypedOverOrTheTypeTakesNoCustomer)
{
    执行("INSERT INTO [车型] ([车型], [限停]) VALUES ('轿车', NULL)");
    struct 情形 {
        const char* 说明;
        std::function<void(CW定期车位登记&)> 之后;
        QStringList 存入;  // 车主姓名, 地址, ZH_ID, ZL_ID, 客户编号, 用户类型
    };
    // The code belongs to the pick, not to the name: typing another name or choosing a type
    // without customers drops it. Switching back to the customer type does not restore it,
    // although the name 丙店 is still in the box.
    const QList<情形> cases{
        {"left as picked", [](CW定期车位登记&) {}, {"丙店", "NULL", "NULL", "NULL", "12", "本管理处客户"}},
        {"the name typed over", [](CW定期车位登记& w) { 改为(w.Text1[2], "丙店二部"); }, {"丙店二部", "NULL", "NULL", "NULL", "NULL", "本管理处客户"}},
        {"a type without customers", [](CW定期车位登记& w) { 选类型(w, "本管理处车主"); }, {"丙店", "NULL", "NULL", "NULL", "NULL", "本管理处车主"}},
        {"that type and back", [](CW定期车位登记& w) {
             选类型(w, "本管理处车主");
             选类型(w, "本管理处客户");
         },
         {"丙店", "NULL", "NULL", "NULL", "NULL", "本管理处客户"}},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        // 保存 reads the first row of the table, so a row from the previous case would be mistaken
        // for this one.
        执行("DELETE FROM [车位申请登记表]");
        auto& w = 打开客户();
        点击格(*w.MSFlexGrid4, 4, 2);
        点击(w.Command24);
        k.之后(w);
        EXPECT_EQ(保存(w), k.存入);
        w.Command9_Click();
    }
}

TEST_F(AddressSearchTest, APickedOwnerGoesWhenTheNameIsTypedOverOrTheTypeTakesNoOwner)
{
    执行("INSERT INTO [车型] ([车型], [限停]) VALUES ('轿车', NULL)");
    struct 情形 {
        const char* 说明;
        std::function<void(CW定期车位登记&)> 之后;
        QStringList 消息;
        QStringList 存入;  // none when nothing was stored
    };
    const QString 陈号 = QString::number(陈);
    // Losing the owner has two outcomes. An estate owner without a key is refused and nothing is
    // stored, while a lessee needs no owner and is saved with the name 陈 but without address or
    // key.
    const QList<情形> cases{
        {"left as picked", [](CW定期车位登记&) {}, {"确定对<非固定车位>号车位进行登记吗?"}, {"陈", "2栋1单元3层号9", 陈号, "NULL", "NULL", "本小区业户"}},
        {"the name typed over", [](CW定期车位登记& w) { 改为(w.Text1[2], "陈先生"); }, {"请选择业主信息"}, {}},
        {"a type without owners", [](CW定期车位登记& w) { 选类型(w, "本小区租赁户"); }, {"确定对<非固定车位>号车位进行登记吗?"},
         {"陈", "NULL", "NULL", "NULL", "NULL", "本小区租赁户"}},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        执行("DELETE FROM [车位申请登记表]");
        auto& w = 业户面板();
        地址检索(w, [&](CW地址检索& d) {
            选门牌(d, "2栋1单元3层号", "9");
            点击(d.Command1);
        });
        k.之后(w);
        // Leaves only the messages raised by saving, whose first one is compared below.
        消息.消息列表.clear();
        EXPECT_EQ(保存(w), k.存入);
        EXPECT_EQ(消息.文本().mid(0, 1), k.消息);
        w.Command9_Click();
    }
}
