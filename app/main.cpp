#include "app/Startup.h"
#include "app/SuperUser.h"

#include <QApplication>
#include <cstring>

namespace {
// The host's line carries the database password: once read, it is wiped from the process's
// argument area so that process listings no longer show it.
void 抹去参数(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) std::memset(argv[i], 0, std::strlen(argv[i]));
}
}  // namespace

int main(int argc, char** argv)
{
    QStringList 参数;
    for (int i = 1; i < argc; ++i) 参数 << QString::fromLocal8Bit(argv[i]);
    if (是设置超级用户命令(参数)) {
        QCoreApplication app(argc, argv);
        设置程序信息();
        return 执行设置超级用户命令(参数);
    }
    QApplication app(argc, argv);
    设置程序信息();
    // The program ends by Cancel, 退出 or closing the main window, never because for a moment
    // no window is shown (between the login dialog and the main window).
    app.setQuitOnLastWindowClosed(false);
    // The host passes one text; arguments split at blanks are joined again.
    const QString 启动参数串 = app.arguments().mid(1).join(' ');
    if (启动参数串.contains(QStringLiteral("【】"))) 抹去参数(argc, argv);
    开始登录(启动参数串);
    return app.exec();
}
