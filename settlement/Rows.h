#pragma once
// The records the settlement window lists and keeps: the registration being settled, its
// receivables with their settlement labels, the receipt and voucher lines the labels make, and
// the queries that read them.
#include "common/Money.h"
#include "common/ReceivableList.h"
#include "common/SettlementRule.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The registration whose account is listed; texts as stored, NULL read as empty.
struct 结账登记 {
    qint64 登记ID = 0;
    QString 管理处;
    QString 车库编号;
    QString 车位编号;
    bool 固定车位 = false;  // 车位编号 not NULL
    QString 车主姓名;
    QString 地址;
    QString 车型;
    QString 牌照号;
    QString 登记日期;  // the short date form
    bool 已注销 = false;
};

// The active registration of a space (注销日期 NULL; the first when there are several).
std::optional<结账登记> 读取车位登记(const QString& 管理处, const QString& 车库编号, const QString& 车位编号);
// The registration with this 登记ID, active or not.
std::optional<结账登记> 读取结账登记(qint64 登记ID);

// One row of the settlement grid: a receivable of the registration and what the settlement
// does with it (none until classified; a closed receivable is never labelled).
struct 结账应收行 {
    应收记录 应收;
    std::optional<结账标签> 标签;
    QString 退款凭证编号;  // the refund voucher the row is already on; empty when none

    // The amount as the grid shows and the classification counts it: two decimals.
    金额 显示金额() const;
    // "Ok" when closed, else the label's text (empty before classification).
    QString 处理文本() const;
};

enum class 结账应收范围 {
    全部,      // every receivable of the registration
    登记项目,  // only the items the registration has a fee row for, ended or not
};
// The registration's receivables of items that exist in SETUPSFXM, by item, month (and amount
// for 全部). Throws 数据库错误.
QList<结账应收行> 读取结账应收(qint64 登记ID, 结账应收范围 范围);

// A receipt line: back-charged months of one item at one monthly amount.
struct 补收组 {
    QString 项目名称;
    QString 对应科目;
    QString 项目代号;
    金额 月金额;
    int 月数 = 0;
    金额 合计() const { return 月金额.乘(月数); }
};
// A voucher line: refunded months of one item.
struct 退款组 {
    QString 项目名称;
    QString 对应科目;
    金额 合计;
};

inline constexpr int 补收行上限 = 4;  // lines of a receipt
inline constexpr int 退款行上限 = 7;  // lines of a voucher

struct 结账分组 {
    std::vector<std::optional<结账标签>> 标签;  // one per row; none for a closed row
    QList<补收组> 补收;
    QList<退款组> 退款;
    金额 补收合计;
    金额 退款合计;
};
// Labels every row that is not closed against the settlement and adjustment months and groups
// them: a refunded row joins the last refund group opened when it has the same item, else opens
// one; a back-charged row joins the first group of the same item and monthly amount, else opens
// one; a refunded row already on a voucher counts in the total but makes no voucher line. Throws
// 溢出错误.
结账分组 结账分类表(const std::vector<结账应收行>& rows, const QString& 结账月, const QString& 调整月);

// The first registration of the department's offices matching the owner and/or plate (each
// only when given), whatever its state. Throws 数据库错误.
std::optional<结账登记> 搜索结账登记(const QString& 部门, const std::optional<QString>& 车主姓名,
                                      const std::optional<QString>& 牌照号);

// ---- the hand-over from the settlement window to its wizard ----

// A listed receivable as the settlement labelled it.
struct 结账交接行 {
    qint64 ZJ_ID = 0;
    QString 年月;
    QString 项目;  // the item's name, for messages
    金额 应收;     // as listed (two decimals)
    std::optional<金额> 列出金额;  // ZJ_JE as read when listed; none when NULL
    bool 已收款 = false;
    bool 已结账 = false;
    std::optional<结账标签> 标签;
    QString 退款凭证编号;  // as listed
};

// One voucher line as the user left it.
struct 凭证行记录 {
    QString 摘要;
    QString 科目代号;
    QString 科目名称;
    std::optional<金额> 金额值;  // none when the amount typed does not read as money
    QString 项目;                // the fee item name the line was made for
};
// The amount of a voucher line as typed: money, or nothing (an empty box is 0).
std::optional<金额> 凭证金额(const QString& text);

// Everything a settlement's wizard works from, taken from the settlement window when 结账确定
// passed its checks.
struct 结账交接 {
    qint64 登记ID = 0;
    结账应收范围 范围 = 结账应收范围::全部;  // the receivables the window listed
    QString 部门;  // the department running the registration's office: its books and closed periods
    std::vector<结账交接行> 行;
    bool 不做清账 = false;  // Check1
    bool 手写票据 = false;  // Check4
    bool 需开票据 = false;
    bool 需建凭证 = false;
    // The receipt.
    QString 入库单编号;  // the chosen book (hand-written receipts)
    std::optional<qint64> 票据ID;
    QString 票据编号;
    QString 付款人;
    QString 开票人;
    QString 收款人;
    QString 收款方式;
    QList<补收组> 票据行;
    QStringList 票据摘要;  // the summary of each receipt line, in 票据行's order
    金额 票据合计;
    QDate 收款日期;
    // The voucher.
    bool 预算 = false;
    QString 制单人;
    QString 制单人工号;
    QString 报销人;
    QString 报销人工号;
    QList<凭证行记录> 凭证;
    // The settlement.
    QDate 结账日期;
    QDate 调整日期;
    // Called once the receipt is recorded: the window lets go of the used number and the lines.
    std::function<void()> 票据已记录;
};

