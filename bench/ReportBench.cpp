// The receivable and collection status report over a large file: four offices, each with its
// registrations with and without a fixed space and its holder periods, months of receivables of
// two parking fee items, most collected, some months part-paid. The file is filled once per
// benchmark run (the time printed, not measured). Measured: the report window offscreen at a
// fixed size, one office, every garage and item ticked, 全年 of a year inside the data, from the
// press of 开始统计 to "统计完成!"; against the bare aggregate query: each payer-month's due and
// collected over the same joins and filters, one grouped statement per kind of payer, read to its
// end. One untimed run of each, then alternating repetitions. The report's summary row A must
// equal the bare query's sums.
#include "bench/Bench.h"
#include "bench/BenchDb.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "common/Money.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "reports/frm车位应收帐款收款情况.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {
const QString 报表文件 = QStringLiteral("report.db");
constexpr int 管理处数 = 4;
constexpr int 车库数 = 10;
constexpr int 首年 = 2018;

// Of each office's payers: 80 % registrations with a fixed space, 10 % without, 10 % holders.
struct 规模 {
    int 固定, 非固定, 产权;
};
// The two tenths round down but are at least 1, and the fixed spaces take the rest: 25 payers give
// 21, 2 and 2. With at least 3 payers, which the option check demands, the parts add up to the
// whole; 3 gives 1, 1 and 1.
规模 分配(int payers)
{
    const int free = std::max(1, payers / 10), holders = std::max(1, payers / 10);
    return {std::max(1, payers - free - holders), free, holders};
}

// Counts months from January of 首年: index 72 gives 2018 + 6 and month 1, so 202401. The fixed
// width of six digits lets BETWEEN on these values follow the calendar.
QString 年月(int index) { return QStringLiteral("%1%2").arg(首年 + index / 12).arg(index % 12 + 1, 2, 10, QLatin1Char('0')); }

// The year reported: that of month 72 (2024 with the default 100 months), or of the last month.
int 报表年(int months) { return 首年 + std::min(months - 1, 72) / 12; }

// The offices count from 0, so 0 gives 01. The width stays at two characters up to nine offices.
QString 管理处代号(int o) { return QStringLiteral("0%1").arg(o + 1); }

