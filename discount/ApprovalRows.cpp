/*
 * Reads the waiting and decided approval slips of one position and records its decisions. A slip
 * is waiting while its 审批时间 is null, so writing a decision moves it from one pair of lists to the
 * other. The decided lists share the filters built by 条件语句, and each reader returns an empty list
 * for an empty position without asking the database. 记录审批决定 also advances the request in the same
 * transaction, to its next step or to its end.
 */
#include "discount/ApprovalRows.h"

#include "common/Db.h"

#include <QHash>

namespace {
// The aliases a, s and g are used by the query texts below, and the closing blank keeps the joined
// pieces apart.
const QString 来源 = QStringLiteral("FROM [停车费优惠签报审批单] a JOIN [停车费优惠签报记录] s ON s.[编号] = a.[编号] ");
const QString 管理处连接 = QStringLiteral("JOIN [设置管理处] g ON s.[管理处] = g.[GYD_DH] ");

签报节点项 节点(const QSqlRecord& r)
{
    // Fields are read by name, so a query whose rows come here must select these four columns.
    return {取文本(r.value("编号")), 签报状态::审批中, 取文本(r.value("车位")), 取文本(r.value("登记人")), 取文本(r.value("车牌号"))};
}

QList<审批管理处项> 管理处行(const QString& sql, const 参数表& 参数)
{
    QList<审批管理处项> out;
    for (const QSqlRecord& r : 读取行(sql, 参数)) out.append({取文本(r.value(0)), 取文本(r.value(1))});
    return out;
}

// The filters as SQL with their values; false when a checked date range misses an end.
bool 条件语句(const 已审批条件& c, QString& sql, 参数表& 参数)
{
    // Adds condition and values together, keeping placeholders and values in step; an unchecked
    // range adds nothing and passes.
    const auto range = [&](const std::optional<已审批条件::日期范围>& d, const char* column) {
        if (!d) return true;
        if (!d->起 || !d->止) return false;
        // Whole days: from the first day's start up to the start of the day after the last.
        sql += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(QString::fromUtf8(column));
        // 1 to 3 May becomes >= 1 May and < 4 May, so a time late on 3 May still counts.
        参数 << *d->起 << d->止->addDays(1);
        return true;
    };
    if (!range(c.开始日期, "s.[调整时间]")) return false;
    if (c.车牌号) {
        sql += QStringLiteral(" AND s.[车牌号] = ?");
        参数 << *c.车牌号;
    }
    return range(c.审批日期, "a.[审批时间]");
}
}  // namespace

QList<审批管理处项> 读取待审批管理处(const QString& 岗位)
{
    if (岗位.isEmpty()) return {};
    return 管理处行(QStringLiteral("SELECT DISTINCT s.[管理处], g.[GYD_Name] ") + 来源 + 管理处连接 +
                        QStringLiteral("WHERE a.[审批时间] IS NULL AND a.[岗位] = ? ORDER BY s.[管理处]"),
                    {岗位});
}

QList<待审批项> 读取待审批(const QString& 岗位)
{
    if (岗位.isEmpty()) return {};
    QList<待审批项> out;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT s.[管理处], s.[编号], s.[车位], s.[车牌号], s.[登记人], a.[ID], a.[序] ") + 来源 +
                                          QStringLiteral("WHERE a.[审批时间] IS NULL AND a.[岗位] = ? ORDER BY s.[编号], a.[ID]"),
                                      {岗位}))
        out.append({r.value("ID").toLongLong(), r.value("序").toInt(), 取文本(r.value("管理处")), 节点(r)});
    return out;
}

QList<审批管理处项> 读取已审批管理处(const QString& 岗位, const 已审批条件& 条件)
{
    QString where;
    // The position comes first because its placeholder stands ahead of the appended filters.
    参数表 values{岗位};
    if (岗位.isEmpty() || !条件语句(条件, where, values)) return {};
    return 管理处行(QStringLiteral("SELECT DISTINCT s.[管理处], g.[GYD_Name] ") + 来源 + 管理处连接 +
                        QStringLiteral("WHERE a.[审批时间] IS NOT NULL AND a.[岗位] = ?") + where + QStringLiteral(" ORDER BY s.[管理处]"),
                    values);
}

