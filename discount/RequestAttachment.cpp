/*
 * Turns a stored attachment back into a file the desktop can open: the name and bytes are read by
 * ID, written under a cleaned name into a folder of their own, and the path is handed on. New
 * attachments skip the copy.
 */
#include "discount/RequestAttachment.h"

#include "common/Db.h"
#include "platform/Browser.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

QString 附件文件名(const QString& 附件名称)
{
    // Cuts after the last separator of either kind: "C:\a/b.pdf" gives "b.pdf". Without one both
    // searches give -1, so mid(0) keeps the whole name.
    QString name = 附件名称.mid(std::max(附件名称.lastIndexOf('/'), 附件名称.lastIndexOf('\\')) + 1);
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    name = name.trimmed();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return QStringLiteral("附件");
    return name;
}

QString 附件目录()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("签报附件"));
}

QString 附件临时文件(qint64 ID)
{
    const auto row = 读取首行(QStringLiteral("SELECT [附件名称] FROM [停车费优惠签报记录附件] WHERE [ID] = ?"), {ID});
    if (!row) return {};
    const QByteArray bytes = 读取二进制(QStringLiteral("SELECT [附件] FROM [停车费优惠签报记录附件] WHERE [ID] = ?"), {ID});
    const QString folder = QDir(附件目录()).filePath(QString::number(ID));
    constexpr auto 私有 = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QDir().mkpath(folder)) return {};
    QFile::setPermissions(附件目录(), 私有 | QFileDevice::ExeOwner);
    QFile::setPermissions(folder, 私有 | QFileDevice::ExeOwner);
    const QString path = QDir(folder).filePath(附件文件名(取文本(row->value(0))));
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier copy
    // whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    if (!file.commit() || !QFile::setPermissions(path, 私有)) return {};
    return path;
}

bool 打开附件(const 附件行& 附件)
{
    if (附件.ID == 0) return 打开文件(附件.附件);
    const QString copy = 附件临时文件(附件.ID);
    return !copy.isEmpty() && 打开文件(copy);
}
