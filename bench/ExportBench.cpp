// The export of a list: a grid of N rows and C columns (text and amount columns, title block,
// borders, widths) through the export window into a new workbook, the same export again into
// that workbook and sheet, and libxlsxwriter writing the same cells and formats, in its usual
// and its constant-memory mode. Then an export and a re-export of many more rows.
#include "bench/Bench.h"
#include "bench/ListData.h"
#include "common/frmToExcel.h"
#include "platform/Clock.h"
#include "platform/Zip.h"
#include "tests/support/WorkbookReaderProcess.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>
#include <stdexcept>
#include <xlsxwriter.h>

namespace {
// Both writers name their sheet with this, and 比较 looks the sheet up by it in both files.
const QString 表名 = QStringLiteral("车位清单");
const QString 标题 = QStringLiteral("车位登记记录");
const QString 副标题 = QStringLiteral("2026年12月");
// 导出 sets the program's clock to this moment and 建对照文本 formats its date, so both print 2026年12月17日
// whatever day the bench runs.
const QDateTime 时刻(QDate(2026, 12, 17), QTime(9, 30));

const QString 新文件 = QStringLiteral("export.xlsx");
const QString 再次文件 = QStringLiteral("reexport.xlsx");
const QString 对照文件 = QStringLiteral("xlsxwriter.xlsx");
const QString 对照常量文件 = QStringLiteral("xlsxwriter_cm.xlsx");
const QString 单核文件 = QStringLiteral("export_1core.xlsx");
const QString 对照单核文件 = QStringLiteral("xlsxwriter_1core.xlsx");

// Row 0 takes the headings, hence one row more than 行数. Data rows count from 1 in 格文本, here as in
// 建对照文本, so both writers get the same texts.
void 填表格(FlexGrid& grid, const 基准选项& o)
{
    grid.setRedraw(false);
    grid.setCols(o.列数);
    grid.setRows(o.行数 + 1);
    for (int c = 0; c < o.列数; ++c) {
        grid.setTextMatrix(0, c, 列标题(c));
        grid.setColAlignment(c, 列(c).金额 ? flexAlignRightCenter : flexAlignLeftCenter);
        grid.setColWidth(c, 列(c).宽);
    }
    for (int r = 1; r <= o.行数; ++r)
        for (int c = 0; c < o.列数; ++c) grid.setTextMatrix(r, c, 格文本(r, c));
}

// The export a user starts: Config with the grid, then To_Execl into the path. Times only those.
double 导出(const 基准选项& o, const QString& path)
{
    设置时钟(时刻);
    FlexGrid grid;
    填表格(grid, o);
    frmToExcel& w = 窗体<frmToExcel>();
    QElapsedTimer t;
    t.start();
    // The subtitle travels in Tag, set before Config, as neither call takes it as an argument.
    w.Tag = 副标题;
    w.Config(&grid, 表名, 标题);
    w.Text1[0]->setText(path);
    // A refused export becomes an exception carrying the window's own description; 大再次导出 catches
    // it, the other measurements let it through.
    if (!w.To_Execl(&grid, 标题, 表名)) throw std::runtime_error(w.错误描述.toStdString());
    const double seconds = t.nsecsElapsed() / 1e9;
    w.close();
    return seconds;
}

// Its workbook is the source 再次导出 copies, so it has to run first.
double 新导出(const 测量环境& e) { return 导出(e.选项, e.目录 + u'/' + 新文件); }

// Into a copy of the workbook the first export of the run wrote.
double 再次导出(const 测量环境& e)
{
    const QString path = e.目录 + u'/' + 再次文件;
    // QFile::copy does not overwrite, so the file of an earlier round has to go. Each round thus
    // starts from the first export, not from an already re-exported workbook, and the copying
    // stays off the clock.
    QFile::remove(path);
    if (!QFile::copy(e.目录 + u'/' + 新文件, path)) throw std::runtime_error("no workbook of the first export");
    return 导出(e.选项, path);
}

// What the peer is handed before its clock starts: every text of the workbook in UTF-8.
struct 对照文本 {
    // Inside the struct these names hide the constants of the same name; 建对照文本 reaches the members
    // through t.
    QByteArray 表名, 标题[3];
    std::vector<QByteArray> 列标题;
    std::vector<QByteArray> 格;  // row by row
};

对照文本 建对照文本(const 基准选项& o)
{
    对照文本 t;
    t.表名 = 表名.toUtf8();
    // Same order as the title rows 0 to 2 of the sheet.
    const QString titles[] = {标题, 副标题, QStringLiteral("打印日期：") + 时刻.date().toString(QStringLiteral("yyyy年MM月dd日"))};
    for (int r = 0; r < 3; ++r) t.标题[r] = titles[r].toUtf8();
    for (int c = 0; c < o.列数; ++c) t.列标题.push_back(列标题(c).toUtf8());
    // Both factors are widened before the multiplication, so a large grid cannot overflow int. The
    // cell of row r and column c ends up at (r - 1) * 列数 + c.
    t.格.reserve(size_t(o.行数) * size_t(o.列数));
    for (int r = 1; r <= o.行数; ++r)
        for (int c = 0; c < o.列数; ++c) t.格.push_back(格文本(r, c).toUtf8());
    return t;
}

// libxlsxwriter writing the cells and formats the export writes, from texts built before its
// clock starts; amounts are read from their texts on the clock, as the export reads them.
double 对照导出(const 测量环境& e, const QString& file, bool constantMemory)
{
    const 基准选项& o = e.选项;
    const 对照文本 texts = 建对照文本(o);
    const QByteArray path = (e.目录 + u'/' + file).toLocal8Bit();
    QElapsedTimer t;
    // The clock covers creating the workbook up to and including workbook_close, which assembles
    // and writes the package.
    t.start();
    lxw_workbook_options options{};
    // In constant-memory mode libxlsxwriter flushes a row once a later one is started, so cells
    // must arrive in row order. The code below keeps to that in both modes: titles, header, then
    // data from top to bottom.
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(path.constData(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, texts.表名.constData());
    // The title block and the header row are centred vertically as well.
    auto format = [&](double size, uint8_t h, bool border, const char* numFormat) {
        lxw_format* f = workbook_add_format(wb);
        if (size > 0) format_set_font_size(f, size);
        if (h != LXW_ALIGN_NONE) {
            format_set_align(f, h);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        }
        if (border) format_set_border(f, LXW_BORDER_THIN);
        if (numFormat) format_set_num_format(f, numFormat);
        return f;
    };
    lxw_format* titles[] = {format(18, LXW_ALIGN_CENTER, false, nullptr), format(12, LXW_ALIGN_CENTER, false, nullptr),
                            format(10, LXW_ALIGN_RIGHT, false, nullptr)};
    // Format of the whole row, without a border; the header cells written later bring their own
    // bordered format.
    lxw_format* headerRow = format(0, LXW_ALIGN_CENTER, false, nullptr);
    // Indexed by 列(c).金额: false picks the text format, true the amount format. Headings of amount
    // columns are strings but still carry the number format.
    lxw_format* header[] = {format(10.5, LXW_ALIGN_CENTER, true, "@"), format(10.5, LXW_ALIGN_CENTER, true, "0.00_ ")};
    lxw_format* data[] = {format(10.5, LXW_ALIGN_NONE, true, "@"), format(10.5, LXW_ALIGN_NONE, true, "0.00_ ")};

    // libxlsxwriter takes widths in characters, the grid's are a hundred times that: 1200 becomes
    // 12.
    for (int c = 0; c < o.列数; ++c) worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 列(c).宽 / 100.0, nullptr);
    for (int r = 0; r < 3; ++r) {
        worksheet_set_row(ws, lxw_row_t(r), LXW_DEF_ROW_HEIGHT, titles[r]);
        // Each title is merged from the first to the last column of the table.
        worksheet_merge_range(ws, lxw_row_t(r), 0, lxw_row_t(r), lxw_col_t(o.列数 - 1), texts.标题[r].constData(), titles[r]);
    }
    worksheet_set_row(ws, 3, LXW_DEF_ROW_HEIGHT, headerRow);
    for (int c = 0; c < o.列数; ++c) worksheet_write_string(ws, 3, lxw_col_t(c), texts.列标题[size_t(c)].constData(), header[列(c).金额]);
    // Runs on across rows, in the order 建对照文本 pushed the texts.
    size_t i = 0;
    for (int r = 1; r <= o.行数; ++r)
        for (int c = 0; c < o.列数; ++c, ++i) {
            const QByteArray& text = texts.格[i];
            lxw_format* f = data[列(c).金额];
            // Rows count from 0 here: three titles and the header fill 0 to 3, so the first data
            // row goes to 4, the fifth row of the sheet.
            const lxw_row_t row = lxw_row_t(r + 3);
            if (text.isEmpty()) worksheet_write_blank(ws, row, lxw_col_t(c), f);
            else if (列(c).金额) worksheet_write_number(ws, row, lxw_col_t(c), QByteArray(text).replace(',', "").toDouble(), f);
            else worksheet_write_string(ws, row, lxw_col_t(c), text.constData(), f);
        }
    // Errors in creating the file show up here, and the call also frees the workbook with its
    // sheet and formats.
    if (workbook_close(wb) != LXW_NO_ERROR) throw std::runtime_error("libxlsxwriter could not write the workbook");
    return t.nsecsElapsed() / 1e9;
}

// ---- an export and a re-export of many rows ----

const QString 大文件 = QStringLiteral("big.xlsx");
const QString 大再次文件 = QStringLiteral("big_reexport.xlsx");

// Only the row count is replaced, so 导出 serves both sizes with the same columns and texts.
基准选项 大选项(const 基准选项& o)
{
    基准选项 big = o;
    big.行数 = o.大行数;
    return big;
}

// Every part of the package by name, unpacked, as a digest.
std::optional<QMap<QString, QByteArray>> 部件摘要(const QString& path, QString* why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = path + QStringLiteral(": ") + f.errorString();
        return std::nullopt;
    }
    // Any failure in here returns nullopt with the reason in why, so a partly read package never
    // passes for a whole one.
    const auto archive = 压缩包::打开(f.readAll(), why);
    if (!archive) return std::nullopt;
    QMap<QString, QByteArray> parts;
    for (int i = 0; i < archive->条目表().size(); ++i) {
        // Read whole here: the bench's own workbooks, not a file from elsewhere.
        const auto r = archive->逐段读取(i, why);
        if (!r) return std::nullopt;
        // Hashing the unpacked bytes leaves differences in compression out of the comparison, and
        // no part is held whole, as pieces are asked for with a limit of 1 MiB.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (QByteArray piece; !r->完();) {
            if (!r->读(piece, 1 << 20, why)) return std::nullopt;
            hash.addData(piece);
        }
        // Keyed by name, so the order of the parts in the package does not matter.
        parts[archive->条目表()[i].名称] = hash.result().toHex();
    }
    return parts;
}

