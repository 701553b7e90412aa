/*
 * Reads zip archives held in memory and writes new ones through libzip, deflating generated
 * content itself with zlib on several threads. For reading, an archive is opened and its entries
 * listed once; each entry then goes through a count of declared unpacked sizes before a reader
 * hands it out piece by piece, and whole-entry reading is built on that reader. For writing, each
 * entry becomes a libzip source: generated content is deflated while the entries are being added,
 * plain data only when the archive is closed, and entries taken from another archive keep their
 * compressed bytes. Failures come back as an empty result with the reason in the error string.
 */
#include "platform/Zip.h"
#include "platform/XmlTree.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <limits>
#include <thread>
#include <vector>

namespace {
QString 描述(zip_error_t* e)
{
    return QString::fromUtf8(zip_error_strerror(e));
}

// An entry's content deflated ahead of the archive: libzip stores it as it is.
struct 已压缩 {
    QByteArray 数据;  // raw deflate
    quint32 crc = 0;
    qint64 大小 = 0;  // unpacked
};

// Deflates blocks one after another into one raw deflate stream: each block starts from the
// last 32 KiB before it as its dictionary and ends on a byte boundary, the last one ends the
// stream. One per thread, kept for all its blocks.
class 块压缩器 {
public:
    // Window bits of -15 mean a 32 KiB window and no zlib header or trailer, which is the bare
    // deflate form a zip entry holds.
    块压缩器() { deflateInit2(&z_, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY); }
    ~块压缩器() { deflateEnd(&z_); }
    // zlib's internal state points back to its z_stream, so a copied object could not deflate, and
    // two destructors would end the same state.
    块压缩器(const 块压缩器&) = delete;
    块压缩器& operator=(const 块压缩器&) = delete;

