/*
 * Prepares and clears the surroundings of the application tests: an organisation in the test
 * database, and handlers that record a program end or an opened web page instead of carrying it
 * out. SetUp points the program at the test's own database and folder before it writes the rows;
 * TearDown undoes these global settings so that they do not reach the next test.
 */
#include "tests/app/AppFixture.h"

#include "app/frmLogin.h"
#include "common/Connection.h"
#include "platform/Browser.h"
#include "platform/Modal.h"
#include "platform/Program.h"

#include <QApplication>
#include <QWidget>

void 应用测试::SetUp()
{
    数据库测试::SetUp();
    设置内置数据库文件(数据库文件);
    设置程序目录(临时目录.path());
    // These handlers capture this fixture, so TearDown has to remove them before the object goes.
    设置结束响应([this](int) { ++结束次数; });
    设置网页响应([this](const QUrl& url) {
        打开的网页 << url.toString();
        return true;
    });
    建立组织();
}

void 应用测试::TearDown()
{
    // Windows close first, while the end handler is still in place, since closing the login dialog
    // can ask the program to end.
    关闭全部窗口();
    设置模态响应(nullptr);
    设置结束响应(nullptr);
    设置网页响应(nullptr);
    设置程序目录({});
    设置内置数据库文件({});
    frmLogin::启动参数串.clear();
    数据库测试::TearDown();
}

void 应用测试::关闭全部窗口()
{
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    // The login dialog at start-up stays open when closing it only asked the program to end
    // (recorded, not done): it goes as it would with the program.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) delete w;
    // Runs the deletions that closing has queued; without this, windows could live on into the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void 应用测试::建立组织()
{
    // 1003 and 1004 are barred in different ways: 1003 has a leaving date on the employee record
    // while the post is open, 1004 an end date on the post alone.
    const QList<语句> rows = {
        {"INSERT INTO [职能部门类别] VALUES (?, ?)", {"01", "管理处"}},
        {"INSERT INTO [岗位类别] VALUES (?, ?)", {"01", "管理岗"}},
        {"INSERT INTO [岗位类别] VALUES (?, ?)", {"02", "操作岗"}},
        {"INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称], [职能部门类别代号]) VALUES (?, ?, ?)",
         {"D01", "绿洲花园管理处", "01"}},
        {"INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称], [职能部门类别代号]) VALUES (?, ?, ?)",
         {"D02", "滨江广场管理处", "01"}},
        {"INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [岗位类别代号]) VALUES (?, ?, ?, ?)",
         {"G1", "收费员", "D01", "02"}},
        {"INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [岗位类别代号]) VALUES (?, ?, ?, ?)",
         {"G2", "管理处主任", "D01", "01"}},
        {"INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [岗位类别代号]) VALUES (?, ?, ?, ?)",
         {"G3", "收费员", "D02", "02"}},
        {"INSERT INTO [员工档案] VALUES (?, ?, ?, ?)", {"1001", "1234", "张敏", 空值}},
        {"INSERT INTO [员工档案] VALUES (?, ?, ?, ?)", {"1002", "1234", "李强", 空值}},
        {"INSERT INTO [员工档案] VALUES (?, ?, ?, ?)", {"1003", "1234", "王芳", QDate(2026, 1, 31)}},
        {"INSERT INTO [员工档案] VALUES (?, ?, ?, ?)", {"1004", "pw", "赵六", 空值}},
        {"INSERT INTO [岗位员工new] ([员工代号], [岗位代号], [主要岗位], [离岗日期]) VALUES (?, ?, ?, ?)",
         {"1001", "G2", 1, 空值}},
        {"INSERT INTO [岗位员工new] ([员工代号], [岗位代号], [主要岗位], [离岗日期]) VALUES (?, ?, ?, ?)",
         {"1001", "G3", 0, 空值}},
        {"INSERT INTO [岗位员工new] ([员工代号], [岗位代号], [主要岗位], [离岗日期]) VALUES (?, ?, ?, ?)",
         {"1002", "G1", 1, 空值}},
        {"INSERT INTO [岗位员工new] ([员工代号], [岗位代号], [主要岗位], [离岗日期]) VALUES (?, ?, ?, ?)",
         {"1003", "G1", 1, 空值}},
        {"INSERT INTO [岗位员工new] ([员工代号], [岗位代号], [主要岗位], [离岗日期]) VALUES (?, ?, ?, ?)",
         {"1004", "G1", 1, QDate(2026, 6, 30)}},
    };
    事务执行(rows);
}

// The position comes first among the parameters but second in the statement.
void 应用测试::授权(const QString& 岗位, const QString& 组, int 授权值)
{
    执行("INSERT INTO [岗位权限设置] ([组代号], [岗位代号], [授权]) VALUES (?, ?, ?)", {组, 岗位, 授权值});
}

void 应用测试::菜单权限(const QString& 组, const QString& 菜单, int Popedom)
{
    执行("INSERT INTO [GroupPrivilege] ([GroupID], [FormName], [Popedom]) VALUES (?, ?, ?)", {组, 菜单, Popedom});
}

// Must agree with the rows of 建立组织: post G3 lies in D02 and has category 02.
登录记录 张敏兼职记录()
{
    return 登录记录::从字段({"1001", "张敏", "D02", "滨江广场管理处", "G3", "收费员", "01", "管理处", "02", "操作岗"});
}
