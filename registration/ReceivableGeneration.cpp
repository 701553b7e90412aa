#include "registration/ReceivableGeneration.h"

#include "common/Db.h"
#include "common/Connection.h"
#include "common/Engine.h"

#include <QList>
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

应收生成::应收生成(QString 管理处, QString 起, QString 止)
    : 管理处_(std::move(管理处))
{
    for (std::optional<QString> m = 起; m && *m <= 止; m = 下一年月(*m)) 月份_.append(*m);
}

应收生成::~应收生成() = default;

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
    auto& dates = registration ? 登记日期_ : 产权日期_;
    if (!dates)
        dates = std::make_unique<预备语句>(
            registration ? QStringLiteral("SELECT [登记日期], [注销日期] FROM %1 WHERE [登记ID] = ?").arg(引擎().加锁读(QStringLiteral("[车位申请登记表]")))
                         : QStringLiteral("SELECT [计费日期], [结账日期] FROM %1 WHERE [ID] = ?").arg(引擎().加锁读(QStringLiteral("[车位产权]"))));
    if (registration && !费用行_)
        费用行_ = std::make_unique<预备语句>(
            QStringLiteral("SELECT [项目代号], [实收金额] FROM %1 WHERE [登记ID] = ? AND [终止日期] IS NULL ORDER BY [ID]")
                .arg(引擎().加锁读(QStringLiteral("[车位收费项目表]"))));
    auto& insert = registration ? 登记插入_ : 产权插入_;

    int written = 0;
    写事务([&] {
        // The dates as they are now: another desk may have cancelled, settled or removed the payer
        // since the list was read.
        const QList<QSqlRecord> now = dates->读取({p.ID});
        if (now.isEmpty()) return;
        const QDate start = 取日期(now.first().value(0)), end = 取日期(now.first().value(1));
        if (!start.isValid()) return;
        const QString first = 年月文本(start), last = end.isValid() ? 年月文本(end) : QString();

        struct 项目 {
            QString 代号;
            金额 金额值;
        };
        QList<项目> items;
        if (registration) {
            for (const auto& r : 费用行_->读取({p.ID})) items.append({取文本(r.value(0)), 金额::从数据库(r.value(1))});
        } else {
            items.append({p.项目代号, p.费用});
        }
        const int total = int(月份_.size() * items.size());

        if (!insert) insert = std::make_unique<应收插入>(p.类型);
        int done = 0;
        QList<应收月> months;
        for (const 项目& item : std::as_const(items)) {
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
                if (first > m || (!last.isEmpty() && last <= m)) continue;
                row.ZJ_CNY = m;
                if (period) row.日期范围 = 服务期间值(i, start.day());
                months.append(row);
            }
            written += insert->插入(months);
        }
    });
    return written;
}
