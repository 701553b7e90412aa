#pragma once
// The VAT invoice dialog as the cashier window uses it: it shows the invoice handed over and
// hands back the receipt it issued. A stand-in: it issues nothing itself.
#include "cashier/Rows.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/RowTable.h"

#include <QLabel>
#include <QPushButton>
#include <optional>

// One line of the invoice as the dialog takes it.
struct 发票明细行 {
    QString 项目;
    QString 规格型号;  // the shortened month list
    QString 单位;
    QString 数量;
    QString 不含税单价;
    QString 不含税金额;
    QString 税率;
    QString 税额;
    QString SKDH;
};

// One field of the payer block (付款人, 税号, 地址, 账号, 备注).
struct 发票抬头行 {
    QString 名称;
    QString 值;
};

class frm增值税发票打印 : public 对话框基类 {
public:
    frm增值税发票打印();

    QLabel* Label1[3] = {};   // 0 the receipt type, 2 the totals
    FlexGrid* MSFlexGrid1;    // the invoice lines
    FlexGrid* MSFlexGrid2;    // the payer block; its Tag the office item's text
    QPushButton* Command1;    // "退出"

    // The invoice's lines and payer fields.
    void 填写(const QList<发票明细行>& lines, const QStringList& payer);
    const 行表<发票明细行>& 明细表() const { return *明细表_; }
    const 行表<发票抬头行>& 抬头表() const { return *抬头表_; }

    // The receipt issued, handed back when the dialog closes; nothing when none was.
    std::optional<回传票据> 开票结果;

private:
    std::optional<行表<发票明细行>> 明细表_;
    std::optional<行表<发票抬头行>> 抬头表_;
};
