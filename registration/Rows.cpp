/*
 * Reads what the registration window shows from the database into plain records, and writes a
 * registration's fee rows. One template fills the registration part of a map cell, fed either by a
 * QSqlRecord whose columns were looked up by name or by fixed positions in a streamed SELECT, so
 * the joined space query, the cells without a fixed space and the later change check convert the
 * columns alike. Saving a fee row checks for a duplicate and writes in the same transaction. The
 * functions share no state; each call queries the database afresh.
 */
#include "registration/Rows.h"

#include "common/Change.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "common/Engine.h"
#include "common/Registrations.h"
#include "common/SpaceMap.h"
#include "platform/Clock.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <vector>

// ---- the map ----

namespace {
// Where a registration's columns are in the rows of one query, found once for all its rows.
struct 登记列 {
    // The constructor that takes a first index relies on this order, and so does the run of r.[…]
    // columns in the SELECT of 读取车位记录: a column added or moved here must change there too.
    int 车型, 车主姓名, 地址, 牌照号, 登记日期, 用户类型, 停车证编号, 联系人, 联系电话, 身份证, 备注, ZH_ID, ZL_ID, 客户编号;

    // The row must carry all these columns: indexOf gives -1 for a name it lacks, and value(-1)
    // then returns an invalid QVariant instead of failing.
    登记列(const QSqlRecord& row, const QString& 车型列)
        : 车型(row.indexOf(车型列)), 车主姓名(row.indexOf("车主姓名")), 地址(row.indexOf("地址")), 牌照号(row.indexOf("牌照号")),
          登记日期(row.indexOf("登记日期")), 用户类型(row.indexOf("用户类型")), 停车证编号(row.indexOf("停车证编号")),
          联系人(row.indexOf("联系人")), 联系电话(row.indexOf("联系电话")), 身份证(row.indexOf("身份证")), 备注(row.indexOf("备注")),
          ZH_ID(row.indexOf("ZH_ID")), ZL_ID(row.indexOf("ZL_ID")), 客户编号(row.indexOf("客户编号"))
    {
    }
    // The columns selected one after the other from first on, in the order above.
    explicit 登记列(int first)
        : 车型(first), 车主姓名(first + 1), 地址(first + 2), 牌照号(first + 3), 登记日期(first + 4), 用户类型(first + 5),
          停车证编号(first + 6), 联系人(first + 7), 联系电话(first + 8), 身份证(first + 9), 备注(first + 10), ZH_ID(first + 11),
          ZL_ID(first + 12), 客户编号(first + 13)
    {
    }
};

// value(i) gives the row's column i.
template <class 取值>
void 填登记(车位记录& r, const 取值& value, const 登记列& c)
{
    r.车型 = 取文本(value(c.车型));
    r.车主姓名 = 取文本(value(c.车主姓名));
    r.地址 = 取文本(value(c.地址));
    r.牌照号 = 取文本(value(c.牌照号));
    // Kept apart because 读取车位记录 may afterwards replace 牌照号 with the space's plate, while 登记未变 has
    // to compare what the registration itself holds.
    r.登记牌照号 = r.牌照号;
    r.登记日期 = 取日期(value(c.登记日期));
    r.用户类型 = 取文本(value(c.用户类型));
    r.停车证编号 = 取文本(value(c.停车证编号));
    r.联系人 = 取文本(value(c.联系人));
    r.联系电话 = 取文本(value(c.联系电话));
    r.身份证 = 取文本(value(c.身份证));
    r.备注 = 取文本(value(c.备注));
    // toLongLong gives 0 for NULL, so a change between NULL and 0 is not seen by 登记未变.
    r.ZH_ID = value(c.ZH_ID).toLongLong();
    r.ZL_ID = value(c.ZL_ID).toLongLong();
    r.客户编号 = 取文本(value(c.客户编号));
}

void 填登记(车位记录& r, const QSqlRecord& row, const 登记列& c)
{
    填登记(r, [&row](int i) { return row.value(i); }, c);
}
}  // namespace

void 填登记(车位记录& r, const QSqlRecord& row, const QString& 车型列) { 填登记(r, row, 登记列(row, 车型列)); }

bool 登记未变(const 车位记录& loaded, const QSqlRecord& row)
{
    // The fresh row goes through the same filler as the loaded record, so NULLs and dates are
    // converted alike on both sides before they are compared.
    车位记录 now;
    填登记(now, row, QStringLiteral("车型"));
    const auto columns = [](const 车位记录& r) {
        // 登记牌照号 and not 牌照号: where the registration has no plate, 牌照号 may show the space's 车牌号,
        // which would read as a change.
        return std::tuple(r.车型, r.车主姓名, r.地址, r.登记牌照号, r.登记日期, r.用户类型, r.停车证编号, r.联系人, r.联系电话, r.身份证,
                          r.备注, r.ZH_ID, r.ZL_ID, r.客户编号);
    };
    return columns(loaded) == columns(now);
}

