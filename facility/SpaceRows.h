#pragma once
// The rows the space-setting window lists, with their loaders: a space's holder periods, a
// period's receivables on the panel and in its settlement, the space categories, the holder
// records of a garage and the owners of an office; and the writes of a space that another client
// could race.
#include "common/Change.h"
#include "common/Db.h"
#include "common/Money.h"
#include "common/ReceivableList.h"
#include "common/SettlementRule.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <utility>

// One holder period of a space (a 车位产权 row).
struct 产权期记录 {
    qint64 ID = 0;
    QDate 购买时间;                // "拥有日期"; invalid when NULL
    QDate 计费日期;
    QString 产权人;
    std::optional<bool> 自用;      // none when NULL
    QString 收费项目;              // the fee item's DH; empty when NULL
    std::optional<金额> 费用;
    qint64 ZH_ID = 0;              // the picked owner; 0 for a typed holder
    QString 车牌号;
    QString 联系电话;
    QDate 结账日期;                // invalid while the period is open
    // A period refilled by a save shows its fee item as the code alone and its amount
    // unformatted, as stored; one loaded with the panel shows "0.00".
    bool 按存值显示 = false;

    bool 已结账() const { return 结账日期.isValid(); }
    QString 自用文本() const;      // "是", "否", empty when NULL
    QString 费用文本() const;      // empty when NULL
};

// The holder periods of a space, ordered by 购买时间. Throws 数据库错误.
QList<产权期记录> 读取产权期(qint64 车位ID);
// One holder period as stored; nothing when it is gone. Throws 数据库错误.
std::optional<产权期记录> 读取产权期记录(qint64 ID);

// A period's receivable on the panel's second tab, under the holder name shown when it was listed.
struct 产权人应收 {
    QString 产权人;
    应收记录 应收;
};
// The receivables of a holder period of the parking items in force, by month, then item. Throws
// 数据库错误.
QList<产权人应收> 读取产权人应收(qint64 车位产权ID, const QString& 产权人);

// A receivable in the holder settlement, with what the settlement does to it.
struct 结账行 {
    应收记录 应收;
    std::optional<结账标签> 标签;  // none until the rows are labelled; a settled receivable gets none

    // "Ok" for a settled receivable, else the label; empty until labelled.
    QString 处理文本() const;
};
// Every receivable of a holder period, of every fee item, by item, then month. Throws 数据库错误.
QList<结账行> 读取结账行(qint64 车位产权ID);

// A space category.
struct 产权类别记录 {
    qint64 ID = 0;
    QString 类别;
    std::optional<qint64> 颜色;  // red + 256 × green + 65536 × blue; none when NULL
    bool 显示 = false;
};
// Every category, by ID. Throws 数据库错误.
QList<产权类别记录> 读取产权类别();

// A holder record of a garage's space, as the holder-record list shows it.
struct 车位产权一览行 {
    QString 车库名;
    QString 车型;
    std::optional<QString> 车位编号;  // none when NULL
    std::optional<QString> 车位名称;
    QString 车牌号;
    QString 产权人;
    QString 联系电话;
    QDateTime 计费日期;                // invalid when NULL
    QDateTime 结账日期;
    bool 已结账 = false;               // 结账日期 is not NULL
    QString 收费项目名称;              // SETUPSFXM.XM; empty when none
    std::optional<金额> 费用;
    QString 备注;
};
// The holder records of the spaces of a garage (any Sc), only the open ones unless settled ones
// are asked for too; by the length of the space number, then the number. Throws 数据库错误.
QList<车位产权一览行> 读取车位产权一览(const QString& 管理处, const QString& 车库编号, const QString& 车库名, bool 含已结账);

// One row of an office's owner tree: a room of a building and one of its owners, if any.
struct 业主树行 {
    qint64 L_ID = 0;
    QString 楼地址;   // 地址1 字1 ... 地址4 字4 joined
    qint64 S_ID = 0;
    QString 室;
    qint64 ZH_ID = 0;  // 0: the room has no owner
    QString 姓名;
    bool 已迁出 = false;  // 说明 other than "新进户", NULL included
};
// The rooms of the office's buildings with their owners: buildings and rooms by their texts,
// shorter first, a room's latest owner first. Throws 数据库错误.
QList<业主树行> 读取业主树(const QString& 管理处);

// ---- writes that race other clients ----

// A live space (Sc 0) of that number is already in the garage.
struct 车位编号已占用 : 数据库错误 {
    explicit 车位编号已占用(const QString& number);
    QString 车位编号;
};
// Inserts a space row (office, garage, number, Sc 0) and returns its ID. Throws 数据库错误.
qint64 插入车位(const QString& 管理处, const QString& 车库编号, const QString& 车位编号);
// The same for a number typed by the user, refused with 车位编号已占用 when a live space has it.
// Run it inside 写事务: the check's read holds against other writers until the transaction ends.
qint64 插入新车位(const QString& 管理处, const QString& 车库编号, const QString& 车位编号);

// A space row of a garage as the batch copy finds it, with its holder period.
struct 车库车位 {
    qint64 ID = 0;
    bool 有类别 = false;  // 产权类别 is not NULL
    qint64 产权人ID = 0;  // the period it names, 0 when that row is missing
    bool 产权人已结账 = false;
    bool 产权人有应收 = false;
};
// Every space row of the garage by 车位编号, read at once: of rows of one number the live one
// (Sc 0), else the first. Run it inside 写事务: the read holds against other writers until the
// transaction ends. Throws 数据库错误.
QHash<QString, 车库车位> 读取车库车位(const QString& 管理处, const QString& 车库编号);
