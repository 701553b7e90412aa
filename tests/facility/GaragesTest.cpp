/*
 * Tests the garage set-up window: the offices a user may pick, the list of an office's garages,
 * and adding, changing and deleting one. A case inserts its rows, opens the window at an office,
 * works the fields and buttons, and then compares the stored row, the grid, the mode and the audit
 * rows. New mode lets the code be typed and inserts on save; a click on a listed garage leads to
 * change mode, where the code is locked and a save updates that row. Refused or failed saves must
 * leave rows and audit trail alone, also when another desk writes at the same time.
 */
#include "common/Money.h"
#include "facility/CW车库.h"
#include "tests/facility/FacilityFixture.h"

#include <QSqlQuery>
#include <QTest>
#include <chrono>
#include <future>
#include <thread>

namespace {
// NULL as the invalid value, text as itself.
QVariant 值(const QVariant& v) { return v.isNull() ? QVariant() : v; }

// The mode as the user sees it: the add button's caption, whether 删除 can be pressed and whether
// the code can be typed.
QString 模式(const CW车库& w)
{
    return QStringList{w.Command2->text(), w.Command1[1]->isEnabled() ? "可删除" : "不可删除",
                       w.Text3->isReadOnly() ? "编号锁定" : "编号可改"}
        .join(' ');
}
// The texts follow 模式: button caption, 删除, code box. This is the state after an office is picked
// and after the last garage is deleted.
const QString 新增模式 = QStringLiteral("取消新增 不可删除 编号可改");
// The state after a row is clicked, and also after a new garage is saved, since that garage
// becomes the selected one.
const QString 修改中 = QStringLiteral("新增 可删除 编号锁定");
}  // namespace

// Offices 01 绿洲花园 (run by D01, 1001's department) and 02 滨江广场 (D02, authorised to 1001);
// parking fee items TC01 and TC02, the ended TC09 and the other category's WY01.
class GaragesTest : public 设施测试 {
protected:
    void SetUp() override
    {
        设施测试::SetUp();
        // The login belongs to D01, so office 01 is its own and office 02 is reached only through
        // 授权小区. That gives them indexes 0 and 1 in the office list.
        执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D01', '绿洲花园管理处'), ('D02', '滨江广场管理处')");
        执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号]) VALUES ('01', '绿洲花园', 'D01'), ('02', '滨江广场', 'D02')");
        执行("INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES ('1001', '02')");
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [终止日期]) VALUES "
             "('TC02', '非固定车位月租', '停车收费', NULL), ('TC01', '固定车位月租', '停车收费', NULL), "
             "('TC09', '旧月租', '停车收费', '2023-12-31 00:00:00'), ('WY01', '物业管理费', '物业收费', NULL)");
    }

    static qint64 车库(const QString& office, const QString& code, const QString& name, int sc = 0,
                       const QVariant& fee = 空值, const QVariant& rate = 0, int head = 0, const QVariant& prefix = 空值,
                       const QVariant& remark = 空值)
    {
        // Rows start with interacted 1 and user 9999, while a save writes 0 and 1001, so 审计列 tells
        // a rewritten row from an untouched one.
        return 插入取标识("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [车位编号字], [收费项目], "
                          "[无固定车位收费标准], [主管审批], [说明], [Sc], [interacted], [CZY_ID]) "
                          "VALUES (?, ?, ?, 50, ?, ?, ?, ?, ?, ?, 1, '9999')",
                          {office, code, name, prefix, fee, rate, head, remark, sc});
    }
    // The row must exist, as the result is dereferenced; a case that expects a deleted row asks
    // 读取首行 itself.
    static QSqlRecord 行(qint64 id) { return *读取首行("SELECT * FROM [车库名] WHERE [ID] = ?", {id}); }

    // Opens the window and picks the office at the index of its list.
    CW车库& 打开于(int office)
    {
        auto& w = 打开<CW车库>();
        // Picking the office fills the list and enters new mode, so a case can type a garage
        // straight away.
        选择(w.Combo1, office);
        return w;
    }
    // Types a garage into the fields of the new mode.
    static void 填写(CW车库& w, const QString& code, const QString& name, const QString& capacity)
    {
        改为(w.Text3, code);
        改为(w.Text1, name);
        改为(w.Text4, capacity);
    }
};

