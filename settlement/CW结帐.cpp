/*
 * Settles the account of one parking registration: it lists the receivables, sorts them into back
 * charges and refunds, and hands the result to a wizard. An account is reached through office,
 * garage and space, or through a search. Command1 classifies the rows by two dates and fills the
 * receipt and voucher pages; Command2 checks these pages, packs them into a 结账交接 and runs the
 * wizard. 登记ID_, 补收行_, 退款行_ and the tags on the rows belong to the account and dates on screen, so
 * changing either drops the groups. Command2 is enabled only at the end of Command1_Click.
 */
#include "settlement/CW结帐.h"

#include "common/DateText.h"
#include "common/ClosedPeriod.h"
#include "common/Db.h"
#include "common/GarageList.h"
#include "common/Layout.h"
#include "common/LoginState.h"
#include "common/Lookups.h"
#include "common/OfficeList.h"
#include "common/ReceiptBooks.h"
#include "platform/Clock.h"
#include "platform/ControlArray.h"
#include "platform/Cursor.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "platform/Placement.h"
#include "settlement/ReceiptStep.h"
#include "settlement/frm结账步骤.h"

#include <QFormLayout>
#include <QPointer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString 未登记 = QStringLiteral("车位尚未登记过");

// Drops the day, so only the months of the settlement and adjustment dates reach 结账分类表.
QString 年月(const QDateEdit* d) { return d->date().toString(QStringLiteral("yyyyMM")); }

// The first column has no getter, so no field of the row feeds it. The last two carry the item
// code and ZJ_ID under a blank heading.
QList<行表<结账应收行>::列> 结账列()
{
    return {
        {QStringLiteral("<序  "), {}},
        {QStringLiteral("<缴费项目        "), [](const 结账应收行& x) { return x.应收.项目文本(); }},
        {QStringLiteral("<缴费年月  "), [](const 结账应收行& x) { return x.应收.年月; }},
        {QStringLiteral(">应收        "), [](const 结账应收行& x) { return x.显示金额().格式化(); }},
        {QStringLiteral("<收款日期    "), [](const 结账应收行& x) { return 日期文本(x.应收.收款日期); }},
        {QStringLiteral("<处理  "), [](const 结账应收行& x) { return x.处理文本(); }},
        {QStringLiteral("<  "), [](const 结账应收行&) { return QString(); }},
        {QStringLiteral("<对应科目    "), [](const 结账应收行& x) { return x.应收.对应科目; }},
        {QStringLiteral("<"), [](const 结账应收行& x) { return x.应收.项目代号; }},
        {QStringLiteral("<"), [](const 结账应收行& x) { return QString::number(x.应收.ZJ_ID); }},
    };
}

QDateEdit* 日期控件(const char* name)
{
    auto* d = 新控件<QDateEdit>(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

// Starts hidden. Command1_Click shows it when its page has lines, and 隐藏指示 hides it again when the
// account or a date changes.
QLabel* 指示(const QString& text)
{
    auto* l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("QLabel { color: red; border: 1px solid red; padding: 2px 6px; }"));
    l->hide();
    return l;
}
}  // namespace

// The controls are made without a parent and get one when 摆放控件 puts them into the layouts. 连接事件
// uses their pointers, so it comes last.
CW结帐::CW结帐()
{
    setWindowTitle(QStringLiteral("停车费结帐处理"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    建立控件();
    摆放控件();
    连接事件();
}

void CW结帐::建立控件()
{
    Combo1 = 新控件<QComboBox>("Combo1");
    Combo2 = 新控件<QComboBox>("Combo2");
    Combo3 = 新控件<QComboBox>("Combo3");
    DTPicker1[0] = 日期控件("DTPicker1(0)");
    DTPicker1[1] = 日期控件("DTPicker1(1)");
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("结账处理"));
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("结账确定"));
    Check1 = 新控件<QCheckBox>("Check1", QStringLiteral("不做清账处理"));
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1");
    新控件组(Text2, "Text2");
    for (QLineEdit* t : Text2) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
    }
    Frame1 = 新控件<QGroupBox>("Frame1", QStringLiteral("搜索车主条件设置"));
    Check2 = 新控件<QCheckBox>("Check2", QStringLiteral("车主姓名"));
    Text7 = 新控件<QLineEdit>("Text7");
    Check3 = 新控件<QCheckBox>("Check3", QStringLiteral("车辆牌照"));
    Text8 = 新控件<QLineEdit>("Text8");
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("查询确定"));
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("取消结账"));
    // In a dialog, Enter presses an auto-default button. Switched off, Enter in a search field
    // cannot start a settlement or close the window.
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) b->setAutoDefault(false);
    SSTab1 = 新控件<QTabWidget>("SSTab1");
    Picture1[0] = 指示(QStringLiteral("开具票据"));
    Picture1[1] = 指示(QStringLiteral("建立退款凭证"));
    Picture1[0]->setObjectName(QStringLiteral("Picture1(0)"));
    Picture1[1]->setObjectName(QStringLiteral("Picture1(1)"));
    StatusBar1 = 新控件<StatusBar>("StatusBar1");
    StatusBar1->AddPanel();
    StatusBar1->AddPanel(QString(), StatusBar::文本, true);

    // The last argument gives the key of a row, its ZJ_ID.
    结账表_ = std::make_unique<行表<结账应收行>>(MSFlexGrid1, 结账列(), [](const 结账应收行& x) { return x.应收.ZJ_ID; });
    结账表_->设表头();
    MSFlexGrid1->setFixedCols(1);
    // The receipt has to be tab 0 and the voucher tab 1, because Command1_Click enables and
    // selects them by these numbers.
    SSTab1->addTab(建立票据页(), QStringLiteral("票据信息"));
    SSTab1->addTab(建立凭证页(), QStringLiteral("退款凭证"));
}

