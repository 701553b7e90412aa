#include "common/Db.h"
#include "common/OfficeList.h"
#include "tests/support/Fixture.h"

class OfficeListTest : public 数据库测试 {
protected:
    void SetUp() override
    {
        数据库测试::SetUp();
        执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D1', '一部'), ('D2', '二部')");
        struct Office { const char* code; const char* name; const char* dept; bool ended; };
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

TEST_F(OfficeListTest, AComboCarriesTheCodeSoOfficesOfOneNameStayApart)
{
    执行("UPDATE [设置管理处] SET [GYD_Name] = '东区' WHERE [GYD_DH] = '03'");
    QComboBox combo;
    填入管理处(&combo, 管理处列表({false, false}));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(选中管理处(&combo), QString());
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "03 东区");
    combo.setCurrentIndex(1);
    EXPECT_EQ(选中管理处(&combo), "12");
    EXPECT_EQ(管理处位置(&combo, "03"), 0);
    EXPECT_EQ(管理处位置(&combo, "3"), -1);
}

TEST(FeeItemCodeTest, CodeIsTheTypedTextBeforeTheFirstBlank)
{
    EXPECT_EQ(收费项目代号("TC01 固定车位月租"), QStringLiteral("TC01"));
    EXPECT_EQ(收费项目代号("X9"), QStringLiteral("X9"));
    EXPECT_EQ(收费项目代号(" TC04"), QString());
    EXPECT_EQ(收费项目代号(""), QString());
}
