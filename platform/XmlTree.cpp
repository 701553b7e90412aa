/*
 * Reads XML into a tree of nodes and writes such a tree back as UTF-8. The input is first
 * converted to UTF-8 and checked; the scanner then gives one token per call, as views into those
 * bytes, which must therefore outlive it. The reader collects tokens into nodes until its element
 * closes, and the output class appends escaped text to a growing buffer. Malformed input stops the
 * scanner for good, with the first error kept. Destroying, comparing, reading and writing a tree
 * all use explicit stacks, so deep nesting does not use up the call stack.
 */
#include "platform/XmlTree.h"

#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cstring>

// Children are taken out before a node goes, so that no destructor runs inside another.
Xml节点::~Xml节点()
{
    if (子节点.isEmpty()) return;
    std::vector<QList<Xml节点>> pending;
    pending.push_back(std::move(子节点));
    while (!pending.empty()) {
        QList<Xml节点> list = std::move(pending.back());
        pending.pop_back();
        // Going through a shared list with a non-const loop would first copy it. Skipping it only
        // drops this tree's reference, and the last holder takes the nodes apart.
        if (!list.isDetached()) continue;  // shared: another tree still holds these nodes
        // Once their children are moved out, the nodes in this list are childless, and their
        // destructors return at the first line when the list goes. A chain a, b, c thus costs one
        // round for b and one for c, with no nested calls.
        for (Xml节点& c : list)
            if (!c.子节点.isEmpty()) pending.push_back(std::move(c.子节点));
    }
}

bool Xml节点::operator==(const Xml节点& other) const
{
    // Pairs still to be compared. The order of attributes and the CDATA flag count, so two trees
    // that mean the same XML can still differ.
    std::vector<std::pair<const Xml节点*, const Xml节点*>> todo{{this, &other}};
    while (!todo.empty()) {
        const auto [a, b] = todo.back();
        todo.pop_back();
        if (a->类 != b->类 || a->名称 != b->名称 || a->属性 != b->属性 || a->文本 != b->文本 || a->CDATA != b->CDATA ||
            a->子节点.size() != b->子节点.size())
            return false;
        for (qsizetype i = 0; i < a->子节点.size(); ++i) todo.emplace_back(&a->子节点[i], &b->子节点[i]);
    }
    return true;
}

Xml节点 Xml节点::新元素(const QString& name, QList<QPair<QString, QString>> attrs)
{
    Xml节点 n;
    n.名称 = name;
    n.属性 = std::move(attrs);
    return n;
}

Xml节点 Xml节点::新文本(const QString& text)
{
    Xml节点 n;
    n.类 = 字符;
    n.文本 = text;
    return n;
}

QString Xml节点::本地名() const
{
    const qsizetype colon = 名称.indexOf(u':');
    return colon < 0 ? 名称 : 名称.mid(colon + 1);
}

QString Xml节点::前缀() const
{
    // The colon stays in the result, so that prefix and local name joined give 名称 again: x:row is
    // x: and row.
    const qsizetype colon = 名称.indexOf(u':');
    return colon < 0 ? QString() : 名称.left(colon + 1);
}

std::optional<QString> Xml节点::取属性(const QString& name) const
{
    for (const auto& a : 属性)
        if (a.first == name) return a.second;
    return std::nullopt;
}

void Xml节点::设属性(const QString& name, const QString& value)
{
    for (auto& a : 属性)
        if (a.first == name) {
            a.second = value;
            return;
        }
    属性.append({name, value});
}

void Xml节点::删属性(const QString& name)
{
    属性.removeIf([&](const auto& a) { return a.first == name; });
}

Xml节点* Xml节点::子元素(const QString& localName)
{
    // Only direct children are searched, whatever their prefix. The pointer leads into 子节点, so
    // adding or removing children there makes it invalid.
    for (Xml节点& c : 子节点)
        if (c.类 == 元素 && c.本地名() == localName) return &c;
    return nullptr;
}

const Xml节点* Xml节点::子元素(const QString& localName) const
{
    return const_cast<Xml节点*>(this)->子元素(localName);
}