// The re-exported workbook holds what the first export wrote: every part the same.
QStringList 比较大导出(const QString& dir)
{
    QString why;
    const auto first = 部件摘要(dir + u'/' + 大文件, &why);
    // The second package is read only if the first succeeded, so why still holds the first failure
    // and a single test of again covers both.
    const auto again = first ? 部件摘要(dir + u'/' + 大再次文件, &why) : std::nullopt;
    if (!again) return {why};
    QStringList problems;
    // The names of both sides are walked, so a part present in only one is found: value gives an
    // empty array for it, which never equals a digest. A part that differs comes up twice in the
    // joined list and is reported once.
    for (const QString& name : first->keys() + again->keys())
        if (first->value(name) != again->value(name) && !problems.contains(name)) problems << name + QStringLiteral(" differs");
    return problems;
}

// Leaves the workbook that 大再次导出 copies and compares with.
double 大导出(const 测量环境& e) { return 导出(大选项(e.选项), e.目录 + u'/' + 大文件); }

// Into a copy of the workbook of many rows the program wrote. A refused re-export is a figure
// (ok = 0), not a failure of the bench.
double 大再次导出(const 测量环境& e)
{
    const QString path = e.目录 + u'/' + 大再次文件;
    QFile::remove(path);
    // Outside the try below: a missing source does fail the bench, unlike a refused re-export.
    if (!QFile::copy(e.目录 + u'/' + 大文件, path)) throw std::runtime_error("no workbook of the export of many rows");
    // Stays 0 when the re-export is refused, so the time means something only together with ok.
    double seconds = 0;
    bool ok = true;
    try {
        seconds = 导出(大选项(e.选项), path);
    } catch (const std::runtime_error& x) {
        std::fprintf(stderr, "big_reexport: %s\n", x.what());
        ok = false;
    }
    if (ok) {
        // Runs after 导出 has stopped its clock. A re-export that worked but wrote something else
        // also ends with ok = 0.
        const QStringList problems = 比较大导出(e.目录);
        for (const QString& p : problems) std::fprintf(stderr, "big_reexport: %s\n", qPrintable(p));
        ok = problems.isEmpty();
    }
    (*e.附加)[QStringLiteral("ok")] = ok ? 1 : 0;
    return seconds;
}

