// Settling the outgoing holder of a space: his receivables labelled against the settlement and
// adjustment months, then closed, marked refunded or deleted, and the holder period stamped —
// all in one transaction.
#include "facility/CW车位设置New.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/Layout.h"
#include "common/Money.h"
#include "common/SettlementRule.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QApplication>

namespace {
const QString 系统提示 = QStringLiteral("系统提示");
const QString 已结 = QStringLiteral("Ok");
}  // namespace

void CW车位设置New::打开结账(int r)
{
    FlexGrid& g = *MSFlexGrid3;
    g.setRow(r);
    MSFlexGrid3_Click();
    结账应收列表();
    QApplication::processEvents();
    Command16->show();
    Command17->show();
    Command17->setEnabled(false);
    QApplication::processEvents();
    const int buttonTop = Command17->mapTo(Picture8, QPoint(0, 0)).y();
    Picture7->move(Picture8->x() + (Picture8->width() - Picture7->width()) / 2,
                   Picture8->y() + buttonTop - Picture7->height() - 缇转像素(30));
    Text12->setText(今天().toString(QStringLiteral("yyyy-MM-dd")));
}

void CW车位设置New::结账应收列表()
{
    FlexGrid& h = *MSFlexGrid3;
    const auto rows = 读取行(QStringLiteral("SELECT w.[ZJ_ID], f.[XM], w.[ZJ_CNY], w.[ZJ_JE], w.[ZJ_SKRQ], w.[ZJ_Jzrq] FROM [WYZJ] w "
                                            "LEFT JOIN [SETUPSFXM] f ON w.[ZJ_LX] = f.[DH] WHERE w.[CW_ID] = ? "
                                            "ORDER BY w.[ZJ_LX], w.[ZJ_CNY]"),
                             {h.RowData(h.Row())});
    FlexGrid& g = *MSFlexGrid4;
    g.setRows(g.FixedRows());
    for (const auto& w : rows) {
        const int r = g.添加行({QString::number(g.Rows()), 取文本(w.value(1)), 取文本(w.value(2)),
                                w.value(3).isNull() ? QString() : 金额::从数据库(w.value(3)).格式化(),
                                取日期(w.value(4)).toString(QStringLiteral("yyyy-MM-dd")), w.value(5).isNull() ? QString() : 已结,
                                取文本(w.value(0))},
                               w.value(0).toLongLong());
        加宽列(g, r, this, 0, 处理列);
    }
    for (QLineEdit* t : Text11) t->clear();
    Label1[15]->setText(QStringLiteral("产权人：") + Text6->text());
    Picture7->show();
    Picture7->raise();
}

void CW车位设置New::Command16_Click()
{
    const QDate settle = 读取日期(Text12->text());
    if (!settle.isValid()) {
        MsgBox(QStringLiteral("结账日期非法！"), vbInformation, 系统提示);
        return;
    }
    const QString settleMonth = settle.toString(QStringLiteral("yyyyMM")), adjustMonth = DTPicker1->date().toString(QStringLiteral("yyyyMM"));
    try {
        FlexGrid& g = *MSFlexGrid4;
        金额 backCharge, refund;
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            if (g.TextMatrix(r, 处理列) == 已结) continue;
            const bool paid = !g.TextMatrix(r, 结账收款列).isEmpty();
            const 结账标签 label = 结账分类(paid, g.TextMatrix(r, 结账年月列), settleMonth, adjustMonth);
            const 金额 amount = 金额::解析(g.TextMatrix(r, 结账金额列)).value_or(金额{});
            if (label == 结账标签::退款) refund = refund + amount;
            if (label == 结账标签::补收) backCharge = backCharge + amount;
            g.setTextMatrix(r, 处理列, 标签文本(label));
        }
        Text11[0]->setText(backCharge.格式化());
        Text11[1]->setText(refund.格式化());
        Text11[2]->setText((backCharge - refund).格式化());
        Picture7->show();
        Picture7->raise();
        Command17->setEnabled(true);
    } catch (const 运行错误& e) {
        MsgBox(e.描述, vbOKOnly, QString());
    }
}

void CW车位设置New::清除结账标签()
{
    FlexGrid& g = *MSFlexGrid4;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (g.TextMatrix(r, 处理列) != 已结) g.setTextMatrix(r, 处理列, QString());
    for (QLineEdit* t : Text11) t->clear();
    Command17->setEnabled(false);
}

void CW车位设置New::Command17_Click()
{
    Command17->setEnabled(false);
    FlexGrid& g = *MSFlexGrid4;
    const bool noClearing = Check6->isChecked();
    bool due = false;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) due = due || g.TextMatrix(r, 处理列) == QStringLiteral("补收");
    if (!noClearing && due) {
        MsgBox(QStringLiteral("有要补收的账单，请先到收费窗口进行收款，暂时不能结账！"), vbInformation, 系统提示);
        Command16->hide();
        Command17->hide();
        return;
    }
    FlexGrid& h = *MSFlexGrid3;
    const int period = h.Row();
    const QDate settle = 读取日期(Text12->text().trimmed()), adjust = DTPicker1->date(), today = 今天();
    try {
        事务([&] {
            for (int r = g.FixedRows(); r < g.Rows(); ++r) {
                const QString label = g.TextMatrix(r, 处理列);
                const qint64 id = g.RowData(r);
                if (label == QStringLiteral("删除")) {
                    执行(QStringLiteral("DELETE FROM [WYZJ] WHERE [ZJ_ID] = ?"), {id});
                } else if (!noClearing && label == QStringLiteral("调整")) {
                    执行(QStringLiteral("UPDATE [WYZJ] SET [ZJ_Jzrq] = ?, [ZJ_TZRQ] = ?, [updatedate] = ? WHERE [ZJ_ID] = ?"),
                         {settle, adjust, today, id});
                } else if (!noClearing && label == QStringLiteral("退款")) {
                    执行(QStringLiteral("UPDATE [WYZJ] SET [ZJ_Jzrq] = ?, [ZJ_TZRQ] = ?, [updatedate] = ?, [ZJ_TKRQ] = ? WHERE [ZJ_ID] = ?"),
                         {settle, adjust, today, today, id});
                }
            }
            执行(QStringLiteral("UPDATE [车位产权] SET [结账日期] = ? WHERE [ID] = ?"), {settle, h.RowData(period)});
        });
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
        return;
    }
    h.setTextMatrix(period, 结账日期列, settle.toString(QStringLiteral("yyyy-MM-dd")));
    MsgBox(QStringLiteral("车位编号【") + Text1[0]->text() + QStringLiteral("】\n产 权 人【") + Text6->text() +
               QStringLiteral("】\n已结账完毕，请去选择新产权人！"),
           vbInformation, 系统提示);
    产权人模式_.设为新增();
    for (QLineEdit* t : {Text4, Text5, Text12, Text6, Text7, Text8}) t->clear();
    Command1[1]->setEnabled(false);
    Command16->hide();
    Command17->hide();
    Picture7->hide();
}

void CW车位设置New::Command20_Click()
{
    Picture7->hide();
    Command16->hide();
    Command17->hide();
}
