// The registration window drawing the map of a garage of N spaces in mixed states (free, let with
// one or two fee rows, self-use, without category) with 50 registrations without a fixed space:
// the garage choice timed until the map is painted, the reconnect included.
#include "bench/Bench.h"
#include "bench/BenchDb.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "common/Schema.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "registration/CW定期车位登记.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <algorithm>
#include <stdexcept>

namespace {
constexpr int 无固定车位登记数 = 50;

// Besides the large garage M with the given number of spaces, it makes garage S with a single
// space, so that the benchmark has something small to switch away to between timings.
void 建立车库(int spaces)
{
    执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D01', '绿洲管理处')");
    执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [商用物业]) VALUES ('01', '绿洲', 'D01', 0)");
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC01', '月租', '停车收费'), ('TC02', '管理费', '停车收费')");
    执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [车位编号字], [收费项目], [无固定车位收费标准], [主管审批], [Sc]) "
         "VALUES ('01', 'M', '大车库', ?, NULL, 'TC01', 150, 0, 0), ('01', 'S', '小车库', 1, NULL, 'TC01', 150, 0, 0)",
         {spaces});
    // One transaction spans the whole fill, since SQLite would otherwise commit each insert by
    // itself.
    事务([&] {
        预备语句 space(QStringLiteral("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [车型], [产权类别], [自用], [收费标准], "
                                      "[Sc]) VALUES ('01', ?, ?, '轿车', ?, ?, 300, 0)"));
        预备语句 registration(QStringLiteral(
            "INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车主姓名], [地址], [登记日期], [用户类型]) "
            "VALUES ('01', 'M', ?, ?, '地址', '2025-03-04 00:00:00', '本小区业户')"));
        预备语句 let(QStringLiteral("UPDATE [车位说明表] SET [DJ_ID] = ? WHERE [ID] = ?"));
        预备语句 fee(QStringLiteral("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [开始日期]) "
                                    "VALUES (?, ?, ?, '2025-03-04 00:00:00')"));
        // Inserts a registration with one or two fee rows and returns its id. The id is read
        // before the fee inserts, because last_insert_rowid() moves on with them. A null number
        // makes a registration without a fixed space.
        const auto 登记 = [&](const QVariant& number, int fees) {
            registration.执行({number, QStringLiteral("车主") + number.toString()});
            const qint64 id = 读取值(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
            fee.执行({id, QStringLiteral("TC01"), 300});
            if (fees > 1) fee.执行({id, QStringLiteral("TC02"), 50});
            return id;
        };
        space.执行({QStringLiteral("S"), QStringLiteral("001"), QStringLiteral("甲类"), 0});
        for (int i = 1; i <= spaces; ++i) {
            const QString number = QString::number(i).rightJustified(4, u'0');
            const int state = i % 5;  // 0 free, 1 and 2 let with one or two fee rows, 3 self-use, 4 no category
            space.执行({QStringLiteral("M"), number, state == 4 ? QVariant() : QVariant(QStringLiteral("甲类")), state == 3 ? 1 : 0});
            if (state == 1 || state == 2) {
                // Has to be read before 登记 runs, whose own inserts change last_insert_rowid().
                // Space 0007, for example, has state 2, so it is tied to a registration with both
                // fee rows, 300 and 50.
                const qint64 spaceId = 读取值(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
                let.执行({登记(number, state), spaceId});
            }
        }
        for (int i = 0; i < 无固定车位登记数; ++i) 登记(QVariant(), 1);
    });
}

// Times the switch from the small garage to the large one and returns the median in seconds, with
// the median and worst in milliseconds left in e.附加. A failed check throws, which ends the child
// process with exit code 1.
double 车位图(const 测量环境& e)
{
    const QString path = e.目录 + QStringLiteral("/map.db");
    打开新数据库(path);
    建立车库(e.选项.车位数);

    QString shown;
    // Keeps the text of a message so that the loop below can turn it into a failure.
    设置消息响应([&](const 消息& m) {
        shown = m.文本;
        return vbOK;
    });
    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    设置主窗口工作区(&area);
    CW定期车位登记& w = 窗体<CW定期车位登记>();
    w.Show();
    QApplication::processEvents();
    // Qt emits activated() only for a choice made by the user, so setting the index from code
    // needs the signal emitted by hand.
    const auto 选 = [&](int Index, int item) {
        w.Combo2[Index]->setCurrentIndex(item);
        emit w.Combo2[Index]->activated(item);
    };
    选(0, 0);
    // Looked up by record ID, so the order of the list does not matter; findData gives -1 for a
    // garage that is not there.
    const int big = w.Combo2[1]->findData(读取值(QStringLiteral("SELECT [ID] FROM [车库名] WHERE [车库编号] = 'M'")));
    const int small = w.Combo2[1]->findData(读取值(QStringLiteral("SELECT [ID] FROM [车库名] WHERE [车库编号] = 'S'")));
    if (big < 0 || small < 0) throw std::runtime_error("the garages are not listed");

    std::vector<double> ms;
    for (int i = 0; i < std::max(e.选项.次数, 5); ++i) {
        // Going back to the small garage happens before the timer starts, so each timed choice is
        // a real change of garage.
        选(1, small);
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        选(1, big);
        // repaint() paints at once instead of queuing, and processEvents() then runs whatever the
        // choice left pending, so both are inside the time.
        w.MSFlexGrid2->repaint();
        QApplication::processEvents();
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (!shown.isEmpty()) throw std::runtime_error(("the window said: " + shown).toStdString());
    }
    int cells = 0;
    for (int r = 0; r < w.MSFlexGrid2->Rows(); ++r)
        for (int c = 0; c < w.MSFlexGrid2->Cols(); ++c) cells += !w.MSFlexGrid2->TextMatrix(r, c).isEmpty();
    if (cells < e.选项.车位数) throw std::runtime_error("the map shows fewer spaces than the garage has");
    // Sorting gives the median and the worst by position; with an even count the upper middle is
    // taken, the fourth of six.
    std::sort(ms.begin(), ms.end());
    (*e.附加)[QStringLiteral("median_ms")] = ms[ms.size() / 2];
    (*e.附加)[QStringLiteral("worst_ms")] = ms.back();
    // The handler refers to the local text and the workspace to the local area, so both are
    // detached before these go out of scope.
    设置消息响应({});
    w.close();
    设置主窗口工作区(nullptr);
    return ms[ms.size() / 2] / 1e3;
}
}  // namespace

void 登记车位图基准(基准表& t)
{
    t.测量表.push_back({QStringLiteral("garage_map"), QStringLiteral("registration window: garage choice until its map is painted"),
                        true, 车位图});
    // The figure names must match the keys 车位图 writes into e.附加.
    t.关键值表.push_back(附加值(QStringLiteral("map_median_ms"), QStringLiteral("garage_map"), QStringLiteral("median_ms"),
                                QStringLiteral("ms to draw the map, median of the choices")));
    t.关键值表.push_back(附加值(QStringLiteral("map_worst_ms"), QStringLiteral("garage_map"), QStringLiteral("worst_ms"),
                                QStringLiteral("ms to draw the map, worst of at least 5 choices (median over runs)")));
}
