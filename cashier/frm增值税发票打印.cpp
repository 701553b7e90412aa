/*
 * Builds the VAT invoice dialog and carries an invoice from its filled grids to a receipt handed
 * back to the opener. Choosing a receipt type loads the department's books, a typed or imported
 * number is looked up in them, and the located ID, book and number are kept together in 状态.定位.
 * Finishing is accepted only while that location still matches the screen and an export has been
 * made. It then advances the office's numbering, sets 开票结果 and closes, and done passes the receipt
 * on. Any change of type, book or number drops the location, so it has to be found again.
 */
#include "cashier/frm增值税发票打印.h"

#include "common/Change.h"
#include "common/Collection.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "common/Layout.h"
#include "common/LoginState.h"
#include "common/ReceiptBooks.h"
#include "platform/Cursor.h"
#include "platform/KeyPress.h"
#include "platform/MsgBox.h"
#include "platform/Program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Resolves the name against the program's directory, so the current working directory has no
// effect on which file is used.
QString 程序文件(const char* name) { return QDir(程序目录()).filePath(QString::fromUtf8(name)); }
const char* const 版本文件 = "商品编码版本号.BBH";
const char* const 类型文件 = "ZPDYPJLX.INI";
}  // namespace

frm增值税发票打印::frm增值税发票打印()
{
    setObjectName(QStringLiteral("frm增值税发票打印"));
    setWindowTitle(QStringLiteral("增值税发票打印"));
    建立控件();
    建立面板();
    摆放控件();
    连接事件();
}

void frm增值税发票打印::建立控件()
{
    Combo1 = 新控件<QComboBox>("Combo1");
    Combo1->setMinimumWidth(220);
    // Only indexes 0 and 2 are made here; 建立面板 makes 3 to 8, and index 1 stays null.
    for (int i : {0, 2}) Label1[i] = 新控件<QLabel>(i == 0 ? "Label1(0)" : "Label1(2)");
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1");
    MSFlexGrid2 = 新控件<FlexGrid>("MSFlexGrid2");
    using 明细 = 发票明细行;
    // Each column pairs a heading with the function that draws its cell from a record. The records
    // stay the source of the data: the export reads them, not the grid's text.
    明细表_.emplace(MSFlexGrid1, QList<行表<明细>::列>{
                                     {QStringLiteral("^项目        "), [](const 明细& l) { return l.项目; }},
                                     {QStringLiteral("^规格型号                    "), [](const 明细& l) { return l.规格型号; }},
                                     {QStringLiteral("^单位"), [](const 明细& l) { return l.单位; }},
                                     {QStringLiteral("^数量"), [](const 明细& l) { return l.数量; }},
                                     {QStringLiteral("^单价        "), [](const 明细& l) { return l.不含税单价; }},
                                     {QStringLiteral("^金额      "), [](const 明细& l) { return l.不含税金额; }},
                                     {QStringLiteral("^税率"), [](const 明细& l) { return l.税率; }},
                                     {QStringLiteral("^税额    "), [](const 明细& l) { return l.税额; }},
                                     {QStringLiteral("^商品编码"), [](const 明细& l) { return l.SKDH; }}});
    明细表_->设表头();
    抬头表_.emplace(MSFlexGrid2, QList<行表<发票抬头行>::列>{
                                     {QStringLiteral("^购方        "), [](const 发票抬头行& l) { return l.名称; }},
                                     {QStringLiteral("<                                        "),
                                      [](const 发票抬头行& l) { return l.值; }}});
    抬头表_->设表头();
    Text2 = 新控件<QLineEdit>("Text2");
    Text2->setMaximumWidth(120);
    Command8 = 新控件<QPushButton>("Command8", QStringLiteral("保存"));
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("批量导出文件"));
    Command5 = 新控件<QPushButton>("Command5", QStringLiteral("手动导出文件"));
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("取消打印"));
}