// What the wizard did before it closed.
struct 结账结果 {
    bool 票据已办 = false;
    bool 凭证已办 = false;
    bool 已清帐 = false;
};

// A receivable of the settlement that is no longer as it was labelled (paid, closed, deleted or
// moved meanwhile): the settlement must be listed again.
struct 结账应收已变 : 运行错误 {
    explicit 结账应收已变(const QString& 年月, const QString& 项目)
        : 运行错误(0, QStringLiteral("应收【") + 年月 + QLatin1Char(' ') + 项目 +
                          QStringLiteral("】已被其他用户改动，请重新列出该登记后再结账！"))
    {
    }
};
// A paid, open month already on a refund voucher that the settlement would keep: the voucher pays
// for a month the registration keeps.
struct 凭证月份被保留 : 运行错误 {
    凭证月份被保留(const QString& 年月, const QString& 项目, const QString& 凭证)
        : 运行错误(0, QStringLiteral("应收【") + 年月 + QLatin1Char(' ') + 项目 + QStringLiteral("】已在退款凭证") + 凭证 +
                          QStringLiteral("中退款，本次结账却保留该月，不能结账！请改正结账日期后再结账。"))
    {
    }
};
// The first labelled row that is paid, open and on a refund voucher but kept by its label.
const 结账交接行* 被保留的凭证月份(const 结账交接& x);
// The registration was settled (or removed) by someone else meanwhile.
struct 登记已结账 : 运行错误 {
    登记已结账() : 运行错误(0, QStringLiteral("该登记已被其他用户结账或删除，请重新列出该登记！")) {}
};

// The clearing of a settlement, in one write transaction: every labelled row (amount 0 too) gets
// its label's change — 补收 collected with the receipt (book and number), 调整 closed, 删除
// deleted, 退款 closed as refunded — each only from the state its label expects; a row already
// in its end state counts as done; any other state, or a label that the row as it stands no
// longer gets, throws 结账应收已变 and writes nothing; so does an open row of the registration
// within the listing's reach that was not listed. A paid, open row on a refund voucher that the
// labels keep throws 凭证月份被保留. Then the registration is stamped settled (only while
// unsettled, else 登记已结账). Throws 数据库错误 as well.
void 结账清帐(const 结账交接& x, const QString& 入库单编号, const QString& 票据编号);

// ---- the refund voucher ----

// How the voucher's approval began.
enum class 凭证审批 {
    直接通过,  // no path for the department category: approved at once
    主管审批,  // submitted to the department head
    首环节,    // submitted to the path's first step
    未提交,    // the head or the first step is missing: not submitted
};
struct 凭证保存结果 {
    qint64 报销单ID = 0;
    QString 报销单编号;
    凭证审批 审批 = 凭证审批::直接通过;
    QString 提示;  // the message to show once the voucher is saved; empty: none
};
// A voucher line with an amount but no summary: refused before anything is written.
struct 凭证行无摘要 : 运行错误 {
    explicit 凭证行无摘要(int line)
        : 运行错误(0, QStringLiteral("退款凭证第%1行有金额但没有摘要，请填写摘要后再生成退款凭证！").arg(line))
    {
    }
};
// A voucher line whose amount does not read as money: refused before anything is written.
struct 凭证行金额有误 : 运行错误 {
    explicit 凭证行金额有误(int line)
        : 运行错误(0, QStringLiteral("退款凭证第%1行的金额不是有效的金额，请改正后再生成退款凭证！").arg(line))
    {
    }
};
// The refunded receivables of the settlement that are on no voucher yet: their months.
struct 已在凭证 : 运行错误 {
    explicit 已在凭证(const QString& text) : 运行错误(0, text) {}
};

// Writes the settlement's refund voucher in one write transaction, only while the registration
// is still unsettled (else 登记已结账): the number ("YYYY-" + the user's department + "-" + a
// six-digit serial, global over the table, raised past numbers taken), the header, each line with
// a summary and its attachment row, the voucher number on every 退款 row that is on no voucher yet
// (all of them, or nothing is written), and the start of its approval: approved at once without a
// path, else to the department head (head-first paths) or the path's step "1"; a missing head or
// step leaves it unsubmitted. The server's clock gives its dates. Throws 凭证行金额有误,
// 凭证行无摘要, 已在凭证, 登记已结账, 数据库错误.
凭证保存结果 保存结账凭证(const 结账交接& x);
// The attachment row of one voucher line (a count of one, no file): the line's 报销单明细 ID, its
// fee item XM ("XM结账退款" as the kind) and amount JE, stamped with the operator and 时间.
// Throws 数据库错误.
void 保存附件(qint64 ID, const QString& XM, const 金额& JE, const QDateTime& 时间);