    // Appends the block deflated to out.
    void 压缩(QByteArrayView block, QByteArrayView dict, bool last, QByteArray& out)
    {
        // The reset forgets the previous block but keeps the allocated memory. It has to come
        // before the dictionary, which raw deflate accepts only at the start of a stream or right
        // after a flush.
        deflateReset(&z_);
        if (!dict.isEmpty()) deflateSetDictionary(&z_, reinterpret_cast<const Bytef*>(dict.data()), uInt(dict.size()));
        // deflateBound reckons with a single Z_FINISH call; the extra 16 bytes leave room for the
        // empty stored block that a sync flush adds.
        const qsizetype need = qsizetype(deflateBound(&z_, uLong(block.size()))) + 16;
        if (临时_.size() < need) 临时_.resize(need);
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
        z_.avail_in = uInt(block.size());
        z_.next_out = reinterpret_cast<Bytef*>(临时_.data());
        z_.avail_out = uInt(临时_.size());
        deflate(&z_, last ? Z_FINISH : Z_SYNC_FLUSH);  // room enough for all of it
        // avail_out is what deflate left unused, so the difference is the length produced. The
        // scratch buffer only grows and is reused for later blocks.
        out.append(临时_.constData(), 临时_.size() - qsizetype(z_.avail_out));
    }

private:
    z_stream z_{};
    QByteArray 临时_;
};

// Deflates what the function gives, in blocks of about 256 KiB on a few threads while it goes
// on giving; content of one block is deflated here.
已压缩 并行压缩(const std::function<bool(QByteArray&)>& generate)
{
    constexpr qsizetype 块大小 = qsizetype(256) << 10;
    constexpr qsizetype 字典大小 = 32 << 10;
    struct 块 {
        QByteArray 数据, 字典, 结果;
        bool 末 = false, 完成 = false;
    };
    已压缩 result;
    // Must be called in block order: the checksum runs on from the previous block and the output
    // is appended.
    auto add = [&](const 块& b) {
        result.crc = quint32(crc32(result.crc, reinterpret_cast<const Bytef*>(b.数据.constData()), uInt(b.数据.size())));
        result.大小 += b.数据.size();
        result.数据 += b.结果;
    };
    // Gathers pieces until the block reaches 256 KiB or the generator returns false. The piece
    // that comes with false still counts. Blocks may exceed the size: pieces of 100 KiB give a
    // block of 300 KiB.
    auto fill = [&](QByteArray& block) {
        bool more = true;
        QByteArray piece;
        while (more && block.size() < 块大小) {
            piece.clear();
            more = generate(piece);
            block += piece;
        }
        return more;
    };

    块 first;
    if (!fill(first.数据)) {
        块压缩器().压缩(first.数据, {}, true, first.结果);
        add(first);
        return result;
    }

    std::deque<块> blocks;  // in order, from the first not yet taken
    size_t next = 0;           // of blocks, the first no thread has begun
    bool stop = false;
    std::mutex m;
    std::condition_variable work, done;
    // An unknown core count, reported as 0, gives one pool thread; two cores give one, and four or
    // more give three, beside the calling thread.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 4) - 1;
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            块压缩器 z;
            std::unique_lock lock(m);
            for (;;) {
                // After stop a thread still takes blocks that are queued and leaves only when none
                // is left to begin.
                work.wait(lock, [&] { return stop || next < blocks.size(); });
                if (next >= blocks.size()) return;
                // The reference outlives the unlock: adding at the back or removing from the front
                // of a deque leaves references to other elements valid, and a block is not removed
                // before it is marked done.
                块& b = blocks[next++];
                lock.unlock();
                z.压缩(b.数据, b.字典, b.末, b.结果);
                lock.lock();
                b.完成 = true;
                done.notify_all();
            }
        });
    std::vector<QByteArray> spare;  // blocks' buffers to fill again
    // Takes the blocks done from the front; with wait, the first at least.
    auto takeDone = [&](bool wait) {
        std::unique_lock lock(m);
        while (!blocks.empty()) {
            if (!blocks.front().完成) {
                if (!wait) return;
                done.wait(lock, [&] { return blocks.front().完成; });
                wait = false;  // one taken makes room
            }
            块 b = std::move(blocks.front());
            blocks.pop_front();
            // next counts from the front of the deque, so removing the front shifts it by one. It
            // is at least 1 here, since a finished block was begun.
            --next;
            // Checksum and append run without the lock, so the pool can go on claiming and
            // finishing blocks meanwhile.
            lock.unlock();
            add(b);
            // resize(0) keeps the allocation, where clear() would give it up; the buffer is then
            // refilled for a later block.
            b.数据.resize(0);
            spare.push_back(std::move(b.数据));
            lock.lock();
        }
    };
    // The block in hand is the last when nothing follows it.
    QByteArray block = std::move(first.数据), dict;
    // Looks one block ahead, because a block must be told whether it ends the stream before it is
    // deflated. With 600 KiB in 100 KiB pieces and then an empty piece with false, the first 300
    // KiB go out once the second 300 KiB exist, and the second goes out as last because nothing
    // follows.
    for (bool more = true;;) {
        QByteArray following;
        if (!spare.empty()) {
            following = std::move(spare.back());
            spare.pop_back();
        }
        if (more) more = fill(following);
        const bool last = following.isEmpty();
        // Copied before the block is moved into the queue; afterwards its bytes belong to the
        // pool.
        QByteArray nextDict = last ? QByteArray() : block.right(字典大小);
        {
            std::lock_guard lock(m);
            blocks.push_back({std::move(block), std::move(dict), {}, last, false});
        }
        work.notify_one();
        if (last) break;
        block = std::move(following);
        dict = std::move(nextDict);
        // Bounds the memory held: with three threads, six queued blocks make the producer wait
        // until the first is finished. The size is read without the lock because only this thread
        // adds or removes blocks.
        takeDone(blocks.size() >= 2 * threads);
    }
    {
        std::lock_guard lock(m);
        stop = true;
    }
    work.notify_all();
    takeDone(true);
    for (std::thread& t : pool) t.join();
    return result;
}

