#pragma once
// The settlement wizard's receipt step: a hand-written receipt recorded from the book and number
// chosen in the settlement window, or an invoice printed through the tax-control print dialog and
// recorded once the user confirms the print. Either way the receipt, its lines and the
// back-charged receivables it collects are written together.
#include "common/Collection.h"
#include "platform/Error.h"
#include "settlement/Rows.h"
#include "settlement/TaxControlRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class frm结账步骤;

// Runs one write of the settlement wizard: a database error or a refusal is shown and gives false,
// so the wizard stays at its step. 改写, when set, gives the message shown for the one it is given.
bool 结账步骤执行(const std::function<void()>& write, const std::function<QString(const QString&)>& 改写 = {});

// The settlement receipt's lines (the back-charge groups that have an item), as the receipt grid
// shows them: no unit, no tax.
QList<收款行> 结账票据行表(const 结账交接& x);

inline constexpr int 发票行上限 = 3;  // lines of a printed invoice

// The invoice the print dialog gets: the payer, the first three lines, the remark of their
// summaries, the total of their amounts and that total in capitals.
税控发票内容 结账发票内容(const 结账交接& x);

// The receipt number a settlement records: book, number and its 票据.ID.
struct 结账票据号 {
    QString 入库单编号;
    QString 票据编号;
    qint64 票据ID = 0;
};

// The number was issued or voided by someone else meanwhile.
struct 票据号已用 : 运行错误 {
    explicit 票据号已用(const 结账票据号& t)
        : 运行错误(0, QStringLiteral("票据编号 ") + t.票据编号 + QStringLiteral("（") + t.入库单编号 +
                          QStringLiteral("）已被使用或作废，未记录票据，请重新选择票据编号！"))
    {
    }
};

// Records the receipt through the receipt writer: the 票据 row issued (only while the number is
// still free and its book usable by the office's department), a 票据开票数据 row per line, and
// each back-charged receivable collected with the receipt's number, book, date and payment method
// (only while unpaid, open and at its listed amount), the collection date outside a closed period.
// Throws 票据号已用, 结账应收已变, 收款被拒 or 数据库错误, with nothing written.
void 记录结账票据(const 结账交接& x, const 结账票据号& t);
// The back-charged months still as listed, checked before an invoice is printed for them. Throws
// 结账应收已变 or 数据库错误.
void 核对补收月份(const 结账交接& x);

// The wizard's receipt step: 保存票据信息 for a hand-written receipt, 票据打印 otherwise. Returns
// whether the receipt was recorded.
bool 结账票据步骤(frm结账步骤& w);
bool 保存票据信息(frm结账步骤& w);
bool 票据打印(frm结账步骤& w);
