// The holder records of the garage as one list with its export, and the delete of a holder record.
#include "facility/CW车位设置New.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/Connection.h"
#include "common/Engine.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "common/frmToExcel.h"
#include "facility/HolderReceivables.h"
#include "platform/MsgBox.h"

namespace {
// Lists the garage's holder records in a grid that can be handed to the export window, and deletes
// the holder record selected in the panel. A delete is refused while the record has receivables;
// this is tested before the question and again inside the transaction. If the deleted record was
// the space's current one, the space row takes over the latest record left or is emptied of its
// holder. The panel's own state follows after the commit.
const QColor 注销红(250, 0, 0);
}  // namespace

void CW车位设置New::建立一览表()
{
    using 行 = 车位产权一览行;
    // A column pairs its heading with the function that gives its text; the first has no function.
    // In a FlexGrid heading the leading < aligns the column left and the trailing spaces set its
    // width.
    一览表.emplace(MSFlexGrid6,
                   QList<行表<行>::列>{
                       {QStringLiteral("序  "), {}},
                       {QStringLiteral("<车库名     "), [](const 行& x) { return x.车库名.trimmed(); }},
                       {QStringLiteral("<车型     "), [](const 行& x) { return x.车型; }},
                       {QStringLiteral("<车位编号     "), [](const 行& x) { return x.车位编号.value_or(QStringLiteral(" ")); }},
                       {QStringLiteral("<车位名称   "), [](const 行& x) { return x.车位名称.value_or(QStringLiteral(" ")); }},
                       {QStringLiteral("<车牌         "), [](const 行& x) { return x.车牌号; }},
                       {QStringLiteral("<产权人                                "), [](const 行& x) { return x.产权人; }},
                       {QStringLiteral("<联系电话            "), [](const 行& x) { return x.联系电话; }},
                       {QStringLiteral("<计费日期       "), [](const 行& x) { return 短日期文本(x.计费日期); }},
                       {QStringLiteral("<结账日期      "), [](const 行& x) { return 短日期文本(x.结账日期); }},
                       {QStringLiteral("<收费项目      "), [](const 行& x) { return x.收费项目名称; }},
                       {QStringLiteral("<收费金额     "), [](const 行& x) { return x.费用 ? x.费用->常规文本() : QString(); }},
                       {QStringLiteral("<备注                     "), [](const 行& x) { return x.备注; }},
                   },
                   行表<行>::键函数{},
                   // A settled holder's row is red but for its number.
                   [](FlexGrid& g, int r, const 行& x) {
                       if (!x.已结账) return;
                       for (int c = 1; c < g.Cols(); ++c) g.setCellForeColor(r, c, 注销红);
                   });
    一览表->设表头();
    一览表->设加宽(this);
}

void CW车位设置New::Command22_Click()
{
    // The list covers one garage, so nothing opens until an item is selected in the garage tree.
    if (!Combo1_1->currentItem()) return;
    产权登记列表();
    Picture6->show();
    Picture6->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{Image1, Picture1, Picture8}) w->hide();
}

// The check box state is passed to the query, so changing it has to read the list again.
void CW车位设置New::Check7_Click() { Command22_Click(); }
void CW车位设置New::Command21_Click() { Picture6->hide(); }

