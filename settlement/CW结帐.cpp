#include "settlement/CW结帐.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/GarageList.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "platform/MsgBox.h"
#include "platform/Tag.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <utility>

namespace {
const QString 未登记 = QStringLiteral("车位尚未登记过");

// A day in the short form; empty when there is none.
QString 日子文本(const QDate& d) { return 短日期文本(d.startOfDay()); }

// The receivables grid's columns: number, item, year-month, amount (0.00 when NULL), collection
// and settlement days. The row's key is the receivable's ZJ_ID.
QList<行表<应收记录>::列> 应收列()
{
    return {
        {QStringLiteral("<序 "), {}},
        {QStringLiteral("<收费项目            "), [](const 应收记录& z) { return z.项目文本(); }},
        {QStringLiteral("<应收年月  "), [](const 应收记录& z) { return z.年月; }},
        {QStringLiteral(">应收金额      "), [](const 应收记录& z) { return z.应收金额.value_or(金额{}).格式化(); }},
        {QStringLiteral("<收款日期      "), [](const 应收记录& z) { return 日子文本(z.收款日期); }},
        {QStringLiteral("<结账日期      "), [](const 应收记录& z) { return 日子文本(z.结账日期); }},
    };
}
}  // namespace

CW结帐::CW结帐()
{
    setWindowTitle(QStringLiteral("停车费结帐处理"));
    Combo1 = 新控件<QComboBox>("Combo1");
    Combo2 = 新控件<QComboBox>("Combo2");
    Combo3 = 新控件<QComboBox>("Combo3");
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1");
    Command4 = 新控件<QPushButton>("Command4", QStringLiteral("取消结账"));
    Command4->setAutoDefault(false);  // Enter in a list does not close the window
    StatusBar1 = 新控件<StatusBar>("StatusBar1");
    应收表_ = std::make_unique<行表<应收记录>>(MSFlexGrid1, 应收列(), [](const 应收记录& z) { return z.ZJ_ID; });
    应收表_->设表头();
    MSFlexGrid1->表头居中();
    应收表_->清空();
    StatusBar1->AddPanel(QString(), StatusBar::文本, true);

    auto* layout = new QGridLayout(this);
    const std::pair<QString, QComboBox*> lists[] = {{QStringLiteral("管理处"), Combo1}, {QStringLiteral("车库"), Combo2},
                                                    {QStringLiteral("车位"), Combo3}};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(标签(lists[i].first, lists[i].second), 0, 2 * i);
        layout->addWidget(lists[i].second, 0, 2 * i + 1);
    }
    layout->addWidget(MSFlexGrid1, 1, 0, 1, 6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command4);
    layout->addLayout(buttons, 2, 0, 1, 6);
    layout->addWidget(StatusBar1, 3, 0, 1, 6);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(3, 2);
    layout->setColumnStretch(5, 1);
    resize(760, 460);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void CW结帐::Form_Load()
{
    try {
        填入管理处(Combo1, 管理处列表());
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW结帐::Command4_Click() { Unload(); }

void CW结帐::清空应收()
{
    应收表_->清空();
    setTag(MSFlexGrid1, QString());
    StatusBar1->Panels(1)->clear();
}

void CW结帐::Combo1_Click()
{
    Combo2->clear();
    Combo3->clear();
    清空应收();
    const QString office = 选中管理处(Combo1);
    if (office.isEmpty()) return;
    try {
        for (const 车库项& g : 管理处车库(office)) Combo2->addItem(g.显示文本(), g.车库编号);
        Combo2->setCurrentIndex(-1);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW结帐::Combo2_Click()
{
    Combo3->clear();
    清空应收();
    if (Combo2->currentIndex() < 0) return;
    try {
        for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [车位编号] FROM [车位说明表] WHERE [管理处] = ? AND [车库编号] = ? "
                                                        "ORDER BY LEN([车位编号]), [车位编号]"),
                                         {选中管理处(Combo1), Combo2->currentData()}))
            Combo3->addItem(取文本(r.value(0)));
        Combo3->setCurrentIndex(-1);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW结帐::Combo3_Click()
{
    清空应收();
    if (Combo3->currentIndex() < 0) return;
    try {
        const QVariant id = 读取值(QStringLiteral("SELECT [登记ID] FROM [车位申请登记表] WHERE [管理处] = ? AND [车库编号] = ? "
                                                 "AND [车位编号] = ? AND [注销日期] IS NULL"),
                                  {选中管理处(Combo1), Combo2->currentData(), Combo3->currentText()});
        if (!id.isValid()) {
            StatusBar1->Panels(1)->setText(未登记);
            return;
        }
        应收列表(id.toLongLong());
        setTag(MSFlexGrid1, QString::number(id.toLongLong()));
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW结帐::应收列表(qint64 登记ID)
{
    应收表_->清空();
    QLabel* status = StatusBar1->Panels(1);
    try {
        const auto reg = 读取首行(QStringLiteral("SELECT [车主姓名], [地址], [登记日期], [车位编号] FROM [车位申请登记表] "
                                                 "WHERE [登记ID] = ?"),
                                  {登记ID});
        if (!reg) {
            status->setText(未登记);
            return;
        }
        应收表_->填充(读取应收(付款人类型::登记, 登记ID, 应收范围::当前收费项目, 应收顺序::项目年月));
        const QString space = reg->value(3).isNull() ? QStringLiteral("非固定车位") : 取文本(reg->value(3));
        status->setText(QStringLiteral("车主：") + 取文本(reg->value(0)) + QStringLiteral("    地址：") + 取文本(reg->value(1)) +
                        QStringLiteral("    登记日期：") + 短日期文本(reg->value(2)) + QStringLiteral("    车位：") + space);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW结帐::打开登记(const QString& 管理处, const QString& 车库编号, const QString& 车位编号, qint64 登记ID)
{
    Combo1->setCurrentIndex(管理处位置(Combo1, 管理处));
    Combo1_Click();
    Combo2->setCurrentIndex(Combo2->findData(车库编号));
    Combo2_Click();
    if (!车位编号.isEmpty()) {
        Combo3->setCurrentIndex(Combo3->findText(车位编号, Qt::MatchExactly | Qt::MatchCaseSensitive));
        Combo3_Click();
    }
    // The space's active registration may be another one by now: the account opened is always
    // the one asked for.
    const QString id = QString::number(登记ID);
    if (tag(MSFlexGrid1) != id) {
        应收列表(登记ID);
        setTag(MSFlexGrid1, id);
    }
}
