// A registration's receivables: the listing with its preselection, the selection by clicks and
// the start of a collection.
#include "cashier/frm停车费收费.h"

#include "common/Receivables.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"

#include <QScopeGuard>

void frm停车费收费::应收列表(qint64 登记ID, const QString& 楼盘, const QString& 车库, const QString& 车位)
{
    显示应收(读取收费应收(登记ID, 年月文本(今天())), 楼盘, 车库, 车位);
}

void frm停车费收费::显示应收(const QList<应收记录>& 应收, const QString& 楼盘, const QString& 车库, const QString& 车位)
{
    // Months compare as numbers here: an unpaid month up to this one is preselected.
    const int 本月 = 年月文本(今天()).toInt();
    金额 total;
    QString paidUp;
    {
        填表中 filling(*MSFlexGrid1);
        填表中 lines(*MSFlexGrid3);
        状态.合计延后 = true;
        const auto 恢复 = qScopeGuard([this] { 状态.合计延后 = false; });
        应收表_->清空();
        for (const 应收记录& z : 应收) {
            const int r = 应收表_->添加({z, 楼盘, 车库, 车位, z.已收款() ? 应收标记::已收 : 应收标记::未选});
            状态.当前税率 = 查找当前税率(z.项目代号);
            if (z.已收款())
                paidUp = z.年月;
            else if (z.年月.toInt() <= 本月 && 加入开票行(r, false))
                total += z.应收金额.value_or(金额());
        }
        // The lines' month lists and totals once each, not once per month added.
        全部摘要处理();
        状态.合计延后 = false;
        写开票合计();
    }
    写合计(total);
    if (!paidUp.isEmpty()) {
        Label1[11]->setText(QStringLiteral("停车费已缴纳到 ") + paidUp.left(4) + '-' + paidUp.mid(4));
        Label1[11]->show();
    } else {
        Label1[11]->setText(QString());
    }
    Combo3_Click();
    Command4->setEnabled(false);
}

void frm停车费收费::写合计(金额 total)
{
    状态.合计收款 = total;
    Text2->setText(total.格式化());
}

void frm停车费收费::MSFlexGrid1_Click()
{
    Picture4->hide();
    const 应收行* current = 应收表_->当前();
    if (!current || current->标记 == 应收标记::已收) return;
    const int r = MSFlexGrid1->Row();
    const 应收行 row = *current;
    const bool selecting = row.标记 == 应收标记::未选;
    const auto mark = [&](应收标记 m) { 应收表_->修改外观(r, [m](应收行& z) { z.标记 = m; }); };
    状态.当前税率 = 查找当前税率(row.应收.项目代号);
    if (不记录票据()) {
        mark(selecting ? 应收标记::已选 : 应收标记::未选);
    } else if (selecting) {
        加入开票行(r);
    } else {
        int line = 0;
        if (开票行处理(r, false, line)) {
            mark(应收标记::未选);
            if (line >= 1) 摘要处理(row.应收.项目名称, row.显示金额(), line);
        }
    }

    // The recount adds the amounts as the grid shows them, with two decimals.
    金额 total;
    for (const 应收行& row : 应收表_->记录表())
        if (row.已选()) total += row.显示金额();
    写合计(total);
    // With lines built their totals stand, "0" when none is left; without, the panel's total
    // follows the selection.
    if (不记录票据()) Text1[1]->setText(total.格式化());
    // A scan payment covers exactly the months it paid.
    刷新收款确认();
}

void frm停车费收费::Command2_Click()
{
    if (状态.合计收款.为零()) {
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