QList<Xml节点*> Xml节点::子元素列表(const QString& localName)
{
    QList<Xml节点*> list;
    for (Xml节点& c : 子节点)
        if (c.类 == 元素 && c.本地名() == localName) list.append(&c);
    return list;
}

int Xml节点::元素个数(const QString& localName) const
{
    int n = 0;
    for (const Xml节点& c : 子节点) n += c.类 == 元素 && c.本地名() == localName;
    return n;
}

void Xml节点::删子元素(const QString& localName)
{
    子节点.removeIf([&](const Xml节点& c) { return c.类 == 元素 && c.本地名() == localName; });
}

// ---------------------------------------------------------------------------------------------

QString UTF8文本(QByteArrayView utf8)
{
    // QString::fromUtf8 drops a leading byte order mark. Here the bytes may be a piece from the
    // middle of a document, where U+FEFF is part of the text, so in that case a decoder told to
    // keep it is used.
    if (!utf8.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(utf8);
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(utf8);
}

namespace {
// Characters XML 1.0 allows.
bool 是Xml字符(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Well-formed UTF-8 of characters XML allows.
bool 是有效UTF8(QByteArrayView s)
{
    const auto* p = reinterpret_cast<const uchar*>(s.data());
    const auto* e = p + s.size();
    while (p < e) {
        // Eight plain ASCII bytes at a time: no high bit, none below a blank.
        if (e - p >= 8) {
            // The second test counts only when all bytes are below 0x80, so no sum passes 0xDF and
            // nothing carries into the next byte: 0x1F gives 0x7F with the high bit clear, 0x20
            // gives 0x80. A tab or line end among the eight also fails the test and is left to the
            // steps below, one byte at a time.
            quint64 v;
            std::memcpy(&v, p, 8);
            // Adding 0x60 to a byte below 0x80 sets its high bit exactly when it is 0x20 or more.
            if ((v & 0x8080808080808080) == 0 && ((v + 0x6060606060606060) & 0x8080808080808080) == 0x8080808080808080) {
                p += 8;
                continue;
            }
        }
        const uchar c = *p;
        if (c < 0x80) {
            if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) return false;
            ++p;
            continue;
        }
        int n;
        char32_t cp;
        // n is the number of bytes that follow the lead byte. 0xC0 and 0xC1 could only begin
        // overlong forms, and lead bytes above 0xF4 only code points past U+10FFFF, so they are
        // refused at once.
        if (c >= 0xC2 && c <= 0xDF) n = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) n = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, cp = c & 0x07;
        else return false;
        if (e - p <= n) return false;
        for (int i = 1; i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = cp << 6 | (p[i] & 0x3F);
        }
        // E0 80 AF comes out as 0x2F, which needs one byte, and is refused as overlong. ED A0 80
        // comes out as 0xD800, a surrogate, and is refused by 是Xml字符.
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || !是Xml字符(cp)) return false;
        p += n + 1;
    }
    return true;
}

// The encoding the XML declaration names; empty when there is none.
QByteArray 声明的编码(const QByteArray& bytes)
{
    // A byte order mark before the declaration makes the result empty, so such input is read as
    // UTF-8 whatever it declares.
    if (!bytes.startsWith("<?xml")) return {};
    const qsizetype end = bytes.indexOf("?>");
    const QByteArray decl = bytes.left(end < 0 ? 0 : end);
    const qsizetype at = decl.indexOf("encoding");
    if (at < 0) return {};
    qsizetype q = at + 8;
    while (q < decl.size() && (decl[q] == ' ' || decl[q] == '=' || decl[q] == '\t' || decl[q] == '\n' || decl[q] == '\r')) ++q;
    if (q >= decl.size() || (decl[q] != '"' && decl[q] != '\'')) return {};
    const qsizetype close = decl.indexOf(decl[q], q + 1);
    return close < 0 ? QByteArray() : decl.mid(q + 1, close - q - 1);
}

