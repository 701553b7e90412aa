/*
 * Registers parking spaces by the term: a map of cells shows a garage, and floating panels over it
 * hold a space's information, its registration and the list of registrations. The constructor
 * creates, places and connects the controls in that order; Form_Load then fills the lists from the
 * database. Choosing an office loads its garages and empties the map; choosing a garage draws the
 * map, where a cell's position gives the index of its space record. Either choice first hides what
 * belonged to the former one and reopens the connection. Closing the registration panel enables
 * the map and both choices again.
 */
#include "registration/CW定期车位登记.h"

#include "common/Connection.h"
#include "common/DateText.h"
#include "common/Db.h"
#include "common/LoginStatusBar.h"
#include "common/MenuRights.h"
#include "common/OfficeList.h"
#include "common/Registrations.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/ControlArray.h"
#include "platform/KeyPress.h"
#include "platform/MsgBox.h"
#include "platform/Placement.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

namespace {

// Controls in a row from left, 90 twips apart, each of its given width or as wide as its caption
// needs.
void 横排(int left, int top, int height, std::initializer_list<std::pair<QWidget*, int>> controls)
{
    for (const auto& [w, least] : controls) {
        // The size hint is in pixels and is turned into twips before the comparison, so a given
        // width of 0 means the caption alone decides.
        const int wide = std::max(least, 缇(w->minimumSizeHint().width()));
        按缇放置(w, left, top, wide, height);
        // A control at 120 that is 3000 wide puts the next one at 120 + 3000 + 90 = 3210.
        left += wide + 90;
    }
}

// A column that stays empty.
template <class T>
QString 空列(const T&)
{
    // Fills the last column of the change list and of the receivables list, the one Form_Load
    // hides by giving it width 0.
    return {};
}

// The columns of the grids: each entry of the header string and the text a record shows there.
QList<行表<登记收费行>::列> 收费列()
{
    return {{QStringLiteral("序 "), {}},
            {QStringLiteral("<项目") + QString(34, ' '), [](const 登记收费行& f) { return f.项目名称; }},
            {QStringLiteral(">金额") + QString(7, ' '), [](const 登记收费行& f) { return f.金额文本(); }}};
}

QList<行表<车位变更行>::列> 变更列()
{
    return {{QStringLiteral("<序 "), {}},
            {QStringLiteral("<登记日期        "), [](const 车位变更行& d) { return 日期文本(d.登记日期); }},
            {QStringLiteral("<车主姓名                "), [](const 车位变更行& d) { return d.车主姓名; }},
            {QStringLiteral("<地址                          "), [](const 车位变更行& d) { return d.地址; }},
            {QStringLiteral("<车牌号        "), [](const 车位变更行& d) { return d.牌照号; }},
            {QStringLiteral("<联系电话        "), [](const 车位变更行& d) { return d.联系电话; }},
            {QStringLiteral("<结账日期        "), [](const 车位变更行& d) { return 日期文本(d.结账日期); }},
            {QStringLiteral("<注销日期        "), [](const 车位变更行& d) { return 日期文本(d.注销日期); }},
            {QString(), 空列<车位变更行>}};
}

// The owner's name comes from the window and not from the record, so it is passed in as a
// function; the rows of one list all ask the same function for it.
QList<行表<应收记录>::列> 应收列(std::function<QString()> 车主)
{
    return {{QStringLiteral("<序 "), {}},
            {QStringLiteral("<车主姓名            "), [车主](const 应收记录&) { return 车主(); }},
            {QStringLiteral("<收费项目            "), [](const 应收记录& z) { return z.项目名称; }},
            {QStringLiteral("<应收年月    "), [](const 应收记录& z) { return z.年月; }},
            {QStringLiteral(">应收金额      "), [](const 应收记录& z) { return z.金额文本(); }},
            {QStringLiteral("<收款日期      "), [](const 应收记录& z) { return 日期文本(z.收款日期); }},
            {QStringLiteral("<结账日期      "), [](const 应收记录& z) { return 日期文本(z.结账日期); }},
            {QStringLiteral("<收款人    "), [](const 应收记录& z) { return z.收款人; }},
            {QString(), 空列<应收记录>}};
}

QList<行表<登记一览行>::列> 一览列()
{
    return {{QStringLiteral("<序  "), {}},
            {QStringLiteral("<车型      "), [](const 登记一览行& d) { return d.车型; }},
            {QStringLiteral("<车位编号      "), [](const 登记一览行& d) { return d.车位编号.value_or(QStringLiteral("非固定车位")); }},
            {QStringLiteral("<停车证编号    "), [](const 登记一览行& d) { return d.停车证编号; }},
            {QStringLiteral("<车牌        "), [](const 登记一览行& d) { return d.牌照号; }},
            {QStringLiteral("<车主          "), [](const 登记一览行& d) { return d.车主姓名; }},
            {QStringLiteral("<联系人    "), [](const 登记一览行& d) { return d.联系人; }},
            {QStringLiteral("<联系电话        "), [](const 登记一览行& d) { return d.联系电话; }},
            {QStringLiteral("<身份证        "), [](const 登记一览行& d) { return d.身份证; }},
            {QStringLiteral("<地址            "), [](const 登记一览行& d) { return d.地址; }},
            {QStringLiteral("<登记日期      "), [](const 登记一览行& d) { return 日期文本(d.登记日期); }},
            {QStringLiteral("<收费项目      "), [](const 登记一览行& d) { return d.收费项目; }},
            {QStringLiteral(">收费金额      "), [](const 登记一览行& d) { return d.实收金额 ? d.实收金额->格式化() : QStringLiteral("0"); }},
            {QStringLiteral("<注销日期      "), [](const 登记一览行& d) { return 日期文本(d.注销日期); }},
            {QStringLiteral("<备注            "), [](const 登记一览行& d) { return d.备注; }},
            {QStringLiteral("<用户类型      "), [](const 登记一览行& d) { return d.用户类型; }}};
}

// Every header cell centred and the last n columns hidden.
void 表头居中(FlexGrid* grid, int hidden)
{
    grid->表头居中();
    // With 9 columns and hidden = 1 the loop runs for column 8 alone. The columns stay in the grid
    // with width 0, so column numbers do not shift.
    for (int c = grid->Cols() - hidden; c < grid->Cols(); ++c) grid->setColWidth(c, 0);
}

const QColor 注销红(250, 0, 0);
// The choices for Combo3; 选择管理处 puts in this list or the commercial one, depending on the office.
const QStringList 住宅用户类型 = {QStringLiteral("本小区业户"), QStringLiteral("本小区租赁户"), QStringLiteral("非小区业户")};
const QStringList 商用用户类型 = {QStringLiteral("本管理处客户"), QStringLiteral("本管理处车主")};
}  // namespace

