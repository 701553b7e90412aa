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
#include <cmath>
#include <limits>
#include <map>
#include <vector>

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

constexpr int 最大行 = 1048576;
constexpr int 最大列 = 16384;
constexpr int 文本长度上限 = 32767;
constexpr qint64 区域格数上限 = 5'000'000;
constexpr qsizetype 数量上限 = 10'000;  // sheets of a workbook, relationships of a part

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

工作簿结果 成功() { return {}; }
工作簿结果 失败(const QString& s) { return {s}; }

QString 列字母(int col)
{
    QString s;
    for (; col > 0; col = (col - 1) / 26) s.prepend(QChar(u'A' + (col - 1) % 26));
    return s;
}

QString 单元格名(int row, int col) { return 列字母(col) + QString::number(row); }

QString 区域名(const 单元格区域& a)
{
    const QString first = 单元格名(a.首行, a.首列);
    return a.首行 == a.末行 && a.首列 == a.末列 ? first : first + u':' + 单元格名(a.末行, a.末列);
}

bool 解析单元格名(const QString& ref, int& row, int& col)
{
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto m = re.match(ref);
    if (!m.hasMatch()) return false;
    col = 0;
    for (QChar ch : m.captured(1)) col = col * 26 + (ch.toUpper().unicode() - u'A' + 1);
    row = m.captured(2).toInt();
    return row >= 1 && row <= 最大行 && col >= 1 && col <= 最大列;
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
    return 解析单元格名(parts[1], a.末行, a.末列) && !a.为空();
}

bool 相交(const 单元格区域& a, const 单元格区域& b)
{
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
    if (a.为空())
        return 失败(QStringLiteral("单元格区域无效（第 %1 至 %2 行，第 %3 至 %4 列）").arg(a.首行).arg(a.末行).arg(a.首列).arg(a.末列));
    if (auto r = 检查位置(a.首行, a.首列); !r) return r;
    return 检查位置(a.末行, a.末列);
}

工作簿结果 检查字号(double pt)
{
    if (!(pt >= 1 && pt <= 409)) return 失败(QStringLiteral("字号 %1 不在 1 至 409 磅之间").arg(pt));
    return 成功();
}

// The id after the largest in use; when that would pass the largest int, the smallest free one
// from the lowest.
int 新编号(const QList<qint64>& used, int lowest)
{
    qint64 top = lowest - 1;
    for (qint64 v : used) top = std::max(top, v);
    if (top < std::numeric_limits<int>::max()) return int(top + 1);
    const QSet<qint64> taken(used.begin(), used.end());
    int id = lowest;
    while (taken.contains(id)) ++id;
    return id;
}

QString 数字文本(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// A text that reads as a number: sign, digits (optionally grouped by commas), fraction, exponent.
std::optional<double> 读作数字(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^[+-]?(?:[0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:\\.[0-9]*)?(?:[eE][+-]?[0-9]+)?$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch() || !t.contains(QRegularExpression(QStringLiteral("^[+-]?[0-9,]*\\.?[0-9]")))) return std::nullopt;
    bool ok = false;
    const double v = QString(t).remove(u',').toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Characters XML cannot carry, and text that looks like such an escape, are written as _xHHHH_.
QString 转义单元格文本(const QString& text)
{
    static const QRegularExpression escapeLike(QStringLiteral("^_x[0-9A-Fa-f]{4}_$"));
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const char16_t u = ch.unicode();
        const bool pair = ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) {
            out += ch;
            out += text[++i];
        } else if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF || ch.isSurrogate()) {
            out += QStringLiteral("_x%1_").arg(QString::number(u, 16).toUpper().rightJustified(4, u'0'));
        } else if (u == u'_' && escapeLike.match(text.mid(i, 7)).hasMatch()) {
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
    return 拼路径(目录(part), QStringLiteral("_rels/") + part.mid(part.lastIndexOf(u'/') + 1) + QStringLiteral(".rels"));
}

// The part a relationship of a part in this folder points at; empty when it leaves the package.
QString 解析目标(const QString& sourceDir, const QString& target)
{
    const QString t = QUrl::fromPercentEncoding(target.toUtf8());
    QString p = QDir::cleanPath(t.startsWith(u'/') ? t.mid(1) : 拼路径(sourceDir, t));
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
    int k = 1;
    while (ids.contains(QStringLiteral("rId%1").arg(k))) ++k;
    return QStringLiteral("rId%1").arg(k);
}

// The name of the relationship id attribute ("r:id") in scope at the innermost of these elements
// (innermost first); empty when none of them declares the relationships namespace.
QString 关系编号属性名(std::initializer_list<const Xml节点*> scopes)
{
    for (const Xml节点* n : scopes)
        for (const auto& a : n->属性)
            if (a.first.startsWith(QStringLiteral("xmlns:")) && a.second == 关系命名空间) return a.first.mid(6) + QStringLiteral(":id");
    return {};
}

const char* const 新工作表模板 =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<dimension ref="A1"/><sheetViews><sheetView workbookViewId="0"/></sheetViews>)"
    R"(<sheetFormatPr defaultRowHeight="13.5"/><sheetData/>)"
    R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)";

