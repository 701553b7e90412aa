// velmora_bench: runs the measurements of the benchmark tables and prints their figures, the
// ratios and peak memory, then one line "bench: key=value ...". Options: --rows N, --cols N
// (the export's columns), --grid-cols N (the list grid's), --payers N, --months N (of the
// receivable generation), --spaces N (of the garage map), --copy-spaces N (of the batch copy),
// --big-rows N (of the export of many rows), --grid-big-rows N (the rows of the list grid's large
// fill), --cashier-garages N, --cashier-registrations N, --cashier-months N, --cashier-collections N
// (the cashier's office), --report-payers N, --report-months N, --report-runs N (of the status
// report: payers per office, months, repetitions within a run), --group NAME (only that group:
// export, grid, generation, map, copy, cashier, report), --runs N. Exits non-zero when a measurement or a check fails.
#include "bench/Bench.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sched.h>
#include <sys/resource.h>

// The names are captured by value, since the lambda is called only after all runs are done, long
// after this function has returned.
关键值 比值(const QString& key, const QString& numerator, const QString& denominator)
{
    return {key, numerator + " / " + denominator, [=](const 汇总表& s) { return s[numerator].秒 / s[denominator].秒; }};
}

// Reads the median over the runs of a figure the measurement put into its extra results.
关键值 附加值(const QString& key, const QString& measurement, const QString& figure, const QString& description)
{
    return {key, description, [=](const 汇总表& s) { return s[measurement].附加.value(figure); }};
}

// Reads the worst run instead of the median: runs of 3, 9 and 4 give 9 here and 4 from 附加值.
关键值 附加最大值(const QString& key, const QString& measurement, const QString& figure, const QString& description)
{
    return {key, description, [=](const 汇总表& s) { return s[measurement].附加最大.value(figure); }};
}

关键值 峰值(const QString& key, const QString& measurement)
{
    return {key, "peak MiB of " + measurement, [=](const 汇总表& s) { return s[measurement].峰值MiB; }};
}

