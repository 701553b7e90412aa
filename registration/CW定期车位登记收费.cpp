// The fee rows of the registration in the panel: the item button and list, the amount editor,
// saving a row, ending one, and the discount request window. A row shows its saved record; an
// item picked or an amount typed on it shows until the row is saved, refused or left.
#include "registration/CW定期车位登记.h"

#include "common/Change.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "discount/frm停车费优惠签报.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"

namespace {
enum 收费列 { 收费序号列, 收费项目列, 收费金额列 };
const QString 金额超出范围文本 = QStringLiteral("月收费金额超出范围");
}  // namespace

// The current cell of the fee grid in the frame's coordinates.
QRect CW定期车位登记::收费格位置() const { return 当前格位置(*MSFlexGrid3); }

登记收费行 CW定期车位登记::收费行显示(int r) const
{
    登记收费行 shown = 收费表->记录(r);
    if (收费待存.行 == r) {
        if (收费待存.项目) {
            shown.项目代号 = 收费待存.项目->代号;
            shown.项目名称 = 收费待存.项目->名称;
        }
        if (收费待存.实收金额) shown.实收金额 = 收费待存.实收金额;
    }
    return shown;
}

void CW定期车位登记::放弃收费待存()
{
    const int r = 收费待存.行;
    收费待存 = {};
    if (!收费表->是数据行(r)) return;
    收费表->重画(r);
    if (r == MSFlexGrid3->Row()) 标记当前收费行();
}

void CW定期车位登记::标记当前收费行()
{
    FlexGrid& g = *MSFlexGrid3;
    if (g.Row() >= g.FixedRows()) g.setTextMatrix(g.Row(), 收费序号列, QStringLiteral(">"));
}

void CW定期车位登记::MSFlexGrid3_Click()
{
    Command5->setEnabled(false);
    Command4->setEnabled(false);
    FlexGrid& g = *MSFlexGrid3;
    if (g.Rows() <= 1) return;
    Command8->hide();
    List2->hide();
    Text3->hide();
    g.重排序号(收费序号列);
    const int r = g.Row(), c = g.Col();
    if (r < 1) return;
    // What was picked or typed on another row is left behind.
    if (收费待存.行 >= 0 && 收费待存.行 != r) 放弃收费待存();
    收费行已选 = true;
    标记当前收费行();
    if (!收费表->是数据行(r)) return;
    const 登记收费行 shown = 收费行显示(r);
    const QRect cell = 收费格位置();
    if (c == 收费项目列) {
        if (!(shown.固定 && 项目锁定)) {
            Command8->setGeometry(cell.right() + 1 - Command8->width(), cell.top(), Command8->width(), cell.height());
            Command8->show();
            Command8->raise();
        }
    } else if (!(shown.固定 && 金额锁定)) {
        Text3->setGeometry(cell);
        Text3->setText(shown.金额文本());
        Text3->show();
        Text3->raise();
        Text3->setFocus();
    }
    const 车库记录* garage = 当前车库();
    Command5->setEnabled(r != g.Rows() - 1 && 收费表->记录(r).项目代号 != (garage ? garage->收费项目 : QString()));
    Command4->setEnabled(可签报优惠);
}

void CW定期车位登记::Command8_Click()
{
    const FlexGrid& g = *MSFlexGrid3;
    const int below = Command8->y() + Command8->height();
    List2->move(收费格位置().left(), below + List2->height() <= Frame2->height() ? below : Command8->y() - List2->height());
    List2->setVisible(!List2->isVisible());
    if (List2->isHidden()) return;
    List2->raise();
    List2->setCurrentRow(-1);
    List2->clearSelection();
    if (g.Row() != g.Rows() - 1 && 收费表->是数据行(g.Row())) {
        const QString code = 收费行显示(g.Row()).项目代号;
        for (int i = 0; i < List2->count(); ++i)
            if (List2->item(i)->data(Qt::UserRole).toString() == code) {
                List2->setCurrentRow(i);
                break;
            }
    }
    List2->setFocus();
}

