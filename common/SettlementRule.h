#pragma once
// What a settlement does to one open receivable, from whether it is paid and its year-month
// against the settlement month and the adjustment month ("YYYYMM" texts, compared as text).
#include <QString>

enum class 结账标签 { 不变, 退款, 补收, 调整, 删除 };

// Paid: before the settlement month 不变, else 退款. Unpaid: before the settlement month 补收,
// up to the adjustment month 调整, after it 删除.
结账标签 结账分类(bool 已收款, const QString& 年月, const QString& 结账月, const QString& 调整月);
QString 标签文本(结账标签 label);
