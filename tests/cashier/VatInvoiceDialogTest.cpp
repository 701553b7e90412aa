/*
 * Drives the invoice dialog through its buttons and checks the files it writes, its messages, its
 * controls and the database rows. A test opens the dialog with item lines and a buyer, then
 * exports: Command1 writes to the export folder and waits for a result file, while Command5 writes
 * to the manual folder and leaves the number to be typed. The number is then located among the
 * free invoices, and Command2 raises the office's counter and fills 开票结果. Answers to questions
 * must be queued in 消息.应答 before the click that raises them, and the message list is cleared
 * between steps so that each check sees its own messages.
 */
#include "tests/cashier/CashierFixture.h"

#include "cashier/frm增值税发票打印.h"
#include "common/Encoding.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"
#include "platform/Program.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <future>
#include <thread>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Office 01 绿洲 numbers its exports 888 from 1; its directories file 绿洲.Cfg names export,
// write-back, backup and manual folders under the test folder. Types: 02 增值税普通发票 and 05
// 专用发票 (08 has a fixed amount). Books of 02 issued to D01: FP1 with 00000001 to 00000006 free,
// FP2 with 00000005 free; FP9 of D02.
class 增票测试 : public 收费测试 {
protected:
    void SetUp() override
    {
        收费测试::SetUp();
        票据类型("02", "增值税普通发票");
        票据类型("05", "专用发票");
        票据类型("08", "定额票", 0, QVariant(), 1);
        票据簿("FP1", "02", "D01");
        票据簿("FP2", "02", "D01");
        票据簿("FP9", "02", "D02");
        // The index is the last digit of the number, so 号[4] is the row ID of 00000004 in FP1.
        for (int i = 1; i <= 6; ++i) 号[i] = 票据号("FP1", u"0000000%1"_s.arg(i));
        二簿五号 = 票据号("FP2", "00000005");
        // The same number as in FP1 and FP2, but in another department's book: a lookup that
        // ignored the department would offer FP9 too.
        票据号("FP9", "00000005");
        执行("UPDATE [设置管理处] SET [编号字] = 888, [起始编号] = 1 WHERE [GYD_DH] = '01'");
        base = 临时目录.path();
        // The manual and backup folders are deliberately not made here, so a test can tell whether
        // the dialog created the manual one.
        for (const char* d : {"导出", "回写"}) QDir(base).mkdir(QString::fromUtf8(d));
        写配置({base + "/导出", base + "/回写", base + "/备份", base + "/手动"});
    }
    void TearDown() override
    {
        // Some tests end with the dialog closed and others leave it open, so it is unloaded only
        // when loaded, and before the base fixture is torn down.
        if (窗体已加载<frm增值税发票打印>()) 窗体<frm增值税发票打印>().Unload();
        收费测试::TearDown();
    }

