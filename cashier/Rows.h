#pragma once
// The records the cashier window shows and keeps, one type per list, and the queries that read
// them: the registrations of its tree, a registration's receivables with their selection marks,
// and the payment methods.
#include "common/Money.h"
#include "common/ReceivableList.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

// ---- the tree and the registration grid ----

// One active registration of the tree, every text as stored (NULL read as empty).
struct 登记信息记录 {
    qint64 登记ID = 0;
    QString 管理处;
    QString 车库编号;
    QString 车位编号;
    QString 车型;
    QString 停车证编号;
    QString 牌照号;
    QString 车主姓名;
    QString 联系人;
    QString 联系电话;
    QString 身份证;
    QString 地址;
    QString 登记日期;  // the short date form
    QString 备注;
    QString ZH_ID;
    QString 客户编号;
    QString ZL_ID;

    // "车位编号 【牌照号】  车主姓名", as the tree shows it.
    QString 节点文本() const;
    // "车主姓名【牌照号】", the payer the collection panel is prefilled with.
    QString 付款人文本() const;
};

// The record of a registration row (车位申请登记表, every column).
登记信息记录 登记信息(const QSqlRecord& row);

// Row 1 of the registration grid: the registration with the office and garage texts it was
// shown under.
struct 登记行 {
    登记信息记录 登记;
    QString 项目;  // the office item's text
    QString 车库;  // the garage node's text
};

// ---- the receivables grid ----

// A receivable's mark in the grid, its only selection state.
enum class 应收标记 {
    未选,  // unpaid, not selected
    已选,  // unpaid, selected for collection
    已收,  // paid: never selected
};

struct 应收行 {
    应收记录 应收;
    QString 楼盘;  // the three texts the list was asked for
    QString 车库;
    QString 车位;
    应收标记 标记 = 应收标记::未选;

    bool 已选() const { return 标记 == 应收标记::已选; }
    // The amount as the grid's 金额 column shows it: two decimals, zero when NULL.
    金额 显示金额() const;
};

// A registration's receivables as the cashier lists them: the rows of its last paid month
// (the largest ZJ_CNY of a paid row), then every row that is unpaid or of the current month or
// later, by month. A row that both take is listed once, in its place by month.
QList<应收记录> 收费应收(const QList<应收记录>& all, const QString& 本月);
// The same read from the database. Throws 数据库错误.
QList<应收记录> 读取收费应收(qint64 登记ID, const QString& 本月);

// ---- payment methods ----

struct 收款方式项 {
    qint64 ID = 0;
    QString 收款方式;
};

// Every row of 收款方式列表 in the order the database returns them. Throws 数据库错误.
QList<收款方式项> 读取收款方式表();
