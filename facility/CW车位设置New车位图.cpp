// The space map of the chosen garage and the colour legend of the categories.
#include "facility/CW车位设置New.h"

#include "common/Db.h"
#include "common/OfficeList.h"
#include "common/SpaceMap.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

namespace {
constexpr qint64 系统按钮文字色 = 0x80000012;
const QColor 白色 = Qt::white;
}  // namespace

// Redraws the map in two passes: first the plain numbered cells up to the garage's capacity, then
// the stored spaces with their text and category colour over them.
void CW车位设置New::显示车位平面图()
{
    if (!Combo1_1->currentItem()) return;
    Text1[0]->clear();
    Text1[1]->clear();
    Combo2->setCurrentIndex(-1);
    沙漏指针 wait;
    const QString office = 选中管理处(Combo1_0), garage = 选中车库编号();
    FlexGrid& map = *MSFlexGrid1;
    QStringList skipped;
    try {
        const auto row = 读取首行(QStringLiteral("SELECT [容量], [车位编号字] FROM [车库名] WHERE [Sc] = 0 AND [车库编号] = ? AND "
                                                 "[管理处] = ?"),
                                  {garage, office});
        // The map is emptied before the garage row is examined, so a garage that was not found
        // leaves a single blank cell and capacity 0.
        车库容量 = 0;
        map.setRows(0);
        map.setCols(0);
        map.setRows(1);
        map.setCols(1);
        if (!row) return;
        车库容量 = qint16(row->value(0).toInt());
        Label5[1]->setText(row->value(1).isNull() ? QString()
                                                  : QStringLiteral("车位编号以：“") + 取文本(row->value(1)) + QStringLiteral("”字开头"));
        // A map narrower than one cell still gets one column.
        const 车位图格局 cells = 车位图格局::按宽度(车库容量, int(像素转缇(map.viewport()->width())));
        // Kept in the member before the spaces are read, because 登记车位格 places each space by this
        // layout.
        车位图格局_ = cells;
        // Painting is held back while the cells are filled. The handler below switches it on again
        // too, or an error would leave the map frozen.
        map.setRedraw(false);
        map.setCols(cells.列数);
        map.setRows(cells.行数);
        for (int c = 0; c < cells.列数; ++c) map.setColWidth(c, 车位图格局::格边长缇);
        for (int r = 0; r < cells.行数; ++r) map.setRowHeight(r, 车位图格局::格边长缇);
        // Runs over the whole rectangle, not just the capacity: with 23 spaces on a grid of 30
        // cells, cells 24 to 30 turn white but get no number.
        for (int k = 1; k <= cells.格数(); ++k) {
            const int r = cells.行(k), c = cells.列(k);
            map.setCellAlignment(r, c, flexAlignCenterCenter);
            map.setCellBackColor(r, c, 白色);
            if (k > 车库容量) continue;
            map.setTextMatrix(r, c, 车位号文本(k));
            map.setCellForeColor(r, c, 颜色(系统按钮文字色));
        }
        // The left join keeps spaces whose category is missing or unknown; their colour comes back
        // null and they are drawn white.
        const auto spaces = 读取行(QStringLiteral("SELECT s.[ID], s.[车位编号], s.[车位名称], c.[颜色] FROM [车位说明表] s "
                                                  "LEFT JOIN [车位产权类别] c ON c.[类别] = s.[产权类别] "
                                                  "WHERE s.[Sc] = 0 AND s.[车库编号] = ? AND s.[管理处] = ?"),
                                   {garage, office});
        // Restarts the list with one blank record, dropping the cells of the previous garage.
        // 登记车位格 enlarges it on the first space it places, and cells without a space keep ID 0.
        车位图记录表 = {车位图记录{}};
        for (const auto& s : spaces) {
            const QString number = 取文本(s.value(1));
            const qint64 n = 车位号数值(number);
            // A number that places the space off the map skips that space, not the map.
            if (!cells.有格(n)) {
                skipped << number;
                continue;
            }
            登记车位格(number, s.value(0).toLongLong(), 取文本(s.value(2)));
            const int r = cells.行(n), c = cells.列(n);
            map.setTextMatrix(r, c, Check4->isChecked() ? 取文本(s.value(2)) : number);
            map.setCellBackColor(r, c, s.value(3).isNull() ? 白色 : 颜色(s.value(3).toLongLong()));
            map.setCellAlignment(r, c, flexAlignCenterCenter);
        }
        map.setRedraw(true);
        map.clearSelection();  // every cell shows its own colour
        Picture8->hide();
        Picture1->hide();
        Image1->hide();
    } catch (const 运行错误& e) {
        map.setRedraw(true);
        MsgBox(号描述文本(e), vbInformation);
        return;
    }
    // Reported after the map is drawn, in one message for all skipped numbers.
    if (!skipped.isEmpty())
        MsgBox(QStringLiteral("以下车位的编号不在本车库的车位平面图内，未能画出：") + skipped.join(QStringLiteral("、")),
               vbInformation);
}

