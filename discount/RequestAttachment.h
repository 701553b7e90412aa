#pragma once
// Opening an attachment of a discount request, shared by the request and approval windows.
#include "discount/RequestRows.h"

#include <QString>

// The stored name cut to a plain file name: no folder parts, no control characters, never "."
// or "..".
QString 附件文件名(const QString& 附件名称);

// The private folder the copies of stored attachments go to, one subfolder per attachment.
QString 附件目录();

// Writes the stored attachment with that ID into its own subfolder of 附件目录(), replacing an
// earlier copy, readable and writable by the user only; returns the copy's path, empty when the
// attachment no longer exists or the copy cannot be written. Throws 数据库错误.
QString 附件临时文件(qint64 ID);

// Opens a new attachment from its path, a stored one from its private copy, with the desktop's
// program for its kind. False when nothing was opened. Throws 数据库错误.
bool 打开附件(const 附件行& 附件);
