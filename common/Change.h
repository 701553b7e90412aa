#pragma once
// A window's change of one row together with its audit row in 事务记录 ("<操作> ID=<id>").
// The audit row is best-effort: its failure never undoes the change.
#include "common/Db.h"

struct 变更来源 {
    QString 表名;
    QString 窗体;  // the window's caption
};

// Runs an UPDATE or DELETE of the row with that ID (the statement's own parameters bind it);
// writes the audit row when it changed a row. Returns the number of rows changed.
int 记录修改(const 变更来源& 来源, const QString& 操作, qint64 id, const QString& sql, const 参数表& 参数);
// Runs an INSERT into a table with an identity column and writes the audit row; returns the ID.
qint64 记录新增(const 变更来源& 来源, const QString& 操作, const QString& sql, const 参数表& 参数);
