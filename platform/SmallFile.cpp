/*
 * Reads a whole file up to a bound. On Unix the checks look at the opened descriptor, elsewhere at
 * the path before it is opened. A missing file gives nullopt, while a failed check goes through
 * 拒绝, which throws.
 */
#include "platform/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
[[noreturn]] void 拒绝(const QString& 路径, const QString& 原因)
{
    throw 运行错误(0, QStringLiteral("文件“") + QDir::toNativeSeparators(路径) + QStringLiteral("”") + 原因 + QStringLiteral("，未读取"));
}

[[noreturn]] void 不是普通文件(const QString& 路径) { 拒绝(路径, QStringLiteral("不是普通文件")); }
[[noreturn]] void 过大(const QString& 路径, qint64 上限) { 拒绝(路径, QStringLiteral("超过%1字节").arg(上限)); }
}  // namespace

std::optional<QByteArray> 读取小文件(const QString& 路径, qint64 上限)
{
    QFile f;
#ifdef Q_OS_UNIX
    // Opened without waiting, then asked what it is: no window between a check and the open.
    const int fd = ::open(QFile::encodeName(路径).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is no folder, which counts as missing too.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        拒绝(路径, QStringLiteral("无法打开"));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        不是普通文件(路径);
    }
    if (st.st_size > 上限) {
        ::close(fd);
        过大(路径, 上限);
    }
    // Once this succeeds f owns the descriptor and closes it, also when 过大 throws below; until
    // then each way out closes it by hand.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        拒绝(路径, QStringLiteral("无法打开"));
    }
#else
    const QFileInfo info(路径);
    if (!info.exists()) return std::nullopt;
    if (!info.isFile()) 不是普通文件(路径);
    if (info.size() > 上限) 过大(路径, 上限);
    f.setFileName(路径);
    if (!f.open(QIODevice::ReadOnly)) 拒绝(路径, QStringLiteral("无法打开"));
#endif
    // The file may have grown since it was measured.
    QByteArray bytes = f.read(上限 + 1);
    // With a bound of 10, up to 11 bytes are asked for: 11 mean too large, 10 still fit.
    if (bytes.size() > 上限) 过大(路径, 上限);
    return bytes;
}