void frm增值税发票打印::建立面板()
{
    // The panel floats over the dialog and is in no layout of it, so 显示面板 has to place it each
    // time it is shown.
    Picture1 = 浮动面板("Picture1", this);
    const char* names[] = {"Label1(3)", "Label1(4)", "Label1(5)", "Label1(6)", "Label1(7)", "Label1(8)"};
    // The names start at index 3, hence i - 3: Label1[3] takes names[0] and Label1[8] takes
    // names[5].
    for (int i = 3; i <= 8; ++i) Label1[i] = 新控件<QLabel>(names[i - 3]);
    Label1[3]->setWordWrap(true);
    Label1[4]->setText(QStringLiteral("票据入库单"));
    Label1[6]->setText(QStringLiteral("票据"));
    Label1[8]->setText(QStringLiteral("可能是废票处理"));
    Label1[5]->setText(QStringLiteral("请定位票据"));
    Label1[5]->setStyleSheet(QStringLiteral("color: red;"));
    Label1[7]->setText(QStringLiteral("如果未能自动定位您可以输入票据编号。"));
    Combo2 = 新控件<QComboBox>("Combo2");
    Text1 = 新控件<QLineEdit>("Text1");
    List1 = 新控件<QListWidget>("List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Command9 = 新控件<QPushButton>("Command9", QStringLiteral("核对"));
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("标志为废票"));
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("打印完成"));
    Command6 = 新控件<QPushButton>("Command6", QStringLiteral("导出成功"));
    Command7 = 新控件<QPushButton>("Command7", QStringLiteral("导出失败"));
    auto* g = new QGridLayout(Picture1);
    g->addWidget(Label1[3], 0, 0, 1, 3);
    g->addWidget(Label1[5], 1, 0, 1, 3);
    g->addWidget(Label1[4], 2, 0);
    g->addWidget(Combo2, 2, 1, 1, 2);
    g->addWidget(Label1[6], 3, 0);
    g->addWidget(Text1, 3, 1);
    g->addWidget(Command9, 3, 2);
    g->addWidget(Label1[7], 4, 0, 1, 3);
    g->addWidget(Label1[8], 5, 0, 1, 3);
    g->addWidget(List1, 6, 0, 1, 2);
    auto* side = new QVBoxLayout;
    side->addWidget(Command4);
    side->addStretch();
    g->addLayout(side, 6, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command6);
    buttons->addWidget(Command7);
    buttons->addStretch();
    buttons->addWidget(Command2);
    g->addLayout(buttons, 7, 0, 1, 3);
    Picture1->resize(420, 380);
    // Both buttons follow the search: Command2 is enabled once a receipt is located, Command4 once
    // skipped numbers are listed. Command6 and Command7 appear only after a manual export, where
    // the user reports the outcome.
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    Command6->hide();
    Command7->hide();
}

void frm增值税发票打印::摆放控件()
{
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("增票类型")));
    top->addWidget(Combo1);
    top->addSpacing(20);
    top->addWidget(Label1[0], 1);
    auto* version = new QHBoxLayout;
    version->addWidget(new QLabel(QStringLiteral("商品编码版本号")));
    version->addWidget(Text2);
    version->addWidget(Command8);
    version->addStretch();
    version->addWidget(Command1);
    version->addWidget(Command5);
    version->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MSFlexGrid2);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(Label1[2]);
    layout->addLayout(version);
    // Room for six rows, the heading and the five buyer fields, plus the frame on both sides and
    // two spare pixels.
    MSFlexGrid2->setFixedHeight(MSFlexGrid2->verticalHeader()->defaultSectionSize() * 6 + 2 * MSFlexGrid2->frameWidth() + 2);
    MSFlexGrid1->setMinimumHeight(150);
    resize(820, 560);
}

