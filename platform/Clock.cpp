#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace {
QDateTime& 固定时刻()
{
    static QDateTime t;
    return t;
}
}  // namespace

void 设置时钟(const QDateTime& moment) { 固定时刻() = moment; }

// Whole seconds, as stored. The system's time is cut before it becomes a local time: each
// conversion to or from local time looks at the time zone file again.
QDateTime 现在()
{
    if (const QDateTime& fixed = 固定时刻(); fixed.isValid()) return fixed.addMSecs(-fixed.time().msec());
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(ms - ms % 1000);
}

QDate 今天() { return 固定时刻().isValid() ? 固定时刻().date() : QDate::currentDate(); }

void 等待(int 毫秒)
{
    if (固定时刻().isValid()) {
        QCoreApplication::processEvents();
        if (毫秒 > 0) 固定时刻() = 固定时刻().addMSecs(毫秒);
        return;
    }
    const QDeadlineTimer end(std::max(毫秒, 0));
    do {
        QEventLoop loop;
        QTimer::singleShot(int(std::max<qint64>(end.remainingTime(), 0)), &loop, &QEventLoop::quit);
        loop.exec();
    } while (!end.hasExpired());
}
