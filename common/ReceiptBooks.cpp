/*
 * Lists a department's open books by running one prepared query for the department and then for
 * each lender, reads the unused numbers of a book, and tests a single book by the same conditions
 * on issue and return. A number for an own layout comes from 下一流水编号 and is inserted as a row
 * within the same write transaction.
 */
#include "common/ReceiptBooks.h"

#include "common/Db.h"
#include "common/Connection.h"
#include "common/Engine.h"
#include "common/Numbering.h"

#include <QStringList>

namespace {
QString 票据簿查询(const 票据簿筛选& 筛选)
{
    // The type table is joined only for the filters that test its columns. The selected column and
    // the join depend on this one flag and must change together, or t would be named without being
    // joined.
    const bool 读类型 = 筛选.种类 != 票据簿筛选::类型代号;
    QString 条件;
    switch (筛选.种类) {
    case 票据簿筛选::类型代号: 条件 = QStringLiteral("b.[票据类型编号] = ?"); break;
    case 票据簿筛选::结帐发票:
        条件 = QStringLiteral("t.[定额] = 0 AND t.[类别] = '发票' AND t.[摘要] = 1 AND t.[项目] = 1 AND t.[单价] = 1 AND t.[数量] = 1");
        break;
    case 票据簿筛选::税控发票: 条件 = QStringLiteral("t.[定额] = 0 AND b.[税控] = 1"); break;
    }
    // The open state stands in q, the department in r and the type in b, so a book needs a row in
    // all three to be listed.
    return QStringLiteral("SELECT q.[入库单编号], b.[票据类型编号], %1 FROM [票据领用记录] r "
                          "JOIN [票据领用清单] q ON q.[领用记录编号] = r.[票据领用记录编号] "
                          "JOIN [票据入库单] b ON b.[入库单编号] = q.[入库单编号] %2"
                          "WHERE q.[核销日期] IS NULL AND q.[归还日期] IS NULL AND r.[领用部门代号] = ? AND %3 "
                          "ORDER BY q.[入库单编号]")
        .arg(读类型 ? QStringLiteral("t.[票据类型]") : QStringLiteral("NULL"),
             读类型 ? QStringLiteral("JOIN [票据类型] t ON t.[票据类型代号] = b.[票据类型编号] ") : QString(), 条件);
}
}  // namespace

QList<票据簿记录> 可用票据簿(const QString& 部门, const 票据簿筛选& 筛选)
{
    // The department itself comes first, which puts its own books ahead of borrowed ones: with
    // lenders B and C the query runs for 部门, B, C.
    QStringList 部门表{部门};
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [领用部门编号] FROM [票据共用设置] WHERE [共用部门编号] = ?"), {部门}))
        部门表 << 取文本(r.value(0)).trimmed();
    预备语句 books(票据簿查询(筛选));
    QList<票据簿记录> out;
    for (const QString& d : 部门表) {
        参数表 参数{d};
        // This placeholder exists only for the 类型代号 filter and follows the department's in the
        // text, so the code must be added second.
        if (筛选.种类 == 票据簿筛选::类型代号) 参数 << 筛选.代号;
        for (const QSqlRecord& r : books.读取(参数)) out.append({取文本(r.value(0)), 取文本(r.value(1)), 取文本(r.value(2)), d});
    }
    return out;
}

QList<空白票据> 读取空白票据(const QString& 入库单编号, bool 按编号)
{
    QList<空白票据> out;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [ID], [票据编号] FROM [票据] WHERE [入库单编号] = ? AND [开票日期] IS NULL "
                                                     "AND [作废日期] IS NULL") +
                                         (按编号 ? QStringLiteral(" ORDER BY [票据编号]") : QString()),
                                     {入库单编号}))
        out.append({r.value(0).toLongLong(), 取文本(r.value(1))});
    return out;
}

bool 票据簿可用(const QString& 部门, const QString& 入库单编号)
{
    const 数据库引擎& e = 引擎();
    // The lender's code is trimmed in SQL here and in code in 可用票据簿, so both ignore padding around
    // it. The department is bound twice, as the holder and as the borrower.
    return 读取首行(QStringLiteral("SELECT q.[入库单编号] FROM %1 q JOIN %2 r ON r.[票据领用记录编号] = q.[领用记录编号] "
                                   "WHERE q.[入库单编号] = ? AND q.[核销日期] IS NULL AND q.[归还日期] IS NULL AND (r.[领用部门代号] = ? "
                                   "OR r.[领用部门代号] IN (SELECT LTRIM(RTRIM(s.[领用部门编号])) FROM [票据共用设置] s WHERE s.[共用部门编号] = ?))")
                        .arg(e.加锁读(QStringLiteral("[票据领用清单]")), e.加锁读(QStringLiteral("[票据领用记录]"))),
                    {入库单编号, 部门, 部门})
        .has_value();
}

namespace {
// Pads with zeros to at least eight digits: 123 gives 00000123, while a nine-digit serial is kept
// whole.
QString 八位编号(qint64 n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
}  // namespace

空白票据 新自定义票据(const QString& 编号字, const QString& 开票部门编号)
{
    空白票据 made;
    // Another desk numbering the same layout waits: the largest serial and the numbers taken stay
    // as read until the row is in.
    写事务([&] {
        // The range is the rows whose 入库单编号 equals 编号字, so two layouts can each have a 00000001.
        made.票据编号 = 下一流水编号({QStringLiteral("[票据]"), QStringLiteral("[票据编号]"), QStringLiteral("[入库单编号] = ?"), {编号字}}, 八位编号).编号;
        made.ID = 插入取标识(QStringLiteral("INSERT INTO [票据] ([入库单编号], [票据编号], [开票部门编号]) VALUES (?, ?, ?)"),
                             {编号字, made.票据编号, 开票部门编号});
    });
    return made;
}
