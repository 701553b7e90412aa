// Changing the shown registration from the panel, and cancelling it: a settled one is ended and
// its space freed, an unsettled one is handed to the settlement window first.
#include "registration/CW定期车位登记.h"

#include "common/Change.h"
#include "common/Connection.h"
#include "common/DateText.h"
#include "common/Db.h"
#include "common/Engine.h"
#include "common/LoginState.h"
#include "common/MenuRights.h"
#include "common/Registrations.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "settlement/CW结帐.h"

#include <utility>

namespace {
const QString 回车换行 = QStringLiteral("\r\n");


const QString 登记已变文本 = QStringLiteral("该登记已被其他用户修改或注销，请重新选择车位后再试");

// The registration was changed or cancelled by someone else since it was read, or is gone.
记录已变 登记已变() { return 记录已变(登记已变文本); }

// Writes the values into the registration read as stored, only while each column written still
// holds what was read (and the further condition holds); 0 rows changed is a conflict.
void 按原值更新(const QSqlRecord& stored, const 列值表& values, const QString& 条件 = QString())
{
    ::按原值更新(QStringLiteral("[车位申请登记表]"), QStringLiteral("登记ID"), stored, values, 条件, {}, 登记已变文本);
}

QSqlRecord 读取登记(qint64 id)
{
    const auto row = 读取首行(QStringLiteral("SELECT * FROM [车位申请登记表] WHERE [登记ID] = ?"), {id});
    if (!row) throw 登记已变();
    return *row;
}
}  // namespace

// The information text of a registration as stored, under the space number shown.
QString CW定期车位登记::登记信息(const QString& 车位编号, const QSqlRecord& row)
{
    return QStringLiteral("车位编号:") + 车位编号 + 回车换行 + QStringLiteral("车牌号:") + 取文本(row.value("牌照号")) + 回车换行 +
           QStringLiteral("登记日期:") + 短日期文本(row.value("登记日期")) + 回车换行 + QStringLiteral("姓名:") +
           取文本(row.value("车主姓名")) + 回车换行 + QStringLiteral("地址:") + 取文本(row.value("地址")) + 回车换行 +
           QStringLiteral("车型:") + 取文本(row.value("车型"));
}

// The checks that saving runs in both modes, in order; a change also wants a date. False after
// the message of the first refused one.
bool CW定期车位登记::检查登记字段(bool 修改)
{
    if (Combo3->currentIndex() < 0) {
        MsgBox(QStringLiteral("请选择用户类型!"));
        Combo3->setFocus();
        return false;
    }
    if (修改 && Text1[6]->text().isEmpty()) {
        MsgBox(QStringLiteral("请输入登记日期"));
        Text1[6]->setFocus();
        return false;
    }
    if (Combo3->currentText() == QStringLiteral("本小区业户") && 面板.ZH_ID == 0) {
        MsgBox(QStringLiteral("请选择业主信息"));
        Command2->show();
        Command2->setFocus();
        return false;
    }
    if (Combo1->currentIndex() < 0) {
        MsgBox(QStringLiteral("请选择车型"));
        Combo1->setFocus();
        return false;
    }
    const 限停结果 fit = 限停检查(面板.车位车型, Combo1->currentText());
    if (!fit.允许) {
        MsgBox(QStringLiteral("该车位只能停下列车型") + 回车换行 + fit.限停);
        return false;
    }
    return true;
}

// ---- changing ----

