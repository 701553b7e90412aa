#include "common/ClosedPeriod.h"

#include "common/Db.h"
#include "common/Connection.h"
#include "common/Engine.h"

bool 已封帐(const QString& 部门, const QDate& 日期)
{
    // Inside a write transaction the rows read hold, so that the books cannot be closed under a
    // collection being written.
    return 读取首行(QStringLiteral("SELECT [封帐日期] FROM %1 WHERE [职能部门代号] = ? AND [封帐日期] >= ?").arg(引擎().加锁读(QStringLiteral("[封帐]"))),
                    {部门, 日期})
        .has_value();
}
