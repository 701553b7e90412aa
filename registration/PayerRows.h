#pragma once
// The payers the receivable generation window lists: a registration of a user type, or a holder
// period of a space, with what the grid shows of it and whether the row is ticked.
#include "registration/ReceivableGeneration.h"

#include <QList>
#include <QString>

struct 付款人行 {
    应收付款人 付款人;   // the payer as it is billed, its fee in full
    QString 车库;        // as the grid shows it: the garage list's text for a registration, the code for a holder
    QString 车位编号;    // empty: a registration without a fixed space
    QString 车位名称;    // a registration's
    QString 车主姓名;    // a registration's
    QString 地址;        // a registration's
    QString 产权人;      // a holder's
    QString 项目名称;    // a holder's fee item's XM
    bool 已选 = false;   // ticked for the generation

    bool 是产权人() const { return 付款人.类型 == 付款人类型::产权人; }
    // The texts of the grid's columns.
    QString 车位文本() const;       // a registration without a fixed space: "非固定车位"
    QString 车位或产权人() const;   // 车位名称, or 产权人
    QString 车主或项目() const;     // 车主姓名, or "DH XM"
    QString 地址或金额() const;     // 地址, or the fee with two decimals
    QString 开始文本() const;       // "yyyy-MM-dd"
    QString 结束文本() const;       // "yyyy-MM-dd"; empty when open
    // "车位 名称 车主", as a message names the row.
    QString 说明() const;
};

// The registrations of the user type in the office's garage that are not cancelled before the
// month after 起月 (cancelled in a later month or not at all), by space (shorter numbers first),
// then 登记ID; each shows 车库文本 as its garage. Throws 数据库错误.
QList<付款人行> 读取登记付款人(const QString& 管理处, const QString& 车库编号, const QString& 用户类型, const QString& 起月,
                             const QString& 车库文本);
// The holder periods of the office's garage with a fee above 0 and a fee item, not settled
// before the month after 起月, by space (shorter numbers first), then ID. Throws 数据库错误, or
// 溢出错误 for a fee beyond the range of money.
QList<付款人行> 读取产权付款人(const QString& 管理处, const QString& 车库编号, const QString& 起月);
