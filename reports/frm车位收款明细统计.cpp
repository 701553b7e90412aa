/*
 * Lets the user set conditions in a floating panel, lists the matching receipts in a grid and
 * exports that grid. The constructor builds, places and connects the controls; Form_Load then
 * fills the offices, fee items and payment methods. Command1 opens the panel, and Command5 turns
 * its inputs into one 收款明细条件, runs the query and hides the panel again. The row table 明细表_ writes
 * into GridMX and comes into being with it, so loading, querying and clicking all depend on the
 * constructor having run.
 */
#include "reports/frm车位收款明细统计.h"

#include "common/DateText.h"
#include "common/LoginStatusBar.h"
#include "common/OfficeList.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"
#include "platform/Placement.h"
#include "platform/Twips.h"
#include "reports/Format.h"
#include "reports/ReportFrame.h"

namespace {
// Must stay the first entry of Combo2, because Command5_Click recognises it by index 0 and not by
// its text.
const QString 选择全部 = QStringLiteral("选择全部");
// Split at "|" this gives eleven headings in the order of the enum 列. The leading "|" makes entry
// 0 empty, the heading of the sequence column. "<" and ">" set left and right alignment.
const QString 表头串 = QStringLiteral(
    "|<车库名          |<车位名称              |<车位编号            |<地址                          |<用户姓名          "
    "|<车牌号            |<收费项目          |<缴费年月          |>金额            |<收款日期          ");

enum 图片 { 车库图 = 4, 项目根图 = 8, 项目图 = 7 };
// Column numbers from 0 to 10. They index the split headings and address grid columns, so a new
// column has to be added here, in 表头串 and in the list given to 明细表_, at the same position.
enum 列 { 序号列, 车库名列, 车位名称列, 车位编号列, 地址列, 用户姓名列, 车牌号列, 收费项目列, 缴费年月列, 金额列, 收款日期列 };
}  // namespace

// 摆放控件 and 连接事件 use the pointers of the main window and of the panel, so both building steps come
// first.
frm车位收款明细统计::frm车位收款明细统计()
{
    setWindowTitle(QStringLiteral("车位收款明细统计"));
    建立控件();
    建立条件面板();
    摆放控件();
    连接事件();
}

void frm车位收款明细统计::建立控件()
{
    Label1[0] = 粗体(新控件<QLabel>("Label1(0)", QStringLiteral("车位收款明细表"), this));
    GridMX = 新控件<FlexGrid>("GridMX", this);
    Picture1 = 新控件<图片框>("Picture1", this);
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("统计"), Picture1);
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("输出"), Picture1);
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("退出"), Picture1);
    StatusBar1 = 新控件<StatusBar>("StatusBar1", this);
    建立登录状态栏(StatusBar1);

    QFont title = Label1[0]->font();
    title.setPointSize(16);
    Label1[0]->setFont(title);
    Label1[0]->setAlignment(Qt::AlignCenter);
    using 明细列 = 行表<收款明细行>::列;
    const QStringList entries = 表头串.split(QLatin1Char('|'));
    // Turns a pointer to a text field into a column getter, so the plain text columns need no
    // lambda of their own.
    auto 文本 = [](QString 收款明细行::*field) { return [field](const 收款明细行& r) { return r.*field; }; };
    // Built here because it needs GridMX. The total row, marked by 合计, shows neither sequence
    // number nor date and has its own amount pattern.
    明细表_.emplace(GridMX, QList<明细列>{
        {entries[序号列], [](const 收款明细行& r) { return r.合计 ? QString() : QString::number(r.序号); }},
        {entries[车库名列], 文本(&收款明细行::车库名)},
        {entries[车位名称列], 文本(&收款明细行::车位名称)},
        {entries[车位编号列], 文本(&收款明细行::车位编号)},
        {entries[地址列], 文本(&收款明细行::地址)},
        {entries[用户姓名列], 文本(&收款明细行::车主姓名)},
        {entries[车牌号列], 文本(&收款明细行::牌照号)},
        {entries[收费项目列], 文本(&收款明细行::项目)},
        {entries[缴费年月列], 文本(&收款明细行::年月范围)},
        {entries[金额列], [](const 收款明细行& r) { return 报表格式(r.金额值, r.合计 ? QStringLiteral(".00") : QStringLiteral("00.00")); }},
        {entries[收款日期列], [](const 收款明细行& r) { return r.合计 ? QString() : 日期文本(r.收款日期); }},
    });
    明细表_->设表头();
    GridMX->setFixedCols(1);
}

