#include "cashier/frm停车费收费.h"

#include "common/DateText.h"
#include "common/LoginState.h"
#include "common/LoginStatusBar.h"
#include "common/OfficeList.h"
#include "common/StaffList.h"
#include "platform/Clock.h"
#include "platform/ControlArray.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <optional>

namespace {

// The columns of the two grids: each entry of the header string and the text a record shows there.
QList<行表<登记行>::列> 登记列()
{
    const auto 记 = [](QString (*f)(const 登记信息记录&)) { return [f](const 登记行& d) { return f(d.登记); }; };
    return {{QStringLiteral("序 "), {}},
            {QStringLiteral("<牌照号      "), 记([](const 登记信息记录& d) { return d.牌照号; })},
            {QStringLiteral("<车主          "), 记([](const 登记信息记录& d) { return d.车主姓名; })},
            {QStringLiteral("<登记日期    "), 记([](const 登记信息记录& d) { return d.登记日期; })},
            {QStringLiteral("<地址（单位）          "), 记([](const 登记信息记录& d) { return d.地址; })},
            {QStringLiteral("<联系电话      "), 记([](const 登记信息记录& d) { return d.联系电话; })},
            {QStringLiteral("项目（楼盘）        "), [](const 登记行& d) { return d.项目; }},
            {QStringLiteral("<车库            "), [](const 登记行& d) { return d.车库; }},
            {QStringLiteral("<车位    "), 记([](const 登记信息记录& d) { return d.车位编号; })},
            {QStringLiteral("<备注          "), 记([](const 登记信息记录& d) { return d.备注; })},
            {QString(), 记([](const 登记信息记录& d) { return d.ZH_ID; })},
            {QString(), 记([](const 登记信息记录& d) { return d.ZL_ID; })},
            {QString(), 记([](const 登记信息记录& d) { return d.客户编号; })},
            {QString(), [](const 登记行& d) { return QString::number(d.登记.登记ID); }}};
}

QList<行表<应收行>::列> 应收列()
{
    return {{QStringLiteral("序  "), {}},
            {QStringLiteral("    "), [](const 应收行&) { return QString(); }},
            {QStringLiteral("<楼盘            "), [](const 应收行& z) { return z.楼盘; }},
            {QStringLiteral("<车库            "), [](const 应收行& z) { return z.车库; }},
            {QStringLiteral("<车位    "), [](const 应收行& z) { return z.车位; }},
            {QStringLiteral("<收费项目        "), [](const 应收行& z) { return z.应收.项目名称; }},
            {QStringLiteral("<年月    "), [](const 应收行& z) { return z.应收.年月; }},
            {QStringLiteral(">金额      "), [](const 应收行& z) { return z.应收.金额文本(); }},
            {QStringLiteral("<缴费日期    "), [](const 应收行& z) { return 短日期文本(z.应收.收款日期.startOfDay()); }},
            {QString(), [](const 应收行& z) { return z.应收.对应科目; }},
            {QString(), [](const 应收行& z) { return z.应收.项目代号; }}};
}

// The invoice lines' header: the fee item, its months, unit, quantity, unit price, amount, rate
// and tax, a narrow divider, the account, the item's code and taxable account, then the tax item
// and the net price and amount (hidden).
const QString 开票行表头 = QStringLiteral(
    "<项  目          |<摘  要                    |^单位|>数量|>单价      |>金额      |>税率  |>税额    | |<对应科目    |"
    "|||||");

// Every header cell centred and the last n columns hidden.
void 表头居中(FlexGrid* grid, int hidden)
{
    grid->setRows(grid->FixedRows());
    grid->表头居中();
    for (int c = grid->Cols() - hidden; c < grid->Cols(); ++c) grid->setColWidth(c, 0);
}

// The marks of the receivables: an empty box, a ticked box, and a paid tick on green.
QPixmap 标记图(int kind)
{
    QPixmap pm(15, 15);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge = kind == 2 ? QColor(40, 130, 60) : QColor(90, 90, 90);
    p.setPen(QPen(edge, 1));
    p.setBrush(kind == 2 ? QColor(60, 170, 90) : Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (kind > 0) {
        p.setPen(QPen(kind == 2 ? Qt::white : QColor(200, 30, 30), 2));
        p.drawPolyline(QPolygonF({QPointF(4, 7.5), QPointF(6.5, 10.5), QPointF(11, 4.5)}));
    }
    return pm;
}

// Runs each step of the start-up; the first failure is shown once all have run.
class 启动步骤 {
public:
    template <class F>
    void operator()(F&& step)
    {
        try {
            step();
        } catch (const 运行错误& e) {
            if (!失败_) 失败_ = e;
        }
    }
    void 报告() const
    {
        if (失败_) MsgBox(出现错误文本(*失败_), vbInformation);
    }

private:
    std::optional<运行错误> 失败_;
};
}  // namespace

frm停车费收费::frm停车费收费()
{
    setWindowTitle(QStringLiteral("停车费收费"));
    建立控件();
    摆放控件();
    连接事件();
}

// ---- building the window ----

void frm停车费收费::建立控件()
{
    Combo9 = 新控件<QComboBox>("Combo9", this);
    Command6 = 新控件<QPushButton>("Command6", QStringLiteral("检索"), this);
    StatusBar1 = 新控件<StatusBar>("StatusBar1", this);
    建立登录状态栏(StatusBar1);
    Image1 = 标记图(0);
    Image2 = 标记图(1);
    Image3 = 标记图(2);
    建立工作区();
    建立检索面板();
    建立票据面板();
    建立白名单面板();
    建立扫码面板();
}

void frm停车费收费::建立工作区()
{
    Picture1 = 新控件<图片框>("Picture1", this);
    TreeView1 = 新控件<TreeView>("TreeView1", Picture1);
    TreeView1->setHeaderHidden(true);
    TreeView1->ImageList = {QIcon(), QIcon(), QIcon(文件夹图标(false)), QIcon(文件夹图标(true)), QIcon(人员图标())};
    for (int i = 0; i < 4; ++i) {
        Frame1[i] = 新控件<QGroupBox>(QStringLiteral("Frame1(%1)").arg(i).toUtf8().constData(), Picture1);
        Frame1[i]->setTitle(QStringList{QStringLiteral("登记信息"), QStringLiteral("检索"), QStringLiteral("收费信息"),
                                        QStringLiteral("预缴期选择")}[i]);
    }

    MSFlexGrid2 = 新控件<FlexGrid>("MSFlexGrid2", Frame1[0]);
    登记表_.emplace(MSFlexGrid2, 登记列(), [](const 登记行& d) { return d.登记.登记ID; });
    登记表_->设表头();
    登记表_->设加宽(this, 0, 9);

    新控件组(Option1, "Option1", {QStringLiteral("3个月"), QStringLiteral("6个月"), QStringLiteral("一年"), QStringLiteral("自定义")});
    Text4 = 新控件<QLineEdit>("Text4");
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("预收停车费账单生成"));
    Label1[5] = 新控件<QLabel>("Label1(5)");
    Command4->setEnabled(false);
    auto* prepay = new QHBoxLayout(Frame1[3]);
    prepay->setContentsMargins(8, 2, 8, 4);
    for (QRadioButton* o : Option1) prepay->addWidget(o);
    prepay->addWidget(Text4);
    prepay->addWidget(new QLabel(QStringLiteral("个月")));
    prepay->addSpacing(12);
    prepay->addWidget(Command4);
    prepay->addWidget(Label1[5]);
    prepay->addStretch();
    Text4->setFixedWidth(缇转像素(600));

    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1", Picture1);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    应收表_.emplace(MSFlexGrid1, 应收列(), [](const 应收行& z) { return z.应收.ZJ_ID; },
                    [this](FlexGrid& g, int r, const 应收行& z) {
                        g.setCellPicture(r, 1, z.标记 == 应收标记::已收 ? Image3 : z.标记 == 应收标记::已选 ? Image2 : Image1);
                    });
    应收表_->设表头();
    应收表_->设加宽(this, 2, 8);

    Text2 = 新控件<QLineEdit>("Text2", QStringLiteral("0.00"));
    Text2->setReadOnly(true);
    Text2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text2->setFixedWidth(缇转像素(1500));
    Label1[11] = 新控件<QLabel>("Label1(11)");
    粗体(Label1[11]);
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("开始收款"));
    Command11 = 新控件<QPushButton>("Command11", QStringLiteral("上传白名单"));
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("退出"));
    Command11->setEnabled(false);
    auto* bar = new QHBoxLayout(Frame1[2]);
    bar->setContentsMargins(8, 2, 8, 4);
    bar->addWidget(标签(QStringLiteral("合计收款"), Text2));
    bar->addWidget(Text2);
    bar->addSpacing(12);
    bar->addWidget(Label1[11]);
    bar->addStretch();
    for (QPushButton* b : {Command2, Command11, Command3}) bar->addWidget(b);
}

