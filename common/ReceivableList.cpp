/*
 * Assembles one parameterised query over WYZJ and its fee items from the payer kind, range and
 * order, then reads the rows one by one into records. The record reader takes columns by position,
 * so it serves other queries too if they begin with 应收选取列().
 */
#include "common/ReceivableList.h"

#include "common/Db.h"

// Positions 0 to 10 follow 应收选取列(); a column inserted there shifts the later indexes here.
应收记录 读应收记录(const 逐行查询& q)
{
    应收记录 z;
    z.ZJ_ID = q.值(0).toLongLong();
    z.项目代号 = q.文本(1);
    z.项目名称 = q.文本(2);
    z.年月 = q.文本(3);
    // 金额::从数据库 turns NULL into zero, so NULL is tested first to keep a missing amount apart from
    // 0.00.
    if (const QVariant amount = q.值(4); !amount.isNull()) z.应收金额 = 金额::从数据库(amount);
    z.收款日期 = 取日期(q.值(5));
    z.结账日期 = 取日期(q.值(6));
    z.收款人 = q.文本(7);
    z.对应科目 = q.文本(8);
    z.退款凭证编号 = q.文本(9);
    z.退款日期 = 取日期(q.值(10));
    return z;
}

QList<应收记录> 读取应收(付款人类型 类型, qint64 付款人ID, 应收范围 范围, 应收顺序 顺序, 应收项目 项目)
{
    const QString payer = 类型 == 付款人类型::登记 ? QStringLiteral("w.[DJ_ID]") : QStringLiteral("w.[CW_ID]");
    const QString join = 项目 == 应收项目::仅现有项目 ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN");
    QString sql = QStringLiteral("SELECT ") + 应收选取列() + QStringLiteral(" FROM [WYZJ] w ") + join +
                  QStringLiteral(" [SETUPSFXM] x ON x.[DH] = w.[ZJ_LX] WHERE ") + payer + QStringLiteral(" = ?");
    参数表 params{付款人ID};
    switch (范围) {
    case 应收范围::全部: break;
    case 应收范围::当前收费项目:
        sql += QStringLiteral(" AND w.[ZJ_LX] IN (SELECT f.[项目代号] FROM [车位收费项目表] f WHERE f.[登记ID] = ? "
                              "AND f.[终止日期] IS NULL)");
        // The payer's ID is bound again as a 登记ID, so this range presupposes a payer of kind 登记.
        params << 付款人ID;
        break;
    case 应收范围::在用停车项目:
        sql += QStringLiteral(" AND w.[ZJ_LX] IN (SELECT [DH] FROM [SETUPSFXM] WHERE [收费类别] = ? AND [终止日期] IS NULL)");
        params << QStringLiteral("停车收费");
        break;
    case 应收范围::登记收费项目:
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM [车位收费项目表] f WHERE f.[登记ID] = w.[DJ_ID] AND f.[项目代号] = w.[ZJ_LX])");
        break;
    }
    switch (顺序) {
    // ZJ_ID closes each of the three orders, which gives rows with equal keys a fixed sequence.
    case 应收顺序::项目年月: sql += QStringLiteral(" ORDER BY w.[ZJ_LX], w.[ZJ_CNY], w.[ZJ_ID]"); break;
    case 应收顺序::年月项目: sql += QStringLiteral(" ORDER BY w.[ZJ_CNY], w.[ZJ_LX], w.[ZJ_ID]"); break;
    case 应收顺序::项目年月金额: sql += QStringLiteral(" ORDER BY w.[ZJ_LX], w.[ZJ_CNY], w.[ZJ_JE], w.[ZJ_ID]"); break;
    }
    QList<应收记录> list;
    for (逐行查询 q(sql, params); q.下一行();) list << 读应收记录(q);
    return list;
}
