// The edit panel of a space: its holder periods, the chosen period in the fields and that
// period's parking-fee receivables.
#include "facility/CW车位设置New.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/KeyFilter.h"
#include "common/Layout.h"
#include "common/Money.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

namespace {
const QColor 当前页色 = 颜色(0x80), 其他页色 = 颜色(0x8080FF);
}  // namespace

// Sets up the two tables behind the tabs: the holder periods and the receivables. The fee column
// needs the form itself, since 收费项目文本 looks the name up in Combo3.
void CW车位设置New::建立产权期表()
{
    using 期 = 产权期记录;
    产权期表.emplace(MSFlexGrid3,
                     QList<行表<期>::列>{
                         {QStringLiteral("<序 "), {}},
                         {QStringLiteral("<变更日期   "), [](const 期& p) { return 日期文本(p.购买时间); }},
                         {QStringLiteral("<计费日期   "), [](const 期& p) { return 日期文本(p.计费日期); }},
                         {QStringLiteral("<产权人       "), [](const 期& p) { return p.产权人; }},
                         {QStringLiteral("^自用"), [](const 期& p) { return p.自用文本(); }},
                         {QStringLiteral("<收费项目        "), [this](const 期& p) { return 收费项目文本(p); }},
                         {QStringLiteral(">金额     "), [](const 期& p) { return p.费用文本(); }},
                         {QStringLiteral("<车牌号"), [](const 期& p) { return p.车牌号; }},
                         {QStringLiteral("<联系电话            "), [](const 期& p) { return p.联系电话; }},
                         {QStringLiteral("<结账日期      "), [](const 期& p) { return 日期文本(p.结账日期); }},
                     },
                     [](const 期& p) { return p.ID; });
    产权期表->设表头();
    产权期表->设加宽(this);

    using 应收 = 产权人应收;
    应收表.emplace(MSFlexGrid5,
                   QList<行表<应收>::列>{
                       {QStringLiteral("<序 "), {}},
                       {QStringLiteral("<产权人      "), [](const 应收& z) { return z.产权人; }},
                       {QStringLiteral("<收费项目   "), [](const 应收& z) { return z.应收.项目名称; }},
                       {QStringLiteral("<应收年月  "), [](const 应收& z) { return z.应收.年月; }},
                       {QStringLiteral(">应收金额      "), [](const 应收& z) { return z.应收.金额文本(); }},
                       {QStringLiteral("<收款日期      "), [](const 应收& z) { return 日期文本(z.应收.收款日期); }},
                       {QStringLiteral("<结账日期      "), [](const 应收& z) { return 日期文本(z.应收.结账日期); }},
                       {QStringLiteral("<收款人    "), [](const 应收& z) { return z.应收.收款人; }},
                   },
                   [](const 应收& z) { return z.应收.ZJ_ID; });
    应收表->设表头();
    应收表->设加宽(this);
}

// Shows the stored text when the record asks for it; otherwise the stored code is looked up in
// Combo3's item data. An empty or unknown code gives a blank cell.
QString CW车位设置New::收费项目文本(const 产权期记录& p) const
{
    if (p.按存值显示) return p.收费项目;
    // An empty code is not searched for, so it cannot match an entry whose data is empty.
    const int fee = p.收费项目.isEmpty() ? -1 : Combo3->findData(p.收费项目);
    return fee < 0 ? QString() : Combo3->itemText(fee);
}

