// Selecting a space on the map, the information panel beside it, and the registration panel that
// opens from it: its modes, its first fee rows, the date box with its calendar, and its dragging.
#include "registration/CW定期车位登记.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

namespace {


const QString 回车换行 = QStringLiteral("\r\n");
const QString 不可修改 = QStringLiteral("不可修改");

// The first item whose text is exactly the value; none when no item is.
void 选中等于(QComboBox* combo, const QString& value)
{
    combo->setCurrentIndex(-1);
    combo->setCurrentIndex(value.isEmpty() ? -1 : combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

}  // namespace

// ---- a click on the map ----

void CW定期车位登记::MSFlexGrid2_Click()
{
    Text2->clear();
    选中管理处.clear();
    选中车库编号.clear();
    选中车位编号.clear();
    const 车库记录* garage = 当前车库();
    if (!garage) return;
    选中管理处 = 当前管理处();
    选中车库编号 = garage->车库编号;
    Image1->hide();
    Picture1->hide();

    FlexGrid& map = *MSFlexGrid2;
    const int row = map.Row(), col = map.Col();
    if (row < 0 || col < 0) return;
    const int index = row * map.Cols() + col;
    const QString text = 格文本(index);
    if (text.isEmpty()) return;

    // Offsets of the cell inside the grid's visible area, in twips, from inside its frame.
    const QPoint inside = map.pos() + map.contentsRect().topLeft();
    const int gridLeft = 缇(inside.x()), gridTop = 缇(inside.y()), gridWidth = 缇(map.width()), gridHeight = 缇(map.height());
    const int cellLeft = map.CellLeft(), cellTop = map.CellTop(), cellWidth = map.CellWidth(), cellHeight = map.CellHeight();
    Image1->set文字(QString());
    按缇放置(Image1, gridLeft + cellLeft, gridTop + cellTop, cellWidth, cellHeight);
    Image1->set文字(text);

    const int panelWidth = 缇(Picture1->width()), panelHeight = 缇(Picture1->height());
    const int top = gridHeight < cellTop + panelHeight ? gridTop + cellTop - panelHeight : gridTop + cellTop + cellHeight;
    const int left = gridWidth < cellLeft + panelWidth ? gridLeft + cellLeft + cellWidth - panelWidth : gridLeft + cellLeft;
    Picture1->move(缇转像素(left), 缇转像素(top));
    信息窗在格旁 = true;
    Command6->show();

    if (index >= 车位记录数组.size()) {
        MsgBox(QStringLiteral("车位【") + text + QStringLiteral("】尚未设置车位产权属性！"), vbInformation, 系统提示);
        Command6->hide();
        return;
    }
    const 车位记录& r = 车位记录数组[index];
    QString info = QStringLiteral("车位编号:") + r.车位编号 + 回车换行;
    选中车位编号 = r.车位编号;
    info += QStringLiteral("车位名称:") + r.车位名称 + 回车换行;

    const auto mark = [this] {
        Image1->set有边框(true);
        Image1->show();
        Image1->raise();
        Picture1->show();
        Picture1->raise();
    };
    switch (r.格状态) {
    case 车位记录::已登记:
        info += QStringLiteral("车牌号:") + r.牌照号 + 回车换行;
        info += QStringLiteral("登记日期:") + 日期文本(r.登记日期) + 回车换行;
        info += QStringLiteral("姓名:") + r.车主姓名 + 回车换行;
        info += QStringLiteral("地址:") + r.地址 + 回车换行;
        info += QStringLiteral("车型:") + r.车型 + 回车换行;
        info += QStringLiteral("收费项目:") + r.XM + 回车换行;
        info += QStringLiteral("收费金额:") + r.金额文本();
        填登记字段(r, false);
        Text2->setPlainText(info);
        mark();
        信息窗模式.设为编辑();
        break;
    case 车位记录::可出租:
        填登记字段(r, true);
        Text2->setPlainText(info + QStringLiteral("还未登记过"));
        信息窗模式.设为新增();
        Command6->setEnabled(true);
        mark();
        break;
    case 车位记录::非固定:
        info = QStringLiteral("车位编号: <非固定车位>") + 回车换行;
        info += QStringLiteral("车牌号:") + r.牌照号 + 回车换行;
        info += QStringLiteral("登记日期:") + 短日期文本(r.登记日期.startOfDay()) + 回车换行;
        info += QStringLiteral("姓名:") + r.车主姓名 + 回车换行;
        info += QStringLiteral("地址:") + r.地址 + 回车换行;
        info += QStringLiteral("车型:") + r.车型;
        填登记字段(r, false);
        Text1[8]->setText(QStringLiteral("<非固定车位>"));
        Text1[10]->clear();
        Text2->setPlainText(info);
        Command6->setEnabled(true);
        mark();
        信息窗模式.设为编辑();
        break;
    default:
        Text2->setPlainText(info);
    }
}

// The panel's fields from a cell: its registration, or for a free space the space alone.
void CW定期车位登记::填登记字段(const 车位记录& r, bool free)
{
    Text1[8]->setText(r.车位编号);
    Text1[10]->setText(r.车位名称);
    Text1[6]->setText(日期文本(free ? 今天() : r.登记日期));
    选中等于(Combo1, free ? r.车位车型 : r.车型);
    面板.车位车型 = r.车位车型;
    选中等于(Combo3, free ? QString() : r.用户类型);
    const std::pair<int, QString> texts[] = {{0, r.停车证编号}, {1, r.牌照号}, {2, r.车主姓名}, {5, r.地址},
                                             {3, r.联系电话},   {4, r.身份证}, {7, r.备注},     {9, r.联系人}};
    for (const auto& [i, value] : texts) Text1[i]->setText(free ? QString() : value);
    面板.ZH_ID = free ? 0 : r.ZH_ID;
    面板.车主编号 = free ? QString() : r.ZL_ID != 0 ? QString::number(r.ZL_ID) : r.客户编号;
    面板.登记ID = free ? 0 : r.DJ_ID;
    面板.链接类型 = free ? QString() : r.用户类型;
    面板.选取姓名.reset();
    面板.原登记 = free ? 车位记录{} : r;
}

// ---- opening the registration panel ----

void CW定期车位登记::Command6_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Command8, List2, Text3}) w->hide();
    try {
        const 车位记录* cell = 当前格记录();
        const bool nonFixed = cell && cell->格状态 == 车位记录::非固定;
        if (!信息窗模式.新增中()) {
            // Read before anything changes, so that a failure leaves the window as it was.
            const QList<登记收费行> rows = 读取登记收费行(面板.登记ID);
            Label3[2]->setText(nonFixed ? QStringLiteral("非固定车位登记修改/注销处理") : QStringLiteral("修改/注销处理"));
            收费待存 = {};
            收费表->填充(rows);
            项目锁定 = 金额锁定 = !rows.isEmpty();
            FlexGrid& fees = *MSFlexGrid3;
            fees.setRow(收费表->添加({}));
            fees.setCol(1);
            登记模式.设为编辑();
            Command1[3]->show();
            Frame2->setEnabled(true);
        } else {
            Label3[2]->setText(nonFixed ? QStringLiteral("非固定车位登记处理") : QStringLiteral("新车主登记处理"));
            const 车库记录* garage = 当前车库();
            新收费首行(garage ? garage->收费项目 : QString(), cell ? cell->收费标准 : 金额());
            登记模式.设为新增();
            Command1[3]->hide();
        }
        显示登记面板();
        // The item button and the amount editor go over the grid as the shown panel lays it out.
        if (!登记模式.新增中()) MSFlexGrid3_Click();
        车位变更信息列表();
        登记应收列表();
    } catch (const 运行错误& e) {
        MsgBox(出现错误空格文本(e), vbInformation);
    }
}

