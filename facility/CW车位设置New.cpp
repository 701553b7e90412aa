/*
 * Builds the parking-space settings window and handles its frame: choosing office and garage,
 * closing and dragging panels, and picking dates. The constructor creates the controls, places
 * them and then connects them; Form_Load fills the lists from the database and the login.
 * Combo1_Click is the main path: it first drops the state of the garage being left through 离开车库,
 * then reloads the garage list or draws the map. Positions are kept in twips, and 布局 recomputes
 * the ones that depend on the window size at each resize. The date fields share one calendar, with
 * 日历目标 remembering which field it serves.
 */
#include "facility/CW车位设置New.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/GarageList.h"
#include "common/KeyFilter.h"
#include "common/LoginState.h"
#include "common/Lookups.h"
#include "common/OfficeList.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/ControlArray.h"
#include "platform/KeyPress.h"
#include "platform/MsgBox.h"
#include "platform/Placement.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel* 面板标题(const char* name, const QString& text)
{
    return 粗体(新控件<QLabel>(name, text));
}

// A read-only date field with its calendar button at its right end.
QHBoxLayout* 日期框(QLineEdit* field, QPushButton* button)
{
    // Hand typing is shut out, so the user changes the date through the calendar, which writes it
    // as 日期文本 in MonthView1_DateClick.
    field->setReadOnly(true);
    button->setIcon(button->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    button->setFixedWidth(24);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

// A colour swatch: the whole coloured box takes the click, not only the round mark.
class 色块 : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

const QColor 深红(128, 0, 0);
constexpr qint64 系统窗口色 = 0x80000005;
}  // namespace

CW车位设置New::CW车位设置New()
{
    setWindowTitle(QStringLiteral("车位设置"));
    // The order matters: placing and connecting both dereference the control pointers that this
    // step creates.
    建立控件();
    摆放控件();
    连接事件();
}

// ---- building the window ----

void CW车位设置New::建立控件()
{
    建立顶栏();
    Label2[1] = 新控件<QLabel>("Label2(1)", QStringLiteral("车库名"), this);
    Check4 = 新控件<QCheckBox>("Check4", QStringLiteral("按车位名称显示"), this);
    新控件组(Label5, "Label5", {QStringLiteral("车库车位平面图"), QString()});
    // The group is created without a parent and no layout adopts these labels, so they are
    // attached to the window here.
    for (QLabel* l : Label5) l->setParent(this);
    Combo1_1 = 新控件<QListWidget>("Combo1(1)", this);
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1", this);
    Image1 = 新控件<图片框>("Image1", this);
    TreeView1 = 新控件<TreeView>("TreeView1", this);
    MonthView1 = 新控件<QCalendarWidget>("MonthView1", this);
    StatusBar1 = 新控件<StatusBar>("StatusBar1", this);

    设前景色(Label2[1], 深红);
    for (QLabel* l : Label5) 粗体(l);
    设前景色(Label5[0], Qt::blue);
    设前景色(Label5[1], Qt::red);

    MSFlexGrid1->setFixedRows(0);
    MSFlexGrid1->setRows(0);
    MSFlexGrid1->setCols(0);
    Image1->set有边框(true);
    Image1->setAutoFillBackground(true);
    // These float over the other controls as children of the window itself, so closing a panel
    // does not hide them; the handlers must do that separately.
    for (QWidget* w : std::initializer_list<QWidget*>{Image1, TreeView1, MonthView1}) w->hide();
    TreeView1->ImageList = {QIcon(人员图标()), QIcon(文件夹图标(false)), QIcon(文件夹图标(true))};
    TreeView1->setHeaderHidden(true);
    MonthView1->setGridVisible(true);
    MonthView1->setLocale(QLocale(QLocale::Chinese, QLocale::China));

    // Captions and values alternate and panels count from 1, so the empty ones are 2, 4 and 6,
    // which Form_Load fills with name, department and position. Inserting a panel here shifts
    // those numbers.
    for (const QString& text : {QStringLiteral("操作员"), QString(), QStringLiteral("部门"), QString(), QStringLiteral("岗位"), QString()})
        StatusBar1->AddPanel(text);
    StatusBar1->AddPanel(QString(), StatusBar::文本, true);
    StatusBar1->AddPanel(QString(), StatusBar::日期);
    StatusBar1->AddPanel(QString(), StatusBar::时间);

    建立信息窗();
    // The edit panel must be built before the four that follow: it creates the close icons Image2,
    // of which the settlement, copy and category panels take 2, 3 and 1, and the Command1 group,
    // whose first button moves to the holder-record list.
    建立编辑面板();
    建立结账面板();
    建立复制面板();
    建立类别面板();
    建立登记一览表();
}

void CW车位设置New::建立顶栏()
{
    Picture9 = 新控件<图片框>("Picture9", this);
    Label2[0] = 新控件<QLabel>("Label2(0)", QStringLiteral("管理项目"), Picture9);
    Combo1_0 = 新控件<QComboBox>("Combo1(0)", Picture9);
    Label8 = 新控件<图片框>("Label8", Picture9);
    Label8->set文字(QStringLiteral("编辑产权类别"));
    Label1[20] = 新控件<QLabel>("Label1(20)", QStringLiteral("产权类别："), Picture9);
    Label6 = {新控件<QLabel>("Label6(0)", QStringLiteral("产权不明确"), Picture9)};
    Command22 = 新控件<QPushButton>("Command22", QStringLiteral("登记一览表"), Picture9);
    Command10 = 新控件<QPushButton>("Command10", QStringLiteral("退出"), Picture9);

    Label8->setAutoFillBackground(true);
    设背景色(Label8, 颜色(0xFF8080));
    设前景色(Label8, Qt::white);
    Label8->setCursor(Qt::PointingHandCursor);
    Label6[0]->setAutoFillBackground(true);
    设背景色(Label6[0], 颜色(系统窗口色));
    Label6[0]->setAlignment(Qt::AlignCenter);
    // Stays off until a garage is chosen; Combo1_Click turns it on for a garage and off again when
    // the office changes.
    Command22->setEnabled(false);
}

void CW车位设置New::建立信息窗()
{
    Picture1 = 浮动面板("Picture1", this);
    Label3 = 面板标题("Label3", QStringLiteral("车位信息"));
    Picture2 = 关闭图片("Picture2");
    Text2 = 新控件<QPlainTextEdit>("Text2");
    Text2->setReadOnly(true);
    Command9 = 新控件<QPushButton>("Command9", QStringLiteral("车位信息修改"));
    Command11 = 新控件<QPushButton>("Command11", QStringLiteral("关闭"));

    auto* title = 标题行(Label3, {Picture2});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command9);
    buttons->addWidget(Command11);
    auto* layout = new QVBoxLayout(Picture1);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addLayout(title);
    layout->addWidget(Text2, 1);
    layout->addLayout(buttons);
    Picture1->resize(缇转像素(2955), 缇转像素(2235));
}