TEST_F(GaragesTest, OfficesOfTheOwnDepartmentThenAuthorisedOnesOrAllWithTheSpecialRight)
{
    // Ended offices are added on both sides: 003 belongs to the own department, 11 is merely
    // authorised. Office 5 is neither.
    执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [终止日期]) VALUES "
         "('10', '北苑', 'D01', NULL), ('003', '旧苑', 'D01', '2020-01-01 00:00:00'), ('9', '西苑', 'D02', NULL), "
         "('11', '东苑', 'D02', '2020-01-01 00:00:00'), ('5', '中苑', 'D03', NULL)");
    执行("INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES ('1001', '9'), ('1001', '11')");
    // Without the right, the own offices come first, the ended 003 included, and the authorised
    // ones follow without the ended 11. With it, all are listed in text order, so 10 and 11 stand
    // before 5.
    const struct { bool special; QStringList offices; } cases[] = {
        {false, {"003 旧苑", "01 绿洲花园", "10 北苑", "9 西苑", "02 滨江广场"}},
        {true, {"003 旧苑", "01 绿洲花园", "02 滨江广场", "10 北苑", "11 东苑", "5 中苑", "9 西苑"}},
    };
    for (const auto& c : cases) {
        // Set before the window opens, because the office list is already filled when it is read
        // below.
        专项审核权限 = c.special;
        auto& w = 打开<CW车库>();
        QStringList items;
        for (int i = 0; i < w.Combo1->count(); ++i) items << w.Combo1->itemText(i);
        EXPECT_EQ(items, c.offices) << c.special;
        EXPECT_EQ(w.Combo1->currentIndex(), -1);
        EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
        w.Unload();
        // Deferred deletions wait for an event loop, which this loop never returns to. Sending
        // them here clears what the round left before the next window opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(GaragesTest, AnOfficeListsItsLiveGaragesInCodeOrderAndLeavesNewModeWithPrefixRateAndCheckKept)
{
    // Inserted as B, A, D, so the list has to sort by code. B's fee item has ended and D's does
    // not exist.
    const qint64 b = 车库("01", "B", "乙库", 0, "TC09");
    const qint64 a = 车库("01", "A", "甲库", 0, "TC01", 150.5, 1, "A-", "地下");
    const qint64 d = 车库("01", "D", "丁库", 0, "ZZ");
    // Sc 1 marks a deleted garage: the row is in the table but must not be listed.
    车库("01", "C", "已删", 1);
    车库("02", "E", "滨江库", 0, 空值, 20, 1, "E-");
    auto& w = 打开于(1);
    // Loads a garage of the other office, so that the fields hold a prefix, a rate and a check
    // which the switch below could clear.
    点击格(*w.MSFlexGrid1, 1, 2);
    ASSERT_EQ(w.Text5->text(), "E-");

    选择(w.Combo1, 0);
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 4);
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 1), (QStringList{"1", "A", "甲库", "50", "A-", "TC01 固定车位月租", "150.5", "是", "地下"}));
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 2), (QStringList{"2", "B", "乙库", "50", "", "TC09 旧月租", "0", "", ""}))
        << "an ended item still shows";
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 3), (QStringList{"3", "D", "丁库", "50", "", "", "0", "", ""}))
        << "an item missing from the fee items shows empty";
    // Each row carries the garage's ID; a change or delete needs it to find the stored row.
    EXPECT_EQ((QList<qint64>{w.MSFlexGrid1->RowData(1), w.MSFlexGrid1->RowData(2), w.MSFlexGrid1->RowData(3)}),
              (QList<qint64>{a, b, d}));
    EXPECT_EQ(模式(w), 新增模式);
    EXPECT_EQ(w.focusWidget(), w.Text3);
    // These fields are cleared for the next garage. The fee item was empty before, since the
    // garage clicked has none.
    for (QLineEdit* t : {w.Text3, w.Text1, w.Text4, w.Text6, w.Text2}) EXPECT_EQ(t->text(), "") << t->objectName().toStdString();
    EXPECT_EQ(w.Text5->text(), "E-");
    EXPECT_EQ(w.Text7->text(), "20");
    EXPECT_TRUE(w.Check1->isChecked());
}

