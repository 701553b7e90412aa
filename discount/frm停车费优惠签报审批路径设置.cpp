/*
 * Edits approval routes and the ordered steps in each. The combo box picks a route, the grid lists
 * its steps, the boxes below edit one step, and a floating panel edits the route's number, name
 * and percent bounds. Picking a route runs 路径选择, which fills the panel and ends in 路径刷新; that
 * loads the steps and shows the last one through 环节选择. 环节模式_ and 路径模式_ separately decide whether a
 * save inserts or updates. 部门选取_ and 岗位选取_ keep the codes behind the department and position
 * texts, and 框选取 checks them against the boxes before a step is saved.
 */
#include "discount/frm停车费优惠签报审批路径设置.h"

#include "common/Change.h"
#include "common/Layout.h"
#include "platform/ControlArray.h"
#include "platform/ListBox.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString 新增文本 = QStringLiteral("新增");
const QString 取消文本 = QStringLiteral("取消");
}  // namespace

frm停车费优惠签报审批路径设置::frm停车费优惠签报审批路径设置()
{
    // The order is fixed: the layouts, the tab order and the connections all use the widgets that
    // 建立控件 creates.
    setWindowTitle(QStringLiteral("停车费优惠签报审批路径设置"));
    建立控件();
    摆放控件();
    连接事件();
}

void frm停车费优惠签报审批路径设置::建立控件()
{
    新控件组(Label1, "Label1",
             {QStringLiteral("审批路径"), QStringLiteral("序号"), QStringLiteral("部门"), QStringLiteral("岗位"),
              QStringLiteral("顺序调整"), QStringLiteral("审批路径编辑"), QStringLiteral("审批路径编号"),
              QStringLiteral("审批路径名称"), QStringLiteral("调整幅度"), QStringLiteral("大于"), QStringLiteral("小于"),
              QStringLiteral("调整幅度是百分数最高100")});
    Combo1 = 新控件<QComboBox>("Combo1");
    Combo1->setEditable(true);
    // With NoInsert, a typed text never becomes an item of its own, which would carry no route ID
    // or number. Removing the completer keeps Qt from finishing the typed text into the name of an
    // existing route.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("编辑路径"));
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1");
    新控件组(Text1, "Text1");
    新控件组(Command7, "Command7", {QStringLiteral("↑"), QStringLiteral("↓")});
    新控件组(Command6, "Command6");
    for (QPushButton* b : Command6) {
        b->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        b->setFixedWidth(24);
    }
    for (QPushButton* b : Command7) b->setFixedWidth(32);
    Command2 = 新控件<QPushButton>("Command2");
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("保存"));
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("删除"));
    Command5 = 新控件<QPushButton>("Command5", QStringLiteral("退出"));
    环节模式_ = 编辑模式(Command2, 新增文本, 取消文本);

    // The tree and the list get the window as parent but join no layout, because they float over
    // the grid. 摆放部门树 and 摆放岗位列表 place them by hand, and Command6 opens them.
    TreeView1 = 新控件<TreeView>("TreeView1", this);
    TreeView1->ImageList << QIcon(文件夹图标(false));
    TreeView1->hide();
    List1 = 新控件<QListWidget>("List1", this);
    List1->hide();

    // The header's blanks set the column widths; the last column holds the step's ID, hidden.
    环节表_.emplace(MSFlexGrid1,
                    QList<行表<审批环节行>::列>{
                        {QStringLiteral("序  "), {}},
                        {QStringLiteral("<部门") + QString(52, QLatin1Char(' ')), [](const 审批环节行& s) { return s.部门文本; }},
                        {QStringLiteral("<岗位") + QString(35, QLatin1Char(' ')), [](const 审批环节行& s) { return s.岗位文本; }},
                        {QStringLiteral("<审批人   "), [](const 审批环节行& s) { return s.审批人; }},
                        {QString(), [](const 审批环节行& s) { return QString::number(s.ID); }},
                    },
                    [](const 审批环节行& s) { return s.ID; });
    环节表_->设表头();
    建立路径面板();
}

