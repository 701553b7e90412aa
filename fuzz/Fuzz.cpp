/*
 * Puts input bytes into one temporary folder shared by all calls, where a repeated name overwrites
 * the earlier file.
 */
#include "fuzz/Fuzz.h"

#include <QFile>
#include <QTemporaryDir>

QString 写入模糊文件(const QString& 名称, const QByteArray& 字节)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(名称);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(字节) != 字节.size()) std::abort();
    return path;
}
