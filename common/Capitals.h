#pragma once
// An amount in Chinese capital numerals, as receipts and receivables carry it beside the figures.
#include "common/Money.h"

#include <QString>

// The leading number of s is read as a number is read from text: blanks, tabs and line feeds
// anywhere are ignored, reading stops at the first character that cannot continue the number
// (an optional sign, digits, one ".", an exponent "E"/"D"), and a text without one reads as 0.
// Its absolute value, rounded to four decimals (half away from zero), is written:
// "1234.56" gives 壹仟贰佰叁拾肆圆伍角陆分, "10" gives 壹拾圆整, and 0 gives an empty text.
// Amounts of 10^15 yuan and more give an empty text.
QString 金额大写(const QString& s);
QString 金额大写(const 金额& amount);