// Called at the end of 建立控件, because it takes captions 5 to 11 of Label1, created there, while
// 摆放控件 later needs Text2 and Command8 for the tab order.
void frm停车费优惠签报审批路径设置::建立路径面板()
{
    Picture1 = 浮动面板("Picture1", this);
    Image1 = 关闭图片("Image1");
    Shape1 = 新控件<QFrame>("Shape1");
    Shape1->setFrameShape(QFrame::Box);
    新控件组(Text2, "Text2");
    新控件组(Command8, "Command8", {新增文本, QStringLiteral("保存"), QStringLiteral("删除"), QStringLiteral("退出")});
    路径模式_ = 编辑模式(Command8[0], 新增文本, 取消文本);
    粗体(Label1[5]);

    auto* band = new QHBoxLayout;
    band->addWidget(Label1[9]);
    band->addWidget(Text2[2], 1);
    band->addWidget(Label1[10]);
    band->addWidget(Text2[3], 1);
    auto* fields = new QGridLayout(Shape1);
    fields->addWidget(Label1[6], 0, 0);
    fields->addWidget(Text2[0], 0, 1);
    fields->addWidget(Label1[7], 1, 0);
    fields->addWidget(Text2[1], 1, 1);
    fields->addWidget(Label1[8], 2, 0);
    fields->addLayout(band, 2, 1);
    fields->addWidget(Label1[11], 3, 1);
    fields->setColumnStretch(1, 1);
    // Captions 6, 7 and 8 go with boxes 0, 1 and 2. Box 2 therefore has two captions: 8 names the
    // whole range and 9 its lower bound.
    for (int i = 0; i < 3; ++i) Label1[i + 6]->setBuddy(Text2[i]);
    Label1[9]->setBuddy(Text2[2]);
    Label1[10]->setBuddy(Text2[3]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : Command8) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(Picture1);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(标题行(Label1[5], {Image1}));
    layout->addWidget(Shape1);
    layout->addLayout(buttons);
    layout->addStretch();
}

