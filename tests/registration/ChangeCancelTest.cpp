/*
 * Drives the registration panel's change button, Command1[0], and its cancel button, Command1[3],
 * then compares the messages shown, the stored rows and the controls with what is expected. A test
 * seeds a space and a registration, opens the panel through 打开登记 or a click on the map, presses
 * with 按, and reads the result back with 行 and 快照. The settlement dialog that a refused cancel
 * opens is answered by a modal responder, which by default records what it showed in 结账窗 and 结账应收
 * and rejects it. Tests that loop over cases share one database, so a round must undo its writes
 * or set the rows again before the next opens the panel.
 */
#include "platform/Modal.h"
#include "settlement/CW结帐.h"
#include "tests/registration/RegistrationFixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>

class ChangeCancelTest : public 登记测试 {
protected:
    void SetUp() override
    {
        登记测试::SetUp();
        // The list for 轿车 has three details the change checks depend on: "jeep" is in lower case
        // while the type is "Jeep", a blank stands before 货车, and a comma ends it. 摩托 has an empty
        // 限停, the other types NULL, and the two are not interchangeable here.
        执行("INSERT INTO [车型] ([车型], [限停]) VALUES ('轿车', '轿车,面包车,jeep, 货车,'), ('面包车', NULL), ('货车', NULL), "
             "('Jeep', NULL), ('摩托', '')");
        // The right to settle takes both rows: G1 holds the form, and post P1, the one logged in
        // below, is linked to G1. Deleting only the second row is enough to keep the settlement
        // window from opening.
        执行("INSERT INTO [GroupPrivilege] ([GroupID], [FormName], [Popedom]) VALUES ('G1', '停车费结帐处理', 1)");
        执行("INSERT INTO [岗位权限设置] ([组代号], [岗位代号], [授权]) VALUES ('G1', 'P1', 1)");
        登录信息.岗位代号 = "P1";
        // The responder closes the dialog itself, so the click that opened it can return to the
        // test.
        设置模态响应([this](QDialog* d) {
            auto* s = dynamic_cast<CW结帐*>(d);
            ASSERT_TRUE(s);
            // The order matters to the tests: entries 0 to 3 are the three combo texts and the
            // registration ID, empty when the window has none, and entry 4 is the status text.
            结账窗 << QStringList{s->Combo1->currentText(), s->Combo2->currentText(), s->Combo3->currentText(),
                                 s->结账登记ID() ? QString::number(*s->结账登记ID()) : QString(), s->StatusBar1->Panels(2)->text()};
            QStringList months;
            // Row 0 is the heading, so a grid of one row yields an empty list. An entry joins item
            // and month, as in "月租202503".
            for (int r = 1; r < s->MSFlexGrid1->Rows(); ++r) months << s->MSFlexGrid1->TextMatrix(r, 1) + s->MSFlexGrid1->TextMatrix(r, 2);
            结账应收 << months;
            d->reject();
        });
    }
    void TearDown() override
    {
        // The responder set in SetUp captures this fixture, so it has to be removed before the
        // fixture is destroyed.
        设置模态响应(nullptr);
        登记测试::TearDown();
    }

    // The panel opened in change mode on the cell at (r, c) of garage A.
    CW定期车位登记& 打开登记(int r = 0, int c = 0)
    {
        auto& w = 打开车库();
        点击格(*w.MSFlexGrid2, r, c);
        点击(w.Command6);
        // Messages shown while opening are dropped, so a test counts only those its own press
        // causes.
        消息.消息列表.clear();
        return w;
    }
    // Replies are used in the order the messages appear. With none given a question counts as
    // accepted, which the tests that press without answers rely on to get their change or cancel
    // written.
    void 按(QPushButton* b, QList<int> answers = {})
    {
        消息.消息列表.clear();
        消息.应答 = answers;
        点击(b);
    }
    // The result is dereferenced unchecked, so the registration must exist, cancelled or not.
    static QSqlRecord 行(qint64 id) { return *读取首行("SELECT * FROM [车位申请登记表] WHERE [登记ID] = ?", {id}); }
    static QStringList 信息(const CW定期车位登记& w) { return w.Text2->toPlainText().split('\n'); }
    static void 应收(qint64 id, const QString& item, const QString& month)
    {
        执行("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, ?, ?, 150)", {id, item, month});
    }
    // Every row of the tables, as text.
    static QString 快照(const QStringList& tables = {"车位申请登记表", "车位说明表", "车位收费项目表", "WYZJ"})
    {
        QStringList out;
        for (const QString& table : tables)
            for (const QSqlRecord& r : 读取行(QString("SELECT * FROM [%1]").arg(table))) {
                QStringList cells;
                // NULL gets a sign of its own, so a column that turns from NULL into empty text,
                // or back, makes two snapshots differ.
                for (int i = 0; i < r.count(); ++i) cells << (r.isNull(i) ? "∅" : r.value(i).toString());
                out << cells.join('|');
            }
        return out.join('\n');
    }

    // One entry is added per opening, so the size also tells how often the settlement window was
    // shown. 结账应收 grows in step and shares the index.
    QList<QStringList> 结账窗;
    QList<QStringList> 结账应收;
};

