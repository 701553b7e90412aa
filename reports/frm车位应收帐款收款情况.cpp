/*
 * Shows a filter panel beside a report grid and fills the grid with one row per payer and four
 * summary rows at the end. Form_Load fills the offices, the fee items and the item names; choosing
 * an office fills its garages. Command1_Click starts a run, which cuts the grid to the period's
 * header, checks the filters, builds the conditions and has 统计收款情况 hand over rows as they are
 * made. Its totals are kept in 累计_, from which 写汇总行 writes the summaries, so that step must follow
 * the payer rows. Events are processed during a run, so the form's existence is checked again
 * afterwards.
 */
#include "reports/frm车位应收帐款收款情况.h"

#include "common/LoginStatusBar.h"
#include "common/OfficeList.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"
#include "platform/Placement.h"
#include "platform/Twips.h"
#include "reports/Format.h"
#include "reports/ReportFrame.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// The row number and the five payer texts, entries 0 to 5 of 收款情况表头, stay in view while the month
// columns scroll.
constexpr int 冻结列数 = 6;

// Picture numbers handed to the functions that fill the trees; the garages and the root of the fee
// tree share picture 1.
enum 图片 { 车库图 = 1, 项目根图 = 1, 项目图 = 2 };

// Pending events run, without the user's input.
void 处理等待事件() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
}  // namespace

// Combo3 is filled from this table in order, so its current index is the index here. The arrays in
// 收款情况表头 repeat the same months in the same order and must be changed together with it.
const frm车位应收帐款收款情况::时段 frm车位应收帐款收款情况::时段表[7] = {
    {QStringLiteral("上半年"), 1, 6},   {QStringLiteral("下半年"), 7, 6},   {QStringLiteral("全年"), 1, 12},
    {QStringLiteral("第一季度"), 1, 3}, {QStringLiteral("第二季度"), 4, 3}, {QStringLiteral("第三季度"), 7, 3},
    {QStringLiteral("第四季度"), 10, 3},
};

// Builds six fixed entries, two for each month and two totals, separated by bars. 第一季度 (3) gives
// months 1 to 3, so 6 + 2 * 3 + 2 = 14 entries. 新报表 splits the string and picks entries by
// position, so an entry added here shifts its column numbers.
QString 收款情况表头(int period)
{
    static const int first[] = {1, 7, 1, 1, 4, 7, 10}, count[] = {6, 6, 12, 3, 3, 3, 3};
    QString s = QStringLiteral("<序  |<车库及收费项目  |<车位号 |<车位使用人地址    |车位使用人|<车牌号  ");
    // Padding to five characters makes "1月" and "12月" entries equally long.
    for (int m = first[period]; m < first[period] + count[period]; ++m)
        s += QStringLiteral("|>") + (QString::number(m) + QStringLiteral("月")).leftJustified(5) + QStringLiteral("|收款      ");
    return s + QStringLiteral("|>合计应收|>合计已收");
}

frm车位应收帐款收款情况::frm车位应收帐款收款情况()
{
    // The controls must exist before they are placed, and 设置切换顺序 and the connections take their
    // pointers.
    setWindowTitle(QStringLiteral("收款情况"));
    建立控件();
    摆放控件();
    连接事件();
}

