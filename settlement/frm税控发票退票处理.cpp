/*
 * Guides the refund of an invoice in two steps: printing its negative counterpart, then recording
 * that invoice's number. The caller passes the original invoice through 预填, and the user picks a
 * book in Combo1, which fills Combo2 with numbers. Command1 runs the refund script and, once the
 * user confirms the run, opens Frame2; Command2 then records the refund and sets 已记录退票. 选中簿_ and
 * 负数号码已选_ tell real picks from typed text, and both must hold before anything is recorded.
 */
#include "settlement/frm税控发票退票处理.h"

#include "common/Collection.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"
#include "platform/ScreenInput.h"
#include "settlement/TaxControlEngine.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Shared by the prompt after the run and the refusal in Command2_Click, so both read alike.
const QString 请选择负数号码 = QStringLiteral("请选择负数发票号码");
}  // namespace

frm税控发票退票处理::frm税控发票退票处理()
{
    setObjectName(QStringLiteral("frm税控发票退票处理"));
    setWindowTitle(QStringLiteral("税控发票退票处理"));
    建立控件();
    摆放控件();
    连接事件();
}

void frm税控发票退票处理::建立控件()
{
    Frame1 = 新控件<QGroupBox>("Frame1", QStringLiteral("第一步"));
    Text1 = 新控件<QLineEdit>("Text1");
    Text2 = 新控件<QLineEdit>("Text2");
    Text3 = 新控件<QLineEdit>("Text3");
    Text4 = 新控件<QLineEdit>("Text4");
    Combo1 = 新控件<QComboBox>("Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);  // typing picks no entry
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("税控机退票处理确定"));
    Frame2 = 新控件<QGroupBox>("Frame2", QStringLiteral("第二步（请输入已经打印出负数发票的编号）"));
    Combo2 = 新控件<QComboBox>("Combo2");
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setCompleter(nullptr);  // typing picks no entry
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("负数发票确定"));
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("取消"));
    Timer1 = &计时_.Timer1;
    // The second step stays closed until Command1_Click has a completed run that the user
    // confirmed.
    Frame2->setEnabled(false);
}

// The controls were created without a parent; setting the layouts on the frames and the dialog
// gives them one, and with it their owner.
void frm税控发票退票处理::摆放控件()
{
    auto* fields = new QFormLayout;
    fields->addRow(标签(QStringLiteral("原发票号码"), Text1), Text1);
    fields->addRow(标签(QStringLiteral("发票代码"), Text2), Text2);
    fields->addRow(标签(QStringLiteral("退票原因"), Text3), Text3);
    fields->addRow(标签(QStringLiteral("入库单编号"), Text4), Text4);
    fields->addRow(标签(QStringLiteral("负数发票票据簿"), Combo1), Combo1);
    auto* step1 = new QVBoxLayout(Frame1);
    step1->addLayout(fields);
    auto* note = new QLabel(QStringLiteral("税控机退票处理实际上是再打印出一张同原发票一致的负数票据。"));
    note->setWordWrap(true);
    step1->addWidget(note);
    auto* remember = new QLabel(QStringLiteral("请记住负数发票的号码！"));
    remember->setStyleSheet(QStringLiteral("color: red;"));
    step1->addWidget(remember);
    step1->addWidget(Command1, 0, Qt::AlignRight);

    auto* step2 = new QHBoxLayout(Frame2);
    step2->addWidget(标签(QStringLiteral("负数发票号码"), Combo2));
    step2->addWidget(Combo2, 1);
    step2->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addWidget(Command3, 0, Qt::AlignRight);
    resize(520, 420);
}

void frm税控发票退票处理::连接事件()
{
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        // Stored before Combo1_Click runs, because that method takes the book from 选中簿_.
        选中簿_ = Combo1->itemData(index).value<票据簿记录>();
        Combo1_Click();
    });
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] { 选中簿_.reset(); });
    // A number counts as chosen when picked from the list or read back, not when typed.
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int index) { 负数号码已选_ = index >= 0; });
    // Typing can leave the list's current index on the old entry, so the index alone would pass
    // typed text off as a pick.
    connect(Combo2->lineEdit(), &QLineEdit::textEdited, this, [this] { 负数号码已选_ = false; });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frm税控发票退票处理::Form_Load()
{
    票据簿列表();
    配置_ = 载入税控配置(税控对话框::退票, Command1);
}

// Keeps the whole record besides filling the three fields, because the ticket ID and the amount
// have no field here and are needed when the refund is recorded.
void frm税控发票退票处理::预填(const 退票预填& 值)
{
    预填_ = 值;
    Text1->setText(值.原发票号码);
    Text4->setText(值.入库单编号);
    Text3->setText(值.退票原因);
}

void frm税控发票退票处理::票据簿列表()
{
    选中簿_.reset();
    填入税控票据簿(Combo1);
}

