#pragma once
// Short lists several windows read: the parking fee items in force, the vehicle types, the
// payment methods, and whether an office is commercial.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

struct 收费项目项 {
    QString 代号;  // DH
    QString 名称;  // XM
    // "DH XM", as fee-item fields and lists show an item.
    QString 显示文本() const { return 代号 + ' ' + 名称; }
};

enum class 项目顺序 { 按代号, 短代号在前 };

// The fee items of 收费类别 "停车收费" without an end date. Throws 数据库错误.
QList<收费项目项> 在用停车收费项目(项目顺序 顺序 = 项目顺序::按代号);

enum class 车型顺序 { 按ID, 按名称 };
// The names of the vehicle types. Throws 数据库错误.
QStringList 车型列表(车型顺序 顺序);

struct 收款方式项 {
    qint64 ID = 0;
    QString 收款方式;
};
// Every row of 收款方式列表 in the order the database returns them. Throws 数据库错误.
QList<收款方式项> 读取收款方式表();

// The value of the setting with that name in 系统设置表 (its first row by ID), NULL as a null
// QVariant; none when there is no row. Throws 数据库错误.
std::optional<QVariant> 系统设置值(const QString& 名称);

// Whether the office is commercial: 商用物业 other than 0, NULL included; nothing when the office
// has no row. Throws 数据库错误.
std::optional<bool> 是商用物业(const QString& 管理处);
