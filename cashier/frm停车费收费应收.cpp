// A registration's receivables: the listing with its preselection, the selection by clicks and
// the start of a collection.
#include "cashier/frm停车费收费.h"

#include "common/Receivables.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"

#include <QScopeGuard>

void frm停车费收费::应收列表(qint64 登记ID, const QString& 楼盘, const QString& 车库, const QString& 车位)
{
    显示应收(读取收费应收(登记ID, 年月文本(今天()), 应收语句_), 楼盘, 车库, 车位);
}

void frm停车费收费::显示应收(QList<应收记录> 应收, const QString& 楼盘, const QString& 车库, const QString& 车位)
{
    // Months compare as numbers here: an unpaid month up to this one is preselected.
    const int 本月 = 年月文本(今天()).toInt();
    QString paidUp;
    {
        填表中 filling(*MSFlexGrid1);
        填表中 lines(*MSFlexGrid3);
        应收表_->清空();
        单_.清空();
        // Each row is added with its mark. The preselection makes lines whatever receipt type is
        // chosen.
        const int first = 应收表_->行号(0);
        std::vector<应收行> rows;
        rows.reserve(std::size_t(应收.size()));
        for (应收记录& z : 应收) {
            应收标记 mark = 应收标记::未选;
            if (z.已收款()) {
                mark = 应收标记::已收;
                if (!z.已退款()) paidUp = z.年月;  // a refunded month is not paid up
            } else if (z.已结账()) {
                mark = 应收标记::已结;
            } else if (z.年月.toInt() <= 本月 && 选入收款(first + int(rows.size()), z)) {
                mark = 应收标记::已选;
            }
            rows.push_back({std::move(z), 楼盘, 车库, 车位, mark});
        }
        应收表_->添加组(std::move(rows));
        显示开票行();
    }
    写合计();
    if (!paidUp.isEmpty()) {
        Label1[11]->setText(QStringLiteral("停车费已缴纳到 ") + paidUp.left(4) + '-' + paidUp.mid(4));
        Label1[11]->show();
    } else {
        Label1[11]->setText(QString());
    }
    Combo3_Click();
    Command4->setEnabled(false);
}

void frm停车费收费::写合计() { Text2->setText(单_.收款合计().格式化()); }

void frm停车费收费::MSFlexGrid1_Click()
{
    if (收款进行中()) return;
    Picture4->hide();
    const 应收行* current = 应收表_->当前();
    if (!current || !current->可选()) return;
    const int r = MSFlexGrid1->Row();
    if (current->标记 == 应收标记::未选) 选择应收(r, !不记录票据());
    else 取消应收(r, !不记录票据());
    显示开票行();
    写合计();
    // Without lines the panel's total follows the selection.
    if (不记录票据()) Text1[1]->setText(单_.收款合计().格式化());
    // A scan payment covers exactly the months it paid.
    刷新收款确认();
}

void frm停车费收费::Command2_Click()
{
    if (收款进行中()) return;
    if (单_.收款合计().为零()) {
        MsgBox(QStringLiteral("请选择要收费的记录"));
        return;
    }
    DTPicker1->setDate(今天());
    DTPicker2->setDate(今天());
    const std::vector<应收行>& rows = 应收表_->记录表();
    std::size_t last = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].已选()) last = i;
    for (std::size_t i = 0; i <= last && i < rows.size(); ++i) {
        if (rows[i].标记 != 应收标记::未选) continue;
        MsgBox(QStringLiteral("您遗漏") + rows[i].应收.年月 + QStringLiteral("这份账单，请核对！"));
        return;
    }
    Picture3->hide();
    Picture4->show();
    Picture4->raise();
}
