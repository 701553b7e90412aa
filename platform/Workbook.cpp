/*
 * Opens an .xlsx package, lets its worksheets be read and changed, and writes the package again,
 * copying parts it does not replace. 载入包 reads the content types, relationships and workbook part;
 * a worksheet is loaded when first needed, and its cells are known by place until their XML is
 * wanted. Changes go into the sheet's rows, which hold formats as numbers in a table of the
 * workbook, and set 已修改. 保存 gives the formats in use their stylesheet numbers before the package
 * is made, because the sheet writers look them up while it is being packed.
 */
#include "platform/Workbook.h"

#include "platform/Clock.h"
#include "platform/XmlTree.h"
#include "platform/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory_resource>
#include <vector>
#ifdef __linux__
#include <sys/mman.h>
#endif

using 属性表 = QList<QPair<QString, QString>>;

namespace {
const QString 关系命名空间 = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString 类型文档 = 关系命名空间 + QStringLiteral("/officeDocument");
const QString 类型工作表 = 关系命名空间 + QStringLiteral("/worksheet");
const QString 类型样式 = 关系命名空间 + QStringLiteral("/styles");
const QString 类型共享字符串 = 关系命名空间 + QStringLiteral("/sharedStrings");
const QString 类型计算链 = 关系命名空间 + QStringLiteral("/calcChain");
const QString 内容类型工作表 = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
const QString 内容类型样式 = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");

// 检查位置 refuses positions beyond these before cells are made, so the sums on rows and columns
// further down stay inside int.
constexpr int 最大行 = 1048576;
constexpr int 最大列 = 16384;
constexpr int 文本长度上限 = 32767;
// Formatting an area creates the cells it lacks, so this bounds what one call can add. 305 full
// rows of 16384 cells fit; 306 of them, 5013504 cells, do not.
constexpr qint64 区域格数上限 = 5'000'000;
constexpr qsizetype 数量上限 = 10'000;  // sheets of a workbook, relationships of a part
constexpr qsizetype 单元格上限 = 2'000'000;  // cells read from a worksheet, strings from the shared table

// Child order of a worksheet and of a stylesheet: new elements go where the format wants them.
const QStringList 工作表元素顺序 = {
    "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr",
    "sheetProtection", "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate",
    "customSheetViews", "mergeCells", "phoneticPr", "conditionalFormatting", "dataValidations",
    "hyperlinks", "printOptions", "pageMargins", "pageSetup", "headerFooter", "rowBreaks", "colBreaks",
    "customProperties", "cellWatches", "ignoredErrors", "smartTags", "drawing", "legacyDrawing",
    "legacyDrawingHF", "drawingHF", "picture", "oleObjects", "controls", "webPublishItems", "tableParts",
    "extLst"};
const QStringList 工作簿元素顺序 = {"fileVersion", "fileSharing", "workbookPr", "workbookProtection", "bookViews", "sheets",
                                    "functionGroups", "externalReferences", "definedNames", "calcPr", "oleSize",
                                    "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes", "webPublishing",
                                    "fileRecoveryPr", "webPublishObjects", "extLst"};
const QStringList 样式元素顺序 = {"numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs",
                                  "cellStyles", "dxfs", "tableStyles", "colors", "extLst"};

// A part's content a piece at a time: each call gives the next piece of at most the size asked
// for, an empty one at the end; nullopt with the reason when it cannot be read.
using 段源 = std::function<std::optional<QByteArray>(qsizetype, QString*)>;

段源 字节段源(const QByteArray& bytes)
{
    // The lambda holds the bytes and the place reached, so the source can outlive the caller's
    // array. Past the end, mid gives an empty piece, the agreed sign of the end.
    return [bytes, at = qsizetype(0)](qsizetype most, QString*) mutable -> std::optional<QByteArray> {
        const QByteArray piece = bytes.mid(at, most);
        at += piece.size();
        return piece;
    };
}

// A kept cell whose XML is not read yet.
constexpr quint32 未取 = std::numeric_limits<quint32>::max();

工作簿结果 成功() { return {}; }
工作簿结果 失败(const QString& s) { return {s}; }

QString 列字母(int col)
{
    // There is no letter for zero, hence the col - 1. Column 28 gives 27 % 26 = 1, B, then 27 / 26
    // = 1, A, and so "AB"; column 26 stays "Z".
    QString s;
    for (; col > 0; col = (col - 1) / 26) s.prepend(QChar(u'A' + (col - 1) % 26));
    return s;
}

QString 单元格名(int row, int col) { return 列字母(col) + QString::number(row); }

// The A1-style name written into the buffer (room for 16); its length.
qsizetype 写单元格名(char* out, int row, int col)
{
    // The letters come out last first and are turned round below. Column 16384 gives D, F, X and
    // is written XFD; with row 1048576 the name takes 10 of the 16 bytes.
    char letters[4];
    int n = 0;
    for (; col > 0 && n < 4; col = (col - 1) / 26) letters[n++] = char('A' + (col - 1) % 26);
    for (int i = 0; i < n; ++i) out[i] = letters[n - 1 - i];
    return std::to_chars(out + n, out + 16, row).ptr - out;
}

QString 区域名(const 单元格区域& a)
{
    const QString first = 单元格名(a.首行, a.首列);
    return a.首行 == a.末行 && a.首列 == a.末列 ? first : first + u':' + 单元格名(a.末行, a.末列);
}

// "B7", "$AB$12", "xfd1048576": letters, then digits, each optionally after "$".
bool 解析单元格名(std::string_view ref, int& row, int& col)
{
    size_t i = 0;
    auto dollar = [&] {
        if (i < ref.size() && ref[i] == '$') ++i;
    };
    dollar();
    col = 0;
    const size_t letters = i;
    // A fourth letter is still taken, so that the test below can refuse a name that is too long;
    // the digits are read the same way, up to eight. These caps also keep col and row from
    // overflowing.
    for (; i < ref.size() && i - letters < 4; ++i) {
        const char ch = char(ref[i] & ~0x20);  // upper case
        if (ch < 'A' || ch > 'Z') break;
        col = col * 26 + (ch - 'A' + 1);
    }
    if (i == letters || i - letters > 3) return false;
    dollar();
    row = 0;
    const size_t digits = i;
    for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && i - digits < 8; ++i) row = row * 10 + (ref[i] - '0');
    if (i == digits || i - digits > 7 || i != ref.size()) return false;
    return row >= 1 && row <= 最大行 && col >= 1 && col <= 最大列;
}

bool 解析单元格名(const QString& ref, int& row, int& col)
{
    const QByteArray latin = ref.toLatin1();  // anything else becomes "?", which no name holds
    return 解析单元格名(std::string_view(latin.constData(), size_t(latin.size())), row, col);
}

bool 解析区域名(const QString& ref, 单元格区域& a)
{
    const QStringList parts = ref.split(u':');
    if (parts.size() > 2 || !解析单元格名(parts[0], a.首行, a.首列)) return false;
    if (parts.size() == 1) {
        a.末行 = a.首行;
        a.末列 = a.首列;
        return true;
    }
    // Corners are not swapped: an area that counts as 为空 is refused.
    return 解析单元格名(parts[1], a.末行, a.末列) && !a.为空();
}

bool 相交(const 单元格区域& a, const 单元格区域& b)
{
    // The ends are inclusive: B2:C3 and C3:D4 meet in C3.
    return a.首行 <= b.末行 && b.首行 <= a.末行 && a.首列 <= b.末列 && b.首列 <= a.末列;
}

bool 包含(const 单元格区域& outer, const 单元格区域& inner)
{
    return outer.首行 <= inner.首行 && inner.末行 <= outer.末行 && outer.首列 <= inner.首列 && inner.末列 <= outer.末列;
}

工作簿结果 检查位置(int row, int col)
{
    if (row < 1 || row > 最大行 || col < 1 || col > 最大列)
        return 失败(QStringLiteral("单元格位置（第 %1 行，第 %2 列）超出工作表范围").arg(row).arg(col));
    return 成功();
}

工作簿结果 检查区域(const 单元格区域& a)
{
    // The order of the corners comes first; after that, two corners on the sheet mean the whole
    // area is on it.
    if (a.为空())
        return 失败(QStringLiteral("单元格区域无效（第 %1 至 %2 行，第 %3 至 %4 列）").arg(a.首行).arg(a.末行).arg(a.首列).arg(a.末列));
    if (auto r = 检查位置(a.首行, a.首列); !r) return r;
    return 检查位置(a.末行, a.末列);
}

工作簿结果 检查字号(double pt)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(pt >= 1 && pt <= 409)) return 失败(QStringLiteral("字号 %1 不在 1 至 409 磅之间").arg(pt));
    return 成功();
}

// The id after the largest in use; when that would pass the largest int, the smallest free one
// from the lowest.
int 新编号(const QList<qint64>& used, int lowest)
{
    // Ids come from files and may pass int, hence qint64. With 164 and 170 in use and lowest 164
    // the answer is 171; with none in use it is 164, as it is when the ids in use are all smaller.
    qint64 top = lowest - 1;
    for (qint64 v : used) top = std::max(top, v);
    if (top < std::numeric_limits<int>::max()) return int(top + 1);
    const QSet<qint64> taken(used.begin(), used.end());
    int id = lowest;
    while (taken.contains(id)) ++id;
    return id;
}

// The shortest digits that read back as the same double, with a decimal point whatever the locale.
QString 数字文本(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// A text that reads as a number: sign, digits (optionally grouped by commas in threes), fraction,
// exponent, with a digit before the exponent; blanks around it are ignored.
std::optional<double> 读作数字(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    qsizetype i = 0;
    auto digit = [&](qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; };
    auto digits = [&] {
        const qsizetype from = i;
        while (digit(i)) ++i;
        return i - from;
    };
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    qsizetype whole = digits();
    bool grouped = false;
    if (i < t.size() && t[i] == u',') {
        // The first group has one to three digits, so "1234,567" stays text.
        if (whole < 1 || whole > 3) return std::nullopt;
        while (i < t.size() && t[i] == u',') {
            ++i;
            if (digits() != 3) return std::nullopt;
        }
        grouped = true;
    }
    qsizetype fraction = 0;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        fraction = digits();
    }
    if (whole == 0 && fraction == 0) return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    bool ok = false;
    const double v = grouped ? t.toString().remove(u',').toDouble(&ok) : t.toDouble(&ok);
    // A number too large for a double, such as "1e999", stays text.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Characters XML cannot carry, and text that looks like such an escape, are written as _xHHHH_.
bool 需转义单元格文本(QStringView text)
{
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // Only a quick filter: a tab, a plain underscore or a whole surrogate pair also answers
        // true, and 转义单元格文本 then leaves it as it is.
        if (u < 0x20 || u == u'_' || (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE) return true;  // a closer look decides
    }
    return false;
}

QString 转义单元格文本(const QString& text)
{
    static const QRegularExpression escapeLike(QStringLiteral("^_x[0-9A-Fa-f]{4}_$"));
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const char16_t u = ch.unicode();
        // A proper surrogate pair passes through whole; a lone half has no place in XML and is
        // escaped by the next branch.
        const bool pair = ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) {
            out += ch;
            out += text[++i];
        } else if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF || ch.isSurrogate()) {
            // Four upper-case hex digits, padded with zeros: U+000B becomes _x000B_.
            out += QStringLiteral("_x%1_").arg(QString::number(u, 16).toUpper().rightJustified(4, u'0'));
        } else if (u == u'_' && escapeLike.match(text.mid(i, 7)).hasMatch()) {
            // A reader would decode text that looks like an escape, so its first underscore is
            // escaped: "_x0041_" becomes "_x005F_x0041_" and reads back as it was typed.
            out += QStringLiteral("_x005F_");
        } else {
            out += ch;
        }
    }
    return out;
}

// The text content of an element: its own text and that of its descendants, without phonetic runs.
QString 元素文本(const Xml节点& n)
{
    QString s;
    // A stack of its own instead of recursion, so deep nesting does not use up the call stack.
    // Children are pushed last to first, which makes them come off in document order.
    std::vector<const Xml节点*> todo{&n};
    while (!todo.empty()) {
        const Xml节点* x = todo.back();
        todo.pop_back();
        if (x->类 == Xml节点::字符) s += x->文本;
        else if (x->类 == Xml节点::元素 && (x == &n || x->本地名() != u"rPh"))
            for (auto c = x->子节点.crbegin(); c != x->子节点.crend(); ++c) todo.push_back(&*c);
    }
    return s;
}

// Compares elements by name, attributes (in any order) and child elements, ignoring layout
// whitespace, so that a style written before is found again.
bool 相同(const Xml节点& first, const Xml节点& second)
{
    auto attrs = [](const Xml节点& n) {
        // Sorted copies make the order of attributes irrelevant and leave the nodes as they are.
        auto list = n.属性;
        std::sort(list.begin(), list.end());
        return list;
    };
    auto kids = [](const Xml节点& n) {
        QList<const Xml节点*> list;
        for (const Xml节点& c : n.子节点)
            if (c.类 == Xml节点::元素 || (c.类 == Xml节点::字符 && !c.文本.trimmed().isEmpty())) list.append(&c);
        return list;
    };
    // Pairs still to be compared. Lists of unequal length end the comparison before pairs are
    // made, so one index can walk both; children are compared in their order.
    std::vector<std::pair<const Xml节点*, const Xml节点*>> todo{{&first, &second}};
    while (!todo.empty()) {
        const auto [a, b] = todo.back();
        todo.pop_back();
        if (a->类 != b->类 || a->名称 != b->名称) return false;
        if (a->类 != Xml节点::元素) {
            if (a->文本 != b->文本) return false;
            continue;
        }
        if (attrs(*a) != attrs(*b)) return false;
        const auto ka = kids(*a), kb = kids(*b);
        if (ka.size() != kb.size()) return false;
        for (qsizetype i = 0; i < ka.size(); ++i) todo.emplace_back(ka[i], kb[i]);
    }
    return true;
}

