/*
 * Checks the lists offered for choice: the offices open to a user, their place in a combo, and the
 * short lists of fee items and vehicle types, along with whether an office is commercial. 管理处列表
 * gets its options as an argument but takes the user, his department and the special right from
 * the globals 登录信息 and 专项审核权限, so these must be set before the call. The fixture logs in u1 of D1
 * and stores five offices in two departments.
 */
#include "common/Db.h"
#include "common/Lookups.h"
#include "common/OfficeList.h"
#include "tests/support/Fixture.h"

class OfficeListTest : public 数据库测试 {
protected:
    void SetUp() override
    {
        数据库测试::SetUp();
        执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D1', '一部'), ('D2', '二部')");
        struct Office { const char* code; const char* name; const char* dept; bool ended; };
        // u1's own D1 runs 12 and the ended 03. The three offices of D2 come to him only through
        // the authorisations below, and 11 of them has ended.
        for (const Office& o : {Office{"12", "东区", "D1", false}, Office{"03", "南区", "D1", true},
                                Office{"10", "北区", "D2", false}, Office{"9", "西区", "D2", false},
                                Office{"11", "旧区", "D2", true}}) {
            执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [终止日期]) VALUES (?, ?, ?, ?)",
                 {o.code, o.name, o.dept, o.ended ? QVariant(QDate(2024, 6, 30)) : QVariant()});
        }
        for (const char* office : {"10", "9", "11"})
            执行("INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES ('u1', ?)", {office});
        登录信息.工号 = "u1";
        登录信息.职能部门编号 = "D1";
    }
};

TEST_F(OfficeListTest, OwnDepartmentThenAuthorisedOfficesOrAllWithTheSpecialRight)
{
    struct Case { bool special; 管理处列表选项 options; QStringList expected; };
    // Own offices come first, then the authorised ones with shorter codes in front, so 9 precedes
    // 10. The full list is in plain text order and puts 9 last. By default an ended office of his
    // own, 03, is shown, but an ended authorised one, 11, is not.
    const Case cases[] = {
        {false, {}, {"03 南区", "12 东区", "9 西区", "10 北区"}},
        {false, {false, false}, {"03 南区", "12 东区"}},
        {false, {true, true}, {"12 东区", "9 西区", "10 北区"}},
        {true, {}, {"03 南区", "10 北区", "11 旧区", "12 东区", "9 西区"}},
        {true, {true, true}, {"10 北区", "12 东区", "9 西区"}},
        {false, {true, false, true}, {"03 南区", "10 北区", "11 旧区", "12 东区", "9 西区"}},
    };
    for (const auto& c : cases) {
        专项审核权限 = c.special;
        QStringList shown;
        for (const 管理处项& o : 管理处列表(c.options)) shown << o.显示文本();
        EXPECT_EQ(shown, c.expected) << c.special << c.options.含授权管理处 << c.options.排除已终止 << c.options.全部;
    }
}

TEST_F(OfficeListTest, EveryDepartmentOfTheUsersPositionsEndedOnesIncludedWithoutAuthorisedOffices)
{
    执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称], [终止日期]) VALUES ('D3', '三部', '2024-01-01 00:00:00')");
    执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号]) VALUES ('20', '中区', 'D3'), ('21', '外区', 'D4')");
    // u1 is authorised for 21 but holds no position in D4, so it must not slip into the list by
    // position.
    执行("INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES ('u1', '21')");
    // u1 holds an ended position in D2 and two in D3, which must not list office 20 twice. None is
    // in his login department D1, so 03 and 12 stay out.
    执行("INSERT INTO [岗位信息new] ([岗位代号], [职能部门代号], [工号], [终止日期]) VALUES "
         "('P1', 'D2', 'u1', '2024-01-01 00:00:00'), ('P2', 'D3', 'u1', NULL), ('P3', 'D3', 'u1', NULL), ('P4', 'D1', 'u2', NULL)");
    管理处列表选项 options;
    options.所任岗位部门 = true;
    for (bool special : {false, true}) {
        专项审核权限 = special;
        QStringList shown;
        for (const 管理处项& o : 管理处列表(options)) shown << o.显示文本();
        // The special right still opens all offices, whatever the positions say.
        const QStringList expected = special ? QStringList{"03 南区", "10 北区", "11 旧区", "12 东区", "20 中区", "21 外区", "9 西区"}
                                             : QStringList{"10 北区", "11 旧区", "20 中区", "9 西区"};
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(OfficeListTest, AComboCarriesTheCodeSoOfficesOfOneNameStayApart)
{
    执行("UPDATE [设置管理处] SET [GYD_Name] = '东区' WHERE [GYD_DH] = '03'");
    QComboBox combo;
    填入管理处(&combo, 管理处列表({false, false}));
    // Filling selects nothing, and the choice then reads as an empty code.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(选中管理处(&combo), QString());
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "03 东区");
    combo.setCurrentIndex(1);
    EXPECT_EQ(选中管理处(&combo), "12");
    EXPECT_EQ(管理处位置(&combo, "03"), 0);
    // The whole code must match: 3 does not find 03.
    EXPECT_EQ(管理处位置(&combo, "3"), -1);
}

TEST(FeeItemCodeTest, CodeIsTheTypedTextBeforeTheFirstBlank)
{
    EXPECT_EQ(收费项目代号("TC01 固定车位月租"), QStringLiteral("TC01"));
    EXPECT_EQ(收费项目代号("X9"), QStringLiteral("X9"));
    // The first blank is at the very start, so nothing stands before it; the text is not trimmed
    // first.
    EXPECT_EQ(收费项目代号(" TC04"), QString());
    EXPECT_EQ(收费项目代号(""), QString());
}

TEST_F(数据库测试, ShortListsOfFeeItemsVehicleTypesAndCommercialOffices)
{
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC10', '月租B', '停车收费'), ('TC2', '月租A', '停车收费'), "
         "('WY1', '物业费', '物业收费')");
    // Has an end date, so it must be missing from both orders below.
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [终止日期]) VALUES ('TC0', '停用', '停车收费', '2005-01-01 00:00:00')");
    const auto codes = [](项目顺序 order) {
        QStringList out;
        for (const auto& i : 在用停车收费项目(order)) out << i.显示文本();
        return out;
    };
    // As text TC10 sorts before TC2; with shorter codes first TC2 leads.
    EXPECT_EQ(codes(项目顺序::按代号), QStringList({"TC10 月租B", "TC2 月租A"}));
    EXPECT_EQ(codes(项目顺序::短代号在前), QStringList({"TC2 月租A", "TC10 月租B"}));

    // 小车 is stored first and leads by ID, while by name 大 sorts before 小.
    执行("INSERT INTO [车型] ([车型]) VALUES ('小车'), ('大车')");
    EXPECT_EQ(车型列表(车型顺序::按ID), QStringList({"小车", "大车"}));
    EXPECT_EQ(车型列表(车型顺序::按名称), QStringList({"大车", "小车"}));

    执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [商用物业]) VALUES ('A', '住宅', 0), ('B', '写字楼', 1), ('C', '未设', NULL)");
    EXPECT_EQ(是商用物业("A"), false);
    EXPECT_EQ(是商用物业("B"), true);
    EXPECT_EQ(是商用物业("C"), true) << "NULL counts as commercial";
    // An unknown code gives nullopt, which keeps a missing office apart from one that is not
    // commercial.
    EXPECT_EQ(是商用物业("Z"), std::nullopt);
}