QWidget* CW结帐::建立票据页()
{
    MSFlexGrid2 = 新控件<FlexGrid>("MSFlexGrid2");
    MSFlexGrid2->setFormatString(QStringLiteral("<项  目    |<摘  要                    |<单位 |>数量 |>单价    |>金额      |<  |<对应科目  |<"));
    Text6 = 新控件<QLineEdit>("Text6");
    // Ticked, it means a number from a receipt book: Check4_Click enables the book and number
    // lists, and 交接记录 passes the tick on as 手写票据.
    Check4 = 新控件<QCheckBox>("Check4", QStringLiteral("无需打印票据"));
    Combo4 = 新控件<QComboBox>("Combo4");
    Combo5 = 新控件<QComboBox>("Combo5");
    // Kept as members, unlike the other captions, because Check4_Click enables and disables them
    // with their boxes.
    Label票据簿 = 标签(QStringLiteral("票据簿"), Combo4);
    Label票据编号 = 标签(QStringLiteral("票据编号"), Combo5);
    Combo6 = 新控件<QComboBox>("Combo6");
    Combo7 = 新控件<QComboBox>("Combo7");
    Combo8 = 新控件<QComboBox>("Combo8");
    DTPicker2 = 日期控件("DTPicker2");

    auto* page = new QWidget;
    auto* fields = new QGridLayout;
    const std::pair<QString, QWidget*> left[] = {{QStringLiteral("付款人"), Text6}, {QStringLiteral("收款方式"), Combo6},
                                                 {QStringLiteral("开票人"), Combo7}, {QStringLiteral("收款人"), Combo8}};
    for (int i = 0; i < 4; ++i) {
        fields->addWidget(标签(left[i].first, left[i].second), i, 0);
        fields->addWidget(left[i].second, i, 1);
    }
    fields->addWidget(Check4, 0, 3, Qt::AlignLeft);
    fields->addWidget(Label票据簿, 1, 2);
    fields->addWidget(Combo4, 1, 3);
    fields->addWidget(Label票据编号, 2, 2);
    fields->addWidget(Combo5, 2, 3);
    fields->addWidget(标签(QStringLiteral("收款日期"), DTPicker2), 3, 2);
    fields->addWidget(DTPicker2, 3, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(MSFlexGrid2, 1);
    layout->addLayout(fields);
    return page;
}

QWidget* CW结帐::建立凭证页()
{
    新控件组(Option1, "Option1", {QStringLiteral("预算"), QStringLiteral("非预算")});
    Combo9 = 新控件<QComboBox>("Combo9");
    Combo10 = 新控件<QComboBox>("Combo10");
    新控件组(Text1, "Text1");
    新控件组(Text3, "Text3");
    新控件组(Text4, "Text4");
    新控件组(Text5, "Text5");

    auto* page = new QWidget;
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("退款凭证类别：结账退款")), 0, 0);
    head->addWidget(new QLabel(QStringLiteral("付款方式：现金")), 0, 1);
    head->addWidget(new QLabel(QStringLiteral("退款凭证采用自动编号")), 0, 2);
    auto* options = new QHBoxLayout;
    options->addWidget(Option1[0]);
    options->addWidget(Option1[1]);
    options->addStretch();
    head->addLayout(options, 0, 3);
    head->addWidget(标签(QStringLiteral("制单人"), Combo9), 1, 0);
    head->addWidget(Combo9, 1, 1);
    head->addWidget(标签(QStringLiteral("报销人"), Combo10), 1, 2);
    head->addWidget(Combo10, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    auto* lines = new QGridLayout;
    const QString headers[] = {QStringLiteral("摘  要"), QStringLiteral("科目代号"), QStringLiteral("科目名称"), QStringLiteral("借方金额")};
    for (int c = 0; c < 4; ++c) lines->addWidget(new QLabel(headers[c]), 0, c, Qt::AlignCenter);
    // Voucher line k sits in layout row k + 1, below the headings. The four fields with the same
    // index form one line, which 清空凭证行 and 交接记录 rely on.
    for (int k = 0; k < 7; ++k) {
        lines->addWidget(Text1[k], k + 1, 0);
        lines->addWidget(Text3[k], k + 1, 1);
        lines->addWidget(Text4[k], k + 1, 2);
        lines->addWidget(Text5[k], k + 1, 3);
        Text5[k]->setAlignment(Qt::AlignRight);
        Text1[k]->setMinimumWidth(260);
    }
    lines->setColumnStretch(0, 3);
    lines->setColumnStretch(2, 1);
    lines->setVerticalSpacing(2);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(head);
    layout->addLayout(lines);
    layout->addStretch();
    return page;
}

