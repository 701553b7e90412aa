#pragma once
// The electronic-invoice service's reply: whether it says the invoice was issued, what it says in
// words, and the invoice it carries.
#include <QString>

// The reply says the invoice was issued: it says 成功, and neither 不成功 nor 失败.
bool 应答成功(const QString& 应答);

// What the reply says in words: its text without the Base64 content and the tags, cut short.
QString 应答消息(QString 应答);

struct 应答发票 {
    QString 代码, 号码, PDF地址, 下载地址;
};

// The invoice in the reply's Base64 content (the whole reply when it has none): its code, number
// and the two addresses, each the last value of its element, the addresses without CDATA marks.
应答发票 读取应答发票(const QString& 应答);
