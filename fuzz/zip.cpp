// The zip reader and writer: an archive's entries unpacked whole and piece by piece, then
// written again, packed and copied as stored; what was written reads back the same.
#include "fuzz/Fuzz.h"
#include "platform/Zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString e;
    const std::shared_ptr<压缩包> archive = 压缩包::打开(输入字节(data, size), &e);
    if (!archive) return 0;
    QList<压缩条目> packed, copied;
    QList<QByteArray> contents;
    for (int i = 0; i < archive->条目表().size(); ++i) {
        const 压缩包::条目& entry = archive->条目表()[i];
        const std::optional<QByteArray> whole = archive->读取(i, &e);
        if (const auto reader = archive->逐段读取(i, &e)) {
            QByteArray all, piece;
            bool ok = true;
            while (ok && !reader->完()) {
                ok = reader->读(piece, 4096, &e);
                all += piece;
                // An empty piece ends the loop even if the reader has not reached its end, so a
                // reader making no progress cannot hang it; the comparison below then does not
                // apply.
                if (piece.isEmpty()) break;
            }
            模糊检查(!ok || !whole || !reader->完() || all == *whole);
        }
        // An entry that does not unpack is left out of all three lists, which keeps contents[i]
        // matched to entry i of both packed and copied.
        if (!whole) continue;
        packed.append({entry.名称, *whole, entry.修改时间, entry.是目录});
        压缩条目 copy{entry.名称, {}, entry.修改时间, entry.是目录};
        copy.来源 = archive;
        // The index in the archive, not in copied: if entry 0 was skipped, entry 1 keeps 1 here
        // but sits at position 0.
        copy.来源序号 = i;
        copied.append(copy);
        contents.append(*whole);
    }
    for (const QList<压缩条目>* entries : {&packed, &copied}) {
        const std::optional<QByteArray> bytes = 写出压缩包(*entries, &e);
        if (!bytes) continue;
        const std::optional<QList<压缩条目>> back = 读取压缩包(*bytes, &e);
        if (!back) std::fprintf(stderr, "%s\n", qPrintable(e));
        模糊检查(back && back->size() == entries->size());
        for (qsizetype i = 0; i < back->size(); ++i) {
            模糊检查((*back)[i].名称 == (*entries)[i].名称);
            // Compared with contents because the entries in copied carry no data of their own,
            // only their source.
            模糊检查((*back)[i].数据 == contents[i]);
        }
    }
    return 0;
}
