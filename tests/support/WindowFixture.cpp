/*
 * Puts a shown work area up around each test, and unregisters it before freeing it.
 */
#include "tests/support/WindowFixture.h"

void 窗体测试::SetUp()
{
    数据库测试::SetUp();
    登录信息.工号 = QStringLiteral("1001");
    登录信息.职能部门编号 = QStringLiteral("D01");
    工作区 = std::make_unique<QMdiArea>();
    工作区->resize(1200, 800);
    工作区->show();
    设置主窗口工作区(工作区.get());
}

void 窗体测试::TearDown()
{
    工作区->closeAllSubWindows();
    // Runs pending deleteLater() calls while the work area still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    设置主窗口工作区(nullptr);
    工作区.reset();
    数据库测试::TearDown();
}
