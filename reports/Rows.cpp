/*
 * Builds and runs the queries behind the collection status and collection detail reports and hands
 * each finished row to a callback. The status report takes two queries per kind of payer: the
 * monthly sums are gathered in a hash by payer ID, then the payers' texts are read in report order
 * and each takes its months out of the hash. 统计收款情况 spreads those months over the row's slots and
 * adds them to the totals. The detail report streams one grouped query for fixed spaces and one
 * for registrations without a space. Parameters are bound by position, so a statement and its
 * parameter list must change together.
 */
#include "reports/Rows.h"

#include "common/Connection.h"
#include "common/DateText.h"
#include "common/Lookups.h"
#include "reports/Format.h"

#include <QHash>

namespace {
// Each payer-month's sums over the report's joins and filters, grouped by payer and month: the
// payer's key fixes its space, garage and office, so nothing else is carried through the grouping.
// The month's smallest fee item is given as its place among the ordered items (a number, bound
// first); the last column is the latest collection date with dates, else the number of records
// collected: NULL or 0 exactly when nothing of the month is collected.
QString 付款人月SQL(付款人类别 kind, qsizetype garages, qsizetype items, qsizetype ordered, bool dates)
{
    QString smallest = QStringLiteral("0");
    if (ordered > 0) {
        smallest = QStringLiteral("CASE w.[ZJ_LX]");
        // Codes 01 and 03 give WHEN ? THEN 0 WHEN ? THEN 1. A month holding both yields the
        // smaller place, 0, which 读取付款人 turns back into 01 through the same list.
        for (qsizetype i = 0; i < ordered; ++i) smallest += QStringLiteral(" WHEN ? THEN %1").arg(i);
        smallest += QStringLiteral(" END");
    }
    const QString collected = dates ? QStringLiteral("MAX(w.[ZJ_SKRQ])") : QStringLiteral("COUNT(w.[ZJ_SKRQ])");
    // The second sum takes in only records with a collection date: 100 collected and 50 still open
    // give 150 and 100.
    const QString sums =
        QStringLiteral(", w.[ZJ_CNY], MIN(%1), SUM(w.[ZJ_JE]), SUM(CASE WHEN w.[ZJ_SKRQ] IS NULL THEN 0 ELSE w.[ZJ_JE] END), %2")
            .arg(smallest, collected);
    const QString filter = QStringLiteral(" AND w.[ZJ_LX] IN (%1) AND w.[ZJ_CNY] BETWEEN ? AND ?").arg(参数占位(items));
    switch (kind) {
    case 付款人类别::固定车位:
        // f, o and g supply no column, but as inner joins they leave out records whose fee item,
        // office or garage has no row.
        return QStringLiteral("SELECT r.[登记ID]") + sums +
               QStringLiteral(
                   " FROM [车位申请登记表] r"
                   " JOIN [WYZJ] w ON w.[DJ_ID] = r.[登记ID]"
                   " JOIN [车位说明表] s ON s.[管理处] = r.[管理处] AND s.[车库编号] = r.[车库编号] AND s.[车位编号] = r.[车位编号]"
                   " JOIN [SETUPSFXM] f ON f.[DH] = w.[ZJ_LX]"
                   " JOIN [设置管理处] o ON o.[GYD_DH] = s.[管理处]"
                   " JOIN [车库名] g ON g.[管理处] = r.[管理处] AND g.[车库编号] = s.[车库编号]"
                   " WHERE s.[管理处] = ? AND s.[车库编号] IN (%1)").arg(参数占位(garages)) + filter +
               QStringLiteral(" GROUP BY r.[登记ID], w.[ZJ_CNY] ORDER BY r.[登记ID], w.[ZJ_CNY]");
    case 付款人类别::非固定车位:
        return QStringLiteral("SELECT r.[登记ID]") + sums +
               QStringLiteral(
                   " FROM [车位申请登记表] r"
                   " JOIN [WYZJ] w ON w.[DJ_ID] = r.[登记ID]"
                   " JOIN [SETUPSFXM] f ON f.[DH] = w.[ZJ_LX]"
                   " JOIN [设置管理处] o ON o.[GYD_DH] = r.[管理处]"
                   " JOIN [车库名] g ON g.[管理处] = r.[管理处] AND g.[车库编号] = r.[车库编号]"
                   " WHERE r.[管理处] = ? AND r.[车库编号] IN (%1) AND r.[车位编号] IS NULL").arg(参数占位(garages)) + filter +
               QStringLiteral(" GROUP BY r.[登记ID], w.[ZJ_CNY] ORDER BY r.[登记ID], w.[ZJ_CNY]");
    case 付款人类别::产权人:
        // Owners' charges hang on the ownership row through CW_ID, those of registrations on
        // DJ_ID. The key is therefore an ID of another table and may equal a registration's.
        return QStringLiteral("SELECT p.[ID]") + sums +
               QStringLiteral(
                   " FROM [车位产权] p"
                   " JOIN [WYZJ] w ON w.[CW_ID] = p.[ID]"
                   " JOIN [SETUPSFXM] f ON f.[DH] = w.[ZJ_LX]"
                   " JOIN [车位说明表] s ON s.[ID] = p.[车位ID]"
                   " JOIN [设置管理处] o ON o.[GYD_DH] = s.[管理处]"
                   " WHERE s.[管理处] = ? AND s.[车库编号] IN (%1)").arg(参数占位(garages)) + filter +
               QStringLiteral(" GROUP BY p.[ID], w.[ZJ_CNY] ORDER BY p.[ID], w.[ZJ_CNY]");
    }
    return {};
}

// The payers the sums above can group with their texts, in the report's order. A payer that
// matches two spaces of one number (one of them deleted) comes twice.
QString 付款人文本SQL(付款人类别 kind, qsizetype garages)
{
    const auto garageName = [](const QString& office, const QString& garage) {
        // MIN in a subquery yields exactly one value per payer, NULL if there is no such garage; a
        // join would drop or repeat payers instead.
        return QStringLiteral("(SELECT MIN(x.[车库名]) FROM [车库名] x WHERE x.[管理处] = %1 AND x.[车库编号] = %2)").arg(office, garage);
    };
    switch (kind) {
    case 付款人类别::固定车位:
        return QStringLiteral("SELECT r.[登记ID], s.[车位编号], r.[地址], r.[车主姓名], r.[牌照号], ") +
               garageName(QStringLiteral("r.[管理处]"), QStringLiteral("s.[车库编号]")) +
               QStringLiteral(
                   " FROM [车位申请登记表] r"
                   " JOIN [车位说明表] s ON s.[管理处] = r.[管理处] AND s.[车库编号] = r.[车库编号] AND s.[车位编号] = r.[车位编号]"
                   " WHERE s.[管理处] = ? AND s.[车库编号] IN (%1)"
                   " ORDER BY s.[管理处], s.[车库编号], LEN(s.[车位编号]), s.[车位编号], r.[登记ID]")
                   .arg(参数占位(garages));
    case 付款人类别::非固定车位:
        // NULL holds the place of the space number, so that 读取付款人 can read all kinds by the same
        // column positions.
        return QStringLiteral("SELECT r.[登记ID], NULL, r.[地址], r.[车主姓名], r.[牌照号], ") +
               garageName(QStringLiteral("r.[管理处]"), QStringLiteral("r.[车库编号]")) +
               QStringLiteral(
                   " FROM [车位申请登记表] r"
                   " WHERE r.[管理处] = ? AND r.[车库编号] IN (%1) AND r.[车位编号] IS NULL"
                   " ORDER BY r.[管理处], r.[车库编号], r.[登记ID]")
                   .arg(参数占位(garages));
    case 付款人类别::产权人:
        // The address is NULL for owners, and the last column is the garage's number where the
        // other kinds give its name.
        return QStringLiteral(
                   "SELECT p.[ID], s.[车位编号], NULL, p.[产权人], p.[车牌号], s.[车库编号]"
                   " FROM [车位产权] p"
                   " JOIN [车位说明表] s ON s.[ID] = p.[车位ID]"
                   " WHERE s.[管理处] = ? AND s.[车库编号] IN (%1)"
                   " ORDER BY s.[管理处], s.[车库编号], LEN(s.[车位编号]), s.[车位编号], p.[ID]")
                   .arg(参数占位(garages));
    }
    return {};
}
}  // namespace

