// The category editor of the space-setting window and the edit panel's category chooser.
#include "facility/CW车位设置New.h"

#include "common/Db.h"
#include "platform/Color.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QPainter>

namespace {
// Maintains the ownership categories and offers them in the edit panel's chooser, each with a
// small colour icon. One read fills both the editor's grid and the chooser, and a save reads them
// again. The current category id links the grid to the buttons: a row click sets it, a delete
// resets it to 0, and an update or delete with 0 does nothing. The mode decides whether a save
// inserts or updates.
QIcon 色块图标(const QColor& colour)
{
    QPixmap pm(16, 12);
    pm.fill(colour);
    QPainter p(&pm);
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 15, 11);
    return QIcon(pm);
}
}  // namespace

void CW车位设置New::建立类别表()
{
    using 类别 = 产权类别记录;
    // After the columns come the key function, which gives the ID that rows are looked up by, and
    // the painter, which fills the colour cell.
    类别表.emplace(MSFlexGrid2,
                   QList<行表<类别>::列>{
                       {QStringLiteral("<序"), {}},
                       {QStringLiteral("<类别") + QString(40, ' '), [](const 类别& c) { return c.类别; }},
                       {QStringLiteral("<颜色"), [](const 类别&) { return QString(); }},  // drawn in the category's colour
                       {QStringLiteral("<显示"), [](const 类别& c) { return c.显示 ? QStringLiteral("是") : QStringLiteral("否"); }},
                   },
                   [](const 类别& c) { return c.ID; },
                   [](FlexGrid& g, int r, const 类别& c) { g.setCellBackColor(r, 类别颜色列, 颜色(c.颜色.value_or(0))); });
    类别表->设表头();
    类别表->设加宽(this, 类别序号列, 类别颜色列);
}

void CW车位设置New::产权类别列表()
{
    // Read before either list is cleared, so an error in the query leaves both as they were.
    const QList<产权类别记录> categories = 读取产权类别();
    ImageCombo1->clear();
    类别表->填充(categories);
    当前类别ID_ = 0;
    if (!categories.isEmpty()) {
        MSFlexGrid2->setRow(MSFlexGrid2->Rows() - 1);  // the last row added is the current one
        当前类别ID_ = categories.last().ID;
    }
    // The item data holds the colour, or null for a category without one; the map click tests for
    // that null and shows white.
    for (const 产权类别记录& c : categories)
        ImageCombo1->addItem(色块图标(颜色(c.颜色.value_or(0))), c.类别, c.颜色 ? QVariant(*c.颜色) : QVariant());
    ImageCombo1->setCurrentIndex(-1);
}

void CW车位设置New::Label8_Click()
{
    类别模式_.设为编辑();
    // Placed beside the map's corner while it is still at (0, 0); once it has a position,
    // reopening keeps it there.
    if (!Picture3->isVisible() && Picture3->pos() == QPoint(0, 0))
        Picture3->move(MSFlexGrid1->x() + 缇转像素(60), MSFlexGrid1->y() + 缇转像素(60));
    Picture3->setVisible(!Picture3->isVisible());
    Picture3->raise();
}

void CW车位设置New::Label8_MouseDown() { Label8->set有边框(true); }
void CW车位设置New::Label8_MouseUp() { Label8->set有边框(false); }

void CW车位设置New::MSFlexGrid2_Click()
{
    if (const 产权类别记录* c = 类别表->当前()) {
        Text3->setText(c->类别);
        Check2->setChecked(c->显示);
        // Looks for the swatch with the stored colour and ticks it.
        for (int i = 0; i < 7; ++i) {
            if (!c->颜色 || 色块颜色[i] != *c->颜色) continue;
            Option1[i]->setChecked(true);  // a colour of none of the swatches leaves the choice as it was
            break;
        }
        MSFlexGrid2->选中整行(MSFlexGrid2->Row());
        当前类别ID_ = c->ID;
    }
    // Clicking the grid also ends an addition in progress, so the next save updates the clicked
    // category.
    类别模式_.设为编辑();
}

