#include "tests/support/TcpAgent.h"

#include "common/Encoding.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

TCP测试代理::TCP测试代理(quint16 port) : server_(std::make_unique<QTcpServer>())
{
    server_->listen(QHostAddress::LocalHost, port);
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] {
        while (QTcpSocket* s = server_->nextPendingConnection()) {
            ++连接数;
            已答_ = 0;
            最新_ = s;
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                收到 << s->readAll();
                const QPointer<QTcpSocket> alive(s);
                if (收到时) 收到时(int(收到.size()) - 1);
                if (alive && 已答_ < 脚本.size()) 执行(s, 脚本[已答_++]);
            });
            执行(s, 问候);
        }
    });
}

TCP测试代理::~TCP测试代理() = default;

quint16 TCP测试代理::端口() const { return server_->isListening() ? server_->serverPort() : 0; }

void TCP测试代理::停止监听() { server_->close(); }

void TCP测试代理::发送(const QString& 文本)
{
    if (最新_) 执行(最新_, {答, 文本});
}

void TCP测试代理::执行(QTcpSocket* s, const 步& step)
{
    const QByteArray bytes = 字符串转字节(step.文本).value_or(QByteArray());
    switch (step.做) {
    case 答: s->write(bytes); break;
    case 拆分答: {
        s->write(bytes.left(bytes.size() / 2));
        s->flush();
        QPointer<QTcpSocket> alive(s);
        QTimer::singleShot(150, s, [alive, rest = bytes.mid(bytes.size() / 2)] {
            if (alive) alive->write(rest);
        });
        break;
    }
    case 沉默: break;
    case 挂断: s->disconnectFromHost(); break;
    }
}
