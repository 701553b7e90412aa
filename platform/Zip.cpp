#include "platform/Zip.h"

#include <zip.h>

#include <algorithm>
#include <cstring>

namespace {
QString 描述(zip_error_t* e)
{
    return QString::fromUtf8(zip_error_strerror(e));
}

// A source that hands libzip an entry's content as its function gives it, once.
struct 生成源 {
    std::function<bool(QByteArray&)> 生成;
    QByteArray 块;
    qsizetype 位置 = 0;
    bool 已开 = false, 已完 = false;
    zip_error_t 错误;

    static zip_int64_t 回调(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto* s = static_cast<生成源*>(self);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            if (s->已开) {  // the content cannot be given twice
                zip_error_set(&s->错误, ZIP_ER_OPNOTSUPP, 0);
                return -1;
            }
            s->已开 = true;
            return 0;
        case ZIP_SOURCE_READ: {
            auto* out = static_cast<char*>(data);
            zip_uint64_t given = 0;
            while (given < len) {
                if (s->位置 == s->块.size()) {
                    if (s->已完) break;
                    s->块.clear();
                    s->位置 = 0;
                    s->已完 = !s->生成(s->块);
                    continue;
                }
                const zip_uint64_t n = std::min<zip_uint64_t>(len - given, zip_uint64_t(s->块.size() - s->位置));
                std::memcpy(out + given, s->块.constData() + s->位置, n);
                given += n;
                s->位置 += qsizetype(n);
            }
            return zip_int64_t(given);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT:
            zip_stat_init(static_cast<zip_stat_t*>(data));
            return sizeof(zip_stat_t);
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

zip_source_t* 生成的源(zip_t* za, const std::function<bool(QByteArray&)>& generate)
{
    auto* state = new 生成源{generate, {}, 0, false, false, {}};
    zip_error_init(&state->错误);
    zip_source_t* s = zip_source_function(za, &生成源::回调, state);
    if (!s) {
        zip_error_fini(&state->错误);
        delete state;
    }
    return s;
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
            zip_source_t* s = e.生成 ? 生成的源(za, e.生成) : zip_source_buffer(za, e.数据.constData(), zip_uint64_t(e.数据.size()), 0);
            idx = s ? zip_file_add(za, name.constData(), s, ZIP_FL_ENC_UTF_8) : -1;
            if (s && idx < 0) zip_source_free(s);
            // zlib's usual level 6: libzip would otherwise take 9, several times as slow for little.
            if (idx >= 0 && zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 6) != 0) idx = -1;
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
