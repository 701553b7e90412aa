// Picking the parker: the user type decides how name and address are filled; the picker button
// opens the address search for an estate owner or the customer picker for a commercial customer.
#include "registration/CW定期车位登记.h"

#include "common/Db.h"
#include "platform/ControlArray.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "registration/CW地址检索.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString 本小区业户 = QStringLiteral("本小区业户");
const QString 本管理处客户 = QStringLiteral("本管理处客户");

// Columns of the customer list.
enum { 列序 = 0, 列编号 = 1, 列名称 = 2 };

bool 整行在视图中(const FlexGrid& g, int r)
{
    const int top = g.rowViewportPosition(r);
    return top >= 0 && top + g.rowHeight(r) <= g.viewport()->height();
}
}  // namespace

void CW定期车位登记::建立客户面板()
{
    MSFlexGrid4 = 新控件<FlexGrid>("MSFlexGrid4");
    Text4 = 新控件<QLineEdit>("Text4");
    新控件组(Option1, "Option1", {QStringLiteral("按编号排序"), QStringLiteral("按名称排序")});
    Command24 = 新控件<QPushButton>("Command24", QStringLiteral("确定"));
    Command25 = 新控件<QPushButton>("Command25", QStringLiteral("关闭"));
    MSFlexGrid4->setFormatString(QStringLiteral("序 |客户编号") + QString(10, ' ') + QStringLiteral("|客户名称") + QString(58, ' ') +
                                 QStringLiteral("|"));
    MSFlexGrid4->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
    Option1[0]->setChecked(true);

    auto* search = new QHBoxLayout;
    search->addWidget(Text4, 1);
    for (QRadioButton* o : Option1) search->addWidget(o);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command24);
    buttons->addWidget(Command25);
    auto* layout = new QVBoxLayout(Picture9);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(search);
    layout->addWidget(MSFlexGrid4, 1);
    layout->addLayout(buttons);

    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    // A type set by opening a registration locks the address box as the user's choice does.
    connect(Combo3, &QComboBox::currentIndexChanged, this,
            [this](int i) { Text1[5]->setEnabled(i < 0 || Combo3->itemText(i) != 本小区业户); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    for (int i = 0; i < 2; ++i) connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(Text4, &QLineEdit::textChanged, this, [this] { Text4_Change(); });
    MSFlexGrid4->Click = [this] { MSFlexGrid4_Click(); };
    connect(Command24, &QPushButton::clicked, this, [this] { Command24_Click(); });
    connect(Command25, &QPushButton::clicked, this, [this] { Command25_Click(); });
}

// ---- the user type and the picker button ----

void CW定期车位登记::Combo3_Click()
{
    if (Combo3->currentIndex() < 0) return;
    const QString type = Combo3->currentText();
    // An estate owner's address comes from the address search only.
    Text1[5]->setEnabled(type != 本小区业户);
    if (type != 本小区业户 && type != 本管理处客户) Text1[5]->clear();
    Command2->setVisible(type == 本小区业户 || type == 本管理处客户);
}

void CW定期车位登记::Command2_Click()
{
    if (Combo3->currentIndex() < 0) {
        MsgBox(QStringLiteral("请确定车主类型"));
        return;
    }
    try {
        const QString type = Combo3->currentText();
        if (type == 本小区业户) {
            const auto buildings = 读取行(QStringLiteral("SELECT [L_ID], ") + 楼地址列 +
                                              QStringLiteral(" FROM [楼表] WHERE [管理处] = ? ORDER BY LEN([地址1]), [地址1], "
                                                             "LEN([地址2]), [地址2], LEN([地址3]), [地址3], LEN([地址4]), [地址4], [L_ID]"),
                                          {当前管理处()});
            auto& dialog = 窗体<CW地址检索>();
            dialog.Combo1->clear();
            dialog.List1->clear();
            for (const QSqlRecord& b : buildings) dialog.Combo1->addItem(楼显示地址(b), b.value(0).toLongLong());
            dialog.Combo1->setCurrentIndex(-1);
            显示模态(&dialog);
        } else if (type == 本管理处客户) {
            客户列表(false);
            Picture9->move(Picture3->pos());
            Picture9->show();
            Picture9->raise();
            Text4->setFocus();
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误空格文本(e), vbInformation);
    }
}

// ---- the customer picker ----

void CW定期车位登记::客户列表(bool PX)
{
    const QString order = PX ? QStringLiteral("[客户名称], LEN([客户编号]), [客户编号]")
                             : QStringLiteral("LEN([客户编号]), [客户编号], [客户名称]");
    const auto rows = 读取行(QStringLiteral("SELECT [客户编号], [客户名称] FROM [客户信息] ORDER BY ") + order);
    FlexGrid& g = *MSFlexGrid4;
    g.setRedraw(false);
    g.setRows(g.FixedRows());
    for (const QSqlRecord& r : rows) g.添加行({QString::number(g.Rows()), 取文本(r.value(0)), 取文本(r.value(1))});
    g.setRedraw(true);
}

void CW定期车位登记::Option1_Click(int Index)
{
    try {
        客户列表(Index == 1);
    } catch (const 运行错误& e) {
        MsgBox(出现错误空格文本(e), vbInformation);
    }
}

void CW定期车位登记::Text4_Change()
{
    if (客户搜索中) return;
    const QString text = Text4->text();
    FlexGrid& g = *MSFlexGrid4;
    for (int i = g.FixedRows(); i < g.Rows(); ++i) {
        const QString name = g.TextMatrix(i, 列名称);
        if (!name.startsWith(text, Qt::CaseSensitive)) continue;
        // Asked before the selection, which scrolls the row just into view.
        const bool shown = 整行在视图中(g, i);
        g.选中整行(i);
        if (!shown) g.setTopRow(std::max(i - 10, g.FixedRows()));
        客户搜索中 = true;
        Text4->setText(name);
        客户搜索中 = false;
        客户匹配编号 = g.TextMatrix(i, 列编号);
        // The next keystroke replaces the completed rest.
        Text4->setSelection(int(name.size()), int(text.size() - name.size()));
        return;
    }
}

void CW定期车位登记::MSFlexGrid4_Click()
{
    FlexGrid& g = *MSFlexGrid4;
    const int r = g.Row();
    if (!g.有数据行() || r < g.FixedRows()) return;
    客户搜索中 = true;
    Text4->setText(g.TextMatrix(r, 列名称));
    客户搜索中 = false;
    客户匹配编号 = g.TextMatrix(r, 列编号);
    g.选中整行(r);
}

void CW定期车位登记::Command24_Click()
{
    const FlexGrid& g = *MSFlexGrid4;
    for (int i = g.FixedRows(); i < g.Rows(); ++i) {
        if (g.TextMatrix(i, 列名称) != Text4->text()) continue;
        Text1[2]->setText(Text4->text());
        面板.车主编号 = 客户匹配编号;
        Command25_Click();
        return;
    }
    MsgBox(QStringLiteral("未找到您所选择的客户，请核对输入或选择的客户名称是否正确。"));
}

void CW定期车位登记::Command25_Click()
{
    Picture9->hide();
    // Back to the button that opened it, not to whatever control comes next.
    Command2->setFocus();
}
