// Saving the request sheet with its new attachments, and the attachment grid: adding, deleting
// and opening a file.
#include "discount/frm停车费优惠签报.h"

#include "common/AuditLog.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "discount/RequestAttachment.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <QFileInfo>

namespace {
// A new grid row whose file was read, to be stored with the request.
struct 待存附件 {
    // The grid row, not the index in 记录表, so that after the save 更新 can put the new ID on the same
    // row.
    int 行;
    QString 名称;
    QByteArray 内容;
};

// Attachments are deleted only from a new request or a saved one not yet submitted nor voided.
bool 可删附件(const 签报单模式& m) { return m.新签报中() || (m.已保存() && m.状态() == 签报状态::未提交); }
}  // namespace

// Checks the sheet, reads the new files, writes everything in one 写事务 and only then touches the
// window. A 运行错误 or a request that has moved on returns before that point, so the new rows keep ID
// 0 and 模式 is unchanged.
void frm停车费优惠签报::Command1_Click()
{
    if (Text4[5]->text().trimmed().isEmpty() || !收费项目) {
        MsgBox(QStringLiteral("请选择收费项目"));
        return;
    }
    if (Text4[8]->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("请输入优惠后的收费标准"));
        Text4[8]->setFocus();
        return;
    }
    if (Text1->toPlainText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("请输入事由"));
        return;
    }
    const bool 新 = 模式.新签报中();
    if (!新 && !模式.已保存()) return;
    // A saved request passes without 登记, since only the INSERT for a new one stores 登记ID.
    if (!车位 || (新 && !登记)) {
        MsgBox(QStringLiteral("请选择收费项目"));
        return;
    }
    // The percent is worked out again from the amounts stored, whatever the box shows.
    const std::optional<金额> amount = 金额::开头数值(Text4[8]->text());
    // Must come before percent is worked out, which divides by this standard.
    if (!标准 || 标准->收费标准.为零()) {
        MsgBox(QStringLiteral("收费标准为0，不能计算优惠幅度"));
        return;
    }
    if (!amount) {
        MsgBox(出现错误文本(溢出错误()));
        return;
    }
    const 金额 standard = 标准->收费标准, current = 标准->当前收费标准;
    // The reduction as a share of the standard: 200 lowered to 150 gives (200 - 150) / 200 * 100 =
    // 25. An amount above the standard gives a negative percent.
    const double percent = (standard.小数() - amount->小数()) / standard.小数() * 100;

    QList<待存附件> files;
    // The files are read before the transaction begins, so neither the reading nor its error
    // message happens inside it. A file that fails is left out and the rest of the save goes on.
    for (int i = 0; i < 附件表->行数(); ++i) {
        const 附件行& a = 附件表->记录表()[std::size_t(i)];
        // A row with an ID is already in the database; storing it again would duplicate the
        // attachment.
        if (a.ID != 0) continue;
        // Starts as an empty but non-null array; a default-constructed QByteArray would be null.
        QByteArray bytes("");
        // An unreadable file is reported here and stays a new row.
        if (文件写入字段(bytes, a.附件)) files.append({附件表->行号(i), QFileInfo(a.附件).fileName(), bytes});
    }

    沙漏指针 wait;
    QString 编号 = 模式.编号();
    QList<qint64> ids;
    bool 已变 = false;
    // Eleven values in the order of the columns from [事由] to [UpdateDate]. Both the UPDATE and the
    // tail of the INSERT rely on this order, so a new column has to be added to both statements
    // and here in the same place.
    const 参数表 fields{Text1->toPlainText(), 收费项目->项目代号, standard.参数(), current.参数(), amount->参数(), percent, 管理处,
                        Text7->text(),       DTPicker2->date(),   登录信息.工号,    现在()};
    try {
        写事务([&] {
            // Filled inside the lambda, so it is emptied first: its entries must match files one
            // to one.
            ids.clear();
            if (新) {
                // The number is taken in the same transaction as the row that uses it. The nine
                // values here and the eleven in fields fill the twenty placeholders.
                const 签报编号 n = 分配签报编号(今天().year());
                编号 = n.编号;
                参数表 values{n.编号, n.流水号, DTPicker1->date(), 登记->登记ID, 车位->车库, 车位->车位, 车位->车牌号,
                              可空文本(车位->登记人), 可空文本(车位->地址)};
                values += fields;
                执行(QStringLiteral("INSERT INTO [停车费优惠签报记录] ([编号], [流水号], [日期], [DJ_ID], [车库], [车位], [车牌号], [登记人], "
                                    "[地址], [事由], [收费项目], [收费标准], [当前收费标准], [实收金额], [调整幅度], [管理处], [签报人], "
                                    "[调整时间], [CzyDH], [UpdateDate]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     values);
            } else {
                // Only an unsubmitted request is saved again.
                if (改未提交签报(编号,
                                 QStringLiteral("[事由] = ?, [收费项目] = ?, [收费标准] = ?, [当前收费标准] = ?, [实收金额] = ?, "
                                                "[调整幅度] = ?, [管理处] = ?, [签报人] = ?, [调整时间] = ?, [CzyDH] = ?, [UpdateDate] = ?"),
                                 fields) == 0) {
                    // No row matched, so nothing is written and the attachments below are skipped.
                    // The flag carries this out of the lambda, and the user is told once the
                    // transaction is over.
                    已变 = true;
                    return;
                }
            }
            for (const 待存附件& f : files)
                ids << 插入取标识(QStringLiteral("INSERT INTO [停车费优惠签报记录附件] ([编号], [附件名称], [附件]) VALUES (?, ?, ?)"),
                                  {编号, f.名称, f.内容});
        });
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    if (已变) {
        已被改动(QStringLiteral("该签报已提交或已作废，不能再保存"));
        return;
    }

    if (新) {
        Text3->setText(编号);
        Label1[12]->clear();
        if (TreeView2->Nodes(QStringLiteral("CG"))) {
            const QString key = QStringLiteral("Y|") + 编号;
            const QString text = 编号 + QStringLiteral("(新签报)");
            TreeView2->setSelectedItem(TreeView2->Add(QStringLiteral("CG"), key, text, 3));
            签报节点表.insert(key, {编号, text});
        }
    }
    // From here on the sheet counts as saved, so the next press takes the UPDATE branch instead of
    // inserting a second request.
    模式.设为已保存(编号, 签报状态::未提交, 签报标题(车位->车位, 车位->登记人, 车位->车牌号));
    Text4[9]->setText(QString::number(percent, 'g', 15));
    // Replaces ID 0 and the full path by the stored ID and the bare file name; with the ID set,
    // the next save skips the row.
    for (qsizetype i = 0; i < files.size(); ++i) 附件表->更新(files[i].行, {ids[i], files[i].名称});
    // Taken after the percent and the grid are updated, so that the remembered content includes
    // them.
    已存内容 = 当前内容();
    Command4->setEnabled(true);
    Command9->setEnabled(true);
    Command12->setEnabled(false);
}

// Shared by saving, deleting an attachment and voiding when the database shows that the request
// has moved on. The sheet stays visible but can't be changed, and the tree is read again to show
// the present state.
void frm停车费优惠签报::已被改动(const QString& 消息)
{
    MsgBox(消息);
    for (QPushButton* b : {Command1, Command4, Command9, Command3, Command7}) b->setEnabled(false);
    签报列表();
}

void frm停车费优惠签报::Command3_Click()
{
    const std::optional<QString> file = 打开文件对话框({});
    if (!file || file->isEmpty()) return;
    // ID 0 marks the row as new. Only the path is kept here; Command1_Click reads the file when
    // the request is saved.
    附件表->添加({0, *file});
}

void frm停车费优惠签报::Command7_Click()
{
    const 附件行* current = 附件表->当前();
    if (!current || !可删附件(模式)) return;
    // The record and its row are copied before the question is asked, so the deletion applies to
    // the row named in the message.
    const 附件行 a = *current;
    const int row = MSFlexGrid3->Row();
    if (MsgBox(QStringLiteral("确认要删除 ") + a.附件 + QStringLiteral(" 附件?"), vbYesNo) != vbYes) return;
    // A row with ID 0 exists only in the grid and needs no database work.
    if (a.ID != 0) {
        int deleted = 0;
        try {
            // Only while the request is still unsubmitted and not voided, as another desk may have moved it on.
            写事务([&] {
                deleted = 执行(QStringLiteral("DELETE FROM [停车费优惠签报记录附件] WHERE [ID] = ? AND EXISTS (SELECT 1 FROM [停车费优惠签报记录] r "
                                             "WHERE r.[编号] = [停车费优惠签报记录附件].[编号] AND r.[提交时间] IS NULL AND r.[作废日期] IS NULL)"),
                               {a.ID});
            });
        } catch (const 运行错误& e) {
            MsgBox(出现错误文本(e));
            return;
        }
        // Zero rows means that the request was submitted or voided, or that the attachment is
        // already gone. The grid row is removed only when the stored one was.
        if (deleted != 1) {
            已被改动(QStringLiteral("该签报已提交或已作废，或附件已被删除，不能删除附件"));
            return;
        }
    }
    附件表->删除(row);
}

void frm停车费优惠签报::MSFlexGrid3_Click()
{
    Command7->setEnabled(false);
    if (附件表->为空() || !附件表->当前()) return;
    if (MSFlexGrid3->Col() == MSFlexGrid3->Cols() - 1) 打开附件();
    // The row is kept first, then the selection is stretched from the first non-fixed column to
    // the last to mark the whole row. The test of Col above has to come before setCol, which moves
    // the current cell.
    const int row = MSFlexGrid3->Row();
    MSFlexGrid3->setCol(MSFlexGrid3->FixedCols());
    MSFlexGrid3->setRowSel(row);
    MSFlexGrid3->setColSel(MSFlexGrid3->Cols() - 1);
    Command7->setEnabled(可删附件(模式));
}

void frm停车费优惠签报::MSFlexGrid3_DblClick()
{
    if (!附件表->为空()) 打开附件();
}

void frm停车费优惠签报::打开附件()
{
    // The call below needs its leading :: to reach the free function; the bare name would find
    // this method, which takes no argument.
    const 附件行* a = 附件表->当前();
    if (!a) return;
    try {
        ::打开附件(*a);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
}
