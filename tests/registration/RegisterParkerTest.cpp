/*
 * Drives the registration panel of the window and checks what its save button asks, shows and
 * writes. The tests insert their spaces, open the panel through the helpers below, press
 * Command1[0] with a scripted answer, and compare the messages, the database rows and the window's
 * own records and controls. Spaces have to be inserted before the garage is chosen, because that
 * choice draws the map the helpers click on. The message list keeps growing across saves, so a
 * test that saves again on the same window clears it first when it wants to compare the texts of
 * one save.
 */
#include "tests/registration/RegistrationFixture.h"

class RegisterParkerTest : public 登记测试 {
protected:
    void SetUp() override
    {
        登记测试::SetUp();
        // The three rows differ in 限停: a list ending in a comma, NULL and empty text. The cases
        // below show that NULL admits another type while empty text refuses it.
        执行("INSERT INTO [车型] ([车型], [限停]) VALUES ('轿车', '轿车,货车,'), ('货车', NULL), ('摩托', '')");
    }

    // The panel opened on the free cell at (r, c) of garage A and filled in as a tenant's.
    CW定期车位登记& 打开面板(int r = 0, int c = 0, int garage = 1, int columns = 10)
    {
        // The order matters: the garage choice draws the map, the click selects the cell, and
        // Command6 opens the panel for that cell. The garage argument is a position in the list,
        // so 1 is A and 3 is code 10.
        auto& w = 打开车库(garage, columns);
        点击格(*w.MSFlexGrid2, r, c);
        点击(w.Command6);
        填写(w);
        return w;
    }
    static void 填写(CW定期车位登记& w)
    {
        // In a residential office index 1 is 本小区租赁户, which makes a save put 车主编号 into ZL_ID.
        w.Combo3->setCurrentIndex(1);
        w.Combo1->setCurrentIndex(w.Combo1->findText("货车"));
        w.Text1[2]->setText("王");
        w.Text1[1]->setText("沪B2");
        // Written straight into the panel's record, so no test has to go through the owner picker.
        w.面板.车主编号 = "12";
    }
    void 保存(CW定期车位登记& w, int answer = vbYes)
    {
        // The answer must be in place before the click, because the question comes up while the
        // click is being handled.
        消息.应答 = {answer};
        点击(w.Command1[0]);
    }
    static qint64 登记数() { return 读取值("SELECT COUNT(*) FROM [车位申请登记表]").toLongLong(); }
};

TEST_F(RegisterParkerTest, EachCheckStopsWithItsMessageBeforeAnythingIsWritten)
{
    车位("001");
    auto& w = 打开面板();
    struct 情形 {
        const char* 说明;
        std::function<void()> 设置;
        QString 文本, 标题;
    };
    // The cases share one open panel. Refusals expect the text of their own check, and admitted
    // cases expect the confirmation question instead.
    const QList<情形> cases{
        {"no such date", [&] { w.Text1[6]->setText("2025/2/30"); }, "请输入合法的登记日期", 程序名},
        {"no date", [&] { w.Text1[6]->clear(); }, "请输入合法的登记日期", 程序名},
        {"no type", [&] { w.Combo1->setCurrentIndex(-1); }, "请选择车型", 程序名},
        {"no user type", [&] { w.Combo3->setCurrentIndex(-1); }, "请选择用户类型!", ""},
        {"owner not picked", [&] { w.Combo3->setCurrentIndex(0); }, "请选择业主信息", ""},
        {"a third type", [&] { w.Combo1->setCurrentIndex(w.Combo1->findText("摩托")); }, "该车位只能停下列车型\r\n轿车,货车,", ""},
        {"empty 限停", [&] { w.面板.车位车型 = "摩托"; }, "该车位只能停下列车型\r\n", ""},
        {"admitted, answered No", [] {}, "确定对001号车位进行登记吗?", 程序名},
        {"NULL 限停", [&] { w.面板.车位车型 = "货车"; }, "确定对001号车位进行登记吗?", 程序名},
        {"no 车型 row", [&] { w.面板.车位车型 = "面包车"; }, "确定对001号车位进行登记吗?", 程序名},
        {"no space type", [&] { w.面板.车位车型.clear(); w.Combo1->setCurrentIndex(w.Combo1->findText("摩托")); },
         "确定对001号车位进行登记吗?", 程序名},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        // The fields a case may have changed are put back first, so that only the current case's
        // change decides the outcome. 填写 covers neither the date nor the space's type, hence the
        // two lines after it.
        填写(w);
        w.Text1[6]->setText("2026-12-17");
        w.面板.车位车型 = "轿车";
        k.设置();
        消息.消息列表.clear();
        // Answering No keeps the admitted cases from writing, so the count of 0 below holds for
        // them as well.
        保存(w, vbNo);
        ASSERT_EQ(消息.文本(), QStringList{k.文本});
        EXPECT_EQ(消息.消息列表[0].标题, k.标题);
        EXPECT_EQ(登记数(), 0);
        EXPECT_EQ(w.Command1[0]->text(), "登记");
    }
}

