/*
 * Runs inserts and updates and detects rows that no longer match. 记录修改 and 记录新增 write their audit
 * row after the statement, so one that throws leaves no row; 须有改动 and 按原值更新 throw 记录已变 when
 * nothing was changed. 按原值更新 writes no audit row itself.
 */
#include "common/Change.h"

#include "common/AuditLog.h"
#include "platform/MsgBox.h"

#include <QStringList>

namespace {
void 记录(const 变更来源& 来源, const QString& 操作, qint64 id)
{
    写事务记录(操作 + QStringLiteral(" ID=") + QString::number(id), 来源.表名, 来源.窗体);
}
}  // namespace

int 记录修改(const 变更来源& 来源, const QString& 操作, qint64 id, const QString& sql, const 参数表& 参数)
{
    const int changed = 执行(sql, 参数);
    if (changed > 0) 记录(来源, 操作, id);
    return changed;
}

qint64 记录新增(const 变更来源& 来源, const QString& 操作, const QString& sql, const 参数表& 参数)
{
    const qint64 id = 插入取标识(sql, 参数);
    记录(来源, 操作, id);
    return id;
}

int 须有改动(int changed)
{
    if (changed == 0) throw 记录已变();
    return changed;
}

void 按原值更新(const QString& 表, const QString& 键列, const QSqlRecord& 原行, const 列值表& 新值, const QString& 条件, const 参数表& 条件参数,
               const QString& 冲突文本)
{
    QStringList set;
    QString where = QStringLiteral("[%1] = ?").arg(键列);
    参数表 args, whereArgs{原行.value(键列)};
    for (const auto& [column, value] : 新值) {
        set << QStringLiteral("[%1] = ?").arg(column);
        args << value;
        const QVariant was = 原行.value(column);
        // In SQL, "= NULL" matches no row, so an old null needs IS NULL and binds no value.
        if (was.isNull()) {
            where += QStringLiteral(" AND [%1] IS NULL").arg(column);
        } else {
            where += QStringLiteral(" AND [%1] = ?").arg(column);
            whereArgs << was;
        }
    }
    // The arguments follow the order of the question marks: new values, key, old non-null values,
    // then those of the extra condition.
    if (执行(QStringLiteral("UPDATE %1 SET ").arg(表) + set.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where + 条件,
             args + whereArgs + 条件参数) == 0)
        throw 记录已变(冲突文本);
}

void 提示记录已变(const QString& title) { MsgBox(记录已变文本, vbInformation, title); }
