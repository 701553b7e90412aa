#pragma once
// The records the registration window shows, one type per grid or map, and the queries that
// read them: the map's cells, the panel's fee rows, the space history, the registration list,
// the vehicle group's plates and the customers of the customer picker.
#include "common/Money.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

// ---- the map ----

// One cell of the map: a space with its registration, or a registration without a fixed space.
struct 车位记录 {
    enum 状态 {
        空,         // no space and no registration in the cell
        无类别,     // a space without a category: counted nowhere
        不可出租,   // a space for its holder's own use
        已登记,     // a rentable space with a registration
        可出租,     // a rentable space that is free
        非固定,     // a registration without a fixed space
    };
    状态 格状态 = 空;
    qint64 ID = 0;            // 车位说明表.ID; 0 for a registration without a fixed space
    qint64 DJ_ID = 0;         // the registration's 登记ID; 0 for a free space
    QString 车位车型;         // the space's own vehicle type
    QString 车型;             // the registration's
    std::optional<QString> 产权类别;   // none when NULL: the space has no category
    QString 产权人;
    bool 自用 = false;
    QString 车主姓名;
    QString 地址;
    QString 牌照号;           // the registration's; the space's 车牌号 when it has none
    QString 登记牌照号;       // the registration's own 牌照号
    QDate 登记日期;
    QString 用户类型;
    QString 停车证编号;
    QString 联系人;
    QString 联系电话;
    QString 身份证;
    QString 备注;
    qint64 ZH_ID = 0;         // 0 when NULL
    qint64 ZL_ID = 0;         // 0 when NULL
    QString 客户编号;
    QString 车位名称;
    QString 车位编号;         // as stored; empty for a registration without a fixed space
    金额 收费标准;            // the space's rate
    QString XM;               // the name of the registration's current fee item (the last saved)
    std::optional<金额> 实收金额;   // that fee row's amount; none without one or when NULL

    // The amount as the information text shows it: "0.00", "0" without one.
    QString 金额文本() const { return 实收金额 ? 实收金额->格式化() : QStringLiteral("0"); }
};

// The fields a space row and a registration row share, from the registration's columns.
void 填登记(车位记录& r, const QSqlRecord& row, const QString& 车型列);
// Whether the registration row still holds what the record was filled with: every column of
// the registration the record carries (NULL read as empty text).
bool 登记未变(const 车位记录& loaded, const QSqlRecord& row);

// The garage's spaces, each once with its registration and the last of its current fee rows,
// in the order of the numbers their 车位编号 start with; the state is not set. Throws 数据库错误.
QList<车位记录> 读取车位记录(const QString& 管理处, const QString& 车库编号);
// The garage's active registrations without a fixed space, as cells of that state. Throws
// 数据库错误.
QList<车位记录> 读取非固定登记(const QString& 管理处, const QString& 车库编号);

// ---- the fee rows of the registration panel ----

// A fee row (车位收费项目表) of the registration shown, or the entry row below them (ID 0).
struct 登记收费行 {
    qint64 ID = 0;                  // 0 while not saved
    QString 项目代号;               // empty: no item yet
    QString 项目名称;               // XM; empty for an item not in SETUPSFXM
    std::optional<金额> 实收金额;   // none on an entry row, whose amount cell is empty
    bool 固定 = false;              // loaded with the registration, or a new one's default: locks apply
    QDate 开始日期;

    // The amount as the grid shows it ("0.00"); empty without one.
    QString 金额文本() const { return 实收金额 ? 实收金额->格式化() : QString(); }
};

// The current fee rows (终止日期 NULL) of a registration in the order they were saved, each
// fixed. Throws 数据库错误.
QList<登记收费行> 读取登记收费行(qint64 登记ID);

// A fee row of a registration, starting today; a negative amount is refused. Returns its ID.
qint64 插入收费行(qint64 登记ID, const QString& 项目代号, 金额 amount);

// The refusal of a second current row of one item of a registration.
inline const QString 重复收费项目文本 = QStringLiteral("该登记已有此收费项目的当前收费标准，请先删除原收费标准");
// Saves a fee row of the registration from the panel, starting today, in a write transaction:
// the row of that ID updated, or, for ID 0 or a row no longer there, a new row inserted. Refused
// (运行错误 with its text) while the registration has another current row of the item, or for a
// negative amount; an update that finds the row gone meanwhile throws 记录已变. Returns the ID.
qint64 保存登记收费行(qint64 登记ID, qint64 ID, const QString& 项目代号, 金额 amount);

// ---- the space history ----

// A registration of the space last clicked, current, settled or cancelled.
struct 车位变更行 {
    qint64 登记ID = 0;
    QDate 登记日期;
    QString 车主姓名;
    QString 地址;
    QString 牌照号;
    QString 联系电话;
    QDate 结账日期;
    QDate 注销日期;
};

// Every registration of the space, oldest first. Throws 数据库错误.
QList<车位变更行> 读取车位变更(const QString& 管理处, const QString& 车库编号, const QString& 车位编号);

// ---- the registration list ----

// A registration of the garage with one of its current fee rows, or without any.
struct 登记一览行 {
    qint64 登记ID = 0;
    QString 车型;
    std::optional<QString> 车位编号;   // none for a registration without a fixed space
    QString 停车证编号;
    QString 牌照号;
    QString 车主姓名;
    QString 联系人;
    QString 联系电话;
    QString 身份证;
    QString 地址;
    QDate 登记日期;
    QString 收费项目;                  // XM of the fee row
    std::optional<金额> 实收金额;      // none without a fee row, or for a NULL amount
    QDate 注销日期;
    bool 已注销 = false;               // 注销日期 is set
    QString 备注;
    QString 用户类型;
    qint64 ZH_ID = 0;                  // 0 when NULL
    qint64 ZL_ID = 0;                  // 0 when NULL
    QString 客户编号;
};

// The garage's active registrations (cancelled ones too when asked), one row per current fee
// row (at that monthly amount, when one is given); shorter space numbers first, those without a
// space before the rest, then by amount. Throws 数据库错误.
QList<登记一览行> 读取登记一览(const QString& 管理处, const QString& 车库编号, bool 含注销, const std::optional<金额>& 金额筛选);

// ---- the vehicle group ----

// A plate of the vehicle group panel: one listed from 车辆分组信息, or one typed in the panel.
struct 分组车牌行 {
    qint64 ID = 0;          // 0 for a typed plate and the entry row
    QString 牌照;
    bool 上传 = false;      // the listed plate's upload mark; 保存/上传 flips it
    bool 已标记 = false;    // 保存/上传 was pressed on the listed plate: its plate cell is painted
    int 序号 = 0;           // the number shown; 0 shows none (the entry row)
};

// The plates currently grouped under a registration (取消日期 NULL), by ID. Throws 数据库错误.
QList<分组车牌行> 读取分组车牌(qint64 登记ID);

// ---- the customer picker ----

struct 客户行 {
    QString 客户编号;
    QString 客户名称;
};

// Every customer of 客户信息, by name, or by code (shorter codes first). Throws 数据库错误.
QList<客户行> 读取客户(bool 按名称);
