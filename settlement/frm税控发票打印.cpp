/*
 * Shows a drawn invoice, replays the print script and turns the user's answer into an issued
 * invoice or a refund. A book picked in Combo2 loads its free numbers into Combo1; Command1 then
 * lends the controls to the engine and, after a completed run, asks whether the print was right.
 * Yes on a print run fills 开票结果 and closes the dialog once a number is known, while No opens the
 * panel Picture2, which leads to a refund, another run or both. 运行簿_ and 运行号码_ carry the last
 * run's book and number between these steps. 填写 has to follow Form_Load, which empties the remark.
 */
#include "settlement/frm税控发票打印.h"

#include "common/Capitals.h"
#include "common/DateText.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "platform/ScreenInput.h"
#include "settlement/TaxControlEngine.h"
#include "settlement/frm税控发票退票处理.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <QVBoxLayout>

namespace {
// Why an invoice did not print, as the panel's options offer them.
QString 未打印原因(int i)
{
    // The index is that of Option1 and must lie in 0 to 4, as it is not checked here. The same
    // text later goes into the refund as its reason, so rewording an option changes that too.
    static const QString reasons[5] = {QStringLiteral("打印机无动作（打印机联机正常）"), QStringLiteral("打印机送纸故障或打印字迹不清楚"),
                                       QStringLiteral("打印内容有误"), QStringLiteral("税控发票打印软件运行不正常（报错误信息）"),
                                       QStringLiteral("装错税控发票")};
    return reasons[i];
}

const QString 打印结果问题 = QStringLiteral("税控发票是否正确打印了？");
const QString 未找到软件 = QStringLiteral("未找到税控软件，请确认是否安装了税控发票打印软件");

// The drawn invoice's size in pixels.
constexpr int 发票宽 = 880;
constexpr int 发票高 = 520;

// Coordinates are pixels within the paper, which owns the label as its parent.
QLabel* 说明(QFrame* paper, const QString& text, int x, int y, int w, int h = 24)
{
    auto* l = new QLabel(text, paper);
    l->setGeometry(x, y, w, h);
    return l;
}

// Frameless, so that the field looks like print on the paper; the name becomes the control's name,
// not its text.
QLineEdit* 栏(const char* name, QFrame* paper, int x, int y, int w, int h = 24)
{
    auto* t = 新控件<QLineEdit>(name);
    t->setParent(paper);
    t->setGeometry(x, y, w, h);
    t->setFrame(false);
    return t;
}
}  // namespace

// 状态_ is a reference bound to state held outside the dialog, so what is stored there does not end
// with this object. The controls have to be created before they are placed and wired, since the
// later steps use their pointers.
frm税控发票打印::frm税控发票打印() : 状态_(税控打印对话框状态())
{
    setObjectName(QStringLiteral("frm税控发票打印"));
    setWindowTitle(QStringLiteral("税控发票打印"));
    建立控件();
    摆放控件();
    连接事件();
    setWindowState(Qt::WindowMaximized);
}

void frm税控发票打印::建立控件()
{
    Combo2 = 新控件<QComboBox>("Combo2");
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setCompleter(nullptr);  // typing picks no entry
    Combo2->setMinimumWidth(320);
    Picture1 = 新控件<QFrame>("Picture1");
    Picture1->setParent(this);
    Picture1->setFixedSize(发票宽, 发票高);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    QPalette paper = Picture1->palette();
    paper.setColor(QPalette::Window, QColor(255, 253, 240));
    Picture1->setPalette(paper);
    建立发票();
    // Points into the shared state; the dialog does not own this timer and must not delete it.
    Timer1 = &状态_.计时.Timer1;
}