// Opens the panel for the chosen space. A space not yet stored, or one without periods, starts in
// add mode with no receivables; otherwise a period is selected and loaded through
// MSFlexGrid3_Click.
void CW车位设置New::Command9_Click()
{
    try {
        if (所选车位.车位ID == 0) {
            产权人模式_.设为新增();
            应收表->清空();
        } else {
            沙漏指针 wait;
            产权期表->填充(读取产权期(所选车位.车位ID));
            // Looked up after the table has been filled, so the row belongs to the new content. If
            // the holder is not found, the last period is taken instead.
            const int current = 产权期表->查找(所选车位.产权人ID);
            if (产权期表->为空()) {
                产权人模式_.设为新增();
                应收表->清空();
            } else {
                产权人模式_.设为编辑();
                MSFlexGrid3->setRow(current >= 0 ? current : MSFlexGrid3->Rows() - 1);
                MSFlexGrid3_Click();  // lists the receivables of the period it shows
            }
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    Command16->hide();
    Command17->hide();
    // MSFlexGrid3_Click may have put a settlement date here; the panel opens with the field empty
    // and the settlement buttons hidden.
    Text12->clear();
    Picture1->hide();
    Picture7->hide();

    const QRect map = MSFlexGrid1->geometry();
    // As wide as the map and centred on its height: a map 600 pixels high and a panel of 400 leave
    // 100 above it.
    Picture8->setGeometry(map.left() + 缇转像素(15), map.top() + (map.height() - Picture8->height()) / 2, map.width(),
                          Picture8->height());
    Picture8->show();
    Picture8->raise();
    // The holder's name can be typed only when the category contains 非本小区; for other categories
    // the field is read-only.
    Text6->setReadOnly(!ImageCombo1->currentText().contains(QStringLiteral("非本小区")));
    显示标签页(0);
}

void CW车位设置New::Label7_Click(int Index) { 显示标签页(Index); }

void CW车位设置New::显示标签页(int index)
{
    切换双页({Label7[0], Label7[1]}, {MSFlexGrid3, MSFlexGrid5}, index, 当前页色, 其他页色);
}

// Enter moves to the next field, and the key is set to 0 so that it has no further effect. Only
// field 3, the rate read by Command6_Click, has its keys filtered as a decimal number.
void CW车位设置New::Text1_KeyPress(int Index, int& KeyAscii)
{
    try {
        Picture1->hide();
        if (KeyAscii == 13) {
            KeyAscii = 0;
            focusNextChild();
            return;
        }
        if (Index == 3) KeyAscii = 小数按键过滤(KeyAscii, Text1[3]);
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

void CW车位设置New::Combo2_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    focusNextChild();
}

// Once the name changes, the owner ID held for the former name no longer applies.
void CW车位设置New::Text6_Change() { 所选车位.业主ZH_ID = 0; }

// Loads the current period into the fields and lists its receivables. Command9_Click and 打开结账 call
// it directly after choosing a row.
void CW车位设置New::MSFlexGrid3_Click()
{
    const 产权期记录* shown = 产权期表->当前();
    if (!shown) return;
    try {
        // A copy, so the values stay whole whatever the field changes below set off.
        const 产权期记录 p = *shown;
        产权人模式_.设为编辑();
        Text6->setText(p.产权人);
        所选车位.业主ZH_ID = p.ZH_ID;  // after the text: a change of the text empties it
        if (!p.收费项目.isEmpty()) {
            const int item = Combo3->findData(p.收费项目);
            if (item >= 0) Combo3->setCurrentIndex(item);
        }
        Text4->setText(p.费用文本());
        Text7->setText(日期文本(p.购买时间));
        Text8->setText(日期文本(p.计费日期));
        Text5->setText(p.车牌号);
        Text13->setText(p.联系电话);
        Text12->setText(日期文本(p.结账日期));
        // Read back from the fields, so the remembered phone and holder are exactly the texts on
        // display.
        所选车位.载入联系电话 = Text13->text();
        所选车位.载入产权人 = Text6->text();
        Command1[1]->setEnabled(true);
        MSFlexGrid3->选中整行(MSFlexGrid3->Row());
        // Has to follow the filling of Text6, from which 产权人应收列表 takes the holder's name.
        产权人应收列表(p.ID);
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation);
    }
}

void CW车位设置New::产权人应收列表(qint64 车位产权ID) { 应收表->填充(读取产权人应收(车位产权ID, Text6->text())); }
