// Registering a parker from the panel: the checks, the registration with its space link and first
// fee row in one transaction, and the map and panel brought in step without a redraw.
#include "registration/CW定期车位登记.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/MsgBox.h"

namespace {
const QString 非固定车位 = QStringLiteral("<非固定车位>");

// A refusal found while writing: its text alone is shown, and nothing stays written.
struct 登记被拒 : 运行错误 {
    explicit 登记被拒(const QString& text) : 运行错误(0, text) {}
};

}  // namespace

void CW定期车位登记::Command1_Click(int Index)
{
    try {
        if (Index == 1) return 输出登记一览表();
        if (Index == 0) {
            if (!读取日期(Text1[6]->text()).isValid()) {
                MsgBox(QStringLiteral("请输入合法的登记日期"), vbOKOnly, 程序名);
                return;
            }
            if (Combo1->currentText().isEmpty()) {
                MsgBox(QStringLiteral("请选择车型"), vbOKOnly, 程序名);
                return;
            }
            if (登记模式.新增中()) 新车主登记();
            else 登记修改();
        } else if (Index == 2) {
            关闭登记面板();
        } else if (Index == 3) {
            注销确认();
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误空格文本(e), vbInformation);
    }
}

void CW定期车位登记::新车主登记()
{
    try {
        if (!检查登记字段(false)) return;
        if (MsgBox(QStringLiteral("确定对") + Text1[8]->text() + QStringLiteral("号车位进行登记吗?"), vbYesNo, 程序名) == vbNo) return;
        qint64 feeId = 0;
        const QSqlRecord row = 写入新登记(feeId);
        显示新登记(row, feeId);
        if (feeId == 0) MsgBox(QStringLiteral("请确定收费项目"));
    } catch (const 登记被拒& e) {
        MsgBox(e.描述, vbExclamation, 程序名);
    } catch (const 运行错误& e) {
        MsgBox(QString::number(e.号) + QLatin1Char(' ') + e.描述, vbInformation, 程序名);
    }
}