void CW车位设置New::产权登记列表()
{
    try {
        一览表->填充(读取车位产权一览(选中管理处(Combo1_0), 选中车库编号(), 选中车库名(), Check7->isChecked()));
    } catch (const 运行错误& e) {
        // The error ends here, so Command22_Click still brings the list panel up after a failed
        // read.
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

void CW车位设置New::删除产权人()
{
    const 产权期记录* shown = 产权期表->当前();
    if (!shown) return;
    const int r = MSFlexGrid3->Row();
    // Id, row and name are copied now because the question, the transaction and the closing
    // messages go on using them.
    const qint64 period = shown->ID;
    const QString holder = Text6->text();
    // Whether the space names this record decides both the wording and whether the space row has
    // to change too.
    const bool noHolder = shown->产权人.isEmpty(), isCurrent = period == 所选车位.产权人ID;
    // Shared by the two tests for receivables, so a refusal reads the same whether it comes before
    // the question or after it.
    const auto refuseBilled = [&] {
        if (noHolder) MsgBox(QStringLiteral("当前车位无产权人，单有车位应收数据，不允许删除！"), vbInformation, 系统提示);
        else if (isCurrent)
            MsgBox(QStringLiteral("产权人【") + holder + QStringLiteral("】\n是当前车位的产权人，有应收数据不能删除！"), vbInformation, 系统提示);
        else MsgBox(QStringLiteral("产权人【") + holder + QStringLiteral("】车位有应收数据，不允许删除！"), vbOKOnly, QString());
    };
    try {
        if (产权人有应收(period)) return refuseBilled();
        const QString question =
            noHolder    ? QStringLiteral("当前车位无产权人，也没有车位应收数据！\n\n您确定要删除当前车位数据吗？")
            : isCurrent ? QStringLiteral("产权人【") + holder + QStringLiteral("】\n是当前车位的产权人，没有应收数据！\n\n您确定要删除该产权人的车位数据吗？")
                        : QStringLiteral("产权人【") + holder + QStringLiteral("】车位没有应收数据，\n您确定要删除该产权人的车位数据吗？");
        if (MsgBox(question, vbYesNo | vbQuestion, 系统提示) != vbYes) return;
        // Held in a local until the commit, so a rollback leaves the panel's holder id untouched.
        // It keeps its value when an earlier holder is deleted.
        qint64 nextCurrent = 所选车位.产权人ID;
        bool billed = false;
        写事务([&] {
            // Billed while the question was open: refused as before it; gone: a conflict.
            if ((billed = 产权人有应收(period, true))) return;
            须有改动(执行(QStringLiteral("DELETE FROM [车位产权] WHERE [ID] = ?"), {period}));
            // The space row does not name an earlier holder's record, so deleting that record
            // leaves the row as it is.
            if (!isCurrent) return;
            // The space's holder record moves to the latest one left, or to none.
            const auto latest = 读取首行(QStringLiteral("SELECT [ID], [产权人], [ZH_ID], [车牌号], [联系电话], [购买时间], [计费日期], [收费项目], "
                                                        "[费用] FROM %1 WHERE [车位ID] = ? ORDER BY [购买时间] DESC, [ID] DESC")
                                             .arg(引擎().加锁读(QStringLiteral("[车位产权]"))),
                                         {所选车位.车位ID});
            // Nine values in the order of the SELECT, which is also the order of the first nine
            // SET columns: the record's ID goes to 产权人ID, and so on to 费用. Without a record left,
            // nine nulls clear the holder. Of records 12 and 15 with the same purchase date, 15 is
            // taken for its higher ID.
            参数表 values;
            if (latest)
                for (int c = 0; c < 9; ++c) values << latest->value(c);
            else
                values = 参数表(9, 空值);
            // Only while the space still names the record deleted.
            须有改动(执行(QStringLiteral("UPDATE [车位说明表] SET [产权人ID] = ?, [产权人] = ?, [ZH_ID] = ?, [车牌号] = ?, [联系电话] = ?, "
                                         "[购买时间] = ?, [计费日期] = ?, [收费项目] = ?, [费用] = ? WHERE [ID] = ? AND [产权人ID] = ?"),
                          values + 参数表{所选车位.车位ID, period}));
            nextCurrent = latest ? latest->value(0).toLongLong() : 0;
        });
        // Set when receivables turned up after the question; the transaction then ended without
        // deleting anything.
        if (billed) return refuseBilled();
        所选车位.产权人ID = nextCurrent;
    } catch (const 记录已变&) {
        报告记录已变();
        return;
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    MsgBox(QStringLiteral("产权人车位数据删除成功！"), vbInformation, 系统提示);
    // With the last record gone, the panel turns to new-holder mode and the delete button is
    // disabled, as nothing is left for it to act on.
    if (产权期表->行数() > 1) {
        产权期表->删除(r);
    } else {
        产权期表->清空();
        产权人模式_.设为新增();
        Command1[1]->setEnabled(false);
    }
}

void CW车位设置New::输出一栏表()
{
    frmToExcel& excel = 窗体<frmToExcel>();
    const int office = Combo1_0->currentIndex();
    // Without a selected office the export gets an empty name. The grid is handed over as it
    // stands; it is not filled again here.
    const QString name = office < 0 ? QString() : 管理处列表项名称(Combo1_0, office);
    excel.Config(MSFlexGrid6, name, QStringLiteral("车位登记记录"));
    excel.Show();
}
