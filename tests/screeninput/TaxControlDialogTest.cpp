// The print dialog's and the refund dialog's runs on the test window through the real X11
// screen input, on a database of D01's books and program row.
#include "settlement/frm税控发票打印.h"
#include "settlement/frm税控发票退票处理.h"
#include "tests/screeninput/X11Fixture.h"
#include "tests/settlement/TaxControlFixture.h"
#include "tests/support/UserActions.h"

#include <QTest>
#include <QTimer>

using namespace 测试窗口布局;

namespace {
// The same title is given to the test window and written to [启动后名称] in SetUp. That match is what
// lets a run attach to the window already open.
const QString 标题 = QStringLiteral("税控测试窗口");
const QString 打印问题 = QStringLiteral("税控发票是否正确打印了？");
const QString 退票问题 = QStringLiteral("退票过程是否正确？");

// The report holds its texts escaped, so the expected text goes through 报告转义 before the fields are
// compared.
QStringList 文本行(const char* box, const QString& text) { return {"text", QString::fromUtf8(box), 报告转义(text)}; }

// A step row of a script table: its stage, kind, X, Y, KeyString and Remark.
struct 脚本行 {
    // A null stage, keys or remark reaches the table as NULL through 可空, which is how a row
    // outside the login stage is written.
    const char* stage;
    const char* type;
    QString x, y;
    const char* keys;
    const char* remark;
};
脚本行 点(const 控件位置& box)
{
    // The script holds its coordinates as text, so the centre of the box is written out as two
    // decimal strings.
    return {nullptr, "鼠标单击", QString::number(box.中心().x()), QString::number(box.中心().y()), nullptr, nullptr};
}
脚本行 键(const char* keys) { return {nullptr, "键盘操作", {}, {}, keys, nullptr}; }
脚本行 填(const char* remark) { return {nullptr, "键盘操作", {}, {}, nullptr, remark}; }
脚本行 读回() { return {nullptr, "获取发票编号", {}, {}, nullptr, nullptr}; }
// Only a null pointer becomes 空值. An empty string is kept as an empty string, so a row can hold
// either.
QVariant 可空(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : 空值; }

// What a window manager sends when the close box of a window is clicked.
void 请求关闭(WId window);

// Counts the close events a window gets.
struct 关闭计数 : QObject {
    int 次数 = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Returning false passes the event on to the dialog. Returning true would swallow it here,
        // and the dialog's own answer to the request would never be tested.
        if (e->type() == QEvent::Close) ++次数;
        return false;
    }
};
}  // namespace

// SK-C, issued to D01, holds the free numbers 00001232 to 00001234; the test window shows 00001234.
class TaxControlDialogTest : public 税控测试 {
protected:
    void SetUp() override
    {
        税控测试::SetUp();
        ASSERT_TRUE(输入.可用()) << "no X display with XTest";
        执行("INSERT INTO [票据入库单] ([入库单编号], [票据类型编号], [税控]) VALUES ('SK-C', '02', 1)");
        执行("INSERT INTO [票据领用清单] ([领用记录编号], [入库单编号]) VALUES (1, 'SK-C')");
        执行("INSERT INTO [票据] ([ID], [入库单编号], [票据编号]) VALUES (31, 'SK-C', '00001232'), (32, 'SK-C', '00001233'), "
             "(33, 'SK-C', '00001234')");
        // No program can be started from this path, so a run gets somewhere only by attaching to
        // the window that SetUp opens below.
        税控机id = 税控机(QStringLiteral("/nowhere/税控开票"));
        执行("UPDATE [票据税控机] SET [启动后名称] = ?", {标题});
        // Both step tables are emptied so that a run replays just the rows its test writes with
        // 脚本.
        执行("DELETE FROM [SKStep]");
        执行("DELETE FROM [SKTPStep]");
        执行("UPDATE [SKOperator] SET [UserNum] = 'kp01'");
        // Only TC03 is mapped here, to the number 303. TC99, the other code the print dialog is
        // filled with, stays without an entry.
        执行("INSERT INTO [SKSfxm] ([税控ID], [项目编号], [项目名称], [XM_Num], [XM_Name], [XM_Xu]) VALUES (?, 'TC03', '管理费', '303', '管理', 3)",
             {税控机id});
        // The short tick makes the waits of a run brief. The timer belongs to state that outlives
        // the fixture, so TearDown puts 250 back.
        税控打印对话框状态().计时.Timer1.setInterval(50);
        窗口 = std::make_unique<测试窗口>(临时目录.filePath(QStringLiteral("report.txt")), 标题);
        ASSERT_TRUE(窗口->启动(QStringLiteral(VELMORA_TEST_WINDOW)));
        ASSERT_TRUE(窗口->等到就绪()) << "the test window did not show";
        // The ready line comes from the program and the title from the X server, so both are
        // awaited before a test looks for the window by its title.
        ASSERT_TRUE(QTest::qWaitFor([&] { return 输入.有窗口(标题); }, 5000));
    }
    void TearDown() override
    {
        // The dialogs hold a pointer to 输入, a member of this fixture, so they are closed before
        // the fixture goes away.
        if (窗体已加载<frm税控发票打印>()) 窗体<frm税控发票打印>().close();
        if (窗体已加载<frm税控发票退票处理>()) 窗体<frm税控发票退票处理>().close();
        税控打印对话框状态().计时.Timer1.setInterval(250);
        if (窗口) 窗口->结束(输入);
        窗口.reset();
        qunsetenv("VELMORA_TEST_WINDOW_REPORT");
        qunsetenv("VELMORA_TEST_WINDOW_TITLE");
        税控测试::TearDown();
    }