CW定期车位登记::CW定期车位登记()
{
    setWindowTitle(QStringLiteral("定期车位登记"));
    // The order matters: placing reads the size hints of the controls, and connecting needs the
    // objects themselves, so all of them have to exist first.
    建立控件();
    摆放控件();
    连接事件();
}

// ---- building the window ----

void CW定期车位登记::建立控件()
{
    新控件组(Label3, "Label3",
             {QStringLiteral("管理项目"), QStringLiteral("车库名"), QString(), QStringLiteral("车位登记信息"), QStringLiteral("车位列表"),
              QStringLiteral("单元格尺寸：宽")});
    新控件组(Combo2, "Combo2");
    新控件组(Label2, "Label2",
             {QStringLiteral("不可出租的车位"), QStringLiteral("已登记过的车位"), QStringLiteral("可出租的车位"), QStringLiteral("保留车位"),
              QStringLiteral("非固定车位登记")});
    新控件组(Label4, "Label4", {QStringLiteral("车位总数"), QStringLiteral("已登记数")});
    // Label3(2) and Label3(3) are left out because they become the title rows of the registration
    // panel and the information panel.
    for (int i : {0, 1, 4, 5}) Label3[i]->setParent(this);
    for (QComboBox* c : Combo2) c->setParent(this);
    for (QLabel* l : Label2) l->setParent(this);
    for (int i : {0, 1}) Label4[i]->setParent(this);
    Text5 = 新控件<QLineEdit>("Text5", QStringLiteral("600"), this);
    Check2 = 新控件<QCheckBox>("Check2", QStringLiteral("按车位名称显示"), this);
    Command10 = 新控件<QPushButton>("Command10", QStringLiteral("登记一览表"), this);
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("非固定车位登记"), this);
    Command9 = 新控件<QPushButton>("Command9", QStringLiteral("退出"), this);
    MSFlexGrid2 = 新控件<FlexGrid>("MSFlexGrid2", this);
    StatusBar1 = 新控件<StatusBar>("StatusBar1", this);

    // In the order of Label2's captions: index 0, grey, is 不可出租的车位 and index 3, white, is 保留车位. A
    // change to either list has to keep the two in step.
    const QColor legend[] = {QColor(192, 192, 192), QColor(255, 192, 128), QColor(192, 255, 255), QColor(255, 255, 255),
                             QColor(255, 192, 255)};
    for (int i = 0; i < 5; ++i) {
        Label2[i]->setAutoFillBackground(true);
        Label2[i]->setFrameShape(QFrame::Box);
        Label2[i]->setAlignment(Qt::AlignCenter);
        设背景色(Label2[i], legend[i]);
        设前景色(Label2[i], Qt::black);
    }
    设前景色(粗体(Label3[4]), Qt::blue);
    for (int i : {0, 1}) 设前景色(粗体(Label4[i]), QColor(128, 0, 0));
    // The map has no header row, so 当前格记录 can compute a record's index from row and column without
    // an offset.
    MSFlexGrid2->setFixedRows(0);
    MSFlexGrid2->setRows(0);
    MSFlexGrid2->setCols(0);
    MSFlexGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid2->set简绘(true);  // a thousand small cells of a short number each
    // Both need a garage; Combo2_Click enables them once one has been drawn, and 选择管理处 disables
    // them again.
    Command10->setEnabled(false);
    Command3->setEnabled(false);

    建立登录状态栏(StatusBar1);

    建立信息窗();
    // Has to run before 建立登记一览表, which moves Command1(1), created here, onto its own panel.
    建立登记面板();
    建立登记一览表();
    建立其他面板();
}

