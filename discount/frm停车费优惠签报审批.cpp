// The approval window of discount requests.
#include "discount/frm停车费优惠签报审批.h"

#include "common/DateText.h"
#include "common/GarageList.h"
#include "common/KeyFilter.h"
#include "common/Layout.h"
#include "common/LoginState.h"
#include "discount/ApprovalTrail.h"
#include "discount/RequestAttachment.h"
#include "discount/frm停车费优惠签报.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/ControlArray.h"
#include "platform/Cursor.h"
#include "platform/KeyPress.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <algorithm>
#include <QVBoxLayout>

namespace {
// Lists the requests waiting for the user's post, shows the chosen one and records an approval or
// a rejection, with floating panels for the approval trail and for requests already decided. 待审批表
// and 已审批表 map node keys to their rows and are rebuilt with their trees. A node click fills the
// sheet through 显示签报单, which sets 签报 and 幅度 for the later steps. 决定 then writes the decision for
// the selected pending node, and 整理列表 takes that node out of the tree. The constructor builds the
// controls; Form_Load places the panels and reads the first list.
constexpr int 审批面板左 = 30, 审批面板顶 = 60, 审批面板宽 = 12840, 审批面板高 = 4800;

// A picture button of our own: a round mark (a tick or a cross) over its word.
QPixmap 决定图片(bool 同意)
{
    QPixmap pm(96, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = 同意 ? QColor(0, 150, 60) : QColor(200, 30, 30);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    // Drawn one pixel inside the pixmap, so the smoothed edge isn't cut off.
    p.drawRoundedRect(pm.rect().adjusted(1, 1, -1, -1), 6, 6);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (同意) {
        p.drawPolyline(QPolygon({{10, 20}, {16, 27}, {28, 12}}));
    } else {
        p.drawLine(11, 12, 25, 28);
        p.drawLine(25, 12, 11, 28);
    }
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    p.drawText(QRect(32, 0, 62, 40), Qt::AlignCenter, 同意 ? QStringLiteral("同意") : QStringLiteral("不同意"));
    return pm;
}

// 短日期文本 is given a date with a time, so midnight is added.
QString 短日期(const QDate& d) { return 短日期文本(QDateTime(d, QTime(0, 0))); }

// The Text6 box each calendar button serves.
constexpr int 日历框号[4] = {0, 1, 3, 4};
}  // namespace

// The order matters: the layouts take widgets that 建立控件 has created, and the handlers are attached
// to those same widgets.
frm停车费优惠签报审批::frm停车费优惠签报审批()
{
    setWindowTitle(QStringLiteral("停车费优惠签报审批"));
    建立控件();
    摆放控件();
    连接事件();
}

// ---- building the window ----

void frm停车费优惠签报审批::建立控件()
{
    Label1[0] = 新控件<QLabel>("Label1(0)", QStringLiteral("待审批停车费优惠签报"));
    TreeView2 = 新控件<TreeView>("TreeView2");
    TreeView2->ImageList = 签报图片列表();
    建立签报单();
    Frame1 = 新控件<QGroupBox>("Frame1", QStringLiteral("审批"));
    Label1[2] = 新控件<QLabel>("Label1(2)", QStringLiteral("审批意见"));
    Text2 = 新控件<QPlainTextEdit>("Text2");
    Command3 = 新控件<图片框>("Command3");
    Command4 = 新控件<图片框>("Command4");
    for (图片框* b : {Command3, Command4}) {
        // Leaves room around the 96 × 40 picture that 决定图片 draws.
        b->setFixedSize(100, 44);
        b->setCursor(Qt::PointingHandCursor);
        // Greyed while it cannot be pressed.
        b->installEventFilter(this);
    }
    Command3->setToolTip(QStringLiteral("同意"));
    Command4->setToolTip(QStringLiteral("不同意"));
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("查看已审批的记录"));
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("关闭"));
    Command10 = 新控件<QPushButton>("Command10", QStringLiteral("查看审批情况"));
    建立审批面板();
    建立已审批面板();
    for (QWidget* w : {static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command10)}) w->setEnabled(false);
    for (图片框* b : {Command3, Command4}) 画决定按钮(b);
}