// ---- changing ----

TEST_F(ChangeCancelTest, EachCheckOfAChangeStopsWithItsMessageAndWritesNothing)
{
    // A case spoils one input of an otherwise valid change. Exactly one message may follow, the
    // database must match the snapshot taken before, and the record held by the window must keep
    // the old name.
    车位("001");
    const qint64 id = 登记("001", "张");
    auto& w = 打开登记();
    ASSERT_EQ(w.Command1[0]->text(), "修改");
    const QString before = 快照();
    // findText matches the exact text with its case, so "Jeep" is selected as written and not
    // confused with the "jeep" of the 限停 list.
    const auto type = [&](const char* t) { w.Combo1->setCurrentIndex(w.Combo1->findText(t)); };
    struct 情形 {
        const char* 说明;
        std::function<void()> 设置;
        QString 文本, 标题;
        int 图标 = 0;
    };
    const QString ask = "注意:如果是更换车主必须先注销,再进行登记! 确定对[001]号车位登记信息进行修改?";
    // Admission compares whole list entries literally: "Jeep" is not "jeep", and "货车" is not " 货车"
    // with its blank. An empty 限停 admits nothing, so even 面包车 is refused and the message ends
    // after its line break. A space type without a row in 车型, here 房车, sets no limit, so 摩托 gets
    // as far as the question.
    const QList<情形> cases{
        {"no user type", [&] { w.Combo3->setCurrentIndex(-1); }, "请选择用户类型!", ""},
        {"no date", [&] { w.Text1[6]->clear(); }, "请输入合法的登记日期", 程序名},
        {"owner not picked", [&] { w.面板.ZH_ID = 0; }, "请选择业主信息", ""},
        {"no vehicle type", [&] { w.Combo1->setCurrentIndex(-1); }, "请选择车型", 程序名},
        {"not admitted", [&] { type("摩托"); }, "该车位只能停下列车型\r\n轿车,面包车,jeep, 货车,", ""},
        {"letter case", [&] { type("Jeep"); }, "该车位只能停下列车型\r\n轿车,面包车,jeep, 货车,", ""},
        {"a blank", [&] { type("货车"); }, "该车位只能停下列车型\r\n轿车,面包车,jeep, 货车,", ""},
        {"empty 限停", [&] { w.面板.车位车型 = "摩托"; }, "该车位只能停下列车型\r\n", ""},
        {"answered No", [] {}, ask, "提醒", vbExclamation},
        {"no 车型 row, answered No", [&] { w.面板.车位车型 = "房车"; type("摩托"); }, ask, "提醒", vbExclamation},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        // These lines restore a valid change before the case spoils it, because the same window
        // serves the whole loop. 面包车 is in the list of 轿车, and 改名 differs from the stored 张, so a
        // write that slipped through would show.
        w.Combo3->setCurrentIndex(0);
        type("面包车");
        w.Text1[6]->setText("2025-03-04");
        w.面板.ZH_ID = 77;
        w.面板.车位车型 = "轿车";
        w.Text1[2]->setText("改名");
        k.设置();
        // The answer No matters only to the cases that pass the checks. Without it they would save
        // and break the snapshot for the cases after them.
        按(w.Command1[0], {vbNo});
        ASSERT_EQ(消息.文本(), QStringList{k.文本});
        EXPECT_EQ(消息.消息列表[0].标题, k.标题);
        EXPECT_EQ(消息.消息列表[0].图标, k.图标);
        EXPECT_EQ(快照(), before);
        EXPECT_EQ(w.车位记录数组[0].车主姓名, "张");
    }
    EXPECT_EQ(取文本(行(id).value("车主姓名")), "张");
}