// The five names XML predefines. The scanner refuses a DTD, so a document cannot declare more.
constexpr std::pair<std::string_view, char16_t> 实体[] = {{"lt", u'<'}, {"gt", u'>'}, {"amp", u'&'}, {"quot", u'"'}, {"apos", u'\''}};

// The character a reference's name (between & and ;) stands for; nothing when it is unknown.
std::optional<char32_t> 引用字符(std::string_view ref)
{
    for (const auto& [name, ch] : 实体)
        if (ref == name) return ch;
    if (ref.size() < 2 || ref[0] != '#') return std::nullopt;
    const bool hex = ref[1] == 'x';
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    quint32 v = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
    // The digits must be used up whole: #65 and #x41 both give A, while #12a, a number too large
    // for 32 bits, and #0, which XML does not allow, give nothing.
    if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || !是Xml字符(v)) return std::nullopt;
    return char32_t(v);
}

bool 是空白(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view 视图(QByteArrayView v) { return {v.data(), size_t(v.size())}; }

// Line ends as XML reads them: CR LF and a lone CR become LF.
QString 规范换行(QByteArrayView raw)
{
    QString s = UTF8文本(raw);
    if (s.contains(u'\r')) s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return s;
}
}  // namespace

std::optional<QByteArray> Xml转UTF8(const QByteArray& bytes, QString* 错误)
{
    QByteArray utf8 = bytes;
    // UTF-16 is recognised by its byte order mark or by a zero byte beside the first <. This comes
    // before the declaration is looked at, because 声明的编码 searches for ASCII bytes and would find
    // nothing in UTF-16.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
                       (bytes.size() >= 2 && ((bytes[0] == 0 && bytes[1] == '<') || (bytes[0] == '<' && bytes[1] == 0)));
    std::optional<QStringConverter::Encoding> from;
    if (utf16) {
        from = bytes.startsWith("\xFE\xFF") || bytes[0] == 0 ? QStringConverter::Utf16BE : QStringConverter::Utf16LE;
    } else if (const QByteArray name = 声明的编码(bytes); !name.isEmpty() && name.compare("UTF-8", Qt::CaseInsensitive) != 0 &&
                                                           name.compare("UTF8", Qt::CaseInsensitive) != 0) {
        from = QStringConverter::encodingForName(name.constData());
        if (!from) {
            *错误 = QStringLiteral("XML 的编码 %1 无法读取").arg(QString::fromLatin1(name));
            return std::nullopt;
        }
    }
    if (from) {
        QStringDecoder decode(*from);
        const QString text = decode(bytes);
        if (decode.hasError()) {
            *错误 = QStringLiteral("XML 中有无效的字符");
            return std::nullopt;
        }
        utf8 = text.toUtf8();
    }
    // Converted text is checked as well: characters XML forbids, such as U+0001, pass through the
    // decoder without an error. The scanner relies on this check and does not repeat it.
    if (!是有效UTF8(utf8)) {
        *错误 = QStringLiteral("XML 中有无效的字符");
        return std::nullopt;
    }
    return utf8;
}

// ---------------------------------------------------------------------------------------------

Xml扫描器::Xml扫描器(QByteArrayView utf8) : s_(utf8)
{
    if (s_.startsWith("\xEF\xBB\xBF")) p_ = 3;
}