// Draws the tick or the cross by which button it is. For a disabled button QIcon derives the
// greyed picture from the coloured one, so no second drawing is needed.
void frm停车费优惠签报审批::画决定按钮(图片框* b)
{
    const QPixmap picture = 决定图片(b == Command3);
    b->setPicture(b->isEnabled() ? picture : QIcon(picture).pixmap(picture.size(), QIcon::Disabled));
}

// Redraws a decision button whenever its enabled state changes, so code elsewhere only has to call
// setEnabled. The event is still passed to the base class, as the filter only watches it.
bool frm停车费优惠签报审批::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::EnabledChange && (watched == Command3 || watched == Command4)) 画决定按钮(static_cast<图片框*>(watched));
    return 窗体基类::eventFilter(watched, e);
}

void frm停车费优惠签报审批::建立签报单()
{
    Label2 = 新控件<QLabel>("Label2");
    Label2->setAlignment(Qt::AlignCenter);
    粗体(Label2);
    Label2->setAutoFillBackground(true);
    设背景色(Label2, QColor(255, 250, 220));
    Label2->setMinimumHeight(缇转像素(420));
    Label1[3] = 新控件<QLabel>("Label1(3)", QStringLiteral("签报文号"));
    Text3 = 新控件<QLineEdit>("Text3");
    新控件组(Text5, "Text5");
    Label1[6] = 新控件<QLabel>("Label1(6)", QStringLiteral("优惠开始日期"));
    Label1[5] = 新控件<QLabel>("Label1(5)", QStringLiteral("拟稿日期"));
    Label1[4] = 新控件<QLabel>("Label1(4)", QStringLiteral("拟稿人"));
    Text7 = 新控件<QLineEdit>("Text7");
    新控件组(Text4, "Text4");
    const char* captions[] = {"车库", "车位", "车牌号", "登记人", "地址（单位）", "收费项目", "收费标准", "当前收费标准", "优惠后金额", "优惠幅度", "%"};
    // The first ten captions belong to Text4[0] to Text4[9] by index; the eleventh is the percent
    // sign placed behind Text4[9].
    for (int i = 0; i < 11; ++i)
        Label4[i] = 新控件<QLabel>(QStringLiteral("Label4(%1)").arg(i).toUtf8().constData(), QString::fromUtf8(captions[i]));
    Label1[7] = 新控件<QLabel>("Label1(7)", QStringLiteral("事  由"));
    Text1 = 新控件<QPlainTextEdit>("Text1");
    Label1[1] = 新控件<QLabel>("Label1(1)", QStringLiteral("附件"));
    MSFlexGrid3 = 新控件<FlexGrid>("MSFlexGrid3");
    MSFlexGrid3->setFixedCols(1);
    // Each column has a heading and a function for its text. The marks < and ^ in a heading set
    // left and centred alignment, and the trailing spaces widen the column. The last column
    // carries the ID without a heading, and Form_Load sets its width to 0.
    附件表.emplace(MSFlexGrid3, QList<行表<附件行>::列>{{QStringLiteral("序 "), {}},
                                                       {QStringLiteral("<附件") + QString(40, ' '), [](const 附件行& a) { return a.附件; }},
                                                       {QStringLiteral("^浏览 "), [](const 附件行&) { return QStringLiteral("浏览"); }},
                                                       {QString(), [](const 附件行& a) { return QString::number(a.ID); }}},
                   [](const 附件行& a) { return a.ID; });
    for (QLineEdit* t : {Text3, Text7}) t->setReadOnly(true);
    // Of the ten boxes only the discounted amount can be typed in; Text4_Change works out the
    // percent from it.
    for (int i = 0; i < 10; ++i) Text4[i]->setReadOnly(i != 8);
    小数输入校验(Text4[8]);
}

