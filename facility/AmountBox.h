#pragma once
// Amounts typed into the facility windows' boxes that the money type cannot hold.
#include <QString>

// Whether the number a box's text starts with is too large for an amount.
bool 金额超出范围(const QString& text);
// The message that refuses it, naming the box.
QString 超出范围文本(const QString& 字段);
