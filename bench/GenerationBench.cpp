// The monthly receivables of N payers over M months: generated through the generation window as
// a user does it, then generated again over the same range (every month there, the guard skips
// them all), against one transaction of a prepared INSERT writing the same rows into a fresh
// file, once through Qt SQL and once through SQLite's C interface. A check compares the three
// files' (payer, item, month, amount) sets.
#include "bench/Bench.h"
#include "bench/BenchDb.h"
#include "common/Capitals.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "common/Engine.h"
#include "common/LoginState.h"
#include "common/Schema.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "registration/CW表单生成.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
// Four functions each return the seconds of one timed step and leave a database file in the run's
// folder, and 比较应收 reads those files back afterwards. 生成 and 再次生成 both drive the window through
// 按窗口生成, while 批量插入 and 原生插入 write what 应收行表 computes. Both sides start from 付款人表, whose fixed
// seed makes the payers equal across separate calls. 再次生成 needs the file 生成 left, and the check
// needs all three files. The shared connection, the login and the message handler are global
// state, so each step sets up what it uses.
const QString 生成文件 = QStringLiteral("generation.db");
const QString 对照文件 = QStringLiteral("bulk.db");
const QString 原生文件 = QStringLiteral("raw.db");
const QString 模式文件 = QStringLiteral("journal_mode.txt");
const QString 用户类型 = QStringLiteral("本小区业户");
const QString 项目 = QStringLiteral("TC01");
const QString 起月 = QStringLiteral("202601");
constexpr int 车库数 = 8;

// One registration: 生成 stores it for the window to find, and 应收行表 turns it into the rows expected
// from it.
struct 付款人 {
    qint64 ID;
    QString 车库;
    QDate 开始;
    int 月费;
};

// The registrations, with the IDs a fresh file gives them in this order.
QList<付款人> 付款人表(int n)
{
    // The constant seed is what lets 生成 and 应收行表 call this separately and still agree on every
    // date and fee.
    QRandomGenerator rng(20261217);
    QList<付款人> out;
    // For i = 8 the payer has ID 9 and garage G0, since 8 % 8 = 0. Days stop at 28, so the date
    // exists in every month. Start years run from 2020 to 2024, before 起月, so every payer has
    // started by the first month generated. Fees run from 100 to 290 in steps of 10.
    for (int i = 0; i < n; ++i)
        out.append({i + 1, QStringLiteral("G%1").arg(i % 车库数), QDate(2020 + rng.bounded(5), 1 + rng.bounded(12), 1 + rng.bounded(31 - 3)),
                    100 + 10 * rng.bounded(20)});
    return out;
}

QString 止月(int months)
{
    // The range includes its first month, so the loop steps months - 1 times: 3 gives 202603, and
    // 1 gives 202601 itself.
    QString m = 起月;
    for (int i = 1; i < months; ++i) m = *下一年月(m);
    return m;
}

double 常驻MiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    // The second field of statm is the resident size in pages: 25600 pages of 4096 bytes make 100
    // MiB. An unreadable or short file gives 0 instead of stopping the run.
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
}

void 必须(bool ok, const char* what)
{
    if (!ok) throw std::runtime_error(what);
}

// A fresh file of the shipped schema opened as the shared connection, with the office, the fee
// item asking for the service period and the login the windows need.
void 新数据库(const QString& path)
{
    打开新数据库(path);
    // The codes tie the rows together: D01 is the office's department and also the login's in
    // 再次生成, while 01 and TC01 return in the garages and registrations that 生成 inserts.
    执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D01', '绿洲管理处')");
    执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [商用物业]) VALUES ('01', '绿洲', 'D01', 0)");
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC01', '月租', '停车收费')");
    执行("INSERT INTO [税控盘收费项目设置] ([管理处], [DH], [生成日期范围]) VALUES ('01', 'TC01', '1')");
}

QString 查询日志模式()
{
    // Asks whichever file the shared connection has open, so call it before that connection is
    // closed or moved to another file.
    return 读取值(QStringLiteral("PRAGMA journal_mode")).toString();
}