void CW车位设置New::建立编辑面板()
{
    // Controls below are created without a parent; the layouts at the end of this method hand them
    // to Picture8. A control created here but left out of the layouts would have no place in the
    // panel, as with Command1[0], which 建立登记一览表 takes over.
    Picture8 = 浮动面板("Picture8", this);
    新控件组(Text1, "Text1");
    Combo2 = 新控件<QComboBox>("Combo2");
    ImageCombo1 = 新控件<QComboBox>("ImageCombo1");
    Picture4 = 新控件<图片框>("Picture4");
    Check1 = 新控件<QCheckBox>("Check1", QStringLiteral("产权人自用"));
    Combo3 = 新控件<QComboBox>("Combo3");
    Text4 = 新控件<QLineEdit>("Text4");
    Text6 = 新控件<QLineEdit>("Text6");
    Command7 = 新控件<QPushButton>("Command7");
    Text5 = 新控件<QLineEdit>("Text5");
    Text7 = 新控件<QLineEdit>("Text7");
    Command12 = 新控件<QPushButton>("Command12");
    Text8 = 新控件<QLineEdit>("Text8");
    Command13 = 新控件<QPushButton>("Command13");
    Text12 = 新控件<QLineEdit>("Text12");
    Command18 = 新控件<QPushButton>("Command18");
    Text13 = 新控件<QLineEdit>("Text13");
    DTPicker1 = 新控件<QDateEdit>("DTPicker1");
    Command8 = 新控件<QPushButton>("Command8");
    新控件组(Command1, "Command1", {QStringLiteral("输出一栏表"), QStringLiteral("删除"), QStringLiteral("确定")});
    Command16 = 新控件<QPushButton>("Command16", QStringLiteral("结账"));
    Command17 = 新控件<QPushButton>("Command17", QStringLiteral("结账确定"));
    Command6 = 新控件<QPushButton>("Command6", QStringLiteral("全车库统一收费标准"));
    Command19 = 新控件<QPushButton>("Command19", QStringLiteral("产权类别"));
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("车位产权复制"));
    for (int i = 0; i < 2; ++i) {
        // The temporary byte array lives until the end of the full statement, so the pointer from
        // constData() is valid for the call. Keeping that pointer in a variable would leave it
        // dangling.
        Label7[i] = 新控件<图片框>(QStringLiteral("Label7(%1)").arg(i).toUtf8().constData());
        Label7[i]->set文字(i == 0 ? QStringLiteral("车位变更信息") : QStringLiteral("车位应收账"));
        Label7[i]->setMinimumSize(96, 22);
    }
    MSFlexGrid3 = 新控件<FlexGrid>("MSFlexGrid3");
    MSFlexGrid5 = 新控件<FlexGrid>("MSFlexGrid5");
    // The index ties each icon to its panel in Image2_Click: 0 edit, 1 category, 2 settlement, 3
    // copy. Icon 0 is laid out here, the others by their own panels.
    for (int i = 0; i < 4; ++i) Image2[i] = 关闭图片(QStringLiteral("Image2(%1)").arg(i).toUtf8().constData());
    产权人模式_ = 编辑模式(Command8, QStringLiteral("新产权人"), QStringLiteral("取消"));

    // Must be editable before 连接事件 runs, because lineEdit() of a combo box that is not editable is
    // null and the key filter is attached to it there.
    Combo2->setEditable(true);
    Combo3->setEditable(true);
    ImageCombo1->setEditable(true);
    Picture4->setAutoFillBackground(true);
    Picture4->set有边框(true);
    Picture4->setAutoFillBackground(true);
    Picture4->setFixedSize(40, 20);
    Command7->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Command7->setFixedWidth(24);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    小数输入校验(Text1[3]);
    // Hidden settlement buttons keep their room: showing them moves neither the fields nor the grid.
    for (QPushButton* b : {Command16, Command17}) {
        // Retaining the size is a flag of the size policy, which is returned by value, so the
        // changed copy has to be set back on the button.
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        b->setSizePolicy(policy);
        b->hide();
    }
    Command17->setEnabled(false);
    建立产权期表();
    // Both grids share the right column. A hidden widget takes no room in a layout, so at first
    // MSFlexGrid3 fills the whole height.
    MSFlexGrid5->hide();

    auto* holder = new QHBoxLayout;
    holder->setSpacing(0);
    holder->addWidget(Text6, 1);
    holder->addWidget(Command7);
    auto* category = new QHBoxLayout;
    category->addWidget(ImageCombo1, 1);
    category->addWidget(new QLabel(QStringLiteral("对应颜色")));
    category->addWidget(Picture4);
    auto* rate = new QHBoxLayout;
    rate->addWidget(Text1[3], 1);
    rate->addWidget(Command6);
    rate->addWidget(Command19);

    auto* fields = new QGridLayout;
    int row = 0;
    // Appends one captioned row and advances the shared counter, which sets the order on screen.
    // When a layout is given the widget argument is ignored, so rows made of several controls pass
    // nullptr for it.
    const auto field = [&](const QString& label, QWidget* w, QLayout* l = nullptr) {
        fields->addWidget(new QLabel(label), row, 0);
        if (l) fields->addLayout(l, row, 1);
        else fields->addWidget(w, row, 1);
        ++row;
    };
    field(QStringLiteral("车位编号"), Text1[0]);
    field(QStringLiteral("位置说明"), Text1[1]);
    field(QStringLiteral("车位名称"), Text1[2]);
    field(QStringLiteral("车型"), Combo2);
    field(QStringLiteral("产权类别"), nullptr, category);
    field(QStringLiteral("停车费收费标准"), nullptr, rate);
    // The check box carries its own text and needs no caption, so it bypasses the helper and must
    // advance the row itself; otherwise the next field would land in the same cell.
    fields->addWidget(Check1, row++, 1);
    field(QStringLiteral("收费项目"), Combo3);
    field(QStringLiteral("金额"), Text4);
    field(QStringLiteral("产权人"), nullptr, holder);
    field(QStringLiteral("车牌号"), Text5);
    field(QStringLiteral("联系电话"), Text13);
    field(QStringLiteral("拥有日期"), nullptr, 日期框(Text7, Command12));
    field(QStringLiteral("计费日期"), nullptr, 日期框(Text8, Command13));
    field(QStringLiteral("结账日期"), nullptr, 日期框(Text12, Command18));
    field(QStringLiteral("调整日期"), DTPicker1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command8, Command1[2], Command1[1], Command16, Command17, Command2}) buttons->addWidget(b);
    auto* left = new QVBoxLayout;
    // The fields sit in a scroll area that takes the spare height, while the button row below
    // stays in view.
    left->addWidget(字段滚动区(fields), 1);
    left->addLayout(buttons);

    auto* tabs = new QHBoxLayout;
    for (图片框* tab : Label7) {
        tab->setCursor(Qt::PointingHandCursor);
        tabs->addWidget(tab);
    }
    // The stretch pushes the close icon to the right end and keeps the two tabs at the left.
    tabs->addStretch();
    tabs->addWidget(Image2[0]);
    auto* right = new QVBoxLayout;
    right->addLayout(tabs);
    right->addWidget(MSFlexGrid3, 1);
    right->addWidget(MSFlexGrid5, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(Picture8);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addWidget(面板标题("Label10", QStringLiteral("车位设置")));
    layout->addLayout(body, 1);
}