// Makes and deflates the parts on a few threads at once, each part in blocks as 并行压缩 does;
// a part starts without a dictionary.
已压缩 分块压缩(const std::vector<std::function<QByteArray()>>& parts)
{
    constexpr qsizetype 块大小 = qsizetype(256) << 10;
    constexpr qsizetype 字典大小 = 32 << 10;
    constexpr size_t 提前 = 8;  // parts begun past the first not yet taken
    struct 结果 {
        QByteArray 数据;
        quint32 crc = 0;
        qsizetype 大小 = 0;
        bool 完成 = false;
    };
    std::vector<结果> results(parts.size());
    size_t next = 0, taken = 0;
    std::mutex m;
    std::condition_variable cv;
    auto worker = [&] {
        块压缩器 z;
        std::unique_lock lock(m);
        for (;;) {
            // The window limits how many finished parts wait in memory: while part 0 is not taken,
            // parts 0 to 7 may begin and part 8 waits. Run inline for eight parts or fewer, this
            // never blocks.
            cv.wait(lock, [&] { return next >= parts.size() || next < taken + 提前; });
            if (next >= parts.size()) return;
            const size_t i = next++;
            lock.unlock();
            const QByteArray content = parts[i]();
            结果 r;
            r.大小 = content.size();
            r.crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
            const bool lastPart = i + 1 == parts.size();
            qsizetype at = 0;
            // Runs once even for an empty part; otherwise an empty last part would leave the
            // stream without its end.
            do {
                const qsizetype len = std::min(块大小, content.size() - at);
                // The dictionary is what precedes this block in the same part: nothing at 0, and
                // at 262144 the 32768 bytes from 229376 on.
                const QByteArrayView dict = QByteArrayView(content).sliced(std::max<qsizetype>(0, at - 字典大小), std::min(at, 字典大小));
                z.压缩(QByteArrayView(content).sliced(at, len), dict, lastPart && at + len == content.size(), r.数据);
                at += len;
            } while (at < content.size());
            r.完成 = true;
            lock.lock();
            results[i] = std::move(r);
            // Workers and the collecting thread wait on the same condition variable for different
            // things, so waking just one could wake the wrong one.
            cv.notify_all();
        }
    };
    // A few parts (a worksheet without rows) are not worth a thread.
    std::vector<std::thread> pool;
    const size_t threads = parts.size() <= 提前 ? 0 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
    if (threads == 0) worker();
    已压缩 result;
    {
        std::unique_lock lock(m);
        for (; taken < parts.size(); ++taken) {
            cv.wait(lock, [&] { return results[taken].完成; });
            结果 r = std::move(results[taken]);
            cv.notify_all();
            lock.unlock();
            // Each part's checksum was computed from 0 on its own; crc32_combine joins two such
            // values using the length of the second, without going over the bytes again.
            result.crc = quint32(crc32_combine(result.crc, r.crc, z_off_t(r.大小)));
            result.大小 += r.大小;
            result.数据 += r.数据;
            lock.lock();
        }
    }
    for (std::thread& t : pool) t.join();
    return result;
}

// A source that hands libzip content deflated already, with its checksum and sizes.
struct 已压缩源 {
    已压缩 内容;
    qsizetype 位置 = 0;
    zip_error_t 错误;

    static zip_int64_t 回调(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto* s = static_cast<已压缩源*>(self);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            // Opening rewinds, so the content can be read from the start again.
            s->位置 = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // At the end of the data this comes to 0, which libzip takes as end of content.
            const zip_uint64_t n = std::min<zip_uint64_t>(len, zip_uint64_t(s->内容.数据.size() - s->位置));
            std::memcpy(data, s->内容.数据.constData() + s->位置, n);
            s->位置 += qsizetype(n);
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = zip_uint64_t(s->内容.大小);
            st->comp_size = zip_uint64_t(s->内容.数据.size());
            st->crc = s->内容.crc;
            // Declaring the content as deflated, with both sizes and the checksum valid, is what
            // lets libzip take the bytes without compressing them again.
            st->comp_method = ZIP_CM_DEFLATE;
            st->encryption_method = ZIP_EM_NONE;
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&s->错误, data, len);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&s->错误);
            delete s;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&s->错误, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

zip_source_t* 已压缩的源(zip_t* za, 已压缩 content)
{
    auto* state = new 已压缩源{std::move(content), 0, {}};
    zip_error_init(&state->错误);
    // On success the state belongs to the source. On failure no free command will come, so it is
    // released here and the caller gets null.
    zip_source_t* s = zip_source_function(za, &已压缩源::回调, state);
    if (!s) {
        zip_error_fini(&state->错误);
        delete state;
    }
    return s;
}

}  // namespace

struct 压缩包::数据 {
    // libzip gets a bare pointer into this array, so it must stay unchanged while the archive is
    // open. The destructor body discards the archive before the members are destroyed.
    QByteArray 字节;  // the archive's bytes, which libzip reads from
    zip_t* za = nullptr;
    mutable QList<bool> 已计入;  // entries counted against the limit of all unpacked
    mutable qint64 已解压 = 0;
    ~数据()
    {
        if (za) zip_discard(za);
    }
};

struct 压缩包::读者::文件 {
    zip_file_t* f = nullptr;
    ~文件()
    {
        if (f) zip_fclose(f);
    }
};

// Defined here, where the file handle type is complete, as a unique_ptr needs to delete it.
压缩包::读者::~读者() = default;