std::string_view Xml扫描器::本地名() const
{
    const std::string_view n = 视图(名_);
    const size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

Xml扫描器::记号 Xml扫描器::失败(const QString& why, bool limit)
{
    if (错误.isEmpty()) {
        错误 = why;
        超限 = limit;
    }
    p_ = s_.size();
    栈_.clear();
    // The stack has just been emptied, so a pending end of an empty element must be dropped too; 读
    // would otherwise take its name from an empty stack. Later calls find 错误 set and return 错
    // again.
    待结束_ = false;
    return 错;
}

void Xml扫描器::跳空白()
{
    while (p_ < s_.size() && 是空白(s_[p_])) ++p_;
}

bool Xml扫描器::读名(QByteArrayView& name)
{
    // Any byte from 0x80 up counts as part of a name, which lets names in other scripts through
    // without decoding them. On failure neither the position nor name has changed.
    const qsizetype start = p_;
    auto nameChar = [](uchar c, bool first) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80 ||
               (!first && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
    };
    if (p_ >= s_.size() || !nameChar(uchar(s_[p_]), true)) return false;
    for (++p_; p_ < s_.size() && nameChar(uchar(s_[p_]), false);) ++p_;
    name = s_.sliced(start, p_ - start);
    return true;
}

bool Xml扫描器::查引用(QByteArrayView text)
{
    const std::string_view t = 视图(text);
    for (size_t amp = t.find('&'); amp != std::string_view::npos; amp = t.find('&', amp + 1)) {
        // With at most 12 from & to the semicolon, a name has at most 11 characters. That holds
        // the longest plain form, #1114111, and fits the 12-byte buffer in Xml解码; a number padded
        // with more zeros is refused.
        const size_t semi = t.find(';', amp);
        if (semi == std::string_view::npos || semi - amp > 12 || !引用字符(t.substr(amp + 1, semi - amp - 1))) return false;
    }
    return true;
}

Xml扫描器::记号 Xml扫描器::下一个() { return 记号_ = 读(); }

Xml扫描器::记号 Xml扫描器::读()
{
    属性_.clear();
    空_ = cdata_ = false;
    内容_ = {};
    // An empty element is reported as 开始 and, on the next call, as 结束, so callers treat it like a
    // start and end tag with nothing between. This second token has no bytes of its own: 起_ and 止_
    // are equal.
    if (待结束_) {
        待结束_ = false;
        名_ = 栈_.back();
        栈_.pop_back();
        起_ = 止_ = p_;
        return 结束;
    }
    for (;;) {
        起_ = p_;
        if (!错误.isEmpty()) return 错;
        if (p_ >= s_.size()) {
            if (!栈_.empty()) return 失败(QStringLiteral("XML 在 %1 结束之前中断").arg(QString::fromUtf8(栈_.back())));
            if (!有根_) return 失败(QStringLiteral("XML 中没有元素"));
            止_ = p_;
            return 完;
        }
        const std::string_view all = 视图(s_);
        const std::string_view rest = all.substr(size_t(p_));
        if (rest[0] != '<') {
            const size_t lt = all.find('<', size_t(p_));
            const qsizetype end = lt == std::string_view::npos ? s_.size() : qsizetype(lt);
            内容_ = s_.sliced(p_, end - p_);
            p_ = 止_ = end;
            // Outside the root element only blanks are allowed, and they are still reported as 文字.
            if (栈_.empty()) {
                if (!std::all_of(内容_.begin(), 内容_.end(), 是空白)) return 失败(QStringLiteral("XML 的元素之外有文字"));
            } else if (!查引用(内容_) || 视图(内容_).find("]]>") != std::string_view::npos) {
                return 失败(QStringLiteral("XML 的文字中有无效的引用或标记"));
            }
            return 文字;
        }
        auto until = [&](std::string_view marker, qsizetype from, const char* what) -> qsizetype {
            const size_t at = all.find(marker, size_t(from));
            if (at == std::string_view::npos) {
                失败(QStringLiteral("XML 的%1没有结束").arg(QString::fromUtf8(what)));
                return -1;
            }
            return qsizetype(at);
        };
        if (rest.starts_with("<!--")) {
            const qsizetype end = until("-->", p_ + 4, "注释");
            if (end < 0) return 错;
            内容_ = s_.sliced(p_ + 4, end - p_ - 4);
            p_ = 止_ = end + 3;
            return 注释;
        }
        if (rest.starts_with("<![CDATA[")) {
            if (栈_.empty()) return 失败(QStringLiteral("XML 的元素之外有 CDATA"));
            const qsizetype end = until("]]>", p_ + 9, " CDATA ");
            if (end < 0) return 错;
            内容_ = s_.sliced(p_ + 9, end - p_ - 9);
            cdata_ = true;
            p_ = 止_ = end + 3;
            return 文字;
        }
        if (rest.starts_with("<!")) {
            return 失败(rest.starts_with("<!DOCTYPE") ? QStringLiteral("XML 中不接受 DTD") : QStringLiteral("XML 的标记无效"));
        }
        if (rest.starts_with("<?")) {
            p_ += 2;
            if (!读名(名_)) return 失败(QStringLiteral("XML 的处理指令没有名称"));
            const qsizetype end = until("?>", p_, "处理指令");
            if (end < 0) return 错;
            跳空白();
            内容_ = s_.sliced(std::min(p_, end), end - std::min(p_, end));
            p_ = 止_ = end + 2;
            if (名_.compare("xml", Qt::CaseInsensitive) == 0) {
                // The declaration must be the first thing in the bytes, which is offset 3 after a
                // byte order mark. It gives no token of its own, and so does not appear in the
                // tree.
                if (起_ != 0 && !(起_ == 3 && s_.startsWith("\xEF\xBB\xBF"))) return 失败(QStringLiteral("XML 声明不在开头"));
                continue;  // the declaration: the encoding was dealt with before
            }
            return 指令;
        }
        if (rest.starts_with("</")) {
            p_ += 2;
            QByteArrayView name;
            if (!读名(name)) return 失败(QStringLiteral("XML 的结束标记没有名称"));
            跳空白();
            if (p_ >= s_.size() || s_[p_] != '>') return 失败(QStringLiteral("XML 的结束标记 %1 没有结束").arg(QString::fromUtf8(name)));
            if (栈_.empty() || 栈_.back() != name)
                return 失败(QStringLiteral("XML 的结束标记 %1 与开始标记不配").arg(QString::fromUtf8(name)));
            栈_.pop_back();
            名_ = name;
            p_ = 止_ = p_ + 1;
            return 结束;
        }
        if (有根_ && 栈_.empty()) return 失败(QStringLiteral("XML 有不止一个根元素"));
        ++p_;
        if (!读名(名_)) return 失败(QStringLiteral("XML 的标记没有名称"));
        for (;;) {
            // Blanks must have moved the position before an attribute name is read; two attributes
            // with nothing between the closing quote of one and the name of the next are refused.
            const qsizetype before = p_;
            跳空白();
            if (p_ >= s_.size()) return 失败(QStringLiteral("XML 的标记 %1 没有结束").arg(QString::fromUtf8(名_)));
            if (s_[p_] == '>') {
                ++p_;
                break;
            }
            if (s_[p_] == '/') {
                if (p_ + 1 >= s_.size() || s_[p_ + 1] != '>') return 失败(QStringLiteral("XML 的标记 %1 无效").arg(QString::fromUtf8(名_)));
                p_ += 2;
                空_ = true;
                break;
            }
            属性 a;
            if (p_ == before || !读名(a.名)) return 失败(QStringLiteral("XML 的标记 %1 中属性无效").arg(QString::fromUtf8(名_)));
            跳空白();
            if (p_ >= s_.size() || s_[p_] != '=') return 失败(QStringLiteral("XML 的属性 %1 没有值").arg(QString::fromUtf8(a.名)));
            ++p_;
            跳空白();
            if (p_ >= s_.size() || (s_[p_] != '"' && s_[p_] != '\'')) return 失败(QStringLiteral("XML 的属性 %1 没有引号").arg(QString::fromUtf8(a.名)));
            a.引号 = s_[p_];
            // The increment steps over the opening quote before the search, so that the search
            // finds the closing one and p_ stands at the first byte of the value.
            const size_t close = all.find(a.引号, size_t(++p_));
            if (close == std::string_view::npos) return 失败(QStringLiteral("XML 的属性 %1 没有结束").arg(QString::fromUtf8(a.名)));
            a.值 = s_.sliced(p_, qsizetype(close) - p_);
            p_ = qsizetype(close) + 1;
            if (视图(a.值).find('<') != std::string_view::npos || !查引用(a.值))
                return 失败(QStringLiteral("XML 的属性 %1 的值无效").arg(QString::fromUtf8(a.名)));
            if (属性_.size() == size_t(Xml属性上限)) return 失败(QStringLiteral("XML 中有元素的属性超过 %1 个").arg(Xml属性上限), true);
            // Each attribute is compared with all before it; the limit checked just above keeps
            // this cost bounded.
            for (const 属性& b : 属性_)
                if (b.名 == a.名) return 失败(QStringLiteral("XML 的属性 %1 重复").arg(QString::fromUtf8(a.名)));
            属性_.push_back(a);
        }
        // Passing true sets 超限, which lets callers tell a document that is too deep from one that
        // is malformed.
        if (栈_.size() == size_t(Xml深度上限)) return 失败(QStringLiteral("XML 的嵌套超过 %1 层").arg(Xml深度上限), true);
        栈_.push_back(名_);
        有根_ = true;
        止_ = p_;
        待结束_ = 空_;
        return 开始;
    }
}

QString Xml扫描器::文字值() const { return cdata_ ? 规范换行(内容_) : Xml解码(内容_); }

Xml节点 Xml扫描器::节点() const
{
    Xml节点 n;
    // Meant for text, comments and instructions only. Any other token would come out as a 处理指令, so
    // callers deal with starts, ends and errors first.
    n.类 = 记号_ == 文字 ? Xml节点::字符 : 记号_ == 注释 ? Xml节点::注释 : Xml节点::处理指令;
    n.CDATA = cdata_;
    if (记号_ == 指令) n.名称 = UTF8文本(名_);
    n.文本 = 记号_ == 文字 ? 文字值() : 规范换行(内容_);
    return n;
}

QString Xml解码(QByteArrayView raw, bool 属性值)
{
    const std::string_view t = 视图(raw);
    const std::string_view special = 属性值 ? std::string_view("&\r\n\t") : std::string_view("&\r");
    // Most special cases cannot occur without one of these characters, so text holding none is
    // converted directly. Line feeds and tabs matter only in attribute values, where they turn
    // into blanks.
    if (t.find_first_of(special) == std::string_view::npos) return UTF8文本(raw);
    // Decoded whole, then references and line ends replaced: they are ASCII.
    const QString in = UTF8文本(raw);
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in[i];
        if (c == u'&') {
            // A reference's name is a few ASCII characters.
            char name[12];
            qsizetype n = 0, semi = i + 1;
            for (; semi < in.size() && n < qsizetype(sizeof name) && in[semi] != u';' && in[semi].unicode() < 0x80; ++semi)
                name[n++] = char(in[semi].unicode());
            const bool ended = semi < in.size() && in[semi] == u';';
            const auto ch = ended ? 引用字符(std::string_view(name, size_t(n))) : std::nullopt;
            if (ch) {
                out += QStringView(QChar::fromUcs4(*ch));
                i = semi;
            } else {
                // A reference that is unfinished or unknown stays as written: the ampersand is
                // copied here and the characters after it by the following rounds.
                out += c;
            }
        } else if (c == u'\r' || (属性值 && (c == u'\n' || c == u'\t'))) {
            // A CR LF pair counts as one line end: a, CR, LF, b becomes a, LF, b in text and a,
            // blank, b in an attribute value. A line feed written as a reference takes the branch
            // above and stays a line feed.
            if (c == u'\r' && i + 1 < in.size() && in[i + 1] == u'\n') ++i;
            out += 属性值 ? u' ' : u'\n';
        } else {
            out += c;
        }
    }
    return out;
}

