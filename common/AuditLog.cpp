/*
 * Writes audit rows, and reads whole files into memory for storing in a field. The two functions
 * share no state and treat failure in opposite ways: the audit side swallows database errors,
 * while the file side reports each one through a local helper and touches the caller's field only
 * after the last byte has been read.
 */
#include "common/AuditLog.h"

#include "common/Connection.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"

#include <QFile>
#include <QFileInfo>

void 写事务记录(const QString& 操作, const QString& 表名, const QString& 窗体)
{
    QDateTime when;
    try {
        when = 取时间(读取值(引擎().当前时间查询()));
    } catch (const 数据库错误&) {
    }
    // Covers both a query that threw and a value that gave no valid time.
    if (!when.isValid()) when = 现在();
    try {
        执行(QStringLiteral("INSERT INTO [事务记录] ([代号], [日期], [操作], [表名], [窗体]) VALUES (?, ?, ?, ?, ?)"),
             {登录信息.工号, when, 操作, 表名, 窗体});
    } catch (const 数据库错误&) {
    }
}

bool 文件写入字段(QByteArray& 字段, const QString& path)
{
    const auto 出错 = [](const QString& reason) {
        MsgBox(reason, vbInformation, QStringLiteral("写图像数据出错!"));
        return false;
    };
    const QString 非普通 = QStringLiteral("不是普通文件：%1").arg(path);
    const QString 太大 = QStringLiteral("文件超过 %1 MB，不能存入：%2").arg(字段文件上限 / (1024 * 1024)).arg(path);
    // Checked before opening: opening a pipe waits for a writer.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) return 出错(非普通);
    if (info.size() > 字段文件上限) return 出错(太大);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 出错(file.errorString());
    if (file.isSequential()) return 出错(非普通);
    QByteArray data;
    for (QByteArray chunk; !(chunk = file.read(1 << 16)).isEmpty();) {
        data += chunk;
        if (data.size() > 字段文件上限) return 出错(太大);  // it grew since
    }
    // read returns an empty chunk at the end and on an error alike; only error() tells them apart.
    if (file.error() != QFileDevice::NoError) return 出错(file.errorString());
    字段.append(data);
    return true;
}