void frm增值税发票打印::连接事件()
{
    // activated comes only from a choice by the user, not from setCurrentIndex, so code that
    // selects an item itself also calls the handler itself.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    接收按键(Text1, [this](int& k) { Text1_KeyPress(k); });
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A located receipt belongs to one exact number. Editing the text away from it drops the
        // location and disables Command2 until the new number has been looked up.
        if (状态.定位.ID && text != 状态.定位.号码) 取消定位();
    });
    QPushButton* buttons[] = {Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8, Command9};
    void (frm增值税发票打印::*handlers[])() = {&frm增值税发票打印::Command1_Click, &frm增值税发票打印::Command2_Click,
                                          &frm增值税发票打印::Command3_Click, &frm增值税发票打印::Command4_Click,
                                          &frm增值税发票打印::Command5_Click, &frm增值税发票打印::Command6_Click,
                                          &frm增值税发票打印::Command7_Click, &frm增值税发票打印::Command8_Click,
                                          &frm增值税发票打印::Command9_Click};
    // Buttons and handlers are paired by position, so an entry added to or moved in one array
    // needs the same change in the other, and the count of 9 must follow.
    for (int i = 0; i < 9; ++i) connect(buttons[i], &QPushButton::clicked, this, [this, h = handlers[i]] { (this->*h)(); });
}

// Fills the dialog for one invoice. It is to run after Form_Load, which sets the buyer block back
// to empty values.
void frm增值税发票打印::填写(const QList<发票明细行>& lines, const QStringList& buyer, const QString& 管理处, const QString& 管理处文本,
                            调用模式 mode)
{
    明细表_->填充(lines);
    const QString names[] = {QStringLiteral("名称"), QStringLiteral("纳税人税别号"), QStringLiteral("地址、电话"),
                             QStringLiteral("开户行及账号"), QStringLiteral("备注")};
    QList<发票抬头行> rows;
    // The buyer list is read by position, and value(i) gives an empty string past its end, so a
    // short list leaves the last fields blank.
    for (int i = 0; i < 5; ++i) rows.append({names[i], buyer.value(i)});
    抬头表_->填充(rows);
    for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2})
        for (int r = 0; r < g->Rows(); ++r) 加宽列(*g, r, this);
    状态.管理处 = 管理处;
    状态.管理处文本 = 管理处文本;
    状态.模式 = mode;
    // Clears a receipt left from an earlier invoice, which done would otherwise hand back for this
    // one.
    开票结果.reset();
}

void frm增值税发票打印::Form_Load()
{
    MSFlexGrid1->表头居中();
    MSFlexGrid2->表头居中();
    // Hides the commodity code column. The code stays in the records, where 导出检查 refuses a line
    // without one.
    MSFlexGrid1->setColWidth(8, 0);
    // Shows the five field names with blank values until 填写 supplies the buyer.
    抬头表_->填充({{QStringLiteral("名称"), {}}, {QStringLiteral("纳税人税别号"), {}}, {QStringLiteral("地址、电话"), {}},
                   {QStringLiteral("开户行及账号"), {}}, {QStringLiteral("备注"), {}}});
    票据类型列表();
    try {
        if (const auto version = 读取首值(程序文件(版本文件))) Text2->setText(*version);
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
    }
}

// Both accept and reject end here, so this is the one place where the receipt is handed back. It
// goes out before the base class closes the dialog, and only if Command2_Click has set one and no
// wait is running.
void frm增值税发票打印::done(int r)
{
    if (!等待中(this) && 开票结果 && 回传处理) 回传处理(*开票结果);
    对话框基类::done(r);
}

// ---- receipt types and books ----

void frm增值税发票打印::票据类型列表()
{
    {
        const QSignalBlocker block(Combo1);
        Combo1->clear();
        try {
            for (const 票据类型项& t : 读取不定额票据类型()) Combo1->addItem(t.项文本(), t.代号);
        } catch (const 运行错误& e) {
            MsgBox(号描述文本(e), vbInformation, QStringLiteral("velmora"));
        }
        // Adding the first item to an empty combo box selects it; -1 undoes that, so no type
        // counts as chosen until it is remembered or picked.
        Combo1->setCurrentIndex(-1);
    }
    std::optional<QString> remembered;
    try {
        remembered = 读取记住的票据类型();
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
    }
    if (!remembered) return;
    // Stored before Combo1_Click runs, so that the handler sees the remembered type as unchanged
    // and does not ask whether to save it.
    状态.记住类型 = *remembered;
    const int i = Combo1->findText(*remembered);
    // The remembered type may no longer be in the list; then nothing is selected and no books are
    // loaded.
    if (i < 0) return;
    Combo1->setCurrentIndex(i);
    Combo1_Click();
}

