#pragma once
// Scan-to-pay: what a payment request was sent for, the paid scan the service reports, and its
// record (the 微信交易记录 row and the order numbers on the months it paid).
#include "common/Collection.h"
#include "common/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The collection a scan request is sent for, fixed when it is sent.
struct 扫码收款 {
    qint64 登记ID = 0;
    QString 管理处代号;
    QString 渠道;      // 微信 or 支付宝: the channel the payment method named
    QList<收款月份> 月份;
    金额 合计;         // the months' amounts as listed
};

// A paid scan as the service reported it.
struct 扫码支付 {
    QString 交易单号;    // jyddh
    QString 商户订单号;  // shddh
    QString 交易时间;    // jysj, as sent
    QString 付款人标识;  // openid
    金额 实收金额;       // ssje
};

// The reply's content part ("{key|value,key|value}") read into a paid scan; a missing key leaves
// its value empty (or 0).
扫码支付 读取扫码支付(const QString& 内容);

// Why a paid scan did not mark its months. The description is the clerk's message.
struct 扫码未记入 : 运行错误 {
    enum class 原因 {
        已记录过,  // its order number is recorded already: nothing was written
        金额不符,  // it paid another amount than the months' total: the payment row alone is written
        应收已变,  // a month was collected, changed or paid by a scan meanwhile: the payment row alone
    };
    原因 原因值;
    QStringList 年月;  // 应收已变: the months
    扫码未记入(原因 r, const QString& text, QStringList months = {}) : 运行错误(0, text), 原因值(r), 年月(std::move(months)) {}
};

// Records a paid scan in one write transaction: its 微信交易记录 row for the registration it was
// sent for, then its order numbers on every month when it paid exactly their total and each month
// is still unpaid, as listed and without an order number (all of them or none). Throws
// 扫码未记入 (what was written is as its reason says), or 数据库错误 with nothing written.
void 记录扫码支付(const 扫码收款& 收款, const 扫码支付& 支付);

// The first of the months that carries a scan order number, read as it stands. Throws 数据库错误.
std::optional<收款月份> 已扫码月份(const QList<收款月份>& 月份);

// The order number of the recorded scan of the registration that paid exactly these months: each
// carries its order numbers and its amount is their total. Empty when there is none.
QString 已付扫码订单(qint64 登记ID, const QList<qint64>& ZJ_IDs, 金额 合计);