void CW定期车位登记::List2_DblClick()
{
    QListWidgetItem* chosen = List2->currentItem();
    if (!chosen || !chosen->isSelected()) return;
    FlexGrid& g = *MSFlexGrid3;
    const int r = g.Row();
    if (!收费表->是数据行(r)) return;
    if (收费待存.行 != r) 收费待存 = {r};
    收费待存.项目 = 收费项目项{chosen->data(Qt::UserRole).toString(), chosen->text()};
    g.setTextMatrix(r, 收费项目列, chosen->text());
    // A fixed amount makes the row complete; a row still without an amount gets the editor.
    if (金额锁定) {
        if (收费行显示(r).实收金额) 保存收费项目();
        项目锁定 = true;
    }
    g.setCol(收费金额列);
    MSFlexGrid3_Click();
}

void CW定期车位登记::Text3_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    FlexGrid& g = *MSFlexGrid3;
    const int r = g.Row();
    if (收费表->是数据行(r)) {
        // Text left as the editor was given it keeps the row's amount to the last decimal.
        const 登记收费行 shown = 收费行显示(r);
        const QString typed = Text3->text();
        const std::optional<金额> amount = shown.实收金额 && typed == shown.金额文本() ? shown.实收金额 : 金额::开头数值(typed);
        if (!amount) {
            // Beyond what an amount holds: the editor stays for another try.
            MsgBox(金额超出范围文本);
            Text3->setFocus();
            Text3->selectAll();
            return;
        }
        if (收费待存.行 != r) 收费待存 = {r};
        收费待存.实收金额 = *amount;
        g.setTextMatrix(r, 收费金额列, amount->格式化());
        保存收费项目();
    }
    Text3->hide();
}

bool CW定期车位登记::保存收费项目()
{
    FlexGrid& g = *MSFlexGrid3;
    const int r = g.Row();
    if (!收费表->是数据行(r)) return false;
    const 登记收费行 shown = 收费行显示(r);
    if (shown.项目名称.isEmpty()) {
        MsgBox(QStringLiteral("请确定收费项目"));
        g.setCol(收费项目列);
        MSFlexGrid3_Click();
        return false;
    }
    const bool entry = r == g.Rows() - 1;
    登记收费行 saved = shown;
    saved.实收金额 = shown.实收金额.value_or(金额());
    saved.开始日期 = 今天();
    try {
        saved.ID = 保存登记收费行(面板.登记ID, entry ? 0 : shown.ID, saved.项目代号, *saved.实收金额);
    } catch (const 运行错误& e) {
        放弃收费待存();
        MsgBox(e.描述);
        return false;
    }
    收费待存 = {};
    收费表->更新(r, saved);
    if (entry) 收费表->添加({});
    g.setRow(g.Rows() - 1);
    g.setCol(收费项目列);
    MSFlexGrid3_Click();
    return true;
}

void CW定期车位登记::Command5_Click()
{
    FlexGrid& g = *MSFlexGrid3;
    const int r = g.Row();
    if (!收费行已选 || !收费表->是数据行(r) || 收费表->记录(r).ID == 0) return;
    // The garage's default item is never ended here.
    const 车库记录* garage = 当前车库();
    if (garage && 收费表->记录(r).项目代号 == garage->收费项目) return;
    try {
        if (执行(QStringLiteral("UPDATE [车位收费项目表] SET [终止日期] = ? WHERE [ID] = ?"), {DTPicker1->date(), 收费表->记录(r).ID}) == 0)
            throw 记录已变();
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
        return;
    }
    if (收费待存.行 == r) 收费待存 = {};
    if (g.Rows() > 2) {
        if (收费待存.行 > r) --收费待存.行;
        收费表->删除(r);
    } else {
        收费待存 = {};
        收费表->清空();
        收费表->添加({});
    }
    // No row is chosen now: a second press ends nothing until the user chooses one.
    收费行已选 = false;
    Command5->setEnabled(false);
    Command8->hide();
    List2->hide();
    Text3->hide();
    g.重排序号(收费序号列);
}

void CW定期车位登记::Command4_Click() { 窗体<frm停车费优惠签报>().Show(); }
