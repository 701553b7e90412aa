/*
 * Maintains the vehicle types of one kind at a time, each with the list of types its spaces admit.
 * Choosing a kind in Combo2 fills List1 and the tickable List2 with the same types, and selecting
 * a type in List1 loads its name and ticks its admitted types in List2. Command1 switches between
 * adding and editing, and Command3 saves according to that mode. After a save or deletion the two
 * lists are changed in step instead of being read again. Where code moves the selection itself,
 * List1's signals are blocked if the click handler must not run.
 */
#include "facility/CW车型设置.h"

#include "common/Change.h"
#include "common/Db.h"
#include "common/Layout.h"
#include "common/LoginState.h"
#include "facility/SettingRows.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/MsgBox.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString 表名 = QStringLiteral("车型");

// Constructing the item with the list as parent appends it and gives the list ownership. The
// database ID travels in the user data, where 选中ID finds it.
QListWidgetItem* 添加项(QListWidget* list, const QString& text, qint64 id)
{
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, id);
    return item;
}

QListWidgetItem* 添加可标记项(QListWidget* list, const QString& text)
{
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a check box only once a state has been set, so the flag alone would not show one.
    item->setCheckState(Qt::Unchecked);
    return item;
}

// 限停 lists names, and names repeat: only the first entry of a name is ticked.
QListWidgetItem* 首个同名项(const QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) return list->item(i);
    return nullptr;
}
}  // namespace

// Builds the window without reading the database; the first load happens in Form_Load.
CW车型设置::CW车型设置()
{
    setWindowTitle(QStringLiteral("车型设置"));
    建立控件();
    摆放控件();
    连接事件();
}

void CW车型设置::建立控件()
{
    Combo2 = 新控件<QComboBox>("Combo2");
    List1 = 新控件<QListWidget>("List1");
    Text1 = 新控件<QLineEdit>("Text1");
    List2 = 新控件<QListWidget>("List2");
    Command1 = 新控件<QPushButton>("Command1");
    // Has to follow the creation of Command1, the button it is given.
    模式_ = 编辑模式(Command1);
    Command3 = 新控件<QPushButton>("Command3", QStringLiteral("确定"));
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("删除"));
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("退出"));
    StatusBar1 = 新控件<StatusBar>("StatusBar1");
    Label1 = 新控件<QLabel>("Label1", QStringLiteral("车型是指日常生活中对不同车的习惯分类。如轿车、面包车、卡车、摩托车等等。"));

    Combo2->addItems({QStringLiteral("机动车"), QStringLiteral("非机动车")});
    // No kind is chosen until Form_Load picks the first; 车型列表 does nothing while the index is
    // negative.
    Combo2->setCurrentIndex(-1);
    Command2->setEnabled(false);
    Label1->setWordWrap(true);
    StatusBar1->AddPanel(QString(), StatusBar::文本, true);
    // This second panel is the one addressed as Panels(2), where the handlers show whether a type
    // is being added or edited.
    StatusBar1->AddPanel()->setMinimumWidth(80);
}

void CW车型设置::摆放控件()
{
    auto* left = new QVBoxLayout;
    left->addWidget(标签(QStringLiteral("车型列表"), List1));
    left->addWidget(List1);
    auto* kind = new QHBoxLayout;
    kind->addWidget(标签(QStringLiteral("车种"), Combo2));
    kind->addWidget(Combo2, 1);
    left->addLayout(kind);
    auto* middle = new QVBoxLayout;
    auto* name = new QHBoxLayout;
    name->addWidget(标签(QStringLiteral("车型"), Text1));
    name->addWidget(Text1, 1);
    middle->addLayout(name);
    middle->addWidget(标签(QStringLiteral("车位限停车型"), List2));
    middle->addWidget(List2);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Command1, Command3, Command2, Command4}) buttons->addWidget(b);
    buttons->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(middle, 1);
    columns->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(Label1);
    layout->addWidget(StatusBar1);
    resize(560, 400);
}

