#pragma once
// Small files that another program or the user keeps (settings, interface and result files): only
// a regular file is read, it is opened so that it never waits (a named pipe does not block), and
// no more than a bound is read (a device that never ends does not fill the memory).
#include "platform/Error.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The bound for a settings file of a line or a few (the program folder's remembered choices, an
// office's interface folders).
inline constexpr qint64 设置文件上限 = 64 * 1024;

// The whole file, at most 上限 bytes; nothing when it does not exist. A path that is no regular
// file (a pipe, a device, a folder), a file over the bound or one that cannot be read throws
// 运行错误 naming the path.
std::optional<QByteArray> 读取小文件(const QString& 路径, qint64 上限);
