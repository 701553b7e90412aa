/*
 * Checks how the logged-in user's state is built: the offices he is authorised for, the special
 * audit right and the record of his own fields. The functions read part of their input from the
 * global 登录信息 and leave their results in 员工授权部门表 and 专项审核权限, so the login fields have to be set
 * before a call. The fixture logs in u1 of department D1 and stores departments, offices and
 * authorisations; the record test needs no database.
 */
#include "common/Db.h"
#include "common/LoginState.h"
#include "tests/support/Fixture.h"

class LoginStateTest : public 数据库测试 {
protected:
    void SetUp() override
    {
        数据库测试::SetUp();
        for (const auto& [dept, name] : {std::pair{"D1", "一部"}, {"D2", "二部"}, {"D3", "三部"}})
            执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES (?, ?)", {dept, name});
        // code, name, running department, ended
        struct Office { const char* code; const char* name; const char* dept; bool ended; int commercial; };
        // For u1, office 3 is run by his own department and 4 has ended, which leaves 2 and 10; 11
        // is for u2. 10 is stored before 2, so row order cannot produce the expected order.
        for (const Office& o : {Office{"10", "十号", "D2", false, 1}, Office{"2", "二号", "D3", false, 0},
                                Office{"3", "三号", "D1", false, 0}, Office{"4", "四号", "D2", true, 0},
                                Office{"11", "十一", "D2", false, 0}}) {
            // An empty QVariant is stored as NULL, which marks an office still running.
            执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [商用物业], [终止日期]) VALUES (?, ?, ?, ?, ?)",
                 {o.code, o.name, o.dept, o.commercial, o.ended ? QVariant(QDate(2025, 1, 1)) : QVariant()});
        }
        for (const char* office : {"10", "2", "3", "4"})
            执行("INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES (?, ?)", {"u1", office});
        执行("INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES (?, ?)", {"u2", "11"});
        登录信息.工号 = "u1";
        登录信息.职能部门编号 = "D1";
    }
};

TEST_F(LoginStateTest, AuthorisedOfficesShorterCodesFirstWithoutEndedOrOwnDepartment)
{
    读取员工授权部门(登录信息.工号);
    // The empty element at index 0, then 2 and 10. Plain text order would put 10 first.
    ASSERT_EQ(员工授权部门表.size(), 3);
    EXPECT_TRUE(员工授权部门表[0].GYD_DH.isEmpty());
    EXPECT_TRUE(员工授权部门表[0].GYD_Name.isEmpty());
    EXPECT_EQ(员工授权部门表[1].GYD_DH, QStringLiteral("2"));
    EXPECT_EQ(员工授权部门表[1].GYD_Name, QStringLiteral("二号"));
    EXPECT_EQ(员工授权部门表[1].职能部门编号, QStringLiteral("D3"));
    EXPECT_EQ(员工授权部门表[1].职能部门名称, QStringLiteral("三部"));
    EXPECT_EQ(员工授权部门表[2].GYD_DH, QStringLiteral("10"));
    EXPECT_EQ(员工授权部门表[2].商用物业, 1);
}

TEST_F(LoginStateTest, WithoutExtraOfficesOnlyTheEmptyElementRemains)
{
    // Filled with three elements first, so a later size of 1 proves that the table is replaced and
    // not added to.
    读取员工授权部门(登录信息.工号);
    ASSERT_EQ(员工授权部门表.size(), 3);
    // A user whose only authorised office is run by his own department.
    登录信息.职能部门编号 = "D2";
    // The user is an argument, but his department comes from 登录信息 and must already be set.
    读取员工授权部门("u2");
    ASSERT_EQ(员工授权部门表.size(), 1);
    EXPECT_TRUE(员工授权部门表[0].GYD_DH.isEmpty());
    读取员工授权部门("nobody");
    EXPECT_EQ(员工授权部门表.size(), 1);
    登录信息 = 登录记录{超级用户};
    读取员工授权部门(登录信息.工号);
    EXPECT_EQ(员工授权部门表.size(), 1);
}

TEST_F(LoginStateTest, SpecialAuditRightNeedsTheProgramsTypeForDepartmentAndPosition)
{
    执行("INSERT INTO [专项审核权限表] ([类型], [部门代号], [岗位代号]) VALUES ('Other', 'D1', 'P1')");
    执行("INSERT INTO [专项审核权限表] ([类型], [部门代号], [岗位代号]) VALUES ('Parvane', 'D1', 'P2')");
    struct Case { const char* dept; const char* post; bool expected; };
    for (const Case& c : {Case{"D1", "P1", false}, Case{"D1", "P2", true}, Case{"D2", "P2", false}, Case{"", "", false}}) {
        登录信息.职能部门编号 = c.dept;
        登录信息.岗位代号 = c.post;
        // Starts at the opposite of the expected value, so a check that left the variable alone
        // would fail.
        专项审核权限 = !c.expected;
        专项审核权限检查();
        EXPECT_EQ(专项审核权限, c.expected) << c.dept << "/" << c.post;
    }
    // The super user has an empty department and position: only such a row grants him the right.
    登录信息 = 登录记录{超级用户};
    执行("INSERT INTO [专项审核权限表] ([类型], [部门代号], [岗位代号]) VALUES ('Parvane', '', '')");
    专项审核权限检查();
    EXPECT_TRUE(专项审核权限);
}

TEST(LoginRecordTest, FieldsKeepTheirOrderAndTrimOnlyWhenAsked)
{
    const QStringList fields{" 1001", "张敏 ", "D01", "部", "G1", "岗", "01", "类", "02", "岗类 "};
    // 从字段 and 字段 must undo each other, outer blanks included. Only 去空白 trims, and it returns a new
    // record.
    const 登录记录 r = 登录记录::从字段(fields);
    EXPECT_EQ(r.字段(), fields);
    EXPECT_EQ(r.工号, QStringLiteral(" 1001"));
    EXPECT_EQ(r.岗位类别名称, QStringLiteral("岗类 "));
    const 登录记录 t = r.去空白();
    EXPECT_EQ(t.工号, QStringLiteral("1001"));
    EXPECT_EQ(t.姓名, QStringLiteral("张敏"));
    // A short list is filled up to ten fields with empty ones.
    EXPECT_EQ(登录记录::从字段({"a", "b"}).字段().size(), 10);
    EXPECT_TRUE(登录记录::从字段({"a", "b"}).岗位类别名称.isEmpty());
    登录记录 s{超级用户};
    EXPECT_TRUE(s.是超级用户());
    s.清空();
    EXPECT_EQ(s, 登录记录{});
}
