#pragma once
// What the tax-control print dialog and the refund dialog exchange with their callers, the state
// the print dialog keeps from one opening to the next, and the rows the refund writes.
#include "common/Money.h"
#include "common/ReceiptBooks.h"
#include "settlement/TaxControlConfig.h"

#include <QList>
#include <QString>
#include <optional>

class QComboBox;

// One item line of the invoice as the caller fills it.
struct 税控发票行 {
    QString 项目;
    QString 收费项目代号;  // compared with the item map's 项目编号
    金额 单价;
    int 数量 = 0;
    金额 金额值;
};

// The invoice the caller hands to the print dialog: the payer, up to three lines, the remark and
// the total (shown "0.00" and in capitals).
struct 税控发票内容 {
    QString 付款人;
    QList<税控发票行> 行;
    QString 备注;
    金额 合计;
};

// The invoice issued by a confirmed print: its book, number and 票据.ID.
struct 税控开票结果 {
    QString 入库单编号;
    QString 票据编号;
    qint64 票据ID = 0;
    bool operator==(const 税控开票结果&) const = default;
};

// What the caller of the refund dialog fills in: the printed invoice to refund.
struct 退票预填 {
    QString 调用模式 = QStringLiteral("票据打印");
    QString 原发票号码;
    QString 入库单编号;
    QString 退票原因;
    qint64 票据ID = 0;
    金额 发票金额;
};

// What the print dialog keeps while the program runs, across its openings: the configuration it
// loaded last, the program's file name and folder, its tick timer with 延时计数, and the last
// refund reason.
struct 税控打印状态 {
    税控配置 配置;
    QString 税控软件文件名;
    QString 税控软件目录;
    税控计时 计时;
    QString 退票原因;
};
税控打印状态& 税控打印对话框状态();

// Splits a program path at its last "\": the file name after it and the folder up to and
// including it. A path without "\" changes neither; returns whether it had one.
bool 拆分税控软件路径(const QString& 路径, QString& 文件名, QString& 目录);

// A red-letter refund: the printed invoice and the negative invoice that cancels it.
struct 红冲退票 {
    退票预填 原票;
    QString 摘要原因;  // the reason as the dialog shows it
    QString 负数入库单编号;
    QString 负数票据编号;
    qint64 负数票据ID = 0;
};

// Records the refund in one transaction: the printed invoice void while it is not void yet, the
// negative number void while it is free, each by exactly one row, with a line each in
// 票据开票数据; voided today by 登录信息's name with the reason "退票红冲". Returns an empty
// text when recorded, otherwise the message naming the number that is no longer available
// (nothing written). Throws 数据库错误 (nothing written).
QString 记录红冲退票(const 红冲退票& 退票);

// The tax-control books of the user's department into the combo, "入库单编号 票据类型" shown and
// the book carried as the item's data, none chosen; a database error is shown.
void 填入税控票据簿(QComboBox* combo);
