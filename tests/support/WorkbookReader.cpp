#include "tests/support/WorkbookReader.h"

#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
QByteArray 运行读者(const QString& mode, const QString& path)
{
    QProcess p;
    p.start(QStringLiteral(VELMORA_DEBIAN_PYTHON), {QStringLiteral(VELMORA_WORKBOOK_READER), mode, path});
    p.waitForFinished(-1);
    const QByteArray out = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << "openpyxl " << mode.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return out;
}
}  // namespace

QJsonObject 读回工作簿(const QString& path)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(运行读者(QStringLiteral("dump"), path), &e);
    if (!doc.isObject()) ADD_FAILURE() << "openpyxl output is not JSON: " << e.errorString().toStdString();
    return doc.object();
}

void 用openpyxl建工作簿(const QString& path) { 运行读者(QStringLiteral("make"), path); }