void frm车位收款明细统计::建立条件面板()
{
    Picture2 = 浮动面板("Picture2", this);
    Label2[0] = 粗体(新控件<QLabel>("Label2(0)", QStringLiteral("统计条件"), Picture2));
    Frame1 = 新控件<QGroupBox>("Frame1", Picture2);
    Label1[5] = 新控件<QLabel>("Label1(5)", QStringLiteral("管理项目"), Frame1);
    Combo1 = 新控件<QComboBox>("Combo1", Frame1);
    Label1[4] = 新控件<QLabel>("Label1(4)", QStringLiteral("车库"), Frame1);
    TreeView1 = 新控件<TreeView>("TreeView1", Frame1);
    Label1[3] = 新控件<QLabel>("Label1(3)", QStringLiteral("收费项目"), Frame1);
    TreeView2 = 新控件<TreeView>("TreeView2", Frame1);
    Label1[1] = 新控件<QLabel>("Label1(1)", QStringLiteral("收费时段"), Frame1);
    DTPicker1 = 新控件<QDateEdit>("DTPicker1", Frame1);
    DTPicker2 = 新控件<QDateEdit>("DTPicker2", Frame1);
    Label2[1] = 新控件<QLabel>("Label2(1)", QStringLiteral("收款方式"), Frame1);
    Combo2 = 新控件<QComboBox>("Combo2", Frame1);
    Frame2 = 新控件<QGroupBox>("Frame2", QStringLiteral("排序"), Frame1);
    Option1[0] = 新控件<QRadioButton>("Option1(0)", QStringLiteral("按车位编号"), Frame2);
    Option1[1] = 新控件<QRadioButton>("Option1(1)", QStringLiteral("按收款日期"), Frame2);
    Command5 = 新控件<QPushButton>("Command5", QStringLiteral("确定"), Picture2);
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("取消"), Picture2);

    // Garages and fee items are chosen by ticking, and Command5_Click collects the ticked codes.
    for (TreeView* tree : {TreeView1, TreeView2}) {
        tree->setCheckboxes(true);
        tree->setHeaderHidden(true);
        tree->ImageList = 报表树图片();
    }
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    // Text may be typed but NoInsert keeps it out of the list, so the entries stay as Form_Load
    // put them and index 0 keeps its meaning.
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Picture2->hide();
}

// Positions and sizes are in twips, relative to each control's parent. The grid starts at 600 and
// is 7500 high, so the button bar sits at 8100; that is 600 high, so the status bar starts at
// 8700.
void frm车位收款明细统计::摆放控件()
{
    按缇放置(Label1[0], 0, 60, 14000, 480);
    按缇放置(GridMX, 0, 600, 14000, 7500);
    按缇放置(Picture1, 0, 8100, 14000, 600);
    按缇放置(Command1, 9400, 120, 1200, 375);
    按缇放置(Command2, 10800, 120, 1200, 375);
    按缇放置(Command3, 12600, 120, 1200, 375);
    按缇放置(Picture2, 0, 0, 5700, 6600);
    按缇放置(Label2[0], 180, 120, 3000, 300);
    按缇放置(Frame1, 120, 450, 5460, 5450);
    按缇放置(Label1[5], 120, 300, 840, 255);
    按缇放置(Combo1, 1000, 240, 4200, 330);
    按缇放置(Label1[4], 120, 720, 840, 255);
    按缇放置(TreeView1, 1000, 700, 4200, 1500);
    按缇放置(Label1[3], 120, 2320, 840, 255);
    按缇放置(TreeView2, 1000, 2300, 4200, 1500);
    按缇放置(Label1[1], 120, 3960, 840, 255);
    按缇放置(DTPicker1, 1000, 3900, 1950, 330);
    按缇放置(DTPicker2, 3250, 3900, 1950, 330);
    按缇放置(Label2[1], 120, 4440, 840, 255);
    按缇放置(Combo2, 1000, 4380, 2600, 330);
    按缇放置(Frame2, 1000, 4800, 4200, 600);
    按缇放置(Option1[0], 150, 250, 1800, 300);
    按缇放置(Option1[1], 2100, 250, 1800, 300);
    按缇放置(Command5, 2900, 6030, 1200, 375);
    按缇放置(Command4, 4300, 6030, 1200, 375);
    const int bar = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, 缇转像素(8700), 缇转像素(14000), bar);
    resize(缇转像素(14000), 缇转像素(8700) + bar);
    // Smaller than the conditions panel the window scrolls, to the panel's buttons too.
    setMinimumSize(Picture2->size());
    设置切换顺序({Combo1, TreeView1, TreeView2, DTPicker1, DTPicker2, Combo2, Option1[0], Option1[1], Command5, Command4});
}

