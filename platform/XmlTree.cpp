#include "platform/XmlTree.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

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

std::optional<Xml节点> 解析Xml(const QByteArray& bytes, QString* 错误)
{
    QXmlStreamReader r(bytes);
    r.setNamespaceProcessing(false);
    QList<Xml节点> stack;
    std::optional<Xml节点> root;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            *错误 = QStringLiteral("XML 中不接受 DTD");
            return std::nullopt;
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

void 写节点(QXmlStreamWriter& w, const Xml节点& n)
{
    switch (n.类) {
    case Xml节点::字符:
        if (n.CDATA) w.writeCDATA(n.文本);
        else 写文本(w, n.文本);
        return;
    case Xml节点::注释:
        w.writeComment(n.文本);
        return;
    case Xml节点::处理指令:
        w.writeProcessingInstruction(n.名称, n.文本);
        return;
    case Xml节点::元素:
        break;
    }
    if (n.子节点.isEmpty()) w.writeEmptyElement(n.名称);
    else w.writeStartElement(n.名称);
    for (const auto& a : n.属性) w.writeAttribute(a.first, a.second);
    for (const Xml节点& c : n.子节点) 写节点(w, c);
    if (!n.子节点.isEmpty()) w.writeEndElement();
}
}  // namespace

QByteArray 写出Xml(const Xml节点& root)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    写节点(w, root);
    w.writeEndDocument();
    return out;
}
