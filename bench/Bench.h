#pragma once
// The benchmark program's tables. Each measurement runs in a child process of the program, so
// that its time and peak memory are its own; the parent runs every measurement several times,
// in table order, each run in a folder of its own, and takes medians. A group of measurements
// (the export, the list grid, later others) adds its entries to the tables.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct 基准选项 {
    int 行数 = 10'000;
    int 列数 = 12;      // of the export
    int 表格列数 = 20;  // of the list grid
    int 表格大行数 = 100'000;  // of the list grid's large fill (its peak memory)
    int 次数 = 5;
    int 付款人数 = 10'000;  // of the receivable generation
    int 月数 = 12;
    int 车位数 = 1'000;     // of the garage map
    int 复制车位数 = 32'767;  // of the batch copy: the garage's capacity
    int 大行数 = 100'000;     // of the export and re-export of many rows
    // The cashier's office: its garages and active registrations, the months of the long
    // registration (two thirds paid, one third unpaid up to this month) and the collections of a
    // day, one on each of as many further registrations.
    int 收费车库数 = 20;
    int 收费登记数 = 5'000;
    int 收费月数 = 120;
    int 收费笔数 = 200;
    int 报表付款人数 = 2'500;  // of the status report: payers of each of its four offices
    int 报表月数 = 100;        // their months of receivables
    int 报表次数 = 5;          // repetitions of the report and of its bare query in one run
};

// Where a measurement runs: the run's folder holds what earlier measurements of the run wrote.
struct 测量环境 {
    基准选项 选项;
    QString 目录;
    // Further figures of the measurement by key, besides its time (the parent takes their medians).
    QHash<QString, double>* 附加 = nullptr;
};

struct 测量 {
    QString 名;
    QString 说明;
    bool 要界面 = true;  // the child builds a QApplication first
    // Seconds the measured work took; throws std::runtime_error when it fails.
    std::function<double(const 测量环境&)> 运行;    // The child process held to one processor (its threads too).
    bool 单核 = false;
};

struct 汇总 {
    double 秒 = 0;        // median
    double 峰值MiB = 0;  // median of the processes' peak resident memory
    QHash<QString, double> 附加;  // medians of the further figures
    QHash<QString, double> 附加最大;  // the worst (largest) of each further figure over the runs
};
using 汇总表 = QHash<QString, 汇总>;

// A figure of the last line, "bench: key=value ...".
struct 关键值 {
    QString 键;
    QString 说明;
    std::function<double(const 汇总表&)> 取;
};

// Run on the last run's folder: empty when it passes, else what differs.
struct 检查 {
    QString 名;
    std::function<QStringList(const 测量环境&)> 运行;
};

struct 基准表 {
    std::vector<测量> 测量表;
    std::vector<关键值> 关键值表;
    std::vector<检查> 检查表;
};

关键值 比值(const QString& key, const QString& numerator, const QString& denominator);
关键值 峰值(const QString& key, const QString& measurement);
关键值 附加值(const QString& key, const QString& measurement, const QString& figure, const QString& description);
关键值 附加最大值(const QString& key, const QString& measurement, const QString& figure, const QString& description);

// The export of a grid through the export window against libxlsxwriter writing the same cells.
void 登记导出基准(基准表& t);
// A list grid filled and fitted as the list windows do it against Qt's bare table.
void 登记表格基准(基准表& t);
// Generating the monthly receivables through the generation window against a bare bulk insert
// of the same rows.
void 登记应收生成基准(基准表& t);
// The registration window drawing the map of a large garage.
void 登记车位图基准(基准表& t);
// The space window's batch copy over a whole garage, another client saving meanwhile.
void 登记车位复制基准(基准表& t, const 基准选项& o);
// The cashier window of a busy office (office change, a long listing, recording a collection, a
// day of collections) against bare queries and statements doing the same database work.
void 登记收费基准(基准表& t);
// The collection status report over a million receivables against the bare aggregate query.
void 登记报表基准(基准表& t);
