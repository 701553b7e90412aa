/*
 * Edits the temporary-parking tariff of one garage: an office fills the garage list, a garage
 * loads its stored tariff, and saving writes it and loads it again. The periods are edited in
 * place, with Text4 laid over one grid cell and 编辑行_ and 编辑列_ telling which cell its text belongs
 * to. 提交编辑 copies that text into the row, so the grid click and the buttons that add, remove or
 * save periods call it before they touch the rows. 已载入ID_ is the ID of the stored tariff, or 0
 * when the garage has none, and decides between UPDATE and INSERT. A row whose 序号 is 0 is blank
 * and is not saved.
 */
#include "facility/Frm临停计费标准设置.h"

#include "common/Connection.h"
#include "common/Db.h"
#include "common/GarageList.h"
#include "common/KeyFilter.h"
#include "common/Layout.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "facility/AmountBox.h"
#include "platform/KeyPress.h"
#include "platform/Color.h"
#include "platform/ControlArray.h"
#include "platform/MsgBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The number a field starts with (an empty field is 0); none when the text starts with no
// number, the number is negative or too large for an amount.
std::optional<金额> 字段数值(const QLineEdit* field)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty()) return 金额{};
    const QChar first = text[0];
    // Lets through text that starts like 5, .5, +5 or +.5. A start like -3, abc or a lone point
    // gives no value, so a negative number never reaches 开头数值.
    const bool starts = first.isDigit() || (text.size() > 1 && (first == '.' || first == '+') && text[1].isDigit()) ||
                        (first == '+' && text.size() > 2 && text[1] == '.' && text[2].isDigit());
    if (!starts) return std::nullopt;
    return 金额::开头数值(text);
}

// A period's number cell: a whole non-negative number, nothing else.
bool 是非负数(const QString& cell)
{
    const auto v = 金额::解析(cell.trimmed());
    return v && !(*v < 金额{});
}
}  // namespace

Frm临停计费标准设置::Frm临停计费标准设置()
{
    setWindowTitle(QStringLiteral("临停计费标准设置"));
    建立控件();
    摆放控件();
    连接事件();
}

void Frm临停计费标准设置::建立控件()
{
    新控件组(Combo2, "Combo2");
    Text1 = 新控件<QLineEdit>("Text1", QStringLiteral("0"));
    Text5 = 新控件<QLineEdit>("Text5");
    Command5 = 新控件<QPushButton>("Command5");
    // The tree and the cell editor Text4 get the window as parent because no layout holds them.
    // They float over the other controls and are placed by 摆放收费项目树 and 摆放编辑器.
    TreeView1 = 新控件<TreeView>("TreeView1", this);
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1");
    Text4 = 新控件<QLineEdit>("Text4", this);
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("添加时段"));
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("删除时段"));
    Check1 = 新控件<QCheckBox>("Check1", QStringLiteral("过零点重新计费"));
    Text2 = 新控件<QLineEdit>("Text2", QStringLiteral("0"));
    Text3 = 新控件<QLineEdit>("Text3", QStringLiteral("0"));
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("保存"));
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("退出"));

    for (QLineEdit* t : {Text1, Text2, Text3}) t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Command5->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    TreeView1->hide();
    时段表_.emplace(MSFlexGrid1,
                    QList<行表<时段行>::列>{
                        {QStringLiteral("序  "), [](const 时段行& p) { return p.序号 ? QString::number(p.序号) : QString(); }},
                        {QStringLiteral(">时长(分)  "), [](const 时段行& p) { return p.时长; }},
                        {QStringLiteral(">标准(元)     "), [](const 时段行& p) { return p.标准; }},
                        {QStringLiteral("<说明") + QString(82, QLatin1Char(' ')), [](const 时段行& p) { return p.说明; }},
                    });
    时段表_->设表头();
    MSFlexGrid1->setFixedCols(1);  // 序 numbers the rows and is not edited
    // A blank row stands ready for typing from the start; it has 序号 0 until something is entered.
    时段表_->添加({});
    Text4->setFrame(false);
    QPalette light = Text4->palette();
    light.setColor(QPalette::Base, QColor(255, 255, 225));
    Text4->setPalette(light);
    // The validator is made once and kept, then taken off the field. 打开编辑器 puts it back for the
    // two number columns only, since the description takes free text.
    数值校验_ = 数值输入校验(Text4);
    Text4->setValidator(nullptr);
    Text4->hide();
    Command2->setEnabled(false);
}

