#pragma once
// What the approval window lists and writes: the requests waiting for a position, those it has
// decided, and a decision with the next step of the request's route. Every function throws
// 数据库错误.
#include "discount/RequestRows.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// An office of the approval window's lists, the node its requests hang under.
struct 审批管理处项 {
    QString 代号;
    QString 名称;
    QString 节点文本() const { return 代号 + ' ' + 名称; }
};

// A request waiting for the position: its open approval row.
struct 待审批项 {
    qint64 ID = 0;  // the approval row
    int 序 = 0;
    QString 管理处;
    签报节点项 签报;
};

// A request the position has decided: its latest decision there.
struct 已审批项 {
    qint64 ID = 0;
    int 序 = 0;
    QString 管理处;
    签报节点项 签报;
    QString 审批意见;
};

// The offices with a request waiting for the position, by code; and those requests, by number.
// An empty position has none.
QList<审批管理处项> 读取待审批管理处(const QString& 岗位);
QList<待审批项> 读取待审批(const QString& 岗位);

// The filters of the decided list; a date range with a missing end lists nothing. Days compare
// whole: both ends are included.
struct 已审批条件 {
    struct 日期范围 {
        std::optional<QDate> 起, 止;
    };
    std::optional<日期范围> 开始日期;  // the request's 调整时间
    std::optional<QString> 车牌号;     // exact
    std::optional<日期范围> 审批日期;  // the decision's 审批时间
};
// The offices and the requests the position has decided (approved or rejected) under the filters,
// one per request with the opinion of the position's latest decision; by code and number.
QList<审批管理处项> 读取已审批管理处(const QString& 岗位, const 已审批条件& 条件);
QList<已审批项> 读取已审批(const QString& 岗位, const 已审批条件& 条件);

// The route step of the request copied at submission with the smallest 序 above 序; none after the
// last.
std::optional<审批路径步骤> 下一审批步骤(const QString& 编号, int 序);

// A decision on an open approval row by a login holding the position.
struct 审批决定 {
    qint64 ID = 0;      // the approval row
    bool 同意 = true;
    QString 意见;
    QString 审批人;     // the login's name
    QString 工号;       // the login
    QString 岗位;       // the login's position
    QDateTime 时间;
};
// Records the decision in one write transaction: the row only while it is open, addressed to the
// position, its request still in approval and the login still holding the position; then the next
// step's row (from the request's route copy, above the row's stored 序) or the request's final
// approval, or the request's rejection. False when a check failed: nothing written.
bool 记录审批决定(const 审批决定& 决定);
