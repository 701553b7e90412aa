#pragma once
// A small XML tree read with QXmlStreamReader and written back with QXmlStreamWriter. Names
// stay as written (prefix included) and namespace declarations stay ordinary attributes, so a
// part read and written again keeps its names, attributes, text and comments. Nothing here
// recurses on the depth of a tree: a tree of any depth is written, compared and destroyed.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// What is read is bounded: deeper nesting, more attributes on one element, or more nodes in one
// document are refused.
inline constexpr int Xml深度上限 = 256;
inline constexpr int Xml属性上限 = 128;
inline constexpr qsizetype Xml节点上限 = 1'000'000;

struct Xml节点 {
    enum 种类 { 元素, 字符, 注释, 处理指令 };
    种类 类 = 元素;
    QString 名称;  // element: qualified name; processing instruction: target
    QList<QPair<QString, QString>> 属性;
    QList<Xml节点> 子节点;
    QString 文本;  // text, comment or instruction data
    bool CDATA = false;

    Xml节点() = default;
    Xml节点(const Xml节点&) = default;
    Xml节点(Xml节点&&) noexcept = default;
    Xml节点& operator=(const Xml节点&) = default;
    Xml节点& operator=(Xml节点&&) noexcept = default;
    ~Xml节点();

    static Xml节点 新元素(const QString& name, QList<QPair<QString, QString>> attrs = {});
    static Xml节点 新文本(const QString& text);

    // The name without its prefix, and the prefix with its colon ("x:" or "").
    QString 本地名() const;
    QString 前缀() const;

    std::optional<QString> 取属性(const QString& name) const;
    QString 属性值(const QString& name) const { return 取属性(name).value_or(QString()); }
    void 设属性(const QString& name, const QString& value);
    void 删属性(const QString& name);

    // Child elements by local name.
    Xml节点* 子元素(const QString& localName);
    const Xml节点* 子元素(const QString& localName) const;
    QList<Xml节点*> 子元素列表(const QString& localName);
    int 元素个数(const QString& localName) const;
    // Removes every child element of that local name.
    void 删子元素(const QString& localName);

    bool operator==(const Xml节点& other) const;
};

// Checks the raw bytes for nesting deeper than Xml深度上限 and elements with more than
// Xml属性上限 attributes, before any parser sees them. False with the reason when they hold such.
bool 检查Xml规模(const QByteArray& bytes, QString* 错误);

// The document element of the XML in these bytes; nullopt with the reason when it is not
// well-formed, declares a DTD or goes past the limits above (then *超限 is set).
std::optional<Xml节点> 解析Xml(const QByteArray& bytes, QString* 错误, bool* 超限 = nullptr);
// The document with a standalone UTF-8 declaration.
QByteArray 写出Xml(const Xml节点& root);
