#pragma once
// What the collection reports read: the parking fee items, the payment methods, and the
// receivables of a period grouped per payer and month.
#include "common/Db.h"
#include "common/Lookups.h"
#include "common/Money.h"

#include <QDate>
#include <array>
#include <functional>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Every parking fee item (收费类别 "停车收费"), ended ones too, ordered by DH. Throws 数据库错误.
QList<收费项目项> 报表收费项目();
// The payment methods of 收款方式列表, in the order the table returns them. Throws 数据库错误.
QStringList 收款方式();

// "?, ?, ?": one parameter per element of an IN list.
QString 参数占位(qsizetype n);

// The office, garages, fee items and year-months a status report covers.
struct 收款情况条件 {
    QString 管理处;
    QStringList 车库;    // 车库编号
    QStringList 项目;    // DH
    QString 起年月, 止年月;
    bool 要收款日 = true;  // each month's latest collection day read (shown on request)
};

// The three kinds of payer, in the order the report lists them.
enum class 付款人类别 { 固定车位, 非固定车位, 产权人 };

// A payer's texts as the report lists them.
struct 付款人文本 {
    qint64 键 = 0;        // 登记ID, or 车位产权.ID of a holder
    QString 车位编号;     // empty without a fixed space
    QString 地址;         // empty for a holder
    QString 使用人;       // 车主姓名, or 产权人
    QString 车牌号;
    QString 车库;         // 车库名, or the holder's 车库编号
};

// One payer's receivables of one month.
struct 付款人月 {
    QString 年月;         // ZJ_CNY
    QString 项目代号;     // the smallest ZJ_LX of the month
    金额 应收, 已收;
    bool 有收款 = false;  // a record of the month is collected
    QDate 最后收款日;     // the month's latest ZJ_SKRQ, read with 要收款日
};

// The grouped statement of one kind of payer: each payer-month's sums, by payer and month. Reads
// the order of the fee items from the database. Throws 数据库错误.
语句 付款人月语句(const 收款情况条件& c, 付款人类别 kind);
// The payers of one kind that statement can group, in the order the report lists them (by space,
// or registration), with their texts.
语句 付款人文本语句(const 收款情况条件& c, 付款人类别 kind);
// The payers of one kind in the report's order, each with its months in order. The sums are
// grouped first and the payers' texts read once each after them; a payer without a receivable in
// scope is not given. Throws 数据库错误.
void 读取付款人(const 收款情况条件& c, 付款人类别 kind, const std::function<void(const 付款人文本&, const QList<付款人月>&)>& add);

// One month of a status report row.
struct 收款月格 {
    金额 应收, 已收;
    bool 有应收 = false;  // a receivable of the month was read
    bool 有收款 = false;  // one of them is collected
    QDate 收款日;         // the latest collection date, read with 要收款日
};

// A row of the status report: a payer with the months of the period (slots 1..N at 0..N-1), or
// a summary row whose cells from column 1 on are given.
struct 收款情况行 {
    QString 车库及项目, 车位号, 地址, 使用人, 车牌号;
    std::array<收款月格, 12> 月;
    金额 合计应收, 合计已收;
    bool 有收款 = false;
    QStringList 汇总格;
    bool 是汇总() const { return !汇总格.isEmpty(); }
    // The month's mark: "√" (or the date with 显示日期) when the collected equals the due,
    // "√(" + rest + ")" when part-paid, empty when nothing is collected.
    QString 收款标记(int slot, bool 显示日期) const;
};

// A status report's totals of one month (or of the whole period): due and collected, and the
// payers with something due and with something collected.
struct 收款累计 {
    金额 应收, 已收;
    qint64 应收户数 = 0, 收款户数 = 0;
};

// Slots 1..月数, and 0 for the whole period.
using 收款情况累计 = std::array<收款累计, 13>;

// The status report's payer rows for a period of 月数 months from month 首月 of the conditions'
// year, in report order (fixed spaces, then registrations without one, then holders), each to add
// as it is made, so that the rows made before a failure stay; returns the totals. Each payer's
// months go to their slots (a month outside the period is passed over); the row's label is its
// garage with the fee item of its first month (项目名称: DH -> XM). 开始 runs before each kind is
// read and stops the run when it returns false. Throws 数据库错误.
收款情况累计 统计收款情况(const 收款情况条件& c, int 首月, int 月数, const QHash<QString, QString>& 项目名称,
                           const std::function<void(收款情况行)>& add, const std::function<bool(付款人类别)>& 开始 = {});

// The office, garages, fee items, collection days and payment methods a detail report covers.
struct 收款明细条件 {
    enum 排序方式 { 不排序 = -1, 按车位编号 = 0, 按收款日期 = 1 };
    QString 管理处;
    QStringList 车库;  // 车库编号
    QStringList 项目;  // DH
    QDate 起日, 止日;  // whole days, both counted
    QStringList 方式;  // 收款方式
    排序方式 排序 = 不排序;
};

// A row of the detail report: one registration, fee item and collection day, or the total.
struct 收款明细行 {
    QString 车库名, 车位名称, 车位编号, 地址, 车主姓名, 牌照号, 项目, 年月范围;
    金额 金额值;
    QDate 收款日期;
    int 序号 = 0;  // the data row's number; 0 on the total row
    bool 合计 = false;
};

// The collections of registrations with a fixed space, then of those without one ("非固定车位[" +
// 登记ID + "]" as the space number), grouped per registration, fee item and day in SQL. Each
// row goes to add as it is read, so that the rows read before a failure stay. Throws 数据库错误.
void 读取收款明细(const 收款明细条件& c, const std::function<void(收款明细行)>& add);
