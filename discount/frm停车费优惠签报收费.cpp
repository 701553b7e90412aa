// The fee part of the request sheet: the registration's fee items in the drop list, the standard
// and current amounts of the item chosen, the new amount and the discount in percent.
#include "discount/frm停车费优惠签报.h"

#include "common/KeyFilter.h"
#include "common/Money.h"
#include "platform/MsgBox.h"

#include <QSignalBlocker>
#include <algorithm>

QString frm停车费优惠签报::显示收费项目(const QString& DH) { return 收费项目文本(DH); }

void frm停车费优惠签报::填收费项目列表(const QList<收费项目行>& items)
{
    const QSignalBlocker quiet(List1);
    List1->clear();
    for (const 收费项目行& f : items) (new QListWidgetItem(f.显示文本(), List1))->setData(Qt::UserRole, QVariant::fromValue(f));
}

void frm停车费优惠签报::清空收费项目列表()
{
    填收费项目列表({});
    List1->hide();
}

void frm停车费优惠签报::Command5_Click()
{
    if (List1->isVisible()) {
        List1->hide();
    } else {
        摆放收费项目列表();
        List1->show();
    }
    List1->raise();
}

void frm停车费优惠签报::摆放收费项目列表()
{
    // Under the fee item box and its button, as wide as both, 4 to 8 items high.
    const QRect box(Text4[5]->mapTo(this, QPoint(0, 0)), Text4[5]->size());
    const int row = List1->count() > 0 ? List1->sizeHintForRow(0) : List1->fontMetrics().height();
    const int high = std::clamp(int(List1->count()), 4, 8) * row + 2 * List1->frameWidth();
    List1->setGeometry(box.left(), box.bottom() + 1, box.width() + Command5->width(), high);
}

void frm停车费优惠签报::List1_Click()
{
    const QListWidgetItem* entry = List1->currentItem();
    if (!entry) return;
    const 收费项目行 item = entry->data(Qt::UserRole).value<收费项目行>();
    std::pair<金额, QString> standard;
    try {
        standard = 收费标准(item);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    Text4[5]->setText(item.显示文本());
    Text4[7]->setText(item.实收金额.格式化());
    Text4[6]->setText(standard.second);
    收费项目 = item;
    标准 = 签报标准{standard.first, item.实收金额.取整(2, 舍入::四舍五入)};
    List1->hide();
}

std::pair<金额, QString> frm停车费优惠签报::收费标准(const 收费项目行& item) const
{
    // Only the garage's default item has a standard of its own: the space's rate, or the
    // garage's rate for registrations without a fixed space. Else the current amount, as shown.
    const std::pair<金额, QString> current{item.实收金额.取整(2, 舍入::四舍五入), item.实收金额.格式化()};
    if (!登记 || 登记->车库.收费项目.isEmpty() || item.项目代号 != 登记->车库.收费项目) return current;
    const auto own = [](const 金额& rate) { return std::pair<金额, QString>{rate, rate.常规文本()}; };
    if (!登记->固定车位) return own(登记->车库.无固定车位收费标准);
    const std::optional<金额> rate = 读取车位收费标准(登记->管理处, 登记->车库.车库编号, 登记->车位编号);
    return rate && !rate->为零() ? own(*rate) : current;
}

void frm停车费优惠签报::Text4_Change(int Index)
{
    if (Index != 8) return;
    const std::optional<金额> n = 金额::开头数值(Text4[8]->text());
    // A standard of 0, or an amount past the range of money, leaves the percent as it was.
    if (!标准 || !n || 标准->收费标准.为零()) return;
    const 金额& s = 标准->收费标准;
    const double percent = (s.小数() - n->小数()) / s.小数() * 100;
    Text4[9]->setText(QString::number(percent, 'g', 15));
}

void frm停车费优惠签报::Text4_KeyPress(int Index, int& KeyAscii)
{
    if (Index == 8) KeyAscii = 小数按键过滤(KeyAscii, Text4[8]);
}
