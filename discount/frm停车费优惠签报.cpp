// The discount request window: its controls, loading, the offices, the list range, a new
// request, the owner picker and closing.
#include "discount/frm停车费优惠签报.h"

#include "common/KeyFilter.h"
#include "common/Layout.h"
#include "common/LoginState.h"
#include "common/OfficeList.h"
#include "discount/ApprovalTrail.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/ControlArray.h"
#include "platform/Cursor.h"
#include "platform/KeyPress.h"
#include "platform/ListBox.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Code relies on positions here: Form_Load chooses item 0, and Combo4_Click takes the last item
// for the custom year-month, so a new range must go before that one.
const QStringList 列表范围项 = {QStringLiteral("今年"),     QStringLiteral("当月"),     QStringLiteral("当年一季"), QStringLiteral("当年二季"),
                              QStringLiteral("当年三季"), QStringLiteral("当年四季"), QStringLiteral("去年"),     QStringLiteral("前年"),
                              QStringLiteral("全部"),     QStringLiteral("自定义年月")};
// Stands in Label1(12), beside the number box, while a new request has no number yet.
const QString 保存时获取 = QStringLiteral("<保存时自动获取>");

// The places and sizes of the two panels, in twips.
constexpr int 车主面板左 = 2940, 车主面板顶 = 120, 车主面板宽 = 5400, 车主面板高 = 7440;
// Fits the client area of 12960 by 8880 twips: 60 + 12840 = 12900 leaves a margin of 60 on the
// right as on the left.
constexpr int 审批面板左 = 60, 审批面板顶 = 30, 审批面板宽 = 12840, 审批面板高 = 4800;

QLabel* 说明(const char* name, const QString& text) { return 新控件<QLabel>(name, text); }
}  // namespace

// The order matters: layouts and connections use the pointers that 建立控件 fills, and connecting last
// keeps the set-up of the controls from running any handler.
frm停车费优惠签报::frm停车费优惠签报()
{
    setWindowTitle(QStringLiteral("停车费优惠签报"));
    建立控件();
    摆放控件();
    连接事件();
}

// ---- building the window ----

void frm停车费优惠签报::建立控件()
{
    // Made before the panels, which put captions 1, 2 and 3 into their own layouts.
    新控件组(Label3, "Label3", {QStringLiteral("项目楼盘"), QStringLiteral("审批情况"), QStringLiteral("车主选择"), QStringLiteral("车库")});
    Combo1 = 新控件<QComboBox>("Combo1");
    Label1[13] = 说明("Label1(13)", QStringLiteral("停车费优惠签报列表"));
    TreeView2 = 新控件<TreeView>("TreeView2");
    TreeView2->ImageList = 签报图片列表();
    Frame5 = 新控件<QGroupBox>("Frame5");
    Label1[14] = 说明("Label1(14)", QStringLiteral("列表范围"));
    Combo4 = 新控件<QComboBox>("Combo4");
    Combo4->addItems(列表范围项);
    // Qt selects the first item added to an empty box; this takes that back until Form_Load
    // chooses a range.
    Combo4->setCurrentIndex(-1);
    Label1[15] = 说明("Label1(15)", QStringLiteral("自定义年月"));
    Text14 = 新控件<QLineEdit>("Text14");
    Command13 = 新控件<QPushButton>("Command13", QStringLiteral("刷新"));
    Label1[9] = 说明("Label1(9)", QStringLiteral("列表范围修改只影响处理完成及作废记录"));
    Label1[9]->setWordWrap(true);
    设前景色(Label1[9], QColor(0, 0, 192));

    建立签报单控件();
    Command8 = 新控件<QPushButton>("Command8", QStringLiteral("新签报"));
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("保存"));
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("提交发送"));
    Command9 = 新控件<QPushButton>("Command9", QStringLiteral("作废"));
    Command12 = 新控件<QPushButton>("Command12", QStringLiteral("数据处理"));
    Command10 = 新控件<QPushButton>("Command10", QStringLiteral("查看审批情况"));
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("关闭"));
    StatusBar1 = 新控件<StatusBar>("StatusBar1");
    // Added from 0 to 2 here, but addressed as Panels(1) to Panels(3) in Form_Load.
    for (int i = 0; i < 3; ++i) StatusBar1->AddPanel(QString(), StatusBar::文本, i == 2);

    // The grids come before the panels because 建立审批面板 lays out MSFlexGrid2, which is created here.
    建立表格();
    建立车主面板();
    建立审批面板();

    // As designed: the panels, the drop list and the void stamp hidden; buttons off until an
    // office or a request allows them.
    for (QWidget* w : {static_cast<QWidget*>(List1), static_cast<QWidget*>(Label1[18]), static_cast<QWidget*>(Shape1[2])}) w->hide();
    // Combo1_Click turns 新签报 on once an office is loaded; Command8_Click turns on saving and the
    // two attachment buttons.
    for (QPushButton* b : {Command8, Command1, Command4, Command9, Command12, Command3, Command7}) b->setEnabled(false);
    Label1[15]->setEnabled(false);
    Text14->setEnabled(false);
}