void Frm临停计费标准设置::摆放控件()
{
    auto* lists = new QHBoxLayout;
    lists->addWidget(标签(QStringLiteral("管理项目"), Combo2[0]));
    lists->addWidget(Combo2[0], 1);
    lists->addWidget(标签(QStringLiteral("车库名"), Combo2[1]));
    lists->addWidget(Combo2[1], 1);
    auto* fee = new QHBoxLayout;
    fee->setSpacing(0);
    fee->addWidget(Text5, 1);
    fee->addWidget(Command5);
    auto* top = new QGridLayout;
    top->addWidget(标签(QStringLiteral("免费时间"), Text1), 0, 0);
    top->addWidget(Text1, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("分钟")), 0, 2);
    top->addWidget(标签(QStringLiteral("对应收费项目"), Text5), 0, 3);
    top->addLayout(fee, 0, 4);
    top->setColumnStretch(4, 1);
    auto* gridHead = new QHBoxLayout;
    gridHead->addWidget(标签(QStringLiteral("时段收费标准"), MSFlexGrid1));
    gridHead->addStretch();
    gridHead->addWidget(Command1);
    gridHead->addWidget(Command2);
    auto* rules = new QGridLayout;
    rules->addWidget(Check1, 0, 0, 1, 3);
    rules->addWidget(标签(QStringLiteral("忽略零点时长"), Text2), 1, 0);
    rules->addWidget(Text2, 1, 1);
    rules->addWidget(new QLabel(QStringLiteral("分钟")), 1, 2);
    rules->addWidget(标签(QStringLiteral("封顶金额"), Text3), 2, 0);
    rules->addWidget(Text3, 2, 1);
    rules->addWidget(new QLabel(QStringLiteral("元")), 2, 2);
    auto* noCap = new QLabel(QStringLiteral("0元表示没有封顶金额"));
    设前景色(noCap, Qt::red);
    rules->addWidget(noCap, 2, 3);
    rules->setColumnStretch(3, 1);
    auto* notes = new QGroupBox(QStringLiteral("说明"));
    auto* noteLines = new QVBoxLayout(notes);
    for (const QString& line : {QStringLiteral("1、过零点重新计费是指停车时间跨过零时，停车费将重新开"),
                                QStringLiteral("始计费。如到零时停车费15元，零点后10元，则收25元。"),
                                QStringLiteral("如未设该选项，将按实际停车时间计算停车费。"),
                                QStringLiteral("2、忽略零点时长是指虽然停车时间跨过零时，但总停车时间"),
                                QStringLiteral("少于设置时间，不重新计费，仍按实计费。")})
        noteLines->addWidget(new QLabel(line));
    auto* lower = new QHBoxLayout;
    lower->addLayout(rules, 1);
    lower->addWidget(notes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(top);
    layout->addLayout(gridHead);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(lower);
    layout->addLayout(buttons);
    // Text4 and TreeView1 are left out of the tab order, as they are shown only for a while.
    设置切换顺序({Combo2[0], Combo2[1], Text1, Text5, Command5, MSFlexGrid1, Command1, Command2,
                        Check1, Text2, Text3, Command3, Command4});
    resize(720, 540);
}