TEST_F(GaragesTest, ACodeTakenByALiveGarageOfTheOfficeIsRefusedAndWritesNothing)
{
    // Code A is live in this office, B exists only as a deleted row and C only in the other
    // office, so A alone may be refused.
    车库("01", "A", "甲库");
    车库("01", "B", "已删", 1);
    车库("02", "C", "滨江库");
    auto& w = 打开于(0);
    填写(w, "A", "新甲库", "10");
    点击(w.Command1[0]);
    EXPECT_EQ(消息.文本(), QStringList{"车库编号已存在，请重新输入！"});
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(消息.消息列表[0].标题, "");
    EXPECT_EQ(w.focusWidget(), w.Text3);
    EXPECT_EQ(模式(w), 新增模式);
    EXPECT_EQ(行数("车库名"), 3);
    EXPECT_TRUE(审计记录().isEmpty());

    for (const char* code : {"B", "C"}) {
        // A save leaves change mode, where the code is locked. The first round is still in new
        // mode after the refusal and skips this.
        if (w.Command2->text() == "新增") 点击(w.Command2);
        填写(w, code, "新库", "10");
        点击(w.Command1[0]);
        // Limited to Sc 0, because the deleted B is still there beside the new one.
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车库名] WHERE [管理处] = '01' AND [车库编号] = ? AND [Sc] = 0", {code}).toInt(), 1)
            << code;
    }
    // The one message is the refusal of A; B and C were saved without any.
    EXPECT_EQ(消息.消息列表.size(), 1);
}