void frm停车费优惠签报::建立签报单控件()
{
    Frame2 = 新控件<QGroupBox>("Frame2");
    Picture1 = 新控件<图片框>("Picture1");
    Picture1->setAutoFillBackground(true);
    设背景色(Picture1, QColor(255, 250, 220));
    Label2 = 新控件<QLabel>("Label2");
    Label2->setAlignment(Qt::AlignCenter);
    粗体(Label2);
    // Has to follow the creation of Label2, since the mode object is given that label to keep in
    // step with the sheet.
    模式 = 签报单模式(Label2);
    Label1[25] = 说明("Label1(25)", QStringLiteral("签报文号"));
    Text3 = 新控件<QLineEdit>("Text3");
    Label1[12] = 说明("Label1(12)", 保存时获取);
    Label5 = 说明("Label5", QStringLiteral("优惠开始日期"));
    DTPicker2 = 新控件<QDateEdit>("DTPicker2");
    Frame3 = 新控件<QGroupBox>("Frame3");
    新控件组(Text4, "Text4");
    // The numbers are indexes into Label1, not an order on the screen; 登记与收费 and 签报单 decide where
    // each caption goes.
    const std::pair<int, const char*> captions[] = {{0, "车库"},     {1, "车牌号"},    {19, "登记人"},      {2, "地址（单位）"},
                                                    {20, "收费项目"}, {21, "收费标准"}, {7, "当前收费标准"}, {3, "优惠后金额"},
                                                    {5, "优惠幅度"},  {8, "%"},        {4, "事  由"}};
    // The UTF-8 buffer of the object name lives only until this statement ends, so 说明 gets a
    // pointer that is good for the call alone.
    for (const auto& [i, text] : captions)
        Label1[i] = 说明(QStringLiteral("Label1(%1)").arg(i).toUtf8().constData(), QString::fromUtf8(text));
    Label4 = 说明("Label4", QStringLiteral("车位"));
    Text1 = 新控件<QPlainTextEdit>("Text1");
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("添加附件"));
    Command7 = 新控件<QPushButton>("Command7", QStringLiteral("删除附件"));
    Label7 = 说明("Label7", QStringLiteral("拟稿人"));
    Text7 = 新控件<QLineEdit>("Text7");
    Label8 = 说明("Label8", QStringLiteral("拟稿日期"));
    DTPicker1 = 新控件<QDateEdit>("DTPicker1");
    // Frame of the void stamp; 签报单 puts Label1(18) inside it.
    Shape1[2] = 新控件<QFrame>("Shape1(2)");
    Shape1[2]->setFrameShape(QFrame::Box);
    Shape1[2]->setLineWidth(2);
    设前景色(Shape1[2], Qt::red);
    Label1[18] = 说明("Label1(18)", QStringLiteral("作 废"));
    Label1[18]->setAlignment(Qt::AlignCenter);
    QFont stamp = Label1[18]->font();
    // Scales the default font, so 9 points become 14.4.
    stamp.setPointSizeF(stamp.pointSizeF() * 1.6);
    stamp.setBold(true);
    Label1[18]->setFont(stamp);
    设前景色(Label1[18], Qt::red);
    Command5 = 新控件<QPushButton>("Command5");
    Command5->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    // A child of the window itself and in no layout, so that it can float over the sheet below the
    // fee item box.
    List1 = 新控件<QListWidget>("List1", this);
    // Only box 8, the new amount, is typed by the user. Read-only boxes still accept setText from
    // code, which is how the others are filled.
    for (int i = 0; i < 10; ++i) Text4[i]->setReadOnly(i != 8);
    for (QLineEdit* t : {Text3, Text7}) t->setReadOnly(true);
    小数输入校验(Text4[8]);
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setCalendarPopup(true);
        d->setLocale(QLocale(QLocale::Chinese, QLocale::China));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setDate(今天());
    }
}

