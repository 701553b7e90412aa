/*
 * Checks how the settlement window fills its lists and finds the registration to settle. Picking
 * an office fills the garages, a garage its spaces, and a space lists the receivables of its
 * active registration; a hand-over or a search reaches a registration by its id instead, cancelled
 * ones included. The tests read the result from the combo boxes, the status bar, the grid and the
 * window's registration id. Other cases cover a small screen, the receipt books and staff that
 * depend on the office's department, and a database error while an office is picked.
 */
#include "common/LoginState.h"
#include "tests/settlement/SettlementFixture.h"

#include <QScreen>

class SettlementListsTest : public 结账测试 {};

TEST_F(SettlementListsTest, EachListFillsTheNextAndASpaceListsEveryReceivableOfItsActiveRegistration)
{
    // The paid 202602 is stored before the closed 202601, so the expected grid order shows sorting
    // by item and month and not by insertion.
    const qint64 paid = 应收(张, "TC1", "202602", "150", true);
    const qint64 closed = 应收(张, "TC1", "202601", "150", false, true);
    应收(张, "TC2", "202601", "20.005");
    执行("INSERT INTO [收款方式列表] ([收款方式]) VALUES ('现金'), ('转账')");
    auto& w = 打开结账窗();
    // The fixture also stores office 02, which is not offered here.
    EXPECT_EQ(项(w.Combo1), (QStringList{"01 绿洲"}));
    EXPECT_EQ(项(w.Combo6), (QStringList{"现金", "转账"}));
    EXPECT_EQ(w.Combo6->currentIndex(), -1);
    EXPECT_EQ(w.DTPicker1[0]->date(), QDate(2026, 12, 17));
    EXPECT_FALSE(w.Command1->isEnabled());

    选(w.Combo1, 0);
    EXPECT_EQ(项(w.Combo2), (QStringList{"[2] 二号库", "[A] 甲库", "[10] 十号库"})) << "shorter numbers first, whatever Sc";
    选(w.Combo2, 0);
    // The spaces were inserted as 10, 9, 1; they come out by number, where plain text order would
    // put 10 before 9.
    EXPECT_EQ(项(w.Combo3), (QStringList{"1", "9", "10"}));
    选(w.Combo3, 1);
    EXPECT_EQ(状态(w), "张 1-101 登记日期:2026/1/5 轿车");
    EXPECT_EQ(w.结账登记ID(), 张);
    EXPECT_EQ(w.结账户名, "[1-101] 张");
    EXPECT_EQ(w.结账车牌, "沪A1");
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 4);
    // Columns 8 and 9 hold the item code and the receivable's id. Their width is 0, so the user
    // does not see them, but the text can still be read from the grid.
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 1), (QStringList{"1", "月租", "202601", "150.00", "", "Ok", "", "6001", "TC1", QString::number(closed)}));
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 2), (QStringList{"2", "月租", "202602", "150.00", "2026-02-03", "", "", "6001", "TC1",
                                                       QString::number(paid)}));
    // The stored 20.005 is shown rounded up to 20.01.
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 3, 5), (QStringList{"3", "管理费", "202601", "20.01", "", ""})) << "an ended item too";
    EXPECT_EQ(w.MSFlexGrid1->ColWidth(8), 0);
    EXPECT_EQ(w.MSFlexGrid1->ColWidth(9), 0);
    EXPECT_TRUE(w.Command1->isEnabled());
    EXPECT_FALSE(w.Command2->isEnabled());

    // A click on one cell selects the whole row: the column moves to 0 and the selection runs to
    // column 9.
    点击格(*w.MSFlexGrid1, 2, 3);
    EXPECT_EQ((QList<int>{w.MSFlexGrid1->Row(), w.MSFlexGrid1->Col(), w.MSFlexGrid1->RowSel(), w.MSFlexGrid1->ColSel()}),
              (QList<int>{2, 0, 2, 9}));

    // Space 1 has no registration, so what was listed for space 9 must go: the header row alone
    // stays, the id is empty and both buttons are closed.
    选(w.Combo3, 0);
    EXPECT_EQ(状态(w), "车位尚未登记过");
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
    EXPECT_EQ(w.结账登记ID(), std::nullopt);
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_FALSE(w.Command2->isEnabled());

    选(w.Combo3, 1);
    // Another garage empties the space list and, with it, the grid of the space chosen before.
    选(w.Combo2, 1);
    EXPECT_EQ(w.Combo3->count(), 0);
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
    EXPECT_FALSE(w.Command1->isEnabled());
}