void CW定期车位登记::建立信息窗()
{
    Picture1 = 浮动面板("Picture1", this);
    Picture2 = 关闭图片("Picture2");
    Text2 = 新控件<QPlainTextEdit>("Text2");
    Text2->setReadOnly(true);
    Command6 = 新控件<QPushButton>("Command6", QStringLiteral("登记"));
    Command7 = 新控件<QPushButton>("Command7", QStringLiteral("关闭"));
    // One button serves two tasks, so the mode object receives it together with a caption for each
    // of them.
    信息窗模式 = 编辑模式(Command6, QStringLiteral("注销/查看"), QStringLiteral("登记"));
    信息窗模式.设为新增();
    粗体(Label3[3]);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command6);
    buttons->addWidget(Command7);
    auto* layout = new QVBoxLayout(Picture1);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addLayout(标题行(Label3[3], {Picture2}));
    layout->addWidget(Text2, 1);
    layout->addLayout(buttons);
    Picture1->resize(缇转像素(3200), 缇转像素(3400));

    // The marker: the clicked cell's text, white on dark blue.
    Image1 = 新控件<图片框>("Image1", this);
    Image1->setAutoFillBackground(true);
    设背景色(Image1, QColor(0, 0, 192));
    设前景色(Image1, Qt::white);
    Image1->hide();
}