void frm停车费优惠签报::建立表格()
{
    MSFlexGrid3 = 新控件<FlexGrid>("MSFlexGrid3");
    MSFlexGrid3->setFixedCols(1);
    // The leading "<" and "^" in a heading set left and centred alignment, and the 40 blanks make
    // the attachment column wide. The last column carries the ID, blank while it is 0; it must
    // stay last because Form_Load hides the last column by setting its width to 0.
    附件表.emplace(MSFlexGrid3, QList<行表<附件行>::列>{{QStringLiteral("序 "), {}},
                                                       {QStringLiteral("<附件") + QString(40, ' '), [](const 附件行& a) { return a.附件; }},
                                                       {QStringLiteral("^浏览 "), [](const 附件行&) { return QStringLiteral("浏览"); }},
                                                       {QString(), [](const 附件行& a) { return a.ID ? QString::number(a.ID) : QString(); }}},
                   [](const 附件行& a) { return a.ID; });

    MSFlexGrid2 = 新控件<FlexGrid>("MSFlexGrid2");
    MSFlexGrid2->setFixedCols(1);
    审批表.emplace(MSFlexGrid2, 审批情况列(), [](const 审批行& a) { return a.ID; });
    // Columns widen to what they show, from the header's widths.
    审批表->设加宽(this);
    // The trail grid is complete from here on, while 附件表 gets its header only in Form_Load.
    审批表->设表头();
}

void frm停车费优惠签报::建立车主面板()
{
    // The panel lies outside the window's main layout; Form_Load gives it its place, and
    // Command8_Click shows it and raises it above the sheet.
    Picture2 = 浮动面板("Picture2", this);
    Image5 = 关闭图片("Image5");
    Combo6 = 新控件<QComboBox>("Combo6");
    TreeView1 = 新控件<TreeView>("TreeView1");
    TreeView1->ImageList = 签报图片列表();
    Label1[6] = 说明("Label1(6)", QStringLiteral("车牌号"));
    Text2 = 新控件<QLineEdit>("Text2");
    Command15 = 新控件<QPushButton>("Command15", QStringLiteral("搜索"));
    Command14 = 新控件<QPushButton>("Command14", QStringLiteral("确定"));
    粗体(Label3[2]);

    auto* garage = new QHBoxLayout;
    garage->addWidget(Label3[3]);
    garage->addWidget(Combo6, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(Label1[6]);
    search->addWidget(Text2, 1);
    search->addWidget(Command15);
    auto* ok = new QHBoxLayout;
    ok->addStretch();
    ok->addWidget(Command14);
    auto* layout = new QVBoxLayout(Picture2);
    // From top to bottom: title with close mark, garage box, tree, plate search, 确定. Only the tree
    // has a stretch factor, so it takes the spare height.
    layout->addLayout(标题行(Label3[2], {Image5}));
    layout->addLayout(garage);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(search);
    layout->addLayout(ok);
}

void frm停车费优惠签报::建立审批面板()
{
    Picture3 = 浮动面板("Picture3", this);
    Command11 = 新控件<QPushButton>("Command11", QStringLiteral("关闭窗口"));
    粗体(Label3[1]);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command11);
    auto* layout = new QVBoxLayout(Picture3);
    layout->addWidget(Label3[1]);
    layout->addWidget(MSFlexGrid2, 1);
    layout->addLayout(bottom);
    // Closing the panel by its own means runs the same handler as the 关闭窗口 button, so both ways
    // stay alike.
    Picture3->关闭 = [this] { Command11_Click(); };
}

