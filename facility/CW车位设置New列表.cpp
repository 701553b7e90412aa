// The holder records of the garage as one list with its export, and the delete of a holder record.
#include "facility/CW车位设置New.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/Layout.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "common/frmToExcel.h"
#include "facility/HolderReceivables.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"

namespace {
const QString 系统提示 = QStringLiteral("系统提示");
const QColor 注销红(250, 0, 0);
QString 或空格(const QVariant& v) { return v.isNull() ? QStringLiteral(" ") : 取文本(v); }
}  // namespace

void CW车位设置New::Command22_Click()
{
    if (Combo1_1->currentRow() < 0) return;
    产权登记列表();
    Picture6->show();
    Picture6->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{Image1, Picture1, Picture8}) w->hide();
}

void CW车位设置New::Check7_Click() { Command22_Click(); }
void CW车位设置New::Command21_Click() { Picture6->hide(); }

void CW车位设置New::产权登记列表()
{
    沙漏指针 wait;
    FlexGrid& g = *MSFlexGrid6;
    g.setRedraw(false);
    try {
        const int garage = Combo1_1->currentRow();
        const auto rows = 读取行(QStringLiteral("SELECT s.[车型], s.[车位编号], s.[车位名称], p.[车牌号], p.[产权人], p.[联系电话], p.[计费日期], "
                                                "p.[结账日期], f.[XM], p.[费用], s.[备注] FROM [车位产权] p "
                                                "INNER JOIN [车位说明表] s ON p.[车位ID] = s.[ID] "
                                                "LEFT JOIN [SETUPSFXM] f ON p.[收费项目] = f.[DH] "
                                                "WHERE s.[车库编号] = ? AND s.[管理处] = ? AND (? = 1 OR p.[结账日期] IS NULL) "
                                                "ORDER BY LEN(s.[车位编号]), s.[车位编号]"),
                                 {车库编号表.value(garage), 选中管理处(Combo1_0), Check7->isChecked() ? 1 : 0});
        g.setRows(g.FixedRows());
        for (const auto& p : rows) {
            const int r = g.添加行({QString::number(g.Rows()), 车库名称表.value(garage).trimmed(), 取文本(p.value(0)), 或空格(p.value(1)),
                                    或空格(p.value(2)), 取文本(p.value(3)), 取文本(p.value(4)), 取文本(p.value(5)),
                                    短日期文本(p.value(6)), 短日期文本(p.value(7)), 取文本(p.value(8)),
                                    p.value(9).isNull() ? QString() : 金额::从数据库(p.value(9)).常规文本(), 取文本(p.value(10))});
            if (!p.value(7).isNull())
                for (int c = 1; c < g.Cols(); ++c) g.setCellForeColor(r, c, 注销红);
            加宽列(g, r, this);
        }
    } catch (const 运行错误& e) {
        g.setRedraw(true);
        MsgBox(号描述文本(e), vbInformation, 程序名);
        return;
    }
    g.setRedraw(true);
}

void CW车位设置New::删除产权人()
{
    FlexGrid& g = *MSFlexGrid3;
    if (!g.有数据行()) return;
    const int r = g.Row();
    const qint64 period = g.RowData(r);
    const QString holder = Text6->text();
    try {
        const bool billed = 产权人有应收(period);
        const bool noHolder = g.TextMatrix(r, 产权人列).isEmpty(), isCurrent = period == 所选车位.产权人ID;
        if (billed) {
            if (noHolder) MsgBox(QStringLiteral("当前车位无产权人，单有车位应收数据，不允许删除！"), vbInformation, 系统提示);
            else if (isCurrent)
                MsgBox(QStringLiteral("产权人【") + holder + QStringLiteral("】\n是当前车位的产权人，有应收数据不能删除！"), vbInformation, 系统提示);
            else MsgBox(QStringLiteral("产权人【") + holder + QStringLiteral("】车位有应收数据，不允许删除！"), vbOKOnly, QString());
            return;
        }
        const QString question =
            noHolder    ? QStringLiteral("当前车位无产权人，也没有车位应收数据！\n\n您确定要删除当前车位数据吗？")
            : isCurrent ? QStringLiteral("产权人【") + holder + QStringLiteral("】\n是当前车位的产权人，没有应收数据！\n\n您确定要删除该产权人的车位数据吗？")
                        : QStringLiteral("产权人【") + holder + QStringLiteral("】车位没有应收数据，\n您确定要删除该产权人的车位数据吗？");
        if (MsgBox(question, vbYesNo | vbQuestion, 系统提示) != vbYes) return;
        qint64 nextCurrent = 所选车位.产权人ID;
        事务([&] {
            执行(QStringLiteral("DELETE FROM [车位产权] WHERE [ID] = ?"), {period});
            if (!isCurrent) return;
            // The space's holder record moves to the latest one left, or to none.
            const auto latest = 读取首行(QStringLiteral("SELECT [ID], [产权人], [ZH_ID], [车牌号], [联系电话], [购买时间], [计费日期], [收费项目], "
                                                        "[费用] FROM [车位产权] WHERE [车位ID] = ? ORDER BY [购买时间] DESC, [ID] DESC"),
                                         {所选车位.车位ID});
            参数表 values;
            if (latest)
                for (int c = 0; c < 9; ++c) values << latest->value(c);
            else
                values = 参数表(9, 空值);
            执行(QStringLiteral("UPDATE [车位说明表] SET [产权人ID] = ?, [产权人] = ?, [ZH_ID] = ?, [车牌号] = ?, [联系电话] = ?, [购买时间] = ?, "
                                "[计费日期] = ?, [收费项目] = ?, [费用] = ? WHERE [ID] = ?"),
                 values + 参数表{所选车位.车位ID});
            nextCurrent = latest ? latest->value(0).toLongLong() : 0;
        });
        所选车位.产权人ID = nextCurrent;
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    MsgBox(QStringLiteral("产权人车位数据删除成功！"), vbInformation, 系统提示);
    if (g.Rows() - g.FixedRows() > 1) {
        g.RemoveItem(r);
        g.重排序号(历史序号列);
    } else {
        g.setRows(g.FixedRows());
        产权人模式_.设为新增();
        Command1[1]->setEnabled(false);
    }
}

void CW车位设置New::输出一栏表()
{
    frmToExcel& excel = 窗体<frmToExcel>();
    const int office = Combo1_0->currentIndex();
    const QString name = office < 0 ? QString() : 管理处列表项名称(Combo1_0, office);
    excel.Config(MSFlexGrid6, name, QStringLiteral("车位登记记录"));
    excel.Show();
}