// On a screen smaller than the window, the window opens inside the screen's available area and
// scrolls to each of its choices and buttons, which take the user's choices and clicks.
TEST_F(SettlementListsTest, OnASmallScreenTheWindowOpensInsideItAndScrollsToEveryChoiceAndButton)
{
    auto& w = 打开结账窗();
    const QRect room = w.screen()->availableGeometry();
    ASSERT_LT(room.width(), 1000) << "a screen narrower than the window";
    // The intersection with the available area equals the frame only when no part of the frame
    // lies outside.
    EXPECT_EQ(w.frameGeometry() & room, w.frameGeometry()) << "inside the available area";
    // Fitted to a screen of 800 × 500, the window is not held larger by its controls: they scroll.
    w.resize(780, 440);
    QApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(780, 440));
    for (QWidget* c : std::initializer_list<QWidget*>{w.Combo1, w.Combo2, w.Combo3, w.DTPicker1[0], w.DTPicker1[1], w.Check1, w.Command1,
                                                      w.Command2, w.Text7, w.Command3, w.Text2[2], w.SSTab1, w.Combo8, w.DTPicker2,
                                                      w.Command4})
        EXPECT_TRUE(滚动到(c)) << c->objectName().toStdString();

    // The pairs are built before the first choice is made, when the garage and space lists are
    // still unfilled; those two are therefore given as fixed indexes, 0 for garage 2 and 1 for
    // space 9.
    for (auto [box, index] : {std::pair{w.Combo1, w.Combo1->findData("01")}, std::pair{w.Combo2, 0}, std::pair{w.Combo3, 1}}) {
        ASSERT_TRUE(滚动到(box));
        选择(box, index);
    }
    EXPECT_EQ(w.结账登记ID(), 张);
    ASSERT_TRUE(滚动到(w.Command1));
    EXPECT_TRUE(w.Command1->isEnabled());
    ASSERT_TRUE(滚动到(w.Command4));
    // Command4 closes and unloads the window, so w is not used after this.
    点击(w.Command4);
    QApplication::processEvents();
    EXPECT_FALSE(窗体已加载<CW结帐>());
}

TEST_F(SettlementListsTest, ByIdTheItemsTheRegistrationHasAFeeRowForAreListedEndedOrNot)
{
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC3', '洗车', '停车收费')");
    // A registration without a space cannot be reached through the space list, only by its id.
    const qint64 loose = 登记(空值, "孙", "2-202", "沪B2");
    执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [终止日期]) VALUES (?, 'TC2', 20, '2026-03-31 00:00:00')", {loose});
    // Three receivables are stored and one is listed: TC2 has a fee row, though ended; TC3 exists
    // as an item but has no fee row here; TC9 is not in the item table.
    for (const char* item : {"TC2", "TC3", "TC9"}) 应收(loose, item, "202602", "20");
    auto& w = 打开结账窗();
    w.打开登记("01", "2", "", loose);
    EXPECT_EQ(状态(w), "孙 2-202 登记日期:2026/1/5 车位：非固定车位");
    EXPECT_EQ(标签(w), QStringList{"202602 "}) << "TC3 never held, TC9 without an item";
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 1), "管理费");
    EXPECT_EQ(w.结账户名, "孙");
    EXPECT_EQ(w.结账登记ID(), loose);
    EXPECT_TRUE(w.Command1->isEnabled());

    // Listed by id, the status ends with the space number, where picking the space shows the car
    // type.
    w.应收列表(张);
    EXPECT_EQ(状态(w), "张 1-101 登记日期:2026/1/5 车位：9");
    // No registration has this id, so the window must let go of 张 and close the button, as it does
    // for an unregistered space.
    w.应收列表(张 + 100);
    EXPECT_EQ(状态(w), "车位尚未登记过");
    EXPECT_EQ(w.结账登记ID(), std::nullopt);
    EXPECT_FALSE(w.Command1->isEnabled());
}

