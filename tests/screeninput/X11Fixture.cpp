#include "tests/screeninput/X11Fixture.h"

#include "platform/Clock.h"
#include "platform/Settings.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <csignal>

测试窗口::测试窗口(const QString& reportFile, const QString& title) : 文件_(reportFile), 标题_(title)
{
    qputenv("VELMORA_TEST_WINDOW_REPORT", QFile::encodeName(reportFile));
    qputenv("VELMORA_TEST_WINDOW_TITLE", title.toUtf8());
}


// True says only that the process was started. Whether its window is there must be awaited with
// 等到就绪.
bool 测试窗口::启动(const QString& program) { return QProcess::startDetached(program, {}); }

namespace {
// The whole lines of a report.
QList<QStringList> 读报告(const QString& file)
{
    QFile f(file);
    QList<QStringList> out;
    // The file does not exist until the program writes to it, so an unreadable report counts as
    // empty and the waits go on polling.
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QByteArray all = f.readAll();
    // The text behind the last line break may be a line still being written and is dropped. From
    // "ready\nte" only ready is returned, and without a line break nothing is.
    for (const QByteArray& line : all.left(all.lastIndexOf('\n') + 1).split('\n'))
        if (!line.isEmpty()) out.append(QString::fromUtf8(line).split('\t'));
    return out;
}
}  // namespace

QList<QStringList> 测试窗口::全部行() const { return 读报告(文件_); }

QList<QStringList> 测试窗口::新行() const { return 全部行().mid(已取_); }

bool 测试窗口::等到(const QStringList& fields, int ms)
{
    return QTest::qWaitFor(
        [&] {
            const QList<QStringList> lines = 全部行();
            // The search starts behind the last line found, and a match moves that mark past it,
            // so lines passed over on the way can't be found later. A wait that times out leaves
            // the mark alone.
            for (qsizetype i = 已取_; i < lines.size(); ++i)
                if (lines[i] == fields) {
                    已取_ = i + 1;
                    return true;
                }
            return false;
        },
        ms);
}

bool 测试窗口::等到就绪(int ms) { return 等到({QStringLiteral("ready")}, ms); }

QString 测试窗口::文本(const char* box) const
{
    QString last;
    for (const QStringList& l : 全部行())
        if (l.size() == 3 && l[0] == QLatin1String("text") && l[1] == QString::fromUtf8(box)) last = l[2];
    // The last report of a box is its present text, still escaped. It is empty too when the box
    // never reported, which 有文本 can tell apart.
    return last;
}

bool 测试窗口::有文本(const char* box) const
{
    for (const QStringList& l : 全部行())
        if (l.size() == 3 && l[0] == QLatin1String("text") && l[1] == QString::fromUtf8(box)) return true;
    return false;
}

int 测试窗口::启动次数() const
{
    int n = 0;
    // A started program adds one pid line, so counting them also covers starts made by the engine.
    for (const QStringList& l : 全部行()) n += l.value(0) == QLatin1String("pid");
    return n;
}

void 测试窗口::结束(屏幕输入& input)
{
    // Ends the processes that reported a pid, those the engine started included.
    for (const QStringList& l : 全部行())
        if (l.size() == 2 && l[0] == QLatin1String("pid")) ::kill(l[1].toInt(), SIGTERM);
    // The next test may use the same title, so it waits until the window is gone lest that test
    // attach to it.
    const bool gone = QTest::qWaitFor([&] { return !input.有窗口(标题_); }, 5000);
    Q_UNUSED(gone);  // a window left behind goes with the X server
}

namespace {
// The lines of this kind in the report of the test windows started from now on.
QList<QStringList> 报告行(const QString& kind)
{
    QList<QStringList> out;
    for (const QStringList& l : 读报告(QFile::decodeName(qgetenv("VELMORA_TEST_WINDOW_REPORT"))))
        if (l.value(0) == kind) out << l;
    return out;
}

// Whether the keys hold Ctrl+C ("^C", "^c", "^({C})").
bool 复制键(const QString& keys)
{
    static const QRegularExpression copy(QStringLiteral("\\^\\(?\\{?[cC]"));
    return keys.contains(copy);
}
}  // namespace

