#pragma once
// The number formats of the report grids. A format is zeros and "#"s before an optional point,
// zeros after it, and an optional "%": "0.00", "#0.00", "00.00", ".00", "#0.00%". The integer
// part has at least as many digits as the zeros before the point (none for ".00": 0.5 reads
// ".50"); the decimals are rounded half away from zero; "%" shows the value times 100.
#include "common/Money.h"

#include <QString>

QString 报表格式(金额 value, const QString& format);
// A rate computed as a double: rounded to four decimals first (after the "%" scaling).
QString 报表格式(double value, const QString& format);
