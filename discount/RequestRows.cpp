/*
 * Reads and writes discount requests, from picking a registration to opening the first approval
 * step. The state of a request is not stored but derived from its date columns by 签报状态判定, which
 * both the list and the single record use. A submission runs through 提交签报: it stamps the request,
 * asks the caller's function for a route (求审批路径 builds one from the percent, the garage and the
 * office), copies the steps into the request and lets 送审 open the first. Functions share no state
 * but the database tables, so checks that must hold together belong in one transaction.
 */
#include "discount/RequestRows.h"

#include "common/Lookups.h"
#include "common/Numbering.h"
#include "common/Db.h"
#include "common/Connection.h"
#include "common/Engine.h"
#include "common/Registrations.h"

#include <algorithm>
#include <cmath>

QString 车主登记项::节点文本() const
{
    return 车位编号 + ' ' + 车位名称 + QStringLiteral("【") + 牌照号 + QStringLiteral("】  ") + 车主姓名;
}

QList<车主登记项> 读取车主登记(const QString& 管理处, const QString& 车库编号)
{
    QList<车主登记项> out;
    for (const QSqlRecord& r : 在册登记(管理处, 车库编号))
        out.append({r.value("登记ID").toLongLong(), 取文本(r.value("车位编号")), 取文本(r.value("车位名称")),
                    取文本(r.value("牌照号")), 取文本(r.value("车主姓名"))});
    return out;
}

std::optional<签报登记> 读取签报登记(qint64 登记ID, const QString& 管理处, const 车库项& 车库)
{
    const auto row = 读取首行(QStringLiteral("SELECT [车位编号], [车主姓名], [地址], [牌照号] FROM [车位申请登记表] WHERE [登记ID] = ?"),
                              {登记ID});
    if (!row) return std::nullopt;
    签报登记 d;
    d.登记ID = 登记ID;
    d.管理处 = 管理处;
    d.车库 = 车库;
    // Only NULL means no fixed space; an empty 车位编号 still counts as fixed, which is why this is
    // read before 取文本 turns the value into text.
    d.固定车位 = !row->value(0).isNull();
    d.车位编号 = 取文本(row->value(0));
    d.车主姓名 = 取文本(row->value(1));
    d.地址 = 取文本(row->value(2));
    d.牌照号 = 取文本(row->value(3));
    return d;
}

QString 签报车库文本(const 车库项& 车库) { return 车库.车库编号 + ' ' + 车库.车库名; }

// Compares the whole stored text, so a garage renamed since the request was saved is no longer
// found. The pointer leads into 车库表 and holds only while that list lives unchanged.
const 车库项* 签报车库(const QString& 车库, const QList<车库项>& 车库表)
{
    const auto garage = std::find_if(车库表.begin(), 车库表.end(), [&](const 车库项& g) { return 签报车库文本(g) == 车库; });
    return garage == 车库表.end() ? nullptr : &*garage;
}

QList<收费项目行> 读取登记收费项目(qint64 登记ID)
{
    QList<收费项目行> out;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT f.[项目代号], f.[实收金额], x.[XM] FROM [车位收费项目表] f "
                                                     "JOIN [SETUPSFXM] x ON x.[DH] = f.[项目代号] WHERE f.[登记ID] = ? ORDER BY f.[ID]"),
                                      {登记ID}))
        out.append({取文本(r.value(0)), 取文本(r.value(2)), 金额::从数据库(r.value(1))});
    return out;
}

std::optional<金额> 读取车位收费标准(const QString& 管理处, const QString& 车库编号, const QString& 车位编号)
{
    // A space number can occur more than once. The CASE ranks Sc 0 first and everything else, NULL
    // included, after it; the lowest ID settles ties.
    const auto row = 读取首行(QStringLiteral("SELECT [收费标准] FROM [车位说明表] WHERE [管理处] = ? AND [车位编号] = ? AND [车库编号] = ? "
                                             "ORDER BY CASE WHEN [Sc] = 0 THEN 0 ELSE 1 END, [ID]"),
                              {管理处, 车位编号, 车库编号});
    if (!row) return std::nullopt;
    return 金额::从数据库(row->value(0));
}

QString 收费项目文本(const QString& DH)
{
    const auto row = 读取首行(QStringLiteral("SELECT [DH], [XM] FROM [SETUPSFXM] WHERE [DH] = ?"), {DH});
    return row ? 取文本(row->value(0)) + ' ' + 取文本(row->value(1)) : QString();
}