// The query gives a space once for each current fee row; the loop folds these into one record by
// watching the ID, and a second step puts the records in the order of their numbers.
QList<车位记录> 读取车位记录(const QString& 管理处, const QString& 车库编号)
{
    // The places of the space's and the fee row's columns in the SELECT below; the registration's
    // follow the space's.
    enum { ID, 车位编号, 车位名称, 车型, 产权类别, 产权人, 自用, 车牌号, 收费标准, DJ_ID, 登记车型, XM = 24, 实收金额 };
    // The fourteen registration columns start at 10, so XM stands at 10 + 14 = 24. The test on
    // 终止日期 belongs to the join: a space without a registration or a current fee row still comes,
    // with NULLs in those columns.
    逐行查询 q(QStringLiteral("SELECT s.[ID], s.[车位编号], s.[车位名称], s.[车型], s.[产权类别], s.[产权人], s.[自用], s.[车牌号], "
                              "s.[收费标准], s.[DJ_ID], r.[车型], r.[车主姓名], r.[地址], r.[牌照号], r.[登记日期], "
                              "r.[用户类型], r.[停车证编号], r.[联系人], r.[联系电话], r.[身份证], r.[备注], r.[ZH_ID], r.[ZL_ID], "
                              "r.[客户编号], x.[XM], f.[实收金额] "
                              "FROM [车位说明表] s "
                              "LEFT JOIN [车位申请登记表] r ON r.[登记ID] = s.[DJ_ID] "
                              "LEFT JOIN [车位收费项目表] f ON f.[登记ID] = r.[登记ID] AND f.[终止日期] IS NULL "
                              "LEFT JOIN [SETUPSFXM] x ON x.[DH] = f.[项目代号] "
                              "WHERE s.[管理处] = ? AND s.[车库编号] = ? ORDER BY s.[ID], f.[ID]"),
               {管理处, 车库编号});
    const auto value = [&q](int i) { return q.值(i); };
    const 登记列 registration(登记车型);
    QList<车位记录> spaces;
    while (q.下一行()) {
        const qint64 id = q.值(ID).toLongLong();
        // Comparing with the last record is enough because the rows are ordered by s.[ID], which
        // keeps the rows of one space together.
        if (spaces.isEmpty() || spaces.last().ID != id) {
            车位记录& r = spaces.emplaceBack();
            r.ID = id;
            r.DJ_ID = q.值(DJ_ID).toLongLong();
            r.车位车型 = 取文本(q.值(车型));
            if (const QVariant category = q.值(产权类别); !category.isNull()) r.产权类别 = 取文本(category);
            r.产权人 = 取文本(q.值(产权人));
            r.自用 = q.值(自用).toInt() != 0;
            填登记(r, value, registration);
            // Must follow 填登记, which sets 牌照号. A space without a registration has NULL here
            // through the left join, so it takes the space's plate as well.
            if (q.值(registration.牌照号).isNull()) r.牌照号 = 取文本(q.值(车牌号));
            r.车位名称 = 取文本(q.值(车位名称));
            r.车位编号 = 取文本(q.值(车位编号));
            r.收费标准 = 金额::从数据库(q.值(收费标准));
        }
        // Of several current fee rows the last saved one is shown.
        车位记录& r = spaces.last();
        r.XM = 取文本(q.值(XM));
        // Cleared for each row: otherwise a later fee row with a NULL amount would keep the amount
        // of the one before it beside its own XM.
        r.实收金额.reset();
        if (const QVariant paid = q.值(实收金额); !paid.isNull()) r.实收金额 = 金额::从数据库(paid);
    }
    // In the order of their numbers, sorted only when the IDs do not give it already.
    std::vector<qint64> numbers;
    numbers.reserve(spaces.size());
    for (const 车位记录& r : std::as_const(spaces)) numbers.push_back(车位号数值(r.车位编号));
    // Equal neighbours count as sorted, so spaces sharing a number stay in ID order on this path
    // too.
    if (std::is_sorted(numbers.begin(), numbers.end())) return spaces;
    std::vector<qsizetype> order(spaces.size());
    std::iota(order.begin(), order.end(), 0);
    // Positions are sorted instead of the records, which are large. Numbers 3, 1, 2 give the order
    // 1, 2, 0; being stable, the sort leaves equal numbers in ID order.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return numbers[a] < numbers[b]; });
    QList<车位记录> sorted;
    sorted.reserve(spaces.size());
    // Moving out is possible because each position occurs exactly once in order.
    for (qsizetype i : order) sorted.append(std::move(spaces[i]));
    return sorted;
}

