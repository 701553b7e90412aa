#include "platform/XmlTree.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <string_view>
#include <vector>

// Children are taken out before a node goes, so that no destructor runs inside another.
Xml节点::~Xml节点()
{
    if (子节点.isEmpty()) return;
    std::vector<QList<Xml节点>> pending;
    pending.push_back(std::move(子节点));
    while (!pending.empty()) {
        QList<Xml节点> list = std::move(pending.back());
        pending.pop_back();
        if (!list.isDetached()) continue;  // shared: another tree still holds these nodes
        for (Xml节点& c : list)
            if (!c.子节点.isEmpty()) pending.push_back(std::move(c.子节点));
    }
}

bool Xml节点::operator==(const Xml节点& other) const
{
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

bool 检查Xml规模(const QByteArray& raw, QString* 错误)
{
    // The scan looks for ASCII markup; a UTF-16 document is scanned as UTF-8.
    QByteArray converted;
    const bool utf16 = raw.size() >= 2 && (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF") || raw[0] == 0 || raw[1] == 0);
    if (utf16) {
        const bool bigEndian = raw[0] == 0 || uchar(raw[0]) == 0xFE;
        QStringDecoder decode(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
        converted = QString(decode(raw)).toUtf8();
    }
    const std::string_view s = utf16 ? std::string_view(converted.constData(), size_t(converted.size()))
                                     : std::string_view(raw.constData(), size_t(raw.size()));
    auto past = [&](size_t from, std::string_view marker) {
        const size_t at = s.find(marker, from);
        return at == std::string_view::npos ? s.size() : at + marker.size();
    };
    int depth = 0;
    for (size_t i = s.find('<'); i != std::string_view::npos && i + 1 < s.size(); i = s.find('<', i)) {
        const std::string_view rest = s.substr(i + 1);
        if (rest.starts_with("!--")) i = past(i + 4, "-->");
        else if (rest.starts_with("![CDATA[")) i = past(i + 9, "]]>");
        else if (rest.starts_with('?')) i = past(i + 2, "?>");
        else if (rest.starts_with('!')) i = past(i + 2, ">");
        else if (rest.starts_with('/')) {
            --depth;
            i = past(i, ">");
        } else {
            int attributes = 0;
            char quote = 0;
            for (++i; i < s.size(); ++i) {
                const char ch = s[i];
                if (quote) quote = ch == quote ? 0 : quote;
                else if (ch == '"' || ch == '\'') quote = ch;
                else if (ch == '=') ++attributes;
                else if (ch == '>') break;
            }
            if (attributes > Xml属性上限) {
                *错误 = QStringLiteral("XML 中有元素的属性超过 %1 个").arg(Xml属性上限);
                return false;
            }
            if (i < s.size() && s[i - 1] != '/' && ++depth > Xml深度上限) {
                *错误 = QStringLiteral("XML 的嵌套超过 %1 层").arg(Xml深度上限);
                return false;
            }
        }
    }
    return true;
}

std::optional<Xml节点> 解析Xml(const QByteArray& bytes, QString* 错误, bool* 超限)
{
    if (!检查Xml规模(bytes, 错误)) {
        if (超限) *超限 = true;
        return std::nullopt;
    }
    QXmlStreamReader r(bytes);
    r.setNamespaceProcessing(false);
    QList<Xml节点> stack;
    std::optional<Xml节点> root;
    qsizetype nodes = 0;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (token == QXmlStreamReader::DTD) {
            *错误 = QStringLiteral("XML 中不接受 DTD");
            return std::nullopt;
        }
        const bool makesNode = token == QXmlStreamReader::StartElement ||
                               (!stack.isEmpty() && (token == QXmlStreamReader::Characters || token == QXmlStreamReader::Comment ||
                                                     token == QXmlStreamReader::ProcessingInstruction));
        if (makesNode && ++nodes > Xml节点上限) {
            *错误 = QStringLiteral("XML 的节点超过 %1 个").arg(Xml节点上限);
            if (超限) *超限 = true;
            return std::nullopt;
        }
        switch (token) {
        case QXmlStreamReader::StartElement: {
            Xml节点 n = Xml节点::新元素(r.qualifiedName().toString());
            for (const QXmlStreamAttribute& a : r.attributes())
                n.属性.append({a.qualifiedName().toString(), a.value().toString()});
            stack.append(std::move(n));
            break;
        }
        case QXmlStreamReader::EndElement: {
            Xml节点 n = stack.takeLast();
            if (stack.isEmpty()) root = std::move(n);
            else stack.last().子节点.append(std::move(n));
            break;
        }
        case QXmlStreamReader::Characters:
            if (!stack.isEmpty()) {
                Xml节点 t = Xml节点::新文本(r.text().toString());
                t.CDATA = r.isCDATA();
                stack.last().子节点.append(std::move(t));
            }
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            if (!stack.isEmpty()) {
                Xml节点 c;
                c.类 = r.isComment() ? Xml节点::注释 : Xml节点::处理指令;
                c.名称 = r.processingInstructionTarget().toString();
                c.文本 = r.isComment() ? r.text().toString() : r.processingInstructionData().toString();
                stack.last().子节点.append(std::move(c));
            }
            break;
        default:
            break;
        }
    }
    if (r.hasError() || !root) {
        *错误 = r.hasError() ? r.errorString() : QStringLiteral("XML 中没有元素");
        return std::nullopt;
    }
    return root;
}

namespace {
// A carriage return written as itself would come back as a line feed.
void 写文本(QXmlStreamWriter& w, const QString& text)
{
    qsizetype from = 0;
    for (qsizetype cr; (cr = text.indexOf(u'\r', from)) >= 0; from = cr + 1) {
        w.writeCharacters(text.mid(from, cr - from));
        w.writeEntityReference(QStringLiteral("#13"));
    }
    w.writeCharacters(text.mid(from));
}

// Text, comment or instruction; false for an element.
bool 写非元素(QXmlStreamWriter& w, const Xml节点& n)
{
    switch (n.类) {
    case Xml节点::字符:
        if (n.CDATA) w.writeCDATA(n.文本);
        else 写文本(w, n.文本);
        return true;
    case Xml节点::注释:
        w.writeComment(n.文本);
        return true;
    case Xml节点::处理指令:
        w.writeProcessingInstruction(n.名称, n.文本);
        return true;
    case Xml节点::元素:
        break;
    }
    return false;
}
}  // namespace

QByteArray 写出Xml(const Xml节点& root)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    // The open elements, each with the index of its next child.
    std::vector<std::pair<const Xml节点*, qsizetype>> open;
    auto start = [&](const Xml节点& n) {
        if (写非元素(w, n)) return;
        if (n.子节点.isEmpty()) w.writeEmptyElement(n.名称);
        else w.writeStartElement(n.名称);
        for (const auto& a : n.属性) w.writeAttribute(a.first, a.second);
        if (!n.子节点.isEmpty()) open.emplace_back(&n, 0);
    };
    start(root);
    while (!open.empty()) {
        auto& [n, next] = open.back();
        if (next == n->子节点.size()) {
            w.writeEndElement();
            open.pop_back();
            continue;
        }
        start(n->子节点[next++]);
    }
    w.writeEndDocument();
    return out;
}
