#include "cashier/Rows.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/Encoding.h"
#include "common/Registrations.h"
#include "platform/Program.h"
#include "platform/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <limits>
#include <vector>

QString 登记信息记录::节点文本() const
{
    return 车位编号 + QStringLiteral(" 【") + 牌照号 + QStringLiteral("】  ") + 车主姓名;
}

QString 登记信息记录::付款人文本() const { return 车主姓名 + QStringLiteral("【") + 牌照号 + QStringLiteral("】"); }

namespace {
// The short date of a stored date: one written as a day ("yyyy-MM-dd 00:00:00") is read without
// making it a local time; any other value as 短日期文本 reads it.
QString 登记日期文本(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString& t = *static_cast<const QString*>(v.constData());
        if (t.endsWith(u" 00:00:00"))
            if (const QDate day = 读取存储日期(t); day.isValid()) return 短日期文本(day);
    }
    return 短日期文本(v);
}
}  // namespace

QList<登记信息记录> 读取在册登记(const QString& 管理处, const QString& 车库编号, 常备语句& 语句)
{
    static const QString sql = QStringLiteral(
        "SELECT [登记ID], [管理处], [车库编号], [车位编号], [车型], [停车证编号], [牌照号], [车主姓名], [联系人], [联系电话], [身份证], "
        "[地址], [登记日期], [备注], [ZH_ID], [客户编号], [ZL_ID] FROM [车位申请登记表]") + 在册登记条件();
    QList<登记信息记录> out;
    for (逐行查询 q = 语句.查询(sql, {管理处, 车库编号}); q.下一行();) {
        登记信息记录& d = out.emplace_back();
        d.登记ID = q.值(0).toLongLong();
        QString* const texts[] = {&d.管理处, &d.车库编号, &d.车位编号, &d.车型, &d.停车证编号, &d.牌照号,
                                  &d.车主姓名, &d.联系人, &d.联系电话, &d.身份证, &d.地址};
        int c = 1;
        for (QString* t : texts) *t = 取文本(q.值(c++));
        d.登记日期 = 登记日期文本(q.值(c++));
        for (QString* t : {&d.备注, &d.ZH_ID, &d.客户编号, &d.ZL_ID}) *t = 取文本(q.值(c++));
    }
    return out;
}

金额 应收行::显示金额() const
{
    return 应收.应收金额 ? 应收.应收金额->取整(2, 舍入::四舍五入) : 金额();
}

QList<应收记录> 收费应收(QList<应收记录> all, const QString& 本月)
{
    QString 末收月;
    std::vector<bool> 开放或将来(std::size_t(all.size()));
    for (qsizetype i = 0; i < all.size(); ++i) {
        const 应收记录& z = all.at(i);
        if (z.已收款() && !z.已退款() && z.年月 > 末收月) 末收月 = z.年月;
        开放或将来[std::size_t(i)] = !z.已收款() || z.年月 >= 本月;
    }
    // Already in that order (the paid rows of the last paid month first, as a listing by month
    // has them unless older months are unpaid): the list as it is.
    qsizetype first = 0;
    while (first < all.size() && !开放或将来[std::size_t(first)] && all.at(first).年月 == 末收月) ++first;
    qsizetype rest = first;
    while (rest < all.size() && 开放或将来[std::size_t(rest)]) ++rest;
    if (rest == all.size()) return all;
    // Each row is taken once: it is moved.
    QList<应收记录> out;
    out.reserve(all.size());
    if (!末收月.isEmpty())
        for (qsizetype i = 0; i < all.size(); ++i)
            if (!开放或将来[std::size_t(i)] && all.at(i).年月 == 末收月) out << std::move(all[i]);
    for (qsizetype i = 0; i < all.size(); ++i)
        if (开放或将来[std::size_t(i)]) out << std::move(all[i]);
    return out;
}

