// The tax-control engine replaying scripts on the test window through the real X11 screen input,
// with a dialog of this process standing in for the running dialog.
#include "platform/Clock.h"
#include "platform/Tag.h"
#include "tests/screeninput/X11Fixture.h"

#include <QTest>

using namespace 测试窗口布局;

namespace {
// SetUp puts this title into 配置, so a run attaches to a window opened with 开测试窗口 and looks for a
// program to start only when there is none.
const QString 标题 = QStringLiteral("税控测试窗口");

QStringList 文本行(const char* box, const QString& text) { return {"text", QString::fromUtf8(box), 报告转义(text)}; }
QString 数(int v) { return QString::number(v); }
}  // namespace

class TaxControlEngineTest : public X11测试 {
protected:
    void SetUp() override
    {
        X11测试::SetUp();
        配置.启动后名称 = 标题;
        配置.UserNum = QStringLiteral("op01");
        // TC1 has the item number 101 and stands in row 1. TC2 has 205 and row 4. The numbers are
        // typed by 按经营项目编号, the rows are clicked by 按经营项目位置.
        配置.项目对照 = {{"TC1", "月租", "101", "停车费", 1}, {"TC2", "管理费", "205", "管理费", 4}};
    }

    // The script run as the print script, or as the refund script with the refund read-back.
    税控运行结果 运行(const QList<税控操作步骤>& script, 读回方式 way = 读回方式::打印)
    {
        // The read-back way decides both which step list is filled and which dialog the engine
        // runs for, so the two can't disagree.
        const bool print = way == 读回方式::打印;
        (print ? 配置.打印步骤 : 配置.退票步骤) = script;
        // The engine is made anew for each run, after the script is stored, so what a test changes
        // in 配置 between two runs takes effect.
        税控引擎 engine(配置, 输入, 对话框.借出(way));
        return engine.运行(print ? 税控对话框::打印 : 税控对话框::退票);
    }

    税控配置 配置;
    替身对话框 对话框;
};

