#include "platform/Clock.h"

namespace {
QDateTime& 固定时刻()
{
    static QDateTime t;
    return t;
}
}  // namespace

void 设置时钟(const QDateTime& moment) { 固定时刻() = moment; }

QDateTime 现在()
{
    const QDateTime now = 固定时刻().isValid() ? 固定时刻() : QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());  // whole seconds, as stored
}

QDate 今天() { return 现在().date(); }
