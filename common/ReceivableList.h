#pragma once
// One receivable (a WYZJ row) as the lists of the space, registration, settlement and cashier
// windows show it, and the one query that reads a payer's receivables.
#include "common/Money.h"
#include "common/Receivables.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class 逐行查询;

struct 应收记录 {
    qint64 ZJ_ID = 0;
    QString 项目代号;              // ZJ_LX
    QString 项目名称;              // XM; empty for an item no longer in SETUPSFXM
    QString 对应科目;              // the item's account; empty when NULL or without an item
    QString 年月;                  // ZJ_CNY
    std::optional<金额> 应收金额;  // ZJ_JE; none when NULL
    QDate 收款日期;                // ZJ_SKRQ; invalid when not collected
    QDate 结账日期;                // ZJ_Jzrq; invalid when not settled
    QString 收款人;
    QString 退款凭证编号;          // the refund voucher the row is on; empty when none
    QDate 退款日期;                // ZJ_TKRQ; invalid when not refunded

    bool 已收款() const { return 收款日期.isValid(); }
    bool 已结账() const { return 结账日期.isValid(); }
    // Refunded by a settlement: on a refund voucher or with its refund date.
    bool 已退款() const { return 退款日期.isValid() || !退款凭证编号.isEmpty(); }
    // The item's name, or its code when the item has no name.
    QString 项目文本() const { return 项目名称.isEmpty() ? 项目代号 : 项目名称; }
    // The amount as lists show it ("0.00"); empty when NULL.
    QString 金额文本() const { return 应收金额 ? 应收金额->格式化() : QString(); }
};
Q_DECLARE_TYPEINFO(应收记录, Q_RELOCATABLE_TYPE);

// Which of a payer's receivables are read.
enum class 应收范围 {
    全部,
    当前收费项目,  // only items of the registration's current fee rows (终止日期 NULL)
    在用停车项目,  // only items of 收费类别 停车收费 still in force
    登记收费项目,  // only items the registration has a fee row for, ended or not
};
enum class 应收顺序 {
    项目年月,
    年月项目,
    项目年月金额,  // item, month, then amount
};
// Whether a receivable of an item no longer in SETUPSFXM is read.
enum class 应收项目 { 含已删项目, 仅现有项目 };

// The columns every receivable query selects first, in this order (w the WYZJ row, x its SETUPSFXM
// item), and the record read from them.
inline QString 应收选取列()
{
    return QStringLiteral("w.[ZJ_ID], w.[ZJ_LX], x.[XM], w.[ZJ_CNY], w.[ZJ_JE], w.[ZJ_SKRQ], w.[ZJ_Jzrq], w.[收款人], x.[对应科目], "
                          "w.[退款凭证编号], w.[ZJ_TKRQ]");
}
// The receivable of the query's current row.
应收记录 读应收记录(const 逐行查询& q);

// The receivables of a registration (DJ_ID) or a holder period (CW_ID), paid, unpaid and settled
// alike; within equal keys in the order they were written. Throws 数据库错误.
QList<应收记录> 读取应收(付款人类型 类型, qint64 付款人ID, 应收范围 范围, 应收顺序 顺序,
                       应收项目 项目 = 应收项目::含已删项目);