void frm车位收款明细统计::连接事件()
{
    // activated fires on a choice by the user, not on setCurrentIndex, so filling the list in
    // Form_Load loads no garages.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    TreeView2->NodeCheck = [this](TreeView::Node* n) { TreeView2_NodeCheck(n); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Picture2->关闭 = [this] { Command4_Click(); };
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    GridMX->Click = [this] { GridMX_Click(); };
}

// ---- life cycle ----

void frm车位收款明细统计::Form_Load()
{
    // A failed read ends the filling where it stands. If it happens before Combo2 is filled, that
    // list stays empty and Command5_Click refuses to run.
    try {
        显示登录信息(StatusBar1);
        DTPicker1->setDate(今天());
        DTPicker2->setDate(今天());
        明细表_->清空();
        GridMX->表头居中();
        填入管理处(Combo1, 管理处列表());
        填入收费项目树(TreeView2, 报表收费项目(), 项目根图, 项目图);
        Combo2->clear();
        Combo2->addItem(选择全部);
        Combo2->addItems(收款方式());
        Combo2->setCurrentIndex(0);
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e));
    }
}

void frm车位收款明细统计::Form_Activate() { 最大化(); }

void frm车位收款明细统计::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    Form_Resize();
}

// The title takes the width, and the grid takes the height that title, button bar and status bar
// leave. At the initial height of 8700 plus the status bar, that is 8700 - 600 - 600 = 7500.
void frm车位收款明细统计::Form_Resize()
{
    const int W = 缇(width()), bar = 缇(StatusBar1->height());
    const int H = 缇(height());
    StatusBar1->setGeometry(0, height() - StatusBar1->height(), width(), StatusBar1->height());
    const QRect title = 缇区域(Label1[0]);
    按缇放置如可(Label1[0], title.x(), title.y(), W - 20, title.height());
    const int gridTop = 缇(GridMX->y());
    按缇放置如可(GridMX, 0, gridTop, W, H - gridTop - 缇(Picture1->height()) - bar);
    // Placed after the grid because it hangs on the grid's new lower edge. QRect::bottom() is the
    // last row inside, hence the + 1.
    按缇放置如可(Picture1, 0, 缇(GridMX->geometry().bottom() + 1), 缇(GridMX->width()), 缇(Picture1->height()));
    Picture1_Resize();
}

// Lines the buttons up from the right edge. At a width of 14000, 退出 starts at 12600, 输出 at 11400
// and 统计 at 10200. Below 3800 they would not fit, so they stay where they are.
void frm车位收款明细统计::Picture1_Resize()
{
    const int left = 缇(Picture1->width()) - 1400;
    if (left - 缇(Command2->width()) - 缇(Command1->width()) < 0) return;
    Command3->move(缇转像素(left), Command3->y());
    Command2->move(Command3->x() - Command2->width(), Command2->y());
    Command1->move(Command2->x() - Command1->width(), Command1->y());
}

// ---- conditions ----

