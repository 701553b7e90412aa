/*
 * Tells whether a typed amount fits the money type, and words the refusal.
 */
#include "facility/AmountBox.h"

#include "common/Money.h"

bool 金额超出范围(const QString& text) { return !金额::开头数值(text); }

QString 超出范围文本(const QString& 字段) { return 字段 + QStringLiteral("数值超出范围！"); }
