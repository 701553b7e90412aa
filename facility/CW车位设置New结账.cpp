// Settling the outgoing holder of a space: his receivables labelled against the settlement and
// adjustment months, then closed, marked refunded or deleted, and the holder period stamped —
// all in one transaction.
#include "facility/CW车位设置New.h"

#include "common/Change.h"
#include "common/Connection.h"
#include "common/DateText.h"
#include "common/Db.h"
#include "common/Engine.h"
#include "common/Money.h"
#include "common/SettlementRule.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <map>
#include <algorithm>

namespace {
// A receivable of the settlement that another client changed, deleted or added since the labels
// were set.
struct 应收已变 : 记录已变 {
    // Because it derives from 记录已变, a handler for the base type would also take it.
    // Command17_Click therefore lists the 应收已变 handler first; in the other order the message
    // naming the receivable would be lost.
    explicit 应收已变(const QString& 年月, const QString& 项目)
        : 记录已变(QStringLiteral("应收【") + 年月 + QLatin1Char(' ') + 项目 + QStringLiteral("】已被其他用户改动，请重新结账！"))
    {
    }
};

// Inside the settlement's write transaction: every receivable of the period is as it was when
// labelled (paid or not, unsettled, the same amount) where the label writes it, and none was
// added; else 应收已变 naming the first that is not.
void 核对结账行(qint64 periodId, const std::vector<结账行>& rows, bool noClearing)
{
    // Stored receivables by ZJ_ID. Each labelled row is taken out as it is compared, so whatever
    // is left at the end was added after the list was filled.
    std::map<qint64, QSqlRecord> stored;
    for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [ZJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [ZJ_Jzrq] FROM %1 WHERE [CW_ID] = ?")
                                          .arg(引擎().加锁读(QStringLiteral("[WYZJ]"))),
                                      {periodId}))
        stored.emplace(r.value(0).toLongLong(), r);
    for (const 结账行& x : rows) {
        const auto s = stored.find(x.应收.ZJ_ID);
        // Mirrors the switch in Command17_Click: a deletion is carried out even with noClearing
        // set, an adjustment or refund only without it. The two places have to change together, or
        // a row could be written without having been compared.
        const bool writes = x.标签 == 结账标签::删除 || (!noClearing && (x.标签 == 结账标签::调整 || x.标签 == 结账标签::退款));
        if (writes) {
            // Three conditions: the receipt date is null exactly when the row was listed as
            // unpaid, the settlement date is null, and the amounts agree. A null amount matches
            // only a missing one, not zero. A row listed at 120.00 and now stored at 150.00 fails
            // here and stops the settlement.
            const bool same = s != stored.end() && s->second.value(4).isNull() == !x.应收.已收款() && s->second.value(5).isNull() &&
                              (s->second.value(3).isNull() ? !x.应收.应收金额
                                                           : x.应收.应收金额 && *x.应收.应收金额 == 金额::从数据库(s->second.value(3)));
            if (!same) throw 应收已变(x.应收.年月, x.应收.项目文本());
        }
        // Erased even if the label writes nothing, so that an untouched receivable is not mistaken
        // for an added one.
        if (s != stored.end()) stored.erase(s);
    }
    if (stored.empty()) return;
    // The map is ordered by key, so the row reported is the added one with the lowest ZJ_ID.
    const QSqlRecord& added = stored.begin()->second;
    const QString item = 取文本(added.value(1));
    // The message shows the item's name, or its bare code when SETUPSFXM has no name for it.
    const QString name = 取文本(读取值(QStringLiteral("SELECT [XM] FROM [SETUPSFXM] WHERE [DH] = ?"), {item}));
    throw 应收已变(取文本(added.value(2)), name.isEmpty() ? item : name);
}
}  // namespace

void CW车位设置New::建立结账表()
{
    结账表.emplace(MSFlexGrid4,
                   QList<行表<结账行>::列>{
                       {QStringLiteral("<序  "), {}},
                       {QStringLiteral("<项目                "), [](const 结账行& x) { return x.应收.项目名称; }},
                       {QStringLiteral("<年月          "), [](const 结账行& x) { return x.应收.年月; }},
                       {QStringLiteral(">金额            "), [](const 结账行& x) { return x.应收.金额文本(); }},
                       {QStringLiteral("<收款日期          "), [](const 结账行& x) { return 日期文本(x.应收.收款日期); }},
                       {QStringLiteral("^处理 "), [](const 结账行& x) { return x.处理文本(); }},
                   },
                   [](const 结账行& x) { return x.应收.ZJ_ID; });
    结账表->设表头();
    结账表->设加宽(this);
}