void frm车位收款明细统计::Combo1_Click()
{
    if (Combo1->currentIndex() < 0) return;
    try {
        填入车库树(TreeView1, 选中管理处(Combo1), 车库图);
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

void frm车位收款明细统计::TreeView2_NodeCheck(TreeView::Node* node) { 勾选子节点(TreeView2, node); }

// The old rows go as soon as the panel opens, so cancelling leaves an empty list.
void frm车位收款明细统计::Command1_Click()
{
    居中显示面板(Picture2);
    明细表_->清空();
}

void frm车位收款明细统计::Command4_Click() { Picture2->hide(); }

// The checks follow the order of the panel and the first failure supplies the message. After a
// refusal the panel stays open with its inputs. Equal dates pass and ask for a single day.
void frm车位收款明细统计::Command5_Click()
{
    收款明细条件 c;
    c.管理处 = 选中管理处(Combo1);
    c.车库 = 选中车库代号(TreeView1);
    c.项目 = 选中项目代号(TreeView2);
    c.起日 = DTPicker1->date();
    c.止日 = DTPicker2->date();
    QString refusal;
    if (c.管理处.isEmpty()) refusal = QStringLiteral("请选择管理项目！");
    else if (c.车库.isEmpty()) refusal = QStringLiteral("请选择车库！");
    else if (c.项目.isEmpty()) refusal = QStringLiteral("请选择收费项目！");
    else if (c.起日 > c.止日) refusal = QStringLiteral("收费开始日期不能大于截止日期，请核对！");
    // Only the list's own entries: a typed text that is none of them selects nothing.
    const int method = Combo2->findText(Combo2->currentText(), Qt::MatchExactly);
    if (refusal.isEmpty() && method < 0) refusal = QStringLiteral("请从列表中选择收款方式！");
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbInformation, 系统提示);
        return;
    }
    // Index 0 is expanded into the separate methods from index 1 on, so the query gets names and
    // never the entry 选择全部 itself.
    if (method == 0) {
        for (int i = 1; i < Combo2->count(); ++i) c.方式 << Combo2->itemText(i);
    } else {
        c.方式 << Combo2->itemText(method);
    }
    // With neither option chosen, 排序 keeps the value 收款明细条件 starts with.
    if (Option1[0]->isChecked()) c.排序 = 收款明细条件::按车位编号;
    else if (Option1[1]->isChecked()) c.排序 = 收款明细条件::按收款日期;
    收款明细统计(c);
    Picture2->hide();
}

// ---- the report ----

void frm车位收款明细统计::收款明细统计(const 收款明细条件& c)
{
    沙漏指针 hourglass;
    明细表_->清空();
    // Neighbouring rows with the same garage name show as one merged cell.
    GridMX->setMergeCells(flexMergeFree);
    GridMX->setMergeCol(车库名列, true);
    金额 total;
    try {
        // Covers the appending and the widening. It lives inside the try block, so it is already
        // gone when the handler widens the columns.
        填表中 filling(*GridMX);
        读取收款明细(c, [&](收款明细行 r) {
            // The row is not in the table yet, so the first one gets 0 + 1 = 1.
            r.序号 = 明细表_->行数() + 1;
            // Rounding before adding keeps the total equal to the sum of the visible amounts:
            // twice 1.005 gives 1.01 + 1.01 = 2.02, not 2.01.
            total += r.金额值.取整(2, 舍入::四舍五入);  // the amount as the row shows it
            明细表_->添加(std::move(r));
        });
        // An empty result gets no total row.
        if (!明细表_->为空()) {
            收款明细行 sum;
            sum.车库名 = QStringLiteral("合计");
            sum.金额值 = total;
            sum.合计 = true;
            明细表_->添加(std::move(sum));
        }
        按内容加宽(*GridMX, font(), 1);
    } catch (const 运行错误& e) {
        // Rows read before the failure stay listed without a total, so the columns are fitted to
        // them before the message.
        按内容加宽(*GridMX, font(), 1);
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

void frm车位收款明细统计::GridMX_Click()
{
    // Row 0 is the heading, so with one row there is nothing to select.
    if (GridMX->Rows() <= 1) return;
    // The selection starts behind the sequence and the merged garage column and runs to the last
    // column.
    GridMX->setCurrentCell(GridMX->Row(), 车位名称列);
    GridMX->setColSel(GridMX->Cols() - 1);
}

void frm车位收款明细统计::Command2_Click()
{
    const QString format = QStringLiteral("yyyy年MM月dd日");
    // The pickers keep their values while the panel is hidden, so the period text comes straight
    // from them.
    导出报表(GridMX, QStringLiteral("时段:") + DTPicker1->date().toString(format) + QStringLiteral("至") + DTPicker2->date().toString(format),
             QStringLiteral("车位实收明细表"));
}

void frm车位收款明细统计::Command3_Click() { Unload(); }
