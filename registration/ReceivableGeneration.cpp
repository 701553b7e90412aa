#include "registration/ReceivableGeneration.h"

#include "common/Db.h"
#include "common/Connection.h"
#include "common/Engine.h"

#include <QList>
#include <QScopeGuard>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

服务期间 服务期间文本(const QString& 年月, int 日)
{
    const QDate month(年月.left(4).toInt(), 年月.right(2).toInt(), 1), next = month.addMonths(1);
    const auto 当月 = [日](const QDate& first) { return first.addDays(std::min(日, first.daysInMonth()) - 1); };
    服务期间 p;
    p.起 = 当月(month).toString(QStringLiteral("yyyy-MM-dd"));
    p.止 = 当月(next).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    p.值 = QStringLiteral("从") + p.起 + QStringLiteral("至") + p.止 + QStringLiteral("止");
    return p;
}

namespace {
// A batch of the run: this many payers at most, and about this long. The payers of a listing are
// spread over the receivables' index: each commit writes most of its pages again.
constexpr int 每批付款人数 = 3000;
constexpr int 每批毫秒 = 100;
// Payers whose rows one statement reads.
constexpr int 每读付款人数 = 200;

// A date read as its "YYYYMMDD" cut: its year-month and its day. Nothing for NULL or for a text
// that is no date.
struct 年月与日 {
    QString 年月;
    int 日 = 0;
};
std::optional<年月与日> 读年月日(const QVariant& v)
{
    const QString t = 取文本(v);
    if (t.size() != 8) return std::nullopt;
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        digits[i] = t[i].unicode() - u'0';
        if (digits[i] < 0 || digits[i] > 9) return std::nullopt;
    }
    const auto number = [&](int from, int n) {
        int v = 0;
        for (int i = from; i < from + n; ++i) v = v * 10 + digits[i];
        return v;
    };
    const int day = number(6, 2);
    if (!QDate::isValid(number(0, 4), number(4, 2), day)) return std::nullopt;
    return 年月与日{t.left(6), day};
}

// One key for a payer of either kind.
qint64 付款人键(付款人类型 type, qint64 id) { return id * 2 + (type == 付款人类型::产权人 ? 1 : 0); }
}  // namespace

// The batches end where the run ends them: it then knows which of them read what it holds.
应收生成::应收生成(QString 管理处, QString 起, QString 止)
    : 管理处_(std::move(管理处)), 批_(std::numeric_limits<int>::max(), std::numeric_limits<int>::max())
{
    for (std::optional<QString> m = 起; m && *m <= 止; m = 下一年月(*m)) 月份_.append(*m);
}

应收生成::~应收生成() = default;

void 应收生成::提交()
{
    批已结束();
    批_.提交();
}

void 应收生成::结束()
{
    批已结束();
    批_.结束();
}

void 应收生成::批已结束()
{
    批中付款人数_ = 0;
    for (批读表* t : {&登记读_, &产权读_}) {
        t->付款人.clear();
        t->已读.clear();
    }
}

void 应收生成::将生成(const 应收付款人& p)
{
    将生成位置_.insert(付款人键(p.类型, p.ID), 将生成_.size());
    将生成_.append({p.类型, p.ID});
}

const 应收生成::读到的付款人* 应收生成::读取(const 应收付款人& p)
{
    const bool registration = p.类型 == 付款人类型::登记;
    批读表& t = registration ? 登记读_ : 产权读_;
    if (!t.已读.contains(p.ID)) {
        // This payer and the next ones told to come after it, of its kind: their keys in one IN
        // list, the places left over taking this payer's key again.
        t.付款人.clear();
        t.已读 = {p.ID};
        参数表 keys(每读付款人数, p.ID);
        if (const auto at = 将生成位置_.constFind(付款人键(p.类型, p.ID)); at != 将生成位置_.cend())
            for (qsizetype i = *at + 1; i < 将生成_.size() && t.已读.size() < 每读付款人数; ++i)
                if (将生成_[i].first == p.类型) {
                    keys[t.已读.size()] = 将生成_[i].second;
                    t.已读.insert(将生成_[i].second);
                }
        if (!t.读付款人) {
            const 数据库引擎& e = 引擎();
            const QString in = QStringList(每读付款人数, QStringLiteral("?")).join(QStringLiteral(", "));
            t.读付款人 = std::make_unique<预备语句>(
                registration
                    ? QStringLiteral("SELECT [车位申请登记表].[登记ID], %1, %2, [车位收费项目表].[项目代号], [车位收费项目表].[实收金额], "
                                     "[车位收费项目表].[ID] FROM %3 LEFT JOIN %4 ON [车位收费项目表].[登记ID] = [车位申请登记表].[登记ID] "
                                     "AND [车位收费项目表].[终止日期] IS NULL WHERE [车位申请登记表].[登记ID] IN (%5) "
                                     "ORDER BY [车位申请登记表].[登记ID], [车位收费项目表].[ID]")
                          .arg(e.年月日(QStringLiteral("[车位申请登记表].[登记日期]")), e.年月日(QStringLiteral("[车位申请登记表].[注销日期]")),
                               e.加锁读(QStringLiteral("[车位申请登记表]")), e.加锁读(QStringLiteral("[车位收费项目表]")), in)
                    : QStringLiteral("SELECT [ID], %1, %2 FROM %3 WHERE [ID] IN (%4)")
                          .arg(e.年月日(QStringLiteral("[计费日期]")), e.年月日(QStringLiteral("[结账日期]")),
                               e.加锁读(QStringLiteral("[车位产权]")), in));
            const QString payer = registration ? QStringLiteral("[DJ_ID]") : QStringLiteral("[CW_ID]");
            t.读已开 = std::make_unique<预备语句>(
                QStringLiteral("SELECT %1, [ZJ_LX], COUNT(DISTINCT [ZJ_CNY]) FROM %2 WHERE %1 IN (%3) AND [ZJ_LX] IS NOT NULL "
                               "AND [ZJ_CNY] >= ? AND [ZJ_CNY] <= ? GROUP BY %1, [ZJ_LX]")
                    .arg(payer, e.加锁读(QStringLiteral("[WYZJ]")), in));
        }
        for (const QSqlRecord& r : t.读付款人->读取(keys)) {
            读到的付款人& x = t.付款人[r.value(0).toLongLong()];
            x.开始 = r.value(1);
            x.结束 = r.value(2);
            if (registration && !r.value(5).isNull()) x.费用.append({取文本(r.value(3)), 金额::从数据库(r.value(4))});
        }
        keys << 月份_.first() << 月份_.last();
        for (const QSqlRecord& r : t.读已开->读取(keys))
            if (const auto x = t.付款人.find(r.value(0).toLongLong()); x != t.付款人.end())
                x->已开月数.insert(取文本(r.value(1)), r.value(2).toLongLong());
    }
    const auto found = t.付款人.constFind(p.ID);
    return found == t.付款人.cend() ? nullptr : &*found;
}

