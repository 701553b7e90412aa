#pragma once
// A parking-lot agent for the tests: a TCP listener on 127.0.0.1 that greets each connection and
// answers each message it receives as the test scripts it, every text in GBK, and records every
// piece it received as bytes.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <memory>

class QTcpSocket;

class TCP测试代理 {
public:
    enum 动作 {
        答,      // sends the text
        拆分答,  // sends the text in two pieces, the second a little later
        沉默,    // sends nothing
        挂断,    // closes the connection
    };
    struct 步 {
        动作 做 = 答;
        QString 文本;
    };

    // Listens on the port, or on a free one for 0.
    explicit TCP测试代理(quint16 port = 0);
    ~TCP测试代理();
    // 0 when the port could not be had.
    quint16 端口() const;
    // Stops listening: a connection is then refused.
    void 停止监听();
    // Sends the text now on the newest connection, as an answer that comes late.
    void 发送(const QString& 文本);

    步 问候{答, QStringLiteral("Hello")};
    QList<步> 脚本;  // step i answers the i-th piece of the newest connection; nothing after the last
    QList<QByteArray> 收到;
    int 连接数 = 0;
    // Called with each piece's number (from 0) once it is recorded, before it is answered: what
    // the test does there happens while the program waits for the answer.
    std::function<void(int)> 收到时;

private:
    void 执行(QTcpSocket* s, const 步& step);

    std::unique_ptr<QTcpServer> server_;
    QPointer<QTcpSocket> 最新_;
    int 已答_ = 0;
};
