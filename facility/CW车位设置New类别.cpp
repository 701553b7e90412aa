// The category editor of the space-setting window and the edit panel's category chooser.
#include "facility/CW车位设置New.h"

#include "common/Db.h"
#include "common/Layout.h"
#include "platform/Color.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QPainter>

namespace {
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

void CW车位设置New::产权类别列表()
{
    const auto rows = 读取行(QStringLiteral("SELECT [ID], [类别], [颜色], [显示] FROM [车位产权类别] ORDER BY [ID]"));
    ImageCombo1->clear();
    FlexGrid& g = *MSFlexGrid2;
    g.setRows(g.FixedRows());
    当前类别ID_ = 0;
    for (const auto& r : rows) {
        const qint64 id = r.value(0).toLongLong();
        const QString name = 取文本(r.value(1));
        const QColor colour = 颜色(r.value(2).toLongLong());
        const int row = g.添加行({QString::number(g.Rows()), name, QString(), r.value(3).toInt() != 0 ? QStringLiteral("是") : QStringLiteral("否"),
                                  QString::number(id)},
                                 id);
        g.setCellBackColor(row, 类别颜色列, colour);
        g.setRow(row);
        加宽列(g, row, this, 类别序号列, 类别颜色列);
        ImageCombo1->addItem(色块图标(colour), name, r.value(2).toLongLong());
        当前类别ID_ = id;
    }
    ImageCombo1->setCurrentIndex(-1);
    g.setColWidth(类别ID列, 0);
}

void CW车位设置New::Label8_Click()
{
    类别模式_.设为编辑();
    Picture3->setVisible(!Picture3->isVisible());
    if (Picture3->isVisible() && Picture3->pos() == QPoint(0, 0))
        Picture3->move(MSFlexGrid1->x() + 缇转像素(60), MSFlexGrid1->y() + 缇转像素(60));
    Picture3->raise();
}

void CW车位设置New::Label8_MouseDown() { Label8->set有边框(true); }
void CW车位设置New::Label8_MouseUp() { Label8->set有边框(false); }

void CW车位设置New::MSFlexGrid2_Click()
{
    FlexGrid& g = *MSFlexGrid2;
    const int r = g.Row();
    if (g.有数据行() && r >= g.FixedRows()) {
        Text3->setText(g.TextMatrix(r, 类别名列));
        Check2->setChecked(g.TextMatrix(r, 类别显示列) == QStringLiteral("是"));
        const qint64 colour = 颜色值(g.CellBackColor(r, 类别颜色列));
        for (int i = 0; i < 7; ++i) {
            if (色块颜色[i] != colour) continue;
            Option1[i]->setChecked(true);  // a colour of none of the swatches leaves the choice as it was
            break;
        }
        g.选中整行(r);
        当前类别ID_ = g.RowData(r);
    }
    类别模式_.设为编辑();
}

void CW车位设置New::清空类别字段()
{
    Text3->clear();
    for (QRadioButton* swatch : Option1) {
        swatch->setAutoExclusive(false);
        swatch->setChecked(false);
        swatch->setAutoExclusive(true);
    }
    Check2->setChecked(false);
}

int CW车位设置New::选中色块() const
{
    for (int i = 0; i < 7; ++i)
        if (Option1[i]->isChecked()) return i;
    return -1;
}

void CW车位设置New::Command3_Click()
{
    清空类别字段();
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
    const 参数表 values = {name, 色块颜色[swatch], Check2->isChecked() ? 1 : 0};
    try {
        if (类别模式_.新增中()) {
            执行(QStringLiteral("INSERT INTO [车位产权类别] ([类别], [颜色], [显示]) VALUES (?, ?, ?)"), values);
        } else {
            if (当前类别ID_ == 0) return;  // no category chosen
            执行(QStringLiteral("UPDATE [车位产权类别] SET [类别] = ?, [颜色] = ?, [显示] = ? WHERE [ID] = ?"),
                 values + 参数表{当前类别ID_});
        }
        产权类别列表();
        显示产权颜色();
        类别模式_.设为编辑();
    } catch (const 运行错误& e) {
        MsgBox(e.描述, vbInformation, 程序名);
    }
}

void CW车位设置New::Command5_Click()
{
    FlexGrid& g = *MSFlexGrid2;
    if (当前类别ID_ == 0) return;
    try {
        执行(QStringLiteral("DELETE FROM [车位产权类别] WHERE [ID] = ?"), {当前类别ID_});
        const int r = g.查找行(当前类别ID_);
        if (r >= 0) g.RemoveItem(r);
        // No category is current afterwards: a save needs a chosen row or 新增.
        当前类别ID_ = 0;
        g.clearSelection();
        清空类别字段();
    } catch (const 运行错误& e) {
        MsgBox(e.描述, vbInformation, 程序名);
    }
}

void CW车位设置New::ImageCombo1_Click()
{
    if (ImageCombo1->currentIndex() < 0) return;
    设背景色(Picture4, 颜色(ImageCombo1->currentData().toLongLong()));
}
