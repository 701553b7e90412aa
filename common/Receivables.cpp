#include "common/Receivables.h"

#include "common/Capitals.h"
#include "common/LoginState.h"
#include "platform/Clock.h"

bool 是年月(const QString& text)
{
    if (text.size() != 6) return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    const int month = text.right(2).toInt();
    return month >= 1 && month <= 12;
}

QString 下一年月(const QString& 年月)
{
    int year = 年月.left(4).toInt(), month = 年月.right(2).toInt() + 1;
    if (month > 12) {
        ++year;
        month = 1;
    }
    return QString::number(year).rightJustified(4, QLatin1Char('0')) + QString::number(month).rightJustified(2, QLatin1Char('0'));
}

QString 年月文本(const QDate& d) { return d.toString(QStringLiteral("yyyyMM")); }

namespace {
QString 守卫插入语句(付款人类型 type)
{
    const QString payer = type == 付款人类型::登记 ? QStringLiteral("[DJ_ID]") : QStringLiteral("[CW_ID]");
    return QStringLiteral("INSERT INTO [WYZJ] ([客户编号], [ZL_ID], [ZH_ID], %1, [ZJ_JE], [ZJ_DX], [ZJ_CNY], [ZJ_LX], [日期范围], "
                          "[updatedate], [CZY_ID]) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? "
                          "WHERE NOT EXISTS (SELECT [ZJ_ID] FROM [WYZJ] WHERE [ZJ_CNY] = ? AND %1 = ? AND [ZJ_LX] = ?)")
        .arg(payer);
}
}  // namespace

应收插入::应收插入(付款人类型 type) : 语句_(守卫插入语句(type)), 时刻_(现在()) {}

bool 应收插入::插入(const 应收月& r)
{
    if (!有上次_ || 上次金额_ != r.ZJ_JE) {
        上次金额_ = r.ZJ_JE;
        上次大写_ = 金额大写(r.ZJ_JE);
        有上次_ = true;
    }
    return 语句_.执行({r.客户编号, r.ZL_ID, r.ZH_ID, r.付款人ID, r.ZJ_JE.参数(), 上次大写_, r.ZJ_CNY, r.ZJ_LX, r.日期范围, 时刻_,
                      登录信息.工号, r.ZJ_CNY, r.付款人ID, r.ZJ_LX}) > 0;
}