QList<收费项目项> 报表收费项目()
{
    QList<收费项目项> items;
    for (const auto& r : 读取行(QStringLiteral("SELECT [DH], [XM] FROM [SETUPSFXM] WHERE [收费类别] = ? ORDER BY [DH]"),
                                {QStringLiteral("停车收费")}))
        items.append({取文本(r.value(0)), 取文本(r.value(1))});
    return items;
}

QStringList 收款方式()
{
    QStringList methods;
    for (const 收款方式项& m : 读取收款方式表()) methods << m.收款方式;
    return methods;
}

// 3 gives "?, ?, ?". 0 gives an empty text, hence the checks for empty lists in 排序项目 and 读取收款明细.
QString 参数占位(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

namespace {
// The conditions' fee items that the fee table holds, in the database's order of codes.
QStringList 排序项目(const QStringList& items)
{
    QStringList ordered;
    if (items.isEmpty()) return ordered;
    const 参数表 params(items.begin(), items.end());
    // Codes missing from the fee table drop out, so the result may be shorter than items, or
    // empty.
    for (const QSqlRecord& r :
         读取行(QStringLiteral("SELECT [DH] FROM [SETUPSFXM] WHERE [DH] IN (%1) ORDER BY [DH]").arg(参数占位(items.size())), params))
        ordered << 取文本(r.value(0));
    return ordered;
}

语句 月语句(const 收款情况条件& c, 付款人类别 kind, const QStringList& ordered)
{
    // The CASE stands in the SELECT list, ahead of the WHERE clause, so its codes are bound first
    // and the item codes occur twice. Three items, all in the fee table, and two garages make 3 +
    // 1 + 2 + 3 + 2 = 11 parameters.
    参数表 params(ordered.begin(), ordered.end());
    params << c.管理处;
    for (const QString& g : c.车库) params << g;
    for (const QString& i : c.项目) params << i;
    params << c.起年月 << c.止年月;
    return {付款人月SQL(kind, c.车库.size(), c.项目.size(), ordered.size(), c.要收款日), params};
}
}  // namespace

// Queries the item order by itself; 读取付款人 calls 月语句 directly because it also needs that list to
// decode the item's place.
语句 付款人月语句(const 收款情况条件& c, 付款人类别 kind) { return 月语句(c, kind, 排序项目(c.项目)); }

语句 付款人文本语句(const 收款情况条件& c, 付款人类别 kind)
{
    参数表 params{c.管理处};
    for (const QString& g : c.车库) params << g;
    return {付款人文本SQL(kind, c.车库.size()), params};
}


namespace {
// A stored date's day: the text "YYYY-MM-DD …" read directly (a local time built for each
// record would look the time zone up again and again); any other value as 取日期 reads it.
QDate 日期值(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
            // "2024-03-05 10:20:00" gives 2024, 3 and 5. Digits that form no valid date fall
            // through to 取日期.
            const QDate d(QStringView(s).mid(0, 4).toInt(), QStringView(s).mid(5, 2).toInt(), QStringView(s).mid(8, 2).toInt());
            if (d.isValid()) return d;
        }
    }
    return 取日期(v);
}
}  // namespace