void CW车位设置New::建立结账面板()
{
    Picture7 = 浮动面板("Picture7", this);
    Label1[15] = 新控件<QLabel>("Label1(15)", QStringLiteral("产权人："));
    MSFlexGrid4 = 新控件<FlexGrid>("MSFlexGrid4");
    Label1[12] = 新控件<QLabel>("Label1(12)", QStringLiteral("应收"));
    Label1[13] = 新控件<QLabel>("Label1(13)", QStringLiteral("应退"));
    Label1[14] = 新控件<QLabel>("Label1(14)", QStringLiteral("应收合计"));
    新控件组(Text11, "Text11");
    Check6 = 新控件<QCheckBox>("Check6", QStringLiteral("不做清账处理"));
    Command20 = 新控件<QPushButton>("Command20", QStringLiteral("取消结账"));

    建立结账表();
    设前景色(Check6, Qt::red);

    auto* title = 标题行(Label1[15], {Image2[2]});
    auto* totals = new QHBoxLayout;
    // Captions and boxes pair by offset: i = 0 joins Label1(12) with Text11(0), and i = 2 joins
    // Label1(14), the total, with Text11(2). Renumbering either group breaks the pairing.
    for (int i = 0; i < 3; ++i) {
        totals->addWidget(Label1[12 + i]);
        totals->addWidget(Text11[i]);
    }
    totals->addWidget(Check6);
    totals->addWidget(Command20);
    auto* layout = new QVBoxLayout(Picture7);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(title);
    layout->addWidget(MSFlexGrid4, 1);
    layout->addLayout(totals);
    Picture7->resize(缇转像素(9600), 缇转像素(4200));
}

