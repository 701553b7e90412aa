#include "common/ClosedPeriod.h"

#include "common/Db.h"

bool 已封帐(const QString& 部门, const QDate& 日期)
{
    return 读取首行(QStringLiteral("SELECT [封帐日期] FROM [封帐] WHERE [职能部门代号] = ? AND [封帐日期] >= ?"), {部门, 日期})
        .has_value();
}
