#include "common/AuditLog.h"

#include "common/Connection.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"

#include <QFile>

void 写事务记录(const QString& 操作, const QString& 表名, const QString& 窗体)
{
    QDateTime when;
    try {
        when = 取时间(读取值(引擎().当前时间查询()));
    } catch (const 数据库错误&) {
    }
    if (!when.isValid()) when = 现在();
    try {
        执行(QStringLiteral("INSERT INTO [事务记录] ([代号], [日期], [操作], [表名], [窗体]) VALUES (?, ?, ?, ?, ?)"),
             {登录信息.工号, when, 操作, 表名, 窗体});
    } catch (const 数据库错误&) {
    }
}

bool 文件写入字段(QByteArray& 字段, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBox(file.errorString(), vbInformation, QStringLiteral("写图像数据出错!"));
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        MsgBox(file.errorString(), vbInformation, QStringLiteral("写图像数据出错!"));
        return false;
    }
    字段.append(data);
    return true;
}
