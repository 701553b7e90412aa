/*
 * Reads registrations and their receivables, and turns receivables into labels, receipt lines and
 * voucher lines. The registration lookups differ only in their condition and share 首个登记, so each
 * gives the first match or none. 结账分类表 touches no database: it works on rows already read,
 * compares month texts and rounded amounts, and returns the labels by position without changing
 * the rows. The order in which 读取结账应收 delivers the rows decides how refunds are grouped.
 */
#include "settlement/Rows.h"

#include "common/DateText.h"
#include "common/Db.h"

#include <algorithm>

namespace {
// 登记记录 reads these columns by index, so the order here and there must change together.
const QString 登记列 = QStringLiteral("SELECT [登记ID], [管理处], [车库编号], [车位编号], [车主姓名], [地址], [车型], [牌照号], "
                                      "[登记日期], [注销日期] FROM [车位申请登记表] ");

结账登记 登记记录(const QSqlRecord& r)
{
    结账登记 x;
    x.登记ID = r.value(0).toLongLong();
    x.管理处 = 取文本(r.value(1));
    x.车库编号 = 取文本(r.value(2));
    x.车位编号 = 取文本(r.value(3));
    // Tested on the raw value, because the text read above is empty for NULL and for an empty code
    // alike.
    x.固定车位 = !r.value(3).isNull();
    x.车主姓名 = 取文本(r.value(4));
    x.地址 = 取文本(r.value(5));
    x.车型 = 取文本(r.value(6));
    x.牌照号 = 取文本(r.value(7));
    x.登记日期 = 短日期文本(r.value(8));
    x.已注销 = !r.value(9).isNull();
    return x;
}

std::optional<结账登记> 首个登记(const QString& where, const 参数表& 参数)
{
    const auto r = 读取首行(登记列 + where, 参数);
    if (!r) return std::nullopt;
    return 登记记录(*r);
}
}  // namespace

std::optional<结账登记> 读取车位登记(const QString& 管理处, const QString& 车库编号, const QString& 车位编号)
{
    // The lowest 登记ID wins when a space has several active registrations.
    return 首个登记(QStringLiteral("WHERE [车库编号] = ? AND [车位编号] = ? AND [管理处] = ? AND [注销日期] IS NULL ORDER BY [登记ID]"),
                    {车库编号, 车位编号, 管理处.trimmed()});
}

std::optional<结账登记> 读取结账登记(qint64 登记ID) { return 首个登记(QStringLiteral("WHERE [登记ID] = ?"), {登记ID}); }

// A missing amount counts as 0, and halves round up: 12.345 becomes 12.35.
金额 结账应收行::显示金额() const { return 应收.应收金额.value_or(金额{}).取整(2, 舍入::四舍五入); }

QString 结账应收行::处理文本() const
{
    if (应收.已结账()) return QStringLiteral("Ok");
    return 标签 ? 标签文本(*标签) : QString();
}

QList<结账应收行> 读取结账应收(qint64 登记ID, 结账应收范围 范围)
{
    const bool all = 范围 == 结账应收范围::全部;
    QList<结账应收行> out;
    for (const 应收记录& z : 读取应收(付款人类型::登记, 登记ID, all ? 应收范围::全部 : 应收范围::登记收费项目,
                                      all ? 应收顺序::项目年月金额 : 应收顺序::项目年月, 应收项目::仅现有项目))
        out.append({z, std::nullopt, z.退款凭证编号});
    return out;
}

结账分组 结账分类表(const std::vector<结账应收行>& rows, const QString& 结账月, const QString& 调整月)
{
    结账分组 out;
    out.标签.reserve(rows.size());
    for (const 结账应收行& row : rows) {
        const 应收记录& z = row.应收;
        if (z.已结账()) {
            // An empty label is still stored, as the result is matched to the rows by position.
            out.标签.push_back(std::nullopt);
            continue;
        }
        const 结账标签 label = 结账分类(z.已收款(), z.年月, 结账月, 调整月);
        out.标签.push_back(label);
        const 金额 amount = row.显示金额();
        if (label == 结账标签::退款) {
            out.退款合计 += amount;
            if (!row.退款凭证编号.isEmpty()) continue;
            // Only the last group is compared, so items in the order A, A, B, A would make three
            // lines; rows of one item need to stand together.
            if (!out.退款.isEmpty() && out.退款.last().项目名称 == z.项目文本()) out.退款.last().合计 += amount;
            else out.退款.append({z.项目文本(), z.对应科目, amount});
        } else if (label == 结账标签::补收) {
            out.补收合计 += amount;
            // All groups are searched here, so months of one item at 100, 120 and 100 give two
            // lines: 100 for two months and 120 for one.
            auto g = std::find_if(out.补收.begin(), out.补收.end(),
                                  [&](const 补收组& b) { return b.项目名称 == z.项目文本() && b.月金额 == amount; });
            if (g == out.补收.end()) {
                out.补收.append({z.项目文本(), z.对应科目, z.项目代号, amount, 1});
            } else {
                ++g->月数;
                // The codes follow the latest month that joined, so a line ends up with those of
                // its last row.
                g->对应科目 = z.对应科目;
                g->项目代号 = z.项目代号;
            }
        }
    }
    return out;
}

std::optional<结账登记> 搜索结账登记(const QString& 部门, const std::optional<QString>& 车主姓名,
                                      const std::optional<QString>& 牌照号)
{
    // The conditions add up, and with neither owner nor plate the department's first registration
    // is returned.
    QString where = QStringLiteral("WHERE [管理处] IN (SELECT [GYD_DH] FROM [设置管理处] WHERE [对应部门代号] = ?)");
    参数表 参数{部门};
    if (车主姓名) {
        where += QStringLiteral(" AND [车主姓名] = ?");
        参数 << *车主姓名;
    }
    if (牌照号) {
        where += QStringLiteral(" AND [牌照号] = ?");
        参数 << *牌照号;
    }
    return 首个登记(where + QStringLiteral(" ORDER BY [登记ID]"), 参数);
}

std::optional<金额> 凭证金额(const QString& text)
{
    const QString t = text.trimmed();
    // Blanks alone count as an empty box and give 0, so an untouched line is not reported as a
    // wrong amount.
    if (t.isEmpty()) return 金额();
    return 金额::解析(t);
}
