// The edit panel of a space: its holder periods, the chosen period in the fields and that
// period's parking-fee receivables.
#include "facility/CW车位设置New.h"

#include "common/Db.h"
#include "common/KeyFilter.h"
#include "common/Layout.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

namespace {
const QString 日期格式 = QStringLiteral("yyyy-MM-dd");
const QColor 当前页色 = 颜色(0x80), 其他页色 = 颜色(0x8080FF);

QString 日期文本(const QVariant& v) { return 取日期(v).toString(日期格式); }
QString 金额文本(const QVariant& v) { return v.isNull() ? QString() : 金额::从数据库(v).格式化(); }
}  // namespace

void CW车位设置New::Command9_Click()
{
    try {
        if (所选车位.车位ID == 0) {
            产权人模式_.设为新增();
            MSFlexGrid5->setRows(MSFlexGrid5->FixedRows());
        } else {
            沙漏指针 wait;
            const auto periods = 读取行(
                QStringLiteral("SELECT [ID], [车位ID], [产权类别], [自用], [收费项目], [费用], [产权人], [ZH_ID], [车牌号], [购买时间], "
                               "[计费日期], [结账日期], [联系电话] FROM [车位产权] WHERE [车位ID] = ? ORDER BY [购买时间]"),
                {所选车位.车位ID});
            FlexGrid& g = *MSFlexGrid3;
            g.setRedraw(false);
            g.setRows(g.FixedRows());
            int current = -1;
            for (const auto& p : periods) {
                const QVariant self = p.value(3);
                const int fee = p.value(4).isNull() ? -1 : Combo3->findData(取文本(p.value(4)));
                const int r = g.添加行({QString::number(g.Rows()), 日期文本(p.value(9)), 日期文本(p.value(10)), 取文本(p.value(6)),
                                        self.isNull() ? QString() : self.toInt() != 0 ? QStringLiteral("是") : QStringLiteral("否"),
                                        fee < 0 ? QString() : Combo3->itemText(fee), 金额文本(p.value(5)), 取文本(p.value(8)),
                                        取文本(p.value(12)), 日期文本(p.value(11)), 取文本(p.value(7))},
                                       p.value(0).toLongLong());
                加宽列(g, r, this, 0, 结账日期列);
                if (p.value(0).toLongLong() == 所选车位.产权人ID) current = r;
            }
            g.setRedraw(true);
            if (!g.有数据行()) {
                产权人模式_.设为新增();
                MSFlexGrid5->setRows(MSFlexGrid5->FixedRows());
            } else {
                产权人模式_.设为编辑();
                g.setRow(current >= 0 ? current : g.Rows() - 1);
                MSFlexGrid3_Click();  // lists the receivables of the period it shows
            }
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    Command16->hide();
    Command17->hide();
    Text12->clear();
    Picture1->hide();
    Picture7->hide();

    const QRect map = MSFlexGrid1->geometry();
    Picture8->setGeometry(map.left() + 缇转像素(15), map.top() + (map.height() - Picture8->height()) / 2, map.width(),
                          Picture8->height());
    Picture8->show();
    Picture8->raise();
    Text6->setReadOnly(!ImageCombo1->currentText().contains(QStringLiteral("非本小区")));
    显示标签页(0);
}

void CW车位设置New::Label7_Click(int Index) { 显示标签页(Index); }

void CW车位设置New::显示标签页(int index)
{
    FlexGrid* shown = index == 0 ? MSFlexGrid3 : MSFlexGrid5;
    FlexGrid* hidden = index == 0 ? MSFlexGrid5 : MSFlexGrid3;
    hidden->hide();
    shown->show();
    shown->raise();
    设前景色(Label7[index], 当前页色);
    设前景色(Label7[1 - index], 其他页色);
}

void CW车位设置New::Text1_KeyPress(int Index, int& KeyAscii)
{
    try {
        Picture1->hide();
        if (KeyAscii == 13) {
            KeyAscii = 0;
            focusNextChild();
            return;
        }
        if (Index == 3) KeyAscii = 小数按键过滤(KeyAscii, Text1[3]);
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

void CW车位设置New::Combo2_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    focusNextChild();
}

void CW车位设置New::Text6_Change() { 所选车位.业主ZH_ID.clear(); }

void CW车位设置New::MSFlexGrid3_Click()
{
    FlexGrid& g = *MSFlexGrid3;
    if (!g.有数据行()) return;
    try {
        const int r = g.Row();
        产权人模式_.设为编辑();
        Text6->setText(g.TextMatrix(r, 产权人列));
        所选车位.业主ZH_ID = g.TextMatrix(r, 业主列);  // after the text: a change of the text empties it
        const QString fee = 收费项目代号(g.TextMatrix(r, 收费项目列));
        if (!fee.isEmpty()) {
            const int item = Combo3->findData(fee);
            if (item >= 0) Combo3->setCurrentIndex(item);
        }
        Text4->setText(g.TextMatrix(r, 金额列));
        Text7->setText(g.TextMatrix(r, 变更日期列));
        Text8->setText(g.TextMatrix(r, 计费日期列));
        Text5->setText(g.TextMatrix(r, 车牌号列));
        Text13->setText(g.TextMatrix(r, 联系电话列));
        Text12->setText(g.TextMatrix(r, 结账日期列));
        所选车位.载入联系电话 = Text13->text();
        所选车位.载入产权人 = Text6->text();
        Command1[1]->setEnabled(true);
        g.选中整行(r);
        产权人应收列表(g.RowData(r));
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation);
    }
}

void CW车位设置New::产权人应收列表(qint64 车位产权ID)
{
    const auto rows = 读取行(QStringLiteral("SELECT w.[ZJ_CNY], w.[ZJ_JE], w.[ZJ_SKRQ], w.[ZJ_Jzrq], w.[收款人], f.[XM] "
                                            "FROM [WYZJ] w INNER JOIN [SETUPSFXM] f ON w.[ZJ_LX] = f.[DH] "
                                            "WHERE w.[CW_ID] = ? AND w.[ZJ_LX] IN (SELECT [DH] FROM [SETUPSFXM] "
                                            "WHERE [收费类别] = ? AND [终止日期] IS NULL) ORDER BY w.[ZJ_CNY], w.[ZJ_LX]"),
                             {车位产权ID, QStringLiteral("停车收费")});
    FlexGrid& g = *MSFlexGrid5;
    g.setRows(g.FixedRows());
    g.setRedraw(false);
    for (const auto& w : rows) {
        const int r = g.添加行({QString::number(g.Rows()), Text6->text(), 取文本(w.value(5)), 取文本(w.value(0)), 金额文本(w.value(1)),
                                日期文本(w.value(2)), 日期文本(w.value(3)), 取文本(w.value(4))});
        加宽列(g, r, this, 0, g.Cols() - 2);
    }
    g.setRedraw(true);
}
