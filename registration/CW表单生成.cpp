/*
 * Lists the payers of the ticked garages and generates parking receivables for the ticked ones
 * over a range of months. Choosing an office refills the garage list; a change of payer type or
 * garage tick goes through 刷新应收对象, which replaces the payer table and reads the ticked garages
 * again. The table's records hold the ticks, and the grid only shows them as pictures. Generating
 * checks the month range, announces the chosen payers to one 应收生成 run, then bills them row by row,
 * committing at intervals. 重建中_ keeps programmatic garage ticks from starting a rebuild for each
 * change.
 */
#include "registration/CW表单生成.h"

#include "common/GarageList.h"
#include "common/KeyFilter.h"
#include "common/Layout.h"
#include "common/LoginStatusBar.h"
#include "common/Lookups.h"
#include "common/OfficeList.h"
#include "platform/Clock.h"
#include "platform/ControlArray.h"
#include "platform/Cursor.h"
#include "platform/KeyPress.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// The payer types offered for an office that is not commercial property. The last is read from the
// holders' side, the others from registrations.
const QStringList 住宅对象 = {QStringLiteral("本小区业户"), QStringLiteral("本小区租赁户"), QStringLiteral("非小区业户"),
                              QStringLiteral("车位产权人")};
// The types that 应收对象列表 reads from registrations. A type that is neither here nor 产权人对象 lists
// nobody, so a new type offered in Combo3 has to be added here too.
const QStringList 登记对象 = {QStringLiteral("本小区业户"), QStringLiteral("本小区租赁户"), QStringLiteral("非小区业户"),
                              QStringLiteral("本管理处客户")};
const QString 产权人对象 = QStringLiteral("车位产权人");

using 付款人列 = 行表<付款人行>::列;

// The grid's columns, in the order of CW表单生成::列: a registration's, a holder's, or only the
// number and the tick when no population is chosen.
QList<付款人列> 列表(const QString& population)
{
    // The tick column has no text because 新付款人表 draws it as a picture from 已选.
    QList<付款人列> columns{{QStringLiteral("<序 "), {}}, {QStringLiteral("^选择"), [](const 付款人行&) { return QString(); }}};
    if (population.isEmpty()) return columns;
    const bool holders = population == 产权人对象;
    // Both kinds of list have the same nine columns in the same places; only captions and contents
    // differ. The column constants used elsewhere, such as 选择 and 开始日期, therefore hold for both,
    // and a column added for one kind alone would break them.
    columns += {
        {QStringLiteral("<车库                     "), [](const 付款人行& p) { return p.车库; }},
        {QStringLiteral("<车位编号 "), [](const 付款人行& p) { return p.车位文本(); }},
        {holders ? QStringLiteral("<产权人                     ") : QStringLiteral("<车位          "),
         [](const 付款人行& p) { return p.车位或产权人(); }},
        {holders ? QStringLiteral("<收费项目              ") : QStringLiteral("<车主姓名                      "),
         [](const 付款人行& p) { return p.车主或项目(); }},
        {holders ? QStringLiteral(">金额      ") : QStringLiteral("<地址                                   "),
         [](const 付款人行& p) { return p.地址或金额(); }},
        {holders ? QStringLiteral("<计费日期      ") : QStringLiteral("<登记日期      "), [](const 付款人行& p) { return p.开始文本(); }},
        {QStringLiteral("<注销日期     "), [](const 付款人行& p) { return p.结束文本(); }},
    };
    return columns;
}

QFont 字体(const QString& family)
{
    QFont f;
    // Qt takes the first family that is installed, so the later names serve systems without the
    // Windows font.
    f.setFamilies({family, QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Droid Sans Fallback")});
    f.setPointSize(9);
    return f;
}

// A 13 x 12 check box, empty or ticked.
QPixmap 复选框图(bool ticked)
{
    QPixmap box(13, 12);
    box.fill(Qt::white);
    QPainter p(&box);
    p.setPen(QColor(64, 64, 64));
    // An outline drawn with a one-pixel pen covers one pixel more than the given size each way, so
    // 12 x 11 exactly frames the 13 x 12 picture.
    p.drawRect(0, 0, 12, 11);
    if (ticked) {
        p.setPen(QPen(Qt::black, 2));
        p.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 8), QPoint(10, 3)}));
    }
    return box;
}

