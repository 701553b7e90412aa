#include "platform/Program.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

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