// Gives at most the requested bytes, possibly fewer, and true with an empty piece once nothing
// remains. That early return also covers directories and empty entries, which have no open file.
// Getting no bytes while some are still due is an error.
bool 压缩包::读者::读(QByteArray& piece, qsizetype most, QString* 错误)
{
    piece.resize(qsizetype(std::min<qint64>(余_, most)));
    if (piece.isEmpty()) return true;
    const zip_int64_t got = zip_fread(f_->f, piece.data(), zip_uint64_t(piece.size()));
    if (got <= 0) {
        *错误 = got < 0 ? QString::fromUtf8(zip_file_strerror(f_->f)) : QStringLiteral("压缩条目的内容不完整");
        piece.clear();
        return false;
    }
    piece.resize(qsizetype(got));
    余_ -= got;
    return true;
}

压缩包::~压缩包() = default;

std::shared_ptr<压缩包> 压缩包::打开(const QByteArray& bytes, QString* 错误, bool* 超限)
{
    std::shared_ptr<压缩包> a(new 压缩包());
    a->d_ = std::make_unique<数据>();
    a->d_->字节 = bytes;
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(a->d_->字节.constData(), zip_uint64_t(a->d_->字节.size()), 0, &ze);
    a->d_->za = src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr;
    if (!a->d_->za) {
        *错误 = 描述(&ze);
        zip_error_fini(&ze);
        // libzip takes over the source only when opening succeeds; after a failure it is still
        // ours to free.
        if (src) zip_source_free(src);
        return nullptr;
    }
    zip_error_fini(&ze);
    zip_t* za = a->d_->za;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    if (n > 压缩条目上限) {
        *错误 = QStringLiteral("压缩包的条目超过 %1 个").arg(压缩条目上限);
        if (超限) *超限 = true;
        return nullptr;
    }
    // No entry is skipped, so a position in the list is also the libzip index, which the later
    // reads rely on.
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            *错误 = QString::fromUtf8(zip_strerror(za));
            return nullptr;
        }
        条目 e;
        e.名称 = UTF8文本(st.name);
        // A size beyond the signed range would turn negative in the cast and slip under the
        // limits; held at the maximum, it exceeds them.
        e.大小 = st.size > zip_uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(st.size);
        e.修改时间 = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
        e.是目录 = e.名称.endsWith(u'/');
        a->条目_.append(std::move(e));
    }
    a->d_->已计入.fill(false, a->条目_.size());
    return a;
}

bool 压缩包::计入(int i, QString* 错误, bool* 超限) const
{
    if (d_->已计入[i]) return true;
    // Compares by subtraction because a declared size may be the largest qint64, and adding it to
    // the total would overflow. An entry is charged once, so reading it again costs nothing.
    if (条目_[i].大小 > 压缩包大小上限 - d_->已解压) {
        *错误 = QStringLiteral("压缩包解压后超过 %1 MiB").arg(压缩包大小上限 >> 20);
        if (超限) *超限 = true;
        return false;
    }
    d_->已解压 += 条目_[i].大小;
    d_->已计入[i] = true;
    return true;
}

std::unique_ptr<压缩包::读者> 压缩包::逐段读取(int i, QString* 错误, bool* 超限) const
{
    if (!计入(i, 错误, 超限)) return nullptr;
    std::unique_ptr<读者> r(new 读者());
    // The reader holds the archive, so it stays open even if the caller lets go of it first.
    r->包_ = shared_from_this();
    r->f_ = std::make_unique<读者::文件>();
    r->余_ = 条目_[i].是目录 ? 0 : 条目_[i].大小;
    if (r->余_ > 0 && !(r->f_->f = zip_fopen_index(d_->za, zip_uint64_t(i), 0))) {
        *错误 = QString::fromUtf8(zip_strerror(d_->za));
        return nullptr;
    }
    return r;
}

std::optional<QByteArray> 压缩包::读取(int i, QString* 错误, bool* 超限) const
{
    // Checked before the entry is counted, so a refused entry uses up none of the total, and
    // before the reserve, which trusts the declared size.
    if (条目_[i].大小 > 压缩条目大小上限) {
        *错误 = QStringLiteral("%1 解压后超过 %2 MiB").arg(条目_[i].名称).arg(压缩条目大小上限 >> 20);
        if (超限) *超限 = true;
        return std::nullopt;
    }
    auto r = 逐段读取(i, 错误, 超限);
    if (!r) return std::nullopt;
    QByteArray all, piece;
    all.reserve(qsizetype(条目_[i].大小));
    while (!r->完()) {
        if (!r->读(piece, 1 << 20, 错误)) return std::nullopt;
        all += piece;
    }
    return all;
}