QList<应收记录> 读取收费应收(qint64 登记ID, const QString& 本月, 常备语句& 语句)
{
    // Only the rows the list shows: unpaid, of this month or later, or of the last month paid and
    // not refunded; a long paid history is not read.
    static const QString sql = QStringLiteral("SELECT ") + 应收选取列() +
                               QStringLiteral(" FROM [WYZJ] w LEFT JOIN [SETUPSFXM] x ON x.[DH] = w.[ZJ_LX] "
                                              "WHERE w.[DJ_ID] = ? AND (w.[ZJ_SKRQ] IS NULL OR w.[ZJ_CNY] >= ? OR w.[ZJ_CNY] = "
                                              "(SELECT MAX(p.[ZJ_CNY]) FROM [WYZJ] p WHERE p.[DJ_ID] = ? AND p.[ZJ_SKRQ] IS NOT NULL "
                                              "AND p.[ZJ_TKRQ] IS NULL AND COALESCE(p.[退款凭证编号], '') = '')) "
                                              "ORDER BY w.[ZJ_CNY], w.[ZJ_LX], w.[ZJ_ID]");
    QList<应收记录> rows;
    for (逐行查询 q = 语句.查询(sql, {登记ID, 本月, 登记ID}); q.下一行();) rows << 读应收记录(q);
    return 收费应收(std::move(rows), 本月);
}

// ---- receipt types ----

QString 票据类型项::项文本() const
{
    return 种类 == 票据种类::不记录 ? QStringLiteral("不记录票据信息") : 代号 + ' ' + 名称;
}

QString 票据类型项::簿名() const { return 名称.section(' ', 0, 0); }

QList<票据类型项> 读取不定额票据类型()
{
    QList<票据类型项> out;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [票据类型代号], [票据类型], [无票据编号], [行数] FROM [票据类型] "
                                                     "WHERE [定额] = 0 ORDER BY [票据类型代号]"))) {
        const bool 无编号 = !r.value(2).isNull() && r.value(2).toBool();
        out.append({无编号 ? 票据种类::无编号票据 : 票据种类::编号票据, 取文本(r.value(0)), 取文本(r.value(1)), r.value(3).toInt()});
    }
    return out;
}

QList<票据类型项> 读取票据类型(const QString& 部门)
{
    QList<票据类型项> out = 读取不定额票据类型();
    const auto 格式 = [&](票据种类 kind, const QString& sql, const 参数表& 参数) {
        for (const QSqlRecord& r : 读取行(sql, 参数)) out.append({kind, 取文本(r.value(0)), 取文本(r.value(1)), 0});
    };
    格式(票据种类::管理格式, QStringLiteral("SELECT [编号字], [格式名称] FROM [票据自定义格式] WHERE [票据管理] = 1 ORDER BY [ID]"), {});
    格式(票据种类::自定义格式,
         QStringLiteral("SELECT [编号字], [格式名称] FROM [票据自定义格式] WHERE [部门编号] = ? AND [票据管理] = 0 ORDER BY [ID]"), {部门});
    out.append(票据类型项{});
    return out;
}

std::optional<QString> 读取记住的票据类型()
{
    const std::optional<QByteArray> bytes = 读取小文件(QDir(程序目录()).filePath(QStringLiteral("ZPDYPJLX.INI")), 设置文件上限);
    if (!bytes) return std::nullopt;
    QString value = 字节转字符串(*bytes);
    static const QRegularExpression 行尾或逗号(QStringLiteral("[\\r\\n,]"));
    const qsizetype end = value.indexOf(行尾或逗号);
    if (end >= 0) value.truncate(end);
    qsizetype blanks = 0;
    while (blanks < value.size() && value[blanks] == ' ') ++blanks;
    return value.mid(blanks);
}

// ---- the fee items' tax settings ----

金额 税率数值(const QString& text)
{
    static const QRegularExpression 数字(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!数字.match(t).hasMatch()) return 金额();
    return 金额::解析(t).value_or(金额());
}

QList<收费项目设置记录> 读取收费项目设置(const QString& 管理处)
{
    QList<收费项目设置记录> out;
    const auto rows = 读取行(QStringLiteral("SELECT s.[DH], s.[XM], s.[对应科目], s.[收费类别], t.[税率], t.[应税科目], t.[SKDH], t.[SKXM] "
                                            "FROM [SETUPSFXM] s LEFT JOIN [税控盘收费项目设置] t ON t.[DH] = s.[DH] AND t.[管理处] = ? "
                                            "WHERE s.[终止日期] IS NULL ORDER BY s.[收费类别], s.[DH]"),
                             {管理处});
    for (const QSqlRecord& r : rows)
        out.append({取文本(r.value(0)), 取文本(r.value(1)), 取文本(r.value(2)), 取文本(r.value(3)), 税率数值(取文本(r.value(4))),
                    {取文本(r.value(5)), 取文本(r.value(6)), 取文本(r.value(7))}});
    return out;
}

