/*
 * Edits, for each office, how charge items map to accounts, tax-disk item codes, names and rates.
 * Choosing an office merges its settings into the table's records and enables saving and the three
 * links. One text box is laid over the clicked cell, and Enter writes it to the record and moves
 * to the next column. Nothing reaches the database until the rows are saved, after which the
 * office is loaded again. 状态 holds the chosen office and the cell being edited, with -1 for no
 * cell.
 */
#include "cashier/frm开票项目设置.h"

#include "common/Connection.h"
#include "common/Db.h"
#include "common/KeyFilter.h"
#include "common/Layout.h"
#include "common/OfficeList.h"
#include "platform/ControlArray.h"
#include "platform/KeyPress.h"
#include "platform/MsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Column 4 takes digits and Backspace only, dropping any other key without a word.
int 数字静默过滤(int KeyAscii)
{
    // Codes below 32 pass, so Backspace (8) keeps working; the letter A (65) gives 0, which drops
    // the key.
    return (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii < 32 ? KeyAscii : 0;
}
}  // namespace

frm开票项目设置::frm开票项目设置()
{
    setWindowTitle(QStringLiteral("开票项目设置"));
    // The controls and panels have to exist before they are laid out and connected, so these calls
    // keep this order.
    建立控件();
    建立面板();
    建立接口面板();
    摆放控件();
    连接事件();
    连接接口事件();
}

void frm开票项目设置::建立控件()
{
    Combo1 = 新控件<QComboBox>("Combo1");
    Combo1->setMinimumWidth(240);
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1");
    using 行 = 开票项目行;
    // The first column has no function of its own, and the last carries the row's ID as text,
    // blank for 0. The columns from 列科目 to 列税率 are the ones that can be edited.
    开票表_.emplace(MSFlexGrid1,
                    QList<行表<行>::列>{
                        {QStringLiteral("^序  "), {}},
                        {QStringLiteral("<收费项目              "), [](const 行& x) { return x.收费项目(); }},
                        {QStringLiteral("<显示名称        "), [](const 行& x) { return x.显示名称; }},
                        {QStringLiteral("<应税科目                  "), [](const 行& x) { return x.科目; }},
                        {QStringLiteral("<税控盘对应项目编号      "), [](const 行& x) { return x.SKDH; }},
                        {QStringLiteral("<税控盘对应项目名称      "), [](const 行& x) { return x.SKXM; }},
                        {QStringLiteral("<税率（%）"), [](const 行& x) { return x.税率; }},
                        {QStringLiteral("<"), [](const 行& x) { return x.ID ? QString::number(x.ID) : QString(); }},
                    },
                    [](const 行& x) { return x.ID; });
    开票表_->设表头();
    MSFlexGrid1->表头居中();
    // The ID column is kept at zero width, so it stays in the table without being seen.
    MSFlexGrid1->setColWidth(列ID, 0);
    MSFlexGrid1->setMinimumSize(860, 360);

    // The editor and its button are children of the grid's viewport, so a cell's rectangle can be
    // used as their geometry without conversion.
    Text1 = 新控件<QLineEdit>("Text1", MSFlexGrid1->viewport());
    Text1->hide();
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("…"), MSFlexGrid1->viewport());
    Command3->hide();
    新控件组(Label2, "Label2", {QStringLiteral("应用到其他项目"), QStringLiteral("接口文件目录设置"), QStringLiteral("接口文件编号设置")});
    新控件组(Shape1, "Shape1");
    for (int i = 0; i < 3; ++i) {
        Label2[i]->setStyleSheet(QStringLiteral("QLabel:enabled { color: blue; text-decoration: underline; } QLabel:disabled { color: gray; }"));
        Label2[i]->setCursor(Qt::PointingHandCursor);
        Shape1[i]->setFrameShape(QFrame::NoFrame);
        auto* l = new QHBoxLayout(Shape1[i]);
        l->setContentsMargins(3, 2, 3, 2);
        l->addWidget(Label2[i]);
        // A QLabel has no clicked signal; the filter turns mouse events on these labels into
        // Label2_Click.
        Label2[i]->installEventFilter(this);
    }
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("保存"));
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("退出"));
    // The links and the save button need an office, so they stay disabled until 载入管理处 has
    // succeeded.
    设置链接(false);
    Command1->setEnabled(false);
}