// ---- saved requests ----

namespace {
const QString 请求表 = QStringLiteral("[停车费优惠签报记录]");

// Gives a number only for a value that converts and is finite, so NULL, stray text, infinity and
// NaN all reach the callers as "none" and never enter a band comparison.
std::optional<double> 数值(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}
}  // namespace

// The state test sits in the UPDATE itself, so no other session can submit or void the request
// between test and write; callers learn the outcome from the row count. 赋值 becomes part of the SQL
// and its placeholders come before the one for 编号, so 参数 must follow its order and the number goes
// last.
int 改未提交签报(const QString& 编号, const QString& 赋值, const 参数表& 参数)
{
    return 执行(QStringLiteral("UPDATE ") + 请求表 + QStringLiteral(" SET ") + 赋值 +
                    QStringLiteral(" WHERE [编号] = ? AND [提交时间] IS NULL AND [作废日期] IS NULL"),
                参数表(参数) << 编号);
}

// Sets neither a decision nor a time, which is what makes the row an open one.
void 送审(const QString& 编号, const 审批路径步骤& 步骤)
{
    执行(QStringLiteral("INSERT INTO [停车费优惠签报审批单] ([编号], [部门], [岗位], [序]) VALUES (?, ?, ?, ?)"),
         {编号, 步骤.部门, 步骤.岗位, int(步骤.序)});
}

QString 签报编号前缀()
{
    const std::optional<QVariant> v = 系统设置值(QStringLiteral("停车费优惠签报字"));
    return v && !v->isNull() ? v->toString() : QStringLiteral("TY");
}

// With prefix "TY", year 2024 and serial 57 the number is "TY2024-00000057". The serial is
// returned beside the text because the row stores it as well and the next number is counted from
// it.
签报编号 分配签报编号(int 年)
{
    const QString prefix = 签报编号前缀();
    const 流水编号 n = 下一流水编号({请求表, QStringLiteral("[编号]"), {}, {}}, [&](qint64 serial) {
        return prefix + QString::number(年).rightJustified(4, '0') + '-' + QString::number(serial).rightJustified(8, '0');
    });
    return {n.编号, n.流水号};
}

// Every test but the voided one demands an empty 作废日期, so voiding outranks all other states. Order
// matters for the rest: a rejected request that also has 数据处理时间 is 未同意, not 已处理. A decided request
// with NULL in 审批通过 fits neither 待处理 nor 未同意; unless applied or voided it has no state.
std::optional<签报状态> 签报状态判定(const QVariant& 提交时间, const QVariant& 审批时间, const QVariant& 审批通过,
                                    const QVariant& 数据处理时间, const QVariant& 作废日期)
{
    const bool submitted = !提交时间.isNull(), decided = !审批时间.isNull(), applied = !数据处理时间.isNull(), voided = !作废日期.isNull();
    if (!submitted && !voided) return 签报状态::未提交;
    if (submitted && !decided && !voided) return 签报状态::审批中;
    if (submitted && decided && !voided && 审批通过.toInt() != 0 && !applied) return 签报状态::待处理;
    if (submitted && decided && !voided && !审批通过.isNull() && 审批通过.toInt() == 0) return 签报状态::未同意;
    if (applied && !voided) return 签报状态::已处理;
    if (voided) return 签报状态::已作废;
    return std::nullopt;
}

QString 签报节点项::节点文本() const
{
    const QString tail = 登记人 + QStringLiteral(" 车牌【") + 车牌号 + QStringLiteral("】的停车费优惠签报》");
    if (车位 == 非固定车位) return 编号 + QStringLiteral(" 《有关非固定车位的登记人 ") + tail;
    return 编号 + QStringLiteral(" 《有关") + 车位 + QStringLiteral("号车位的登记人 ") + tail;
}