// Lists the payers in the generation window as a user does, presses 应收生成 and answers Yes;
// returns the seconds from the press to the completion message.
double 按窗口生成(const 测量环境& e)
{
    const 基准选项& o = e.选项;
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    设置主窗口工作区(&area);
    QString last;
    QElapsedTimer clock;
    qint64 doneAt = -1;
    // Handles each message while the window is driven. The completion text stops the clock, a
    // Yes/No question gets Yes so that generation goes on, and the latest text is kept to explain
    // a run that never completes.
    设置消息响应([&](const 消息& m) {
        last = m.文本;
        if (m.文本 == QStringLiteral("停车应收账生成完成！")) doneAt = clock.nsecsElapsed();
        return m.按钮 == vbYesNo ? vbYes : vbOK;
    });
    CW表单生成& w = 窗体<CW表单生成>();
    w.Show();
    QApplication::processEvents();

    QElapsedTimer listing;
    listing.start();
    // Each control gets its value before its handler is called, so the handler works on the new
    // choice. This part is timed as listing_s and stays out of the returned seconds.
    w.Combo1->setCurrentIndex(0);
    w.Combo1_Click();
    w.Text2[0]->setText(起月);
    w.Text2[1]->setText(止月(o.月数));
    w.Combo3->setCurrentIndex(w.Combo3->findText(用户类型));
    w.Combo3_Click();
    w.Check1->setChecked(true);
    w.Check1_Click();
    w.Check2->setChecked(true);
    w.Check2_Click();
    QApplication::processEvents();
    (*e.附加)[QStringLiteral("listing_s")] = listing.nsecsElapsed() / 1e9;
    // One grid row is the header. A list of another length would make the timing cover a different
    // amount of work than the peers do, so the run stops here.
    if (w.MSFlexGrid1->Rows() - 1 != o.付款人数) throw std::runtime_error("the window lists another number of payers");

    (*e.附加)[QStringLiteral("rss_before_mib")] = 常驻MiB();
    clock.start();
    w.Command1[0]->click();
    // doneAt is still -1 if the completion message did not appear during the click; the last
    // message then becomes the error text.
    if (doneAt < 0) throw std::runtime_error(("generation did not complete: " + last).toStdString());
    (*e.附加)[QStringLiteral("rss_after_mib")] = 常驻MiB();
    (*e.附加)[QStringLiteral("rss_growth_mib")] = (*e.附加)[QStringLiteral("rss_after_mib")] - (*e.附加)[QStringLiteral("rss_before_mib")];
    // The handler captures locals of this function by reference, so it is replaced before they go
    // out of scope.
    设置消息响应({});
    w.close();
    // The work area is a local as well, so the global pointer to it is cleared before returning.
    设置主窗口工作区(nullptr);
    // This is the time noted when the message appeared, so reading the memory and closing the
    // window do not count.
    return doneAt / 1e9;
}

double 生成(const 测量环境& e)
{
    const 基准选项& o = e.选项;
    新数据库(e.目录 + u'/' + 生成文件);
    const QList<付款人> payers = 付款人表(o.付款人数);
    // The setup goes in as one transaction and is not timed, because the clock starts only at the
    // press in 按窗口生成.
    事务([&] {
        预备语句 garage(QStringLiteral("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [收费项目]) VALUES ('01', ?, ?, 0, 'TC01')"));
        // Creates G0 to G7, the same numbers 付款人表 deals out with i % 车库数.
        for (int g = 0; g < 车库数; ++g) garage.执行({QStringLiteral("G%1").arg(g), QStringLiteral("车库%1").arg(g)});
        预备语句 registration(QStringLiteral(
            "INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车主姓名], [地址], [登记日期], [用户类型], [ZH_ID], "
            "[客户编号]) VALUES ('01', ?, ?, ?, '地址', ?, ?, ?, ?)"));
        预备语句 fee(QStringLiteral("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [开始日期]) VALUES (?, ?, ?, ?)"));
        // Payer 9 becomes bay 9 with account 9 and customer K9, the same values 应收行表 gives the
        // peers. The fee row points to its registration by p.ID, so the registrations must go in
        // in list order.
        for (const 付款人& p : payers) {
            registration.执行({p.车库, QString::number(p.ID), QStringLiteral("车主%1").arg(p.ID), p.开始, 用户类型, p.ID,
                               QStringLiteral("K%1").arg(p.ID)});
            fee.执行({p.ID, 项目, p.月费, p.开始});
        }
    });
    {
        // Noted while the generating connection is still open, for 比较应收 to print later. A failed
        // write only loses that line of output.
        QFile f(e.目录 + u'/' + 模式文件);
        if (f.open(QIODevice::WriteOnly)) f.write(查询日志模式().toUtf8());
    }
    return 按窗口生成(e);
}