// The range caption: its text as given, "到" drawn centred in the gap between the two fields
// whatever the width of the blanks before it in the font at hand.
class 范围标题 : public QLabel {
public:
    using QLabel::QLabel;
    int 到字中心 = -1;  // in the caption's coordinates; -1 draws the text as it is

protected:
    void paintEvent(QPaintEvent* e) override
    {
        const QString text = this->text();
        if (到字中心 < 0 || text.isEmpty()) return QLabel::paintEvent(e);
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        // The last character is split off and placed by itself. With 到字中心 at 100 and a character
        // 12 wide, its box starts at 94; the extra pixel of width keeps rounding from clipping it.
        const QString last = text.right(1);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text.left(text.size() - 1).trimmed());
        const int wide = fontMetrics().horizontalAdvance(last);
        p.drawText(QRect(到字中心 - wide / 2, 0, wide + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, last);
    }
};

// Tells only whether the text converts to a number: "1e5" and "-3" pass, while an empty text
// fails. Whether it is a year and month is left to 是年月.
bool 是数字(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}
}  // namespace

CW表单生成::CW表单生成()
{
    // The order matters: placing needs the controls to exist, and the handlers are connected last,
    // so that nothing done while building and placing reaches them.
    setWindowTitle(QStringLiteral("停车费用应收生成处理"));
    建立控件();
    摆放控件();
    连接事件();
}

void CW表单生成::建立控件()
{
    setFont(字体(QStringLiteral("微软雅黑")));
    Label1[12] = 新控件<QLabel>("Label1(12)", QStringLiteral("管理项目"), this);
    Combo1 = 新控件<QComboBox>("Combo1", this);
    Label1[0] = 新控件<QLabel>("Label1(0)", QStringLiteral("车主类型"), this);
    Combo3 = 新控件<QComboBox>("Combo3", this);
    Check1 = 新控件<QCheckBox>("Check1", QStringLiteral("选择全部车库"), this);
    Check2 = 新控件<QCheckBox>("Check2", QStringLiteral("选择全部车主"), this);
    List1 = 新控件<QListWidget>("List1", this);
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1", this);
    Picture1 = 新控件<图片框>("Picture1", this);
    Picture1->setFont(字体(QStringLiteral("宋体")));
    Label1[9] = 新控件<范围标题>("Label1(9)", QStringLiteral("年月范围 从") + QString(17, ' ') + QStringLiteral("到"), Picture1);
    新控件组(Text2, "Text2");
    新控件组(ProgressBar1, "ProgressBar1");
    新控件组(Command1, "Command1", {QStringLiteral("应收生成")});
    for (QWidget* w : {static_cast<QWidget*>(Text2[0]), static_cast<QWidget*>(Text2[1]), static_cast<QWidget*>(ProgressBar1[0]),
                       static_cast<QWidget*>(ProgressBar1[1]), static_cast<QWidget*>(Command1[0])})
        w->setParent(Picture1);
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("退出"), Picture1);
    StatusBar1 = 新控件<StatusBar>("StatusBar1", this);
    建立登录状态栏(StatusBar1);

    Image1[0] = 复选框图(false);
    Image1[1] = 复选框图(true);
    for (QLineEdit* t : Text2) {
        // Six characters hold a year and month such as 200512. At equal length, comparing the
        // texts gives the same order as comparing the months, which the range checks rely on.
        t->setMaxLength(6);
        数值输入校验(t);
    }
    for (QProgressBar* bar : ProgressBar1) {
        bar->setTextVisible(false);
        bar->setValue(0);
    }
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The click handlers use the table without a null check, so one must exist from the start,
    // even before a payer type is chosen.
    付款人表_ = 新付款人表(QString());
}

