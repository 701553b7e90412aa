#pragma once
// The garages of one management office, as the garage lists of the set-up windows offer them.
#include <QList>
#include <QString>

struct 车库项 {
    qint64 ID = 0;
    QString 车库编号;
    QString 车库名;
};

// Every garage row of the office, whatever its sc, shorter codes first. Throws 数据库错误.
QList<车库项> 管理处车库(const QString& 管理处);
