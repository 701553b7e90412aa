#include "facility/CW车库.h"

#include "common/Change.h"
#include "common/Db.h"
#include "common/KeyFilter.h"
#include "common/Layout.h"
#include "common/LoginState.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "platform/Clock.h"
#include "platform/ControlArray.h"
#include "platform/KeyPress.h"
#include "platform/ListBox.h"
#include "platform/MsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString 表名 = QStringLiteral("车库名");
constexpr int 最大容量 = 32767;  // 容量 is a 16-bit integer
}  // namespace

CW车库::CW车库()
{
    setWindowTitle(QStringLiteral("车库设置"));
    建立控件();
    摆放控件();
    连接事件();
}

void CW车库::建立控件()
{
    Combo1 = 新控件<QComboBox>("Combo1");
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1");
    Text3 = 新控件<QLineEdit>("Text3");
    Text5 = 新控件<QLineEdit>("Text5");
    Text1 = 新控件<QLineEdit>("Text1");
    Text4 = 新控件<QLineEdit>("Text4");
    Text6 = 新控件<QLineEdit>("Text6");
    Command3 = 新控件<QPushButton>("Command3");
    List1 = 新控件<QListWidget>("List1", this);
    Text7 = 新控件<QLineEdit>("Text7");
    Check1 = 新控件<QCheckBox>("Check1", QStringLiteral("月租调整项目主管初审"));
    Text2 = 新控件<QLineEdit>("Text2");
    Command2 = 新控件<QPushButton>("Command2");
    新控件组(Command1, "Command1", {QStringLiteral("确定"), QStringLiteral("删除"), QStringLiteral("退出")});
    模式_ = 编辑模式(Command2);

    MSFlexGrid1->setFormatString(QStringLiteral(
        "<序 |<车库编号    |<车库                                |>车位数 |<编号字    |<收费项目                  "
        "|>无固定标准|^主管审批|<说明                    "));
    QPalette colours = MSFlexGrid1->palette();
    colours.setColor(QPalette::Highlight, QColor(95, 141, 139));
    colours.setColor(QPalette::Base, Qt::white);
    MSFlexGrid1->setPalette(colours);
    Command3->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    List1->hide();
    Command1[1]->setEnabled(false);
    数字输入校验(Text4);
}

