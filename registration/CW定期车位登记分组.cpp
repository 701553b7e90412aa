// The vehicle group of the registration shown: its current grouped plates listed from
// 车辆分组信息, further plates typed below them, marks set on listed ones. Nothing is saved: the
// marks and the typed plates live in the grid's records until the next opening.
#include "registration/CW定期车位登记.h"

#include "common/Db.h"
#include "platform/KeyPress.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The columns of the group grid.
enum { 序号列 = 0, 车牌列 = 1, 取消列 = 2 };
const QColor 已标记色(255, 200, 200);

// Hides the follower whenever the panel is hidden, whichever handler hides it.
class 随之隐藏 : public QObject {
public:
    随之隐藏(QWidget* panel, QWidget* follower) : QObject(panel), follower_(follower) { panel->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && !e->spontaneous()) follower_->hide();
        return false;
    }

private:
    QWidget* follower_;
};
}  // namespace

QRect CW定期车位登记::当前格位置(const FlexGrid& g)
{
    const QPoint inside = g.pos() + g.contentsRect().topLeft();
    return QRect(inside + QPoint(缇转像素(g.CellLeft()), 缇转像素(g.CellTop())), QSize(缇转像素(g.CellWidth()), 缇转像素(g.CellHeight())));
}

void CW定期车位登记::建立分组车辆面板()
{
    Command16 = 新控件<QPushButton>("Command16", QStringLiteral("分组车辆信息"));
    MSFlexGrid5 = 新控件<FlexGrid>("MSFlexGrid5");
    Text6 = 新控件<QLineEdit>("Text6", Picture8);
    Command18 = 新控件<QPushButton>("Command18", QStringLiteral("保存/上传"));
    Command20 = 新控件<QPushButton>("Command20", QStringLiteral("取消"));
    Command19 = 新控件<QPushButton>("Command19", QStringLiteral("X"), Picture8);
    分组表.emplace(MSFlexGrid5,
                   QList<行表<分组车牌行>::列>{
                       {QStringLiteral("序   "), [](const 分组车牌行& p) { return p.序号 > 0 ? QString::number(p.序号) : QString(); }},
                       {QStringLiteral("<车牌号                    "), [](const 分组车牌行& p) { return p.牌照; }},
                       {QStringLiteral("^取消  "), [](const 分组车牌行& p) { return p.ID != 0 ? QStringLiteral("取消") : QString(); }}},
                   [](const 分组车牌行& p) { return p.ID; },
                   [](FlexGrid& g, int r, const 分组车牌行& p) {
                       if (p.已标记) g.setCellBackColor(r, 车牌列, 已标记色);
                   });
    分组表->设表头();
    for (QWidget* w : std::initializer_list<QWidget*>{Text6, Command19}) w->hide();

    auto* title = 粗体(new QLabel(QStringLiteral("分组车辆信息")));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command18);
    buttons->addWidget(Command20);
    auto* layout = new QVBoxLayout(Picture8);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(标题行(title, {Picture10}));
    layout->addWidget(MSFlexGrid5, 1);
    layout->addLayout(buttons);

    // The registration panel's buttons for its vehicle group and the copy of its fee items, below
    // its fields and fee frame.
    auto* row = new QHBoxLayout;
    row->addWidget(Command16);
    row->addWidget(Command13);
    row->addStretch();
    static_cast<QBoxLayout*>(Picture3->layout())->addLayout(row);

    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    MSFlexGrid5->Click = [this] { MSFlexGrid5_Click(); };
    connect(Text6, &QLineEdit::textEdited, this, [this] { Text6_Change(); });
    接收按键(Text6, [this](int& k) { Text6_KeyPress(k); });
    connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
    Picture10->Click = [this] { Picture10_Click(); };
    // The plates shown belong to the registration of the panel.
    new 随之隐藏(Picture3, Picture8);
}

void CW定期车位登记::Command16_Click()
{
    Picture8->move(Picture3->x() + (Picture3->width() - Picture8->width()) / 2,
                   Picture3->y() + (Picture3->height() - Picture8->height()) / 2);
    Picture8->show();
    Picture8->raise();
    分组车辆列表(面板.登记ID);
}

bool CW定期车位登记::分组车辆列表(qint64 DJID)
{
    FlexGrid& g = *MSFlexGrid5;
    try {
        // A registration not saved yet has no group.
        QList<分组车牌行> plates = DJID == 0 ? QList<分组车牌行>{} : 读取分组车牌(DJID);
        for (int i = 0; i < plates.size(); ++i) plates[i].序号 = i + 1;
        plates << 分组车牌行{};
        g.hide();
        分组表->填充(plates);
        g.setRow(g.Rows() - 1);
        g.setCol(车牌列);
        g.show();
        MSFlexGrid5_Click();
    } catch (const 运行错误& e) {
        g.show();
        MsgBox(出现错误空格文本(e));
    }
    return false;
}

void CW定期车位登记::MSFlexGrid5_Click()
{
    Text6->hide();
    Command19->hide();
    const FlexGrid& g = *MSFlexGrid5;
    const int r = g.Row(), c = g.Col();
    if (!分组表->是数据行(r)) return;
    const 分组车牌行& plate = 分组表->记录(r);
    const QRect cell = 当前格位置(g);
    if (c == 车牌列 && plate.ID == 0) {
        Text6->setGeometry(cell);
        Text6->setText(plate.牌照);
        Text6->setCursorPosition(Text6->text().size());
        Text6->show();
        Text6->raise();
        Text6->setFocus();
    } else if (c == 取消列) {
        // 保存/上传 paints the plate cell, never this one: X is offered on every row.
        Command19->setGeometry(cell);
        Command19->show();
        Command19->raise();
    }
}

// The plate typed so far goes into the row's record.
void CW定期车位登记::Text6_Change()
{
    const int r = MSFlexGrid5->Row();
    if (分组表->是数据行(r)) 分组表->修改(r, [this](分组车牌行& p) { p.牌照 = Text6->text(); });
}

void CW定期车位登记::Text6_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    FlexGrid& g = *MSFlexGrid5;
    if (g.Row() == g.Rows() - 1 && 分组表->是数据行(g.Row())) {
        分组表->修改(g.Row(), [&](分组车牌行& p) { p.序号 = g.Row(); });
        分组表->添加({});
    }
    g.setRow(g.Rows() - 1);
    g.setCol(车牌列);
    MSFlexGrid5_Click();
}

void CW定期车位登记::Command18_Click()
{
    FlexGrid& g = *MSFlexGrid5;
    const int r = g.Row();
    if (!分组表->是数据行(r)) return;
    if (分组表->记录(r).ID != 0) {
        g.setCol(车牌列);
        分组表->修改(r, [](分组车牌行& p) {
            p.已标记 = true;
            p.上传 = !p.上传;
        });
        return;
    }
    if (g.Rows() > 2) {
        // Any row without an ID goes, the entry row included; the last row keeps its number.
        分组表->删除(r);
        for (int i = r; i < g.Rows() - 1; ++i) 分组表->修改(i, [i](分组车牌行& p) { p.序号 = i; });
    } else {
        分组表->清空();
        分组表->添加({});
    }
    g.setRow(g.Rows() - 1);
    g.setCol(车牌列);
    MSFlexGrid5_Click();
}

void CW定期车位登记::Command20_Click() { Picture8->hide(); }

void CW定期车位登记::Picture10_Click() { Command20_Click(); }
