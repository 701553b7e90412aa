// 确定 on the edit panel: the space with its holder, in current-holder or new-holder mode, and
// the holder change fed to ownerChange — all in one transaction.
#include "facility/CW车位设置New.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "facility/AmountBox.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/MsgBox.h"

namespace {

// Checks the edit panel, then writes the space row and its holder record together. The button
// handler sends index 2 to the save, which runs the checks, reads the stored rows, asks the user
// and only then opens the transaction. The mode decides whether the record on show is updated or a
// new one is inserted and the space pointed at it. Ids, loaded values and the grid change after
// the commit, so a failed save leaves them as they were.
QVariant 可空修剪(const QLineEdit* box) { return 可空文本(box->text().trimmed()); }
// Empty text becomes null. Other text is converted without a check here, so the save relies on
// CheckData having refused dates that do not parse.
QVariant 可空日期(const QLineEdit* box) { return box->text().isEmpty() ? 空值 : QVariant(读取日期(box->text())); }
}  // namespace

// Stops at the first failing field and returns false after one message. The save depends on a true
// result: it dereferences the parsed amount without testing it again.
bool CW车位设置New::CheckData()
{
    // Returns false itself, so a check can show its message, move the focus and leave in one
    // statement. A null focus leaves the focus where it is.
    const auto fail = [](const QString& text, int style, const QString& title, QWidget* focus) {
        MsgBox(text, style, title);
        if (focus) focus->setFocus();
        return false;
    };
    try {
        if (Text1[0]->text().isEmpty()) return fail(QStringLiteral("请输入车位编号！"), vbInformation, 系统提示, Text1[0]);
        if (Combo2->currentText().isEmpty()) return fail(QStringLiteral("请输入车型！"), vbInformation, 系统提示, nullptr);
        if (ImageCombo1->currentText().isEmpty()) return fail(QStringLiteral("请输入产权类别"), vbOKOnly, 程序名, ImageCombo1);
        if (Text6->text().isEmpty()) return fail(QStringLiteral("请选择车位产权人！"), vbInformation, 系统提示, Text6);
        const QString amount = Text4->text().trimmed();
        if (amount.isEmpty()) return fail(QStringLiteral("请输入收费金额！"), vbInformation, 系统提示, Text4);
        // The range test comes before the parse, so an amount that is too large gets the range
        // message and not the one about a wrong number.
        if (金额超出范围(amount)) return fail(超出范围文本(QStringLiteral("金额")), vbInformation, 系统提示, Text4);
        if (!金额::解析(amount)) return fail(QStringLiteral("请输入正确的金额数字！"), vbInformation, 系统提示, Text4);
        if (Combo3->currentText().isEmpty()) return fail(QStringLiteral("请输入收费项目！"), vbInformation, 系统提示, nullptr);
        // Both dates may stay empty and are then stored as null; a filled one must parse.
        for (QLineEdit* date : {Text7, Text8})
            if (!date->text().isEmpty() && !读取日期(date->text()).isValid())
                return fail(QStringLiteral("日期非法！"), vbInformation, 系统提示, date);
        // Kept untrimmed for the length test: eleven digits followed by a space count as 12
        // characters and are refused.
        const QString phone = Text13->text();
        if (phone.trimmed().isEmpty() || phone.size() != 11 || !phone.startsWith(QLatin1Char('1')))
            return fail(QStringLiteral("联系电话格式不正确,请重新输入！"), vbOKOnly, QString(), Text13);
        if (金额超出范围(Text1[3]->text()))
            return fail(超出范围文本(QStringLiteral("停车费收费标准")), vbInformation, 系统提示, Text1[3]);
        return true;
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
        return false;
    }
}

void CW车位设置New::Command1_Click(int Index)
{
    Picture1->hide();
    // Index 0, the export, goes on without a chosen garage; the delete and the save need one.
    if (Index != 0 && !已选车库()) return;
    switch (Index) {
    case 0: 输出一栏表(); break;
    case 1: 删除产权人(); break;
    case 2: 保存车位和产权人(); break;
    }
}