void frm车位应收帐款收款情况::建立控件()
{
    Picture5 = 新控件<图片框>("Picture5", this);
    Label3 = 粗体(新控件<QLabel>("Label3", QStringLiteral("车位应收账款收款情况统计"), Picture5));
    Label1[5] = 新控件<QLabel>("Label1(5)", QStringLiteral("管理项目"), Picture5);
    Combo1 = 新控件<QComboBox>("Combo1", Picture5);
    Frame2 = 新控件<QGroupBox>("Frame2", QStringLiteral("车库列表"), Picture5);
    Check2 = 新控件<QCheckBox>("Check2", QStringLiteral("全选"), Frame2);
    TreeView1 = 新控件<TreeView>("TreeView1", Frame2);
    Picture6 = 新控件<图片框>("Picture6", Picture5);
    Frame3 = 新控件<QGroupBox>("Frame3", QStringLiteral("收费项目"), Picture6);
    Check3 = 新控件<QCheckBox>("Check3", QStringLiteral("全选"), Frame3);
    TreeView2 = 新控件<TreeView>("TreeView2", Frame3);
    Label1[2] = 新控件<QLabel>("Label1(2)", QStringLiteral("统计年份"), Picture6);
    DTPicker1 = 新控件<QDateEdit>("DTPicker1", Picture6);
    Label1[1] = 新控件<QLabel>("Label1(1)", QStringLiteral("统计时段"), Picture6);
    Combo3 = 新控件<QComboBox>("Combo3", Picture6);
    Check1 = 新控件<QCheckBox>("Check1", QStringLiteral("显示收款日期"), Picture6);
    Picture4 = 新控件<图片框>("Picture4", this);
    Label1[0] = 粗体(新控件<QLabel>("Label1(0)", QStringLiteral("车位应收帐款收款情况"), Picture4));
    Grid1 = 新控件<FlexGrid>("Grid1", Picture4);
    Picture1 = 新控件<图片框>("Picture1", this);
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("开始统计"), Picture1);
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("导出Excel"), Picture1);
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("退出"), Picture1);
    Picture3 = 浮动面板("Picture3", this);
    Label4 = 新控件<QLabel>("Label4", QStringLiteral("正在进行车位收费统计，请稍等......"), Picture3);
    StatusBar1 = 新控件<StatusBar>("StatusBar1", this);
    建立登录状态栏(StatusBar1);

    QFont title = Label1[0]->font();
    title.setPointSize(14);
    Label1[0]->setFont(title);
    for (TreeView* tree : {TreeView1, TreeView2}) {
        tree->setCheckboxes(true);
        tree->setHeaderHidden(true);
        tree->ImageList = 报表树图片();
    }
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy"));
    for (const 时段& p : 时段表) Combo3->addItem(p.名称);
    // Adding the first item to an empty combo box selects it; this clears the selection, so that
    // the user has to choose a period before a run goes on.
    Combo3->setCurrentIndex(-1);
    Picture5->set有边框(true);
    Picture4->set有边框(true);
    Picture3->hide();
}

void frm车位应收帐款收款情况::摆放控件()
{
    按缇放置(Picture5, 0, 0, 3600, 9000);
    按缇放置(Label3, 120, 120, 3360, 300);
    按缇放置(Label1[5], 120, 600, 840, 255);
    按缇放置(Combo1, 960, 540, 2520, 330);
    按缇放置(Frame2, 60, 1000, 3480, 3000);
    按缇放置(Check2, 120, 270, 1200, 255);
    按缇放置(TreeView1, 60, 570, 3360, 2340);
    按缇放置(Picture6, 0, 4100, 3570, 4500);
    按缇放置(Frame3, 60, 0, 3480, 2900);
    按缇放置(Check3, 120, 270, 1200, 255);
    按缇放置(TreeView2, 60, 570, 3360, 2240);
    按缇放置(Label1[2], 120, 3060, 840, 255);
    按缇放置(DTPicker1, 960, 3000, 1500, 330);
    按缇放置(Label1[1], 120, 3510, 840, 255);
    按缇放置(Combo3, 960, 3450, 2000, 330);
    按缇放置(Check1, 120, 3960, 2400, 300);
    按缇放置(Picture4, 3600, 0, 11000, 8400);
    按缇放置(Label1[0], 4000, 60, 3200, 375);
    按缇放置(Grid1, 45, 465, 10800, 7800);
    按缇放置(Picture1, 3600, 8400, 11000, 600);
    按缇放置(Command1, 240, 120, 1200, 375);
    按缇放置(Command2, 1560, 120, 1200, 375);
    按缇放置(Command3, 9560, 120, 1200, 375);
    按缇放置(Picture3, 0, 0, 5400, 900);
    按缇放置(Label4, 300, 300, 4800, 300);
    Label4->setAlignment(Qt::AlignCenter);
    // The status bar's height is in pixels, while the positions above are in twips, so it is added
    // after the conversion.
    const int bar = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, 缇转像素(9000), 缇转像素(14600), bar);
    resize(缇转像素(14600), 缇转像素(9000) + bar);
    设最小尺寸();
    设置切换顺序({Combo1, Check2, TreeView1, Check3, TreeView2, DTPicker1, Combo3, Check1, Grid1, Command1, Command2, Command3});
}

