#pragma once
// A failure with a number and a description, as handlers report them ("出现错误(" + 号 + ") " + 描述).
// The database layer and the controls throw it; a window's handler catches it.
#include <QByteArray>
#include <QString>
#include <exception>

struct 运行错误 : std::exception {
    int 号 = 0;
    QString 描述;
    运行错误(int number, QString description) : 号(number), 描述(std::move(description)), utf8_(描述.toUtf8()) {}
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QByteArray utf8_;
};

// A control refused a value: a row, column, panel or node that does not exist.
struct 控件错误 : 运行错误 {
    using 运行错误::运行错误;
};

// The usual forms in which a handler shows a failure.
inline QString 出现错误文本(const 运行错误& e)
{
    return QStringLiteral("出现错误(") + QString::number(e.号) + QStringLiteral(") ") + e.描述;
}
inline QString 号描述文本(const 运行错误& e) { return QString::number(e.号) + ' ' + e.描述; }
// "出现错误 (" + 号 + ") " + 描述: the same with a blank before the bracket, as some handlers write it.
inline QString 出现错误空格文本(const 运行错误& e) { return 出现错误文本(e).insert(4, QLatin1Char(' ')); }
