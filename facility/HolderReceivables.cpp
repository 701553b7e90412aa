#include "facility/HolderReceivables.h"

#include "common/Db.h"

bool 产权人有应收(qint64 车位产权ID)
{
    return 读取首行(QStringLiteral("SELECT [ZJ_ID] FROM [WYZJ] WHERE [CW_ID] = ? AND [DJ_ID] IS NULL"), {车位产权ID}).has_value();
}