void 读取付款人(const 收款情况条件& c, 付款人类别 kind, const std::function<void(const 付款人文本&, const QList<付款人月>&)>& add)
{
    // Filled anew for each call and so for one kind of payer only, which keeps equal IDs of
    // registrations and owners apart.
    QHash<qint64, QList<付款人月>> months;
    const QStringList items = 排序项目(c.项目);
    if (items.isEmpty()) return;  // no record can join a fee item
    {
        // The enclosing block ends this query before the one for the texts is opened.
        const 语句 s = 月语句(c, kind, items);
        逐行查询 q(s.sql, s.参数);
        QList<付款人月>* payer = nullptr;
        qint64 key = 0;
        while (q.下一行()) {
            const qint64 k = q.值(0).toLongLong();
            // The rows are ordered by payer, so one lookup per payer is enough. The pointer is
            // taken again at each change because inserting into the hash may move the lists.
            if (!payer || k != key) {
                key = k;
                payer = &months[k];
            }
            付款人月& m = payer->emplaceBack();
            m.年月 = 取文本(q.值(1));
            // A place outside the list gives an empty code instead of failing.
            m.项目代号 = items.value(q.值(2).toInt());
            m.应收 = 金额::从数据库(q.值(3));
            m.已收 = 金额::从数据库(q.值(4));
            const QVariant latest = q.值(5);
            if (c.要收款日) {
                // The last column is a date here and a count in the other branch, as 付款人月SQL was
                // told by the same flag; 最后收款日 stays unset without it.
                m.有收款 = !latest.isNull();
                m.最后收款日 = 日期值(latest);
            } else {
                m.有收款 = latest.toLongLong() > 0;
            }
        }
    }
    if (months.isEmpty()) return;
    const 语句 s = 付款人文本语句(c, kind);
    逐行查询 q(s.sql, s.参数);
    while (q.下一行()) {
        // Taken out when given: a payer that comes twice is given once.
        const auto found = months.find(q.值(0).toLongLong());
        // Passes over payers with no charge in the period, and the second appearance of one
        // already given.
        if (found == months.end()) continue;
        // Moved out first, because erase destroys the entry and ends the iterator.
        const QList<付款人月> payer = std::move(*found);
        months.erase(found);
        付款人文本 t;
        t.键 = q.值(0).toLongLong();
        t.车位编号 = 取文本(q.值(1));
        t.地址 = 取文本(q.值(2));
        t.使用人 = 取文本(q.值(3));
        t.车牌号 = 取文本(q.值(4));
        t.车库 = 取文本(q.值(5));
        add(t, payer);
    }
}