void frm停车费优惠签报审批路径设置::摆放控件()
{
    auto* top = new QHBoxLayout;
    top->addWidget(Label1[0]);
    top->addWidget(Combo1, 1);
    top->addWidget(Command1);
    auto* order = new QHBoxLayout;
    Text1[0]->setFixedWidth(缇转像素(900));
    order->addWidget(Text1[0]);
    order->addStretch();
    order->addWidget(Label1[4]);
    order->addWidget(Command7[0]);
    order->addWidget(Command7[1]);
    auto* fields = new QGridLayout;
    fields->addWidget(Label1[1], 0, 0);
    fields->addLayout(order, 0, 1);
    // Three arrays meet here with shifted indexes: for the department row i is 1, which takes
    // Text1[1], Command6[0] and Label1[2]; for the position row each index is one higher.
    for (int i : {1, 2}) {
        auto* box = new QHBoxLayout;
        box->setSpacing(0);
        box->addWidget(Text1[i], 1);
        box->addWidget(Command6[i - 1]);
        fields->addWidget(Label1[i + 1], i, 0);
        fields->addLayout(box, i, 1);
    }
    fields->setColumnStretch(1, 1);
    for (int i = 0; i < 3; ++i) Label1[i + 1]->setBuddy(Text1[i]);
    Label1[0]->setBuddy(Combo1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {Command2, Command3, Command4, Command5}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    设置切换顺序({Combo1, Command1, MSFlexGrid1, Text1[0], Command7[0], Command7[1], Text1[1], Command6[0], Text1[2],
                        Command6[1], Command2, Command3, Command4, Command5});
    设置切换顺序({Text2[0], Text2[1], Text2[2], Text2[3], Command8[0], Command8[1], Command8[2], Command8[3]});
    resize(缇转像素(7875), 缇转像素(6585));
}

void frm停车费优惠签报审批路径设置::连接事件()
{
    // activated and textEdited fire only on the user's own actions, not when code changes the box.
    // Code that selects a route must therefore call 路径选择 itself, and 组合框输入 can rewrite the text
    // without being called again.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] { 组合框输入(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
        connect(Command7[i], &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
    }
    for (int i = 0; i < 4; ++i) connect(Command8[i], &QPushButton::clicked, this, [this, i] { Command8_Click(i); });
    Image1->Click = [this] { Image1_Click(); };
    TreeView1->NodeClick = [this](TreeView::Node* n) { TreeView1_NodeClick(n); };
    接收单击(List1, [this] { List1_Click(); });
}

// ---- placing the pop-ups ----

void frm停车费优惠签报审批路径设置::摆放路径面板()
{
    // A pending layout pass would leave the grid at its old position, so it is forced before y()
    // is read. The panel then covers everything from the grid's top edge down and leaves the route
    // row visible.
    layout()->activate();
    const int top = MSFlexGrid1->y();
    Picture1->setGeometry(0, top, width(), std::max(0, height() - top));
}

void frm停车费优惠签报审批路径设置::摆放部门树()
{
    // Over the step grid, so that the step boxes stay in view.
    layout()->activate();
    TreeView1->setGeometry(MSFlexGrid1->geometry());
}

void frm停车费优惠签报审批路径设置::摆放岗位列表()
{
    // Over the lower rows of the step grid, in line with the position box and as wide as it
    // with its button: as high as 4 to 12 items need.
    layout()->activate();
    const QRect grid = MSFlexGrid1->geometry();
    // QRect::right() is the last pixel inside the rectangle, hence the + 1: a box starting at 60
    // and a button whose right() is 359 give a width of 300.
    const int left = Text1[2]->x();
    const int width = Command6[1]->geometry().right() + 1 - left;
    // An empty list has no item to measure, so the font height stands in for the row height. Two
    // items still get room for 4 rows and thirty get 12, with the grid's height as the upper
    // limit.
    const int row = List1->count() > 0 ? List1->sizeHintForRow(0) : List1->fontMetrics().height();
    const int wanted = std::clamp(int(List1->count()), 4, 12) * row + 2 * List1->frameWidth();
    const int height = std::min(wanted, grid.height());
    List1->setGeometry(left, grid.bottom() + 1 - height, width, height);
}

// The pop-ups belong to no layout, so each open one has to be placed again here; a hidden one is
// placed when it is next shown. isHidden, unlike isVisible, also counts a panel as open when it
// was shown before the window itself is on screen.
void frm停车费优惠签报审批路径设置::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    if (!Picture1->isHidden()) 摆放路径面板();
    if (!TreeView1->isHidden()) 摆放部门树();
    if (!List1->isHidden()) 摆放岗位列表();
}

void frm停车费优惠签报审批路径设置::显示路径面板()
{
    摆放路径面板();
    Picture1->show();
    Picture1->raise();
}

// ---- opening and the route list ----

