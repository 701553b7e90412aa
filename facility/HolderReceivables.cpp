/*
 * Finds the first WYZJ row of the period with a NULL DJ_ID, read under the engine's lock on
 * request.
 */
#include "facility/HolderReceivables.h"

#include "common/Connection.h"
#include "common/Db.h"
#include "common/Engine.h"

bool 产权人有应收(qint64 车位产权ID, bool 加锁)
{
    const QString table = 加锁 ? 引擎().加锁读(QStringLiteral("[WYZJ]")) : QStringLiteral("[WYZJ]");
    return 读取首行(QStringLiteral("SELECT [ZJ_ID] FROM %1 WHERE [CW_ID] = ? AND [DJ_ID] IS NULL").arg(table), {车位产权ID}).has_value();
}
