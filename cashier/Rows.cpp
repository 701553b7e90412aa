#include "cashier/Rows.h"

#include "common/DateText.h"
#include "common/Db.h"

QString 登记信息记录::节点文本() const
{
    return 车位编号 + QStringLiteral(" 【") + 牌照号 + QStringLiteral("】  ") + 车主姓名;
}

QString 登记信息记录::付款人文本() const { return 车主姓名 + QStringLiteral("【") + 牌照号 + QStringLiteral("】"); }

登记信息记录 登记信息(const QSqlRecord& row)
{
    const auto text = [&](const char* column) { return 取文本(row.value(QString::fromUtf8(column))); };
    登记信息记录 d;
    d.登记ID = row.value(QStringLiteral("登记ID")).toLongLong();
    d.管理处 = text("管理处");
    d.车库编号 = text("车库编号");
    d.车位编号 = text("车位编号");
    d.车型 = text("车型");
    d.停车证编号 = text("停车证编号");
    d.牌照号 = text("牌照号");
    d.车主姓名 = text("车主姓名");
    d.联系人 = text("联系人");
    d.联系电话 = text("联系电话");
    d.身份证 = text("身份证");
    d.地址 = text("地址");
    d.登记日期 = 短日期文本(row.value(QStringLiteral("登记日期")));
    d.备注 = text("备注");
    d.ZH_ID = text("ZH_ID");
    d.客户编号 = text("客户编号");
    d.ZL_ID = text("ZL_ID");
    return d;
}

金额 应收行::显示金额() const
{
    return 应收.应收金额 ? 应收.应收金额->取整(2, 舍入::四舍五入) : 金额();
}

QList<应收记录> 收费应收(const QList<应收记录>& all, const QString& 本月)
{
    QString 末收月;
    for (const 应收记录& z : all)
        if (z.已收款() && z.年月 > 末收月) 末收月 = z.年月;
    const auto 开放或将来 = [&](const 应收记录& z) { return !z.已收款() || z.年月 >= 本月; };
    QList<应收记录> out;
    if (!末收月.isEmpty())
        for (const 应收记录& z : all)
            if (z.年月 == 末收月 && !开放或将来(z)) out << z;
    for (const 应收记录& z : all)
        if (开放或将来(z)) out << z;
    return out;
}

QList<应收记录> 读取收费应收(qint64 登记ID, const QString& 本月)
{
    return 收费应收(读取应收(付款人类型::登记, 登记ID, 应收范围::全部, 应收顺序::年月项目), 本月);
}

QList<收款方式项> 读取收款方式表()
{
    QList<收款方式项> out;
    for (const auto& r : 读取行(QStringLiteral("SELECT [ID], [收款方式] FROM [收款方式列表]")))
        out.append({r.value(0).toLongLong(), 取文本(r.value(1))});
    return out;
}