bool 测试屏幕输入::启动程序(const QString& 路径)
{
    // Counted before the start, so that a ready line from an earlier program isn't taken for the
    // new one.
    const qsizetype before = 报告行(QStringLiteral("ready")).size();
    if (!X11屏幕输入::启动程序(路径)) return false;
    const QString title = QString::fromUtf8(qgetenv("VELMORA_TEST_WINDOW_TITLE"));
    if (QTest::qWaitFor([&] { return 报告行(QStringLiteral("ready")).size() > before && 有窗口(title); }, 15000)) return true;
    ADD_FAILURE() << "the program " << 路径.toStdString() << " showed no window titled " << title.toStdString() << " within 15 s";
    return false;
}

bool 测试屏幕输入::发送按键(const QString& 键串)
{
    // The count must be taken before the keys go out. Taken afterwards, it might already include
    // the copy it is meant to wait for.
    if (复制键(键串)) 复制前_ = 报告行(QStringLiteral("copy")).size();
    return X11屏幕输入::发送按键(键串);
}

QString 测试屏幕输入::剪贴板文本()
{
    if (!复制前_) return X11屏幕输入::剪贴板文本();
    // Taking the count also clears it, so a later read without a new Ctrl+C goes straight to the
    // clipboard.
    const qsizetype before = *std::exchange(复制前_, std::nullopt);
    // The copy the test window reported for those keys, then the clipboard holding it: another
    // process answers when it gets to it.
    QString copied;
    const bool reported = QTest::qWaitFor(
        [&] {
            const QList<QStringList> copies = 报告行(QStringLiteral("copy"));
            if (copies.size() <= before) return false;
            // With one earlier copy, before is 1 and index 1 is the first new line. Its third
            // field is the copied text.
            copied = copies[before].value(2);
            return true;
        },
        10000);
    QString text = X11屏幕输入::剪贴板文本();
    // The report is escaped, so the clipboard text is escaped for the comparison but returned as
    // it is. If no copy was reported within 10 seconds, the text read above is returned.
    if (reported) QTest::qWaitFor([&] { return 测试窗口布局::报告转义(text = X11屏幕输入::剪贴板文本()) == copied; }, 10000);
    return text;
}

替身对话框::替身对话框()
{
    窗体.setWindowTitle(QStringLiteral("税控发票打印"));
    窗体.setGeometry(600, 40, 320, 160);
    Combo1 = new QComboBox(&窗体);
    Combo1->setGeometry(10, 10, 200, 26);
    const QStringList numbers{QStringLiteral("00001233"), QStringLiteral("00001234"), QStringLiteral("00001235")};
    // The entries carry 501, 502 and 503, so 00001234 is known by 502.
    for (int i = 0; i < numbers.size(); ++i) Combo1->addItem(numbers[i], 501 + i);
    错误标签 = new QLabel(QStringLiteral("出现错误！"), &窗体);
    错误标签->setGeometry(10, 50, 200, 20);
    错误标签->hide();
    Command1 = new QPushButton(QStringLiteral("打印发票"), &窗体);
    Command1->setGeometry(10, 100, 100, 30);
    Command2 = new QPushButton(QStringLiteral("关 闭"), &窗体);
    Command2->setGeometry(120, 100, 100, 30);
    // Both buttons start disabled, so a test can see which of them the engine gives back.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    计时.Timer1.setInterval(50);
    窗体.show();
}