TEST_F(GaragesTest, ANewGarageStoresNullsAndZeroForEmptyFieldsAndCarriesItsFeeRateAndCheckOver)
{
    auto& w = 打开于(0);
    // The typed texts come first, then what must be stored. "12.5元" loses its unit and becomes
    // 12.5 × 10000 = 125000, "abc" becomes 0, and empty texts become NULL except for the rate. X9
    // is no known fee item, yet a new garage stores it as typed.
    const struct {
        const char* prefix; const char* fee; const char* rate; bool head; const char* remark;
        QVariant storedPrefix, storedFee; int64_t storedRate; QVariant storedRemark;
    } cases[] = {
        {"", "", "", false, "", 空值, 空值, 0, 空值},
        {"A-", "TC01 固定车位月租", "12.5元", true, "地下", "A-", "TC01", 125000, "地下"},
        {"", "X9", "abc", false, "", 空值, "X9", 0, 空值},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString code = QString::number(++n);
        // From the second round on, the garage just saved is selected and a new one has to be
        // started.
        if (w.Command2->text() == "新增") 点击(w.Command2);
        填写(w, code, "库" + code, "0");
        改为(w.Text5, c.prefix);
        改为(w.Text6, c.fee);
        改为(w.Text7, c.rate);
        w.Check1->setChecked(c.head);
        改为(w.Text2, c.remark);
        点击(w.Command1[0]);

        const auto id = 读取值("SELECT [ID] FROM [车库名] WHERE [车库编号] = ?", {code});
        ASSERT_TRUE(id.isValid()) << code.toStdString();
        const QSqlRecord r = 行(id.toLongLong());
        EXPECT_EQ(r.value("管理处").toString(), "01");
        EXPECT_EQ(r.value("车库名").toString(), "库" + code);
        // Capacity 0 is accepted; only an empty field is refused.
        EXPECT_EQ(r.value("容量").toInt(), 0);
        // A NULL read from the database may still carry a type; 值 turns it into the invalid value,
        // so that it can be compared.
        EXPECT_EQ(值(r.value("车位编号字")), c.storedPrefix);
        EXPECT_EQ(值(r.value("收费项目")), c.storedFee);
        EXPECT_EQ(金额::从数据库(r.value("无固定车位收费标准")).万分(), c.storedRate);
        EXPECT_EQ(r.value("主管审批").toInt(), c.head ? 1 : 0);
        EXPECT_EQ(值(r.value("说明")), c.storedRemark);
        EXPECT_EQ(审计列(r), 已写入());
        EXPECT_EQ(审计记录().last(), QStringLiteral("新增 ID=%1 车库名 车库设置 1001").arg(id.toLongLong()));

        // The header row plus one row for each garage saved so far.
        EXPECT_EQ(w.MSFlexGrid1->Rows(), n + 1);
        EXPECT_EQ(w.MSFlexGrid1->Row(), n);
        EXPECT_EQ(w.MSFlexGrid1->RowData(n), id.toLongLong());
        // The new row repeats the fields as typed, so the rate shows "12.5元" or "abc" while 125000
        // or 0 is stored.
        EXPECT_EQ(行文本(*w.MSFlexGrid1, n), (QStringList{code, code, "库" + code, "0", c.prefix, c.fee, c.rate,
                                                          c.head ? "是" : "", c.remark}));
        EXPECT_EQ(模式(w), 修改中);
    }
    点击(w.Command2);
    EXPECT_EQ(模式(w), 新增模式);
    for (QLineEdit* t : {w.Text3, w.Text5, w.Text1, w.Text4, w.Text2}) EXPECT_EQ(t->text(), "") << t->objectName().toStdString();
    // Fee item and rate carry over to the next garage, while the five fields above are emptied.
    EXPECT_EQ(w.Text6->text(), "X9");
    EXPECT_EQ(w.Text7->text(), "abc");

    // A saved row shown again fills the fields with what it shows: the rate as typed.
    点击格(*w.MSFlexGrid1, 2, 3);
    EXPECT_EQ((QStringList{w.Text3->text(), w.Text1->text(), w.Text4->text(), w.Text5->text(), w.Text6->text(), w.Text7->text(),
                           w.Text2->text()}),
              (QStringList{"2", "库2", "0", "A-", "TC01 固定车位月租", "12.5元", "地下"}));
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(GaragesTest, RequiredFieldsAreCheckedInOrderAndWriteNothing)
{
    auto& w = 打开于(0);
    // Each case fills one more field than the one before, so the next check is reached. The
    // pointer to member names the field that must get the focus.
    const struct { const char* code; const char* name; const char* capacity; const char* message; QLineEdit* CW车库::*focus; } cases[] = {
        {"", "", "", "请输入车库编号", &CW车库::Text3},
        {"A", "", "", "请输入车库名", &CW车库::Text1},
        {"A", "甲库", "", "库容量不能为空", &CW车库::Text4},
    };
    for (const auto& c : cases) {
        消息.消息列表.clear();
        填写(w, c.code, c.name, c.capacity);
        点击(w.Command1[0]);
        EXPECT_EQ(消息.文本(), QStringList{c.message});
        EXPECT_EQ(w.focusWidget(), w.*c.focus) << c.message;
    }
    EXPECT_EQ(行数("车库名"), 0);
}

TEST_F(GaragesTest, CapacityTakesDigitsOnlyTypedOrPastedAndAtMost32767)
{
    const qint64 a = 车库("01", "A", "甲库");
    auto& w = 打开于(0);
    w.Text4->setFocus();
    键入(w.Text4, "1a2-");
    EXPECT_EQ(w.Text4->text(), "12");
    // One message for "a" and one for "-"; both characters are dropped and the digits stay.
    EXPECT_EQ(消息.文本(), (QStringList{"只能输入数字", "只能输入数字"}));
    // A paste is taken whole or not at all: the 3 is not kept.
    粘贴(w.Text4, "3x");
    EXPECT_EQ(w.Text4->text(), "12") << "a paste with other characters is refused";
    粘贴(w.Text4, "45");
    EXPECT_EQ(w.Text4->text(), "1245");

    消息.消息列表.clear();
    // One above the limit, which is the largest signed 16-bit number.
    填写(w, "B", "乙库", "32768");
    点击(w.Command1[0]);
    EXPECT_EQ(消息.文本(), QStringList{"车位数不能超过32767"});
    EXPECT_EQ(w.focusWidget(), w.Text4);
    EXPECT_EQ(行数("车库名"), 1);

    点击格(*w.MSFlexGrid1, 1, 1);
    // Too large even for 32 bits, so a conversion that overflowed could not give the right message
    // by luck.
    改为(w.Text4, "99999999999");
    点击(w.Command1[0]);
    EXPECT_EQ(消息.文本().last(), "车位数不能超过32767");
    EXPECT_EQ(行(a).value("容量").toInt(), 50) << "the update is refused too";
    EXPECT_TRUE(审计记录().isEmpty());

    // The limit itself is still accepted.
    改为(w.Text4, "32767");
    点击(w.Command1[0]);
    EXPECT_EQ(行(a).value("容量").toInt(), 32767);
}

TEST_F(GaragesTest, ARateTooLargeForMoneyIsRefusedNamingItsBoxAndWritesNothing)
{
    const qint64 a = 车库("01", "A", "甲库", 0, 空值, 88);
    auto& w = 打开于(0);
    // Insert and update both have to check the rate, so the same text is tried in new mode and on
    // a listed garage.
    for (const bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "new" : "change");
        if (adding) 点击(w.Command2);
        else 点击格(*w.MSFlexGrid1, 1, 1);
        if (adding) 填写(w, "B", "乙库", "10");
        // Twenty nines do not fit into 64 bits, even before the scaling by 10000.
        改为(w.Text7, "99999999999999999999");
        消息.消息列表.clear();
        点击(w.Command1[0]);
        EXPECT_EQ(消息.文本(), QStringList{"无固定车位收费标准数值超出范围！"});
        EXPECT_EQ(w.focusWidget(), w.Text7);
        EXPECT_EQ(行数("车库名"), 1);
        EXPECT_EQ(金额::从数据库(行(a).value("无固定车位收费标准")), 金额::元(88));
        EXPECT_TRUE(审计记录().isEmpty());
    }
}