TEST_F(TaxControlEngineTest, AttachedTheHeadLoginStepsAreSkippedAndALaterLoginStepRuns)
{
    开测试窗口();
    对话框.字段.insert(QStringLiteral("输入付款人"), QStringLiteral("张三"));
    // The script has login steps at its head and again after a main step. Only those at the head
    // belong to starting the program and are skipped. The later pair must still type xyz.
    const auto result = 运行({
        登录步("鼠标单击", 数(用户名.中心().x()), 数(用户名.中心().y())),
        登录步("键盘操作", {}, {}, {}, QStringLiteral("输入用户名")),
        点击(付款人.中心()),
        步("键盘操作", {}, {}, {}, QStringLiteral("输入付款人")),
        登录步("鼠标单击", 数(备注.中心().x()), 数(备注.中心().y())),
        登录步("键盘操作", {}, {}, QStringLiteral("xyz")),
    });
    EXPECT_EQ(result.结果, 税控运行结果::完成) << result.消息.toStdString();
    EXPECT_TRUE(窗口->等到(文本行("付款人", "张三")));
    EXPECT_TRUE(窗口->等到(文本行("备注", "xyz")));
    EXPECT_FALSE(窗口->有文本("用户名"));
    EXPECT_EQ(窗口->启动次数(), 1) << "attached, nothing started";
    EXPECT_TRUE(QTest::qWaitFor([&] { return 对话框.窗体.isActiveWindow(); }, 5000)) << "the dialog is activated at the end";
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(TaxControlEngineTest, ClicksLandAtTheirPointAFractionGoingToTheEvenPixel)
{
    开测试窗口();
    // Clearing the lowest bit makes x even, so that both directions of the rounding can be
    // foretold. With a centre at 101, x is 100: 100.5 stays at 100, and 101.5 goes up to 102.
    const int x = 用户名.中心().x() & ~1, y = 用户名.中心().y(), y2 = 密码.中心().y();
    // The double click lies 7 pixels further on, so its line can't be mistaken for the first
    // click. Its Y has blanks around it, which the engine must accept.
    const auto result = 运行({
        步("鼠标单击", QStringLiteral("%1.5").arg(x), 数(y)),       // even: stays
        步("鼠标单击", QStringLiteral("%1.5").arg(x + 1), 数(y2)),  // odd: up
        步("鼠标双击", 数(x + 7), QStringLiteral(" %1 ").arg(y)),
    });
    EXPECT_EQ(result.结果, 税控运行结果::完成) << result.消息.toStdString();
    EXPECT_TRUE(窗口->等到({"click", "用户名", 数(x), 数(y)}));
    EXPECT_TRUE(窗口->等到({"click", "密码", 数(x + 2), 数(y2)}));
    EXPECT_TRUE(窗口->等到({"doubleclick", "用户名", 数(x + 7), 数(y)}));
}

TEST_F(TaxControlEngineTest, ADelayStepWaitsItsTicksAHalfGoingToTheEvenCount)
{
    开测试窗口();
    // A tick of a second moves the fixed clock on by as much.
    对话框.计时.Timer1.setInterval(1000);
    // Attaching waits 3 ticks and the end of a run 4.
    for (const auto& [x, waited] : {std::pair{"3", 3}, {"2.5", 2}, {"3.5", 4}, {"", 0}, {"0", 0}, {"-2", 0}}) {
        const QDateTime before = 现在();
        const auto result = 运行({步("延时", QString::fromUtf8(x))});
        EXPECT_EQ(result.结果, 税控运行结果::完成) << x;
        EXPECT_EQ(before.secsTo(现在()), 3 + waited + 4) << x;
    }
}

TEST_F(TaxControlEngineTest, AStepWhoseNumberDoesNotReadFailsTheRunThereAndSendsNothingFurther)
{
    开测试窗口();
    对话框.项目代码[0] = QStringLiteral("TC2");
    // Each text must be refused as a whole: a unit behind the digits, a comma, an exponent or a
    // number out of range fails the step instead of being read up to the first odd character.
    const struct {
        税控操作步骤 step;
        const char* why;
    } cases[] = {
        {步("键盘操作", {}, {}, QStringLiteral("{TAB 2000000000}")), "KeyString 无法识别或送出：重复次数超过 1000"},
        {步("键盘操作", {}, {}, QString(20'000, u'(') + u'a' + QString(20'000, u')')), "KeyString 无法识别或送出：括号嵌套超过 32 层"},
        {步("鼠标单击", QStringLiteral("12a"), QStringLiteral("30")), "X 不是数字（12a）"},
        {步("鼠标单击", QStringLiteral("30"), QString()), "Y 不是数字（）"},
        {步("鼠标双击", QStringLiteral("1,5"), QStringLiteral("30")), "X 不是数字（1,5）"},
        {步("鼠标移动", QStringLiteral("左40")), "X 不是数字（左40）"},
        {步("鼠标选中", QStringLiteral("1e3")), "X 不是数字（1e3）"},
        {步("延时", QStringLiteral("3s")), "X 不是数字（3s）"},
        {步("延时", QStringLiteral("40000")), "X 不是数字（40000）"},
        {步("键盘操作", QStringLiteral("18px"), {}, {}, QStringLiteral("按经营项目位置1")), "X 不是数字（18px）"},
        {步("键盘操作", {}, {}, QStringLiteral("{ENTER")), "KeyString 无法识别或送出"},
    };
    for (const auto& c : cases) {
        消息.消息列表.clear();
        税控操作步骤 failing = c.step;
        // The ID goes into the message beside the step's place, so a maintainer of the table can
        // find the row.
        failing.ID = 77;
        // The click gives the 文本 box the focus. If the run went on after the failing step, abc
        // would land there.
        const auto result = 运行({点击(文本.中心()), failing, 步("键盘操作", {}, {}, QStringLiteral("abc"))});
        EXPECT_EQ(result.结果, 税控运行结果::失败) << c.why;
        // 步骤 counts from 0 while the message counts from 1, so index 1 is reported as 第2步.
        EXPECT_EQ(result.步骤, 1) << c.why;
        const QString expected = QStringLiteral("税控脚本第2步（ID=77，%1）：%2").arg(failing.Operate_type, QString::fromUtf8(c.why));
        EXPECT_EQ(result.消息, expected);
        EXPECT_EQ(消息.文本(), QStringList{expected});
    }
    // Keys arrive in order, so z serves as an end mark. Anything sent earlier would stand before
    // it, as in abcz, and the check for the bare z would fail.
    ASSERT_TRUE(输入.键入文本(QStringLiteral("z")));
    ASSERT_TRUE(窗口->等到(文本行("文本", "z")));
    EXPECT_EQ(窗口->文本("文本"), QStringLiteral("z")) << "no step after a failing one sent anything";
    EXPECT_EQ(窗口->新行().size(), 0);
}

TEST_F(TaxControlEngineTest, MovesAndDragsGoByTheDistanceFromThePointer)
{
    开测试窗口();
    // A known starting point makes the distance checkable: -40 from 900 gives 860, and the missing
    // Y leaves the height at 600.
    ASSERT_TRUE(输入.移动指针(900, 600));
    auto result = 运行({步("鼠标移动", QStringLiteral("-40"))});
    EXPECT_EQ(result.结果, 税控运行结果::完成) << result.消息.toStdString();
    EXPECT_EQ(输入.指针位置(), QPoint(860, 600));

    // The click puts the pointer at the left end of the number, and the drag of 200 pixels starts
    // from there, so it covers the whole number.
    result = 运行({点击(号码.左端()), 步("鼠标选中", QStringLiteral("200"))});
    EXPECT_EQ(result.结果, 税控运行结果::完成) << result.消息.toStdString();
    EXPECT_TRUE(窗口->等到({"selection", "号码", "00001234"}));
    EXPECT_EQ(输入.指针位置(), 号码.左端() + QPoint(200, 0));
}

TEST_F(TaxControlEngineTest, ItemWordsTypeTheItemNumberOrClickTheItemsRow)
{
    开测试窗口();
    对话框.项目代码 = {QStringLiteral("TC1"), QStringLiteral("TC2"), QStringLiteral("TC9")};
    // The middle of the first row, counted from the list's top edge plus 2 pixels.
    const QPoint firstRow(列表.中心().x(), 列表.屏幕().top() + 2 + 行高 / 2);
    // The position word moves from where the pointer is, so the click on the first row has to come
    // just before it. Its X holds the height of one row.
    const auto result = 运行({
        点击(项目编号.中心()),
        步("键盘操作", {}, {}, {}, QStringLiteral("按经营项目编号1")),
        步("键盘操作", {}, {}, {}, QStringLiteral("按经营项目编号3")),  // TC9 is not mapped: nothing
        点击(firstRow),
        步("键盘操作", 数(行高), {}, {}, QStringLiteral("按经营项目位置2")),
    });
    EXPECT_EQ(result.结果, 税控运行结果::完成) << result.消息.toStdString();
    EXPECT_TRUE(窗口->等到(文本行("项目编号", "101")));
    // Typing the item number also presses Enter in the box. The waits follow the order of the
    // script because each one searches only behind the line found before.
    EXPECT_TRUE(窗口->等到({"enter", "项目编号"}));
    EXPECT_TRUE(窗口->等到({"current", "0"}));
    // XM_Xu 4: three rows of 18 pixels further down.
    EXPECT_TRUE(窗口->等到({"click", "列表", 数(firstRow.x()), 数(firstRow.y() + 54)}));
    EXPECT_TRUE(窗口->等到({"current", "3"}));
    EXPECT_EQ(窗口->文本("项目编号"), QStringLiteral("101"));
}

TEST_F(TaxControlEngineTest, TheReadBackSelectsTheEqualNumber)
{
    开测试窗口();
    const auto result = 运行({点击(号码.中心()), 步("键盘操作", {}, {}, QStringLiteral("^a")), 步("获取发票编号")});
    EXPECT_EQ(result.结果, 税控运行结果::完成) << result.消息.toStdString();
    // The list starts on index 0 with the data 501. The number read is the second entry, whose
    // data is 502.
    EXPECT_EQ(对话框.Combo1->currentIndex(), 1);
    EXPECT_EQ(对话框.Combo1->currentData().toInt(), 502);
    EXPECT_EQ(tag(对话框.Combo1), QStringLiteral("00001234"));
    EXPECT_TRUE(消息.消息列表.isEmpty());
    EXPECT_FALSE(对话框.错误标签->isVisibleTo(&对话框.窗体));
}

TEST_F(TaxControlEngineTest, AnEmptyOrUnequalReadBackStopsThePrintRunWithItsMessage)
{
    开测试窗口();
    // The user name box gives nothing to copy, so the choice stays at 0. The 多行 box gives the
    // number with a line break behind it, which equals no entry, so the choice is cleared to -1.
    const struct {
        控件位置 box;
        const char* tag;
        const char* message;
        bool closeEnabled;
    } cases[] = {
        {用户名, "", "未能获取税控机上的发票号码，请重新按[打印发票]按钮", false},
        {多行, "00001234\n", "税控机上的发票号码与数据库内发票号码不匹配！\r\n可能选择票据簿有无，请重新选择票据簿", true},
    };
    for (const auto& c : cases) {
        消息.消息列表.clear();
        // The run of the previous case leaves the label shown and the buttons enabled, so the
        // start state is set again. Otherwise the checks below could pass on old values.
        对话框.错误标签->hide();
        对话框.Command1->setEnabled(false);
        对话框.Command2->setEnabled(false);
        对话框.Combo1->setCurrentIndex(0);
        const auto result = 运行({点击(c.box.中心()), 步("键盘操作", {}, {}, QStringLiteral("^a")), 步("获取发票编号"),
                                  步("键盘操作", {}, {}, QStringLiteral("never"))});
        EXPECT_EQ(result.结果, 税控运行结果::停止);
        EXPECT_EQ(消息.文本(), QStringList{QString::fromUtf8(c.message)});
        ASSERT_EQ(消息.消息列表.size(), 1);
        EXPECT_EQ(消息.消息列表[0].按钮, vbOKOnly);
        EXPECT_EQ(消息.消息列表[0].图标, 0);
        EXPECT_EQ(消息.消息列表[0].标题, QString());
        // The text read is kept in the tag unchanged, with its line break, even where no entry
        // matches.
        EXPECT_EQ(tag(对话框.Combo1), QString::fromUtf8(c.tag));
        EXPECT_EQ(对话框.Combo1->currentIndex(), c.closeEnabled ? -1 : 0);
        // isVisibleTo asks whether the label itself was shown, whatever the state of the window
        // around it.
        EXPECT_TRUE(对话框.错误标签->isVisibleTo(&对话框.窗体));
        EXPECT_TRUE(对话框.Command1->isEnabled());
        EXPECT_EQ(对话框.Command2->isEnabled(), c.closeEnabled);
    }
    EXPECT_FALSE(窗口->有文本("用户名")) << "nothing is typed after the read-back stopped";
}

TEST_F(TaxControlEngineTest, TheRefundReadBackGoesOnWithoutChoosingAnUnequalNumber)
{
    开测试窗口();
    // The same text with a line break that stops the print run. In the refund run it only clears
    // the choice, without a message, and the steps behind it still type ok.
    const auto result = 运行({点击(多行.中心()), 步("键盘操作", {}, {}, QStringLiteral("^a")), 步("获取发票编号"),
                              点击(付款人.中心()), 步("键盘操作", {}, {}, QStringLiteral("ok"))},
                             读回方式::退票);
    EXPECT_EQ(result.结果, 税控运行结果::完成) << result.消息.toStdString();
    EXPECT_EQ(对话框.Combo1->currentIndex(), -1);
    EXPECT_TRUE(窗口->等到(文本行("付款人", "ok")));
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(TaxControlEngineTest, ATitleOneCharacterOffIsNotFoundAndAProgramOutsideTheFoldersIsNotStarted)
{
    开测试窗口();
    // Called for the allowed folder it sets. The program path it returns is not used here.
    允许的程序();
    // The last character is a lookalike of the one in the window's title, so a loose comparison of
    // titles would be caught.
    配置.启动后名称 = QStringLiteral("税控测试窗囗");
    // The path begins with the allowed folder but leads out of it through the two dots. It must be
    // judged by where it ends.
    const QString outside = 临时目录.filePath(QStringLiteral("税控软件/../别的/税控开票"));
    QDir().mkpath(临时目录.filePath(QStringLiteral("别的")));
    // A real program lies at that place, so the refusal can't be put down to a missing file.
    QFile::copy(QStringLiteral(VELMORA_TEST_WINDOW), 临时目录.filePath(QStringLiteral("别的/税控开票")));
    // A full path outside the folders, the one with dots, a relative path and an empty one must
    // end alike, with the message and without a start.
    for (const QString& path : {QStringLiteral(VELMORA_TEST_WINDOW), outside, QStringLiteral("税控软件/税控开票"), QString()}) {
        消息.消息列表.clear();
        配置.软件名称 = path;
        const auto result = 运行({步("键盘操作", {}, {}, QStringLiteral("abc"))});
        EXPECT_EQ(result.结果, 税控运行结果::停止) << path.toStdString();
        EXPECT_EQ(消息.文本(), QStringList{"未找到税控软件，请确认是否安装了税控发票打印软件"}) << path.toStdString();
    }
    // A start returns only once the started window is ready, so a second one would be counted already.
    EXPECT_EQ(窗口->启动次数(), 1) << "nothing was started";
    EXPECT_FALSE(窗口->有文本("文本"));
}

TEST_F(TaxControlEngineTest, StartsTheProgramFromAnAllowedFolderAndLogsIn)
{
    // No window is open yet, so the run has to start the program and therefore keeps its login
    // steps. The title and report file reach the program through the variables set in SetUp.
    配置.软件名称 = 允许的程序();
    对话框.计时.Timer1.setInterval(100);
    // The opening delay is 30 ticks of 100 ms, about 3 seconds. 配置 has no password, so the Enter
    // step reaches an empty password box.
    const auto result = 运行({
        登录步("延时", QStringLiteral("30")),  // the program shows
        登录步("鼠标单击", 数(用户名.中心().x()), 数(用户名.中心().y())),
        登录步("键盘操作", {}, {}, {}, QStringLiteral("输入用户名")),
        登录步("鼠标单击", 数(密码.中心().x()), 数(密码.中心().y())),
        登录步("键盘操作", {}, {}, {}, QStringLiteral("输入密码")),  // no password: nothing
        登录步("键盘操作", {}, {}, QStringLiteral("{ENTER}")),
        点击(付款人.中心()),
        步("键盘操作", {}, {}, QStringLiteral("ok")),
    });
    EXPECT_EQ(result.结果, 税控运行结果::完成) << result.消息.toStdString();
    EXPECT_EQ(窗口->启动次数(), 1);
    EXPECT_TRUE(窗口->等到(文本行("用户名", "op01")));
    EXPECT_TRUE(窗口->等到({"enter", "密码"}));
    EXPECT_TRUE(窗口->等到(文本行("付款人", "ok")));
    EXPECT_FALSE(窗口->有文本("密码"));
}

TEST_F(TaxControlEngineTest, ALoginStageWithoutAMainStepEndsTheRunInsteadOfReplayingIt)
{
    配置.软件名称 = 允许的程序();
    对话框.计时.Timer1.setInterval(100);
    // With login steps alone there is no main step to go on to. Starting over at the head would
    // type the name again and leave op01op01.
    const auto result = 运行({
        登录步("延时", QStringLiteral("30")),
        登录步("鼠标单击", 数(用户名.中心().x()), 数(用户名.中心().y())),
        登录步("键盘操作", {}, {}, {}, QStringLiteral("输入用户名")),
    });
    EXPECT_EQ(result.结果, 税控运行结果::完成) << result.消息.toStdString();
    EXPECT_TRUE(窗口->等到(文本行("用户名", "op01")));
    // The window takes its events in order: once it has the focus click, any replayed typing has arrived.
    点进(付款人);
    EXPECT_EQ(窗口->文本("用户名"), QStringLiteral("op01")) << "the login steps ran once";
}

TEST_F(TaxControlEngineTest, APrintScriptReplaysOnTheStartedProgram)
{
    配置.软件名称 = 允许的程序();
    配置.UserNum = QStringLiteral("收费员01");
    // Filled with signs that have a meaning in a key string. A field's value must be typed as
    // plain text, so these must arrive unchanged and press nothing.
    配置.Password = QStringLiteral("p^w+d%{F4}");
    对话框.计时.Timer1.setInterval(100);
    对话框.项目代码 = {QStringLiteral("TC2"), QString(), QString()};
    // The payer and remark hold key codes too. Read as keys, %{F4} would be Alt+F4 and could close
    // the window in the middle of the script.
    对话框.字段 = {{"输入付款人", "%{F4}张三"}, {"输入备注", "a+b{ENTER}"}, {"输入单价1", "150.00"}, {"输入数量1", "3"}, {"输入金额1", "450.00"}};
    const QPoint firstRow(列表.中心().x(), 列表.屏幕().top() + 2 + 行高 / 2);
    // Clicks a box and then types the value its word stands for.
    auto 填 = [](const 控件位置& box, const char* word) {
        return QList<税控操作步骤>{点击(box.中心()), 步("键盘操作", {}, {}, {}, QString::fromUtf8(word))};
    };
    // Goes through the whole path once: start, login with Tab and Enter, a read-back in the login
    // stage, the fields, the item row, and a last read-back behind a delay.
    QList<税控操作步骤> script{
        登录步("延时", QStringLiteral("30")),
        登录步("鼠标单击", 数(用户名.中心().x()), 数(用户名.中心().y())),
        登录步("键盘操作", {}, {}, {}, QStringLiteral("输入用户名")),
        登录步("键盘操作", {}, {}, QStringLiteral("{TAB}")),
        登录步("键盘操作", {}, {}, {}, QStringLiteral("输入密码")),
        登录步("键盘操作", {}, {}, QStringLiteral("~")),
        登录步("鼠标单击", 数(号码.左端().x()), 数(号码.左端().y())),
        登录步("获取发票编号"),  // drags over the number and copies it
    };
    script += 填(付款人, "输入付款人");
    script += 填(项目编号, "按经营项目编号1");
    script += QList<税控操作步骤>{点击(firstRow), 步("键盘操作", 数(行高), {}, {}, QStringLiteral("按经营项目位置1"))};
    script += 填(单价, "输入单价1");
    script += 填(数量, "输入数量1");
    script += 填(金额, "输入金额1");
    script += 填(备注, "输入备注");
    script += QList<税控操作步骤>{步("延时", QStringLiteral("2")), 点击(号码.中心()), 步("键盘操作", {}, {}, QStringLiteral("^a")),
                                  步("获取发票编号")};

    // Starts on 00001235, so ending on 00001234 takes a choice made during the run.
    对话框.Combo1->setCurrentIndex(2);
    const auto result = 运行(script);
    EXPECT_EQ(result.结果, 税控运行结果::完成) << result.消息.toStdString();
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    EXPECT_EQ(窗口->文本("用户名"), QStringLiteral("收费员01"));
    EXPECT_EQ(窗口->文本("密码"), QStringLiteral("p^w+d%{F4}"));
    EXPECT_EQ(窗口->文本("付款人"), QStringLiteral("%{F4}张三"));
    EXPECT_EQ(窗口->文本("项目编号"), QStringLiteral("205"));
    EXPECT_EQ(窗口->文本("单价"), QStringLiteral("150.00"));
    EXPECT_EQ(窗口->文本("数量"), QStringLiteral("3"));
    EXPECT_EQ(窗口->文本("金额"), QStringLiteral("450.00"));
    EXPECT_EQ(窗口->文本("备注"), QStringLiteral("a+b{ENTER}"));
    // These lines are looked up in the whole report, whatever their order. The 3 is the row of
    // TC2, whose place 4 is counted from 0 there.
    for (const char* line : {"enter\t密码", "enter\t项目编号", "current\t3", "selection\t号码\t00001234"})
        EXPECT_TRUE(窗口->全部行().contains(QString::fromUtf8(line).split('\t'))) << line;
    EXPECT_EQ(对话框.Combo1->currentText(), QStringLiteral("00001234"));
    EXPECT_EQ(对话框.Combo1->currentData().toInt(), 502);
    EXPECT_TRUE(QTest::qWaitFor([&] { return 对话框.窗体.isActiveWindow(); }, 5000));
}
