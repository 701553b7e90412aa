#pragma once
// A window's change of one row together with its audit row in 事务记录 ("<操作> ID=<id>").
// The audit row is best-effort: its failure never undoes the change.
#include "common/Db.h"

#include <QSqlRecord>
#include <utility>

struct 变更来源 {
    QString 表名;
    QString 窗体;  // the window's caption
};

// Runs an UPDATE or DELETE of the row with that ID (the statement's own parameters bind it);
// writes the audit row when it changed a row. Returns the number of rows changed.
int 记录修改(const 变更来源& 来源, const QString& 操作, qint64 id, const QString& sql, const 参数表& 参数);
// Runs an INSERT into a table with an identity column and writes the audit row; returns the ID.
qint64 记录新增(const 变更来源& 来源, const QString& 操作, const QString& sql, const 参数表& 参数);

// ---- writes that race other desks ----

inline const QString 记录已变文本 = QStringLiteral("该记录已被其他用户修改或删除，请刷新后再试");
// The row was changed or deleted by another desk since it was read (the old platform's
// concurrency error number).
struct 记录已变 : 数据库错误 {
    explicit 记录已变(const QString& text = 记录已变文本) : 数据库错误(-2147217864, text) {}
};
// A statement's count of changed rows; 0 throws 记录已变.
int 须有改动(int changed);
// Tells the user that a row changed under him (information icon).
void 提示记录已变(const QString& title = {});

using 列值表 = QList<std::pair<QString, QVariant>>;
// Writes the values into the row of the table read as stored, only while each column written
// still holds what was read (NULL as NULL) and the further condition holds; when none changed it
// throws 记录已变 with the text given.
void 按原值更新(const QString& 表, const QString& 键列, const QSqlRecord& 原行, const 列值表& 新值, const QString& 条件 = {},
               const 参数表& 条件参数 = {}, const QString& 冲突文本 = 记录已变文本);
