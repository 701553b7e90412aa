#pragma once
// Runs the independent workbook reader (tests/support/read_workbook.py, with Debian's
// python3-openpyxl) as its own process; for the tests and the benchmarks alike.
#include <QByteArray>
#include <QString>
#include <optional>

// What the reader prints for the mode ("dump" or "make") and the path; nullopt with the reason
// when it fails.
std::optional<QByteArray> 运行工作簿读者(const QString& mode, const QString& path, QString* 错误);