// ---- invoice lines ----

namespace {
// n / d as a whole number, halves away from zero (舍入::四舍五入); d > 0.
qint64 四舍五入除(__int128 n, __int128 d)
{
    if (d <= 0) throw 除零错误();
    __int128 q = n / d;
    const __int128 r = n % d;
    if (2 * (r < 0 ? -r : r) >= d) q += n < 0 ? -1 : 1;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min()) throw 溢出错误();
    return qint64(q);
}

金额 分(qint64 cents) { return 金额::从万分(cents).乘(100); }
}  // namespace

开票行 开票行::新行(const 应收记录& z, 金额 单价, 金额 税率, const 税控值& 税控)
{
    开票行 l;
    l.项目 = z.项目名称;
    l.摘要 = z.年月;
    l.单价 = 单价;
    l.含税金额 = 单价;
    l.税率 = 税率;
    l.对应科目 = z.对应科目;
    l.项目代号 = z.项目代号;
    l.税控 = 税控;
    // The net unit price keeps six decimals, two more than an amount: 单价 / (1 + 税率) in
    // millionths, halves away from zero.
    l.不含税单价 = 四舍五入除(__int128(l.单价.万分()) * 1000000, 金额::单位 + 税率.万分());
    l.计算(税率);
    return l;
}

void 开票行::计算(金额 税率)
{
    // Millionths to cents, and rate (ten-thousandths) x millionths to cents, halves away from zero.
    不含税金额 = 分(四舍五入除(__int128(不含税单价) * 数量, 10000));
    税额 = 分(四舍五入除(__int128(税率.万分()) * 数量 * 不含税单价, 100000000));
}

QString 开票行::不含税单价文本() const
{
    const quint64 a = 不含税单价 < 0 ? 0 - quint64(不含税单价) : quint64(不含税单价);
    const QString s = QString::number(a / 1000000) + '.' + QString::number(a % 1000000).rightJustified(6, '0');
    return 不含税单价 < 0 ? '-' + s : s;
}

// ---- recording a collection ----

namespace {
// The amount taken to cents, halves away from zero, from its exact value in 1/10000 over n.
金额 到分(int64_t 万分, int64_t n)
{
    const int64_t d = 100 * n;
    const int64_t a = 万分 < 0 ? -万分 : 万分;
    const int64_t cents = (2 * a + d) / (2 * d);
    return 金额::从万分((万分 < 0 ? -cents : cents) * 100);
}

int 显示字节(QChar c) { return c.unicode() < 127 ? 1 : 2; }
}  // namespace

QList<金额> 分摊金额(金额 合计, int n)
{
    if (n <= 0) return {};
    金额 s = 到分(合计.万分(), n);
    金额 r = (合计 - s.乘(n)).取整(2, 舍入::四舍五入);
    while (r.除(n) >= 金额::从万分(100) || r.除(n) <= 金额::从万分(-100)) {
        s += r.除(n);
        r = 合计 - s.乘(n);
    }
    QList<金额> out(n - 1, s);
    out.append((s + r).取整(2, 舍入::四舍五入));
    return out;
}

QString 规格型号文本(const QString& 月份)
{
    constexpr int 上限 = 40;
    int bytes = 0;
    for (QChar c : 月份) bytes += 显示字节(c);
    if (bytes <= 上限) return 月份;
    if (!月份.contains(',')) {
        QString out;
        int used = 0;
        for (QChar c : 月份) {
            if (used + 显示字节(c) > 上限) break;
            used += 显示字节(c);
            out += c;
        }
        return out;
    }
    const QStringList m = 月份.split(',');
    const auto 新段 = [&](int i) { return m[i].toLongLong() - m[i - 1].toLongLong() > 1; };
    QString out = m[0];
    int start = 0;  // the first month of the open run
    const int last = int(m.size()) - 1;
    for (int i = 1; i < last; ++i) {
        if (!新段(i)) continue;
        if (i - 1 > start) out += '-' + m[i - 1].right(2);
        out += ',' + m[i];
        start = i;
    }
    if (新段(last)) {
        if (last - 1 > start) out += '-' + m[last - 1].right(2);
        out += ',' + m[last];
    } else {
        out += '-' + m[last].right(2);
    }
    return out.left(上限);
}
