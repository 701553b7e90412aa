/*
 * Creates and opens a measurement's database, and only then fixes the clock and login, so a
 * failure throws before either is touched.
 */
#include "bench/BenchDb.h"

#include "common/Connection.h"
#include "common/LoginState.h"
#include "common/Schema.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QFile>
#include <stdexcept>

// The fixed day lies in December 2026, matching the month 202612 that the cashier measurement
// counts as current.
void 打开新数据库(const QString& path)
{
    // Removing a missing file merely returns false, so the result is ignored.
    QFile::remove(path);
    const QString error = 建立SQLite数据库(path, false);
    if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
    if (!打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + path)) throw std::runtime_error("cannot open the database");
    设置时钟(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    登录信息.工号 = QStringLiteral("1001");
    登录信息.职能部门编号 = QStringLiteral("D01");
}
