/*
 * Reads and edits approval routes and their steps through SQL with bound parameters; a step is
 * tied to its route by [编号], not by the route's ID. Each read turns records into structs by column
 * position, so the order of a SELECT list and the r.value(n) indexes must change together. Edits
 * that must hit an existing row pass their result to 须有改动, and edits of several statements run
 * inside 事务 or 写事务 so that they take effect together. The last two functions read departments and
 * position holders and write nothing.
 */
#include "discount/RouteRows.h"

#include "common/Numbering.h"
#include "common/Change.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "common/Engine.h"

#include <QSqlRecord>

namespace {
const QString 无人 = QStringLiteral("岗位无人");

// Keeps NULL apart from zero: a NULL bound means that no limit is stored, while a stored 0 comes
// back as a real amount.
std::optional<金额> 百分数(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return 金额::从数据库(v);
}

QString 姓名或无人(const QVariant& v) { return v.isNull() ? 无人 : 取文本(v); }

// Called inside the write transaction of 新增审批路径 and read through 加锁读, so that the check and the
// INSERT relying on it form one unit.
bool 编号已有(const QString& 编号)
{
    return 读取首行(QStringLiteral("SELECT [ID] FROM %1 WHERE [编号] = ?").arg(引擎().加锁读(QStringLiteral("[停车费优惠签报审批路径设置]"))),
                    {编号})
        .has_value();
}
}  // namespace

QList<审批路径项> 读取审批路径()
{
    QList<审批路径项> out;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [ID], [编号], [名称] FROM [停车费优惠签报审批路径设置] ORDER BY [编号]")))
        out << 审批路径项{r.value(0).toLongLong(), 取文本(r.value(1)), 取文本(r.value(2))};
    return out;
}

std::optional<审批路径> 读取审批路径(qint64 ID)
{
    const auto r = 读取首行(QStringLiteral("SELECT [ID], [编号], [名称], [大于], [小于] FROM [停车费优惠签报审批路径设置] WHERE [ID] = ?"), {ID});
    if (!r) return std::nullopt;
    return 审批路径{r->value(0).toLongLong(), 取文本(r->value(1)), 取文本(r->value(2)), 百分数(r->value(3)), 百分数(r->value(4))};
}

std::optional<审批路径项> 新增审批路径(const std::optional<QString>& 编号, const QString& 名称, 金额 大于, 金额 小于)
{
    std::optional<审批路径项> added;
    写事务([&] {
        QString number;
        qint64 serial = 0;
        if (编号) {
            // This return leaves only the lambda: nothing is inserted, added stays empty and the
            // caller gets nullopt for the duplicate number.
            if (编号已有(*编号)) return;
            number = *编号;
        } else {
            // Eight is the minimum width, padded with zeros: serial 37 gives "CQ-00000037".
            const 流水编号 next = 下一流水编号({QStringLiteral("[停车费优惠签报审批路径设置]"), QStringLiteral("[编号]"), {}, {}},
                                              [](qint64 n) { return QStringLiteral("CQ-%1").arg(n, 8, 10, QLatin1Char('0')); });
            serial = next.流水号;
            number = next.编号;
        }
        // [流水号] holds the serial of a generated number; a number given by the caller is stored
        // with serial 0.
        const qint64 id = 插入取标识(QStringLiteral("INSERT INTO [停车费优惠签报审批路径设置] ([编号], [名称], [大于], [小于], [流水号]) "
                                                   "VALUES (?, ?, ?, ?, ?)"),
                                    {number, 名称, 大于.参数(), 小于.参数(), serial});
        added = 审批路径项{id, number, 名称};
    });
    return added;
}

void 修改审批路径(qint64 ID, const QString& 名称, 金额 大于, 金额 小于)
{
    // [编号] is left alone on purpose: the steps refer to it, and changing it here would cut them
    // off from their route.
    须有改动(执行(QStringLiteral("UPDATE [停车费优惠签报审批路径设置] SET [名称] = ?, [大于] = ?, [小于] = ? WHERE [ID] = ?"),
                  {名称, 大于.参数(), 小于.参数(), ID}));
}

void 删除审批路径(qint64 ID, const QString& 编号)
{
    事务([&] {
        // A route may have no steps, so this count goes unchecked; the route's own row must still
        // exist.
        执行(QStringLiteral("DELETE FROM [停车费优惠签报审批路径设置详细] WHERE [编号] = ?"), {编号});
        须有改动(执行(QStringLiteral("DELETE FROM [停车费优惠签报审批路径设置] WHERE [ID] = ?"), {ID}));
    });
}

