#include "tests/facility/FacilityFixture.h"

void 设施测试::SetUp()
{
    数据库测试::SetUp();
    登录信息.工号 = QStringLiteral("1001");
    登录信息.职能部门编号 = QStringLiteral("D01");
    工作区 = std::make_unique<QMdiArea>();
    工作区->resize(1200, 800);
    工作区->show();
    设置主窗口工作区(工作区.get());
}

void 设施测试::TearDown()
{
    工作区->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    设置主窗口工作区(nullptr);
    工作区.reset();
    数据库测试::TearDown();
}

QStringList 设施测试::审计记录()
{
    QStringList out;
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