// Fills the file in one transaction of prepared inserts; returns the number of receivables.
qint64 填充(const 基准选项& o)
{
    // The fixed seed makes each fill with the same options draw the same pattern of collected and
    // open receivables.
    QRandomGenerator rng(20261217);
    const 规模 n = 分配(o.报表付款人数);
    qint64 rows = 0;
    事务([&] {
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC1', '月租', '停车收费'), ('TC2', '管理费', '停车收费')");
        预备语句 office(QStringLiteral("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号]) VALUES (?, ?, 'D01')"));
        预备语句 garage(QStringLiteral("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [Sc]) VALUES (?, ?, ?, 0)"));
        预备语句 space(QStringLiteral("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [车位名称], [Sc]) VALUES (?, ?, ?, ?, 0)"));
        预备语句 registration(QStringLiteral("INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车主姓名], [牌照号], [地址]) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"));
        预备语句 holder(QStringLiteral("INSERT INTO [车位产权] ([车位ID], [产权人], [车牌号]) VALUES (?, ?, ?)"));
        预备语句 receivable(QStringLiteral("INSERT INTO [WYZJ] ([DJ_ID], [CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ]) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"));
        // These counters follow the ids the new file gives its rows, taken to run from 1, so no id
        // has to be read back. Each must go up exactly once per insert into its table, whichever
        // loop does it, or receivables would point at the wrong payer.
        qint64 registrationId = 0, spaceId = 0, holderId = 0;
        // Writes a payer's receivables for all months. A registration's id goes into DJ_ID and a
        // holder's into CW_ID, with the other left null, which is how the queries tell them apart.
        // The index picks item and amount: 7 gives TC2 and 100 + 2 * 50 = 200.
        const auto bill = [&](qint64 payer, bool isHolder, int index) {
            for (int m = 0; m < o.报表月数; ++m) {
                const QVariant dj = isHolder ? 空值 : QVariant(payer), cw = isHolder ? QVariant(payer) : 空值;
                const QString item = index % 2 ? QStringLiteral("TC2") : QStringLiteral("TC1");
                const int amount = 100 + (index % 5) * 50;
                const QDate day(首年 + m / 12, m % 12 + 1, 5);
                // Draws 0 to 9 and counts 0 to 7 as collected, about 80 %; an open receivable has
                // a null collection date.
                const bool collected = rng.bounded(10) < 8;
                receivable.执行({dj, cw, item, 年月(m), amount, collected ? QVariant(day) : 空值});
                ++rows;
                // An index divisible by 20 is even, so its monthly item is TC1 and the extra TC2
                // row does not repeat an item within the month. It falls in January and July.
                if (index % 20 == 0 && m % 6 == 0) {  // part-paid: a second item still owed
                    receivable.执行({dj, cw, QStringLiteral("TC2"), 年月(m), 30, 空值});
                    ++rows;
                }
            }
        };
        for (int of = 0; of < 管理处数; ++of) {
            const QString code = 管理处代号(of);
            office.执行({code, QStringLiteral("管理处%1").arg(of + 1)});
            for (int g = 1; g <= 车库数; ++g) garage.执行({code, QString::number(g), QStringLiteral("%1号车库").arg(g)});
            // Runs on through the three loops below, so names and plate numbers differ within an
            // office, and starts again at 0 for the next one.
            int index = 0;
            for (int i = 0; i < n.固定; ++i, ++index) {
                // Deals the spaces out over the garages in turn: i = 23 gives garage 4, space 3.
                // No pair of garage and number repeats within an office, so the join on them finds
                // one space per registration.
                const QString g = QString::number(i % 车库数 + 1), number = QString::number(i / 车库数 + 1);
                space.执行({code, g, number, QStringLiteral("车位") + number});
                ++spaceId;
                registration.执行({code, g, number, QStringLiteral("车主%1").arg(index), QStringLiteral("沪A%1").arg(index),
                                   QStringLiteral("%1号楼").arg(index % 30)});
                bill(++registrationId, false, index);
            }
            for (int i = 0; i < n.非固定; ++i, ++index) {
                // The null space number is what marks a registration without a fixed space; the
                // second bare statement selects on it.
                registration.执行({code, QString::number(i % 车库数 + 1), 空值, QStringLiteral("车主%1").arg(index),
                                   QStringLiteral("沪B%1").arg(index), QStringLiteral("%1号楼").arg(index % 30)});
                bill(++registrationId, false, index);
            }
            for (int i = 0; i < n.产权; ++i, ++index) {
                // The H keeps holders' spaces apart from the numbered ones of the same garage, so
                // that no registration joins to a holder's space.
                const QString g = QString::number(i % 车库数 + 1), number = QStringLiteral("H%1").arg(i / 车库数 + 1);
                space.执行({code, g, number, QStringLiteral("产权车位")});
                // The space was inserted just before, so the raised counter is its id.
                holder.执行({++spaceId, QStringLiteral("产权人%1").arg(index), QStringLiteral("沪C%1").arg(index)});
                bill(++holderId, true, index);
            }
        }
    });
    return rows;
}

