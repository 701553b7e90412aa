/*
 * Turns the reader process's outcome into test results: a failure is recorded without stopping the
 * test, and the caller gets empty data.
 */
#include "tests/support/WorkbookReader.h"

#include "tests/support/WorkbookReaderProcess.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
QByteArray 运行读者(const QString& mode, const QString& path)
{
    QString why;
    const auto out = 运行工作簿读者(mode, path, &why);
    if (!out) ADD_FAILURE() << why.toStdString();
    return out.value_or(QByteArray());
}
}  // namespace

QJsonObject 读回工作簿(const QString& path)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(运行读者(QStringLiteral("dump"), path), &e);
    // A failed run leaves empty output, so this adds a second failure and an empty object is
    // returned.
    if (!doc.isObject()) ADD_FAILURE() << "openpyxl output is not JSON: " << e.errorString().toStdString();
    return doc.object();
}

void 用openpyxl建工作簿(const QString& path) { 运行读者(QStringLiteral("make"), path); }

void 用openpyxl建带BOM工作簿(const QString& path) { 运行读者(QStringLiteral("marks"), path); }
