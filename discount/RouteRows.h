#pragma once
// The approval routes of discount requests and their steps, with the queries that read and
// write them; the department tree's records and a department's position holders. Every function
// throws 数据库错误 (记录已变 when a row to change is gone).
#include "common/Money.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// ---- routes ----

// The number box's text that asks for a generated number.
inline const QString 自动编号文本 = QStringLiteral("<保存时自动生成>");

// A route as the route list shows it.
struct 审批路径项 {
    qint64 ID = 0;
    QString 编号;
    QString 名称;
    QString 显示文本() const { return 编号 + ' ' + 名称; }
};

// A route with its band of discount percentages (kept in the fixed-point type).
struct 审批路径 {
    qint64 ID = 0;
    QString 编号;
    QString 名称;
    std::optional<金额> 大于;  // none when NULL
    std::optional<金额> 小于;
};

// Every route, ordered by 编号.
QList<审批路径项> 读取审批路径();
// The route with this ID; nothing when it is gone.
std::optional<审批路径> 读取审批路径(qint64 ID);

// Adds a route in one write transaction: with no number a generated one ("CQ-" and the next free
// eight-digit serial), else the number given. Nothing when the number given exists.
std::optional<审批路径项> 新增审批路径(const std::optional<QString>& 编号, const QString& 名称, 金额 大于, 金额 小于);
void 修改审批路径(qint64 ID, const QString& 名称, 金额 大于, 金额 小于);
// The route and every step of its number, in one transaction.
void 删除审批路径(qint64 ID, const QString& 编号);

// ---- steps ----

struct 审批环节行 {
    qint64 ID = 0;
    int 序 = 0;
    QString 部门;      // department code
    QString 部门文本;  // what the grid shows: code, a blank and name (after a save: the box as typed)
    QString 岗位;      // position code
    QString 岗位文本;
    QString 审批人;    // the holder's name, or "岗位无人"
    // The position box's text for this step: position, then the holder in square brackets.
    QString 岗位框文本() const { return 岗位文本 + '[' + 审批人 + ']'; }
};

// The steps of the route with this number whose department and position exist, ordered by 序.
QList<审批环节行> 读取审批环节(const QString& 路径编号);
qint64 新增审批环节(const QString& 路径编号, int 序, const QString& 部门, const QString& 岗位);
void 修改审批环节(qint64 ID, const QString& 部门, const QString& 岗位);
// Deletes the step and moves each of the steps below it one place up, in one transaction.
void 删除审批环节(qint64 ID, const QList<qint64>& 下方环节);
// The first step goes one place up, the second one place down, in one transaction.
void 对调审批环节(qint64 上移, qint64 下移);

// ---- departments and positions ----

struct 部门节点记录 {
    QString 职能部门编号;
    QString 职能部门名称;
    QString 上级部门编号;  // empty: no current parent
    QString 显示文本() const { return 职能部门编号 + ' ' + 职能部门名称; }
};

// The departments in service in their display order, each with its current parent: a department
// with two parent rows on its latest date comes twice, one for each.
QList<部门节点记录> 读取部门节点();

struct 在岗人员项 {
    QString 岗位代号;
    QString 岗位名称;
    QString 姓名;  // "岗位无人" when the holder has no name
    QString 显示文本() const { return 岗位代号 + ' ' + 岗位名称 + '[' + 姓名 + ']'; }
};
Q_DECLARE_METATYPE(在岗人员项)

// The current positions of the department, one item for each current holder.
QList<在岗人员项> 读取在岗人员(const QString& 部门编号);
