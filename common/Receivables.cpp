#include "common/Receivables.h"

#include "common/Capitals.h"
#include "common/Connection.h"
#include "common/Engine.h"
#include "common/LoginState.h"
#include "platform/Clock.h"

#include <QSet>
#include <QSqlRecord>
#include <QStringList>

bool 是年月(const QString& text)
{
    if (text.size() != 6) return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    const int month = text.right(2).toInt();
    return month >= 1 && month <= 12;
}

std::optional<QString> 下一年月(const QString& 年月)
{
    int year = 年月.left(4).toInt(), month = 年月.right(2).toInt() + 1;
    if (month > 12) {
        ++year;
        month = 1;
    }
    if (year > 9999) return std::nullopt;
    return QString::number(year).rightJustified(4, QLatin1Char('0')) + QString::number(month).rightJustified(2, QLatin1Char('0'));
}

QString 年月文本(const QDate& d) { return d.toString(QStringLiteral("yyyyMM")); }

namespace {
QString 付款人列(付款人类型 type) { return type == 付款人类型::登记 ? QStringLiteral("[DJ_ID]") : QStringLiteral("[CW_ID]"); }

// Rows written by one statement at most: a year of months.
constexpr int 每句行数 = 12;
// Statements kept at most, beyond the first of each row count and guard.
constexpr size_t 保留语句数 = 64;
}  // namespace

应收插入::应收插入(付款人类型 type) : 类型_(type), 时刻_(绑定值(现在())) {}

应收插入::~应收插入() = default;

// The payer's values are bound once, each month adds its own two; guarded, a month that has a
// row of the payer and item is left out by the statement itself. A statement keeps the values
// it was run with and binds only those that change: payers whose months start alike with the
// same service period (the same start day) share one, so that their months are not bound again.
预备语句& 应收插入::插入语句(int rows, bool guarded, const QString& 首个期间)
{
    语句键 key{rows, guarded, 首个期间};
    if (!插入语句_.count(key) && 插入语句_.size() >= 保留语句数) key.首个期间.clear();
    auto& statement = 插入语句_[key];
    if (!statement) {
        QStringList months{QStringLiteral("SELECT ? AS [ZJ_CNY], ? AS [日期范围]")};
        for (int i = 1; i < rows; ++i) months << QStringLiteral("SELECT ?, ?");
        QString sql = QStringLiteral("INSERT INTO [WYZJ] ([客户编号], [ZL_ID], [ZH_ID], %1, [ZJ_JE], [ZJ_DX], [ZJ_CNY], [ZJ_LX], [日期范围], "
                                     "[updatedate], [CZY_ID]) SELECT ?, ?, ?, ?, ?, ?, [月份].[ZJ_CNY], ?, [月份].[日期范围], ?, ? FROM (%2) [月份]")
                          .arg(付款人列(类型_), months.join(QStringLiteral(" UNION ALL ")));
        if (guarded)
            sql += QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = ? AND [ZJ_LX] = ? AND [ZJ_CNY] = [月份].[ZJ_CNY])")
                       .arg(引擎().加锁读(QStringLiteral("[WYZJ]")), 付款人列(类型_));
        statement = std::make_unique<预备语句>(sql);
    }
    return *statement;
}

int 应收插入::插入(const QList<应收月>& months) { return 写入(months, true); }

int 应收插入::插入未开月份(const QList<应收月>& months) { return 写入(months, false); }

int 应收插入::写入(const QList<应收月>& months, bool guarded)
{
    if (months.isEmpty()) return 0;
    const 应收月& first = months.first();
    auto capitals = 大写_.constFind(first.ZJ_JE.万分());
    if (capitals == 大写_.cend()) capitals = 大写_.insert(first.ZJ_JE.万分(), 金额大写(first.ZJ_JE));
    const 参数表 payer{first.客户编号, first.ZL_ID, first.ZH_ID, first.付款人ID, first.ZJ_JE.参数(), *capitals, first.ZJ_LX, 时刻_, 登录信息.工号};
    参数表 values = payer;
    values.reserve(payer.size() + 2 * 每句行数 + 2);
    QSet<QString> listed;
    listed.reserve(months.size());
    int rows = 0, written = 0;
    const auto flush = [&] {
        if (rows > 0) {
            if (guarded) values << first.付款人ID << first.ZJ_LX;
            written += 插入语句(rows, guarded, 取文本(values[payer.size() + 1])).执行(values);
        }
        values = payer;
        rows = 0;
    };
    for (const 应收月& r : months) {
        if (listed.contains(r.ZJ_CNY)) continue;
        listed.insert(r.ZJ_CNY);
        values << r.ZJ_CNY << r.日期范围;
        if (++rows == 每句行数) flush();
    }
    flush();
    return written;
}