// Inserts the child before the first sibling that the order puts after it.
Xml节点& 按序插入(Xml节点& parent, Xml节点 child, const QStringList& order)
{
    // A name the order does not list gives -1 and goes before the first listed element; unlisted
    // siblings are passed over. The reference returned holds only until the parent's children
    // change again.
    const qsizetype want = order.indexOf(child.本地名());
    qsizetype pos = parent.子节点.size();
    for (qsizetype i = 0; i < parent.子节点.size(); ++i) {
        const Xml节点& c = parent.子节点[i];
        if (c.类 == Xml节点::元素 && order.indexOf(c.本地名()) > want) {
            pos = i;
            break;
        }
    }
    parent.子节点.insert(pos, std::move(child));
    return parent.子节点[pos];
}

QString 目录(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

QString 拼路径(const QString& dir, const QString& name) { return dir.isEmpty() ? name : dir + u'/' + name; }

QString 关系部件名(const QString& part)
{
    // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels".
    return 拼路径(目录(part), QStringLiteral("_rels/") + part.mid(part.lastIndexOf(u'/') + 1) + QStringLiteral(".rels"));
}

// The part a relationship of a part in this folder points at; empty when it leaves the package.
QString 解析目标(const QString& sourceDir, const QString& target)
{
    // A target is a URI, so percent escapes are decoded before the path is joined. From "xl",
    // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml"; a leading slash starts at the
    // package root, so "/xl/styles.xml" gives "xl/styles.xml".
    const QString t = QUrl::fromPercentEncoding(target.toUtf8());
    QString p = QDir::cleanPath(t.startsWith(u'/') ? t.mid(1) : 拼路径(sourceDir, t));
    // cleanPath has folded what it can: from "xl", "../../a" is left as "../a", which lies above
    // the root.
    if (p.isEmpty() || p == u".." || p.startsWith(QStringLiteral("../")) || p.startsWith(u'/')) return {};
    return p;
}

struct 关系 {
    QString 编号, 类型, 目标;
    bool 外部 = false;
};

QList<关系> 读关系(const Xml节点& rels)
{
    QList<关系> list;
    for (const Xml节点& c : rels.子节点)
        if (c.类 == Xml节点::元素 && c.本地名() == u"Relationship")
            list.append({c.属性值("Id"), c.属性值("Type"), c.属性值("Target"), c.属性值("TargetMode") == u"External"});
    return list;
}

QString 新关系编号(const Xml节点& rels)
{
    QSet<QString> ids;
    for (const 关系& r : 读关系(rels)) ids.insert(r.编号);
    // The smallest free number is taken: with rId1 and rId3 in use the answer is rId2.
    int k = 1;
    while (ids.contains(QStringLiteral("rId%1").arg(k))) ++k;
    return QStringLiteral("rId%1").arg(k);
}

// The name of the relationship id attribute ("r:id") in scope at the innermost of these elements
// (innermost first); empty when none of them declares the relationships namespace.
QString 关系编号属性名(std::initializer_list<const Xml节点*> scopes)
{
    // The prefix is the file's own choice: xmlns:r gives "r:id", xmlns:rel gives "rel:id". A
    // default xmlns does not help, because an attribute without prefix belongs to no namespace.
    for (const Xml节点* n : scopes)
        for (const auto& a : n->属性)
            if (a.first.startsWith(QStringLiteral("xmlns:")) && a.second == 关系命名空间) return a.first.mid(6) + QStringLiteral(":id");
    return {};
}

// 新建 selects the first sheet's tab by replacing the text workbookViewId="0" in here, so that
// spelling must stay. 添加工作表 uses the template as it stands, with the tab not selected.
const char* const 新工作表模板 =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<dimension ref="A1"/><sheetViews><sheetView workbookViewId="0"/></sheetViews>)"
    R"(<sheetFormatPr defaultRowHeight="13.5"/><sheetData/>)"
    R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)";

// Serves a new workbook, and 保存 when the package has no stylesheet. The positions matter: the xf
// entries refer to font, fill and border 0, and the format reserves fills 0 and 1.
const char* const 新样式模板 =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font><sz val="11"/><name val="宋体"/><family val="3"/><charset val="134"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";

// The part names here, the targets in the relationship texts below and the entry names in 新建 must
// agree.
const char* const 新内容类型 =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";

const char* const 新包关系 =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

const char* const 新工作簿 =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<bookViews><workbookView/></bookViews><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";

const char* const 新工作簿关系 =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// A plain value: formats with equal fields are one format. A field added here must also be written
// by 样式登记::xf, or it is lost on saving.
struct 格式 {
    QString 数字格式;  // empty: general
    double 字号 = 0;   // 0: the workbook's standard font
    水平对齐 水平 = 水平对齐::常规;
    垂直对齐 垂直 = 垂直对齐::靠下;
    bool 边框 = false;
    bool operator==(const 格式&) const = default;
    bool 是文本() const { return 数字格式 == 文本格式; }
};

size_t qHash(const 格式& f, size_t seed = 0) { return qHashMulti(seed, f.数字格式, f.字号, int(f.水平), int(f.垂直), f.边框); }

// The cell formats of a workbook, each kept once and known by its number; 0 is no format.
class 格式表 {
public:
    // Enters the plain format first, so that it gets number 0, where 单元格::式 starts and which
    // 样式登记::xf turns into style 0.
    格式表() { 号(格式{}); }
    quint32 号(const 格式& f)
    {
        if (const auto it = 索引_.constFind(f); it != 索引_.constEnd()) return *it;
        // Numbers are positions, and entries are not removed, so a number held by a cell or a row
        // stays good. The push may move the table, though, and a reference from operator[] does
        // not survive that.
        表_.push_back(f);
        return 索引_[f] = quint32(表_.size() - 1);
    }
    const 格式& operator[](quint32 n) const { return 表_[n]; }
    size_t 个数() const { return 表_.size(); }

    // The number of the format changed as given, remembered for each format it is asked for.
    template <typename F>
    class 改法 {
    public:
        改法(格式表& t, F change) : t_(t), change_(std::move(change)) {}
        quint32 operator()(quint32 from)
        {
            // The table may have grown since the last question, also by this object's own answers;
            // -1 stands for a format not asked for yet.
            if (from >= 已知_.size()) 已知_.resize(t_.个数(), -1);
            if (已知_[from] < 0) {
                // A copy, because 号 may move the table that t_[from] lies in.
                格式 f = t_[from];
                change_(f);
                已知_[from] = t_.号(f);
            }
            return quint32(已知_[from]);
        }

    private:
        格式表& t_;
        F change_;
        std::vector<qint64> 已知_;
    };

private:
    std::vector<格式> 表_;
    QHash<格式, quint32> 索引_;
};

// Kept small, as a sheet may hold two million of them: the number and the place of kept XML share
// one storage. Read 数 only when 类 is 数字, and 原样起 only when it is 原样.
struct 单元格 {
    enum 值类 : quint8 { 空, 文本, 数字, 原样 };
    int 列 = 0;
    quint32 式 = 0;  // number in the workbook's format table
    值类 类 = 空;
    bool 有公式 = false;  // 原样: it holds a formula
    quint32 原样长 = 0;
    union {
        double 数 = 0;     // 数字
        quint32 原样起;  // 原样: where its XML lies in the sheet's kept XML (未取: not read yet)
    };
    QString 文;
};

// Memory for a worksheet's rows and cells: runs of a MiB and more are mapped apart, in pages
// the system may make large, so that filling them costs fewer faults.
class 大页内存 : public std::pmr::memory_resource {
    static constexpr size_t 大块 = size_t(1) << 20;
    void* do_allocate(size_t bytes, size_t align) override
    {
#ifdef __linux__
        // do_deallocate makes the same test on the same size and alignment, so a block goes back
        // the way it came; the two tests must change together. A mapping starts on a page
        // boundary, which covers alignments up to 4096.
        if (bytes >= 大块 && align <= 4096) {
            void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            // Only advice: the result is not looked at, and the memory works without large pages.
            madvise(p, bytes, MADV_HUGEPAGE);
            return p;
        }
#endif
        return std::pmr::new_delete_resource()->allocate(bytes, align);
    }
    void do_deallocate(void* p, size_t bytes, size_t align) override
    {
#ifdef __linux__
        if (bytes >= 大块 && align <= 4096) {
            munmap(p, bytes);
            return;
        }
#endif
        std::pmr::new_delete_resource()->deallocate(p, bytes, align);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

using 单元格组 = std::pmr::vector<单元格>;

struct 行 {
    // The cells come from the sheet's pool, so a row must not outlive it.
    explicit 行(std::pmr::memory_resource* m) : 格(m) {}
    属性表 属性;  // as read, without r and spans
    // Set once the row is formatted in code; cells made later in the row start from it. Until then
    // the file's own row style stays in 属性.
    std::optional<quint32> 行式;
    单元格组 格;  // by column
};

// The rows of a worksheet by number. Rows and their cells are taken from the worksheet's own
// pool: many small blocks, asked for row after row.
using 行映射 = std::pmr::map<int, 行>;

struct 列段 {
    // Both ends inclusive, columns counted from 1.
    int 起 = 0, 止 = 0;
    属性表 属性;  // as read, without min and max
};

// Appends the cell formats that saved cells use to a stylesheet, reusing what it already holds.
class 样式登记 {
public:
    // Changes the caller's tree in place and keeps a reference to it. New elements take the root's
    // prefix and so land in its namespace.
    explicit 样式登记(Xml节点& root) : 根_(root), p_(root.前缀()) {}
    bool 已改 = false;

    // Ask once for each format: the stylesheet is searched every time.
    int xf(const 格式& f)
    {
        if (f == 格式{}) return 0;
        const Xml节点* styleXfs = 根_.子元素(QStringLiteral("cellStyleXfs"));
        const bool hasStyleXf = styleXfs && styleXfs->元素个数(QStringLiteral("xf")) > 0;
        // Each section is asked for the index of a fitting entry. That may insert sections and
        // move the root's children, so styleXfs must not be used from here on.
        Xml节点 x = 元素(QStringLiteral("xf"), {{"numFmtId", QString::number(数字格式号(f.数字格式))},
                                                {"fontId", QString::number(字体号(f.字号))},
                                                {"fillId", "0"},
                                                {"borderId", QString::number(f.边框 ? 细边框号() : 0)}});
        // xfId 0 is written only where cellStyleXfs has an entry 0 to point at.
        if (hasStyleXf) x.设属性("xfId", "0");
        if (!f.数字格式.isEmpty()) x.设属性("applyNumberFormat", "1");
        if (f.字号 > 0) x.设属性("applyFont", "1");
        if (f.边框) x.设属性("applyBorder", "1");
        if (f.水平 != 水平对齐::常规 || f.垂直 != 垂直对齐::靠下) {
            x.设属性("applyAlignment", "1");
            Xml节点 al = 元素(QStringLiteral("alignment"));
            // Whatever is neither 常规 nor 居中 is written as right.
            if (f.水平 != 水平对齐::常规) al.设属性("horizontal", f.水平 == 水平对齐::居中 ? "center" : "right");
            if (f.垂直 == 垂直对齐::居中) al.设属性("vertical", "center");
            x.子节点.append(al);
        }
        // Taken last: creating a section moves the others.
        return 查找或追加(区段(QStringLiteral("cellXfs")), x);
    }

private:
    Xml节点 元素(const QString& local, 属性表 attrs = {}) const { return Xml节点::新元素(p_ + local, std::move(attrs)); }

    // The section of the stylesheet, created with the entries index 0 must have when missing.
    Xml节点& 区段(const QString& local)
    {
        // The reference lies among the root's children and is good only until another section is
        // created.
        if (Xml节点* s = 根_.子元素(local)) return *s;
        已改 = true;
        // count starts at 0 and 种子 raises it. A new numFmts gets no first entry, because its
        // entries are known by id and not by position.
        Xml节点& s = 按序插入(根_, 元素(local, {{"count", "0"}}), 样式元素顺序);
        auto seed = [&](const char* xml) { 种子(s, xml); };
        if (local == u"fonts") seed(R"(<font><sz val="11"/><name val="宋体"/></font>)");
        if (local == u"fills") {
            seed(R"(<fill><patternFill patternType="none"/></fill>)");
            seed(R"(<fill><patternFill patternType="gray125"/></fill>)");
        }
        if (local == u"borders") seed(R"(<border><left/><right/><top/><bottom/><diagonal/></border>)");
        if (local == u"cellXfs") seed(R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)");
        return s;
    }

    // Appends an entry written without prefix, in the stylesheet's prefix.
    void 种子(Xml节点& section, const char* xml)
    {
        QString e;
        // Not tested for failure, since only constant texts of this class are passed in. The
        // prefix goes to the entry and its direct children, so a seed nested deeper would keep
        // bare names there.
        Xml节点 n = *解析Xml(QByteArray(xml), &e);
        n.名称 = p_ + n.名称;
        for (Xml节点& c : n.子节点) c.名称 = p_ + c.名称;
        section.子节点.append(n);
        section.设属性("count", QString::number(section.元素个数(n.本地名())));
        已改 = true;
    }

    int 查找或追加(Xml节点& section, const Xml节点& item)
    {
        // Only elements count, since a style index is a position among elements; text in between
        // does not shift it. An equal entry is used again, so formats the file already holds add
        // nothing.
        int index = 0;
        for (const Xml节点& c : section.子节点) {
            if (c.类 != Xml节点::元素) continue;
            if (相同(c, item)) return index;
            ++index;
        }
        section.子节点.append(item);
        section.设属性("count", QString::number(index + 1));
        已改 = true;
        return index;
    }

    int 数字格式号(const QString& code)
    {
        // General and text are built into the format as 0 and 49 and need no entry of their own.
        // Other codes are matched by their text, and the file's id is reused.
        if (code.isEmpty() || code == 常规格式) return 0;
        if (code == 文本格式) return 49;
        QList<qint64> used;
        if (Xml节点* fmts = 根_.子元素(QStringLiteral("numFmts"))) {
            for (Xml节点* f : fmts->子元素列表(QStringLiteral("numFmt"))) {
                const qint64 id = f->属性值("numFmtId").toLongLong();
                if (f->属性值("formatCode") == code) return int(id);
                used.append(id);
            }
        }
        const int id = 新编号(used, 164);  // the numbers below are built in
        Xml节点& fmts = 区段(QStringLiteral("numFmts"));
        fmts.子节点.append(元素(QStringLiteral("numFmt"), {{"numFmtId", QString::number(id)}, {"formatCode", code}}));
        fmts.设属性("count", QString::number(fmts.元素个数(QStringLiteral("numFmt"))));
        已改 = true;
        return id;
    }

    // The standard font (font 0) in another size.
    int 字体号(double size)
    {
        if (size <= 0) return 0;
        Xml节点& fonts = 区段(QStringLiteral("fonts"));
        if (!fonts.子元素(QStringLiteral("font"))) 种子(fonts, R"(<font><sz val="11"/><name val="宋体"/></font>)");
        // Copied, so that the face and other traits of font 0 carry over while the entry itself,
        // which other cells use, keeps its size.
        Xml节点 font = *fonts.子元素(QStringLiteral("font"));
        if (Xml节点* sz = font.子元素(QStringLiteral("sz"))) sz->设属性("val", 数字文本(size));
        else font.子节点.prepend(元素(QStringLiteral("sz"), {{"val", 数字文本(size)}}));
        return 查找或追加(fonts, font);
    }

    int 细边框号()
    {
        // The sides come in the order the format gives them. 相同 compares children in order, so
        // another order here would miss borders written before.
        Xml节点 border = 元素(QStringLiteral("border"));
        for (const char* side : {"left", "right", "top", "bottom"}) {
            Xml节点 s = 元素(QString::fromLatin1(side), {{"style", "thin"}});
            s.子节点.append(元素(QStringLiteral("color"), {{"indexed", "64"}}));
            border.子节点.append(s);
        }
        border.子节点.append(元素(QStringLiteral("diagonal")));
        return 查找或追加(区段(QStringLiteral("borders")), border);
    }

    Xml节点& 根_;
    QString p_;
};
}  // namespace

// ---------------------------------------------------------------------------------------------

struct 工作簿::数据 {
    // The list 表 runs parallel to the <sheet> elements of 工作簿xml, worksheets or not: entry n
    // belongs to element n, and 表元素 relies on it. The member 表 stays null until 载入工作表 has read the
    // sheet.
    struct 表项 {
        QString 名称;
        QString 部件;  // the part's entry name; empty for a sheet whose part is missing
        bool 是工作表 = false;
        std::unique_ptr<工作表> 表;
    };