    void 脚本(const char* table, const QList<脚本行>& rows)
    {
        // Steps are numbered from 1 in list order, across both stages, so the rows replay in the
        // order the test lists them.
        int order = 0;
        for (const 脚本行& r : rows)
            执行(QStringLiteral("INSERT INTO [%1] ([SK_ID], [Stage], [Operate_step], [Operate_type], [X], [Y], [KeyString], [Remark]) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(QString::fromUtf8(table)),
                 {税控机id, 可空(r.stage), ++order, QString::fromUtf8(r.type), 可空文本(r.x), 可空文本(r.y), 可空(r.keys), 可空(r.remark)});
    }

    // The print dialog filled with a payer and two lines (TC03 mapped, TC99 not), book 簿 picked.
    frm税控发票打印& 打印对话框(int 簿)
    {
        frm税控发票打印& d = 窗体<frm税控发票打印>();
        d.填写({QStringLiteral("张三"),
                {{QStringLiteral("管理费"), QStringLiteral("TC99"), 金额::元(50), 1, 金额::元(50)},
                 {QStringLiteral("月租"), QStringLiteral("TC03"), 金额::元(150), 3, 金额::元(450)}},
                QStringLiteral("备注"), 金额::元(500)});
        d.setWindowState(Qt::WindowNoState);
        d.setGeometry(500, 300, 700, 600);
        d.设置屏幕输入(&输入);
        结果.reset();
        // The result is copied at the moment the dialog finishes, because after a Yes the dialog
        // is no longer loaded when the test looks. 结果 stays empty as long as the dialog is open.
        QObject::connect(&d, &QDialog::finished, [this, &d] { 结果 = d.开票结果; });
        d.show();
        // A negative 簿 leaves the book as the dialog itself chose it.
        if (簿 >= 0) 选择(d.Combo2, 簿);
        return d;
    }

    // The refund dialog for 00001232 of SK-C, its negative book 簿 picked.
    frm税控发票退票处理& 退票对话框(int 簿)
    {
        frm税控发票退票处理& d = 窗体<frm税控发票退票处理>();
        // 31 is the [ID] SetUp gave to 00001232, so the refund refers to a real row of SK-C.
        d.预填({QStringLiteral("票据打印"), QStringLiteral("00001232"), QStringLiteral("SK-C"), QStringLiteral("打印内容有误"), 31,
                *金额::解析(QStringLiteral("500.00"))});
        d.设置屏幕输入(&输入);
        d.Timer1->setInterval(50);
        d.move(700, 300);
        d.show();
        选择(d.Combo1, 簿);
        return d;
    }

    // Clicks into the number box, marks its whole content with Ctrl+A and reads it back. The test
    // window shows 00001234 there.
    QList<脚本行> 读号码() { return {点(号码), 键("^a"), 读回()}; }

    测试屏幕输入 输入;
    std::unique_ptr<测试窗口> 窗口;
    qint64 税控机id = 0;
    std::optional<税控开票结果> 结果;  // what the print dialog held when it closed
};

TEST_F(TaxControlDialogTest, AttachedTheLoginStepsAreSkippedAndYesHandsBackTheThirdFreeNumber)
{
    // The first two rows are login steps and must be left out, since the window is already open.
    // 输入单价2 asks for the price of the second line, so 150 is expected and not the 50 of the first.
    脚本("SKStep", QList<脚本行>{{"登录阶段", "鼠标单击", QString::number(用户名.中心().x()), QString::number(用户名.中心().y()), nullptr,
                                 nullptr},
                                {"登录阶段", "键盘操作", {}, {}, nullptr, "输入用户名"},
                                点(付款人), 填("输入付款人"), 点(单价), 填("输入单价2")} +
                       读号码());
    frm税控发票打印& d = 打印对话框(2);
    ASSERT_EQ(d.选中票据簿()->入库单编号, QStringLiteral("SK-C"));
    // The dialog starts on the lowest free number. The run must move it to 00001234, so the 33 in
    // the result can only come from the read-back.
    ASSERT_EQ(d.Combo1->currentText(), QStringLiteral("00001232"));

    // The run takes place inside this click, so its question has been answered and the dialog has
    // finished when the click returns.
    点击(d.Command1);
    EXPECT_EQ(消息.文本(), QStringList{打印问题}) << 消息.文本().join('\n').toStdString();
    ASSERT_TRUE(结果);
    EXPECT_EQ(*结果, (税控开票结果{QStringLiteral("SK-C"), QStringLiteral("00001234"), 33}));
    EXPECT_FALSE(窗体已加载<frm税控发票打印>()) << "the dialog closed";
    EXPECT_EQ(窗口->文本("付款人"), QStringLiteral("张三"));
    EXPECT_EQ(窗口->文本("单价"), QStringLiteral("150"));
    EXPECT_FALSE(窗口->有文本("用户名")) << "the program was running: no login";
    EXPECT_EQ(窗口->启动次数(), 1);
}

TEST_F(TaxControlDialogTest, NoSetsTheFailureFlagShowsThePanelAndHandsNothingBack)
{
    脚本("SKStep", 读号码());
    frm税控发票打印& d = 打印对话框(2);
    // The answer is set before the click because the question comes up during the run.
    消息.应答 = {vbNo};
    点击(d.Command1);
    EXPECT_EQ(提问(), QStringList{打印问题});
    // After a No the dialog stays loaded with both buttons disabled, and the result is empty
    // although the number itself was read back and chosen.
    EXPECT_TRUE(d.打印失败);
    EXPECT_TRUE(d.Picture2->isVisible());
    EXPECT_FALSE(d.Command1->isEnabled());
    EXPECT_FALSE(d.Command2->isEnabled());
    EXPECT_FALSE(d.开票结果);
    EXPECT_TRUE(窗体已加载<frm税控发票打印>());
    EXPECT_EQ(d.Label1[1]->text(), QStringLiteral("00001234")) << "机打号码 follows the number read back";
}

TEST_F(TaxControlDialogTest, AnEmptyOrUnmatchedReadBackStopsWithItsMessageAndNoQuestion)
{
    // The user name box is empty, so nothing is read back from it. In the second case 00001234 is
    // read, but book 0 does not hold that number. The close button comes back only in the second
    // case.
    const struct {
        控件位置 box;
        int book;
        const char* message;
        bool closeEnabled;
    } cases[] = {
        {用户名, 2, "未能获取税控机上的发票号码，请重新按[打印发票]按钮", false},
        {号码, 0, "税控机上的发票号码与数据库内发票号码不匹配！\r\n可能选择票据簿有无，请重新选择票据簿", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        执行("DELETE FROM [SKStep]");
        // The two steps after the read-back would type into the remark box. The check after the
        // loop finds no text there, which shows that the run ended at the read-back.
        脚本("SKStep", {点(c.box), 键("^a"), 读回(), 点(备注), 键("never")});
        消息.消息列表.clear();
        frm税控发票打印& d = 打印对话框(c.book);
        点击(d.Command1);
        EXPECT_EQ(消息.文本(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(d.Label2[24]->isVisible());
        EXPECT_TRUE(d.Command1->isEnabled());
        EXPECT_EQ(d.Command2->isEnabled(), c.closeEnabled);
        EXPECT_FALSE(d.开票结果);
        // The dialog is closed within the loop so that the next case fills and shows it anew with
        // its buttons and labels reset.
        d.close();
    }
    EXPECT_FALSE(窗口->有文本("备注"));
}

TEST_F(TaxControlDialogTest, AMissingProgramOrAFailedStepGivesBothButtonsBack)
{
    // Neither case reaches a question. In the second, the first click is good and the step with
    // 12a is the one named by the (2) in the message, counted from 1.
    const struct {
        const char* why;
        bool open;
        QList<脚本行> script;
        const char* message;
    } cases[] = {
        {"program missing", false, {点(付款人)}, "未找到税控软件，请确认是否安装了税控发票打印软件"},
        {"bad step", true, {点(付款人), {nullptr, "鼠标单击", QStringLiteral("12a"), QStringLiteral("30"), nullptr, nullptr}, 键("x")},
         "出现错误(2) X 不是数字（12a）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        执行("DELETE FROM [SKStep]");
        脚本("SKStep", c.script);
        // With no window of this title the run cannot attach, and the program path from SetUp
        // leads nowhere, so it can't start one either.
        if (!c.open) 执行("UPDATE [票据税控机] SET [启动后名称] = '没有这个窗口'");
        消息.消息列表.clear();
        frm税控发票打印& d = 打印对话框(2);
        点击(d.Command1);
        EXPECT_EQ(消息.文本(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(d.Command1->isEnabled());
        EXPECT_TRUE(d.Command2->isEnabled());
        EXPECT_FALSE(d.Label2[24]->isVisible());
        d.close();
        // The next case attaches by title again, so the right title must be back before it runs.
        执行("UPDATE [票据税控机] SET [启动后名称] = ?", {标题});
    }
    EXPECT_FALSE(窗口->有文本("文本"));
}

TEST_F(TaxControlDialogTest, AnUnmappedItemTypesNothingAndYesWithoutANumberAsksForOne)
{
    // The script has no read-back, so nothing chooses a number by itself and the Yes at the end
    // finds an empty list.
    脚本("SKStep", {点(项目编号), 填("按经营项目编号1"), 填("按经营项目编号2"), 点(付款人), 填("输入付款人")});
    frm税控发票打印& d = 打印对话框(1);  // SK-B: no free number
    ASSERT_EQ(d.Combo1->count(), 0);
    点击(d.Command1);
    EXPECT_EQ(消息.文本(), (QStringList{打印问题, "请在“发票号码”中选择打印出的发票号码"}));
    // The keys are handled by another process, which may still be working when the run returns, so
    // the text is awaited before it is compared.
    EXPECT_TRUE(窗口->等到(文本行("项目编号", "303")));
    EXPECT_EQ(窗口->文本("项目编号"), QStringLiteral("303")) << "line 1 (TC99) has no map entry; line 2 (TC03) is 303";
    EXPECT_TRUE(窗口->等到(文本行("付款人", "张三")));
    EXPECT_FALSE(结果);
    EXPECT_TRUE(窗体已加载<frm税控发票打印>());
    EXPECT_TRUE(d.Command2->isEnabled());

    // Index 1 of SK-C is 00001233 with the ID 32. Choosing it puts the question a second time, and
    // the Yes to that one closes the dialog with this number.
    选择(d.Combo2, 2);  // the user finds the number in SK-C and picks it
    选择(d.Combo1, 1);
    ASSERT_TRUE(结果);
    EXPECT_EQ(*结果, (税控开票结果{QStringLiteral("SK-C"), QStringLiteral("00001233"), 32}));
    EXPECT_EQ(提问(), (QStringList{打印问题, 打印问题}));
}

TEST_F(TaxControlDialogTest, TheRefundRunOpensTheSecondStepOnYesAndRunsAgainOnNo)
{
    // The script runs twice on the same window. Without the Ctrl+A the second run would add to the
    // first one's text and leave 0000123200001232 in the box.
    脚本("SKTPStep", QList<脚本行>{点(付款人), 键("^a"), 填("输入原发票号码"), 点(备注), 填("输入付款人")} + 读号码());
    // No comes first: it leaves the run button enabled and the second step shut. Yes does the
    // opposite. The number read back is chosen either way.
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "Yes" : "No");
        消息.消息列表.clear();
        消息.应答 = {answer};
        frm税控发票退票处理& d = 退票对话框(2);
        点击(d.Command1);
        EXPECT_EQ(消息.文本(), QStringList{退票问题});
        EXPECT_EQ(d.Combo2->currentText(), QStringLiteral("00001234"));
        EXPECT_EQ(d.Combo2->currentData().toLongLong(), 33);
        EXPECT_EQ(d.Command1->isEnabled(), answer == vbNo);
        EXPECT_EQ(d.Frame2->isEnabled(), answer == vbYes);
        EXPECT_FALSE(d.Command3->isEnabled());
        d.close();
    }
    EXPECT_EQ(窗口->文本("付款人"), QStringLiteral("00001232"));
    EXPECT_FALSE(窗口->有文本("备注")) << "the refund types nothing for the payer";
}

TEST_F(TaxControlDialogTest, ARefundReadBackEqualToNoEntryChoosesNoneAndTheRunGoesOn)
{
    脚本("SKTPStep", 读号码() + QList<脚本行>{点(付款人), 键("ok")});
    frm税控发票退票处理& d = 退票对话框(0);  // SK-A: 00000101 and 00000103
    // An entry is chosen at the start, so the -1 after the run shows that the read-back cleared
    // the choice.
    ASSERT_EQ(d.Combo2->currentIndex(), 0);
    点击(d.Command1);
    EXPECT_TRUE(窗口->等到(文本行("付款人", "ok")));
    EXPECT_EQ(d.Combo2->currentIndex(), -1);
    EXPECT_EQ(消息.文本(), (QStringList{退票问题, "请选择负数发票号码"}));
    EXPECT_TRUE(d.Frame2->isEnabled());
    // Going on without a number must repeat the request and write nothing, which the count of rows
    // with a [作废原因] confirms.
    d.Command2_Click();
    EXPECT_EQ(消息.文本().last(), QStringLiteral("请选择负数发票号码"));
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [票据] WHERE [作废原因] IS NOT NULL").toInt(), 0);
}

// The close request the window system delivers during the run's last delay is refused: the run
// goes on to its question and hands back the number read back.
TEST_F(TaxControlDialogTest, TheWindowSystemsCloseRequestDuringARunIsRefused)
{
    // The delay follows the read-back and lasts 2 ticks of 50 ms, which leaves the run in its
    // event loop long enough for a close request to arrive.
    脚本("SKStep", 读号码() + QList<脚本行>{{nullptr, "延时", QStringLiteral("2"), {}, nullptr, nullptr}});
    frm税控发票打印& d = 打印对话框(2);
    保住到提问(&d, 打印问题);
    关闭计数 closes;
    d.installEventFilter(&closes);
    bool asked = false, openDuring = false;
    // Connected after the dialog is filled, so the first change to a valid index is the read-back
    // moving from 00001232 to 00001234. The exchange lets the request go out once only.
    QObject::connect(d.Combo1, &QComboBox::currentIndexChanged, &d, [&](int index) {
        // The number read back is chosen: the last delay comes next.
        if (index < 0 || std::exchange(asked, true)) return;
        // Runs from the event loop after the combo's signal has returned, and so inside the run's
        // delay instead of inside the read-back.
        QTimer::singleShot(0, [&] {
            请求关闭(d.winId());
            // Waiting handles events until the filter has counted the close. Only then is the
            // dialog looked at, so a request still on its way can't pass for a refused one.
            EXPECT_TRUE(QTest::qWaitFor([&] { return closes.次数 > 0; }, 5000)) << "no close request came";
            openDuring = d.isVisible() && 窗体已加载<frm税控发票打印>();
        });
    });
    点击(d.Command1);
    // openDuring starts as false, so this also fails if the request was never sent.
    EXPECT_TRUE(openDuring) << "the dialog closed under its run";
    EXPECT_EQ(提问(), QStringList{打印问题});
    ASSERT_TRUE(结果);
    EXPECT_EQ(*结果, (税控开票结果{QStringLiteral("SK-C"), QStringLiteral("00001234"), 33}));
}

// Xlib last: its macros would clash with the names above.
#include <X11/Xlib.h>

namespace {
// Sends the WM_DELETE_WINDOW message over a connection of its own. Without a display it returns
// silently, and the caller's wait for a close event then fails.
void 请求关闭(WId window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(window);
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // With format 32 Xlib takes the data as an array of long, so both values are stored in data.l.
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is this process. Closing the display afterwards flushes the request.
    XSendEvent(display, Window(window), False, NoEventMask, &e);
    XCloseDisplay(display);
}
}  // namespace
