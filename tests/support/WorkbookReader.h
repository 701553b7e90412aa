#pragma once
// Workbooks read back by an independent reader: openpyxl (Debian's python3-openpyxl), run as its
// own process through tests/support/read_workbook.py.
#include <QJsonObject>
#include <QString>

// What openpyxl reads in the workbook: "sheetnames" (tab order); "active" (the sheet it opens
// on); "sheets" by name, each with "state", "selected" (its tab), "cells" by A1 name (value,
// type "s"/"n", format, font, h, v, border [l, r, t, b]), "merges" and "widths" by column letter;
// "cell_styles" (the workbook's cell format count); "parts" (each package entry's content
// hash). A failure to read is a test failure.
QJsonObject 读回工作簿(const QString& path);
// Writes a workbook with openpyxl: sheet "往来" (text, numbers, fonts, a border, a merge, a
// width) and sheet "Second".
void 用openpyxl建工作簿(const QString& path);
// Writes a workbook with openpyxl: sheet U+FEFF + "车位" (A1 "R&" U+FEFF "D", A2 U+FEFF + "开头")
// and sheet "车位" (A1 "旧").
void 用openpyxl建带BOM工作簿(const QString& path);
