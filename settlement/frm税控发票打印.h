#pragma once
// The tax-control print dialog: a drawn invoice filled by its caller, the tax-control books of the
// user's department and their free numbers, and the print run that replays the print script on
// the tax-control program, reads the printed number back and hands the issued invoice back.
#include "common/ReceiptBooks.h"
#include "platform/Forms.h"
#include "platform/PictureBox.h"
#include "settlement/TaxControlEngine.h"
#include "settlement/TaxControlRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <optional>

class 屏幕输入;

class frm税控发票打印 : public 对话框基类 {
public:
    frm税控发票打印();

    QComboBox* Combo2;   // the books; a book counts as chosen only when picked from the list
    QFrame* Picture1;    // the drawn invoice
    QComboBox* Combo1;   // free numbers of the chosen book, 票据.ID as item data
    QLabel* Label1[5] = {};  // 0 税控码, 1 机打号码, 2 发票代码, 3 total in capitals, 4 total
    QLabel* Label2[27] = {};  // 0 the title, 24 "出现错误！", the invoice's captions
    QFrame* Line1[10] = {};
    // The three lines (item, unit price, quantity, amount), the remark, payer, date and issuer.
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10, *Text11, *Text12;
    QLineEdit *Text14, *Text15, *Text16, *Text17;
    QPushButton* Command1;  // "打印发票"
    QPushButton* Command2;  // "关 闭"
    图片框* Picture2;       // "未正常打印处理", shown after a print the user says failed
    // On the panel: why the invoice did not print, and what happens next.
    QRadioButton* Option1[5] = {};
    QCheckBox* Check1;      // "刚刚打印的发票做退票处理"
    QCheckBox* Check3;      // "取消收款记录"
    QCheckBox* Check2;      // "重新打印"
    QPushButton* Command4;  // "作废装错的发票", shown for reason 4; no action
    QPushButton* Command3;  // "确定"
    QTimer* Timer1;

    // Fills the invoice: payer, lines (the first three), remark, total and capitals.
    void 填写(const 税控发票内容& 发票);

    // The issued invoice once the user confirmed the print; nothing otherwise.
    std::optional<税控开票结果> 开票结果;
    // Set when the user answered that the invoice did not print correctly.
    bool 打印失败 = false;

    // The chosen book, when one was picked from the list.
    std::optional<票据簿记录> 选中票据簿() const;
    const 税控配置& 配置() const { return 状态_.配置; }

    // Waits YSS ticks of Timer1, handling window events meanwhile.
    void 延时(qint16 YSS) { 状态_.计时.延时(YSS); }

    void Form_Load() override;
    void Form_Resize();
    void Combo2_Click();
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Option1_Click(int index);
    void Command3_Click();

    // Refunds the invoice just printed through the refund dialog, then drops its number.
    void 退票处理();
    // The print run on the refund script; on a confirmed run only 关 闭 is enabled.
    void 税控退票处理();

    // The screen input the print run drives; the desktop's by default.
    void 设置屏幕输入(屏幕输入* input) { 输入_ = input; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void 建立控件();
    void 建立发票();
    void 摆放控件();
    void 连接事件();
    void 票据簿列表();
    void 未用票据列表();
    void 建立面板();
    void 打印运行(税控对话框 script);
    void 询问打印结果();
    void 显示面板();
    // During a run the book and number lists are off and the invoice's fields read-only.
    void 运行锁定(bool 运行);
    // 确定 is enabled unless reason 4 was chosen, a run is going on, or a refund is ticked without
    // a reason for this invoice.
    void 更新确定();
    税控运行对话框 借给引擎();

    税控打印状态& 状态_;
    std::optional<票据簿记录> 选中簿_;  // picked from the list; typing in the box drops it
    金额 合计_;                         // the invoice's total as filled
    std::optional<int> 原因_;           // the reason chosen on the panel for the invoice that failed
    QString 行代号_[3];
    bool 待选号码_ = false;  // Yes was answered without a number: the next pick asks again
    bool 退票运行_ = false;  // the run going on, or last run, replays the refund script
    bool 运行中_ = false;
    bool 装错发票_ = false;  // reason 4 was chosen: no way on
    // The book the last run started with and the number it read back: what a confirmed print
    // hands back and what a refund refunds, whatever the lists show by then.
    std::optional<票据簿记录> 运行簿_;
    std::optional<读回号码> 运行号码_;
    屏幕输入* 输入_ = nullptr;
};