TEST_F(ChangeCancelTest, AChangeSavesTheFieldsAsTypedAndRenamesTheSpaceTrimmed)
{
    // The registration and the space each store a name. The blanks typed round 新名 must survive in
    // the registration's row and be trimmed in the space's row.
    const qint64 space = 车位("001", "甲类", 0, "旧名");
    const qint64 id = 登记("001", "张");
    auto& w = 打开登记();
    w.Text1[1]->clear();
    w.Text1[2]->setText(" 李四 ");
    w.Text1[7]->clear();
    w.Text1[10]->setText(" 新名 ");
    w.Text1[6]->setText("2025/4/1");
    w.Combo1->setCurrentIndex(w.Combo1->findText("轿车"));
    按(w.Command1[0]);
    // The question is the only message, so a successful save is not announced.
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].按钮, vbYesNo);

    const QSqlRecord row = 行(id);
    EXPECT_TRUE(row.value("牌照号").isNull()) << "a cleared plate is NULL";
    EXPECT_TRUE(row.value("备注").isNull());
    EXPECT_EQ(取文本(row.value("车主姓名")), " 李四 ");
    EXPECT_EQ(取文本(row.value("车位名称")), " 新名 ");
    EXPECT_EQ(取文本(row.value("车型")), "轿车");
    EXPECT_EQ(取日期(row.value("登记日期")), QDate(2025, 4, 1));
    EXPECT_EQ(row.value("ZH_ID").toLongLong(), 77);
    EXPECT_EQ(取文本(row.value("客户编号")), "K9") << "left as stored for an owner's registration";
    EXPECT_TRUE(row.value("ZL_ID").isNull()) << "a customer code is no whole number";
    EXPECT_EQ(取时间(row.value("updatedate")), 测试时刻());
    EXPECT_EQ(取文本(row.value("CZY_ID")), "1001");
    EXPECT_EQ(row.value("interacted").toInt(), 0);
    // These columns belong to cancelling and settling, so a change must leave them NULL.
    for (const char* unchanged : {"注销日期", "结账日期", "Sc"}) EXPECT_TRUE(row.value(unchanged).isNull()) << unchanged;
    EXPECT_EQ(取文本(row.value("车位编号")), "001");
    EXPECT_EQ(读取值("SELECT [车位名称] FROM [车位说明表] WHERE [ID] = ?", {space}).toString(), "新名");

    // The text is rebuilt from what was typed: the cleared plate leaves an empty value, the blanks
    // round the name stay, and the date has no leading zeros.
    EXPECT_EQ(信息(w), (QStringList{"车位编号:001", "车牌号:", "登记日期:2025/4/1", "姓名: 李四 ", "地址:地址1", "车型:轿车"}));
    const 车位记录& r = w.车位记录数组[0];
    EXPECT_EQ(r.牌照号, "");
    EXPECT_EQ(r.车主姓名, " 李四 ");
    EXPECT_EQ(r.登记日期, QDate(2025, 4, 1));
    // The space row already holds 新名 at this point, but the window's record keeps the name it was
    // loaded with.
    EXPECT_EQ(r.车位名称, "旧名") << "the record's space fields stay";
    EXPECT_TRUE(w.Picture3->isVisible());
    EXPECT_EQ(w.Command1[0]->text(), "修改");
}

TEST_F(ChangeCancelTest, TheUserTypeChoosesWhichLinkIsWrittenAndTheOtherKeepsItsValue)
{
    执行("UPDATE [设置管理处] SET [商用物业] = 1 WHERE [GYD_DH] = '01'");
    车位("001");
    // With type 1 the code goes to ZL_ID and 客户编号 stays K9: "12" is stored as 12, while "K9" is no
    // whole number and gives NULL. With type 0 the code goes to 客户编号: "K5" replaces K9, and an
    // empty code is stored as NULL.
    struct 情形 {
        int 类型;
        QString 编号;
        QVariant 客户编号, ZL_ID;
    };
    // The stored registration: 客户编号 K9, ZL_ID NULL.
    for (const 情形& k : {情形{1, "K9", "K9", 空值}, 情形{1, "12", "K9", 12}, 情形{0, "K5", "K5", 空值}, 情形{0, "", 空值, 空值}}) {
        // The former registration is deleted and the space unlinked, so the next round starts with
        // 001 free and a newly made row.
        执行("DELETE FROM [车位申请登记表]");
        执行("UPDATE [车位说明表] SET [DJ_ID] = NULL");
        const qint64 id = 登记("001", "张");
        执行("UPDATE [车位申请登记表] SET [用户类型] = '本管理处客户' WHERE [登记ID] = ?", {id});
        auto& w = 打开登记();
        w.Combo3->setCurrentIndex(k.类型);
        w.面板.车主编号 = k.编号;
        按(w.Command1[0]);
        const QSqlRecord row = 行(id);
        SCOPED_TRACE(k.编号.toStdString());
        // Null is compared separately because a null QVariant converts to empty text and to 0,
        // which the comparisons of value alone would accept.
        EXPECT_EQ(row.value("客户编号").isNull(), k.客户编号.isNull());
        EXPECT_EQ(取文本(row.value("客户编号")), k.客户编号.toString());
        EXPECT_EQ(row.value("ZL_ID").isNull(), k.ZL_ID.isNull());
        EXPECT_EQ(row.value("ZL_ID").toLongLong(), k.ZL_ID.toLongLong());
        w.Command9_Click();
    }
}

TEST_F(ChangeCancelTest, ARegistrationWithoutAFixedSpaceIsChangedWithoutRenamingAnySpace)
{
    车位("001", "甲类", 0, "一号");
    const qint64 other = 登记("001", "张");
    const qint64 id = 登记(空值, "孙");
    auto& w = 打开车库(1, 2);
    // A registration without a fixed space is drawn in the last row, where its cell carries the
    // registration ID instead of a space number.
    const int last = w.MSFlexGrid2->Rows() - 1;
    ASSERT_EQ(格(w, last, 0), QString::number(id) + "@紫");
    点击格(*w.MSFlexGrid2, last, 0);
    点击(w.Command6);
    w.Text1[10]->setText("名");
    // An empty 车位车型 must not stop the change, since there is no space to take a vehicle limit
    // from.
    w.面板.车位车型.clear();
    按(w.Command1[0]);
    EXPECT_EQ(消息.文本(), QStringList{"注意:如果是更换车主必须先注销,再进行登记! 确定对[<非固定车位>]号车位登记信息进行修改?"});
    EXPECT_EQ(取文本(行(id).value("车位名称")), "名");
    // 001 is the only space, so its unchanged name shows that no space was renamed. The other
    // registration's empty updatedate shows the update met one row only.
    EXPECT_EQ(读取值("SELECT [车位名称] FROM [车位说明表]").toString(), "一号");
    EXPECT_EQ(取时间(行(id).value("updatedate")), 测试时刻());
    EXPECT_TRUE(行(other).value("updatedate").isNull());
    EXPECT_EQ(信息(w)[0], "车位编号:<非固定车位>");
}

