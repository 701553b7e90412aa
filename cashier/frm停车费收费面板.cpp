// The floating panels: the search panel, the collection panel with its drag and close picture,
// the white-list panel and the scan overlay.
#include "cashier/frm停车费收费.h"

#include "platform/Clock.h"
#include "platform/ControlArray.h"
#include "platform/PictureBox.h"
#include "platform/Placement.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Builds the window's floating panels once, creating their controls, laying them out and leaving
// them hidden until a handler elsewhere shows them. The builders share the control arrays: the
// search panel's builder creates the whole Text1 group, and the collection panel's builder then
// places Text1[1] to Text1[3], so the search panel must be built first. Sizes of the collection
// and white-list panels go into 面板尺寸_ as well as onto the widgets. The handlers at the end hide
// the collection panel or pass its mouse events to the shared drag state.
void frm停车费收费::建立检索面板()
{
    // The search panel stands in the top bar beside 检索, over no other control.
    QGroupBox* panel = Frame1[1];
    // Setting the parent also hides a widget in Qt, so the panel must be shown explicitly later.
    panel->setParent(this);
    Combo1 = 新控件<QComboBox>("Combo1");
    Combo1->addItems({QStringLiteral("车牌号"), QStringLiteral("车主姓名"), QStringLiteral("联系电话"), QStringLiteral("地址")});
    // Filling an empty combo box selects its first item; -1 undoes that, so no search field is
    // chosen at the start.
    Combo1->setCurrentIndex(-1);
    // Only Text1[0] is the search box; the other three are the totals of the collection panel and
    // stay unplaced until 建立票据面板 runs.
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
    // The label is created without text, so this width holds its place before the box even while
    // it is empty.
    Label1[2]->setMinimumWidth(缇转像素(900));
    // In a narrow window the buttons give up their spare width before the box gets too short to type in.
    Text1[0]->setMinimumWidth(缇转像素(1200));
    // A push button's default horizontal policy takes its size hint as the minimum; Preferred lets
    // it shrink below the hint.
    for (QPushButton* b : {Command1, Command7}) b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    panel->hide();
    设为浮动面板(panel, [this] { Command7_Click(); });
}