void frm停车费收费::建立检索面板()
{
    // The search panel stands in the top bar beside 检索, over no other control.
    QGroupBox* panel = Frame1[1];
    panel->setParent(this);
    Combo1 = 新控件<QComboBox>("Combo1");
    Combo1->addItems({QStringLiteral("车牌号"), QStringLiteral("车主姓名"), QStringLiteral("联系电话"), QStringLiteral("地址")});
    Combo1->setCurrentIndex(-1);
    新控件组(Text1, "Text1");
    Label1[2] = 新控件<QLabel>("Label1(2)");
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("检索"));
    Command7 = 新控件<QPushButton>("Command7", QStringLiteral("关闭"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 0, 8, 2);
    layout->addWidget(标签(QStringLiteral("检索方式"), Combo1));
    layout->addWidget(Combo1);
    layout->addSpacing(8);
    layout->addWidget(Label1[2]);
    layout->addWidget(Text1[0], 1);
    layout->addWidget(Command1);
    layout->addWidget(Command7);
    Combo1->setMinimumWidth(缇转像素(1300));
    Label1[2]->setMinimumWidth(缇转像素(900));
    panel->hide();
}

void frm停车费收费::建立票据面板()
{
    Picture4 = 浮动面板("Picture4", this);
    Image4 = 关闭图片("Image4");
    auto* title = 粗体(new QLabel(QStringLiteral("票据详细信息")));

    MSFlexGrid3 = 新控件<FlexGrid>("MSFlexGrid3");
    MSFlexGrid3->setFormatString(开票行表头);
    for (int i = 1; i <= 3; ++i) {
        Text1[i]->setReadOnly(true);
        Text1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Combo4 = 新控件<QComboBox>("Combo4");
    Combo5 = 新控件<QComboBox>("Combo5");
    Combo8 = 新控件<QComboBox>("Combo8");
    Label1[18] = 新控件<QLabel>("Label1(18)", QStringLiteral("票据簿"));
    Label1[19] = 新控件<QLabel>("Label1(19)", QStringLiteral("票据"));
    Label1[25] = 新控件<QLabel>("Label1(25)");
    Label1[25]->setStyleSheet(QStringLiteral("color: red;"));
    Label1[25]->hide();
    Check6 = 新控件<QCheckBox>("Check6", QStringLiteral("无需打印票据"));
    Check2 = 新控件<QCheckBox>("Check2", QStringLiteral(" 预开票据"));
    Combo3 = 新控件<QComboBox>("Combo3");
    Combo6 = 新控件<QComboBox>("Combo6");
    Combo7 = 新控件<QComboBox>("Combo7");
    DTPicker1 = 新控件<QDateEdit>("DTPicker1");
    DTPicker2 = 新控件<QDateEdit>("DTPicker2");
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setCalendarPopup(true);
        d->setLocale(QLocale(QLocale::Chinese, QLocale::China));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setDate(今天());
    }
    新控件组(Text5, "Text5");
    新控件组(Text6, "Text6");
    新控件组(Option2, "Option2", {QStringLiteral("电子发票"), QStringLiteral("纸质发票")});
    Option2[1]->setChecked(true);
    for (QRadioButton* o : Option2) o->setEnabled(false);
    Command12 = 新控件<QPushButton>("Command12", QStringLiteral("收款确定及发票处理"));
    Command16 = 新控件<QPushButton>("Command16", QStringLiteral("线上收款"));
    Command22 = 新控件<QPushButton>("Command22", QStringLiteral("开票项目设置"));
    Command16->setEnabled(false);

    auto* totals = new QHBoxLayout;
    const QString totalCaptions[] = {QStringLiteral("合计"), QStringLiteral("合计收入"), QStringLiteral("合计税额")};
    for (int i = 1; i <= 3; ++i) {
        totals->addWidget(标签(totalCaptions[i - 1], Text1[i]));
        totals->addWidget(Text1[i], 1);
    }
    auto* fields = new QGridLayout;
    const auto field = [&](int row, int col, const QString& caption, QWidget* w, int span = 1) {
        fields->addWidget(标签(caption, w), row, col);
        fields->addWidget(w, row, col + 1, 1, span);
    };
    field(0, 0, QStringLiteral("票据类型"), Combo4);
    fields->addWidget(Label1[18], 0, 2);
    fields->addWidget(Combo5, 0, 3);
    fields->addWidget(Label1[19], 0, 4);
    fields->addWidget(Combo8, 0, 5);
    fields->addWidget(Check6, 1, 1);
    fields->addWidget(Check2, 1, 3);
    fields->addWidget(Label1[25], 1, 4, 1, 2);
    field(2, 0, QStringLiteral("收款方式"), Combo3);
    field(2, 2, QStringLiteral("开票人"), Combo6);
    field(2, 4, QStringLiteral("收款人"), Combo7);
    field(3, 0, QStringLiteral("收款日期"), DTPicker1);
    field(3, 2, QStringLiteral("开票日期"), DTPicker2);
    fields->addWidget(Option2[0], 3, 4);
    fields->addWidget(Option2[1], 3, 5);
    field(4, 0, QStringLiteral("付款人"), Text5[0], 3);
    field(4, 4, QStringLiteral("税号"), Text5[1]);
    field(5, 0, QStringLiteral("地址"), Text5[2], 3);
    field(5, 4, QStringLiteral("账号"), Text5[3]);
    field(6, 0, QStringLiteral("备注"), Text5[4], 5);
    field(7, 0, QStringLiteral("移动电话"), Text6[0]);
    field(7, 2, QStringLiteral("邮箱地址"), Text6[1]);
    auto* note = new QLabel(QStringLiteral("电子发票必填"));
    note->setStyleSheet(QStringLiteral("color: red;"));
    fields->addWidget(note, 7, 4, 1, 2);
    for (int c : {1, 3, 5}) fields->setColumnStretch(c, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command22);
    buttons->addStretch();
    buttons->addWidget(Command16);
    buttons->addWidget(Command12);

    auto* layout = new QVBoxLayout(Picture4);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(标题行(title, {Image4}));
    layout->addWidget(MSFlexGrid3, 1);
    layout->addLayout(totals);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    Picture4->resize(缇转像素(11400), 缇转像素(7600));
}