// ---- the check: both workbooks read back with the project's reader ----

QJsonObject 读回(const QString& path, QStringList& problems)
{
    QString why;
    const auto out = 运行工作簿读者(QStringLiteral("dump"), path, &why);
    if (!out) problems << why;
    return out ? QJsonDocument::fromJson(*out).object() : QJsonObject();
}

// Cells inside a merged area other than its first: the reader gives them only the area's outline.
QSet<QString> 合并内格(const QJsonArray& merges)
{
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)([0-9]+):([A-Z]+)([0-9]+)$"));
    // Letters to a column number counted from 1, in base 26 without a zero: "AA" is 1 * 26 + 1 =
    // 27.
    auto col = [](const QString& letters) {
        int n = 0;
        for (QChar ch : letters) n = n * 26 + (ch.unicode() - u'A' + 1);
        return n;
    };
    // The way back. The c - 1 makes up for the missing zero: 27 gives A, then (27 - 1) / 26 = 1
    // gives another A, so "AA".
    auto name = [](int c, int r) {
        QString s;
        for (; c > 0; c = (c - 1) / 26) s.prepend(QChar(u'A' + (c - 1) % 26));
        return s + QString::number(r);
    };
    QSet<QString> inner;
    // "A1:C1" adds B1 and C1 and leaves A1 out, as that cell holds the value and is compared.
    for (const QJsonValue& m : merges) {
        const auto x = ref.match(m.toString());
        if (!x.hasMatch()) continue;
        for (int r = x.captured(2).toInt(); r <= x.captured(4).toInt(); ++r)
            for (int c = col(x.captured(1)); c <= col(x.captured(3)); ++c)
                if (r != x.captured(2).toInt() || c != col(x.captured(1))) inner.insert(name(c, r));
    }
    return inner;
}

