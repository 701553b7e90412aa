/*
 * Reads back audit rows and audit columns as joined texts, so a test compares one string; 已写入
 * builds the expected one from the test clock.
 */
#include "tests/facility/FacilityFixture.h"

QStringList 设施测试::审计记录()
{
    QStringList out;
    // Ordering by rowid keeps the order of writing, so last() is the newest row.
    for (const auto& r : 读取行("SELECT [操作], [表名], [窗体], [代号] FROM [事务记录] ORDER BY rowid"))
        out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()}.join(' ');
    return out;
}

QString 设施测试::审计列(const QSqlRecord& r)
{
    return QStringList{取时间(r.value("updatedate")).toString(Qt::ISODate), r.value("interacted").toString(),
                       r.value("Sc").toString(), r.value("CZY_ID").toString()}
        .join(' ');
}

QString 设施测试::已写入(int sc)
{
    return QStringList{测试时刻().toString(Qt::ISODate), "0", QString::number(sc), "1001"}.join(' ');
}

int 设施测试::行数(const QString& table)
{
    return 读取值(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toInt();
}
