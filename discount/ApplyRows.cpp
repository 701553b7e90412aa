/*
 * Applies an approved discount request to its registration inside one transaction. The first
 * update claims the request, then the receivables from the start month on are read, grouped by
 * month and corrected, and finally the fee rows are switched to the new amount. The result carries
 * the start date, or nothing when the claim failed.
 */
#include "discount/ApplyRows.h"

#include "common/Capitals.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "common/Engine.h"
#include "common/Money.h"
#include "common/Receivables.h"

#include <QList>
#include <QMap>

namespace {
// A receivable of the request's registration and item, as read to be changed.
struct 应收行 {
    qint64 ZJ_ID = 0;
    金额 ZJ_JE;
    bool 已收 = false;
    bool 已退 = false;
    // Told by a filled ZJ_Bdrq, the date that the insert below gives its rows.
    bool 差额行 = false;
    QSqlRecord 记录;
};
}  // namespace

签报处理结果 应用签报(const QString& 编号, const QDate& 今日, const QString& 工号)
{
    // Thrown to leave 写事务 early and caught just outside it, which yields the empty result.
    struct 不处理 {};
    签报处理结果 out;
    try {
        写事务([&] {
            out = {};
            // Check and claim are one statement: a second run for the same request finds 数据处理时间
            // filled, changes 0 rows and stops here.
            if (执行(QStringLiteral("UPDATE [停车费优惠签报记录] SET [数据处理时间] = ?, [数据处理人] = ? WHERE [编号] = ? "
                                    "AND [审批时间] IS NOT NULL AND [审批通过] = 1 AND [数据处理时间] IS NULL AND [作废日期] IS NULL"),
                     {今日, 工号, 编号}) != 1)
                throw 不处理{};
            const auto s = 读取首行(QStringLiteral("SELECT [DJ_ID], [收费项目], [实收金额], [调整时间] FROM [停车费优惠签报记录] WHERE [编号] = ?"),
                                    {编号});
            // The update has just matched this row, so s is used without a test.
            const qint64 登记 = s->value(0).toLongLong();
            const QString 项目 = 取文本(s->value(1));
            const 金额 新额 = 金额::从数据库(s->value(2));
            const QDate 开始 = 取日期(s->value(3));

            // The months from the start month on, each with its rows.
            QMap<QString, QList<应收行>> months;
            for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [ZJ_ID], [ZH_ID], [ZJ_CNY], [ZJ_JE], [ZJ_LX], [ZJ_SKRQ], [ZJ_TKRQ], [ZJ_Bdrq], "
                                                             "[FWXZ_DH], [备注], [DJ_ID], [客户编号] FROM ") +
                                                  引擎().加锁读(QStringLiteral("[WYZJ]")) +
                                                  QStringLiteral(" WHERE [DJ_ID] = ? AND [ZJ_LX] = ? AND [ZJ_CNY] >= ? ORDER BY [ZJ_CNY], [ZJ_ID]"),
                                              {登记, 项目, 年月文本(开始)}))
                months[取文本(r.value("ZJ_CNY"))].append({r.value("ZJ_ID").toLongLong(), 金额::从数据库(r.value("ZJ_JE")),
                                                        !r.value("ZJ_SKRQ").isNull(), !r.value("ZJ_TKRQ").isNull(),
                                                        !r.value("ZJ_Bdrq").isNull(), r});

            预备语句 update(QStringLiteral("UPDATE [WYZJ] SET [ZJ_JE] = ?, [ZJ_DX] = ? WHERE [ZJ_ID] = ?"));
            预备语句 insert(QStringLiteral("INSERT INTO [WYZJ] ([ZH_ID], [ZJ_CNY], [ZJ_JE], [ZJ_LX], [ZJ_Bdrq], [FWXZ_DH], [备注], [DJ_ID], [客户编号]) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            const QString capitals = 金额大写(新额);
            for (const QList<应收行>& rows : months) {
                // Sums the amounts as read, difference rows included, because together they are
                // what the month holds.
                金额 held;
                const 应收行* paid = nullptr;
                bool unpaid = false, refunded = false;
                for (const 应收行& r : rows) {
                    held += r.ZJ_JE;
                    refunded = refunded || r.已退;
                    if (r.差额行) continue;
                    // Earlier difference rows keep their amounts; a month's own unpaid row takes the new one.
                    if (!r.已收) {
                        update.执行({新额.参数(), capitals, r.ZJ_ID});
                        unpaid = true;
                    } else {
                        paid = &r;
                    }
                }
                // A paid month (not refunded, whose refund would be credited again) gets one row that
                // brings what it holds to the new amount.
                if (!paid || unpaid || refunded) continue;
                const QSqlRecord& p = paid->记录;
                // A paid row of 300 and an earlier difference of -50 hold 250; a new amount of 200
                // inserts -50, and the month totals 200. The payment date is not set, but ZJ_Bdrq
                // is, so a later request counts the row in the total without rewriting it.
                insert.执行({p.value("ZH_ID"), p.value("ZJ_CNY"), (新额 - held).参数(), p.value("ZJ_LX"), 今日, p.value("FWXZ_DH"), p.value("备注"),
                             p.value("DJ_ID"), p.value("客户编号")});
            }

            // Must run before the insert: the new fee row has no end date either and would be
            // closed along with the old ones.
            执行(QStringLiteral("UPDATE [车位收费项目表] SET [终止日期] = ? WHERE [项目代号] = ? AND [登记ID] = ? AND [终止日期] IS NULL"),
                 {今日, 项目, 登记});
            执行(QStringLiteral("INSERT INTO [车位收费项目表] ([项目代号], [实收金额], [登记ID], [开始日期]) VALUES (?, ?, ?, ?)"),
                 {项目, 新额.参数(), 登记, 开始});
            out.调整时间 = 开始;
        });
    } catch (const 不处理&) {
        return {};
    }
    return out;
}
