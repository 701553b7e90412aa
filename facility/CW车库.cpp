#include "facility/CW车库.h"

#include "common/AuditLog.h"
#include "common/Db.h"
#include "common/KeyFilter.h"
#include "common/Layout.h"
#include "common/LoginState.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "facility/EditMode.h"
#include "platform/Clock.h"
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
    Command2 = 新控件<QPushButton>("Command2", 编辑模式::新增);
    const char* names[] = {"Command1(0)", "Command1(1)", "Command1(2)"};
    const QString captions[] = {QStringLiteral("确定"), QStringLiteral("删除"), QStringLiteral("退出")};
    for (int i = 0; i < 3; ++i) Command1[i] = 新控件<QPushButton>(names[i], captions[i]);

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
    QWidget* order[] = {Combo1, MSFlexGrid1, Text3, Text5, Text1, Text4, Text6, Command3, Text7, Check1, Text2,
                        Command2, Command1[0], Command1[1], Command1[2]};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    resize(780, 560);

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
        Combo1->addItems(管理处列表());
        Combo1->setCurrentIndex(-1);
        const auto items = 读取行(QStringLiteral("SELECT [DH], [XM] FROM [SETUPSFXM] WHERE [收费类别] = ? AND [终止日期] IS NULL "
                                                 "ORDER BY [DH]"),
                                  {QStringLiteral("停车收费")});
        for (const auto& r : items) List1->addItem(取文本(r.value(0)) + ' ' + 取文本(r.value(1)));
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
            {管理处代号(Combo1->currentText())});
        MSFlexGrid1->setRedraw(false);
        MSFlexGrid1->setRows(1);
        for (const auto& g : rows) {
            const int r = MSFlexGrid1->Rows();
            MSFlexGrid1->setRows(r + 1);
            const QString fee = g.value(5).isNull() ? QString() : 取文本(g.value(5)) + ' ' + 取文本(g.value(6));
            const QString rate = g.value(7).isNull() ? QString() : 金额::从数据库(g.value(7)).常规文本();
            写入行(r, g.value(0).toLongLong(),
                   {取文本(g.value(1)), 取文本(g.value(2)), 取文本(g.value(3)), 取文本(g.value(4)), fee, rate,
                    g.value(8).toInt() != 0 ? QStringLiteral("是") : QString(), 取文本(g.value(9))});
        }
        MSFlexGrid1->setRedraw(true);
        进入新增模式();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW车库::写入行(int r, qint64 id, const QStringList& cells)
{
    MSFlexGrid1->setTextMatrix(r, 0, QString::number(r));
    for (int c = 1; c <= 8; ++c) MSFlexGrid1->setTextMatrix(r, c, cells.value(c - 1));
    MSFlexGrid1->setRowData(r, id);
    加宽列(*MSFlexGrid1, r, this, 1, 8);
}

void CW车库::选中整行()
{
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
}