QList<车位记录> 读取非固定登记(const QString& 管理处, const QString& 车库编号)
{
    const QList<QSqlRecord> rows = 在册登记(管理处, 车库编号, 登记范围::无固定车位);
    QList<车位记录> cells;
    if (rows.isEmpty()) return cells;
    cells.reserve(rows.size());
    // The positions found in the first row serve for all, as the rows come from one call; the
    // check for an empty list above must stay before first().
    const 登记列 columns(rows.first(), QStringLiteral("车型"));
    const int id = rows.first().indexOf("登记ID");
    for (const QSqlRecord& g : rows) {
        车位记录& r = cells.emplaceBack();
        r.格状态 = 车位记录::非固定;
        r.DJ_ID = g.value(id).toLongLong();
        填登记(r, g, columns);
    }
    return cells;
}

// ---- the fee rows ----

QList<登记收费行> 读取登记收费行(qint64 登记ID)
{
    QList<登记收费行> rows;
    // The values follow the field order of 登记收费行, with true for 固定. 实收金额 is set for every row
    // here, whereas 读取车位记录 leaves it empty for a NULL.
    for (const QSqlRecord& f : 当前收费项目(登记ID))
        rows << 登记收费行{f.value("ID").toLongLong(), 取文本(f.value("项目代号")), 取文本(f.value("XM")),
                           金额::从数据库(f.value("实收金额")), true, 取日期(f.value("开始日期"))};
    return rows;
}

qint64 插入收费行(qint64 登记ID, const QString& 项目代号, 金额 amount)
{
    // Thrown before anything is written; an amount of zero is accepted.
    if (amount < 金额()) throw 运行错误(0, QStringLiteral("月收费金额不能为负数"));
    return 插入取标识(QStringLiteral("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [开始日期]) VALUES (?, ?, ?, ?)"),
                      {登记ID, 项目代号, amount.参数(), 今天()});
}

qint64 保存登记收费行(qint64 登记ID, qint64 ID, const QString& 项目代号, 金额 amount)
{
    qint64 id = ID;
    // The duplicate check and the write have to share one transaction, or two panels saving at
    // once could both find no current row of the item and both insert one.
    写事务([&] {
        const QString table = 引擎().加锁读(QStringLiteral("[车位收费项目表]"));
        // A row deleted since the panel was loaded turns the update into an insert, so the
        // returned ID can differ from the one passed in.
        if (id != 0 && !读取首行(QStringLiteral("SELECT [ID] FROM ") + table + QStringLiteral(" WHERE [ID] = ?"), {id})) id = 0;
        // The row being saved is left out of the search. Saving row 7 again with its own item
        // passes, but changing it to the item of current row 9 is refused.
        if (读取首行(QStringLiteral("SELECT [ID] FROM ") + table +
                         QStringLiteral(" WHERE [登记ID] = ? AND [项目代号] = ? AND [终止日期] IS NULL AND [ID] <> ?"),
                     {登记ID, 项目代号, id}))
            throw 运行错误(0, 重复收费项目文本);
        if (id == 0) {
            id = 插入收费行(登记ID, 项目代号, amount);
            return;
        }
        // Needed only on the update path, since 插入收费行 makes the same check itself.
        if (amount < 金额()) throw 运行错误(0, QStringLiteral("月收费金额不能为负数"));
        须有改动(执行(QStringLiteral("UPDATE [车位收费项目表] SET [项目代号] = ?, [实收金额] = ?, [开始日期] = ? WHERE [ID] = ?"),
                      {项目代号, amount.参数(), 今天(), id}));
    });
    return id;
}

// ---- the space history ----

QList<车位变更行> 读取车位变更(const QString& 管理处, const QString& 车库编号, const QString& 车位编号)
{
    QList<车位变更行> rows;
    // The WHERE clause fixes the first three sort columns, so 登记日期 decides the order and 登记ID
    // settles registrations of the same day.
    for (const QSqlRecord& d : 读取行(QStringLiteral("SELECT [登记ID], [登记日期], [车主姓名], [地址], [牌照号], [联系电话], [结账日期], "
                                                     "[注销日期] FROM [车位申请登记表] WHERE [管理处] = ? AND [车库编号] = ? "
                                                     "AND [车位编号] = ? ORDER BY [管理处], [车库编号], [车位编号], [登记日期], [登记ID]"),
                                      {管理处, 车库编号, 车位编号}))
        rows << 车位变更行{d.value(0).toLongLong(), 取日期(d.value(1)), 取文本(d.value(2)), 取文本(d.value(3)),
                           取文本(d.value(4)),      取文本(d.value(5)), 取日期(d.value(6)), 取日期(d.value(7))};
    return rows;
}