void CW车位设置New::清空类别字段()
{
    Text3->clear();
    for (QRadioButton* swatch : Option1) {
        // Qt does not let the checked button of an exclusive group be unchecked, so the
        // exclusiveness is lifted for the moment of clearing.
        swatch->setAutoExclusive(false);
        swatch->setChecked(false);
        swatch->setAutoExclusive(true);
    }
    Check2->setChecked(false);
}

// The result is also the index into 色块颜色; -1 means that no swatch is chosen, which the save
// refuses.
int CW车位设置New::选中色块() const
{
    for (int i = 0; i < 7; ++i)
        if (Option1[i]->isChecked()) return i;
    return -1;
}

void CW车位设置New::Command3_Click()
{
    清空类别字段();
    // The button works as a switch. The first press empties the fields for a new category; a
    // second one gives that up and loads the last row again.
    if (!类别模式_.新增中()) {
        类别模式_.设为新增();
        Text3->setFocus();
        return;
    }
    类别模式_.设为编辑();
    if (MSFlexGrid2->有数据行()) {
        MSFlexGrid2->setRow(MSFlexGrid2->Rows() - 1);
        MSFlexGrid2_Click();
    }
}

void CW车位设置New::Command4_Click()
{
    const QString name = Text3->text().trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("请输入类别！"), vbInformation, 程序名);
        Text3->setFocus();
        return;
    }
    const int swatch = 选中色块();
    if (swatch < 0) {
        MsgBox(QStringLiteral("请选择颜色！"), vbInformation, 程序名);
        return;
    }
    // In the column order shared by the INSERT and the UPDATE, which adds the ID at the end for
    // its WHERE.
    const 参数表 values = {name, 色块颜色[swatch], Check2->isChecked() ? 1 : 0};
    try {
        if (类别模式_.新增中()) {
            执行(QStringLiteral("INSERT INTO [车位产权类别] ([类别], [颜色], [显示]) VALUES (?, ?, ?)"), values);
        } else {
            if (当前类别ID_ == 0) return;  // no category chosen
            // An update that finds no row means the category was deleted meanwhile and is reported
            // as a conflict.
            须有改动(执行(QStringLiteral("UPDATE [车位产权类别] SET [类别] = ?, [颜色] = ?, [显示] = ? WHERE [ID] = ?"),
                          values + 参数表{当前类别ID_}));
        }
        // Reading again also makes the last category the current one, whichever was just saved.
        产权类别列表();
        显示产权颜色();
        类别模式_.设为编辑();
    } catch (const 记录已变&) {
        报告记录已变();
    } catch (const 运行错误& e) {
        MsgBox(e.描述, vbInformation, 程序名);
    }
}

void CW车位设置New::Command5_Click()
{
    if (当前类别ID_ == 0) return;
    try {
        须有改动(执行(QStringLiteral("DELETE FROM [车位产权类别] WHERE [ID] = ?"), {当前类别ID_}));
        const int r = 类别表->查找(当前类别ID_);
        if (r >= 0) 类别表->删除(r, false);  // the numbers of the rows below keep a gap
        // No category is current afterwards: a save needs a chosen row or 新增.
        当前类别ID_ = 0;
        MSFlexGrid2->clearSelection();
        清空类别字段();
    } catch (const 记录已变&) {
        报告记录已变();
    } catch (const 运行错误& e) {
        MsgBox(e.描述, vbInformation, 程序名);
    }
}

void CW车位设置New::ImageCombo1_Click()
{
    // The index is -1 after the chooser was reset or when its text is not a list item; there is no
    // colour to take then.
    if (ImageCombo1->currentIndex() < 0) return;
    显示类别颜色(颜色(ImageCombo1->currentData().toLongLong()));
}
