// The clearing of a settlement: the labelled receivables changed and the registration stamped,
// all in one write transaction.
#include "common/Connection.h"
#include "common/Db.h"
#include "common/Engine.h"
#include "common/LoginState.h"
#include "common/Receivables.h"
#include "platform/Clock.h"
#include "settlement/Rows.h"

#include <map>
#include <set>

namespace {
// The order must match the column list of the SELECT in 结账清帐: the stored rows are read by
// position, so a column moved there moves here too.
enum 存列 { 列ID, 列年月, 列收款, 列结账, 列调整, 列退款, 列发票号码, 列入库单, 列退款凭证 };

// Whether the stored row is already what this settlement makes of it.
bool 已清(结账标签 label, const QSqlRecord& s, const 结账交接& x, const QString& book, const QString& number)
{
    const bool paid = !s.value(列收款).isNull(), closed = !s.value(列结账).isNull();
    const bool sameDates = 取日期(s.value(列结账)) == x.结账日期 && 取日期(s.value(列调整)) == x.调整日期;
    switch (label) {
    // The receipt's number and book must both match, so a month collected on another receipt does
    // not pass as collected by this settlement.
    case 结账标签::补收: return paid && !closed && 取文本(s.value(列发票号码)) == number && 取文本(s.value(列入库单)) == book;
    case 结账标签::调整: return !paid && closed && sameDates;
    // The refund date is only tested for presence, because the clearing stamps the current day
    // there and a row refunded on an earlier day still counts.
    case 结账标签::退款: return paid && closed && sameDates && !s.value(列退款).isNull();
    default: return false;
    }
}
}  // namespace

const 结账交接行* 被保留的凭证月份(const 结账交接& x)
{
    // An unlabelled row is passed over as well: an empty label never equals 不变.
    for (const 结账交接行& row : x.行)
        if (row.已收款 && !row.已结账 && !row.退款凭证编号.isEmpty() && row.标签 == 结账标签::不变) return &row;
    return nullptr;
}

void 结账清帐(const 结账交接& x, const QString& 入库单编号, const QString& 票据编号)
{
    const QDate today = 今天();
    const QString settleMonth = 年月文本(x.结账日期), adjustMonth = 年月文本(x.调整日期);
    // The expected state is repeated in each WHERE, so a row that has left it is matched by no
    // statement and the count check at the end notices.
    const QString unpaid = QStringLiteral(" WHERE [ZJ_ID] = ? AND [ZJ_SKRQ] IS NULL AND [ZJ_Jzrq] IS NULL");
    const QString paid = QStringLiteral(" WHERE [ZJ_ID] = ? AND [ZJ_SKRQ] IS NOT NULL AND [ZJ_Jzrq] IS NULL");
    写事务([&] {
        std::map<qint64, QSqlRecord> stored;
        for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [ZJ_ID], [ZJ_CNY], [ZJ_SKRQ], [ZJ_Jzrq], [ZJ_TZRQ], [ZJ_TKRQ], [发票号码], "
                                                        "[票据入库单编号], [退款凭证编号] FROM ") +
                                              引擎().加锁读(QStringLiteral("[WYZJ]")) + QStringLiteral(" WHERE [DJ_ID] = ?"),
                                          {x.登记ID}))
            stored.emplace(r.value(列ID).toLongLong(), r);
        // An open row within the listing's reach that was not listed: billed or moved here since.
        std::set<qint64> listed;
        for (const 结账交接行& row : x.行) listed.insert(row.ZJ_ID);
        for (const 结账应收行& r : 读取结账应收(x.登记ID, x.范围))
            if (!r.应收.已结账() && !listed.count(r.应收.ZJ_ID)) throw 结账应收已变(r.应收.年月, r.应收.项目文本());
        // Statements are only collected in this loop and run after it, so a row refused halfway
        // stops the clearing before its first write.
        QList<语句> work;
        for (const 结账交接行& row : x.行) {
            const auto it = stored.find(row.ZJ_ID);
            // This tests the voucher number as stored now, not the one handed over, so a voucher
            // made after the listing is noticed too.
            if (row.标签 == 结账标签::不变 && it != stored.end()) {
                const QSqlRecord& s = it->second;
                if (!s.value(列收款).isNull() && s.value(列结账).isNull() && !s.value(列退款凭证).isNull())
                    throw 凭证月份被保留(row.年月, row.项目, 取文本(s.value(列退款凭证)));
            }
            if (!row.标签 || *row.标签 == 结账标签::不变) continue;
            const 结账标签 label = *row.标签;
            if (it == stored.end()) {
                // A row that is already gone is what 删除 wants, so it counts as done; under another
                // label a missing row means the listing is out of date.
                if (label == 结账标签::删除) continue;
                throw 结账应收已变(row.年月, row.项目);
            }
            const QSqlRecord& s = it->second;
            // This has to come before the state check. A row already closed as 调整 with the same
            // two dates has its closing date filled, and the check below would refuse it although
            // nothing is left to do.
            if (已清(label, s, x, 入库单编号, 票据编号)) continue;
            const QString month = 取文本(s.value(列年月));
            // The label is worked out again from the stored month and payment state. A month
            // labelled while unpaid but collected since is classified as paid here, and a
            // different result refuses the settlement.
            if (!s.value(列结账).isNull() || month != row.年月 ||
                结账分类(!s.value(列收款).isNull(), month, settleMonth, adjustMonth) != label)
                throw 结账应收已变(row.年月, row.项目);
            switch (label) {
            case 结账标签::补收:
                work.append({QStringLiteral("UPDATE [WYZJ] SET [ZJ_SKRQ] = ?, [发票号码] = ?, [updatedate] = ?, [票据入库单编号] = ?") + unpaid,
                             {x.收款日期, 票据编号, today, 入库单编号, row.ZJ_ID}});
                break;
            case 结账标签::调整:
                work.append({QStringLiteral("UPDATE [WYZJ] SET [ZJ_Jzrq] = ?, [ZJ_TZRQ] = ?, [updatedate] = ?") + unpaid,
                             {x.结账日期, x.调整日期, today, row.ZJ_ID}});
                break;
            case 结账标签::删除: work.append({QStringLiteral("DELETE FROM [WYZJ]") + unpaid, {row.ZJ_ID}}); break;
            case 结账标签::退款:
                // The one change that starts from the paid state. Both closing dates come from the
                // hand-over, while the refund date is the day of the clearing.
                work.append({QStringLiteral("UPDATE [WYZJ] SET [ZJ_Jzrq] = ?, [ZJ_TZRQ] = ?, [ZJ_TKRQ] = ?, [updatedate] = ?") + paid,
                             {x.结账日期, x.调整日期, today, today, row.ZJ_ID}});
                break;
            case 结账标签::不变: break;
            }
        }
        // One row per statement is required. A count of 0 means the state in its WHERE no longer
        // held, and the throw abandons the whole transaction, including statements already run.
        for (const 语句& w : work)
            if (执行(w.sql, w.参数) != 1) throw 运行错误(0, QStringLiteral("应收已被其他用户改动，请重新列出该登记后再结账！"));
        // The stamp is written even when no row needed a change. Of two settlements of one
        // registration, the second finds the date filled, updates 0 rows and throws, which also
        // drops its receivable changes.
        if (执行(QStringLiteral("UPDATE [车位申请登记表] SET [结账日期] = ?, [updatedate] = ?, [CZY_ID] = ? "
                               "WHERE [登记ID] = ? AND [结账日期] IS NULL"),
                 {x.结账日期, today, 登录信息.工号, x.登记ID}) != 1)
            throw 登记已结账();
    });
}
