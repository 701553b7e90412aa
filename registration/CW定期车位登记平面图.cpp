// The occupancy map of the chosen garage: numbered cells up to its capacity, its spaces coloured
// by the legend, and a cell per registration without a fixed space below them.
#include "registration/CW定期车位登记.h"

#include "common/Db.h"
#include "common/SpaceMap.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStyle>
#include <algorithm>

namespace {
constexpr qint64 系统窗口色 = 0x80000005;
constexpr qint64 系统按钮面色 = 0x8000000F;
constexpr int 默认格宽 = 600;
constexpr int 格高 = 600;
constexpr int 最大格宽 = 100000;  // a cell never wider than this, whatever is typed
constexpr qint64 最大车位号 = 32767;  // the largest capacity a garage can have

// The cell width the text asks for: the number it starts with, its sign dropped, rounded half
// to even to whole twips; 600 when that is 0 or there is no number.
int 格宽(const QString& text)
{
    const auto typed = 金额::开头数值(text);
    if (!typed) return 最大格宽;  // beyond any amount
    const qint64 w = std::abs(typed->取整(0, 舍入::银行家).万分() / 金额::单位);
    return w == 0 ? 默认格宽 : int(std::min<qint64>(w, 最大格宽));
}

}  // namespace

void CW定期车位登记::车位登记平面图()
{
    QStringList skipped;
    {
        const 车库记录* garage = 当前车库();
        const QString office = 当前管理处();
        if (!garage || office.isEmpty()) return;
        const int width = 格宽(Text5->text());
        FlexGrid& map = *MSFlexGrid2;
        填表中 drawing(map);
        const auto row = 读取首行(QStringLiteral("SELECT [车位编号字], [容量] FROM [车库名] WHERE [ID] = ? AND [Sc] = 0"), {garage->ID});
        map.setRows(0);
        车位容量 = 0;
        if (!row) return;

        const int capacity = std::max(0, row->value(1).toInt());
        单元登记ID数组 = QList<qint64>(capacity + 1, 0);
        Label3[4]->setText(row->value(0).isNull() ? QStringLiteral("车位列表")
                                                  : QStringLiteral("车位编号以：“") + 取文本(row->value(0)) + QStringLiteral("”字开头"));
        // As many whole cells as the grid shows side by side; room for the vertical scroll bar
        // when the rows will need it.
        const QRect inside = map.contentsRect();
        const auto rowsFor = [capacity](int columns) { return capacity / columns + (capacity % columns != 0 ? 1 : 0); };
        int columns = std::max(1, int(像素转缇(inside.width())) / width);
        if (double(rowsFor(columns)) * 格高 > 像素转缇(inside.height())) {
            const int bar = map.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &map);
            columns = std::max(1, int(像素转缇(inside.width() - bar)) / width);
        }
        map.setCols(columns);
        map.setRows(rowsFor(columns));
        车位容量 = capacity;

        for (int c = 0; c < columns; ++c) map.setColWidth(c, width);
        for (int r = 0, k = 1; r < map.Rows(); ++r) {
            map.setRowHeight(r, 格高);
            for (int c = 0; c < columns; ++c, ++k) {
                map.setCellAlignment(r, c, flexAlignCenterCenter);
                if (k <= capacity) {
                    map.setTextMatrix(r, c, 车位号文本(k));
                    map.setCellBackColor(r, c, 颜色(系统窗口色));
                } else {
                    map.setCellBackColor(r, c, 颜色(系统按钮面色));
                }
            }
        }
        平面图末行 = map.Rows() - 1;
        平面图按名称 = Check2->isChecked();

        // A cell's record, the records below it kept; a cell below the numbered ones centred.
        const auto cell = [this, &map, columns](int r, int c) -> 车位记录& {
            const int index = r * columns + c;
            if (车位记录数组.size() <= index) 车位记录数组.resize(index + 1);
            if (r > 平面图末行) map.setCellAlignment(r, c, flexAlignCenterCenter);
            return 车位记录数组[index];
        };

        车位记录数组 = {车位记录{}};
        车位记录数组.reserve(map.Rows() * columns);
        QList<车位记录> spaces = 读取车位记录(office, garage->车库编号);
        int rentable = 0, registered = 0;
        for (车位记录& space : spaces) {
            const qint64 number = 车位号数值(space.车位编号);
            if (number < 1 || number > 最大车位号) {
                skipped << space.车位编号;
                continue;
            }
            const int index = int(number - 1), r = index / columns, c = index % columns;
            if (r >= map.Rows()) map.setRows(r + 1);
            车位记录& record = cell(r, c);
            record = std::move(space);
            if (!record.产权类别) {
                record.格状态 = 车位记录::无类别;
            } else if (record.自用) {
                record.格状态 = 车位记录::不可出租;
                map.setCellBackColor(r, c, 背景色(Label2[0]));
            } else if (record.DJ_ID != 0) {
                ++rentable;
                ++registered;
                record.格状态 = 车位记录::已登记;
                map.setCellBackColor(r, c, 背景色(Label2[1]));
                if (单元登记ID数组.size() <= index) 单元登记ID数组.resize(index + 1);
                单元登记ID数组[index] = record.DJ_ID;
            } else {
                ++rentable;
                record.格状态 = 车位记录::可出租;
                map.setCellBackColor(r, c, 背景色(Label2[2]));
            }
            map.setTextMatrix(r, c, 格文本(index));
        }
        Label4[0]->setText(QStringLiteral("固定车位总数：%1    可出租数：%2    已登记：%3   可使用数：%4")
                               .arg(车位容量)
                               .arg(rentable)
                               .arg(registered)
                               .arg(rentable - registered));

        int k = 0, count = 0;
        QList<车位记录> registrations = 读取非固定登记(office, garage->车库编号);
        for (车位记录& registration : registrations) {
            if (k == 0) map.setRows(map.Rows() + 1);
            const int r = map.Rows() - 1;
            车位记录& record = cell(r, k);
            record = std::move(registration);
            map.setTextMatrix(r, k, 格文本(r * columns + k));
            map.setCellBackColor(r, k, 背景色(Label2[4]));
            ++count;
            k = (k + 1) % columns;
        }
        Label4[1]->setText(QStringLiteral("非固定车位登记数:") + QString::number(count));
        map.clearSelection();  // every cell shows its own colour until one is clicked
        // The scroll bars as the cells need them now, so that the map is painted once, not once
        // more when its scroll bar appears.
        map.doItemsLayout();
        QCoreApplication::sendPostedEvents(&map, QEvent::MetaCall);
    }
    if (!skipped.isEmpty())
        MsgBox(QStringLiteral("以下车位的编号不在本车库的车位平面图内，未能画出：") + skipped.join(QStringLiteral("、")), vbInformation);
}

QString CW定期车位登记::格文本(int index) const
{
    if (index >= 0 && index < 车位记录数组.size()) {
        const 车位记录& r = 车位记录数组[index];
        if (r.格状态 == 车位记录::非固定) return QString::number(r.DJ_ID);
        if (r.格状态 != 车位记录::空) return 平面图按名称 ? r.车位名称 : r.车位编号;
    }
    return index >= 0 && index < 车位容量 ? 车位号文本(index + 1) : QString();
}