// Bounds are text "YYYYMM" with the year padded to four digits, so they compare correctly as
// strings. On 2024-02-29, 去年 gives 202301 to 202312 and 当月 gives 202402 twice. 自定义年月 is passed on
// unchecked, and an unknown choice gives the empty range.
年月范围 列表范围(const QString& 选择, const QString& 自定义年月, const QDate& 今日)
{
    const QString y = QString::number(今日.year()).rightJustified(4, '0');
    const auto year = [](const QDate& d) { return QString::number(d.year()).rightJustified(4, '0'); };
    const QString ym = 今日.toString(QStringLiteral("yyyyMM"));
    if (选择 == QStringLiteral("今年")) return {y + "01", y + "12"};
    if (选择 == QStringLiteral("当月")) return {ym, ym};
    if (选择 == QStringLiteral("当年一季")) return {y + "01", y + "03"};
    if (选择 == QStringLiteral("当年二季")) return {y + "04", y + "06"};
    if (选择 == QStringLiteral("当年三季")) return {y + "07", y + "09"};
    if (选择 == QStringLiteral("当年四季")) return {y + "10", y + "12"};
    if (选择 == QStringLiteral("去年")) return {year(今日.addYears(-1)) + "01", year(今日.addYears(-1)) + "12"};
    if (选择 == QStringLiteral("前年")) return {year(今日.addYears(-2)) + "01", year(今日.addYears(-2)) + "12"};
    if (选择 == QStringLiteral("全部")) return {QStringLiteral("200101"), ym};
    if (选择 == QStringLiteral("自定义年月")) return {自定义年月, 自定义年月};
    return {};
}

// Requests not voided and lacking any of the three times are listed whatever the range. That
// includes a rejected one, as long as it has no 数据处理时间. The range only adds voided or applied
// requests by month.
QList<签报节点项> 读取签报列表(const QString& 管理处, const 年月范围& 范围)
{
    const auto in = [](const char* column) {
        return 引擎().年月(QStringLiteral("[%1]").arg(QString::fromUtf8(column))) + QStringLiteral(" BETWEEN ? AND ?");
    };
    const QString sql = QStringLiteral("SELECT [编号], [车位], [车牌号], [登记人], [提交时间], [审批时间], [审批通过], [数据处理时间], [作废日期] "
                                       "FROM [停车费优惠签报记录] WHERE [管理处] = ? AND (([作废日期] IS NULL AND "
                                       "([提交时间] IS NULL OR [审批时间] IS NULL OR [数据处理时间] IS NULL)) OR ") +
                        in("作废日期") + QStringLiteral(" OR ") + in("审批时间") + QStringLiteral(" OR ") + in("数据处理时间") +
                        QStringLiteral(") ORDER BY [编号]");
    // An empty range meets no date (a comparison with NULL holds for none): only the open
    // requests are listed.
    const QVariant from = 范围.为空() ? 空值 : QVariant(范围.起);
    const QVariant to = 范围.为空() ? 空值 : QVariant(范围.止);
    QList<签报节点项> out;
    // The placeholders are positional: the office, then one from/to pair for each of the three
    // month tests, in the order the SQL adds them.
    for (const QSqlRecord& r : 读取行(sql, {管理处, from, to, from, to, from, to})) {
        const auto state = 签报状态判定(r.value("提交时间"), r.value("审批时间"), r.value("审批通过"), r.value("数据处理时间"), r.value("作废日期"));
        if (!state) continue;
        out.append({取文本(r.value("编号")), *state, 取文本(r.value("车位")), 取文本(r.value("登记人")), 取文本(r.value("车牌号"))});
    }
    return out;
}

QString 签报标题(const QString& 车位, const QString& 登记人, const QString& 车牌号)
{
    return QStringLiteral("《有关") + 车位 + QStringLiteral("号车位，") + 登记人 + QStringLiteral(" 车牌【") + 车牌号 +
           QStringLiteral("】的停车费优惠签报》");
}

QString 签报记录::标题() const { return ' ' + 签报标题(车位, 登记人, 车牌号); }

