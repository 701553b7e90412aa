// The read-only lists of the registration window: the selected space's registrations and the
// shown registration's receivables in the registration panel, and the garage's registration list
// that replaces the map, filtered by amount and handed to the export window.
#include "registration/CW定期车位登记.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/Layout.h"
#include "common/frmToExcel.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>

namespace {
const QColor 当前页色(128, 0, 0), 其他页色(255, 128, 128);
const QColor 注销红(250, 0, 0);
const QString 全部 = QStringLiteral("全部");

// Columns of the history and of the receivables; the ninth column of both stays empty.
enum 变更列 { 变更序号, 登记日期列, 变更车主列, 地址列, 车牌号列, 联系电话列, 结账日期列, 注销日期列 };
enum 应收列 { 应收序号, 应收车主列, 收费项目列, 应收年月列, 应收金额列, 收款日期列, 应收结账日期列, 收款人列 };
// Columns of the registration list; the last four are hidden keys.
enum 一览列 {
    一览序号, 车型列, 车位编号列, 停车证编号列, 车牌列, 车主列, 联系人列, 一览电话列, 身份证列, 一览地址列, 一览登记日期列,
    一览项目列, 收费金额列, 一览注销日期列, 备注列, 用户类型列, ZH_ID列, ZL_ID列, 客户编号列, 登记ID列
};

// Empties a grid to its header row.
void 只留表头(FlexGrid& g) { g.setRows(g.FixedRows()); }
}  // namespace

void CW定期车位登记::连接列表事件()
{
    for (int i = 0; i < 2; ++i) Label7[i]->Click = [this, i] { Label7_Click(i); };
    MSFlexGrid6->Click = [this] { MSFlexGrid6_Click(); };
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
}

// ---- the space's history and the registration's receivables ----

void CW定期车位登记::车位变更信息列表()
{
    FlexGrid& g = *MSFlexGrid6;
    只留表头(g);
    // A registration without a fixed space has no history.
    if (选中车位编号.isEmpty()) return;
    try {
        const auto rows = 读取行(QStringLiteral("SELECT [登记ID], [登记日期], [车主姓名], [地址], [牌照号], [联系电话], [结账日期], [注销日期] "
                                                "FROM [车位申请登记表] WHERE [管理处] = ? AND [车库编号] = ? AND [车位编号] = ? "
                                                "ORDER BY [管理处], [车库编号], [车位编号], [登记日期], [登记ID]"),
                                 {选中管理处, 选中车库编号, 选中车位编号});
        for (const QSqlRecord& d : rows) {
            const int r = g.添加行({QString::number(g.Rows()), 日期文本(d.value(1)), 取文本(d.value(2)), 取文本(d.value(3)),
                                    取文本(d.value(4)), 取文本(d.value(5)), 日期文本(d.value(6)), 日期文本(d.value(7))},
                                   d.value(0).toLongLong());
            加宽列(g, r, this, 变更序号, 注销日期列);
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误空格文本(e), vbInformation);
    }
}

void CW定期车位登记::登记应收列表()
{
    FlexGrid& g = *MSFlexGrid7;
    只留表头(g);
    if (面板.登记ID == 0) return;
    const QString owner = Text1[2]->text();
    try {
        // Only the items the registration pays now; paid, unpaid and settled months alike.
        const auto rows = 读取行(QStringLiteral("SELECT z.[ZJ_ID], x.[XM], z.[ZJ_CNY], z.[ZJ_JE], z.[ZJ_SKRQ], z.[ZJ_Jzrq], z.[收款人] "
                                                "FROM [WYZJ] z LEFT JOIN [SETUPSFXM] x ON x.[DH] = z.[ZJ_LX] "
                                                "WHERE z.[DJ_ID] = ? AND z.[ZJ_LX] IN (SELECT f.[项目代号] FROM [车位收费项目表] f "
                                                "WHERE f.[登记ID] = ? AND f.[终止日期] IS NULL) "
                                                "ORDER BY z.[ZJ_CNY], z.[ZJ_LX], z.[ZJ_ID]"),
                                 {面板.登记ID, 面板.登记ID});
        for (const QSqlRecord& z : rows) {
            const QVariant amount = z.value(3);
            const int r = g.添加行({QString::number(g.Rows()), owner, 取文本(z.value(1)), 取文本(z.value(2)),
                                    amount.isNull() ? QString() : 金额::从数据库(amount).格式化(), 日期文本(z.value(4)),
                                    日期文本(z.value(5)), 取文本(z.value(6))},
                                   z.value(0).toLongLong());
            加宽列(g, r, this, 应收序号, 收款人列);
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误空格文本(e), vbInformation);
    }
}

// A new registration without a fixed space shows neither the last space's history nor its
// receivables.
void CW定期车位登记::清空变更与应收列表()
{
    只留表头(*MSFlexGrid6);
    只留表头(*MSFlexGrid7);
}

