// The export numbering, the interface directories and the folder picker.
#include "cashier/frm开票项目设置.h"

#include "common/Db.h"
#include "common/KeyFilter.h"
#include "platform/ControlArray.h"
#include "platform/KeyPress.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Builds the three floating panels and their controls without wiring them. 连接接口事件 has to run
// afterwards, because it uses these controls and the selection model that Dir1 gets from setModel
// here.
void frm开票项目设置::建立接口面板()
{
    Picture4 = 浮动面板("Picture4", this);
    Image4 = 关闭图片("Image4");
    新控件组(Text5, "Text5");
    Text5[0]->setMaxLength(3);
    for (QLineEdit* t : Text5) 数字输入校验(t);
    Label1[11] = 新控件<QLabel>("Label1(11)");
    Label1[11]->setWordWrap(true);
    Command10 = 新控件<QPushButton>("Command10", QStringLiteral("确定"));
    auto* l4 = new QVBoxLayout(Picture4);
    l4->addLayout(标题行(new QLabel(QStringLiteral("接口文件编号设置")), {Image4}));
    auto* g4 = new QGridLayout;
    g4->addWidget(new QLabel(QStringLiteral("编号字")), 0, 0);
    g4->addWidget(Text5[0], 0, 1);
    g4->addWidget(new QLabel(QStringLiteral("（数字，最多3位，第一位不能为0）")), 0, 2);
    g4->addWidget(new QLabel(QStringLiteral("起始编号")), 1, 0);
    g4->addWidget(Text5[1], 1, 1);
    l4->addLayout(g4);
    l4->addWidget(Label1[11]);
    l4->addWidget(Command10, 0, Qt::AlignRight);
    Picture4->resize(440, 190);

    Picture2 = 浮动面板("Picture2", this);
    Image2 = 关闭图片("Image2");
    新控件组(Text2, "Text2");
    新控件组(Command6, "Command6", {QStringLiteral("…"), QStringLiteral("…"), QStringLiteral("…"), QStringLiteral("…")});
    Command5 = 新控件<QPushButton>("Command5", QStringLiteral("保存"));
    auto* l2 = new QVBoxLayout(Picture2);
    l2->addLayout(标题行(new QLabel(QStringLiteral("接口文件目录设置")), {Image2}));
    auto* g2 = new QGridLayout;
    const QString captions[] = {QStringLiteral("导出文件目录"), QStringLiteral("回写文件目录"), QStringLiteral("备份文件目录"),
                                QStringLiteral("手动导出目录")};
    for (int i = 0; i < 4; ++i) {
        g2->addWidget(new QLabel(captions[i]), i, 0);
        g2->addWidget(Text2[i], i, 1);
        g2->addWidget(Command6[i], i, 2);
        Command6[i]->setFixedWidth(30);
        // The caption travels with the button, so that Command6_Click can title the shared picker
        // after the row it was opened for.
        Command6[i]->setProperty("标题", captions[i]);
    }
    l2->addLayout(g2);
    l2->addWidget(Command5, 0, Qt::AlignRight);
    Picture2->resize(520, 220);

    Picture3 = 浮动面板("Picture3", this);
    Image3 = 关闭图片("Image3");
    Label1[7] = 新控件<QLabel>("Label1(7)");
    目录模型_ = new QFileSystemModel(this);
    目录模型_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    目录模型_->setReadOnly(false);
    // A QFileSystemModel reads nothing until a root path has been set, so without this call the
    // tree would stay empty.
    目录模型_->setRootPath(QString());
    Dir1 = 新控件<QTreeView>("Dir1");
    Dir1->setModel(目录模型_);
    for (int c = 1; c < 目录模型_->columnCount(); ++c) Dir1->hideColumn(c);
    Dir1->setHeaderHidden(true);
    // The model reads folders in the background: the folder shown comes into view once read.
    connect(目录模型_, &QFileSystemModel::directoryLoaded, Dir1, [this] {
        if (Picture3->isVisible()) Dir1->scrollTo(Dir1->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    Text3 = 新控件<QLineEdit>("Text3");
    // As a child of the viewport, the rename box shares the coordinates of visualRect, which
    // Command9_Click uses to lay it over the new folder's row.
    Text4 = 新控件<QLineEdit>("Text4", Dir1->viewport());
    Text4->hide();
    Command7 = 新控件<QPushButton>("Command7", QStringLiteral("确定"));
    Command8 = 新控件<QPushButton>("Command8", QStringLiteral("取消"));
    Command9 = 新控件<QPushButton>("Command9", QStringLiteral("新建文件夹"));
    auto* l3 = new QVBoxLayout(Picture3);
    l3->addLayout(标题行(Label1[7], {Image3}));
    l3->addWidget(Dir1, 1);
    l3->addWidget(Text3);
    auto* b3 = new QHBoxLayout;
    b3->addWidget(Command9);
    b3->addStretch();
    b3->addWidget(Command7);
    b3->addWidget(Command8);
    l3->addLayout(b3);
    Picture3->resize(420, 420);
}

void frm开票项目设置::连接接口事件()
{
    for (int i = 0; i < 2; ++i) {
        接收按键(Text5[i], [this, i](int& k) { Text5_KeyPress(i, k); });
        connect(Text5[i], &QLineEdit::textChanged, this, [this] { Text5_Change(); });
    }
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    Image4->Click = [this] { Picture4->hide(); };
    for (int i = 0; i < 4; ++i) connect(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    Image2->Click = [this] { Picture2->hide(); };
    // currentChanged also fires when code moves the selection, so 选择器定位 can reach Dir1_Change just
    // as a click does.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Dir1_Change(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    接收按键(Text4, [this](int& k) { Text4_KeyPress(k); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    Image3->Click = [this] { Command8_Click(); };
}

// Fills the boxes from the loaded office's numbering, showing 888 and 1 where a value is not
// stored. A failed read is reported and leaves both boxes as they were. Each text that changes
// refreshes the description through Text5_Change.
void frm开票项目设置::获取编号()
{
    try {
        const 导出编号 n = 读取导出编号(状态.管理处);
        Text5[0]->setText(QString::number(n.编号字.value_or(888)));
        Text5[1]->setText(QString::number(n.起始编号.value_or(1)));
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
}

void frm开票项目设置::Text5_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii == 8) return;
    if (KeyAscii < '0' || KeyAscii > '9') KeyAscii = 0;
    else if (KeyAscii == '0' && Text5[Index]->cursorPosition() == 0) KeyAscii = 0;
}

void frm开票项目设置::Text5_Change() { Label1[11]->setText(编号说明(Text5[0]->text(), Text5[1]->text())); }

void frm开票项目设置::Command10_Click()
{
    QString refusal;
    try {
        // Failure comes back in two ways, a returned refusal text or an exception. Either one
        // leaves the panel open with the entries intact, and only success hides it.
        refusal = 设置导出编号(状态.管理处, Text5[0]->text(), Text5[1]->text());
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    if (!refusal.isEmpty()) {
        MsgBox(refusal);
        return;
    }
    Picture4->hide();
}

void frm开票项目设置::Command6_Click(int Index)
{
    Label1[7]->setText(Command6[Index]->property("标题").toString());
    // While the picker is open, any of the four buttons just closes it; opening it for another row
    // takes a second click.
    if (Picture3->isVisible()) {
        Picture3->hide();
        return;
    }
    Text4->hide();
    const QString path = Text2[Index]->text();
    // A blank entry or one that is not an existing folder starts the picker in the home directory.
    选择器定位(!path.isEmpty() && QFileInfo(path).isDir() ? path : QDir::homePath());
    Picture3->move((width() - Picture3->width()) / 2, 40);
    Picture3->show();
    Picture3->raise();
    // Command7_Click reads this row to know which box receives the folder.
    状态.选择行 = Index;
}

void frm开票项目设置::选择器定位(const QString& path)
{
    const QModelIndex idx = 目录模型_->index(path);
    Dir1->setCurrentIndex(idx);
    Dir1->scrollTo(idx);
    // Set explicitly because Dir1_Change does not run when the index was already current.
    Text3->setText(QDir::toNativeSeparators(path));
}

QString frm开票项目设置::选择器路径() const { return 目录模型_->filePath(Dir1->currentIndex()); }

void frm开票项目设置::Dir1_Change()
{
    Text3->setText(QDir::toNativeSeparators(选择器路径()));
    // Moving to another folder ends a pending rename; the new folder then keeps the name it was
    // created with.
    Text4->hide();
}

void frm开票项目设置::Command9_Click()
{
    // The parent comes from the text box and not from the tree, so a typed path counts too. It
    // must exist, since mkdir creates a single level.
    const QString parent = QDir::fromNativeSeparators(Text3->text());
    if (!QFileInfo(parent).isDir()) {
        MsgBox(QStringLiteral("目录不存在：") + Text3->text());
        return;
    }
    const QString name = 新文件夹名(parent);
    const QString full = QDir(parent).filePath(name);
    if (!QDir(parent).mkdir(name)) {
        MsgBox(QStringLiteral("无法创建目录：") + QDir::toNativeSeparators(full));
        return;
    }
    // Must precede showing Text4: the selection change runs Dir1_Change, which hides the rename
    // box.
    选择器定位(full);
    Text4->setGeometry(Dir1->visualRect(Dir1->currentIndex()).adjusted(0, 0, 80, 0));
    Text4->setText(name);
    Text4->selectAll();
    Text4->show();
    Text4->raise();
    Text4->setFocus();
    // Text4_KeyPress renames this path, whatever Text3 holds by then.
    状态.新文件夹 = full;
}

void frm开票项目设置::Text4_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    const QString name = Text4->text();
    const QString target = QFileInfo(状态.新文件夹).dir().filePath(name);
    // Refusing separators keeps the folder under its parent: renaming C:/a/x to b gives C:/a/b.
    // The rename itself is the last operand, so it is tried only once the other tests have passed.
    // After a refusal the box stays open for another name.
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || QFileInfo::exists(target) ||
        !QDir().rename(状态.新文件夹, target)) {
        MsgBox(QStringLiteral("无法将文件夹重命名为：") + QDir::toNativeSeparators(target));
        return;
    }
    Text4->hide();
    // Brings the tree and Text3 to the new name; otherwise Command7_Click would take a path that
    // no longer exists.
    选择器定位(target);
}

void frm开票项目设置::Command7_Click()
{
    const int i = 状态.选择行;
    if (i < 0) return;
    const QString path = Text3->text();
    // The export, write-back and backup directories must differ from one another. For row 1 the
    // path is compared with rows 0 and 2; row 3, manual export, is neither checked nor compared
    // against.
    if (i < 3) {
        for (int j = 0; j < 3; ++j) {
            if (j != i && Text2[j]->text() == path) {
                MsgBox(QStringLiteral("不能与其他两个目录中任何目录相同，请重新选择"));
                return;
            }
        }
    }
    // Only the box changes here; nothing is stored until Command5_Click.
    Text2[i]->setText(path);
    Picture3->hide();
}

void frm开票项目设置::Command8_Click() { Picture3->hide(); }

void frm开票项目设置::Command5_Click()
{
    QString refusal;
    // The file is looked up by the office's list text, not its code. An empty result means there
    // is none to write, and refusal holds the message to show.
    const QString file = 接口配置文件(状态.管理处文本, &refusal);
    if (file.isEmpty()) {
        MsgBox(refusal);
        return;
    }
    try {
        保存接口目录(file, {Text2[0]->text(), Text2[1]->text(), Text2[2]->text(), Text2[3]->text()});
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
        return;
    }
    Picture2->hide();
    Picture3->hide();
}
