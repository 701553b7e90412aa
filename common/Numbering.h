#pragma once
// The next serial number of a table numbered by its [流水号] column: the one rule the refund
// vouchers, the discount requests, their approval routes and the own-format receipts follow.
#include "common/Db.h"

#include <QString>
#include <functional>

struct 流水编号 {
    qint64 流水号 = 0;
    QString 编号;
};

// Where a numbering counts: the table, the column its numbers stand in, and optionally a
// condition (with its parameters) that picks the rows numbered together, e.g. one book's.
struct 编号范围 {
    QString 表;      // "[报销单表]"
    QString 编号列;  // "[报销单编号]"
    QString 条件;    // "[入库单编号] = ?"; empty: every row
    参数表 参数;
};

// The largest 流水号 of the rows in range plus one (1 when there is none), raised past every
// serial whose number 编号(serial) is in the range's number column already. The rows read stay
// locked until the write transaction ends; it runs in one, joining the caller's. Throws
// 数据库错误.
流水编号 下一流水编号(const 编号范围& 范围, const std::function<QString(qint64)>& 编号);
