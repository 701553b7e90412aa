#include "platform/Program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString& 指定目录()
{
    static QString dir;
    return dir;
}

std::function<void(int)>& 响应()
{
    static std::function<void(int)> r;
    return r;
}
}  // namespace

QString 程序目录()
{
    return 指定目录().isEmpty() ? QCoreApplication::applicationDirPath() : 指定目录();
}

void 设置程序目录(const QString& path) { 指定目录() = path; }

void 设置结束响应(std::function<void(int)> responder) { 响应() = std::move(responder); }

void 准备运行目录()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const uid_t uid = geteuid();
    QByteArray dir = QFile::encodeName(QDir::tempPath()) + "/velmora-runtime-" + QByteArray::number(uid);
    mkdir(dir.constData(), 0700);
    struct stat st {};
    // Only a real folder of this user's, never a link or someone else's folder of that name.
    const bool own = lstat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid &&
                     ((st.st_mode & 0777) == 0700 || chmod(dir.constData(), 0700) == 0);
    if (!own) {
        dir = QFile::encodeName(QDir::tempPath()) + "/velmora-runtime-XXXXXX";
        if (!mkdtemp(dir.data())) return;
    }
    qputenv("XDG_RUNTIME_DIR", dir);
}

void 结束程序(int code)
{
    if (响应()) {
        响应()(code);
        return;
    }
    // Everything the program writes is committed or synced as it goes; nothing is left to save.
    std::fflush(nullptr);
    std::_Exit(code);
}