void frm开票项目设置::建立面板()
{
    Picture1 = 浮动面板("Picture1", this);
    Image1 = 关闭图片("Image1");
    List1 = 新控件<QListWidget>("List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("应用"));
    auto* l1 = new QVBoxLayout(Picture1);
    l1->addLayout(标题行(new QLabel(QStringLiteral("应用到其他项目")), {Image1}));
    l1->addWidget(new QLabel(QStringLiteral("请选择应用到的项目")));
    l1->addWidget(List1);
    l1->addWidget(Command4, 0, Qt::AlignRight);
    Picture1->resize(320, 320);

    Picture5 = 浮动面板("Picture5", this);
    Image5 = 关闭图片("Image5");
    TreeView1 = 新控件<TreeView>("TreeView1");
    // The icon that the account nodes refer to by number when 科目列表 adds them.
    TreeView1->ImageList = {QIcon(文件夹图标(false))};
    Text6 = 新控件<QLineEdit>("Text6");
    Command11 = 新控件<QPushButton>("Command11", QStringLiteral("确定"));
    auto* l5 = new QVBoxLayout(Picture5);
    l5->addLayout(标题行(new QLabel(QStringLiteral("应税科目选择")), {Image5}));
    l5->addWidget(TreeView1);
    auto* row = new QHBoxLayout;
    row->addWidget(Text6, 1);
    row->addWidget(Command11);
    l5->addLayout(row);
    Picture5->resize(340, 360);
}

void frm开票项目设置::摆放控件()
{
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("管理处")));
    top->addWidget(Combo1);
    top->addStretch();
    for (QFrame* f : Shape1) top->addWidget(f);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(buttons);
    resize(960, 520);
}

