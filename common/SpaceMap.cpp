/*
 * Converts space numbers between text and value and sizes the map's grid.
 */
#include "common/SpaceMap.h"

qint64 车位号数值(const QString& 车位编号)
{
    qsizetype i = 0;
    while (i < 车位编号.size() && 车位编号[i].isSpace()) ++i;
    qint64 n = 0;
    for (; i < 车位编号.size() && 车位编号[i] >= '0' && 车位编号[i] <= '9'; ++i) {
        n = n * 10 + (车位编号[i].unicode() - '0');
        if (n > 1'000'000'000) return n;  // far past any map
    }
    return n;
}

QString 车位号文本(qint64 n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

车位图格局 车位图格局::按宽度(int 容量, int 宽度缇)
{
    车位图格局 g;
    if (容量 <= 0) return g;
    // Capacity 100 at width 5000 gives 5000 / 600 = 8 columns and 12 + 1 = 13 rows.
    g.列数 = std::max(1, 宽度缇 / 格边长缇);
    g.行数 = 容量 / g.列数 + (容量 % g.列数 != 0 ? 1 : 0);
    return g;
}