void CW定期车位登记::建立登记面板()
{
    Picture3 = 浮动面板("Picture3", this);
    Image2[0] = 关闭图片("Image2(0)");
    Picture5 = 关闭图片("Picture5");
    新控件组(Text1, "Text1");
    新控件组(Command1, "Command1", {QStringLiteral("登记"), QStringLiteral("输出一览表"), QStringLiteral("关闭"), QStringLiteral("注销")});
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("…"));
    Command12 = 新控件<QPushButton>("Command12", QStringLiteral("…"));
    for (QPushButton* b : {Command2, Command12}) b->setFixedWidth(28);
    Command2->hide();
    登记模式 = 编辑模式(Command1[0], QStringLiteral("修改"), QStringLiteral("登记"));
    登记模式.设为新增();
    Combo1 = 新控件<QComboBox>("Combo1");
    Combo3 = 新控件<QComboBox>("Combo3");
    Frame2 = 新控件<QGroupBox>("Frame2", QStringLiteral("收费设置"));
    MSFlexGrid3 = 新控件<FlexGrid>("MSFlexGrid3");
    List2 = 新控件<QListWidget>("List2", Frame2);
    Label1[11] = 新控件<QLabel>("Label1(11)", QStringLiteral("调整或删除日期"));
    DTPicker1 = 新控件<QDateEdit>("DTPicker1");
    for (int i = 0; i < 2; ++i) {
        // The name's UTF-8 buffer is a temporary that ends with this statement, so the pointer is
        // valid during the call only.
        Label7[i] = 新控件<图片框>(QStringLiteral("Label7(%1)").arg(i).toUtf8().constData());
        Label7[i]->set文字(i == 0 ? QStringLiteral("车位变更信息") : QStringLiteral("车位应收账"));
        Label7[i]->setMinimumSize(96, 22);
        Label7[i]->setCursor(Qt::PointingHandCursor);
    }
    MSFlexGrid6 = 新控件<FlexGrid>("MSFlexGrid6");
    MSFlexGrid7 = 新控件<FlexGrid>("MSFlexGrid7");
    粗体(Label3[2]);

    // The row table is bound to its grid and can be built only once that grid exists. It takes the
    // grid, the columns and a function that gives the key of a record.
    收费表.emplace(MSFlexGrid3, 收费列(), [](const 登记收费行& f) { return f.ID; });
    收费表->设表头();
    MSFlexGrid3->setFixedCols(1);
    收费表->添加({});
    变更表.emplace(MSFlexGrid6, 变更列(), [](const 车位变更行& d) { return d.登记ID; });
    变更表->设表头();
    变更表->设加宽(this, 0, 7);
    // The owner column shows the panel's name box as it stood when the list was loaded.
    应收表.emplace(MSFlexGrid7, 应收列([this] { return 应收车主; }), [](const 应收记录& z) { return z.ZJ_ID; });
    应收表->设表头();
    应收表->设加宽(this, 0, 7);
    // The tab with the change list is the one open at first, so the receivables list behind the
    // other tab starts hidden.
    MSFlexGrid7->hide();
    List2->hide();
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));

    Command8 = 新控件<QPushButton>("Command8", QStringLiteral("▼"), Frame2);
    Text3 = 新控件<QLineEdit>("Text3", Frame2);
    Command5 = 新控件<QPushButton>("Command5", QStringLiteral("删除收费标准"));
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("调整收费标准"));
    Command8->setFixedWidth(22);
    // Command8, Text3 and List2 are children of the frame but are not added to its layout, so the
    // layout neither reserves room for them nor moves them.
    for (QWidget* w : std::initializer_list<QWidget*>{Command8, Text3}) w->hide();
    Text3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    List2->resize(缇转像素(2600), 缇转像素(1800));
    auto* date = new QHBoxLayout;
    date->addWidget(Label1[11]);
    date->addWidget(DTPicker1);
    date->addStretch();
    auto* feeButtons = new QHBoxLayout;
    feeButtons->addWidget(Command5);
    feeButtons->addWidget(Command4);
    feeButtons->addStretch();
    auto* fee = new QVBoxLayout(Frame2);
    fee->addWidget(MSFlexGrid3, 1);
    fee->addLayout(date);
    fee->addLayout(feeButtons);

    // The two lists, their tabs and Image2(0) are placed by position when the panel opens.
    for (QWidget* w : std::initializer_list<QWidget*>{Label7[0], Label7[1], MSFlexGrid6, MSFlexGrid7, Image2[0]})
        w->setParent(Picture3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // From left to right 登记, 注销, 关闭. Index 1, 输出一览表, is missing because it belongs to the
    // registration list's panel.
    for (int i : {0, 3, 2}) buttons->addWidget(Command1[i]);
    auto* left = new QVBoxLayout;
    left->addWidget(字段滚动区(登记字段()), 1);
    left->addLayout(buttons);
    // The fields and the fee frame keep left of the lists.
    auto* fieldsAndFees = new QWidget(Picture3);
    fieldsAndFees->setFixedWidth(缇转像素(变更列表左) - 12);
    auto* body = new QHBoxLayout(fieldsAndFees);
    body->setContentsMargins(0, 0, 0, 0);
    body->addLayout(left, 1);
    body->addWidget(Frame2, 1);
    auto* layout = new QVBoxLayout(Picture3);
    layout->setContentsMargins(8, 4, 8, 8);
    // Image2(0) is the panel's one close picture, placed over the title row's right end.
    Picture5->setParent(Picture3);
    Picture5->hide();
    auto* title = 标题行(Label3[2], {});
    // The close picture is in no layout, so the title row keeps its room free: the picture's width
    // in pixels plus 90 twips turned into pixels.
    title->addSpacing(Image2[0]->width() + 缇转像素(90));
    layout->addLayout(title);
    layout->addWidget(fieldsAndFees, 1, Qt::AlignLeft);
    Picture3->resize(缇转像素(15000), 缇转像素(6900));
    // The two lists and their tabs are outside the layout, so they have to be moved by hand
    // whenever the panel changes size.
    Picture3->Resize = [this] { 摆放变更列表(); };

    // Text1(6) takes its date from the calendar only.
    Text1[6]->setContextMenuPolicy(Qt::NoContextMenu);
    Text1[6]->setAcceptDrops(false);
    Text1[6]->setReadOnly(true);  // its key handler still empties it on Backspace
    MonthView1 = 新控件<QCalendarWidget>("MonthView1", Picture3);
    MonthView1->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    MonthView1->resize(缇转像素(3600), 缇转像素(2800));
    MonthView1->hide();
}

