#pragma once
// The selections of periodic registrations (车位申请登记表) and their fee rows (车位收费项目表)
// that the registration, cashier, settlement and discount windows share.
#include "common/Money.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

enum class 登记范围 { 全部, 无固定车位 };

// The active registrations (注销日期 NULL, settled or not) of a garage, every column: shorter
// space numbers first, so that space 2 comes before space 10, those without a fixed space
// (车位编号 NULL) before the rest; or only those without a fixed space. Throws 数据库错误.
QList<QSqlRecord> 在册登记(const QString& 管理处, const QString& 车库编号, 登记范围 范围 = 登记范围::全部);
// What follows FROM [车位申请登记表] in that read: its two parameters (管理处, 车库编号), the
// range and the order.
QString 在册登记条件(登记范围 范围 = 登记范围::全部);

// The current fee rows (终止日期 NULL) of a registration in the order they were saved, with the
// item's name: ID, 项目代号, 实收金额, 开始日期 and XM (NULL for an item not in SETUPSFXM).
// Throws 数据库错误.
QList<QSqlRecord> 当前收费项目(qint64 登记ID);

// Every amount that a fee row of any registration holds or held, once each, ascending; NULL
// amounts are left out. Throws 运行错误.
QList<金额> 收费金额表();

// Whether a space of the given vehicle type admits the chosen type: its 车型 row's 限停 lists
// the admitted types, each followed by ",". No space type, no row or a NULL 限停 admit every
// type; an empty 限停 admits none. 限停 is the text as stored, for the refusal message. Throws
// 数据库错误.
struct 限停结果 {
    bool 允许 = true;
    QString 限停;
};
限停结果 限停检查(const QString& 车位车型, const QString& 车型);