TEST_F(SettlementListsTest, TheHandOverOpensTheRegistrationAskedForWhateverTheListsHold)
{
    const qint64 loose = 登记(空值, "孙", "2-202", "沪B2");
    // Cancelled at the end of 2025 on the same space 9 that 张 holds now, so the space alone would
    // lead to 张.
    const qint64 gone = 登记("9", "旧", "1-100", "沪C3", "2025-12-31 00:00:00");
    应收(张, "TC1", "202601", "150");
    struct 情形 {
        const char* 说明;
        QString 管理处, 车库, 车位;
        qint64 id;
        QStringList 选中;
        QString 状态;
    };
    // The lists may stay empty, as for office 07, or point to a space now held by someone else; in
    // both cases the id handed over decides what is listed.
    const QList<情形> cases{
        {"by codes", "01", "2", "9", 张, {"01 绿洲", "[2] 二号库", "9"}, "张 1-101 登记日期:2026/1/5 轿车"},
        {"no fixed space", "01", "2", "", loose, {"01 绿洲", "[2] 二号库", ""}, "孙 2-202 登记日期:2026/1/5 车位：非固定车位"},
        {"an office not listed", "07", "2", "9", 张, {"", "", ""}, "张 1-101 登记日期:2026/1/5 车位：9"},
        {"a space let to another since", "01", "2", "9", gone, {"01 绿洲", "[2] 二号库", "9"}, "旧 1-100 登记日期:2026/1/5 车位：9"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        auto& w = 打开结账窗();
        w.打开登记(k.管理处, k.车库, k.车位, k.id);
        EXPECT_EQ((QStringList{w.Combo1->currentText(), w.Combo2->currentText(), w.Combo3->currentText()}), k.选中);
        EXPECT_EQ(w.结账登记ID(), k.id);
        EXPECT_EQ(状态(w), k.状态);
        // Only 张 has a receivable in this test.
        EXPECT_EQ(标签(w).size(), k.id == 张 ? 1 : 0);
        w.Unload();
    }
}

TEST_F(SettlementListsTest, TheSearchTakesTheFirstMatchAndListsACancelledOneByItsId)
{
    const qint64 gone = 登记("9", "旧", "1-100", "沪C3", "2025-12-31 00:00:00");
    // Listing by id takes only items with a fee row, so without this row the cancelled
    // registration would show no months.
    执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额]) VALUES (?, 'TC1', 150)", {gone});
    应收(gone, "TC1", "202512", "150");
    应收(张, "TC1", "202601", "150");
    应收(张, "TC1", "202602", "150");
    auto& w = 打开结账窗();
    struct 情形 {
        bool 按姓名;
        QString 姓名;
        bool 按车牌;
        QString 车牌;
        std::optional<qint64> 登记;
        int 行数;
    };
    // A text counts only while its box is ticked: the first case ignores 沪C3. With both ticked,
    // both must match one registration, and 张 does not have that plate. The quote in 张' is
    // searched as a character and must not break the query.
    const QList<情形> cases{
        {true, "张", false, "沪C3", 张, 2},
        {false, "", true, "沪C3", gone, 1},
        {true, "张", true, "沪C3", std::nullopt, 0},
        {true, "张'", false, "", std::nullopt, 0},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.姓名.toStdString() + "/" + k.车牌.toStdString());
        消息.消息列表.clear();
        w.Check2->setChecked(k.按姓名);
        改为(w.Text7, k.姓名);
        w.Check3->setChecked(k.按车牌);
        改为(w.Text8, k.车牌);
        点击(w.Command3);
        if (!k.登记) {
            EXPECT_EQ(消息.文本(), QStringList{"没有找到相应记录，请核对！"});
            EXPECT_EQ(消息.消息列表[0].图标, 0);
            continue;
        }
        EXPECT_TRUE(消息.消息列表.isEmpty());
        EXPECT_EQ((QStringList{w.Combo1->currentText(), w.Combo2->currentText(), w.Combo3->currentText()}),
                  (QStringList{"01 绿洲", "[2] 二号库", "9"}));
        EXPECT_EQ(w.结账登记ID(), k.登记);
        EXPECT_EQ(标签(w).size(), k.行数);
    }
}

