#include "app/Startup.h"
#include "app/SuperUser.h"
#include "platform/Program.h"

#include <QApplication>
#include <cstring>

namespace {
// The host's line carries the database password. Its words are copied and wiped from the
// process's argument area before Qt starts: Qt would take out words it reads as its own
// options ("-session", "-stylesheet" …), cutting the line and leaving them in process listings.
QStringList 取出参数(int argc, char** argv)
{
    QStringList words;
    for (int i = 1; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
    if (words.join(' ').contains(QStringLiteral("【】")))
        for (int i = 1; i < argc; ++i) std::memset(argv[i], 0, std::strlen(argv[i]));
    return words;
}
}  // namespace

int main(int argc, char** argv)
{
    const QStringList 参数 = 取出参数(argc, argv);
    准备运行目录();
    // Qt gets the program's name only; its platform comes from QT_QPA_PLATFORM.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    if (是设置超级用户命令(参数)) {
        QCoreApplication app(qtArgc, qtArgv);
        设置程序信息();
        return 执行设置超级用户命令(参数);
    }
    QApplication app(qtArgc, qtArgv);
    设置程序信息();
    准备界面();
    // The program ends by Cancel, 退出 or closing the main window, never because for a moment
    // no window is shown (between the login dialog and the main window).
    app.setQuitOnLastWindowClosed(false);
    // The host passes one text; arguments split at blanks are joined again.
    开始登录(参数.join(' '));
    return app.exec();
}
