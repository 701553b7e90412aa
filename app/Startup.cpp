#include "app/Startup.h"

#include "app/frmLogin.h"
#include "common/Connection.h"
#include "platform/Program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString 程序版本()
{
    return QStringLiteral("%1.%2.%3").arg(VELMORA_VERSION_MAJOR).arg(VELMORA_VERSION_MINOR).arg(VELMORA_VERSION_PATCH);
}

void 设置程序信息()
{
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    QCoreApplication::setApplicationVersion(程序版本());
}

QIcon 程序图标() { return QIcon(QStringLiteral(":/pictures/Velmora.png")); }

void 准备界面()
{
    // Debian's qt6-translations-l10n; without it Qt's texts stay English.
    static QTranslator qt;
    if (qt.isEmpty() && qt.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    QApplication::setWindowIcon(程序图标());
}

void 开始登录(const QString& 启动参数串)
{
    frmLogin::启动参数串 = 启动参数串;
    窗体<frmLogin>();
    if (窗体已加载<frmLogin>()) 窗体<frmLogin>().show();
}

void 退出程序()
{
    关闭数据库连接();
    结束程序();
}