void frm停车费优惠签报审批路径设置::Form_Load()
{
    窗体居中(this);
    MSFlexGrid1->setColWidth(标识列, 0);
    MSFlexGrid1->表头居中();
    环节表_->清空();
    // Departments and routes load in separate try blocks, so a failure in the tree still leaves
    // the routes usable.
    try {
        部门树刷新();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
    try {
        刷新审批流程();
        // With no routes there is nothing to select, and 刷新审批流程 has already opened the panel for a
        // new one.
        if (Combo1->count() > 0) {
            Combo1->setCurrentIndex(0);
            路径选择();
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
}

void frm停车费优惠签报审批路径设置::刷新审批流程()
{
    // Read before the combo box is cleared, so an exception here leaves the present list as it
    // was.
    const QList<审批路径项> routes = 读取审批路径();
    {
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        for (const 审批路径项& r : routes) {
            Combo1->addItem(r.显示文本());
            Combo1->setItemData(Combo1->count() - 1, r.ID, 路径ID);
            Combo1->setItemData(Combo1->count() - 1, r.编号, 路径编号);
        }
        // Qt makes the first item added to an empty combo box current by itself. Going back to -1
        // leaves the choice of route to the caller.
        Combo1->setCurrentIndex(-1);
    }
    // Steps can only be added to a selected route, so an empty list leads straight to entering the
    // first one.
    if (routes.isEmpty()) {
        进入新路径模式();
        显示路径面板();
    }
}

// Carries just the ID and number stored with the item; the remaining fields stay empty. Callers
// that need the name or bounds read the full record by ID, as 路径选择 does. Nothing is returned while
// no item is current, including after the user has typed in the box.
std::optional<审批路径项> frm停车费优惠签报审批路径设置::选中路径() const
{
    const int i = Combo1->currentIndex();
    if (i < 0) return std::nullopt;
    return 审批路径项{Combo1->itemData(i, 路径ID).toLongLong(), Combo1->itemData(i, 路径编号).toString(), {}};
}

void frm停车费优惠签报审批路径设置::组合框输入()
{
    // A typed text selects no route.
    if (Combo1->currentIndex() < 0) return;
    QLineEdit* edit = Combo1->lineEdit();
    // Setting the index to -1 empties the edit line and setEditText moves the cursor to the end.
    // Both text and cursor are kept and put back, so typing in the middle of a word goes on where
    // it was.
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const QSignalBlocker quiet(Combo1);
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(text);
    edit->setCursorPosition(cursor);
}

void frm停车费优惠签报审批路径设置::Combo1_Click()
{
    try {
        路径选择();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
}

void frm停车费优惠签报审批路径设置::路径选择()
{
    // Everything about the former step is dropped first, so the early returns below, for no
    // selection or a route that can no longer be read, leave no step in the boxes and deletion
    // disabled.
    环节表_->清空();
    for (QLineEdit* t : Text1) t->clear();
    部门选取_.reset();
    岗位选取_.reset();
    Command4->setEnabled(false);
    const auto selected = 选中路径();
    if (!selected) return;
    const auto route = 读取审批路径(selected->ID);
    if (!route) return;
    环节模式_.设为编辑();
    Command4->setEnabled(true);
    const auto bound = [](const std::optional<金额>& v) { return v ? v->常规文本() : QString(); };
    Text2[0]->setText(route->编号);
    Text2[1]->setText(route->名称);
    Text2[2]->setText(bound(route->大于));
    Text2[3]->setText(bound(route->小于));
    // The number of an existing route is fixed: its steps are looked up by that number, and 保存
    // passes only the name and bounds on.
    Text2[0]->setReadOnly(true);
    路径模式_.设为编辑();
    Command8[2]->setEnabled(true);
    // Has to come after 设为编辑 above, because a route without steps switches the step boxes on to
    // new mode.
    路径刷新();
}

void frm停车费优惠签报审批路径设置::Command1_Click() { 显示路径面板(); }

void frm停车费优惠签报审批路径设置::Image1_Click() { Picture1->hide(); }

// ---- the route panel ----

void frm停车费优惠签报审批路径设置::进入新路径模式()
{
    路径模式_.设为新增();
    // This text doubles as a marker: if it is still in the box on saving, 新增 passes no number on.
    // The box is made writable so that the user can type a number instead.
    Text2[0]->setText(自动编号文本);
    Text2[0]->setReadOnly(false);
    Text2[1]->clear();
    Text2[2]->setText(QStringLiteral("0"));
    Text2[3]->setText(QStringLiteral("0"));
    Command8[2]->setEnabled(false);
}

void frm停车费优惠签报审批路径设置::Command8_Click(int Index)
{
    try {
        switch (Index) {
        case 0:
            // The first button toggles. In new mode it cancels by loading the selected route
            // again, which also restores the panel's boxes; with no route selected there is
            // nothing to return to, and new mode stays.
            if (!路径模式_.新增中()) 进入新路径模式();
            else if (选中路径()) 路径选择();
            break;
        case 1:
            if (路径模式_.新增中()) 新增();
            else 保存();
            break;
        case 2: 删除(); break;
        case 3: Picture1->hide(); break;
        }
    } catch (const 记录已变&) {
        提示记录已变();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
}

// On text that is not a number, tells the user which bound is meant, puts the focus in its box and
// returns nothing, which the callers take as the sign to stop before writing.
std::optional<金额> frm停车费优惠签报审批路径设置::百分数框(QLineEdit* box, const QString& name)
{
    const auto v = 金额::解析(box->text());
    if (!v) {
        MsgBox(QStringLiteral("调整幅度“%1”必须是数字").arg(name));
        box->setFocus();
    }
    return v;
}

void frm停车费优惠签报审批路径设置::新增()
{
    const auto lower = 百分数框(Text2[2], QStringLiteral("大于"));
    if (!lower) return;
    const auto upper = 百分数框(Text2[3], QStringLiteral("小于"));
    if (!upper) return;
    const QString typed = Text2[0]->text();
    const auto number = typed == 自动编号文本 ? std::nullopt : std::optional<QString>(typed);
    const auto added = 新增审批路径(number, Text2[1]->text(), *lower, *upper);
    // An empty result means the number is taken; the panel stays in new mode with its entries so
    // that another can be typed.
    if (!added) {
        MsgBox(typed + QStringLiteral("已经存在，请输入新的编号"));
        return;
    }
    Text2[0]->setText(added->编号);
    {
        const QSignalBlocker quiet(Combo1);
        Combo1->addItem(added->显示文本());
        const int i = Combo1->count() - 1;
        Combo1->setItemData(i, added->ID, 路径ID);
        Combo1->setItemData(i, added->编号, 路径编号);
        Combo1->setCurrentIndex(i);
    }
    // Selecting by code does not fire activated, so the new route is loaded by hand. This also
    // ends new mode in the panel and, if the route has no steps yet, prepares the step boxes for
    // step 1.
    路径选择();
}

void frm停车费优惠签报审批路径设置::保存()
{
    const auto route = 选中路径();
    if (!route) return;
    const auto lower = 百分数框(Text2[2], QStringLiteral("大于"));
    if (!lower) return;
    const auto upper = 百分数框(Text2[3], QStringLiteral("小于"));
    if (!upper) return;
    // Reached only when both bounds have parsed, so a mistyped one leaves the route unchanged. The
    // combo box text follows after the write, and the ID and number stored with the item stay
    // valid.
    修改审批路径(route->ID, Text2[1]->text(), *lower, *upper);
    Combo1->setItemText(Combo1->currentIndex(), route->编号 + ' ' + Text2[1]->text());
}

void frm停车费优惠签报审批路径设置::删除()
{
    const auto route = 选中路径();
    if (!route) return;
    if (MsgBox(QStringLiteral("确认要删除") + Text2[1]->text() + QStringLiteral("这个审批路径？"), vbYesNo) != vbYes) return;
    删除审批路径(route->ID, route->编号);
    {
        const QSignalBlocker quiet(Combo1);
        Combo1->removeItem(Combo1->currentIndex());
        // After a removal Qt may make a neighbouring route current. Clearing the index avoids a
        // selected route whose steps were never loaded.
        Combo1->setCurrentIndex(-1);
    }
    MsgBox(QStringLiteral("删除完成！"));
}

// ---- the steps ----

void frm停车费优惠签报审批路径设置::路径刷新()
{
    const auto route = 选中路径();
    if (!route) return;
    环节表_->填充(读取审批环节(route->编号));
    if (环节表_->为空()) {
        进入新环节模式(1);
        return;
    }
    // The last step becomes the current row, and 环节选择 copies it into the boxes. This applies after
    // every reload, so also after a step has been added or deleted.
    MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
    环节选择();
}

void frm停车费优惠签报审批路径设置::MSFlexGrid1_Click() { 环节选择(); }

void frm停车费优惠签报审批路径设置::环节选择()
{
    TreeView1->hide();
    List1->hide();
    const 审批环节行* step = 环节表_->当前();
    if (!step) return;
    const int r = MSFlexGrid1->Row();
    // The number shown comes from the row's position, not from the record's 序: with one header
    // row, row 3 gives 3 - 1 + 1 = 3.
    Text1[0]->setText(QString::number(r - MSFlexGrid1->FixedRows() + 1));
    Text1[1]->setText(step->部门文本);
    Text1[2]->setText(step->岗位框文本());
    // The text is read back from the box, so that 框选取 later compares with exactly what the box
    // holds and can tell whether the user has changed it.
    部门选取_ = 选取{step->部门, Text1[1]->text(), {}, {}};
    岗位选取_ = 选取{step->岗位, Text1[2]->text(), step->岗位文本, step->审批人};
    环节模式_.设为编辑();
    for (QPushButton* b : {Command4, Command7[0], Command7[1]}) b->setEnabled(true);
    MSFlexGrid1->选中整行(r);
}

void frm停车费优惠签报审批路径设置::进入新环节模式(int 序)
{
    环节模式_.设为新增();
    Text1[0]->setText(QString::number(序));
    Text1[1]->clear();
    Text1[2]->clear();
    // Codes of the step shown before must not carry over to the new one. Delete and the two move
    // buttons are disabled because the new step has no grid row yet.
    部门选取_.reset();
    岗位选取_.reset();
    for (QPushButton* b : {Command4, Command7[0], Command7[1]}) b->setEnabled(false);
}

void frm停车费优惠签报审批路径设置::Command2_Click()
{
    // Proposes the place after the last step: with 3 rows, number 4. Pressed again in new mode, it
    // cancels by showing the current row's step; an empty grid has none, so new mode stays.
    if (!环节模式_.新增中()) 进入新环节模式(环节表_->行数() + 1);
    else if (环节表_->当前()) 环节选择();
}

// Returns the remembered pick while the box still shows its text; otherwise takes the typed text
// apart. "A1 Clerk[abc]" gives the code "A1" up to the first blank, the position text "A1 Clerk"
// and the approver "abc": the brackets stand at 8 and 12, so 12 - 8 - 1 = 3 characters are taken.
// Without "[" the approver is empty; without "]" it runs to the end. A text starting with a blank
// yields an empty code, which 环节保存 refuses.
frm停车费优惠签报审批路径设置::选取 frm停车费优惠签报审批路径设置::框选取(const std::optional<选取>& pick, const QLineEdit* box)
{
    const QString typed = box->text();
    if (pick && typed == pick->文本) return *pick;
    const qsizetype open = typed.indexOf(QLatin1Char('['));
    const qsizetype close = open < 0 ? -1 : typed.indexOf(QLatin1Char(']'), open);
    return {typed.section(QLatin1Char(' '), 0, 0), typed, open < 0 ? typed : typed.left(open),
            open < 0 ? QString() : typed.mid(open + 1, close < 0 ? -1 : close - open - 1)};
}

void frm停车费优惠签报审批路径设置::Command3_Click()
{
    try {
        环节保存();
    } catch (const 记录已变&) {
        提示记录已变();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
}

void frm停车费优惠签报审批路径设置::环节保存()
{
    const auto refuse = [](const QString& text, QLineEdit* box) {
        MsgBox(text);
        box->setFocus();
    };
    const 选取 deptPick = 框选取(部门选取_, Text1[1]);
    const 选取 postPick = 框选取(岗位选取_, Text1[2]);
    const QString& dept = deptPick.代号;
    const QString& post = postPick.代号;
    if (环节模式_.新增中()) {
        const auto route = 选中路径();
        if (!route) return;
        bool whole = false;
        // toInt accepts whole numbers only, so an empty box or "2.5" is refused and the focus
        // returns to the box.
        const int order = Text1[0]->text().trimmed().toInt(&whole);
        if (!whole) return refuse(QStringLiteral("序号必须是整数"), Text1[0]);
        if (dept.isEmpty()) return refuse(QStringLiteral("请选择部门"), Text1[1]);
        if (post.isEmpty()) return refuse(QStringLiteral("请选择岗位"), Text1[2]);
        新增审批环节(route->编号, order, dept, post);
        // Reading the steps again brings in the new row with its ID, which later changes and
        // deletion need, and ends new mode through 环节选择.
        路径刷新();
        return;
    }
    // An existing step keeps its place: the number box is not read in this branch, and order
    // changes go through 环节移动.
    const int r = MSFlexGrid1->Row();
    if (!环节表_->是数据行(r)) return;
    if (dept.isEmpty()) return refuse(QStringLiteral("请选择部门"), Text1[1]);
    if (post.isEmpty()) return refuse(QStringLiteral("请选择岗位"), Text1[2]);
    // The stored step is changed first. If that throws, the grid row and the remembered picks keep
    // their former values.
    修改审批环节(环节表_->记录(r).ID, dept, post);
    环节表_->修改(r, [&](审批环节行& s) {
        s.部门 = dept;
        s.部门文本 = deptPick.文本;
        s.岗位 = post;
        s.岗位文本 = postPick.岗位文本;
        s.审批人 = postPick.审批人;
    });
    // The picks now match the boxes again, so a text the user typed is not taken apart a second
    // time on the next save.
    部门选取_ = deptPick;
    岗位选取_ = postPick;
}

void frm停车费优惠签报审批路径设置::Command4_Click()
{
    try {
        环节删除();
    } catch (const 记录已变&) {
        提示记录已变();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
}

void frm停车费优惠签报审批路径设置::环节删除()
{
    const int r = MSFlexGrid1->Row();
    // A selected route is required as well as a data row, since 路径刷新 does nothing without one and
    // the deleted step would stay in the grid.
    if (!环节表_->是数据行(r) || !选中路径()) return;
    if (MsgBox(QStringLiteral("确认要删除") + Text1[2]->text() + QStringLiteral("这个审批环节？"), vbYesNo) != vbYes) return;
    // Collects the IDs of the steps after the deleted one, in grid order: with one header row and
    // four steps, deleting row 2 passes on those of rows 3 and 4.
    QList<qint64> below;
    for (int i = r + 1; i < MSFlexGrid1->Rows(); ++i) below << 环节表_->记录(i).ID;
    删除审批环节(环节表_->记录(r).ID, below);
    路径刷新();
}

void frm停车费优惠签报审批路径设置::Command7_Click(int Index)
{
    try {
        环节移动(Index);
    } catch (const 记录已变&) {
        提示记录已变();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
}

void frm停车费优惠签报审批路径设置::环节移动(int Index)
{
    const int r = MSFlexGrid1->Row();
    if (!环节表_->是数据行(r)) return;
    const bool up = Index == 0;
    const int other = up ? r - 1 : r + 1;
    if (!环节表_->是数据行(other)) return;  // up on the first row, down on the last
    审批环节行 moved = 环节表_->记录(r), neighbour = 环节表_->记录(other);
    // The step that moves down the list is always the second argument and the one that moves up
    // the first, whichever button was pressed.
    if (up) 对调审批环节(moved.ID, neighbour.ID);
    else 对调审批环节(neighbour.ID, moved.ID);
    // The copies take over each other's place: moving step 3 up makes it 2 and its neighbour 3.
    // They are then written to the grid crosswise, each into the other's row.
    moved.序 += up ? -1 : 1;
    neighbour.序 += up ? 1 : -1;
    {
        填表中 filling(*MSFlexGrid1);
        环节表_->更新(r, neighbour);
        环节表_->更新(other, moved);
    }
    // The selection follows the moved step, so pressing the button again moves the same one
    // further. 环节选择 also refills the boxes, which discards text not yet saved.
    MSFlexGrid1->setRow(other);
    环节选择();
}

void frm停车费优惠签报审批路径设置::Command5_Click() { Unload(); }

// ---- department tree and position list ----

void frm停车费优惠签报审批路径设置::Command6_Click(int Index)
{
    // The cast gives both branches of the conditional a common type. A second press closes an open
    // pop-up; otherwise it is placed before it is shown, because resizeEvent skips hidden ones.
    QWidget* popup = Index == 0 ? static_cast<QWidget*>(TreeView1) : List1;
    if (!popup->isHidden()) {
        popup->hide();
        return;
    }
    if (Index == 0) 摆放部门树();
    else 摆放岗位列表();
    popup->show();
    popup->raise();
}

void frm停车费优惠签报审批路径设置::部门树刷新()
{
    // Kept in the member because 添加下级部门 goes through the whole list again for each department it
    // adds.
    部门节点表 = 读取部门节点();
    TreeView1->Clear();
    for (const 部门节点记录& d : 部门节点表) {
        // Only departments without a parent start a branch here; the others come in through 添加下级部门
        // when their parent is added. A code listed twice is added once, recognised by its "$"
        // key.
        if (!d.上级部门编号.isEmpty() || TreeView1->Nodes(QStringLiteral("$") + d.职能部门编号)) continue;
        TreeView::Node* node = TreeView1->Add(QString(), QStringLiteral("$") + d.职能部门编号, d.显示文本(), 1);
        // The node keeps the bare code as data, so TreeView1_NodeClick need not strip the "$" from
        // the key or take the display text apart.
        TreeView::setData(node, d.职能部门编号);
        node->setExpanded(true);
        添加下级部门(d.职能部门编号);
    }
}

void frm停车费优惠签报审批路径设置::添加下级部门(const QString& 上级部门编号)
{
    // A department is added once, under the first of its parents reached: a chain that runs in
    // a circle ends there.
    for (const 部门节点记录& d : 部门节点表) {
        const QString key = QStringLiteral("$") + d.职能部门编号;
        // If A is listed under a top department and again under B, and B under A, the call for B
        // finds A's key in the tree and goes no deeper. The parent's node must exist before the
        // call, since the new one is attached by its key.
        if (d.上级部门编号 != 上级部门编号 || TreeView1->Nodes(key)) continue;
        TreeView::Node* node = TreeView1->Add(QStringLiteral("$") + 上级部门编号, key, d.显示文本(), 1);
        TreeView::setData(node, d.职能部门编号);
        node->setExpanded(true);
        添加下级部门(d.职能部门编号);
    }
}

void frm停车费优惠签报审批路径设置::TreeView1_NodeClick(TreeView::Node* Node)
{
    if (!Node) return;
    const QString code = TreeView::Data(Node).toString();
    Text1[1]->setText(Node->text(0));
    // Remembering the code with the exact node text lets 环节保存 use it directly as long as the box
    // is not edited. The last two fields matter for positions only and stay empty.
    部门选取_ = 选取{code, Node->text(0), {}, {}};
    try {
        // Fills the position list for this department, so a department has to be clicked before
        // Command6[1] can offer its positions.
        员工列表(code);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
    TreeView1->hide();
}

void frm停车费优惠签报审批路径设置::员工列表(const QString& 部门编号)
{
    const QList<在岗人员项> holders = 读取在岗人员(部门编号);
    const QSignalBlocker quiet(List1);
    List1->clear();
    for (const 在岗人员项& h : holders) {
        // Giving List1 as parent adds the item and makes the list its owner, so clear() deletes
        // it. The whole record is stored with it, and List1_Click reads its fields from there
        // instead of parsing the text.
        auto* item = new QListWidgetItem(h.显示文本(), List1);
        item->setData(Qt::UserRole, QVariant::fromValue(h));
    }
}

void frm停车费优惠签报审批路径设置::List1_Click()
{
    const QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    const 在岗人员项 h = item->data(Qt::UserRole).value<在岗人员项>();
    Text1[2]->setText(h.显示文本());
    // The box shows one combined text, but the grid has separate columns for position and
    // approver, so the pick carries both parts for 环节保存 to write into the row.
    岗位选取_ = 选取{h.岗位代号, h.显示文本(), h.岗位代号 + ' ' + h.岗位名称, h.姓名};
    List1->hide();
}