void frm税控发票打印::建立发票()
{
    QFrame* p = Picture1;
    // The Label2 indexes follow the captions, not the order of creation. Index 21 is not created
    // and stays null, so a loop over the whole array has to test for it.
    Label2[0] = 新控件<QLabel>("Label2(0)", QStringLiteral("税控机打发票"), p);
    Label2[0]->setGeometry(0, 8, 发票宽, 32);
    Label2[0]->setAlignment(Qt::AlignCenter);
    QFont title = Label2[0]->font();
    title.setPointSize(title.pointSize() + 6);
    title.setBold(true);
    Label2[0]->setFont(title);
    Label2[1] = 说明(p, QStringLiteral("存  根  联"), 760, 14, 100);

    Label2[2] = 说明(p, QStringLiteral("发票代码"), 30, 50, 80);
    Label1[2] = 新控件<QLabel>("Label1(2)", QStringLiteral("133002620011"), p);
    Label1[2]->setGeometry(110, 50, 180, 24);
    Label2[3] = 说明(p, QStringLiteral("发票号码"), 470, 50, 80);
    Combo1 = 新控件<QComboBox>("Combo1");
    Combo1->setParent(p);
    Combo1->setGeometry(550, 48, 180, 26);
    Label2[4] = 说明(p, QStringLiteral("机打号码"), 30, 80, 80);
    Label1[1] = 新控件<QLabel>("Label1(1)", QString(), p);
    Label1[1]->setGeometry(110, 80, 180, 24);
    Label2[5] = 说明(p, QStringLiteral("税 控 码"), 470, 80, 80);
    Label1[0] = 新控件<QLabel>("Label1(0)", QStringLiteral("0311 2847 5521 0968"), p);
    Label1[0]->setGeometry(550, 80, 220, 24);
    Label2[6] = 说明(p, QStringLiteral("机器编码"), 30, 110, 80);
    Label2[7] = 说明(p, QStringLiteral("开票日期"), 470, 110, 80);
    Text16 = 栏("Text16", p, 550, 110, 180);
    Label2[8] = 说明(p, QStringLiteral("收款单位"), 30, 140, 80);
    Label2[9] = 说明(p, QStringLiteral("税务登记号"), 470, 140, 80);
    Label2[10] = 说明(p, QStringLiteral("付款单位（个人）"), 30, 172, 130);
    Text15 = 栏("Text15", p, 160, 172, 560);

    Label2[11] = 说明(p, QStringLiteral("经营项目"), 30, 208, 300);
    Label2[12] = 说明(p, QStringLiteral("单价"), 350, 208, 150);
    Label2[13] = 说明(p, QStringLiteral("数量"), 510, 208, 100);
    Label2[14] = 说明(p, QStringLiteral("金  额"), 640, 208, 200);
    for (int i : {11, 12, 13, 14}) Label2[i]->setAlignment(Qt::AlignCenter);
    // Holds the addresses of the member pointers, so the loop can assign the members themselves.
    // Row 1, column 2 creates Text7 at x 510 and y 240 + 30 * 1 = 270.
    QLineEdit** lines[3][4] = {{&Text1, &Text2, &Text3, &Text4}, {&Text5, &Text6, &Text7, &Text8}, {&Text9, &Text10, &Text11, &Text12}};
    const char* names[3][4] = {{"Text1", "Text2", "Text3", "Text4"}, {"Text5", "Text6", "Text7", "Text8"}, {"Text9", "Text10", "Text11", "Text12"}};
    const int columns[4][2] = {{30, 300}, {350, 150}, {510, 110}, {640, 200}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            *lines[r][c] = 栏(names[r][c], p, columns[c][0], 240 + 30 * r, columns[c][1]);
            if (c > 0) (*lines[r][c])->setAlignment(Qt::AlignRight);
        }

    Label2[15] = 说明(p, QStringLiteral("合计金额（大写）"), 30, 336, 130);
    Label1[3] = 新控件<QLabel>("Label1(3)", QString(), p);
    Label1[3]->setGeometry(160, 336, 440, 24);
    Label2[16] = 说明(p, QStringLiteral("￥"), 620, 336, 20);
    Label1[4] = 新控件<QLabel>("Label1(4)", QString(), p);
    Label1[4]->setGeometry(640, 336, 200, 24);
    Label1[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2[17] = 说明(p, QStringLiteral("备注"), 30, 372, 60);
    Text14 = 栏("Text14", p, 90, 372, 750);
    Text14->setText(QStringLiteral("备注示例"));  // the loading empties it
    Label2[18] = 说明(p, QStringLiteral("开户银行及账号"), 30, 412, 130);
    Label2[19] = 说明(p, QStringLiteral("收 款 人"), 330, 448, 70);
    Label2[20] = 说明(p, QStringLiteral("开 票 人"), 560, 448, 70);
    Text17 = 栏("Text17", p, 630, 448, 200);

    // The ruling: the frame of the body, the table's rows and columns.
    const QRect rules[10] = {{20, 44, 840, 1},  {20, 166, 840, 1}, {20, 202, 840, 1}, {20, 232, 840, 1}, {20, 330, 840, 1},
                             {20, 366, 840, 1}, {20, 402, 840, 1}, {340, 202, 1, 128}, {500, 202, 1, 128}, {630, 202, 1, 128}};
    for (int i = 0; i < 10; ++i) {
        // The temporary byte array behind constData lives until the end of this statement, long
        // enough for the call; a pointer kept for a later line would dangle.
        Line1[i] = 新控件<QFrame>(QStringLiteral("Line1(%1)").arg(i).toUtf8().constData());
        Line1[i]->setParent(p);
        // The orientation comes from the rectangle: a height of 1 makes a horizontal rule,
        // anything else a vertical one.
        Line1[i]->setFrameShape(rules[i].height() == 1 ? QFrame::HLine : QFrame::VLine);
        Line1[i]->setFrameShadow(QFrame::Plain);
        Line1[i]->setGeometry(rules[i]);
    }

    Label2[24] = 新控件<QLabel>("Label2(24)", QStringLiteral("出现错误！"), p);
    Label2[24]->setGeometry(30, 478, 200, 28);
    Label2[24]->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label2[24]->hide();
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("打印发票"));
    Command1->setParent(p);
    Command1->setGeometry(560, 474, 130, 34);
    QFont bold = Command1->font();
    bold.setBold(true);
    Command1->setFont(bold);
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("关 闭"));
    Command2->setParent(p);
    Command2->setGeometry(710, 474, 130, 34);

    // A child of the paper that covers part of the invoice, so it stays hidden until 显示面板 shows
    // and raises it.
    Picture2 = 浮动面板("Picture2", p);
    Picture2->setGeometry(440, 44, 420, 360);
    Label2[25] = 新控件<QLabel>("Label2(25)", QStringLiteral("未正常打印处理"), Picture2);
    Label2[25]->setGeometry(8, 6, 400, 24);
    建立面板();
    Picture2->hide();
}

