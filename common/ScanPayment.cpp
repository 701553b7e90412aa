/*
 * Turns the text of a scan payment into fields, records the payment and marks the collected months
 * with its order number. Recording and marking are nested transactions: the payment row is kept
 * even when the months cannot be marked, and the caller learns of that through 扫码未记入. The order
 * numbers left on the months are what 已扫码月份 and 已付扫码订单 look up, the second one also comparing them
 * with the recorded payment.
 */
#include "common/ScanPayment.h"

#include "common/Connection.h"
#include "common/Engine.h"

#include <QHash>

扫码支付 读取扫码支付(const QString& 内容)
{
    QString content = 内容;
    // The text is read as key|value pieces between commas: {jyddh|A1,ssje|12.50} gives jyddh as A1
    // and ssje as 12.50.
    content.remove(QLatin1Char('{'));
    content.remove(QLatin1Char('}'));
    QHash<QString, QString> values;
    for (const QString& piece : content.split(QLatin1Char(','))) {
        const int bar = piece.indexOf(QLatin1Char('|'));
        // A piece without a bar is ignored, and a later piece with the same key replaces the
        // earlier one. Only the key is trimmed here.
        if (bar >= 0) values.insert(piece.left(bar).trimmed(), piece.mid(bar + 1));
    }
    // A missing key reads as empty text, and a missing or malformed ssje as zero, so reading
    // itself refuses nothing; 记录扫码支付 compares the amount with the total.
    return {values.value(QStringLiteral("jyddh")), values.value(QStringLiteral("shddh")), values.value(QStringLiteral("jysj")),
            values.value(QStringLiteral("openid")), 金额::解析(values.value(QStringLiteral("ssje")).trimmed()).value_or(金额())};
}

void 记录扫码支付(const 扫码收款& 收款, const 扫码支付& 支付)
{
    const QString& order = 支付.交易单号;
    // An empty order number also counts as no match, since it could not mark a month as paid.
    const bool matches = 支付.实收金额 == 收款.合计 && !order.isEmpty();
    QStringList taken;  // months another desk collected, changed or had paid by a scan meanwhile
    写事务([&] {
        const QString payments = 引擎().加锁读(QStringLiteral("[微信交易记录]"));
        // Throwing here leaves the transaction before the insert, so a repeated answer adds no
        // second row for its order number.
        if (!order.isEmpty() && 读取首行(QStringLiteral("SELECT [交易单号] FROM %1 WHERE [交易单号] = ?").arg(payments), {order}))
            throw 扫码未记入(扫码未记入::原因::已记录过,
                             QStringLiteral("交易单号 %1 的支付已记录过，本次应答未记录，所选应收未标记为已付。请向支付服务核对该笔付款").arg(order));
        执行(QStringLiteral("INSERT INTO [微信交易记录] ([交易单号], [管理处代号], [应收金额], [实收金额], [微信号], [类型], [日期], "
                            "[DJ_ID], [商户订单号], [渠道], [收费方式]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {order, 收款.管理处代号, 支付.实收金额.参数(), 支付.实收金额.参数(), 支付.付款人标识, 收款.渠道 + QStringLiteral("扫码支付"),
              支付.交易时间, 收款.登记ID ? QVariant(收款.登记ID) : 空值, 支付.商户订单号, 可空文本(收款.渠道), QStringLiteral("扫码")});
        // Leaving by return keeps the payment row just inserted, where an exception would undo it;
        // the mismatch is thrown after the transaction block.
        if (!matches) return;
        // A month already carrying any order number was paid by another scan.
        for (const 收款月份& m : 已变月份(收款.登记ID, 收款.月份)) taken << m.年月;
        // The payment stays recorded; its months are marked all together or not at all.
        if (!taken.isEmpty()) return;
        // If the second of three months is refused, the inner transaction also takes back the mark
        // of the first. The exception is caught inside the outer one, so the payment row is not
        // lost with the marks.
        try {
            事务([&] {
                // The update repeats the state a month must still have: not collected, not
                // settled, no order number. A row count other than 1 means that it no longer
                // holds.
                for (const 收款月份& m : 收款.月份)
                    if (执行(QStringLiteral("UPDATE [WYZJ] SET [交易订单号] = ?, [商户订单号] = ? WHERE [ZJ_ID] = ? AND [DJ_ID] = ? "
                                            "AND [ZJ_SKRQ] IS NULL AND [ZJ_Jzrq] IS NULL AND %1 = ?")
                                 .arg(扫码订单号列),
                             {order, 支付.商户订单号, m.ZJ_ID, 收款.登记ID, QStringLiteral("")}) != 1)
                        throw 应收已变(m);
            });
        } catch (const 收款被拒& r) {
            taken << r.年月;
        }
    });
    if (!matches)
        throw 扫码未记入(扫码未记入::原因::金额不符,
                         QStringLiteral("支付金额 %1 元与收款合计 %2 元不符，已记录该笔支付，所选应收未标记为已付，请核对后处理")
                             .arg(支付.实收金额.格式化(), 收款.合计.格式化()));
    if (!taken.isEmpty())
        throw 扫码未记入(扫码未记入::原因::应收已变,
                         QStringLiteral("已收到扫码支付（交易单号 %1，金额 %2 元），但 %3 的账单已由其他用户收款或改动，所选应收均未标记为已付。"
                                        "请将该笔款项退还付款人，重新列出该登记后再收款")
                             .arg(order, 支付.实收金额.格式化(), taken.join(QStringLiteral("、"))),
                         taken);
}

std::optional<收款月份> 已扫码月份(const QList<收款月份>& 月份)
{
    // Returns the first month that carries an order number; NULL and empty count alike as not
    // scanned.
    for (const 收款月份& m : 月份)
        if (!取文本(读取值(QStringLiteral("SELECT %1 FROM [WYZJ] WHERE [ZJ_ID] = ?").arg(扫码订单号列), {m.ZJ_ID})).isEmpty()) return m;
    return std::nullopt;
}

// Gives an order number only when each month is found with the same order and merchant numbers and
// a recorded payment of the registration under both has exactly the amount 合计. Otherwise the
// result is empty, as it is for an empty list.
QString 已付扫码订单(qint64 登记ID, const QList<qint64>& ZJ_IDs, 金额 合计)
{
    if (ZJ_IDs.isEmpty()) return {};
    QString order, merchant;
    预备语句 numbers(QStringLiteral("SELECT %1, [商户订单号] FROM [WYZJ] WHERE [ZJ_ID] = ?").arg(扫码订单号列));
    for (int i = 0; i < ZJ_IDs.size(); ++i) {
        逐行查询 row = numbers.逐行读取({ZJ_IDs[i]});
        if (!row.下一行()) return {};
        const QString o = row.文本(0), m = row.文本(1);
        // The first month has nothing to be compared with and only needs an order number. Months
        // with orders A and B end the search at the second.
        if (o.isEmpty() || (i > 0 && (o != order || m != merchant))) return {};
        order = o;
        merchant = m;
    }
    // COALESCE lets a payment stored with a NULL merchant number match months whose merchant
    // number reads as empty.
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [实收金额] FROM [微信交易记录] WHERE [DJ_ID] = ? AND [交易单号] = ? "
                                                     "AND COALESCE([商户订单号], '') = ?"),
                                      {登记ID, order, merchant}))
        if (金额::从数据库(r.value(0)) == 合计) return order;
    return {};
}