void frm车位应收帐款收款情况::连接事件()
{
    // The activated and clicked signals come from the user's actions, so setting an index or a
    // check from code does not run these handlers.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    TreeView2->NodeCheck = [this](TreeView::Node* n) { TreeView2_NodeCheck(n); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

// ---- life cycle ----

void frm车位应收帐款收款情况::Form_Load()
{
    try {
        显示登录信息(StatusBar1);
        填入管理处(Combo1, 管理处列表());
        const QList<收费项目项> items = 报表收费项目();
        // Kept for the whole life of the form: 统计收款情况 needs the names to label each row with its
        // fee item.
        for (const 收费项目项& i : items) 项目名称_.insert(i.代号, i.名称);
        填入收费项目树(TreeView2, items, 项目根图, 项目图);
        DTPicker1->setDate(今天());
        // A placeholder header until the first run; 重置表格 replaces it with the period's columns.
        // The last column is given no width.
        Grid1->setRows(1);
        Grid1->setFormatString(QStringLiteral("<序  |<车库            |<车位编号  |"));
        Grid1->表头居中();
        Grid1->setColWidth(Grid1->Cols() - 1, 0);
    } catch (const 运行错误& e) {
        // A failure at one step skips those after it, and the form stays open with what was filled
        // so far.
        MsgBox(号描述文本(e));
    }
}

void frm车位应收帐款收款情况::Form_Activate() { 最大化(); }

void frm车位应收帐款收款情况::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    Form_Resize();
}

// Smaller than this the window scrolls: the garage list keeps room for a few garages, and the
// button bar for its three buttons.
void frm车位应收帐款收款情况::设最小尺寸()
{
    constexpr int 车库列表最低 = 2200;
    // With the designed positions this is 1000 + 2200 + 4500 + 120 = 7820 twips, which leaves
    // Form_Resize 2200 for the garage frame and 1540 for the tree inside it.
    const int high = 缇(Frame2->y()) + 车库列表最低 + 缇(Picture6->height()) + 120;
    // The right edge of Command2, the width of Command3 and a right margin equal to the left one:
    // about 2760 + 1200 + 240 = 4200 twips.
    const int buttons = 缇(Command2->geometry().right() + 1) + 缇(Command3->width()) + 缇(Command1->x());
    setMinimumSize(缇转像素(缇(Picture5->width()) + buttons), 缇转像素(high) + StatusBar1->sizeHint().height());
}

// Each step reads what the steps above set; a step the window is too small for is skipped.
void frm车位应收帐款收款情况::Form_Resize()
{
    // Sizes are worked out in twips; H is the height left above the status bar.
    const int W = 缇(width()), bar = 缇(StatusBar1->height());
    const int H = 缇(height()) - bar;
    StatusBar1->setGeometry(0, 缇转像素(H), width(), StatusBar1->height());
    const QRect filter = 缇区域(Picture5);
    按缇放置如可(Picture5, 0, 0, filter.width(), H);
    const int reportHigh = H - 缇(Picture1->height());
    按缇放置如可(Picture4, filter.width(), 0, W - filter.width(), reportHigh);
    // The button bar takes its place from Picture4, so the report panel has to be placed first.
    按缇放置如可(Picture1, 缇(Picture4->x()), 缇(Picture4->geometry().bottom() + 1), 缇(Picture4->width()), 缇(Picture1->height()));
    按缇放置如可(Grid1, 45, 465, 缇(Picture4->contentsRect().width()) - 3 * 45, 缇(Picture4->contentsRect().height()) - 465 - 90);
    const int sixTop = 缇(Picture1->y()) + 缇(Picture1->height()) - 缇(Picture6->height()) - 30;
    // The fee items and period are kept 30 twips above the bottom of the button bar, unless that
    // would push them up over the top of the garage frame.
    if (sixTop > 缇(Frame2->y())) 按缇放置(Picture6, 缇(Picture6->x()), sixTop, 缇(Picture6->width()), 缇(Picture6->height()));
    // The garage frame takes the height left over. At H = 9000 it gets 9000 - 1000 - 4500 - 120 =
    // 3380 and ends at 4380, while Picture6 starts at 4470.
    const int frameHigh = H - 缇(Frame2->y()) - 缇(Picture6->height()) - 120;
    按缇放置如可(Frame2, 缇(Frame2->x()), 缇(Frame2->y()), 缇(Frame2->width()), frameHigh);
    按缇放置如可(TreeView1, 缇(TreeView1->x()), 缇(TreeView1->y()), 缇(TreeView1->width()), frameHigh - 缇(TreeView1->y()) - 90);
    const int right = 缇(Picture1->width()) - 缇(Command3->width()) - 缇(Command1->x());
    // Command3 follows the right edge but does not move over Command2.
    if (right > 缇(Command2->geometry().right())) Command3->move(缇转像素(right), Command3->y());
    const int titleLeft = (缇(Picture4->width()) - 缇(Label1[0]->width())) / 2;
    if (titleLeft >= 0) Label1[0]->move(缇转像素(titleLeft), Label1[0]->y());
}