void frm开票项目设置::连接事件()
{
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    MSFlexGrid1->Scroll = [this] { MSFlexGrid1_Scroll(); };
    接收按键(Text1, [this](int& k) { Text1_KeyPress(k); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    TreeView1->NodeClick = [this](TreeView::Node* n) { TreeView1_NodeClick(n); };
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    // Closing the account panel only hides it; the choice in Text6 is not written to the row.
    Image5->Click = [this] { Picture5->hide(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Image1->Click = [this] { Image1_Click(); };
}

// Gives the three labels the feel of buttons: a press draws the frame, a release removes it, and
// the click counts only if the mouse is still over the label. A disabled label is passed over.
bool frm开票项目设置::eventFilter(QObject* watched, QEvent* e)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != Label2[i] || !Label2[i]->isEnabled()) continue;
        if (e->type() == QEvent::MouseButtonPress) {
            Shape1[i]->setFrameShape(QFrame::Box);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            Shape1[i]->setFrameShape(QFrame::NoFrame);
            if (Label2[i]->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) Label2_Click(i);
        }
    }
    // The event is passed on in every case, so the labels keep their normal handling.
    return 对话框基类::eventFilter(watched, e);
}

void frm开票项目设置::Form_Load()
{
    try {
        确保数据库连接();
        科目列表();
        管理处列表选项 options;
        options.含授权管理处 = false;
        options.所任岗位部门 = true;
        填入管理处(Combo1, 管理处列表(options));
        // Shows the charge items before an office is chosen; 载入管理处 later adds that office's
        // settings to these same rows.
        开票表_->填充(读取开票项目());
        加宽列表();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
}

// Builds the account tree in two passes, because an account may be listed before its parent. The
// first adds every node at the top with its parent's code as tag, the second moves each one under
// its parent.
void frm开票项目设置::科目列表()
{
    TreeView1->Clear();
    for (const 财务科目项& k : 读取财务科目()) TreeView::setTag(TreeView1->Add(QString(), "$" + k.代号, k.文本(), 1), k.上级);
    // Walks a copy of the node list, so that moving nodes cannot disturb the loop.
    for (TreeView::Node* n : QList<TreeView::Node*>(TreeView1->Nodes())) {
        const QString parent = TreeView::Tag(n);
        if (parent.isEmpty()) continue;
        // An account whose parent is not in the chart stays at the top.
        if (TreeView::Node* p = TreeView1->Nodes("$" + parent)) {
            TreeView1->setParentNode(n, p);
            p->setExpanded(false);
        }
    }
}

void frm开票项目设置::加宽列表()
{
    // Starts at 1 because row 0 is the heading.
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) 加宽列(*MSFlexGrid1, r, this, 列收费项目, 列税率);
}

void frm开票项目设置::设置链接(bool on)
{
    for (QLabel* l : Label2) l->setEnabled(on);
}

// Ends an edit without writing it. The -1 marks that no cell is open, which makes Enter in Text1
// and the account panel's confirm button do nothing.
void frm开票项目设置::隐藏编辑()
{
    Text1->hide();
    Command3->hide();
    状态.编辑行 = 状态.编辑列 = -1;
}

// Panels are numbered from 1 as in their names and both ends are included: (2, 5) hides Picture2
// to Picture5 and leaves Picture1 alone.
void frm开票项目设置::关闭面板(int from, int to)
{
    图片框* panels[] = {Picture1, Picture2, Picture3, Picture4, Picture5};
    for (int i = from; i <= to; ++i) panels[i - 1]->hide();
}

void frm开票项目设置::Combo1_Click()
{
    隐藏编辑();
    关闭面板(1, 5);
    // Stored first, because loading, saving and the error messages all take the office from 状态.
    状态.管理处 = 选中管理处(Combo1);
    状态.管理处文本 = Combo1->currentText();
    载入管理处();
}

// Reads the office's settings into a copy of the rows and puts the copy in the grid only when that
// has worked, so a failed read leaves the table as it was.
void frm开票项目设置::载入管理处()
{
    try {
        QList<开票项目行> rows = 表记录();
        载入税控设置(rows, 状态.管理处);
        开票表_->填充(rows);
        加宽列表();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e) + QStringLiteral("（管理处 ") + 状态.管理处文本 + QStringLiteral("）"));
        return;
    }
    MSFlexGrid1->setEnabled(true);
    Command1->setEnabled(true);
    设置链接(true);
    List1->clear();
    for (int i = 0; i < Combo1->count(); ++i) {
        // The chosen office is left out of the targets, so its settings cannot be applied to
        // itself.
        if (i == Combo1->currentIndex()) continue;
        auto* item = new QListWidgetItem(Combo1->itemText(i), List1);
        item->setData(Qt::UserRole, Combo1->itemData(i));
    }
}

// Returns a copy, so callers can change the rows without touching the table.
QList<开票项目行> frm开票项目设置::表记录() const
{
    const auto& v = 开票表_->记录表();
    return QList<开票项目行>(v.begin(), v.end());
}

// Opens the clicked cell if it can be edited. A cell still open is closed first and its text
// dropped, since only Enter writes it.
void frm开票项目设置::MSFlexGrid1_Click()
{
    隐藏编辑();
    关闭面板(2, 5);
    if (开票表_->为空()) return;
    const int c = MSFlexGrid1->Col();
    if (c < 列科目 || c > 列税率) return;
    打开编辑(MSFlexGrid1->Row(), c);
}

