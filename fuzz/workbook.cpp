// A workbook the user picks: opened, written into as the export window writes, saved, and read
// back. Cells of the other sheets are read as they were kept.
#include "fuzz/Fuzz.h"
#include "platform/Workbook.h"

namespace {
// What the export window writes into the sheet: a title, a header and a data row, formats,
// merges, alignments, borders and fonts.
bool 导出(工作表& ws)
{
    const 单元格区域 used = ws.已用区域();
    if (!used.为空() && !ws.清除({1, 1, used.末行, used.末列})) return false;
    const QStringList header = {QStringLiteral("编号"), QStringLiteral("金额"), QStringLiteral("金额")};
    const QStringList row = {QStringLiteral("001"), QStringLiteral("12.5"), QStringLiteral("-3")};
    bool ok = ws.写入(1, 1, QStringLiteral("标题")) && ws.写入(2, 1, QStringLiteral("副标题")) && ws.设置列宽(1, 12);
    for (int c = 1; ok && c <= 3; ++c) {
        const QString format = c == 1 ? 文本格式 : QStringLiteral("0.00_ ");
        ok = ws.设置数字格式(4, c, format) && ws.写入(4, c, header[c - 1]) && ws.设置数字格式(5, c, format) && ws.写入(5, c, row[c - 1]);
    }
    for (int r = 1; ok && r <= 3; ++r) ok = bool(ws.合并({r, 1, r, 3}));
    QVariant a, b;
    ok = ok && ws.值(4, 2, a) && ws.值(4, 3, b);
    模糊检查(!ok || a == b);
    return ok && ws.写入(4, 3, QString()) && ws.合并({4, 2, 4, 3}) && ws.设置行水平对齐(1, 水平对齐::居中) &&
           ws.设置行垂直对齐(1, 垂直对齐::居中) && ws.设置边框({4, 1, 5, 3}) && ws.设置行字号(1, 18) && ws.设置字号({4, 1, 5, 3}, 10.5);
}

// Reads a few cells of each sheet, as kept.
void 读各表(工作簿& book)
{
    for (const QString& name : book.工作表名称()) {
        工作表* ws = nullptr;
        if (!book.查找工作表(name, ws) || !ws) continue;
        const 单元格区域 used = ws->已用区域();
        for (int r = used.首行; r <= std::min(used.末行, used.首行 + 7); ++r)
            for (int c = used.首列; c <= std::min(used.末列, used.首列 + 7); ++c) {
                QVariant v;
                (void)ws->值(r, c, v);
            }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = 写入模糊文件(QStringLiteral("用户.xlsx"), 输入字节(data, size));
    std::unique_ptr<工作簿> book;
    if (!工作簿::打开(path, book)) return 0;
    读各表(*book);
    const QStringList names = book->工作表名称();
    const QString sheet = names.isEmpty() || size % 2 ? QStringLiteral("车位") : names.first();
    工作表* ws = nullptr;
    if (!book->查找工作表(sheet, ws)) return 0;
    if (!ws && !book->添加工作表(sheet, ws)) return 0;
    ws->显示();
    book->显示首个窗口();
    if (!导出(*ws) || !book->设为活动工作表(*ws) || !book->保存(path)) return 0;

    // What was saved opens again, with what was written and every sheet it had.
    std::unique_ptr<工作簿> again;
    const 工作簿结果 reopened = 工作簿::打开(path, again);
    if (!reopened) std::fprintf(stderr, "%s\n", qPrintable(reopened.错误));
    模糊检查(reopened);
    模糊检查(again->工作表名称() == book->工作表名称());
    工作表* saved = nullptr;
    模糊检查(again->查找工作表(sheet, saved) && saved);
    QVariant title, code, amount;
    模糊检查(saved->值(1, 1, title) && saved->值(5, 1, code) && saved->值(5, 2, amount));
    模糊检查(title == QVariant(QStringLiteral("标题")) && code == QVariant(QStringLiteral("001")) && amount == QVariant(12.5));
    读各表(*again);
    return 0;
}
