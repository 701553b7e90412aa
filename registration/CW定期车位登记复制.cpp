// The copy panel: the fee items and amounts of the registration shown given to the registrations
// of a range of spaces of the same garage, added to their own items or in place of them.
#include "registration/CW定期车位登记.h"

#include "common/Connection.h"
#include "common/Db.h"
#include "common/Engine.h"
#include "common/SpaceMap.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/ControlArray.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

namespace {
// A typed space number: its cell index, the number less 1, is rounded to the nearest whole one, a
// half to the even one (2.5 is space 3, 5.5 is space 5); none when that index is below the first.
std::optional<qint64> 车位号(const QString& text)
{
    const std::optional<金额> n = 金额::解析(text.trimmed());
    if (!n) return std::nullopt;
    const qint64 cell = (*n - 金额::元(1)).取整(0, 舍入::银行家).万分() / 金额::单位;
    if (cell < 0) return std::nullopt;
    return cell + 1;
}

// Whether the typed end lies beyond the garage's capacity, as typed (before rounding).
bool 超出容量(const QString& text, int capacity)
{
    const std::optional<金额> n = 金额::解析(text.trimmed());
    return n && *n > 金额::元(capacity);
}

struct 复制项 {
    QString 项目代号;
    金额 实收金额;
};
}  // namespace

void CW定期车位登记::建立费用复制面板()
{
    Label4[5]->setText(QStringLiteral("车位产权复制"));
    Label4[4]->setText(QStringLiteral("起始车位"));
    Label4[2]->setText(QStringLiteral("终止车位"));
    Label4[3]->setText(QStringLiteral("原有的收费项目和金额将被覆盖"));
    设前景色(Label4[3], Qt::red);
    粗体(Label4[5]);
    Text9 = 新控件<QLineEdit>("Text9");
    Text10 = 新控件<QLineEdit>("Text10");
    Check3 = 新控件<QCheckBox>("Check3", QStringLiteral("采用覆盖方法复制"));
    Command14 = 新控件<QPushButton>("Command14", QStringLiteral("确定"));
    Command15 = 新控件<QPushButton>("Command15", QStringLiteral("取消"));
    Command13 = 新控件<QPushButton>("Command13", QStringLiteral("收费项目及金额复制到其他车主"));

    auto* range = new QGridLayout;
    range->addWidget(Label4[4], 0, 0);
    range->addWidget(Text9, 0, 1);
    range->addWidget(Label4[2], 1, 0);
    range->addWidget(Text10, 1, 1);
    range->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command14);
    buttons->addWidget(Command15);
    auto* layout = new QVBoxLayout(Picture6);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(标题行(Label4[5], {Picture7}));
    layout->addLayout(range);
    layout->addWidget(Check3);
    layout->addWidget(Label4[3]);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
}

void CW定期车位登记::Command13_Click()
{
    Picture6->show();
    Picture6->raise();
    Picture3->setEnabled(false);
}

void CW定期车位登记::Picture7_Click()
{
    Picture6->hide();
    Picture3->setEnabled(true);
    Command13->setFocus();  // not the next box of the window, whatever a key would type there
}

void CW定期车位登记::Command15_Click() { Picture7_Click(); }

void CW定期车位登记::Command14_Click()
{
    const FlexGrid& fees = *MSFlexGrid3;
    if (fees.Rows() <= 2) {
        MsgBox(QStringLiteral("当前的登记车主没有设置收费项目，无法复制"));
        return;
    }
    const std::optional<qint64> first = 车位号(Text9->text()), last = 车位号(Text10->text());
    if (!first || !last) {
        MsgBox(QStringLiteral("请输入正确的车位编号范围"));
        return;
    }
    const bool overwrite = Check3->isChecked();
    if (overwrite && MsgBox(QStringLiteral("您选择采用覆盖复制，原有的收费项目和金额将被覆盖\r\n是否继续"), vbYesNo) == vbNo) return;
    qint64 end = *last;
    if (超出容量(Text10->text(), 车位容量)) {
        end = 车位容量;
        Text10->setText(QString::number(车位容量));
    }

    // Every row but the entry row at the end, as saved.
    QList<复制项> items;
    const std::vector<登记收费行>& rows = 收费表->记录表();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) items << 复制项{rows[i].项目代号, rows[i].实收金额.value_or(金额())};
    try {
        写事务([&] {
            for (const qint64 target : 复制目标(*first, end)) {
                if (overwrite)
                    执行(QStringLiteral("UPDATE [车位收费项目表] SET [终止日期] = ? WHERE [登记ID] = ? AND [终止日期] IS NULL"),
                         {今天(), target});
                for (const 复制项& item : std::as_const(items)) {
                    // An item the target already has keeps the target's own amount.
                    if (!读取首行(QStringLiteral("SELECT [ID] FROM ") + 引擎().加锁读(QStringLiteral("[车位收费项目表]")) +
                                      QStringLiteral(" WHERE [登记ID] = ? AND [项目代号] = ? AND [终止日期] IS NULL"),
                                  {target, item.项目代号}))
                        插入收费行(target, item.项目代号, item.实收金额);
                }
            }
        });
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
        return;
    }
    Picture7_Click();
}

// The active registrations that the let spaces numbered first to last of the chosen garage point
// at, by space number, the registration shown left out.
QList<qint64> CW定期车位登记::复制目标(qint64 first, qint64 last) const
{
    const 车库记录* garage = 当前车库();
    if (!garage || first > last) return {};
    const auto rows = 读取行(QStringLiteral("SELECT s.[车位编号], s.[DJ_ID] FROM [车位说明表] s "
                                            "JOIN [车位申请登记表] r ON r.[登记ID] = s.[DJ_ID] "
                                            "WHERE s.[管理处] = ? AND s.[车库编号] = ? AND s.[产权类别] IS NOT NULL "
                                            "AND COALESCE(s.[自用], 0) = 0 AND r.[注销日期] IS NULL"),
                             {当前管理处(), garage->车库编号});
    QList<std::pair<qint64, qint64>> spaces;  // number, registration
    for (const QSqlRecord& row : rows) {
        const qint64 n = 车位号数值(取文本(row.value(0)));
        if (n >= first && n <= last) spaces << std::pair(n, row.value(1).toLongLong());
    }
    std::stable_sort(spaces.begin(), spaces.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<qint64> targets;
    QSet<qint64> seen{面板.登记ID};
    for (const auto& [n, id] : spaces)
        if (!seen.contains(id)) {
            seen.insert(id);
            targets << id;
        }
    return targets;
}