// Selecting the row is followed by an explicit MSFlexGrid3_Click, which fills Text6 and the other
// fields; 结账应收列表 then reads both the current period and Text6, so this order matters.
void CW车位设置New::打开结账(int r)
{
    MSFlexGrid3->setRow(r);
    MSFlexGrid3_Click();
    结账应收列表();
    处理绘制事件();
    Command16->show();
    Command17->show();
    // Settling stays disabled until Command16_Click has labelled the rows.
    Command17->setEnabled(false);
    处理绘制事件();
    // The button's position is translated into Picture8's coordinates, which lets Picture7 be
    // centred across the panel and end 30 twips (2 pixels at 96 dpi) above the button.
    const int buttonTop = Command17->mapTo(Picture8, QPoint(0, 0)).y();
    Picture7->move(Picture8->x() + (Picture8->width() - Picture7->width()) / 2,
                   Picture8->y() + buttonTop - Picture7->height() - 缇转像素(30));
    // Set last, because MSFlexGrid3_Click has put the period's stored settlement date into the
    // same field.
    Text12->setText(日期文本(今天()));
}

// Refills the table from the database, which brings rows without fresh labels; the totals in
// Text11 belonged to the former ones and are emptied. Errors go to the caller, and without a
// current period nothing happens.
void CW车位设置New::结账应收列表()
{
    const 产权期记录* period = 产权期表->当前();
    if (!period) return;
    结账表->填充(读取结账行(period->ID));
    for (QLineEdit* t : Text11) t->clear();
    Label1[15]->setText(QStringLiteral("产权人：") + Text6->text());
    Picture7->show();
    Picture7->raise();
}

// Only labels and totals the rows on screen; the database is not written until Command17_Click. It
// can be pressed again after changing a date, since each open row gets its label anew and the
// totals start from zero.
void CW车位设置New::Command16_Click()
{
    const QDate settle = 读取日期(Text12->text());
    if (!settle.isValid()) {
        MsgBox(QStringLiteral("结账日期非法！"), vbInformation, 系统提示);
        return;
    }
    // Both dates are cut down to a month for 结账分类: 15 March 2024 becomes 202403, so the day plays
    // no part in the label.
    const QString settleMonth = settle.toString(QStringLiteral("yyyyMM")), adjustMonth = DTPicker1->date().toString(QStringLiteral("yyyyMM"));
    try {
        金额 backCharge, refund;
        for (int i = 0; i < 结账表->行数(); ++i) {
            const int r = 结账表->行号(i);
            const 应收记录& z = 结账表->记录(r).应收;
            // A receivable already settled gets no label here, and Command17_Click passes over
            // rows without one.
            if (z.已结账()) continue;
            const 结账标签 label = 结账分类(z.已收款(), z.年月, settleMonth, adjustMonth);
            // A receivable without an amount still gets its label and counts as zero in the
            // totals.
            const 金额 amount = z.应收金额.value_or(金额{});
            if (label == 结账标签::退款) refund = refund + amount;
            if (label == 结账标签::补收) backCharge = backCharge + amount;
            结账表->修改(r, [&](结账行& x) { x.标签 = label; });
        }
        Text11[0]->setText(backCharge.格式化());
        Text11[1]->setText(refund.格式化());
        // The net figure is what is still due less what goes back: 120 due and 300 to refund give
        // -180, a balance in the holder's favour.
        Text11[2]->setText((backCharge - refund).格式化());
        Picture7->show();
        Picture7->raise();
        Command17->setEnabled(true);
    } catch (const 运行错误& e) {
        MsgBox(e.描述, vbOKOnly, QString());
    }
}