void CW车型设置::连接事件()
{
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, which
    // is why Form_Load calls Combo2_Click itself.
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    接收单击(List1, [this] { List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void CW车型设置::Form_Load()
{
    窗体居中(this);
    Combo2->setCurrentIndex(0);
    Combo2_Click();
}

// Reads the types again on each activation, which also selects the first one or, without types,
// enters add mode.
void CW车型设置::Form_Activate()
{
    窗体居中(this);
    车型列表();
}

void CW车型设置::Combo2_Click() { 车型列表(); }

void CW车型设置::车型列表()
{
    if (Combo2->currentIndex() < 0) return;
    try {
        // Read before the lists are cleared, so a failed query leaves the old content in place.
        const QList<车型行> types = 读取车型(Combo2->currentText());
        List1->clear();
        List2->clear();
        for (const 车型行& t : types) {
            添加项(List1, t.车型, t.ID);
            添加可标记项(List2, t.车型);
        }
        // With no types of this kind there is nothing to edit, so the form goes straight to
        // adding.
        if (types.isEmpty()) 进入新增模式();
        else List1->setCurrentRow(0);  // runs List1_Click
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW车型设置::List1_Click()
{
    // Clearing the list or setting the row to -1 leaves no current item, and there is then nothing
    // to load.
    if (!List1->currentItem()) return;
    try {
        if (const auto allowed = 读取限停(选中ID())) {
            Text1->setText(List1->currentItem()->text());
            // The ticks of the previously shown type go first, since the loop below only adds
            // ticks.
            清除标记();
            // A stored 限停 of 轿车,卡车, ticks those two entries; a name with no entry in List2 is
            // passed over.
            for (const QString& name : *allowed)
                if (QListWidgetItem* item = 首个同名项(List2, name)) item->setCheckState(Qt::Checked);
        }
        模式_.设为编辑();
        Command2->setEnabled(true);
        StatusBar1->Panels(2)->setText(QStringLiteral("修正"));
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

// Entered from Command1_Click, or by 车型列表 when a kind has no types. Deleting is disabled because
// no stored type is selected.
void CW车型设置::进入新增模式()
{
    模式_.设为新增();
    Command2->setEnabled(false);
    {
        // No type is shown while a new one is entered.
        const QSignalBlocker quiet(List1);
        // Noted before the selection is cleared, so that Command1_Click can return to this row if
        // the entry is abandoned.
        新增前行_ = List1->currentRow();
        List1->setCurrentRow(-1);
    }
    Text1->clear();
    Text1->setFocus();
    清除标记();
}

void CW车型设置::清除标记()
{
    for (int i = 0; i < List2->count(); ++i) List2->item(i)->setCheckState(Qt::Unchecked);
}

// A toggle: the first press starts a new type, the second abandons it and goes back to the type
// shown before. With an empty list there is nothing to go back to, and the form stays in add mode.
void CW车型设置::Command1_Click()
{
    if (!模式_.新增中()) {
        进入新增模式();
        StatusBar1->Panels(2)->setText(QStringLiteral("新增"));
    } else if (List1->count() > 0) {
        模式_.设为编辑();
        StatusBar1->Panels(2)->setText(QStringLiteral("修正"));
        {
            const QSignalBlocker quiet(List1);
            // The remembered row is -1 when nothing was selected, for instance after a deletion;
            // the first type is taken then.
            List1->setCurrentRow(std::max(新增前行_, 0));
        }
        // Called by hand because the signals were blocked above; this way the type is loaded
        // exactly once, whether or not the row changed.
        List1_Click();
    }
}

// Saves the type in Text1 under the kind in Combo2, as a new record or over the selected one. The
// lists on screen are touched only after the database call has succeeded.
void CW车型设置::Command3_Click()
{
    const QString name = Text1->text(), kind = Combo2->currentText();
    if (name.isEmpty() || kind.isEmpty()) {
        MsgBox(QStringLiteral("请输入车型和种类"), vbOKOnly, 程序名);
        return;
    }
    // 限停 is a list of names, each ended by ",": a name must be visible and hold no ",".
    const QString refused = name.trimmed().isEmpty() ? QStringLiteral("车型名称不能只有空格")
                            : name.contains(',')     ? QStringLiteral("车型名称中不能含有“,”")
                                                     : QString();
    if (!refused.isEmpty()) {
        MsgBox(refused, vbOKOnly, 程序名);
        Text1->setFocus();
        return;
    }
    const 变更来源 来源{表名, windowTitle()};
    try {
        if (模式_.新增中()) {
            // A new type admits only itself; marks set while it was entered are not used.
            const qint64 id = 记录新增(
                来源, QStringLiteral("新增记录"),
                QStringLiteral("INSERT INTO [车型] ([车型], [种类], [限停], [updatedate], [interacted], [Sc], [CZY_ID]) "
                               "VALUES (?, ?, ?, ?, 0, 0, ?)"),
                {name, kind, name + ',', 现在(), 登录信息.工号});
            QListWidgetItem* item = 添加项(List1, name, id);
            // Added to List2 before the selection below, whose click handler looks the name up
            // there to tick it.
            添加可标记项(List2, name)->setCheckState(Qt::Checked);
            List1->setCurrentItem(item);  // runs List1_Click: the new type in edit mode
            return;
        }
        // Throws when no type is selected, and so also guards the use of the current item in the
        // next statement.
        const qint64 id = 选中ID();
        // 限停 holds names: the type's own entry in List2 is the first of its old name.
        QListWidgetItem* own = 首个同名项(List2, List1->currentItem()->text());
        // Collects the ticked names, with the type's own entry under its new name: renaming 轿车 to
        // 小轿车 while 轿车 and 卡车 are ticked stores 小轿车 and 卡车. Entries are compared by pointer, so
        // another entry with the same text keeps its name.
        QStringList allowed;
        for (int i = 0; i < List2->count(); ++i)
            if (List2->item(i)->checkState() == Qt::Checked) allowed << (List2->item(i) == own ? name : List2->item(i)->text());
        // No changed row means the record is gone; the user is told and both lists keep the old
        // name.
        if (记录修改(来源, QStringLiteral("修改记录"), id,
                     QStringLiteral("UPDATE [车型] SET [车型] = ?, [种类] = ?, [限停] = ?, [updatedate] = ?, "
                                    "[interacted] = 0, [CZY_ID] = ? WHERE [ID] = ?"),
                     {name, kind, 限停值(allowed), 现在(), 登录信息.工号, id}) == 0)
            return 提示记录已变();
        // The type may have no entry in List2, hence the test.
        if (own) own->setText(name);
        List1->currentItem()->setText(name);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

// Deletes the selected type after a confirmation, then removes its entry from both lists.
void CW车型设置::Command2_Click()
{
    if (MsgBox(QStringLiteral("是否要删除 ") + Text1->text() + QStringLiteral("车型设置？"), vbYesNo | vbInformation) != vbYes)
        return;
    try {
        const qint64 id = 选中ID();
        // Zero deleted rows means the record had already gone; the lists are then left as they
        // were.
        if (记录修改({表名, windowTitle()}, QStringLiteral("删除记录"), id, QStringLiteral("DELETE FROM [车型] WHERE [ID] = ?"), {id}) == 0)
            return 提示记录已变();
        {
            const QSignalBlocker quiet(List1);  // no entry is selected afterwards
            // List2 goes first, because the name it is found by is read from the List1 item that
            // the next statement destroys. Deleting an item also takes it out of its list, and
            // deleting null does nothing.
            delete 首个同名项(List2, List1->currentItem()->text());
            delete List1->currentItem();
            List1->setCurrentRow(-1);
        }
        // After the last type has gone, only adding is possible. Otherwise the mode stays as it
        // was, with nothing selected and deletion disabled.
        if (List1->count() == 0) 模式_.设为新增();
        Command2->setEnabled(false);
        Text1->clear();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW车型设置::Command4_Click() { Unload(); }

// Reads the ID stored by 添加项. Having no selection is raised as an error, so callers need not test
// for a missing item before using the ID.
qint64 CW车型设置::选中ID() const
{
    if (!List1->currentItem()) throw 控件错误(381, QStringLiteral("没有选中车型"));
    return List1->currentItem()->data(Qt::UserRole).toLongLong();
}