void CW表单生成::摆放控件()
{
    按缇放置(Label1[12], 60, 150, 720, 255);
    按缇放置(Combo1, 810, 90, 2775, 375);
    按缇放置(Label1[0], 3720, 150, 720, 255);
    按缇放置(Combo3, 4470, 90, 1890, 375);
    按缇放置(Check1, 30, 540, 1485, 255);
    按缇放置(Check2, 2700, 540, 1485, 255);
    按缇放置(List1, 30, 840, 2595, 6900);
    按缇放置(MSFlexGrid1, 2700, 840, 12600, 6405);
    按缇放置(Picture1, 2700, 6990, 9795, 675);
    按缇放置(Label1[9], 150, 240, 2160, 255);
    按缇放置(Text2[0], 1170, 180, 915, 375);
    按缇放置(Text2[1], 2385, 180, 915, 375);
    按缇放置(ProgressBar1[0], 3420, 210, 2715, 165);
    按缇放置(ProgressBar1[1], 3420, 435, 2715, 165);
    按缇放置(Command1[0], 6360, 180, 1185, 345);
    按缇放置(Command2, 7770, 180, 1185, 345);
    auto* caption = static_cast<范围标题*>(Label1[9]);
    // The middle of the gap between the fields, moved into the caption's own coordinates. In twips
    // the gap runs from 1170 + 915 = 2085 to 2385, its middle is 2235, and less the caption's left
    // of 150 that gives 2085. The + 1 is there because QRect::right() is the last pixel inside the
    // rectangle.
    caption->到字中心 = (Text2[0]->geometry().right() + 1 + Text2[1]->x()) / 2 - caption->x();
    // The centre lies close to the caption's right edge at 2160 twips, so the label is widened
    // where needed to keep the right half of the character from being cut off.
    caption->resize(std::max(caption->width(), caption->到字中心 + caption->fontMetrics().horizontalAdvance(QStringLiteral("到"))), caption->height());
    按缇放置(StatusBar1, 0, 7755, 15480, 315);
    resize(缇转像素(15480), 缇转像素(8070));
    // The end field comes before the start field, and the start field before the button.
    设置切换顺序({Text2[1], Text2[0], Command1[0], Command2});
}

void CW表单生成::连接事件()
{
    // activated and clicked come only from the user, so filling a combo box or clearing a check
    // box in code runs no handler. itemChanged also comes from changes made in code, which is why
    // filling and bulk ticking of List1 need their own guards.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { List1_ItemCheck(List1->row(item)); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    for (int i = 0; i < 2; ++i) {
        接收按键(Text2[i], [this, i](int& k) { Text2_KeyPress(i, k); });
        Text2[i]->installEventFilter(this);
    }
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

bool CW表单生成::eventFilter(QObject* watched, QEvent* e)
{
    // The event is only observed and still goes on to the base class, so the field takes the focus
    // as usual.
    if (e->type() == QEvent::FocusIn) {
        for (int i = 0; i < 2; ++i)
            if (watched == Text2[i]) Text2_GotFocus(i);
    }
    return 窗体基类::eventFilter(watched, e);
}

// ---- life cycle ----