    // The parts of an opened package come from its archive, unpacked only when read; saving
    // copies those it does not replace as the archive stores them.
    QList<压缩条目> 部件;
    QHash<QString, int> 部件索引;  // by case-folded name; directories left out
    QString 工作簿部件, 工作簿关系部件, 样式部件;
    Xml节点 内容类型, 工作簿xml, 工作簿关系;
    bool 工作簿已改 = false, 关系已改 = false, 内容类型已改 = false;
    std::vector<表项> 表;
    // No value means not read yet; an empty list means that nothing was found or could be read.
    std::optional<QStringList> 共享字符串;
    格式表 格式;

    // Part names compare without letter case; of two that match, the first counts.
    int 部件序号(const QString& name) const { return 部件索引.value(name.toCaseFolded(), -1); }

    // The content of part i, unpacked whole within the limits of what is read.
    std::optional<QByteArray> 部件内容(int i, QString* 错误, bool* 超限 = nullptr) const
    {
        const 压缩条目& p = 部件[i];
        // A part from an archive has 来源 and its number there; one made in memory carries its bytes
        // in 数据.
        return p.来源 ? p.来源->读取(p.来源序号, 错误, 超限) : std::optional<QByteArray>(p.数据);
    }

    // The content of part i piece by piece, each of at most the size asked for; an empty piece
    // at the end, nullopt with the reason when it cannot be read.
    std::optional<段源> 部件分段(int i, QString* 错误, bool* 超限 = nullptr) const
    {
        const 压缩条目& p = 部件[i];
        if (!p.来源) return 字节段源(p.数据);
        std::shared_ptr<压缩包::读者> r = p.来源->逐段读取(p.来源序号, 错误, 超限);
        if (!r) return std::nullopt;
        // The source keeps the reader alive. Copies of the source share that reader, so they read
        // on from one common place.
        return 段源([r](qsizetype most, QString* e) -> std::optional<QByteArray> {
            QByteArray piece;
            if (!r->读(piece, most, e)) return std::nullopt;
            return piece;
        });
    }

    void 加部件(压缩条目 e)
    {
        // Appending leaves the numbers of earlier parts unchanged, and worksheets hold such
        // numbers in 部件号.
        部件.append(std::move(e));
        索引(部件.size() - 1);
    }

    void 索引部件()
    {
        部件索引.clear();
        for (qsizetype i = 0; i < 部件.size(); ++i) 索引(i);
    }

    void 索引(qsizetype i)
    {
        const QString key = 部件[i].名称.toCaseFolded();
        if (!部件[i].是目录 && !部件索引.contains(key)) 部件索引.insert(key, int(i));
    }

    // The <sheet> element of the n-th sheet.
    Xml节点* 表元素(size_t n)
    {
        Xml节点* sheets = 工作簿xml.子元素(QStringLiteral("sheets"));
        const auto list = sheets ? sheets->子元素列表(QStringLiteral("sheet")) : QList<Xml节点*>{};
        return n < size_t(list.size()) ? list[qsizetype(n)] : nullptr;
    }

    // The strings of the shared string table, read once when first asked for. A table that
    // cannot be read, or holds more strings than a sheet holds cells, gives none.
    const QStringList& 共享字符串表()
    {
        if (共享字符串) return *共享字符串;
        // Given a value before the reading, so that a table that fails is not tried again for the
        // next cell.
        共享字符串.emplace();
        for (const 关系& r : 读关系(工作簿关系)) {
            if (r.类型 != 类型共享字符串 || r.外部) continue;
            const int i = 部件序号(解析目标(目录(工作簿部件), r.目标));
            QString e;
            const auto bytes = i < 0 ? std::nullopt : 部件内容(i, &e);
            const auto utf8 = bytes ? Xml转UTF8(*bytes, &e) : std::nullopt;
            if (!utf8) continue;
            QStringList strings;
            QString text;
            int phonetic = 0;  // depth of the phonetic run being skipped, 0 outside one
            bool ok = true;
            Xml扫描器 x(*utf8);
            // A string is the text inside an <si> of the table, its phonetic runs left out.
            for (Xml扫描器::记号 t; ok && (t = x.下一个()) != Xml扫描器::完;) {
                // The depth includes an element just begun but not one just ended: <si> begins at
                // 2 and ends at 1. A phonetic run that begins at 3 is over when an end brings the
                // depth to 2.
                const int depth = x.深度();
                if (t == Xml扫描器::错) {
                    ok = false;
                } else if (t == Xml扫描器::开始) {
                    if (depth == 2 && x.本地名() == "si") text.clear();
                    else if (depth > 2 && !phonetic && x.本地名() == "rPh") phonetic = depth;
                } else if (t == Xml扫描器::结束) {
                    if (depth < phonetic) phonetic = 0;
                    if (depth == 1 && x.本地名() == "si") {
                        strings.append(text);
                        // One string too many ends the loop with ok false, and the strings read so
                        // far are not used.
                        ok = strings.size() <= 单元格上限;
                    }
                } else if (t == Xml扫描器::文字 && depth >= 2 && !phonetic) {
                    text += x.文字值();
                }
            }
            if (ok) *共享字符串 += strings;
        }
        return *共享字符串;
    }
};

struct 工作表::内容 {
    工作簿::数据* 簿 = nullptr;
    QString 名称;
    Xml节点 根;  // the worksheet without dimension, cols, sheetData and mergeCells
    // The order of these members matters: the rows take from the pool, the pool from the buffer
    // and the buffer from the mapped pages, so they must be built in this order and destroyed in
    // reverse.
    大页内存 页;
    std::pmr::monotonic_buffer_resource 块{size_t(1) << 20, &页};
    std::pmr::unsynchronized_pool_resource 池{&块};
    行映射 行表{&池};
    QList<列段> 列;
    QList<单元格区域> 合并;
    int 部件号 = -1;         // of the workbook's part the sheet was read from
    QByteArray 原样;         // the XML of the cells kept from the file, once read
    qsizetype 原样格数 = 0;  // while there are none, nothing was kept
    qsizetype 未取格数 = 0;  // kept cells whose XML is not read yet
    // While true, 保存 copies the rows' bytes from the part instead of building them. Code that
    // changes rows or cells must clear it, as 取行 and 清除 do.
    bool 行未改 = false;     // the rows are as the part wrote them
    bool 已修改 = false;
    bool 清除了公式 = false;
    // end() until a row has been asked for. Adding rows does not disturb it, because a map does
    // not move its nodes.
    行映射::iterator 上次行_ = 行表.end();
    size_t 上次格数_ = 0;  // cells of the row asked for before the last one
    // The last number format set and what it made of the cell's format.
    struct {
        quint32 从 = 0, 到 = 0;
        QString 格式;
        bool 有 = false;
    } 上次数字格式_;

    格式表& 格式() const { return 簿->格式; }

    // Where the cell of column c is or would go in a row's cells.
    template <typename Cells>
    static auto 列位置(Cells& cells, int c)
    {
        // A row's cells lie in ascending column order, no column twice. This search depends on it,
        // and so does 已用区域, which looks only at the first and last cell.
        return std::lower_bound(cells.begin(), cells.end(), c, [](const 单元格& x, int col) { return x.列 < col; });
    }

    const 单元格* 找格(int r, int c) const
    {
        // Tries the row at hand first. Unlike 取行 this creates nothing and leaves 行未改 alone, so a
        // mere look does not cost the copying of rows.
        const auto row = 上次行_ != 行表.end() && 上次行_->first == r ? 行映射::const_iterator(上次行_) : 行表.find(r);
        if (row == 行表.end()) return nullptr;
        const auto it = 列位置(row->second.格, c);
        return it != row->second.格.end() && it->列 == c ? &*it : nullptr;
    }

    // The row, created when it is new. Rows are never taken out, so the last one asked for is
    // kept at hand: cells are mostly asked for row by row.
    行& 取行(int r)
    {
        // A row asked for here is about to change. 载入 comes through here as well and therefore
        // sets the flag only afterwards.
        行未改 = false;
        if (上次行_ == 行表.end() || 上次行_->first != r) {
            if (上次行_ != 行表.end()) 上次格数_ = 上次行_->second.格.size();
            上次行_ = 行表.try_emplace(r, &池).first;
        }
        return 上次行_->second;
    }

    // The cell, created with its row's format when it is new.
    单元格& 建格(int r, int c)
    {
        行& row = 取行(r);
        auto& cells = row.格;
        if (cells.capacity() == 0) cells.reserve(上次格数_);  // rows mostly hold as many cells as the one before
        // A cell to the right of the last one is appended without a search. The reference returned
        // holds until the row gains or loses a cell.
        auto it = cells.empty() || cells.back().列 < c ? cells.end() : 列位置(cells, c);
        if (it != cells.end() && it->列 == c) return *it;
        单元格 cell;
        cell.列 = c;
        cell.式 = row.行式.value_or(0);
        return *cells.insert(it, std::move(cell));
    }

    // Cells c1 to c2 of the row, those missing created; the first of them.
    单元格组::iterator 补格(行& row, int c1, int c2)
    {
        auto& cells = row.格;
        auto first = 列位置(cells, c1), last = 列位置(cells, c2 + 1);
        // Columns are unique, so as many cells as columns means that none is missing.
        if (last - first == c2 - c1 + 1) return first;
        // Built in one pass, as single insertions would each move the rest of the row. A row with
        // columns 2 and 5, asked for 1 to 3, becomes 1, 2, 3, 5, with room reserved for 2 + (3 -
        // 1) = 4 cells.
        单元格组 all(cells.get_allocator());
        all.reserve(cells.size() + size_t(c2 - c1 + 1 - (last - first)));
        std::move(cells.begin(), first, std::back_inserter(all));
        for (int c = c1; c <= c2; ++c) {
            if (first != last && first->列 == c) {
                all.push_back(std::move(*first++));
                continue;
            }
            单元格 cell;
            cell.列 = c;
            cell.式 = row.行式.value_or(0);
            all.push_back(std::move(cell));
        }
        std::move(last, cells.end(), std::back_inserter(all));
        cells = std::move(all);
        // The cells were replaced, so first and last no longer apply and the place is looked up
        // again.
        return 列位置(cells, c1);
    }

    工作簿结果 检查可改(const 单元格* cell, int r, int c) const
    {
        // A kept cell has its value and style inside its XML, where 式 and the other fields do not
        // reach.
        if (cell && cell->类 == 单元格::原样)
            return 失败(QStringLiteral("单元格 %1 保留着文件中原有的内容，须先清除").arg(单元格名(r, c)));
        return 成功();
    }

    工作簿结果 检查区域可改(const 单元格区域& a) const
    {
        if (auto r = 检查区域(a); !r) return r;
        // Counted in 64 bits: a whole sheet has 1048576 * 16384 = 17179869184 cells, more than an
        // int holds.
        if (qint64(a.末行 - a.首行 + 1) * (a.末列 - a.首列 + 1) > 区域格数上限)
            return 失败(QStringLiteral("单元格区域 %1 过大").arg(区域名(a)));
        if (原样格数 == 0) return 成功();
        for (auto row = 行表.lower_bound(a.首行); row != 行表.end() && row->first <= a.末行; ++row)
            for (const 单元格& cell : row->second.格)
                if (cell.列 >= a.首列 && cell.列 <= a.末列)
                    if (auto r = 检查可改(&cell, row->first, cell.列); !r) return r;
        return 成功();
    }

    template <typename F>
    工作簿结果 改区域(const 单元格区域& a, F change)
    {
        // The whole area is checked before the first cell is touched, so a refusal leaves the
        // sheet as it was.
        if (auto r = 检查区域可改(a); !r) return r;
        格式表::改法 to(格式(), change);
        for (int r = a.首行; r <= a.末行; ++r) {
            行& row = 取行(r);
            // An empty position needs a cell of its own to carry a border or a font, so 补格 fills
            // the gaps first.
            for (auto cell = 补格(row, a.首列, a.末列); cell != row.格.end() && cell->列 <= a.末列; ++cell) cell->式 = to(cell->式);
        }
        已修改 = true;
        return 成功();
    }