    // Position gives each line its meaning. A list of three lines therefore has no manual folder,
    // while an empty third string skips the backup folder and keeps the manual one in fourth
    // place. Opening with WriteOnly truncates, so a second call replaces the earlier list.
    void 写配置(const QStringList& lines)
    {
        QFile f(base + "/绿洲.Cfg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& l : lines) f.write(*字符串转字节(l) + "\r\n");
    }
    static void 写文件(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    // A file that cannot be opened gives a marker text, so a comparison does not take it for an
    // empty file.
    static QByteArray 读文件(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Folders are listed as well as files, in name order, so a stray folder shows up in a
    // comparison. A missing folder also gives an empty list, which is why tests that care ask
    // exists() separately.
    static QStringList 文件(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }

    // The amounts agree with each other: 2 × 94.339623 = 188.679246, rounded to 188.68, and 188.68
    // × 0.06 = 11.3208, rounded to 11.32. An empty code makes an item that the export refuses.
    static 发票明细行 月租(const QString& code = "3040502")
    {
        return {"月租", "202611,202612", "月", "2", "94.339623", "188.68", "0.06", "11.32", code};
    }
    // The dialog as the cashier opens it, with the type 02 picked (not remembered: answered No).
    frm增值税发票打印& 打开增票(const QList<发票明细行>& lines = {月租()}, bool pick = true)
    {
        auto& d = 窗体<frm增值税发票打印>();
        d.填写(lines, {"A&B公司", "", "上海路1号 021-1", "工行 6222", "备注"}, "01", "01 绿洲");
        d.show();
        if (pick) {
            // Picking a type raises the question whether to remember it, so the answer is queued
            // first. Clearing the list afterwards drops that question from what the test sees.
            // Tests of messages shown while opening pass pick = false, or they would be lost here.
            消息.应答 = {vbNo};
            选项(d.Combo1, 0);
            消息.消息列表.clear();
        }
        return d;
    }
    // Writes the result file (or another file) into the write-back folder after a short delay,
    // as the invoicing software would.
    void 稍后写(const QString& name, const QByteArray& bytes, int ms = 150)
    {
        // The timer fires from the event loop, so the file appears while the dialog is waiting
        // inside the click that follows. Path and bytes are captured by value because this
        // function has returned by then.
        QTimer::singleShot(ms, [path = base + "/回写/" + name, bytes] { 写文件(path, bytes); });
    }
    // The line end marks the first line as complete; tests of a half-written file pass their bytes
    // without it.
    static QByteArray 结果(const QString& line) { return *字符串转字节(line) + "\r\n"; }

    // What finishing says of the located invoice 00000005 of FP1 when it cannot go through.
    const QString 已打印作废 = "。票据编号 00000005（FP1）未记录，如已经打印好发票，请把该票据做作废处理";
    qint64 号[7] = {};
    qint64 二簿五号 = 0;
    QString base;
};

TEST_F(增票测试, TheInterfaceFileIsWrittenLineByLineInGbkWithCrLf)
{
    // Nine digits, more than the eight to which short numbers are padded: 888 and 123456789 are
    // joined unchanged, while 7 further down becomes 88800000007.
    执行("UPDATE [设置管理处] SET [起始编号] = 123456789 WHERE [GYD_DH] = '01'");
    auto& d = 打开增票({月租(), {"管理费", "202612", "月", "1", "50.000000", "50.00", "0", "0.00", "3040503"}});
    d.Text2->setText("33.0");
    点击(d.Command5);
    EXPECT_TRUE(消息.文本().isEmpty()) << 消息.文本().join(';').toStdString();
    const QString path = base + "/手动/888123456789.XML";
    // The expected text pins down the details: & in the buyer's name is escaped, an empty tax
    // number still gets its element, Xh counts from 1, and the tax amount of a line (11.32) does
    // not appear.
    const QString expected =
        "<?xml version=\"1.0\" encoding=\"GBK\" ?>\r\n<Kp>\r\n<Version>2.0</Version>\r\n<Fpxx>\r\n<Zsl>1</Zsl>\r\n<Fpsj>\r\n<Fp>\r\n"
        "<Djh>888123456789</Djh>\r\n<Gfmc>A&amp;B公司</Gfmc>\r\n<Gfsh></Gfsh>\r\n<Gfyhzh>工行 6222</Gfyhzh>\r\n"
        "<Gfdzdh>上海路1号 021-1</Gfdzdh>\r\n<Bz>备注</Bz>\r\n<Fhr>张敏 </Fhr>\r\n<Skr>张敏 </Skr>\r\n<Spbmbbh>33.0</Spbmbbh>\r\n"
        "<Hsbz>0</Hsbz>\r\n<Sgbz>0</Sgbz>\r\n<Spxx>\r\n"
        "<Sph>\r\n<Xh>1</Xh>\r\n<Spmc>月租</Spmc>\r\n<Ggxh>202611,202612</Ggxh>\r\n<Jldw>月</Jldw>\r\n<Spbm>3040502</Spbm>\r\n"
        "<Qyspbm>01</Qyspbm>\r\n<Syyhzcbz>0</Syyhzcbz>\r\n<Lslbz></Lslbz>\r\n<Yhzcsm></Yhzcsm>\r\n<Dj>94.339623</Dj>\r\n<Sl>2</Sl>\r\n"
        "<Je>188.68</Je>\r\n<Slv>0.06</Slv>\r\n<Kce></Kce>\r\n</Sph>\r\n"
        "<Sph>\r\n<Xh>2</Xh>\r\n<Spmc>管理费</Spmc>\r\n<Ggxh>202612</Ggxh>\r\n<Jldw>月</Jldw>\r\n<Spbm>3040503</Spbm>\r\n"
        "<Qyspbm>01</Qyspbm>\r\n<Syyhzcbz>0</Syyhzcbz>\r\n<Lslbz></Lslbz>\r\n<Yhzcsm></Yhzcsm>\r\n<Dj>50.000000</Dj>\r\n<Sl>1</Sl>\r\n"
        "<Je>50.00</Je>\r\n<Slv>0</Slv>\r\n<Kce></Kce>\r\n</Sph>\r\n"
        "</Spxx>\r\n</Fp>\r\n</Fpsj>\r\n</Fpxx>\r\n</Kp>\r\n";
    const QByteArray bytes = 读文件(path);
    EXPECT_EQ(bytes, *字符串转字节(expected));
    // The comparison above encodes its expected text with the project's own helper, so a mistake
    // in that helper would cancel out. The raw bytes check the encoding independently.
    EXPECT_TRUE(bytes.contains("A&amp;B\xb9\xab\xcb\xbe")) << "公司 in GBK";
    EXPECT_EQ(d.Label1[3]->text(), "手动导入，导入文件：" + QDir::toNativeSeparators(path));
    EXPECT_TRUE(d.Picture1->isVisible());
    EXPECT_TRUE(d.Command6->isVisible());
    EXPECT_FALSE(d.Label1[7]->isVisible());
    EXPECT_FALSE(d.Command2->isEnabled());
    // Exporting only reads the counter; it is raised when the invoice is finished.
    EXPECT_EQ(读取值("SELECT [起始编号] FROM [设置管理处] WHERE [GYD_DH] = '01'").toLongLong(), 123456789) << "not at export";

    // A header-only grid and a short number: eight digits, the item list empty.
    执行("UPDATE [设置管理处] SET [起始编号] = 7 WHERE [GYD_DH] = '01'");
    d.Unload();
    auto& empty = 打开增票({});
    点击(empty.Command5);
    const QByteArray none = 读文件(base + "/手动/88800000007.XML");
    EXPECT_TRUE(none.contains("<Djh>88800000007</Djh>\r\n"));
    // With no items the list element is still written, with nothing between its tags.
    EXPECT_TRUE(none.contains("<Spxx>\r\n</Spxx>\r\n</Fp>\r\n")) << none.toStdString();
    EXPECT_EQ(文件(base + "/手动"), QStringList{"88800000007.XML"}) << "the earlier file removed";
}

TEST_F(增票测试, ChecksRunInOrderAndAFailedOneWritesNoFile)
{
    struct 情形 {
        const char* 说明;
        std::function<void(frm增值税发票打印&)> 准备;
        bool 手动;
        QString 消息;
    };
    const QString cfg = QDir::toNativeSeparators(base + "/绿洲.Cfg");
    // Each case breaks one thing and names the single message expected. The two prefix cases
    // differ only in the button pressed, as both kinds of export need the prefix.
    const 情形 cases[] = {
        {"no type", [](frm增值税发票打印& d) { d.Combo1->setCurrentIndex(-1); }, false, "请选择票据类型"},
        {"no cfg",
         [&](frm增值税发票打印&) { QFile::rename(base + "/绿洲.Cfg", base + "/x.Cfg"); }, false,
         "未找到“" + cfg + "”这个接口配置文件，暂时无法打印\r\n按取消打印后，按[开票项目设置]按钮，点击[接口文件目录设置]进行设置"},
        {"no manual directory", [&](frm增值税发票打印&) { 写配置({base + "/导出", base + "/回写", base + "/备份"}); }, true,
         "您未设置手动导入目录，暂时无法进行手动导入票据信息"},
        {"no prefix", [](frm增值税发票打印&) { 执行("UPDATE [设置管理处] SET [编号字] = NULL WHERE [GYD_DH] = '01'"); }, true,
         "未设置导出文件编号规则，请先设置规则。暂时无法导出文件"},
        {"no prefix (automatic)", [](frm增值税发票打印&) { 执行("UPDATE [设置管理处] SET [编号字] = NULL WHERE [GYD_DH] = '01'"); },
         false, "未设置导出文件编号规则，请先设置规则。暂时无法导出文件"},
        {"an item without a code", [](frm增值税发票打印&) {}, false,
         "未设置管理费项目的商品编号，暂时无法打印\r\n按取消打印后，按[开票项目设置]按钮在开票项目设置中进行设置"},
    };
    // Each round first puts back the directories file and the prefix, because the cases before it
    // may have changed them.
    for (const 情形& c : cases) {
        写配置({base + "/导出", base + "/回写", base + "/备份", base + "/手动"});
        QFile::rename(base + "/x.Cfg", base + "/绿洲.Cfg");
        执行("UPDATE [设置管理处] SET [编号字] = 888 WHERE [GYD_DH] = '01'");
        // A leftover that a successful automatic export would delete. It must survive every case,
        // which shows that the checks come before the write-back folder is cleaned.
        写文件(base + "/回写/旧.TXT", "old");
        // The second item has no code, so every case would also fail the item check. Getting the
        // case's own message instead shows that its check runs earlier; the last case breaks
        // nothing else and reaches the item check.
        auto& d = 打开增票({月租(), {"管理费", "202612", "月", "1", "50.000000", "50.00", "0", "0.00", ""}});
        c.准备(d);
        点击(c.手动 ? d.Command5 : d.Command1);
        EXPECT_EQ(消息.文本(), QStringList{c.消息}) << c.说明;
        EXPECT_EQ(文件(base + "/导出"), QStringList{}) << c.说明;
        // The manual folder must not even be created when a check fails.
        EXPECT_FALSE(QDir(base + "/手动").exists()) << c.说明;
        EXPECT_EQ(文件(base + "/回写"), QStringList{"旧.TXT"}) << c.说明;
        EXPECT_TRUE(d.Command1->isEnabled() && d.Command5->isEnabled() && d.Command3->isEnabled()) << c.说明;
        EXPECT_FALSE(d.Picture1->isVisible()) << c.说明;
        d.Unload();
        消息.消息列表.clear();
    }
}

// Counts the paint events of a control.
struct 画次数 : QObject {
    int 次数 = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++次数;
        // Returning false passes the event on, so the control still paints itself while being
        // counted.
        return false;
    }
};

TEST_F(增票测试, TheAutomaticExportWaitsPaintingThenLocatesTheNumberAndFinishing)
{
    // Two leftovers that must go, with the extensions TXT and xml in different case, and then
    // things that must stay: a file of another type and a subfolder with a txt inside.
    写文件(base + "/回写/旧.TXT", "x");
    写文件(base + "/回写/旧结果.xml", "x");
    写文件(base + "/回写/别人的.doc", "x");
    QDir(base + "/回写").mkdir("子目录");
    写文件(base + "/回写/子目录/a.txt", "x");
    auto& d = 打开增票();
    QStringList during;
    画次数 paints;
    d.Label1[0]->installEventFilter(&paints);
    // Once the interface file is there the dialog is waiting: its buttons are off and it still
    // paints; only then does the result arrive. Each step starts the next, so a slow machine
    // cannot run them out of order.
    QTimer exported;
    QObject::connect(&exported, &QTimer::timeout, [&] {
        // Polled every 10 ms until the interface file exists; stopping the timer then makes the
        // rest run once.
        if (!QFile::exists(base + "/导出/88800000001.XML")) return;
        exported.stop();
        during << QString::number(d.Command1->isEnabled()) + QString::number(d.Command5->isEnabled()) +
                      QString::number(d.Command3->isEnabled());
        paints.次数 = 0;
        // update() only schedules a paint, which the event loop delivers later. The 80 ms give the
        // waiting dialog time to do so, and a wait that blocked the loop would leave the count at
        // 0.
        d.Label1[0]->update();
        QTimer::singleShot(80, [&] {
            during << (paints.次数 > 0 ? "painted" : "not painted");
            // The fields are separated by the full-width comma, and the third, 00000004, is the
            // invoice number that ends up in Text1.
            稍后写("88800000001_开票结果.txt", 结果("开票结果：成功：1，3100000000，00000004"), 0);
        });
    });
    exported.start(10);
    // The click returns only after the wait has ended, so the lambdas above may safely refer to
    // this test's local variables.
    点击(d.Command1);
    EXPECT_EQ(during, (QStringList{"000", "painted"}));
    EXPECT_EQ(文件(base + "/回写"), (QStringList{"88800000001_开票结果.txt", "别人的.doc", "子目录"}))
        << "only our own leftovers were removed";
    EXPECT_TRUE(QFile::exists(base + "/回写/子目录/a.txt"));
    EXPECT_EQ(d.Label1[3]->text(), "自动导入，导入文件：" + QDir::toNativeSeparators(base + "/导出/88800000001.XML"));
    EXPECT_EQ(d.Text1->text(), "00000004");
    EXPECT_TRUE(d.Picture1->isVisible());
    EXPECT_TRUE(d.Label1[7]->isVisible());
    EXPECT_EQ(d.Combo2->currentText(), "FP1");
    // The free numbers below 00000004 in the same book: they were passed over, and the list offers
    // them for voiding.
    EXPECT_EQ(列表文本(d.List1), (QStringList{"00000001", "00000002", "00000003"}));
    EXPECT_EQ(消息.文本(), QStringList{"请核对票据入库单编号"});
    EXPECT_TRUE(d.Command2->isEnabled());
    EXPECT_FALSE(d.Command1->isEnabled()) << "the export buttons stay off once located";

    点击(d.Command2);
    ASSERT_TRUE(d.开票结果);
    EXPECT_EQ(d.开票结果->入库单编号, "FP1");
    EXPECT_EQ(d.开票结果->票据编号, "00000004");
    EXPECT_EQ(d.开票结果->票据ID, 号[4]);
    // Finishing raises the counter from the exported 1 to 2.
    EXPECT_EQ(读取值("SELECT [起始编号] FROM [设置管理处] WHERE [GYD_DH] = '01'").toLongLong(), 2);
    EXPECT_TRUE(读取值("SELECT [开票日期] FROM [票据] WHERE [ID] = ?", {号[4]}).isNull()) << "the cashier issues it";
}

// The number that comes back is located among the books of the type exported: another type picked
// while the result is awaited does not take.
TEST_F(增票测试, TheTypeStaysWhileTheResultIsAwaited)
{
    auto& d = 打开增票();
    bool offDuring = false;
    QTimer exported;
    QObject::connect(&exported, &QTimer::timeout, [&] {
        if (!QFile::exists(base + "/导出/88800000001.XML")) return;
        exported.stop();
        // Recorded during the wait, because the combo is enabled again by the time the click
        // returns.
        offDuring = !d.Combo1->isEnabled();
        选择(d.Combo1, 1);
        稍后写("88800000001_开票结果.txt", 结果("开票结果：成功：1，3100000000，00000004"), 0);
    });
    exported.start(10);
    点击(d.Command1);
    EXPECT_TRUE(offDuring);
    EXPECT_EQ(d.Combo1->currentIndex(), 0) << "type 02 stays";
    EXPECT_EQ(d.Combo2->currentText(), "FP1");
    EXPECT_EQ(d.Text1->text(), "00000004");
    EXPECT_EQ(消息.文本(), QStringList{"请核对票据入库单编号"});
    EXPECT_TRUE(d.Combo1->isEnabled());
}

TEST_F(增票测试, ResultFilesThatFailDoNotFitOrAreNotOursAndOneStillBeingWritten)
{
    const QString ours = "88800000001_开票结果.txt";
    const QString path = QDir::toNativeSeparators(base + "/回写/" + ours);
    struct 情形 {
        const char* 说明;
        QString 名称;
        QByteArray 内容;
        QStringList 消息;
        QString 号码;
        bool 导出可用;
    };
    // A count of 0 means the export failed, so the buttons come back for another try. In the other
    // cases the invoice may already be printed, so the export stays off and the number is located
    // from the file or by hand. A line without its end is still accepted after a while, as the
    // last case shows.
    const 情形 cases[] = {
        {"count 0", ours, 结果("开票结果：失败：0，，"), {"批量导出失败"}, "残留", true},
        {"another txt", "其他.TXT", 结果("开票结果：成功：1，31，00000004"), {"未找到" + path + "文件"}, "", false},
        {"too few fields", ours, 结果("开票结果：成功：1，31"), {"无法识别开票结果文件" + path + "，请手动定位票据编号"}, "", false},
        {"no number count", ours, 结果("开票结果：成功：x，31，00000004"), {"无法识别开票结果文件" + path + "，请手动定位票据编号"}, "", false},
        {"first line unfinished for a while", ours, *字符串转字节("开票结果：成功：1，31，00000003"), {"请核对票据入库单编号"}, "00000003",
         false},
    };
    for (const 情形& c : cases) {
        auto& d = 打开增票();
        // A stale number in the box shows what the dialog does with it: it is kept when the export
        // failed, cleared when the number must be typed, and replaced when the file gives one.
        d.Text1->setText("残留");
        稍后写(c.名称, c.内容);
        点击(d.Command1);
        EXPECT_EQ(消息.文本(), c.消息) << c.说明;
        EXPECT_EQ(d.Text1->text(), c.号码) << c.说明;
        EXPECT_EQ(d.Command1->isEnabled(), c.导出可用) << c.说明;
        EXPECT_EQ(d.Command5->isEnabled(), c.导出可用) << c.说明;
        EXPECT_FALSE(d.Command3->isEnabled()) << c.说明;
        EXPECT_EQ(d.Picture1->isVisible(), !c.导出可用) << c.说明;
        if (!c.导出可用 && c.号码.isEmpty()) EXPECT_EQ(d.Label1[5]->text(), "请手动定位票据编号") << c.说明;
        d.Unload();
        消息.消息列表.clear();
        // The counter is still 1, so the next case exports to the same name, and a file already
        // there would be refused.
        QFile::remove(base + "/导出/88800000001.XML");  // taken by the invoicing software
    }

    // A first line still being written ends the wait only once it is complete.
    auto& d = 打开增票();
    // Cut off inside the number and without a line end. Reading it at this point would give 000;
    // 200 ms later the whole file is replaced by the complete line with 00000006.
    稍后写(ours, "开票结果：成功：1，31，000", 100);
    稍后写(ours, 结果("开票结果：成功：1，31，00000006"), 300);
    点击(d.Command1);
    EXPECT_EQ(d.Text1->text(), "00000006");
}

TEST_F(增票测试, TheWaitRunsOutAndEachAnswerToItsQuestionsDoesItsPart)
{
    struct 情形 {
        const char* 说明;
        QList<int> 应答;
        bool 关闭;
        bool 手动;
    };
    // The second question follows only a Yes to the first, so the number of queued answers also
    // tells how many questions to expect.
    const 情形 cases[] = {
        {"stop", {vbNo}, true, false},
        {"go on manually", {vbYes, vbYes}, false, true},
        {"go on, not manually", {vbYes, vbNo}, false, false},
    };
    for (const 情形& c : cases) {
        auto& d = 打开增票();
        // No result file is written in this test, so the shortened wait is sure to run out.
        d.等待毫秒 = 200;
        消息.应答 = c.应答;
        点击(d.Command1);
        QStringList expected{"税控盘软件无反应，请确定开票软件是否正常\r\n\r\n是否要继续打印？"};
        if (c.应答.size() > 1) expected << "是否要转成手动导出模式？";
        EXPECT_EQ(消息.文本(), expected) << c.说明;
        EXPECT_EQ(窗体已加载<frm增值税发票打印>(), !c.关闭) << c.说明;
        // After No the dialog is closed, so d must not be touched again.
        if (!c.关闭) {
            EXPECT_EQ(QFile::exists(base + "/手动/88800000001.XML"), c.手动) << c.说明;
            EXPECT_EQ(d.Command6->isVisible(), c.手动) << c.说明;
            EXPECT_EQ(d.Command1->isEnabled(), !c.手动) << c.说明;
            EXPECT_EQ(d.Command3->isEnabled(), !c.手动) << c.说明;
            EXPECT_FALSE(d.开票结果);
            d.Unload();
        }
        // The counter stays at 1, so files left by this round would collide with the next round's
        // export or falsify its check for the manual file.
        QDir(base + "/手动").removeRecursively();
        QFile::remove(base + "/导出/88800000001.XML");
        消息.消息列表.clear();
    }
}

TEST_F(增票测试, OnlyOurOwnFilesAreEverDeletedAndNeverInTheHomeOrProgramFolder)
{
    // Each folder takes the write-back place, where an automatic export deletes leftovers. The
    // dialog must refuse before it writes the interface file and must name the folder in its
    // message.
    for (const QString& dir : {QDir::homePath(), 程序目录()}) {
        写配置({base + "/导出", dir, "", base + "/手动"});
        auto& d = 打开增票();
        点击(d.Command1);
        ASSERT_EQ(消息.文本().size(), 1);
        EXPECT_TRUE(消息.文本()[0].contains(QDir::toNativeSeparators(dir))) << 消息.文本()[0].toStdString();
        EXPECT_EQ(文件(base + "/导出"), QStringList{}) << "no file written";
        EXPECT_TRUE(QFile::exists(base + "/绿洲.Cfg"));
        EXPECT_TRUE(d.Command1->isEnabled());
        d.Unload();
        消息.消息列表.clear();
    }

    // The manual folder is made when missing, else emptied of our own files alone.
    写配置({base + "/导出", base + "/回写", "", base + "/手动"});
    QDir(base).mkdir("手动");
    for (const char* name : {"1.XML", "2.txt", "别人的.pdf"}) 写文件(base + "/手动/" + QString::fromUtf8(name), "x");
    auto& d = 打开增票();
    点击(d.Command5);
    EXPECT_EQ(文件(base + "/手动"), (QStringList{"88800000001.XML", "别人的.pdf"}));
    点击(d.Command6);
    EXPECT_EQ(消息.文本(), QStringList{"请输入票据编号，输入完成后请按回车键"});
    // Command7 asks before leaving the manual export: Yes brings back the starting buttons, No
    // closes the dialog.
    消息.应答 = {vbYes};
    点击(d.Command7);
    EXPECT_FALSE(d.Picture1->isVisible());
    EXPECT_TRUE(d.Command1->isEnabled() && d.Command3->isEnabled() && d.Command5->isEnabled());
    点击(d.Command5);
    消息.应答 = {vbNo};
    点击(d.Command7);
    EXPECT_FALSE(窗体已加载<frm增值税发票打印>());
}

TEST_F(增票测试, LocatingFindsTheTypedNumbersOwnRow)
{
    auto& d = 打开增票();
    EXPECT_EQ(项(d.Combo2), (QStringList{"FP1", "FP2"})) << "the user's department's books";
    点击(d.Command5);
    消息.消息列表.clear();

    // Free in two books: both kept, the first chosen, four free numbers below it skipped.
    改为(d.Text1, "00000005");
    QTest::keyClick(d.Text1, Qt::Key_Return);
    EXPECT_EQ(项(d.Combo2), (QStringList{"FP1", "FP2"}));
    EXPECT_EQ(d.Combo2->currentText(), "FP1");
    EXPECT_EQ(列表文本(d.List1), (QStringList{"00000001", "00000002", "00000003", "00000004"}));
    EXPECT_EQ(消息.文本(), QStringList{"请核对票据入库单编号"});
    EXPECT_EQ(d.状态.定位.ID, 号[5]);
    EXPECT_TRUE(d.Command2->isEnabled());
    EXPECT_TRUE(d.Command4->isEnabled());

    // A number edited after locating must be located again.
    改为(d.Text1, "00000006");
    EXPECT_FALSE(d.Command2->isEnabled());
    // Typing the old number again is not enough. Any edit drops the located row, and only
    // locating, by Command9 or Return, turns finishing on again.
    改为(d.Text1, "00000005");
    EXPECT_FALSE(d.Command2->isEnabled());
    点击(d.Command9);
    EXPECT_TRUE(d.Command2->isEnabled());

    // Issued or void everywhere: the message, the books listed again.
    执行("UPDATE [票据] SET [开票日期] = '2026-12-01 00:00:00' WHERE [ID] = ?", {号[5]});
    执行("UPDATE [票据] SET [作废日期] = '2026-12-01 00:00:00' WHERE [ID] = ?", {二簿五号});
    消息.消息列表.clear();
    点击(d.Command9);
    EXPECT_EQ(消息.文本(), QStringList{"票据定位失败，请核对票据的编号是否正确"});
    EXPECT_EQ(项(d.Combo2), (QStringList{"FP1", "FP2"}));
    EXPECT_EQ(d.Combo2->currentIndex(), -1);
    EXPECT_FALSE(d.Command2->isEnabled());

    // A book picked by hand where the typed number is not free: finishing stays off.
    改为(d.Text1, "00000006");
    // The only number of FP2 was voided above, so a new free one gives the book something to list.
    // The typed 00000006 is still not in it, and no row is located.
    执行("INSERT INTO [票据] ([入库单编号], [票据编号]) VALUES ('FP2', '00000004')");
    消息.消息列表.clear();
    选项(d.Combo2, 1);
    EXPECT_EQ(列表文本(d.List1), QStringList{"00000004"});
    EXPECT_EQ(消息.文本(), QStringList{"请核对票据入库单编号"});
    EXPECT_FALSE(d.Command2->isEnabled());
    EXPECT_EQ(d.状态.定位.ID, 0);
    点击(d.Command9);
    EXPECT_EQ(d.Combo2->currentText(), "FP1");
    EXPECT_EQ(d.状态.定位.ID, 号[6]);
    EXPECT_TRUE(d.Command2->isEnabled());

    // No books of the type at all.
    选项(d.Combo1, 1);
    消息.消息列表.clear();
    点击(d.Command9);
    EXPECT_EQ(消息.文本(), QStringList{"没有领用过 05 专用发票 票据"});
}

// Covers two clashes between desks: an invoice issued by someone else after it was picked for
// voiding, and a counter moved on after the export.
TEST_F(增票测试, VoidingIsAllOrNothingAndFinishingNeverLowersNorReusesTheNumbering)
{
    auto& d = 打开增票();
    点击(d.Command5);
    改为(d.Text1, "00000005");
    点击(d.Command9);
    消息.消息列表.clear();
    点击(d.Command4);
    EXPECT_EQ(消息.文本(), QStringList{"您没有选择任何要标志为作废的票据"});
    // Rows count from 0, so these two are 00000002 and 00000003.
    点击项(d.List1, 1);
    点击项(d.List1, 2);
    // Another connection issues 00000003 while this dialog still lists it as free. The voiding
    // must notice this at the time of the update and leave 00000002 alone too.
    EXPECT_TRUE(另一客户端({"UPDATE [票据] SET [开票日期] = '2026-12-16 00:00:00' WHERE [ID] = " + QString::number(号[3])}));
    消息.消息列表.clear();
    点击(d.Command4);
    EXPECT_EQ(消息.文本(), (QStringList{"请核对票据入库单编号", "所选票据中有已被其他用户开具或作废的票据，未作废任何票据，请核对后重新选择"}));
    EXPECT_TRUE(读取值("SELECT [作废日期] FROM [票据] WHERE [ID] = ?", {号[2]}).isNull()) << "all or nothing";
    EXPECT_EQ(列表文本(d.List1), (QStringList{"00000001", "00000002", "00000004"}));
    // The refreshed list has lost 00000003, but row 1 is still 00000002.
    点击项(d.List1, 1);
    消息.消息列表.clear();
    点击(d.Command4);
    EXPECT_EQ(消息.文本(), (QStringList{"请核对票据入库单编号", "作废处理完成"}));
    EXPECT_EQ(列表文本(d.List1), (QStringList{"00000001", "00000004"}));
    const auto r = 读取首行("SELECT [作废日期], [作废原因], [作废人] FROM [票据] WHERE [ID] = ?", {号[2]});
    ASSERT_TRUE(r);
    EXPECT_EQ(取日期(r->value(0)), 今天());
    EXPECT_EQ(r->value(1).toString(), "打印错误");
    EXPECT_EQ(r->value(2).toString(), "1001");
    EXPECT_TRUE(读取值("SELECT [作废日期] FROM [票据] WHERE [ID] = ?", {号[3]}).isNull()) << "issued meanwhile: left alone";

    // Two dialogs exported with 1; the one finishing second does not lower what the first raised.
    auto* other = new frm增值税发票打印;
    other->Form_Load();
    other->填写({月租()}, {"乙"}, "01", "01 绿洲");
    other->show();
    选项(other->Combo1, 0);
    点击(other->Command5);
    改为(other->Text1, "00000006");
    点击(other->Command9);
    // Stands for other desks having gone on to 5. This dialog exported with 1, so finishing must
    // neither set the counter back to 2 nor hand out a result.
    执行("UPDATE [设置管理处] SET [起始编号] = 5 WHERE [GYD_DH] = '01'");
    消息.消息列表.clear();
    点击(d.Command2);
    EXPECT_EQ(读取值("SELECT [起始编号] FROM [设置管理处] WHERE [GYD_DH] = '01'").toLongLong(), 5);
    EXPECT_FALSE(d.开票结果) << "a number another desk moved past hands nothing back";
    ASSERT_EQ(消息.文本().size(), 1);
    EXPECT_TRUE(消息.文本()[0].contains("已被其他用户使用")) << 消息.文本()[0].toStdString();
    EXPECT_TRUE(消息.文本()[0].endsWith(已打印作废)) << "the printed invoice named, to be voided";
    // The refusal left the dialog open with its located row, so once the counter matches the
    // exported number the same click goes through.
    执行("UPDATE [设置管理处] SET [起始编号] = 1 WHERE [GYD_DH] = '01'");
    点击(d.Command2);
    EXPECT_EQ(读取值("SELECT [起始编号] FROM [设置管理处] WHERE [GYD_DH] = '01'").toLongLong(), 2);
    ASSERT_TRUE(d.开票结果);
    // An empty counter is read as 1, which is the number the second dialog exported with, so
    // finishing is allowed and writes 2.
    执行("UPDATE [设置管理处] SET [起始编号] = NULL WHERE [GYD_DH] = '01'");
    点击(other->Command2);
    EXPECT_EQ(读取值("SELECT [起始编号] FROM [设置管理处] WHERE [GYD_DH] = '01'").toLongLong(), 2) << "NULL counts as 1";
    ASSERT_TRUE(other->开票结果);
    EXPECT_EQ(other->开票结果->票据ID, 号[6]);
    delete other;

    auto& cancelled = 打开增票();
    点击(cancelled.Command3);
    EXPECT_FALSE(cancelled.开票结果);
}

TEST_F(增票测试, ThePickedTypeIsRememberedWhenTheUserSaysYes)
{
    auto& d = 打开增票({月租()}, false);
    // Type 08, the one with a fixed amount, is not offered.
    EXPECT_EQ(项(d.Combo1), (QStringList{"02 增值税普通发票", "05 专用发票"}));
    EXPECT_EQ(d.Combo1->currentIndex(), -1);
    EXPECT_EQ(d.Combo2->count(), 0);
    消息.应答 = {vbNo};
    选项(d.Combo1, 0);
    const QString question = "您选择了02 增值税普通发票这个票据类型，为增票的票据类型，是否要保存这个选择？\r\n"
                             "(保存这个选择后，以后每次进入这个窗体时就不必选择了)\r\n\r\n[是] 保存     [否] 不保存";
    EXPECT_EQ(消息.文本(), QStringList{question});
    EXPECT_FALSE(QFile::exists(base + "/ZPDYPJLX.INI"));
    消息.应答 = {vbYes};
    // The same entry is picked three times: No asks and saves nothing, Yes asks and saves, and the
    // third pick asks nothing because the type is already the remembered one. That leaves two
    // messages.
    选项(d.Combo1, 0);
    EXPECT_EQ(读文件(base + "/ZPDYPJLX.INI"), *字符串转字节("02 增值税普通发票\r\n"));
    选项(d.Combo1, 0);
    EXPECT_EQ(消息.文本().size(), 2) << "the remembered type is not asked again";
    d.Unload();

    auto& again = 打开增票({月租()}, false);
    EXPECT_EQ(again.Combo1->currentText(), "02 增值税普通发票");
    EXPECT_EQ(项(again.Combo2), (QStringList{"FP1", "FP2"}));
    消息.应答 = {vbNo};
    选项(again.Combo1, 1);
    EXPECT_EQ(读文件(base + "/ZPDYPJLX.INI"), *字符串转字节("02 增值税普通发票\r\n")) << "No keeps the earlier one";
    again.Unload();

    // A remembered type that is no longer in the list counts as none: nothing is selected and no
    // books are shown.
    记住票据类型("99 已删除\r\n");
    auto& gone = 打开增票({月租()}, false);
    EXPECT_EQ(gone.Combo1->currentIndex(), -1);
    EXPECT_EQ(gone.Combo2->count(), 0);

    // The version box: saved untrimmed, refused when blank, read back at load.
    改为(gone.Text2, "  ");
    点击(gone.Command8);
    EXPECT_EQ(消息.文本().last(), "请输入商品编码版本号");
    // The leading space is kept in the file but trimmed when the next dialog loads it, so the box
    // then shows 33.0.
    改为(gone.Text2, " 33.0");
    点击(gone.Command8);
    EXPECT_EQ(读文件(base + "/商品编码版本号.BBH"), QByteArray(" 33.0\r\n"));
    gone.Unload();
    EXPECT_EQ(打开增票({月租()}, false).Text2->text(), "33.0");
}

TEST_F(增票测试, FailuresOfTheDatabaseOrTheFileSystemAreShownAndTheDialogStaysOpen)
{
    // An export directory that does not exist: the path named, no file, the buttons back.
    写配置({base + "/无此目录", base + "/回写", "", base + "/手动"});
    auto& d = 打开增票();
    点击(d.Command1);
    ASSERT_EQ(消息.文本().size(), 1);
    EXPECT_TRUE(消息.文本()[0].startsWith("无法写入文件：" + QDir::toNativeSeparators(base + "/无此目录/88800000001.XML")))
        << 消息.文本()[0].toStdString();
    EXPECT_FALSE(QDir(base + "/无此目录").exists());
    EXPECT_TRUE(d.Command1->isEnabled() && d.Command5->isEnabled() && d.Command3->isEnabled());
    EXPECT_FALSE(d.Picture1->isVisible());

    点击(d.Command5);
    改为(d.Text1, "00000005");
    点击(d.Command9);
    点击项(d.List1, 0);
    // The trigger lets 00000001 be voided and fails on 00000002. In SQLite, ABORT undoes only the
    // failing statement, so a row voided by an earlier statement stays changed unless the whole
    // transaction is rolled back.
    执行("CREATE TRIGGER [坏票] BEFORE UPDATE ON [票据] WHEN NEW.[ID] = " + QString::number(号[2]) +
         " BEGIN SELECT RAISE(ABORT, '注入的失败'); END");
    点击项(d.List1, 1);
    消息.消息列表.clear();
    点击(d.Command4);
    ASSERT_EQ(消息.文本().size(), 1);
    EXPECT_TRUE(消息.文本()[0].startsWith("出现错误(")) << 消息.文本()[0].toStdString();
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据] WHERE [作废日期] IS NOT NULL").toInt(), 0) << "both or neither";
    EXPECT_EQ(列表文本(d.List1).size(), 4);

    // Now the counter itself cannot be raised. The invoice may already be printed, so the message
    // must name it for voiding, and no result may be handed back.
    执行("CREATE TRIGGER [坏编号] BEFORE UPDATE ON [设置管理处] BEGIN SELECT RAISE(ABORT, '注入的失败'); END");
    消息.消息列表.clear();
    点击(d.Command2);
    ASSERT_EQ(消息.文本().size(), 1);
    EXPECT_TRUE(消息.文本()[0].startsWith("出现错误(")) << 消息.文本()[0].toStdString();
    EXPECT_TRUE(消息.文本()[0].endsWith(已打印作废)) << 消息.文本()[0].toStdString();
    EXPECT_TRUE(窗体已加载<frm增值税发票打印>());
    EXPECT_FALSE(d.开票结果);
    EXPECT_EQ(读取值("SELECT [起始编号] FROM [设置管理处] WHERE [GYD_DH] = '01'").toLongLong(), 1);
}

TEST_F(增票测试, TheNumberIsReadUnderTheWriteLockAndAFileAlreadyThereIsNeverOverwritten)
{
    // Another desk holds the write lock while it finishes number 1: the export waits for it and
    // takes 2.
    auto& d = 打开增票();
    std::promise<void> locked;
    std::thread desk([&locked, file = 数据库文件] {
        {
            // A Qt database connection may be used only in the thread that created it, so the desk
            // opens its own under a separate name. The inner block destroys the query and the
            // connection object before the name is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "另一柜台");
            db.setDatabaseName(file);
            QSqlQuery q(db);
            // BEGIN IMMEDIATE takes the write lock at once, whereas a plain BEGIN would wait for
            // the first write. For the next 300 ms the counter still reads 1, so an export that
            // did not wait for the lock would write 88800000001.XML.
            if (db.open() && q.exec("BEGIN IMMEDIATE")) {
                locked.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                q.exec("UPDATE [设置管理处] SET [起始编号] = 2 WHERE [GYD_DH] = '01'");
                q.exec("COMMIT");
            } else {
                // The promise is also fulfilled on failure, or the main thread would wait forever.
                locked.set_value();
            }
        }
        QSqlDatabase::removeDatabase("另一柜台");
    });
    locked.get_future().wait();
    点击(d.Command5);
    desk.join();
    EXPECT_EQ(文件(base + "/手动"), QStringList{"88800000002.XML"});
    EXPECT_TRUE(消息.文本().isEmpty()) << 消息.文本().join(';').toStdString();
    d.Unload();

    // A second dialog exports while the first waits for its result: it leaves the first's file.
    执行("UPDATE [设置管理处] SET [起始编号] = 1 WHERE [GYD_DH] = '01'");
    const QString path = base + "/导出/88800000001.XML";
    auto& first = 打开增票();
    first.等待毫秒 = 400;
    auto* second = new frm增值税发票打印;
    second->Form_Load();
    second->填写({月租()}, {"乙公司"}, "01", "01 绿洲");
    second->show();
    选项(second->Combo1, 0);
    消息.消息列表.clear();
    QByteArray firstFile;
    // Fires 100 ms into the first dialog's 400 ms wait, so the second export runs inside the first
    // click, while the first file is in place. Its content is read beforehand to prove afterwards
    // that it was not touched.
    QTimer::singleShot(100, [&] {
        firstFile = 读文件(path);
        点击(second->Command1);
    });
    消息.应答 = {vbOK, vbYes, vbNo};  // the clash, then the first's wait: go on, not manually
    点击(first.Command1);
    const QString clash = "文件“" + QDir::toNativeSeparators(path) +
                          "”已存在，未覆盖它：单据号88800000001可能正由另一开票窗口使用，请待其打印完成后再导出，或核对后删除该文件";
    ASSERT_FALSE(消息.文本().isEmpty());
    EXPECT_EQ(消息.文本()[0], clash);
    EXPECT_TRUE(first.Command1->isEnabled());
    EXPECT_TRUE(firstFile.contains("A&amp;B")) << "the first dialog's buyer";
    EXPECT_EQ(读文件(path), firstFile);
    EXPECT_TRUE(second->Command1->isEnabled()) << "the second may try again";
    EXPECT_FALSE(second->状态.已导出);

    // The first dialog exports again: its own file, still as written, is replaced.
    消息.消息列表.clear();
    消息.应答 = {vbYes, vbNo};
    // A different version number tells the new file from the old one.
    first.Text2->setText("34.0");
    点击(first.Command1);
    EXPECT_TRUE(读文件(path).contains("<Spbmbbh>34.0</Spbmbbh>"));
    EXPECT_FALSE(消息.文本().contains(clash)) << 消息.文本().join(';').toStdString();
    delete second;
}

TEST_F(增票测试, FilesThatNeverEndAreRefusedNamingThemAndTheDialogGoesOn)
{
    enum 种类 { 无尽设备, 管道, 过大 };
    // Three ways to make a read hang or grow: a link to a device that never ends, a pipe with no
    // writer, and a file of 65537 bytes, one over the limit. Any existing file is removed first,
    // since neither link nor mkfifo replaces one.
    const auto 做 = [](const QString& path, 种类 k) {
        QFile::remove(path);
        if (k == 无尽设备) ASSERT_TRUE(QFile::link("/dev/zero", path));
        if (k == 管道) ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (k == 过大) 写文件(path, QByteArray(64 * 1024 + 1, 'a'));
    };
    const auto 拒绝 = [](const QString& path, 种类 k) {
        return "文件“" + QDir::toNativeSeparators(path) + "”" + (k == 过大 ? QString("超过65536字节") : QString("不是普通文件")) + "，未读取";
    };
    struct 情形 {
        const char* 说明;
        QString 文件;
        种类 k;
        bool 导出;  // the file is read by 自动导出, else when the dialog opens
    };
    const QList<情形> cases{
        {"result file, endless", "/回写/88800000001_开票结果.txt", 无尽设备, true},
        {"result file, pipe", "/回写/88800000001_开票结果.txt", 管道, true},
        {"directories file, endless", "/绿洲.Cfg", 无尽设备, true},
        {"directories file, pipe", "/绿洲.Cfg", 管道, true},
        {"directories file, too large", "/绿洲.Cfg", 过大, true},
        {"remembered type, endless", "/ZPDYPJLX.INI", 无尽设备, false},
        {"version, endless", "/商品编码版本号.BBH", 无尽设备, false},
        {"version, pipe", "/商品编码版本号.BBH", 管道, false},
    };
    for (const 情形& c : cases) {
        SCOPED_TRACE(c.说明);
        const QString path = base + c.文件;
        做(path, c.k);
        // Cleared before opening, because for the remembered type and the version the refusal is
        // shown while the dialog loads. For the same reason the type is picked here and not by the
        // helper, which would clear the list.
        消息.消息列表.clear();
        auto& d = 打开增票({月租()}, false);
        if (c.导出) {
            消息.应答 = {vbNo};
            选项(d.Combo1, 0);
            消息.消息列表.clear();
            点击(d.Command1);
            EXPECT_TRUE(d.Command1->isEnabled() && d.Command5->isEnabled() && d.Command3->isEnabled());
        }
        EXPECT_EQ(消息.文本(), QStringList{拒绝(path, c.k)});
        d.Unload();
        EXPECT_FALSE(窗体已加载<frm增值税发票打印>()) << "closing is not refused";
        // This must come before the directories file is rewritten: writing to that path would
        // otherwise go into the device or block on the pipe. Removing a link leaves its target
        // alone.
        QFile::remove(path);
        QFile::remove(base + "/导出/88800000001.XML");
        写配置({base + "/导出", base + "/回写", base + "/备份", base + "/手动"});
    }
}
