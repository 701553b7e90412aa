// The batch copy: what the edit panel shows written into a range of spaces of the garage, in
// one transaction.
#include "facility/CW车位设置New.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/Connection.h"
#include "common/Engine.h"
#include "common/KeyFilter.h"
#include "common/LoginState.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "facility/AmountBox.h"
#include "facility/HolderReceivables.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/MsgBox.h"

namespace {

// A whole number typed into a range field, rounded to the nearest; nothing for other text.
std::optional<qint64> 整数(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // The bounds keep the rounding far inside the range of qint64. Halves round away from zero, so
    // 2.5 gives 3.
    if (!ok || v < -1e12 || v > 1e12) return std::nullopt;
    return qint64(std::llround(v));
}
}  // namespace

void CW车位设置New::Command2_Click()
{
    // Proposes the space after the one shown as the start: with number 12 in the panel the range
    // begins at 13. The end is left for the user.
    Text9->setText(QString::number(车位号数值(Text1[0]->text()) + 1));
    Text10->clear();
    const QPoint button = Command2->mapTo(Picture8, QPoint(0, 0));
    // Centred over the button.
    Picture5->move(Picture8->x() + button.x() + (Command2->width() - Picture5->width()) / 2, Picture8->y() + button.y() - Picture5->height());
    Picture5->show();
    Picture5->raise();
    // The edit panel is the source of the copy, so it is locked while the range box is open.
    // Command15_Click unlocks it, which is why the copy also closes the box through that method.
    Picture8->setEnabled(false);
}

void CW车位设置New::Command15_Click()
{
    Picture5->hide();
    Picture8->setEnabled(true);
}

void CW车位设置New::Text10_KeyPress(int& KeyAscii) { KeyAscii = 数字按键过滤(KeyAscii, Text10); }