void frm停车费收费::建立票据面板()
{
    Picture4 = 浮动面板("Picture4", this);
    Image4 = 关闭图片("Image4");
    auto* title = 粗体(new QLabel(QStringLiteral("票据详细信息")));

    MSFlexGrid3 = 新控件<FlexGrid>("MSFlexGrid3");
    建立开票表();
    for (int i = 1; i <= 3; ++i) {
        Text1[i]->setReadOnly(true);
        Text1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The three boxes depend on each other: the type in Combo4 decides which books Combo5 lists
    // while Check6 is ticked, and the book in Combo5 decides which unused numbers Combo8 lists.
    Combo4 = 新控件<QComboBox>("Combo4");
    Combo5 = 新控件<QComboBox>("Combo5");
    Combo8 = 新控件<QComboBox>("Combo8");
    Label1[18] = 新控件<QLabel>("Label1(18)", QStringLiteral("票据簿"));
    Label1[19] = 新控件<QLabel>("Label1(19)", QStringLiteral("票据"));
    Label1[25] = 新控件<QLabel>("Label1(25)");
    Label1[25]->setStyleSheet(QStringLiteral("color: red;"));
    // The note takes the room of the columns it spans: shown or hidden, it moves no field.
    Label1[25]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label1[25]->hide();
    // Ticked, the book, number and dates can be chosen by hand; unticking sets both dates back to
    // today. Combo4_Click unticks it for types that must be printed.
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
    // Paper is preselected and both buttons start disabled, so the user cannot switch to 电子发票
    // unless other code enables them.
    for (QRadioButton* o : Option2) o->setEnabled(false);
    Command12 = 新控件<QPushButton>("Command12", QStringLiteral("收款确定及发票处理"));
    Command16 = 新控件<QPushButton>("Command16", QStringLiteral("线上收款"));
    Command22 = 新控件<QPushButton>("Command22", QStringLiteral("开票项目设置"));
    // Combo3_Click disables this button again and enables Command12, so choosing a payment method
    // leads to the ordinary confirmation.
    Command16->setEnabled(false);

    auto* totals = new QHBoxLayout;
    const QString totalCaptions[] = {QStringLiteral("合计"), QStringLiteral("合计收入"), QStringLiteral("合计税额")};
    // Counts from 1 because Text1[0] belongs to the search panel; the captions count from 0, so
    // Text1[1] gets 合计.
    for (int i = 1; i <= 3; ++i) {
        totals->addWidget(标签(totalCaptions[i - 1], Text1[i]));
        totals->addWidget(Text1[i], 1);
    }
    auto* fields = new QGridLayout;
    // The grid is three pairs of caption and field, in columns 0 to 5. A span counts field columns
    // only: 付款人 at column 0 with span 3 fills columns 1 to 3, leaving 4 and 5 for 税号, and 备注 with
    // span 5 fills the rest of its row.
    const auto field = [&](int row, int col, const QString& caption, QWidget* w, int span = 1) {
        fields->addWidget(标签(caption, w), row, col);
        fields->addWidget(w, row, col + 1, 1, span);
    };
    field(0, 0, QStringLiteral("票据类型"), Combo4);
    // These captions are members rather than made by 标签, because Combo4_Click and Check6_Click
    // enable and disable them along with their boxes.
    fields->addWidget(Label1[18], 0, 2);
    fields->addWidget(Combo5, 0, 3);
    fields->addWidget(Label1[19], 0, 4);
    fields->addWidget(Combo8, 0, 5);
    auto* checks = new QHBoxLayout;
    checks->addWidget(Check6);
    checks->addWidget(Check2);
    checks->addStretch();
    fields->addLayout(checks, 1, 1, 1, 2);
    fields->addWidget(Label1[25], 1, 3, 1, 3);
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
    // Only the field columns take spare width; the caption columns keep the width of their text.
    for (int c : {1, 3, 5}) fields->setColumnStretch(c, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command22);
    buttons->addStretch();
    buttons->addWidget(Command16);
    buttons->addWidget(Command12);

    // Title and buttons stay in view; what lies between scrolls when the window shows less of the
    // panel than its size.
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    // The grid alone takes spare height, so the totals and fields stay together below it.
    bodyLayout->addWidget(MSFlexGrid3, 1);
    bodyLayout->addLayout(totals);
    bodyLayout->addLayout(fields);
    auto* layout = new QVBoxLayout(Picture4);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(标题行(title, {Image4}));
    layout->addWidget(滚动区(body), 1);
    layout->addLayout(buttons);
    面板尺寸_.insert(Picture4, {缇转像素(11400), 缇转像素(7600)});
    Picture4->resize(面板尺寸_.value(Picture4));
}

// Builds the panel whose fields 打开白名单面板 fills and Command9_Click reads back as the record to
// upload, so the texts shown are the data sent.
void frm停车费收费::建立白名单面板()
{
    Picture3 = 浮动面板("Picture3", this);
    Image5 = 关闭图片("Image5");
    auto* title = 粗体(new QLabel(QStringLiteral("白名单同步处理")));
    新控件组(Text8, "Text8");
    Command9 = 新控件<QPushButton>("Command9", QStringLiteral("上传"));
    // Cancelling only hides the panel; an upload already under way goes on and still reports its
    // outcome.
    Command10 = 新控件<QPushButton>("Command10", QStringLiteral("取消"));
    auto* fields = new QGridLayout;
    // The order must match the indexes used by 打开白名单面板, Command9_Click and 面板是上传记录: index 0 is the
    // plate, index 5 the end date checked before an upload.
    const QString captions[] = {QStringLiteral("车牌号"), QStringLiteral("姓名"),     QStringLiteral("地址"),
                                QStringLiteral("电话"),   QStringLiteral("开始日期"), QStringLiteral("截止日期")};
    for (int i = 0; i < 6; ++i) {
        // Read-only stops typing but not setText, so the fields change only through code; 面板是上传记录
        // compares them with the record sent.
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
    // Twips are 1440 to the inch, so at 96 dpi this is 360 by 260 pixels.
    面板尺寸_.insert(Picture3, {缇转像素(5400), 缇转像素(3900)});
    Picture3->resize(面板尺寸_.value(Picture3));
}

// Builds two levels: Picture2 is the overlay and Picture5, its child, holds the controls, so
// showing or hiding Picture2 is enough for both.
void frm停车费收费::建立扫码面板()
{
    Picture2 = 新控件<图片框>("Picture2", this);
    // Without a filled background the controls beneath the overlay would show through it.
    Picture2->setAutoFillBackground(true);
    Picture2->hide();
    Picture5 = 浮动面板("Picture5", Picture2);
    // Picture2 is still hidden, so nothing appears yet; the child is marked as shown and comes up
    // together with its parent.
    Picture5->show();
    新控件组(Text3, "Text3");
    // Only the barcode box accepts input; the amount and the result are for display.
    Text3[1]->setReadOnly(true);
    Text3[2]->setReadOnly(true);
    Command8 = 新控件<QPushButton>("Command8", QStringLiteral("取消"));
    auto* layout = new QGridLayout(Picture5);
    layout->addWidget(new QLabel(QStringLiteral("扫码前请把光标置于条码框内")), 0, 0, 1, 2);
    const QString captions[] = {QStringLiteral("条码"), QStringLiteral("金额"), QStringLiteral("结果")};
    for (int i = 0; i < 3; ++i) {
        // Row 0 holds the hint, so box i stands in row i + 1 and the button follows in row 4.
        layout->addWidget(标签(captions[i], Text3[i]), i + 1, 0);
        layout->addWidget(Text3[i], i + 1, 1);
    }
    layout->addWidget(Command8, 4, 1, Qt::AlignRight);
    Picture5->resize(缇转像素(5000), 缇转像素(2800));
    // Escape anywhere in the window cancels as 取消 does, and not while a request is on its way.
    Picture5->关闭 = [this] {
        if (Command8->isEnabled()) Command8->click();
    };
    // The overlay closes by the same function as the inner panel, which must therefore be assigned
    // before this line reads it.
    设为浮动面板(Picture2, Picture5->关闭);
}

// ---- the collection panel ----

void frm停车费收费::Image4_Click() { Picture4->hide(); }

// Press, move and release share 状态.拖动; the panel itself is handed over only on a move.
void frm停车费收费::Picture4_MouseDown(int, int X, int Y) { 状态.拖动.按下(X, Y); }
void frm停车费收费::Picture4_MouseMove(int, int X, int Y) { 状态.拖动.移动(Picture4, X, Y); }
void frm停车费收费::Picture4_MouseUp(int, int, int) { 状态.拖动.松开(); }
