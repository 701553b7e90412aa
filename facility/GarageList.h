#pragma once
// The garages of one management office, as the garage lists of the set-up windows offer them.
#include <QList>
#include <QString>

struct 车库项 {
    qint64 ID = 0;
    QString 车库编号;
    QString 车库名;
};

enum class 车库顺序 { 短编号在前, 按编号 };

// Every garage row of the office, whatever its sc, shorter codes first (or by code). Throws 数据库错误.
QList<车库项> 管理处车库(const QString& 管理处, 车库顺序 顺序 = 车库顺序::短编号在前);
