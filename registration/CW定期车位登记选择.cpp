// Picking the parker: the user type decides how name and address are filled; the picker button
// opens the address search for an estate owner or the customer picker for a commercial customer.
#include "registration/CW定期车位登记.h"

#include "common/Db.h"
#include "platform/ControlArray.h"
#include "platform/MsgBox.h"
#include "registration/CW地址检索.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString 本小区业户 = QStringLiteral("本小区业户");
const QString 本管理处客户 = QStringLiteral("本管理处客户");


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
    客户表.emplace(MSFlexGrid4, QList<行表<客户行>::列>{{QStringLiteral("序 "), {}},
                                                     {QStringLiteral("客户编号") + QString(10, ' '), [](const 客户行& k) { return k.客户编号; }},
                                                     {QStringLiteral("客户名称") + QString(58, ' '), [](const 客户行& k) { return k.客户名称; }},
                                                     {QString(), [](const 客户行&) { return QString(); }}});
    客户表->设表头();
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
    // Only what the user types: a picker's or a registration's name set into the box is no change.
    connect(Text1[2], &QLineEdit::textEdited, this, [this] { Text1_Change(2); });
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
    // A type that takes neither an owner nor a customer keeps no link of another type.
    if (type != 本小区业户 && type != 本管理处客户 && type != 面板.链接类型) 放弃链接();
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
            if (const auto taken = CW地址检索::检索(管理处门牌(当前管理处()))) 取地址(*taken);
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

void CW定期车位登记::客户列表(bool PX) { 客户表->填充(读取客户(PX)); }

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
    const int i = 客户表->查找如([&](const 客户行& k) { return k.客户名称.startsWith(text, Qt::CaseSensitive); });
    if (i < 0) return;
    const 客户行& found = 客户表->记录(i);
    // Asked before the selection, which scrolls the row just into view.
    const bool shown = 整行在视图中(g, i);
    g.选中整行(i);
    if (!shown) g.setTopRow(std::max(i - 10, g.FixedRows()));
    客户搜索中 = true;
    Text4->setText(found.客户名称);
    客户搜索中 = false;
    客户匹配编号 = found.客户编号;
    // The next keystroke replaces the completed rest.
    Text4->setSelection(int(found.客户名称.size()), int(text.size() - found.客户名称.size()));
}

void CW定期车位登记::MSFlexGrid4_Click()
{
    FlexGrid& g = *MSFlexGrid4;
    const int r = g.Row();
    if (!客户表->是数据行(r)) return;
    const 客户行& clicked = 客户表->记录(r);
    客户搜索中 = true;
    Text4->setText(clicked.客户名称);
    客户搜索中 = false;
    客户匹配编号 = clicked.客户编号;
    g.选中整行(r);
}

std::optional<CW定期车位登记::客户选择> CW定期车位登记::选中客户() const
{
    const QString name = Text4->text();
    if (客户表->查找如([&](const 客户行& k) { return k.客户名称 == name; }) < 0) return std::nullopt;
    return 客户选择{客户匹配编号, name};
}

void CW定期车位登记::Command24_Click()
{
    const std::optional<客户选择> chosen = 选中客户();
    if (!chosen) {
        MsgBox(QStringLiteral("未找到您所选择的客户，请核对输入或选择的客户名称是否正确。"));
        return;
    }
    取客户(*chosen);
    Command25_Click();
}

void CW定期车位登记::Command25_Click()
{
    Picture9->hide();
    // Back to the button that opened it, not to whatever control comes next.
    Command2->setFocus();
}

// ---- what the pickers give the registration panel ----

void CW定期车位登记::取客户(const 客户选择& c)
{
    Text1[2]->setText(c.客户名称);
    面板.车主编号 = c.客户编号;
    面板.选取姓名 = c.客户名称;
    面板.链接类型 = Combo3->currentText();
}

// A room without a current owner keeps the typed name but links no owner.
void CW定期车位登记::取地址(const 地址检索结果& r)
{
    if (r.现业主) {
        Text1[2]->setText(r.现业主->姓名);
        面板.选取姓名 = r.现业主->姓名;
        面板.链接类型 = Combo3->currentText();
    } else {
        面板.选取姓名.reset();
    }
    面板.ZH_ID = r.现业主 ? r.现业主->ZH_ID : 0;
    Text1[5]->setText(r.地址);
}

void CW定期车位登记::Text1_Change(int Index)
{
    if (Index == 2 && 面板.选取姓名 && Text1[2]->text() != *面板.选取姓名) 放弃链接();
}

void CW定期车位登记::放弃链接()
{
    面板.ZH_ID = 0;
    面板.车主编号.clear();
    面板.选取姓名.reset();
}
