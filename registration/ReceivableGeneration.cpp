#include "registration/ReceivableGeneration.h"

#include "common/Db.h"

#include <QList>
#include <utility>

服务期间 服务期间文本(const QString& 年月, const QString& 下月, int 日)
{
    const auto 日期 = [日](const QString& ym) {
        const int year = ym.left(4).toInt(), month = ym.right(2).toInt();
        return QDate(year, month, std::min(日, QDate(year, month, 1).daysInMonth()));
    };
    服务期间 p;
    p.起 = 日期(年月).toString(QStringLiteral("yyyy-MM-dd"));
    p.止 = 日期(下月).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    p.值 = QStringLiteral("从") + p.起 + QStringLiteral("至") + p.止 + QStringLiteral("止");
    return p;
}

应收生成::应收生成(QString 管理处, QString 起, QString 止)
    : 管理处_(std::move(管理处))
{
    for (QString m = 起; m <= 止; m = 下一年月(m)) 月份_.append(m);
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
    if (known == 服务期间_.end()) known = 服务期间_.insert(key, 服务期间文本(月份_[i], 下一年月(月份_[i]), 日).值);
    return *known;
}

int 应收生成::生成(const 应收付款人& p, const std::function<void(int, int)>& 月进度)
{
    if (!p.开始.isValid()) return 0;
    struct 项目 {
        QString 代号;
        金额 金额值;
    };
    QList<项目> items;
    if (p.类型 == 付款人类型::登记) {
        if (!费用行_)
            费用行_ = std::make_unique<预备语句>(QStringLiteral(
                "SELECT [项目代号], [实收金额] FROM [车位收费项目表] WHERE [登记ID] = ? AND [终止日期] IS NULL ORDER BY [ID]"));
        for (const auto& r : 费用行_->读取({p.ID})) items.append({取文本(r.value(0)), 金额::从数据库(r.value(1))});
    } else {
        items.append({p.项目代号, p.费用});
    }
    auto& insert = p.类型 == 付款人类型::登记 ? 登记插入_ : 产权插入_;

    const QString first = 年月文本(p.开始), last = p.结束.isValid() ? 年月文本(p.结束) : QString();
    const int total = int(月份_.size() * items.size());

    int written = 0;
    写事务([&] {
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
                if (period) row.日期范围 = 服务期间值(i, p.开始.day());
                months.append(row);
            }
            written += insert->插入(months);
        }
    });
    return written;
}