void frm税控发票打印::建立面板()
{
    图片框* p = Picture2;
    Label2[26] = 新控件<QLabel>("Label2(26)", QStringLiteral("未正常打印处理"), p);
    Label2[26]->setGeometry(16, 36, 390, 28);
    QFont title = Label2[26]->font();
    title.setPointSize(title.pointSize() + 3);
    title.setBold(true);
    Label2[26]->setFont(title);
    Label2[22] = 新控件<QLabel>("Label2(22)", QStringLiteral("请确定未能打印的原因："), p);
    Label2[22]->setGeometry(16, 68, 390, 22);
    for (int i = 0; i < 5; ++i) {
        // The loop index ties together the button, its text and the reason passed to
        // Option1_Click, so the three have to keep the same order.
        Option1[i] = 新控件<QRadioButton>(QStringLiteral("Option1(%1)").arg(i).toUtf8().constData(), 未打印原因(i), p);
        Option1[i]->setGeometry(32, 92 + 24 * i, Option1[i]->sizeHint().width(), 22);
    }
    Label2[23] = 新控件<QLabel>("Label2(23)", QStringLiteral("请您选择接下来的操作："), p);
    Label2[23]->setGeometry(16, 218, 390, 22);
    Check1 = 新控件<QCheckBox>("Check1", QStringLiteral("刚刚打印的发票做退票处理"), p);
    Check3 = 新控件<QCheckBox>("Check3", QStringLiteral("取消收款记录"), p);
    Check2 = 新控件<QCheckBox>("Check2", QStringLiteral("重新打印"), p);
    int y = 242;
    // The list order is the order on screen, not that of the names: Check1 at 242, Check3 at 266,
    // Check2 at 290. All start ticked until a reason applies its preset.
    for (QCheckBox* c : {Check1, Check3, Check2}) {
        c->setGeometry(32, y, c->sizeHint().width(), 22);
        c->setChecked(true);
        y += 24;
    }
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("作废装错的发票"), p);
    Command4->setGeometry(32, 318, 150, 32);
    Command4->hide();
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("确定"), p);
    Command3->setGeometry(300, 318, 100, 32);
    // Push buttons in a dialog are auto-default unless told otherwise; turning it off keeps Enter
    // from pressing them by accident.
    for (QPushButton* b : {Command3, Command4}) b->setAutoDefault(false);
}

