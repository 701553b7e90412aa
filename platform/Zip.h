#pragma once
// Zip archives held in memory: an archive opened from its bytes, whose entries are unpacked only
// when asked for (whole, or piece by piece), and an archive written back to bytes, entries in the
// order given, each either packed from its content or copied as the source archive stores it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class 压缩包;

struct 压缩条目 {
    QString 名称;      // path inside the archive, "/"-separated
    QByteArray 数据;   // uncompressed content
    std::time_t 修改时间 = 0;
    bool 是目录 = false;
    // When set, the content written is what this gives piece by piece instead of 数据: each
    // call puts the next piece into the (empty) buffer, and returns false with the last one.
    std::function<bool(QByteArray&)> 生成;
    // When set (and no content is generated), the entry of that archive at this index is copied
    // as it is stored, without unpacking it; the archive must outlive the writing.
    std::shared_ptr<const 压缩包> 来源;
    int 来源序号 = -1;
    // Or (when 生成 is not set): the content in parts, each made by one of these, in order; they
    // may run at the same time on several threads.
    std::vector<std::function<QByteArray()>> 分块;
};

// What is unpacked is bounded: an archive of more entries is refused; an entry larger when
// unpacked than 压缩条目大小上限 is not unpacked whole, and all entries unpacked from one
// archive together may not pass 压缩包大小上限.
inline constexpr qsizetype 压缩条目上限 = 10'000;
inline constexpr qint64 压缩条目大小上限 = qint64(32) << 20;
inline constexpr qint64 压缩包大小上限 = qint64(64) << 20;

class 压缩包 : public std::enable_shared_from_this<压缩包> {
public:
    struct 条目 {
        QString 名称;
        qint64 大小 = 0;  // unpacked, as the archive states it
        std::time_t 修改时间 = 0;
        bool 是目录 = false;
    };

    // Reads a piece of an entry at a time; the pieces together are the entry's content.
    class 读者 {
    public:
        ~读者();
        // The next piece, at most this many bytes, into the buffer; an empty piece at the end.
        // False with the reason when the content cannot be read.
        bool 读(QByteArray& piece, qsizetype most, QString* 错误);
        bool 完() const { return 余_ == 0; }

    private:
        friend class 压缩包;
        读者() = default;
        struct 文件;
        std::shared_ptr<const 压缩包> 包_;  // kept open while it reads
        std::unique_ptr<文件> f_;
        qint64 余_ = 0;
    };

    ~压缩包();
    // The archive in these bytes; nullptr with the reason when they are not a readable zip
    // archive or hold more than 压缩条目上限 entries (then *超限 is set).
    static std::shared_ptr<压缩包> 打开(const QByteArray& bytes, QString* 错误, bool* 超限 = nullptr);

    const QList<条目>& 条目表() const { return 条目_; }
    // The content of entry i, unpacked whole; nullopt with the reason when it cannot be read or
    // goes past the limits (then *超限 is set).
    std::optional<QByteArray> 读取(int i, QString* 错误, bool* 超限 = nullptr) const;
    // Entry i piece by piece, whatever its size; it counts against the archive's limit of all
    // entries unpacked. nullptr with the reason, as 读取.
    std::unique_ptr<读者> 逐段读取(int i, QString* 错误, bool* 超限 = nullptr) const;

    struct 数据;

private:
    friend std::optional<QByteArray> 写出压缩包(const QList<压缩条目>& entries, QString* 错误);
    压缩包() = default;
    bool 计入(int i, QString* 错误, bool* 超限) const;
    std::unique_ptr<数据> d_;
    QList<条目> 条目_;
};

// The entries of the archive in these bytes, all unpacked; nullopt with the reason when they
// are not a readable zip archive or go past the limits above (then *超限 is set).
std::optional<QList<压缩条目>> 读取压缩包(const QByteArray& bytes, QString* 错误, bool* 超限 = nullptr);
// The bytes of an archive holding these entries (deflated, or copied as stored); nullopt with
// the reason on failure.
std::optional<QByteArray> 写出压缩包(const QList<压缩条目>& entries, QString* 错误);
