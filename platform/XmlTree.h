#pragma once
// XML for the workbook: a scanner that reads UTF-8 markup token by token without building
// anything, a small tree built from it, and a writer of UTF-8 bytes. Names stay as written
// (prefix included) and namespace declarations stay ordinary attributes, so a part read and
// written again keeps its names, attributes, text and comments. Nothing here recurses on the
// depth of a tree: a tree of any depth is written, compared and destroyed.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

// What is read is bounded: deeper nesting, more attributes on one element, or more nodes in one
// tree are refused.
inline constexpr int Xml深度上限 = 256;
inline constexpr int Xml属性上限 = 128;
inline constexpr qsizetype Xml节点上限 = 200'000;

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

// The document in UTF-8, whatever encoding its bytes declare (UTF-8, UTF-16 or another that Qt
// decodes), with only valid XML characters; nullopt with the reason otherwise. Shares the bytes
// when they already are UTF-8.
std::optional<QByteArray> Xml转UTF8(const QByteArray& bytes, QString* 错误);

// Reads a UTF-8 document (see Xml转UTF8) token by token and checks that it is well-formed: one
// document element, tags that match, attributes written once, known references, no DTD, and
// the depth and attribute limits above. Views point into the bytes, which must stay alive.
class Xml扫描器 {
public:
    enum 记号 { 开始, 结束, 文字, 注释, 指令, 完, 错 };
    struct 属性 {
        QByteArrayView 名, 值;  // the value as written, between its quotes
        char 引号 = '"';
    };

    explicit Xml扫描器(QByteArrayView utf8);
    记号 下一个();

    // 开始 and 结束: the element's qualified name; 指令: the target.
    QByteArrayView 名称() const { return 名_; }
    std::string_view 本地名() const;
    // 开始: the attributes as written. An empty element (<x/>) gives 开始, then 结束 at once.
    const std::vector<属性>& 属性表() const { return 属性_; }
    bool 空元素() const { return 空_; }
    // 文字: the text as written (references unresolved unless in CDATA); 注释, 指令: the data.
    QByteArrayView 内容() const { return 内容_; }
    bool 是CDATA() const { return cdata_; }
    // 文字: the text it stands for. 文字, 注释, 指令: the node it makes.
    QString 文字值() const;
    Xml节点 节点() const;
    // Where the token lies in the bytes.
    qsizetype 起() const { return 起_; }
    qsizetype 止() const { return 止_; }
    // Elements open after this token.
    int 深度() const { return int(栈_.size()); }

    QString 错误;
    bool 超限 = false;  // the error is a limit

private:
    记号 读();
    记号 失败(const QString& why, bool limit = false);
    bool 读名(QByteArrayView& name);
    bool 查引用(QByteArrayView text);
    void 跳空白();

    QByteArrayView s_;
    qsizetype p_ = 0;
    记号 记号_ = 完;
    std::vector<QByteArrayView> 栈_;
    bool 有根_ = false, 待结束_ = false;
    QByteArrayView 名_, 内容_;
    std::vector<属性> 属性_;
    bool 空_ = false, cdata_ = false;
    qsizetype 起_ = 0, 止_ = 0;
};

// UTF-8 as text, keeping every U+FEFF (QString::fromUtf8 drops one at the start of what it is
// given). Only the scanner drops a byte-order mark, at the very start of a document.
QString UTF8文本(QByteArrayView utf8);

// Text or an attribute value as written, decoded once, with references resolved and line ends normalised
// (in an attribute value, tabs and line ends become blanks).
QString Xml解码(QByteArrayView raw, bool 属性值 = false);

// At the 开始 of an element: the element with all inside it, the scanner after its 结束. The
// nodes made are added to 节点数; nullopt with the reason on a scanner error or when 节点数
// passes Xml节点上限 (then *超限 is set).
std::optional<Xml节点> 读Xml元素(Xml扫描器& x, qsizetype& 节点数, QString* 错误, bool* 超限 = nullptr);

// The document element of the XML in these bytes; nullopt with the reason when it is not
// well-formed, declares a DTD or goes past the limits above (then *超限 is set).
std::optional<Xml节点> 解析Xml(const QByteArray& bytes, QString* 错误, bool* 超限 = nullptr);

// Builds UTF-8 XML quickly: markup is given as it is written, text and values are escaped.
class Xml输出 {
public:
    static constexpr std::string_view 声明 = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

    void 标记(std::string_view s);
    void 字节(QByteArrayView s) { 标记(std::string_view(s.data(), size_t(s.size()))); }
    void 原样(QStringView s);  // names, comments: as UTF-8, nothing escaped
    void 整数(qint64 n);
    // Element content: & < > and carriage returns escaped.
    void 文本(QStringView s);
    // ` name="value"`, the value escaped.
    void 属性(QStringView name, QStringView value);
    // An element, text, comment or instruction with everything inside it.
    void 节点(const Xml节点& n);

    qsizetype 大小() const { return n_; }
    // The bytes written so far; the writer starts again empty.
    QByteArray 取出();

private:
    char* 留(qsizetype need);
    void 转义(QStringView s, bool attribute);
    QByteArray b_;
    qsizetype n_ = 0;
};

// The document with a standalone UTF-8 declaration.
QByteArray 写出Xml(const Xml节点& root);