// The bare aggregate: each payer-month's due and collected, one grouped statement per kind of
// payer, read to its end. Adds the sums and the records in scope.
struct 合计 {
    金额 应收, 已收;
    qint64 记录 = 0;
};
合计 裸查询(const QString& office, const QStringList& garages, const QStringList& items, const QString& from, const QString& to)
{
    const QString g = 参数占位(garages.size()), i = 参数占位(items.size());
    // The result columns are payer, month, due, collected and count, read below by position. A
    // receivable without a collection date counts in full towards the due sum and as 0 towards the
    // collected one.
    const QString sums = QStringLiteral(", w.[ZJ_CNY], SUM(w.[ZJ_JE]), SUM(CASE WHEN w.[ZJ_SKRQ] IS NULL THEN 0 ELSE w.[ZJ_JE] END), COUNT(*)");
    const QString filter = QStringLiteral(" AND w.[ZJ_LX] IN (%1) AND w.[ZJ_CNY] BETWEEN ? AND ?").arg(i);
    // Each .arg(g) fills only the literal right before it, because a member call binds tighter
    // than +; the filter has had its own placeholder filled already. The joined tables must match
    // one row per receivable, otherwise the sums would count it twice.
    const QStringList statements{
        QStringLiteral("SELECT r.[登记ID]") + sums +
            QStringLiteral(" FROM [车位申请登记表] r JOIN [WYZJ] w ON w.[DJ_ID] = r.[登记ID]"
                           " JOIN [车位说明表] s ON s.[管理处] = r.[管理处] AND s.[车库编号] = r.[车库编号] AND s.[车位编号] = r.[车位编号]"
                           " JOIN [SETUPSFXM] f ON f.[DH] = w.[ZJ_LX] JOIN [设置管理处] o ON o.[GYD_DH] = s.[管理处]"
                           " JOIN [车库名] c ON c.[管理处] = r.[管理处] AND c.[车库编号] = s.[车库编号]"
                           " WHERE s.[管理处] = ? AND s.[车库编号] IN (%1)").arg(g) + filter + QStringLiteral(" GROUP BY r.[登记ID], w.[ZJ_CNY]"),
        QStringLiteral("SELECT r.[登记ID]") + sums +
            QStringLiteral(" FROM [车位申请登记表] r JOIN [WYZJ] w ON w.[DJ_ID] = r.[登记ID]"
                           " JOIN [SETUPSFXM] f ON f.[DH] = w.[ZJ_LX] JOIN [设置管理处] o ON o.[GYD_DH] = r.[管理处]"
                           " JOIN [车库名] c ON c.[管理处] = r.[管理处] AND c.[车库编号] = r.[车库编号]"
                           " WHERE r.[管理处] = ? AND r.[车库编号] IN (%1) AND r.[车位编号] IS NULL").arg(g) + filter +
            QStringLiteral(" GROUP BY r.[登记ID], w.[ZJ_CNY]"),
        QStringLiteral("SELECT p.[ID]") + sums +
            QStringLiteral(" FROM [车位产权] p JOIN [WYZJ] w ON w.[CW_ID] = p.[ID] JOIN [SETUPSFXM] f ON f.[DH] = w.[ZJ_LX]"
                           " JOIN [车位说明表] s ON s.[ID] = p.[车位ID] JOIN [设置管理处] o ON o.[GYD_DH] = s.[管理处]"
                           " WHERE s.[管理处] = ? AND s.[车库编号] IN (%1)").arg(g) + filter + QStringLiteral(" GROUP BY p.[ID], w.[ZJ_CNY]"),
    };
    // One list serves all three statements because their placeholders come in the same order:
    // office, garages, items, from, to. Ten garages and two items make 1 + 10 + 2 + 2 = 15 values.
    参数表 params{office};
    for (const QString& x : garages) params << x;
    for (const QString& x : items) params << x;
    params << from << to;
    合计 total;
    for (const QString& sql : statements) {
        逐行查询 q(sql, params);
        while (q.下一行()) {
            total.应收 += 金额::从数据库(q.值(2));
            total.已收 += 金额::从数据库(q.值(3));
            total.记录 += q.值(4).toLongLong();
        }
    }
    return total;
}