void CW定期车位登记::Command3_Click()
{
    Label3[2]->setText(QStringLiteral("非固定车位登记处理"));
    const 车库记录* garage = 当前车库();
    const 金额 rate = garage ? garage->无固定车位收费标准 : 金额();
    // Without a rate for such registrations no default item is offered.
    新收费首行(rate.为零() || !garage ? QString() : garage->收费项目, rate);
    登记模式.设为新增();
    Command1[3]->hide();
    显示登记面板();

    Text1[6]->setText(今天().toString(QStringLiteral("yyyy/MM/dd")));
    Text1[8]->setText(QStringLiteral("<非固定车位>"));
    for (int i : {0, 1, 2, 3, 4, 5, 7, 9, 10}) Text1[i]->clear();
    Combo3->setCurrentIndex(-1);
    Combo1->setCurrentIndex(-1);
    面板 = {};

    信息窗模式.设为新增();
    Command6->setEnabled(true);
    Image1->hide();
    Image1->set有边框(true);
    信息窗在格旁 = false;
    清空变更与应收列表();
}

// The fee grid of a new registration: one row, with the garage's default item when it is among
// the items in force, and the given rate; a non-zero rate and a found item are fixed.
void CW定期车位登记::新收费首行(const QString& 默认项目, 金额 rate)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Command8, List2, Text3}) w->hide();
    Frame2->setEnabled(false);
    登记收费行 first;
    first.实收金额 = rate;
    项目锁定 = false;
    if (!默认项目.isEmpty()) {
        for (int i = 0; i < List2->count(); ++i) {
            if (List2->item(i)->data(Qt::UserRole).toString() != 默认项目) continue;
            first.项目代号 = 默认项目;
            first.项目名称 = List2->item(i)->text();
            first.固定 = true;
            项目锁定 = true;
            break;
        }
    }
    金额锁定 = !rate.为零();
    if (金额锁定) first.固定 = true;
    收费待存 = {};
    收费表->清空();
    const int r = 收费表->添加(first);
    MSFlexGrid3->setTextMatrix(r, 0, QString());  // numbered once it is saved
    MSFlexGrid3->setRow(r);
}

