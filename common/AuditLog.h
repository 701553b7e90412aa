#pragma once
// The audit log and storing a file in a binary field.
#include <QByteArray>
#include <QString>

// Records one row of 事务记录: the operator (登录信息.工号), the database server's time (the
// local clock's when that cannot be read), the action, the table and the window's caption.
// Every failure is ignored: the caller's change stands without an audit row.
void 写事务记录(const QString& 操作, const QString& 表名, const QString& 窗体);

// The largest file a field takes: pictures and documents, not archives.
inline constexpr qint64 字段文件上限 = 16 * 1024 * 1024;

// Appends the bytes of the file to the field, which the caller then writes (写入二进制 or a
// bound parameter). An empty file appends nothing. Only a regular file of at most 字段文件上限
// bytes is read. On failure shows the reason (information icon, title "写图像数据出错!") and
// returns false, the field unchanged.
bool 文件写入字段(QByteArray& 字段, const QString& path);