void CW车位设置New::Command14_Click()
{
    if (!已选车库()) return;
    const auto end = 整数(Text10->text());
    // Checked before anything else in the range, so an end beyond the garage's capacity is
    // reported even if the start is wrong too.
    if (end && *end > 车库容量) {
        MsgBox(QStringLiteral("车位最大编号为：") + 车位号文本(车库容量));
        return;
    }
    const auto start = 整数(Text9->text());
    // Numbers count from 1; the loop below uses n - 1 as an index, which a start of 0 would make
    // negative.
    if (!start || *start < 1) {
        MsgBox(QStringLiteral("起始车位必须是大于0的数字！"), vbInformation, 系统提示);
        Text9->setFocus();
        return;
    }
    // With Check3 ticked the type and category are copied and the holder columns stay untouched.
    const bool holders = !Check3->isChecked();
    const QString amountText = Text4->text().trimmed();
    // An empty amount is allowed here, unlike in the single save, and is written as null.
    if (holders && !amountText.isEmpty() && !金额::解析(amountText)) {
        MsgBox(金额超出范围(amountText) ? 超出范围文本(QStringLiteral("金额")) : QStringLiteral("金额必须是数字！"), vbInformation, 系统提示);
        return;
    }
    // An end that is missing or lies before the start closes the box without copying.
    if (!end || *start > *end) return Command15_Click();

    const QString office = 选中管理处(Combo1_0), garage = 选中车库编号();
    const int fee = Combo3->currentIndex();
    const QVariant item = fee >= 0 && Combo3->currentText() == Combo3->itemText(fee) ? Combo3->itemData(fee) : 空值;
    const QVariant amount = amountText.isEmpty() ? 空值 : 金额::解析(amountText)->参数();
    const QVariant holder = 可空文本(Text6->text().trimmed());
    const QVariant link = 所选车位.业主ZH_ID != 0 ? QVariant(所选车位.业主ZH_ID) : 空值;
    const auto date = [](const QLineEdit* t) { return t->text().isEmpty() ? 空值 : QVariant(读取日期(t->text())); };
    const QVariant owned = date(Text7), billed = date(Text8);
    const int self = Check1->isChecked() ? 1 : 0;
    const QVariant type = 可空文本(Combo2->currentText());
    const QString category = ImageCombo1->currentText();

    // These lists collect what the window has to show. They are applied after the commit, so a
    // rolled back copy changes neither the map nor the panel.
    QList<qint64> coloured;
    QList<QPair<QString, qint64>> created;
    QStringList settled;
    std::optional<qint64> shownHolder;  // the holder record the copy gave the space the panel shows
    try {
        // The garage's spaces are read once under the lock: two copies at once create a space once.
        写事务([&] {
            QHash<QString, 车库车位> spaces = 读取车库车位(office, garage);
            // Prepared once and run for each space copied. The plain statement leaves out the
            // holder columns; the next one includes them.
            预备语句 writeSpace(QStringLiteral("UPDATE [车位说明表] SET [车型] = ?, [产权类别] = ?, [updatedate] = ?, [interacted] = 0, "
                                               "[Sc] = 0, [CZY_ID] = ? WHERE [ID] = ?"));
            预备语句 writeHolderSpace(QStringLiteral("UPDATE [车位说明表] SET [车型] = ?, [产权类别] = ?, [updatedate] = ?, [interacted] = 0, "
                                                     "[Sc] = 0, [CZY_ID] = ?, [自用] = ?, [收费项目] = ?, [费用] = ?, [产权人] = ?, "
                                                     "[ZH_ID] = ?, [购买时间] = ?, [产权人ID] = ? WHERE [ID] = ?"));
            预备语句 writePeriod(QStringLiteral("UPDATE [车位产权] SET [自用] = ?, [收费项目] = ?, [费用] = ?, [产权人] = ?, [ZH_ID] = ?, "
                                                "[购买时间] = ?, [计费日期] = ? WHERE [ID] = ?"));
            const 参数表 spaceValues = {type, category, 现在(), 登录信息.工号};
            // The order must match the SET lists of both holder statements and the INSERT below,
            // which take these six values as one block.
            const 参数表 holderValues = {self, item, amount, holder, link, owned};
            for (qint64 n = *start; n <= *end; ++n) {
                const qsizetype i = n - 1;
                // Space n has the record at index n - 1, so 13 reads index 12. The number stored
                // there is used if there is one, otherwise the number is formed from n.
                const QString s = i < 车位图记录表.size() && !车位图记录表[i].车位编号.isEmpty() ? 车位图记录表[i].车位编号 : 车位号文本(n);
                auto space = spaces.find(s);
                // With Check5 ticked, a space that already has a category is passed over.
                if (Check5->isChecked() && space != spaces.end() && space->有类别) continue;
                qint64 period = space != spaces.end() ? space->产权人ID : 0;
                // A settled or billed holder period is never rewritten: the space is left alone.
                if (holders && period != 0 && (space->产权人已结账 || space->产权人有应收)) {
                    settled << s;
                    continue;
                }
                if (space == spaces.end()) {
                    // The new space also joins the hash, so the same number met again in the range
                    // finds it and is not inserted twice.
                    space = spaces.insert(s, {.ID = 插入车位(office, garage, s)});
                    created.append({s, space->ID});
                }
                const qint64 id = space->ID;
                if (!holders) {
                    writeSpace.执行(spaceValues + 参数表{id});
                } else {
                    // The holder record is written before the space row because the row stores its
                    // id. A period of 0 means the space has none yet, so one is inserted.
                    if (period == 0)
                        period = 插入取标识(QStringLiteral("INSERT INTO [车位产权] ([车位ID], [自用], [收费项目], [费用], [产权人], [ZH_ID], "
                                                           "[购买时间], [计费日期]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                            参数表{id} + holderValues + 参数表{billed});
                    else
                        writePeriod.执行(holderValues + 参数表{billed, period});
                    space->产权人ID = period;
                    writeHolderSpace.执行(spaceValues + holderValues + 参数表{period, id});
                    // The panel may be showing one of the spaces written. Its holder id is noted
                    // here, or the next save from the panel would be taken for a conflict.
                    if (id == 所选车位.车位ID) shownHolder = period;
                }
                space->有类别 = true;
                coloured << n;
            }
        });
    } catch (const 运行错误& e) {
        // One failure undoes the whole range, including spaces already written in earlier rounds.
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    if (shownHolder) 所选车位.产权人ID = *shownHolder;
    if (FlexGrid& map = *MSFlexGrid1; map.Rows() > 0) {
        填表中 painting(map);
        for (qint64 n : coloured) {
            // A number can lie in the range without having a cell on the map; it was written but
            // there is nothing to paint.
            if (!车位图格局_.有格(n)) continue;
            map.setCellBackColor(车位图格局_.行(n), 车位图格局_.列(n), 所选车位.类别颜色);
            map.setCellAlignment(车位图格局_.行(n), 车位图格局_.列(n), flexAlignCenterCenter);
        }
    }
    // Registers the spaces the copy inserted with the map, under their new ids and with an empty
    // name.
    for (const auto& [number, id] : created) 登记车位格(number, id, QString());
    Command15_Click();
    if (!settled.isEmpty())
        MsgBox(QStringLiteral("以下车位的产权人已结账或已有应收数据，未复制：") + settled.join(QStringLiteral("、")), vbInformation, 系统提示);
}