// Call it right after the scanner has returned 开始: the element's name and attributes are taken
// from that token. It returns with the matching end consumed, so the caller goes on with the next
// sibling. 节点数 is added to and not reset, so one limit can span several calls. 超限 is only ever set
// to true, and the caller has to initialise it.
std::optional<Xml节点> 读Xml元素(Xml扫描器& x, qsizetype& 节点数, QString* 错误, bool* 超限)
{
    auto element = [&] {
        Xml节点 n = Xml节点::新元素(UTF8文本(x.名称()));
        n.属性.reserve(qsizetype(x.属性表().size()));
        for (const auto& a : x.属性表()) n.属性.append({UTF8文本(a.名), Xml解码(a.值, true)});
        return n;
    };
    auto fail = [&](const QString& why, bool limit) -> std::optional<Xml节点> {
        *错误 = why;
        if (超限 && limit) *超限 = true;
        return std::nullopt;
    };
    if (++节点数 > Xml节点上限) return fail(QStringLiteral("XML 的节点超过 %1 个").arg(Xml节点上限), true);
    std::vector<Xml节点> open;
    open.push_back(element());
    for (;;) {
        const Xml扫描器::记号 t = x.下一个();
        if (t == Xml扫描器::错 || t == Xml扫描器::完) return fail(x.错误, x.超限);
        if (t == Xml扫描器::结束) {
            Xml节点 n = std::move(open.back());
            open.pop_back();
            if (open.empty()) return n;
            // An element joins its parent only when it closes; until then it lives in open, where
            // its own children are appended to it.
            open.back().子节点.append(std::move(n));
            continue;
        }
        if (++节点数 > Xml节点上限) return fail(QStringLiteral("XML 的节点超过 %1 个").arg(Xml节点上限), true);
        if (t == Xml扫描器::开始) {
            open.push_back(element());
            continue;
        }
        open.back().子节点.append(x.节点());
    }
}