void frm停车费收费::建立白名单面板()
{
    Picture3 = 浮动面板("Picture3", this);
    Image5 = 关闭图片("Image5");
    auto* title = 粗体(new QLabel(QStringLiteral("白名单同步处理")));
    新控件组(Text8, "Text8");
    Command9 = 新控件<QPushButton>("Command9", QStringLiteral("上传"));
    Command10 = 新控件<QPushButton>("Command10", QStringLiteral("取消"));
    auto* fields = new QGridLayout;
    const QString captions[] = {QStringLiteral("车牌号"), QStringLiteral("姓名"),     QStringLiteral("地址"),
                                QStringLiteral("电话"),   QStringLiteral("开始日期"), QStringLiteral("截止日期")};
    for (int i = 0; i < 6; ++i) {
        Text8[i]->setReadOnly(true);
        fields->addWidget(标签(captions[i], Text8[i]), i, 0);
        fields->addWidget(Text8[i], i, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command9);
    buttons->addWidget(Command10);
    auto* layout = new QVBoxLayout(Picture3);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(标题行(title, {Image5}));
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    Picture3->resize(缇转像素(5400), 缇转像素(3900));
}

void frm停车费收费::建立扫码面板()
{
    Picture2 = 新控件<图片框>("Picture2", this);
    Picture2->setAutoFillBackground(true);
    Picture2->hide();
    Picture5 = 浮动面板("Picture5", Picture2);
    Picture5->show();
    新控件组(Text3, "Text3");
    Text3[1]->setReadOnly(true);
    Text3[2]->setReadOnly(true);
    Command8 = 新控件<QPushButton>("Command8", QStringLiteral("取消"));
    auto* layout = new QGridLayout(Picture5);
    layout->addWidget(new QLabel(QStringLiteral("扫码前请把光标置于条码框内")), 0, 0, 1, 2);
    const QString captions[] = {QStringLiteral("条码"), QStringLiteral("金额"), QStringLiteral("结果")};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(标签(captions[i], Text3[i]), i + 1, 0);
        layout->addWidget(Text3[i], i + 1, 1);
    }
    layout->addWidget(Command8, 4, 1, Qt::AlignRight);
    Picture5->resize(缇转像素(5000), 缇转像素(2800));
}