void frm停车费优惠签报::摆放控件()
{
    auto* content = new QHBoxLayout;
    content->addWidget(左栏());
    content->addWidget(签报单(), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {Command8, Command1, Command4, Command9, Command12, Command10, Command2}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(content, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    // The size is fixed, which lets the floating panels be placed once in Form_Load without
    // following a resize.
    setFixedSize(缇转像素(宽度), 缇转像素(高度));
    // Tab order runs down the left column, through the sheet and then along the buttons. Of the
    // Text4 boxes only the typed one, number 8, takes part.
    设置切换顺序({Combo1, TreeView2, Combo4, Text14, Command13, Text3, DTPicker2, Text4[8], Command5, Text1, MSFlexGrid3, Command3, Command7,
                        DTPicker1, Command8, Command1, Command4, Command9, Command12, Command10, Command2});
}

QWidget* frm停车费优惠签报::左栏()
{
    // Created without a parent; 摆放控件 adds it to the window's layout, and Qt then makes it a child
    // of the window, which owns it from there.
    auto* column = new QWidget;
    column->setFixedWidth(缇转像素(2850));
    auto* office = new QHBoxLayout;
    office->addWidget(Label3[0]);
    office->addWidget(Combo1, 1);
    auto* range = new QGridLayout(Frame5);
    range->addWidget(Label1[14], 0, 0);
    range->addWidget(Combo4, 0, 1);
    range->addWidget(Label1[15], 1, 0);
    range->addWidget(Text14, 1, 1);
    range->addWidget(Command13, 2, 1);
    range->addWidget(Label1[9], 3, 0, 1, 2);
    range->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(office);
    layout->addWidget(Label1[13]);
    layout->addWidget(TreeView2, 1);
    layout->addWidget(Frame5);
    return column;
}

QGroupBox* frm停车费优惠签报::签报单()
{
    auto* title = new QHBoxLayout(Picture1);
    title->addWidget(Label2);
    Picture1->setMinimumHeight(缇转像素(420));
    auto* number = new QHBoxLayout;
    number->addWidget(Label1[25]);
    number->addWidget(Text3, 1);
    number->addWidget(Label1[12], 1);
    number->addWidget(Label5);
    number->addWidget(DTPicker2);
    auto* reason = new QHBoxLayout;
    reason->addWidget(Label1[4], 0, Qt::AlignTop);
    reason->addWidget(Text1, 1);
    auto* files = new QVBoxLayout;
    files->addWidget(Command3);
    files->addWidget(Command7);
    files->addStretch();
    auto* attachments = new QHBoxLayout;
    attachments->addWidget(MSFlexGrid3, 1);
    attachments->addLayout(files);
    // The stamp label becomes a child of the frame. Qt keeps a child that was hidden explicitly
    // hidden even when its parent is shown, so showing the stamp takes a show of both widgets.
    auto* stamp = new QHBoxLayout(Shape1[2]);
    stamp->addWidget(Label1[18]);
    auto* author = new QHBoxLayout;
    author->addWidget(Label7);
    author->addWidget(Text7);
    author->addSpacing(20);
    author->addWidget(Label8);
    author->addWidget(DTPicker1);
    author->addStretch();
    author->addWidget(Shape1[2]);
    auto* layout = new QVBoxLayout(Frame2);
    layout->addWidget(Picture1);
    layout->addLayout(number);
    layout->addWidget(登记与收费());
    // The reason and the attachments are the only rows with a stretch factor, both 2, so they
    // share the spare height equally.
    layout->addLayout(reason, 2);
    layout->addLayout(attachments, 2);
    layout->addLayout(author);
    return Frame2;
}

QGroupBox* frm停车费优惠签报::登记与收费()
{
    auto* fee = new QHBoxLayout;
    // No gap between the fee item box and its arrow button, so that the two look like one
    // drop-down box.
    fee->setSpacing(0);
    fee->addWidget(Text4[5], 1);
    fee->addWidget(Command5);
    auto* percent = new QHBoxLayout;
    percent->addWidget(Text4[9], 1);
    percent->addWidget(Label1[8]);
    auto* grid = new QGridLayout(Frame3);
    // Puts the caption in the given column and its box in the next one. The address uses column 0
    // with span 3, so its box covers columns 1 to 3.
    const auto field = [grid](QLabel* label, QWidget* box, int row, int column, int span = 1) {
        label->setBuddy(box);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1, 1, span);
    };
    field(Label1[0], Text4[0], 0, 0);
    field(Label4, Text4[1], 0, 2);
    field(Label1[1], Text4[2], 1, 0);
    field(Label1[19], Text4[3], 1, 2);
    field(Label1[2], Text4[4], 2, 0, 3);
    grid->addWidget(Label1[20], 3, 0);
    grid->addLayout(fee, 3, 1, 1, 3);
    field(Label1[21], Text4[6], 4, 0);
    field(Label1[7], Text4[7], 4, 2);
    field(Label1[3], Text4[8], 5, 0);
    // Placed by hand because the percent box shares its cell with the "%" label, which the helper
    // cannot do.
    grid->addWidget(Label1[5], 5, 2);
    grid->addLayout(percent, 5, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return Frame3;
}

void frm停车费优惠签报::连接事件()
{
    // activated fires only when the user picks an item, not on setCurrentIndex. Code that chooses
    // an item must therefore call the handler itself, as 管理处列表 and Form_Load do, and putting back
    // an old choice after an error does not start a new load.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Combo6, &QComboBox::activated, this, [this] { Combo6_Click(); });
    TreeView1->NodeClick = [this](TreeView::Node* n) { TreeView1_NodeClick(n); };
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    Image5->Click = [this] { Image5_Click(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    MSFlexGrid3->Click = [this] { MSFlexGrid3_Click(); };
    MSFlexGrid3->DblClick = [this] { MSFlexGrid3_DblClick(); };
    TreeView2->NodeClick = [this](TreeView::Node* n) { TreeView2_NodeClick(n); };
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    接收单击(List1, [this] { List1_Click(); });
    // Unlike activated, textChanged also fires when code changes a text, so filling or clearing
    // the sheet runs Text4_Change as well. The index is captured by value for each box, and the
    // key is passed by reference so that the handler can alter it.
    for (int i = 0; i < 10; ++i) {
        connect(Text4[i], &QLineEdit::textChanged, this, [this, i] { Text4_Change(i); });
        接收按键(Text4[i], [this, i](int& k) { Text4_KeyPress(i, k); });
    }
}

// Qt sends ParentChange once the new parent is set, so parentWidget() is already the MDI frame
// here. With any other parent the flags are left alone, and the event goes on to the base class in
// either case.
bool frm停车费优惠签报::event(QEvent* e)
{
    // The window keeps its size: its frame has no minimise and maximise buttons.
    if (e->type() == QEvent::ParentChange)
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowCloseButtonHint);
    return 窗体基类::event(e);
}

// ---- loading ----

void frm停车费优惠签报::Form_Load()
{
    窗体居中(this);
    StatusBar1->Panels(1)->setText(登录信息.姓名);
    StatusBar1->Panels(2)->setText(登录信息.职能部门名称);
    StatusBar1->Panels(3)->setText(登录信息.岗位名称);
    // Both panels are placed here in window coordinates, since no layout looks after them.
    按缇放置(Picture3, 审批面板左, 审批面板顶, 审批面板宽, 审批面板高);
    按缇放置(Picture2, 车主面板左, 车主面板顶, 车主面板宽, 车主面板高);
    附件表->设表头();
    MSFlexGrid3->表头居中();
    MSFlexGrid3->setColWidth(MSFlexGrid3->Cols() - 1, 0);
    // A failed read only shows its message: the window still opens, with the offices filled in so
    // far, and the settings below are made as usual.
    try {
        管理处列表();
        // With the special right 管理处列表 has already listed all offices, so the authorised ones
        // would add nothing new.
        if (!专项审核权限) 员工授权部门列表();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
    TreeView1->Clear();
    Text7->setText(登录信息.姓名);
    // The form the custom range expects: a day in June 2031 gives "203106".
    Text14->setText(今天().toString(QStringLiteral("yyyyMM")));
    // Starts with "今年"; the direct call to Combo4_Click then switches the custom year-month off,
    // as setCurrentIndex does not run the handler.
    Combo4->setCurrentIndex(0);
    Combo4_Click();
}

void frm停车费优惠签报::管理处列表()
{
    // The department's offices in service (all of them with the special right); the first is
    // chosen at once, so that its garages and requests load before the authorised offices come.
    填入管理处(Combo1, ::管理处列表({.含授权管理处 = false, .排除已终止 = true}));
    // With no office of its own nothing is loaded: 管理处 stays empty and 新签报 stays off until an
    // office is picked.
    if (Combo1->count() == 0) return;
    Combo1->setCurrentIndex(0);
    Combo1_Click();
}

void frm停车费优惠签报::员工授权部门列表()
{
    读取员工授权部门(登录信息.工号);
    // They choose nothing: a first item added to an empty list would be chosen.
    const int chosen = Combo1->currentIndex();
    // Starts at 1, so entry 0 of the table is never offered: with three entries, only 1 and 2 are
    // added.
    for (qsizetype i = 1; i < 员工授权部门表.size(); ++i) {
        const 管理处项 o{员工授权部门表[i].GYD_DH, 员工授权部门表[i].GYD_Name};
        Combo1->addItem(o.显示文本(), o.代号);
    }
    Combo1->setCurrentIndex(chosen);
}

// ---- the office and the list range ----

void frm停车费优惠签报::Combo1_Click()
{
    // Switches offices in two stages. The garages are first read into a local list; only when that
    // works are the sheet, the trees and the window state replaced, so a failed read leaves the
    // former office fully in place.
    if (Combo1->currentIndex() < 0) return;
    const QString office = 选中管理处(Combo1);
    QList<车库项> garages;
    try {
        // The wait cursor lasts only for this block, so the message box of the handler below
        // appears without it.
        沙漏指针 wait;
        garages = 管理处车库(office, 车库顺序::按编号);
    } catch (const 运行错误& e) {
        // Puts the box back on the office whose data is still shown, or on no item when none has
        // been loaded yet.
        Combo1->setCurrentIndex(管理处.isEmpty() ? -1 : 管理处位置(Combo1, 管理处));
        MsgBox(出现错误文本(e));
        return;
    }
    沙漏指针 wait;
    清空签报单();
    清空收费项目列表();
    TreeView1->Clear();
    // The owner tree was just emptied, so no garage counts as listed any more.
    车主车库 = -1;
    // The new office and its garages are in place before 签报列表 runs for it.
    管理处 = office;
    车库表 = garages;
    Combo6->clear();
    for (const 车库项& g : 车库表) Combo6->addItem(签报车库文本(g), QVariant::fromValue(g));
    // Cancels Qt's automatic choice of the first garage: the user has to pick one, and the tree
    // stays empty until then.
    Combo6->setCurrentIndex(-1);
    签报列表();
    Command8->setEnabled(true);
    // The sheet is empty now, so the buttons that act on its request go off.
    for (QPushButton* b : {Command1, Command9, Command4, Command12}) b->setEnabled(false);
}

void frm停车费优惠签报::Combo4_Click()
{
    // The custom range is the last item, index 9 of the ten. Choosing a range does not reload the
    // tree; the 刷新 button does that.
    const bool custom = Combo4->currentIndex() == 列表范围项.size() - 1;
    Label1[15]->setEnabled(custom);
    Text14->setEnabled(custom);
    if (!custom) return;
    Text14->setFocus();
    Text14->selectAll();
}

void frm停车费优惠签报::Command13_Click() { 签报列表(); }

// ---- a new request and the sheet ----

void frm停车费优惠签报::Command8_Click()
{
    // There is no saved request to submit, void or process yet, and 确定 waits for a registration to
    // be clicked in the owner tree.
    for (QPushButton* b : {Command4, Command9, Command12, Command14}) b->setEnabled(false);
    for (QPushButton* b : {Command1, Command3, Command7}) b->setEnabled(true);
    List1->hide();
    Picture3->hide();
    Command5->show();
    清空签报单();
    // A new request starts without a registration: the last one's fee items are not offered.
    清空收费项目列表();
    Text7->setText(登录信息.姓名);
    // Must come after 清空签报单, which resets the mode; set earlier, the new-request state would be
    // lost again.
    模式.设为新签报();
    Label1[12]->setText(保存时获取);
    Picture2->show();
    // The picker overlaps the sheet, so it has to be brought to the front as well as shown.
    Picture2->raise();
    Label1[18]->hide();
    Shape1[2]->hide();
    附件表->清空();
}

void frm停车费优惠签报::清空签报单()
{
    // The boxes are emptied before the state behind them is reset, so each Text4_Change set off
    // here still sees the old 登记, 收费项目 and 标准. The drop list is not touched: callers empty it with
    // 清空收费项目列表.
    for (QLineEdit* t : Text4) t->clear();
    登记.reset();
    车位.reset();
    收费项目.reset();
    标准.reset();
    Text2->clear();
    Text1->clear();
    模式.清除();
    DTPicker1->setDate(今天());
    DTPicker2->setDate(今天());
    Label1[18]->hide();
    Shape1[2]->hide();
}

// ---- the owner picker ----

std::optional<车库项> frm停车费优惠签报::当前车库() const
{
    if (Combo6->currentIndex() < 0) return std::nullopt;
    // The whole garage record travels as item data, so no lookup in 车库表 is needed.
    return Combo6->currentData().value<车库项>();
}

void frm停车费优惠签报::Combo6_Click()
{
    const std::optional<车库项> garage = 当前车库();
    if (!garage) return;
    try {
        登记信息列表(管理处, garage->车库编号);
        // Recorded only after the list has loaded. When the read fails, the handler below goes
        // back to this item, which still matches the tree.
        车主车库 = Combo6->currentIndex();
    } catch (const 运行错误& e) {
        Combo6->setCurrentIndex(车主车库);
        MsgBox(出现错误文本(e));
        return;
    }
    // The tree was rebuilt and nothing in it is chosen, so 确定 stays off until a new click.
    Command14->setEnabled(false);
}

void frm停车费优惠签报::登记信息列表(const QString& GLC, const QString& CK)
{
    // Read before the tree is cleared: if this throws, the old registrations stay visible and
    // Combo6_Click can return to their garage.
    const QList<车主登记项> rows = 读取车主登记(GLC, CK);
    TreeView1->Clear();
    // Registration 57 gets the key "D57" and picture 4, the person. The record goes along as node
    // data for the click and search handlers.
    for (const 车主登记项& r : rows)
        TreeView::setData(TreeView1->Add(QString(), QStringLiteral("D%1").arg(r.登记ID), r.节点文本(), 4), QVariant::fromValue(r));
}

void frm停车费优惠签报::TreeView1_NodeClick(TreeView::Node* Node)
{
    const QVariant picked = TreeView::Data(Node);
    // A node that carries no registration is ignored, and the former choice stands.
    if (!picked.isValid()) return;
    候选登记ID = picked.value<车主登记项>().登记ID;
    Command14->setEnabled(true);
}

void frm停车费优惠签报::Command15_Click()
{
    // Switched off first, so that a search without a hit leaves nothing to confirm.
    Command14->setEnabled(false);
    const QString text = Text2->text();
    // Takes the first node whose text contains the input anywhere, with upper and lower case told
    // apart. Each search starts at the top, so repeating it finds the same node, and an empty
    // input matches the first one.
    for (TreeView::Node* node : TreeView1->Nodes()) {
        if (!TreeView::Data(node).value<车主登记项>().节点文本().contains(text, Qt::CaseSensitive)) continue;
        TreeView1->setSelectedItem(node);
        TreeView1->EnsureVisible(node);
        // Treats the hit like a click, which stores the candidate and turns 确定 on.
        TreeView1_NodeClick(node);
        return;
    }
    const std::optional<车库项> garage = 当前车库();
    MsgBox(QStringLiteral("在") + (garage ? 签报车库文本(*garage) : QString()) +
           QStringLiteral("车库中没有找到匹配车辆信息，请核对输入的牌照是否正确，或选择其他车库试试"));
}

void frm停车费优惠签报::Command14_Click()
{
    // Both reads finish before the sheet is touched. A failure shows its message and leaves the
    // picker open for another try; when no registration matches, the picker closes and the sheet
    // stays as it was.
    const std::optional<车库项> garage = 当前车库();
    std::optional<签报登记> picked;
    QList<收费项目行> items;
    try {
        // A registration picked before another office was chosen belongs to no garage listed.
        if (garage) picked = 读取签报登记(候选登记ID, 管理处, *garage);
        if (picked) items = 读取登记收费项目(picked->登记ID);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    if (picked) {
        显示车位(picked->车位信息());
        登记 = picked;
        填收费项目列表(items);
        // A single fee item is chosen at once; with two or more the user has to decide.
        if (List1->count() == 1) List1->setCurrentRow(0);
    }
    Picture2->hide();
}

void frm停车费优惠签报::显示车位(const 签报车位& 值)
{
    // Stored before the boxes are filled, because each setText can run Text4_Change, which then
    // finds the new value.
    车位 = 值;
    // The order must match boxes 0 to 4: garage, space, plate, holder, address.
    const QString texts[] = {值.车库, 值.车位, 值.车牌号, 值.登记人, 值.地址};
    for (int i = 0; i < 5; ++i) Text4[i]->setText(texts[i]);
}

// Closes the picker without loading anything, so the sheet keeps what it showed.
void frm停车费优惠签报::Image5_Click() { Picture2->hide(); }

// ---- the approval trail and closing ----

void frm停车费优惠签报::Command11_Click() { Picture3->hide(); }

void frm停车费优惠签报::Command2_Click() { Unload(); }
