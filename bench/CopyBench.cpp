// The batch copy of the space-setting window over a whole garage of N spaces (32,767 by default,
// the largest capacity): every other space exists, a quarter have an open holder and every
// hundredth of those a receivable (left alone). The press of 确定 is timed to its return, while a
// second connection to the file saves a row every 20 ms with the program's busy time-out; its
// longest wait and its failures are reported.
#include "bench/Bench.h"
#include "bench/BenchDb.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "common/Schema.h"
#include "common/SpaceMap.h"
#include "facility/CW车位设置New.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <stdexcept>
#include <thread>

namespace {
constexpr int 忙等毫秒 = 30'000;  // the program's busy time-out on SQLite files

// The three tests nest: n % 400 == 1 implies n % 4 == 1, which implies an odd n, so a receivable
// has a holder and a holder has a space. Space 401 passes all three, 5 has a holder only, 3 merely
// exists and 2 has no row.
bool 有车位(int n) { return n % 2 == 1; }
bool 有产权人(int n) { return n % 4 == 1; }
bool 有应收(int n) { return n % 400 == 1; }

// Every space starts in 乙类 and no holder is called 张三, so after the press a count of 甲类 or 张三
// counts only what the copy wrote.
void 建立车库(int spaces)
{
    执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D01', '绿洲管理处')");
    执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [商用物业]) VALUES ('01', '绿洲', 'D01', 0)");
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC01', '月租', '停车收费')");
    执行("INSERT INTO [车型] ([车型]) VALUES ('轿车')");
    执行("INSERT INTO [车位产权类别] ([类别], [颜色], [显示]) VALUES ('甲类', 12632319, 1), ('乙类', 12648384, 1)");
    // The one-space garage S gives the other client a row to save that the copy over M does not
    // target.
    执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [Sc]) VALUES ('01', 'M', '大车库', ?, 0), ('01', 'S', '小车库', 1, 0)",
         {spaces});
    事务([&] {
        预备语句 space(QStringLiteral("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [车型], [产权类别], [Sc]) "
                                      "VALUES ('01', 'M', ?, '轿车', '乙类', 0)"));
        预备语句 period(QStringLiteral("INSERT INTO [车位产权] ([车位ID], [产权人], [收费项目], [费用]) VALUES (?, ?, 'TC01', 80)"));
        预备语句 holder(QStringLiteral("UPDATE [车位说明表] SET [产权人ID] = ?, [产权人] = ? WHERE [ID] = ?"));
        预备语句 receivable(QStringLiteral("INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, 'TC01', '202612', 80)"));
        // SQLite reports the latest insert on this connection, so the value has to be read before
        // the next insert replaces it.
        const auto last = [] { return 读取值(QStringLiteral("SELECT last_insert_rowid()")).toLongLong(); };
        for (int n = 1; n <= spaces; ++n) {
            if (!有车位(n)) continue;
            space.执行({车位号文本(n)});
            const qint64 id = last();
            if (!有产权人(n)) continue;
            const QString name = QStringLiteral("业主%1").arg(n);
            period.执行({id, name});
            const qint64 p = last();
            // The space points to its ownership row by ID and repeats the name; the join at the
            // end of 复制 checks both again.
            holder.执行({p, name, id});
            // CW_ID receives p, the ID of the ownership row, not that of the space.
            if (有应收(n)) receivable.执行({p});
        }
    });
}

// Another desk saving a row again and again on its own connection until told to stop.
struct 另一客户端 {
    // Atomic because the bench thread sets it while the loop reads it. The plain fields below are
    // written by the desk thread and read only after the join.
    std::atomic<bool> 停 = false;
    double 最长等待秒 = 0;
    int 失败数 = 0;
    int 保存数 = 0;
    QString 错误;

