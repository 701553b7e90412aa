#pragma once
// Applying an approved discount request to its registration's receivables and fee rows.
#include <QDate>
#include <QString>
#include <optional>

// What applying came to: the request's start date, or none when it was no longer approved and
// unapplied (or was voided or is gone) and nothing was written.
struct 签报处理结果 {
    std::optional<QDate> 调整时间;
};

// In one write transaction: marks the request applied on 今日 by 工号 while it is approved, not
// applied and not voided; from its start month on gives the registration's unpaid receivables of
// its fee item the new amount (and its capitals), and each paid month that was not refunded one
// difference row dated 今日 that brings the month's total to the new amount; ends the item's
// current fee rows on 今日 and starts a new one at the new amount on the start date. Throws
// 数据库错误 (nothing written).
签报处理结果 应用签报(const QString& 编号, const QDate& 今日, const QString& 工号);
