/*
 * Checks a login against the super-user account kept in the program's settings, and runs the
 * command that sets it. The command reads a password and stores its hash and the account under two
 * keys, which the login check reads back.
 */
#include "app/SuperUser.h"

#include "app/ProgramSettings.h"
#include "common/PasswordHash.h"
#include "platform/Settings.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {
const QString 帐号键 = QStringLiteral("超级用户帐号");
const QString 密码键 = QStringLiteral("超级用户密码");

// One line of standard input without its line end; the terminal does not echo it.
bool 读取口令(QString& 口令)
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal && tcgetattr(STDIN_FILENO, &saved) == 0) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        std::fputs("超级用户密码：", stderr);
        std::fflush(stderr);
    }
    std::string line;
    const bool got = bool(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    // A last line without a line end still counts; only input that ends with nothing read fails.
    if (!got && line.empty()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    口令 = QString::fromStdString(line);
    return true;
}

int 用法错误(const char* why)
{
    std::fprintf(stderr, "%s\n用法：velmora %s <超级用户帐号>   （密码从标准输入读取）\n", why,
                 设置超级用户选项.toUtf8().constData());
    return 2;
}
}  // namespace

// An unset account is refused before the comparison, because an empty user code would otherwise
// equal it.
bool 超级用户登录相符(const QString& 用户, const QString& 口令)
{
    const QString 帐号 = 本程序设置(帐号键);
    if (帐号.isEmpty() || 用户 != 帐号) return false;
    const QString 散列 = 本程序设置(密码键);
    return !散列.isEmpty() && 口令相符(口令, 散列);
}

void 设置超级用户(const QString& 帐号, const QString& 口令)
{
    保存本程序设置(密码键, 口令散列(口令));
    保存本程序设置(帐号键, 帐号);
}

bool 是设置超级用户命令(const QStringList& args)
{
    // value(0) gives an empty string for an empty list, so a start without arguments is not taken
    // for the command.
    return args.value(0) == 设置超级用户选项 && !args.join(' ').contains(QStringLiteral("【】"));
}

int 执行设置超级用户命令(const QStringList& args)
{
    // The option itself is args[0], so exactly one account must follow it.
    if (args.size() != 2 || args[1].isEmpty()) return 用法错误("需要一个超级用户帐号。");
    QString 口令;
    if (!读取口令(口令) || 口令.isEmpty()) return 用法错误("密码不能为空。");
    设置超级用户(args[1], 口令);
    std::printf("已设置超级用户帐号 %s（%s）\n", args[1].toUtf8().constData(), 设置存放位置().toUtf8().constData());
    return 0;
}