// Offers to remember a type that differs from the remembered one, then loads its books whatever
// the answer was.
void frm增值税发票打印::Combo1_Click()
{
    const QString item = Combo1->currentText();
    if (Combo1->currentIndex() >= 0 && item != 状态.记住类型) {
        const QString question = QStringLiteral("您选择了") + item +
                                 QStringLiteral("这个票据类型，为增票的票据类型，是否要保存这个选择？\r\n"
                                                "(保存这个选择后，以后每次进入这个窗体时就不必选择了)\r\n\r\n"
                                                "[是] 保存     [否] 不保存");
        if (MsgBox(question, vbYesNo) == vbYes) {
            try {
                写入GBK文件(程序文件(类型文件), item + QStringLiteral("\r\n"));
                // Updated only after the file is written. After a failed write or a "no", choosing
                // the type again asks again.
                状态.记住类型 = item;
            } catch (const 运行错误& e) {
                MsgBox(e.描述);
            }
        }
    }
    票据簿列表();
}

void frm增值税发票打印::票据簿列表()
{
    const QSignalBlocker block(Combo2);
    Combo2->clear();
    List1->clear();
    Command4->setEnabled(false);
    // The location is dropped before the early return as well, since it belonged to the list just
    // cleared.
    取消定位();
    if (Combo1->currentIndex() < 0) return;
    try {
        for (const 票据簿记录& b : 可用票据簿(登录信息.职能部门编号, {票据簿筛选::类型代号, Combo1->currentData().toString()}))
            Combo2->addItem(b.入库单编号, b.入库单编号);
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, QStringLiteral("velmora"));
    }
    // Leaves no book selected: the user picks one, or 票据定位 finds it from the number.
    Combo2->setCurrentIndex(-1);
}

// Clears the location and disables Command2 together, so the button is not left enabled for a
// receipt that is no longer located.
void frm增值税发票打印::取消定位()
{
    状态.定位 = {};
    Command2->setEnabled(false);
}

// ---- locating ----

void frm增值税发票打印::Text1_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    // Enter is used up here as the search command; other keys pass unchanged.
    KeyAscii = 0;
    票据定位();
}

void frm增值税发票打印::Command9_Click() { 票据定位(); }

// Looks for the number in Text1 among the books listed in Combo2. On success the list is narrowed
// to the books that hold it and the first is opened; if no book has it, the list is loaded afresh,
// since an earlier search may have narrowed it.
void frm增值税发票打印::票据定位()
{
    if (Combo2->count() == 0) {
        MsgBox(QStringLiteral("没有领用过 ") + Combo1->currentText() + QStringLiteral(" 票据"));
        return;
    }
    if (!确保数据库连接()) return;
    QStringList books;
    for (int i = 0; i < Combo2->count(); ++i) books << Combo2->itemData(i).toString();
    QStringList found;
    try {
        found = 空白票据所在簿(Text1->text(), books);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    if (found.isEmpty()) {
        MsgBox(QStringLiteral("票据定位失败，请核对票据的编号是否正确"));
        票据簿列表();
        return;
    }
    {
        const QSignalBlocker block(Combo2);
        Combo2->clear();
        for (const QString& b : found) Combo2->addItem(b, b);
        Combo2->setCurrentIndex(0);
    }
    // Selecting the item in code does not emit activated, so the handler is called directly to
    // list the book's numbers.
    Combo2_Click();
}

void frm增值税发票打印::Combo2_Click() { 跳号票据列表(); }

// Reads the free numbers of the selected book up to the one in Text1 and splits them: the number
// itself becomes the located receipt, the ones before it are offered for voiding.
void frm增值税发票打印::跳号票据列表()
{
    const 沙漏指针 wait;
    List1->clear();
    Command4->setEnabled(false);
    // Dropped before the read, so a failed read leaves nothing located and Command2 disabled.
    取消定位();
    const QString book = Combo2->currentData().toString();
    const QString number = Text1->text();
    QList<跳号票据> free;
    try {
        free = 读取跳号票据(book, number);
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
        return;
    }
    // Relies on the wanted number coming last. With 105 typed and 102, 103, 105 read, 105 is
    // located and 102 and 103 are listed. If the last one is 103, nothing is located and both are
    // listed. The comparison is of text, so leading zeros count.
    if (!free.isEmpty() && free.last().票据编号 == number) {
        状态.定位 = {free.last().ID, book, number};
        free.removeLast();
    }
    for (const 跳号票据& t : free) {
        auto* item = new QListWidgetItem(t.票据编号, List1);
        item->setData(Qt::UserRole, t.ID);
    }
    Command2->setEnabled(状态.定位.ID != 0);
    if (List1->count() > 0) {
        Command4->setEnabled(true);
        MsgBox(QStringLiteral("请核对票据入库单编号"));
    }
}

void frm增值税发票打印::Command4_Click()
{
    QList<qint64> ids;
    // The row IDs stored with the items identify the receipts, not the numbers shown.
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) ids << List1->item(i)->data(Qt::UserRole).toLongLong();
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("您没有选择任何要标志为作废的票据"));
        return;
    }
    try {
        作废空白票据(ids, 登录信息.工号);
    } catch (const 记录已变&) {
        // Another user has taken one of the numbers, so the list is read again before the message
        // and shows what is still free.
        跳号票据列表();
        MsgBox(QStringLiteral("所选票据中有已被其他用户开具或作废的票据，未作废任何票据，请核对后重新选择"));
        return;
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    跳号票据列表();
    MsgBox(QStringLiteral("作废处理完成"));
}