const char* const 新样式模板 =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font><sz val="11"/><name val="宋体"/><family val="3"/><charset val="134"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";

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

struct 格式 {
    QString 数字格式;  // empty: general
    double 字号 = 0;   // 0: the workbook's standard font
    水平对齐 水平 = 水平对齐::常规;
    垂直对齐 垂直 = 垂直对齐::靠下;
    bool 边框 = false;
    bool operator==(const 格式&) const = default;
    QString 键() const
    {
        return QStringLiteral("%1|%2|%3|%4|%5").arg(数字格式, 数字文本(字号)).arg(int(水平)).arg(int(垂直)).arg(边框);
    }
    bool 是文本() const { return 数字格式 == 文本格式; }
};

struct 单元格 {
    std::optional<Xml节点> 原样;  // kept from the file
    格式 式;
    enum 值类 { 空, 文本, 数字 } 类 = 空;
    QString 文;
    double 数 = 0;
};

struct 行 {
    属性表 属性;  // as read, without r and spans
    std::optional<格式> 行式;
    std::map<int, 单元格> 格;
};

struct 列段 {
    int 起 = 0, 止 = 0;
    属性表 属性;  // as read, without min and max
};

// Appends the cell formats that saved cells use to a stylesheet, reusing what it already holds.
class 样式登记 {
public:
    explicit 样式登记(Xml节点& root) : 根_(root), p_(root.前缀()) {}
    bool 已改 = false;

    int xf(const 格式& f)
    {
        if (f == 格式{}) return 0;
        const QString key = f.键();
        if (auto it = 缓存_.constFind(key); it != 缓存_.constEnd()) return *it;
        const Xml节点* styleXfs = 根_.子元素(QStringLiteral("cellStyleXfs"));
        const bool hasStyleXf = styleXfs && styleXfs->元素个数(QStringLiteral("xf")) > 0;
        Xml节点 x = 元素(QStringLiteral("xf"), {{"numFmtId", QString::number(数字格式号(f.数字格式))},
                                                {"fontId", QString::number(字体号(f.字号))},
                                                {"fillId", "0"},
                                                {"borderId", QString::number(f.边框 ? 细边框号() : 0)}});
        if (hasStyleXf) x.设属性("xfId", "0");
        if (!f.数字格式.isEmpty()) x.设属性("applyNumberFormat", "1");
        if (f.字号 > 0) x.设属性("applyFont", "1");
        if (f.边框) x.设属性("applyBorder", "1");
        if (f.水平 != 水平对齐::常规 || f.垂直 != 垂直对齐::靠下) {
            x.设属性("applyAlignment", "1");
            Xml节点 al = 元素(QStringLiteral("alignment"));
            if (f.水平 != 水平对齐::常规) al.设属性("horizontal", f.水平 == 水平对齐::居中 ? "center" : "right");
            if (f.垂直 == 垂直对齐::居中) al.设属性("vertical", "center");
            x.子节点.append(al);
        }
        // Taken last: creating a section moves the others.
        const int id = 查找或追加(区段(QStringLiteral("cellXfs")), x);
        缓存_.insert(key, id);
        return id;
    }

private:
    Xml节点 元素(const QString& local, 属性表 attrs = {}) const { return Xml节点::新元素(p_ + local, std::move(attrs)); }

