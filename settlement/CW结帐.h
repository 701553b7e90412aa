#pragma once
// The settlement window: a registration's receivables listed by space, by 登记ID or by a search
// on owner or plate, labelled against the settlement and adjustment dates into receipt lines
// (back-charges) and refund-voucher lines, with the receipt and voucher fields of the settlement.
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/RowTable.h"
#include "platform/StatusBar.h"
#include "common/StaffList.h"
#include "settlement/Rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <memory>
#include <optional>

class CW结帐 : public 对话框基类 {
public:
    CW结帐();

    QComboBox* Combo1;           // offices; item data GYD_DH
    QComboBox* Combo2;           // garages of the office; item data 车库编号
    QComboBox* Combo3;           // spaces of the garage; item data 车位编号
    QDateEdit* DTPicker1[2];     // 结账日期, 调整日期
    QPushButton* Command1;       // "结账处理"
    QPushButton* Command2;       // "结账确定"
    QCheckBox* Check1;           // "不做清账处理"
    FlexGrid* MSFlexGrid1;       // the registration's receivables (结账表()); row data ZJ_ID
    QLineEdit* Text2[3];         // 补收, 退款, 合计退款
    QGroupBox* Frame1;           // "搜索车主条件设置"
    QCheckBox* Check2;           // "车主姓名"
    QLineEdit* Text7;
    QCheckBox* Check3;           // "车辆牌照"
    QLineEdit* Text8;
    QPushButton* Command3;       // "查询确定"
    QPushButton* Command4;       // "取消结账"
    QTabWidget* SSTab1;          // 0 "票据信息", 1 "退款凭证"
    QLabel* Picture1[2];         // indicators "开具票据", "建立退款凭证"
    StatusBar* StatusBar1;       // panel 2: the listed registration

    // Receipt tab.
    FlexGrid* MSFlexGrid2;       // receipt lines 1 to 4, drawn from 补收行()
    QLineEdit* Text6;            // payer
    QCheckBox* Check4;           // "无需打印票据"
    QLabel* Label票据簿;
    QComboBox* Combo4;           // receipt books; item data 入库单编号
    QLabel* Label票据编号;
    QComboBox* Combo5;           // free numbers; item data 票据.ID
    QComboBox* Combo6;           // payment methods; item data ID
    QComboBox* Combo7;           // issuer; item data 工号
    QComboBox* Combo8;           // collector; item data 工号
    QDateEdit* DTPicker2;        // collection date

    // Voucher tab.
    QRadioButton* Option1[2];    // "预算", "非预算"
    QComboBox* Combo9;           // preparer; item data 工号
    QComboBox* Combo10;          // reimbursed person; item data 工号
    QLineEdit* Text1[7];         // summary
    QLineEdit* Text3[7];         // account code
    QLineEdit* Text4[7];         // account name
    QLineEdit* Text5[7];         // debit amount

    void Form_Load() override;
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Check4_Click();
    void Combo4_Click();
    void MSFlexGrid1_Click();

    // Lists the registration with this 登记ID: the receivables of the items it has a fee row for.
    // Does not make it the registration settled (打开登记 does).
    void 应收列表(qint64 登记ID);
    // Opens the account of a registration: office, garage and space chosen by their codes (the
    // space empty for a registration without a fixed one); when that does not reach the
    // registration, it is listed by its 登记ID.
    void 打开登记(const QString& 管理处, const QString& 车库编号, const QString& 车位编号, qint64 登记ID);

    // The registration whose receivables are listed; none when no registration is.
    std::optional<qint64> 结账登记ID() const { return 登记ID_; }
    const 行表<结账应收行>& 结账表() const { return *结账表_; }
    // The lines of the last classification, in line order; empty after a listing.
    const QList<补收组>& 补收行() const { return 补收行_; }
    const QList<退款组>& 退款行() const { return 退款行_; }
    // The fee item name of voucher line k (the item the line was made for).
    const QString& 凭证项目(int k) const { return 凭证项目_[k]; }
    // The settlement as the wizard takes it over: the labelled rows, the receipt and voucher fields
    // and lines, the dates.
    结账交接 交接记录() const;
    // The payer a receipt takes by default.
    const QString& 默认付款人() const { return 默认付款人_; }

    QString 当前部门代号;
    QString 结账户名;
    QString 结账车牌;

private:
    enum 列 { 序号列, 项目列, 年月列, 应收列, 收款日期列, 处理列, 空列, 科目列, 代号列, ID列 };

    void 建立控件();
    QWidget* 建立票据页();
    QWidget* 建立凭证页();
    void 摆放控件();
    void 连接事件();

    void 清空结账表();
    // Lists the active registration of the chosen office, garage and space text.
    void 按车位列出();
    // The staff into the four staff lists, each item carrying its 工号, the login's own name chosen.
    void 填入员工(const QList<员工项>& staff);
    void 清空票据行();
    QString 补收摘要(const 补收组& g) const;
    // The receipt was recorded: its number leaves the list, its lines the grid.
    void 票据已记录();
    void 清空凭证行(int from);
    void 隐藏指示();
    // Labels, lines and totals dropped: the dates they were made for changed.
    void 清除标签();
    // Settles a listed registration that has no receivable listed.
    void 无应收结账();
    // The settlement is written: the space is listed again as it now stands.
    void 结账完成();

    std::unique_ptr<行表<结账应收行>> 结账表_;
    std::optional<qint64> 登记ID_;
    结账应收范围 范围_ = 结账应收范围::全部;
    QList<补收组> 补收行_;
    QList<退款组> 退款行_;
    QString 凭证项目_[7];
    QString 默认付款人_;
};