// ---- filters ----

void frm车位应收帐款收款情况::Combo1_Click()
{
    if (Combo1->currentIndex() < 0) return;
    try {
        填入车库树(TreeView1, 选中管理处(Combo1), 车库图);
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

void frm车位应收帐款收款情况::Check2_Click() { 全部勾选(TreeView1, Check2->isChecked()); }

void frm车位应收帐款收款情况::Check3_Click() { 全部勾选(TreeView2, Check3->isChecked()); }

void frm车位应收帐款收款情况::TreeView2_NodeCheck(TreeView::Node* node) { 勾选子节点(TreeView2, node); }

// ---- buttons ----

void frm车位应收帐款收款情况::Command1_Click()
{
    if (Combo1->currentIndex() < 0) {
        MsgBox(QStringLiteral("请选择管理处！"), vbInformation, 系统提示);
        Combo1->setFocus();
        return;
    }
    // The run processes events, during which the form may be destroyed; the pointer then turns
    // null and Picture3 is not touched.
    QPointer<frm车位应收帐款收款情况> self(this);
    应收收款情况统计();
    if (self) Picture3->hide();
}

void frm车位应收帐款收款情况::Command2_Click()
{
    QString subtitle = QStringLiteral("时段:") + DTPicker1->date().toString(QStringLiteral("yyyy年"));
    // Without a chosen period the subtitle gives the year alone.
    if (Combo3->currentIndex() >= 0) subtitle += Combo3->currentText();
    导出报表(Grid1, subtitle, QStringLiteral("停车应收帐款收款情况"));
}

void frm车位应收帐款收款情况::Command3_Click() { Unload(); }

// ---- the report ----

void frm车位应收帐款收款情况::重置表格(int period)
{
    Grid1->setRows(1);  // the rows go first: nothing else then runs over them
    // The frozen columns of the last run outnumber the three columns set next, so they are
    // released first.
    Grid1->setFrozenCols(0);
    Grid1->setCols(3);
    if (period >= 0) 新报表(period);
    Grid1->表头居中();
}

// Ties each grid column to a function that makes its text from a row. Column 0 gets no function;
// month k takes columns 2k + 4 and 2k + 5, and the totals take the two after the last month. For
// six months these are 6 to 17, then 18 and 19.
void frm车位应收帐款收款情况::新报表(int period)
{
    using 列 = 行表<收款情况行>::列;
    const int months = 时段表[period].月数;
    const bool dates = Check1->isChecked();
    const QStringList entries = 收款情况表头(period).split(QLatin1Char('|'));
    // A summary row shows its prepared cell, a payer row the text made by the given function.
    // Cells start at column 1, hence c - 1; a missing cell gives an empty text.
    auto 汇总或 = [](int c, std::function<QString(const 收款情况行&)> payer) {
        return [c, payer](const 收款情况行& r) { return r.是汇总() ? r.汇总格.value(c - 1) : payer(r); };
    };
    // Each amount's text is made once a run and shared by the cells that show it.
    const auto texts = std::make_shared<QHash<qint64, QString>>();
    // The column functions outlive this method inside 报表_, so they hold the cache by shared
    // pointer; a new run starts with an empty one.
    const auto 金额文本 = [texts](金额 v) {
        auto it = texts->constFind(v.万分());
        if (it == texts->cend()) it = texts->insert(v.万分(), 报表格式(v, QStringLiteral("0.00")));
        return *it;
    };
    QList<列> columns{{entries[0], {}},
                      {entries[1], 汇总或(1, [](const 收款情况行& r) { return r.车库及项目; })},
                      {entries[2], 汇总或(2, [](const 收款情况行& r) { return r.车位号; })},
                      {entries[3], 汇总或(3, [](const 收款情况行& r) { return r.地址; })},
                      {entries[4], 汇总或(4, [](const 收款情况行& r) { return r.使用人; })},
                      {entries[5], 汇总或(5, [](const 收款情况行& r) { return r.车牌号; })}};
    for (int k = 1; k <= months; ++k) {
        columns.append({entries[2 * k + 4], 汇总或(2 * k + 4, [k, 金额文本](const 收款情况行& r) {
                            // Months count from 1 here and in 收款标记, but the array starts at 0.
                            const 收款月格& m = r.月[std::size_t(k - 1)];
                            // A month without a receivable stays blank, which tells it from a
                            // receivable of 0.00.
                            return m.有应收 ? 金额文本(m.应收) : QString();
                        })});
        columns.append({entries[2 * k + 5], 汇总或(2 * k + 5, [k, dates](const 收款情况行& r) { return r.收款标记(k, dates); })});
    }
    columns.append({entries[2 * months + 6], 汇总或(2 * months + 6, [金额文本](const 收款情况行& r) { return 金额文本(r.合计应收); })});
    columns.append({entries[2 * months + 7], 汇总或(2 * months + 7, [金额文本](const 收款情况行& r) {
                        // Blank when nothing was collected, as in the month marks.
                        return r.有收款 ? 金额文本(r.合计已收) : QString();
                    })});
    // The first run binds the rows to Grid1; later runs keep that object and change its columns.
    if (报表_) 报表_->设列(std::move(columns));
    else 报表_.emplace(Grid1, std::move(columns));
    报表_->设表头();
}

void frm车位应收帐款收款情况::应收收款情况统计()
{
    const int period = Combo3->currentIndex();
    // Runs before the checks below, so a refused run also clears the previous report.
    重置表格(period);
    收款情况条件 c;
    c.管理处 = 选中管理处(Combo1);
    c.车库 = 选中车库代号(TreeView1);
    c.项目 = 选中项目代号(TreeView2);
    c.要收款日 = Check1->isChecked();
    if (c.车库.isEmpty()) {
        MsgBox(QStringLiteral("请选择车库！"), vbInformation, 系统提示);
        return;
    }
    if (c.项目.isEmpty()) {
        MsgBox(QStringLiteral("请选择收费项目！"), vbInformation, 系统提示);
        return;
    }
    if (period < 0) {
        MsgBox(QStringLiteral("请选择统计时段！"), vbInformation, 系统提示);
        Combo3->setFocus();
        return;
    }
    const 时段& p = 时段表[period];
    const QString year = DTPicker1->date().toString(QStringLiteral("yyyy"));
    // Two digits keep the year-months equally long: 第二季度 of 2023 gives 202304 to 202306.
    c.起年月 = year + QStringLiteral("%1").arg(p.首月, 2, 10, QLatin1Char('0'));
    c.止年月 = year + QStringLiteral("%1").arg(p.首月 + p.月数 - 1, 2, 10, QLatin1Char('0'));

    居中显示面板(Picture3);
    QPointer<frm车位应收帐款收款情况> self(this);
    // Lets the wait panel be painted before the long work; the form may be gone afterwards, hence
    // the check.
    处理等待事件();
    if (!self) return;
    沙漏指针 hourglass;
    const int height = Grid1->height();
    bool hidden = false;
    try {
        填表中 filling(*Grid1);
        // The grid has no height while the rows are added. The flag tells the error path whether
        // the old height still has to be restored.
        Grid1->resize(Grid1->width(), 0);
        hidden = true;
        bool stopped = false;
        累计_ = {};
        累计_ = 统计收款情况(c, p.首月, p.月数, 项目名称_, [&](收款情况行 row) { 报表_->添加(std::move(row)); }, [&](付款人类别 kind) {
            // Called before each kind of payer, but events are processed just before the holders,
            // the last kind. The first pass may destroy the form, so it is tested before the
            // status text and before the second pass, which paints that text. Returning false ends
            // the run.
            if (kind != 付款人类别::产权人) return true;
            处理等待事件();
            if (self) StatusBar1->Panels(7)->setText(QStringLiteral("正在统计从数据库获取的数据，稍等……"));
            if (self) 处理等待事件();
            stopped = !self;
            return !stopped;
        });
        if (stopped || !self) return;
        // Written before the widths are fitted, so that the summary labels and amounts count too.
        写汇总行(p.月数);
        按内容加宽(*Grid1, font(), 1);
        Grid1->setFrozenCols(冻结列数);
        Grid1->resize(Grid1->width(), height);
        hidden = false;
    } catch (const 运行错误& e) {
        if (!self) return;
        // The rows added before the failure stay, so the grid is shown again with them, without
        // summary rows.
        if (hidden) Grid1->resize(Grid1->width(), height);
        MsgBox(QStringLiteral("车位收费统计出错！\n错误代码：") + QString::number(e.号) + QStringLiteral(" 错误描述：") + e.描述,
               vbInformation, 系统提示);
        Picture3->hide();
        return;
    }
    StatusBar1->Panels(7)->setText(QStringLiteral("统计完成!"));
    Picture3->hide();
}

// Adds four rows: amounts, their collection rate, household counts and their rate. The rates fill
// just the collected columns and leave the due columns empty. The months must be those 新报表 was
// called with, or the cells miss their columns.
void frm车位应收帐款收款情况::写汇总行(int months)
{
    auto rate = [](double part, double whole) {
        // Nothing due gives "-" instead of a division by zero; 750 of 1000 gives "75.00%".
        return whole == 0 ? QStringLiteral("-") : 报表格式(part / whole, QStringLiteral("#0.00%"));
    };
    auto cells = [months](const QString& label) {
        // One cell for each column but the first: six months have 20 columns and so 19 cells. A
        // list that is not empty is also what marks the row as a summary.
        QStringList c(2 * months + 7);
        c[0] = label;
        return c;
    };
    收款情况行 a, b, cRow, d;
    a.汇总格 = cells(QStringLiteral("按金额统计"));
    b.汇总格 = cells(QStringLiteral("按金额统计收缴率"));
    cRow.汇总格 = cells(QStringLiteral("按应缴户数统计"));
    d.汇总格 = cells(QStringLiteral("按应缴户数统计收缴率"));
    // Column c of the grid is cell c - 1; slot 0 (the period) goes to the total columns.
    for (int k = 0; k <= months; ++k) {
        const 收款累计& s = 累计_[std::size_t(k)];
        // For six months, slot 0 goes to columns 18 and 19, and slot 2 to columns 8 and 9.
        const int due = k == 0 ? 2 * months + 6 : 2 * k + 4, got = due + 1;
        a.汇总格[due - 1] = 报表格式(s.应收, QStringLiteral("#0.00"));
        a.汇总格[got - 1] = 报表格式(s.已收, QStringLiteral("#0.00"));
        b.汇总格[got - 1] = rate(s.已收.小数(), s.应收.小数());
        cRow.汇总格[due - 1] = QString::number(s.应收户数);
        cRow.汇总格[got - 1] = QString::number(s.收款户数);
        d.汇总格[got - 1] = rate(double(s.收款户数), double(s.应收户数));
    }
    for (收款情况行* r : {&a, &b, &cRow, &d}) 报表_->添加(std::move(*r));
}