std::optional<签报记录> 读取签报记录(const QString& 编号)
{
    const auto r = 读取首行(QStringLiteral("SELECT [编号], [日期], [DJ_ID], [车库], [车位], [车牌号], [登记人], [地址], [事由], [收费项目], "
                                           "[收费标准], [当前收费标准], [实收金额], [调整幅度], [管理处], [签报人], [调整时间], "
                                           "[提交时间], [审批时间], [审批通过], [数据处理时间], [作废日期] "
                                           "FROM [停车费优惠签报记录] WHERE [编号] = ?"),
                            {编号});
    if (!r) return std::nullopt;
    签报记录 s;
    s.编号 = 取文本(r->value("编号"));
    s.日期 = 取日期(r->value("日期"));
    s.DJ_ID = r->value("DJ_ID").toLongLong();
    s.车库 = 取文本(r->value("车库"));
    s.车位 = 取文本(r->value("车位"));
    s.车牌号 = 取文本(r->value("车牌号"));
    s.登记人 = 取文本(r->value("登记人"));
    s.地址 = 取文本(r->value("地址"));
    s.事由 = 取文本(r->value("事由"));
    s.收费项目 = 取文本(r->value("收费项目"));
    s.收费标准 = 金额::从数据库(r->value("收费标准"));
    s.当前收费标准 = 金额::从数据库(r->value("当前收费标准"));
    s.实收金额 = 金额::从数据库(r->value("实收金额"));
    s.调整幅度 = 数值(r->value("调整幅度"));
    s.管理处 = 取文本(r->value("管理处"));
    s.签报人 = 取文本(r->value("签报人"));
    s.调整时间 = 取日期(r->value("调整时间"));
    s.状态 = 签报状态判定(r->value("提交时间"), r->value("审批时间"), r->value("审批通过"), r->value("数据处理时间"), r->value("作废日期"));
    return s;
}

QList<附件行> 读取签报附件(const QString& 编号)
{
    QList<附件行> out;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [ID], [附件名称] FROM [停车费优惠签报记录附件] WHERE [编号] = ? ORDER BY [ID]"), {编号}))
        out.append({r.value("ID").toLongLong(), 取文本(r.value("附件名称"))});
    return out;
}

// Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3. 求审批路径 parses this text again, so a
// change here also changes which route is found.
QString 幅度文本(double 幅度) { return QString::number(幅度, 'g', 15); }

// The inner joins drop rows whose position or department is gone, while the LEFT JOIN keeps a step
// whose position has no holder.
QList<审批行> 读取审批情况(const QString& 编号)
{
    QList<审批行> out;
    const auto rows = 读取行(QStringLiteral("SELECT a.[ID], a.[序], a.[审批人], a.[审批意见], a.[审批时间], a.[审批结果], d.[职能部门名称], "
                                            "p.[岗位名称], e.[姓名] FROM [停车费优惠签报审批单] a "
                                            "JOIN [岗位信息new] p ON p.[岗位代号] = a.[岗位] "
                                            "JOIN [职能部门new] d ON a.[部门] = d.[职能部门编号] "
                                            "LEFT JOIN [员工档案] e ON p.[工号] = e.[工号] "
                                            "WHERE a.[编号] = ? ORDER BY a.[序], a.[ID]"),
                             {编号});
    for (const QSqlRecord& r : rows) {
        审批行 a;
        a.ID = r.value("ID").toLongLong();
        a.序 = r.value("序").toInt();
        a.部门名称 = 取文本(r.value("职能部门名称"));
        a.岗位名称 = 取文本(r.value("岗位名称"));
        a.审批意见 = 取文本(r.value("审批意见"));
        a.审批时间 = r.value("审批时间").isNull() ? QDateTime() : 取时间(r.value("审批时间"));
        // 审批时间 must be set first, since it picks the source: the recorded approver once decided,
        // the position's present holder while open.
        a.审批人 = 取文本(r.value(a.审批时间.isValid() ? "审批人" : "姓名"));
        // NULL reads as false, so 同意 alone cannot tell a rejected step from an open one; test 审批时间
        // too.
        a.同意 = !r.value("审批结果").isNull() && r.value("审批结果").toInt() != 0;
        out.append(a);
    }
    return out;
}

// ---- submission ----

std::optional<QString> 查找审批路径(double 幅度, 幅度区间 规则)
{
    // The percent is bound twice, once per limit. With bands 0–10 and 10–20, a percent of 10 falls
    // in the first under 含上限 and in the second under 含下限.
    const QString band = 规则 == 幅度区间::含上限 ? QStringLiteral("[大于] < ? AND [小于] >= ?") : QStringLiteral("[大于] <= ? AND [小于] > ?");
    const QVariant v = 读取值(QStringLiteral("SELECT [编号] FROM [停车费优惠签报审批路径设置] WHERE ") + band + QStringLiteral(" ORDER BY [编号]"),
                             {幅度, 幅度});
    if (!v.isValid()) return std::nullopt;
    return 取文本(v);
}

QList<审批路径步骤> 读取路径步骤(const QString& 路径编号)
{
    QList<审批路径步骤> out;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [序], [部门], [岗位] FROM [停车费优惠签报审批路径设置详细] WHERE [编号] = ? "
                                                     "ORDER BY [序], [ID]"),
                                      {路径编号}))
        out.append({qint16(r.value(0).toInt()), 取文本(r.value(1)), 取文本(r.value(2))});
    return out;
}