    // The connection is opened and used inside the thread that runs this, since Qt ties a
    // QSqlDatabase to the thread that created it.
    void 运行(const QString& path)
    {
        const QString name = QStringLiteral("bench_other");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            // SQLite retries a locked file for up to 30 s, so a save held up by the copy shows as
            // a long wait and fails only past that limit.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(忙等毫秒));
            if (!db.open()) {
                错误 = db.lastError().text();
                return;
            }
            QSqlQuery q(db);
            while (!停) {
                QElapsedTimer t;
                t.start();
                // The running count makes each save write a different text: '0', '1', '2'.
                const bool ok = q.exec(QStringLiteral("UPDATE [车库名] SET [说明] = '%1' WHERE [车库编号] = 'S'").arg(保存数));
                // Only the statement is timed, not the 20 ms pause; a failed save counts towards
                // the longest wait too.
                最长等待秒 = std::max(最长等待秒, t.nsecsElapsed() / 1e9);
                ++保存数;
                if (!ok) ++失败数;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        // db and q went out of scope with the block above; Qt requires that no object still uses a
        // connection when it is removed.
        QSqlDatabase::removeDatabase(name);
    }
};

// Returns the seconds of Command14_Click alone. All before it is preparation, and a result that
// fails the checks after it throws instead of giving a figure.
double 复制(const 测量环境& e)
{
    const int spaces = e.选项.复制车位数;
    const QString path = e.目录 + QStringLiteral("/copy.db");
    打开新数据库(path);
    建立车库(spaces);

    QStringList shown;
    设置消息响应([&](const 消息& m) {
        shown << m.文本;
        return vbOK;
    });
    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    设置主窗口工作区(&area);
    CW车位设置New& w = 窗体<CW车位设置New>();
    w.Show();
    QApplication::processEvents();
    w.Combo1_0->setCurrentIndex(0);
    // Qt emits activated only for a choice by the user, so after setting the index in code the
    // signal is sent by hand.
    emit w.Combo1_0->activated(0);
    w.Combo1_1->setCurrentRow(0);
    w.Combo1_Click(1);
    QApplication::processEvents();
    // The capacity also tells the two garages apart, as S holds just 1.
    if (w.车库容量 != spaces) throw std::runtime_error("the garage's map is not drawn");

    // Space 1 in the edit panel, given a category, a holder and a fee as they stand unsaved.
    w.MSFlexGrid1->setRow(0);
    w.MSFlexGrid1->setCol(0);
    w.MSFlexGrid1_Click();
    w.Command9_Click();
    w.Combo2->setCurrentIndex(w.Combo2->findText(QStringLiteral("轿车")));
    w.ImageCombo1->setCurrentIndex(w.ImageCombo1->findText(QStringLiteral("甲类")));
    w.ImageCombo1_Click();
    w.Combo3->setCurrentIndex(w.Combo3->findData(QStringLiteral("TC01")));
    w.Text4->setText(QStringLiteral("80"));
    w.Text6->setText(QStringLiteral("张三"));
    w.Text7->setText(QStringLiteral("2026-01-01"));
    w.Text8->setText(QStringLiteral("2026-02-01"));
    w.Command2_Click();
    w.Text10->setText(QString::number(spaces));
    // The counts below assume the range 2 to N, with space 1 as the unsaved source.
    if (w.Text9->text() != QStringLiteral("2")) throw std::runtime_error("the copy does not start after space 1");
    // Messages of the preparation are dropped, so that shown holds only what the copy says.
    shown.clear();

    另一客户端 other;
    std::thread desk([&] { other.运行(path); });
    // Gives the other client time to connect and start saving before the press.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QElapsedTimer t;
    t.start();
    w.Command14_Click();
    const double seconds = t.nsecsElapsed() / 1e9;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The loop looks at 停 only between saves, so a save still waiting is finished and measured
    // before the join returns.
    other.停 = true;
    desk.join();
    if (!other.错误.isEmpty()) throw std::runtime_error(("the other client: " + other.错误).toStdString());

    // For 32,767 spaces these are 401, 801 and so on to 32,401, 81 in all, which leaves 32,767 - 1
    // - 81 = 32,685 spaces to be copied.
    int skipped = 0;
    for (int n = 2; n <= spaces; ++n) skipped += 有车位(n) && 有产权人(n) && 有应收(n);
    const QString expected = skipped ? QStringLiteral("以下车位的产权人已结账或已有应收数据，未复制：") : QString();
    // With skipped spaces exactly one message with that beginning is accepted; without them, none
    // at all.
    if (skipped ? shown.size() != 1 || !shown[0].startsWith(expected) : !shown.isEmpty())
        throw std::runtime_error(("the window said: " + shown.join(u'\n').left(300)).toStdString());
    const auto count = [](const char* sql) { return 读取值(QString::fromUtf8(sql)).toInt(); };
    // Even numbers had no row before the press, so reaching N means the copy created them, 16,383
    // of 32,767.
    if (count("SELECT COUNT(*) FROM [车位说明表] WHERE [车库编号] = 'M' AND [Sc] = 0") != spaces)
        throw std::runtime_error("the garage does not have a space per number");
    // The same number is wanted three ways: spaces by category, ownership rows by holder, and the
    // join, which shows that each space is linked to its own row.
    if (count("SELECT COUNT(*) FROM [车位说明表] WHERE [产权类别] = '甲类'") != spaces - 1 - skipped ||
        count("SELECT COUNT(*) FROM [车位产权] WHERE [产权人] = '张三'") != spaces - 1 - skipped ||
        count("SELECT COUNT(*) FROM [车位说明表] s JOIN [车位产权] p ON p.[ID] = s.[产权人ID] WHERE p.[产权人] = '张三' "
              "AND s.[产权人] = '张三' AND s.[产权类别] = '甲类'") != spaces - 1 - skipped)
        throw std::runtime_error("the copy did not reach every space of the range");

    (*e.附加)[QStringLiteral("other_wait_s")] = other.最长等待秒;
    (*e.附加)[QStringLiteral("other_failed")] = other.失败数;
    // The handler refers to the local shown and the workspace pointer to the local area, so both
    // are cleared before they go out of scope.
    设置消息响应({});
    w.close();
    设置主窗口工作区(nullptr);
    return seconds;
}
}  // namespace

void 登记车位复制基准(基准表& t, const 基准选项& o)
{
    // The size is part of the key, as in copy_32767_s, which keeps runs over different sizes
    // apart.
    const QString key = QStringLiteral("copy_%1").arg(o.复制车位数);
    t.测量表.push_back({QStringLiteral("space_copy"), QStringLiteral("space window: batch copy over a whole garage (press to return)"),
                        true, 复制});
    t.关键值表.push_back({key + QStringLiteral("_s"), QStringLiteral("seconds of the batch copy"),
                          [](const 汇总表& s) { return s[QStringLiteral("space_copy")].秒; }});
    // other_wait_s and other_failed must match the names 复制 stores in 附加.
    t.关键值表.push_back(附加值(QStringLiteral("copy_other_wait_s"), QStringLiteral("space_copy"), QStringLiteral("other_wait_s"),
                                QStringLiteral("longest wait of another client's save during the copy")));
    t.关键值表.push_back(附加值(QStringLiteral("copy_other_failed"), QStringLiteral("space_copy"), QStringLiteral("other_failed"),
                                QStringLiteral("another client's saves that failed during the copy")));
}