// The registration, the space's link to it and the fee grid's current row, all or none. Returns
// the registration as stored and sets the fee row's ID (0 when the row has no item).
QSqlRecord CW定期车位登记::写入新登记(qint64& 收费行ID)
{
    const 车库记录* garage = 当前车库();
    if (!garage) throw 登记被拒(QStringLiteral("请选择车库"));
    const QString office = 当前管理处(), space = Text1[8]->text();
    const bool fixed = space != 非固定车位;
    const bool customer = Combo3->currentText() == QStringLiteral("本管理处客户");
    const 登记收费行* fee = 收费表->当前();
    const QString item = fee ? fee->项目代号 : QString();
    const 金额 amount = item.isEmpty() ? 金额() : fee->实收金额.value_or(金额());
    if (amount < 金额()) throw 登记被拒(QStringLiteral("月收费金额不能为负数"));

    QSqlRecord stored;
    收费行ID = 0;
    事务([&] {
        const qint64 id = 插入取标识(
            QStringLiteral("INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车位名称], [车型], [停车证编号], [牌照号], "
                           "[车主姓名], [联系人], [联系电话], [身份证], [地址], [备注], [登记日期], [客户编号], [ZL_ID], [ZH_ID], "
                           "[用户类型], [updatedate], [interacted], [CZY_ID]) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
            {office, garage->车库编号, fixed ? QVariant(space) : 空值, 可空文本(Text1[10]->text()), Combo1->currentText(),
             可空文本(Text1[0]->text()), 可空文本(Text1[1]->text()), 可空文本(Text1[2]->text()), 可空文本(Text1[9]->text()),
             可空文本(Text1[3]->text()), 可空文本(Text1[4]->text()), 可空文本(Text1[5]->text()), 可空文本(Text1[7]->text()),
             读取日期(Text1[6]->text()), customer ? 可空文本(面板.车主编号) : 空值, customer ? 空值 : 可空整数(面板.车主编号),
             面板.ZH_ID != 0 ? QVariant(面板.ZH_ID) : 空值, Combo3->currentText(), 现在(), 登录信息.工号});
        if (fixed &&
            执行(QStringLiteral("UPDATE [车位说明表] SET [DJ_ID] = ?, [车位名称] = ? "
                               "WHERE [管理处] = ? AND [车位编号] = ? AND [车库编号] = ? AND [DJ_ID] IS NULL"),
                 {id, Text1[10]->text().trimmed(), office, space, garage->车库编号}) == 0)
            throw 登记被拒(QStringLiteral("该车位已被登记，请重新选择车库"));
        if (!item.isEmpty())
            收费行ID = 插入收费行(id, item, amount);
        stored = *读取首行(QStringLiteral("SELECT * FROM [车位申请登记表] WHERE [登记ID] = ?"), {id});
    });
    return stored;
}

// The new registration in the information text, on the map and in the panel, which turns to
// change mode.
void CW定期车位登记::显示新登记(const QSqlRecord& row, qint64 收费行ID)
{
    const qint64 id = row.value("登记ID").toLongLong();
    Text2->setPlainText(登记信息(Text1[8]->text(), row));
    面板.登记ID = id;
    面板.原登记 = {};
    填登记(面板.原登记, row, QStringLiteral("车型"));
    面板.链接类型 = Combo3->currentText();

    FlexGrid& map = *MSFlexGrid2;
    int r = map.Row(), c = map.Col();
    const bool fixed = Text1[8]->text() != 非固定车位;
    const auto empty = [&](int row, int col) {
        const int index = row * map.Cols() + col;
        return index >= 车位记录数组.size() || 车位记录数组[index].格状态 == 车位记录::空;
    };
    if (!fixed) {
        // The first empty cell of the last row added below the spaces, else a new row.
        r = -1;
        if (map.Rows() > 平面图末行 + 1) {
            for (int k = 0; k < map.Cols() && r < 0; ++k) {
                if (empty(map.Rows() - 1, k)) r = map.Rows() - 1, c = k;
            }
        }
        if (r < 0) {
            map.setRows(map.Rows() + 1);
            r = map.Rows() - 1;
            c = 0;
        }
        map.setRow(r);
        map.setCol(c);
    }
    const int index = r * map.Cols() + c;
    if (车位记录数组.size() <= index) 车位记录数组.resize(index + 1);
    车位记录& record = 车位记录数组[index];
    if (!fixed) record = {};
    record.DJ_ID = id;
    record.格状态 = fixed ? 车位记录::已登记 : 车位记录::非固定;
    填登记(record, row, QStringLiteral("车型"));
    if (fixed) {
        map.setCellBackColor(r, c, 背景色(Label2[1]));
        if (单元登记ID数组.size() <= index) 单元登记ID数组.resize(index + 1);
        单元登记ID数组[index] = id;
    } else {
        map.setCellBackColor(r, c, 背景色(Label2[4]));
        map.setTextMatrix(r, c, 格文本(index));
        map.setCellAlignment(r, c, flexAlignCenterCenter);
        Label3[2]->setText(QStringLiteral("非固定车位登记修改/注销处理"));
    }

    登记模式.设为编辑();
    Command1[3]->show();
    Frame2->setEnabled(true);
    信息窗模式.设为编辑();

    FlexGrid& fees = *MSFlexGrid3;
    if (收费行ID != 0) {
        const int feeRow = fees.Row();
        收费表->修改(feeRow, [&](登记收费行& f) {
            f.ID = 收费行ID;
            f.实收金额 = f.实收金额.value_or(金额());
            f.开始日期 = 今天();
        });
        if (feeRow == fees.Rows() - 1) 收费表->添加({});
    }
    fees.setRow(fees.Rows() - 1);
    fees.setCol(1);
    MSFlexGrid3_Click();
}