std::optional<审批路径步骤> 读取部门主管(const QString& 管理处)
{
    const auto r = 读取首行(QStringLiteral("SELECT p.[岗位代号], p.[职能部门代号] FROM [岗位信息new] p "
                                           "JOIN [设置管理处] g ON p.[职能部门代号] = g.[对应部门代号] "
                                           "WHERE g.[GYD_DH] = ? AND p.[部门主管] = 1 AND p.[终止日期] IS NULL ORDER BY p.[岗位代号]"),
                            {管理处});
    if (!r) return std::nullopt;
    // The query gives the position before the department, while the struct takes 序, department,
    // position; hence the swapped indexes.
    return 审批路径步骤{0, 取文本(r->value(1)), 取文本(r->value(0))};
}

// Each failed check returns at once with no steps and a message, so the first obstacle found is
// the one reported. An empty 消息 therefore promises at least one step, and 提交签报 relies on that.
审批路径结果 求审批路径(std::optional<double> 幅度, const QString& 车库, const QList<车库项>& 车库表, const QString& 管理处,
                        幅度区间 规则)
{
    if (!幅度) return {{}, QStringLiteral("优惠幅度为空或不是数字，暂时不能提交审批")};
    // The percent as the box shows it, so that 10.000000000000002 counts as 10.
    const QString text = 幅度文本(*幅度);
    const std::optional<QString> route = 查找审批路径(text.toDouble(), 规则);
    if (!route) return {{}, QStringLiteral("未找到调整幅度") + text + QStringLiteral("适合的审批路径设置，暂时不能提交审批")};
    const QList<审批路径步骤> steps = 读取路径步骤(*route);
    const 车库项* garage = 签报车库(车库, 车库表);
    if (!garage) return {{}, QStringLiteral("车库不存在了，不能再提交审批")};
    审批路径结果 out;
    // The head's step goes in front of the route's own. A garage that asks for it blocks
    // submission when no head is set, rather than skipping the step.
    if (garage->主管审批 != 0) {
        const std::optional<审批路径步骤> head = 读取部门主管(管理处);
        if (!head) return {{}, QStringLiteral("需要部门主管审批，但部门主管没有设置，暂时不能提交审批")};
        out.步骤.append(*head);
    }
    out.步骤 += steps;
    if (out.步骤.isEmpty()) out.消息 = QStringLiteral("没有具体路径设置，请核对。暂时不能提交审批");
    return out;
}

提交结果 提交签报(const QString& 编号, const QDate& 今日,
                  const std::function<审批路径结果(std::optional<double> 幅度, const QString& 车库)>& 路径)
{
    // Thrown to leave the transaction without committing when the request may not be submitted,
    // and caught just outside it. Database errors are not caught here and reach the caller.
    struct 不提交 {};
    提交结果 out;
    try {
        写事务([&] {
            // out lives outside the transaction so its reason survives the exception; clearing it
            // here keeps a repeated run of the body from carrying over an earlier result.
            out = {};
            // Stamping comes first: a second submission then changes 0 rows and stops, and 改未提交签报
            // can no longer alter the percent or garage read next. If no route is found, the stamp
            // is undone with the rest.
            if (改未提交签报(编号, QStringLiteral("[提交时间] = ?"), {今日}) != 1) {
                out.已变 = true;
                throw 不提交{};
            }
            const auto r = 读取首行(QStringLiteral("SELECT [调整幅度], [车库] FROM [停车费优惠签报记录] WHERE [编号] = ?"), {编号});
            const 审批路径结果 route = 路径(数值(r->value(0)), 取文本(r->value(1)));
            if (!route.消息.isEmpty()) {
                out.消息 = route.消息;
                throw 不提交{};
            }
            预备语句 copy(QStringLiteral("INSERT INTO [停车费优惠签报审批路径] ([编号], [序], [部门], [岗位]) VALUES (?, ?, ?, ?)"));
            for (const 审批路径步骤& s : route.步骤) copy.执行({编号, int(s.序), s.部门, s.岗位});
            // Only the first step gets an approval row now; the others wait in the copied route.
            // first() needs a non-empty list, which the empty 消息 above stands for.
            送审(编号, route.步骤.first());
        });
    } catch (const 不提交&) {
    }
    return out;
}