TEST_F(RegisterParkerTest, TheOwnerPickerIsOfferedWhenAnOwnerIsMissing)
{
    车位("001");
    auto& w = 打开面板();
    // The owner number 12 was set under the tenant type. After the switch to index 0 the save
    // reports a missing owner, so that number no longer counts.
    w.Combo3->setCurrentIndex(0);
    保存(w);
    EXPECT_EQ(消息.文本(), QStringList{"请选择业主信息"});
    EXPECT_TRUE(w.Command2->isVisible());
    EXPECT_TRUE(w.Command2->hasFocus());
}

TEST_F(RegisterParkerTest, AFixedSpaceIsRegisteredLinkedNamedAndGivenItsFirstFeeRow)
{
    const qint64 space = 车位("001");
    auto& w = 打开面板();
    w.Text1[10]->setText(" 新名 ");
    w.Text1[3]->clear();
    保存(w);
    ASSERT_EQ(消息.文本(), QStringList{"确定对001号车位进行登记吗?"});
    const auto row = 读取首行("SELECT * FROM [车位申请登记表]");
    ASSERT_TRUE(row);
    const qint64 id = row->value("登记ID").toLongLong();
    EXPECT_EQ(取文本(row->value("管理处")), "01");
    EXPECT_EQ(取文本(row->value("车库编号")), "A");
    EXPECT_EQ(取文本(row->value("车位编号")), "001");
    // The registration keeps the name as typed, with its blanks, while the space gets it trimmed
    // to 新名.
    EXPECT_EQ(取文本(row->value("车位名称")), " 新名 ");
    EXPECT_EQ(取文本(row->value("车型")), "货车");
    // No date is typed in this test, so this is the date the panel filled in by itself.
    EXPECT_EQ(取日期(row->value("登记日期")), QDate(2026, 12, 17));
    EXPECT_EQ(取文本(row->value("用户类型")), "本小区租赁户");
    EXPECT_EQ(row->value("ZL_ID").toLongLong(), 12);
    for (const char* column : {"客户编号", "ZH_ID", "联系电话", "身份证", "停车证编号", "备注", "联系人", "注销日期", "Sc"})
        EXPECT_TRUE(row->value(column).isNull()) << column;
    EXPECT_EQ(取文本(row->value("CZY_ID")), "1001");
    EXPECT_EQ(row->value("interacted").toInt(), 0);
    // The link is stored on the space: its DJ_ID takes the ID of the new registration.
    const auto linked = 读取首行("SELECT [DJ_ID], [车位名称] FROM [车位说明表] WHERE [ID] = ?", {space});
    EXPECT_EQ(linked->value(0).toLongLong(), id);
    EXPECT_EQ(取文本(linked->value(1)), "新名");
    const auto fee = 读取首行("SELECT [ID], [项目代号], [实收金额], [开始日期], [终止日期] FROM [车位收费项目表] WHERE [登记ID] = ?", {id});
    ASSERT_TRUE(fee);
    EXPECT_EQ(取文本(fee->value(1)), "TC1");
    // The amount 300 is the 收费标准 that 车位 gives the space, and TC1 is the fee item of garage A. The
    // fee starts on the registration date.
    EXPECT_EQ(金额::从数据库(fee->value(2)), 金额::元(300));
    EXPECT_EQ(取日期(fee->value(3)), QDate(2026, 12, 17));

    // The window is not reloaded after the save, so the cell, the record, the text and the panel
    // must have been updated by the save itself.
    EXPECT_EQ(格(w, 0, 0), "001@橙");
    EXPECT_EQ(w.车位记录数组[0].DJ_ID, id);
    EXPECT_EQ(w.车位记录数组[0].车主姓名, "王");
    EXPECT_EQ(w.车位记录数组[0].车位编号, "001") << "the space's own fields are kept";
    EXPECT_EQ(w.Text2->toPlainText().split('\n'),
              (QStringList{"车位编号:001", "车牌号:沪B2", "登记日期:2026/12/17", "姓名:王", "地址:", "车型:货车"}));
    EXPECT_EQ(w.面板.登记ID, id);
    EXPECT_EQ(w.Command1[0]->text(), "修改");
    EXPECT_FALSE(w.Command1[3]->isHidden());
    EXPECT_TRUE(w.Frame2->isEnabled());
    EXPECT_EQ(w.Command6->text(), "注销/查看");
    EXPECT_EQ(w.Label3[2]->text(), "新车主登记处理");
    // Row 0 holds the headings, row 1 the saved fee, and row 2 is a further row on which the grid
    // now stands.
    ASSERT_EQ(w.MSFlexGrid3->Rows(), 3);
    EXPECT_EQ(w.收费表->记录(1).ID, fee->value(0).toLongLong());
    EXPECT_EQ(w.MSFlexGrid3->Row(), 2);

    消息.消息列表.clear();
    保存(w);
    EXPECT_EQ(登记数(), 1) << "a second save does not insert again";
}

