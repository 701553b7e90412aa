/*
 * Waits without a time limit for the script, then returns its standard output or, as the reason,
 * its standard error.
 */
#include "tests/support/WorkbookReaderProcess.h"

#include <QProcess>

// 错误 is written only on failure and must not be null.
std::optional<QByteArray> 运行工作簿读者(const QString& mode, const QString& path, QString* 错误)
{
    QProcess p;
    p.start(QStringLiteral(VELMORA_DEBIAN_PYTHON), {QStringLiteral(VELMORA_WORKBOOK_READER), mode, path});
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *错误 = QStringLiteral("openpyxl %1 failed: %2").arg(mode, QString::fromUtf8(p.readAllStandardError()));
        return std::nullopt;
    }
    return p.readAllStandardOutput();
}