void frm停车费收费::摆放控件()
{
    auto* caption = 标签(QStringLiteral("项目（楼盘）"), Combo9);
    caption->setParent(this);
    caption->adjustSize();
    按缇放置(caption, 120, 210, 缇(caption->width()) + 30, 300);
    按缇放置(Combo9, 缇(caption->geometry().right()) + 90, 180, 3600, 360);
    按缇放置(Command6, 缇(Combo9->geometry().right()) + 90, 165, 900, 390);
    按缇放置(Frame1[1], 缇(Command6->geometry().right()) + 240, 0, 9600, 690);
    按缇放置(Picture1, 0, 720, 18000, 9000);
    按缇放置(TreeView1, 60, 60, 3900, 8000);
    按缇放置(Frame1[0], 4020, 0, 13900, 1170);
    按缇放置(MSFlexGrid2, 90, 285, 13700, 795);
    按缇放置(Frame1[3], 4020, 1200, 13900, 840);
    按缇放置(MSFlexGrid1, 4020, 2100, 13900, 6000);
    按缇放置(Frame1[2], 4020, 8160, 13900, 840);
    设置切换顺序({Combo9, Command6, TreeView1, MSFlexGrid2, Option1[0], Option1[1], Option1[2], Option1[3], Text4, Command4,
                        MSFlexGrid1, Command2, Command11, Command3});
    resize(缇转像素(18000), 缇转像素(10200));
}