    template <typename F>
    工作簿结果 改行(int r, F change)
    {
        if (auto res = 检查位置(r, 1); !res) return res;
        if (auto res = 检查区域可改({r, 1, r, 最大列}); !res) return res;
        格式表::改法 to(格式(), change);
        行& row = 取行(r);
        // The row's format serves cells made later, which start from it; cells already there are
        // changed one by one and keep the rest of their own format.
        row.行式 = to(row.行式.value_or(0));
        for (单元格& cell : row.格) cell.式 = to(cell.式);
        已修改 = true;
        return 成功();
    }

    单元格区域 已用区域() const
    {
        单元格区域 used;
        bool any = false;
        auto take = [&](int r1, int c1, int r2, int c2) {
            used = any ? 单元格区域{std::min(used.首行, r1), std::min(used.首列, c1), std::max(used.末行, r2), std::max(used.末列, c2)}
                       : 单元格区域{r1, c1, r2, c2};
            any = true;
        };
        // Cells count even when they hold only a format; rows without cells do not count. With no
        // cells and no merges the area stays as constructed.
        for (const auto& [r, row] : 行表)
            if (!row.格.empty()) take(r, row.格.front().列, r, row.格.back().列);
        for (const 单元格区域& m : 合并) take(m.首行, m.首列, m.末行, m.末列);
        return used;
    }

    // The cell kept from the file, as the file wrote it (with its reference made plain).
    QByteArrayView 原样XML(const 单元格& cell) const { return QByteArrayView(原样).sliced(cell.原样起, cell.原样长); }

    工作簿结果 载入(段源 src);
    工作簿结果 取原样();

    // Selects the worksheet's tab in its first view, or takes the selection from every view.
    void 选中(bool on)
    {
        auto selected = [](const Xml节点* v) {
            const QString t = v->属性值(QStringLiteral("tabSelected"));
            return t == u"1" || t == u"true";
        };
        // Only 已修改 is set in here and not 行未改, so a sheet in which nothing but the tab selection
        // changed still has its rows copied from the part.
        Xml节点* views = 根.子元素(QStringLiteral("sheetViews"));
        if (!on) {
            for (Xml节点* v : views ? views->子元素列表(QStringLiteral("sheetView")) : QList<Xml节点*>{})
                if (selected(v)) {
                    v->删属性(QStringLiteral("tabSelected"));
                    已修改 = true;
                }
            return;
        }
        const QString p = 根.前缀();
        if (!views) views = &按序插入(根, Xml节点::新元素(p + QStringLiteral("sheetViews")), 工作表元素顺序);
        if (!views->子元素(QStringLiteral("sheetView")))
            views->子节点.append(Xml节点::新元素(p + QStringLiteral("sheetView"), {{"workbookViewId", "0"}}));
        Xml节点* v = views->子元素(QStringLiteral("sheetView"));
        if (!selected(v)) {
            v->设属性(QStringLiteral("tabSelected"), QStringLiteral("1"));
            已修改 = true;
        }
    }
};

namespace {
// Skips the element whose 开始 the scanner just gave.
bool 跳过元素(Xml扫描器& x)
{
    // The depth includes the element itself, so the end that brings it lower is the element's own
    // and not that of a child with the same name.
    const int depth = x.深度();
    for (Xml扫描器::记号 t; (t = x.下一个()) != Xml扫描器::错;)
        if (t == Xml扫描器::结束 && x.深度() < depth) return true;
    return false;
}

std::string_view 视图(QByteArrayView v) { return {v.data(), size_t(v.size())}; }

// An attribute's value as the text it stands for, in bytes: as written unless it holds references.
QByteArray 属性字节(const Xml扫描器::属性& a)
{
    return a.值.contains('&') ? Xml解码(a.值, true).toUtf8() : a.值.toByteArray();
}

// Bytes up to the last whole UTF-8 character.
qsizetype 整字符长度(QByteArrayView b)
{
    // Looks back at most three bytes for the start of the last character. When the bytes end in E4
    // BD, E4 announces three bytes and two are there, so both are left for the next piece.
    const qsizetype n = b.size();
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const uchar c = uchar(b[n - back]);
        if ((c & 0xC0) == 0x80) continue;
        const qsizetype len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return len > back ? n - back : n;
    }
    return n;
}

// Whether XML beginning with these bytes is UTF-8: no UTF-16 marks, no other encoding declared.
bool 是UTF8文档(const QByteArray& first)
{
    // A zero among the first two bytes is how UTF-16 without a mark begins, as "<" then takes up
    // two bytes.
    if (first.startsWith("\xFF\xFE") || first.startsWith("\xFE\xFF") || (first.size() >= 2 && (first[0] == 0 || first[1] == 0)))
        return false;
    if (!first.startsWith("<?xml")) return true;
    static const QRegularExpression declared(QStringLiteral(R"(encoding\s*=\s*["']([^"']*)["'])"));
    // Only the text before "?>" is searched, so the word encoding further on has no effect. XML
    // that declares no encoding is UTF-8.
    const auto m = declared.match(QString::fromLatin1(first.left(std::max<qsizetype>(first.indexOf("?>"), 0))));
    return !m.hasMatch() || m.captured(1).compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0 ||
           m.captured(1).compare(QStringLiteral("UTF8"), Qt::CaseInsensitive) == 0;
}

// A row of sheetData as the file wrote it.
struct 行记录 {
    struct 格记录 {
        int 列 = 0;
        bool 有公式 = false;
        QByteArray xml;  // with its reference made plain; only when asked for
    };
    int 行号 = 0;
    属性表 属性;  // without r and spans
    std::vector<格记录> 格;
};

// Reads a worksheet part a piece at a time: the rows of sheetData are handed over one by one as
// they come, and the rest of the part comes back whole with sheetData left empty. Of the part,
// no more than 压缩条目大小上限 is held at a time. 读 does it all; 读开头, then 读一段 until
// it says the rows are done, then 读结尾 do the same step by step.
class 工作表读取 {
public:
    using 行处理 = std::function<bool(行记录&, QString*)>;
    工作表读取(段源 src, bool wantXml) : src_(std::move(src)), 要XML_(wantXml) {}
    // The worksheet without its rows; nullopt with the bare reason (*超限 set at a limit).
    std::optional<QByteArray> 读(const 行处理& 每行, QString* 错误, bool* 超限);
    // The part was in another encoding: what is read is UTF-8 already.
    bool 已转换() const { return 已转换_; }

    bool 读开头(QString* 错误, bool* 超限);
    // The next rows as they come; the bytes they were read from go to *原文 when asked for.
    // False on failure; *完 once sheetData's end is reached.
    bool 读一段(const 行处理& 每行, QByteArray* 原文, bool* 完, QString* 错误, bool* 超限);
    std::optional<QByteArray> 读结尾(QString* 错误, bool* 超限);

private:
    bool 再读(QByteArray& into, qsizetype most, QString* 错误);
    bool 超出(const QString& what, QString* 错误, bool* 超限);
    bool 读行(Xml扫描器& x, const QByteArray& doc, 行记录& row, QString* 错误, bool* 确定);

    static constexpr qsizetype 分段 = qsizetype(1) << 20;
    static constexpr qsizetype 上限 = 压缩条目大小上限;
    段源 src_;
    bool 要XML_;
    bool 完_ = false, 已转换_ = false;
    QByteArray 开头_, 余_, 名_;  // up to sheetData's start tag; what is read past it; sheetData's name
    // True when there is nothing left to read: no sheetData, an empty one, or its end reached.
    bool 无行_ = true;
    int 上一行_ = 0;
    qsizetype 格数_ = 0;
};

bool 工作表读取::再读(QByteArray& into, qsizetype most, QString* 错误)
{
    const auto piece = src_(most, 错误);
    if (!piece) return false;
    // Only an empty piece marks the end of the part; a short one does not.
    if (piece->isEmpty()) 完_ = true;
    into += *piece;
    return true;
}

bool 工作表读取::超出(const QString& what, QString* 错误, bool* 超限)
{
    *错误 = QStringLiteral("%1解压后超过 %2 MiB").arg(what).arg(上限 >> 20);
    if (超限) *超限 = true;
    return false;
}

std::optional<QByteArray> 工作表读取::读(const 行处理& 每行, QString* 错误, bool* 超限)
{
    if (!读开头(错误, 超限)) return std::nullopt;
    for (bool done = false; !done;)
        if (!读一段(每行, nullptr, &done, 错误, 超限)) return std::nullopt;
    return 读结尾(错误, 超限);
}

bool 工作表读取::读开头(QString* 错误, bool* 超限)
{
    QByteArray buf;
    if (!再读(buf, 分段, 错误)) return false;
    // A part in another encoding is read to its end and converted in one go, so the steps after
    // this deal with UTF-8 alone.
    if (!是UTF8文档(buf)) {  // read whole and converted
        while (!完_ && buf.size() <= 上限)
            if (!再读(buf, 分段, 错误)) return false;
        if (buf.size() > 上限) return 超出(QStringLiteral("工作表"), 错误, 超限);
        const auto utf8 = Xml转UTF8(buf, 错误);
        if (!utf8) return false;
        buf = *utf8;
        已转换_ = true;
    }
    // Up to and including the start tag of sheetData.
    for (;;) {
        qsizetype headEnd = -1;
        // Scans from the start again in each round. An error may only be the cut at the end of the
        // buffer, so it is answered with more bytes; if the part ends without sheetData being
        // found, its text goes back whole and the caller's parse judges it.
        Xml扫描器 x(buf);
        for (Xml扫描器::记号 t; headEnd < 0 && (t = x.下一个()) != Xml扫描器::错 && t != Xml扫描器::完;)
            if (t == Xml扫描器::开始 && x.深度() == 2 && x.本地名() == "sheetData") {
                headEnd = x.止();
                名_ = x.名称().toByteArray();
                // <sheetData/> has no rows and no end tag, so 读一段 has nothing to do for it.
                无行_ = x.空元素();
            }
        if (headEnd >= 0) {
            开头_ = buf.left(headEnd);
            余_ = buf.mid(headEnd);
            return true;
        }
        if (完_) {  // no sheetData: the part is read as it is
            开头_ = buf;
            return true;
        }
        if (buf.size() > 上限) return 超出(QStringLiteral("工作表的开头"), 错误, 超限);
        // With full pieces the buffer doubles, 1, 2, 4, 8 MiB, which keeps the cost of scanning
        // again in proportion to its size. At most one byte past the limit is read, enough for the
        // test above to see it.
        if (!再读(buf, std::min(std::max(分段, buf.size()), 上限 + 1 - buf.size()), 错误)) return false;
    }
}

// The rows are read inside sheetData's own tags, from a row's start to the end of what is at
// hand; a row cut off there is read again with the next piece.
bool 工作表读取::读一段(const 行处理& 每行, QByteArray* 原文, bool* 完, QString* 错误, bool* 超限)
{
    *完 = 无行_;
    if (无行_) return true;
    // The bytes at hand are wrapped into a document of their own, so that the scanner can check
    // nesting; an end at depth 0 then means that sheetData is closed.
    const QByteArray open = '<' + 名_ + '>', close = "</" + 名_ + '>';
    // Before the end of the part a character cut in half is held back. At the end nothing more can
    // complete it, and it counts as an error.
    const qsizetype usable = 完_ ? 余_.size() : 整字符长度(余_);
    const QByteArray doc = open + 余_.first(usable) + close;
    QString why;
    bool failed = false, definite = false, ended = false;
    qsizetype done = 0;
    // Only checks the bytes; the converted text is not kept.
    if (!Xml转UTF8(doc, &why)) {
        failed = true;
    } else {
        Xml扫描器 x(doc);
        x.下一个();
        for (;;) {
            const Xml扫描器::记号 t = x.下一个();
            if (t == Xml扫描器::错) {
                why = x.错误;
                failed = true;
                definite = x.超限;
                break;
            }
            if (t == Xml扫描器::结束 && x.深度() == 0) {
                // The added end tag starts exactly at open.size() + usable, so one that starts
                // earlier is the part's own. done then points at that tag, which stays in 余_ for
                // 读结尾.
                ended = x.起() < open.size() + usable;  // sheetData's own end, not the one added
                done = ended ? x.起() - open.size() : usable;
                break;
            }
            if (t == Xml扫描器::开始 && x.本地名() == "row") {
                行记录 row;
                if (!读行(x, doc, row, &why, &definite)) {
                    failed = true;
                    break;
                }
                // The handler puts its own reason into *错误, so why is not used here.
                if (!每行(row, 错误)) return false;
            } else if (t == Xml扫描器::开始 && !跳过元素(x)) {
                why = x.错误;
                failed = true;
                definite = x.超限;
                break;
            }
            // Moves on only past something read whole, so a row cut off stays in 余_ and comes
            // again. Places in doc include the added start tag, which is taken off here.
            done = x.止() - open.size();
        }
    }
    if (原文) *原文 = 余_.first(done);
    余_ = 余_.mid(done);
    if (ended) {
        无行_ = *完 = true;
        return true;
    }
    // A failure counts only when more bytes could not mend it: a limit or a wrong value, or no
    // bytes left to come.
    if (failed && (definite || 完_)) {
        *错误 = why;
        if (超限 && definite) *超限 = true;
        return false;
    }
    if (完_) {
        *错误 = QStringLiteral("XML 在 %1 结束之前中断").arg(QString::fromUtf8(名_));
        return false;
    }
    // What is left over is no more than an unfinished piece such as a cut row, so this limits the
    // length of one row. The amount asked for grows with it as in 读开头.
    if (余_.size() > 上限) return 超出(QStringLiteral("工作表的一行"), 错误, 超限);
    return 再读(余_, std::min(std::max(分段, 余_.size()), 上限 + 1 - 余_.size()), 错误);
}

