/*
 * Loads what the space-setting window shows into value structs and inserts new spaces. The loaders
 * run one query, or call 读取应收, and convert row by row, keeping NULL apart from zero or empty where
 * the window must tell them apart. 读取车库车位 and 插入新车位 read through the engine's lock, so what they
 * find can be acted on within the caller's transaction; 插入车位 does the bare insert without any
 * check.
 */
#include "facility/SpaceRows.h"

#include "common/Connection.h"
#include "common/Engine.h"
#include "common/Receivables.h"

#include <QSet>
#include <QStringList>

namespace {
// Keeps NULL apart from a stored zero, since 金额::从数据库 alone reads NULL as 0.
std::optional<金额> 可空金额(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return 金额::从数据库(v);
}

// Reads by column name, so the order in 产权期列 is free, but a name left out there would give an
// invalid value and silently load as empty or 0.
产权期记录 产权期(const QSqlRecord& p)
{
    产权期记录 x;
    x.ID = p.value("ID").toLongLong();
    x.购买时间 = 取日期(p.value("购买时间"));
    x.计费日期 = 取日期(p.value("计费日期"));
    x.产权人 = 取文本(p.value("产权人"));
    if (!p.value("自用").isNull()) x.自用 = p.value("自用").toInt() != 0;
    x.收费项目 = 取文本(p.value("收费项目"));
    x.费用 = 可空金额(p.value("费用"));
    x.ZH_ID = p.value("ZH_ID").toLongLong();
    x.车牌号 = 取文本(p.value("车牌号"));
    x.联系电话 = 取文本(p.value("联系电话"));
    x.结账日期 = 取日期(p.value("结账日期"));
    return x;
}

// Shared by the list and the single-row loader, so a period read again after a save fills the same
// fields.
const QString 产权期列 = QStringLiteral("[ID], [产权人], [ZH_ID], [联系电话], [车牌号], [购买时间], [计费日期], [收费项目], [费用], [自用], "
                                        "[结账日期]");
}  // namespace

QString 产权期记录::自用文本() const
{
    if (!自用) return {};
    return *自用 ? QStringLiteral("是") : QStringLiteral("否");
}

QString 产权期记录::费用文本() const
{
    if (!费用) return {};
    return 按存值显示 ? 费用->常规文本() : 费用->格式化();
}

QList<产权期记录> 读取产权期(qint64 车位ID)
{
    QList<产权期记录> list;
    // The ID settles the order of periods that begin on the same day.
    for (const QSqlRecord& p : 读取行(QStringLiteral("SELECT ") + 产权期列 +
                                          QStringLiteral(" FROM [车位产权] WHERE [车位ID] = ? ORDER BY [购买时间], [ID]"),
                                      {车位ID}))
        list << 产权期(p);
    return list;
}

std::optional<产权期记录> 读取产权期记录(qint64 ID)
{
    const auto p = 读取首行(QStringLiteral("SELECT ") + 产权期列 + QStringLiteral(" FROM [车位产权] WHERE [ID] = ?"), {ID});
    if (!p) return std::nullopt;
    return 产权期(*p);
}

QList<产权人应收> 读取产权人应收(qint64 车位产权ID, const QString& 产权人)
{
    QList<产权人应收> list;
    // The list returned by 读取应收 lives as long as the loop, so its records can be moved out. The
    // holder name is the caller's text, the same on each row.
    for (应收记录& z : 读取应收(付款人类型::产权人, 车位产权ID, 应收范围::在用停车项目, 应收顺序::年月项目))
        list << 产权人应收{产权人, std::move(z)};
    return list;
}

QString 结账行::处理文本() const
{
    // Being settled comes before the label, so a label on such a row would not show.
    if (应收.已结账()) return QStringLiteral("Ok");
    return 标签 ? 标签文本(*标签) : QString();
}

QList<结账行> 读取结账行(qint64 车位产权ID)
{
    QList<结账行> list;
    for (应收记录& z : 读取应收(付款人类型::产权人, 车位产权ID, 应收范围::全部, 应收顺序::项目年月)) list << 结账行{std::move(z), {}};
    return list;
}

