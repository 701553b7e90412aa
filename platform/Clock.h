#pragma once
// Today and now for the whole program. Tests set a fixed time.
#include <QDate>
#include <QDateTime>

QDate 今天();
QDateTime 现在();

// Fixes the clock at the given moment; an invalid moment returns to the system clock.
void 设置时钟(const QDateTime& moment);