// Lays the shared editor over one cell and sets it up for that column.
void frm开票项目设置::打开编辑(int r, int c)
{
    MSFlexGrid1->setRow(r);
    MSFlexGrid1->setCol(c);
    // Scrolling comes first for two reasons: it moves the cell whose rectangle is read next, and
    // its Scroll event hides the editor and resets the edit position, both of which are set
    // further down.
    MSFlexGrid1->scrollTo(MSFlexGrid1->model()->index(r, c));
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(r, c));
    Text1->setGeometry(cell);
    Text1->setText(MSFlexGrid1->TextMatrix(r, c));
    Text1->selectAll();
    // An account is picked from the tree, not typed, so its cell is read-only.
    Text1->setReadOnly(c == 列科目);
    // The box serves all the columns, so the limits of the previous one are removed before new
    // ones are set.
    Text1->setValidator(nullptr);
    if (c == 列SKDH) 数字输入校验(Text1);
    if (c == 列税率) 小数输入校验(Text1);
    Text1->show();
    Text1->raise();
    Text1->setFocus();
    状态.编辑行 = r;
    状态.编辑列 = c;
    if (c == 列科目) {
        const int w = cell.height();
        // A square as high as the cell, flush with its right edge: with the right edge at 299 and
        // a height of 24 it starts at 276 and covers 276 to 299.
        Command3->setGeometry(cell.right() - w + 1, cell.top(), w, w);
        Command3->show();
        Command3->raise();
    }
}

// The editor would stay in place while its cell moves away, so a scroll closes it and drops text
// not yet entered.
void frm开票项目设置::MSFlexGrid1_Scroll() { 隐藏编辑(); }

// Filters keys by column until Enter, which writes the text to the record and opens the next
// column. From 列科目 this leads through 列SKDH and 列SKXM to 列税率, where the editor closes.
void frm开票项目设置::Text1_KeyPress(int& KeyAscii)
{
    const int c = 状态.编辑列;
    if (KeyAscii != 13) {
        if (c == 列SKDH) KeyAscii = 数字静默过滤(KeyAscii);
        else if (c == 列税率) KeyAscii = 小数按键过滤(KeyAscii, Text1);
        return;
    }
    KeyAscii = 0;
    const int r = 状态.编辑行;
    if (r < 0) return;
    // The table now differs from what is stored, so applying it to other offices is blocked until
    // 载入管理处 runs again, as it does after a save.
    Label2[0]->setEnabled(false);
    const QString text = Text1->text();
    开票表_->修改(r, [&](开票项目行& x) {
        switch (c) {
        case 列科目: x.科目 = text; break;
        case 列SKDH: x.SKDH = text; break;
        case 列SKXM: x.SKXM = text; break;
        case 列税率: x.税率 = text; break;
        }
    });
    if (c >= 列税率) {
        隐藏编辑();
        return;
    }
    Picture5->hide();
    打开编辑(r, c + 1);
    // An empty item name is offered the charge item's own name, selected so that typing replaces
    // it. It reaches the record only with Enter.
    if (c + 1 == 列SKXM && Text1->text().isEmpty()) {
        Text1->setText(开票表_->记录(r).XM);
        Text1->selectAll();
    }
}

// Opens the account panel, or closes it if it is already open, and marks the row's present account
// in the tree.
void frm开票项目设置::Command3_Click()
{
    if (Picture5->isVisible()) {
        Picture5->hide();
        return;
    }
    const QString text = 开票表_->记录(状态.编辑行).科目;
    Text6->setText(text);
    if (!text.isEmpty()) {
        for (TreeView::Node* n : TreeView1->Nodes()) {
            // The record holds the account as the node's shown text, so it is found by comparing
            // that text; the first match is taken.
            if (n->text(0) != text) continue;
            TreeView1->setSelectedItem(n);
            TreeView1->EnsureVisible(n);
            break;
        }
    }
    Picture5->move(width() - Picture5->width() - 20, 60);
    Picture5->show();
    Picture5->raise();
}

void frm开票项目设置::TreeView1_NodeClick(TreeView::Node* Node) { Text6->setText(Node->text(0)); }

void frm开票项目设置::Command11_Click()
{
    if (状态.编辑列 != 列科目) return;
    Text1->setText(Text6->text());
    // Confirming acts as Enter in the cell, so the account is written and the next column opened
    // by the same code as for typed values. The handler takes the key by reference, hence the
    // variable.
    int enter = 13;
    Text1_KeyPress(enter);
}

