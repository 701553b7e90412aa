#pragma once
// The login and main-window tests: a small organisation in the fixture database, typed logins
// that connect to it, and the end of the program, opened web pages and the program folder
// recorded instead of happening.
#include "tests/support/Fixture.h"

#include <QDate>
#include <QStringList>

class 应用测试 : public 数据库测试 {
protected:
    void SetUp() override;
    void TearDown() override;

    // Departments D01 绿洲花园管理处 and D02 滨江广场管理处; positions G1 收费员 (D01),
    // G2 管理处主任 (D01), G3 收费员 (D02). Employees (password "1234" unless named):
    //   1001 张敏: G2 main post, G3 second post     1002 李强: G1 only
    //   1003 王芳: left the company                 1004 赵六 (password "pw"): post G1 ended
    void 建立组织();
    void 授权(const QString& 岗位, const QString& 组, int 授权值 = 1);
    void 菜单权限(const QString& 组, const QString& 菜单, int Popedom);

    // Closes every window the test left open and deletes it.
    static void 关闭全部窗口();

    int 结束次数 = 0;
    QStringList 打开的网页;
};

// The login record of 1001 in his second post, as a typed login leaves it.
登录记录 张敏兼职记录();