QList<产权类别记录> 读取产权类别()
{
    QList<产权类别记录> list;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [ID], [类别], [颜色], [显示] FROM [车位产权类别] ORDER BY [ID]"))) {
        产权类别记录 c;
        c.ID = r.value(0).toLongLong();
        c.类别 = 取文本(r.value(1));
        // 0 is a real colour, black, so NULL must not be turned into it.
        if (!r.value(2).isNull()) c.颜色 = r.value(2).toLongLong();
        c.显示 = r.value(3).toInt() != 0;
        list << c;
    }
    return list;
}

QList<车位产权一览行> 读取车位产权一览(const QString& 管理处, const QString& 车库编号, const QString& 车库名, bool 含已结账)
{
    // With 1 as the third parameter the bracket is true for any row; with 0 it admits just the
    // open periods. Sorting by length first puts number "2" before "10", which plain text order
    // would reverse.
    const auto rows = 读取行(QStringLiteral("SELECT s.[车型], s.[车位编号], s.[车位名称], p.[车牌号], p.[产权人], p.[联系电话], p.[计费日期], "
                                            "p.[结账日期], f.[XM], p.[费用], s.[备注] FROM [车位产权] p "
                                            "INNER JOIN [车位说明表] s ON p.[车位ID] = s.[ID] "
                                            "LEFT JOIN [SETUPSFXM] f ON p.[收费项目] = f.[DH] "
                                            "WHERE s.[车库编号] = ? AND s.[管理处] = ? AND (? = 1 OR p.[结账日期] IS NULL) "
                                            "ORDER BY LEN(s.[车位编号]), s.[车位编号]"),
                             {车库编号, 管理处, 含已结账 ? 1 : 0});
    const auto text = [](const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<QString>(取文本(v)); };
    QList<车位产权一览行> list;
    for (const QSqlRecord& p : rows) {
        车位产权一览行 x;
        x.车库名 = 车库名;
        x.车型 = 取文本(p.value(0));
        x.车位编号 = text(p.value(1));
        x.车位名称 = text(p.value(2));
        x.车牌号 = 取文本(p.value(3));
        x.产权人 = 取文本(p.value(4));
        x.联系电话 = 取文本(p.value(5));
        x.计费日期 = 取时间(p.value(6));
        x.结账日期 = 取时间(p.value(7));
        x.已结账 = !p.value(7).isNull();
        x.收费项目名称 = 取文本(p.value(8));
        x.费用 = 可空金额(p.value(9));
        x.备注 = 取文本(p.value(10));
        list << x;
    }
    return list;
}

QList<业主树行> 读取业主树(const QString& 管理处)
{
    // Each part is coalesced because in some databases one NULL argument makes the whole CONCAT
    // NULL.
    const QString address = QStringLiteral("CONCAT(COALESCE(l.[地址1], ''), COALESCE(l.[字1], ''), COALESCE(l.[地址2], ''), COALESCE(l.[字2], ''), "
                                           "COALESCE(l.[地址3], ''), COALESCE(l.[字3], ''), COALESCE(l.[地址4], ''), COALESCE(l.[字4], ''))");
    // Gives one row per pair of room and owner: a room with two owners comes twice with the same
    // S_ID, the later 进户日期 first, and a room without owners comes once through the LEFT JOIN.
    const auto rows = 读取行(QStringLiteral("SELECT l.[L_ID], %1, s.[S_ID], s.[室], o.[ZH_ID], o.[姓名], o.[说明] "
                                            "FROM [室表] s LEFT JOIN [业主表] o ON o.[S_ID] = s.[S_ID] "
                                            "INNER JOIN [楼表] l ON l.[L_ID] = s.[L_ID] WHERE l.[管理处] = ? "
                                            "ORDER BY LEN(l.[地址1]), l.[地址1], LEN(l.[地址2]), l.[地址2], LEN(l.[地址3]), l.[地址3], "
                                            "LEN(l.[地址4]), l.[地址4], LEN(s.[室]), s.[室], o.[进户日期] DESC")
                                 .arg(address),
                             {管理处});
    QList<业主树行> list;
    for (const QSqlRecord& r : rows) {
        业主树行 x;
        x.L_ID = r.value(0).toLongLong();
        x.楼地址 = 取文本(r.value(1));
        x.S_ID = r.value(2).toLongLong();
        x.室 = 取文本(r.value(3));
        x.ZH_ID = r.value(4).toLongLong();
        x.姓名 = 取文本(r.value(5));
        // Also true for a room without an owner, whose 说明 is NULL, so check ZH_ID for 0 before
        // using it.
        x.已迁出 = 取文本(r.value(6)) != QStringLiteral("新进户");
        list << x;
    }
    return list;
}