// The panel beside the map's counters, centred on the registration list, its first list tab
// chosen.
void CW定期车位登记::显示登记面板()
{
    布置登记面板();
    Picture3->show();
    Picture3->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{MSFlexGrid2, Combo2[0], Combo2[1]}) w->setEnabled(false);
    Picture1->hide();
    Label7_Click(0);
}

void CW定期车位登记::布置登记面板()
{
    const int left = 缇(Label4[0]->x());
    const int listTop = 缇(MSFlexGrid1->y()), listHeight = 缇(MSFlexGrid1->height()), listWidth = 缇(MSFlexGrid1->width());
    const int height = 缇(Picture3->height());
    按缇放置(Picture3, left, listTop + (listHeight - height) / 2, listWidth - left, height);
    摆放变更列表();
}

// The two lists, their tabs and the close picture follow the panel's size.
void CW定期车位登记::摆放变更列表()
{
    const int width = 缇(Picture3->width());
    for (FlexGrid* g : {MSFlexGrid6, MSFlexGrid7}) 按缇放置(g, 变更列表左, 735, width - 变更列表左 - 30, 5040);
    // The tabs stand on the lists' top edge, in a panel too narrow for them ending at its right.
    int tabs = 0;
    for (图片框* tab : Label7) tabs += 缇(tab->minimumWidth()) + 90;
    int tabLeft = std::max(0, std::min(变更列表左, width - 30 - tabs));
    for (图片框* tab : Label7) {
        const int w = 缇(tab->minimumWidth()), h = 缇(tab->minimumHeight());
        按缇放置(tab, tabLeft, 735 - h - 15, w, h);
        tabLeft += w + 90;
    }
    Picture3->layout()->activate();
    const QRect title = Label3[2]->geometry();
    Image2[0]->move(缇转像素(width - 缇(Image2[0]->width()) - 90), title.y() + (title.height() - Image2[0]->height()) / 2);
    Image2[0]->raise();
}

// ---- the registration date ----

void CW定期车位登记::Text1_KeyPress(int Index, int& KeyAscii)
{
    if (Index != 6) return;
    if (KeyAscii == 8) Text1[6]->clear();
    KeyAscii = 0;
}

void CW定期车位登记::Command12_Click()
{
    const QDate typed = 读取日期(Text1[6]->text());
    // Below the button, or above it where the panel ends too soon.
    const QPoint at = Command12->mapTo(Picture3, QPoint(Command12->width(), 0));
    const int below = at.y() + Command12->height(), panelHigh = Picture3->height();
    切换日历(MonthView1, typed.isValid() ? typed : 今天(), [at, below, panelHigh](QSize size) {
        return QPoint(std::max(0, at.x() - size.width()), below + size.height() <= panelHigh ? below : std::max(0, at.y() - size.height()));
    });
}

void CW定期车位登记::MonthView1_DateClick(const QDate& DateClicked)
{
    Text1[6]->setText(短日期文本(DateClicked.startOfDay()));
    Text1[6]->setFocus();
    MonthView1->hide();
}

// The picker button stays at hand in the name box for the user types that pick an owner.
void CW定期车位登记::Text1_GotFocus(int Index)
{
    if (Index != 2) return;
    const QString type = Combo3->currentIndex() >= 0 ? Combo3->currentText() : QString();
    Command2->setVisible(type == QStringLiteral("本小区业户") || type == QStringLiteral("本管理处客户"));
}

// ---- dragging the panel by its own surface ----

void CW定期车位登记::Picture3_MouseDown(int, int X, int Y) { 拖动_.按下(X, Y); }
void CW定期车位登记::Picture3_MouseMove(int, int X, int Y) { 拖动_.移动(Picture3, X, Y); }
void CW定期车位登记::Picture3_MouseUp(int, int, int) { 拖动_.松开(); }
