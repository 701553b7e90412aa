// The occupancy map of the chosen garage: numbered cells up to its capacity, its spaces coloured
// by the legend, and a cell per registration without a fixed space below them.
#include "registration/CW定期车位登记.h"

#include "common/Db.h"
#include "common/Registrations.h"
#include "common/SpaceMap.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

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

struct 车位行 {
    车位记录 记录;
    qint64 号 = 0;          // the number its 车位编号 starts with
    bool 有类别 = false;
};

// The garage's spaces, each once with its registration and the last of its current fee rows.
QList<车位行> 读取车位(const QString& office, const QString& garage)
{
    const auto rows = 读取行(
        QStringLiteral("SELECT s.[ID], s.[车位编号], s.[车位名称], s.[车型], s.[产权类别], s.[产权人], s.[自用], s.[车牌号], "
                       "s.[收费标准], s.[DJ_ID], r.[车型] AS [登记车型], r.[车主姓名], r.[地址], r.[牌照号], r.[登记日期], "
                       "r.[用户类型], r.[停车证编号], r.[联系人], r.[联系电话], r.[身份证], r.[备注], r.[ZH_ID], r.[ZL_ID], "
                       "r.[客户编号], x.[XM], f.[实收金额] "
                       "FROM [车位说明表] s "
                       "LEFT JOIN [车位申请登记表] r ON r.[登记ID] = s.[DJ_ID] "
                       "LEFT JOIN [车位收费项目表] f ON f.[登记ID] = r.[登记ID] AND f.[终止日期] IS NULL "
                       "LEFT JOIN [SETUPSFXM] x ON x.[DH] = f.[项目代号] "
                       "WHERE s.[管理处] = ? AND s.[车库编号] = ? ORDER BY s.[ID], f.[ID]"),
        {office, garage});
    QList<车位行> spaces;
    for (const QSqlRecord& row : rows) {
        const qint64 id = row.value("ID").toLongLong();
        if (spaces.isEmpty() || spaces.last().记录.ID != id) {
            车位行 s;
            车位记录& r = s.记录;
            r.ID = id;
            r.DJ_ID = row.value("DJ_ID").toLongLong();
            r.车位车型 = 取文本(row.value("车型"));
            r.产权类别 = 取文本(row.value("产权类别"));
            r.产权人 = 取文本(row.value("产权人"));
            r.自用 = row.value("自用").toInt() != 0;
            填登记(r, row, QStringLiteral("登记车型"));
            if (row.value("牌照号").isNull()) r.牌照号 = 取文本(row.value("车牌号"));
            r.车位名称 = 取文本(row.value("车位名称"));
            r.车位编号 = 取文本(row.value("车位编号"));
            r.收费标准 = 金额::从数据库(row.value("收费标准"));
            s.号 = 车位号数值(r.车位编号);
            s.有类别 = !r.产权类别.isEmpty();
            spaces << s;
        }
        // Of several current fee rows the last saved one is shown.
        车位记录& r = spaces.last().记录;
        r.XM = 取文本(row.value("XM"));
        r.实收金额 = 金额::从数据库(row.value("实收金额"));
    }
    std::stable_sort(spaces.begin(), spaces.end(), [](const 车位行& a, const 车位行& b) { return a.号 < b.号; });
    return spaces;
}
}  // namespace

// The fields a space row and a registration row share, from the registration's columns.
void 填登记(车位记录& r, const QSqlRecord& row, const QString& 车型列)
{
    r.车型 = 取文本(row.value(车型列));
    r.车主姓名 = 取文本(row.value("车主姓名"));
    r.地址 = 取文本(row.value("地址"));
    r.牌照号 = 取文本(row.value("牌照号"));
    r.登记日期 = 取日期(row.value("登记日期"));
    r.用户类型 = 取文本(row.value("用户类型"));
    r.停车证编号 = 取文本(row.value("停车证编号"));
    r.联系人 = 取文本(row.value("联系人"));
    r.联系电话 = 取文本(row.value("联系电话"));
    r.身份证 = 取文本(row.value("身份证"));
    r.备注 = 取文本(row.value("备注"));
    r.ZH_ID = row.value("ZH_ID").toLongLong();
    r.ZL_ID = row.value("ZL_ID").toLongLong();
    r.客户编号 = 取文本(row.value("客户编号"));
}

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

        // A cell's record, the records below it kept.
        const auto cell = [this, &map, columns](int r, int c) -> 车位记录& {
            const int index = r * columns + c;
            if (车位记录数组.size() <= index) 车位记录数组.resize(index + 1);
            map.setCellAlignment(r, c, flexAlignCenterCenter);
            return 车位记录数组[index];
        };

        车位记录数组 = {车位记录{}};
        int rentable = 0, registered = 0;
        for (const 车位行& s : 读取车位(office, garage->车库编号)) {
            if (s.号 < 1 || s.号 > 最大车位号) {
                skipped << s.记录.车位编号;
                continue;
            }
            const int index = int(s.号 - 1), r = index / columns, c = index % columns;
            if (r >= map.Rows()) map.setRows(r + 1);
            车位记录& record = cell(r, c);
            record = s.记录;
            map.setTextMatrix(r, c, Check2->isChecked() ? record.车位名称 : record.车位编号);
            if (!s.有类别) {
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
        }
        Label4[0]->setText(QStringLiteral("固定车位总数：%1    可出租数：%2    已登记：%3   可使用数：%4")
                               .arg(车位容量)
                               .arg(rentable)
                               .arg(registered)
                               .arg(rentable - registered));

        int k = 0, count = 0;
        for (const QSqlRecord& g : 在册登记(office, garage->车库编号, 登记范围::无固定车位)) {
            if (k == 0) map.setRows(map.Rows() + 1);
            const int r = map.Rows() - 1;
            车位记录& record = cell(r, k);
            record = {};
            record.格状态 = 车位记录::非固定;
            record.DJ_ID = g.value("登记ID").toLongLong();
            填登记(record, g, QStringLiteral("车型"));
            map.setTextMatrix(r, k, QString::number(record.DJ_ID));
            map.setCellBackColor(r, k, 背景色(Label2[4]));
            ++count;
            k = (k + 1) % columns;
        }
        Label4[1]->setText(QStringLiteral("非固定车位登记数:") + QString::number(count));
        map.clearSelection();  // every cell shows its own colour until one is clicked
    }
    if (!skipped.isEmpty())
        MsgBox(QStringLiteral("以下车位的编号不在本车库的车位平面图内，未能画出：") + skipped.join(QStringLiteral("、")), vbInformation);
}
