#pragma once
// The garages of one management office, as the windows' garage lists offer them, with what the
// registration window keeps of each garage.
#include "common/Money.h"

#include <QList>
#include <QMetaType>
#include <QString>

struct 车库项 {
    qint64 ID = 0;
    QString 车库编号;
    QString 车库名;
    QString 收费项目;           // the default monthly fee item; empty when NULL
    int 主管审批 = 0;           // NULL reads as 0
    金额 无固定车位收费标准;    // NULL reads as 0
    // "[车库编号] 车库名", as garage lists show it.
    QString 显示文本() const { return QStringLiteral("[") + 车库编号 + QStringLiteral("] ") + 车库名; }
};
Q_DECLARE_METATYPE(车库项)

enum class 车库顺序 { 短编号在前, 按编号 };

// Every garage row of the office, whatever its sc, shorter codes first (or by code). Throws
// 数据库错误, or 溢出错误 for a rate beyond the range of money.
QList<车库项> 管理处车库(const QString& 管理处, 车库顺序 顺序 = 车库顺序::短编号在前);