void CW车位设置New::建立复制面板()
{
    Picture5 = 浮动面板("Picture5", this);
    新控件组(Label4, "Label4", {QStringLiteral("车位产权复制"), QStringLiteral("注：产权人、收费项目、收费金额和日期也会复制，勾选“只复制产权类别”时不复制。")});
    Text9 = 新控件<QLineEdit>("Text9");
    Text10 = 新控件<QLineEdit>("Text10");
    Check3 = 新控件<QCheckBox>("Check3", QStringLiteral("只复制产权类别"));
    Check5 = 新控件<QCheckBox>("Check5", QStringLiteral("忽略已有类别"));
    Command14 = 新控件<QPushButton>("Command14", QStringLiteral("确定"));
    Command15 = 新控件<QPushButton>("Command15", QStringLiteral("取消"));
    数字输入校验(Text10);
    粗体(Label4[0]);
    Label4[1]->setWordWrap(true);

    auto* title = 标题行(Label4[0], {Image2[3]});
    auto* range = new QGridLayout;
    range->addWidget(new QLabel(QStringLiteral("起始车位")), 0, 0);
    range->addWidget(Text9, 0, 1);
    range->addWidget(new QLabel(QStringLiteral("终止车位")), 1, 0);
    range->addWidget(Text10, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command14);
    buttons->addWidget(Command15);
    auto* layout = new QVBoxLayout(Picture5);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(title);
    layout->addLayout(range);
    layout->addWidget(Check3);
    layout->addWidget(Check5);
    layout->addWidget(Label4[1]);
    layout->addLayout(buttons);
    // This panel takes the size its layout asks for; 布局 reads that size back and keeps the panel
    // centred with it.
    Picture5->adjustSize();
}

void CW车位设置New::建立类别面板()
{
    Picture3 = 浮动面板("Picture3", this);
    Label1[19] = 面板标题("Label1(19)", QStringLiteral("车位产权类别设置"));
    MSFlexGrid2 = 新控件<FlexGrid>("MSFlexGrid2");
    Label9 = 新控件<QLabel>("Label9", QStringLiteral("类别"));
    Text3 = 新控件<QLineEdit>("Text3");
    Frame2 = 新控件<QGroupBox>("Frame2", QStringLiteral("颜色选择"));
    for (int i = 0; i < 7; ++i) Option1[i] = 新控件<色块>(QStringLiteral("Option1(%1)").arg(i).toUtf8().constData());
    Check2 = 新控件<QCheckBox>("Check2", QStringLiteral("显示"));
    Command3 = 新控件<QPushButton>("Command3");
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("保存"));
    Command5 = 新控件<QPushButton>("Command5", QStringLiteral("删除"));
    类别模式_ = 编辑模式(Command3);

    建立类别表();
    MSFlexGrid2->setFixedCols(1);
    auto* colours = new QHBoxLayout(Frame2);
    for (int i = 0; i < 7; ++i) {
        Option1[i]->setMinimumSize(32, 24);
        // Swatch i shows entry i of 色块颜色, so the button's index is also the colour's index.
        // Reordering the table changes which colour a button stands for.
        Option1[i]->setStyleSheet(QStringLiteral("QRadioButton { background-color: %1; }").arg(颜色(色块颜色[i]).name()));
        colours->addWidget(Option1[i]);
    }

    auto* title = 标题行(Label1[19], {Image2[1]});
    auto* name = new QHBoxLayout;
    name->addWidget(Label9);
    name->addWidget(Text3, 1);
    name->addWidget(Check2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {Command3, Command4, Command5}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(Picture3);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(title);
    layout->addWidget(MSFlexGrid2, 1);
    layout->addLayout(name);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);
    Picture3->resize(缇转像素(6000), 缇转像素(5400));
}

