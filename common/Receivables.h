#pragma once
#include <QDateTime>
// Year-months "YYYYMM" and the one way a receivable month enters WYZJ: under the month guard,
// which skips a month that already has a row of the payer and fee item, whatever its state.
#include "common/Db.h"
#include "common/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

// Whether the text is a year-month: four digits of the year and a month 01 to 12.
bool 是年月(const QString& text);
// The month after a year-month: December goes to January of the next year. None after 999912,
// the last year-month of six digits.
std::optional<QString> 下一年月(const QString& 年月);
// The year-month of a date.
QString 年月文本(const QDate& d);

// The payer column of a receivable: a registration (DJ_ID) or a holder period (CW_ID).
enum class 付款人类型 { 登记, 产权人 };

struct 应收月 {
    QVariant 客户编号;   // NULL when empty
    QVariant ZL_ID;      // NULL when empty
    QVariant ZH_ID;      // NULL when empty
    qint64 付款人ID = 0;  // 登记ID or 车位产权.ID
    金额 ZJ_JE;
    QString ZJ_CNY;
    QString ZJ_LX;
    QVariant 日期范围;   // NULL when the item does not ask for it
};

// The guarded insert of one payer column, its statements prepared once on the shared connection.
// Each row also gets ZJ_DX (the amount in capitals), updatedate (when the writer was made) and
// CZY_ID (the login's 工号).
class 应收插入 {
public:
    explicit 应收插入(付款人类型 type);
    ~应收插入();
    // Writes the months of one payer and fee item (the rows differ only in ZJ_CNY and 日期范围)
    // that have no row of that payer and item yet; returns how many it wrote. Run inside 写事务,
    // the months it reads stay as read until the transaction ends.
    int 插入(const QList<应收月>& months);
    // The same without looking: for months that the same write transaction has found without a
    // row of the payer and item.
    int 插入未开月份(const QList<应收月>& months);
    // One month: true when it was written, false when the guard found it billed already.
    bool 插入(const 应收月& row) { return 插入(QList<应收月>{row}) > 0; }

private:
    int 写入(const QList<应收月>& months, bool guarded);
    // An insert of that many rows, guarded or not, prepared on first use.
    预备语句& 插入语句(int rows, bool guarded, const QString& 首个期间);

    struct 语句键 {
        int 行数;
        bool 有看守;
        QString 首个期间;  // the service period of the first month bound
        bool operator<(const 语句键& o) const
        {
            return std::tie(行数, 有看守, 首个期间) < std::tie(o.行数, o.有看守, o.首个期间);
        }
    };
    付款人类型 类型_;
    std::map<语句键, std::unique_ptr<预备语句>> 插入语句_;
    QVariant 时刻_;    // updatedate as bound: when the run started
    // The capitals of each amount written: payers' amounts repeat.
    QHash<int64_t, QString> 大写_;
};