    // The section of the stylesheet, created with the entries index 0 must have when missing.
    Xml节点& 区段(const QString& local)
    {
        if (Xml节点* s = 根_.子元素(local)) return *s;
        已改 = true;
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
        Xml节点 n = *解析Xml(QByteArray(xml), &e);
        n.名称 = p_ + n.名称;
        for (Xml节点& c : n.子节点) c.名称 = p_ + c.名称;
        section.子节点.append(n);
        section.设属性("count", QString::number(section.元素个数(n.本地名())));
        已改 = true;
    }

    int 查找或追加(Xml节点& section, const Xml节点& item)
    {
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
        Xml节点 font = *fonts.子元素(QStringLiteral("font"));
        if (Xml节点* sz = font.子元素(QStringLiteral("sz"))) sz->设属性("val", 数字文本(size));
        else font.子节点.prepend(元素(QStringLiteral("sz"), {{"val", 数字文本(size)}}));
        return 查找或追加(fonts, font);
    }

    int 细边框号()
    {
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
    QHash<QString, int> 缓存_;
};
}  // namespace

// ---------------------------------------------------------------------------------------------

struct 工作簿::数据 {
    struct 表项 {
        QString 名称;
        QString 部件;  // the part's entry name; empty for a sheet whose part is missing
        bool 是工作表 = false;
        std::unique_ptr<工作表> 表;
    };

    QList<压缩条目> 部件;
    QHash<QString, int> 部件索引;  // by case-folded name; directories left out
    QString 工作簿部件, 工作簿关系部件, 样式部件;
    Xml节点 内容类型, 工作簿xml, 工作簿关系;
    bool 工作簿已改 = false, 关系已改 = false, 内容类型已改 = false;
    std::vector<表项> 表;
    std::optional<QStringList> 共享字符串;

    // Part names compare without letter case; of two that match, the first counts.
    int 部件序号(const QString& name) const { return 部件索引.value(name.toCaseFolded(), -1); }

    void 加部件(压缩条目 e)
    {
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

    const QStringList& 共享字符串表()
    {
        if (共享字符串) return *共享字符串;
        共享字符串.emplace();
        for (const 关系& r : 读关系(工作簿关系)) {
            if (r.类型 != 类型共享字符串 || r.外部) continue;
            const int i = 部件序号(解析目标(目录(工作簿部件), r.目标));
            QString e;
            const auto sst = i < 0 ? std::nullopt : 解析Xml(部件[i].数据, &e);
            if (!sst) continue;
            for (const Xml节点& si : sst->子节点)
                if (si.类 == Xml节点::元素 && si.本地名() == u"si") 共享字符串->append(元素文本(si));
        }
        return *共享字符串;
    }
};

struct 工作表::内容 {
    工作簿::数据* 簿 = nullptr;
    QString 名称;
    Xml节点 根;  // the worksheet without dimension, cols, sheetData and mergeCells
    std::map<int, 行> 行表;
    QList<列段> 列;
    QList<单元格区域> 合并;
    bool 已修改 = false;
    bool 清除了公式 = false;

    const 单元格* 找格(int r, int c) const
    {
        const auto row = 行表.find(r);
        if (row == 行表.end()) return nullptr;
        const auto cell = row->second.格.find(c);
        return cell == row->second.格.end() ? nullptr : &cell->second;
    }