// Unpacks the whole archive into memory; one unreadable entry fails the call, and directories get
// no data.
std::optional<QList<压缩条目>> 读取压缩包(const QByteArray& bytes, QString* 错误, bool* 超限)
{
    const auto archive = 压缩包::打开(bytes, 错误, 超限);
    if (!archive) return std::nullopt;
    QList<压缩条目> entries;
    for (int i = 0; i < archive->条目表().size(); ++i) {
        const 压缩包::条目& x = archive->条目表()[i];
        压缩条目 e{x.名称, {}, x.修改时间, x.是目录, {}, {}, -1};
        if (!x.是目录) {
            auto data = archive->读取(i, 错误, 超限);
            if (!data) return std::nullopt;
            e.数据 = std::move(*data);
        }
        entries.append(std::move(e));
    }
    return entries;
}

std::optional<QByteArray> 写出压缩包(const QList<压缩条目>& entries, QString* 错误)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_t* za = out ? zip_open_from_source(out, ZIP_TRUNCATE, &ze) : nullptr;
    if (!za) {
        *错误 = 描述(&ze);
        zip_error_fini(&ze);
        if (out) zip_source_free(out);
        return std::nullopt;
    }
    zip_error_fini(&ze);
    // Closing or discarding the archive drops its own reference to the source; this extra one is
    // released by hand on each path below.
    zip_source_keep(out);  // the written archive is read from it after zip_close

    auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        *错误 = why;
        zip_discard(za);
        zip_source_free(out);
        return std::nullopt;
    };
    for (const 压缩条目& e : entries) {
        const QByteArray name = e.名称.toUtf8();
        zip_int64_t idx;
        if (e.是目录) {
            idx = zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // The entries outlive zip_close, so the source may point at their data.
            // Generated content is deflated here, on several threads; copied entries go as stored.
            const bool copied = e.生成 || !e.分块.empty() || e.来源;
            // The first form present wins: generator, then parts, then source archive, then plain
            // data. ZIP_FL_COMPRESSED hands over the stored bytes without inflating them, and 0
            // with -1 means the entire entry.
            zip_source_t* s = e.生成             ? 已压缩的源(za, 并行压缩(e.生成))
                              : !e.分块.empty() ? 已压缩的源(za, 分块压缩(e.分块))
                              : copied          ? zip_source_zip(za, e.来源->d_->za, zip_uint64_t(e.来源序号), ZIP_FL_COMPRESSED, 0, -1)
                                                : zip_source_buffer(za, e.数据.constData(), zip_uint64_t(e.数据.size()), 0);
            idx = s ? zip_file_add(za, name.constData(), s, ZIP_FL_ENC_UTF_8) : -1;
            // A successful add passes the source to the archive; after a failed one it must be
            // freed here.
            if (s && idx < 0) zip_source_free(s);
            // zlib's usual level 6: libzip would otherwise take 9, several times as slow for little.
            if (!copied && idx >= 0 && zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 6) != 0) idx = -1;
        }
        if (idx < 0 || zip_file_set_mtime(za, zip_uint64_t(idx), e.修改时间, 0) != 0)
            return fail(QString::fromUtf8(zip_strerror(za)));
    }
    // Writing happens here, reading from the entries and source archives, which must still be
    // alive. After a failure the archive handle still exists, so fail can discard it.
    if (zip_close(za) != 0) return fail(QString::fromUtf8(zip_strerror(za)));

    QByteArray bytes;
    zip_stat_t st;
    // The archive handle is gone after a successful close, so from here on only the output source
    // is freed and fail must not be used.
    if (zip_source_open(out) != 0) {
        *错误 = QString::fromUtf8(zip_error_strerror(zip_source_error(out)));
        zip_source_free(out);
        return std::nullopt;
    }
    zip_stat_init(&st);
    const bool sized = zip_source_stat(out, &st) == 0 && (st.valid & ZIP_STAT_SIZE);
    bytes.resize(sized ? qsizetype(st.size) : 0);
    const zip_int64_t got = sized ? zip_source_read(out, bytes.data(), st.size) : -1;
    zip_source_close(out);
    zip_source_free(out);
    // Catches a missing size, a read error and a short read alike, so a partial archive is never
    // returned.
    if (!sized || got != zip_int64_t(bytes.size())) {
        *错误 = QStringLiteral("无法取得写出的压缩包");
        return std::nullopt;
    }
    return bytes;
}