QString 收款情况行::收款标记(int slot, bool 显示日期) const
{
    // Slots count from 1, the array from 0.
    const 收款月格& m = 月[std::size_t(slot - 1)];
    if (!m.有收款) return {};
    // 收款日 is filled only when the conditions had 要收款日 set, so showing dates depends on that.
    if (m.已收 == m.应收) return 显示日期 ? 日期文本(m.收款日) : QStringLiteral("√");
    // Shows what is still open: 150 due and 100 collected give "√(50.00)".
    return QStringLiteral("√(") + 报表格式(m.应收 - m.已收, QStringLiteral("#0.00")) + QStringLiteral(")");
}

收款情况累计 统计收款情况(const 收款情况条件& c, int 首月, int 月数, const QHash<QString, QString>& 项目名称,
                           const std::function<void(收款情况行)>& add, const std::function<bool(付款人类别)>& 开始)
{
    // Element 0 holds the sums over all slots and element k those of slot k, so the array must
    // reach up to 月数.
    收款情况累计 total{};
    for (付款人类别 kind : {付款人类别::固定车位, 付款人类别::非固定车位, 付款人类别::产权人}) {
        // A false from 开始 ends the whole run: the kinds after it are skipped too, and the totals
        // so far are returned.
        if (开始 && !开始(kind)) break;
        读取付款人(c, kind, [&](const 付款人文本& payer, const QList<付款人月>& months) {
            收款情况行 row;
            // months is never empty, since a payer enters the hash only together with a month. The
            // months are in order, so the row is named after the smallest item of the earliest
            // one.
            row.车库及项目 = payer.车库 + QStringLiteral("【") + 项目名称.value(months.first().项目代号) + QStringLiteral("】");
            row.车位号 = kind == 付款人类别::非固定车位 ? QStringLiteral("非固定车位[") + QString::number(payer.键) + ']' : payer.车位编号;
            row.地址 = payer.地址;
            row.使用人 = payer.使用人;
            row.车牌号 = payer.车牌号;
            for (const 付款人月& m : months) {
                // With 首月 4, "202405" gives 5 - 3 = slot 2. The year is not looked at, so the same
                // month of two years would fall into one slot.
                const int k = QStringView(m.年月).right(2).toInt() - (首月 - 1);
                if (k < 1 || k > 月数) continue;
                收款月格& month = row.月[std::size_t(k - 1)];
                // A payer counts once per slot. In element 0 it counts once for each of its
                // charged slots, so three charged months add 3 there.
                if (!month.有应收) {
                    month.有应收 = true;
                    ++total[std::size_t(k)].应收户数;
                    ++total[0].应收户数;
                }
                month.应收 += m.应收;
                row.合计应收 += m.应收;
                total[std::size_t(k)].应收 += m.应收;
                total[0].应收 += m.应收;
                if (!m.有收款) continue;
                if (!month.有收款) {
                    month.有收款 = true;
                    ++total[std::size_t(k)].收款户数;
                    ++total[0].收款户数;
                }
                month.已收 += m.已收;
                // An unset QDate sorts before every valid one, so the first real date replaces it.
                month.收款日 = std::max(month.收款日, m.最后收款日);
                row.有收款 = true;
                row.合计已收 += m.已收;
                total[std::size_t(k)].已收 += m.已收;
                total[0].已收 += m.已收;
            }
            add(std::move(row));
        });
    }
    return total;
}