    单元格& 建格(int r, int c)
    {
        行& row = 行表[r];
        auto [it, created] = row.格.try_emplace(c);
        if (created && row.行式) it->second.式 = *row.行式;
        return it->second;
    }

    工作簿结果 检查可改(int r, int c) const
    {
        const 单元格* cell = 找格(r, c);
        if (cell && cell->原样)
            return 失败(QStringLiteral("单元格 %1 保留着文件中原有的内容，须先清除").arg(单元格名(r, c)));
        return 成功();
    }

    工作簿结果 检查区域可改(const 单元格区域& a) const
    {
        if (auto r = 检查区域(a); !r) return r;
        if (qint64(a.末行 - a.首行 + 1) * (a.末列 - a.首列 + 1) > 区域格数上限)
            return 失败(QStringLiteral("单元格区域 %1 过大").arg(区域名(a)));
        for (auto row = 行表.lower_bound(a.首行); row != 行表.end() && row->first <= a.末行; ++row)
            for (auto cell = row->second.格.lower_bound(a.首列); cell != row->second.格.end() && cell->first <= a.末列; ++cell)
                if (auto r = 检查可改(row->first, cell->first); !r) return r;
        return 成功();
    }

    template <typename F>
    工作簿结果 改区域(const 单元格区域& a, F change)
    {
        if (auto r = 检查区域可改(a); !r) return r;
        for (int r = a.首行; r <= a.末行; ++r)
            for (int c = a.首列; c <= a.末列; ++c) change(建格(r, c).式);
        已修改 = true;
        return 成功();
    }

    template <typename F>
    工作簿结果 改行(int r, F change)
    {
        if (auto res = 检查位置(r, 1); !res) return res;
        if (auto res = 检查区域可改({r, 1, r, 最大列}); !res) return res;
        行& row = 行表[r];
        格式 f = row.行式.value_or(格式{});
        change(f);
        row.行式 = f;
        for (auto& [c, cell] : row.格) change(cell.式);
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
        for (const auto& [r, row] : 行表)
            if (!row.格.empty()) take(r, row.格.begin()->first, r, row.格.rbegin()->first);
        for (const 单元格区域& m : 合并) take(m.首行, m.首列, m.末行, m.末列);
        return used;
    }

