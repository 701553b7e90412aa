/*
 * Reads the rows of the set-up windows by running a query and copying its columns by position into
 * plain structs, so a SELECT list and the value indexes under it must change together. The periods
 * of a tariff are the exception: they share one text column, which 读取临停计费标准 takes apart and 时段计费文本
 * puts together with the same two separators. Errors are not caught here and reach the caller.
 */
#include "facility/SettingRows.h"

#include "common/Db.h"
#include "common/OfficeList.h"
#include "platform/MsgBox.h"

#include <QSqlRecord>

QString 车库行::标准文本() const
{
    // The typed text wins whenever it is set, even when it is empty, so a cleared rate does not
    // fall back to the stored one.
    if (标准原文) return *标准原文;
    return 无固定标准 ? 无固定标准->常规文本() : QString();
}

QList<车库行> 读取车库行(const QString& 管理处)
{
    QList<车库行> out;
    for (const QSqlRecord& g : 读取行(QStringLiteral("SELECT g.[ID], g.[车库编号], g.[车库名], g.[容量], g.[车位编号字], f.[DH], f.[XM], "
                                                     "g.[无固定车位收费标准], g.[主管审批], g.[说明] "
                                                     "FROM [车库名] g LEFT JOIN [SETUPSFXM] f ON g.[收费项目] = f.[DH] "
                                                     "WHERE g.[管理处] = ? AND g.[Sc] = 0 ORDER BY g.[车库编号]"),
                                      {管理处})) {
        车库行 row;
        row.ID = g.value(0).toLongLong();
        row.车库编号 = 取文本(g.value(1));
        row.车库名 = 取文本(g.value(2));
        if (!g.value(3).isNull()) row.容量 = g.value(3).toInt();
        row.车位编号字 = 取文本(g.value(4));
        // Tests the joined DH, not the garage's own code: a code unknown to SETUPSFXM keeps its
        // row through the LEFT JOIN but gives no text.
        if (!g.value(5).isNull()) row.收费项目 = 取文本(g.value(5)) + ' ' + 取文本(g.value(6));
        if (!g.value(7).isNull()) row.无固定标准 = 金额::从数据库(g.value(7));
        row.主管审批 = g.value(8).toInt() != 0;
        row.说明 = 取文本(g.value(9));
        out << row;
    }
    return out;
}

QList<车型行> 读取车型(const QString& 种类)
{
    QList<车型行> out;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [ID], [车型] FROM [车型] WHERE [种类] = ? ORDER BY [ID]"), {种类}))
        out << 车型行{r.value(0).toLongLong(), 取文本(r.value(1))};
    return out;
}

std::optional<QStringList> 读取限停(qint64 ID)
{
    const auto row = 读取首行(QStringLiteral("SELECT [限停] FROM [车型] WHERE [ID] = ?"), {ID});
    if (!row) return std::nullopt;
    // Skipping empty parts drops the piece behind the closing comma that 限停值 writes: "A,B," gives
    // A and B.
    return 取文本(row->value(0)).split(',', Qt::SkipEmptyParts);
}

QVariant 限停值(const QStringList& 名称)
{
    QString text;
    for (const QString& name : 名称) text += name + ',';
    return 可空文本(text);
}

namespace {
const QString 时段分隔 = QStringLiteral("{}");
const QChar 字段分隔 = QLatin1Char('|');
}  // namespace

std::optional<临停计费标准行> 读取临停计费标准(qint64 车库ID)
{
    const auto row = 读取首行(QStringLiteral("SELECT [ID], [免费时间], [零点计费], [计零点时间], [上限额], [时段计费标准], "
                                             "[收费项目] FROM [车库临停计费标准] WHERE [车库ID] = ? ORDER BY [ID]"),
                              {车库ID});
    if (!row) return std::nullopt;
    临停计费标准行 t;
    t.ID = row->value(0).toLongLong();
    t.免费时间 = 金额::从数据库(row->value(1));
    t.零点计费 = !金额::从数据库(row->value(2)).为零();
    t.计零点时间 = 金额::从数据库(row->value(3));
    t.上限额 = 金额::从数据库(row->value(4));
    const QString periods = 取文本(row->value(5));
    // Splitting an empty text still yields one empty entry, which would show up as a period
    // numbered 1.
    if (!periods.isEmpty()) {
        for (const QString& entry : periods.split(时段分隔)) {
            const QStringList parts = entry.split(字段分隔);
            // value() gives an empty text for an absent part, so "60|5" loads with an empty 说明.
            // The number is the count so far plus one.
            t.时段 << 时段行{parts.value(0), parts.value(1), parts.value(2), int(t.时段.size()) + 1};
        }
    }
    if (!row->value(6).isNull()) t.收费项目 = 取文本(row->value(6));
    return t;
}

QString 时段计费文本(const QList<时段行>& 时段)
{
    QStringList entries;
    // The order of the parts is the one the reader expects. 序号 is neither stored nor tested, so
    // the caller must leave out the blank row. Two periods give, for example, "60|5|{}120|8|x".
    for (const 时段行& p : 时段) entries << QStringList{p.时长, p.标准, p.说明}.join(字段分隔);
    return entries.join(时段分隔);
}

bool 含时段分隔符(const QString& text) { return text.contains(字段分隔) || text.contains(时段分隔); }

QList<分类收费项目> 在用收费项目()
{
    QList<分类收费项目> out;
    // COALESCE sorts NULL categories together with empty ones at the front, however the database
    // orders NULL.
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [DH], [XM], [收费类别] FROM [SETUPSFXM] WHERE [终止日期] IS NULL "
                                                     "ORDER BY COALESCE([收费类别], ''), [DH]")))
        out << 分类收费项目{{取文本(r.value(0)), 取文本(r.value(1))}, 取文本(r.value(2))};
    return out;
}

QList<链接行> 读取链接()
{
    QList<链接行> out;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT i.[ID], i.[系统], i.[服务器], i.[数据库], i.[用户名], i.[口令], "
                                                     "g.[管理处], g.[车库编号], g.[车库名], g.[ID], o.[GYD_Name] "
                                                     "FROM [车库接口设置] i INNER JOIN [车库名] g ON i.[车库ID] = g.[ID] "
                                                     "LEFT JOIN [设置管理处] o ON o.[GYD_DH] = g.[管理处] "
                                                     "ORDER BY g.[管理处], g.[车库编号]"))) {
        链接行 link;
        link.ID = r.value(0).toLongLong();
        link.系统 = 取文本(r.value(1));
        link.服务器 = 取文本(r.value(2));
        link.数据库 = 取文本(r.value(3));
        link.用户名 = 取文本(r.value(4));
        link.口令 = 取文本(r.value(5));
        link.管理处 = 取文本(r.value(6));
        // Tests the office's name, so an office row with a NULL name leaves the text empty too.
        if (!r.value(10).isNull()) link.管理处文本 = 管理处项{link.管理处, 取文本(r.value(10))}.显示文本();
        link.车库文本 = 取文本(r.value(7)) + ' ' + 取文本(r.value(8));
        link.车库ID = r.value(9).toLongLong();
        out << link;
    }
    return out;
}

QList<停车场系统行> 读取停车场系统()
{
    QList<停车场系统行> out;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [ID], [名称], [说明], [接口] FROM [停车场系统名称]")))
        out << 停车场系统行{r.value(0).toLongLong(), 取文本(r.value(1)), 取文本(r.value(2)), 取文本(r.value(3))};
    return out;
}