void CW车位设置New::建立登记一览表()
{
    // The controls of this panel are placed by hand, without a layout, so each needs Picture6 as
    // its parent and Picture6_Resize has to follow size changes.
    Picture6 = 浮动面板("Picture6", this);
    MSFlexGrid6 = 新控件<FlexGrid>("MSFlexGrid6", Picture6);
    Check7 = 新控件<QCheckBox>("Check7", QStringLiteral("显示已结账信息"), Picture6);
    Command1[0]->setParent(Picture6);
    Command21 = 新控件<QPushButton>("Command21", QStringLiteral("退出"), Picture6);
    Label1[23] = 新控件<QLabel>("Label1(23)", QStringLiteral("【红色表示已注销的记录】"), Picture6);
    设前景色(Label1[23], Qt::red);
    建立一览表();
    按缇放置(Check7, 120, 90, 2200, 300);
    按缇放置(Label1[23], 2500, 120, 3600, 300);
    按缇放置(MSFlexGrid6, 120, 480, 9000, 5000);
    按缇放置(Command21, 9000, 60, 1100, 380);
    // Starting places only: this button ends at 7800 + 1100 = 8900, 100 short of the exit button
    // at 9000. Picture6_Resize moves both to the right edge with the same gap.
    按缇放置(Command1[0], 7800, 60, 1100, 380);
}

void CW车位设置New::摆放控件()
{
    // All numbers are twips. 布局 later reads the left and top values back from the controls, so
    // changing them here also changes the stretched layout: the map begins at 3615, where the
    // garage list ends (90 + 3525).
    按缇放置(Picture9, 0, 0, 20220, 495);
    按缇放置(Label2[0], 90, 105, 870, 285);
    按缇放置(Combo1_0, 960, 60, 3315, 360);
    按缇放置(Label8, 4455, 105, 1365, 285);
    按缇放置(Label1[20], 6660, 105, 1065, 285);
    按缇放置(Label6[0], 7755, 105, 1365, 285);
    按缇放置(Command10, 18900, 45, 1100, 405);
    按缇放置(Command22, 17700, 45, 1100, 405);
    按缇放置(Label2[1], 120, 510, 750, 255);
    按缇放置(Check4, 870, 510, 2400, 255);
    按缇放置(Label5[0], 3660, 510, 1500, 255);
    按缇放置(Label5[1], 5220, 510, 6000, 255);
    按缇放置(Combo1_1, 90, 780, 3525, 7575);
    按缇放置(MSFlexGrid1, 3615, 765, 12000, 7590);
    按缇放置(Picture8, 3630, 1500, 15000, 6900);
    resize(缇转像素(20300), 缇转像素(9500));
}

