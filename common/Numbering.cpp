/*
 * Works out the next serial inside one write transaction: the maximum query and the probe for
 * taken numbers use the same locking read of the table, under the same condition.
 */
#include "common/Numbering.h"

#include "common/Connection.h"
#include "common/Engine.h"

流水编号 下一流水编号(const 编号范围& 范围, const std::function<QString(qint64)>& 编号)
{
    流水编号 next;
    写事务([&] {
        const QString where = 范围.条件.isEmpty() ? QString() : QStringLiteral(" WHERE ") + 范围.条件;
        const QString table = 引擎().加锁读(范围.表);
        const QVariant largest = 读取值(QStringLiteral("SELECT MAX([流水号]) FROM ") + table + where, 范围.参数);
        next.流水号 = largest.isNull() ? 1 : largest.toLongLong() + 1;
        const QString taken = QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + 范围.编号列 + QStringLiteral(" = ?") +
                              (范围.条件.isEmpty() ? QString() : QStringLiteral(" AND ") + 范围.条件);
        // If the maximum is 7 and the number of serial 8 is taken, 9 is tried next. The candidate
        // is bound before the range's parameters because its placeholder comes first.
        for (next.编号 = 编号(next.流水号); 读取值(taken, 参数表{next.编号} + 范围.参数).isValid(); next.编号 = 编号(next.流水号))
            ++next.流水号;
    });
    return next;
}