std::optional<QByteArray> 工作表读取::读结尾(QString* 错误, bool* 超限)
{
    // Once rows have been read, 余_ begins with sheetData's end tag, so the two joined are the
    // worksheet with its rows taken out.
    QByteArray outline = 开头_ + 余_;
    余_.clear();
    while (!完_ && outline.size() <= 上限)
        if (!再读(outline, 分段, 错误)) return std::nullopt;
    if (outline.size() > 上限) {
        超出(QStringLiteral("工作表中单元格以外的部分"), 错误, 超限);
        return std::nullopt;
    }
    return outline;
}

// At the start tag of a row: the row and its cells, each cell's reference made plain ("A1")
// where it was written otherwise or left out. False with the bare reason; *确定 when more of the
// part would not help.
bool 工作表读取::读行(Xml扫描器& x, const QByteArray& doc, 行记录& row, QString* 错误, bool* 确定)
{
    auto definite = [&](const QString& why) {
        *错误 = why;
        *确定 = true;
        return false;
    };
    auto scanner = [&] {
        *错误 = x.错误;
        *确定 = x.超限;
        return false;
    };
    // A row without r follows the one before it: after row 5 comes row 6. An r that is no number
    // turns into 0 and is refused below.
    int r = 上一行_ + 1;
    QString rText;
    for (const auto& a : x.属性表()) {
        if (a.名 == "r") r = (rText = Xml解码(a.值, true)).toInt();
        else if (a.名 != "spans") row.属性.append({UTF8文本(a.名), Xml解码(a.值, true)});
    }
    if (r < 1 || r > 最大行) return definite(QStringLiteral("行号 %1").arg(rText));
    row.行号 = r;
    // Counted apart and stored only when the row is complete, as is 上一行_: a row that is cut off is
    // read again from its start and must not count twice.
    qsizetype cells = 格数_;
    if (x.空元素()) {
        // Takes the end that the scanner also reports for an empty element.
        x.下一个();
    } else {
        int lastCol = 0;
        // Child elements are taken whole inside the loop, so the first end seen here is the row's
        // own.
        for (Xml扫描器::记号 t; (t = x.下一个()) != Xml扫描器::结束;) {
            if (t == Xml扫描器::错) return scanner();
            if (t != Xml扫描器::开始) continue;
            if (x.本地名() != "c") {
                if (!跳过元素(x)) return scanner();
                continue;
            }
            // A cell without r stands to the right of the one before it: after C4 comes D4.
            int cr = r, cc = lastCol + 1;
            const Xml扫描器::属性* ref = nullptr;
            for (const auto& a : x.属性表())
                if (a.名 == "r") ref = &a;
            QByteArray decoded;
            QByteArrayView refText = ref ? ref->值 : QByteArrayView();
            if (ref && ref->值.contains('&')) refText = decoded = 属性字节(*ref);
            // The start tag has been read whole, so a bad reference is final and more bytes would
            // not help.
            if (ref && !解析单元格名(视图(refText), cr, cc)) return definite(QStringLiteral("单元格 %1").arg(QString::fromUtf8(refText)));
            if (cc > 最大列) return definite(QStringLiteral("第 %1 行的单元格过多").arg(r));
            if (++cells > 单元格上限) return definite(QStringLiteral("单元格超过 %1 个").arg(单元格上限));
            lastCol = cc;

            // Kept as written when its reference is plain already; otherwise its start tag is
            // written again now, while its attributes are at hand.
            char plainName[16];
            // A reference such as "$B$7" or "b7" becomes "B7" here and makes the cell's start tag
            // be written again.
            const QByteArrayView plain(plainName, 写单元格名(plainName, cr, cc));
            const bool asWritten = ref && ref->值 == plain;
            const bool emptyCell = x.空元素();
            const qsizetype start = x.起(), tagEnd = x.止();
            Xml输出 tag;
            // The other attributes are copied as written, in their own quotes, so character
            // references in them need no decoding; r goes last.
            if (要XML_ && !asWritten) {
                tag.标记("<");
                tag.字节(x.名称());
                for (const auto& a : x.属性表()) {
                    if (a.名 == "r") continue;
                    tag.标记(" ");
                    tag.字节(a.名);
                    tag.标记(a.引号 == '"' ? "=\"" : "='");
                    tag.字节(a.值);
                    tag.标记(a.引号 == '"' ? "\"" : "'");
                }
                tag.标记(" r=\"");
                tag.字节(plain);
                tag.标记(emptyCell ? "\"/>" : "\">");
            }
            const int depth = x.深度();
            bool formula = false;
            Xml扫描器::记号 u;
            // Runs to the cell's own end. A formula met on the way is noted, because clearing such
            // a cell later affects the calculation chain.
            while ((u = x.下一个()) != Xml扫描器::结束 || x.深度() >= depth) {
                if (u == Xml扫描器::错) return scanner();
                formula |= u == Xml扫描器::开始 && x.本地名() == "f";
            }
            行记录::格记录 cell{cc, formula, {}};
            if (要XML_ && asWritten) {
                cell.xml = doc.mid(start, x.止() - start);
            } else if (要XML_) {
                if (!emptyCell) tag.字节(QByteArrayView(doc).sliced(tagEnd, x.止() - tagEnd));
                cell.xml = tag.取出();
            }
            row.格.push_back(std::move(cell));
        }
    }
    上一行_ = r;
    格数_ = cells;
    return true;
}
}  // namespace

工作簿结果 工作表::内容::载入(段源 src)
{
    const auto bad = [&](const QString& why) {
        return 失败(QStringLiteral("无法读取工作表“%1”（%2）").arg(名称, why));
    };
    // Cells are known by their place until their XML is asked for.
    auto keep = [&](行记录& rec, QString*) {
        // A row number that comes twice in the part adds to the same row.
        取行(rec.行号).属性 += rec.属性;
        for (const 行记录::格记录& g : rec.格) {
            单元格& cell = 建格(rec.行号, g.列);
            // A cell given twice counts once, and the later one wins. 取原样 goes through the part in
            // the same order and so settles on the same one.
            if (cell.类 != 单元格::原样) ++原样格数;
            if (cell.类 != 单元格::原样 || cell.原样起 != 未取) ++未取格数;
            cell = 单元格();
            cell.列 = g.列;
            cell.类 = 单元格::原样;
            cell.有公式 = g.有公式;
            cell.原样起 = 未取;
        }
        return true;
    };
    QString e;
    bool limit = false;
    // Without XML a large sheet takes little memory; 取原样 reads the part again when a value is
    // wanted or changed rows are to be saved.
    工作表读取 reader(std::move(src), false);
    const std::optional<QByteArray> outline = reader.读(keep, &e, &limit);
    if (!outline) return bad(e);
    // What the reader has converted already must not go through the conversion a second time.
    const std::optional<QByteArray> utf8 = reader.已转换() ? outline : Xml转UTF8(*outline, &e);
    if (!utf8) return bad(e);
    Xml扫描器 x(*utf8);
    Xml扫描器::记号 t;
    while ((t = x.下一个()) != Xml扫描器::开始)
        if (t == Xml扫描器::错 || t == Xml扫描器::完) return bad(x.错误);
    if (x.本地名() != "worksheet") return bad(QStringLiteral("不是工作表"));
    根 = Xml节点::新元素(UTF8文本(x.名称()));
    for (const auto& a : x.属性表()) 根.属性.append({UTF8文本(a.名), Xml解码(a.值, true)});
    const bool empty = x.空元素();
    if (empty) x.下一个();
    qsizetype nodes = 1;
    while (!empty && (t = x.下一个()) != Xml扫描器::结束) {
        if (t == Xml扫描器::错) return bad(x.错误);
        // The rows have been handed over already. The element is not kept either, since the writer
        // makes a new one in its proper place.
        if (t == Xml扫描器::开始 && x.本地名() == "sheetData") {
            if (!跳过元素(x)) return bad(x.错误);
        } else if (t == Xml扫描器::开始) {
            auto child = 读Xml元素(x, nodes, &e, &limit);
            if (!child) return bad(e);
            根.子节点.append(std::move(*child));
        } else if (++nodes > Xml节点上限) {
            return bad(QStringLiteral("XML 的节点超过 %1 个").arg(Xml节点上限));
        } else {
            根.子节点.append(x.节点());
        }
    }
    // Reads on to the end, so that an error after the root element is noticed too.
    while ((t = x.下一个()) != Xml扫描器::完)
        if (t == Xml扫描器::错) return bad(x.错误);

    if (const Xml节点* cols = 根.子元素(QStringLiteral("cols"))) {
        for (const Xml节点& cn : cols->子节点) {
            if (cn.类 != Xml节点::元素 || cn.本地名() != u"col") continue;
            列段 s{cn.属性值("min").toInt(), cn.属性值("max").toInt(), {}};
            // An attribute that is absent or no number reads as 0 and is refused here.
            if (s.起 < 1 || s.止 < s.起 || s.止 > 最大列) return bad(QStringLiteral("列宽"));
            for (const auto& a : cn.属性)
                if (a.first != u"min" && a.first != u"max") s.属性.append(a);
            列.append(s);
        }
        // 设置列宽 goes through the segments from left to right and needs them in this order.
        std::sort(列.begin(), 列.end(), [](const 列段& a, const 列段& b) { return a.起 < b.起; });
    }
    if (const Xml节点* merges = 根.子元素(QStringLiteral("mergeCells"))) {
        for (const Xml节点& mn : merges->子节点) {
            if (mn.类 != Xml节点::元素 || mn.本地名() != u"mergeCell") continue;
            单元格区域 a;
            if (!解析区域名(mn.属性值("ref"), a)) return bad(QStringLiteral("合并区域 %1").arg(mn.属性值("ref")));
            合并.append(a);
        }
    }
    // The writer makes these anew from the cells, 列 and 合并; left in the tree they would appear
    // twice.
    for (const char* local : {"dimension", "cols", "mergeCells"}) 根.删子元素(QString::fromLatin1(local));
    // 取行 cleared the flag while the rows came in. It is set only when cells were kept and the
    // bytes were UTF-8 as they stood; the rows of a converted part are written from the kept XML.
    行未改 = 未取格数 > 0 && !reader.已转换();
    return 成功();
}

// The XML of the kept cells, read from the part again the first time it is needed.
工作簿结果 工作表::内容::取原样()
{
    if (未取格数 == 0) return 成功();
    const auto bad = [&](const QString& why) {
        return 失败(QStringLiteral("无法读取工作表“%1”（%2）").arg(名称, why));
    };
    QString e;
    bool limit = false;
    // The number still names the same part, because parts are only appended to the list.
    std::optional<段源> src = 簿->部件分段(部件号, &e, &limit);
    if (!src) return bad(e);
    const qsizetype from = 原样.size();
    auto take = [&](行记录& rec, QString* why) {
        const auto row = 行表.find(rec.行号);
        if (row == 行表.end()) return true;
        for (行记录::格记录& g : rec.格) {
            const auto it = 列位置(row->second.格, g.列);
            // Cells cleared or written anew since loading are no longer 原样 and are passed over.
            if (it == row->second.格.end() || it->列 != g.列 || it->类 != 单元格::原样) continue;
            if (it->原样起 != 未取 && it->原样起 < from) continue;  // cannot be: all are read at once
            if (原样.size() + g.xml.size() > 压缩条目大小上限) {
                *why = QStringLiteral("保留的单元格超过 %1 MiB").arg(压缩条目大小上限 >> 20);
                return false;
            }
            it->原样起 = quint32(原样.size());
            it->原样长 = quint32(g.xml.size());
            原样 += g.xml;
        }
        return true;
    };
    工作表读取 reader(std::move(*src), true);
    if (!reader.读(take, &e, &limit)) return bad(e);
    未取格数 = 0;
    return 成功();
}

// Writes a worksheet piece by piece, as the package takes it: what comes before the rows, the
// rows a few hundred kilobytes at a time, then what follows them.
// Rows not changed since they were read are copied from the part as it wrote them; a failure to
// read them again goes to *错误.
class 工作表写出 {
public:
    // Copies of a writer share one state, so one goes on where the other stopped. The state refers
    // to c, which must live and stay unchanged until the package has been written.
    工作表写出(const 工作表::内容& c, std::shared_ptr<const std::vector<int>> xf, std::shared_ptr<QString> 错误)
        : s_(std::make_shared<状态>(c, std::move(xf), std::move(错误)))
    {
    }
    bool operator()(QByteArray& piece) { return s_->下一段(piece); }
    // The worksheet in parts that can be made at the same time: what comes before the rows, the
    // rows some thousand cells at a time, what follows them. Not for rows copied from the part.
    std::vector<std::function<QByteArray()>> 分块() const;

private:
    struct 状态 {
        状态(const 工作表::内容& c, std::shared_ptr<const std::vector<int>> x, std::shared_ptr<QString> e);
        bool 下一段(QByteArray& piece);
        void 写行(Xml输出& out, int r, const 行& row) const;
        void 写格(Xml输出& out, int r, const 单元格& cell) const;

        const 工作表::内容& c;
        std::shared_ptr<const std::vector<int>> xf;
        QByteArray 前, 后;  // the worksheet before and after the rows
        QByteArray rowTag, cellTag, isTag, tTag, vTag;  // names in the worksheet's prefix
        行映射::const_iterator next;
        int 阶段 = 0;
        std::shared_ptr<QString> 错误;
        std::unique_ptr<工作表读取> 原行;  // the rows as the part wrote them
    };
    std::shared_ptr<状态> s_;
};