TEST_F(RegisterParkerTest, TheCustomerLinkGoesByUserTypeAndAnIntegerColumnTakesOnlyWholeNumbers)
{
    // Must run before the office is chosen, since that choice fills the user types by this flag.
    执行("UPDATE [设置管理处] SET [商用物业] = 1 WHERE [GYD_DH] = '01'");
    struct 情形 {
        int 类型;
        QString 编号;
        QVariant 客户编号, ZL_ID;
    };
    int n = 0;
    // Index 0 stores K7 as text in 客户编号. Index 1 goes to the integer column ZL_ID, where "abc" and
    // empty text end as NULL without stopping the registration.
    for (const 情形& k : {情形{0, "K7", "K7", 空值}, 情形{1, "abc", 空值, 空值}, 情形{1, "", 空值, 空值}}) {
        // The counter gives both number and cell: the second pass adds 002 and opens column 1, as
        // 001 in column 0 is already taken.
        车位(QString("00%1").arg(++n));
        auto& w = 打开面板(0, n - 1);
        w.Combo3->setCurrentIndex(k.类型);
        // Set after the user type, because a change of type discards the earlier owner, as the
        // owner-not-picked case shows.
        w.面板.车主编号 = k.编号;
        w.Text1[10]->clear();
        保存(w);
        const auto row = 读取首行("SELECT [客户编号], [ZL_ID], [车位名称], [登记ID] FROM [车位申请登记表] ORDER BY [登记ID] DESC");
        ASSERT_TRUE(row);
        const auto same = [](const QVariant& stored, const QVariant& expected) {
            // NULL and empty text both turn into an empty string, so the null state has to be
            // compared separately.
            return stored.isNull() == expected.isNull() && stored.toString() == expected.toString();
        };
        EXPECT_TRUE(same(row->value(0), k.客户编号)) << k.编号.toStdString();
        EXPECT_TRUE(same(row->value(1), k.ZL_ID)) << k.编号.toStdString();
        EXPECT_TRUE(row->value(2).isNull()) << "an empty name is NULL in the registration";
        EXPECT_EQ(读取值("SELECT [车位名称] FROM [车位说明表] WHERE [DJ_ID] = ?", {row->value(3)}), QVariant(QString()))
            << "and empty text on the space";
        w.Command9_Click();
    }
}