void frm税控发票打印::摆放控件()
{
    // Combo2 and Picture1 stand where Form_Resize puts them.
    auto* label = new QLabel(QStringLiteral("请选择票据本"), this);
    // Form_Resize finds the label by this name and uses the result directly, so the two names have
    // to match.
    label->setObjectName(QStringLiteral("Label3"));
    label->setBuddy(Combo2);
    Combo2->setParent(this);
    label->setGeometry(0, 12, 100, 26);
    Combo2->setGeometry(100, 12, 360, 26);
    resize(发票宽 + 40, 发票高 + 70);
}

void frm税控发票打印::连接事件()
{
    // activated comes from the user's picks and not from filling the list, so loading books
    // chooses none. 选中簿_ is set before Combo2_Click, which reads it.
    connect(Combo2, &QComboBox::activated, this, [this](int index) {
        选中簿_ = Combo2->itemData(index).value<票据簿记录>();
        Combo2_Click();
    });
    // Even text equal to an entry drops the book; only a new pick restores it.
    connect(Combo2->lineEdit(), &QLineEdit::textEdited, this, [this] { 选中簿_.reset(); });
    // 机打号码 follows every choice in the number list: the user's, the first free number's, the
    // number read back.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1, as when the list is cleared, leaves the last number on the label.
        if (index >= 0) Label1[1]->setText(Combo1->itemText(index));
    });
    // activated also comes when the user picks the entry already current, which
    // currentIndexChanged does not report. That matters when the number wanted is the one already
    // shown.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // clicked ignores changes made by code, so 显示面板 can clear the options without running
    // Option1_Click.
    for (int i = 0; i < 5; ++i) connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    // toggled, unlike clicked, also reports the ticks set by a preset, so 确定 follows those as
    // well.
    connect(Check1, &QCheckBox::toggled, this, [this] { 更新确定(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frm税控发票打印::resizeEvent(QResizeEvent* e)
{
    对话框基类::resizeEvent(e);
    Form_Resize();
}

void frm税控发票打印::Form_Resize()
{
    // Centres the paper, but never left of the edge: a width of 1000 gives (1000 - 880) / 2 = 60,
    // and any width under 880 gives 0.
    const int left = std::max(0, (width() - Picture1->width()) / 2);
    Picture1->move(left, 50);
    findChild<QLabel*>(QStringLiteral("Label3"))->move(left, 14);
    Combo2->move(left + 100, 12);
}

void frm税控发票打印::Form_Load()
{
    票据簿列表();
    Text16->setText(短日期文本(QDateTime(今天(), QTime())));
    Text17->setText(登录信息.姓名);
    Text14->clear();
    状态_.配置 = 载入税控配置(税控对话框::打印, Command1);
    // With a configuration ID of 0 the stored file name and folder keep their previous values.
    if (状态_.配置.ID != 0) 拆分税控软件路径(状态_.配置.软件名称, 状态_.税控软件文件名, 状态_.税控软件目录);
}

void frm税控发票打印::票据簿列表()
{
    // The list is about to be refilled, so a choice made from the old one no longer counts.
    选中簿_.reset();
    填入税控票据簿(Combo2);
}

std::optional<票据簿记录> frm税控发票打印::选中票据簿() const
{
    return 选中簿_;
}

void frm税控发票打印::Combo2_Click() { 未用票据列表(); }

void frm税控发票打印::未用票据列表()
{
    const auto book = 选中票据簿();
    if (!book) return;
    沙漏指针 wait;
    try {
        // The numbers are read before the list is cleared, so a database error leaves the old list
        // in place.
        const QList<空白票据> numbers = 读取空白票据(book->入库单编号);
        Combo1->clear();
        for (const 空白票据& n : numbers) Combo1->addItem(n.票据编号, n.ID);
        if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
    } catch (const 数据库错误& e) {
        MsgBox(e.描述);
    }
}

void frm税控发票打印::Combo1_Click()
{
    Label1[1]->setText(Combo1->currentText());
    if (待选号码_ && Combo1->currentIndex() >= 0) {
        // Cleared before asking, because 询问打印结果 may set it again when there is still no book or
        // number.
        待选号码_ = false;
        询问打印结果();
    }
}

void frm税控发票打印::填写(const 税控发票内容& 发票)
{
    Text15->setText(发票.付款人);
    QLineEdit* lines[3][4] = {{Text1, Text2, Text3, Text4}, {Text5, Text6, Text7, Text8}, {Text9, Text10, Text11, Text12}};
    for (int r = 0; r < 3; ++r) {
        // A line the caller does not have stays empty.
        const bool has = r < 发票.行.size();
        // Beyond the end, value gives a default line instead of failing. With two lines given, the
        // third row and its 行代号_ are thus emptied of an earlier invoice's content.
        const 税控发票行 line = 发票.行.value(r);
        lines[r][0]->setText(line.项目);
        lines[r][1]->setText(has ? line.单价.常规文本() : QString());
        lines[r][2]->setText(has ? QString::number(line.数量) : QString());
        lines[r][3]->setText(has ? line.金额值.常规文本() : QString());
        行代号_[r] = line.收费项目代号;
    }
    Text14->setText(发票.备注);
    // Shows the beginning of a long remark rather than its end.
    Text14->setCursorPosition(0);
    // Kept as an amount, since 退票处理 passes it on and the label holds only formatted text.
    合计_ = 发票.合计;
    Label1[4]->setText(发票.合计.格式化());
    Label1[3]->setText(金额大写(发票.合计));
}

// Gathers what the engine may use of this dialog. Two of the callbacks capture this, so the result
// must not outlive the dialog.
税控运行对话框 frm税控发票打印::借给引擎()
{
    税控运行对话框 d;
    d.窗口 = this;
    d.计时 = &状态_.计时;
    d.号码列表 = Combo1;
    d.错误标签 = Label2[24];
    d.运行按钮 = Command1;
    d.关闭按钮 = Command2;
    d.标题 = windowTitle();
    d.读回 = 读回方式::打印;
    // Fields are read when the script asks, not when the run starts. The digit in a word counts
    // lines from 1: 输入数量2 gives the text of Text7. An unknown word gives nullopt, which differs
    // from a known field that is empty.
    d.占位文本 = [this](const QString& word) -> std::optional<QString> {
        if (word == u"输入付款人") return Text15->text();
        if (word == u"输入备注") return Text14->text();
        QLineEdit* const prices[] = {Text2, Text6, Text10};
        QLineEdit* const counts[] = {Text3, Text7, Text11};
        QLineEdit* const amounts[] = {Text4, Text8, Text12};
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            if (word == QStringLiteral("输入单价") + n) return prices[i]->text();
            if (word == QStringLiteral("输入数量") + n) return counts[i]->text();
            if (word == QStringLiteral("输入金额") + n) return amounts[i]->text();
        }
        return std::nullopt;
    };
    d.项目代码 = [this](int line) { return line >= 1 && line <= 3 ? 行代号_[line - 1] : QString(); };
    d.失败文本 = [](int step, const QString& reason) { return 出现错误文本(运行错误(step, reason)); };
    return d;
}

void frm税控发票打印::Command1_Click() { 打印运行(税控对话框::打印); }

void frm税控发票打印::税控退票处理() { 打印运行(税控对话框::退票); }

void frm税控发票打印::打印运行(税控对话框 script)
{
    // Keeps a second run from starting inside the first, as the public methods can be called
    // whatever the buttons show.
    if (运行中_) return;
    const auto book = 选中票据簿();
    if (!book) {
        MsgBox(QStringLiteral("未选择票据簿"));
        return;
    }
    待选号码_ = false;
    退票运行_ = script == 税控对话框::退票;
    // Fixes the book for this run and forgets the previous number, so a later answer cannot pair
    // this run with an older invoice.
    运行簿_ = book;
    运行号码_.reset();
    Command2->setEnabled(false);
    Command1->setEnabled(false);
    运行锁定(true);
    税控运行结果 result;
    {
        // The inner block ends the waiting state and the engine before any result is handled or
        // question asked.
        const 等待期间 busy(this);
        税控引擎 engine(状态_.配置, 输入_ ? *输入_ : 桌面屏幕输入(), 借给引擎());
        result = engine.运行(script);
    }
    // Leaves at once when the window was closed, without touching its controls or asking about the
    // print.
    if (result.结果 == 税控运行结果::窗口已关闭) return;
    运行锁定(false);
    运行号码_ = result.号码;
    if (result.结果 == 税控运行结果::失败 || (result.结果 == 税控运行结果::停止 && result.消息 == 未找到软件)) {
        // A missing program or a failed step: the dialog keeps its buttons.
        Command1->setEnabled(true);
        Command2->setEnabled(true);
        return;
    }
    if (result.结果 != 税控运行结果::完成) return;  // the read-back set the buttons and showed its message
    raise();
    activateWindow();
    询问打印结果();
}

// Settles a run by the user's answer. A number read back is preferred to the one shown in the
// list, and a confirmed refund run hands back no invoice.
void frm税控发票打印::询问打印结果()
{
    if (MsgBox(打印结果问题, vbYesNo) == vbNo) {
        打印失败 = true;
        显示面板();
        return;
    }
    if (退票运行_) {
        Command2->setEnabled(true);
        return;
    }
    if (运行号码_) {
        // 运行簿_ can be used without a test: a run sets it before it can set 运行号码_.
        开票结果 = 税控开票结果{运行簿_->入库单编号, 运行号码_->票据编号, 运行号码_->票据ID};
        accept();
        return;
    }
    const auto book = 选中票据簿();
    if (!book || Combo1->currentIndex() < 0) {
        // The question is put off, not dropped: the next pick in Combo1 leads back here through
        // Combo1_Click.
        待选号码_ = true;
        Command2->setEnabled(true);
        MsgBox(QStringLiteral("请在“发票号码”中选择打印出的发票号码"));
        return;
    }
    开票结果 = 税控开票结果{book->入库单编号, Combo1->currentText(), Combo1->currentData().toLongLong()};
    accept();
}

void frm税控发票打印::运行锁定(bool 运行)
{
    运行中_ = 运行;
    Combo2->setEnabled(!运行);
    Combo1->setEnabled(!运行);
    // Keys the script sends while the clerk has the dialog in front land in no field.
    for (QLineEdit* t : Picture1->findChildren<QLineEdit*>()) t->setReadOnly(运行);
    更新确定();
}

void frm税控发票打印::显示面板()
{
    // The reason is stated for the invoice that just failed, never taken over from an earlier one.
    for (QRadioButton* o : Option1) o->setAutoExclusive(false);
    for (QRadioButton* o : Option1) o->setChecked(false);
    for (QRadioButton* o : Option1) o->setAutoExclusive(true);
    原因_.reset();
    更新确定();
    Picture2->show();
    Picture2->raise();
}

void frm税控发票打印::更新确定()
{
    // 原因_ is tested for holding a value, so reason 0 counts as chosen. With no reason and the
    // refund ticked the button is off; unticking the refund turns it on.
    Command3->setEnabled(!装错发票_ && !运行中_ && (原因_ || !Check1->isChecked()));
}

void frm税控发票打印::Option1_Click(int index)
{
    struct 预设 {
        bool 退票, 重印, 取消;
    };
    // The fields stand for refund, reprint and cancel. Reason 2, {true, false, true}, ticks refund
    // and cancel and clears reprint. There are four entries, so index 4 has to be handled before
    // the lookup.
    static constexpr 预设 presets[4] = {{true, true, false}, {true, true, false}, {true, false, true}, {false, true, false}};
    原因_ = index;
    if (index == 4) {
        Command4->show();
        装错发票_ = true;
    } else {
        const 预设& p = presets[index];
        const std::pair<QCheckBox*, bool> boxes[3] = {{Check1, p.退票}, {Check2, p.重印}, {Check3, p.取消}};
        for (const auto& [box, on] : boxes) {
            box->setChecked(on);
            // A box the preset clears is also disabled, so the user can untick an offered action
            // but not add one.
            box->setEnabled(on);
        }
    }
    更新确定();
}

void frm税控发票打印::Command3_Click()
{
    if (!Command3->isEnabled()) return;
    if (Check1->isChecked()) {
        Picture2->hide();
        // Lets the hidden panel vanish from the screen before the refund dialog opens over it.
        处理绘制事件();
        // The refund goes before the reprint because a new run resets the number and book that the
        // refund needs.
        退票处理();
        if (Check2->isChecked()) Command1_Click();
        else Command2->setEnabled(true);
    } else if (Check2->isChecked()) {
        Picture2->hide();
        Command1_Click();
    } else if (!Check3->isChecked()) {
        Picture2->hide();
        Command2->setEnabled(true);
    }
}

void frm税控发票打印::退票处理()
{
    if (原因_) 状态_.退票原因 = 未打印原因(*原因_);
    // The invoice the last run printed, when it read its number back; else the one chosen.
    const auto book = 运行号码_ ? 运行簿_ : 选中票据簿();
    const int chosen = Combo1->currentIndex();
    退票预填 prefill;
    prefill.原发票号码 = 运行号码_ ? 运行号码_->票据编号 : Combo1->currentText();
    prefill.入库单编号 = book ? book->入库单编号 : QString();
    prefill.退票原因 = 状态_.退票原因;
    // The ID follows the same choice as the number: read back first, then the list's current
    // entry, and 0 when there is neither.
    prefill.票据ID = 运行号码_ ? 运行号码_->票据ID : chosen >= 0 ? Combo1->currentData().toLongLong() : 0;
    prefill.发票金额 = 合计_;
    frm税控发票退票处理& refund = 窗体<frm税控发票退票处理>();
    // Filled before the dialog is shown; its Form_Load leaves these fields alone.
    refund.预填(prefill);
    if (输入_) refund.设置屏幕输入(输入_);
    显示模态(&refund);
    // The refunded number leaves the list; 机打号码 keeps showing it.
    const QString shown = Label1[1]->text();
    // A number read back is looked up by ID, as the list may show another entry by now; -1 means
    // it is not in the list and nothing is removed.
    const int refunded = 运行号码_ ? Combo1->findData(运行号码_->票据ID) : chosen;
    // Forgotten after the lookup, so a later Yes cannot hand back the refunded invoice.
    运行号码_.reset();
    if (refunded >= 0) {
        // Removing the current entry makes the list move to a neighbour; without the block that
        // number would be written to the label.
        const QSignalBlocker block(Combo1);
        Combo1->removeItem(refunded);
        Combo1->setCurrentIndex(-1);
    }
    Label1[1]->setText(shown);
}

void frm税控发票打印::Command2_Click() { reject(); }