void CW表单生成::Form_Load()
{
    try {
        显示登录信息(StatusBar1);
        填入管理处(Combo1, 管理处列表());
        // The months must be filled before Combo3_Click below, since 刷新应收对象 stops with a message
        // when either field is empty.
        for (QLineEdit* t : Text2) t->setText(年月文本(今天()));
        Combo3->addItems(住宅对象);
        Combo3->setCurrentIndex(0);
        // Setting the index does not emit activated, so the handler is called directly. List1 is
        // still empty here, so this sets up the columns without reading payers.
        Combo3_Click();
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

void CW表单生成::Form_Activate() { 最大化(); }

void CW表单生成::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    Form_Resize();
}

void CW表单生成::Form_Resize()
{
    // All sums are in twips. At the design size of 15480 x 8070 with a status bar of 315, the
    // garage list becomes 8070 - 315 - 840 - 45 = 6870 high, the lower panel starts at 8070 - 315
    // - 675 = 7080, and the grid gets 12750 x 6240.
    const int width = 缇(this->width()), height = 缇(this->height());
    const int bar = 缇(StatusBar1->height());
    按缇放置(StatusBar1, 0, height - bar, width, bar);
    const int listHigh = height - bar - 缇(List1->y()) - 45;
    const int pictureTop = height - bar - 缇(Picture1->height());
    const int gridWide = width - 缇(MSFlexGrid1->x()) - 30, gridHigh = pictureTop - 缇(MSFlexGrid1->y());
    // A window too small for a control leaves it where it was.
    按缇放置如可(List1, 缇(List1->x()), 缇(List1->y()), 缇(List1->width()), listHigh);
    if (pictureTop > 0) 按缇放置(Picture1, 缇(Picture1->x()), pictureTop, 缇(Picture1->width()), 缇(Picture1->height()));
    按缇放置如可(MSFlexGrid1, 缇(MSFlexGrid1->x()), 缇(MSFlexGrid1->y()), gridWide, gridHigh);
}

void CW表单生成::Command2_Click() { Unload(); }

// ---- office, population and garages ----

QString CW表单生成::当前管理处() const { return 选中管理处(Combo1); }

void CW表单生成::Combo1_Click()
{
    if (Combo1->currentIndex() < 0) return;
    沙漏指针 wait;
    try {
        const QString office = 当前管理处();
        // Without an answer for the office, the payer types stay as they are. With one they are
        // replaced and none is selected, so the user has to choose a type before payers can be
        // listed.
        if (const std::optional<bool> commercial = 是商用物业(office)) {
            Combo3->clear();
            Combo3->addItems(*commercial ? QStringList{QStringLiteral("本管理处客户")} : 住宅对象);
            Combo3->setCurrentIndex(-1);
        }
        const QList<车库项> garages = 管理处车库(office, 车库顺序::按编号);
        {
            // Keeps List1_ItemCheck from running while the list is emptied and refilled; it would
            // rebuild the grid from a half-filled list.
            const QSignalBlocker quiet(List1);
            List1->clear();
            for (const 车库项& g : garages) {
                auto* item = new QListWidgetItem(g.显示文本());
                // The garage number travels with the item; the shown text is for reading only and
                // is never parsed back.
                item->setData(Qt::UserRole, g.车库编号);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                List1->addItem(item);
            }
        }
        // The new garages all start unticked, so payers of the previous office must not stay in
        // the grid.
        清空付款人();
    } catch (const 运行错误& e) {
        MsgBox(QString::number(e.号) + e.描述);
    }
}

void CW表单生成::Combo3_Click() { 刷新应收对象(); }

void CW表单生成::List1_ItemCheck(int Index)
{
    Q_UNUSED(Index);
    if (!重建中_) 刷新应收对象();
}

void CW表单生成::标记车库(int i, bool marked) { List1->item(i)->setCheckState(marked ? Qt::Checked : Qt::Unchecked); }

void CW表单生成::Check1_Click()
{
    try {
        const bool marked = Check1->isChecked();
        if (marked) 清空付款人();
        bool changed = false;
        {
            // The grid is rebuilt once, not after each garage.
            const QScopedValueRollback<bool> once(重建中_, true);
            for (int i = 0; i < List1->count(); ++i) {
                // Compared before the tick is set, as afterwards the two would always agree. One
                // garage that differs is enough to call for a rebuild.
                changed = changed || (List1->item(i)->checkState() == Qt::Checked) != marked;
                标记车库(i, marked);
            }
        }
        if (changed) 刷新应收对象();
        if (!marked) 清空付款人();
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

// ---- the population grid ----

void CW表单生成::刷新应收对象()
{
    if (Text2[0]->text().isEmpty() || Text2[1]->text().isEmpty()) {
        MsgBox(QStringLiteral("请输入日期范围"), vbOKOnly, 程序名);
        return;
    }
    // While this is set, List1_ItemCheck ignores changes. The catch below falls through to the
    // reset, so a failed read does not leave the garage ticks without effect.
    重建中_ = true;
    try {
        // A reversed range is swapped rather than refused: 200603 to 200512 becomes 200512 to
        // 200603. The generate button, in contrast, refuses a reversed range.
        if (Text2[0]->text() > Text2[1]->text()) {
            const QString start = Text2[0]->text();
            Text2[0]->setText(Text2[1]->text());
            Text2[1]->setText(start);
        }
        const QString population = Combo3->currentIndex() < 0 ? QString() : Combo3->currentText();
        // This empties the grid, so the loop below can simply append one ticked garage after
        // another.
        设列(population);
        for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, flexAlignCenterCenter);
        MSFlexGrid1->setColAlignment(序, flexAlignCenterCenter);
        if (!population.isEmpty())
            for (int i = 0; i < List1->count(); ++i)
                if (List1->item(i)->checkState() == Qt::Checked) 应收对象列表(List1->item(i)->data(Qt::UserRole).toString());
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
    重建中_ = false;
}

std::unique_ptr<行表<付款人行>> CW表单生成::新付款人表(const QString& population)
{
    // The table gets the grid, its columns, each payer's ID and a painter for the tick cell. The
    // painter captures this form, so the table must not outlive it.
    auto table = std::make_unique<行表<付款人行>>(
        MSFlexGrid1, 列表(population), [](const 付款人行& p) { return p.付款人.ID; },
        [this](FlexGrid& g, int r, const 付款人行& p) {
            g.setCellPicture(r, 选择, Image1[p.已选 ? 1 : 0]);
            g.setCellAlignment(r, 选择, flexAlignCenterCenter);
        });
    table->设加宽(MSFlexGrid1, 0, 开始日期 + 1);
    return table;
}

void CW表单生成::设列(const QString& population)
{
    // The columns depend on the payer type, so a new table takes the old one's place, and its
    // records and ticks go with it. Clearing comes next and the header last.
    付款人表_ = 新付款人表(population);
    清空付款人();
    付款人表_->设表头();
}

void CW表单生成::清空付款人()
{
    付款人表_->清空();
    // The "all payers" tick says nothing about an emptied list. setChecked does not emit clicked,
    // so Check2_Click does not run from here.
    Check2->setChecked(false);
}

QString CW表单生成::车库文本(const QString& 车库编号) const
{
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->data(Qt::UserRole).toString() == 车库编号) return List1->item(i)->text();
    // A number not in the list stands for itself, so the caller always has a text to show.
    return 车库编号;
}

void CW表单生成::应收对象列表(const QString& 车库编号)
{
    if (Combo3->currentIndex() < 0) return;
    const QString population = Combo3->currentText();
    const bool holders = population == 产权人对象;
    if (!holders && !登记对象.contains(population)) return;
    填表中 filling(*MSFlexGrid1);
    // Only the start month is passed to the reads; the end month has no part in who is listed.
    const QString office = 当前管理处(), start = Text2[0]->text();
    QList<付款人行> payers = holders ? 读取产权付款人(office, 车库编号, start)
                                     : 读取登记付款人(office, 车库编号, population, start, 车库文本(车库编号));
    for (付款人行& p : payers) 付款人表_->添加(std::move(p));
}

// The row must be a data row; callers either test 是数据行 first or stay within 1 to 行数().
bool CW表单生成::已选(int r) const { return 付款人表_->记录(r).已选; }

bool CW表单生成::有已选() const
{
    for (const 付款人行& p : 付款人表_->记录表())
        if (p.已选) return true;
    return false;
}

void CW表单生成::设选择(int r, bool ticked)
{
    付款人表_->修改外观(r, [ticked](付款人行& p) { p.已选 = ticked; });
}

void CW表单生成::MSFlexGrid1_Click()
{
    const int r = MSFlexGrid1->Row();
    // Clicks on the header or the number column do nothing; a click in another column toggles the
    // payer, not just one on the tick itself.
    if (!付款人表_->是数据行(r) || MSFlexGrid1->Col() < 1) return;
    设选择(r, !已选(r));
}

void CW表单生成::Check2_Click()
{
    填表中 filling(*MSFlexGrid1);
    // Row 0 is the header. The loop ends at the first row that is not data, so an empty list is
    // left alone.
    for (int r = 1; 付款人表_->是数据行(r); ++r) 设选择(r, Check2->isChecked());
}

// ---- the year-month fields ----

void CW表单生成::Text2_GotFocus(int Index)
{
    // After the click that brought the focus has placed the cursor.
    QTimer::singleShot(0, Text2[Index], &QLineEdit::selectAll);
}

void CW表单生成::Text2_KeyPress(int Index, int& KeyAscii)
{
    // Enter in the start field moves on, by the tab order set in 摆放控件, to the generate button; in
    // the end field it is only swallowed. A code of 0 drops the key.
    if (KeyAscii == 13) {
        if (Index == 0) focusNextChild();
        KeyAscii = 0;
        return;
    }
    KeyAscii = 数值按键过滤(KeyAscii, Text2[Index]);
}

// ---- generating ----

void CW表单生成::Command1_Click(int Index)
{
    if (Index != 0) return;
    沙漏指针 wait;
    const QString& title = 系统提示;
    if (MsgBox(QStringLiteral("您确定要生成停车应收账吗？"), vbQuestion | vbYesNo, title) != vbYes) return;
    const QString start = Text2[0]->text(), end = Text2[1]->text();
    if (!是数字(start)) {
        MsgBox(QStringLiteral("开始年月必须是数字！"), vbInformation, title);
        Text2[0]->setFocus();
        return;
    }
    if (!是数字(end)) {
        MsgBox(QStringLiteral("截止年月必须是数字！"), vbInformation, title);
        Text2[1]->setFocus();
        return;
    }
    if (start > end) {
        MsgBox(QStringLiteral("开始年月不能大于截止年月！"), vbInformation, title);
        Text2[0]->setFocus();
        return;
    }
    // Needed besides the number test, which would let a text such as "1e5" through.
    if (!是年月(start) || !是年月(end)) {
        MsgBox(QStringLiteral("请输入正确的年月范围(例200512)！"), vbInformation, title);
        return;
    }
    if (付款人表_->为空()) return;
    if (!有已选()) {
        MsgBox(QStringLiteral("请选择要生成应收账的车主"), vbInformation, title);
        MSFlexGrid1->setFocus();
        return;
    }

    const int rows = 付款人表_->行数();
    ProgressBar1[0]->setRange(0, rows);
    ProgressBar1[0]->setValue(0);
    MSFlexGrid1->setCol(选择);
    // Declared outside the try so that the catch can tell which row was being worked on.
    int r = 1;
    try {
        应收生成 run(当前管理处(), start, end);
        // A pass of its own, so the run knows the payers to come before the first is billed. Its
        // conditions must match those under which 生成应收账 bills a row: ticked, with a valid start
        // date.
        for (int k = 1; k <= rows; ++k)
            if (已选(k) && 付款人表_->记录(k).付款人.开始.isValid()) run.将生成(付款人表_->记录(k).付款人);
        QElapsedTimer shown;
        shown.start();
        for (; r <= rows; ++r) {
            if (已选(r)) 生成应收账(r, run);
            // The window, its bar and current row at the payer, is repainted a few times a
            // second, not after every payer; what is billed so far is committed first.
            if (shown.hasExpired(250) || r == rows) {
                run.提交();
                ProgressBar1[0]->setValue(r);
                MSFlexGrid1->setRow(r);
                // Lets the window repaint while holding back clicks and keys, so the user cannot
                // change ticks or start a second run in the middle of this one.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                shown.start();
            }
        }
        run.结束();
    } catch (const 运行错误& e) {
        // If 结束 fails, the loop has already left r one past the end: with 5 rows, 6 becomes 5 and
        // the bar shows 4. A failure before the loop leaves r at 1 and the bar at 0.
        r = std::min(r, rows);
        ProgressBar1[0]->setValue(r - 1);
        MSFlexGrid1->setRow(r);
        MsgBox(出现错误文本(e) + QStringLiteral("\n第 ") + QString::number(r) + QStringLiteral(" 行（") + 付款人表_->记录(r).说明() +
                   QStringLiteral("）的应收账未生成。"),
               vbInformation, title);
        return;
    }
    MsgBox(QStringLiteral("停车应收账生成完成！"), vbInformation, title);
}

void CW表单生成::生成应收账(int r, 应收生成& run)
{
    // A payer without a start date is passed over.
    const 应收付款人& p = 付款人表_->记录(r).付款人;
    if (!p.开始.isValid()) return;
    // A payer's months take far less than a repaint of the bar: it shows the payer done, and
    // repaints only when the number of months changes.
    run.生成(p, [this](int done, int total) {
        if (done < total) return;
        ProgressBar1[1]->setRange(0, total);
        ProgressBar1[1]->setValue(done);
    });
}

void CW表单生成::日期范围文本(const QString& 年月, const QString& 开始日期)
{
    // The last two characters of the start date are taken as the day, so "2005-12-15" gives 15.
    // The text must end in a two-digit day; an ending that is no number gives 0. The results are
    // left in the three members, and each call overwrites them.
    const 服务期间 p = 服务期间文本(年月, 开始日期.right(2).toInt());
    日期范围起 = p.起;
    日期范围止 = p.止;
    日期范围值 = p.值;
}