TEST_F(RegisterParkerTest, AFailedWriteLeavesNothingAndThePanelInNewMode)
{
    const qint64 space = 车位("001");
    struct 情形 {
        const char* 说明;
        std::function<void()> 设置;
        QString 文本;
    };
    // The cases are built before a window is open. They capture this pointer by reference, and the
    // loop fills it before a case runs.
    auto* window = static_cast<CW定期车位登记*>(nullptr);
    const QList<情形> cases{
        {"the fee row fails",
         [] { 执行("CREATE TRIGGER [坏] BEFORE INSERT ON [车位收费项目表] BEGIN SELECT RAISE(ABORT, '写入失败'); END"); }, "写入失败"},
        {"let meanwhile", [&] { 执行("UPDATE [车位说明表] SET [DJ_ID] = 999 WHERE [ID] = ?", {space}); }, "该车位已被登记，请重新选择车库"},
        {"a negative rate",
         [&] {
             // The space's rate fills the first fee row when the panel opens.
             执行("UPDATE [车位说明表] SET [收费标准] = -5");
             window->Combo2_Click(1);
             点击格(*window->MSFlexGrid2, 0, 0);
             点击(window->Command6);
             填写(*window);
             ASSERT_EQ(收费行文本(*window, 1), (QStringList{"", "月租", "-5.00", "TC1", ""}));
         },
         "月收费金额不能为负数"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        auto& w = 打开面板();
        window = &w;
        k.设置();
        保存(w);
        // The first message is the question, answered Yes, and the second is the error.
        ASSERT_EQ(消息.消息列表.size(), 2);
        EXPECT_TRUE(消息.消息列表[1].文本.contains(k.文本)) << 消息.消息列表[1].文本.toStdString();
        EXPECT_EQ(消息.消息列表[1].标题, 程序名);
        EXPECT_EQ(登记数(), 0);
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位收费项目表]").toLongLong(), 0);
        EXPECT_EQ(w.Command1[0]->text(), "登记");
        EXPECT_EQ(格(w, 0, 0), "001@青");
        w.Command9_Click();
        // The trigger and the foreign DJ_ID would make the following case fail for the wrong
        // reason.
        执行("DROP TRIGGER IF EXISTS [坏]");
        执行("UPDATE [车位说明表] SET [DJ_ID] = NULL");
        消息.消息列表.clear();
    }
}

TEST_F(RegisterParkerTest, AFirstRowWithoutAnItemCommitsTheRegistrationAndAsksForTheItem)
{
    // Garage 10 has no 收费项目, so the first fee row opens without an item. Unlike a failed write,
    // this keeps the registration and only the fee row is held back.
    车位("001", "甲类", 0, 空值, "10");
    auto& w = 打开面板(0, 0, 3);
    保存(w);
    EXPECT_EQ(消息.文本(), (QStringList{"确定对001号车位进行登记吗?", "请确定收费项目"}));
    EXPECT_EQ(登记数(), 1);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位收费项目表]").toLongLong(), 0);
    EXPECT_EQ(w.Command1[0]->text(), "修改");
}

TEST_F(RegisterParkerTest, RegistrationsWithoutAFixedSpaceFillTheLastAddedRowThenOpenANewOne)
{
    车位("001");
    const qint64 before = 登记(空值, "孙");
    auto& w = 打开车库(1, 2);
    const int rows = w.MSFlexGrid2->Rows();
    ASSERT_EQ(格(w, rows - 1, 0), QString::number(before) + "@紫");
    QList<qint64> ids;
    for (int i = 0; i < 2; ++i) {
        点击(w.Command3);
        填写(w);
        保存(w);
        // The highest ID is the registration just inserted.
        ids << 读取值("SELECT MAX([登记ID]) FROM [车位申请登记表]").toLongLong();
        EXPECT_EQ(w.Label3[2]->text(), "非固定车位登记修改/注销处理");
        w.Command1_Click(2);
    }
    EXPECT_TRUE(读取值("SELECT [车位编号] FROM [车位申请登记表] WHERE [登记ID] = ?", {ids[0]}).isNull());
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表] WHERE [DJ_ID] IS NOT NULL").toLongLong(), 0);
    ASSERT_EQ(w.MSFlexGrid2->Rows(), rows + 1);
    // With two columns, the earlier registration takes column 0 of the last row and the first new
    // one column 1. The second new one no longer fits and opens row number rows.
    EXPECT_EQ(格(w, rows - 1, 1), QString::number(ids[0]) + "@紫");
    EXPECT_EQ(格(w, rows, 0), QString::number(ids[1]) + "@紫");
    // Records lie row by row, so the cell at row rows, column 0 of a two-column map has index rows
    // * 2.
    EXPECT_EQ(w.车位记录数组[rows * 2].DJ_ID, ids[1]);
    EXPECT_EQ(w.车位记录数组[rows * 2].格状态, 车位记录::非固定);
    const auto fee = 读取首行("SELECT [项目代号], [实收金额] FROM [车位收费项目表] WHERE [登记ID] = ?", {ids[1]});
    ASSERT_TRUE(fee);
    EXPECT_EQ(取文本(fee->value(0)), "TC1");
    // Without a space there is no 收费标准 of 300 to use, so the amount is the garage's own rate of
    // 150.
    EXPECT_EQ(金额::从数据库(fee->value(1)), 金额::元(150));
}