// Works on its own copy, so the caller's order stays as it was. An even count averages the middle
// two: 10, 20, 30 and 50 give 25. The vector must not be empty, which the minimum of one
// repetition ensures.
double 中值(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Fills the file if it is not there yet, sets the window to a fixed choice, times report and bare
// query in turn, then checks the report's totals against the bare sums before any figure is handed
// on. Returns the report's median in seconds; any failure throws.
double 报表(const 测量环境& e)
{
    const 基准选项& o = e.选项;
    // One file for every run of this benchmark: beside the runs' folders.
    const QString path = QDir(e.目录).absoluteFilePath(QStringLiteral("../") + 报表文件);
    // The fill goes into a .part file that gets its final name only when complete, so a fill
    // broken off midway is not taken for a finished file by a later run.
    if (!QFile::exists(path)) {
        打开新数据库(path + QStringLiteral(".part"));
        QElapsedTimer fill;
        fill.start();
        const qint64 rows = 填充(o);
        std::fprintf(stderr, "report: filled %lld receivables in %.1f s (not measured)\n", rows, fill.nsecsElapsed() / 1e9);
        关闭数据库连接();  // lets go of the file before it is renamed
        if (!QFile::rename(path + QStringLiteral(".part"), path)) throw std::runtime_error("cannot keep the filled file");
    }
    // The run that filled the file opens it anew here like the others, so all of them measure on a
    // fresh connection.
    if (!打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + path)) throw std::runtime_error("cannot open the report file");
    专项审核权限 = true;

    QMdiArea area;
    area.resize(1400, 900);
    area.show();
    设置主窗口工作区(&area);
    QStringList messages;
    // Collects messages instead of leaving them to a user; the report lambda throws if there are
    // any.
    设置消息响应([&](const 消息& m) {
        messages << m.文本;
        return int(vbOK);
    });
    frm车位应收帐款收款情况& w = 窗体<frm车位应收帐款收款情况>();
    w.Show();
    QApplication::processEvents();
    w.Combo1->setCurrentIndex(0);
    // Called directly, because setting the index a combo box already has emits no change signal.
    w.Combo1_Click();
    w.Check2->click();
    w.Check3->click();
    const int year = 报表年(o.报表月数);
    w.DTPicker1->setDate(QDate(year, 6, 1));
    w.Combo3->setCurrentIndex(2);
    QApplication::processEvents();
    // The bare query gets the scope of the window's choices by hand: the first office, all
    // garages, both items and the whole year. With 100 months that is 202401 to 202412. A change
    // to the choices above has to be repeated here, or the check at the end fails.
    const QString office = 管理处代号(0);
    QStringList garages, items{QStringLiteral("TC1"), QStringLiteral("TC2")};
    for (int g = 1; g <= 车库数; ++g) garages << QString::number(g);
    const QString from = QString::number(year) + QStringLiteral("01"), to = QString::number(year) + QStringLiteral("12");

    // Times one press of the button. The clock is read before the checks, so they cost nothing in
    // the figure. The status text proves that the statistics were finished by the time click()
    // returned.
    const auto report = [&] {
        QElapsedTimer t;
        t.start();
        w.Command1->click();
        const double ms = t.nsecsElapsed() / 1e6;
        if (!messages.isEmpty()) throw std::runtime_error(("the report said: " + messages.join(' ')).toStdString());
        if (w.StatusBar1->Panels(7)->text() != QStringLiteral("统计完成!")) throw std::runtime_error("the report did not complete");
        return ms;
    };
    // Times the bare query; out may be null when only the time is wanted.
    const auto bare = [&](合计* out) {
        QElapsedTimer t;
        t.start();
        const 合计 sums = 裸查询(office, garages, items, from, to);
        const double ms = t.nsecsElapsed() / 1e6;
        if (out) *out = sums;
        return ms;
    };

    // Neither of these two times is kept: they warm the caches for both sides. The sums of this
    // bare run serve the check below, as nothing changes the data in between.
    report();
    合计 sums;
    bare(&sums);
    std::vector<double> reportMs, bareMs;
    // Taking turns spreads a slow change in the machine's load over both sides, which keeps their
    // ratio fair.
    for (int i = 0; i < o.报表次数; ++i) {
        reportMs.push_back(report());
        bareMs.push_back(bare(nullptr));
    }

    // The check: row A's totals are the bare query's sums.
    const FlexGrid& g = *w.Grid1;
    int rowA = -1;
    // Starts below the heading row; the label in column 1 identifies the row, so its position may
    // shift.
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1) == QStringLiteral("按金额统计")) rowA = r;
    if (rowA < 0) throw std::runtime_error("no summary row");
    // A cell that cannot be read as an amount becomes -1, which never equals a sum here because
    // the amounts filled in are positive.
    const auto cell = [&](int c) { return 金额::解析(g.TextMatrix(rowA, c)).value_or(金额::元(-1)); };
    // The last two columns hold the totals of due and collected, counted from the right so that
    // the number of columns before them does not matter.
    if (cell(g.Cols() - 2) != sums.应收 || cell(g.Cols() - 1) != sums.已收)
        throw std::runtime_error(QStringLiteral("row A %1 / %2, the bare query %3 / %4")
                                     .arg(g.TextMatrix(rowA, g.Cols() - 2), g.TextMatrix(rowA, g.Cols() - 1), sums.应收.格式化(), sums.已收.格式化())
                                     .toStdString());

    // What the statements do, on stderr beside the figures.
    收款情况条件 c{office, garages, items, from, to};
    std::fprintf(stderr, "report: journal mode %s; %lld records in scope, %d grid rows\n",
                 qPrintable(读取值(QStringLiteral("PRAGMA journal_mode")).toString()), sums.记录, g.Rows() - 1);
    for (付款人类别 kind : {付款人类别::固定车位, 付款人类别::非固定车位, 付款人类别::产权人}) {
        for (const auto& [what, s] : {std::pair{"sums", 付款人月语句(c, kind)}, std::pair{"texts", 付款人文本语句(c, kind)}}) {
            std::fprintf(stderr, "report: plan of the %s statement of payer kind %d\n", what, int(kind) + 1);
            // EXPLAIN QUERY PLAN describes how SQLite would run the statement without running it;
            // column 3 of its rows is the readable detail. This comes after the timings and so
            // does not touch them.
            for (const auto& r : 读取行(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.参数))
                std::fprintf(stderr, "    %s\n", qPrintable(r.value(3).toString()));
        }
    }

    (*e.附加)[QStringLiteral("report_ms")] = 中值(reportMs);
    (*e.附加)[QStringLiteral("report_worst_ms")] = *std::max_element(reportMs.begin(), reportMs.end());
    (*e.附加)[QStringLiteral("bare_ms")] = 中值(bareMs);
    (*e.附加)[QStringLiteral("bare_worst_ms")] = *std::max_element(bareMs.begin(), bareMs.end());
    (*e.附加)[QStringLiteral("ratio")] = 中值(reportMs) / 中值(bareMs);
    (*e.附加)[QStringLiteral("rows")] = double(sums.记录);
    (*e.附加)[QStringLiteral("grid_rows")] = g.Rows() - 1;
    // The handler refers to the local messages and the workspace to the local area, so both are
    // let go before the function returns.
    设置消息响应({});
    w.close();
    设置主窗口工作区(nullptr);
    return 中值(reportMs) / 1e3;
}
}  // namespace

