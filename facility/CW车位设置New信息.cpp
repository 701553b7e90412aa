// A click on a cell of the space map: the marker, the information pop-up and the edit panel's
// fields loaded from the space row.
#include "facility/CW车位设置New.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "platform/Color.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

namespace {
// Answers a click on the space map by emptying the panel, placing the marker and the pop-up at the
// cell, and loading the space's row into the fields. The selected ids are set to 0 before the
// query and filled in at the very end, so a cell without a row leaves them at 0 and a save then
// creates the space. The name and phone are also kept as loaded, for the save to compare with.
constexpr qint64 系统按钮面色 = 0x8000000F;
}  // namespace

void CW车位设置New::MSFlexGrid1_Click()
{
    FlexGrid& map = *MSFlexGrid1;
    if (map.Rows() == 0 || map.Cols() == 0) return;
    for (QWidget* w : std::initializer_list<QWidget*>{Image1, Picture1, Picture7, Picture8, TreeView1}) w->hide();
    所选车位.业主ZH_ID = 0;
    for (QLineEdit* t : {Text1[0], Text1[1], Text1[2], Text4, Text5, Text6, Text7, Text8, Text12, Text13}) t->clear();
    ImageCombo1->setCurrentIndex(-1);
    ImageCombo1->setEditText(QString());
    Combo2->setCurrentIndex(-1);
    Combo3->setCurrentIndex(-1);
    Check1->setChecked(false);
    显示类别颜色(颜色(系统按钮面色));

    const int row = map.Row(), col = map.Col();
    // Cells are counted row by row from 0: row 2, column 3 of a map with 10 columns gives 2 * 10 +
    // 3 = 23.
    const qsizetype index = qsizetype(row) * map.Cols() + col;
    // Null for a cell beyond the end of the record list, which the code below tests for.
    const 车位图记录* record = index < 车位图记录表.size() ? &车位图记录表[index] : nullptr;
    // The number of the cell's space, or of the cell; the marker repeats what the cell shows.
    const QString number = 格车位号(index);
    const QString shown = Check4->isChecked() && record && record->ID != 0 ? record->车位名称 : number;
    const QPoint origin = map.viewport()->mapTo(this, QPoint(0, 0));
    // The grid gives cell positions in twips within its viewport. They are converted to pixels and
    // shifted by the viewport's origin, because the marker is placed in window coordinates.
    const QRect cell(origin.x() + 缇转像素(map.CellLeft()), origin.y() + 缇转像素(map.CellTop()), 缇转像素(map.CellWidth()),
                     缇转像素(map.CellHeight()));
    Image1->setGeometry(cell);
    Image1->set文字(shown);
    Image1->set有边框(true);
    Image1->show();
    Image1->raise();

    // The pop-up goes below the cell unless it would pass the map's lower edge. With a map 600
    // high, a cell top at 500 and a pop-up of 150, 650 exceeds 600 and it goes above.
    const int top = map.height() < 缇转像素(map.CellTop()) + Picture1->height() ? cell.top() - Picture1->height() : cell.bottom() + 1;
    // Same test for the width: without room on the right, the pop-up's right edge is lined up with
    // the cell's. The +1 is there because QRect's right() is the last pixel inside.
    const int left = map.width() < 缇转像素(map.CellLeft()) + Picture1->width() ? cell.right() + 1 - Picture1->width() : cell.left();
    Picture1->move(left, top);
    Picture1->show();
    Picture1->raise();

    Text1[0]->setText(number);
    所选车位.车位ID = 0;
    产权期表->清空();
    所选车位.产权人ID = 0;

    if (record)
        Text2->setPlainText(QStringLiteral("编号:") + record->车位编号 + QStringLiteral("\n名称:") + record->车位名称);
    else
        Text2->setPlainText(QStringLiteral("编号:") + number + QStringLiteral("\n名称:"));

    std::optional<QSqlRecord> space;
    try {
        space = 读取首行(QStringLiteral("SELECT * FROM [车位说明表] WHERE [车位编号] = ? AND [Sc] = 0 AND [车库编号] = ? AND [管理处] = ?"),
                         {number, 选中车库编号(), 选中管理处(Combo1_0)});
    } catch (const 运行错误& e) {
        // Without the row's keys a save from the panel would add a second space of this number.
        Picture1->hide();
        MsgBox(号描述文本(e), vbInformation);
        return;
    }
    if (!space) {
        // No stored row: the ids stay 0 and new-holder mode is set, so a save inserts both the
        // space and its holder record.
        产权人模式_.设为新增();
        return;
    }
    const QSqlRecord& s = *space;
    const bool selfUsed = s.value("自用").toInt() != 0;
    Text2->appendPlainText(QStringLiteral("车型:") + 取文本(s.value("车型")));
    Text2->appendPlainText(QStringLiteral("产权类别:") + 取文本(s.value("产权类别")));
    Text2->appendPlainText(QStringLiteral("产权人:") + 取文本(s.value("产权人")));
    Text2->appendPlainText(QStringLiteral("自用车位:") + (selfUsed ? QStringLiteral("是") : QStringLiteral("否")));
    // Appending leaves the view at the end of the text; this brings the first line back into
    // sight.
    Text2->moveCursor(QTextCursor::Start);

    Text1[0]->setText(取文本(s.value("车位编号")));
    Text1[1]->setText(取文本(s.value("位置说明")));
    Text1[2]->setText(取文本(s.value("车位名称")));
    // A null rate is shown as 0, whereas a null amount further down leaves its box empty.
    Text1[3]->setText(s.value("收费标准").isNull() ? QStringLiteral("0") : 金额::从数据库(s.value("收费标准")).常规文本());
    Combo2->setCurrentIndex(Combo2->findText(取文本(s.value("车型")), Qt::MatchExactly));
    const QString category = 取文本(s.value("产权类别"));
    // Set as text and not by index, so a category that is no longer in the list is still shown.
    ImageCombo1->setEditText(category);
    // The category's colour, as the map draws it: white for a category without one.
    const int item = category.isEmpty() ? -1 : ImageCombo1->findText(category, Qt::MatchExactly);
    const QVariant colour = item >= 0 ? ImageCombo1->itemData(item) : QVariant();
    显示类别颜色(colour.isNull() ? QColor(Qt::white) : 颜色(colour.toLongLong()));
    Check1->setChecked(selfUsed);
    Combo3->setCurrentIndex(s.value("收费项目").isNull() ? -1 : Combo3->findData(取文本(s.value("收费项目"))));
    Text4->setText(s.value("费用").isNull() ? QString() : 金额::从数据库(s.value("费用")).常规文本());
    Text6->setText(取文本(s.value("产权人")));
    Text5->setText(取文本(s.value("车牌号")));
    Text7->setText(短日期文本(s.value("购买时间")));
    Text8->setText(短日期文本(s.value("计费日期")));
    Text13->setText(取文本(s.value("联系电话")));

    // Taken from the boxes and not from the row, so the save compares text that went through the
    // same conversion.
    所选车位.载入联系电话 = Text13->text();
    所选车位.载入产权人 = Text6->text();
    // A null holder id reads as 0, the value the save's COALESCE condition expects for a space
    // without a holder.
    所选车位.产权人ID = s.value("产权人ID").toLongLong();
    所选车位.车位ID = s.value("ID").toLongLong();
}