void CW结帐::摆放控件()
{
    auto* top = new QHBoxLayout;
    const std::pair<QString, QWidget*> lists[] = {{QStringLiteral("管理处"), Combo1}, {QStringLiteral("车库"), Combo2},
                                                  {QStringLiteral("车位"), Combo3}};
    for (const auto& [caption, w] : lists) {
        top->addWidget(标签(caption, w));
        top->addWidget(w, 1);
    }
    Combo1->setMinimumWidth(160);

    auto* dates = new QHBoxLayout;
    dates->addWidget(标签(QStringLiteral("结账日期"), DTPicker1[0]));
    dates->addWidget(DTPicker1[0]);
    dates->addWidget(标签(QStringLiteral("调整日期"), DTPicker1[1]));
    dates->addWidget(DTPicker1[1]);
    dates->addWidget(Check1);
    dates->addStretch();
    dates->addWidget(Command1);
    dates->addWidget(Command2);

    auto* search = new QGridLayout(Frame1);
    search->addWidget(Check2, 0, 0);
    search->addWidget(Text7, 0, 1);
    search->addWidget(Check3, 1, 0);
    search->addWidget(Text8, 1, 1);
    search->addWidget(Command3, 2, 1, Qt::AlignRight);

    auto* totals = new QFormLayout;
    // The captions follow the index of Text2, in which Command1_Click writes back charge, refund
    // and their difference.
    const QString captions[] = {QStringLiteral("补收"), QStringLiteral("退款"), QStringLiteral("合计退款")};
    for (int i = 0; i < 3; ++i) totals->addRow(标签(captions[i], Text2[i]), Text2[i]);

    auto* side = new QVBoxLayout;
    side->addWidget(Frame1);
    side->addLayout(totals);
    side->addWidget(Picture1[0]);
    side->addWidget(Picture1[1]);
    side->addStretch();

    auto* middle = new QHBoxLayout;
    auto* gridAndTabs = new QVBoxLayout;
    gridAndTabs->addWidget(MSFlexGrid1, 3);
    gridAndTabs->addWidget(SSTab1, 4);
    middle->addLayout(gridAndTabs, 1);
    middle->addLayout(side);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command4);

    // On a screen smaller than the window, the window fits the screen and its controls scroll.
    auto* layout = new QVBoxLayout(滚动内容(this));
    layout->addLayout(top);
    layout->addLayout(dates);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    resize(1000, 760);
}