bool 应收生成::是否生成日期范围(const QString& 项目代号)
{
    const auto known = 日期范围设置_.constFind(项目代号);
    if (known != 日期范围设置_.cend()) return *known;
    const auto row = 读取首行(QStringLiteral("SELECT [生成日期范围] FROM [税控盘收费项目设置] WHERE [管理处] = ? AND [DH] = ? "
                                             "ORDER BY [ID]"),
                              {管理处_, 项目代号});
    const bool asks = row && !row->value(0).isNull();
    日期范围设置_.insert(项目代号, asks);
    return asks;
}

const QString& 应收生成::服务期间值(int i, int 日)
{
    const qint64 key = qint64(i) * 32 + 日;
    auto known = 服务期间_.find(key);
    if (known == 服务期间_.end()) known = 服务期间_.insert(key, 服务期间文本(月份_[i], 日).值);
    return *known;
}

int 应收生成::生成(const 应收付款人& p, const std::function<void(int, int)>& 月进度)
{
    if (!p.开始.isValid()) return 0;
    const bool registration = p.类型 == 付款人类型::登记;
    auto& insert = registration ? 登记插入_ : 产权插入_;

    if (批中付款人数_ == 0) 批计时_.start();
    int written = 0;
    try {
        批_.单位([&] {
            // The dates and fee rows as they are now: another desk may have cancelled, settled or
            // removed the payer, or changed its fees, since the list was read. Per fee item, how
            // many of the run's months it has billed already: none missing, the payer's insert is
            // not run at all.
            const 读到的付款人* now = 读取(p);
            // What this payer writes is not in what was read: billed again, it is read again.
            const auto forget = qScopeGuard([&] { (registration ? 登记读_ : 产权读_).已读.remove(p.ID); });
            if (!now) return;
            const std::optional<年月与日> start = 读年月日(now->开始);
            if (!start) return;
            const std::optional<年月与日> end = 读年月日(now->结束);
            const QString& first = start->年月;
            const QString last = end ? end->年月 : QString();

            struct 项目 {
                QString 代号;
                金额 金额值;
                qint64 已有月数;  // of the run's months
            };
            QList<项目> items;
            if (registration) {
                for (const auto& [code, amount] : now->费用) items.append({code, amount, now->已开月数.value(code)});
            } else {
                items.append({p.项目代号, p.费用, now->已开月数.value(p.项目代号)});
            }
            const int total = int(月份_.size() * items.size());

            if (!insert) insert = std::make_unique<应收插入>(p.类型);
            int done = 0;
            QList<应收月> months;
            months.reserve(月份_.size());
            for (qsizetype k = 0; k < items.size(); ++k) {
                const 项目& item = items[k];
                const bool full = item.已有月数 == 月份_.size();
                const bool period = 是否生成日期范围(item.代号);
                应收月 row;
                row.客户编号 = 可空文本(p.客户编号);
                row.ZL_ID = 可空文本(p.ZL_ID);
                row.ZH_ID = 可空文本(p.ZH_ID);
                row.付款人ID = p.ID;
                row.ZJ_JE = item.金额值;
                row.ZJ_LX = item.代号;
                months.clear();
                for (int i = 0; i < 月份_.size(); ++i) {
                    if (月进度) 月进度(++done, total);
                    const QString& m = 月份_[i];
                    if (full || first > m || (!last.isEmpty() && last <= m)) continue;
                    row.ZJ_CNY = m;
                    if (period) row.日期范围 = 服务期间值(i, start->日);
                    months.append(row);
                }
                // An item met before in this payer's rows may have written these months just now.
                const bool seen = std::any_of(items.cbegin(), items.cbegin() + k, [&](const 项目& earlier) { return earlier.代号 == item.代号; });
                written += item.已有月数 == 0 && !seen ? insert->插入未开月份(months) : insert->插入(months);
            }
        });
    } catch (...) {
        批已结束();  // the unit's batch has ended with it
        throw;
    }
    if (++批中付款人数_ >= 每批付款人数 || 批计时_.hasExpired(每批毫秒)) 提交();
    return written;
}