// The result only borrows the widgets and captures this object, which must therefore outlive the
// engine using it.
税控运行对话框 替身对话框::借出(读回方式 way)
{
    税控运行对话框 d;
    d.计时 = &计时;
    d.号码列表 = Combo1;
    d.错误标签 = 错误标签;
    d.运行按钮 = Command1;
    d.关闭按钮 = Command2;
    d.标题 = 窗体.windowTitle();
    d.读回 = way;
    d.占位文本 = [this](const QString& word) -> std::optional<QString> {
        // An unknown word gives no value, which differs from a known word whose value is empty.
        if (!字段.contains(word)) return std::nullopt;
        return 字段.value(word);
    };
    // Lines count from 1. A line beyond the list yields an empty code.
    d.项目代码 = [this](int line) { return 项目代码.value(line - 1); };
    return d;
}

void X11测试::SetUp()
{
    // The clock stands at a fixed time, so tests can measure waits by how far a run moves it.
    设置时钟(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    ASSERT_TRUE(临时目录.isValid());
    ASSERT_TRUE(输入.可用()) << "no X display with XTest";
    设置存放文件(临时目录.filePath(QStringLiteral("settings.ini")));
    // Only prepares the variables and the report. Nothing is started here, which leaves the start
    // to 开测试窗口 or the engine.
    窗口 = std::make_unique<测试窗口>(临时目录.filePath(QStringLiteral("report.txt")), QStringLiteral("税控测试窗口"));
}

void X11测试::TearDown()
{
    // SetUp may have stopped before it made the window, so the pointer can be null.
    if (窗口) 窗口->结束(输入);
    窗口.reset();
    qunsetenv("VELMORA_TEST_WINDOW_REPORT");
    qunsetenv("VELMORA_TEST_WINDOW_TITLE");
    设置存放文件({});
    设置时钟({});
}

void X11测试::开测试窗口(const QString& title)
{
    窗口 = std::make_unique<测试窗口>(临时目录.filePath(QStringLiteral("report.txt")), title);
    ASSERT_TRUE(窗口->启动(QStringLiteral(VELMORA_TEST_WINDOW)));
    ASSERT_TRUE(窗口->等到就绪()) << "the test window did not show";
    ASSERT_TRUE(QTest::qWaitFor([&] { return 输入.有窗口(title); }, 5000));
    // The window must be active before a test sends keys directly, since they go to whichever
    // window has the focus.
    ASSERT_TRUE(输入.激活窗口(title));
}

QString X11测试::允许的程序()
{
    const QString folder = 临时目录.filePath(QStringLiteral("税控软件"));
    QDir().mkpath(folder);
    const QString program = folder + QStringLiteral("/税控开票");
    // A second call in the same test keeps the copy already there and only writes the setting
    // again.
    if (!QFile::exists(program)) {
        EXPECT_TRUE(QFile::copy(QStringLiteral(VELMORA_TEST_WINDOW), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The setting holds two folders separated by a semicolon. The program lies in the second, so
    // the engine has to look past the first.
    SaveSetting(QStringLiteral("velmora"), QStringLiteral("税控"), QStringLiteral("允许目录"),
                临时目录.filePath(QStringLiteral("别处")) + ';' + folder);
    return program;
}

void X11测试::点进(const 测试窗口布局::控件位置& box)
{
    ASSERT_TRUE(输入.移动指针(box.中心().x(), box.中心().y()));
    ASSERT_TRUE(输入.单击());
    // Waiting for the focus line also proves that the window has handled the input sent before the
    // click.
    ASSERT_TRUE(窗口->等到({QStringLiteral("focus"), QString::fromUtf8(box.名称)})) << box.名称;
}

税控操作步骤 步(const char* type, const QString& x, const QString& y, const QString& keys, const QString& remark, bool login)
{
    return 税控操作步骤{login ? 登录阶段 : QString(), QString::fromUtf8(type), x, y, keys, remark, 0};
}

税控操作步骤 点击(const QPoint& p, bool login)
{
    return 步("鼠标单击", QString::number(p.x()), QString::number(p.y()), {}, {}, login);
}