void CW车位设置New::保存车位和产权人()
{
    if (!CheckData()) return;
    Label7_Click(0);
    const bool current = !产权人模式_.新增中();
    const 产权期记录* shown = 产权期表->当前();
    // In current-holder mode the selected record must be unsettled and be the one the space names,
    // so an earlier holder picked in the grid cannot be saved over the present one. The null test
    // comes first because the other two read the record.
    if (current && (!shown || shown->已结账() || shown->ID != 所选车位.产权人ID)) {
        MsgBox(QStringLiteral("车位产权人【") + (shown ? shown->产权人 : QString()) +
                   QStringLiteral("】已结账，不再保存信息，请点击【新产权人】按钮进行登记！"),
               vbInformation, 系统提示);
        return;
    }
    int r = MSFlexGrid3->Row();
    // Zero stands for a row that does not exist yet. The transaction fills in both ids by
    // reference, and the code after the commit uses them.
    qint64 spaceId = 所选车位.车位ID, periodId = current ? shown->ID : 0;
    // Read before asking: a change another client makes while the question is open is a conflict,
    // not overwritten.
    std::optional<QSqlRecord> storedSpace, storedPeriod;
    try {
        // A space with id 0 has no row to read. For a known id, finding no row means it has gone
        // since the panel was loaded, which is reported as a conflict.
        if (spaceId != 0 && !(storedSpace = 读取首行(QStringLiteral("SELECT * FROM [车位说明表] WHERE [ID] = ?"), {spaceId})))
            throw 记录已变();
        if (current && !(storedPeriod = 读取首行(QStringLiteral("SELECT * FROM [车位产权] WHERE [ID] = ?"), {periodId})))
            throw 记录已变();
    } catch (const 记录已变&) {
        报告记录已变();
        return;
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    const QString question = current ? QStringLiteral("您确定要保存车位当前产权人信息吗？")
                                     : QStringLiteral("当前车位【") + Text1[0]->text() + QStringLiteral("】\n新产权人【") + Text6->text() +
                                           QStringLiteral("】\n\n您确定要保存新产权人信息吗？");
    if (MsgBox(question, vbYesNo | vbQuestion, 系统提示) != vbYes) return;

    const QString office = 选中管理处(Combo1_0), garage = 选中车库编号();
    const QString number = Text1[0]->text();
    try {
        const int fee = Combo3->currentIndex();
        // True while the text shown is still that of the selected item. Text that differs from the
        // item stores null and not the key of an item no longer shown.
        const bool chosen = fee >= 0 && Combo3->currentText() == Combo3->itemText(fee);
        // An empty rate counts as zero; otherwise the number at the start of the text is taken. No
        // result raises the overflow error before anything is written.
        const auto rate = Text1[3]->text().isEmpty() ? std::optional<金额>(金额{}) : 金额::开头数值(Text1[3]->text());
        if (!rate) throw 溢出错误();
        const QVariant link = 所选车位.业主ZH_ID != 0 ? QVariant(所选车位.业主ZH_ID) : 空值;
        // The holder's columns, the same in the space row and the holder record.
        const 列值表 holder = {
            {QStringLiteral("自用"), Check1->isChecked() ? 1 : 0},
            {QStringLiteral("收费项目"), chosen ? Combo3->itemData(fee) : 空值},
            {QStringLiteral("费用"), 金额::解析(Text4->text().trimmed())->参数()},
            {QStringLiteral("产权人"), 可空修剪(Text6)},
            {QStringLiteral("ZH_ID"), link},
            {QStringLiteral("车牌号"), 可空修剪(Text5)},
            {QStringLiteral("购买时间"), 可空日期(Text7)},
            {QStringLiteral("计费日期"), 可空日期(Text8)},
            {QStringLiteral("联系电话"), 可空文本(Text13->text())},
        };
        列值表 space = {
            {QStringLiteral("车型"), Combo2->currentText()},
            {QStringLiteral("位置说明"), 可空文本(Text1[1]->text())},
            {QStringLiteral("产权类别"), ImageCombo1->currentText()},
            {QStringLiteral("车位名称"), 可空文本(Text1[2]->text())},
            {QStringLiteral("收费标准"), rate->参数()},
        };
        // The holder list is appended unchanged, so the space row and the holder record receive
        // identical values.
        space << holder;
        space << 列值表{{QStringLiteral("updatedate"), 现在()}, {QStringLiteral("interacted"), 0}, {QStringLiteral("CZY_ID"), 登录信息.工号}};
        // The map click loads rows with Sc 0, so registering a new holder also makes the space row
        // one that it finds.
        if (!current) space << std::pair{QStringLiteral("Sc"), QVariant(0)};
        // The space still names the holder record the panel was opened on.
        const QString sameHolder = QStringLiteral(" AND COALESCE([产权人ID], 0) = ?");

        // The holder change fed to ownerChange, decided on what the panel loaded.
        const bool feed = Text12->text().trimmed().isEmpty() &&
                          (Text6->text().trimmed() != 所选车位.载入产权人.trimmed() ||
                           Text13->text().trimmed() != 所选车位.载入联系电话.trimmed());
        写事务([&] {
            // A space not yet stored is inserted first and read back, because the update below
            // needs a stored row to start from and the holder record needs its id.
            if (spaceId == 0) {
                spaceId = 插入新车位(office, garage, number);
                storedSpace = 读取首行(QStringLiteral("SELECT * FROM [车位说明表] WHERE [ID] = ?"), {spaceId});
            }
            // COALESCE lets a space without a holder match the panel's 0. If the panel was opened
            // with 0 and another client has since set holder record 57, the condition fails and
            // the row is not overwritten.
            按原值更新(QStringLiteral("[车位说明表]"), QStringLiteral("ID"), *storedSpace, space, sameHolder, {所选车位.产权人ID});
            if (current) {
                // The extra condition keeps a record that was settled in the meantime from being
                // changed.
                按原值更新(QStringLiteral("[车位产权]"), QStringLiteral("ID"), *storedPeriod, holder, QStringLiteral(" AND [结账日期] IS NULL"));
            } else {
                QStringList columns, marks;
                // The space id goes first to match the leading column of the INSERT. The nine
                // holder values follow in the order of their columns, making ten marks for ten
                // values.
                参数表 values{spaceId};
                for (const auto& [column, value] : holder) {
                    columns << QStringLiteral("[%1]").arg(column);
                    marks << QStringLiteral("?");
                    values << value;
                }
                periodId = 插入取标识(QStringLiteral("INSERT INTO [车位产权] ([车位ID], ") + columns.join(QStringLiteral(", ")) +
                                          QStringLiteral(") VALUES (?, ") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                      values);
                // Has to follow the insert, since the new record's id is not known before it.
                须有改动(执行(QStringLiteral("UPDATE [车位说明表] SET [产权人ID] = ? WHERE [ID] = ?"), {periodId, spaceId}));
            }
            if (feed) {
                QString name = Text6->text();
                // With a linked owner the name in the owner table replaces the typed one. A
                // missing row or an empty name keeps the panel's text.
                if (link.isValid())
                    if (const auto owner = 读取首行(QStringLiteral("SELECT [姓名] FROM [业主表] WHERE [ZH_ID] = ?"), {link});
                        owner && !取文本(owner->value(0)).isEmpty())
                        name = 取文本(owner->value(0));
                // Written inside the transaction, so a rollback takes the change entry with it.
                // The space id is final by now, even for a space inserted above.
                执行(QStringLiteral("INSERT INTO [ownerChange] ([type], [projId], [entityId], [roomMemberName], [roomMemberMobile], "
                                    "[CZYDH], [UpdateDate]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("2"), office, QString::number(spaceId), name.trimmed(), Text13->text().trimmed(), 登录信息.工号,
                      现在().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
            }
        });
        // Committed: now the window follows, with the holder record as stored.
        产权期记录 saved = 读取产权期记录(periodId).value_or(产权期记录{.ID = periodId});
        saved.按存值显示 = true;
        if (current) {
            产权期表->更新(r, saved);
        } else {
            // The panel takes over the new ids; without them the next save would insert the space
            // again or fail the holder test.
            所选车位.车位ID = spaceId;
            r = 产权期表->添加(saved);
            所选车位.产权人ID = periodId;
            登记车位格(number, spaceId, Text1[2]->text());
        }
        MSFlexGrid3->选中整行(r);
        // The saved name and phone become the loaded ones, so a second save without edits does not
        // feed the same change again.
        if (feed) {
            所选车位.载入联系电话 = Text13->text();
            所选车位.载入产权人 = Text6->text();
        }
    } catch (const 车位编号已占用& e) {
        MsgBox(e.描述, vbInformation, 系统提示);
        Text1[0]->setFocus();
        return;
    } catch (const 记录已变&) {
        报告记录已变();
        return;
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    MsgBox(current ? QStringLiteral("车位当前产权人信息保存成功！") : QStringLiteral("车位新产权人信息保存成功！"), vbInformation, 系统提示);
    // Edit mode makes the next save update this holder and not register another. The delete button
    // is enabled because there is now a record to delete.
    产权人模式_.设为编辑();
    Command1[1]->setEnabled(true);
    画当前格();
}

void CW车位设置New::画当前格()
{
    FlexGrid& map = *MSFlexGrid1;
    // A map without cells has no current cell to write to.
    if (map.Rows() == 0 || map.Cols() == 0) return;
    map.setTextMatrix(map.Row(), map.Col(), Text1[0]->text());
    map.setCellAlignment(map.Row(), map.Col(), flexAlignCenterCenter);
    map.setCellBackColor(map.Row(), map.Col(), 所选车位.类别颜色);
}