void frm开票项目设置::Command1_Click()
{
    const QList<开票项目行> rows = 表记录();
    // The check gives the number of the first bad row, and 0 when all pass.
    if (const int r = 不完整行(rows)) {
        MsgBox(QStringLiteral("第") + QString::number(r) + QStringLiteral("行，数据不完整，请核对"));
        return;
    }
    if (const int r = 税率无效行(rows)) {
        MsgBox(QStringLiteral("第") + QString::number(r) + QStringLiteral("行，税率不是有效的数字，请核对"));
        return;
    }
    bool any = false;
    for (const 开票项目行& x : rows) any = any || !x.SKDH.isEmpty();
    // With no item code in any row there is nothing to save, and the handler ends without a
    // message.
    if (!any) return;
    try {
        确保数据库连接();
        保存税控设置(状态.管理处, rows);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e) + QStringLiteral("（管理处 ") + 状态.管理处文本 + QStringLiteral("）"));
        return;
    }
    隐藏编辑();
    // Loading again shows what was stored and enables the link for applying to other offices.
    载入管理处();
}

// Index 0 opens the list of offices to apply to, 1 the interface directories, 2 the export
// numbering.
void frm开票项目设置::Label2_Click(int Index)
{
    if (Index == 0) {
        关闭面板(2, 5);
        // The grid is locked while this panel is open, so the rows to be copied cannot change;
        // Image1_Click unlocks it.
        MSFlexGrid1->setEnabled(false);
        Picture1->move((width() - Picture1->width()) / 2, 60);
        Picture1->show();
        Picture1->raise();
        隐藏编辑();
        return;
    }
    关闭面板(2, 5);
    隐藏编辑();
    if (Index == 2) {
        获取编号();
        Picture4->move((width() - Picture4->width()) / 2, 60);
        Picture4->show();
        Picture4->raise();
        return;
    }
    QString refusal;
    const QString file = 接口配置文件(状态.管理处文本, &refusal);
    if (file.isEmpty()) {
        MsgBox(refusal);
        return;
    }
    QStringList values;
    try {
        values = 读取接口目录(file);
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
        return;
    }
    // A file with fewer than four directories leaves the remaining boxes empty rather than showing
    // those read earlier.
    for (int i = 0; i < 4; ++i) Text2[i]->setText(i < values.size() ? values[i] : QString());
    Picture2->move((width() - Picture2->width()) / 2, 60);
    Picture2->show();
    Picture2->raise();
}

// Copies the table's rows to each selected office after a warning that its settings will be
// replaced.
void frm开票项目设置::Command4_Click()
{
    const QList<QListWidgetItem*> chosen = List1->selectedItems();
    if (chosen.isEmpty()) {
        MsgBox(QStringLiteral("您没有选择要应用的项目，请选择项目后再应用"));
        return;
    }
    if (MsgBox(QStringLiteral("一旦应用到所选项目，将会覆盖所选项目原有设置\n是否要继续应用？"), vbYesNo) != vbYes) return;
    const QList<开票项目行> rows = 表记录();
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem* item = List1->item(i);
        if (!item->isSelected()) continue;
        try {
            复制税控设置(item->data(Qt::UserRole).toString(), rows);
        } catch (const 运行错误& e) {
            MsgBox(出现错误文本(e) + QStringLiteral("（管理处 ") + item->text() + QStringLiteral("）"));
            // Stops at the first office that fails and names it. The loop undoes nothing for
            // offices before it, and the panel stays open with the selection kept.
            return;
        }
    }
    MsgBox(QStringLiteral("应用到其他项目完成！"));
    Image1_Click();
}

// Also called when applying has finished, since closing the panel must always unlock the grid.
void frm开票项目设置::Image1_Click()
{
    Picture1->hide();
    MSFlexGrid1->setEnabled(true);
}

void frm开票项目设置::Command2_Click() { Unload(); }