// ---- the registration list ----

QList<登记一览行> 读取登记一览(const QString& 管理处, const QString& 车库编号, bool 含注销, const std::optional<金额>& 金额筛选)
{
    QString sql = QStringLiteral(
        "SELECT d.[车型], d.[车位编号], d.[停车证编号], d.[牌照号], d.[车主姓名], d.[联系人], d.[联系电话], d.[身份证], d.[地址], "
        "d.[登记日期], x.[XM], f.[实收金额], d.[注销日期], d.[备注], d.[用户类型], d.[ZH_ID], d.[ZL_ID], d.[客户编号], d.[登记ID] "
        "FROM [车位申请登记表] d LEFT JOIN [车位收费项目表] f ON f.[登记ID] = d.[登记ID] "
        "LEFT JOIN [SETUPSFXM] x ON x.[DH] = f.[项目代号] "
        "WHERE d.[车库编号] = ? AND d.[管理处] = ? AND f.[终止日期] IS NULL");
    // Bound by position: the garage comes before the office, as in the WHERE clause, and the
    // optional amount goes last because its condition is appended last.
    参数表 values{车库编号, 管理处};
    if (!含注销) sql += QStringLiteral(" AND d.[注销日期] IS NULL");
    if (金额筛选) {
        // This also drops registrations without a fee row, because a NULL amount equals nothing.
        sql += QStringLiteral(" AND f.[实收金额] = ?");
        values << 金额筛选->参数();
    }
    // Length goes before text so that "9" precedes "10"; the closing IDs keep rows with equal
    // amounts in a fixed order.
    sql += QStringLiteral(" ORDER BY LEN(d.[车位编号]), d.[车位编号], f.[实收金额], d.[登记ID], f.[ID]");
    QList<登记一览行> rows;
    for (const QSqlRecord& d : 读取行(sql, values)) {
        const auto text = [&](int i) { return 取文本(d.value(i)); };
        登记一览行 r;
        r.车型 = text(0);
        // Left without a value for NULL, so that no fixed space stays distinct from an empty
        // number.
        if (!d.value(1).isNull()) r.车位编号 = text(1);
        r.停车证编号 = text(2);
        r.牌照号 = text(3);
        r.车主姓名 = text(4);
        r.联系人 = text(5);
        r.联系电话 = text(6);
        r.身份证 = text(7);
        r.地址 = text(8);
        r.登记日期 = 取日期(d.value(9));
        r.收费项目 = text(10);
        if (!d.value(11).isNull()) r.实收金额 = 金额::从数据库(d.value(11));
        r.注销日期 = 取日期(d.value(12));
        // Taken from the column and not from the converted date, so it does not depend on the date
        // being readable.
        r.已注销 = !d.value(12).isNull();
        r.备注 = text(13);
        r.用户类型 = text(14);
        r.ZH_ID = d.value(15).toLongLong();
        r.ZL_ID = d.value(16).toLongLong();
        r.客户编号 = text(17);
        r.登记ID = d.value(18).toLongLong();
        rows << r;
    }
    return rows;
}

// ---- the vehicle group ----

QList<分组车牌行> 读取分组车牌(qint64 登记ID)
{
    QList<分组车牌行> rows;
    // A NULL upload mark reads as false; 已标记 and 序号 keep their defaults here.
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [ID], [牌照], [上传] FROM [车辆分组信息] "
                                                     "WHERE [登记ID] = ? AND [取消日期] IS NULL ORDER BY [ID]"),
                                      {登记ID}))
        rows << 分组车牌行{r.value(0).toLongLong(), 取文本(r.value(1)), r.value(2).toInt() != 0};
    return rows;
}

// ---- the customer picker ----

QList<客户行> 读取客户(bool 按名称)
{
    // Codes sort by length first, so "20" comes before "100"; the other column settles ties in
    // either order.
    const QString order = 按名称 ? QStringLiteral("[客户名称], LEN([客户编号]), [客户编号]")
                                 : QStringLiteral("LEN([客户编号]), [客户编号], [客户名称]");
    QList<客户行> rows;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [客户编号], [客户名称] FROM [客户信息] ORDER BY ") + order))
        rows << 客户行{取文本(r.value(0)), 取文本(r.value(1))};
    return rows;
}