void frm停车费优惠签报审批::建立审批面板()
{
    Picture3 = 浮动面板("Picture3", this);
    Label3 = 新控件<QLabel>("Label3", QStringLiteral("审批情况"));
    粗体(Label3);
    MSFlexGrid2 = 新控件<FlexGrid>("MSFlexGrid2");
    MSFlexGrid2->setFixedCols(1);
    审批表.emplace(MSFlexGrid2, 审批情况列(), [](const 审批行& a) { return a.ID; });
    审批表->设加宽(this);
    Command11 = 新控件<QPushButton>("Command11", QStringLiteral("关闭窗口"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command11);
    auto* layout = new QVBoxLayout(Picture3);
    layout->addWidget(Label3);
    layout->addWidget(MSFlexGrid2, 1);
    layout->addLayout(bottom);
    // Closing the panel by its own means goes through the same handler as the button.
    Picture3->关闭 = [this] { Command11_Click(); };
}

void frm停车费优惠签报审批::建立已审批面板()
{
    Picture2 = 浮动面板("Picture2", this);
    Label5 = 新控件<QLabel>("Label5", QStringLiteral("已审批的停车费优惠签报"));
    粗体(Label5);
    Image1 = 关闭图片("Image1");
    TreeView1 = 新控件<TreeView>("TreeView1");
    TreeView1->ImageList = 签报图片列表();
    Frame4 = 新控件<QGroupBox>("Frame4", QStringLiteral("列表条件"));
    新控件组(Check1, "Check1", {QStringLiteral("优惠开始日期"), QStringLiteral("优惠车辆牌照"), QStringLiteral("审批日期范围")});
    新控件组(Text6, "Text6");
    新控件组(Command5, "Command5", {QStringLiteral("..."), QStringLiteral("..."), QStringLiteral("..."), QStringLiteral("...")});
    Command6 = 新控件<QPushButton>("Command6", QStringLiteral("刷新"));
    // A child of Picture2 that is in no layout, so Command5_Click is free to place it over the
    // filters.
    MonthView1 = 新控件<QCalendarWidget>("MonthView1", Picture2);
    MonthView1->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    MonthView1->setGridVisible(true);
    MonthView1->hide();
    // The decision date is the one filter on at the start; Form_Load gives it its two dates.
    Check1[2]->setChecked(true);
    // These dates come from the calendar or from Form_Load, never from typing, so each text stays
    // in step with its entry in 筛选日期. Text6[2] is left open for the plate number.
    for (int i : {0, 1, 3, 4}) Text6[i]->setReadOnly(true);
    for (QPushButton* b : Command5) b->setFixedWidth(28);

    auto* filters = new QGridLayout(Frame4);
    // Lays out one line of two dates, each followed by its calendar button. The call with row 5
    // puts Text6[3] beside Command5[2] and Text6[4] beside Command5[3], the same pairing as in
    // 日历框号.
    const auto range = [&](int row, int from, int to, int button) {
        filters->addWidget(Text6[from], row, 0);
        filters->addWidget(Command5[button], row, 1);
        filters->addWidget(new QLabel(QStringLiteral("至")), row, 2);
        filters->addWidget(Text6[to], row, 3);
        filters->addWidget(Command5[button + 1], row, 4);
    };
    filters->addWidget(Check1[0], 0, 0, 1, 5);
    range(1, 0, 1, 0);
    filters->addWidget(Check1[1], 2, 0, 1, 5);
    filters->addWidget(Text6[2], 3, 0, 1, 5);
    filters->addWidget(Check1[2], 4, 0, 1, 5);
    range(5, 3, 4, 2);
    filters->addWidget(Command6, 6, 3, 1, 2);
    filters->setColumnStretch(0, 1);
    filters->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(Picture2);
    layout->addLayout(标题行(Label5, {Image1}));
    layout->addWidget(TreeView1, 1);
    layout->addWidget(Frame4);
}

void frm停车费优惠签报审批::摆放控件()
{
    auto* left = new QVBoxLayout;
    left->addWidget(Label1[0]);
    left->addWidget(TreeView2, 1);
    auto* leftColumn = new QWidget;
    leftColumn->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftColumn->setFixedWidth(缇转像素(3600));

    auto* number = new QHBoxLayout;
    number->addWidget(Label1[3]);
    number->addWidget(Text3, 1);
    number->addWidget(Label1[6]);
    number->addWidget(Text5[0]);
    auto* fields = new QGridLayout;
    // Puts a label in one grid column and its box in the next. The span counts the box's columns:
    // the address starts in column 1 and with span 3 reaches column 3.
    const auto field = [fields](QLabel* label, QWidget* box, int row, int column, int span = 1) {
        label->setBuddy(box);
        fields->addWidget(label, row, column);
        fields->addWidget(box, row, column + 1, 1, span);
    };
    field(Label4[0], Text4[0], 0, 0);
    field(Label4[1], Text4[1], 0, 2);
    field(Label4[2], Text4[2], 1, 0);
    field(Label4[3], Text4[3], 1, 2);
    field(Label4[4], Text4[4], 2, 0, 3);
    field(Label4[5], Text4[5], 3, 0, 3);
    field(Label4[6], Text4[6], 4, 0);
    field(Label4[7], Text4[7], 4, 2);
    field(Label4[8], Text4[8], 5, 0);
    // The percent box shares its grid cell with the % label, so it's placed by hand instead of
    // through field.
    auto* percent = new QHBoxLayout;
    percent->addWidget(Text4[9], 1);
    percent->addWidget(Label4[10]);
    fields->addWidget(Label4[9], 5, 2);
    fields->addLayout(percent, 5, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto* reason = new QHBoxLayout;
    reason->addWidget(Label1[7], 0, Qt::AlignTop);
    reason->addWidget(Text1, 1);
    auto* files = new QHBoxLayout;
    files->addWidget(Label1[1], 0, Qt::AlignTop);
    files->addWidget(MSFlexGrid3, 1);
    auto* author = new QHBoxLayout;
    author->addWidget(Label1[4]);
    author->addWidget(Text7);
    author->addSpacing(20);
    author->addWidget(Label1[5]);
    author->addWidget(Text5[1]);
    author->addStretch();
    author->addWidget(Command10);
    auto* sheet = new QVBoxLayout;
    sheet->addWidget(Label2);
    sheet->addLayout(number);
    sheet->addLayout(fields);
    sheet->addLayout(reason, 2);
    sheet->addLayout(files, 1);
    sheet->addLayout(author);

    auto* decide = new QGridLayout(Frame1);
    decide->addWidget(Label1[2], 0, 0, Qt::AlignTop);
    decide->addWidget(Text2, 0, 1, 2, 1);
    decide->addWidget(Command3, 0, 2);
    decide->addWidget(Command4, 0, 3);
    decide->addWidget(Command1, 1, 2);
    decide->addWidget(Command2, 1, 3);
    decide->setColumnStretch(1, 1);
    Text2->setFixedHeight(缇转像素(1000));

    auto* right = new QVBoxLayout;
    right->addLayout(sheet, 1);
    right->addWidget(Frame1);
    // Only the list and the sheet are in the window's layout. Picture2 and Picture3 stay outside
    // it and are given their places in Form_Load.
    auto* content = new QHBoxLayout(this);
    content->addWidget(leftColumn);
    content->addLayout(right, 1);
    resize(缇转像素(宽度), 缇转像素(高度));
}

void frm停车费优惠签报审批::连接事件()
{
    TreeView2->NodeClick = [this](TreeView::Node* n) { TreeView2_NodeClick(n); };
    TreeView1->NodeClick = [this](TreeView::Node* n) { TreeView1_NodeClick(n); };
    Command3->Click = [this] { Command3_Click(); };
    Command4->Click = [this] { Command4_Click(); };
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    Image1->Click = [this] { Image1_Click(); };
    for (int i = 0; i < 4; ++i) connect(Command5[i], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    MSFlexGrid3->Click = [this] { MSFlexGrid3_Click(); };
    MSFlexGrid3->DblClick = [this] { MSFlexGrid3_DblClick(); };
    // textChanged also fires when code sets the text, not only on typing; 显示签报单 and 清空签报单 have to
    // allow for that.
    connect(Text4[8], &QLineEdit::textChanged, this, [this] { Text4_Change(8); });
    接收按键(Text4[8], [this](int& k) { Text4_KeyPress(8, k); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// ---- loading and the pending list ----

void frm停车费优惠签报审批::Form_Load()
{
    窗体居中(this);
    按缇放置(Picture3, 审批面板左, 审批面板顶, 审批面板宽, 审批面板高);
    // Over the pending list.
    layout()->activate();
    // The position comes from TreeView2, so the layout has to be activated first; until then the
    // tree may not have its final place.
    Picture2->setGeometry(TreeView2->mapTo(this, QPoint(0, 0)).x(), 缇转像素(60), 缇转像素(5200), height() - 缇转像素(120));
    for (FlexGrid* g : {MSFlexGrid3, MSFlexGrid2}) {
        // The format string sets up the columns, so it has to come before the last one, which
        // holds the ID, is given width 0.
        g->setFormatString(g == MSFlexGrid3 ? 附件表->表头串() : 审批表->表头串());
        g->表头居中();
        g->setColWidth(g->Cols() - 1, 0);
    }
    签报列表();
    const QDate today = 今天();
    // One month back to one month ahead. addMonths stays within the target month: from 31 March
    // 2025 it gives 28 February and 30 April. Entries 0 and 1 stay empty until a date is picked.
    筛选日期[3] = today.addMonths(-1);
    筛选日期[4] = today.addMonths(1);
    Text6[3]->setText(短日期(*筛选日期[3]));
    Text6[4]->setText(短日期(*筛选日期[4]));
}

// A superuser reads with an empty post in place of an own one. Both reads are finished before the
// tree is cleared, so an error leaves the old list usable.
void frm停车费优惠签报审批::签报列表()
{
    const QString post = 登录信息.是超级用户() ? QString() : 登录信息.岗位代号;
    QList<审批管理处项> offices;
    QList<待审批项> rows;
    try {
        沙漏指针 wait;
        offices = 读取待审批管理处(post);
        if (!offices.isEmpty()) rows = 读取待审批(post);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    TreeView2->Clear();
    待审批表.clear();
    for (const 审批管理处项& o : offices) TreeView2->Add(QString(), QStringLiteral("G") + o.代号, o.节点文本(), 1);
    if (offices.isEmpty()) return;
    for (const 待审批项& r : rows) {
        const QString key = QStringLiteral("Y|") + r.签报.编号;
        // A request that comes up twice is listed once, and the first row's ID is the one 决定 will
        // record. A row whose office has no node is passed over, as it would have no parent.
        if (待审批表.contains(key) || !TreeView2->Nodes(QStringLiteral("G") + r.管理处)) continue;
        TreeView2->Add(QStringLiteral("G") + r.管理处, key, r.签报.节点文本(), 3);
        待审批表.insert(key, r);
    }
    TreeView2->Nodes().first()->setExpanded(true);
}

// ---- the sheet ----

QString frm停车费优惠签报审批::显示收费项目(const QString& DH) { return 收费项目文本(DH); }

// The order matters: clearing Text4[8] can run Text4_Change while 签报 still holds the previous
// request, which sets 幅度 and Text4[9] again. Text4[9] is cleared after Text4[8], and 幅度 is reset
// at the end.
void frm停车费优惠签报审批::清空签报单()
{
    for (QLineEdit* t : Text4) t->clear();
    附件表->清空();
    Text1->clear();
    Text2->clear();
    Label2->clear();
    for (QLineEdit* t : Text5) t->clear();
    Text3->clear();
    Text7->clear();
    签报管理处.clear();
    签报.reset();
    幅度.reset();
}

// Clears first and reads everything before filling, so an error or an unknown number leaves an
// empty sheet with 签报 unset.
void frm停车费优惠签报审批::显示签报单(const QString& 编号)
{
    清空签报单();
    std::optional<签报记录> s;
    QString item;
    QList<附件行> files;
    try {
        s = 读取签报记录(编号);
        if (!s) return;
        item = 显示收费项目(s->收费项目);
        files = 读取签报附件(s->编号);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    签报管理处 = s->管理处;
    Label2->setText(s->标题());
    Text1->setPlainText(s->事由);
    Text5[1]->setText(短日期(s->日期));
    Text3->setText(s->编号);
    Text5[0]->setText(s->调整时间.toString(QStringLiteral("yyyy年MM月")));
    const QString texts[] = {s->车库,       s->车位, s->车牌号, s->登记人, s->地址, item, s->收费标准.常规文本(), s->当前收费标准.常规文本(),
                             s->实收金额.常规文本(), s->调整幅度 ? 幅度文本(*s->调整幅度) : QString()};
    for (int i = 0; i < 10; ++i) Text4[i]->setText(texts[i]);
    Text7->setText(s->签报人);
    // Set only after the boxes are filled. While 签报 is empty Text4_Change does nothing, so the
    // stored percent isn't replaced by one worked out again from the amount.
    签报 = s;
    幅度 = s->调整幅度;
    Command10->setEnabled(true);
    附件表->填充(files);
}

// Follows typing in the amount box: with a standard of 200, an amount of 150 gives 25 and 220
// gives -10. If no amount can be read or the standard is zero, the last percent stays. The exact
// value is kept in 幅度 for 获取审批路径, while the box shows the text 幅度文本 makes of it.
void frm停车费优惠签报审批::Text4_Change(int Index)
{
    if (Index != 8) return;
    const std::optional<金额> n = 金额::开头数值(Text4[8]->text());
    if (!签报 || !n || 签报->收费标准.为零()) return;
    const 金额& s = 签报->收费标准;
    幅度 = (s.小数() - n->小数()) / s.小数() * 100;
    Text4[9]->setText(幅度文本(*幅度));
}

// The key is changed through the reference, which is how the result of the filter gets back to the
// key handler.
void frm停车费优惠签报审批::Text4_KeyPress(int Index, int& KeyAscii)
{
    if (Index == 8) KeyAscii = 小数按键过滤(KeyAscii, Text4[8]);
}

// ---- node clicks ----

void frm停车费优惠签报审批::TreeView2_NodeClick(TreeView::Node* Node)
{
    // The trail panel belongs to the request shown before, so it's closed with every change of
    // node.
    Picture3->hide();
    清空签报单();
    Command3->setEnabled(false);
    Command4->setEnabled(false);
    const auto it = 待审批表.constFind(TreeView::Key(Node));
    // An office node has no entry here; clicking it leaves an empty sheet with nothing to decide.
    if (it == 待审批表.constEnd()) {
        Command10->setEnabled(false);
        return;
    }
    显示签报单(it->签报.编号);
    Command3->setEnabled(true);
    Command4->setEnabled(true);
    Command10->setEnabled(true);
    Text2->setFocus();
}

void frm停车费优惠签报审批::TreeView1_NodeClick(TreeView::Node* Node)
{
    Picture3->hide();
    清空签报单();
    // A decided request can be read but not decided again, so both buttons stay disabled on this
    // path.
    Command3->setEnabled(false);
    Command4->setEnabled(false);
    const auto it = 已审批表.constFind(TreeView::Key(Node));
    if (it == 已审批表.constEnd()) {
        Command10->setEnabled(false);
        return;
    }
    const 已审批项 decided = *it;
    显示签报单(decided.签报.编号);
    Command10->setEnabled(true);
    // Must follow 显示签报单, which clears Text2 along with the rest of the sheet.
    Text2->setPlainText(decided.审批意见);
}

// ---- deciding ----

bool frm停车费优惠签报审批::继续审批(int& 序, QString& 部门, QString& 岗位)
{
    // The three arguments are written only when a step was found. A result of false covers both
    // the end of the route and a failed read, and the read error has already been shown.
    std::optional<审批路径步骤> next;
    try {
        next = 下一审批步骤(签报 ? 签报->编号 : QString(), 序);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return false;
    }
    if (!next) return false;
    序 = next->序;
    部门 = next->部门;
    岗位 = next->岗位;
    return true;
}

void frm停车费优惠签报审批::Command3_Click() { 决定(true); }

void frm停车费优惠签报审批::Command4_Click() { 决定(false); }

void frm停车费优惠签报审批::决定(bool 同意)
{
    // TreeView2 may still have a pending request selected while the sheet shows one from the
    // decided list. This check keeps that old selection from being decided.
    if (!(同意 ? Command3 : Command4)->isEnabled()) return;
    TreeView::Node* node = TreeView2->SelectedItem();
    const auto it = node ? 待审批表.constFind(TreeView::Key(node)) : 待审批表.constEnd();
    if (it == 待审批表.constEnd()) return;
    // A rejection needs a reason. An approval without one gets the text 同意, so the recorded
    // opinion isn't blank either way.
    if (Text2->toPlainText().trimmed().isEmpty()) {
        if (!同意) {
            MsgBox(QStringLiteral("请输入审批意见"));
            Text2->setFocus();
            return;
        }
        Text2->setPlainText(QStringLiteral("同意"));
    }
    bool done = false;
    try {
        沙漏指针 wait;
        // Identified by the ID of the pending row, not by the request number, and sent with the
        // user's present post.
        done = 记录审批决定({it->ID, 同意, Text2->toPlainText(), 登录信息.姓名, 登录信息.工号, 登录信息.岗位代号, 现在()});
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    // Nothing was recorded, so the list is read again. That clears the tree and makes node
    // unusable, which is why this branch returns before 整理列表.
    if (!done) {
        MsgBox(QStringLiteral("该签报已被审批或作废，或您已不在此岗位，不能审批"));
        签报列表();
        清空签报单();
        for (QWidget* w : {static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command10)})
            w->setEnabled(false);
        return;
    }
    整理列表(node);
}

// Removes a decided request without reading the list again. The parent and the key are taken from
// the node before it's removed, and an office left without requests goes too.
void frm停车费优惠签报审批::整理列表(TreeView::Node* decided)
{
    TreeView::Node* office = decided->parent();
    待审批表.remove(TreeView::Key(decided));
    TreeView2->Remove(decided);
    if (office && office->childCount() == 0) TreeView2->Remove(office);
    if (!TreeView2->Nodes().isEmpty()) {
        // The first node is an office, so the click made here empties the sheet and disables the
        // decision buttons until a request is chosen.
        TreeView::Node* first = TreeView2->Nodes().first();
        TreeView2->setSelectedItem(first);
        TreeView2_NodeClick(first);
    } else {
        清空签报单();
        Picture3->hide();
        Command3->setEnabled(false);
        Command4->setEnabled(false);
    }
}

// ---- the approval trail ----

void frm停车费优惠签报审批::Command10_Click()
{
    // The trail is read on every press, and a failed read returns before the panel is filled or
    // shown.
    QList<审批行> rows;
    try {
        rows = 读取审批情况(签报 ? 签报->编号 : QString());
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    审批表->填充(rows);
    Picture3->show();
    Picture3->raise();
}

void frm停车费优惠签报审批::Command11_Click() { Picture3->hide(); }

// ---- the decided list ----

void frm停车费优惠签报审批::Command1_Click()
{
    // Read anew each time the panel opens, so decisions made since the last time are included.
    // After a read error the panel still opens, with the tree as it was.
    已审批的签报列表();
    Picture2->show();
    Picture2->raise();
}

void frm停车费优惠签报审批::Command6_Click() { 已审批的签报列表(); }

void frm停车费优惠签报审批::Image1_Click() { Picture2->hide(); }

// A filter that isn't ticked leaves its field unset. A ticked date filter passes both ends as they
// stand, including an end with no date picked yet.
已审批条件 frm停车费优惠签报审批::筛选条件() const
{
    已审批条件 c;
    if (Check1[0]->isChecked()) c.开始日期 = 已审批条件::日期范围{筛选日期[0], 筛选日期[1]};
    if (Check1[1]->isChecked()) c.车牌号 = Text6[2]->text();
    if (Check1[2]->isChecked()) c.审批日期 = 已审批条件::日期范围{筛选日期[3], 筛选日期[4]};
    return c;
}

void frm停车费优惠签报审批::已审批的签报列表()
{
    const QString post = 登录信息.是超级用户() ? QString() : 登录信息.岗位代号;
    const 已审批条件 c = 筛选条件();
    QList<审批管理处项> offices;
    QList<已审批项> rows;
    try {
        沙漏指针 wait;
        // The same filter is used for offices and requests, so the two levels of the tree fit
        // together; without offices the second read is skipped.
        offices = 读取已审批管理处(post, c);
        if (!offices.isEmpty()) rows = 读取已审批(post, c);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    TreeView1->Clear();
    已审批表.clear();
    for (const 审批管理处项& o : offices) TreeView1->Add(QString(), QStringLiteral("G") + o.代号, o.节点文本(), 1);
    if (offices.isEmpty()) return;
    for (const 已审批项& r : rows) {
        const QString key = QStringLiteral("Y|") + r.签报.编号;
        // A request can only hang under an office that is in the tree.
        if (!TreeView1->Nodes(QStringLiteral("G") + r.管理处)) continue;
        TreeView1->Add(QStringLiteral("G") + r.管理处, key, r.签报.节点文本(), 3);
        已审批表.insert(key, r);
    }
    TreeView1->Nodes().first()->setExpanded(true);
}

void frm停车费优惠签报审批::Command5_Click(int Index)
{
    // The buttons are numbered without a gap but the boxes aren't: button 2 serves Text6[3]. The
    // choice is remembered for MonthView1_DateClick.
    日历框 = 日历框号[Index];
    QLineEdit* box = Text6[日历框];
    const QPoint at = box->mapTo(Picture2, QPoint(0, 0));
    MonthView1->resize(MonthView1->sizeHint());
    // Places the calendar one pixel above the box and inside the panel. In a panel 340 wide, a
    // calendar 250 wide for a box at 200 moves left to 90. The inner max keeps the upper limit
    // from falling below 0, which std::clamp requires.
    MonthView1->move(std::clamp(at.x(), 0, std::max(0, Picture2->width() - MonthView1->width())), std::max(0, at.y() - MonthView1->height() - 1));
    if (筛选日期[日历框]) MonthView1->setSelectedDate(*筛选日期[日历框]);
    // Works as a switch: a press while the calendar is open hides it.
    MonthView1->setVisible(!MonthView1->isVisible());
    MonthView1->raise();
}

void frm停车费优惠签报审批::MonthView1_DateClick(const QDate& DateClicked)
{
    // A negative 日历框 stands for no box and would index outside both arrays.
    if (日历框 < 0) return;
    筛选日期[日历框] = DateClicked;
    Text6[日历框]->setText(短日期(DateClicked));
    MonthView1->hide();
}

// ---- attachments and closing ----

void frm停车费优惠签报审批::MSFlexGrid3_Click()
{
    if (附件表->为空() || !附件表->当前()) return;
    if (MSFlexGrid3->Col() == MSFlexGrid3->Cols() - 1) 打开附件();
    // The row is noted before the selection is changed, then the whole row is marked from the
    // first non-fixed column to the last.
    const int row = MSFlexGrid3->Row();
    MSFlexGrid3->setCol(MSFlexGrid3->FixedCols());
    MSFlexGrid3->setRowSel(row);
    MSFlexGrid3->setColSel(MSFlexGrid3->Cols() - 1);
}

void frm停车费优惠签报审批::MSFlexGrid3_DblClick()
{
    if (!附件表->为空()) 打开附件();
}

void frm停车费优惠签报审批::打开附件()
{
    // The pointer is empty when the grid has no current record. The :: in the call below picks the
    // free function over this method of the same name.
    const 附件行* a = 附件表->当前();
    if (!a) return;
    try {
        ::打开附件(*a);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
}

void frm停车费优惠签报审批::Command2_Click() { Unload(); }

// ---- the route copy (kept for callers; the window itself does not submit) ----

bool frm停车费优惠签报审批::获取审批路径()
{
    审批路径结果 route;
    try {
        const std::optional<签报记录> s = 签报 ? 读取签报记录(签报->编号) : std::nullopt;
        // Uses 幅度 as it stands, so an amount typed on the sheet counts here. Without a request on
        // the sheet the garage is passed as empty text.
        route = 求审批路径(幅度, s ? s->车库 : QString(), 管理处车库(签报管理处, 车库顺序::按编号), 签报管理处, 幅度区间::含下限);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return false;
    }
    // The steps are replaced even when a message comes back; only a read error keeps the old ones.
    // Callers should go by the result, which is true only without a message.
    审批路径步骤表 = route.步骤;
    if (!route.消息.isEmpty()) MsgBox(route.消息);
    return route.消息.isEmpty();
}

bool frm停车费优惠签报审批::查找部门主管()
{
    std::optional<审批路径步骤> head;
    try {
        head = 读取部门主管(签报管理处);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return false;
    }
    if (!head) return false;
    // The head becomes the first step: added to an empty route, otherwise put in place of the step
    // there. 获取审批路径 replaces the whole route, so calling it afterwards would lose this.
    if (审批路径步骤表.isEmpty()) 审批路径步骤表.append(*head);
    else 审批路径步骤表[0] = *head;
    return true;
}
