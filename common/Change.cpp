#include "common/Change.h"

#include "common/AuditLog.h"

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
