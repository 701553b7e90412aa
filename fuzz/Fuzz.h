#pragma once
// What the fuzz targets share: the input as bytes, a file holding it, and a check whose failure
// is a crash the fuzzer reports.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline QByteArray 输入字节(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The path of a file in a folder of this process's own, holding the bytes; the folder goes when
// the process ends.
QString 写入模糊文件(const QString& 名称, const QByteArray& 字节);

#define 模糊检查(cond)                                                          \
    do {                                                                        \
        if (!(cond)) {                                                          \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                       \
        }                                                                       \
    } while (0)