void CW结帐::连接事件()
{
    // activated does not fire when code sets the index, so 打开登记 calls these handlers itself.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Check4, &QCheckBox::toggled, this, [this] { Check4_Click(); });
    // The classification depends on both dates, so changing one discards it.
    for (QDateEdit* d : DTPicker1) connect(d, &QDateEdit::dateChanged, this, [this] { 清除标签(); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
}

void CW结帐::Form_Load()
{
    窗体居中(this);
    QList<管理处项> offices;
    QList<收款方式项> methods;
    // After a failure the form still opens with whatever was read: if only the payment methods
    // fail, the offices are there and Combo6 is empty.
    try {
        offices = 管理处列表();
        methods = 读取收款方式表();
    } catch (const 运行错误& e) {
        MsgBox(出现错误空格文本(e), vbInformation);
    }
    填入管理处(Combo1, offices);
    // Until an office is chosen, searches run in the department of the logged-in user.
    // Combo1_Click then sets the department of the office.
    当前部门代号 = 登录信息.职能部门编号;
    for (const 收款方式项& m : methods) Combo6->addItem(m.收款方式, m.ID);
    Combo6->setCurrentIndex(-1);
    Combo4->setCurrentIndex(-1);
    for (QDateEdit* d : {DTPicker1[0], DTPicker1[1], DTPicker2}) d->setDate(今天());
    结账表_->清空();
    MSFlexGrid1->表头居中();
    MSFlexGrid1->setColWidth(代号列, 0);
    MSFlexGrid1->setColWidth(ID列, 0);
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->表头居中();
    // Column 8 holds the item code that Command1_Click writes with each receipt line; it is not
    // shown.
    MSFlexGrid2->setColWidth(8, 0);
    清空票据行();
    清空凭证行(0);
    for (QComboBox* c : {Combo7, Combo8, Combo9, Combo10}) c->setCurrentIndex(-1);
    Option1[1]->setChecked(true);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    // toggled fires on a change only, so the starting state has to be applied by hand.
    Check4_Click();
}

void CW结帐::Command4_Click() { Unload(); }

// Forgets the account but leaves the buttons and the receipt and voucher pages to the caller.
// 登记ID_ goes too, so after a failed or empty lookup 打开登记 and Command2_Click see that no account is
// loaded.
void CW结帐::清空结账表()
{
    for (QLineEdit* t : Text2) t->clear();
    结账表_->清空();
    登记ID_.reset();
    补收行_.clear();
    退款行_.clear();
}

void CW结帐::隐藏指示()
{
    Picture1[0]->hide();
    Picture1[1]->hide();
}

void CW结帐::Combo1_Click()
{
    const QString office = 选中管理处(Combo1);
    if (office.isEmpty()) return;
    QList<车库项> garages;
    QString department;
    QList<票据簿记录> books;
    QList<员工项> staff;
    // Everything is read into locals before a control changes, so a failed read leaves the former
    // lists and account as they were.
    try {
        garages = 管理处车库(office);
        department = 管理处部门(office);
        books = 可用票据簿(department, {票据簿筛选::结帐发票, {}});
        staff = ::开票人员列表(department);
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
        return;
    }
    Combo2->clear();
    Combo3->clear();
    清空结账表();
    for (const 车库项& g : garages) Combo2->addItem(g.显示文本(), g.车库编号);
    Combo2->setCurrentIndex(-1);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    隐藏指示();
    // Set only after all reads succeeded, together with the books and staff that belong to it.
    当前部门代号 = department;
    Combo4->clear();
    // The numbers belong to the chosen book, so they go with the old books.
    Combo5->clear();
    for (const 票据簿记录& b : books) Combo4->addItem(b.入库单编号 + ' ' + b.票据类型, b.入库单编号);
    Combo4->setCurrentIndex(-1);
    填入员工(staff);
}

// Puts the same staff into four boxes and preselects the logged-in user by trimmed name. If that
// is the second of three names, mine becomes 1 and all boxes show that entry. With equal names the
// first wins; with no match mine stays -1 and nothing is selected.
void CW结帐::填入员工(const QList<员工项>& staff)
{
    for (QComboBox* c : {Combo7, Combo8, Combo9, Combo10}) c->clear();
    int mine = -1;
    for (const 员工项& e : staff) {
        for (QComboBox* c : {Combo7, Combo8, Combo9, Combo10}) c->addItem(e.姓名, e.工号);
        if (mine < 0 && e.姓名.trimmed() == 登录信息.姓名.trimmed()) mine = Combo7->count() - 1;
    }
    for (QComboBox* c : {Combo7, Combo8, Combo9, Combo10}) c->setCurrentIndex(mine);
}

void CW结帐::Combo2_Click()
{
    if (Combo2->currentIndex() < 0) return;
    沙漏指针 cursor;
    QStringList spaces;
    try {
        // Sorting by length before text puts space 2 ahead of space 10, which text order alone
        // would reverse.
        for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [车位编号] FROM [车位说明表] WHERE [车库编号] = ? AND [管理处] = ? "
                                                        "ORDER BY LEN([车位编号]), [车位编号]"),
                                         {Combo2->currentData(), 选中管理处(Combo1).trimmed()}))
            spaces << 取文本(r.value(0));
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
        return;
    }
    // Reached only after a successful read. The old account belongs to the former garage's space,
    // so it goes together with the list of spaces.
    清空结账表();
    Combo3->clear();
    for (const QString& space : spaces) Combo3->addItem(space, space);
    Combo3->setCurrentIndex(-1);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    隐藏指示();
}

void CW结帐::Combo3_Click()
{
    if (Combo3->currentIndex() >= 0) 按车位列出();
}