namespace {
QString 明细语句(bool fixed, const 收款明细条件& c)
{
    // One expression serves SELECT, GROUP BY and ORDER BY, which have to agree for the grouping by
    // day.
    const QString day = 引擎().年月日(QStringLiteral("w.[ZJ_SKRQ]"));
    const QString filter = QStringLiteral(" AND w.[ZJ_LX] IN (%1) AND w.[收款方式] IN (%2) AND w.[ZJ_SKRQ] >= ? AND w.[ZJ_SKRQ] < ?")
                               .arg(参数占位(c.项目.size()), 参数占位(c.方式.size()));
    // The charges paid on one day for one item form one line: January to March 2024 reads
    // "202401-202403" with their sum.
    const QString sums = QStringLiteral(", f.[XM], CONCAT(MIN(w.[ZJ_CNY]), '-', MAX(w.[ZJ_CNY])), SUM(w.[ZJ_JE]), ") + day;
    if (fixed) {
        QString order;
        switch (c.排序) {
        case 收款明细条件::按车位编号: order = QStringLiteral("g.[车库名], r.[车位编号], LEN(r.[车位编号]), ") + day; break;
        case 收款明细条件::按收款日期: order = QStringLiteral("g.[车库名], ") + day; break;
        default: order = QStringLiteral("g.[车库名], r.[车位编号], LEN(r.[车位编号])"); break;
        }
        return QStringLiteral("SELECT g.[车库名], s.[车位名称], r.[车位编号], r.[地址], r.[车主姓名], r.[牌照号]") + sums +
               QStringLiteral(
                   " FROM [车位申请登记表] r"
                   " JOIN [WYZJ] w ON w.[DJ_ID] = r.[登记ID]"
                   " JOIN [车位说明表] s ON s.[管理处] = r.[管理处] AND s.[车库编号] = r.[车库编号] AND s.[车位编号] = r.[车位编号]"
                   " JOIN [SETUPSFXM] f ON f.[DH] = w.[ZJ_LX]"
                   " JOIN [设置管理处] o ON o.[GYD_DH] = s.[管理处]"
                   " JOIN [车库名] g ON g.[管理处] = r.[管理处] AND g.[车库编号] = s.[车库编号]"
                   " WHERE s.[管理处] = ? AND s.[车库编号] IN (%1)").arg(参数占位(c.车库.size())) + filter +
               QStringLiteral(" GROUP BY g.[车库名], s.[车位名称], r.[车位编号], r.[地址], r.[车主姓名], r.[牌照号], f.[XM], ") + day +
               QStringLiteral(" ORDER BY ") + order;
    }
    QString order;
    switch (c.排序) {
    case 收款明细条件::按车位编号: order = QStringLiteral("g.[车库名], r.[登记ID], ") + day; break;
    case 收款明细条件::按收款日期: order = QStringLiteral("g.[车库名], ") + day; break;
    default: order = QStringLiteral("g.[车库名], r.[登记ID]"); break;
    }
    // The empty text and the 登记ID stand where the other statement has the space's name and number,
    // so one loop reads both results.
    return QStringLiteral("SELECT g.[车库名], '', r.[登记ID], r.[地址], r.[车主姓名], r.[牌照号]") + sums +
           QStringLiteral(
               " FROM [车位申请登记表] r"
               " JOIN [WYZJ] w ON w.[DJ_ID] = r.[登记ID]"
               " JOIN [SETUPSFXM] f ON f.[DH] = w.[ZJ_LX]"
               " JOIN [设置管理处] o ON o.[GYD_DH] = r.[管理处]"
               " JOIN [车库名] g ON g.[管理处] = r.[管理处] AND g.[车库编号] = r.[车库编号]"
               " WHERE r.[管理处] = ? AND r.[车库编号] IN (%1) AND r.[车位编号] IS NULL").arg(参数占位(c.车库.size())) + filter +
           QStringLiteral(" GROUP BY g.[车库名], r.[登记ID], r.[地址], r.[车主姓名], r.[牌照号], f.[XM], ") + day +
           QStringLiteral(" ORDER BY ") + order;
}
}  // namespace