TEST_F(SettlementListsTest, BooksNumbersAndStaffFollowTheOfficesDepartment)
{
    // Of the three types only T1 is an invoice that has all four layout flags set; T2 is a 收据 and
    // T3 lacks 项目.
    执行("INSERT INTO [票据类型] ([票据类型代号], [票据类型], [定额], [类别], [摘要], [项目], [单价], [数量]) VALUES "
         "('T1', '结账发票', 0, '发票', 1, 1, 1, 1), ('T2', '收据', 0, '收据', 1, 1, 1, 1), ('T3', '简易发票', 0, '发票', 1, 0, 1, 1)");
    执行("INSERT INTO [票据入库单] ([入库单编号], [票据类型编号]) VALUES ('B1', 'T1'), ('B2', 'T2'), ('B3', 'T3'), ('B4', 'T1'), ('B5', 'T1')");
    执行("INSERT INTO [票据领用记录] ([票据领用记录编号], [领用部门代号]) VALUES (1, 'D01'), (2, 'D09')");
    // B5 has the right type but is already written off, and B4 belongs to D09, whose books D01 may
    // use through the sharing row below.
    执行("INSERT INTO [票据领用清单] ([领用记录编号], [入库单编号], [核销日期]) VALUES (1, 'B1', NULL), (1, 'B2', NULL), "
         "(1, 'B3', NULL), (2, 'B4', NULL), (1, 'B5', '2026-01-01 00:00:00')");
    执行("INSERT INTO [票据共用设置] ([共用部门编号], [领用部门编号]) VALUES ('D01', 'D09')");
    const qint64 free = 插入取标识("INSERT INTO [票据] ([入库单编号], [票据编号]) VALUES ('B1', '00000002')");
    执行("INSERT INTO [票据] ([入库单编号], [票据编号], [作废日期]) VALUES ('B1', '00000001', '2026-01-01 00:00:00')");
    执行("INSERT INTO [票据] ([入库单编号], [票据编号], [开票日期]) VALUES ('B1', '00000000', '2026-01-01 00:00:00')");
    执行("INSERT INTO [票据] ([入库单编号], [票据编号]) VALUES ('B1', '00000003')");
    // The stored name ends in a space while the login name does not; the lists must still
    // preselect 李明.
    执行("INSERT INTO [员工档案] ([工号], [姓名]) VALUES ('1001', '李明 '), ('1002', '王芳')");
    // 王芳 comes first because her post P1 sorts before P2. Her second post, in D02, must not add
    // her again.
    执行("INSERT INTO [岗位信息new] ([岗位代号], [职能部门代号], [工号]) VALUES ('P2', 'D01', '1001'), ('P1', 'D01', '1002'), "
         "('P3', 'D02', '1002')");
    登录信息.姓名 = "李明";

    auto& w = 打开张();
    EXPECT_EQ(项(w.Combo4), (QStringList{"B1 结账发票", "B4 结账发票"})) << "invoice layouts of the department, then the lender's";
    EXPECT_EQ(w.Combo4->currentIndex(), -1);
    EXPECT_FALSE(w.Combo4->isEnabled());
    点击(w.Check4);
    EXPECT_TRUE(w.Check4->isChecked());
    EXPECT_TRUE(w.Combo4->isEnabled() && w.Combo5->isEnabled() && w.Label票据簿->isEnabled() && w.Label票据编号->isEnabled());
    选(w.Combo4, 0);
    EXPECT_EQ(项(w.Combo5), (QStringList{"00000002", "00000003"})) << "neither issued nor voided";
    // The entry carries the row id of the number, not just its text.
    EXPECT_EQ(w.Combo5->currentData().toLongLong(), free);
    点击(w.Check4);
    EXPECT_FALSE(w.Combo5->isEnabled());

    EXPECT_EQ(项(w.Combo7), (QStringList{"王芳", "李明 "}));
    for (QComboBox* c : {w.Combo7, w.Combo8, w.Combo9, w.Combo10})
        EXPECT_EQ(QStringList({c->itemData(0).toString(), c->itemData(1).toString()}), (QStringList{"1002", "1001"}));
    for (QComboBox* c : {w.Combo7, w.Combo8, w.Combo9, w.Combo10}) EXPECT_EQ(c->currentIndex(), 1) << c->objectName().toStdString();

    // A login name that is not among the staff leaves the four lists without a choice, although
    // they are filled.
    登录信息.姓名 = "赵六";
    选(w.Combo1, 0);
    for (QComboBox* c : {w.Combo7, w.Combo8, w.Combo9, w.Combo10}) EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
    EXPECT_EQ(w.Combo7->count(), 2);
}

TEST_F(SettlementListsTest, ADatabaseErrorOnAnOfficeLeavesTheListsAsTheyWere)
{
    auto& w = 打开张();
    // Without this table the reading of the books fails in the middle of picking an office.
    执行("DROP TABLE [票据共用设置]");
    选(w.Combo1, 0);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(消息.消息列表[0].标题, "velmora");
    EXPECT_TRUE(消息.消息列表[0].文本.contains("票据共用设置")) << 消息.消息列表[0].文本.toStdString();
    // Garage, space and registration are those from before the failed pick, so the lists must not
    // be left half replaced.
    EXPECT_EQ(w.Combo2->currentText(), "[2] 二号库");
    EXPECT_EQ(w.Combo3->currentText(), "9");
    EXPECT_EQ(w.结账登记ID(), 张);
}