TEST_F(ChangeCancelTest, AChangeThatCannotBeWrittenWholeLeavesTheRowTheSpaceAndTheScreen)
{
    车位("001", "甲类", 0, "旧名");
    const qint64 id = 登记("001", "张");
    // 期间 runs between the question and the write, the interval in which another user can get
    // ahead. The change has to notice that the row is no longer the one the panel loaded, or roll
    // back when its second write fails.
    struct 情形 {
        const char* 说明;
        std::function<void()> 期间;  // run while the question is open
        QString 文本;
    };
    const QList<情形> cases{
        {"changed by another user",
         [&] {
             // A named second connection to the same file plays the other user, so the change
             // reaches the database outside the window's own connection.
             auto second = QSqlDatabase::addDatabase("QSQLITE", "second");
             second.setDatabaseName(数据库文件);
             ASSERT_TRUE(second.open());
             QSqlQuery q(second);
             ASSERT_TRUE(q.exec(QString("UPDATE [车位申请登记表] SET [牌照号] = '他改' WHERE [登记ID] = %1").arg(id)));
             // The query is finished and the connection closed so that neither still holds the
             // file when the window goes on to write.
             q.finish();
             second.close();
         },
         "-2147217864 该登记已被其他用户修改或注销，请重新选择车位后再试"},
        {"cancelled by another user", [&] { 执行("UPDATE [车位申请登记表] SET [注销日期] = '2026-01-01 00:00:00'"); },
         "-2147217864 该登记已被其他用户修改或注销"},
        {"the space cannot be renamed",
         [] { 执行("CREATE TRIGGER [坏] BEFORE UPDATE ON [车位说明表] BEGIN SELECT RAISE(ABORT, '写入失败'); END"); }, "写入失败"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        auto& w = 打开登记();
        w.Text1[2]->setText("李四");
        w.Text1[10]->setText("新名");
        消息.消息列表.clear();
        QString during;
        // This handler records the messages itself and interferes only at the yes/no question.
        // Other boxes get OK, so the error message does not run 期间 a second time.
        设置消息响应([&](const ::消息& m) {
            消息.消息列表 << m;
            if (m.按钮 != vbYesNo) return int(vbOK);
            k.期间();
            // Taken after the interference, the snapshot contains the other user's write. A later
            // difference can then only come from the window's own change.
            during = 快照();
            return int(vbYes);
        });
        点击(w.Command1[0]);
        ASSERT_EQ(消息.消息列表.size(), 2);
        EXPECT_TRUE(消息.消息列表[1].文本.contains(k.文本)) << 消息.消息列表[1].文本.toStdString();
        EXPECT_EQ(消息.消息列表[1].图标, vbInformation);
        EXPECT_EQ(消息.消息列表[1].标题, 程序名);
        EXPECT_EQ(快照(), during) << "nothing of ours written";
        EXPECT_NE(取文本(行(id).value("车主姓名")), "李四");
        EXPECT_EQ(w.车位记录数组[0].车主姓名, "张");
        // The text still has its loaded layout, with the plate on the third line. After a save it
        // would be on the second.
        EXPECT_EQ(信息(w)[2], "车牌号:沪A1");
        w.Command9_Click();
        执行("DROP TRIGGER IF EXISTS [坏]");
        // The first two cases altered the row, so plate and cancel date are put back before the
        // panel opens again.
        执行("UPDATE [车位申请登记表] SET [注销日期] = NULL, [牌照号] = '沪A1'");
    }
    // Removal waits until the loop is over, when no QSqlDatabase copy or query on the connection
    // is left, as Qt requires.
    QSqlDatabase::removeDatabase("second");
}

// ---- cancelling ----

TEST_F(ChangeCancelTest, AnUnsettledRegistrationIsRefusedAndItsAccountOpensByCodesEvenWhenTheListsDiffer)
{
    车位("001");
    const qint64 id = 登记("001", "张");
    收费(id, "TC1", 150);
    收费(id, "TC2", 20, "2025-06-30 00:00:00");
    // The months are entered in reverse and the last row belongs to another ID. The window must
    // show 202503 before 202504 for TC1, then TC2, and leave the foreign row out.
    应收(id, "TC1", "202504");
    应收(id, "TC1", "202503");
    应收(id, "TC2", "202503");
    应收(id + 1, "TC1", "202503");
    auto& w = 打开登记();
    // A garage added since the registration window listed its garages comes first in the
    // settlement window's list.
    执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [Sc]) VALUES ('01', '1', '一号库', 5, 0)");
    const QString before = 快照();
    按(w.Command1[3]);
    EXPECT_EQ(消息.文本(), (QStringList{"您确定要对车位\r\n【001 张】\r\n进行车位注销处理吗？", "车位\r\n【001 张】\r\n未结账，请先结账再注销！"}));
    EXPECT_EQ(消息.消息列表[0].图标, vbQuestion);
    EXPECT_EQ(消息.消息列表[0].标题, "系统提示");
    EXPECT_EQ(消息.消息列表[1].标题, "");
    ASSERT_EQ(结账窗.size(), 1);
    // The inserted garage shifts the positions in the settlement window's list, so passing on a
    // list index would select the wrong one. 甲库 is still selected, with the space and the
    // registration.
    EXPECT_EQ(结账窗[0].mid(0, 4), (QStringList{"01 绿洲", "[A] 甲库", "001", QString::number(id)}));
    EXPECT_TRUE(结账窗[0][4].startsWith("张 ")) << 结账窗[0][4].toStdString();
    EXPECT_EQ(结账应收[0], (QStringList{"月租202503", "月租202504", "管理费202503"})) << "every receivable of the registration";
    EXPECT_EQ(快照(), before) << "the registration stays active and its space let";
    EXPECT_TRUE(w.Picture3->isVisible());
    EXPECT_EQ(格(w, 0, 0), "001@橙");

    // Settled meanwhile: the next cancel goes through.
    执行("UPDATE [车位申请登记表] SET [结账日期] = '2026-12-01 00:00:00'");
    // The panel was not reopened after the settlement date was written, so the cancel must read
    // that date from the database. The count in 结账窗 stays at 1 because no second settlement is
    // asked for.
    按(w.Command1[3]);
    EXPECT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(结账窗.size(), 1);
    EXPECT_FALSE(行(id).value("注销日期").isNull());
}

