/*
 * Derives headers and cells from row and column numbers alone, so nothing is stored and repeated
 * runs get the same text. The switch in the cell function follows the order of the column table,
 * and both wrap by the table's length.
 */
#include "bench/ListData.h"

#include <QLocale>
#include <iterator>

namespace {
const 列型 列型表[] = {{"编号", false, 900},  {"车库", false, 1400}, {"车位号", false, 900}, {"车主", false, 1000},
                       {"车牌", false, 1100}, {"月租", true, 900},   {"应收", true, 1000},  {"实收", true, 1100},
                       {"欠费", true, 900},   {"起始日期", false, 1200}, {"备注", false, 1500}, {"调整", true, 900}};
constexpr int 列型数 = int(std::size(列型表));
}  // namespace

const 列型& 列(int c) { return 列型表[c % 列型数]; }

QString 列标题(int c)
{
    // Column 11 is plain 调整, while column 12 starts the second round as 编号2, since 12 / 12 + 1 =
    // 2.
    return c < 列型数 ? QString::fromUtf8(列(c).标题) : QString::fromUtf8(列(c).标题) + QString::number(c / 列型数 + 1);
}

QString 格文本(int r, int c)
{
    static const QString 车库[] = {"绿洲花园", "滨江广场", "东湖苑", "南山公寓"};
    static const QString 姓[] = {"张", "李", "王", "刘", "陈", "杨", "赵", "黄"};
    static const QString 名[] = {"敏", "强", "伟", "芳", "娜"};
    const int k = r * 7 + c;
    switch (c % 列型数) {
    case 0: return QStringLiteral("P%1").arg(r, 6, 10, QChar(u'0'));
    case 1: return 车库[k % 4];
    case 2: return QStringLiteral("A-%1").arg(r % 500 + 1);
    case 3: return 姓[k % 8] + 名[k % 5];
    case 4: return QStringLiteral("粤B%1").arg(k * 37 % 100000, 5, 10, QChar(u'0'));
    case 5: return QString::number(200 + k % 7 * 50) + QStringLiteral(".00");
    case 6: return QString::number(k * 37 % 100000 / 100.0, 'f', 2);
    case 7: return QLocale(QLocale::English).toString(k * 7919 % 1000000 / 100.0, 'f', 2);
    // Row 1 has k = 15, a multiple of 3, so its cell is empty; row 2 has k = 22 and shows 22.5.
    case 8: return k % 3 ? QString::number(k % 90) + QStringLiteral(".5") : QString();
    case 9: return QStringLiteral("2024-%1-%2").arg(k % 12 + 1, 2, 10, QChar(u'0')).arg(k % 28 + 1, 2, 10, QChar(u'0'));
    case 10: return k % 4 ? QString() : QStringLiteral("月租");
    default: return QStringLiteral("-%1").arg(k % 50);
    }
}