// The same generation again on the file the first one wrote, from a fresh start of the program:
// every month is there, so the guard skips them all.
double 再次生成(const 测量环境& e)
{
    const QString path = e.目录 + u'/' + 生成文件;
    // The file must already exist, because the rerun means something only on rows that 生成 wrote.
    if (!QFile::exists(path) || !打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + path))
        throw std::runtime_error("cannot open the generated file");
    // 新数据库 is not called on this path, so the clock and the login are set here before the window
    // opens.
    设置时钟(QDateTime(QDate(2026, 12, 17), QTime(9, 45)));
    登录信息.工号 = QStringLiteral("1001");
    登录信息.职能部门编号 = QStringLiteral("D01");
    const qint64 before = 读取值(QStringLiteral("SELECT COUNT(*) FROM [WYZJ]")).toLongLong();
    const double seconds = 按窗口生成(e);
    // With 200 payers and 12 months the count must stay at 2400; a larger one means the guard let
    // a month through and the time is not that of pure skipping.
    if (读取值(QStringLiteral("SELECT COUNT(*) FROM [WYZJ]")).toLongLong() != before)
        throw std::runtime_error("the second generation wrote rows");
    return seconds;
}

// One row of the peers, its values as the shared connection binds them.
struct 应收行 {
    QString 客户编号;
    // Fills both ZH_ID and DJ_ID in the insert.
    qint64 ID;
    double 金额值;
    QString 大写, 年月, 服务期间;
};

// The rows of every payer and month, computed before a peer's clock starts.
QList<应收行> 应收行表(const 基准选项& o)
{
    QList<应收行> rows;
    // The cast comes before the multiplication, so the product is computed in qsizetype and not in
    // int.
    rows.reserve(qsizetype(o.付款人数) * o.月数);
    for (const 付款人& p : 付款人表(o.付款人数)) {
        const 金额 amount = *金额::解析(QString::number(p.月费));
        // The fee is the same in every month, so its capitals are worked out once per payer.
        const QString capitals = 金额大写(amount);
        // Months are six digits, year first, so comparing the texts compares the dates. Three
        // months give 202601, 202602 and 202603. The loop also ends if 下一年月 returns nothing.
        for (std::optional<QString> m = 起月, end = 止月(o.月数); m && *m <= *end; m = 下一年月(*m))
            rows.append({QStringLiteral("K%1").arg(p.ID), p.ID, amount.小数(), capitals, *m, 服务期间文本(*m, p.开始.day()).值});
    }
    return rows;
}

