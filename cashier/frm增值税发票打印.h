#pragma once
// The VAT invoice dialog: hands the invoice to the outside invoicing software through an
// interface file, finds the receipt of the printed number in the department's stock, voids the
// free numbers skipped before it, advances the office's export numbering and hands the receipt
// back to the cashier.
#include "cashier/Rows.h"
#include "cashier/VatInvoiceRows.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/PictureBox.h"
#include "platform/RowTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <optional>

class frm增值税发票打印 : public 对话框基类 {
public:
    frm增值税发票打印();

    // Who opened the dialog; only the cashier's collection does.
    enum class 调用模式 { 无, 前台收款 };

    QComboBox* Combo1;        // VAT receipt types; item data 票据类型代号
    QLabel* Label1[9] = {};   // 0 the receipt type, 2 the totals, 3 status, 5 location hint, 7 the typing hint
    FlexGrid* MSFlexGrid1;    // the invoice lines
    FlexGrid* MSFlexGrid2;    // the buyer block
    QLineEdit* Text2;         // the commodity-code version
    QPushButton* Command8;    // "保存"
    QPushButton* Command1;    // "批量导出文件"
    QPushButton* Command5;    // "手动导出文件"
    QPushButton* Command3;    // "取消打印"

    图片框* Picture1;         // the located-receipt panel
    QComboBox* Combo2;        // books; item data 入库单编号
    QLineEdit* Text1;         // the invoice number
    QListWidget* List1;       // skipped free numbers; item data the row ID
    QPushButton* Command9;    // "核对"
    QPushButton* Command4;    // "标志为废票"
    QPushButton* Command2;    // "打印完成"
    QPushButton* Command6;    // "导出成功"
    QPushButton* Command7;    // "导出失败"

    // The invoice's lines and buyer fields, and the office (its code and its list text
    // "GYD_DH GYD_Name", whose second word names the directories file).
    void 填写(const QList<发票明细行>& lines, const QStringList& buyer, const QString& 管理处, const QString& 管理处文本,
              调用模式 mode = 调用模式::前台收款);
    const 行表<发票明细行>& 明细表() const { return *明细表_; }
    const 行表<发票抬头行>& 抬头表() const { return *抬头表_; }

    // The receipt issued; nothing when none was.
    std::optional<回传票据> 开票结果;
    // Takes the receipt as the dialog closes with one: the opener keeps it, since a dialog shown
    // modally is gone once it has closed.
    std::function<void(const 回传票据&)> 回传处理;

    // How long the automatic export waits for the result file.
    int 等待毫秒 = 90000;

    struct 窗口状态 {
        调用模式 模式 = 调用模式::无;
        QString 管理处;
        QString 管理处文本;
        QString 记住类型;   // the type remembered in ZPDYPJLX.INI
        QStringList 目录;   // export, write-back, backup, manual export
        qint64 编号字 = 0;
        qint64 起始编号 = 0;
        bool 已导出 = false;
        QString Djh;
        // The interface file this dialog wrote last: a new export may replace it while it is
        // still as written, never another's.
        QString 接口文件;
        QByteArray 接口文件内容;
        struct {
            qint64 ID = 0;  // 0: nothing located
            QString 簿;
            QString 号码;
        } 定位;
    } 状态;

    bool 建立接口文件(bool 手动);
    void 解析回写文件();
    void 票据定位();
    void 票据类型列表();

    void Form_Load() override;
    void Combo1_Click();
    void Combo2_Click();
    void Text1_KeyPress(int& KeyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();

    // The files this dialog reads and writes.
    QString 回写文件() const;

protected:
    void done(int r) override;

private:
    void 建立控件();
    void 建立面板();
    void 摆放控件();
    void 连接事件();
    void 跳号票据列表();
    void 票据簿列表();
    bool 导出检查(bool 手动);
    enum class 等待结果 { 有文件, 超时, 无法读取 };
    // 无法读取: the result file is no regular file or too large; 拒绝 says so.
    等待结果 等待回写文件(QString& 拒绝);
    void 显示面板();
    void 导出按钮(bool on);
    void 取消定位();

    std::optional<行表<发票明细行>> 明细表_;
    std::optional<行表<发票抬头行>> 抬头表_;
};
