#include "app/Startup.h"

#include "app/frmLogin.h"

#include <QCoreApplication>

QString 程序版本()
{
    return QStringLiteral("%1.%2.%3").arg(VELMORA_VERSION_MAJOR).arg(VELMORA_VERSION_MINOR).arg(VELMORA_VERSION_PATCH);
}

void 设置程序信息()
{
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    QCoreApplication::setApplicationVersion(程序版本());
}

void 开始登录(const QString& 启动参数串)
{
    frmLogin::启动参数串 = 启动参数串;
    窗体<frmLogin>();
    if (窗体已加载<frmLogin>()) 窗体<frmLogin>().show();
}