void 登记报表基准(基准表& t)
{
    t.测量表.push_back({QStringLiteral("report"), QStringLiteral("the collection status report of one office's year (median of its repetitions)"),
                        true, 报表});
    // The figure names here and below must match the keys 报表 writes into e.附加. The ratio is formed
    // within each run, and the table then takes the median of these ratios over the runs.
    t.关键值表.push_back(附加值(QStringLiteral("report_ratio"), QStringLiteral("report"), QStringLiteral("ratio"),
                                QStringLiteral("report / bare aggregate query, medians")));
    t.关键值表.push_back(附加值(QStringLiteral("report_ms"), QStringLiteral("report"), QStringLiteral("report_ms"),
                                QStringLiteral("ms from 开始统计 to 统计完成!, median")));
    t.关键值表.push_back(附加值(QStringLiteral("report_worst_ms"), QStringLiteral("report"), QStringLiteral("report_worst_ms"),
                                QStringLiteral("ms of the report, worst")));
    t.关键值表.push_back(附加值(QStringLiteral("report_bare_ms"), QStringLiteral("report"), QStringLiteral("bare_ms"),
                                QStringLiteral("ms of the bare aggregate query, median")));
    t.关键值表.push_back(附加值(QStringLiteral("report_bare_worst_ms"), QStringLiteral("report"), QStringLiteral("bare_worst_ms"),
                                QStringLiteral("ms of the bare aggregate query, worst")));
    t.关键值表.push_back(附加值(QStringLiteral("report_rows"), QStringLiteral("report"), QStringLiteral("rows"),
                                QStringLiteral("receivables in the report's scope")));
    t.关键值表.push_back(附加值(QStringLiteral("report_grid_rows"), QStringLiteral("report"), QStringLiteral("grid_rows"),
                                QStringLiteral("rows of the report grid")));
    // The peak belongs to the whole child process, so in the run that fills the file it covers the
    // filling as well.
    t.关键值表.push_back(峰值(QStringLiteral("report_peak_mib"), QStringLiteral("report")));
}