namespace {
// A non-empty 子测量 is what makes the process a child that runs a single measurement.
struct 参数 {
    基准选项 选项;
    QString 组;            // --group: only this group of measurements; empty: every group
    QString 子测量, 目录;  // set in a child process
};

// The groups of measurements, in the order they run; --group names one.
using 登记函数 = void (*)(基准表&, const 基准选项&);
// Both the check of --group and 全部基准 read this table, so a new row makes a group known to both.
// The lambdas bring the registration functions to one signature; only copy uses the options.
const std::pair<const char*, 登记函数> 基准组[] = {
    {"export", [](基准表& t, const 基准选项&) { 登记导出基准(t); }},
    {"grid", [](基准表& t, const 基准选项&) { 登记表格基准(t); }},
    {"generation", [](基准表& t, const 基准选项&) { 登记应收生成基准(t); }},
    {"map", [](基准表& t, const 基准选项&) { 登记车位图基准(t); }},
    {"copy", [](基准表& t, const 基准选项& o) { 登记车位复制基准(t, o); }},
    {"cashier", [](基准表& t, const 基准选项&) { 登记收费基准(t); }},
    {"report", [](基准表& t, const 基准选项&) { 登记报表基准(t); }},
};

// Takes the arguments as pairs of key and value. An unknown key, a number that cannot be read, an
// unknown group or a value out of range gives nullopt; of a repeated key the last value counts.
std::optional<参数> 读参数(const QStringList& args)
{
    参数 p;
    // Starts after the program name and stops before a last key without a value. That case leaves
    // an even number of arguments, as in "velmora_bench --rows", and is turned down below.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args[i];
        const QString& value = args[i + 1];
        bool ok = true;
        if (key == "--rows") p.选项.行数 = value.toInt(&ok);
        else if (key == "--cols") p.选项.列数 = value.toInt(&ok);
        else if (key == "--grid-cols") p.选项.表格列数 = value.toInt(&ok);
        else if (key == "--grid-big-rows") p.选项.表格大行数 = value.toInt(&ok);
        else if (key == "--runs") p.选项.次数 = value.toInt(&ok);
        else if (key == "--payers") p.选项.付款人数 = value.toInt(&ok);
        else if (key == "--months") p.选项.月数 = value.toInt(&ok);
        else if (key == "--spaces") p.选项.车位数 = value.toInt(&ok);
        else if (key == "--copy-spaces") p.选项.复制车位数 = value.toInt(&ok);
        else if (key == "--big-rows") p.选项.大行数 = value.toInt(&ok);
        else if (key == "--cashier-garages") p.选项.收费车库数 = value.toInt(&ok);
        else if (key == "--cashier-registrations") p.选项.收费登记数 = value.toInt(&ok);
        else if (key == "--cashier-months") p.选项.收费月数 = value.toInt(&ok);
        else if (key == "--cashier-collections") p.选项.收费笔数 = value.toInt(&ok);
        else if (key == "--report-payers") p.选项.报表付款人数 = value.toInt(&ok);
        else if (key == "--report-months") p.选项.报表月数 = value.toInt(&ok);
        else if (key == "--report-runs") p.选项.报表次数 = value.toInt(&ok);
        else if (key == "--group") {
            p.组 = value;
            ok = std::any_of(std::begin(基准组), std::end(基准组), [&](const auto& g) { return value == QLatin1String(g.first); });
        } else if (key == "--child") p.子测量 = value;
        else if (key == "--dir") p.目录 = value;
        else ok = false;
        if (!ok) return std::nullopt;
    }
    const 基准选项& o = p.选项;
    // Two limits depend on other code or options: the cashier needs at least one registration more
    // than collections, and the report needs 3 payers to have one of each kind.
    if (args.size() % 2 == 0 || o.行数 < 1 || o.行数 > 1'000'000 || o.列数 < 1 || o.列数 > 150 || o.表格列数 < 1 ||
        o.表格大行数 < 1 || o.表格大行数 > 1'000'000 ||
        o.表格列数 > 150 || o.次数 < 1 || o.次数 > 100 || o.付款人数 < 1 || o.付款人数 > 200'000 || o.月数 < 1 || o.月数 > 120 ||
        o.车位数 < 1 || o.车位数 > 20'000 || o.复制车位数 < 2 || o.复制车位数 > 32'767 || o.大行数 < 1 || o.大行数 > 1'000'000 ||
        o.收费车库数 < 1 || o.收费车库数 > 1'000 || o.收费笔数 < 1 || o.收费笔数 > 999 || o.收费登记数 < o.收费笔数 + 1 ||
        o.收费登记数 > 100'000 || o.收费月数 < 3 || o.收费月数 > 600 ||
        o.报表付款人数 < 3 || o.报表付款人数 > 100'000 || o.报表月数 < 1 || o.报表月数 > 240 || o.报表次数 < 1 || o.报表次数 > 100)
        return std::nullopt;
    return p;
}

// Parent and child both build their table here from the same options, so the child finds the
// measurement the parent named.
基准表 全部基准(const 参数& p)
{
    基准表 t;
    for (const auto& [name, add] : 基准组)
        if (p.组.isEmpty() || p.组 == QLatin1String(name)) add(t, p.选项);
    return t;
}

// ru_maxrss is the highest value over the life of the process, in KiB on Linux, and never falls.
// Measurements sharing a process would therefore hide each other's peaks, which is why each gets
// its own.
long 峰值KiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// In the child: runs one measurement and prints "seconds=… peak_kib=…".
int 子进程(const 参数& p, int argc, char** argv)
{
    const 基准表 t = 全部基准(p);
    const auto it = std::find_if(t.测量表.begin(), t.测量表.end(), [&](const 测量& m) { return m.名 == p.子测量; });
    if (it == t.测量表.end()) {
        std::fprintf(stderr, "no measurement %s\n", qPrintable(p.子测量));
        return 2;
    }
    if (it->单核) {
        // The first processor this process may run on; threads started later inherit it.
        cpu_set_t allowed, one;
        CPU_ZERO(&one);
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
                if (CPU_ISSET(cpu, &allowed)) {
                    CPU_SET(cpu, &one);
                    break;
                }
        // The count is 0 when the allowed processors could not be read, so one test covers both
        // that failure and a refused setting.
        if (CPU_COUNT(&one) != 1 || sched_setaffinity(0, sizeof one, &one) != 0) {
            std::fprintf(stderr, "%s: cannot hold the process to one processor\n", qPrintable(p.子测量));
            return 1;
        }
    }
    // Created after the process is held to one processor, because Qt may start threads of its own.
    // Declared outside the try block, it outlives whatever the measurement builds.
    std::unique_ptr<QCoreApplication> app;
    if (it->要界面) app = std::make_unique<QApplication>(argc, argv);
    try {
        QHash<QString, double> more;
        const double seconds = it->运行({p.选项, p.目录, &more});
        // The parent reads these two values by position and the rest as key=value parts split at
        // spaces, so the order must stay and the names of extra figures may contain neither a
        // space nor an equals sign.
        std::printf("seconds=%.6f peak_kib=%ld", seconds, 峰值KiB());
        for (auto i = more.cbegin(); i != more.cend(); ++i) std::printf(" %s=%.6f", qPrintable(i.key()), i.value());
        std::printf("\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(p.子测量), e.what());
        return 1;
    }
}

// Averages the middle two of an even count and must not get an empty vector; at least one run is
// guaranteed by the option check.
double 中位数(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// 选项参数: the options the program was started with, handed on to each child.
int 主进程(const 参数& p, const QString& self, const QStringList& 选项参数)
{
    const 基准表 t = 全部基准(p);
    const 基准选项& o = p.选项;
    std::printf("velmora bench: %d rows, export %d columns, grid %d columns, %d payers x %d months, %d-space map, %d-space copy, "
                "cashier %d garages %d registrations %d months %d collections, median of %d runs\n",
                o.行数, o.列数, o.表格列数, o.付款人数, o.月数, o.车位数, o.复制车位数, o.收费车库数, o.收费登记数, o.收费月数, o.收费笔数,
                o.次数);
    // Removes the folder with all run data when the function returns, so the checks that read the
    // last run have to happen before that.
    QTemporaryDir base;
    QHash<QString, std::vector<double>> seconds, peaks;
    QHash<QString, QHash<QString, std::vector<double>>> more;
    QString lastRun;
    for (int run = 0; run < o.次数; ++run) {
        lastRun = base.filePath(QString::number(run));
        QDir().mkpath(lastRun);
        // All measurements take a turn within each run, so the repetitions of one are spread over
        // time. They share the run's folder and can leave files there for one another and for the
        // checks.
        for (const 测量& m : t.测量表) {
            QProcess child;
            // Errors and progress go straight to the terminal, which leaves the child's standard
            // output to the figures parsed below.
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The two added options are pairs as well, so the pairwise reading still holds, and
            // the child checks the handed-on options again.
            child.start(self, QStringList{"--child", m.名, "--dir", lastRun} + 选项参数);
            // Waits without limit, as a measurement may well take longer than Qt's default of 30
            // seconds.
            child.waitForFinished(-1);
            const QString out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
            double s = 0, kib = 0;
            // A child that never started is caught too: its output is empty, so sscanf does not
            // find the two values. One failed measurement ends the whole benchmark.
            if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
                std::sscanf(out.toUtf8().constData(), "seconds=%lf peak_kib=%lf", &s, &kib) != 2) {
                std::fprintf(stderr, "bench: %s failed\n", qPrintable(m.名));
                return 1;
            }
            // Skips the two parts already read; "ratio=1.5" becomes the figure ratio with the
            // value 1.5.
            for (const QString& pair : out.split(' ').mid(2)) {
                const qsizetype eq = pair.indexOf('=');
                if (eq > 0) more[m.名][pair.left(eq)].push_back(pair.mid(eq + 1).toDouble());
            }
            seconds[m.名].push_back(s);
            peaks[m.名].push_back(kib / 1024);
        }
    }
    汇总表 figures;
    for (const 测量& m : t.测量表) {
        figures[m.名] = {中位数(seconds[m.名]), 中位数(peaks[m.名]), {}, {}};
        for (auto i = more[m.名].cbegin(); i != more[m.名].cend(); ++i) {
            figures[m.名].附加[i.key()] = 中位数(i.value());
            figures[m.名].附加最大[i.key()] = *std::max_element(i.value().begin(), i.value().end());
        }
        std::printf("  %-14s %8.3f s %8.1f MiB   %s\n", qPrintable(m.名), figures[m.名].秒, figures[m.名].峰值MiB, qPrintable(m.说明));
    }
    QStringList line;
    for (const 关键值& k : t.关键值表) {
        // May combine several measurements, so it has to wait until the loop above has filled the
        // whole table.
        const double v = k.取(figures);
        std::printf("  %-22s %8.2f   %s\n", qPrintable(k.键), v, qPrintable(k.说明));
        line << QStringLiteral("%1=%2").arg(k.键).arg(v, 0, 'f', 2);
    }
    bool same = true;
    for (const 检查& c : t.检查表) {
        // Runs in the parent on the files of the last run and returns the differences found; an
        // empty list means the results agree.
        const QStringList diff = c.运行({o, lastRun});
        std::printf("check %s: %s\n", qPrintable(c.名), diff.isEmpty() ? "same" : "DIFFERENT");
        for (const QString& d : diff.mid(0, 20)) std::printf("    %s\n", qPrintable(d));
        same = same && diff.isEmpty();
    }
    // Comes last and on one line for scripts to pick up, and is printed even when a check found
    // differences; only the exit code then tells.
    std::printf("bench: %s\n", qPrintable(line.join(' ')));
    std::fflush(stdout);
    return same ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const auto p = 读参数(args);
    if (!p) {
        std::fprintf(stderr, "usage: velmora_bench [--rows N] [--cols N] [--grid-cols N] [--payers N] [--months N] [--spaces N] "
                             "[--grid-big-rows N] [--copy-spaces N] [--big-rows N] [--cashier-garages N] [--cashier-registrations N] "
                             "[--cashier-months N] [--cashier-collections N] [--report-payers N] [--report-months N] "
                             "[--report-runs N] [--group NAME] [--runs N]\n");
        return 2;
    }
    // Branches off before the application object below is made, because a process may hold only
    // one and the child makes its own QApplication when it needs windows.
    if (!p->子测量.isEmpty()) return 子进程(*p, argc, argv);
    QCoreApplication app(argc, argv);
    // Starts its children from the same executable; mid(1) drops the program name from the options
    // handed on.
    return 主进程(*p, QCoreApplication::applicationFilePath(), args.mid(1));
}