TEST_F(GaragesTest, AChangeUpdatesTheShownGarageFromItsFieldsButNeverItsOfficeOrCode)
{
    车库("01", "A", "甲库");
    // ZZ is no known fee item, so its field will be empty when the garage is shown.
    const qint64 b = 车库("01", "B", "乙库", 0, "ZZ", 88, 1, "B-", "说明");
    auto& w = 打开于(0);
    点击格(*w.MSFlexGrid1, 2, 4);
    EXPECT_EQ(w.Text3->text(), "B");
    EXPECT_EQ(w.Text1->text(), "乙库");
    EXPECT_EQ(w.Text4->text(), "50");
    EXPECT_EQ(w.Text5->text(), "B-");
    EXPECT_EQ(w.Text6->text(), "");
    EXPECT_EQ(w.Text7->text(), "88");
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_EQ(w.Text2->text(), "说明");
    EXPECT_EQ(模式(w), 修改中);
    // The code is locked, so the focus goes to the name, the first field that can be changed.
    EXPECT_EQ(w.focusWidget(), w.Text1);
    EXPECT_EQ(w.MSFlexGrid1->Row(), 2);
    EXPECT_EQ(w.MSFlexGrid1->ColSel(), 8) << "the whole row is selected";

    w.Text3->setText("X");  // locked for the user; the program could still change it
    改为(w.Text1, "乙库新");
    改为(w.Text4, "60");
    改为(w.Text7, "");
    w.Check1->setChecked(false);
    改为(w.Text2, "");
    点击(w.Command1[0]);
    const QSqlRecord r = 行(b);
    EXPECT_EQ(r.value("管理处").toString(), "01");
    // The update leaves the code out, so the X set above never reaches the table.
    EXPECT_EQ(r.value("车库编号").toString(), "B");
    EXPECT_EQ(r.value("车库名").toString(), "乙库新");
    EXPECT_EQ(r.value("容量").toInt(), 60);
    EXPECT_EQ(r.value("车位编号字").toString(), "B-");
    // ZZ was shown as an empty field, and a save writes what the field holds, so even a change of
    // the name alone would clear it.
    EXPECT_TRUE(r.value("收费项目").isNull()) << "a missing fee item is stored as none";
    EXPECT_EQ(金额::从数据库(r.value("无固定车位收费标准")).万分(), 0);
    EXPECT_EQ(r.value("主管审批").toInt(), 0);
    EXPECT_TRUE(r.value("说明").isNull());
    EXPECT_EQ(审计列(r), 已写入());
    EXPECT_EQ(审计记录(), QStringList{QStringLiteral("修改 ID=%1 车库名 车库设置 1001").arg(b)});
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 2), (QStringList{"2", "X", "乙库新", "60", "B-", "", "", "", ""}));
}

