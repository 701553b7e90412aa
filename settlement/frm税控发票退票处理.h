#pragma once
// The refund dialog: cancels a just-printed tax-control invoice by a red-letter refund. The user
// picks the book of the negative invoice and runs the refund script on the tax-control program,
// then confirms the negative number, and both invoices are recorded void.
#include "common/ReceiptBooks.h"
#include "platform/Forms.h"
#include "settlement/TaxControlRows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

class 屏幕输入;

class frm税控发票退票处理 : public 对话框基类 {
public:
    frm税控发票退票处理();

    QGroupBox* Frame1;      // "第一步"
    QLineEdit* Text1;       // 原发票号码
    QLineEdit* Text2;       // 发票代码, typed by the user
    QLineEdit* Text3;       // 退票原因
    QLineEdit* Text4;       // 入库单编号
    QComboBox* Combo1;      // books of the negative invoice
    QPushButton* Command1;  // "税控机退票处理确定"
    QGroupBox* Frame2;      // "第二步（请输入已经打印出负数发票的编号）"
    QComboBox* Combo2;      // free numbers of the chosen book, 票据.ID as item data
    QPushButton* Command2;  // "负数发票确定"
    QPushButton* Command3;  // "取消"
    QTimer* Timer1;

    // The caller's prefill: the printed invoice to refund.
    void 预填(const 退票预填& 值);
    // Whether the refund was recorded.
    bool 已记录退票 = false;

    std::optional<票据簿记录> 选中票据簿() const;
    const 税控配置& 配置() const { return 配置_; }
    void 延时(qint16 YSS) { 计时_.延时(YSS); }

    void Form_Load() override;
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    void 设置屏幕输入(屏幕输入* input) { 输入_ = input; }

private:
    void 建立控件();
    void 摆放控件();
    void 连接事件();
    void 票据簿列表();
    // The chosen entry of Combo2, when one was picked (or read back) rather than typed.
    bool 已选负数号码() const;
    // During a run the invoice's fields are read-only and the book and number lists off.
    void 运行锁定(bool 运行);

    退票预填 预填_;
    税控配置 配置_;
    税控计时 计时_;
    std::optional<票据簿记录> 选中簿_;  // picked from the list; typing in the box drops it
    bool 负数号码已选_ = false;
    屏幕输入* 输入_ = nullptr;
};
