/*
 * Checks a settlement window built on cascading lists: an office fills the garages, a garage fills
 * its spaces, and a space leads to its active registration. That registration's ID goes into the
 * grid's tag, its receivables into the rows and its details into the status bar. Other tests enter
 * further along, through 应收列表 with an ID or through 打开登记 with codes and an ID.
 */
#include "platform/Tag.h"
#include "settlement/CW结帐.h"
#include "tests/support/WindowFixture.h"

// Office 01 with garages 9, A and 10; garage A's spaces 10, 2, 1 and B1. Space 2 is let to a
// registration paying TC1 (TC2 ended), space 1 had a cancelled one.
class SettlementStandInTest : public 窗体测试 {
protected:
    void SetUp() override
    {
        窗体测试::SetUp();
        // Offices, garages and spaces all go in out of order, so a sorted list can't just echo the
        // order of insertion. Garages must come out as 9, A, 10 and spaces as 1, 2, 10, B1:
        // shorter codes first, then by text.
        执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [商用物业]) VALUES ('02', '东苑', 'D01', 1), "
             "('01', '绿洲', 'D01', 0)");
        执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [Sc]) VALUES ('01', 'A', '甲库', 20, 0), "
             "('01', '10', '十号库', 5, 0), ('01', '9', '九号库', 5, 0)");
        执行("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号]) VALUES ('01', 'A', '10'), ('01', 'A', '2'), ('01', 'A', '1'), "
             "('01', 'A', 'B1')");
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC1', '月租', '停车收费'), ('TC2', '管理费', '停车收费')");
        已注销 = 登记("1", "旧", "2025-01-31 00:00:00");
        在册 = 登记("2", "张", 空值);
        执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [终止日期]) VALUES (?, 'TC1', 150, NULL), "
             "(?, 'TC2', 20, '2025-03-31 00:00:00')",
             {在册, 在册});
        // 202502 goes in before 202501 so that sorting by month shows. The TC2 row belongs to the
        // ended item and must stay out of the grid.
        for (const char* row : {"TC1|202502", "TC1|202501", "TC2|202501"}) {
            const QStringList parts = QString(row).split('|');
            执行("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, ?, ?, 150)", {在册, parts[0], parts[1]});
        }
        执行("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, 'TC1', '202412', 150)", {已注销});
    }

    static qint64 登记(const QVariant& space, const QString& owner, const QVariant& cancelled)
    {
        return 插入取标识("INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车主姓名], [地址], [登记日期], [注销日期]) "
                          "VALUES ('01', 'A', ?, ?, '地址1', '2025-01-01 00:00:00', ?)",
                          {space, owner, cancelled});
    }
    static QStringList 项(const QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    static QStringList 应收(const CW结帐& w)
    {
        QStringList out;
        // Row 0 holds the headings, so data starts at row 1.
        for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r) out << w.MSFlexGrid1->TextMatrix(r, 1) + ' ' + w.MSFlexGrid1->TextMatrix(r, 2);
        return out;
    }
    static void 选(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        // Qt emits activated only when a user picks an entry, so setCurrentIndex alone would not
        // reach a handler of that signal.
        emit c->activated(i);
    }
    static QString 状态(const CW结帐& w) { return w.StatusBar1->Panels(1)->text(); }

    qint64 已注销 = 0, 在册 = 0;
};