// The parker's fields, the space first, each with its caption.
QGridLayout* CW定期车位登记::登记字段()
{
    const QString captions[] = {QStringLiteral("停车证编号"), QStringLiteral("车牌号"), QStringLiteral("车主姓名（单位）"),
                                QStringLiteral("联系电话"),   QStringLiteral("身份证号"), QStringLiteral("车主地址"),
                                QStringLiteral("登记日期"),   QStringLiteral("备注"),   QStringLiteral("车位编号"),
                                QStringLiteral("联系人"),     QStringLiteral("名称")};
    auto* fields = new QGridLayout;
    // Captions and boxes share the index of Text1, and this list only sets the order on screen.
    // Its first entry, 8, puts 车位编号 with Text1(8) into row 1, below 车主类型 in row 0. Fields can be
    // reordered here without touching the code that uses the Text1 indexes.
    const int order[] = {8, 10, 0, 1, 2, 9, 3, 4, 5, 6, 7};
    int row = 0;
    fields->addWidget(标签(QStringLiteral("车主类型"), Combo3), row, 0);
    fields->addWidget(Combo3, row++, 1);
    for (int i : order) {
        fields->addWidget(标签(captions[i], Text1[i]), row, 0);
        fields->addWidget(Text1[i], row, 1);
        // Index 2 is the owner's name and index 6 the registration date; no other field has a
        // button beside it.
        if (i == 2) fields->addWidget(Command2, row, 2);
        if (i == 6) fields->addWidget(Command12, row, 2);
        ++row;
    }
    fields->addWidget(标签(QStringLiteral("车型"), Combo1), row, 0);
    fields->addWidget(Combo1, row++, 1);
    fields->setColumnMinimumWidth(2, 28);
    fields->setColumnStretch(1, 1);
    // After the type of owner, eleven fields and the type of car, row is 13, one past the last
    // used. This empty row takes the spare height, which keeps the fields together at the top.
    fields->setRowStretch(row, 1);
    return fields;
}

void CW定期车位登记::建立登记一览表()
{
    Picture4 = 浮动面板("Picture4", this);
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1", Picture4);
    Label5 = 新控件<QLabel>("Label5", QStringLiteral("收费金额筛选"), Picture4);
    Combo4 = 新控件<QComboBox>("Combo4", Picture4);
    Command11 = 新控件<QPushButton>("Command11", QStringLiteral("退出"), Picture4);
    Label1[12] = 新控件<QLabel>("Label1(12)", QStringLiteral("【红色表示已注销的登记】"), Picture4);
    设前景色(Label1[12], Qt::red);
    Check1 = 新控件<QCheckBox>("Check1", QStringLiteral("显示已注销信息"), Picture4);
    Command1[1]->setParent(Picture4);
    一览表.emplace(MSFlexGrid1, 一览列(), [](const 登记一览行& d) { return d.登记ID; },
                   // A cancelled registration in red, all but its number.
                   [](FlexGrid& g, int r, const 登记一览行& d) {
                       if (d.已注销)
                           for (int c = 1; c < g.Cols(); ++c) g.setCellForeColor(r, c, 注销红);
                   });
    一览表->设表头();
    一览表->设加宽(this);
    横排(120, 90, 330, {{Label5, 0}, {Combo4, 1800}, {Check1, 0}, {Label1[12], 0}, {Command1[1], 1300}});
    按缇放置(Command11, 9000, 60, 1100, 380);
    按缇放置(MSFlexGrid1, 120, 540, 9000, 5000);
}

void CW定期车位登记::建立其他面板()
{
    Picture6 = 浮动面板("Picture6", this);
    Picture7 = 关闭图片("Picture7");
    Picture6->resize(缇转像素(6000), 缇转像素(3600));
    建立费用复制面板();
    Picture8 = 浮动面板("Picture8", this);
    Picture10 = 关闭图片("Picture10");
    Picture8->resize(缇转像素(9000), 缇转像素(5000));
    建立分组车辆面板();
    Picture9 = 浮动面板("Picture9", this);
    Picture9->resize(缇转像素(7000), 缇转像素(5000));
    建立客户面板();
}

