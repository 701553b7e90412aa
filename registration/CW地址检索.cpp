/*
 * Lets the user narrow a choice from a building to one of its rooms and hands back the full
 * address with the current owner. The static entry call fills the building list, runs the dialog
 * modally and picks the result up from its accepted signal. Choosing a building queries its rooms;
 * confirming reads the building and the owner from the database, stores the result and only then
 * accepts. Both lists carry the database keys as item data, and the dialog's queries use those
 * keys rather than the displayed text.
 */
#include "registration/CW地址检索.h"

#include "common/Db.h"
#include "platform/ControlArray.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

QString 楼显示地址(const QSqlRecord& row)
{
    QString text;
    // Number and word columns alternate: "3", "栋", "2", "单元" with the other four NULL give
    // "3栋2单元". The row must hold all eight columns, which 楼地址列 supplies.
    for (int i = 1; i <= 4; ++i) {
        text += 取文本(row.value(QStringLiteral("地址%1").arg(i)));
        text += 取文本(row.value(QStringLiteral("字%1").arg(i)));
    }
    return text;
}

QList<门牌项> 管理处门牌(const QString& 管理处)
{
    QList<门牌项> buildings;
    // Sorting by length before text puts "2" (length 1) ahead of "10" (length 2); text order alone
    // would reverse them. L_ID comes last so that buildings with equal addresses keep a fixed
    // order.
    for (const QSqlRecord& b : 读取行(QStringLiteral("SELECT [L_ID], ") + 楼地址列 +
                                          QStringLiteral(" FROM [楼表] WHERE [管理处] = ? ORDER BY LEN([地址1]), [地址1], "
                                                         "LEN([地址2]), [地址2], LEN([地址3]), [地址3], LEN([地址4]), [地址4], [L_ID]"),
                                      {管理处}))
        buildings << 门牌项{b.value(0).toLongLong(), 楼显示地址(b)};
    return buildings;
}

CW地址检索::CW地址检索()
{
    setWindowTitle(QStringLiteral("地址检索"));
    建立控件();
    摆放控件();
    连接事件();
}

void CW地址检索::建立控件()
{
    新控件组(Label1, "Label1", {QStringLiteral("门  牌"), QStringLiteral("单元(室)")});
    Combo1 = 新控件<QComboBox>("Combo1");
    List1 = 新控件<QListWidget>("List1");
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("确定"));
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("取消"));
    StatusBar1 = 新控件<StatusBar>("StatusBar1");
    Combo1->setMinimumWidth(220);
    List1->setMinimumHeight(180);
}

void CW地址检索::摆放控件()
{
    auto* fields = new QGridLayout;
    fields->addWidget(Label1[0], 0, 0);
    fields->addWidget(Combo1, 0, 1);
    fields->addWidget(Label1[1], 1, 0, Qt::AlignTop);
    fields->addWidget(List1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
}

void CW地址检索::连接事件()
{
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

std::optional<地址检索结果> CW地址检索::检索(const QList<门牌项>& buildings)
{
    auto& dialog = 窗体<CW地址检索>();
    dialog.列出门牌(buildings);
    // Taken as it closes: a modal run deletes the dialog before it returns.
    std::optional<地址检索结果> taken;
    // The context object of the connection: it ends with this call, and the connection with it, so
    // the lambda cannot run once the locals it refers to are gone.
    QObject call;
    connect(&dialog, &QDialog::accepted, &call, [&] { taken = dialog.结果; });
    显示模态(&dialog);
    return taken;
}

void CW地址检索::列出门牌(const QList<门牌项>& buildings)
{
    结果.reset();
    Combo1->clear();
    List1->clear();
    for (const 门牌项& b : buildings) Combo1->addItem(b.地址, b.L_ID);
    // Adding the first item to an empty combo box makes it current; this undoes that, so a
    // building has to be chosen.
    Combo1->setCurrentIndex(-1);
}

void CW地址检索::Combo1_Click()
{
    if (Combo1->currentIndex() < 0) return;
    try {
        const auto rooms = 读取行(QStringLiteral("SELECT [S_ID], [室] FROM [室表] WHERE [L_ID] = ? ORDER BY LEN([室]), [室], [S_ID]"),
                                  {Combo1->currentData()});
        List1->clear();
        for (const QSqlRecord& r : rooms) {
            // Giving List1 as parent appends the item and makes the list its owner.
            auto* item = new QListWidgetItem(取文本(r.value(1)), List1);
            item->setData(Qt::UserRole, r.value(0).toLongLong());
        }
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

void CW地址检索::Command1_Click()
{
    if (Combo1->currentIndex() < 0) {
        MsgBox(QStringLiteral("请选择门牌"), vbInformation);
        Combo1->setFocus();
        return;
    }
    // Chosen, not merely current: focus alone makes the first room current.
    const QList<QListWidgetItem*> chosen = List1->selectedItems();
    const QListWidgetItem* room = chosen.isEmpty() ? nullptr : chosen.first();
    if (!room) {
        MsgBox(QStringLiteral("请选择单元（室）"), vbInformation);
        List1->setFocus();
        return;
    }
    try {
        const auto building = 读取首行(QStringLiteral("SELECT ") + 楼地址列 + QStringLiteral(" FROM [楼表] WHERE [L_ID] = ?"),
                                       {Combo1->currentData()});
        // When several owners of the room match, the one with the lowest ZH_ID is taken.
        const auto owner = 读取首行(QStringLiteral("SELECT [ZH_ID], [姓名] FROM [业主表] WHERE [S_ID] = ? AND [说明] = ? ORDER BY [ZH_ID]"),
                                    {room->data(Qt::UserRole), QStringLiteral("新进户")});
        地址检索结果 taken;
        taken.地址 = (building ? 楼显示地址(*building) : QString()) + room->text();
        if (owner) taken.现业主 = 地址检索结果::业主{owner->value(0).toLongLong(), 取文本(owner->value(1))};
        // Must be set before accept(), whose accepted signal makes 检索 copy it. When a query
        // throws, neither line is reached and the dialog stays open.
        结果 = taken;
        accept();
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

void CW地址检索::Command2_Click() { reject(); }
