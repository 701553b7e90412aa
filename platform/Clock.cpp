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

QDateTime 现在()
{
    const QDateTime now = 固定时刻().isValid() ? 固定时刻() : QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());  // whole seconds, as stored
}

QDate 今天() { return 现在().date(); }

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