void 读取收款明细(const 收款明细条件& c, const std::function<void(收款明细行)>& add)
{
    // Without a garage, an item or a method nothing can match, and an IN list would have no
    // placeholder.
    if (c.方式.isEmpty() || c.车库.isEmpty() || c.项目.isEmpty()) return;
    参数表 params{c.管理处};
    for (const QString& g : c.车库) params << g;
    for (const QString& i : c.项目) params << i;
    for (const QString& m : c.方式) params << m;
    // The end is exclusive and one day later: for 31 March the limit is 1 April, so a collection
    // on the 31st at 15:00 still counts.
    params << c.起日 << c.止日.addDays(1);
    for (bool fixed : {true, false}) {
        // Both statements take office, garages, items, methods and days in the same order, so one
        // parameter list serves them both.
        逐行查询 q(明细语句(fixed, c), params);
        while (q.下一行()) {
            收款明细行 r;
            r.车库名 = 取文本(q.值(0));
            r.车位名称 = 取文本(q.值(1));
            r.车位编号 = fixed ? 取文本(q.值(2)) : QStringLiteral("非固定车位[") + 取文本(q.值(2)) + ']';
            r.地址 = 取文本(q.值(3));
            r.车主姓名 = 取文本(q.值(4));
            r.牌照号 = 取文本(q.值(5));
            r.项目 = 取文本(q.值(6));
            r.年月范围 = 取文本(q.值(7));
            r.金额值 = 金额::从数据库(q.值(8));
            // The day arrives as text such as "20240331"; text of another shape gives an invalid
            // date.
            r.收款日期 = QDate::fromString(取文本(q.值(9)), QStringLiteral("yyyyMMdd"));
            add(std::move(r));
        }
    }
}