void frm停车费收费::连接事件()
{
    connect(Combo9, &QComboBox::activated, this, [this] { Combo9_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    TreeView1->NodeClick = [this](TreeView::Node* n) { TreeView1_NodeClick(n); };
    TreeView1->Collapse = [this](TreeView::Node* n) { TreeView1_Collapse(n); };
    TreeView1->Expand = [this](TreeView::Node* n) { TreeView1_Expand(n); };
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Image4->Click = [this] { Image4_Click(); };
    Picture4->MouseDown = [this](int b, int x, int y) { Picture4_MouseDown(b, x, y); };
    Picture4->MouseMove = [this](int b, int x, int y) { Picture4_MouseMove(b, x, y); };
    Picture4->MouseUp = [this](int b, int x, int y) { Picture4_MouseUp(b, x, y); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    Picture1->installEventFilter(this);
    Picture2->installEventFilter(this);
}

// ---- life cycle ----

void frm停车费收费::Form_Load()
{
    显示登录信息(StatusBar1);
    表头居中(MSFlexGrid1, 2);
    表头居中(MSFlexGrid2, 4);
    表头居中(MSFlexGrid3, 4);
    MSFlexGrid3->setColWidth(8, 30);
    MSFlexGrid3->setCellBackColor(0, 8, Qt::black);

    启动步骤 step;
    step([this] { 获取扫码支付接口设置(); });
    step([this] { 获取电子发票接口设置(); });
    step([this] { 读取收款方式(); });
    step([this] { 票据类型列表(); });
    Combo1->setCurrentIndex(0);
    Combo1_Click();
    step([this] { 管理处列表(); });
    状态.管理处部门 = 登录信息.职能部门编号;
    step([this] { 开票人员列表(); });
    step.报告();
}

void frm停车费收费::Form_Activate() { 最大化(); }

void frm停车费收费::管理处列表()
{
    // The current offices of the user's department, then those he is authorised for; or every
    // current office with the special right. None is chosen: the tree waits for a choice.
    填入管理处(Combo9, ::管理处列表({.排除已终止 = true}));
}

void frm停车费收费::读取收款方式()
{
    const QList<收款方式项> methods = 读取收款方式表();
    Combo3->clear();
    int cash = -1;
    for (const 收款方式项& m : methods) {
        Combo3->addItem(m.收款方式, m.ID);
        if (m.收款方式.contains(QStringLiteral("现金"))) cash = Combo3->count() - 1;
    }
    Combo3->setCurrentIndex(cash);
    if (cash >= 0) Combo3_Click();
}

void frm停车费收费::开票人员列表() { 填开票人员(::开票人员列表(状态.管理处部门)); }

void frm停车费收费::填开票人员(const QList<员工项>& staff)
{
    Combo6->clear();
    Combo7->clear();
    int me = -1;
    for (const 员工项& s : staff) {
        Combo6->addItem(s.姓名);
        Combo7->addItem(s.姓名);
        if (me < 0 && s.姓名.trimmed() == 登录信息.姓名.trimmed()) me = Combo6->count() - 1;
    }
    Combo6->setCurrentIndex(me);
    Combo7->setCurrentIndex(me);
}

void frm停车费收费::Command3_Click() { Unload(); }

// ---- the collection panel ----

void frm停车费收费::Image4_Click() { Picture4->hide(); }

void frm停车费收费::Picture4_MouseDown(int, int X, int Y) { 状态.拖动.按下(X, Y); }
void frm停车费收费::Picture4_MouseMove(int, int X, int Y) { 状态.拖动.移动(Picture4, X, Y); }
void frm停车费收费::Picture4_MouseUp(int, int, int) { 状态.拖动.松开(); }

// ---- layout ----

void frm停车费收费::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    Form_Resize();
}

bool frm停车费收费::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Resize) {
        if (watched == Picture1) Picture1_Resize();
        else if (watched == Picture2) Picture2_Resize();
    }
    return 窗体基类::eventFilter(watched, e);
}