void CW车库::MSFlexGrid1_Click()
{
    List1->hide();
    if (MSFlexGrid1->Rows() <= MSFlexGrid1->FixedRows()) return;  // no garage to show
    try {
        const int r = MSFlexGrid1->Row();
        选中整行();
        // The fields take the row's cells as shown, not the table's values.
        Text3->setText(MSFlexGrid1->TextMatrix(r, 1));
        Text1->setText(MSFlexGrid1->TextMatrix(r, 2));
        Text4->setText(MSFlexGrid1->TextMatrix(r, 3));
        Text5->setText(MSFlexGrid1->TextMatrix(r, 4));
        Text6->setText(MSFlexGrid1->TextMatrix(r, 5));
        Text7->setText(MSFlexGrid1->TextMatrix(r, 6));
        Check1->setChecked(MSFlexGrid1->TextMatrix(r, 7) == QStringLiteral("是"));
        Text2->setText(MSFlexGrid1->TextMatrix(r, 8));
        进入编辑模式();
        Text1->setFocus();
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

void CW车库::进入新增模式()
{
    Command2->setText(编辑模式::取消新增);
    Command1[1]->setEnabled(false);
    Text3->setReadOnly(false);
    Text3->setFocus();
}

void CW车库::进入编辑模式()
{
    Command2->setText(编辑模式::新增);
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
    if (!新增中(Command2)) {
        进入新增模式();
        清空车库字段();
    } else if (MSFlexGrid1->Rows() > MSFlexGrid1->FixedRows()) {
        Command2->setText(编辑模式::新增);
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
    // Directly above the fee-item field and as wide as it, over the fields and the grid: as high
    // as 4 to 12 items need, never above the grid.
    const QRect field(Text6->mapTo(this, QPoint(0, 0)), Text6->size());
    const int row = List1->count() > 0 ? List1->sizeHintForRow(0) : List1->fontMetrics().height();
    const int wanted = std::clamp(int(List1->count()), 4, 12) * row + 2 * List1->frameWidth();
    const int height = std::min(wanted, field.top() - MSFlexGrid1->mapTo(this, QPoint(0, 0)).y());
    List1->setGeometry(field.left(), field.top() - height, field.width(), height);
}

void CW车库::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    if (List1->isVisible()) 摆放收费项目列表();
}

void CW车库::List1_Click()
{
    if (!List1->currentItem()) return;
    Text6->setText(List1->currentItem()->text());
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
    if (!rate) throw 运行错误(6, QStringLiteral("溢出"));
    if (Combo1->currentIndex() < 0) throw 运行错误(5, QStringLiteral("没有选择管理处"));

    const QString office = 管理处代号(Combo1->currentText());
    const 参数表 values = {name,
                           可空文本(Text2->text()),
                           可空文本(Text5->text()),
                           capacity,
                           可空文本(列表项代号(Text6->text())),
                           rate->参数(),
                           Check1->isChecked() ? 1 : 0,
                           现在(),
                           登录信息.工号};
    qint64 id = 0;
    if (!新增中(Command2)) {
        id = MSFlexGrid1->RowData(MSFlexGrid1->Row());
        const int changed = 执行(QStringLiteral("UPDATE [车库名] SET [车库名] = ?, [说明] = ?, [车位编号字] = ?, [容量] = ?, "
                                                "[收费项目] = ?, [无固定车位收费标准] = ?, [主管审批] = ?, [updatedate] = ?, "
                                                "[interacted] = 0, [Sc] = 0, [CZY_ID] = ? WHERE [ID] = ?"),
                                 values + 参数表{id});
        if (changed == 0) throw 数据库错误(3021, QStringLiteral("车库记录不存在"));
        写事务记录(QStringLiteral("修改 ID=") + QString::number(id), 表名, windowTitle());
    } else {
        if (读取值(QStringLiteral("SELECT COUNT(*) FROM [车库名] WHERE [Sc] = 0 AND [管理处] = ? AND [车库编号] = ?"),
                   {office, code})
                .toInt() > 0)
            return refuse(QStringLiteral("车库编号已存在，请重新输入！"), Text3);
        id = 插入取标识(QStringLiteral("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [说明], [车位编号字], [容量], "
                                       "[收费项目], [无固定车位收费标准], [主管审批], [updatedate], [CZY_ID], [interacted], [Sc]) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                        参数表{office, code} + values);
        写事务记录(QStringLiteral("新增 ID=") + QString::number(id), 表名, windowTitle());
        MSFlexGrid1->setRows(MSFlexGrid1->Rows() + 1);
        MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
    }
    const int r = MSFlexGrid1->Row();
    写入行(r, id,
           {code, name, Text4->text(), Text5->text(), Text6->text(), Text7->text(),
            Check1->isChecked() ? QStringLiteral("是") : QString(), Text2->text()});
    选中整行();
    进入编辑模式();
}

void CW车库::删除()
{
    if (MsgBox(QStringLiteral("是否要删除该车库？"), vbOKCancel) != vbOK) return;
    const int r = MSFlexGrid1->Row();
    const qint64 id = MSFlexGrid1->RowData(r);
    执行(QStringLiteral("DELETE FROM [车库名] WHERE [ID] = ?"), {id});
    写事务记录(QStringLiteral("删除 ID=") + QString::number(id), 表名, windowTitle());
    if (MSFlexGrid1->Rows() == MSFlexGrid1->FixedRows() + 1) {
        MSFlexGrid1->setRows(MSFlexGrid1->FixedRows());
        进入新增模式();
        清空车库字段();
    } else {
        MSFlexGrid1->RemoveItem(r);
        MSFlexGrid1->setRow(std::min(r, MSFlexGrid1->Rows() - 1));  // the next garage, or the last
        for (int i = MSFlexGrid1->FixedRows(); i < MSFlexGrid1->Rows(); ++i) MSFlexGrid1->setTextMatrix(i, 0, QString::number(i));
        MSFlexGrid1_Click();
    }
    MsgBox(QStringLiteral("记录删除成功"));
    MSFlexGrid1_Click();
}