void CW定期车位登记::Label7_Click(int Index)
{
    if (Index != 0 && Index != 1) return;
    FlexGrid* shown = Index == 0 ? MSFlexGrid6 : MSFlexGrid7;
    (Index == 0 ? MSFlexGrid7 : MSFlexGrid6)->hide();
    shown->show();
    shown->raise();
    设前景色(Label7[Index], 当前页色);
    设前景色(Label7[1 - Index], 其他页色);
}

void CW定期车位登记::MSFlexGrid6_Click() { MSFlexGrid6->选中整行(MSFlexGrid6->Row()); }

// ---- the registration list ----

void CW定期车位登记::Command10_Click()
{
    Combo4->setCurrentIndex(0);
    车位登记列表();
    Picture4->show();
    Picture4->raise();
    // An open registration panel closes as its own close does, so that the map and the lists
    // are enabled again once the list is left.
    if (Picture3->isVisible()) 关闭登记面板();
    Image1->hide();
    Picture1->hide();
}

void CW定期车位登记::车位登记列表()
{
    const 车库记录* garage = 当前车库();
    if (!garage || Combo2[1]->currentText().isEmpty() || 一览表填充中) return;
    一览表填充中 = true;
    const auto done = qScopeGuard([this] { 一览表填充中 = false; });
    FlexGrid& g = *MSFlexGrid1;
    int added = 0;
    try {
        填表中 filling(g);
        QString sql = QStringLiteral(
            "SELECT d.[车型], d.[车位编号], d.[停车证编号], d.[牌照号], d.[车主姓名], d.[联系人], d.[联系电话], d.[身份证], d.[地址], "
            "d.[登记日期], x.[XM], f.[实收金额], d.[注销日期], d.[备注], d.[用户类型], d.[ZH_ID], d.[ZL_ID], d.[客户编号], d.[登记ID] "
            "FROM [车位申请登记表] d LEFT JOIN [车位收费项目表] f ON f.[登记ID] = d.[登记ID] "
            "LEFT JOIN [SETUPSFXM] x ON x.[DH] = f.[项目代号] "
            "WHERE d.[车库编号] = ? AND d.[管理处] = ? AND f.[终止日期] IS NULL");
        参数表 values{garage->车库编号, 当前管理处()};
        if (!Check1->isChecked()) sql += QStringLiteral(" AND d.[注销日期] IS NULL");
        if (Combo4->currentText() != 全部) {
            sql += QStringLiteral(" AND f.[实收金额] = ?");
            values << 金额::开头数值(Combo4->currentText()).value_or(金额()).参数();
        }
        sql += QStringLiteral(" ORDER BY LEN(d.[车位编号]), d.[车位编号], f.[实收金额], d.[登记ID], f.[ID]");
        const auto rows = 读取行(sql, values);
        只留表头(g);
        for (const QSqlRecord& d : rows) {
            const auto text = [&](int i) { return 取文本(d.value(i)); };
            const QVariant space = d.value(1), amount = d.value(11);
            const int r = g.添加行({QString::number(g.Rows()), text(0), space.isNull() ? QStringLiteral("非固定车位") : text(1), text(2),
                                    text(3), text(4), text(5), text(6), text(7), text(8), 日期文本(d.value(9)), text(10),
                                    amount.isNull() ? QStringLiteral("0") : 金额::从数据库(amount).格式化(), 日期文本(d.value(12)),
                                    text(13), text(14), text(15), text(16), text(17), text(18)},
                                   d.value(18).toLongLong());
            ++added;
            if (!d.value(12).isNull())
                for (int c = 车型列; c < g.Cols(); ++c) g.setCellForeColor(r, c, 注销红);
            加宽列(g, r, this, 一览序号, 用户类型列);
        }
    } catch (const 运行错误& e) {
        // The grid and the pointer are back by now: the filling ended with the try block.
        MsgBox(号描述文本(e), vbInformation, 程序名);
        return;
    }
    if (added == 0) MsgBox(QStringLiteral("没有满足筛选条件的车位登记数据！"), vbInformation, QStringLiteral("系统提示"));
}

void CW定期车位登记::Check1_Click() { Command10_Click(); }

void CW定期车位登记::Combo4_Click()
{
    QPointer<CW定期车位登记> self(this);
    QApplication::processEvents();
    if (self) 车位登记列表();
}

void CW定期车位登记::Command11_Click() { Picture4->hide(); }

void CW定期车位登记::输出登记一览表()
{
    frmToExcel& excel = 窗体<frmToExcel>();
    excel.Tag.clear();
    excel.Config(MSFlexGrid1, QStringLiteral("固定车位登记"), QStringLiteral("固定车位登记"));
    excel.Show();
}