void frm停车费收费::Form_Resize()
{
    const int width = 缇(this->width()), height = 缇(this->height());
    const int bar = 缇(StatusBar1->sizeHint().height());
    StatusBar1->setGeometry(0, this->height() - StatusBar1->sizeHint().height(), this->width(), StatusBar1->sizeHint().height());
    const int high = height - bar;
    const QRect pane = 缇区域(Picture1);
    按缇放置如可(Picture1, pane.x(), pane.y(), width, high - pane.y());
    for (QWidget* panel : {static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Picture3)}) {
        const QRect r = 缇区域(panel);
        按缇放置如可(panel, (width - r.width()) / 2, (high - r.height()) / 2, r.width(), r.height());
    }
    按缇放置如可(Picture2, 0, 0, width, high);
}

void frm停车费收费::Picture1_Resize()
{
    const int width = 缇(Picture1->width()), height = 缇(Picture1->height());
    const auto at = 缇区域;
    const auto set = 按缇放置如可;
    const QRect tree = at(TreeView1);
    set(TreeView1, tree.x(), tree.y(), tree.width(), height - tree.y() - 30);
    const QRect bar = at(Frame1[2]);
    const int barTop = height - bar.height(), barWidth = width - bar.x() - 45;
    set(Frame1[2], bar.x(), barTop, barWidth, bar.height());
    for (QGroupBox* f : {Frame1[3], Frame1[0]}) {
        const QRect r = at(f);
        set(f, r.x(), r.y(), barWidth, r.height());
    }
    const QRect reg = at(MSFlexGrid2);
    set(MSFlexGrid2, reg.x(), reg.y(), barWidth - reg.x() - 90, reg.height());
    const QRect list = at(MSFlexGrid1);
    set(MSFlexGrid1, list.x(), list.y(), width - list.x() - 45, barTop - list.y());
}

void frm停车费收费::Picture2_Resize()
{
    const QRect box = 缇区域(Picture5);
    const int width = 缇(Picture2->width()), height = 缇(Picture2->height());
    按缇放置如可(Picture5, (width - box.width()) / 2, int((height - box.height()) / 2.5), box.width(), box.height());
}

// ---- the window state ----

const 车库项* frm停车费收费::节点车库(const TreeView::Node* node) const
{
    const auto it = 节点车库_.find(node);
    return it == 节点车库_.end() ? nullptr : &状态.车库收费项目表[*it];
}

const 登记信息记录* frm停车费收费::节点登记(const TreeView::Node* node) const
{
    const auto it = 节点登记_.find(node);
    return it == 节点登记_.end() ? nullptr : &状态.登记信息表[*it];
}