// Compares two workbooks by what the reader reports, not by their bytes, since two different
// writers may package the same sheet differently. An empty list means they agree.
QStringList 比较(const QString& ours, const QString& theirs)
{
    QStringList problems;
    const QJsonObject a = 读回(ours, problems)["sheets"][表名].toObject();
    const QJsonObject b = 读回(theirs, problems)["sheets"][表名].toObject();
    if (!problems.isEmpty()) return problems;
    if (a.isEmpty() || b.isEmpty()) return {QStringLiteral("sheet %1 missing").arg(表名)};
    // The value is wrapped in an array because a QJsonDocument takes only an array or an object at
    // its top.
    auto compact = [](const QJsonValue& v) { return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)); };
    for (const char* key : {"merges", "widths"})
        if (a[key] != b[key]) problems << QStringLiteral("%1: %2 / %3").arg(QLatin1String(key), compact(a[key]), compact(b[key]));
    // Stands in for a cell that only one workbook lists. If the other's cell has no value and only
    // these defaults the two count as equal; a border or another font size makes a difference.
    const QJsonObject empty{{"value", QJsonValue::Null}, {"type", "n"},      {"format", "General"}, {"font", 11}, {"bold", false},
                            {"h", QJsonValue::Null},     {"v", QJsonValue::Null}, {"border", QJsonArray{QJsonValue::Null, QJsonValue::Null, QJsonValue::Null, QJsonValue::Null}}};
    // Taken from our merges alone: if the peer's are different, the loop above has already
    // reported it.
    const QSet<QString> inner = 合并内格(a["merges"].toArray());
    const QJsonObject ca = a["cells"].toObject(), cb = b["cells"].toObject();
    QStringList names = ca.keys() + cb.keys();
    names.removeDuplicates();
    int compared = 0;
    for (const QString& n : names) {
        if (inner.contains(n)) continue;
        ++compared;
        const QJsonObject x = ca.contains(n) ? ca[n].toObject() : empty, y = cb.contains(n) ? cb[n].toObject() : empty;
        if (x != y)
            problems << QStringLiteral("%1: %2 / %3").arg(n, compact(x), compact(y));
    }
    // Without this, two sheets with no cells to compare would pass.
    if (compared == 0) problems << QStringLiteral("no cells");
    return problems;
}
}  // namespace