TEST_F(GaragesTest, DeleteAsksThenRenumbersAndTheLastOneLeavesNewMode)
{
    const qint64 a = 车库("01", "A", "甲库");
    const qint64 b = 车库("01", "B", "乙库");
    const qint64 c = 车库("01", "C", "丙库");
    车库("01", "D", "丁库");
    auto& w = 打开于(0);
    点击格(*w.MSFlexGrid1, 2, 1);
    // This answer serves the first question only; later deletes find none queued and go through.
    消息.应答 = {vbCancel};
    点击(w.Command1[1]);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "是否要删除该车库？");
    EXPECT_EQ(消息.消息列表[0].按钮, vbOKCancel);
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(行数("车库名"), 4);

    点击(w.Command1[1]);
    EXPECT_EQ(消息.文本().last(), "记录删除成功");
    EXPECT_FALSE(读取首行("SELECT 1 FROM [车库名] WHERE [ID] = ?", {b}));
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 4);
    // Row numbers close up after the delete: rows 3 and 4 become 2 and 3.
    EXPECT_EQ((QStringList{w.MSFlexGrid1->TextMatrix(1, 0), w.MSFlexGrid1->TextMatrix(2, 0), w.MSFlexGrid1->TextMatrix(3, 0)}),
              (QStringList{"1", "2", "3"}));
    // Row 2 stays current and now holds C, so the fields and a further 删除 refer to the same
    // garage.
    EXPECT_EQ(w.Text3->text(), "C") << "the garage that became current is shown";
    EXPECT_EQ(模式(w), 修改中);

    // Deletes the first row three times; the last round empties the list and must end in new mode.
    for (int left = 3; left > 0; --left) {
        点击格(*w.MSFlexGrid1, 1, 1);
        点击(w.Command1[1]);
    }
    // The rows are really removed, not just marked through Sc, as the count includes marked ones.
    EXPECT_EQ(行数("车库名"), 0);
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
    EXPECT_EQ(模式(w), 新增模式);
    for (QLineEdit* t : {w.Text1, w.Text2, w.Text3, w.Text4, w.Text5}) EXPECT_EQ(t->text(), "");
    点击格(*w.MSFlexGrid1, 0, 1);
    EXPECT_EQ(模式(w), 新增模式) << "a click in a grid without garages shows nothing";
    EXPECT_EQ(w.Text3->text(), "");
    // B was deleted first. The cancelled attempt wrote no audit row, so four deletes make four
    // rows.
    EXPECT_EQ(审计记录().first(), QStringLiteral("删除 ID=%1 车库名 车库设置 1001").arg(b));
    EXPECT_EQ(审计记录().size(), 4);
    Q_UNUSED(a);
    Q_UNUSED(c);
}