// Records which space occupies a cell, both while the map is drawn and when Command19_Click has
// added a space. A number off the map is ignored, and a second call for the same cell replaces the
// first.
void CW车位设置New::登记车位格(const QString& 车位编号, qint64 ID, const QString& 车位名称)
{
    const qint64 n = 车位号数值(车位编号);
    if (!车位图格局_.有格(n)) return;
    // The list may still hold just its blank record, as in a garage without stored spaces, so it
    // is enlarged before the cell is written.
    if (车位图记录表.size() < 车位图格局_.格数() + 1) 车位图记录表.resize(车位图格局_.格数() + 1);
    车位图记录表[车位图格局_.格序(n)] = {qint32(ID), 车位名称, 车位编号};
}

// A registered space answers with its number as stored. For other cells the number comes from the
// position, counted from zero: with a capacity of 23, index 22 gives number 23 and index 23 an
// empty text.
QString CW车位设置New::格车位号(qsizetype index) const
{
    if (index < 车位图记录表.size() && !车位图记录表[index].车位编号.isEmpty()) return 车位图记录表[index].车位编号;
    const qint64 n = index + 1;
    return n <= 车库容量 ? 车位号文本(n) : QString();
}

// Label6[0] stays as the pattern for font, alignment and position; the labels after it are deleted
// and built again from the categories.
void CW车位设置New::显示产权颜色()
{
    while (Label6.size() > 1) delete Label6.takeLast();
    const QList<产权类别记录> categories = 读取产权类别();
    for (int i = 1; i <= categories.size(); ++i) {
        const 产权类别记录& c = categories[i - 1];
        auto* label = new QLabel(c.类别, Picture9);
        label->setObjectName(QStringLiteral("Label6(%1)").arg(i));
        label->setToolTip(c.类别);
        label->setFont(Label6[0]->font());
        label->setAlignment(Label6[0]->alignment());
        label->setAutoFillBackground(true);
        设背景色(label, c.颜色 ? 颜色(*c.颜色) : 白色);
        Label6 << label;
    }
    摆放图例();
}

// Fits the labels between the first one and Command22. They shrink when room is short, but not
// below 300 twips; those that would then run past the button are hidden.
void CW车位设置New::摆放图例()
{
    const QRect first = Label6[0]->geometry();
    const int gap = 缇转像素(45), count = int(Label6.size()) - 1;
    // Without categories there is nothing to place, and the division below would be by zero.
    if (count == 0) return;
    const int room = Command22->x() - gap - (first.right() + 1);
    const int narrowest = 缇转像素(300);
    // In pixels at 96 dpi, with a first label of 60, a gap of 3 and room of 500: ten labels get a
    // step of 50 and a width of 47. Thirty would get 16, are raised to 23, and only the first 21
    // fit.
    const int step = std::max(std::min(first.width() + gap, room / count), narrowest + gap);
    for (int i = 1; i <= count; ++i) {
        QLabel* label = Label6[i];
        const int left = first.right() + 1 + gap + (i - 1) * step;
        label->setGeometry(left, first.y(), step - gap, first.height());
        label->setVisible(left + step - gap <= room + first.right() + 1);
    }
}
