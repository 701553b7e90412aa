// The cashier window in a busy office, as a cashier uses it: choosing the office (tree, fee
// items, staff), clicking a registration of three fee items over many months (the listing with
// its preselected months and their invoice lines), recording its unpaid months without printing,
// and a day of collections (click, 开始收款, confirm) one after the other. The same database work
// is done as a hand-written program does it, through SQLite's own interface as the window reads
// and writes: statements prepared once, values bound and read as they are stored, one write
// transaction. The listing's reference reads in the window's run, paired with its clicks; the rest
// in a second fresh file of the same data. The checks compare the rows both wrote and count the
// day's receipts and paid months.
#include "bench/Bench.h"
#include "bench/BenchDb.h"
#include "cashier/Rows.h"
#include "cashier/frm停车费收费.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "common/Money.h"
#include "common/Receivables.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {
const QString 窗口文件 = QStringLiteral("cashier.db");
const QString 对照文件 = QStringLiteral("cashier_reference.db");
const QString 模式文件 = QStringLiteral("cashier_journal_mode.txt");
const QString 管理处 = QStringLiteral("01");
const QString 本月 = QStringLiteral("202612");
const QString 收款人 = QStringLiteral("张敏");
const QString 收款方式 = QStringLiteral("现金");
const QString 票据簿 = QStringLiteral("SJ1");
const QString 首张票号 = QStringLiteral("00000001");
constexpr int 票号数 = 1000;
constexpr int 日收款月数 = 12;
constexpr qint64 长登记 = 1;  // the first registration inserted
// Repetitions within one run of the office choice and of the long listing.
constexpr int 选管理处次数 = 3;
constexpr int 列出次数 = 5;

struct 收费项 {
    QString 代号, 名称;
    int 月费;
};
const 收费项 长登记项目[] = {{QStringLiteral("TC01"), QStringLiteral("月租"), 300},
                             {QStringLiteral("TC02"), QStringLiteral("管理费"), 50},
                             {QStringLiteral("TC03"), QStringLiteral("清洁费"), 20}};

void 必须(bool ok, const std::string& what)
{
    if (!ok) throw std::runtime_error(what);
}

double 常驻MiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
}