std::optional<票据簿记录> frm税控发票退票处理::选中票据簿() const
{
    return 选中簿_;
}

void frm税控发票退票处理::Combo1_Click()
{
    const auto book = 选中票据簿();
    if (!book) return;
    沙漏指针 wait;
    try {
        // Read before Combo2 is cleared, so a failed query keeps the numbers already listed.
        const QList<空白票据> numbers = 读取空白票据(book->入库单编号, false);
        Combo2->clear();
        for (const 空白票据& n : numbers) Combo2->addItem(n.票据编号, n.ID);
        // Selecting the first number counts as a choice through currentIndexChanged; an empty list
        // gives -1 and no choice.
        Combo2->setCurrentIndex(Combo2->count() > 0 ? 0 : -1);
    } catch (const 数据库错误& e) {
        MsgBox(e.描述);
    }
}

bool frm税控发票退票处理::已选负数号码() const
{
    return 负数号码已选_ && Combo2->currentIndex() >= 0 && 选中票据簿();
}

void frm税控发票退票处理::Command1_Click()
{
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    // Drops the number chosen before the run, so that the one recorded comes from the read-back or
    // a later pick.
    Combo2->setCurrentIndex(-1);

    税控运行对话框 d;
    d.窗口 = this;
    d.计时 = &计时_;
    d.号码列表 = Combo2;
    d.运行按钮 = Command1;
    d.标题 = windowTitle();
    d.读回 = 读回方式::退票;
    // The dialog holds no payer: "输入付款人" types nothing.
    d.占位文本 = [this](const QString& word) -> std::optional<QString> {
        if (word == u"输入原发票号码") return Text1->text();
        if (word == u"输入原发票代码") return Text2->text();
        return std::nullopt;
    };
    d.失败文本 = [](int step, const QString& reason) { return 出现错误文本(运行错误(step, reason)); };
    运行锁定(true);
    税控运行结果 result;
    {
        // The block closes the waiting state before the result is handled and the question below
        // appears.
        const 等待期间 busy(this);
        税控引擎 engine(配置_, 输入_ ? *输入_ : 桌面屏幕输入(), d);
        result = engine.运行(税控对话框::退票);
    }
    // Returns before touching a control, as the window was closed during the run.
    if (result.结果 == 税控运行结果::窗口已关闭) return;
    运行锁定(false);
    if (result.结果 != 税控运行结果::完成) {
        Command1->setEnabled(true);
        return;
    }
    raise();
    activateWindow();
    if (MsgBox(QStringLiteral("退票过程是否正确？"), vbYesNo) == vbNo) {
        Command1->setEnabled(true);
        return;
    }
    // Command1 is not enabled again on this path, since the negative invoice has been printed and
    // another run would print a second one.
    Frame2->setEnabled(true);
    if (!已选负数号码()) MsgBox(请选择负数号码);
}

// Keeps the book, the number and the texts steady during a run; read-only fields also ignore keys
// that the script sends while this dialog is in front.
void frm税控发票退票处理::运行锁定(bool 运行)
{
    Combo1->setEnabled(!运行);
    Combo2->setEnabled(!运行);
    for (QLineEdit* t : {Text1, Text2, Text3, Text4}) t->setReadOnly(运行);
}

void frm税控发票退票处理::Command2_Click()
{
    const auto book = 选中票据簿();
    if (!已选负数号码() || !book) {
        MsgBox(请选择负数号码);
        return;
    }
    if (MsgBox(QStringLiteral("请确认打印出的负数发票的号码是否为：") + Combo2->currentText() + '?', vbYesNo) == vbNo) return;
    红冲退票 refund{预填_, Text3->text(), book->入库单编号, Combo2->currentText(), Combo2->currentData().toLongLong()};
    // The user may have edited these two fields since 预填, so their text replaces the prefilled
    // values, while the ticket ID and amount stay as prefilled.
    refund.原票.原发票号码 = Text1->text();
    refund.原票.入库单编号 = Text4->text();
    // The negative invoice is printed already: one that cannot be recorded is to be voided.
    const auto refuse = [&refund](const QString& why) { MsgBox(已打印未记录(why, refund.负数入库单编号, refund.负数票据编号)); };
    try {
        // A refusal comes back as a non-empty text and a database failure as an exception. Both
        // report the printed number and leave the dialog open.
        const QString refused = 记录红冲退票(refund);
        if (!refused.isEmpty()) {
            refuse(refused);
            return;
        }
    } catch (const 数据库错误& e) {
        refuse(出现错误文本(e));
        return;
    }
    // Set only after the record succeeded, so closing the dialog any other way leaves it unset.
    已记录退票 = true;
    MsgBox(QStringLiteral("退票操作完成！"));
    accept();
}

void frm税控发票退票处理::Command3_Click() { reject(); }