TEST_F(ChangeCancelTest, AnUnsettledRegistrationIsSettledInTheSettlementWindowAndThenCancelled)
{
    车位("001");
    const qint64 id = 登记("001", "张");
    收费(id, "TC1", 150);
    // One receivable lies before the settlement day 2026-12-17 and one after it. Settling deletes
    // 202701 and keeps 202611, hence the count of 1 below.
    执行("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ]) VALUES (?, 'TC1', '202611', 150, '2026-11-02 00:00:00'), "
         "(?, 'TC1', '202701', 150, NULL)",
         {id, id});
    // The settlement window labels and confirms; its wizard goes through clearing to the end.
    设置模态响应([](QDialog* d) {
        // This responder replaces the one from SetUp and serves two kinds of dialog: the
        // settlement window, whose two buttons are pressed, and the wizard that opens from it.
        if (auto* s = dynamic_cast<CW结帐*>(d)) {
            点击(s->Command1);
            点击(s->Command2);
            d->reject();
            return;
        }
        // The limit of two presses keeps the loop finite if the wizard does not close, and the
        // visibility test stops it early if one press was enough.
        for (int press = 0; press < 2 && d->isVisible(); ++press)
            if (auto* ok = d->findChild<QPushButton*>("Command1")) 点击(ok);
    });
    auto& w = 打开登记();
    按(w.Command1[3]);
    EXPECT_TRUE(消息.文本().contains("结账处理完成！")) << 消息.文本().join('\n').toStdString();
    EXPECT_EQ(取日期(行(id).value("结账日期")), QDate(2026, 12, 17));
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [DJ_ID] = ?", {id}).toInt(), 1) << "the month after the settlement deleted";
    // Settling does not resume the refused cancel, so the user has to press the cancel button
    // again.
    EXPECT_TRUE(行(id).value("注销日期").isNull());

    按(w.Command1[3]);
    EXPECT_FALSE(行(id).value("注销日期").isNull()) << "settled: the cancel goes through";
}

TEST_F(ChangeCancelTest, ARegistrationNeverBilledIsSettledInTheSettlementWindowAndThenCancelled)
{
    车位("001");
    const qint64 id = 登记("001", "张");
    // The registration has a fee item but no row in WYZJ, so there is nothing to bill and the
    // settlement asks for a separate confirmation.
    收费(id, "TC1", 150);
    // The settlement window lists no receivable; 结账处理, 结账确定 and Yes to its question.
    设置模态响应([](QDialog* d) {
        auto* s = dynamic_cast<CW结帐*>(d);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->MSFlexGrid1->Rows(), 1);
        点击(s->Command1);
        点击(s->Command2);
        d->reject();
    });
    auto& w = 打开登记();
    // The four answers belong, in order, to the cancel question, the refusal, the question about
    // settling without receivables and the completion notice.
    按(w.Command1[3], {vbYes, vbOK, vbYes, vbOK});
    EXPECT_EQ(消息.文本(), (QStringList{"您确定要对车位\r\n【001 张】\r\n进行车位注销处理吗？", "车位\r\n【001 张】\r\n未结账，请先结账再注销！",
                                     "该登记没有应收账单，确定按结账日期2026-12-17结账吗？", "结账处理完成！"}));
    EXPECT_EQ(取日期(行(id).value("结账日期")), QDate(2026, 12, 17));
    EXPECT_TRUE(行(id).value("注销日期").isNull()) << "not cancelled by the first 注销";

    按(w.Command1[3]);
    EXPECT_EQ(消息.消息列表.size(), 1) << 消息.文本().join('\n').toStdString();
    EXPECT_FALSE(行(id).value("注销日期").isNull());
    EXPECT_TRUE(读取值("SELECT [DJ_ID] FROM [车位说明表]").isNull()) << "the space is free";
    EXPECT_EQ(信息(w), (QStringList{"车位编号:001", "还未登记过"}));
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ]").toInt(), 0);
}

