#pragma once
// One collection, as every way of taking money records it: the receipt (a free number of a book,
// a number of the department's own layout made now, or an invoice a service issued), its lines,
// and the months it collects. 记录收款 writes all of it in one write transaction after checking,
// under the write lock, that nothing it relies on changed since the clerk saw it.
#include "common/Db.h"
#include "common/Money.h"
#include "common/ReceiptBooks.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

// One line of the receipt (a 票据开票数据 row). An absent value is stored as NULL.
struct 收款行 {
    QString 项目;
    QString 摘要;
    QString 单位;
    std::optional<int> 数量;
    std::optional<金额> 单价;
    金额 含税金额;
    std::optional<金额> 税率;  // a fraction
    std::optional<金额> 税额;
    QString 科目代号;
    QString 收费项目代号;
    QString 应税科目;
    // Printed invoices only: the net unit price as printed (six decimals) and the net amount.
    std::optional<QString> 不含税单价;
    std::optional<金额> 不含税金额;
    bool 非日常 = false;  // a line not built from receivables
};

// A month collected, as the clerk saw it listed.
struct 收款月份 {
    qint64 ZJ_ID = 0;
    QString 年月;
    QString 项目;                   // the fee item's name, for messages
    std::optional<金额> 列出金额;   // ZJ_JE as listed; none when NULL
    std::optional<金额> 收入;       // the month's share of its line, when booked
};

// Where the receipt's number comes from.
enum class 票据来源 {
    空白号码,    // a free number of a book, chosen by the clerk or handed back by a dialog
    自定义编号,  // the next number of the department's own layout (入库单编号 = its prefix), made now
    新开发票,    // an invoice a service issued: its book (made when missing) and a new 票据 row
};

struct 收款票据 {
    票据来源 来源 = 票据来源::空白号码;
    QString 入库单编号;
    QString 票据编号;                // not for 自定义编号
    std::optional<qint64> 票据ID;    // 空白号码: the row must be this one
    QString 领用部门;                // 空白号码: when set, the book must still be usable by it
    QString 票据类型编号;            // 新开发票: the type of a book made for it
};

// What the receipt row records. The total and the tax are the lines' sums.
struct 收款资料 {
    QString 开票部门编号;
    std::optional<QString> 管理处;     // written when set
    std::optional<qint64> DJ_ID;       // written when set
    QVariant 开票日期;                 // a QDate or QDateTime
    QString 付款人;
    QString 开票人;
    // Written when set, NULL when empty.
    std::optional<QString> 税号, 地址, 账号, 备注;
    bool 预开 = false;                 // issued ahead: no collection is recorded, the months stay unpaid
    bool 无需打印 = false;             // 无需打印票据 = 1; untouched otherwise
    QVariant 收款日期;                 // a QDate or QDateTime
    QString 收款人;
    QString 收款方式;
    // The route's own columns of the receipt row (fixed names, values bound).
    QList<std::pair<QString, QVariant>> 其他列;
};

struct 收款记录 {
    收款票据 票据;
    收款资料 资料;
    QList<收款行> 行;
    qint64 登记ID = 0;                 // the registration whose months are collected
    QList<收款月份> 月份;
    QString 应收收款人;                // 收款人 of the months
    QString 封帐部门;                  // whose closed periods the collection date must be after
    QString 扫码订单号;                // the scan payment (交易订单号) this receipt is for; empty otherwise
};

// The receipt a collection was recorded on.
struct 已记票据 {
    QString 入库单编号;
    QString 票据编号;
    qint64 ID = 0;
};

// A month is paid by a scan while its 交易订单号 holds an order number; NULL and '' both mean none.
// Every statement reads and guards the column as this expression: its number, '' for none, a
// guard "<it> = ?" bound to the number the month must carry ('' for none).
inline const QString 扫码订单号列 = QStringLiteral("COALESCE([交易订单号], '')");

// What the clerk is told when a receipt already printed cannot be recorded: why, then the receipt
// by number and book and that it is to be voided (作废), or voided or refunded (退票) where the
// route can refund it. Its number stays as it is in the stock.
QString 已打印未记录(const QString& 原因, const QString& 入库单编号, const QString& 票据编号, bool 可退票 = false);

// Why a collection was not recorded; nothing was written.
struct 收款被拒 : 运行错误 {
    enum class 原因 {
        已封帐,      // the collection date lies in a closed period
        票据已用,    // the number was issued or voided meanwhile, or is not the row named
        票据簿停用,  // the book was returned or written off meanwhile
        票据已存在,  // 新开发票: the number is recorded already
        应收已变,    // a month was collected, settled, deleted or changed in amount meanwhile
        已扫码付款,  // a month is paid by a scan this collection is not the receipt of
        行无项目,    // a line without its fee item: it cannot be written
    };
    原因 原因值;
    QString 年月;  // 应收已变, 已扫码付款: the month and its item
    QString 项目;
    收款被拒(原因 r, const QString& text, QString month = {}, QString item = {})
        : 运行错误(0, text), 原因值(r), 年月(std::move(month)), 项目(std::move(item))
    {
    }
};

// Checks and writes the collection in one write transaction (joining the caller's): every line
// with its item, the closed period of the collection date, the receipt number still free (and its
// book still usable), each month still unpaid, unsettled, of the registration, at the amount it was
// listed with and without a scan order number other than the collection's own; then the lines, the
// receipt row (their sums) and the months. Throws 收款被拒 or 数据库错误 with nothing written.
已记票据 记录收款(const 收款记录& 收款);

// The refusal naming a month that is no longer as listed.
收款被拒 应收已变(const 收款月份& m);

// The month checks alone, inside the caller's transaction or as a plain read before a question or
// a request: the first month that is no longer as listed throws 收款被拒 (应收已变); then the first
// that carries a scan order number other than 扫码订单号 (已扫码付款).
void 核对收款月份(qint64 登记ID, const QList<收款月份>& 月份, const QString& 扫码订单号 = {});

// Every month that is no longer as listed (collected, settled, deleted, moved to another
// registration or changed in amount) or carries a scan order number other than 扫码订单号, in the
// order given. Read under the write lock inside a write transaction. Throws 数据库错误.
QList<收款月份> 已变月份(qint64 登记ID, const QList<收款月份>& 月份, const QString& 扫码订单号 = {});