QList<审批环节行> 读取审批环节(const QString& 路径编号)
{
    QList<审批环节行> out;
    // The inner joins drop a step whose position or department is missing, while the LEFT JOIN
    // keeps one whose position has no employee and gives it a NULL name. Steps sharing a 序 come in
    // ID order.
    for (const QSqlRecord& r :
         读取行(QStringLiteral("SELECT s.[ID], s.[序], s.[部门], d.[职能部门名称], s.[岗位], p.[岗位名称], e.[姓名] "
                               "FROM [停车费优惠签报审批路径设置详细] s "
                               "JOIN [岗位信息new] p ON s.[岗位] = p.[岗位代号] "
                               "JOIN [职能部门new] d ON s.[部门] = d.[职能部门编号] "
                               "LEFT JOIN [员工档案] e ON p.[工号] = e.[工号] "
                               "WHERE s.[编号] = ? ORDER BY s.[序], s.[ID]"),
                {路径编号})) {
        审批环节行 step;
        step.ID = r.value(0).toLongLong();
        step.序 = r.value(1).toInt();
        step.部门 = 取文本(r.value(2));
        step.部门文本 = step.部门 + ' ' + 取文本(r.value(3));
        step.岗位 = 取文本(r.value(4));
        step.岗位文本 = step.岗位 + ' ' + 取文本(r.value(5));
        step.审批人 = 姓名或无人(r.value(6));
        out << step;
    }
    return out;
}

qint64 新增审批环节(const QString& 路径编号, int 序, const QString& 部门, const QString& 岗位)
{
    // Stores 序 as given and shifts no other step, so the caller must pass a free place.
    return 插入取标识(QStringLiteral("INSERT INTO [停车费优惠签报审批路径设置详细] ([编号], [序], [部门], [岗位]) VALUES (?, ?, ?, ?)"),
                      {路径编号, 序, 部门, 岗位});
}

void 修改审批环节(qint64 ID, const QString& 部门, const QString& 岗位)
{
    须有改动(执行(QStringLiteral("UPDATE [停车费优惠签报审批路径设置详细] SET [部门] = ?, [岗位] = ? WHERE [ID] = ?"), {部门, 岗位, ID}));
}

void 删除审批环节(qint64 ID, const QList<qint64>& 下方环节)
{
    事务([&] {
        须有改动(执行(QStringLiteral("DELETE FROM [停车费优惠签报审批路径设置详细] WHERE [ID] = ?"), {ID}));
        // Closes the gap: with steps at 1, 2, 3, 4, deleting the one at 2 and passing the other
        // two moves 3 to 2 and 4 to 3. The caller's list alone decides which steps move.
        for (qint64 below : 下方环节)
            须有改动(执行(QStringLiteral("UPDATE [停车费优惠签报审批路径设置详细] SET [序] = [序] - 1 WHERE [ID] = ?"), {below}));
    });
}

void 对调审批环节(qint64 上移, qint64 下移)
{
    // A true swap only for neighbours: 上移 at 3 goes to 2 and 下移 at 2 goes to 3. Between the two
    // statements both hold the same 序.
    事务([&] {
        须有改动(执行(QStringLiteral("UPDATE [停车费优惠签报审批路径设置详细] SET [序] = [序] - 1 WHERE [ID] = ?"), {上移}));
        须有改动(执行(QStringLiteral("UPDATE [停车费优惠签报审批路径设置详细] SET [序] = [序] + 1 WHERE [ID] = ?"), {下移}));
    });
}

QList<部门节点记录> 读取部门节点()
{
    QList<部门节点记录> out;
    // The inner query finds each department's latest [起始日期], and joining back on it picks the
    // parent valid from then. The LEFT JOIN keeps departments that have no parent row.
    for (const QSqlRecord& r :
         读取行(QStringLiteral("SELECT d.[职能部门编号], d.[职能部门名称], p.[上级部门编号] FROM [职能部门new] d "
                               "LEFT JOIN (SELECT u.[职能部门编号], u.[上级部门编号] FROM [上级部门new] u "
                               "JOIN (SELECT [职能部门编号], MAX([起始日期]) AS [最近] FROM [上级部门new] GROUP BY [职能部门编号]) m "
                               "ON m.[职能部门编号] = u.[职能部门编号] AND m.[最近] = u.[起始日期]) p "
                               "ON p.[职能部门编号] = d.[职能部门编号] "
                               "WHERE d.[终止日期] IS NULL "
                               "ORDER BY d.[显示协调位置], d.[职能部门编号], p.[上级部门编号]")))
        out << 部门节点记录{取文本(r.value(0)), 取文本(r.value(1)), 取文本(r.value(2))};
    return out;
}

QList<在岗人员项> 读取在岗人员(const QString& 部门编号)
{
    QList<在岗人员项> out;
    // Sorting by length first puts code "9" before "10", which plain text order would reverse. A
    // position nobody holds now is left out by the inner join on [岗位员工new].
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT p.[岗位代号], p.[岗位名称], e.[姓名] FROM [岗位信息new] p "
                                                     "JOIN [岗位员工new] a ON a.[岗位代号] = p.[岗位代号] AND a.[离岗日期] IS NULL "
                                                     "JOIN [员工档案] e ON a.[员工代号] = e.[工号] "
                                                     "WHERE p.[职能部门代号] = ? AND p.[终止日期] IS NULL "
                                                     "ORDER BY LEN(p.[岗位代号]), p.[岗位代号], a.[员工代号]"),
                                      {部门编号}))
        out << 在岗人员项{取文本(r.value(0)), 取文本(r.value(1)), 姓名或无人(r.value(2))};
    return out;
}