double 中位(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The months of the long registration, the oldest first, ending with this month.
QStringList 长登记月份(int months)
{
    QStringList out{本月};
    int year = 2026, month = 12;
    while (out.size() < months) {
        if (--month == 0) {
            month = 12;
            --year;
        }
        out.prepend(QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')));
    }
    return out;
}

// The office with its garages and registrations, the long registration's receivables, twelve
// unpaid months on each registration of the day, the receipt book with its free numbers, the
// tax settings, the staff and the login. Registration i (from 0) gets 登记ID i + 1.
void 建立数据(const 基准选项& o, const QString& path)
{
    打开新数据库(path);
    登录信息.姓名 = 收款人;
    登录信息.职能部门名称 = QStringLiteral("绿洲管理处");
    登录信息.岗位名称 = QStringLiteral("收费员");
    事务([&] {
        执行(QStringLiteral("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D01', '绿洲管理处')"));
        执行(QStringLiteral("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号]) VALUES (?, '绿洲', 'D01')"), {管理处});
        执行(QStringLiteral("INSERT INTO [员工档案] ([工号], [姓名]) VALUES ('1001', ?), ('1002', '李强')"), {收款人});
        执行(QStringLiteral("INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [工号]) VALUES "
                            "('G01', '收费员', 'D01', '1001'), ('G02', '收费员', 'D01', '1002')"));
        执行(QStringLiteral("INSERT INTO [收款方式列表] ([收款方式]) VALUES (?), ('微信支付')"), {收款方式});
        for (const 收费项& f : 长登记项目) {
            执行(QStringLiteral("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [对应科目]) VALUES (?, ?, '停车收费', '5101')"), {f.代号, f.名称});
            执行(QStringLiteral("INSERT INTO [税控盘收费项目设置] ([管理处], [DH], [应税科目], [SKDH], [SKXM], [税率]) "
                                "VALUES (?, ?, '应税停车', '3040502', '停车服务', '6')"),
                 {管理处, f.代号});
        }
        执行(QStringLiteral("INSERT INTO [票据类型] ([票据类型代号], [票据类型], [定额], [无票据编号], [行数]) VALUES ('01', '停车费收据', 0, 0, NULL)"));
        执行(QStringLiteral("INSERT INTO [票据入库单] ([入库单编号], [票据类型编号], [税控]) VALUES (?, '01', 0)"), {票据簿});
        const qint64 issue = 插入取标识(QStringLiteral("INSERT INTO [票据领用记录] ([领用部门代号]) VALUES ('D01')"));
        执行(QStringLiteral("INSERT INTO [票据领用清单] ([领用记录编号], [入库单编号]) VALUES (?, ?)"), {issue, 票据簿});
        预备语句 number(QStringLiteral("INSERT INTO [票据] ([入库单编号], [票据编号]) VALUES (?, ?)"));
        for (int n = 1; n <= 票号数; ++n) number.执行({票据簿, QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'))});

        预备语句 garage(QStringLiteral("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [收费项目]) VALUES (?, ?, ?, 'TC01')"));
        for (int g = 0; g < o.收费车库数; ++g) garage.执行({管理处, QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0')), QStringLiteral("车库%1").arg(g)});
        QRandomGenerator rng(20261217);
        预备语句 registration(QStringLiteral(
            "INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车型], [停车证编号], [牌照号], [车主姓名], [联系人], "
            "[联系电话], [身份证], [地址], [登记日期], [备注], [ZH_ID], [客户编号]) "
            "VALUES (?, ?, ?, '轿车', ?, ?, ?, ?, ?, NULL, ?, ?, NULL, ?, ?)"));
        for (int i = 0; i < o.收费登记数; ++i) {
            const QString owner = QStringLiteral("车主%1").arg(i + 1);
            registration.执行({管理处, QStringLiteral("G%1").arg(i % o.收费车库数, 2, 10, QLatin1Char('0')), QString::number(i / o.收费车库数 + 1),
                               QStringLiteral("P%1").arg(i + 1), QStringLiteral("沪A%1").arg(10000 + rng.bounded(90000)), owner, owner,
                               QStringLiteral("139%1").arg(i + 1, 8, 10, QLatin1Char('0')), QStringLiteral("%1号楼").arg(1 + rng.bounded(40)),
                               QDate(2020 + rng.bounded(5), 1 + rng.bounded(12), 1), i + 1, QStringLiteral("K%1").arg(i + 1)});
        }

        预备语句 receivable(QStringLiteral("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款人], [收款方式]) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        const QStringList months = 长登记月份(o.收费月数);
        const int paid = o.收费月数 * 2 / 3;
        for (const 收费项& f : 长登记项目)
            for (int k = 0; k < months.size(); ++k) {
                const bool done = k < paid;
                receivable.执行({长登记, f.代号, months[k], f.月费, done ? QVariant(QDate(2020, 1, 1)) : 空值, done ? QVariant(收款人) : 空值,
                                 done ? QVariant(收款方式) : 空值});
            }
        const QStringList year = 长登记月份(日收款月数);
        for (int i = 1; i <= o.收费笔数; ++i)
            for (const QString& m : year) receivable.执行({长登记 + i, QStringLiteral("TC01"), m, 100 + 10 * (i % 20), 空值, 空值, 空值});
    });
}

// The office's reads as the window makes them: its garages, its registrations (the columns the
// tree keeps, in one statement for every garage), its department, the department's staff and the
// fee items with the office's tax settings.
const QString 车库查询 = QStringLiteral("SELECT [ID], [车库编号], [车库名], [收费项目], [主管审批], [无固定车位收费标准] FROM [车库名] "
                                        "WHERE [管理处] = ? ORDER BY [车库编号], [ID]");
const QString 办公室查询 = QStringLiteral(
    "SELECT [登记ID], [管理处], [车库编号], [车位编号], [车型], [停车证编号], [牌照号], [车主姓名], [联系人], [联系电话], [身份证], [地址], "
    "[登记日期], [备注], [ZH_ID], [客户编号], [ZL_ID] FROM [车位申请登记表] WHERE [管理处] = ? AND [注销日期] IS NULL "
    "ORDER BY [车库编号], LEN([车位编号]), [车位编号], [登记ID]");
const QString 部门查询 = QStringLiteral("SELECT [对应部门代号] FROM [设置管理处] WHERE [GYD_DH] = ?");
const QString 人员查询 = QStringLiteral("SELECT e.[工号], e.[姓名] FROM [岗位信息new] g JOIN [员工档案] e ON e.[工号] = g.[工号] "
                                        "WHERE g.[职能部门代号] = ? ORDER BY g.[岗位代号]");
const QString 设置查询 = QStringLiteral("SELECT s.[DH], s.[XM], s.[对应科目], s.[收费类别], t.[税率], t.[应税科目], t.[SKDH], t.[SKXM] "
                                        "FROM [SETUPSFXM] s LEFT JOIN [税控盘收费项目设置] t ON t.[DH] = s.[DH] AND t.[管理处] = ? "
                                        "WHERE s.[终止日期] IS NULL ORDER BY s.[收费类别], s.[DH]");
// The rows the window lists: unpaid, of this month or later, or of the last paid month not refunded.
const QString 应收查询 = QStringLiteral("SELECT w.[ZJ_ID], w.[ZJ_LX], x.[XM], w.[ZJ_CNY], w.[ZJ_JE], w.[ZJ_SKRQ], w.[ZJ_Jzrq], w.[收款人], "
                                        "x.[对应科目], w.[退款凭证编号], w.[ZJ_TKRQ] FROM [WYZJ] w LEFT JOIN [SETUPSFXM] x ON x.[DH] = w.[ZJ_LX] "
                                        "WHERE w.[DJ_ID] = ? AND (w.[ZJ_SKRQ] IS NULL OR w.[ZJ_CNY] >= ? OR w.[ZJ_CNY] = "
                                        "(SELECT MAX(p.[ZJ_CNY]) FROM [WYZJ] p WHERE p.[DJ_ID] = ? AND p.[ZJ_SKRQ] IS NOT NULL "
                                        "AND p.[ZJ_TKRQ] IS NULL AND COALESCE(p.[退款凭证编号], '') = '')) "
                                        "ORDER BY w.[ZJ_CNY], w.[ZJ_LX], w.[ZJ_ID]");

// The garage's link to a car park system, read on each click (none is set here).
const QString 链接查询 = QStringLiteral("SELECT s.[ID], s.[车库ID], s.[系统], s.[服务器], s.[数据库], s.[用户名], s.[口令], n.[说明], n.[接口] "
                                        "FROM [车库接口设置] s JOIN [停车场系统名称] n ON s.[系统] = n.[名称] WHERE s.[车库ID] = ? ORDER BY s.[ID]");

// What a query read: each value kept as it is stored.
struct 读出 {
    qsizetype 行数 = 0;
    std::vector<qint64> 整数;
    std::vector<double> 小数;
    std::vector<QString> 文本;
};

// A statement prepared once on the shared connection's SQLite handle and run through SQLite's
// interface, its values bound as the program binds them.
class 裸语句 {
public:
    explicit 裸语句(const QString& sql)
    {
        const QVariant h = 数据库连接().driver()->handle();
        必须(h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0, "the shared connection is no SQLite file");
        db_ = *static_cast<sqlite3* const*>(h.constData());
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* s = nullptr;
        必须(sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) == SQLITE_OK,
             "cannot prepare: " + sql.toStdString() + ": " + sqlite3_errmsg(db_));
        s_.reset(s);
    }
    int 执行(const 参数表& values)
    {
        绑定(values);
        const int rc = sqlite3_step(s_.get());
        sqlite3_reset(s_.get());
        必须(rc == SQLITE_DONE, sqlite3_errmsg(db_));
        return sqlite3_changes(db_);
    }
    void 读取(const 参数表& values, 读出& out)
    {
        绑定(values);
        sqlite3_stmt* s = s_.get();
        const int columns = sqlite3_column_count(s);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            ++out.行数;
            for (int c = 0; c < columns; ++c) switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER: out.整数.push_back(sqlite3_column_int64(s, c)); break;
                case SQLITE_FLOAT: out.小数.push_back(sqlite3_column_double(s, c)); break;
                case SQLITE_NULL: break;
                default:
                    out.文本.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c)));
                }
        }
        sqlite3_reset(s);
        必须(rc == SQLITE_DONE, sqlite3_errmsg(db_));
    }

    // Whether the month's row (its ZJ_SKRQ, ZJ_Jzrq, ZJ_JE and 交易订单号) is open, of this amount and
    // without an order number.
    bool 未变(const 参数表& values, 金额 listed)
    {
        绑定(values);
        sqlite3_stmt* s = s_.get();
        bool ok = false;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            ok = sqlite3_column_type(s, 0) == SQLITE_NULL && sqlite3_column_type(s, 1) == SQLITE_NULL &&
                 sqlite3_column_type(s, 2) != SQLITE_NULL && 金额::从数据库(sqlite3_column_double(s, 2)) == listed &&
                 sqlite3_column_bytes(s, 3) == 0;
        sqlite3_reset(s);
        必须(rc == SQLITE_DONE, sqlite3_errmsg(db_));
        return ok;
    }

private:
    void 绑定(const 参数表& values)
    {
        sqlite3_stmt* s = s_.get();
        for (int i = 0; i < values.size(); ++i) {
            const QVariant v = 绑定值(values[i]);
            int rc = SQLITE_OK;
            if (v.isNull()) {
                rc = sqlite3_bind_null(s, i + 1);
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool) {
                rc = sqlite3_bind_int64(s, i + 1, v.toLongLong());
            } else if (v.typeId() == QMetaType::Double) {
                rc = sqlite3_bind_double(s, i + 1, v.toDouble());
            } else {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text(s, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            必须(rc == SQLITE_OK, sqlite3_errmsg(db_));
        }
    }

    sqlite3* db_ = nullptr;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> s_{nullptr, sqlite3_finalize};
};

double 秒(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// The reference's listing: the rows the window lists and the garage's car park link, each
// statement prepared at its first run and kept, as the window keeps its statements.
class 对照列出 {
public:
    // Reads them once; returns the seconds it took.
    double 读取(读出& receivables)
    {
        QElapsedTimer t;
        t.start();
        if (!应收_) {
            应收_.emplace(应收查询);
            链接_.emplace(链接查询);
        }
        receivables = {};
        应收_->读取({长登记, 本月, 长登记}, receivables);
        读出 link;
        链接_->读取({车库ID_}, link);
        return 秒(t);
    }

private:
    const qint64 车库ID_ = 读取值(QStringLiteral("SELECT g.[ID] FROM [车库名] g JOIN [车位申请登记表] r ON r.[管理处] = g.[管理处] "
                                                "AND r.[车库编号] = g.[车库编号] WHERE r.[登记ID] = ?"),
                                 {长登记})
                             .toLongLong();
    std::optional<裸语句> 应收_, 链接_;
};

void 检查对照行数(const 基准选项& o, const 读出& receivables)
{
    // The unpaid months of the three items and the last paid month of each.
    必须(receivables.行数 == 3 * (o.收费月数 - o.收费月数 * 2 / 3) + (o.收费月数 * 2 / 3 > 0 ? 3 : 0),
         "the receivables query reads another number of rows");
}

// Clicks the registration's node as the search does: shown, selected, clicked.
void 点击登记(frm停车费收费& w, qint64 登记ID)
{
    TreeView::Node* node = w.登记节点(登记ID);
    必须(node != nullptr, "no node of registration " + std::to_string(登记ID));
    w.TreeView1->EnsureVisible(node);
    w.TreeView1->setSelectedItem(node);
    w.TreeView1_NodeClick(node);
}

double 收费窗口(const 测量环境& e)
{
    const 基准选项& o = e.选项;
    建立数据(o, e.目录 + u'/' + 窗口文件);
    {
        QFile f(e.目录 + u'/' + 模式文件);
        if (f.open(QIODevice::WriteOnly)) f.write(读取值(QStringLiteral("PRAGMA journal_mode")).toString().toUtf8());
    }
    QMdiArea area;
    area.resize(1400, 900);
    area.show();
    设置主窗口工作区(&area);
    int done = 0;
    QString last;
    设置消息响应([&](const 消息& m) {
        last = m.文本;
        if (m.文本 == QStringLiteral("收款记录处理完成！")) ++done;
        return m.按钮 == vbYesNo ? vbYes : vbOK;
    });
    frm停车费收费& w = 窗体<frm停车费收费>();
    w.Show();
    QApplication::processEvents();
    auto& more = *e.附加;
    QElapsedTimer t;
    t.start();

    // Each step is timed until its handler returns (what it shows then stands); the painting that
    // follows at the event loop is timed apart.
    const auto paint = [&](const QString& figure) {
        t.restart();
        QApplication::processEvents();
        return more[figure] = 秒(t);
    };
    // The office chosen and the long registration clicked several times (another one clicked
    // between): the median and the worst; the first listing (the grids' first use) also apart.
    // After each click the reference reads the same rows on the same connection, timed as the
    // click is: after another registration's listing and its painting, so that both meet the
    // caches a clerk's click meets.
    std::vector<double> office, listing, listingWait, listingReference;
    for (int i = 0; i < 选管理处次数; ++i) {
        t.restart();
        w.Combo9->setCurrentIndex(0);
        w.Combo9_Click();
        office.push_back(秒(t));
        paint(QStringLiteral("office_paint_s"));
    }
    必须(w.登记信息表().size() == o.收费登记数, "the tree holds another number of registrations");
    对照列出 reference;
    读出 referenceRows;
    for (int i = 0; i < 列出次数; ++i) {
        if (i > 0) {
            点击登记(w, 长登记 + 1);
            QApplication::processEvents();
        }
        t.restart();
        点击登记(w, 长登记);
        listing.push_back(秒(t));
        listingWait.push_back(listing.back() + paint(QStringLiteral("listing_paint_s")));
        点击登记(w, 长登记 + 1);
        QApplication::processEvents();
        listingReference.push_back(reference.读取(referenceRows));
    }
    检查对照行数(o, referenceRows);
    more[QStringLiteral("listing_ref_s")] = 中位(listingReference);
    // The long registration listed again and again back to back, as the reference's warm read
    // is repeated on its own file: outside the ratio.
    std::vector<double> warm;
    for (int i = 0; i < 列出次数; ++i) {
        t.restart();
        点击登记(w, 长登记);
        warm.push_back(秒(t));
    }
    QApplication::processEvents();
    more[QStringLiteral("listing_warm_s")] = 中位(warm);
    more[QStringLiteral("office_s")] = 中位(office);
    more[QStringLiteral("office_worst_s")] = *std::max_element(office.begin(), office.end());
    more[QStringLiteral("listing_s")] = 中位(listing);
    more[QStringLiteral("listing_worst_s")] = *std::max_element(listing.begin(), listing.end());
    more[QStringLiteral("listing_first_s")] = listing.front();
    more[QStringLiteral("listing_wait_s")] = 中位(listingWait);
    const int unpaid = 3 * (o.收费月数 - o.收费月数 * 2 / 3);
    const auto& rows = w.应收表().记录表();
    必须(std::count_if(rows.begin(), rows.end(), [](const 应收行& z) { return z.已选(); }) == unpaid,
         "the listing preselects another number of months");
    必须(w.开票表().行数() == 3, "the listing builds another number of invoice lines");

    w.Command2_Click();
    必须(w.Picture4->isVisible(), "开始收款 refused: " + last.toStdString());
    w.Combo4->setCurrentIndex(0);
    w.Combo4_Click();
    w.Check6->setChecked(true);
    w.Combo5->setCurrentIndex(0);
    w.Combo5_Click();
    必须(w.Combo8->currentText() == 首张票号, "the first free number is not offered");
    t.restart();
    w.Command12_Click();
    more[QStringLiteral("recording_s")] = more[QStringLiteral("recording_worst_s")] = 秒(t);
    paint(QStringLiteral("recording_paint_s"));
    必须(done == 1, "the recording did not complete: " + last.toStdString());

    more[QStringLiteral("rss_before_mib")] = 常驻MiB();
    std::vector<double> ms;
    for (int i = 1; i <= o.收费笔数; ++i) {
        t.restart();  // a collection as the cashier waits for it, the painting included
        点击登记(w, 长登记 + i);
        w.Command2_Click();
        w.Command12_Click();
        QApplication::processEvents();
        ms.push_back(t.nsecsElapsed() / 1e6);
        必须(done == i + 1, "collection " + std::to_string(i) + " did not complete: " + last.toStdString());
    }
    more[QStringLiteral("rss_after_mib")] = 常驻MiB();
    more[QStringLiteral("rss_growth_mib")] = more[QStringLiteral("rss_after_mib")] - more[QStringLiteral("rss_before_mib")];
    const std::size_t k = std::min<std::size_t>(50, ms.size());
    more[QStringLiteral("day_first_ms")] = 中位(std::vector<double>(ms.begin(), ms.begin() + k));
    more[QStringLiteral("day_last_ms")] = 中位(std::vector<double>(ms.end() - k, ms.end()));
    more[QStringLiteral("day_slowdown")] = more[QStringLiteral("day_last_ms")] / more[QStringLiteral("day_first_ms")];

    设置消息响应({});
    w.close();
    设置主窗口工作区(nullptr);
    return more[QStringLiteral("office_s")] + more[QStringLiteral("listing_s")] + more[QStringLiteral("recording_s")];
}

// The values the window writes for the long registration's collection, computed before the
// reference's clock starts.
struct 对照收款 {
    qint64 票据ID = 0;
    QString 付款人, 地址;
    金额 合计, 税额;
    QList<参数表> 开票行;
    struct 月 {
        qint64 ZJ_ID;
        金额 列出金额, 分摊;
    };
    QList<月> 应收;
};

对照收款 准备收款(const 基准选项& o)
{
    对照收款 r;
    r.票据ID = 读取值(QStringLiteral("SELECT [ID] FROM [票据] WHERE [入库单编号] = ? AND [票据编号] = ?"), {票据簿, 首张票号}).toLongLong();
    const QSqlRecord reg = *读取首行(QStringLiteral("SELECT [车主姓名], [牌照号], [地址] FROM [车位申请登记表] WHERE [登记ID] = ?"), {长登记});
    r.付款人 = 取文本(reg.value(0)) + QStringLiteral("【") + 取文本(reg.value(1)) + QStringLiteral("】");
    r.地址 = 取文本(reg.value(2));
    const QStringList months = 长登记月份(o.收费月数).mid(o.收费月数 * 2 / 3);
    const 金额 rate = 金额::元(6).除(100);
    for (const 收费项& f : 长登记项目) {
        QList<qint64> ids;
        for (const QString& m : months)
            ids << 读取值(QStringLiteral("SELECT [ZJ_ID] FROM [WYZJ] WHERE [DJ_ID] = ? AND [ZJ_LX] = ? AND [ZJ_CNY] = ?"), {长登记, f.代号, m})
                       .toLongLong();
        // The line as the window builds it: opened with the first month, then one more each.
        应收行 first;
        first.应收.项目名称 = f.名称;
        first.应收.项目代号 = f.代号;
        first.应收.年月 = months.value(0);
        first.应收.应收金额 = 金额::元(f.月费);
        first.应收.对应科目 = QStringLiteral("5101");
        开票行 l = 开票行::新行(first, rate, {});
        for (qsizetype i = 1; i < months.size(); ++i) {
            ++l.数量;
            l.含税金额 += l.单价;
            l.计算(rate);
        }
        r.合计 += l.含税金额;
        r.税额 += l.税额;
        r.开票行.append({首张票号, 票据簿, r.票据ID, f.名称, months.join(','), QStringLiteral("月"), l.数量, l.单价.参数(), l.含税金额.参数(),
                         rate.参数(), l.税额.参数(), QStringLiteral("5101"), f.代号, QStringLiteral("应税停车"), 0});
        const QList<金额> shares = 分摊金额(l.含税金额, l.数量);
        for (int i = 0; i < ids.size(); ++i) r.应收.append({ids[i], 金额::元(f.月费), shares[i]});
    }
    return r;
}

double 收费对照(const 测量环境& e)
{
    const 基准选项& o = e.选项;
    建立数据(o, e.目录 + u'/' + 对照文件);
    auto& more = *e.附加;
    QElapsedTimer t;

    // Each query prepared at its first run and kept, as the window keeps its statements.
    std::vector<double> office, listing;
    std::optional<裸语句> garageQuery, officeQuery, departmentQuery, staffQuery, settingsQuery;
    读出 registrations, receivables;
    for (int i = 0; i < 选管理处次数; ++i) {
        t.restart();
        if (!officeQuery) {
            garageQuery.emplace(车库查询);
            officeQuery.emplace(办公室查询);
            departmentQuery.emplace(部门查询);
            staffQuery.emplace(人员查询);
            settingsQuery.emplace(设置查询);
        }
        读出 garages, department, staff, settings;
        registrations = {};
        garageQuery->读取({管理处}, garages);
        officeQuery->读取({管理处}, registrations);
        departmentQuery->读取({管理处}, department);
        staffQuery->读取({department.文本.at(0)}, staff);
        settingsQuery->读取({管理处}, settings);
        office.push_back(秒(t));
    }
    必须(registrations.行数 == o.收费登记数, "the office query reads another number of registrations");
    // The listing's rows read back to back: reported beside the window's run (the caches warm).
    对照列出 listingReference;
    for (int i = 0; i < 列出次数; ++i) listing.push_back(listingReference.读取(receivables));
    more[QStringLiteral("office_s")] = 中位(office);
    more[QStringLiteral("listing_s")] = 中位(listing);
    检查对照行数(o, receivables);

    const 对照收款 r = 准备收款(o);
    const QDate today = 今天();
    t.restart();
    裸语句 begin(QStringLiteral("BEGIN IMMEDIATE")), commit(QStringLiteral("COMMIT"));
    begin.执行({});
    // The checks the receipt writer makes under the write lock: the closed period, each month as
    // listed (open, its amount, no other scan's order number), the number free and its book usable.
    裸语句 closed(QStringLiteral("SELECT [封帐日期] FROM [封帐] WHERE [职能部门代号] = ? AND [封帐日期] >= ?"));
    读出 closedRows;
    closed.读取({QStringLiteral("D01"), today}, closedRows);
    必须(closedRows.行数 == 0, "the day is closed");
    裸语句 month(QStringLiteral("SELECT [ZJ_SKRQ], [ZJ_Jzrq], [ZJ_JE], [交易订单号] FROM [WYZJ] WHERE [ZJ_ID] = ? AND [DJ_ID] = ?"));
    for (const 对照收款::月& m : r.应收)
        必须(month.未变({m.ZJ_ID, 长登记}, m.列出金额), "a month changed");
    裸语句 free(QStringLiteral("SELECT [ID] FROM [票据] WHERE [入库单编号] = ? AND [票据编号] = ? AND [开票日期] IS NULL AND [作废日期] IS NULL "
                               "AND [ID] = ?"));
    读出 freeRows;
    free.读取({票据簿, 首张票号, r.票据ID}, freeRows);
    必须(freeRows.行数 == 1, "the number is not free");
    裸语句 book(QStringLiteral("SELECT q.[入库单编号] FROM [票据领用清单] q JOIN [票据领用记录] r ON r.[票据领用记录编号] = q.[领用记录编号] "
                               "WHERE q.[入库单编号] = ? AND q.[核销日期] IS NULL AND q.[归还日期] IS NULL AND (r.[领用部门代号] = ? "
                               "OR r.[领用部门代号] IN (SELECT LTRIM(RTRIM(s.[领用部门编号])) FROM [票据共用设置] s WHERE s.[共用部门编号] = ?))"));
    读出 bookRows;
    book.读取({票据簿, QStringLiteral("D01"), QStringLiteral("D01")}, bookRows);
    必须(bookRows.行数 > 0, "the book is not usable");
    裸语句 line(QStringLiteral("INSERT INTO [票据开票数据] ([票据编号], [入库单编号], [票据ID], [项目], [摘要], [单位], [数量], [单价], [金额], "
                               "[税率], [税额], [科目代号], [收费项目代号], [应税科目], [非日常]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    裸语句 receipt(QStringLiteral(
        "UPDATE [票据] SET [开票部门编号] = ?, [开票日期] = ?, [付款人] = ?, [开票人] = ?, [税号] = ?, [地址] = ?, [账号] = ?, [备注] = ?, "
        "[管理处] = ?, [DJ_ID] = ?, [无需打印票据] = 1, [金额] = ?, [税额] = ?, [收款日期] = ?, [预开] = 0, [收款人] = ?, [收款方式] = ? "
        "WHERE [ID] = ? AND [开票日期] IS NULL AND [作废日期] IS NULL"));
    裸语句 paid(QStringLiteral("UPDATE [WYZJ] SET [ZJ_SKRQ] = ?, [收款方式] = ?, [收款人] = ?, [发票号码] = ?, [票据入库单编号] = ?, "
                               "[updatedate] = ?, [收入] = ? WHERE [ZJ_ID] = ? AND [DJ_ID] = ? AND [ZJ_SKRQ] IS NULL AND [ZJ_Jzrq] IS NULL "
                               "AND COALESCE([交易订单号], '') = ?"));
    for (const 参数表& values : r.开票行) line.执行(values);
    必须(receipt.执行({QStringLiteral("D01"), today, r.付款人, 收款人, 空值, r.地址, 空值, 空值, 管理处, 长登记, r.合计.参数(), r.税额.参数(), today,
                       收款人, 收款方式, r.票据ID}) == 1,
         "the receipt was not free");
    for (const 对照收款::月& m : r.应收)
        必须(paid.执行({today, 收款方式, 收款人, 首张票号, 票据簿, today, m.分摊.参数(), m.ZJ_ID, 长登记, QString()}) == 1, "a month was not open");
    commit.执行({});
    more[QStringLiteral("recording_s")] = 秒(t);
    return more[QStringLiteral("office_s")] + more[QStringLiteral("listing_s")] + more[QStringLiteral("recording_s")];
}

// The rows of the long registration's collection in a file: the receipt, its lines and the
// registration's receivables, every column.
QStringList 收款行(const QString& path, const QString& name)
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) return {QStringLiteral("cannot open ") + path};
        const auto rows = [&](const QString& what, const QString& sql) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                out << what + QStringLiteral(": ") + q.lastError().text();
                return;
            }
            while (q.next()) {
                QStringList cells;
                for (int c = 0; c < q.record().count(); ++c) cells << q.record().fieldName(c) + '=' + q.value(c).toString();
                out << what + QStringLiteral(" ") + cells.join('|');
            }
        };
        rows(QStringLiteral("receipt"), QStringLiteral("SELECT * FROM [票据] WHERE [入库单编号] = '%1' AND [票据编号] = '%2'").arg(票据簿, 首张票号));
        rows(QStringLiteral("line"), QStringLiteral("SELECT * FROM [票据开票数据] WHERE [入库单编号] = '%1' AND [票据编号] = '%2' ORDER BY [项目]")
                                         .arg(票据簿, 首张票号));
        rows(QStringLiteral("receivable"), QStringLiteral("SELECT * FROM [WYZJ] WHERE [DJ_ID] = %1 ORDER BY [ZJ_ID]").arg(长登记));
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

QStringList 比较收款(const 测量环境& e)
{
    QFile mode(e.目录 + u'/' + 模式文件);
    std::printf("  journal mode of the cashier's connection: %s\n", mode.open(QIODevice::ReadOnly) ? mode.readAll().constData() : "unknown");
    const QStringList window = 收款行(e.目录 + u'/' + 窗口文件, QStringLiteral("bench_cashier"));
    const QStringList reference = 收款行(e.目录 + u'/' + 对照文件, QStringLiteral("bench_cashier_reference"));
    QStringList diff;
    if (window.isEmpty()) diff << QStringLiteral("the window wrote no rows");
    for (qsizetype i = 0, shown = 0; i < std::max(window.size(), reference.size()) && shown < 10; ++i)
        if (window.value(i) != reference.value(i)) {
            diff << QStringLiteral("window    %1").arg(window.value(i)) << QStringLiteral("reference %1").arg(reference.value(i));
            ++shown;
        }
    return diff;
}

QStringList 检查一天(const 测量环境& e)
{
    const 基准选项& o = e.选项;
    QStringList diff;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_cashier_day"));
        db.setDatabaseName(e.目录 + u'/' + 窗口文件);
        if (!db.open()) return {QStringLiteral("cannot open the cashier's file")};
        QSqlQuery q(db);
        const auto value = [&](const QString& sql) { return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1; };
        const qint64 receipts = value(QStringLiteral("SELECT COUNT(*) FROM [票据] WHERE [开票日期] IS NOT NULL AND [DJ_ID] > %1").arg(长登记));
        const qint64 numbers =
            value(QStringLiteral("SELECT COUNT(DISTINCT [票据编号]) FROM [票据] WHERE [开票日期] IS NOT NULL AND [DJ_ID] > %1").arg(长登记));
        const qint64 months = value(QStringLiteral("SELECT COUNT(*) FROM [WYZJ] WHERE [DJ_ID] > %1 AND [ZJ_SKRQ] IS NOT NULL "
                                                   "AND [发票号码] IS NOT NULL").arg(长登记));
        if (receipts != o.收费笔数) diff << QStringLiteral("%1 receipts of the day, expected %2").arg(receipts).arg(o.收费笔数);
        if (numbers != o.收费笔数) diff << QStringLiteral("%1 different numbers, expected %2").arg(numbers).arg(o.收费笔数);
        if (months != qint64(o.收费笔数) * 日收款月数)
            diff << QStringLiteral("%1 paid months, expected %2").arg(months).arg(qint64(o.收费笔数) * 日收款月数);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_cashier_day"));
    return diff;
}

// The window's figure over the reference's (the reference's figure refFigure of measurement
// reference): the medians of both.
关键值 收费比值(const QString& key, const QString& figure, const QString& reference, const QString& refFigure,
                const QString& description)
{
    return {key, description, [=](const 汇总表& s) {
                return s[QStringLiteral("cashier")].附加.value(figure) / s[reference].附加.value(refFigure);
            }};
}

关键值 毫秒(const QString& key, const QString& measurement, const QString& figure, const QString& description, bool worst = false)
{
    return {key, description, [=](const 汇总表& s) {
                return 1000 * (worst ? s[measurement].附加最大 : s[measurement].附加).value(figure);
            }};
}
}  // namespace

void 登记收费基准(基准表& t)
{
    const QString window = QStringLiteral("cashier"), reference = QStringLiteral("cashier_reference");
    t.测量表.push_back({window, QStringLiteral("the cashier window: office change + listing + recording (the day apart)"), true, 收费窗口});
    t.测量表.push_back({reference, QStringLiteral("the same work through SQLite's own interface: kept statements, one write transaction"), false, 收费对照});
    for (const auto& [name, figure] : {std::pair{QStringLiteral("office"), QStringLiteral("office_s")},
                                       std::pair{QStringLiteral("listing"), QStringLiteral("listing_s")},
                                       std::pair{QStringLiteral("recording"), QStringLiteral("recording_s")}}) {
        t.关键值表.push_back(毫秒(QStringLiteral("cashier_%1_ms").arg(name), window, figure, QStringLiteral("ms of the window's ") + name));
        t.关键值表.push_back(毫秒(QStringLiteral("cashier_%1_worst_ms").arg(name), window, QString(figure).replace("_s", "_worst_s"),
                                  QStringLiteral("ms of the window's ") + name + QStringLiteral(", worst of all repetitions"), true));
        // The listing's reference is timed in the window's run.
        const bool paired = name == QStringLiteral("listing");
        const QString refMeasurement = paired ? window : reference, refFigure = paired ? QStringLiteral("listing_ref_s") : figure;
        t.关键值表.push_back(毫秒(QStringLiteral("cashier_%1_ref_ms").arg(name), refMeasurement, refFigure,
                                  QStringLiteral("ms of the reference's ") + name));
        t.关键值表.push_back(收费比值(QStringLiteral("cashier_%1_ratio").arg(name), figure, refMeasurement, refFigure,
                                      QStringLiteral("window / reference, ") + name));
        t.关键值表.push_back(毫秒(QStringLiteral("cashier_%1_paint_ms").arg(name), window, QString(figure).replace("_s", "_paint_s"),
                                  QStringLiteral("ms painting after the window's ") + name + QStringLiteral(" (outside the ratio)")));
    }
    t.关键值表.push_back(毫秒(QStringLiteral("cashier_listing_wait_ms"), window, QStringLiteral("listing_wait_s"),
                              QStringLiteral("ms the clerk waits for a listing: its handler and the painting after it, median")));
    t.关键值表.push_back(毫秒(QStringLiteral("cashier_listing_warm_ms"), window, QStringLiteral("listing_warm_s"),
                              QStringLiteral("ms of the window's listing repeated back to back (outside the ratio)")));
    t.关键值表.push_back(毫秒(QStringLiteral("cashier_listing_ref_warm_ms"), reference, QStringLiteral("listing_s"),
                              QStringLiteral("ms of the reference's listing read back to back on its own file (outside the ratio)")));
    t.关键值表.push_back(毫秒(QStringLiteral("cashier_listing_first_ms"), window, QStringLiteral("listing_first_s"),
                              QStringLiteral("ms of the window's first listing (the grids' first use; in the median too)")));
    t.关键值表.push_back(附加值(QStringLiteral("cashier_day_first_ms"), window, QStringLiteral("day_first_ms"),
                                QStringLiteral("median ms of the day's first 50 collections")));
    t.关键值表.push_back(附加值(QStringLiteral("cashier_day_last_ms"), window, QStringLiteral("day_last_ms"),
                                QStringLiteral("median ms of the day's last 50 collections")));
    t.关键值表.push_back(附加值(QStringLiteral("cashier_day_slowdown"), window, QStringLiteral("day_slowdown"),
                                QStringLiteral("last 50 / first 50, medians")));
    t.关键值表.push_back(附加最大值(QStringLiteral("cashier_day_worst_slowdown"), window, QStringLiteral("day_slowdown"),
                                    QStringLiteral("last 50 / first 50, worst run")));
    t.关键值表.push_back(附加值(QStringLiteral("cashier_rss_before_mib"), window, QStringLiteral("rss_before_mib"),
                                QStringLiteral("resident MiB before the day")));
    t.关键值表.push_back(附加值(QStringLiteral("cashier_rss_after_mib"), window, QStringLiteral("rss_after_mib"),
                                QStringLiteral("resident MiB after the day")));
    t.关键值表.push_back(附加值(QStringLiteral("cashier_rss_growth_mib"), window, QStringLiteral("rss_growth_mib"),
                                QStringLiteral("resident MiB grown over the day")));
    t.检查表.push_back({QStringLiteral("cashier recording"), 比较收款});
    t.检查表.push_back({QStringLiteral("cashier day"), 检查一天});
}
