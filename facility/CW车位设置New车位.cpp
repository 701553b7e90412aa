// The space alone (no holder) and one rate for every space of the drawn map.
#include "facility/CW车位设置New.h"

#include "common/Connection.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "facility/AmountBox.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"

namespace {
}  // namespace

// Saves the space without touching its holder periods. A new space is first inserted with its
// office, garage and number; the same UPDATE then fills the remaining columns for new and existing
// spaces alike.
void CW车位设置New::Command19_Click()
{
    if (!已选车库()) return;
    const auto refuse = [](const QString& text, QWidget* focus) {
        MsgBox(text, vbOKOnly, 程序名);
        if (focus) focus->setFocus();
    };
    if (Text1[0]->text().isEmpty()) return refuse(QStringLiteral("请输入车位编号"), Text1[0]);
    if (Combo2->currentText().isEmpty()) return refuse(QStringLiteral("请输入车型"), nullptr);
    if (ImageCombo1->currentText().isEmpty()) return refuse(QStringLiteral("请输入产权类别"), ImageCombo1);
    const QString office = 选中管理处(Combo1_0), garage = 选中车库编号(), number = Text1[0]->text();
    // A local copy takes the new ID inside the transaction. The shared 所选车位 receives it only after
    // success, so a failed save leaves the space marked as not yet stored.
    qint64 id = 所选车位.车位ID;
    try {
        const 参数表 values = {可空文本(Text1[2]->text()), Combo2->currentText(), 可空文本(Text1[1]->text()), ImageCombo1->currentText(),
                               Check1->isChecked() ? 1 : 0, 现在(), 登录信息.工号};
        const QString columns = QStringLiteral("[车位名称] = ?, [车型] = ?, [位置说明] = ?, [产权类别] = ?, [自用] = ?, [updatedate] = ?, "
                                               "[interacted] = 0, [Sc] = 0, [CZY_ID] = ?");
        写事务([&] {
            if (id == 0) id = 插入新车位(office, garage, number);
            须有改动(执行(QStringLiteral("UPDATE [车位说明表] SET ") + columns + QStringLiteral(" WHERE [ID] = ?"), values + 参数表{id}));
        });
        // Has to come before the assignment below, since the zero ID is what tells that the space
        // is new and its cell still unregistered.
        if (所选车位.车位ID == 0) 登记车位格(number, id, Text1[2]->text());
        所选车位.车位ID = id;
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
    画当前格();
}

void CW车位设置New::Command6_Click()
{
    if (!已选车库()) return;
    const QString typed = Text1[3]->text().trimmed();
    const auto rate = 金额::解析(typed);
    if (!rate) {
        // Input that reads as a number but is too large gets its own message; anything else
        // unreadable is answered with the request to enter a rate.
        MsgBox(金额超出范围(typed) ? 超出范围文本(QStringLiteral("停车费收费标准")) : QStringLiteral("请输入停车费收费标准！"), vbInformation,
               系统提示);
        Text1[3]->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("您确定要全车库统一收费标准为【") + rate->常规文本() + QStringLiteral("】吗？"), vbYesNo | vbQuestion, 系统提示) !=
        vbYes)
        return;
    try {
        if (!确保数据库连接()) return;  // it has shown why
        事务([&] {
            // Cells without a stored space have ID 0 and are skipped. The updates share one
            // transaction, so a space that no longer exists ends the run with no rate changed.
            for (const 车位图记录& cell : 车位图记录表)
                if (cell.ID != 0) 须有改动(执行(QStringLiteral("UPDATE [车位说明表] SET [收费标准] = ? WHERE [ID] = ?"), {rate->参数(), cell.ID}));
        });
    } catch (const 记录已变&) {
        报告记录已变();
        return;
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    MsgBox(QStringLiteral("收费标准统一设置完成！"), vbInformation, 系统提示);
}