void CW车库::摆放控件()
{
    auto* office = new QHBoxLayout;
    office->addWidget(标签(QStringLiteral("管理处"), Combo1));
    office->addWidget(Combo1, 1);
    auto* fee = new QHBoxLayout;
    fee->setSpacing(0);
    fee->addWidget(Text6, 1);
    fee->addWidget(Command3);
    auto* fields = new QGridLayout;
    fields->addWidget(标签(QStringLiteral("车库编号"), Text3), 0, 0);
    fields->addWidget(Text3, 0, 1);
    fields->addWidget(标签(QStringLiteral("车位编号字"), Text5), 0, 2);
    fields->addWidget(Text5, 0, 3);
    fields->addWidget(标签(QStringLiteral("车库名"), Text1), 1, 0);
    fields->addWidget(Text1, 1, 1);
    fields->addWidget(标签(QStringLiteral("车位数"), Text4), 1, 2);
    fields->addWidget(Text4, 1, 3);
    fields->addWidget(标签(QStringLiteral("月租收费项目"), Text6), 2, 0);
    fields->addLayout(fee, 2, 1, 1, 3);
    fields->addWidget(标签(QStringLiteral("无固定车位收费标准"), Text7), 3, 0);
    fields->addWidget(Text7, 3, 1);
    fields->addWidget(Check1, 3, 2, 1, 2);
    fields->addWidget(标签(QStringLiteral("说明"), Text2), 4, 0);
    fields->addWidget(Text2, 4, 1, 1, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    for (QPushButton* b : Command1) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(office);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    设置切换顺序({Combo1, MSFlexGrid1, Text3, Text5, Text1, Text4, Text6, Command3, Text7, Check1, Text2,
                        Command2, Command1[0], Command1[1], Command1[2]});
    resize(780, 560);
}

void CW车库::连接事件()
{
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    接收单击(List1, [this] { List1_Click(); });
    for (int i = 0; i < 3; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    接收按键(Text1, [this](int& k) { Text1_KeyPress(k); });
    接收按键(Text4, [this](int& k) { Text4_KeyPress(k); });
}

void CW车库::Form_Load()
{
    窗体居中(this);
    try {
        填入管理处(Combo1, 管理处列表());
        const auto items = 读取行(QStringLiteral("SELECT [DH], [XM] FROM [SETUPSFXM] WHERE [收费类别] = ? AND [终止日期] IS NULL "
                                                 "ORDER BY [DH]"),
                                  {QStringLiteral("停车收费")});
        for (const auto& r : items) {
            auto* item = new QListWidgetItem(取文本(r.value(0)) + ' ' + 取文本(r.value(1)), List1);
            item->setData(Qt::UserRole, 取文本(r.value(0)));
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW车库::Combo1_Click()
{
    // The prefix, the rate and the check box keep their values.
    for (QLineEdit* t : {Text3, Text2, Text1, Text4, Text6}) t->clear();
    List1->hide();
    if (Combo1->currentIndex() >= 0) 车库列表();
}

void CW车库::车库列表()
{
    try {
        const auto rows = 读取行(
            QStringLiteral("SELECT g.[ID], g.[车库编号], g.[车库名], g.[容量], g.[车位编号字], f.[DH], f.[XM], "
                           "g.[无固定车位收费标准], g.[主管审批], g.[说明] "
                           "FROM [车库名] g LEFT JOIN [SETUPSFXM] f ON g.[收费项目] = f.[DH] "
                           "WHERE g.[管理处] = ? AND g.[Sc] = 0 ORDER BY g.[车库编号]"),
            {选中管理处(Combo1)});
        MSFlexGrid1->setRedraw(false);
        MSFlexGrid1->setRows(1);
        for (const auto& g : rows) {
            const QString fee = g.value(5).isNull() ? QString() : 取文本(g.value(5)) + ' ' + 取文本(g.value(6));
            const QString rate = g.value(7).isNull() ? QString() : 金额::从数据库(g.value(7)).常规文本();
            const int r = MSFlexGrid1->添加行({QString::number(MSFlexGrid1->Rows()), 取文本(g.value(1)), 取文本(g.value(2)),
                                               取文本(g.value(3)), 取文本(g.value(4)), fee, rate,
                                               g.value(8).toInt() != 0 ? QStringLiteral("是") : QString(), 取文本(g.value(9))},
                                              g.value(0).toLongLong());
            加宽列(*MSFlexGrid1, r, this, 编号列, 说明列);
        }
        MSFlexGrid1->setRedraw(true);
        进入新增模式();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW车库::MSFlexGrid1_Click()
{
    List1->hide();
    if (!MSFlexGrid1->有数据行()) return;  // no garage to show
    try {
        const int r = MSFlexGrid1->Row();
        MSFlexGrid1->选中整行(r);
        // The fields take the row's cells as shown, not the table's values.
        Text3->setText(MSFlexGrid1->TextMatrix(r, 编号列));
        Text1->setText(MSFlexGrid1->TextMatrix(r, 车库列));
        Text4->setText(MSFlexGrid1->TextMatrix(r, 车位数列));
        Text5->setText(MSFlexGrid1->TextMatrix(r, 编号字列));
        Text6->setText(MSFlexGrid1->TextMatrix(r, 收费项目列));
        Text7->setText(MSFlexGrid1->TextMatrix(r, 无固定标准列));
        Check1->setChecked(MSFlexGrid1->TextMatrix(r, 主管审批列) == QStringLiteral("是"));
        Text2->setText(MSFlexGrid1->TextMatrix(r, 说明列));
        进入编辑模式();
        Text1->setFocus();
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

void CW车库::进入新增模式()
{
    模式_.设为新增();
    Command1[1]->setEnabled(false);
    Text3->setReadOnly(false);
    Text3->setFocus();
}

void CW车库::进入编辑模式()
{
    模式_.设为编辑();
    Command1[1]->setEnabled(true);
    Text3->setReadOnly(true);
}

void CW车库::清空车库字段()
{
    // The fee item, the rate and the check box carry over to the next garage.
    for (QLineEdit* t : {Text1, Text2, Text3, Text5, Text4}) t->clear();
}

void CW车库::Command2_Click()
{
    if (!模式_.新增中()) {
        进入新增模式();
        清空车库字段();
    } else if (MSFlexGrid1->有数据行()) {
        MSFlexGrid1_Click();
    }
}

void CW车库::Command3_Click()
{
    if (List1->isVisible()) {
        List1->hide();
        return;
    }
    摆放收费项目列表();
    List1->show();
    List1->raise();
}

void CW车库::摆放收费项目列表()
{
    // As wide as the fee-item field and in line with it, over the lower rows of the garage list
    // (never over its header) so that no field is hidden: as high as 4 to 12 items need.
    const QRect field(Text6->mapTo(this, QPoint(0, 0)), Text6->size());
    const QRect rows = MSFlexGrid1->数据区(this);
    const int row = List1->count() > 0 ? List1->sizeHintForRow(0) : List1->fontMetrics().height();
    const int wanted = std::clamp(int(List1->count()), 4, 12) * row + 2 * List1->frameWidth();
    const int height = std::min(wanted, rows.height());
    List1->setGeometry(field.left(), rows.bottom() + 1 - height, field.width(), height);
}

void CW车库::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    if (List1->isVisible()) 摆放收费项目列表();
}

void CW车库::List1_Click()
{
    if (!List1->currentItem()) return;
    Text6->setText(List1->currentItem()->text());  // what the field shows; its code leads it
    List1->hide();
}

void CW车库::Text1_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    focusNextChild();  // Enter moves on as Tab does
}

void CW车库::Text4_KeyPress(int& KeyAscii) { KeyAscii = 数字按键过滤(KeyAscii, Text4); }

void CW车库::Command1_Click(int Index)
{
    try {
        switch (Index) {
        case 0: 保存(); break;
        case 1: 删除(); break;
        case 2: Unload(); break;
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW车库::保存()
{
    const QString code = Text3->text(), name = Text1->text();
    const auto refuse = [](const QString& text, QLineEdit* field) {
        MsgBox(text);
        field->setFocus();
    };
    if (code.isEmpty()) return refuse(QStringLiteral("请输入车库编号"), Text3);
    if (name.isEmpty()) return refuse(QStringLiteral("请输入车库名"), Text1);
    if (Text4->text().trimmed().isEmpty()) return refuse(QStringLiteral("库容量不能为空"), Text4);
    bool whole = false;
    const int capacity = Text4->text().trimmed().toInt(&whole);
    if (!whole || capacity > 最大容量) return refuse(QStringLiteral("车位数不能超过%1").arg(最大容量), Text4);
    const auto rate = 金额::开头数值(Text7->text());
    if (!rate) throw 溢出错误();
    const QString office = 选中管理处(Combo1);
    if (office.isEmpty()) throw 运行错误(5, QStringLiteral("没有选择管理处"));

    const 变更来源 来源{表名, windowTitle()};
    const 参数表 values = {name,
                           可空文本(Text2->text()),
                           可空文本(Text5->text()),
                           capacity,
                           可空文本(收费项目代号(Text6->text())),
                           rate->参数(),
                           Check1->isChecked() ? 1 : 0,
                           现在(),
                           登录信息.工号};
    int r = MSFlexGrid1->Row();
    if (!模式_.新增中()) {
        const qint64 id = MSFlexGrid1->RowData(r);
        if (记录修改(来源, QStringLiteral("修改"), id,
                     QStringLiteral("UPDATE [车库名] SET [车库名] = ?, [说明] = ?, [车位编号字] = ?, [容量] = ?, "
                                    "[收费项目] = ?, [无固定车位收费标准] = ?, [主管审批] = ?, [updatedate] = ?, "
                                    "[interacted] = 0, [Sc] = 0, [CZY_ID] = ? WHERE [ID] = ?"),
                     values + 参数表{id}) == 0)
            throw 数据库错误(3021, QStringLiteral("车库记录不存在"));
        MSFlexGrid1->写入行(r, 字段文本(), 编号列);
    } else {
        if (读取值(QStringLiteral("SELECT COUNT(*) FROM [车库名] WHERE [Sc] = 0 AND [管理处] = ? AND [车库编号] = ?"),
                   {office, code})
                .toInt() > 0)
            return refuse(QStringLiteral("车库编号已存在，请重新输入！"), Text3);
        const qint64 id = 记录新增(来源, QStringLiteral("新增"),
                                   QStringLiteral("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [说明], [车位编号字], "
                                                  "[容量], [收费项目], [无固定车位收费标准], [主管审批], [updatedate], "
                                                  "[CZY_ID], [interacted], [Sc]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                                   参数表{office, code} + values);
        r = MSFlexGrid1->添加行(QStringList{QString::number(MSFlexGrid1->Rows())} + 字段文本(), id);
    }
    加宽列(*MSFlexGrid1, r, this, 编号列, 说明列);
    MSFlexGrid1->选中整行(r);
    进入编辑模式();
}

QStringList CW车库::字段文本() const
{
    return {Text3->text(), Text1->text(), Text4->text(), Text5->text(), Text6->text(), Text7->text(),
            Check1->isChecked() ? QStringLiteral("是") : QString(), Text2->text()};
}

void CW车库::删除()
{
    if (MsgBox(QStringLiteral("是否要删除该车库？"), vbOKCancel) != vbOK) return;
    const int r = MSFlexGrid1->Row();
    const qint64 id = MSFlexGrid1->RowData(r);
    记录修改({表名, windowTitle()}, QStringLiteral("删除"), id, QStringLiteral("DELETE FROM [车库名] WHERE [ID] = ?"), {id});
    if (MSFlexGrid1->Rows() == MSFlexGrid1->FixedRows() + 1) {
        MSFlexGrid1->setRows(MSFlexGrid1->FixedRows());
        进入新增模式();
        清空车库字段();
    } else {
        MSFlexGrid1->RemoveItem(r);
        MSFlexGrid1->setRow(std::min(r, MSFlexGrid1->Rows() - 1));  // the next garage, or the last
        MSFlexGrid1->重排序号(序号列);
        MSFlexGrid1_Click();
    }
    MsgBox(QStringLiteral("记录删除成功"));
    MSFlexGrid1_Click();
}