std::optional<Xml节点> 解析Xml(const QByteArray& bytes, QString* 错误, bool* 超限)
{
    // The scanner and its tokens are views into this array, so it has to stay alive until the loop
    // is done. 错误 is written on failure without a test and must not be null, unlike 超限.
    const std::optional<QByteArray> utf8 = Xml转UTF8(bytes, 错误);
    if (!utf8) return std::nullopt;
    Xml扫描器 x(*utf8);
    std::optional<Xml节点> root;
    qsizetype nodes = 0;
    for (;;) {
        switch (x.下一个()) {
        case Xml扫描器::开始:
            root = 读Xml元素(x, nodes, 错误, 超限);
            if (!root) return std::nullopt;
            break;
        case Xml扫描器::完:
            // Returned only at the end of the input, so a second root or stray text after the
            // element still makes the whole parse fail.
            return root;
        case Xml扫描器::错:
            *错误 = x.错误;
            if (超限 && x.超限) *超限 = true;
            return std::nullopt;
        default:
            break;  // comments, instructions and blanks around the document element
        }
    }
}

// ---------------------------------------------------------------------------------------------

char* Xml输出::留(qsizetype need)
{
    // With 4096 bytes held, 100 used and 5000 needed, the new size is the larger of 8192 and 100 +
    // 5000 + 4096 = 9196. Growing can move the buffer, so a pointer from an earlier call is no
    // longer valid.
    if (b_.size() - n_ < need) b_.resize(std::max(b_.size() * 2, n_ + need + 4096));
    return b_.data() + n_;
}