TEST_F(SettlementStandInTest, EachListFillsTheNextAndASpaceShowsItsActiveRegistrationsReceivables)
{
    auto& w = 窗体<CW结帐>();
    EXPECT_EQ(项(w.Combo1), (QStringList{"01 绿洲", "02 东苑"}));
    选(w.Combo1, 0);
    EXPECT_EQ(项(w.Combo2), (QStringList{"[9] 九号库", "[A] 甲库", "[10] 十号库"}));
    选(w.Combo2, 1);
    EXPECT_EQ(项(w.Combo3), (QStringList{"1", "2", "10", "B1"}));

    选(w.Combo3, 1);
    EXPECT_EQ(应收(w), (QStringList{"月租 202501", "月租 202502"})) << "current items only, by item and month";
    EXPECT_EQ(tag(w.MSFlexGrid1), QString::number(在册));
    EXPECT_EQ(状态(w), "车主：张    地址：地址1    登记日期：2025/1/1    车位：2");

    选(w.Combo3, 0);
    EXPECT_EQ(状态(w), "车位尚未登记过");
    EXPECT_EQ(tag(w.MSFlexGrid1), "");
    EXPECT_TRUE(应收(w).isEmpty());

    // Space 2 is shown again first so that there is something to clear; picking the same office
    // again must still empty spaces, rows and tag.
    选(w.Combo3, 1);
    选(w.Combo1, 0);
    EXPECT_EQ(w.Combo3->count(), 0);
    EXPECT_TRUE(应收(w).isEmpty());
    EXPECT_EQ(tag(w.MSFlexGrid1), "");
}

TEST_F(SettlementStandInTest, TheReceivablesOfAnIdLeaveTheTagAndAnUnknownIdShowsNoRegistration)
{
    auto& w = 窗体<CW结帐>();
    // 应收列表 must not write the tag, so this marker has to survive a known and an unknown ID.
    setTag(w.MSFlexGrid1, "x");
    w.应收列表(在册);
    EXPECT_EQ(应收(w).size(), 2);
    w.应收列表(在册 + 100);
    EXPECT_EQ(状态(w), "车位尚未登记过");
    EXPECT_TRUE(应收(w).isEmpty());
    EXPECT_EQ(tag(w.MSFlexGrid1), "x");
}

TEST_F(SettlementStandInTest, AnItemWithoutANameShowsItsCodeAndANullAmountShowsZero)
{
    执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额]) VALUES (?, 'TC9', 30)", {在册});
    const qint64 first = 插入取标识("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ]) "
                                    "VALUES (?, 'TC9', '202501', NULL, '2025-02-03 10:00:00')",
                                    {在册});
    const qint64 second = 插入取标识("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, 'TC9', '202501', 30.5)", {在册});
    auto& w = 窗体<CW结帐>();
    w.应收列表(在册);
    // Headings, two 月租 rows and two TC9 rows make 5. The TC9 rows share item and month and keep
    // their order of insertion, so first is row 3 and second row 4.
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 5);
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 3), (QStringList{"3", "TC9", "202501", "0.00", "2025/2/3", ""}));
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 4), (QStringList{"4", "TC9", "202501", "30.50", "", ""}));
    EXPECT_EQ(w.应收表().记录(3).ZJ_ID, first);
    EXPECT_EQ(w.MSFlexGrid1->RowData(4), second);
}

TEST_F(SettlementStandInTest, TheHandOverOpensTheRegistrationAskedForWhateverTheListsHold)
{
    const qint64 loose = 登记(空值, "孙", 空值);
    struct 情形 {
        const char* 说明;
        QString 管理处, 车库, 车位;
        qint64 id;
        QStringList 选中;
    };
    // The ID decides what is shown; the codes only set the lists. An unlisted office leaves the
    // lists blank yet shows both receivables, and 已注销 opened under space 2 keeps its own ID in the
    // tag, not that of the current holder 在册.
    const QList<情形> cases{
        {"by codes", "01", "A", "2", 在册, {"01 绿洲", "[A] 甲库", "2"}},
        {"no fixed space", "01", "A", "", loose, {"01 绿洲", "[A] 甲库", ""}},
        {"an office not listed", "07", "A", "2", 在册, {"", "", ""}},
        {"a space let to another since", "01", "A", "2", 已注销, {"01 绿洲", "[A] 甲库", "2"}},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        auto& w = 窗体<CW结帐>();
        w.打开登记(k.管理处, k.车库, k.车位, k.id);
        EXPECT_EQ((QStringList{w.Combo1->currentText(), w.Combo2->currentText(), w.Combo3->currentText()}), k.选中);
        EXPECT_EQ(tag(w.MSFlexGrid1), QString::number(k.id));
        EXPECT_EQ(应收(w).size(), k.id == 在册 ? 2 : 0);
    }
}
