#pragma once
// Today and now for the whole program. Tests set a fixed time.
#include <QDate>
#include <QDateTime>

QDate 今天();
QDateTime 现在();

// Fixes the clock at the given moment; an invalid moment returns to the system clock.
void 设置时钟(const QDateTime& moment);

// Waits the given milliseconds, handling window events meanwhile. With the clock fixed by
// 设置时钟 the wait takes no time of its own: it handles the events already waiting and moves the
// fixed clock on by that much.
void 等待(int 毫秒);
