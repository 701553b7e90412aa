// Prepaid months: a period of coming months selects their unpaid receivables and counts the
// monthly bills still missing; the bill generation writes those bills under the month guard of
// every WYZJ writer, then lists the registration and selects the period again.
#include "cashier/frm停车费收费.h"

#include "common/Connection.h"
#include "common/Db.h"
#include "common/Engine.h"
#include "common/KeyFilter.h"
#include "common/Receivables.h"
#include "common/Registrations.h"
#include "platform/Clock.h"
#include "platform/KeyPress.h"
#include "platform/MsgBox.h"

#include <QSqlRecord>
#include <algorithm>
#include <climits>

namespace {
constexpr int 选项月数[] = {3, 6, 12};

// The last year-month that reads as six digits.
const QString 最后年月 = QStringLiteral("999912");

QString 期限过远文本() { return QStringLiteral("预缴月数太大：缴费期最多到") + 最后年月 + QStringLiteral("，请重新输入"); }

qint64 月序(const QString& 年月) { return 年月.left(4).toLongLong() * 12 + 年月.right(2).toInt() - 1; }

// The month n months (n >= 0) after the year-month; nothing past 999912.
std::optional<QString> 后推(const QString& 年月, qint64 n)
{
    const qint64 i = 月序(年月) + n;
    if (i > 月序(最后年月)) return std::nullopt;
    return QString::number(i / 12).rightJustified(4, QLatin1Char('0')) + QString::number(i % 12 + 1).rightJustified(2, QLatin1Char('0'));
}

// The months from 起 through 止, both included.
QStringList 月份序列(const QString& 起, const QString& 止)
{
    QStringList months;
    for (std::optional<QString> m = 起; m && *m <= 止; m = 下一年月(*m)) months << *m;
    return months;
}

// The count typed for 自定义: the number Text4 reads as; nothing when it reads as none.
std::optional<金额> 输入月数(const QString& text) { return 金额::解析(text); }

// A registration cancelled or settled before the last month of the period: nothing is billed.
struct 登记已终止 : 运行错误 {
    using 运行错误::运行错误;
};

// Under the write lock: the registration still runs through the last month, neither cancelled nor
// settled before it.
void 核对登记未终止(qint64 登记ID, const QString& 末月)
{
    const auto row = 读取首行(QStringLiteral("SELECT [注销日期], [结账日期] FROM ") + 引擎().加锁读(QStringLiteral("[车位申请登记表]")) +
                                  QStringLiteral(" WHERE [登记ID] = ?"),
                              {登记ID});
    if (!row) throw 登记已终止(0, QStringLiteral("该登记已被其他用户删除，未生成账单，已重新列出应收"));
    const std::pair<int, const char*> ends[] = {{0, "注销"}, {1, "结账"}};
    for (const auto& [column, what] : ends) {
        if (row->value(column).isNull()) continue;
        const QDate end = 取日期(row->value(column));
        if (末月 > 年月文本(end))
            throw 登记已终止(0, QStringLiteral("该登记已于") + end.toString(QStringLiteral("yyyy-MM-dd")) + QString::fromUtf8(what) +
                                    QStringLiteral("，不能生成其后月份的账单，未生成账单，已重新列出应收"));
    }
}

// A count taken as a whole number, a half to the even neighbour.
qint64 整月数(金额 n) { return n.取整(0, 舍入::银行家).万分() / 金额::单位; }
}  // namespace