// Both peers bind by position, so the column order here must match the row list in 批量插入, counted
// from 0, and the bind calls in 原生插入, counted from 1.
const QString 插入应收 = QStringLiteral("INSERT INTO [WYZJ] ([客户编号], [ZH_ID], [DJ_ID], [ZJ_JE], [ZJ_DX], [ZJ_CNY], [ZJ_LX], [日期范围], "
                                        "[updatedate], [CZY_ID]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The same rows, values computed before the clock starts, in one transaction of one prepared
// insert through Qt SQL.
double 批量插入(const 测量环境& e)
{
    新数据库(e.目录 + u'/' + 对照文件);
    const QList<应收行> values = 应收行表(e.选项);
    QList<QVariantList> rows;
    rows.reserve(values.size());
    const QVariant now = 绑定值(现在());
    for (const 应收行& r : values)
        rows.append({r.客户编号, r.ID, r.ID, r.金额值, r.大写, r.年月, 项目, r.服务期间, now, 登录信息.工号});
    QSqlDatabase db = 数据库连接();
    QElapsedTimer t;
    t.start();
    // Beginning, preparing and committing all fall inside the timed part, here and in 原生插入 alike,
    // so the two figures cover the same steps.
    必须(db.transaction(), "no transaction");
    QSqlQuery q(db);
    必须(q.prepare(插入应收), "cannot prepare");
    for (const QVariantList& row : std::as_const(rows)) {
        for (int i = 0; i < row.size(); ++i) q.bindValue(i, row[i]);
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    }
    必须(db.commit(), "no commit");
    return t.nsecsElapsed() / 1e9;
}

// The same rows through SQLite's C interface: the file of the same schema, the journal and
// synchronous settings of the shared connection, one transaction, one prepared statement, the
// texts in UTF-8 before the clock starts.
double 原生插入(const 测量环境& e)
{
    const QString path = e.目录 + u'/' + 原生文件;
    新数据库(path);
    // Must be read before the shared connection closes on the next line; the C handle is then
    // given the same mode.
    const QString mode = 查询日志模式();
    关闭数据库连接();
    // Owns the UTF-8 texts for the whole insert loop, which the binding without copies below
    // depends on.
    struct 行 {
        std::string 客户编号, 大写, 年月, 服务期间;
        qint64 ID;
        double 金额值;
    };
    std::vector<行> rows;
    for (const 应收行& r : 应收行表(e.选项))
        rows.push_back({r.客户编号.toStdString(), r.大写.toStdString(), r.年月.toStdString(), r.服务期间.toStdString(), r.ID, r.金额值});
    const std::string item = 项目.toStdString(), now = 现在().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(),
                      clerk = 登录信息.工号.toStdString(), sql = 插入应收.toStdString(),
                      pragmas = "PRAGMA journal_mode = " + mode.toStdString() + "; PRAGMA synchronous = NORMAL";

    sqlite3* db = nullptr;
    // Captures db by reference, so it sees the handle that the open call fills in later.
    // SQLITE_DONE counts as success because that is what a finished INSERT returns from
    // sqlite3_step.
    const auto check = [&](int rc, const char* what) {
        if (rc != SQLITE_OK && rc != SQLITE_DONE) throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
    };
    // Without the create flag a missing file is an error and not a new empty database.
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), "cannot open");
    // Declared before the statement's guard and so destroyed after it: sqlite3_close refuses a
    // connection that still has an unfinalized statement.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> closing(db, sqlite3_close);
    // Runs before BEGIN, since SQLite does not change the journal mode inside a transaction, and
    // before the clock starts.
    check(sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr), "cannot set the journal");
    QElapsedTimer t;
    t.start();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "no transaction");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &insert, nullptr), "cannot prepare");
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizing(insert, sqlite3_finalize);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so each text must stay
    // unchanged until its step is done. The row, item, now and clerk all outlive the loop.
    const auto text = [&](int i, const std::string& v) { sqlite3_bind_text(insert, i, v.data(), int(v.size()), SQLITE_STATIC); };
    for (const 行& r : rows) {
        text(1, r.客户编号);
        sqlite3_bind_int64(insert, 2, r.ID);
        sqlite3_bind_int64(insert, 3, r.ID);
        sqlite3_bind_double(insert, 4, r.金额值);
        text(5, r.大写);
        text(6, r.年月);
        text(7, item);
        text(8, r.服务期间);
        text(9, now);
        text(10, clerk);
        check(sqlite3_step(insert), "cannot insert");
        // A statement that has been stepped must be reset before it can take new values. Old
        // bindings survive the reset, but all ten are overwritten for the next row.
        sqlite3_reset(insert);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "no commit");
    return t.nsecsElapsed() / 1e9;
}

QStringList 应收集合(const QString& path, const QString& name)
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) return {QStringLiteral("cannot open ") + path};
        QSqlQuery q(db);
        // Sorting by payer, item and month lets 比较应收 match rows by position, whatever order they
        // were written in.
        q.exec(QStringLiteral("SELECT [DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE] FROM [WYZJ] ORDER BY [DJ_ID], [ZJ_LX], [ZJ_CNY]"));
        // The amount passes through 金额, so the comparison is between formatted amounts and not the
        // raw column values. A failed query yields no rows, which the caller reports as a wrong
        // count.
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                     金额::从数据库(q.value(3)).格式化());
    }
    // Comes after the inner block because Qt wants the connection's database and query objects
    // gone before the name is removed.
    QSqlDatabase::removeDatabase(name);
    return out;
}