TEST_F(ChangeCancelTest, AnUnsettledRegistrationWithoutAFixedSpaceReachesTheSettlementWindowByItsID)
{
    const qint64 id = 登记(空值, "孙");
    收费(id, "TC1", 150);
    应收(id, "TC1", "202501");
    auto& w = 打开车库(1, 2);
    点击格(*w.MSFlexGrid2, w.MSFlexGrid2->Rows() - 1, 0);
    点击(w.Command6);
    按(w.Command1[3]);
    ASSERT_EQ(结账窗.size(), 1);
    // The space combo stays empty because there is no number to choose, so the registration ID is
    // what leads the window to the right account.
    EXPECT_EQ(结账窗[0].mid(0, 4), (QStringList{"01 绿洲", "[A] 甲库", "", QString::number(id)}));
    EXPECT_TRUE(结账窗[0][4].contains("非固定车位"));
    EXPECT_EQ(结账应收[0], QStringList{"月租202501"});
    EXPECT_TRUE(行(id).value("注销日期").isNull());
}

TEST_F(ChangeCancelTest, WithoutTheRightToSettleOnlyTheRefusalShows)
{
    车位("001");
    登记("001", "张");
    // Only the link between post and group goes. The question and the refusal still appear, making
    // two messages, but the settlement window must not open.
    执行("DELETE FROM [岗位权限设置]");
    auto& w = 打开登记();
    按(w.Command1[3]);
    EXPECT_EQ(消息.消息列表.size(), 2);
    EXPECT_TRUE(结账窗.isEmpty());
}

TEST_F(ChangeCancelTest, ASettledRegistrationIsCancelledOnTheBoxDateAndItsSpaceShownFree)
{
    车位("001", "甲类", 0, "一号");
    const qint64 id = 登记("001", "张");
    收费(id, "TC1", 150);
    应收(id, "TC1", "202503");
    执行("UPDATE [车位申请登记表] SET [结账日期] = '2026-11-30 00:00:00'");
    // The snapshot covers the fee tables alone, since the cancel is expected to alter the other
    // two.
    const QString fees = 快照({"车位收费项目表", "WYZJ"});
    auto& w = 打开登记();
    // The cancel date comes from this box, so 2026-12-01 has to be stored and not the test's
    // current day, 2026-12-17.
    w.Text1[6]->setText("2026/12/1");
    w.Text1[7]->clear();
    按(w.Command1[3]);
    EXPECT_EQ(消息.消息列表.size(), 1);

    const QSqlRecord row = 行(id);
    EXPECT_EQ(取日期(row.value("注销日期")), QDate(2026, 12, 1));
    EXPECT_TRUE(row.value("备注").isNull());
    EXPECT_EQ(row.value("Sc").toInt(), 0);
    // toInt gives 0 for NULL as well, so this check is needed to show that Sc was really written.
    EXPECT_FALSE(row.value("Sc").isNull());
    EXPECT_EQ(row.value("interacted").toInt(), 0);
    EXPECT_EQ(取时间(row.value("updatedate")), 测试时刻());
    EXPECT_EQ(取文本(row.value("CZY_ID")), "1001");
    EXPECT_EQ(取文本(row.value("车主姓名")), "张");
    EXPECT_TRUE(读取值("SELECT [DJ_ID] FROM [车位说明表]").isNull());
    EXPECT_EQ(快照({"车位收费项目表", "WYZJ"}), fees) << "fee rows and receivables untouched";

    EXPECT_EQ(格(w, 0, 0), "001@青");
    EXPECT_EQ(信息(w), (QStringList{"车位编号:001", "还未登记过"}));
    EXPECT_EQ(w.Command6->text(), "登记");
    EXPECT_TRUE(w.Picture1->isVisible());
    EXPECT_TRUE(w.Image1->isVisible());
    EXPECT_FALSE(w.Picture3->isVisible());
    EXPECT_TRUE(w.MSFlexGrid2->isEnabled() && w.Combo2[0]->isEnabled() && w.Combo2[1]->isEnabled());
    // The record loses its registration but keeps the space's own name, so the panel can offer the
    // space for a new registration with number and name filled in.
    EXPECT_EQ(w.车位记录数组[0].DJ_ID, 0);
    EXPECT_EQ(w.车位记录数组[0].车主姓名, "");
    EXPECT_EQ(w.车位记录数组[0].车位名称, "一号");
    EXPECT_EQ(w.面板.登记ID, 0);
    EXPECT_EQ(w.Text1[6]->text(), "2026/12/17");
    EXPECT_EQ(w.Combo3->currentIndex(), -1);
    EXPECT_EQ(w.Text1[2]->text(), "");
    EXPECT_EQ(w.Text1[8]->text(), "001");
    EXPECT_EQ(w.Text1[10]->text(), "一号");

    // Clicking the cell again shows that the freed state lives in the window's record and not just
    // in the controls.
    点击格(*w.MSFlexGrid2, 0, 0);
    EXPECT_EQ(w.Command6->text(), "登记");
    EXPECT_TRUE(w.Text2->toPlainText().endsWith("还未登记过"));
}

