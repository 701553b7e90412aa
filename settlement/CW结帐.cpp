#include "settlement/CW结帐.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/GarageList.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "platform/MsgBox.h"
#include "platform/Tag.h"

#include <QGridLayout>
#include <QLabel>
#include <utility>

namespace {
// Columns of the receivables grid; the row's key is the receivable's ZJ_ID.
enum 列 { 序号列, 项目列, 年月列, 金额列, 收款日期列, 结账日期列 };

const QString 未登记 = QStringLiteral("车位尚未登记过");

// The day of a stored date or time; empty for NULL.
QString 日子文本(const QVariant& v) { return 短日期文本(取日期(v).startOfDay()); }
}  // namespace

CW结帐::CW结帐()
{
    setWindowTitle(QStringLiteral("停车费结帐处理"));
    Combo1 = 新控件<QComboBox>("Combo1");
    Combo2 = 新控件<QComboBox>("Combo2");
    Combo3 = 新控件<QComboBox>("Combo3");
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1");
    StatusBar1 = 新控件<StatusBar>("StatusBar1");
    MSFlexGrid1->setFormatString(
        QStringLiteral("<序 |<收费项目            |<应收年月  |>应收金额      |<收款日期      |<结账日期      "));
    MSFlexGrid1->表头居中();
    MSFlexGrid1->setRows(1);
    StatusBar1->AddPanel(QString(), StatusBar::文本, true);

    auto* layout = new QGridLayout(this);
    const std::pair<QString, QComboBox*> lists[] = {{QStringLiteral("管理处"), Combo1}, {QStringLiteral("车库"), Combo2},
                                                    {QStringLiteral("车位"), Combo3}};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(标签(lists[i].first, lists[i].second), 0, 2 * i);
        layout->addWidget(lists[i].second, 0, 2 * i + 1);
    }
    layout->addWidget(MSFlexGrid1, 1, 0, 1, 6);
    layout->addWidget(StatusBar1, 2, 0, 1, 6);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(3, 2);
    layout->setColumnStretch(5, 1);
    resize(760, 460);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
}

void CW结帐::Form_Load()
{
    try {
        填入管理处(Combo1, 管理处列表());
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW结帐::清空应收()
{
    MSFlexGrid1->setRows(1);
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
    FlexGrid& grid = *MSFlexGrid1;
    grid.setRows(1);
    QLabel* status = StatusBar1->Panels(1);
    try {
        const auto reg = 读取首行(QStringLiteral("SELECT [车主姓名], [地址], [登记日期], [车位编号] FROM [车位申请登记表] "
                                                 "WHERE [登记ID] = ?"),
                                  {登记ID});
        if (!reg) {
            status->setText(未登记);
            return;
        }
        const auto rows = 读取行(QStringLiteral("SELECT w.[ZJ_ID], x.[XM], w.[ZJ_LX], w.[ZJ_CNY], w.[ZJ_JE], w.[ZJ_SKRQ], w.[ZJ_Jzrq] "
                                                "FROM [WYZJ] w LEFT JOIN [SETUPSFXM] x ON x.[DH] = w.[ZJ_LX] "
                                                "WHERE w.[DJ_ID] = ? AND w.[ZJ_LX] IN (SELECT f.[项目代号] FROM [车位收费项目表] f "
                                                "WHERE f.[登记ID] = ? AND f.[终止日期] IS NULL) "
                                                "ORDER BY w.[ZJ_LX], w.[ZJ_CNY]"),
                                 {登记ID, 登记ID});
        for (const QSqlRecord& r : rows) {
            const QString item = r.value(1).isNull() ? 取文本(r.value(2)) : 取文本(r.value(1));
            grid.添加行({QString::number(grid.Rows()), item, 取文本(r.value(3)), 金额::从数据库(r.value(4)).格式化(),
                         日子文本(r.value(5)), 日子文本(r.value(6))},
                        r.value(0).toLongLong());
        }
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