工作表写出::状态::状态(const 工作表::内容& content, std::shared_ptr<const std::vector<int>> x, std::shared_ptr<QString> e)
    : c(content), xf(std::move(x)), 错误(std::move(e))
{
    if (c.行未改) {
        bool limit = false;
        std::optional<段源> src = c.簿->部件分段(c.部件号, 错误.get(), &limit);
        if (src) 原行 = std::make_unique<工作表读取>(std::move(*src), false);
        // When the part cannot be read again, 原行 is empty while 行未改 is set; 下一段 recognises the
        // failure by that.
        if (!原行 || !原行->读开头(错误.get(), &limit)) 原行.reset();
    }
    const Xml节点& root = c.根;
    const QString p = root.前缀();
    // Made once as bytes, since they are written again for each row and cell.
    for (auto [tag, local] : {std::pair{&rowTag, "row"}, {&cellTag, "c"}, {&isTag, "is"}, {&tTag, "t"}, {&vTag, "v"}})
        *tag = (p + QString::fromLatin1(local)).toUtf8();
    auto el = [&](const char* local, 属性表 attrs = {}) { return Xml节点::新元素(p + QString::fromLatin1(local), std::move(attrs)); };

    // The generated elements, in the order the format gives them; an empty one stands for the rows.
    const 单元格区域 used = c.已用区域();
    // Must follow the order of 工作表元素顺序, because place takes them from front to back.
    std::vector<Xml节点> made;
    made.push_back(el("dimension", {{"ref", used.为空() ? QStringLiteral("A1") : 区域名(used)}}));
    if (!c.列.isEmpty()) {
        Xml节点 cols = el("cols");
        for (const 列段& s : c.列) {
            Xml节点 col = el("col", {{"min", QString::number(s.起)}, {"max", QString::number(s.止)}});
            col.属性 += s.属性;
            cols.子节点.append(col);
        }
        made.push_back(std::move(cols));
    }
    made.push_back(el("sheetData"));
    if (!c.合并.isEmpty()) {
        Xml节点 merges = el("mergeCells", {{"count", QString::number(c.合并.size())}});
        for (const 单元格区域& m : c.合并) merges.子节点.append(el("mergeCell", {{"ref", 区域名(m)}}));
        made.push_back(std::move(merges));
    }

    Xml输出 out;
    out.标记(Xml输出::声明);
    out.标记("<");
    out.原样(root.名称);
    for (const auto& a : root.属性) out.属性(a.first, a.second);
    out.标记(">");
    size_t m = 0;
    // Writes the next generated element. At sheetData the output is cut: 前 ends with its start
    // tag, and what follows, beginning with its end tag, becomes 后.
    auto place = [&] {
        const Xml节点& n = made[m++];
        if (n.本地名() != u"sheetData") {
            out.节点(n);
            return;
        }
        out.标记("<");
        out.字节(p.toUtf8() + "sheetData>");
        前 = out.取出();
        out.标记("</");
        out.字节(p.toUtf8() + "sheetData>");
    };
    for (const Xml节点& child : root.子节点) {
        // Generated elements that belong in front of this child go out first: ahead of pageMargins
        // these are dimension, cols, sheetData and mergeCells. Text and unlisted elements give -1
        // and are written where they stand.
        const qsizetype order = child.类 == Xml节点::元素 ? 工作表元素顺序.indexOf(child.本地名()) : -1;
        while (m < made.size() && order > 工作表元素顺序.indexOf(made[m].本地名())) place();
        out.节点(child);
    }
    while (m < made.size()) place();
    out.标记("</");
    out.原样(root.名称);
    out.标记(">");
    后 = out.取出();
    next = c.行表.begin();
}

bool 工作表写出::状态::下一段(QByteArray& piece)
{
    // The result says whether more pieces follow; the last piece is filled in together with false.
    if (阶段 == 0) {
        阶段 = 1;
        piece = 前;
        if (c.行未改 && !原行) {
            if (错误->isEmpty()) *错误 = QStringLiteral("无法再次读取工作表“%1”").arg(c.名称);
            return false;
        }
        return true;
    }
    if (原行) {
        bool done = false, limit = false;
        QString why;
        // The rows themselves are ignored; what is wanted is the bytes they were read from, which
        // go to piece. The last of them are joined with 后.
        if (!原行->读一段([](行记录&, QString*) { return true; }, &piece, &done, &why, &limit)) {
            // The reason goes into the string shared with 保存, which looks at it after packing and
            // then fails; the output is merely brought to its end here.
            if (错误->isEmpty()) *错误 = QStringLiteral("无法再次读取工作表“%1”（%2）").arg(c.名称, why);
            done = true;
        }
        if (!done) return true;
        piece += 后;
        return false;
    }
    if (next == c.行表.end()) {
        piece = 后;
        return false;
    }
    Xml输出 out;
    // Rows are not split, so a piece may pass 256 KiB by part of a row.
    while (next != c.行表.end() && out.大小() < 256 * 1024) {
        写行(out, next->first, next->second);
        ++next;
    }
    piece = out.取出();
    return true;
}

std::vector<std::function<QByteArray()>> 工作表写出::分块() const
{
    constexpr size_t 每块格数 = 4096;
    std::vector<std::function<QByteArray()>> parts;
    const std::shared_ptr<状态> s = s_;
    parts.push_back([s] { return s->前; });
    for (auto from = s->c.行表.begin(); from != s->c.行表.end();) {
        auto to = from;
        // A row counts one more than its cells, so a long run of rows without cells is divided as
        // well.
        for (size_t cells = 0; to != s->c.行表.end() && cells < 每块格数; ++to) cells += to->second.格.size() + 1;
        // A part holds the shared state and its range of rows and only reads them, so the parts
        // can run at the same time and in any order. The numbers in xf must be complete by then.
        parts.push_back([s, from, to] {
            Xml输出 out;
            for (auto row = from; row != to; ++row) s->写行(out, row->first, row->second);
            return out.取出();
        });
        from = to;
    }
    parts.push_back([s] { return s->后; });
    return parts;
}

void 工作表写出::状态::写行(Xml输出& out, int r, const 行& row) const
{
    // A row with no cells, attributes or format leaves no trace, for example after 清除 has emptied
    // it.
    if (row.格.empty() && row.属性.isEmpty() && !row.行式) return;
    out.标记("<");
    out.字节(rowTag);
    out.标记(" r=\"");
    out.整数(r);
    out.标记("\"");
    // A format set in code replaces the file's s and customFormat; with both written an attribute
    // would stand twice, which XML forbids.
    for (const auto& a : row.属性)
        if (!row.行式 || (a.first != u"s" && a.first != u"customFormat")) out.属性(a.first, a.second);
    if (row.行式) {
        out.标记(" s=\"");
        // 保存 must have numbered this format beforehand, or the -1 of an unnumbered one would get
        // into the file.
        out.整数((*xf)[*row.行式]);
        out.标记("\" customFormat=\"1\"");
    }
    if (row.格.empty()) {
        out.标记("/>");
        return;
    }
    out.标记(">");
    for (const 单元格& cell : row.格) 写格(out, r, cell);
    out.标记("</");
    out.字节(rowTag);
    out.标记(">");
}

void 工作表写出::状态::写格(Xml输出& out, int r, const 单元格& cell) const
{
    if (cell.类 == 单元格::原样) {
        // The kept XML has its own reference, style and type, so nothing that follows applies to
        // it.
        out.字节(c.原样XML(cell));
        return;
    }
    char name[16];
    out.标记("<");
    out.字节(cellTag);
    out.标记(" r=\"");
    out.字节(QByteArrayView(name, 写单元格名(name, r, cell.列)));
    out.标记("\"");
    // Style 0 is the default and is left out.
    if (const int s = (*xf)[cell.式]) {
        out.标记(" s=\"");
        out.整数(s);
        out.标记("\"");
    }
    auto close = [&](const QByteArray& tag) {
        out.标记("</");
        out.字节(tag);
        out.标记(">");
    };
    if (cell.类 == 单元格::文本) {
        out.标记(" t=\"inlineStr\"><");
        out.字节(isTag);
        out.标记("><");
        out.字节(tTag);
        // front and back need a text that is not empty; 写入 sees to that by making an empty one 空.
        // Without the attribute a reader may drop blanks at the ends.
        if (cell.文.front().isSpace() || cell.文.back().isSpace()) out.标记(" xml:space=\"preserve\"");
        out.标记(">");
        out.文本(需转义单元格文本(cell.文) ? 转义单元格文本(cell.文) : cell.文);
        close(tTag);
        close(isTag);
    } else if (cell.类 == 单元格::数字) {
        char digits[32];
        out.标记("><");
        out.字节(vTag);
        out.标记(">");
        // The shortest digits that read back as the same double, independent of the locale; they
        // fit well into 32 bytes.
        out.标记(std::string_view(digits, size_t(std::to_chars(digits, digits + sizeof digits, cell.数).ptr - digits)));
        close(vTag);
    } else {
        out.标记("/>");
        return;
    }
    close(cellTag);
}

// ---------------------------------------------------------------------------------------------

工作表::工作表(std::unique_ptr<内容> c) : c_(std::move(c)) {}
工作表::~工作表() = default;

QString 工作表::名称() const { return c_->名称; }

单元格区域 工作表::已用区域() const { return c_->已用区域(); }

工作簿结果 工作表::清除(const 单元格区域& a)
{
    if (auto r = 检查区域(a); !r) return r;
    // Merges are looked at before anything is removed, so a refusal changes nothing. Those wholly
    // inside the area go together with its cells.
    for (const 单元格区域& m : c_->合并)
        if (相交(a, m) && !包含(a, m))
            return 失败(QStringLiteral("不能清除合并单元格 %1 的一部分").arg(区域名(m)));
    c_->合并.removeIf([&](const 单元格区域& m) { return 包含(a, m); });
    for (auto row = c_->行表.lower_bound(a.首行); row != c_->行表.end() && row->first <= a.末行; ++row) {
        auto& cells = row->second.格;
        const auto first = 内容::列位置(cells, a.首列), last = 内容::列位置(cells, a.末列 + 1);
        for (auto cell = first; cell != last; ++cell) {
            if (cell->类 != 单元格::原样) continue;
            // The counts must follow the cells: at 0 the checks for kept cells are skipped, and
            // 取原样 returns at once.
            --c_->原样格数;
            if (cell->原样起 == 未取) --c_->未取格数;
            c_->清除了公式 |= cell->有公式;
        }
        cells.erase(first, last);
    }
    // With the last kept cell gone nothing points into the bytes. Otherwise they stay whole, gaps
    // included, because the other cells know their XML by its offset.
    if (c_->原样格数 == 0) c_->原样 = QByteArray();
    c_->行未改 = false;
    c_->已修改 = true;
    return 成功();
}

工作簿结果 工作表::设置数字格式(int 行, int 列, const QString& 格式)
{
    if (auto r = 检查位置(行, 列); !r) return r;
    if (格式.size() > 255) return 失败(QStringLiteral("数字格式过长"));
    if (c_->原样格数 > 0)  // only cells kept from the file refuse it
        if (auto r = c_->检查可改(c_->找格(行, 列), 行, 列); !r) return r;
    单元格& cell = c_->建格(行, 列);
    auto& last = c_->上次数字格式_;
    // Giving one format to many cells in turn finds the number here without building and hashing a
    // 格式. The answer holds only for the same starting number, from which the font, alignment and
    // border come.
    if (!last.有 || last.从 != cell.式 || last.格式 != 格式) {
        ::格式 f = c_->格式()[cell.式];
        // General is stored as an empty text, so that it equals the format of a cell that was
        // never given one.
        f.数字格式 = 格式 == 常规格式 ? QString() : 格式;
        last = {cell.式, c_->格式().号(f), 格式, true};
    }
    cell.式 = last.到;
    c_->已修改 = true;
    return 成功();
}

工作簿结果 工作表::写入(int 行, int 列, const QString& 文本)
{
    if (auto r = 检查位置(行, 列); !r) return r;
    // size counts UTF-16 units, so a character outside the basic plane counts as two.
    if (文本.size() > 文本长度上限)
        return 失败(QStringLiteral("单元格 %1 的文本超过 %2 个字符").arg(单元格名(行, 列)).arg(文本长度上限));
    if (c_->原样格数 > 0)  // only cells kept from the file refuse it
        if (auto r = c_->检查可改(c_->找格(行, 列), 行, 列); !r) return r;
    单元格& cell = c_->建格(行, 列);
    cell.文 = QString();
    cell.数 = 0;
    // An emptied cell stays in the row and keeps its format.
    if (文本.isEmpty()) {
        cell.类 = 单元格::空;
    } else if (const auto number = c_->格式()[cell.式].是文本() ? std::nullopt : 读作数字(文本)) {
        // The number format has to be set before the text: in a cell formatted as text "007" stays
        // text, elsewhere it becomes the number 7. Changing the format afterwards does not turn
        // one into the other.
        cell.类 = 单元格::数字;
        cell.数 = *number;
    } else {
        cell.类 = 单元格::文本;
        cell.文 = 文本;
    }
    c_->已修改 = true;
    return 成功();
}

工作簿结果 工作表::值(int 行, int 列, QVariant& 值) const
{
    // Positions are not checked: one off the sheet has no cell and reads as an invalid QVariant,
    // just like an empty cell.
    const 单元格* cell = c_->找格(行, 列);
    if (!cell || cell->类 == 单元格::空) {
        值 = QVariant();
        return 成功();
    }
    if (cell->类 == 单元格::文本) {
        值 = cell->文;
        return 成功();
    }
    if (cell->类 == 单元格::数字) {
        值 = cell->数;
        return 成功();
    }
    // The first kept cell asked for brings in the XML of the sheet's other kept cells too.
    if (cell->原样起 == 未取)
        if (auto r = c_->取原样(); !r) return r;
    const auto bad = [&](const QString& why) {
        return 失败(QStringLiteral("无法读取工作表“%1”的单元格 %2（%3）").arg(c_->名称, 单元格名(行, 列), why));
    };
    QString e;
    const std::optional<Xml节点> kept = 解析Xml(c_->原样XML(*cell).toByteArray(), &e);
    if (!kept) return bad(e);
    const Xml节点& n = *kept;
    // The type decides how v is read: s is an index into the shared strings, str and e are text, b
    // is a truth value, and a cell without a type holds a number. For a formula v is the result
    // stored last.
    const QString t = n.属性值("t");
    if (t == u"inlineStr") {
        const Xml节点* is = n.子元素(QStringLiteral("is"));
        值 = is ? QVariant(元素文本(*is)) : QVariant();
        return 成功();
    }
    const Xml节点* v = n.子元素(QStringLiteral("v"));
    const QString text = v ? 元素文本(*v) : QString();
    if (!v) {
        值 = QVariant();
    } else if (t == u"s") {
        const QStringList& sst = c_->簿->共享字符串表();
        bool ok = false;
        const int i = text.toInt(&ok);
        // A string table that could not be read is an empty list, so its indices end here as well.
        if (!ok || i < 0 || i >= sst.size()) return bad(QStringLiteral("共享字符串 %1 不存在").arg(text));
        值 = sst[i];
    } else if (t == u"str" || t == u"e") {
        值 = text;
    } else if (t == u"b") {
        值 = text.trimmed() == u"1";
    } else {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok) return bad(QStringLiteral("数值 %1 无效").arg(text));
        值 = d;
    }
    return 成功();
}