TEST_F(ChangeCancelTest, ASettledRegistrationWithoutAFixedSpaceEmptiesItsCell)
{
    车位("001");
    const qint64 id = 登记(空值, "孙");
    执行("UPDATE [车位申请登记表] SET [结账日期] = '2026-11-30 00:00:00'");
    auto& w = 打开车库(1, 2);
    const int last = w.MSFlexGrid2->Rows() - 1;
    点击格(*w.MSFlexGrid2, last, 0);
    点击(w.Command6);
    按(w.Command1[3]);
    EXPECT_FALSE(行(id).value("注销日期").isNull());
    // With no space behind it, the cell has nothing left to show once the registration is
    // cancelled. A fixed space would turn to its free colour instead.
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(last, 0), "");
    EXPECT_FALSE(w.Picture1->isVisible());
    EXPECT_FALSE(w.Picture3->isVisible());
    EXPECT_FALSE(w.Image1->isVisible());
    // The map was opened with two columns, so the record of the cell (last, 0) is at last * 2.
    EXPECT_EQ(w.车位记录数组[last * 2].DJ_ID, 0);
    EXPECT_TRUE(读取值("SELECT [DJ_ID] FROM [车位说明表]").isNull());
}

TEST_F(ChangeCancelTest, ABadOrTooEarlyDateOrAFailedWriteLeavesTheRegistrationActive)
{
    车位("001");
    const qint64 id = 登记("001", "张");
    执行("UPDATE [车位申请登记表] SET [结账日期] = '2026-11-30 00:00:00'");
    struct 情形 {
        const char* 说明;
        QString 日期;
        std::function<void()> 设置;
        QStringList 文本;
        QString 标题;
    };
    const QString ask = "您确定要对车位\r\n【001 张】\r\n进行车位注销处理吗？";
    // Both date checks come before the question: 2026/2/30 does not exist, and 2025/3/3 is earlier
    // than the registration. In the trigger case the question is accepted and the write to the
    // space fails, so the cancel date must be rolled back with it.
    const QList<情形> cases{
        {"no such date", "2026/2/30", [] {}, {"请输入合法的登记日期"}, 程序名},
        {"before the registration, refused before the question", "2025/3/3", [] {}, {"注销日期不能早于登记日期"}, 程序名},
        {"the space cannot be freed", "2026/12/1",
         [] { 执行("CREATE TRIGGER [坏] BEFORE UPDATE ON [车位说明表] BEGIN SELECT RAISE(ABORT, '写入失败'); END"); },
         {ask, "写入失败"}, 程序名},
        {"answered No", "2026/12/1", [&] { 消息.应答 = {vbNo}; }, {ask}, "系统提示"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        auto& w = 打开登记();
        const QString before = 快照();
        w.Text1[6]->setText(k.日期);
        消息.消息列表.clear();
        // Runs after the messages are cleared and right before the press, so the queued No or the
        // trigger affects this cancel and not the opening of the panel.
        k.设置();
        点击(w.Command1[3]);
        ASSERT_EQ(消息.文本().size(), k.文本.size());
        // The last message is matched by containment because a database error may carry more text
        // than the trigger's own words.
        EXPECT_TRUE(消息.文本().last().contains(k.文本.last())) << 消息.文本().last().toStdString();
        EXPECT_EQ(消息.消息列表.last().标题, k.标题);
        EXPECT_EQ(快照(), before);
        EXPECT_TRUE(行(id).value("注销日期").isNull());
        EXPECT_EQ(格(w, 0, 0), "001@橙");
        EXPECT_TRUE(w.Picture3->isVisible());
        EXPECT_EQ(w.面板.登记ID, id);
        w.Command9_Click();
        执行("DROP TRIGGER IF EXISTS [坏]");
    }
}

TEST_F(ChangeCancelTest, ACancelOfARegistrationChangedSinceThePanelShowedItIsRefused)
{
    车位("001");
    const qint64 id = 登记("001", "张");
    执行("UPDATE [车位申请登记表] SET [结账日期] = '2026-11-30 00:00:00'");
    const QString row = QString::number(id);
    struct 情形 {
        const char* 说明;
        QStringList 之前;  // run by the other client once the panel is open
        QStringList 期间;  // run by the other client while the question is open
        bool 注销;
        QString 备注;      // the remark afterwards
    };
    // A changed remark or plate makes the row a different one from what the user saw, and the
    // cancel is refused. A new settlement touches only 结账日期, updatedate and CZY_ID, which must not
    // block it.
    const QList<情形> cases{
        {"the remark changed while the question was open", {}, {"UPDATE [车位申请登记表] SET [备注] = '他改' WHERE [登记ID] = " + row}, false, "他改"},
        {"the remark changed before the cancel", {"UPDATE [车位申请登记表] SET [备注] = '他改' WHERE [登记ID] = " + row}, {}, false, "他改"},
        {"the plate changed", {}, {"UPDATE [车位申请登记表] SET [牌照号] = '沪B2' WHERE [登记ID] = " + row}, false, "备注1"},
        {"settled again meanwhile",
         {},
         {"UPDATE [车位申请登记表] SET [结账日期] = '2026-12-10 00:00:00', [updatedate] = '2026-12-10 00:00:00', [CZY_ID] = '1002' "
          "WHERE [登记ID] = " + row},
         true, "备注1"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        auto& w = 打开登记();
        // The other client writes after the panel has loaded the row, so the panel holds an
        // outdated remark.
        if (!k.之前.isEmpty()) ASSERT_TRUE(另一客户端(k.之前));
        w.Text1[6]->setText("2026/12/1");
        提问时另一客户端(k.期间);
        点击(w.Command1[3]);
        const QSqlRecord stored = 行(id);
        if (k.注销) {
            EXPECT_EQ(消息.消息列表.size(), 1);
            EXPECT_EQ(取日期(stored.value("注销日期")), QDate(2026, 12, 1));
        } else {
            ASSERT_EQ(消息.消息列表.size(), 2);
            EXPECT_EQ(消息.消息列表[1].文本, "-2147217864 该登记已被其他用户修改或注销，请重新选择车位后再试");
            EXPECT_EQ(消息.消息列表[1].图标, vbInformation);
            EXPECT_TRUE(stored.value("注销日期").isNull());
            EXPECT_EQ(读取值("SELECT [DJ_ID] FROM [车位说明表]").toLongLong(), id);
            EXPECT_TRUE(w.Picture3->isVisible());
        }
        EXPECT_EQ(取文本(stored.value("备注")), k.备注) << "never the remark as the panel loaded it over another";
        w.Command9_Click();
        执行("UPDATE [车位申请登记表] SET [注销日期] = NULL, [备注] = '备注1', [牌照号] = '沪A1', [结账日期] = '2026-11-30 00:00:00'");
        // The case that succeeds frees the space, so the link is restored along with the row.
        执行("UPDATE [车位说明表] SET [DJ_ID] = ?", {id});
        消息.消息列表.clear();
    }
}

TEST_F(ChangeCancelTest, ACancelWritesTheRemarkOnlyWhenItWasTypedOver)
{
    车位("001");
    const qint64 id = 登记("001", "张");
    // The first text equals the stored remark and leaves it as it is, the second replaces it, and
    // clearing the box stores NULL.
    for (const auto& [typed, stored] : {std::pair<QString, QVariant>("备注1", "备注1"), std::pair<QString, QVariant>("退租", "退租"),
                                        std::pair<QString, QVariant>("", 空值)}) {
        SCOPED_TRACE(typed.toStdString());
        执行("UPDATE [车位申请登记表] SET [注销日期] = NULL, [备注] = '备注1', [结账日期] = '2026-11-30 00:00:00'");
        执行("UPDATE [车位说明表] SET [DJ_ID] = ?", {id});
        auto& w = 打开登记();
        w.Text1[6]->setText("2026/12/1");
        改为(w.Text1[7], typed);
        按(w.Command1[3]);
        const QSqlRecord row = 行(id);
        EXPECT_EQ(取日期(row.value("注销日期")), QDate(2026, 12, 1));
        EXPECT_EQ(row.value("备注").isNull(), stored.isNull());
        EXPECT_EQ(取文本(row.value("备注")), stored.toString());
        w.Command9_Click();
    }
}

TEST_F(ChangeCancelTest, ALoadedOwnerKeyGoesWhenTheUserChoosesATypeWithoutOwners)
{
    车位("001");
    const qint64 id = 登记("001", "张");
    // The owner key 77 survives when the type stays 本小区业户. Under 本小区租赁户 it must be stored as NULL,
    // or the row would still point to an owner its type does not have.
    for (const auto& [type, owner] : {std::pair<QString, QVariant>("本小区业户", 77), std::pair<QString, QVariant>("本小区租赁户", 空值)}) {
        SCOPED_TRACE(type.toStdString());
        执行("UPDATE [车位申请登记表] SET [ZH_ID] = 77, [用户类型] = '本小区业户'");
        auto& w = 打开登记();
        选择(w.Combo3, w.Combo3->findText(type));
        按(w.Command1[0]);
        EXPECT_EQ(行(id).value("ZH_ID").isNull(), owner.isNull());
        EXPECT_EQ(行(id).value("ZH_ID").toLongLong(), owner.toLongLong());
        EXPECT_EQ(取文本(行(id).value("用户类型")), type);
        w.Command9_Click();
    }
}