// Finds the registration that holds the chosen space and lists its receivables. The old account is
// cleared first and 登记ID_ is set only once the rows are in the grid, so a failure or an
// unregistered space never leaves an earlier ID behind.
void CW结帐::按车位列出()
{
    沙漏指针 cursor;
    清空结账表();
    try {
        const auto reg = 读取车位登记(选中管理处(Combo1), Combo2->currentData().toString(), Combo3->currentData().toString());
        if (!reg) {
            StatusBar1->Panels(2)->setText(未登记);
            Command1->setEnabled(false);
            Command2->setEnabled(false);
        } else {
            // Remembered as well as used, because 交接记录 passes the range on with the rows.
            范围_ = 结账应收范围::全部;
            const QList<结账应收行> rows = 读取结账应收(reg->登记ID, 范围_);
            // Command1_Click puts this into the payer field when there is something to collect.
            默认付款人_ = reg->地址 + ' ' + reg->车主姓名;
            StatusBar1->Panels(2)->setText(reg->车主姓名 + ' ' + reg->地址 + QStringLiteral(" 登记日期:") + reg->登记日期 + ' ' + reg->车型);
            结账户名 = QStringLiteral("[") + reg->地址 + QStringLiteral("] ") + reg->车主姓名;
            结账车牌 = reg->牌照号;
            结账表_->设加宽(this, 序号列, 科目列);
            结账表_->填充(rows);
            登记ID_ = reg->登记ID;
            // Also enabled when no rows came back: Command1_Click then makes empty groups, and
            // Command2_Click goes on to 无应收结账.
            Command1->setEnabled(true);
            Command2->setEnabled(false);
            清空票据行();
            清空凭证行(0);
            Text6->clear();
        }
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
    隐藏指示();
}

// Lists an account by its registration ID, for parkers the space does not lead to. Compared with
// 按车位列出 it reads the range 登记项目, leaves the default payer empty and uses the name without the
// address.
void CW结帐::应收列表(qint64 登记ID)
{
    清空结账表();
    try {
        const auto reg = 读取结账登记(登记ID);
        if (!reg) {
            StatusBar1->Panels(2)->setText(未登记);
            Command1->setEnabled(false);
            Command2->setEnabled(false);
            return;
        }
        范围_ = 结账应收范围::登记项目;
        const QList<结账应收行> rows = 读取结账应收(登记ID, 范围_);
        StatusBar1->Panels(2)->setText(reg->车主姓名 + ' ' + reg->地址 + QStringLiteral(" 登记日期:") + reg->登记日期 +
                                       QStringLiteral(" 车位：") + (reg->固定车位 ? reg->车位编号 : QStringLiteral("非固定车位")));
        结账户名 = reg->车主姓名;
        结账车牌 = reg->牌照号;
        默认付款人_.clear();
        结账表_->设加宽(nullptr);
        结账表_->填充(rows);
        登记ID_ = 登记ID;
        清空票据行();
        清空凭证行(0);
        Command1->setEnabled(true);
        Command2->setEnabled(false);
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
    隐藏指示();
}

// Walks through office, garage and space by setting each list and calling its handler. The order
// matters, since each handler refills the next list. An entry not found gives index -1 and its
// handler returns at once. With an empty 车位编号 the space is skipped, 登记ID_ stays empty and the
// account is opened by its ID.
void CW结帐::打开登记(const QString& 管理处, const QString& 车库编号, const QString& 车位编号, qint64 登记ID)
{
    Combo1->setCurrentIndex(管理处位置(Combo1, 管理处));
    Combo1_Click();
    Combo2->setCurrentIndex(Combo2->findData(车库编号));
    Combo2_Click();
    if (!车位编号.isEmpty()) {
        Combo3->setCurrentIndex(Combo3->findData(车位编号));
        Combo3_Click();
    }
    // The space may hold another parker now, or none: the account opened is the one asked for.
    if (登记ID_ != 登记ID) 应收列表(登记ID);
}

void CW结帐::Command3_Click()
{
    std::optional<结账登记> found;
    try {
        // A box that is not ticked passes nullopt, so the search can tell a condition not asked
        // for from an empty text.
        found = 搜索结账登记(当前部门代号, Check2->isChecked() ? std::optional(Text7->text()) : std::nullopt,
                             Check3->isChecked() ? std::optional(Text8->text()) : std::nullopt);
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
        return;
    }
    if (!found) {
        MsgBox(QStringLiteral("没有找到相应记录，请核对！"));
        return;
    }
    // Without a fixed space an empty number goes in, which sends 打开登记 to the lookup by ID.
    打开登记(found->管理处, found->车库编号, found->固定车位 ? found->车位编号 : QString(), found->登记ID);
}

void CW结帐::Check4_Click()
{
    const bool on = Check4->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label票据簿, Label票据编号, Combo4, Combo5}) w->setEnabled(on);
}

void CW结帐::Combo4_Click()
{
    if (Combo4->currentIndex() < 0) return;
    沙漏指针 cursor;
    QList<空白票据> numbers;
    try {
        numbers = 读取空白票据(Combo4->currentData().toString());
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
        return;
    }
    // Refilled only after a successful read. The first blank number is preselected, and none when
    // the book has no more.
    Combo5->clear();
    for (const 空白票据& n : numbers) Combo5->addItem(n.票据编号, n.ID);
    Combo5->setCurrentIndex(numbers.isEmpty() ? -1 : 0);
}