QList<已审批项> 读取已审批(const QString& 岗位, const 已审批条件& 条件)
{
    QString where;
    参数表 values{岗位};
    if (岗位.isEmpty() || !条件语句(条件, where, values)) return {};
    QList<已审批项> out;
    // Where each request stands in out, by its number.
    QHash<QString, qsizetype> at;
    // Ordered by the decision, so that the latest decision of a request comes last and stays.
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT s.[管理处], s.[编号], s.[车位], s.[车牌号], s.[登记人], a.[ID], a.[序], a.[审批意见] ") +
                                          来源 + QStringLiteral("WHERE a.[审批时间] IS NOT NULL AND a.[岗位] = ?") + where +
                                          QStringLiteral(" ORDER BY s.[编号], a.[审批时间], a.[ID]"),
                                      values)) {
        已审批项 item{r.value("ID").toLongLong(), r.value("序").toInt(), 取文本(r.value("管理处")), 节点(r), 取文本(r.value("审批意见"))};
        const auto it = at.constFind(item.签报.编号);
        if (it != at.constEnd()) {
            // Replaces in place: a position that decided steps 1 and 3 of a request shows one
            // entry, that of the later decision, and the order by 编号 holds.
            out[*it] = item;
        } else {
            at.insert(item.签报.编号, out.size());
            out.append(item);
        }
    }
    return out;
}

std::optional<审批路径步骤> 下一审批步骤(const QString& 编号, int 序)
{
    // Takes the nearest higher 序, so gaps do no harm: with steps 1, 2 and 4, step 2 is followed by
    // 4.
    const auto r = 读取首行(QStringLiteral("SELECT [序], [部门], [岗位] FROM [停车费优惠签报审批路径] WHERE [编号] = ? AND [序] > ? ORDER BY [序], [ID]"),
                            {编号, 序});
    if (!r) return std::nullopt;
    return 审批路径步骤{qint16(r->value(0).toInt()), 取文本(r->value(1)), 取文本(r->value(2))};
}

bool 记录审批决定(const 审批决定& d)
{
    struct 不写 {};
    try {
        写事务([&] {
            // The conditions are tested by the update itself: the slip is undecided and belongs to
            // this position, its request is submitted, open and not voided, and 工号 is employed and
            // holds the position. A slip decided meanwhile changes 0 rows.
            const int changed = 执行(
                QStringLiteral(
                    "UPDATE [停车费优惠签报审批单] SET [审批意见] = ?, [审批时间] = ?, [审批结果] = ?, [审批人] = ? "
                    "WHERE [ID] = ? AND [岗位] = ? AND [审批时间] IS NULL "
                    "AND EXISTS (SELECT 1 FROM [停车费优惠签报记录] s WHERE s.[编号] = [停车费优惠签报审批单].[编号] "
                    "AND s.[提交时间] IS NOT NULL AND s.[审批时间] IS NULL AND s.[作废日期] IS NULL) "
                    "AND EXISTS (SELECT 1 FROM [岗位员工new] p JOIN [员工档案] e ON p.[员工代号] = e.[工号] "
                    "WHERE e.[工号] = ? AND e.[离职日期] IS NULL AND p.[岗位代号] = ? AND p.[离岗日期] IS NULL)"),
                {d.意见, d.时间, d.同意 ? 1 : 0, d.审批人, d.ID, d.岗位, d.工号, d.岗位});
            if (changed != 1) throw 不写{};
            const auto row = 读取首行(QStringLiteral("SELECT [编号], [序] FROM [停车费优惠签报审批单] WHERE [ID] = ?"), {d.ID});
            const QString 编号 = 取文本(row->value(0));
            // A refusal looks for no further step and so closes the request at once.
            const std::optional<审批路径步骤> next = d.同意 ? 下一审批步骤(编号, row->value(1).toInt()) : std::nullopt;
            if (next) {
                // The request's own 审批时间 stays null while steps remain, as the update above
                // demands for the next decision.
                送审(编号, *next);
            } else if (执行(QStringLiteral("UPDATE [停车费优惠签报记录] SET [审批时间] = ?, [审批通过] = ? "
                                           "WHERE [编号] = ? AND [审批时间] IS NULL AND [作废日期] IS NULL"),
                            {d.时间, d.同意 ? 1 : 0, 编号}) != 1) {
                // Leaves the transaction so that the slip is not decided for a request that could
                // not be closed.
                throw 不写{};
            }
        });
    } catch (const 不写&) {
        return false;
    }
    return true;
}
