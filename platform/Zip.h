#pragma once
// Zip archives held in memory: the entries of an archive read from bytes, and an archive
// written back to bytes, entries in the order given.
#include <QByteArray>
#include <QList>
#include <QString>
#include <ctime>
#include <functional>
#include <optional>

struct 压缩条目 {
    QString 名称;      // path inside the archive, "/"-separated
    QByteArray 数据;   // uncompressed content
    std::time_t 修改时间 = 0;
    bool 是目录 = false;
    // When set, the content written is what this gives piece by piece instead of 数据: each
    // call puts the next piece into the (empty) buffer, and returns false with the last one.
    std::function<bool(QByteArray&)> 生成;
};

// What is read is bounded: an archive of more entries, an entry larger or all entries together
// larger when unpacked are refused before they are unpacked.
inline constexpr qsizetype 压缩条目上限 = 10'000;
inline constexpr qint64 压缩条目大小上限 = qint64(32) << 20;
inline constexpr qint64 压缩包大小上限 = qint64(64) << 20;

// The entries of the archive in these bytes; nullopt with the reason when they are not a
// readable zip archive or go past the limits above (then *超限 is set).
std::optional<QList<压缩条目>> 读取压缩包(const QByteArray& bytes, QString* 错误, bool* 超限 = nullptr);
// The bytes of an archive holding these entries (deflated); nullopt with the reason on failure.
std::optional<QByteArray> 写出压缩包(const QList<压缩条目>& entries, QString* 错误);