// Called after a conflict with another client. The labels are cleared outside the try, so even
// when the reload fails the old ones cannot be settled: Command17 stays disabled until
// Command16_Click has run again.
void CW车位设置New::重新结账()
{
    try {
        结账应收列表();
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
    清除结账标签();
}

void CW车位设置New::清除结账标签()
{
    for (int i = 0; i < 结账表->行数(); ++i)
        if (结账表->记录(结账表->行号(i)).标签) 结账表->修改(结账表->行号(i), [](结账行& x) { x.标签.reset(); });
    for (QLineEdit* t : Text11) t->clear();
    Command17->setEnabled(false);
}

// Carries out the labels set by Command16_Click. The comparison, the receivable writes and the
// stamp on the period share one transaction, and the screen is changed only after it has
// succeeded.
void CW车位设置New::Command17_Click()
{
    if (!已选车库()) return;
    // Disabled before anything else, and the early returns below leave it so; another attempt has
    // to pass through Command16_Click first.
    Command17->setEnabled(false);
    // Ticked, this lifts the refusal over amounts still due and leaves adjustments and refunds
    // unwritten. Deletions and the period's settlement date are still written.
    const bool noClearing = Check6->isChecked();
    const std::vector<结账行>& rows = 结账表->记录表();
    const bool due = std::any_of(rows.begin(), rows.end(), [](const 结账行& x) { return x.标签 == 结账标签::补收; });
    if (!noClearing && due) {
        MsgBox(QStringLiteral("有要补收的账单，请先到收费窗口进行收款，暂时不能结账！"), vbInformation, 系统提示);
        Command16->hide();
        Command17->hide();
        return;
    }
    const 产权期记录* shown = 产权期表->当前();
    if (!shown) return;
    // The row and the ID are noted before the transaction: the ID for the database, the row for
    // updating the grid afterwards.
    const int period = MSFlexGrid3->Row();
    const qint64 periodId = shown->ID;
    const QDate settle = 读取日期(Text12->text().trimmed()), adjust = DTPicker1->date(), today = 今天();
    // Each write finds its receivable as it was labelled (paid or not, still open) and the period
    // still open; anything else was changed by another client and undoes the whole settlement.
    const QString unpaid = QStringLiteral(" WHERE [ZJ_ID] = ? AND [ZJ_SKRQ] IS NULL AND [ZJ_Jzrq] IS NULL");
    const QString paid = QStringLiteral(" WHERE [ZJ_ID] = ? AND [ZJ_SKRQ] IS NOT NULL AND [ZJ_Jzrq] IS NULL");
    try {
        写事务([&] {
            // Runs before the first write, so a conflict can be reported with the month and item
            // of the receivable. The conditions in the statements below guard each write once
            // more.
            核对结账行(periodId, rows, noClearing);
            for (const 结账行& x : rows) {
                if (!x.标签) continue;
                const qint64 id = x.应收.ZJ_ID;
                switch (*x.标签) {
                case 结账标签::删除: 须有改动(执行(QStringLiteral("DELETE FROM [WYZJ]") + unpaid, {id})); break;
                case 结账标签::调整:
                    if (!noClearing)
                        须有改动(执行(QStringLiteral("UPDATE [WYZJ] SET [ZJ_Jzrq] = ?, [ZJ_TZRQ] = ?, [updatedate] = ?") + unpaid,
                                      {settle, adjust, today, id}));
                    break;
                // Takes the paid condition, unlike the two cases above. The parameters follow the
                // column order: settlement date, adjustment date, then today twice, for updatedate
                // and the refund date.
                case 结账标签::退款:
                    if (!noClearing)
                        须有改动(执行(QStringLiteral("UPDATE [WYZJ] SET [ZJ_Jzrq] = ?, [ZJ_TZRQ] = ?, [updatedate] = ?, [ZJ_TKRQ] = ?") + paid,
                                      {settle, adjust, today, today, id}));
                    break;
                // An amount still due gets this far only with Check6 ticked, and is then left
                // unpaid and unsettled.
                case 结账标签::补收:
                case 结账标签::不变: break;
                }
            }
            // The null test refuses a period that has been settled in the meantime; the receivable
            // writes made above are then undone as well.
            须有改动(执行(QStringLiteral("UPDATE [车位产权] SET [结账日期] = ? WHERE [ID] = ? AND [结账日期] IS NULL"), {settle, periodId}));
        });
    } catch (const 应收已变& e) {
        MsgBox(e.描述, vbInformation, 系统提示);
        重新结账();
        return;
    } catch (const 记录已变&) {
        报告记录已变();
        重新结账();
        return;
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
        return;
    }
    // The grid row gets the date directly instead of being read again. The form then goes to add
    // mode with empty fields, ready for the next holder.
    产权期表->修改(period, [&](产权期记录& p) { p.结账日期 = settle; });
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
