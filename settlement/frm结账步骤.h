#pragma once
// The settlement wizard: receipt, refund voucher, clearing and end, one step a press of 确定,
// worked from the settlement window's hand-over.
#include "platform/Forms.h"
#include "settlement/Rows.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <memory>
#include <optional>

// What the receipt step leaves for the clearing, kept across the wizard's closings.
struct 结账开票状态 {
    QStringList 开票信息;  // (0) book number, (1) receipt number, (2) 票据.ID of a printed receipt
    bool 已开票 = false;
};
结账开票状态& 结账开票();

class frm结账步骤 : public 对话框基类 {
public:
    enum 步骤 { 票据步骤 = 0, 凭证步骤 = 1, 清帐步骤 = 2, 完成步骤 = 3 };

    frm结账步骤();

    QLabel* Label1[4];
    QLabel* Image1[3];
    QPushButton* Command1;  // "确定"
    QPushButton* Command2;  // "取消"

    // Takes the settlement over and colours and enables the labels for its steps due.
    void 准备(const 结账交接& 交接);
    const 结账结果& 结果() const { return *结果_; }
    // The result as it stands, shared: it outlives the window.
    std::shared_ptr<const 结账结果> 结果记录() const { return 结果_; }
    步骤 当前步骤() const { return 当前_; }
    // The voucher written by the voucher step.
    std::optional<qint64> 报销单ID;

    void Form_Activate() override;
    void Command1_Click();
    void Command2_Click();

    // The steps; each returns whether it was done.
    bool 票据处理();
    bool 保存报销单();
    bool 清帐处理();

    const 结账交接& 交接() const { return 交接_; }

private:
    void 移到(步骤 s);
    // The step just done greyed, the next one due in red with 确定 beside it.
    void 进入下一步(步骤 done);

    结账交接 交接_;
    std::shared_ptr<结账结果> 结果_ = std::make_shared<结账结果>();
    步骤 当前_ = 清帐步骤;
};

// The step a settlement's wizard stands at: the receipt while one is due and not done, then the
// refund voucher likewise, then the clearing until it is done, then the end.
frm结账步骤::步骤 结账当前步骤(const 结账交接& 交接, const 结账结果& 已办);