void Xml输出::标记(std::string_view s)
{
    std::memcpy(留(qsizetype(s.size())), s.data(), s.size());
    n_ += qsizetype(s.size());
}

void Xml输出::原样(QStringView s) { 字节(s.toUtf8()); }

void Xml输出::整数(qint64 v)
{
    // The longest value, the smallest qint64, takes 20 characters with its sign.
    char* p = 留(24);
    n_ = std::to_chars(p, p + 24, v).ptr - b_.data();
}

void Xml输出::文本(QStringView s) { 转义(s, false); }

void Xml输出::属性(QStringView name, QStringView value)
{
    标记(" ");
    原样(name);
    标记("=\"");
    转义(value, true);
    标记("\"");
}

void Xml输出::转义(QStringView s, bool attribute)
{
    // Six bytes per UTF-16 unit cover the worst case, the entity for a double quote; other
    // characters need at most three per unit. One reservation therefore serves the whole loop,
    // which writes through p without further checks.
    char* p = 留(s.size() * 6);
    auto put = [&p](std::string_view e) {
        std::memcpy(p, e.data(), e.size());
        p += e.size();
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t u = s[i].unicode();
        if (u < 0x80) {
            switch (u) {
            case '&': put("&amp;"); break;
            case '<': put("&lt;"); break;
            case '>': put("&gt;"); break;
            case '\r': put("&#13;"); break;  // written as itself it would come back as a line feed
            case '"': attribute ? put("&quot;") : void(*p++ = '"'); break;
            // A bare line feed or tab in an attribute value would be read back as a blank, so both
            // are written as references there.
            case '\n': attribute ? put("&#10;") : void(*p++ = '\n'); break;
            case '\t': attribute ? put("&#9;") : void(*p++ = '\t'); break;
            default: *p++ = char(u);
            }
            continue;
        }
        // A pair is joined and consumes two units: D83D DE00 is U+1F600. Half a pair has no UTF-8
        // form and becomes U+FFFD.
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) u = QChar::surrogateToUcs4(char16_t(u), s[++i].unicode());
        else if (QChar::isSurrogate(u)) u = 0xFFFD;
        // 中, U+4E2D, takes the middle branch: E4 from its top 4 bits, B8 from the next 6, and AD
        // from the last 6, which the line after the branches writes for all lengths.
        if (u < 0x800) {
            *p++ = char(0xC0 | u >> 6);
        } else if (u < 0x10000) {
            *p++ = char(0xE0 | u >> 12);
            *p++ = char(0x80 | (u >> 6 & 0x3F));
        } else {
            *p++ = char(0xF0 | u >> 18);
            *p++ = char(0x80 | (u >> 12 & 0x3F));
            *p++ = char(0x80 | (u >> 6 & 0x3F));
        }
        *p++ = char(0x80 | (u & 0x3F));
    }
    n_ = p - b_.data();
}

