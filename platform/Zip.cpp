#include "platform/Zip.h"

#include <zip.h>

namespace {
QString 描述(zip_error_t* e)
{
    return QString::fromUtf8(zip_error_strerror(e));
}
}  // namespace

std::optional<QList<压缩条目>> 读取压缩包(const QByteArray& bytes, QString* 错误, bool* 超限)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &ze);
    if (!src) {
        *错误 = 描述(&ze);
        zip_error_fini(&ze);
        return std::nullopt;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &ze);
    if (!za) {
        *错误 = 描述(&ze);
        zip_error_fini(&ze);
        zip_source_free(src);
        return std::nullopt;
    }
    zip_error_fini(&ze);

    auto tooLarge = [&](const QString& why) {
        *错误 = why;
        if (超限) *超限 = true;
        zip_discard(za);
        return std::nullopt;
    };
    QList<压缩条目> entries;
    zip_uint64_t total = 0;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    if (n > 压缩条目上限) return tooLarge(QStringLiteral("压缩包的条目超过 %1 个").arg(压缩条目上限));
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            *错误 = QString::fromUtf8(zip_strerror(za));
            zip_discard(za);
            return std::nullopt;
        }
        压缩条目 e;
        e.名称 = QString::fromUtf8(st.name);
        e.修改时间 = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
        e.是目录 = e.名称.endsWith(u'/');
        if (st.size > zip_uint64_t(压缩条目大小上限))
            return tooLarge(QStringLiteral("%1 解压后超过 %2 MiB").arg(e.名称).arg(压缩条目大小上限 >> 20));
        total += st.size;
        if (total > zip_uint64_t(压缩包大小上限))
            return tooLarge(QStringLiteral("压缩包解压后超过 %1 MiB").arg(压缩包大小上限 >> 20));
        if (!e.是目录 && st.size > 0) {
            zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
            if (!f) {
                *错误 = QString::fromUtf8(zip_strerror(za));
                zip_discard(za);
                return std::nullopt;
            }
            e.数据.resize(qsizetype(st.size));
            const zip_int64_t got = zip_fread(f, e.数据.data(), st.size);
            const bool ok = got == zip_int64_t(st.size);
            if (!ok) *错误 = QString::fromUtf8(zip_file_strerror(f));
            zip_fclose(f);
            if (!ok) {
                zip_discard(za);
                return std::nullopt;
            }
        }
        entries.append(std::move(e));
    }
    zip_discard(za);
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
            zip_source_t* s = zip_source_buffer(za, e.数据.constData(), zip_uint64_t(e.数据.size()), 0);
            idx = s ? zip_file_add(za, name.constData(), s, ZIP_FL_ENC_UTF_8) : -1;
            if (s && idx < 0) zip_source_free(s);
            if (idx >= 0 && zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 0) != 0) idx = -1;
        }
        if (idx < 0 || zip_file_set_mtime(za, zip_uint64_t(idx), e.修改时间, 0) != 0)
            return fail(QString::fromUtf8(zip_strerror(za)));
    }
    if (zip_close(za) != 0) return fail(QString::fromUtf8(zip_strerror(za)));

    QByteArray bytes;
    zip_stat_t st;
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
    if (!sized || got != zip_int64_t(bytes.size())) {
        *错误 = QStringLiteral("无法取得写出的压缩包");
        return std::nullopt;
    }
    return bytes;
}