void CW结帐::MSFlexGrid1_Click()
{
    if (!结账表_->为空()) MSFlexGrid1->选中整行(MSFlexGrid1->Row());
}

// Shrinking to the heading throws the old lines away; growing again gives 补收行上限 blank ones.
void CW结帐::清空票据行()
{
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setRows(1 + 补收行上限);
}

// Serves both the receipt grid and the handover, so both carry the same text. With 结账户名 X, 结账车牌 Y
// and item Z it gives 结账补收X(Y)的Z.
QString CW结帐::补收摘要(const 补收组& g) const
{
    return QStringLiteral("结账补收") + 结账户名 + QStringLiteral("(") + 结账车牌 + QStringLiteral(")的") + g.项目名称;
}

// 交接记录 hands this out as a callback. It takes the used number out of Combo5 so it cannot be picked
// again, which applies only when the number came from a book, and drops the receipt lines.
void CW结帐::票据已记录()
{
    if (Check4->isChecked() && Combo5->currentIndex() >= 0) Combo5->removeItem(Combo5->currentIndex());
    MSFlexGrid2->setRows(1);
    补收行_.clear();
}

// Clears from the given line to the end, so Command1_Click can keep the lines it has just filled;
// 0 clears the whole voucher. The amount becomes "0.00" and not empty, because 交接记录 takes that
// text as the sign of an unused line.
void CW结帐::清空凭证行(int from)
{
    for (int k = from; k < 退款行上限; ++k) {
        Text1[k]->clear();
        Text3[k]->clear();
        Text4[k]->clear();
        Text5[k]->setText(QStringLiteral("0.00"));
        凭证项目_[k].clear();
    }
}

// Undoes what Command1_Click did but keeps the rows and 登记ID_, so the same account can be
// classified again.
void CW结帐::清除标签()
{
    for (int i = 0; i < 结账表_->行数(); ++i) {
        // 记录 and 修改 take grid rows, while i counts records.
        const int r = 结账表_->行号(i);
        if (结账表_->记录(r).标签) 结账表_->修改(r, [](结账应收行& x) { x.标签.reset(); });
    }
    补收行_.clear();
    退款行_.clear();
    清空票据行();
    清空凭证行(0);
    for (QLineEdit* t : Text2) t->clear();
    隐藏指示();
    Command2->setEnabled(false);
}