// The entries are tied by name: ratios, peaks and extra figures refer to measurements by the
// strings given here. They are listed so that an export stands before the re-export that copies
// its file, and the checks read the workbooks the measurements leave behind.
void 登记导出基准(基准表& t)
{
    t.测量表.push_back({"export", "grid -> Config + To_Execl, new workbook", true, 新导出});
    t.测量表.push_back({"reexport", "the same export again into that workbook and sheet", true, 再次导出});
    t.测量表.push_back({"xlsxwriter", "libxlsxwriter writing the same cells and formats (texts built first)", false,
                        [](const 测量环境& e) { return 对照导出(e, 对照文件, false); }});
    t.测量表.push_back({"xlsxwriter_cm", "the same in libxlsxwriter's constant-memory mode", false,
                        [](const 测量环境& e) { return 对照导出(e, 对照常量文件, true); }});
    // Same work as export, but into its own file, which leaves the workbook used by the re-export
    // and the checks untouched.
    t.测量表.push_back({"export_1core", "the export, held to one processor", true,
                        [](const 测量环境& e) { return 导出(e.选项, e.目录 + u'/' + 单核文件); }, true});
    t.测量表.push_back({"xlsxwriter_1core", "libxlsxwriter, held to one processor", false,
                        [](const 测量环境& e) { return 对照导出(e, 对照单核文件, false); }, true});
    t.测量表.push_back({"big_export", "the export of --big-rows rows, new workbook", true, 大导出});
    t.测量表.push_back({"big_reexport", "the same again into that workbook and sheet", true, 大再次导出});
    t.关键值表.push_back(比值("export_ratio", "export", "xlsxwriter"));
    t.关键值表.push_back(比值("export_cm_ratio", "export", "xlsxwriter_cm"));
    t.关键值表.push_back(比值("export_1core_ratio", "export_1core", "xlsxwriter_1core"));
    // libxlsxwriter can only create workbooks, so the re-export is set against the same new
    // workbook as the export.
    t.关键值表.push_back(比值("reexport_ratio", "reexport", "xlsxwriter"));
    t.关键值表.push_back(比值("second_vs_first", "reexport", "export"));
    t.关键值表.push_back(峰值("export_peak_mib", "export"));
    t.关键值表.push_back(峰值("reexport_peak_mib", "reexport"));
    t.关键值表.push_back(附加值("big_reexport_ok", "big_reexport", "ok", "1 when the re-export of many rows worked and wrote what the export did"));
    t.关键值表.push_back({"big_export_s", "seconds of the export of many rows", [](const 汇总表& s) { return s["big_export"].秒; }});
    t.关键值表.push_back({"big_reexport_s", "seconds of the re-export of many rows", [](const 汇总表& s) { return s["big_reexport"].秒; }});
    t.关键值表.push_back(峰值("big_reexport_peak_mib", "big_reexport"));
    t.检查表.push_back({"export = xlsxwriter", [](const 测量环境& e) { return 比较(e.目录 + u'/' + 新文件, e.目录 + u'/' + 对照文件); }});
    t.检查表.push_back({"export = xlsxwriter_cm", [](const 测量环境& e) { return 比较(e.目录 + u'/' + 新文件, e.目录 + u'/' + 对照常量文件); }});
    t.检查表.push_back({"reexport = xlsxwriter", [](const 测量环境& e) { return 比较(e.目录 + u'/' + 再次文件, e.目录 + u'/' + 对照文件); }});
    // Compared part by part through digests, as both files come from the program itself and should
    // hold the same bytes; the checks against libxlsxwriter above go cell by cell.
    t.检查表.push_back({"big_reexport = big_export", [](const 测量环境& e) { return 比较大导出(e.目录); }});
}