TEST_F(GaragesTest, TheFeeItemPickerOffersParkingItemsInForceAndFillsTheField)
{
    auto& w = 打开于(0);
    EXPECT_FALSE(w.List1->isVisible());
    点击(w.Command3);
    ASSERT_TRUE(w.List1->isVisible());
    QStringList items;
    for (int i = 0; i < w.List1->count(); ++i) items << w.List1->item(i)->text();
    // Sorted by code, although TC02 was inserted first. TC09 has ended and WY01 belongs to another
    // category.
    EXPECT_EQ(items, (QStringList{"TC01 固定车位月租", "TC02 非固定车位月租"}));
    // Taken in window coordinates, so that it can be compared with the picker's own geometry.
    const QRect rows = w.MSFlexGrid1->数据区(&w);
    EXPECT_EQ(w.List1->geometry().bottom(), rows.bottom()) << "it opens over the garage list's lower rows";
    EXPECT_GE(w.List1->geometry().top(), rows.top()) << "never over the list's header";
    // The fields may sit inside containers, so each is mapped to the window before the overlap
    // test.
    for (QWidget* field : std::initializer_list<QWidget*>{w.Text3, w.Text5, w.Text1, w.Text4, w.Text6})
        EXPECT_FALSE(w.List1->geometry().intersects(QRect(field->mapTo(&w, QPoint(0, 0)), field->size())))
            << field->objectName().toStdString();
    EXPECT_EQ(w.List1->x(), w.Text6->mapTo(&w, QPoint(0, 0)).x());
    EXPECT_EQ(w.List1->width(), w.Text6->width());

    点击项(w.List1, 1);
    EXPECT_EQ(w.Text6->text(), "TC02 非固定车位月租");
    EXPECT_FALSE(w.List1->isVisible());
    点击(w.Command3);
    // The button toggles: the first press opens the list again, the second closes it without a
    // choice.
    点击(w.Command3);
    EXPECT_FALSE(w.List1->isVisible());
}

TEST_F(GaragesTest, EnterInTheNameMovesOnAndNothingIsSavedWithoutAnOffice)
{
    auto& w = 打开<CW车库>();
    w.Text1->setFocus();
    // Return in the name field moves on to the capacity.
    QTest::keyClick(w.Text1, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.Text4);

    点击(w.Command2);
    EXPECT_EQ(模式(w), 新增模式);
    填写(w, "A", "甲库", "10");
    点击(w.Command1[0]);
    ASSERT_EQ(消息.消息列表.size(), 1);
    // With no office picked the save fails through the general error message, not through one of
    // the field checks.
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误(")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_EQ(行数("车库名"), 0);
}

TEST_F(GaragesTest, AFailedChangeLeavesTheListTheFieldsAndTheModeAsTheyWere)
{
    const qint64 a = 车库("01", "A", "甲库");
    auto& w = 打开于(0);
    点击格(*w.MSFlexGrid1, 1, 2);
    // From here on each update of a garage fails inside the database, after the window's own
    // checks have passed.
    执行("CREATE TRIGGER [锁] BEFORE UPDATE ON [车库名] BEGIN SELECT RAISE(ABORT, '记录已锁定'); END");
    const QStringList shown = 行文本(*w.MSFlexGrid1, 1);
    改为(w.Text1, "甲库新");
    改为(w.Text4, "70");
    点击(w.Command1[0]);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误(")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_TRUE(消息.消息列表[0].文本.contains("记录已锁定"));
    // The grid may take over the fields only once the update has succeeded.
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 1), shown) << "the list shows what is stored";
    EXPECT_EQ(w.Text1->text(), "甲库新") << "what was typed stays to be saved again";
    EXPECT_EQ(模式(w), 修改中);
    EXPECT_EQ(行(a).value("车库名").toString(), "甲库");
    // The audit row belongs to the change and must not remain without it.
    EXPECT_TRUE(审计记录().isEmpty());
}