void CW结帐::Command1_Click()
{
    // Works on a copy, so the listed rows keep their tags until the limits below are checked.
    std::vector<结账应收行> rows = 结账表_->记录表();
    结账分组 groups;
    try {
        groups = 结账分类表(rows, 年月(DTPicker1[0]), 年月(DTPicker1[1]));
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    // One receipt and one voucher have to hold all items; exactly the limit still fits. On refusal
    // the earlier classification is cleared too, which turns Command2 off.
    if (groups.补收.size() > 补收行上限 || groups.退款.size() > 退款行上限) {
        清除标签();
        MsgBox(groups.补收.size() > 补收行上限
                   ? QStringLiteral("补收的收费项目超过%1行，一张票据开不下，不能结账处理！").arg(补收行上限)
                   : QStringLiteral("退款的收费项目超过%1行，一张退款凭证填不下，不能结账处理！").arg(退款行上限),
               vbInformation, 系统提示);
        return;
    }
    // groups.标签 is in the order of the records, so index i joins each tag with its row.
    for (int i = 0; i < 结账表_->行数(); ++i)
        结账表_->修改(结账表_->行号(i), [&](结账应收行& x) { x.标签 = groups.标签[std::size_t(i)]; });
    补收行_ = groups.补收;
    退款行_ = groups.退款;
    Text2[0]->setText(groups.补收合计.格式化());
    Text2[1]->setText(groups.退款合计.格式化());
    // Refunds of 300 and back charges of 100 give 200; the other way round gives -200, an amount
    // still to be paid.
    Text2[2]->setText((groups.退款合计 - groups.补收合计).格式化());
    // Both pages go off first, and each comes back only if its group has lines.
    SSTab1->setTabEnabled(0, false);
    SSTab1->setTabEnabled(1, false);

    清空票据行();
    if (补收行_.isEmpty()) {
        Picture1[0]->hide();
    } else {
        SSTab1->setTabEnabled(0, true);
        for (int j = 0; j < 补收行_.size(); ++j) {
            const 补收组& g = 补收行_[j];
            // Row 0 is the heading, hence j + 1. Quantity is the number of months and unit price
            // the amount for a month.
            MSFlexGrid2->写入行(j + 1, {g.项目名称, 补收摘要(g),
                                        QString(), QString::number(g.月数), g.月金额.常规文本(), g.合计().常规文本(), QString(), g.对应科目,
                                        g.项目代号});
            加宽列(*MSFlexGrid2, j + 1, this, 0, 7);
        }
        // Replaces what was typed before. For an account opened by 应收列表 the default is empty and
        // the payer has to be entered.
        Text6->setText(默认付款人_);
        Picture1[0]->show();
    }

    if (退款行_.isEmpty()) {
        清空凭证行(0);
        Picture1[1]->hide();
    } else {
        SSTab1->setTabEnabled(1, true);
        for (int j = 0; j < 退款行_.size(); ++j) {
            const 退款组& g = 退款行_[j];
            Text1[j]->setText(QStringLiteral("结账退") + 结账户名 + QStringLiteral("(") + 结账车牌 + QStringLiteral(")的") + g.项目名称);
            // Kept apart from Text4, so the handover still knows the item when the text on the
            // page is edited.
            凭证项目_[j] = g.项目名称;
            Text3[j]->setText(g.对应科目);
            Text4[j]->setText(g.项目名称);
            Text5[j]->setText(g.合计.格式化());
        }
        清空凭证行(int(退款行_.size()));
        Picture1[1]->show();
    }
    // Disabling the tabs moved the current one on: the receipt shows first when there is one.
    if (SSTab1->isTabEnabled(0)) SSTab1->setCurrentIndex(0);
    else if (SSTab1->isTabEnabled(1)) SSTab1->setCurrentIndex(1);
    Command2->setEnabled(true);
}

// Copies the form's state into one record, so the steps that follow work from values and not from
// controls. It sets neither 需开票据 nor 需建凭证; Command2_Click does that after its checks.
结账交接 CW结帐::交接记录() const
{
    结账交接 x;
    x.登记ID = 登记ID_.value_or(0);
    x.范围 = 范围_;
    // Takes every listed row, tagged or not.
    for (const 结账应收行& r : 结账表_->记录表())
        x.行.push_back({r.应收.ZJ_ID, r.应收.年月, r.应收.项目文本(), r.显示金额(), r.应收.应收金额, r.应收.已收款(), r.应收.已结账(),
                       r.标签, r.退款凭证编号});
    x.部门 = 当前部门代号;
    x.不做清账 = Check1->isChecked();
    x.手写票据 = Check4->isChecked();
    x.入库单编号 = Combo4->currentData().toString();
    // Without a chosen number 票据ID keeps its initial value.
    if (Combo5->currentIndex() >= 0) x.票据ID = Combo5->currentData().toLongLong();
    x.票据编号 = Combo5->currentText();
    x.付款人 = Text6->text();
    x.开票人 = Combo7->currentText();
    x.收款人 = Combo8->currentText();
    x.收款方式 = Combo6->currentText();
    x.票据行 = 补收行_;
    for (const 补收组& g : 补收行_) x.票据摘要 << 补收摘要(g);
    for (const 补收组& g : 补收行_) x.票据合计 += g.合计();
    x.收款日期 = DTPicker2->date();
    x.预算 = Option1[0]->isChecked();
    x.制单人 = Combo9->currentText();
    x.制单人工号 = Combo9->currentData().toString();
    x.报销人 = Combo10->currentText();
    x.报销人工号 = Combo10->currentData().toString();
    // A line counts as used when it has a summary or an amount other than "0.00". An amount
    // without a summary is therefore still handed over, while a line holding nothing but an
    // account is not.
    for (int k = 0; k < 退款行上限; ++k)
        if (!Text1[k]->text().isEmpty() || Text5[k]->text().trimmed() != QStringLiteral("0.00"))
            x.凭证.append({Text1[k]->text(), Text3[k]->text(), Text4[k]->text(), 凭证金额(Text5[k]->text()), 凭证项目_[k]});
    x.结账日期 = DTPicker1[0]->date();
    x.调整日期 = DTPicker1[1]->date();
    // The QPointer turns null when the form is destroyed, so a late call does nothing. The cast is
    // needed because this method is const and the callback changes the form.
    x.票据已记录 = [self = QPointer<CW结帐>(const_cast<CW结帐*>(this))] {
        if (self) self->票据已记录();
    };
    return x;
}

// Runs the checks from the rows to the receipt and then the voucher, and stops at the first
// failure with nothing handed on. Only when all pass does the wizard open.
void CW结帐::Command2_Click()
{
    // With no rows there are two cases: a loaded registration is settled without the wizard, and
    // with none loaded nothing happens.
    if (结账表_->为空()) {
        if (登记ID_) 无应收结账();
        return;
    }
    const std::vector<结账应收行>& rows = 结账表_->记录表();
    const bool backCharge = std::any_of(rows.begin(), rows.end(), [](const 结账应收行& r) { return r.标签 == 结账标签::补收; });
    // Back charges pass only with Check1 ticked. Otherwise both buttons go off, and Command1 comes
    // back when an account is listed again, so the rows are read afresh after the payment.
    if (!Check1->isChecked() && backCharge) {
        MsgBox(QStringLiteral("有要补收的账单，请先到收费窗口进行收款，暂时不能结账！"), vbInformation, 系统提示);
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        return;
    }
    结账交接 x = 交接记录();
    // A null result means no month stands in the way; otherwise the row found supplies month, item
    // and voucher number for the message.
    if (const 结账交接行* kept = 被保留的凭证月份(x)) {
        MsgBox(凭证月份被保留(kept->年月, kept->项目, kept->退款凭证编号).描述, vbInformation, 系统提示);
        return;
    }
    if (!补收行_.isEmpty()) {
        struct 检查 {
            bool 失败;
            const char* 文本;
            QWidget* 焦点;
        };
        const bool noAccount = std::any_of(补收行_.begin(), 补收行_.end(), [](const 补收组& g) { return g.对应科目.isEmpty(); });
        // Tested from top to bottom, so only the first failure is reported and its control gets
        // the focus. Book and number count only while Check4 is ticked. The missing account has no
        // control to go to, hence nullptr.
        const 检查 checks[] = {
            {Combo6->currentIndex() < 0, "请确定收款方式！", Combo6},
            {Combo8->currentText().isEmpty(), "请确定收款人！", Combo8},
            {Combo7->currentText().isEmpty(), "请选择开票人！", Combo7},
            {Text6->text().isEmpty(), "请输入付款人信息！", Text6},
            {Check4->isChecked() && Combo4->currentIndex() < 0, "请确定票据簿编号！", Combo4},
            {Check4->isChecked() && Combo5->currentIndex() < 0, "请确定票据编号！", Combo5},
            {noAccount, "没有设置对应科目，请核对，不能处理结账！", nullptr},
        };
        for (const 检查& c : checks) {
            if (!c.失败) continue;
            MsgBox(QString::fromUtf8(c.文本), vbInformation, 系统提示);
            if (c.焦点) c.焦点->setFocus();
            return;
        }
        try {
            // The receipt date must not lie in a closed period. If that cannot be read, the
            // settlement stops as well.
            if (已封帐(当前部门代号, DTPicker2->date())) {
                MsgBox(QStringLiteral("您所输入的收款日期已封帐,不能收款！"), vbInformation, QStringLiteral("系统处理"));
                return;
            }
        } catch (const 运行错误& e) {
            MsgBox(号描述文本(e), vbInformation, 程序名);
            return;
        }
        x.需开票据 = true;
    }
    x.需建凭证 = !退款行_.isEmpty();
    for (int k = 0; x.需建凭证 && k < 退款行上限; ++k) {
        if (凭证金额(Text5[k]->text())) continue;
        MsgBox(QStringLiteral("退款凭证第%1行的金额不是有效的金额，请改正后再结账！").arg(k + 1), vbInformation, 系统提示);
        Text5[k]->setFocus();
        return;
    }
    // Switched off before the wizard opens. Another attempt has to go through Command1_Click,
    // which classifies again.
    Command2->setEnabled(false);

    // The receivables change only in the wizard's clearing step, with the registration's stamp.
    QPointer<frm结账步骤> wizard = &窗体<frm结账步骤>();
    wizard->准备(x);
    // Taken before the wizard is shown and shared with it, so the outcome can still be read after
    // the wizard is gone.
    const std::shared_ptr<const 结账结果> result = wizard->结果记录();
    显示模态(wizard);
    // The QPointer is null if closing has destroyed the wizard, and one that has unloaded itself
    // must not be unloaded twice.
    if (wizard && !wizard->已卸载()) wizard->Unload();
    // Closing the wizard before the clearing leaves the account on screen without the completion
    // message.
    if (result->已清帐) 结账完成();
}

// Nothing listed to collect, close, refund or delete: once asked, the registration is only
// stamped settled. The clearing refuses a receivable billed meanwhile, or a stamp already there.
void CW结帐::无应收结账()
{
    if (MsgBox(QStringLiteral("该登记没有应收账单，确定按结账日期") + DTPicker1[0]->date().toString(QStringLiteral("yyyy-MM-dd")) +
                   QStringLiteral("结账吗？"),
               vbYesNo | vbQuestion, 系统提示) != vbYes)
        return;
    // A false result leaves Command2 enabled, so the user can try again.
    if (!结账步骤执行([this] { 结账清帐(交接记录(), QString(), QString()); })) return;
    Command2->setEnabled(false);
    结账完成();
}

void CW结帐::结账完成()
{
    // Relists by the space chosen in Combo3, which drops the groups of the settled account before
    // the message appears.
    按车位列出();
    MsgBox(QStringLiteral("结账处理完成！"), vbInformation, 系统提示);
}