void CW定期车位登记::登记修改()
{
    try {
        if (!检查登记字段(true)) return;
        // Read before asking: a change made by someone else while the question is open is a
        // conflict, not overwritten.
        const QSqlRecord stored = 读取登记(面板.登记ID);
        if (MsgBox(QStringLiteral("注意:如果是更换车主必须先注销,再进行登记! 确定对[") + Text1[8]->text() +
                       QStringLiteral("]号车位登记信息进行修改?"),
                   vbYesNo | vbExclamation, QStringLiteral("提醒")) == vbNo)
            return;
        const QSqlRecord row = 写入登记修改(stored);
        面板.原登记 = {};
        填登记(面板.原登记, row, QStringLiteral("车型"));
        面板.链接类型 = Combo3->currentText();

        Text2->setPlainText(登记信息(Text1[8]->text(), row));
        const FlexGrid& map = *MSFlexGrid2;
        const int index = map.Row() * map.Cols() + map.Col();
        if (map.Row() >= 0 && map.Col() >= 0 && index < 车位记录数组.size()) {
            车位记录& record = 车位记录数组[index];
            record.DJ_ID = row.value("登记ID").toLongLong();
            填登记(record, row, QStringLiteral("车型"));
        }
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

// The registration and the name of the space pointing at it, both or neither. Returns the row
// as saved.
QSqlRecord CW定期车位登记::写入登记修改(const QSqlRecord& stored)
{
    const bool customer = Combo3->currentText() == QStringLiteral("本管理处客户");
    const auto text = [this](int i) { return 可空文本(Text1[i]->text()); };
    const 列值表 values{
        {QStringLiteral("用户类型"), Combo3->currentText()},
        {QStringLiteral("车型"), Combo1->currentText()},
        {QStringLiteral("停车证编号"), text(0)},
        {QStringLiteral("牌照号"), text(1)},
        {QStringLiteral("车主姓名"), text(2)},
        {QStringLiteral("联系人"), text(9)},
        {QStringLiteral("联系电话"), text(3)},
        {QStringLiteral("身份证"), text(4)},
        {QStringLiteral("地址"), text(5)},
        {QStringLiteral("登记日期"), 读取日期(Text1[6]->text())},
        {QStringLiteral("备注"), text(7)},
        {QStringLiteral("车位名称"), text(10)},
        {QStringLiteral("ZH_ID"), 面板.ZH_ID != 0 ? QVariant(面板.ZH_ID) : 空值},
        // Of the two links only the one the user type names; the other keeps what it holds.
        {customer ? QStringLiteral("客户编号") : QStringLiteral("ZL_ID"), customer ? 可空文本(面板.车主编号) : 可空整数(面板.车主编号)},
        {QStringLiteral("updatedate"), 现在()},
        {QStringLiteral("interacted"), 0},
        {QStringLiteral("CZY_ID"), 登录信息.工号},
    };
    const qint64 id = stored.value("登记ID").toLongLong();
    QSqlRecord saved;
    事务([&] {
        按原值更新(stored, values, QStringLiteral(" AND [注销日期] IS NULL"));
        // A registration without a fixed space has no space pointing at it.
        执行(QStringLiteral("UPDATE [车位说明表] SET [车位名称] = ? WHERE [DJ_ID] = ?"), {Text1[10]->text().trimmed(), id});
        saved = 读取登记(id);
    });
    return saved;
}

// ---- cancelling ----

void CW定期车位登记::注销确认()
{
    if (!读取日期(Text1[6]->text()).isValid()) {
        MsgBox(QStringLiteral("请输入合法的登记日期"), vbOKOnly, 程序名);
        return;
    }
    // Against the registration date as the panel shows the registration; the cancel refuses a
    // registration changed since.
    if (读取日期(Text1[6]->text()) < 面板.原登记.登记日期) {
        MsgBox(QStringLiteral("注销日期不能早于登记日期"), vbOKOnly, 程序名);
        return;
    }
    const QString shown = QStringLiteral("【") + Text1[8]->text() + QLatin1Char(' ') + Text1[2]->text() + QStringLiteral("】");
    if (MsgBox(QStringLiteral("您确定要对车位") + 回车换行 + shown + 回车换行 + QStringLiteral("进行车位注销处理吗？"),
               vbYesNo | vbQuestion, 系统提示) == vbNo)
        return;
    车位注销();
}

void CW定期车位登记::车位注销()
{
    try {
        const QSqlRecord stored = 读取登记(面板.登记ID);
        if (stored.value("结账日期").isNull()) {
            转交结账(stored);
            return;
        }
        写入注销(读取日期(Text1[6]->text()));
        显示注销(!stored.value("车位编号").isNull());
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

// An unsettled registration is refused; the settlement window, where the login may use it, opens
// on its account. The user cancels again once it is settled.
void CW定期车位登记::转交结账(const QSqlRecord& stored)
{
    MsgBox(QStringLiteral("车位") + 回车换行 + QStringLiteral("【") + Text1[8]->text() + QLatin1Char(' ') + Text1[2]->text() +
           QStringLiteral("】") + 回车换行 + QStringLiteral("未结账，请先结账再注销！"));
    if (!可用菜单项(QStringLiteral("停车费结帐处理"))) return;
    CW结帐& settlement = 窗体<CW结帐>();
    settlement.打开登记(取文本(stored.value("管理处")), 取文本(stored.value("车库编号")), 取文本(stored.value("车位编号")),
                        stored.value("登记ID").toLongLong());
    显示模态(&settlement);
}

// The registration ended and its space freed, both or neither, while it still holds what the
// panel shows: only the remark typed over, the date and the audit columns are written.
void CW定期车位登记::写入注销(const QDate& 注销日期)
{
    写事务([&] {
        const auto row = 读取首行(QStringLiteral("SELECT * FROM ") + 引擎().加锁读(QStringLiteral("[车位申请登记表]")) +
                                      QStringLiteral(" WHERE [登记ID] = ?"),
                                  {面板.登记ID});
        if (!row || !登记未变(面板.原登记, *row)) throw 登记已变();
        列值表 values{{QStringLiteral("注销日期"), 注销日期}};
        if (Text1[7]->text() != 面板.原登记.备注) values.append({QStringLiteral("备注"), 可空文本(Text1[7]->text())});
        values += 列值表{{QStringLiteral("updatedate"), 现在()},
                        {QStringLiteral("interacted"), 0},
                        {QStringLiteral("Sc"), 0},
                        {QStringLiteral("CZY_ID"), 登录信息.工号}};
        按原值更新(*row, values, QStringLiteral(" AND [注销日期] IS NULL AND [结账日期] IS NOT NULL"));
        if (!row->value("车位编号").isNull())
            执行(QStringLiteral("UPDATE [车位说明表] SET [DJ_ID] = NULL "
                               "WHERE [管理处] = ? AND [车位编号] = ? AND [车库编号] = ? AND [DJ_ID] = ?"),
                 参数表{row->value("管理处"), row->value("车位编号"), row->value("车库编号"), row->value("登记ID")});
    });
}

// The map cell and the panels after a cancel: a space shown free, the cell of a registration
// without one emptied; the registration panel cleared for a new one and closed.
void CW定期车位登记::显示注销(bool fixed)
{
    面板.登记ID = 0;
    FlexGrid& map = *MSFlexGrid2;
    const int r = map.Row(), c = map.Col(), index = r * map.Cols() + c;
    if (fixed) {
        map.setCellBackColor(r, c, 背景色(Label2[2]));
        Text2->setPlainText(QStringLiteral("车位编号:") + Text1[8]->text() + 回车换行 + QStringLiteral("还未登记过"));
        信息窗模式.设为新增();
        Command6->setEnabled(true);
        Image1->set有边框(true);
        Image1->show();
        Image1->raise();
        Picture1->show();
        Picture1->raise();
        if (index < 单元登记ID数组.size()) 单元登记ID数组[index] = 0;
    } else {
        // The cell keeps its colour; its registration and its text go.
        if (index < 车位记录数组.size()) 车位记录数组[index] = {};
        map.setTextMatrix(r, c, 格文本(index));
        Image1->hide();
        Picture1->hide();
        信息窗在格旁 = false;
    }
    关闭登记面板();

    // The cell keeps its space, as the map records a free one.
    if (index < 车位记录数组.size()) {
        const 车位记录& was = 车位记录数组[index];
        车位记录 free;
        if (fixed) {
            free.格状态 = 车位记录::可出租;
            free.ID = was.ID;
            free.车位车型 = was.车位车型;
            free.产权类别 = was.产权类别;
            free.产权人 = was.产权人;
            free.自用 = was.自用;
            free.车位名称 = was.车位名称;
            free.车位编号 = was.车位编号;
            free.收费标准 = was.收费标准;
        }
        车位记录数组[index] = free;
    }

    Text1[6]->setText(今天().toString(QStringLiteral("yyyy/MM/dd")));
    Combo3->setCurrentIndex(-1);
    for (int i : {0, 1, 2, 3, 4, 5, 7, 9}) Text1[i]->clear();
    放弃链接();
    面板.原登记 = {};
    面板.链接类型.clear();
}