TEST_F(GaragesTest, TwoDesksAddingTheSameCodeAtOnceLeaveOneRowAndTheSecondIsTold)
{
    auto& w = 打开于(0);
    填写(w, "A", "甲库", "10");
    // Another desk adds garage A to office 01 and commits only after this desk has begun to save.
    std::promise<void> inserted;
    // A Qt SQL connection may be used only in the thread that created it, so the other desk opens
    // its own one inside the thread.
    std::thread otherDesk([&] {
        const QString name = QStringLiteral("另一台");
        {
            // The block around the connection and the query destroys both before removeDatabase,
            // which must not run while they are in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(数据库文件);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
            db.open();
            QSqlQuery q(db);
            // Takes the write lock at once, not at the first write.
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.exec(QStringLiteral("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [Sc]) VALUES ('01', 'A', '另一台的甲库', 20, 0)"));
            // Signalled after the insert but before the commit, so this desk starts saving while
            // the lock is held and the row is not yet visible.
            inserted.set_value();
            // Keeps the lock long enough for the save to run into it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            q.exec(QStringLiteral("COMMIT"));
        }
        QSqlDatabase::removeDatabase(name);
    });
    inserted.get_future().wait();
    // The save has to wait for the commit and then look for the code. A look-up done before the
    // wait would miss the other desk's A.
    点击(w.Command1[0]);
    // Joined before the checks, so that the other desk has committed and closed its connection.
    otherDesk.join();

    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车库名] WHERE [管理处] = '01' AND [车库编号] = 'A'").toInt(), 1);
    EXPECT_EQ(读取值("SELECT [车库名] FROM [车库名] WHERE [车库编号] = 'A'").toString(), "另一台的甲库");
    EXPECT_EQ(消息.文本(), QStringList{"车库编号已存在，请重新输入！"});
    EXPECT_EQ(w.focusWidget(), w.Text3);
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1) << "nothing was added here";
    EXPECT_EQ(模式(w), 新增模式);
    EXPECT_TRUE(审计记录().isEmpty());
}

TEST_F(GaragesTest, AGarageAnotherDeskDeletedIsReportedOnChangeAndOnDeleteAndTheListStays)
{
    车库("01", "A", "甲库");
    const qint64 b = 车库("01", "B", "乙库");
    auto& w = 打开于(0);
    点击格(*w.MSFlexGrid1, 2, 1);
    const QStringList shown = 行文本(*w.MSFlexGrid1, 2);
    // The window does not learn of this: its list still shows B, and both buttons work with an ID
    // that is gone.
    执行("DELETE FROM [车库名] WHERE [ID] = ?", {b});

    改为(w.Text1, "乙库新");
    点击(w.Command1[0]);
    点击(w.Command1[1]);
    const QString gone = "该记录已被其他用户修改或删除，请刷新后再试";
    // The change gives the first message. The delete asks its question, is confirmed by default
    // and then gives the third.
    EXPECT_EQ(消息.文本(), (QStringList{gone, "是否要删除该车库？", gone})) << "never 记录删除成功";
    // Index 1 is the question, which has other buttons, so only the two reports are checked.
    for (int i : {0, 2}) {
        EXPECT_EQ(消息.消息列表[i].图标, vbInformation);
        EXPECT_EQ(消息.消息列表[i].标题, "");
    }
    // The header and both garages: the list is not reloaded, and the typed name stays in its
    // field.
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 2), shown);
    EXPECT_EQ(w.MSFlexGrid1->Row(), 2);
    EXPECT_EQ(w.Text1->text(), "乙库新");
    EXPECT_EQ(模式(w), 修改中);
    EXPECT_EQ(行数("车库名"), 1);
    EXPECT_TRUE(审计记录().isEmpty());
}