void CW定期车位登记::摆放控件()
{
    // The three rows start at 60, 510 and 900 twips. The last one ends at 900 + 285 = 1185, so the
    // map below it at 1260 stays clear.
    横排(120, 60, 360,
         {{Label3[0], 0}, {Combo2[0], 3000}, {Label3[1], 0}, {Combo2[1], 3300}, {Label3[5], 0}, {Text5, 700}, {Check2, 0},
          {Command10, 1300}, {Command3, 1300}, {Command9, 900}});
    横排(120, 510, 300, {{Label2[0], 1500}, {Label2[1], 1500}, {Label2[2], 1500}, {Label2[3], 1500}, {Label2[4], 1500}, {Label3[4], 4500}});
    横排(120, 900, 285, {{Label4[0], 7800}, {Label4[1], 3000}});
    // The size is only a start: Form_Resize stretches the map with the window but keeps its left
    // and top as set here.
    按缇放置(MSFlexGrid2, 120, 1260, 20000, 7400);
    resize(缇转像素(20300), 缇转像素(9500));
}

void CW定期车位登记::连接事件()
{
    // The activated signal comes from the user's choice only. Filling the lists or setting their
    // index in code therefore does not start Combo2_Click, which 选择管理处 relies on when it refills
    // the garages.
    for (int i = 0; i < 2; ++i) connect(Combo2[i], &QComboBox::activated, this, [this, i] { Combo2_Click(i); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    Picture2->Click = [this] { Picture2_Click(); };
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    Image2[0]->Click = [this] { Image2_Click(0); };
    Picture5->Click = [this] { Picture5_Click(); };
    Picture7->Click = [this] { Picture7_Click(); };
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // The three buttons that remain on the registration panel; the index tells Command1_Click
    // which one was pressed.
    for (int i : {0, 2, 3}) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    接收按键(Text1[6], [this](int& k) { Text1_KeyPress(6, k); });
    接收焦点(Text1[2], [this] { Text1_GotFocus(2); });
    Picture3->MouseDown = [this](int b, int x, int y) { Picture3_MouseDown(b, x, y); };
    Picture3->MouseMove = [this](int b, int x, int y) { Picture3_MouseMove(b, x, y); };
    Picture3->MouseUp = [this](int b, int x, int y) { Picture3_MouseUp(b, x, y); };
    MSFlexGrid3->Click = [this] { MSFlexGrid3_Click(); };
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] { List2_DblClick(); });
    接收按键(List2, [this](int& k) {
        // 13 is the Enter key, which here does the same as a double click on an item.
        if (k == 13) List2_DblClick();
    });
    接收按键(Text3, [this](int& k) { Text3_KeyPress(k); });
    // With the whole text selected, typing replaces the old value at once.
    接收焦点(Text3, [this] { Text3->selectAll(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    连接列表事件();
}

// ---- life cycle ----

void CW定期车位登记::Form_Load()
{
    try {
        显示登录信息(StatusBar1);

        // Offices that have ended stay listed here.
        填入管理处(Combo2[0], 管理处列表());

        MSFlexGrid1->setRows(1);
        MSFlexGrid1->表头居中();
        MSFlexGrid3->表头居中();
        表头居中(MSFlexGrid6, 1);
        表头居中(MSFlexGrid7, 1);

        List2->clear();
        for (const 收费项目项& f : 在用停车收费项目(项目顺序::按代号)) {
            // Giving List2 as parent appends the item and makes the list its owner. The name is
            // shown and the code is kept as item data, so a choice can be traced to its fee item
            // without comparing names.
            auto* item = new QListWidgetItem(f.名称, List2);
            item->setData(Qt::UserRole, f.代号);
        }

        Combo1->clear();
        Combo1->addItems(车型列表(车型顺序::按名称));
        Combo1->setCurrentIndex(-1);
        DTPicker1->setDate(今天());
        收费金额列表();
        // Comes last in the block: when one of the queries above throws, this right keeps the
        // value it had before.
        可签报优惠 = 可用菜单项(QStringLiteral("停车费优惠签报"));
    } catch (const 运行错误& e) {
        MsgBox(出现错误空格文本(e), vbInformation);
    }
}

void CW定期车位登记::收费金额列表()
{
    Combo4->clear();
    Combo4->addItem(QStringLiteral("全部"));
    // Each amount is kept as item data beside its formatted text, so it need not be parsed back.
    // The entry 全部 has no item data, which sets it apart from a real amount.
    for (const 金额& m : 收费金额表()) Combo4->addItem(m.格式化(), QVariant::fromValue(m));
    Combo4->setCurrentIndex(0);
}

void CW定期车位登记::Form_Activate()
{
    设最小尺寸();  // from the sizes its controls have once shown
    最大化();
}

void CW定期车位登记::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    Form_Resize();
}

void CW定期车位登记::Form_Resize()
{
    const int width = 缇(this->width()), height = 缇(this->height());
    // Twips are the unit of all sums below, so the bar's height is converted once here and can be
    // subtracted from them directly.
    const int bar = 缇(StatusBar1->sizeHint().height());
    StatusBar1->setGeometry(0, this->height() - 缇转像素(bar), this->width(), 缇转像素(bar));
    const auto at = 缇区域;
    const auto set = 按缇放置如可;
    // The left margin is repeated on the right: with the map at x = 120 in a window 20300 twips
    // wide, its new width is 20300 - 240 = 20060. Below it, 60 twips stay free above the status
    // bar.
    const QRect map = at(MSFlexGrid2);
    set(MSFlexGrid2, map.x(), map.y(), width - 2 * map.x(), height - map.y() - bar - 60);
    const QRect add = at(Command3), quit = at(Command9);
    set(Command9, add.x() + add.width() + 90, add.y(), quit.width(), quit.height());
    set(Picture4, 0, 0, width, height - bar - 30);
    Picture4_Resize();  // hidden, it is told of its size only when it shows
    // The panels centred; an open registration panel first takes the list's width again.
    for (QWidget* panel : {static_cast<QWidget*>(Picture3), static_cast<QWidget*>(Picture6)}) {
        if (panel == Picture3 && !Picture3->isHidden()) 布置登记面板();
        // Read after 布置登记面板, which may have changed the size; centring with the earlier rectangle
        // would put the panel off the middle. A panel 6000 wide in a window of 20300 gets the left
        // edge 7150.
        const QRect r = at(panel);
        set(panel, (width - r.width()) / 2, (height - r.height()) / 2, r.width(), r.height());
    }
}

// The registration list's controls follow its size.
void CW定期车位登记::Picture4_Resize()
{
    const auto at = 缇区域;
    const auto set = 按缇放置如可;
    // Measured inside the frame, so that the list does not run under the panel's border.
    const int inner = 缇(Picture4->contentsRect().width()), innerHigh = 缇(Picture4->contentsRect().height());
    const QRect list = at(MSFlexGrid1);
    set(MSFlexGrid1, list.x(), list.y(), inner - 2 * list.x(), innerHigh - list.y() - 60);
    // Only the button's left edge is recomputed, to end 400 twips before the inner right edge; its
    // top and size stay as they were placed.
    const QRect exit = at(Command11);
    set(Command11, inner - exit.width() - 400, exit.y(), exit.width(), exit.height());
}

// Smaller than this the window scrolls: the top row's buttons and the registration panel on the
// list keep their room.
void CW定期车位登记::设最小尺寸()
{
    const int bar = StatusBar1->sizeHint().height();
    const int frame = Picture4->frameWidth() * 2;
    const int list = MSFlexGrid1->x();
    // The larger of two needs: the top row up to its last button, and the registration panel on
    // the list with the list's margin on both sides. Qt's right() is x + width - 1, hence the + 1:
    // a button at 1000 that is 60 wide gives 1059, and its edge is 1060.
    const int wide = std::max(Command9->geometry().right() + 1 + 缇转像素(120),
                              Label4[0]->x() + Picture3->minimumSizeHint().width() + 2 * list + frame);
    // The 60 and 30 twips are the gaps that Picture4_Resize leaves below the list and Form_Resize
    // leaves below its panel. They have to change together with those.
    const int high = Picture3->height() + MSFlexGrid1->y() + 缇转像素(60 + 30) + frame + bar;
    setMinimumSize(wide, high);
}

void CW定期车位登记::Command9_Click() { Unload(); }

// ---- office and garage ----

QString CW定期车位登记::当前管理处() const { return ::选中管理处(Combo2[0]); }

// Looks the chosen garage up by the ID kept as item data; null when none is chosen or the ID is
// not in 车库表. The pointer leads into that list, so it must not be kept across a choice of office,
// which clears and refills it.
const 车库记录* CW定期车位登记::当前车库() const
{
    if (Combo2[1]->currentIndex() < 0) return nullptr;
    const qint64 id = Combo2[1]->currentData().toLongLong();
    for (const 车库记录& g : 车库表)
        if (g.ID == id) return &g;
    return nullptr;
}

// Null when no cell is current or when the cell lies past the last record, as can happen at the
// end of the last row. The pointer leads into 车位记录数组 and must not be kept across a choice in
// Combo2, which replaces the records.
const 车位记录* CW定期车位登记::当前格记录() const
{
    const FlexGrid& map = *MSFlexGrid2;
    if (map.Row() < 0 || map.Col() < 0) return nullptr;
    // Records fill the map row by row: in a map of 20 columns, row 2 and column 5 give 2 * 20 + 5
    // = 45.
    const int index = map.Row() * map.Cols() + map.Col();
    return index < 车位记录数组.size() ? &车位记录数组[index] : nullptr;
}

void CW定期车位登记::Combo2_Click(int Index)
{
    try {
        // These show a space or the registrations of the former choice, so they go before anything
        // new is loaded.
        Picture1->hide();
        Image1->hide();
        Picture4->hide();
        // One blank record, which matches the single empty cell that 选择管理处 leaves in the map.
        车位记录数组 = {车位记录{}};
        // Every choice reopens the shared connection (an SQLite file still open is kept); a
        // failure has been shown.
        if (!重新打开数据库连接()) return;
        if (Index == 0) {
            选择管理处();
        } else if (Index == 1) {
            车位登记平面图();
            // Stands after the drawing because an exception there leaves for the handler below
            // without reaching these lines.
            Command10->setEnabled(true);
            Command3->setEnabled(true);
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误空格文本(e), vbInformation);
    }
}

void CW定期车位登记::选择管理处()
{
    // Both are emptied before the check for an office, so that with none chosen no garage of the
    // former office can still be picked.
    Combo2[1]->clear();
    车库表.clear();
    const QString office = 当前管理处();
    if (office.isEmpty()) return;
    // The condition asks whether there is an answer, not what it is: an answer of false still
    // fills in the residential types, while no answer leaves the list as it stands.
    if (const std::optional<bool> commercial = 是商用物业(office)) {
        Combo3->clear();
        Combo3->addItems(*commercial ? 商用用户类型 : 住宅用户类型);
    }
    车库表 = 管理处车库(office);
    for (const 车库记录& g : std::as_const(车库表)) Combo2[1]->addItem(g.显示文本(), g.ID);
    // The first item added became current by itself; taking that back leaves the garage open, and
    // the map stays empty until the user picks one.
    Combo2[1]->setCurrentIndex(-1);
    // Going through 0 rows drops the cells of the former garage before the map is set to one empty
    // cell with nothing selected.
    MSFlexGrid2->setRows(0);
    MSFlexGrid2->setCols(1);
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->clearSelection();
    清除登记信息();
    Command10->setEnabled(false);
    Command3->setEnabled(false);
}

void CW定期车位登记::清除登记信息()
{
    // 停车证编号 keeps its text.
    for (int i = 1; i <= 10; ++i) Text1[i]->clear();
    Combo3->setCurrentIndex(-1);
}

void CW定期车位登记::Check2_Click()
{
    // The redraw takes the same way as choosing the garage again, with panels hidden and the
    // connection reopened, so it needs both an office and a garage.
    if (Combo2[0]->currentIndex() >= 0 && Combo2[1]->currentIndex() >= 0) Combo2_Click(1);
}

// ---- closing the panels ----

void CW定期车位登记::Picture2_Click()
{
    // The marker repeats the text of the clicked cell that the panel tells about, so the two
    // disappear together.
    Picture1->hide();
    Image1->hide();
}

void CW定期车位登记::Command7_Click() { Picture2_Click(); }

void CW定期车位登记::Image2_Click(int Index)
{
    if (Index == 0) 关闭登记面板();
}

void CW定期车位登记::Picture5_Click() { 关闭登记面板(); }

void CW定期车位登记::关闭登记面板()
{
    // Must come before the focus is moved below, since a disabled widget cannot take it. The
    // application's focus widget is null while another program is active, which is why the
    // window's own is asked for as well.
    for (QWidget* w : std::initializer_list<QWidget*>{MSFlexGrid2, Combo2[0], Combo2[1]}) w->setEnabled(true);
    // Focus left inside a hidden panel would pass on to another window of the work area, also
    // when the main window is activated again later (after a dialog closed).
    if (Picture3->isAncestorOf(QApplication::focusWidget()) || Picture3->isAncestorOf(focusWidget())) MSFlexGrid2->setFocus();
    Picture3->hide();
    // The information panel comes back only when it belongs beside a cell; raising it puts it
    // above the map and the other widgets that share its parent.
    if (信息窗在格旁) {
        Picture1->show();
        Picture1->raise();
    }
}