QStringList 比较应收(const 测量环境& e)
{
    const QStringList generated = 应收集合(e.目录 + u'/' + 生成文件, QStringLiteral("bench_generated"));
    QFile mode(e.目录 + u'/' + 模式文件);
    // The bytes from readAll live until the end of the whole printf call, so the pointer stays
    // valid. A missing file prints "unknown" and does not fail the check.
    std::printf("  journal mode of the generation's connection: %s\n",
                mode.open(QIODevice::ReadOnly) ? mode.readAll().constData() : "unknown");
    QStringList diff;
    const qint64 expected = qint64(e.选项.付款人数) * e.选项.月数;
    // Counted against payers times months as well, because files that all lacked the same rows
    // would still equal each other.
    if (generated.size() != expected) diff << QStringLiteral("generated %1 rows, expected %2").arg(generated.size()).arg(expected);
    const struct { QString file, name, what; } peers[] = {{对照文件, QStringLiteral("bench_bulk"), QStringLiteral("bulk insert")},
                                                          {原生文件, QStringLiteral("bench_raw"), QStringLiteral("C interface insert")}};
    for (const auto& peer : peers) {
        const QStringList rows = 应收集合(e.目录 + u'/' + peer.file, peer.name);
        if (rows.size() != expected) diff << QStringLiteral("%1 wrote %2 rows, expected %3").arg(peer.what).arg(rows.size()).arg(expected);
        // Runs to the longer list; value(i) past the end gives an empty text, so missing rows show
        // up as differences. One missing row shifts all the later ones, hence the limit of ten
        // lines, counted afresh for each peer.
        for (qsizetype i = 0, shown = 0; i < std::max(generated.size(), rows.size()) && shown < 10; ++i)
            if (generated.value(i) != rows.value(i)) {
                diff << QStringLiteral("generated \"%1\", %2 \"%3\"").arg(generated.value(i), peer.what, rows.value(i));
                ++shown;
            }
    }
    return diff;
}
}  // namespace

void 登记应收生成基准(基准表& t)
{
    // The names given to the measurements are the keys that the figures below look up, so a
    // renamed measurement must be renamed there too.
    t.测量表.push_back({QStringLiteral("generation"), QStringLiteral("receivables through the generation window (press to completion)"),
                        true, 生成});
    t.测量表.push_back({QStringLiteral("regeneration"), QStringLiteral("the same generation again: every month there, none written"),
                        true, 再次生成});
    t.测量表.push_back({QStringLiteral("bulk_insert"), QStringLiteral("the same rows, one transaction, one prepared INSERT"), false,
                        批量插入});
    t.测量表.push_back({QStringLiteral("raw_insert"), QStringLiteral("the same through SQLite's C interface"), false, 原生插入});
    t.关键值表.push_back(比值(QStringLiteral("generation_ratio"), QStringLiteral("generation"), QStringLiteral("bulk_insert")));
    t.关键值表.push_back(比值(QStringLiteral("generation_raw_ratio"), QStringLiteral("generation"), QStringLiteral("raw_insert")));
    t.关键值表.push_back(比值(QStringLiteral("generation_rerun_ratio"), QStringLiteral("regeneration"), QStringLiteral("generation")));
    t.关键值表.push_back({QStringLiteral("generation_s"), QStringLiteral("seconds of the generation"),
                          [](const 汇总表& s) { return s[QStringLiteral("generation")].秒; }});
    t.关键值表.push_back({QStringLiteral("bulk_insert_s"), QStringLiteral("seconds of the bulk insert"),
                          [](const 汇总表& s) { return s[QStringLiteral("bulk_insert")].秒; }});
    t.关键值表.push_back({QStringLiteral("raw_insert_s"), QStringLiteral("seconds of the C interface insert"),
                          [](const 汇总表& s) { return s[QStringLiteral("raw_insert")].秒; }});
    t.关键值表.push_back({QStringLiteral("generation_rerun_s"), QStringLiteral("seconds of the second generation"),
                          [](const 汇总表& s) { return s[QStringLiteral("regeneration")].秒; }});
    // The last argument but one must be a key that 按窗口生成 writes into 附加. 再次生成 fills the same keys,
    // but only those of the first generation are reported.
    t.关键值表.push_back(附加值(QStringLiteral("generation_listing_s"), QStringLiteral("generation"), QStringLiteral("listing_s"),
                                QStringLiteral("seconds listing the payers (outside the ratio)")));
    t.关键值表.push_back(附加值(QStringLiteral("generation_rss_before_mib"), QStringLiteral("generation"), QStringLiteral("rss_before_mib"),
                                QStringLiteral("resident MiB before the press")));
    t.关键值表.push_back(附加值(QStringLiteral("generation_rss_after_mib"), QStringLiteral("generation"), QStringLiteral("rss_after_mib"),
                                QStringLiteral("resident MiB after the completion")));
    t.关键值表.push_back(附加值(QStringLiteral("generation_rss_growth_mib"), QStringLiteral("generation"), QStringLiteral("rss_growth_mib"),
                                QStringLiteral("resident MiB grown during the generation")));
    // Covers the three written files; 再次生成 checks its own result by the row count.
    t.检查表.push_back({QStringLiteral("generated receivables"), 比较应收});
}
