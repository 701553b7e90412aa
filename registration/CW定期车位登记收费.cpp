// The fee rows of the registration in the panel: the item button and list, the amount editor,
// saving a row, ending one, and the discount request window.
#include "registration/CW定期车位登记.h"

#include "common/Db.h"
#include "discount/frm停车费优惠签报.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"

namespace {
const QString 重复项目 = QStringLiteral("该登记已有此收费项目的当前收费标准，请先删除原收费标准");
}

qint64 插入收费行(qint64 登记ID, const QString& 项目代号, 金额 amount)
{
    if (amount < 金额()) throw 运行错误(0, QStringLiteral("月收费金额不能为负数"));
    return 插入取标识(QStringLiteral("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [开始日期]) VALUES (?, ?, ?, ?)"),
                      {登记ID, 项目代号, amount.参数(), 今天()});
}

// The current cell of the fee grid in the frame's coordinates.
QRect CW定期车位登记::收费格位置() const { return 当前格位置(*MSFlexGrid3); }

void CW定期车位登记::MSFlexGrid3_Click()
{
    Command5->setEnabled(false);
    Command4->setEnabled(false);
    FlexGrid& g = *MSFlexGrid3;
    if (g.Rows() <= 1) return;
    Command8->hide();
    List2->hide();
    Text3->hide();
    for (int i = 1; i < g.Rows(); ++i) g.setTextMatrix(i, 0, QString::number(i));
    const int r = g.Row(), c = g.Col();
    if (r < 1) return;
    g.setTextMatrix(r, 0, QStringLiteral(">"));
    const bool fixed = g.RowData(r) > 0;
    const QRect cell = 收费格位置();
    if (c == 1) {
        if (!(fixed && 项目锁定)) {
            Command8->setGeometry(cell.right() + 1 - Command8->width(), cell.top(), Command8->width(), cell.height());
            Command8->show();
            Command8->raise();
        }
    } else if (!(fixed && 金额锁定)) {
        Text3->setGeometry(cell);
        Text3->setText(g.TextMatrix(r, c));
        Text3->show();
        Text3->raise();
        Text3->setFocus();
    }
    const 车库记录* garage = 当前车库();
    Command5->setEnabled(r != g.Rows() - 1 && g.TextMatrix(r, 3) != (garage ? garage->收费项目 : QString()));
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
    if (g.Row() != g.Rows() - 1) {
        const int i = 收费项目代号数组.indexOf(g.TextMatrix(g.Row(), 3));
        if (i >= 0) List2->setCurrentRow(i);
    }
    List2->setFocus();
}

void CW定期车位登记::List2_DblClick()
{
    QListWidgetItem* chosen = List2->currentItem();
    if (!chosen || !chosen->isSelected()) return;
    FlexGrid& g = *MSFlexGrid3;
    const int r = g.Row();
    g.setTextMatrix(r, 1, chosen->text());
    g.setTextMatrix(r, 3, 收费项目代号数组.value(List2->row(chosen)));
    // A fixed amount makes the row complete; a row still without an amount gets the editor.
    if (金额锁定) {
        if (!g.TextMatrix(r, 2).trimmed().isEmpty()) 保存收费项目();
        项目锁定 = true;
    }
    g.setCol(2);
    MSFlexGrid3_Click();
}

void CW定期车位登记::Text3_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    FlexGrid& g = *MSFlexGrid3;
    g.setTextMatrix(g.Row(), 2, 金额::开头数值(Text3->text()).value_or(金额()).格式化());
    保存收费项目();
    Text3->hide();
}

bool CW定期车位登记::保存收费项目()
{
    FlexGrid& g = *MSFlexGrid3;
    const int r = g.Row(), last = g.Cols() - 1;
    if (g.TextMatrix(r, 1).isEmpty()) {
        MsgBox(QStringLiteral("请确定收费项目"));
        g.setCol(1);
        MSFlexGrid3_Click();
        return false;
    }
    try {
        const QString code = g.TextMatrix(r, 3);
        const 金额 amount = 金额::开头数值(g.TextMatrix(r, 2)).value_or(金额());
        qint64 id = r == g.Rows() - 1 ? 0 : g.TextMatrix(r, last).toLongLong();
        if (id != 0 && !读取首行(QStringLiteral("SELECT [ID] FROM [车位收费项目表] WHERE [ID] = ?"), {id})) id = 0;
        if (读取首行(QStringLiteral("SELECT [ID] FROM [车位收费项目表] WHERE [登记ID] = ? AND [项目代号] = ? AND [终止日期] IS NULL "
                                    "AND [ID] <> ?"),
                     {面板.登记ID, code, id}))
            throw 运行错误(0, 重复项目);
        if (id == 0) {
            id = 插入收费行(面板.登记ID, code, amount);
        } else {
            if (amount < 金额()) throw 运行错误(0, QStringLiteral("月收费金额不能为负数"));
            执行(QStringLiteral("UPDATE [车位收费项目表] SET [项目代号] = ?, [实收金额] = ?, [开始日期] = ? WHERE [ID] = ?"),
                 {code, amount.参数(), 今天(), id});
        }
        g.setTextMatrix(r, last, QString::number(id));
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
        return false;
    }
    if (r == g.Rows() - 1) g.添加行({QString::number(g.Rows())});
    g.setRow(g.Rows() - 1);
    g.setCol(1);
    MSFlexGrid3_Click();
    return true;
}

void CW定期车位登记::Command5_Click()
{
    FlexGrid& g = *MSFlexGrid3;
    const int r = g.Row();
    bool saved = false;
    const qint64 id = g.TextMatrix(r, g.Cols() - 1).toLongLong(&saved);
    if (!saved) return;
    try {
        执行(QStringLiteral("UPDATE [车位收费项目表] SET [终止日期] = ? WHERE [ID] = ?"), {DTPicker1->date(), id});
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
        return;
    }
    if (g.Rows() > 2) {
        g.RemoveItem(r);
        for (int i = 1; i < g.Rows(); ++i) g.setTextMatrix(i, 0, QString::number(i));
    } else {
        g.setRows(1);
        g.添加行(QStringList(g.Cols(), QString()));
    }
}

void CW定期车位登记::Command4_Click() { 窗体<frm停车费优惠签报>().Show(); }
