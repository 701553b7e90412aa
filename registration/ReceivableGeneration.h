#pragma once
// Generating the monthly receivables of one payer at a time: a registration with its current
// fee rows, or a holder period with its one fee item, billed for each month of a range from the
// month of its start date on and before the month of its end date.
#include "common/Db.h"
#include "common/Money.h"
#include "common/Receivables.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct 应收付款人 {
    付款人类型 类型 = 付款人类型::登记;
    qint64 ID = 0;           // 登记ID or 车位产权.ID
    QString 客户编号;        // NULL when empty
    QString ZL_ID;           // NULL when empty
    QString ZH_ID;           // NULL when empty
    QDate 开始;              // 登记日期 or 计费日期
    QDate 结束;              // 注销日期 or 结账日期; invalid when open
    QString 项目代号;        // a holder's fee item
    金额 费用;               // a holder's monthly amount
};

// The service period of a billed month for a start day: from that day of the month (the month's
// last day when it is shorter) to the day before the same day of the next month (the period of
// 999912 ends in the year 10000).
struct 服务期间 {
    QString 起, 止, 值;  // "yyyy-MM-dd", "yyyy-MM-dd", "从" + 起 + "至" + 止 + "止"
};
服务期间 服务期间文本(const QString& 年月, int 日);

class 应收生成 {
public:
    // A run over the year-months 起 to 止 (both checked with 是年月, 起 not after 止) for the office.
    应收生成(QString 管理处, QString 起, QString 止);
    // Ends the run as 结束 does, without throwing.
    ~应收生成();

    // Tells the run of a payer it will bill, in the order it will bill them: the dates, fee rows
    // and months already billed are then read for many of them at once.
    void 将生成(const 应收付款人& p);

    // Bills one payer, all or nothing, in the run's open write transaction, which commits every
    // 3,000 payers or about every 100 ms. On a failure nothing of this payer stays written, the
    // payers before it are committed and the error is rethrown. Returns the number of rows
    // written. The payer's dates and fee rows are those of the database inside the transaction,
    // not those listed: a payer gone since writes nothing. 月进度 hears (done, total) over the
    // payer's item months.
    int 生成(const 应收付款人& p, const std::function<void(int, int)>& 月进度 = {});
    // Commits the payers billed so far: before the window repaints or waits for the user.
    void 提交();
    // Commits the payers billed so far and ends the run.
    void 结束();

    // Whether the office's setting of the item asks for the service period; read once per item.
    bool 是否生成日期范围(const QString& 项目代号);

private:
    // The service period of the run's i-th month for a start day, computed once.
    const QString& 服务期间值(int i, int 日);
    // A payer as the open batch has read it, locked: its dates and fee rows as they are now, and
    // how many of the run's months each fee item has billed.
    struct 读到的付款人 {
        QVariant 开始, 结束;                    // the "YYYYMMDD" cuts of its dates
        QList<std::pair<QString, 金额>> 费用;  // a registration's current fee rows, by ID
        QHash<QString, qint64> 已开月数;
    };
    // The payer as the open batch has read it, read with the payers told to come after it when
    // the batch has not read it; null when it is gone.
    const 读到的付款人* 读取(const 应收付款人& p);
    // The open batch has ended: what it read may have changed since.
    void 批已结束();

    QString 管理处_;
    QStringList 月份_;
    分批写事务 批_;
    QHash<QString, bool> 日期范围设置_;
    QHash<qint64, QString> 服务期间_;
    std::unique_ptr<应收插入> 登记插入_, 产权插入_;

    QList<std::pair<付款人类型, qint64>> 将生成_;
    QHash<qint64, qsizetype> 将生成位置_;  // by 付款人键
    int 批中付款人数_ = 0;  // billed in the open batch
    QElapsedTimer 批计时_;   // since the open batch began
    // Per kind of payer: the payers the open batch has read and not billed yet.
    struct 批读表 {
        std::unique_ptr<预备语句> 读付款人, 读已开;
        QHash<qint64, 读到的付款人> 付款人;  // none for a payer gone
        QSet<qint64> 已读;
    };
    批读表 登记读_, 产权读_;
};
