/*
 * Builds the parking-fee window, loads its lists and keeps its layout. The constructor creates the
 * controls, places them and connects them, in that order because the later stages use the pointers
 * set by the first; Form_Load then fills the lists. Resizing runs downwards: Form_Resize sets
 * Picture1 and Picture2, whose own resize events come back through eventFilter and arrange their
 * contents. Positions are worked out in twips. Two maps lead from a tree node to its entry in 状态.
 */
#include "cashier/frm停车费收费.h"

#include "common/DateText.h"
#include "common/LoginState.h"
#include "common/LoginStatusBar.h"
#include "common/Lookups.h"
#include "common/OfficeList.h"
#include "common/StaffList.h"
#include "platform/ControlArray.h"
#include "platform/MsgBox.h"
#include "platform/Placement.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>
#include <optional>

namespace {

// The columns of the two grids: each entry of the header string and the text a record shows there.
QList<行表<登记行>::列> 登记列()
{
    // Adapts a function on the registration to a column function on the whole row; f is captured
    // by value, as the returned lambda outlives the call.
    const auto 记 = [](QString (*f)(const 登记信息记录&)) { return [f](const 登记行& d) { return f(d.登记); }; };
    // The columns without a header must stay last and be four, since Form_Load hides that number
    // from the right; column 9 (备注) is the last one shown and the upper bound given to 设加宽.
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
    // Column 1 has no text: the row callback in 建立工作区 draws the mark there as a picture. Two
    // untitled columns close the list and are hidden by Form_Load.
    return {{QStringLiteral("序  "), {}},
            {QStringLiteral("    "), [](const 应收行&) { return QString(); }},
            {QStringLiteral("<楼盘            "), [](const 应收行& z) { return z.楼盘; }},
            {QStringLiteral("<车库            "), [](const 应收行& z) { return z.车库; }},
            {QStringLiteral("<车位    "), [](const 应收行& z) { return z.车位; }},
            {QStringLiteral("<收费项目        "), [](const 应收行& z) { return z.应收.项目名称; }},
            {QStringLiteral("<年月    "), [](const 应收行& z) { return z.应收.年月; }},
            {QStringLiteral(">金额      "), [](const 应收行& z) { return z.应收.金额文本(); }},
            {QStringLiteral("<缴费日期    "), [](const 应收行& z) { return 短日期文本(z.应收.收款日期); }},
            {QString(), [](const 应收行& z) { return z.应收.对应科目; }},
            {QString(), [](const 应收行& z) { return z.应收.项目代号; }}};
}

// Every header cell centred and the last n columns hidden.
void 表头居中(FlexGrid* grid, int hidden)
{
    // The grid is first cut to its fixed rows, so no data row remains. With 11 columns and hidden
    // 2, columns 9 and 10 then get width 0.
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
    // The half-pixel offset puts a one-pixel line on whole pixels, so antialiasing does not blur
    // the edge.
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
        // Catches 运行错误 alone; any other exception leaves the start-up at that step.
        try {
            step();
        } catch (const 运行错误& e) {
            // Kept as a copy because the caught object ends with the handler; later failures are
            // dropped in favour of the first.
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
    // Created without a parent; adding them to the layout of Frame1[3] below makes that frame
    // their parent and owner.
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
    // Room for a three-digit count is reserved now, so the layout does not shift when such a text
    // appears.
    Label1[5]->setMinimumWidth(Label1[5]->fontMetrics().horizontalAdvance(QStringLiteral("需生成000份账单")));

    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1", Picture1);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->set简绘(true);
    应收表_.emplace(MSFlexGrid1, 应收列(), [](const 应收行& z) { return z.应收.ZJ_ID; },
                    [this](FlexGrid& g, int r, const 应收行& z) {
                        // A 已结 row gets an empty picture instead of a box, in keeping with 可选(),
                        // which is false for it.
                        g.setCellPicture(r, 1, z.标记 == 应收标记::已收 ? Image3 : z.标记 == 应收标记::已选 ? Image2 : z.标记 == 应收标记::未选 ? Image1 : QPixmap());
                    });
    应收表_->设表头();
    应收表_->设加宽(this, 2, 8);

    Text2 = 新控件<QLineEdit>("Text2", QStringLiteral("0.00"));
    Text2->setReadOnly(true);
    Text2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text2->setFixedWidth(缇转像素(1500));
    Label1[11] = 新控件<QLabel>("Label1(11)");
    粗体(Label1[11]);
    Label1[11]->setMinimumWidth(Label1[11]->fontMetrics().horizontalAdvance(QStringLiteral("停车费已缴纳到 0000-00")));
    QSizePolicy keep = Label1[11]->sizePolicy();
    // Hiding the label keeps its space, so the controls beside it stay put.
    keep.setRetainSizeWhenHidden(true);
    Label1[11]->setSizePolicy(keep);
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

void frm停车费收费::摆放控件()
{
    auto* caption = 标签(QStringLiteral("项目（楼盘）"), Combo9);
    caption->setParent(this);
    caption->adjustSize();
    按缇放置(caption, 120, 210, 缇(caption->width()) + 30, 300);
    // The list starts where the caption really ends, so adjustSize() has to come first. 摆放顶栏 in
    // turn reads the list's place.
    按缇放置(Combo9, 缇(caption->geometry().right()) + 90, 180, 3600, 360);
    摆放顶栏(18000);
    // Starting sizes for a window 18000 twips wide: the tree ends at 60 + 3900 = 3960, and the
    // frames begin 60 further on at 4020, the same gap Picture1_Resize keeps.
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
    // activated comes from the user's choice, not from setCurrentIndex; code that presets a list
    // calls the handler itself, as Form_Load does for Combo1.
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
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    // Unlike activated, toggled also fires when code changes the box.
    connect(Check6, &QCheckBox::toggled, this, [this] { Check6_Click(); });
    connect(Combo5, &QComboBox::activated, this, [this] { Combo5_Click(); });
    connect(Command22, &QPushButton::clicked, this, [this] { Command22_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    Picture1->installEventFilter(this);
    Picture2->installEventFilter(this);
    连接收款服务事件();
    连接预缴事件();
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
    // Taken after the hiding and narrowing above, so 开票列宽_ records the columns as they then stand.
    for (int c = 0; c < MSFlexGrid3->Cols(); ++c) 开票列宽_ << MSFlexGrid3->ColWidth(c);

    启动步骤 step;
    // Each load is its own step, so one that fails with 运行错误 does not keep the others from filling
    // their lists.
    step([this] { 获取扫码支付接口设置(); });
    step([this] { 获取电子发票接口设置(); });
    step([this] { 读取收款方式(); });
    step([this] { 票据类型列表(); });
    Combo1->setCurrentIndex(0);
    Combo1_Click();
    step([this] { 管理处列表(); });
    // Must be set before the next step, which passes it to the free function 开票人员列表.
    状态.管理处部门 = 登录信息.职能部门编号;
    step([this] { 开票人员列表(); });
    step.报告();
}

void frm停车费收费::Form_Activate() { 最大化(); }

QString frm停车费收费::收款提示() const
{
    return 等待中(this) ? QString() : QStringLiteral("正在处理收款，请等处理结束后再关闭收费窗口");
}

QList<QWidget*> frm停车费收费::收款控件() const { return {Combo9, Command6, Frame1[1], Picture1, Picture3, Picture4, Picture5}; }

void frm停车费收费::管理处列表()
{
    // The current offices of the user's department, then those he is authorised for; or every
    // current office with the special right. None is chosen: the tree waits for a choice.
    填入管理处(Combo9, ::管理处列表({.排除已终止 = true}));
}

void frm停车费收费::读取收款方式()
{
    // Read before clear(), so a failed query leaves the old list standing.
    const QList<收款方式项> methods = 读取收款方式表();
    Combo3->clear();
    int cash = -1;
    for (const 收款方式项& m : methods) {
        Combo3->addItem(m.收款方式, m.ID);
        // The last method whose name contains 现金 wins; with none, -1 leaves the box without a
        // choice.
        if (m.收款方式.contains(QStringLiteral("现金"))) cash = Combo3->count() - 1;
    }
    Combo3->setCurrentIndex(cash);
    // The handler is run by hand because setCurrentIndex does not emit activated.
    if (cash >= 0) Combo3_Click();
}

void frm停车费收费::开票人员列表() { 填开票人员(::开票人员列表(状态.管理处部门)); }

void frm停车费收费::填开票人员(const QList<员工项>& staff)
{
    Combo6->clear();
    Combo7->clear();
    int me = -1;
    for (const 员工项& s : staff) {
        // Both boxes take the same names in the same order, so one index selects the user in both.
        Combo6->addItem(s.姓名);
        Combo7->addItem(s.姓名);
        // The first match is kept, and blanks around either name are ignored. A user who is not in
        // the list leaves -1, which is no choice in either box.
        if (me < 0 && s.姓名.trimmed() == 登录信息.姓名.trimmed()) me = Combo6->count() - 1;
    }
    Combo6->setCurrentIndex(me);
    Combo7->setCurrentIndex(me);
}

void frm停车费收费::Command3_Click() { Unload(); }

// ---- layout ----

void frm停车费收费::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    Form_Resize();
}

bool frm停车费收费::eventFilter(QObject* watched, QEvent* e)
{
    // The filter just reacts: the event goes on to the base class, so the pane can still handle
    // its own resize.
    if (e->type() == QEvent::Resize) {
        if (watched == Picture1) Picture1_Resize();
        else if (watched == Picture2) Picture2_Resize();
    }
    return 窗体基类::eventFilter(watched, e);
}

// A narrow window narrows the estate list, then the search panel, before the panel's buttons
// leave the window.
void frm停车费收费::摆放顶栏(int width)
{
    constexpr int 列表宽 = 3600, 最窄列表宽 = 1800, 面板宽 = 9600, 右边距 = 45;
    const QRect combo = 缇区域(Combo9);
    const int panelMin = 缇(Frame1[1]->minimumSizeHint().width());
    // Everything in the row except the list: gap, button, gap, smallest panel and margin. With
    // combo.x() 1500 and panelMin 6000 that is 8775, so a width of 18000 leaves 9225, clamped to
    // 3600; 12000 leaves 3225; 10000 leaves 1225, raised to 1800.
    const int others = combo.x() + 90 + 900 + 240 + panelMin + 右边距;
    按缇放置(Combo9, combo.x(), combo.y(), std::clamp(width - others, 最窄列表宽, 列表宽), combo.height());
    按缇放置(Command6, 缇(Combo9->geometry().right()) + 90, 165, 900, 390);
    const int left = 缇(Command6->geometry().right()) + 240;
    // In the 12000 example the list takes 3225, left is 5955 and the panel gets its minimum of
    // 6000, apart from pixel rounding. std::clamp requires panelMin not to exceed 面板宽.
    按缇放置(Frame1[1], left, 0, std::clamp(width - left - 右边距, panelMin, 面板宽), 690);
}

void frm停车费收费::Form_Resize()
{
    const int width = 缇(this->width()), height = 缇(this->height());
    摆放顶栏(width);
    const int bar = 缇(StatusBar1->sizeHint().height());
    StatusBar1->setGeometry(0, this->height() - StatusBar1->sizeHint().height(), this->width(), StatusBar1->sizeHint().height());
    const int high = height - bar;
    const QRect pane = 缇区域(Picture1);
    按缇放置如可(Picture1, pane.x(), pane.y(), width, high - pane.y());
    for (QWidget* panel : {static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Picture3)}) {
        // Centred; one that shows is put in view again as it was when it showed.
        const QSize size = 面板尺寸_.value(panel);
        panel->setGeometry((this->width() - size.width()) / 2, (缇转像素(high) - size.height()) / 2, size.width(), size.height());
        if (panel->isVisible()) 面板放入可见区域(panel);
    }
    按缇放置如可(Picture2, 0, 0, width, high);
}

void frm停车费收费::Picture1_Resize()
{
    const int width = 缇(Picture1->width()), height = 缇(Picture1->height());
    const auto at = 缇区域;
    const auto set = 按缇放置如可;
    // A narrow window narrows the tree (it scrolls sideways) before the frames on its right cut
    // their buttons or texts.
    constexpr int 树宽 = 3900, 最窄树宽 = 1800, 间隔 = 60, 右边距 = 45;
    const int rightMin = 缇(std::max(Frame1[3]->minimumSizeHint().width(), Frame1[2]->minimumSizeHint().width()));
    const QRect tree = at(TreeView1);
    // With the tree at x 60 and rightMin 9000, a width of 12000 leaves 2835 for the tree; 18000
    // would leave 8835 and is held at 3900.
    const int treeWidth = std::clamp(width - tree.x() - 间隔 - rightMin - 右边距, 最窄树宽, 树宽);
    set(TreeView1, tree.x(), tree.y(), treeWidth, height - tree.y() - 30);
    const int left = tree.x() + treeWidth + 间隔;
    const QRect bar = at(Frame1[2]);
    const int barTop = height - bar.height(), barWidth = width - left - 右边距;
    set(Frame1[2], left, barTop, barWidth, bar.height());
    // These frames keep their top and height; their left edge and width follow the tree.
    for (QGroupBox* f : {Frame1[3], Frame1[0]}) {
        const QRect r = at(f);
        set(f, left, r.y(), barWidth, r.height());
    }
    // MSFlexGrid2 lies inside Frame1[0], so its place counts from that frame, and 90 twips stay
    // free on its right.
    const QRect reg = at(MSFlexGrid2);
    set(MSFlexGrid2, reg.x(), reg.y(), barWidth - reg.x() - 90, reg.height());
    const QRect list = at(MSFlexGrid1);
    set(MSFlexGrid1, left, list.y(), width - left - 右边距, barTop - list.y());
}

void frm停车费收费::Picture2_Resize()
{
    const QRect box = 缇区域(Picture5);
    const int width = 缇(Picture2->width()), height = 缇(Picture2->height());
    // Dividing by 2.5 sets the box a little above the middle: 5000 spare twips give 2000 above and
    // 3000 below.
    按缇放置如可(Picture5, (width - box.width()) / 2, int((height - box.height()) / 2.5), box.width(), box.height());
}

// ---- the window state ----

const 车库项* frm停车费收费::节点车库(const TreeView::Node* node) const
{
    // A node that is no garage is not in the map and gives nullptr. The pointer leads into the
    // table itself, so it must not be kept across a change of 状态.车库收费项目表.
    const auto it = 节点车库_.find(node);
    return it == 节点车库_.end() ? nullptr : &状态.车库收费项目表[*it];
}

const 登记信息记录* frm停车费收费::节点登记(const TreeView::Node* node) const
{
    // The same holds for registrations: test for nullptr before use, and look the node up again
    // after 状态.登记信息表 has changed.
    const auto it = 节点登记_.find(node);
    return it == 节点登记_.end() ? nullptr : &状态.登记信息表[*it];
}
