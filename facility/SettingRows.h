#pragma once
// The rows the set-up windows list, each with the query that reads them: garages, vehicle types,
// temporary-parking tariffs with their periods, parking-lot links and the kinds of parking-lot
// systems.
#include "common/Change.h"
#include "common/Lookups.h"
#include "common/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// ---- garages ----

struct 车库行 {
    qint64 ID = 0;
    QString 车库编号;
    QString 车库名;
    std::optional<int> 容量;         // none when NULL
    QString 车位编号字;
    QString 收费项目;                // "DH XM" of the default item, empty when NULL or not in SETUPSFXM;
                                     // after a save, the fee-item field as typed
    std::optional<金额> 无固定标准;  // none when NULL
    std::optional<QString> 标准原文;  // after a save: the rate field as typed
    bool 主管审批 = false;
    QString 说明;

    QString 容量文本() const { return 容量 ? QString::number(*容量) : QString(); }
    // The rate as typed when the row was saved from the fields, else the stored one unformatted.
    QString 标准文本() const;
    QString 主管审批文本() const { return 主管审批 ? QStringLiteral("是") : QString(); }
};

// The office's garages with Sc 0 in code order, their fee items named from SETUPSFXM. Throws
// 数据库错误, or 溢出错误 for a rate beyond the range of money.
QList<车库行> 读取车库行(const QString& 管理处);

// ---- vehicle types ----

struct 车型行 {
    qint64 ID = 0;
    QString 车型;
};

// The types of a kind (车型.种类), in the order of their IDs. Throws 数据库错误.
QList<车型行> 读取车型(const QString& 种类);
// The names a space of the type admits (限停 split at ","; none listed for NULL); nothing when
// the type is gone. Throws 数据库错误.
std::optional<QStringList> 读取限停(qint64 ID);
// 限停 of these names: each followed by ","; NULL for none.
QVariant 限停值(const QStringList& 名称);

// ---- temporary-parking tariffs ----

// One period of a tariff: its texts as typed (a stored one as stored).
struct 时段行 {
    QString 时长;  // minutes
    QString 标准;  // yuan
    QString 说明;
    int 序号 = 0;  // the number its row shows; 0: the blank row, neither numbered nor saved
};

struct 临停计费标准行 {
    qint64 ID = 0;
    金额 免费时间;     // NULL reads as 0
    bool 零点计费 = false;
    金额 计零点时间;
    金额 上限额;
    QList<时段行> 时段;              // numbered from 1
    std::optional<QString> 收费项目;  // DH; none when NULL
};

// The garage's tariff (the first row the database returns); nothing when it has none. Throws
// 数据库错误, or 溢出错误 for a number beyond the range of money.
std::optional<临停计费标准行> 读取临停计费标准(qint64 车库ID);
// The stored text of the periods: each "时长|标准|说明", joined by "{}".
QString 时段计费文本(const QList<时段行>& 时段);
// Whether the text holds "|" or "{}", which no part of a period may hold.
bool 含时段分隔符(const QString& text);

struct 分类收费项目 {
    收费项目项 项目;
    QString 收费类别;  // empty when NULL
};
// The fee items in force of every category, by category (none first), then by code. Throws
// 数据库错误.
QList<分类收费项目> 在用收费项目();

// ---- parking-lot links ----

struct 链接行 {
    qint64 ID = 0;
    QString 管理处;      // the garage's office: GYD_DH
    QString 管理处文本;  // "GYD_DH GYD_Name"; empty when 设置管理处 has no such office
    qint64 车库ID = 0;
    QString 车库文本;    // "车库编号 车库名"
    QString 系统;        // the kind's 名称, joined by value
    QString 服务器;
    QString 数据库;
    QString 用户名;
    QString 口令;        // as stored: lists show it masked

    // Six asterisks for a stored password, empty for none.
    QString 口令文本() const { return 口令.isEmpty() ? QString() : QStringLiteral("******"); }
};

// Every link whose garage row exists, by office and garage code. Throws 数据库错误.
QList<链接行> 读取链接();

struct 停车场系统行 {
    qint64 ID = 0;
    QString 名称;
    QString 说明;  // the port of the kind's interface agent
    QString 接口;
};

// Every kind of parking-lot system, in the order the database returns them. Throws 数据库错误.
QList<停车场系统行> 读取停车场系统();

// ---- a row changed meanwhile ----