void frm停车费收费::连接预缴事件()
{
    for (int i = 0; i < 4; ++i) connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(Text4, &QLineEdit::textChanged, this, [this] { Text4_Change(); });
    接收按键(Text4, [this](int& k) { Text4_KeyPress(k); });
    数值输入校验(Text4);
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void frm停车费收费::Option1_Click(int Index)
{
    if (Index < 3) {
        预付选择(选项月数[Index]);
        return;
    }
    Text4->setFocus();
    Text4_Change();
}

void frm停车费收费::Text4_Change()
{
    if (!Option1[3]->isChecked()) return;
    const std::optional<金额> typed = 输入月数(Text4->text());
    if (!typed || *typed <= 金额()) return;
    预付选择(int(std::min<qint64>(整月数(*typed), INT_MAX)));
}

void frm停车费收费::Text4_KeyPress(int& KeyAscii) { KeyAscii = 数值按键过滤(KeyAscii, Text4); }

void frm停车费收费::预付选择(int N)
{
    if (收款进行中()) return;
    const QString 本月 = 年月文本(今天());
    const std::optional<QString> 末月 = 后推(本月, std::max(N, 0));
    if (!末月) {
        MsgBox(期限过远文本());
        return;
    }
    // Without a registration shown there is nothing to select nor to bill.
    if (!当前登记()) {
        Label1[5]->clear();
        Command4->setEnabled(false);
        return;
    }

    const int first = MSFlexGrid1->FixedRows();
    QString 末次列出;
    {
        填表中 filling(*MSFlexGrid1);
        for (int r = first; 应收表_->是数据行(r); ++r)
            if (const 应收行& z = 应收表_->记录(r); z.可选() && z.应收.年月 > 本月) 取消应收(r);
        for (int r = first; 应收表_->是数据行(r); ++r) {
            const 应收行& z = 应收表_->记录(r);
            if (!(z.应收.年月 > 本月 && z.应收.年月 <= *末月)) continue;
            if (z.可选()) 选择应收(r, false);
            if (是年月(z.应收.年月)) 末次列出 = z.应收.年月;
        }

        const std::optional<QString> 起 = 下一年月(末次列出.isEmpty() ? 本月 : 末次列出);
        const qint64 missing = 起 && *起 <= *末月 ? 月序(*末月) - 月序(*起) + 1 : 0;
        Command4->setEnabled(missing > 0);
        Command2->setEnabled(missing == 0);
        Label1[5]->setText(missing == 0 ? QStringLiteral("无需生成账单")
                                        : QStringLiteral("需生成") + QString::number(missing) + QStringLiteral("份账单"));

        // The lines again from the marks; a row the line limit refuses stays selected and counted.
        填表中 lines(*MSFlexGrid3);
        重建开票行();
    }
    写合计();
}

void frm停车费收费::Command4_Click()
{
    if (收款进行中()) return;
    const 登记行* shown = 当前登记();
    if (!shown) return;
    const 登记信息记录 registration = shown->登记;

    // The months after this one through the end of the chosen period; none without a choice.
    const QString 本月 = 年月文本(今天());
    qint64 count = 0;
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked()) count = 选项月数[i];
    if (Option1[3]->isChecked()) count = 整月数(输入月数(Text4->text()).value_or(金额()));
    QStringList months;
    if (count > 0) {
        const std::optional<QString> 末月 = 后推(本月, count);
        if (!末月) {
            MsgBox(期限过远文本());
            return;
        }
        months = 月份序列(*下一年月(本月), *末月);
    }

    std::optional<等待期间> wait(std::in_place, this, 账单生成, 收款提示());
    Command4->setEnabled(false);
    if (!months.isEmpty()) {
        try {
            // All months of all items or none; the guard reads inside the transaction, so a month
            // billed meanwhile by another writer is skipped, never doubled.
            写事务([&] {
                核对登记未终止(registration.登记ID, months.last());
                应收插入 writer(付款人类型::登记);
                for (const QSqlRecord& item : 当前收费项目(registration.登记ID)) {
                    应收月 row;
                    row.客户编号 = 可空文本(registration.客户编号);
                    row.ZL_ID = 可空文本(registration.ZL_ID);
                    row.ZH_ID = 可空文本(registration.ZH_ID);
                    row.付款人ID = registration.登记ID;
                    row.ZJ_JE = 金额::从数据库(item.value(QStringLiteral("实收金额")));
                    row.ZJ_LX = 取文本(item.value(QStringLiteral("项目代号")));
                    QList<应收月> rows;
                    for (const QString& m : months) {
                        row.ZJ_CNY = m;
                        rows << row;
                    }
                    writer.插入(rows);
                }
            });
        } catch (const 登记已终止& e) {
            MsgBox(e.描述, vbInformation);
        } catch (const 运行错误& e) {
            MsgBox(出现错误文本(e), vbInformation);
            Command4->setEnabled(true);
            return;
        }
    }
    wait.reset();

    重新列出应收();
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked()) Option1_Click(i);
    if (Option1[3]->isChecked()) Text4_Change();
}
