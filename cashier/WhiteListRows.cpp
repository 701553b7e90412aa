/*
 * Supplies the white-list upload: it reads a garage's link, derives the end date from the
 * receivables, checks the values and builds two message texts. The builders insert values
 * unescaped, so 白名单拒绝原因 has to return empty for the same record and link before either is called.
 * The one shared state is the wait time, a single value for the whole process.
 */
#include "cashier/WhiteListRows.h"

#include "common/Db.h"

#include <QDate>

停车场链接 读取停车场链接(qint64 车库ID, 常备语句& 语句)
{
    // The inner join drops a setting whose 系统 has no name row, so a garage with no other setting
    // reads as not linked.
    逐行查询 row = 语句.查询(QStringLiteral("SELECT s.[ID], s.[车库ID], s.[系统], s.[服务器], s.[数据库], s.[用户名], s.[口令], n.[说明], n.[接口] "
                                            "FROM [车库接口设置] s JOIN [停车场系统名称] n ON s.[系统] = n.[名称] "
                                            "WHERE s.[车库ID] = ? ORDER BY s.[ID]"),
                             {车库ID});
    if (!row.下一行()) return {};
    // The values follow the member order of 停车场链接. The port is trimmed because 代理端口 refuses blanks
    // and 连接串消息 compares the text exactly.
    return {取文本(row.值(3)), 取文本(row.值(4)), 取文本(row.值(5)), 取文本(row.值(6)), 取文本(row.值(7)).trimmed(), 取文本(row.值(8))};
}

QString 有效截止日期文本(const std::vector<应收行>& 应收, const QString& 默认项目)
{
    if (默认项目.isEmpty()) return {};
    for (auto it = 应收.rbegin(); it != 应收.rend(); ++it) {
        const bool paid = it->标记 == 应收标记::已收 || it->显示金额().为零();
        if (!paid || it->应收.已退款() || it->应收.项目代号 != 默认项目) continue;
        // The lowest matching row decides: an unreadable month gives an empty text and no higher
        // row is tried. "202402" gives "2024-02-29 23:59:59".
        const QString month = it->应收.年月;
        bool yearOk = false, monthOk = false;
        const int year = month.left(4).toInt(&yearOk);
        const int m = month.right(2).toInt(&monthOk);
        if (!yearOk || !monthOk || month.size() < 6 || m < 1 || m > 12) return {};
        return QStringLiteral("%1-%2-%3 23:59:59")
            .arg(month.left(4), month.right(2))
            .arg(QDate(year, m, 1).daysInMonth(), 2, 10, QLatin1Char('0'));
    }
    return {};
}

std::optional<quint16> 代理端口(const QString& 端口)
{
    // toUInt would accept a sign or surrounding blanks, and isDigit the digits of other scripts;
    // both are refused here. An empty text passes the loop and fails in toUInt.
    for (QChar c : 端口)
        if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
    bool ok = false;
    const uint port = 端口.toUInt(&ok);
    if (!ok || port < 1 || port > 65535) return std::nullopt;
    return quint16(port);
}

namespace {
bool 含有(const QString& value, const QString& chars)
{
    for (QChar c : value)
        if (chars.contains(c) || c.category() == QChar::Other_Control) return true;
    return false;
}
}  // namespace

QString 白名单拒绝原因(const 白名单记录& r, const 停车场链接& l)
{
    if (!代理端口(l.端口)) return QStringLiteral("停车场接口端口“%1”不是1到65535之间的整数，不能上传白名单").arg(l.端口);
    // Both closing brackets are refused whichever form the port selects; & parts the record's
    // fields, while ; and ' delimit those of the link.
    const QString ends = QStringLiteral("}】");
    const std::pair<QString, QString> record[] = {{QStringLiteral("车牌号"), r.车牌号}, {QStringLiteral("姓名"), r.姓名},
                                                  {QStringLiteral("地址"), r.地址},     {QStringLiteral("电话"), r.电话},
                                                  {QStringLiteral("开始日期"), r.开始日期}, {QStringLiteral("截止日期"), r.截止日期}};
    for (const auto& [name, value] : record)
        if (含有(value, ends + QLatin1Char('&'))) return name + QStringLiteral("含有不能上传的字符（&、}、】或控制字符），不能上传白名单");
    const std::pair<QString, QString> link[] = {{QStringLiteral("服务器"), l.服务器},
                                                {QStringLiteral("数据库"), l.数据库},
                                                {QStringLiteral("用户名"), l.用户名},
                                                {QStringLiteral("口令"), l.口令}};
    for (const auto& [name, value] : link)
        if (含有(value, ends + QStringLiteral(";'")))
            return QStringLiteral("停车场数据库的") + name + QStringLiteral("含有不能上传的字符（;、'、}、】或控制字符），不能上传白名单");
    return {};
}

QString 连接串消息(const 停车场链接& l)
{
    if (l.端口 == QStringLiteral("6263"))
        return QStringLiteral("POST【ConString=DRIVER={MySQL ODBC 5.3 ANSI Driver};PWD=") + l.口令 + QStringLiteral(";UID=") + l.用户名 +
               QStringLiteral(";DATABASE=") + l.数据库 + QStringLiteral(";SERVER=") + l.服务器 +
               QStringLiteral(";OPTION=3;stmt=SET NAMES GB2312】");
    return QStringLiteral("POST{ConString=Provider=SQLOLEDB.1;Password=") + l.口令 + QStringLiteral(";Persist Security Info=False;User ID=") +
           l.用户名 + QStringLiteral(";Initial Catalog='") + l.数据库 + QStringLiteral("';Data Source='") + l.服务器 + QStringLiteral("'}");
}

QString 白名单消息(const 白名单记录& r, const 停车场链接& l)
{
    // Without a valid port the comparison is false and plain braces are used.
    const bool mysql = 代理端口(l.端口) == quint16(6263);
    QString m = (mysql ? QStringLiteral("POST【PlateID=") : QStringLiteral("POST{PlateID=")) + r.车牌号 + QStringLiteral("&name=") + r.姓名;
    // An empty address or phone drops its field; the other four go out even when empty.
    if (!r.地址.isEmpty()) m += QStringLiteral("&Address=") + r.地址;
    if (!r.电话.isEmpty()) m += QStringLiteral("&Phone=") + r.电话;
    m += QStringLiteral("&BeginDate=") + r.开始日期 + QStringLiteral("&EndDate=") + r.截止日期;
    return m + (mysql ? QStringLiteral("】") : QStringLiteral("}"));
}

namespace {
int& 等待毫秒()
{
    static int ms = 10000;
    return ms;
}
}  // namespace

void 设置白名单等待(int milliseconds) { 等待毫秒() = milliseconds; }
int 白名单等待() { return 等待毫秒(); }
