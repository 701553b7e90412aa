// The receipt choice of the collection panel: the receipt types with the remembered one, the
// books the office department may use, their free numbers, recording without printing, and the
// numbering of the department's own receipt layouts.
#include "cashier/frm停车费收费.h"

#include "common/Db.h"
#include "common/Connection.h"
#include "common/Engine.h"
#include "common/LoginState.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"

#include <QSet>

namespace {
// With no limit of its own a receipt takes this many lines.
constexpr int 默认行数上限 = 200;

bool 列出票据簿(票据种类 kind)
{
    return kind == 票据种类::编号票据 || kind == 票据种类::管理格式 || kind == 票据种类::无编号票据;
}

}  // namespace

std::optional<票据类型项> frm停车费收费::当前票据类型() const
{
    if (Combo4->currentIndex() < 0) return std::nullopt;
    return Combo4->currentData().value<票据类型项>();
}

bool frm停车费收费::不记录票据() const
{
    const auto type = 当前票据类型();
    return type && type->种类 == 票据种类::不记录;
}

void frm停车费收费::票据类型列表()
{
    Combo4->clear();
    QList<票据类型项> types;
    std::optional<运行错误> failure;
    try {
        types = 读取票据类型(登录信息.职能部门编号);
    } catch (const 运行错误& e) {
        // The list keeps its last item, so that the window stays usable.
        failure = e;
        types = {票据类型项{}};
    }
    for (const 票据类型项& t : types) Combo4->addItem(t.项文本(), QVariant::fromValue(t));
    单_.设行数上限(1);
    // A remembered type that is no longer listed chooses the first item, as no file does.
    std::optional<QString> remembered;
    try {
        remembered = 读取记住的票据类型();
    } catch (const 运行错误& e) {
        if (!failure) failure = e;
    }
    const int found = remembered ? Combo4->findText(*remembered, Qt::MatchExactly | Qt::MatchCaseSensitive) : 0;
    Combo4->setCurrentIndex(std::max(found, 0));
    Combo4_Click();
    if (failure) throw *failure;
}

void frm停车费收费::Combo4_Click()
{
    const std::optional<票据类型项> type = 当前票据类型();
    if (!type) return;
    单_.设行数上限(type->行数上限 > 0 ? type->行数上限 : 默认行数上限);
    for (QWidget* w : {static_cast<QWidget*>(Check6), static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command2)}) w->setEnabled(true);

    // The lines again from the ticked receivables, in grid order, under the new limit; a row
    // refused now stays ticked without a line.
    重建开票行();

    switch (type->种类) {
    case 票据种类::自定义格式:
    case 票据种类::管理格式:
        Label1[25]->setText(QStringLiteral("【注】自定义票据格式，将采用打印票据模式处理。"));
        Label1[25]->show();
        Check6->setChecked(false);
        break;
    case 票据种类::无编号票据:
        Label1[25]->setText(QStringLiteral("【注】采用打印文件导出方式打印票据。"));
        Label1[25]->show();
        Check6->setChecked(false);
        break;
    default:
        // The note named the type chosen before.
        Label1[25]->hide();
        break;
    }

    const bool record = Check6->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Label1[18]), static_cast<QWidget*>(Label1[19]), static_cast<QWidget*>(Combo5),
                       static_cast<QWidget*>(Combo8)})
        w->setEnabled(record);
    if (!record) return;
    Command16->setEnabled(false);
    Combo5->setCurrentIndex(-1);
    Combo8->setCurrentIndex(-1);
    if (列出票据簿(type->种类)) {
        票据簿列表();
    } else {
        Combo5->clear();
        Combo8->clear();
    }
}

void frm停车费收费::Check6_Click()
{
    const bool record = Check6->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Label1[18]), static_cast<QWidget*>(Label1[19]), static_cast<QWidget*>(Combo5),
                       static_cast<QWidget*>(Combo8), static_cast<QWidget*>(DTPicker1), static_cast<QWidget*>(DTPicker2)})
        w->setEnabled(record);
    if (!record) {
        // Printing picks the number; the receipt is dated today.
        DTPicker1->setDate(今天());
        DTPicker2->setDate(今天());
        return;
    }
    Command16->setEnabled(false);
    const std::optional<票据类型项> type = 当前票据类型();
    if (!type || type->种类 == 票据种类::不记录) return;
    if (列出票据簿(type->种类)) {
        票据簿列表();
    } else {
        Combo5->clear();
        Combo8->clear();
    }
}

void frm停车费收费::Combo5_Click() { 未用票据列表(); }

void frm停车费收费::票据簿列表()
{
    Combo5->clear();
    Combo8->clear();
    const std::optional<票据类型项> type = 当前票据类型();
    if (!type) return;
    QList<票据簿记录> books;
    try {
        books = 可用票据簿(状态.管理处部门, {票据簿筛选::类型代号, type->代号});
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    for (const 票据簿记录& b : books) Combo5->addItem(b.入库单编号 + ' ' + type->簿名(), b.入库单编号);
    Combo5->setCurrentIndex(-1);
}

void frm停车费收费::未用票据列表()
{
    QList<空白票据> numbers;
    std::optional<运行错误> failure;
    Combo8->clear();
    {
        沙漏指针 pointer;
        try {
            numbers = 读取空白票据(Combo5->currentData().toString());
        } catch (const 运行错误& e) {
            failure = e;
        }
    }
    if (failure) {
        MsgBox(failure->描述);
        return;
    }
    填空白票据(numbers);
}

void frm停车费收费::填空白票据(const QList<空白票据>& 票据)
{
    for (const 空白票据& n : 票据) Combo8->addItem(n.票据编号, n.ID);
    if (Combo8->count() > 0) Combo8->setCurrentIndex(0);
}