void Xml输出::节点(const Xml节点& root)
{
    // The open elements, each with the index of its next child.
    std::vector<std::pair<const Xml节点*, qsizetype>> open;
    auto start = [&](const Xml节点& n) {
        switch (n.类) {
        case Xml节点::字符:
            if (!n.CDATA) {
                文本(n.文本);
            } else {
                标记("<![CDATA[");
                // The end marker cannot be escaped inside CDATA. It is split, so that its two
                // brackets close one section and its > begins the next; read back, the text comes
                // as two nodes.
                原样(QStringView(QString(n.文本).replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"))));
                标记("]]>");
            }
            return;
        case Xml节点::注释:
            标记("<!--");
            原样(QStringView(n.文本));
            标记("-->");
            return;
        case Xml节点::处理指令:
            标记("<?");
            原样(QStringView(n.名称));
            if (!n.文本.isEmpty()) {
                标记(" ");
                原样(QStringView(n.文本));
            }
            标记("?>");
            return;
        case Xml节点::元素:
            break;
        }
        标记("<");
        原样(QStringView(n.名称));
        for (const auto& a : n.属性) 属性(a.first, a.second);
        // An element read with separate start and end tags and nothing between them is therefore
        // written in the short form.
        if (n.子节点.isEmpty()) {
            标记("/>");
            return;
        }
        标记(">");
        open.emplace_back(&n, 0);
    };
    start(root);
    while (!open.empty()) {
        auto& [n, next] = open.back();
        if (next == n->子节点.size()) {
            标记("</");
            原样(QStringView(n->名称));
            标记(">");
            open.pop_back();
            continue;
        }
        // The index moves on before start runs. start may add to open and move its storage, which
        // leaves n and next dangling, so neither may be used after this call.
        start(n->子节点[next++]);
    }
}

QByteArray Xml输出::取出()
{
    // The buffer is larger than what was written, and the bytes past n_ are leftovers. Both are
    // reset, so that the object can be filled again.
    b_.truncate(n_);
    n_ = 0;
    return std::exchange(b_, QByteArray());
}

QByteArray 写出Xml(const Xml节点& root)
{
    Xml输出 out;
    out.标记(Xml输出::声明);
    out.节点(root);
    return out.取出();
}