工作簿结果 工作表::设置列宽(int 列, double 字符数)
{
    if (auto r = 检查位置(1, 列); !r) return r;
    if (!(字符数 >= 0 && 字符数 <= 255)) return 失败(QStringLiteral("列宽 %1 不在 0 至 255 之间").arg(字符数));
    QList<列段>& segs = c_->列;
    // Stops at the first segment that ends at the column or to its right; if that one also begins
    // no later than the column, the column lies in it.
    qsizetype i = 0;
    while (i < segs.size() && segs[i].止 < 列) ++i;
    if (i < segs.size() && segs[i].起 <= 列) {
        // Gives the column a segment of its own. Setting column 4 in a segment 2 to 6 leaves 2 to
        // 3, 4, and 5 to 6: the parts are inserted at i from right to left, and the last one moves
        // i on to the column itself.
        const 列段 whole = segs[i];
        segs.removeAt(i);
        if (whole.止 > 列) segs.insert(i, {列 + 1, whole.止, whole.属性});
        segs.insert(i, {列, 列, whole.属性});
        if (whole.起 < 列) segs.insert(i++, {whole.起, 列 - 1, whole.属性});
    } else {
        segs.insert(i, {列, 列, {}});
    }
    列段& s = segs[i];
    // Only the width and what goes with it are replaced; other attributes, such as the column's
    // style, stay.
    s.属性.removeIf([](const auto& a) { return a.first == u"width" || a.first == u"customWidth" || a.first == u"hidden"; });
    // The file keeps the width with the cell padding of five pixels, at seven pixels a digit.
    const double width = 字符数 == 0 ? 0 : std::trunc((字符数 * 7 + 5) / 7 * 256) / 256;
    // Ten characters give (10 * 7 + 5) / 7 = 10.714..., cut down to a whole 256th: 2742 / 256 =
    // 10.7109375. Zero stays zero, and the column is hidden.
    s.属性.append({QStringLiteral("width"), 数字文本(width)});
    if (字符数 == 0) s.属性.append({QStringLiteral("hidden"), QStringLiteral("1")});
    s.属性.append({QStringLiteral("customWidth"), QStringLiteral("1")});
    c_->已修改 = true;
    return 成功();
}

工作簿结果 工作表::合并(const 单元格区域& a)
{
    if (auto r = 检查区域(a); !r) return r;
    for (const 单元格区域& m : c_->合并)
        if (相交(a, m)) return 失败(QStringLiteral("合并区域 %1 与已合并的 %2 重叠").arg(区域名(a), 区域名(m)));
    // Comes after the test for overlap: a single cell inside a merged area is refused, while
    // elsewhere it needs no entry.
    if (a.首行 == a.末行 && a.首列 == a.末列) return 成功();
    c_->合并.append(a);
    c_->已修改 = true;
    return 成功();
}

工作簿结果 工作表::设置行水平对齐(int 行, 水平对齐 对齐)
{
    return c_->改行(行, [&](格式& f) { f.水平 = 对齐; });
}

工作簿结果 工作表::设置行垂直对齐(int 行, 垂直对齐 对齐)
{
    return c_->改行(行, [&](格式& f) { f.垂直 = 对齐; });
}

工作簿结果 工作表::设置行字号(int 行, double 磅)
{
    if (auto r = 检查字号(磅); !r) return r;
    return c_->改行(行, [&](格式& f) { f.字号 = 磅; });
}

工作簿结果 工作表::设置字号(const 单元格区域& a, double 磅)
{
    if (auto r = 检查字号(磅); !r) return r;
    return c_->改区域(a, [&](格式& f) { f.字号 = 磅; });
}

工作簿结果 工作表::设置边框(const 单元格区域& a)
{
    return c_->改区域(a, [](格式& f) { f.边框 = true; });
}

void 工作表::显示()
{
    auto& list = c_->簿->表;
    // Whether a sheet is hidden is written in the workbook part and not in its own, so the sheet
    // looks up its position there by its address.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].表.get() != this) continue;
        Xml节点* el = c_->簿->表元素(i);
        if (el && el->取属性("state") && el->属性值("state") != u"visible") {
            el->删属性("state");
            c_->簿->工作簿已改 = true;
        }
    }
}

// ---------------------------------------------------------------------------------------------

namespace {
std::unique_ptr<工作簿::数据> 载入包(QList<压缩条目> entries, QString* 错误, bool* 超限)
{
    auto d = std::make_unique<工作簿::数据>();
    d->部件 = std::move(entries);
    d->索引部件();
    // Finds, unpacks and parses one part. actual gets the name as the package spells it and is set
    // last, because the name asked for may be that same string.
    auto xml = [&](const QString& name, Xml节点& out, QString* actual = nullptr) {
        const int i = d->部件序号(name);
        if (i < 0) {
            *错误 = QStringLiteral("缺少 %1").arg(name);
            return false;
        }
        QString e;
        const auto bytes = d->部件内容(i, &e, 超限);
        auto x = bytes ? 解析Xml(*bytes, &e, 超限) : std::nullopt;
        if (!x) {
            *错误 = QStringLiteral("%1：%2").arg(name, e);
            return false;
        }
        out = std::move(*x);
        if (actual) *actual = d->部件[i].名称;
        return true;
    };
    auto tooMany = [&](const QString& what) {
        *错误 = QStringLiteral("%1超过 %2 个").arg(what).arg(数量上限);
        *超限 = true;
        return nullptr;
    };

    Xml节点 packageRels;
    if (!xml(QStringLiteral("[Content_Types].xml"), d->内容类型) || !xml(QStringLiteral("_rels/.rels"), packageRels)) return nullptr;
    // Of several relationships to a workbook the last one counts. A target outside the package
    // gives an empty name, as if there were none.
    for (const 关系& r : 读关系(packageRels))
        if (r.类型 == 类型文档 && !r.外部) d->工作簿部件 = 解析目标(QString(), r.目标);
    if (d->工作簿部件.isEmpty()) {
        *错误 = QStringLiteral("包中没有工作簿");
        return nullptr;
    }
    if (!xml(d->工作簿部件, d->工作簿xml, &d->工作簿部件)) return nullptr;
    if (d->工作簿xml.本地名() != u"workbook") {
        *错误 = QStringLiteral("%1 不是工作簿").arg(d->工作簿部件);
        return nullptr;
    }
    if (!xml(关系部件名(d->工作簿部件), d->工作簿关系, &d->工作簿关系部件)) return nullptr;

    const QString dir = 目录(d->工作簿部件);
    const QList<关系> rels = 读关系(d->工作簿关系);
    if (rels.size() > 数量上限) return tooMany(d->工作簿关系部件 + QStringLiteral(" 的关系"));
    QHash<QString, const 关系*> byId;  // the last of equal ids counts
    for (const 关系& r : rels) {
        if (r.外部) continue;
        // The pointers stay good because rels does not change while byId is in use.
        byId.insert(r.编号, &r);
        if (r.类型 == 类型样式) {
            const int i = d->部件序号(解析目标(dir, r.目标));
            if (i >= 0) d->样式部件 = d->部件[i].名称;
        }
    }

    if (Xml节点* sheets = d->工作簿xml.子元素(QStringLiteral("sheets"))) {
        const QList<Xml节点*> list = sheets->子元素列表(QStringLiteral("sheet"));
        if (list.size() > 数量上限) return tooMany(QStringLiteral("工作簿的工作表"));
        for (Xml节点* s : list) {
            // An entry is made for a <sheet> of whatever kind, even when no part is found, so that
            // positions go on matching the elements. 载入工作表 reports the absent part if the sheet is
            // asked for.
            工作簿::数据::表项 e;
            e.名称 = s->属性值("name");
            const QString idAttr = 关系编号属性名({s, sheets, &d->工作簿xml});
            if (const 关系* r = idAttr.isEmpty() ? nullptr : byId.value(s->属性值(idAttr))) {
                e.是工作表 = r->类型 == 类型工作表;
                const int i = d->部件序号(解析目标(dir, r->目标));
                if (i >= 0) e.部件 = d->部件[i].名称;
            }
            d->表.push_back(std::move(e));
        }
    }
    if (std::none_of(d->表.begin(), d->表.end(), [](const auto& e) { return e.是工作表; })) {
        *错误 = QStringLiteral("工作簿中没有工作表");
        return nullptr;
    }
    return d;
}

QString 检查表名(const QString& name, const std::vector<工作簿::数据::表项>& sheets)
{
    if (name.isEmpty()) return QStringLiteral("工作表名称不能为空");
    if (name.size() > 31) return QStringLiteral("工作表名称“%1”超过 31 个字符").arg(name);
    static const QRegularExpression bad(QStringLiteral("[:\\\\/?*\\[\\]]"));
    if (name.contains(bad)) return QStringLiteral("工作表名称“%1”含有不允许的字符（: \\ / ? * [ ]）").arg(name);
    if (name.startsWith(u'\'') || name.endsWith(u'\'')) return QStringLiteral("工作表名称“%1”不能以单引号开头或结尾").arg(name);
    if (name.compare(QStringLiteral("History"), Qt::CaseInsensitive) == 0) return QStringLiteral("“%1”是保留的工作表名称").arg(name);
    // Names must differ in more than case, whereas 查找工作表 compares them exactly.
    for (const auto& e : sheets)
        if (e.名称.compare(name, Qt::CaseInsensitive) == 0) return QStringLiteral("已有名为“%1”的工作表").arg(e.名称);
    return {};
}

QString 文件错误(const QString& path, const QString& why) { return QStringLiteral("“%1”%2").arg(QDir::toNativeSeparators(path), why); }
}  // namespace

工作簿::工作簿() : d_(std::make_unique<数据>()) {}
工作簿::~工作簿() = default;

std::unique_ptr<工作簿> 工作簿::新建()
{
    const std::time_t now = 现在().toSecsSinceEpoch();
    QList<压缩条目> parts = {
        {QStringLiteral("[Content_Types].xml"), 新内容类型, now},
        {QStringLiteral("_rels/.rels"), 新包关系, now},
        {QStringLiteral("xl/workbook.xml"), 新工作簿, now},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), 新工作簿关系, now},
        {QStringLiteral("xl/styles.xml"), 新样式模板, now},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         QByteArray(新工作表模板).replace(R"(workbookViewId="0")", R"(tabSelected="1" workbookViewId="0")"), now},
    };
    QString e;
    bool limit = false;
    std::unique_ptr<工作簿> book(new 工作簿());
    book->d_ = 载入包(std::move(parts), &e, &limit);
    // The texts above are constants, so a failure here means that they no longer fit together.
    Q_ASSERT(book->d_);
    return book;
}

工作簿结果 工作簿::打开(const QString& 路径, std::unique_ptr<工作簿>& 簿)
{
    const QFileInfo info(路径);
    if (!info.exists()) return 失败(文件错误(路径, QStringLiteral("不存在")));
    if (!info.isFile()) return 失败(文件错误(路径, QStringLiteral("不是文件")));
    // Tested before the file is read, so one that is too large is not brought into memory.
    if (info.size() > 压缩包大小上限)
        return 失败(文件错误(路径, QStringLiteral("超出能读取的范围（文件超过 %1 MiB）").arg(压缩包大小上限 >> 20)));
    QFile f(路径);
    if (!f.open(QIODevice::ReadOnly)) return 失败(文件错误(路径, QStringLiteral("无法读取：") + f.errorString()));
    const QByteArray bytes = f.readAll();
    f.close();
    QString why;
    bool limit = false;
    std::unique_ptr<工作簿::数据> d;
    if (const std::shared_ptr<const 压缩包> archive = 压缩包::打开(bytes, &why, &limit)) {
        QList<压缩条目> entries;
        for (int i = 0; i < archive->条目表().size(); ++i) {
            const 压缩包::条目& x = archive->条目表()[i];
            // An entry carries the archive and its number there instead of data, so nothing is
            // unpacked at this point; the shared pointer keeps the archive alive as long as an
            // entry needs it.
            entries.append({x.名称, {}, x.修改时间, x.是目录, {}, archive, i});
        }
        d = 载入包(std::move(entries), &why, &limit);
    }
    // d is empty both for a file beyond the limits and for one that is no workbook; limit tells
    // the two apart.
    if (!d && limit) return 失败(文件错误(路径, QStringLiteral("超出能读取的范围（%1）").arg(why)));
    if (!d) return 失败(文件错误(路径, QStringLiteral("不是 .xlsx 工作簿（%1）").arg(why)));
    std::unique_ptr<工作簿> book(new 工作簿());
    book->d_ = std::move(d);
    簿 = std::move(book);
    return 成功();
}

QStringList 工作簿::工作表名称() const
{
    QStringList names;
    for (const auto& e : d_->表)
        if (e.是工作表) names.append(e.名称);
    return names;
}

工作簿结果 工作簿::载入工作表(size_t n)
{
    auto& e = d_->表[n];
    // A sheet is loaded once, and later calls get the same object with its changes. After a
    // failure the entry stays empty and the next call tries again.
    if (e.表) return 成功();
    const int i = d_->部件序号(e.部件);
    if (e.部件.isEmpty() || i < 0) return 失败(QStringLiteral("工作表“%1”的内容不在文件中").arg(e.名称));
    auto c = std::make_unique<工作表::内容>();
    // The sheet points back into the data that owns it, so the pointer lasts as long as the sheet
    // does.
    c->簿 = d_.get();
    c->名称 = e.名称;
    c->部件号 = i;
    QString why;
    bool limit = false;
    std::optional<段源> src = d_->部件分段(i, &why, &limit);
    if (!src) return 失败(QStringLiteral("无法读取工作表“%1”（%2）").arg(e.名称, why));
    if (auto r = c->载入(std::move(*src)); !r) return r;
    e.表.reset(new 工作表(std::move(c)));
    return 成功();
}

