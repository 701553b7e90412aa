#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the tests: it records each request and answers with
// the reply the test sets, or never answers, or holds the answer until the test releases it, or
// answers without end or at a drip. With tls it speaks HTTPS with a self-signed certificate that
// nobody trusts.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <atomic>
#include <functional>
#include <memory>

class QTcpSocket;

struct HTTP请求 {
    QByteArray 方法;
    QByteArray 路径;
    QMap<QByteArray, QByteArray> 头;  // names in lower case
    QByteArray 体;
};

struct HTTP应答 {
    int 状态 = 200;
    QByteArray 内容类型 = "text/plain; charset=utf-8";  // empty: no Content-Type header
    QByteArray 体;
    QList<std::pair<QByteArray, QByteArray>> 头;  // further headers, such as {"Location", url}
};

class HTTP测试服务器 {
public:
    enum 行为 {
        回复,
        不回复,
        挂起,
        无尽分块,  // a chunked body that never ends, sent as fast as the client takes it
        滴答,      // the headers at once, then the body one byte every half second
    };

    explicit HTTP测试服务器(bool tls = false);
    ~HTTP测试服务器();
    QString 地址(const QString& path = QStringLiteral("/")) const;

    HTTP应答 应答;
    行为 方式 = 回复;
    // How far an "endless" body goes: far past any cap, bounded so that a client that never stops
    // reading cannot keep a test busy.
    qint64 无尽长度 = qint64(32) * 1024 * 1024;
    // Bytes of endless bodies handed to the system so far; readable from any thread.
    std::atomic<qint64> 已发送{0};
    QList<HTTP请求> 收到;
    // Called once a request has been read in full.
    std::function<void(const HTTP请求&)> 收到请求;

    // Answers the held requests with the current 应答.
    void 释放挂起();

private:
    void 读(QTcpSocket* s);
    void 答(QTcpSocket* s);
    void 无尽(QTcpSocket* s);
    void 滴(QTcpSocket* s);
    QByteArray 头部(const QByteArray& framing) const;

    std::unique_ptr<QTcpServer> server_;
    bool tls_;
    QMap<QTcpSocket*, QByteArray> 缓冲_;
    QList<QTcpSocket*> 挂起_;
};