void CW车位设置New::连接事件()
{
    // activated is emitted when the user picks an entry, not when code sets the index, so filling
    // the office list in Form_Load does not start Combo1_Click.
    connect(Combo1_0, &QComboBox::activated, this, [this] { Combo1_Click(0); });
    connect(Combo1_1, &QListWidget::itemClicked, this, [this] { Combo1_Click(1); });
    connect(Check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    Picture2->Click = [this] { Picture2_Click(); };
    MSFlexGrid1->Scroll = [this] { MSFlexGrid1_Scroll(); };
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value because the handler runs long after the loop variable is
        // gone.
        Image2[i]->Click = [this, i] { Image2_Click(i); };
        Image2[i]->MouseDown = [this, i](int, int, int) { Image2_MouseDown(i); };
        Image2[i]->MouseUp = [this, i](int, int, int) { Image2_MouseUp(i); };
    }
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    Picture8->MouseDown = [this](int, int x, int y) { Picture8_MouseDown(x, y); };
    Picture8->MouseMove = [this](int, int x, int y) { Picture8_MouseMove(x, y); };
    Picture8->MouseUp = [this](int, int, int) { Picture8_MouseUp(); };
    Picture7->MouseDown = [this](int, int x, int y) { Picture7_MouseDown(x, y); };
    Picture7->MouseMove = [this](int, int x, int y) { Picture7_MouseMove(x, y); };
    Picture7->MouseUp = [this](int, int, int) { Picture7_MouseUp(); };
    Label8->Click = [this] { Label8_Click(); };
    Label8->MouseDown = [this](int, int, int) { Label8_MouseDown(); };
    Label8->MouseUp = [this](int, int, int) { Label8_MouseUp(); };
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(ImageCombo1, &QComboBox::activated, this, [this] { ImageCombo1_Click(); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    for (int i = 0; i < 2; ++i) Label7[i]->Click = [this, i] { Label7_Click(i); };
    for (int i = 0; i < 4; ++i) 接收按键(Text1[i], [this, i](int& k) { Text1_KeyPress(i, k); });
    接收按键(Combo2->lineEdit(), [this](int& k) { Combo2_KeyPress(k); });
    MSFlexGrid3->Click = [this] { MSFlexGrid3_Click(); };
    // textChanged also fires when code sets the text, so filling the holder box from a handler
    // runs Text6_Change as well.
    connect(Text6, &QLineEdit::textChanged, this, [this] { Text6_Change(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    TreeView1->Collapse = [this](TreeView::Node* n) { TreeView1_Collapse(n); };
    TreeView1->Expand = [this](TreeView::Node* n) { TreeView1_Expand(n); };
    TreeView1->DblClick = [this] { TreeView1_DblClick(); };
    connect(Command1[2], &QPushButton::clicked, this, [this] { Command1_Click(2); });
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(Command22, &QPushButton::clicked, this, [this] { Command22_Click(); });
    connect(Check7, &QCheckBox::clicked, this, [this] { Check7_Click(); });
    connect(Command21, &QPushButton::clicked, this, [this] { Command21_Click(); });
    Picture6->Resize = [this] { Picture6_Resize(); };
    // Buttons 0 and 1 join button 2, connected above, in the same handler; the index tells them
    // apart.
    for (int i : {0, 1}) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    接收按键(Text10, [this](int& k) { Text10_KeyPress(k); });
    // A new settlement or adjustment date makes the settlement label stale, so either change
    // clears it. Both signals also fire for values set by code, such as a date taken from the
    // calendar.
    connect(Text12, &QLineEdit::textChanged, this, [this] { 清除结账标签(); });
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { 清除结账标签(); });
}

// ---- life cycle ----

void CW车位设置New::Form_Load()
{
    // One try block covers the whole load: the first failing read shows its message and skips the
    // rest, so the lists after it stay unfilled while the window remains open.
    try {
        StatusBar1->Panels(2)->setText(登录信息.姓名);
        StatusBar1->Panels(4)->setText(登录信息.职能部门名称);
        StatusBar1->Panels(6)->setText(登录信息.岗位名称);
        DTPicker1->setDate(今天());
        填入管理处(Combo1_0, 管理处列表({.含授权管理处 = false, .短代号在前 = true}));
        Combo2->addItems(车型列表(车型顺序::按ID));
        // Adding entries to an empty combo box selects the first one; -1 undoes that so that no
        // vehicle type appears chosen before a space is shown.
        Combo2->setCurrentIndex(-1);
        显示产权颜色();
        产权类别列表();
        // The code travels as item data beside the displayed text, so it can be had without
        // parsing the text.
        for (const 收费项目项& item : 在用停车收费项目(项目顺序::短代号在前)) Combo3->addItem(item.显示文本(), item.代号);
        Combo3->setCurrentIndex(-1);
        for (FlexGrid* g : {MSFlexGrid2, MSFlexGrid3, MSFlexGrid4, MSFlexGrid5}) g->表头居中();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW车位设置New::Form_Activate()
{
    设最小尺寸();  // from the sizes its controls have once shown
    最大化();
}

void CW车位设置New::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    布局();
}

void CW车位设置New::布局()
{
    // Works in twips throughout. Left and top are read from the controls and only what depends on
    // the window is recomputed, so repeated calls do not drift. For a width of 20300 the map gets
    // 20300 - 3615 - 60 = 16625.
    const int width = 缇(this->width()), height = 缇(this->height());
    const int bar = 缇(StatusBar1->sizeHint().height());
    // The bar is placed by hand at the bottom; its height is taken off the map, the garage list
    // and the record list below so that none of them runs under it.
    StatusBar1->setGeometry(0, this->height() - 缇转像素(bar), this->width(), 缇转像素(bar));
    const auto at = 缇区域;
    const auto set = 按缇放置如可;
    const QRect map = at(MSFlexGrid1);
    set(MSFlexGrid1, map.x(), map.y(), width - map.x() - 60, height - bar - map.y() - 60);
    const QRect garages = at(Combo1_1);
    set(Combo1_1, garages.x(), garages.y(), garages.width(), height - garages.y() - bar - 60);
    const QRect copy = at(Picture5);
    set(Picture5, (width - copy.width()) / 2, (height - copy.height()) / 2, copy.width(), copy.height());
    // The top bar grows with the window but is not narrowed again. Both widths here are pixels,
    // unlike the twips around them.
    Picture9->resize(std::max(Picture9->width(), this->width()), Picture9->height());
    const QRect quit = at(Command10);
    set(Command10, width - quit.width() - 100, quit.y(), quit.width(), quit.height());
    // Counts back from the right edge past the exit button. At a width of 20300 the exit button
    // starts at 19100 and this one at 17900; being 1100 wide it ends at 19000, which leaves a gap
    // of 100.
    const QRect list = at(Command22);
    set(Command22, width - quit.width() - 100 - quit.width() - 100, list.y(), list.width(), list.height());
    摆放图例();
    set(Picture6, 0, 0, width, height - bar - 30);
    Picture6_Resize();  // hidden, it is told of its size only when it shows
}

// The holder-record list's controls follow its size.
void CW车位设置New::Picture6_Resize()
{
    const auto at = 缇区域;
    const auto set = 按缇放置如可;
    // The inner size leaves out the panel's border, so the controls are measured against the area
    // they can really use.
    const int inner = 缇(Picture6->contentsRect().width()), innerHigh = 缇(Picture6->contentsRect().height());
    // The left margin is repeated on the right: with an inner width of 10000 and the grid at 120,
    // it becomes 9760 wide.
    const QRect grid = at(MSFlexGrid6);
    set(MSFlexGrid6, grid.x(), grid.y(), inner - 2 * grid.x(), innerHigh - grid.y() - 60);
    const QRect exit = at(Command21);
    set(Command21, inner - exit.width() - 400, exit.y(), exit.width(), exit.height());
    // Steps left past the exit button, its margin of 400 and a gap of 100. With an inner width of
    // 10000 the exit button starts at 8500 and this one at 7300, ending at 8400 for its 1100.
    const QRect out = at(Command1[0]);
    set(Command1[0], inner - exit.width() - 400 - exit.width() - 100, out.y(), out.width(), out.height());
}

// Smaller than this the window scrolls: the top row keeps its buttons and the space panel on the
// map its fields and buttons.
void CW车位设置New::设最小尺寸()
{
    const int bar = StatusBar1->sizeHint().height();
    const QSize panel = Picture8->minimumSizeHint();
    // Room for the first legend and then a gap, a button, a gap, a button and a gap: 2500 twips,
    // matching how 布局 sets the two right-hand buttons. right() is the last pixel inside the label,
    // hence the + 1.
    const int top = Label6[0]->geometry().right() + 1 + 缇转像素(100 + 1100 + 100 + 1100 + 100);
    // The 15 twips are the offset of the edit panel from the map's left edge (3630 against 3615),
    // and the 60 is the right margin that 布局 leaves.
    const int wide = std::max(top, MSFlexGrid1->x() + 缇转像素(15) + panel.width() + 缇转像素(60));
    const int high = MSFlexGrid1->y() + std::max(Picture8->height(), panel.height()) + 缇转像素(60) + bar;
    setMinimumSize(wide, high);
}

// ---- office and garage ----

void CW车位设置New::Combo1_Click(int Index)
{
    try {
        // Runs before anything is read, for office and garage alike. If a read then fails, the
        // panels are closed and the old garage's state is gone rather than mixed with the new
        // choice.
        离开车库();
        if (Index == 0) {
            MSFlexGrid1->setRows(0);
            MSFlexGrid1->setCols(0);
            Combo1_1->clear();
            // Refilling the list leaves no garage selected, so the record list has nothing to show
            // yet.
            Command22->setEnabled(false);
            Text1[0]->clear();
            Text1[1]->clear();
            for (const 车库项& g : 管理处车库(选中管理处(Combo1_0), 车库顺序::按编号)) {
                auto* item = new QListWidgetItem(g.显示文本(), Combo1_1);
                // 选中车库编号 and 选中车库名 read these two roles back, so the code and name do not depend
                // on how the entry is displayed.
                item->setData(车库编号角色, g.车库编号);
                item->setData(车库名角色, g.车库名);
            }
            业主列表();
            // An office choice ends here, since there is no garage yet whose map could be drawn.
            return;
        }
        显示车位平面图();
        // The map can still be disabled from an edit panel that was open; Image2_Click enables it
        // when that panel is closed by its icon, a step that choosing another garage skips.
        MSFlexGrid1->setEnabled(true);
        Command22->setEnabled(true);
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation);
    }
}

void CW车位设置New::离开车库()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Picture1, Picture5, Picture7, Picture8, Command16, Command17, Image1, TreeView1, MonthView1})
        w->hide();
    // Closing the copy panel by its icon enables the edit panel again. Here the copy panel is
    // hidden directly, so without this line the edit panel could come back disabled.
    Picture8->setEnabled(true);
    Label5[1]->clear();
    车位图记录表.clear();
    车位图格局_ = {};
    车库容量 = 0;
    // Zero stands for no selection; the IDs are reset together so that no space, holder or owner
    // of the garage just left stays selected.
    所选车位.车位ID = 0;
    所选车位.产权人ID = 0;
    所选车位.业主ZH_ID = 0;
    产权期表->清空();
    应收表->清空();
    结账表->清空();
    清除结账标签();
}

bool CW车位设置New::已选车库()
{
    // Shows the message itself, so a caller has only to stop when the result is false.
    if (!选中车库编号().isEmpty()) return true;
    MsgBox(QStringLiteral("请先选择车库"), vbInformation, 系统提示);
    return false;
}

QString CW车位设置New::选中车库编号() const
{
    const QListWidgetItem* item = Combo1_1->currentItem();
    // With no current entry the result is an empty string, the value 已选车库 tests for.
    return item ? item->data(车库编号角色).toString() : QString();
}

QString CW车位设置New::选中车库名() const
{
    const QListWidgetItem* item = Combo1_1->currentItem();
    return item ? item->data(车库名角色).toString() : QString();
}

void CW车位设置New::显示类别颜色(const QColor& colour)
{
    // The swatch and the remembered colour are set together; setting one alone would let what is
    // shown and what is held drift apart.
    设背景色(Picture4, colour);
    所选车位.类别颜色 = colour;
}

void CW车位设置New::报告记录已变() { 提示记录已变(系统提示); }

void CW车位设置New::Check4_Click()
{
    // The map is redrawn by choosing the same garage again, which also closes open panels and
    // drops the selected space. Without both an office and a garage there is no map to redraw.
    if (Combo1_0->currentIndex() >= 0 && Combo1_1->currentRow() >= 0) Combo1_Click(1);
}

void CW车位设置New::Command10_Click() { Unload(); }

void CW车位设置New::Command11_Click()
{
    Picture1->hide();
    Image1->hide();
}

void CW车位设置New::Picture2_Click() { Command11_Click(); }

// The information window and Image1 belong to the window, not to the grid, so they would stay in
// place while the map moves beneath them; scrolling closes them instead.
void CW车位设置New::MSFlexGrid1_Scroll() { Command11_Click(); }

// ---- close icons ----

void CW车位设置New::Image2_Click(int Index)
{
    switch (Index) {
    // Leaves the edit panel for the information window. The department tree is a child of the
    // window and must be hidden by itself, and the map takes clicks again.
    case 0:
        Picture8->hide();
        TreeView1->hide();
        Picture1->show();
        Picture1->raise();
        MSFlexGrid1->setEnabled(true);
        break;
    case 1: Picture3->hide(); break;
    // The two settlement buttons sit on the edit panel, so they have to be hidden along with the
    // settlement panel; the room they keep stops the fields from moving.
    case 2:
        Picture7->hide();
        Command16->hide();
        Command17->hide();
        break;
    case 3:
        Picture5->hide();
        // The edit panel becomes usable again once the copy panel over it is gone; hiding the copy
        // panel alone would leave it locked.
        Picture8->setEnabled(true);
        break;
    }
}

// The border appears while the icon is held down and goes on release, which gives it the look of a
// pressed button.
void CW车位设置New::Image2_MouseDown(int Index) { Image2[Index]->set有边框(true); }

void CW车位设置New::Image2_MouseUp(int Index) { Image2[Index]->set有边框(false); }

// ---- the calendar of the edit panel's dates ----

void CW车位设置New::Command12_Click() { 打开日历(Text7, 拥有日期); }
void CW车位设置New::Command13_Click() { 打开日历(Text8, 计费日期); }
void CW车位设置New::Command18_Click() { 打开日历(Text12, 结账日期); }

void CW车位设置New::打开日历(QLineEdit* field, int target)
{
    // Kept for MonthView1_DateClick, which receives a date but not the field it is meant for.
    日历目标 = target;
    // The settlement date opens at today whatever the field holds. The other two open at the
    // field's own date, and at today when its text gives no valid date, as with an empty field.
    const QDate shown = target == 结账日期 ? 今天() : 读取日期(field->text());
    // The calendar is a child of the window, so the field's corner is converted from its nested
    // panel to window coordinates first.
    const QPoint f = field->mapTo(this, QPoint(0, 0));
    // Above the field.
    切换日历(MonthView1, shown.isValid() ? shown : 今天(), [f](QSize size) { return QPoint(f.x(), f.y() - size.height() - 1); });
}

void CW车位设置New::MonthView1_DateClick(const QDate& DateClicked)
{
    // The reverse of 打开日历. A target that matches none of the three gives null, and then the click
    // just closes the calendar.
    QLineEdit* field = 日历目标 == 拥有日期 ? Text7 : 日历目标 == 计费日期 ? Text8 : 日历目标 == 结账日期 ? Text12 : nullptr;
    if (field) {
        // For Text12 this also fires textChanged, so picking a settlement date clears the
        // settlement label.
        field->setText(日期文本(DateClicked));
        field->setFocus();
    }
    MonthView1->hide();
}

// ---- dragging the edit and settlement panels ----

void CW车位设置New::Picture8_MouseDown(int x, int y) { 拖动_.按下(x, y); }
void CW车位设置New::Picture8_MouseMove(int x, int y) { 拖动_.移动(Picture8, x, y); }
void CW车位设置New::Picture8_MouseUp() { 拖动_.松开(); }
// Both panels share the one 拖动_ state, which works because a drag runs from press to release on a
// single panel. Each move handler names its own panel as the one to shift.
void CW车位设置New::Picture7_MouseDown(int x, int y) { 拖动_.按下(x, y); }
void CW车位设置New::Picture7_MouseMove(int x, int y) { 拖动_.移动(Picture7, x, y); }
void CW车位设置New::Picture7_MouseUp() { 拖动_.松开(); }