工作簿结果 工作簿::查找工作表(const QString& 名称, 工作表*& 表)
{
    // A name that is not found is no error: the call succeeds and 表 stays null, so callers have to
    // test both.
    表 = nullptr;
    for (size_t n = 0; n < d_->表.size(); ++n) {
        if (!d_->表[n].是工作表 || d_->表[n].名称 != 名称) continue;
        if (auto r = 载入工作表(n); !r) return r;
        表 = d_->表[n].表.get();
        return 成功();
    }
    return 成功();
}

工作簿结果 工作簿::设为活动工作表(工作表& 表)
{
    size_t at = d_->表.size();
    for (size_t n = 0; n < d_->表.size(); ++n) {
        // The other worksheets are loaded before anything changes, because a tab still selected in
        // one of them must be cleared; two selected tabs would open as a group.
        if (d_->表[n].表.get() == &表) at = n;
        else if (d_->表[n].是工作表)
            if (auto r = 载入工作表(n); !r) return r;
    }
    if (at == d_->表.size()) return 失败(QStringLiteral("工作表“%1”不在这个工作簿中").arg(表.名称()));
    for (const auto& e : d_->表)
        if (e.表) e.表->c_->选中(e.表.get() == &表);

    Xml节点& wb = d_->工作簿xml;
    Xml节点* views = wb.子元素(QStringLiteral("bookViews"));
    if (!views) views = &按序插入(wb, Xml节点::新元素(wb.前缀() + QStringLiteral("bookViews")), 工作簿元素顺序);
    Xml节点* view = views->子元素(QStringLiteral("workbookView"));
    if (!view) {
        views->子节点.append(Xml节点::新元素(wb.前缀() + QStringLiteral("workbookView")));
        view = &views->子节点.last();
    }
    // activeTab counts sheets of every kind, as the list 表 does.
    view->设属性(QStringLiteral("activeTab"), QString::number(at));
    // A first tab to the right of the active one would leave the active one out of view.
    if (view->属性值(QStringLiteral("firstSheet")).toInt() > int(at)) view->设属性(QStringLiteral("firstSheet"), QString::number(at));
    d_->工作簿已改 = true;
    return 成功();
}

工作簿结果 工作簿::添加工作表(const QString& 名称, 工作表*& 表)
{
    表 = nullptr;
    if (const QString why = 检查表名(名称, d_->表); !why.isEmpty()) return 失败(why);

    const QString dir = 目录(d_->工作簿部件);
    int n = 1;
    while (d_->部件序号(拼路径(dir, QStringLiteral("worksheets/sheet%1.xml").arg(n))) >= 0) ++n;
    const QString target = QStringLiteral("worksheets/sheet%1.xml").arg(n);
    const QString part = 拼路径(dir, target);

    const QString id = 新关系编号(d_->工作簿关系);

    auto c = std::make_unique<工作表::内容>();
    c->簿 = d_.get();
    c->名称 = 名称;
    // Loaded before the workbook's own parts are touched, so a failure leaves those as they were.
    // The template has no cells, hence 行未改 stays false and the rows are written from memory.
    if (auto r = c->载入(字节段源(新工作表模板)); !r) return r;
    c->已修改 = true;

    Xml节点& wb = d_->工作簿xml;
    Xml节点* sheets = wb.子元素(QStringLiteral("sheets"));
    // The new sheet goes behind the last worksheet, ahead of other kinds of sheet that may follow.
    // pos ends up at least 1, since 载入包 refuses a workbook without worksheets.
    size_t pos = 0;
    for (size_t i = 0; i < d_->表.size(); ++i)
        if (d_->表[i].是工作表) pos = i + 1;
    QList<qint64> sheetIds;
    for (Xml节点* s : sheets->子元素列表(QStringLiteral("sheet"))) sheetIds.append(s->属性值("sheetId").toLongLong());
    Xml节点 el = Xml节点::新元素(sheets->前缀() + QStringLiteral("sheet"),
                                 {{"name", 名称}, {"sheetId", QString::number(新编号(sheetIds, 1))}});
    QString idAttr = 关系编号属性名({sheets, &wb});
    // With the namespace declared on neither element, the new one declares it for itself.
    if (idAttr.isEmpty()) {
        el.设属性(QStringLiteral("xmlns:r"), 关系命名空间);
        idAttr = QStringLiteral("r:id");
    }
    el.设属性(idAttr, id);
    qsizetype at = sheets->子节点.size();
    if (pos < d_->表.size()) {
        // pos counts <sheet> elements but at counts child nodes, among which there may be text, so
        // the element is searched for.
        const Xml节点* next = d_->表元素(pos);
        for (qsizetype i = 0; i < sheets->子节点.size(); ++i)
            if (&sheets->子节点[i] == next) at = i;
    }
    sheets->子节点.insert(at, el);
    // Sheet positions after the new one move up by one; a position past the last sheet names none.
    auto shift = [&](Xml节点* n, const char* attr) {
        // With two worksheets and then a chart sheet pos is 2: activeTab 2 becomes 3, while 1
        // stays. An absent attribute reads as 0 and is left alone, because pos is at least 1.
        const int v = n->属性值(QString::fromLatin1(attr)).toInt();
        if (v >= int(pos) && v < int(d_->表.size())) n->设属性(QString::fromLatin1(attr), QString::number(v + 1));
    };
    if (pos < d_->表.size()) {
        if (Xml节点* names = wb.子元素(QStringLiteral("definedNames")))
            for (Xml节点* dn : names->子元素列表(QStringLiteral("definedName"))) shift(dn, "localSheetId");
        if (Xml节点* views = wb.子元素(QStringLiteral("bookViews")))
            for (Xml节点* v : views->子元素列表(QStringLiteral("workbookView"))) {
                shift(v, "activeTab");
                shift(v, "firstSheet");
            }
    }

    Xml节点& rels = d_->工作簿关系;
    rels.子节点.append(Xml节点::新元素(rels.前缀() + QStringLiteral("Relationship"),
                                        {{"Id", id}, {"Type", 类型工作表}, {"Target", target}}));
    Xml节点& types = d_->内容类型;
    types.子节点.append(Xml节点::新元素(types.前缀() + QStringLiteral("Override"),
                                         {{"PartName", u'/' + part}, {"ContentType", 内容类型工作表}}));
    d_->工作簿已改 = d_->关系已改 = d_->内容类型已改 = true;

    // The template stands in as content until 保存 puts the generated worksheet in its place under
    // the same name.
    d_->加部件({part, 新工作表模板, 现在().toSecsSinceEpoch()});
    c->部件号 = int(d_->部件.size() - 1);
    // Inserted only now, as shift and the search for the element above rely on the old positions
    // and count.
    d_->表.insert(d_->表.begin() + qsizetype(pos), 数据::表项{名称, part, true, nullptr});
    d_->表[pos].表.reset(new 工作表(std::move(c)));
    表 = d_->表[pos].表.get();
    return 成功();
}

void 工作簿::显示首个窗口()
{
    Xml节点* views = d_->工作簿xml.子元素(QStringLiteral("bookViews"));
    Xml节点* first = views ? views->子元素(QStringLiteral("workbookView")) : nullptr;
    // An absent attribute already means visible, so there is nothing to change then.
    if (first && first->取属性("visibility") && first->属性值("visibility") != u"visible") {
        first->删属性("visibility");
        d_->工作簿已改 = true;
    }
}

工作簿结果 工作簿::保存(const QString& 路径) const
{
    const std::time_t now = 现在().toSecsSinceEpoch();
    // Saving works on copies and leaves the workbook in memory as it is, so it can be changed
    // further and saved again.
    QList<压缩条目> out = d_->部件;
    Xml节点 types = d_->内容类型, rels = d_->工作簿关系;
    bool typesChanged = d_->内容类型已改, relsChanged = d_->关系已改;
    auto put = [&](const QString& name, const QByteArray& data, std::function<bool(QByteArray&)> generate = {},
                   std::vector<std::function<QByteArray()>> parts = {}) {
        for (压缩条目& e : out)
            if (!e.是目录 && e.名称.compare(name, Qt::CaseInsensitive) == 0) {
                e.数据 = data;
                e.生成 = std::move(generate);
                e.分块 = std::move(parts);
                // Otherwise the entry would remain tied to its old content in the archive.
                e.来源.reset();
                e.修改时间 = now;
                return;
            }
        out.append({name, data, now, false, std::move(generate), {}, -1, std::move(parts)});
    };

    QString stylesPart = d_->样式部件;
    QString why;
    // Without a stylesheet the template is the starting point; it becomes a part of the package
    // only if a format in use adds to it.
    const auto stylesXml = stylesPart.isEmpty() ? QByteArray(新样式模板) : d_->部件内容(d_->部件序号(stylesPart), &why);
    std::optional<Xml节点> styles = stylesXml ? 解析Xml(*stylesXml, &why) : std::nullopt;
    if (!styles) return 失败(QStringLiteral("无法读取样式（%1）").arg(why));
    样式登记 registry(*styles);

    // Every format the written rows and cells use gets its number in the stylesheet first, in the
    // order they come; the worksheets are then written as the package takes them.
    auto xf = std::make_shared<std::vector<int>>(d_->格式.个数(), -1);
    auto rereadError = std::make_shared<QString>();
    auto number = [&](quint32 f) {
        if ((*xf)[f] < 0) (*xf)[f] = registry.xf(d_->格式[f]);
    };
    bool dropCalcChain = false;
    for (const auto& e : d_->表) {
        // Sheets not loaded or not changed keep the entry they have.
        if (!e.表 || !e.表->c_->已修改) continue;
        // Rows that changed are built in memory and need the XML of the kept cells; unchanged rows
        // are read from the part while it is written, and do without.
        if (!e.表->c_->行未改)
            if (auto r = e.表->c_->取原样(); !r) return r;
        for (const auto& [r, row] : e.表->c_->行表) {
            if (row.行式) number(*row.行式);
            // Kept cells have style numbers of the existing stylesheet in their XML. These stay
            // right because new entries are only appended.
            for (const 单元格& cell : row.格)
                if (cell.类 != 单元格::原样) number(cell.式);
        }
        const 工作表写出 sheet(*e.表->c_, xf, rereadError);
        if (e.表->c_->行未改) put(e.部件, QByteArray(), sheet);
        else put(e.部件, QByteArray(), {}, sheet.分块());
        dropCalcChain |= e.表->c_->清除了公式;
    }
    if (registry.已改) {
        if (stylesPart.isEmpty()) {
            QString name = QStringLiteral("styles.xml");
            // Takes the first free name: styles.xml, then styles2.xml and so on.
            for (int n = 2; d_->部件序号(拼路径(目录(d_->工作簿部件), name)) >= 0; ++n) name = QStringLiteral("styles%1.xml").arg(n);
            stylesPart = 拼路径(目录(d_->工作簿部件), name);
            // The target is the bare name, because the stylesheet lies in the workbook's own
            // folder, from which targets are resolved.
            rels.子节点.append(Xml节点::新元素(rels.前缀() + QStringLiteral("Relationship"),
                                                {{"Id", 新关系编号(rels)}, {"Type", 类型样式}, {"Target", name}}));
            types.子节点.append(Xml节点::新元素(types.前缀() + QStringLiteral("Override"),
                                                 {{"PartName", u'/' + stylesPart}, {"ContentType", 内容类型样式}}));
            relsChanged = typesChanged = true;
        }
        put(stylesPart, 写出Xml(*styles));
    }
    // Cells with formulas were cleared: the calculation chain would name them, and is rebuilt
    // by spreadsheet programs when it is missing.
    if (dropCalcChain) {
        const QString dir = 目录(d_->工作簿部件);
        // 读关系 gives a list of its own, so removing relationships does not disturb the loop. The
        // part, its relationship and its content type go together, or one would name a part that
        // is gone.
        for (const 关系& r : 读关系(rels)) {
            if (r.类型 != 类型计算链 || r.外部) continue;
            const QString part = 解析目标(dir, r.目标);
            out.removeIf([&](const 压缩条目& e) { return e.名称.compare(part, Qt::CaseInsensitive) == 0; });
            rels.子节点.removeIf([&](const Xml节点& n) { return n.类 == Xml节点::元素 && n.属性值("Id") == r.编号; });
            types.子节点.removeIf([&](const Xml节点& n) {
                return n.类 == Xml节点::元素 && n.属性值("PartName").compare(u'/' + part, Qt::CaseInsensitive) == 0;
            });
            relsChanged = typesChanged = true;
        }
    }
    if (d_->工作簿已改) put(d_->工作簿部件, 写出Xml(d_->工作簿xml));
    // These two come last, because the new stylesheet and the dropped calculation chain may have
    // changed them.
    if (relsChanged) put(d_->工作簿关系部件, 写出Xml(rels));
    if (typesChanged) put(QStringLiteral("[Content_Types].xml"), 写出Xml(types));

    const auto bytes = 写出压缩包(out, &why);
    if (!bytes) return 失败(文件错误(路径, QStringLiteral("无法写成压缩包：") + why));
    // The writers ran while the package was packed, so their failure shows only now; nothing has
    // been written to the target yet.
    if (!rereadError->isEmpty()) return 失败(*rereadError);
    // A symbolic link keeps pointing where it did, even at a file not there yet.
    QString target = 路径;
    for (int hops = 0; QFileInfo(target).isSymLink(); ++hops) {
        // Links that lead back to each other would otherwise keep this loop going without end.
        if (hops == 40) return 失败(文件错误(路径, QStringLiteral("的符号链接层数过多")));
        target = QFileInfo(target).symLinkTarget();
    }
    // QSaveFile writes to a temporary file and puts it in the target's place on commit, so a
    // failure before that leaves the old file as it was.
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly)) return 失败(文件错误(路径, QStringLiteral("无法写入：") + f.errorString()));
    if (f.write(*bytes) != bytes->size()) {
        why = f.errorString();
        f.cancelWriting();
        return 失败(文件错误(路径, QStringLiteral("无法写入：") + why));
    }
    if (!f.commit()) return 失败(文件错误(路径, QStringLiteral("无法写入：") + f.errorString()));
    return 成功();
}