    // Selects the worksheet's tab in its first view, or takes the selection from every view.
    void 选中(bool on)
    {
        auto selected = [](const Xml节点* v) {
            const QString t = v->属性值(QStringLiteral("tabSelected"));
            return t == u"1" || t == u"true";
        };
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

    工作簿结果 载入(const QByteArray& xml);
    QByteArray 写出(样式登记& 样式) const;
};

工作簿结果 工作表::内容::载入(const QByteArray& xml)
{
    const auto bad = [&](const QString& why) {
        return 失败(QStringLiteral("无法读取工作表“%1”（%2）").arg(名称, why));
    };
    QString e;
    auto root = 解析Xml(xml, &e);
    if (!root) return bad(e);
    if (root->本地名() != u"worksheet") return bad(QStringLiteral("不是工作表"));
    根 = std::move(*root);

    if (const Xml节点* data = 根.子元素(QStringLiteral("sheetData"))) {
        int lastRow = 0;
        for (const Xml节点& rn : data->子节点) {
            if (rn.类 != Xml节点::元素 || rn.本地名() != u"row") continue;
            const auto rAttr = rn.取属性("r");
            const int r = rAttr ? rAttr->toInt() : lastRow + 1;
            if (r < 1 || r > 最大行) return bad(QStringLiteral("行号 %1").arg(rAttr.value_or(QString())));
            lastRow = r;
            行& row = 行表[r];
            for (const auto& a : rn.属性)
                if (a.first != u"r" && a.first != u"spans") row.属性.append(a);
            int lastCol = 0;
            for (const Xml节点& cn : rn.子节点) {
                if (cn.类 != Xml节点::元素 || cn.本地名() != u"c") continue;
                int cr = r, cc = lastCol + 1;
                if (const auto ref = cn.取属性("r"); ref && !解析单元格名(*ref, cr, cc)) return bad(QStringLiteral("单元格 %1").arg(*ref));
                if (cc > 最大列) return bad(QStringLiteral("第 %1 行的单元格过多").arg(r));
                lastCol = cc;
                单元格 cell;
                cell.原样 = cn;
                cell.原样->设属性("r", 单元格名(cr, cc));
                行表[cr].格[cc] = std::move(cell);
            }
        }
    }
    if (const Xml节点* cols = 根.子元素(QStringLiteral("cols"))) {
        for (const Xml节点& cn : cols->子节点) {
            if (cn.类 != Xml节点::元素 || cn.本地名() != u"col") continue;
            列段 s{cn.属性值("min").toInt(), cn.属性值("max").toInt(), {}};
            if (s.起 < 1 || s.止 < s.起 || s.止 > 最大列) return bad(QStringLiteral("列宽"));
            for (const auto& a : cn.属性)
                if (a.first != u"min" && a.first != u"max") s.属性.append(a);
            列.append(s);
        }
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
    for (const char* local : {"dimension", "cols", "sheetData", "mergeCells"}) 根.删子元素(QString::fromLatin1(local));
    return 成功();
}

QByteArray 工作表::内容::写出(样式登记& 样式) const
{
    Xml节点 root = 根;
    const QString p = root.前缀();
    auto el = [&](const char* local, 属性表 attrs = {}) { return Xml节点::新元素(p + QString::fromLatin1(local), std::move(attrs)); };

    const 单元格区域 used = 已用区域();
    按序插入(root, el("dimension", {{"ref", used.为空() ? QStringLiteral("A1") : 区域名(used)}}), 工作表元素顺序);

    if (!列.isEmpty()) {
        Xml节点 cols = el("cols");
        for (const 列段& s : 列) {
            Xml节点 c = el("col", {{"min", QString::number(s.起)}, {"max", QString::number(s.止)}});
            c.属性 += s.属性;
            cols.子节点.append(c);
        }
        按序插入(root, cols, 工作表元素顺序);
    }

    Xml节点 data = el("sheetData");
    for (const auto& [r, row] : 行表) {
        if (row.格.empty() && row.属性.isEmpty() && !row.行式) continue;
        Xml节点 rn = el("row", {{"r", QString::number(r)}});
        rn.属性 += row.属性;
        if (row.行式) {
            rn.设属性("s", QString::number(样式.xf(*row.行式)));
            rn.设属性("customFormat", "1");
        }
        for (const auto& [c, cell] : row.格) {
            if (cell.原样) {
                rn.子节点.append(*cell.原样);
                continue;
            }
            Xml节点 cn = el("c", {{"r", 单元格名(r, c)}});
            if (const int s = 样式.xf(cell.式)) cn.设属性("s", QString::number(s));
            if (cell.类 == 单元格::文本) {
                cn.设属性("t", "inlineStr");
                Xml节点 t = el("t");
                if (cell.文 != cell.文.trimmed()) t.设属性("xml:space", "preserve");
                t.子节点.append(Xml节点::新文本(转义单元格文本(cell.文)));
                Xml节点 is = el("is");
                is.子节点.append(t);
                cn.子节点.append(is);
            } else if (cell.类 == 单元格::数字) {
                Xml节点 v = el("v");
                v.子节点.append(Xml节点::新文本(数字文本(cell.数)));
                cn.子节点.append(v);
            }
            rn.子节点.append(cn);
        }
        data.子节点.append(rn);
    }
    按序插入(root, data, 工作表元素顺序);

    if (!合并.isEmpty()) {
        Xml节点 merges = el("mergeCells", {{"count", QString::number(合并.size())}});
        for (const 单元格区域& m : 合并) merges.子节点.append(el("mergeCell", {{"ref", 区域名(m)}}));
        按序插入(root, merges, 工作表元素顺序);
    }
    return 写出Xml(root);
}

// ---------------------------------------------------------------------------------------------

工作表::工作表(std::unique_ptr<内容> c) : c_(std::move(c)) {}
工作表::~工作表() = default;

QString 工作表::名称() const { return c_->名称; }

单元格区域 工作表::已用区域() const { return c_->已用区域(); }

工作簿结果 工作表::清除(const 单元格区域& a)
{
    if (auto r = 检查区域(a); !r) return r;
    for (const 单元格区域& m : c_->合并)
        if (相交(a, m) && !包含(a, m))
            return 失败(QStringLiteral("不能清除合并单元格 %1 的一部分").arg(区域名(m)));
    c_->合并.removeIf([&](const 单元格区域& m) { return 包含(a, m); });
    for (auto row = c_->行表.lower_bound(a.首行); row != c_->行表.end() && row->first <= a.末行; ++row) {
        auto& cells = row->second.格;
        for (auto cell = cells.lower_bound(a.首列); cell != cells.end() && cell->first <= a.末列;) {
            if (cell->second.原样 && cell->second.原样->子元素(QStringLiteral("f"))) c_->清除了公式 = true;
            cell = cells.erase(cell);
        }
    }
    c_->已修改 = true;
    return 成功();
}

工作簿结果 工作表::设置数字格式(int 行, int 列, const QString& 格式)
{
    if (auto r = 检查位置(行, 列); !r) return r;
    if (格式.size() > 255) return 失败(QStringLiteral("数字格式过长"));
    if (auto r = c_->检查可改(行, 列); !r) return r;
    c_->建格(行, 列).式.数字格式 = 格式 == 常规格式 ? QString() : 格式;
    c_->已修改 = true;
    return 成功();
}

工作簿结果 工作表::写入(int 行, int 列, const QString& 文本)
{
    if (auto r = 检查位置(行, 列); !r) return r;
    if (文本.size() > 文本长度上限)
        return 失败(QStringLiteral("单元格 %1 的文本超过 %2 个字符").arg(单元格名(行, 列)).arg(文本长度上限));
    if (auto r = c_->检查可改(行, 列); !r) return r;
    单元格& cell = c_->建格(行, 列);
    cell.文 = QString();
    cell.数 = 0;
    if (文本.isEmpty()) {
        cell.类 = 单元格::空;
    } else if (const auto number = cell.式.是文本() ? std::nullopt : 读作数字(文本)) {
        cell.类 = 单元格::数字;
        cell.数 = *number;
    } else {
        cell.类 = 单元格::文本;
        cell.文 = 文本;
    }
    c_->已修改 = true;
    return 成功();
}

QVariant 工作表::值(int 行, int 列) const
{
    const 单元格* cell = c_->找格(行, 列);
    if (!cell) return {};
    if (!cell->原样) {
        if (cell->类 == 单元格::文本) return cell->文;
        if (cell->类 == 单元格::数字) return cell->数;
        return {};
    }
    const Xml节点& n = *cell->原样;
    const QString t = n.属性值("t");
    if (t == u"inlineStr") {
        const Xml节点* is = n.子元素(QStringLiteral("is"));
        return is ? QVariant(元素文本(*is)) : QVariant();
    }
    const Xml节点* v = n.子元素(QStringLiteral("v"));
    if (!v) return {};
    const QString text = 元素文本(*v);
    if (t == u"s") {
        const QStringList& sst = c_->簿->共享字符串表();
        bool ok = false;
        const int i = text.toInt(&ok);
        return ok && i >= 0 && i < sst.size() ? QVariant(sst[i]) : QVariant();
    }
    if (t == u"str" || t == u"e") return text;
    if (t == u"b") return text.trimmed() == u"1";
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

工作簿结果 工作表::设置列宽(int 列, double 字符数)
{
    if (auto r = 检查位置(1, 列); !r) return r;
    if (!(字符数 >= 0 && 字符数 <= 255)) return 失败(QStringLiteral("列宽 %1 不在 0 至 255 之间").arg(字符数));
    QList<列段>& segs = c_->列;
    qsizetype i = 0;
    while (i < segs.size() && segs[i].止 < 列) ++i;
    if (i < segs.size() && segs[i].起 <= 列) {
        const 列段 whole = segs[i];
        segs.removeAt(i);
        if (whole.止 > 列) segs.insert(i, {列 + 1, whole.止, whole.属性});
        segs.insert(i, {列, 列, whole.属性});
        if (whole.起 < 列) segs.insert(i++, {whole.起, 列 - 1, whole.属性});
    } else {
        segs.insert(i, {列, 列, {}});
    }
    列段& s = segs[i];
    s.属性.removeIf([](const auto& a) { return a.first == u"width" || a.first == u"customWidth" || a.first == u"hidden"; });
    // The file keeps the width with the cell padding of five pixels, at seven pixels a digit.
    const double width = 字符数 == 0 ? 0 : std::trunc((字符数 * 7 + 5) / 7 * 256) / 256;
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
    auto xml = [&](const QString& name, Xml节点& out, QString* actual = nullptr) {
        const int i = d->部件序号(name);
        if (i < 0) {
            *错误 = QStringLiteral("缺少 %1").arg(name);
            return false;
        }
        QString e;
        auto x = 解析Xml(d->部件[i].数据, &e, 超限);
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
    Q_ASSERT(book->d_);
    return book;
}

工作簿结果 工作簿::打开(const QString& 路径, std::unique_ptr<工作簿>& 簿)
{
    const QFileInfo info(路径);
    if (!info.exists()) return 失败(文件错误(路径, QStringLiteral("不存在")));
    if (!info.isFile()) return 失败(文件错误(路径, QStringLiteral("不是文件")));
    if (info.size() > 压缩包大小上限)
        return 失败(文件错误(路径, QStringLiteral("超出能读取的范围（文件超过 %1 MiB）").arg(压缩包大小上限 >> 20)));
    QFile f(路径);
    if (!f.open(QIODevice::ReadOnly)) return 失败(文件错误(路径, QStringLiteral("无法读取：") + f.errorString()));
    const QByteArray bytes = f.readAll();
    f.close();
    QString why;
    bool limit = false;
    auto entries = 读取压缩包(bytes, &why, &limit);
    auto d = entries ? 载入包(std::move(*entries), &why, &limit) : nullptr;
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
    if (e.表) return 成功();
    const int i = d_->部件序号(e.部件);
    if (e.部件.isEmpty() || i < 0) return 失败(QStringLiteral("工作表“%1”的内容不在文件中").arg(e.名称));
    auto c = std::make_unique<工作表::内容>();
    c->簿 = d_.get();
    c->名称 = e.名称;
    if (auto r = c->载入(d_->部件[i].数据); !r) return r;
    e.表.reset(new 工作表(std::move(c)));
    return 成功();
}

工作簿结果 工作簿::查找工作表(const QString& 名称, 工作表*& 表)
{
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
    view->设属性(QStringLiteral("activeTab"), QString::number(at));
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
    if (auto r = c->载入(新工作表模板); !r) return r;
    c->已修改 = true;

    Xml节点& wb = d_->工作簿xml;
    Xml节点* sheets = wb.子元素(QStringLiteral("sheets"));
    size_t pos = 0;
    for (size_t i = 0; i < d_->表.size(); ++i)
        if (d_->表[i].是工作表) pos = i + 1;
    QList<qint64> sheetIds;
    for (Xml节点* s : sheets->子元素列表(QStringLiteral("sheet"))) sheetIds.append(s->属性值("sheetId").toLongLong());
    Xml节点 el = Xml节点::新元素(sheets->前缀() + QStringLiteral("sheet"),
                                 {{"name", 名称}, {"sheetId", QString::number(新编号(sheetIds, 1))}});
    QString idAttr = 关系编号属性名({sheets, &wb});
    if (idAttr.isEmpty()) {
        el.设属性(QStringLiteral("xmlns:r"), 关系命名空间);
        idAttr = QStringLiteral("r:id");
    }
    el.设属性(idAttr, id);
    qsizetype at = sheets->子节点.size();
    if (pos < d_->表.size()) {
        const Xml节点* next = d_->表元素(pos);
        for (qsizetype i = 0; i < sheets->子节点.size(); ++i)
            if (&sheets->子节点[i] == next) at = i;
    }
    sheets->子节点.insert(at, el);
    // Sheet positions after the new one move up by one; a position past the last sheet names none.
    auto shift = [&](Xml节点* n, const char* attr) {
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

    d_->加部件({part, 新工作表模板, 现在().toSecsSinceEpoch()});
    d_->表.insert(d_->表.begin() + qsizetype(pos), 数据::表项{名称, part, true, nullptr});
    d_->表[pos].表.reset(new 工作表(std::move(c)));
    表 = d_->表[pos].表.get();
    return 成功();
}

void 工作簿::显示首个窗口()
{
    Xml节点* views = d_->工作簿xml.子元素(QStringLiteral("bookViews"));
    Xml节点* first = views ? views->子元素(QStringLiteral("workbookView")) : nullptr;
    if (first && first->取属性("visibility") && first->属性值("visibility") != u"visible") {
        first->删属性("visibility");
        d_->工作簿已改 = true;
    }
}

工作簿结果 工作簿::保存(const QString& 路径) const
{
    const std::time_t now = 现在().toSecsSinceEpoch();
    QList<压缩条目> out = d_->部件;
    Xml节点 types = d_->内容类型, rels = d_->工作簿关系;
    bool typesChanged = d_->内容类型已改, relsChanged = d_->关系已改;
    auto put = [&](const QString& name, const QByteArray& data) {
        for (压缩条目& e : out)
            if (!e.是目录 && e.名称.compare(name, Qt::CaseInsensitive) == 0) {
                e.数据 = data;
                e.修改时间 = now;
                return;
            }
        out.append({name, data, now});
    };

    QString stylesPart = d_->样式部件;
    QString why;
    std::optional<Xml节点> styles = 解析Xml(stylesPart.isEmpty() ? QByteArray(新样式模板) : d_->部件[d_->部件序号(stylesPart)].数据, &why);
    if (!styles) return 失败(QStringLiteral("无法读取样式（%1）").arg(why));
    样式登记 registry(*styles);

    bool dropCalcChain = false;
    for (const auto& e : d_->表) {
        if (!e.表 || !e.表->c_->已修改) continue;
        put(e.部件, e.表->c_->写出(registry));
        dropCalcChain |= e.表->c_->清除了公式;
    }
    if (registry.已改) {
        if (stylesPart.isEmpty()) {
            QString name = QStringLiteral("styles.xml");
            for (int n = 2; d_->部件序号(拼路径(目录(d_->工作簿部件), name)) >= 0; ++n) name = QStringLiteral("styles%1.xml").arg(n);
            stylesPart = 拼路径(目录(d_->工作簿部件), name);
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
    if (relsChanged) put(d_->工作簿关系部件, 写出Xml(rels));
    if (typesChanged) put(QStringLiteral("[Content_Types].xml"), 写出Xml(types));

    const auto bytes = 写出压缩包(out, &why);
    if (!bytes) return 失败(文件错误(路径, QStringLiteral("无法写成压缩包：") + why));
    // A symbolic link keeps pointing where it did, even at a file not there yet.
    QString target = 路径;
    for (int hops = 0; QFileInfo(target).isSymLink(); ++hops) {
        if (hops == 40) return 失败(文件错误(路径, QStringLiteral("的符号链接层数过多")));
        target = QFileInfo(target).symLinkTarget();
    }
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