// ---- finishing ----

void frm增值税发票打印::Command2_Click()
{
    // Checks the location against the screen once more, so that the receipt recorded is the one in
    // view, and requires an export from this dialog.
    if (Combo2->currentIndex() < 0 || !状态.定位.ID || 状态.定位.簿 != Combo2->currentData().toString() ||
        状态.定位.号码 != Text1->text() || !状态.已导出) {
        MsgBox(QStringLiteral("请定位票据"));
        return;
    }
    // The invoice is printed: one that cannot be recorded is to be voided.
    const auto refuse = [this](const QString& why) { MsgBox(已打印未记录(why, 状态.定位.簿, 状态.定位.号码)); };
    try {
        if (!确保数据库连接()) {
            refuse(QStringLiteral("本次开票未记录"));
            return;
        }
        // Moves the office's start number on from the one this invoice used. A false result means
        // that number is already taken; the dialog then stays open and hands back no receipt.
        if (!推进起始编号(状态.管理处, 状态.起始编号)) {
            refuse(QStringLiteral("单据号") + 状态.Djh + QStringLiteral("已被其他用户使用，本次开票未记录，请核对该发票后重新导出"));
            return;
        }
    } catch (const 运行错误& e) {
        refuse(出现错误文本(e));
        return;
    }
    // Only the cashier's collection gets a receipt back. In the other mode the dialog is accepted
    // with 开票结果 empty, and done calls nothing.
    if (状态.模式 == 调用模式::前台收款) 开票结果 = 回传票据{Combo2->currentText(), Text1->text(), 状态.定位.ID};
    accept();
}

void frm增值税发票打印::Command3_Click()
{
    // Cancelling must not hand over a receipt, so the result is cleared before done runs.
    开票结果.reset();
    reject();
}

void frm增值税发票打印::Command6_Click() { MsgBox(QStringLiteral("请输入票据编号，输入完成后请按回车键")); }

// After a failed manual export the user may try again, which hides the panel and enables the
// export buttons; otherwise the dialog is cancelled.
void frm增值税发票打印::Command7_Click()
{
    if (MsgBox(QStringLiteral("是否继续尝试打印？"), vbYesNo) != vbYes) {
        Command3_Click();
        return;
    }
    Picture1->hide();
    导出按钮(true);
}

void frm增值税发票打印::Command8_Click()
{
    if (Text2->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("请输入商品编码版本号"));
        return;
    }
    try {
        // Blanks are trimmed only for the test above; the text is saved as typed, and Form_Load
        // reads it back the next time.
        写入GBK文件(程序文件(版本文件), Text2->text() + QStringLiteral("\r\n"));
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
    }
}