// ---- writes ----

车位编号已占用::车位编号已占用(const QString& number)
    : 数据库错误(0, QStringLiteral("车位编号【") + number + QStringLiteral("】在本车库已存在，请重新输入！")), 车位编号(number)
{
}

// Does not look for a space with the same number; 插入新车位 does that before calling it.
qint64 插入车位(const QString& 管理处, const QString& 车库编号, const QString& 车位编号)
{
    return 插入取标识(QStringLiteral("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [Sc]) VALUES (?, ?, ?, 0)"),
                      {管理处, 车库编号, 车位编号});
}

// Uses two queries for the whole garage instead of asking about each space: first the periods with
// receivables, then the spaces with their periods, matched in memory.
QHash<QString, 车库车位> 读取车库车位(const QString& 管理处, const QString& 车库编号)
{
    // Serves both statements below and names the table in full, so neither may give 车位说明表 an
    // alias.
    const QString garage = QStringLiteral(" WHERE [车位说明表].[管理处] = ? AND [车位说明表].[车库编号] = ?");
    QSet<qint64> billed;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [CW_ID] FROM %1 WHERE [DJ_ID] IS NULL AND [CW_ID] IN "
                                                     "(SELECT [产权人ID] FROM [车位说明表]")
                                          .arg(引擎().加锁读(QStringLiteral("[WYZJ]"))) +
                                      garage + QStringLiteral(")"),
                                  {管理处, 车库编号}))
        billed.insert(r.value(0).toLongLong());
    QHash<QString, 车库车位> spaces;
    QSet<QString> live;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [车位说明表].[ID], [车位说明表].[车位编号], [车位说明表].[产权类别], "
                                                     "[车位说明表].[Sc], p.[ID], p.[结账日期] FROM %1 "
                                                     "LEFT JOIN [车位产权] p ON p.[ID] = [车位说明表].[产权人ID]")
                                          .arg(引擎().加锁读(QStringLiteral("[车位说明表]"))) +
                                      garage + QStringLiteral(" ORDER BY [车位说明表].[ID]"),
                                  {管理处, 车库编号})) {
        const QString number = 取文本(r.value(1));
        // A NULL Sc would convert to 0 and pass for live, hence the separate test.
        const bool isLive = !r.value(3).isNull() && r.value(3).toInt() == 0;
        // Rows come by ID. If rows 5, 7 and 9 share a number and 5 is not live while 7 and 9 are,
        // 5 goes in first, 7 replaces it and 9 is skipped.
        if (live.contains(number) || (spaces.contains(number) && !isLive)) continue;
        if (isLive) live.insert(number);
        const qint64 period = r.value(4).toLongLong();
        // The values follow the field order of 车库车位. The period ID comes from the joined row, so
        // it is 0 when that row does not exist.
        spaces.insert(number, {r.value(0).toLongLong(), !r.value(2).isNull(), period, !r.value(5).isNull(), billed.contains(period)});
    }
    return spaces;
}

qint64 插入新车位(const QString& 管理处, const QString& 车库编号, const QString& 车位编号)
{
    // Rows whose Sc is other than 0, or NULL, do not count, so the number of a space that is no
    // longer live can be used again.
    if (读取值(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [Sc] = 0 AND [管理处] = ? AND [车库编号] = ? AND [车位编号] = ?")
                   .arg(引擎().加锁读(QStringLiteral("[车位说明表]"))),
               {管理处, 车库编号, 车位编号})
            .toInt() > 0)
        throw 车位编号已占用(车位编号);
    return 插入车位(管理处, 车库编号, 车位编号);
}