void Frm临停计费标准设置::连接事件()
{
    for (int i = 0; i < 2; ++i) connect(Combo2[i], &QComboBox::activated, this, [this, i] { Combo2_Click(i); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    接收按键(Text4, [this](int& k) { Text4_KeyPress(k); });
    // textEdited comes only from edits by the user, not from setText. Opening the editor or
    // putting old text back therefore does not run Text4_Change again.
    connect(Text4, &QLineEdit::textEdited, this, [this] { Text4_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    TreeView1->NodeClick = [this](TreeView::Node* n) { TreeView1_NodeClick(n); };
}

void Frm临停计费标准设置::Form_Load()
{
    窗体居中(this);
    try {
        填入管理处(Combo2[0], 管理处列表());
        收费项目设置刷新();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void Frm临停计费标准设置::收费项目设置刷新()
{
    // Read before anything is cleared, so a failed read leaves the old tree and map whole.
    const QList<分类收费项目> items = 在用收费项目();
    收费项目_.clear();
    TreeView1->Clear();
    // Items without a category share one node "未分类".
    for (const 分类收费项目& i : items) {
        // The prefixes L and X keep the keys of categories and items apart: category 01 becomes
        // L01 and item 01 becomes X01.
        const QString parent = QStringLiteral("L") + i.收费类别;
        if (!TreeView1->Nodes(parent))
            TreeView1->Add(QString(), parent, i.收费类别.isEmpty() ? QStringLiteral("未分类") : i.收费类别)->setExpanded(true);
        // Only item nodes get data. TreeView1_NodeClick tells an item from a category by this.
        TreeView::setData(TreeView1->Add(parent, QStringLiteral("X") + i.项目.代号, i.项目.显示文本()), i.项目.代号);
        // The map turns a code into its display text, both for a click in the tree and for the
        // code of a stored tariff.
        收费项目_.insert(i.项目.代号, i.项目);
    }
}

// Index 0 is the office box and 1 the garage box. A new office empties the garage list and locks
// editing first, so nothing of the former garage can be saved if the steps after it fail.
void Frm临停计费标准设置::Combo2_Click(int Index)
{
    try {
        if (Index == 0) {
            Combo2[1]->clear();
            停用编辑();
        }
        if (!确保数据库连接()) {  // it has shown why
            停用编辑();
            return;
        }
        if (Index == 1) {
            载入所选车库();
            return;
        }
        if (Combo2[0]->currentIndex() < 0) return;
        for (const 车库项& g : 管理处车库(选中管理处(Combo2[0])))
            Combo2[1]->addItem(QStringLiteral("[") + g.车库编号 + QStringLiteral("] ") + g.车库名, g.ID);
        // A combo box selects its first item by itself when it is filled. This undoes that, so no
        // garage looks chosen while its tariff has not been loaded.
        Combo2[1]->setCurrentIndex(-1);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

// Drops the periods and the loaded ID and locks the buttons that change or save them. Only 载入所选车库
// turns adding and saving on again.
void Frm临停计费标准设置::停用编辑()
{
    时段表_->清空();
    已载入ID_ = 0;
    for (QPushButton* b : {Command1, Command2, Command3}) b->setEnabled(false);
    TreeView1->hide();
    Text4->hide();
}

void Frm临停计费标准设置::载入所选车库()
{
    try {
        读取设置();
        // Reached only when the read did not throw, so saving is possible only on top of a
        // complete load.
        Command1->setEnabled(true);
        Command3->setEnabled(true);
    } catch (const 运行错误& e) {
        // What is shown belongs to no loaded row: nothing may be saved from it.
        停用编辑();
        MsgBox(出现错误文本(e), vbInformation);
    }
}

// Fills the window from the stored tariff of the chosen garage. A garage without one gets a blank
// period list with the editor open on its first cell, and 已载入ID_ becomes 0 so that saving inserts.
void Frm临停计费标准设置::读取设置()
{
    Command2->setEnabled(false);
    Text4->hide();
    if (Combo2[1]->currentIndex() < 0) return;
    const auto tariff = 读取临停计费标准(Combo2[1]->currentData().toLongLong());
    if (!tariff) {
        空时段列表();
        MSFlexGrid1->setCurrentCell(1, 时长列);
        打开编辑器();
        return;
    }
    // Stored numbers as the fields show them: no trailing zeros, NULL as 0.
    Text1->setText(tariff->免费时间.常规文本());
    Text2->setText(tariff->计零点时间.常规文本());
    Text3->setText(tariff->上限额.常规文本());
    Check1->setChecked(tariff->零点计费);
    时段表_->填充(tariff->时段);
    已载入ID_ = tariff->ID;
    // Runs before the blank row is added, so only rows with stored periods are used to widen the
    // columns.
    for (int r = MSFlexGrid1->FixedRows(); r < MSFlexGrid1->Rows(); ++r) 加宽列(*MSFlexGrid1, r, this, 时长列, 说明列);
    时段表_->添加({});
    Text5->clear();
    if (tariff->收费项目) {
        const auto item = 收费项目_.constFind(*tariff->收费项目);
        // A stored code that is not among the loaded fee items leaves the field empty, and the
        // user has to choose an item before saving.
        if (item != 收费项目_.cend()) Text5->setText(item->显示文本());
    }
}

// Also sets 已载入ID_ to 0. A caller that only wants the rows gone, as Command2_Click does, has to
// keep the ID and put it back.
void Frm临停计费标准设置::空时段列表()
{
    时段表_->清空();
    时段表_->添加({});
    已载入ID_ = 0;
}

// Returns a reference into the record, so the same function serves for reading a cell and for
// assigning to it. Any column other than the two number columns counts as 说明, so callers check the
// range first.
QString& Frm临停计费标准设置::格文本(时段行& p, int c)
{
    switch (c) {
    case 时长列: return p.时长;
    case 标准列: return p.标准;
    default: return p.说明;
    }
}

// Turns a blank row into a period by giving it its grid row as number. A row that already has a
// number keeps it.
void Frm临停计费标准设置::编号(时段行& p, int r)
{
    if (p.序号 == 0) p.序号 = r;
}

// ---- the cell editor ----

void Frm临停计费标准设置::MSFlexGrid1_Click()
{
    try {
        // Must come before the editor opens on the new cell, because opening replaces its text and
        // the remembered row and column.
        提交编辑();
        if (时段表_->为空()) MSFlexGrid1->setRow(时段表_->添加({}));
        打开编辑器();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

// Writes the open editor's text to the cell it was opened on, which need not be the grid's current
// cell any more. A hidden editor holds nothing to write.
void Frm临停计费标准设置::提交编辑()
{
    if (Text4->isHidden()) return;
    const int r = 编辑行_, c = 编辑列_;
    if (!时段表_->是数据行(r) || c < 时长列 || c > 说明列) return;
    const QString text = Text4->text();
    时段表_->修改(r, [&](时段行& p) {
        格文本(p, c) = text;
        // Empty text gives no number, so clicking through the cells of the blank row does not make
        // it a period.
        if (!text.isEmpty()) 编号(p, r);
    });
}

void Frm临停计费标准设置::打开编辑器()
{
    const int r = MSFlexGrid1->Row(), c = MSFlexGrid1->Col();
    if (!时段表_->是数据行(r) || c < 时长列 || c > 说明列) return;
    编辑行_ = r;
    编辑列_ = c;
    Text4->setValidator(c == 时长列 || c == 标准列 ? 数值校验_ : nullptr);
    时段行 period = 时段表_->记录(r);
    Text4->setText(格文本(period, c));
    // Remembers the last accepted text, to which Text4_Change returns when it rejects an edit.
    编辑器原文_ = Text4->text();
    摆放编辑器();
    Text4->show();
    Text4->raise();
    Text4->setFocus();
    Command2->setEnabled(true);
}

void Frm临停计费标准设置::摆放编辑器()
{
    // Scrolling comes first, because the cell's rectangle depends on the scroll position.
    MSFlexGrid1->scrollTo(MSFlexGrid1->model()->index(编辑行_, 编辑列_));
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(编辑行_, 编辑列_));
    // The rectangle is relative to the grid's viewport while Text4 is a child of the window, so
    // its corner has to be converted.
    Text4->setGeometry(QRect(MSFlexGrid1->viewport()->mapTo(this, cell.topLeft()), cell.size()));
}

void Frm临停计费标准设置::Text4_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) {
        if (编辑列_ == 时长列 || 编辑列_ == 标准列) KeyAscii = 数值按键过滤(KeyAscii, Text4);
        return;
    }
    KeyAscii = 0;
    try {
        const int r = 编辑行_, c = 编辑列_;
        const QString text = Text4->text();
        // Enter makes the blank row a period row, even with nothing typed.
        时段表_->修改(r, [&](时段行& p) {
            格文本(p, c) = text;
            编号(p, r);
        });
        // Enter goes from 时长 to 标准 to 说明 and stays there. The cell was stored just above, so the
        // editor can be opened on the next one without 提交编辑.
        if (c == 时长列 || c == 标准列) {
            MSFlexGrid1->setCurrentCell(r, c + 1);
            打开编辑器();
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void Frm临停计费标准设置::Text4_Change()
{
    const QString text = Text4->text();
    // The separators are refused because all periods are stored together as one text. The two
    // number columns need no such test.
    if (编辑列_ != 说明列 || !含时段分隔符(text)) {
        编辑器原文_ = text;
        return;
    }
    // Typed, pasted or dropped: the text goes back to what it was before this change.
    const qsizetype cursor = Text4->cursorPosition() - (text.size() - 编辑器原文_.size());
    Text4->setText(编辑器原文_);
    // setText moves the cursor to the end, so its place is worked out beforehand. If a bar is
    // typed after the first of two characters, the cursor is at 2 and the text has grown by 1,
    // which gives 1 again.
    Text4->setCursorPosition(int(std::clamp<qsizetype>(cursor, 0, 编辑器原文_.size())));
    MsgBox(QStringLiteral("说明中不能含有“|”或“{}”"));
    Text4->setFocus();
}

void Frm临停计费标准设置::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    // No layout moves the floating controls, so an open editor or tree is placed again after each
    // change of size.
    if (!Text4->isHidden()) 摆放编辑器();
    if (!TreeView1->isHidden()) 摆放收费项目树();
}

// ---- periods ----

void Frm临停计费标准设置::Command1_Click()
{
    try {
        提交编辑();
        // Adds a row only when the last one is already a period, so repeated clicks do not pile up
        // blank rows.
        if (时段表_->为空() || 时段表_->记录表().back().序号 != 0) 时段表_->添加({});
        MSFlexGrid1->setCurrentCell(MSFlexGrid1->Rows() - 1, 时长列);
        打开编辑器();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void Frm临停计费标准设置::Command2_Click()
{
    const int r = MSFlexGrid1->Row();
    if (!时段表_->是数据行(r)) return;
    if (MsgBox(QStringLiteral("确认要删除第") + QString::number(r) + QStringLiteral("行时段收费标准设置？"), vbYesNo) != vbYes)
        return;
    try {
        提交编辑();  // to another row than the one removed
        Command2->setEnabled(false);
        Text4->hide();
        if (时段表_->行数() <= 1) {
            // The stored tariff still exists when its last period is removed here. Its ID is kept
            // across 空时段列表, or the next save would insert a second tariff for the garage.
            const qint64 id = 已载入ID_;
            空时段列表();
            已载入ID_ = id;
            return;
        }
        时段表_->删除(r);
        // The rows below have moved up by one and take their new row as number: with row 2 of
        // three deleted, the former 3 becomes 2. The blank row keeps 0.
        for (int i = r; i < MSFlexGrid1->Rows(); ++i)
            时段表_->修改(i, [i](时段行& p) {
                if (p.序号 != 0) p.序号 = i;
            });
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

// ---- save ----

void Frm临停计费标准设置::Command3_Click()
{
    try {
        // Without this, text still standing in the open editor would be missing from what is
        // saved.
        提交编辑();
        保存();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

// Checks everything before writing and stops at the first fault with a message. Nothing in the
// database changes until the last check has passed.
void Frm临停计费标准设置::保存()
{
    const auto refuse = [](const QString& text) { MsgBox(text); };
    if (Combo2[1]->currentIndex() < 0) return refuse(QStringLiteral("请选择车库"));
    const QString item = 收费项目代号(Text5->text());
    if (item.isEmpty()) return refuse(QStringLiteral("请选择对应收费项目"));
    if (时段表_->为空()) return refuse(QStringLiteral("请设置时段收费标准"));
    QList<时段行> periods;
    for (int i = 0; i < 时段表_->行数(); ++i) {
        const 时段行& p = 时段表_->记录表()[std::size_t(i)];
        if (p.序号 == 0) continue;  // the blank row
        const int r = 时段表_->行号(i);
        if (p.时长.isEmpty() || p.标准.isEmpty())
            return refuse(QStringLiteral("第") + QString::number(r) + QStringLiteral("行的时段收费标准设置数据不完整，请核对！"));
        for (const auto& [text, column] : {std::pair{p.时长, "时长(分)"}, std::pair{p.标准, "标准(元)"}}) {
            const QString where = QStringLiteral("第%1行的%2").arg(r).arg(QString::fromUtf8(column));
            // Tested before the number check, so an amount that is too large is reported as out of
            // range and not as something that is no number.
            if (金额超出范围(text)) return refuse(超出范围文本(where));
            if (!是非负数(text)) return refuse(where + QStringLiteral("必须是不小于0的数字"));
        }
        periods << p;
    }
    参数表 numbers;
    // The order fixes the positions used below: numbers[0] is the free time, [1] the midnight
    // allowance and [2] the cap. An empty field counts as 0, which for the cap means there is
    // none.
    for (const auto& [field, name] : {std::pair{Text1, "免费时间"}, std::pair{Text2, "忽略零点时长"}, std::pair{Text3, "封顶金额"}}) {
        const auto v = 字段数值(field);
        if (!v) {
            refuse(金额超出范围(field->text()) ? 超出范围文本(QString::fromUtf8(name))
                                               : QString::fromUtf8(name) + QStringLiteral("必须是不小于0的数字"));
            field->setFocus();
            return;
        }
        numbers << v->参数();
    }
    // Both statements name these six columns in this order; the UPDATE adds the ID behind them and
    // the INSERT puts the garage's ID in front.
    const 参数表 values = {numbers[0], Check1->isChecked() ? 1 : 0, numbers[1], numbers[2], 时段计费文本(periods), item};
    if (已载入ID_ != 0) {
        if (执行(QStringLiteral("UPDATE [车库临停计费标准] SET [免费时间] = ?, [零点计费] = ?, [计零点时间] = ?, "
                                "[上限额] = ?, [时段计费标准] = ?, [收费项目] = ? WHERE [ID] = ?"),
                 values + 参数表{已载入ID_}) == 0)
            return 提示记录已变();
    } else {
        执行(QStringLiteral("INSERT INTO [车库临停计费标准] ([车库ID], [免费时间], [零点计费], [计零点时间], [上限额], "
                            "[时段计费标准], [收费项目]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             参数表{Combo2[1]->currentData().toLongLong()} + values);
    }
    // Loading again brings the ID of a newly inserted tariff into 已载入ID_. Without it the next save
    // would insert once more.
    载入所选车库();
}

// ---- fee-item picker ----

void Frm临停计费标准设置::Command5_Click()
{
    if (!TreeView1->isHidden()) {
        TreeView1->hide();
        return;
    }
    摆放收费项目树();
    TreeView1->show();
    TreeView1->raise();
}

void Frm临停计费标准设置::摆放收费项目树()
{
    // Below the fee-item field and its button, down to the window's bottom at most.
    const QPoint under = Text5->mapTo(this, QPoint(0, Text5->height()));
    // From the left edge of the field to the right edge of the button, so the tree spans both.
    const int width = Command5->mapTo(this, QPoint(Command5->width(), 0)).x() - under.x();
    // At most 240 pixels high: in a window of 540 a top at 80 gives 240, and a top at 400 gives
    // 140. In a very low window the height stops at 0 instead of going negative.
    TreeView1->setGeometry(under.x(), under.y(), width, std::max(0, std::min(240, height() - under.y())));
}

void Frm临停计费标准设置::TreeView1_NodeClick(TreeView::Node* Node)
{
    const QVariant code = TreeView::Data(Node);
    if (!code.isValid()) return;  // a category
    Text5->setText(收费项目_.value(code.toString()).显示文本());
    TreeView1->hide();
}

void Frm临停计费标准设置::Command4_Click() { Unload(); }
