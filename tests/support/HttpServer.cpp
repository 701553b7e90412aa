#include "tests/support/HttpServer.h"

#include <memory>

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
const char* 证书 =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIDHDCCAgSgAwIBAgIUfA6RhC4c/UanKSJn39+7FXfbWFgwDQYJKoZIhvcNAQEL\n"
    "BQAwFDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNzAyMzExM1oYDzIxMjYx\n"
    "MTIzMDIzMTEzWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwggEiMA0GCSqGSIb3DQEB\n"
    "AQUAA4IBDwAwggEKAoIBAQCM5U37JA/L1H+mzDYzJ2zSupPjhHKpNTneDWz2fT40\n"
    "5a83Hje2zG7aILl6oTjvjT++Dk5uROnbID5kwudzj6vLB8WdmjhBO4tk5rKRv1dC\n"
    "4Ywt4qaFqsvmuD/d+KZb1Xp8ECovPqOhkcTh/FEqXO/WhCoWhGzimEO0G+y0x99d\n"
    "D3KKws1h5VaDj0AKSwSNitnN2iF652H9E5i00UQVScPqbcYZRuhU21Qn0Z0UiDAR\n"
    "JYvr1qvgORPrHzmSk3Tp9Xaio5ibf8WndMlTTTn3JGl5qOFnS+HkneoCIGGrd/Rw\n"
    "jfu80zht5niX9IltemJhbTs1a4SxmobcQUW+NplsCIhXAgMBAAGjZDBiMB0GA1Ud\n"
    "DgQWBBSSLuibQPon7iBWcznPykprLveUNTAfBgNVHSMEGDAWgBSSLuibQPon7iBW\n"
    "cznPykprLveUNTAPBgNVHRMBAf8EBTADAQH/MA8GA1UdEQQIMAaHBH8AAAEwDQYJ\n"
    "KoZIhvcNAQELBQADggEBAIayrUUQuru+ffyEj+ABstugtqfAkNKLjiVSJQ3Q8D2s\n"
    "zINzI816Re+cm1b/DJcT/Hu4zzcLGf0ArSoWTXmNE1+D4hXMMbUX9AypvFZSaHOa\n"
    "QRsYm02vJhib6NS6zW6Z8n/K7LRlpnGyaI/W+KPASS7lAvVTZ4oydsWazFVwDEoj\n"
    "a3X0/nnSiEzj0e3N6fe2GcHaKHdQdamwVPrG5si/IQhZsQT9Z2qHtTMQHm/OGGGB\n"
    "15zE3RoZZm8QFmJ+sxBkpMdbfJTtB6VM+uD+GgWIkXplCBeqkBZXrI9ZH72uTrA8\n"
    "uUsJ194R4EmRa6l1XUmcsHICUJJRseHsOS61MDjkXXo=\n"
    "-----END CERTIFICATE-----\n";
const char* 私钥 =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIIEvAIBADANBgkqhkiG9w0BAQEFAASCBKYwggSiAgEAAoIBAQCM5U37JA/L1H+m\n"
    "zDYzJ2zSupPjhHKpNTneDWz2fT405a83Hje2zG7aILl6oTjvjT++Dk5uROnbID5k\n"
    "wudzj6vLB8WdmjhBO4tk5rKRv1dC4Ywt4qaFqsvmuD/d+KZb1Xp8ECovPqOhkcTh\n"
    "/FEqXO/WhCoWhGzimEO0G+y0x99dD3KKws1h5VaDj0AKSwSNitnN2iF652H9E5i0\n"
    "0UQVScPqbcYZRuhU21Qn0Z0UiDARJYvr1qvgORPrHzmSk3Tp9Xaio5ibf8WndMlT\n"
    "TTn3JGl5qOFnS+HkneoCIGGrd/Rwjfu80zht5niX9IltemJhbTs1a4SxmobcQUW+\n"
    "NplsCIhXAgMBAAECggEAJwQIiBcAWM1LXAEIsTmlpOUNtt8icUDP+XF2Tvt3kmZY\n"
    "EsdHXlNWDwko05B5l7xhfluv1FE5APj4ziY6uYF7bQmF65KdKVM30oUfxcRagaa7\n"
    "jqlIu5MES6uR5AHK73s6I8jGJbcO0NrwzjN0tmpt79VBYmLhVA4eEW36KkV+0OHg\n"
    "+oL1YG5MwHxKmwHJsWiSKJ0uy2vJCKAOMVxoATyu9glaIQAQLWhBhDXBc8xxQaCE\n"
    "RNCa7SPxn4OsGdqgIg2zEO8N4sxKcIcamqD0BOpg45hd9Uj954DjRtxSuqImr/uC\n"
    "hbHe58UuMbWs4NaaGJHc8Fa+7ORiuJ+vZqrr7+XKIQKBgQDCxoslQvO4P9kqSs9T\n"
    "bH4UXqdYgDhZknncqq7eyZfm1PZh3nXZ13KB/G9sYWPkOfzaSsjjkSqeih2VbyFF\n"
    "C1t/7/+kiLjFRb6OFD1bzdLi7UEJuGRYF9KCTeohj8/nxbRSRIwY5KKiMuM93hWy\n"
    "uWVDxIV0HceckE+ISVipW7LgmwKBgQC5LxZPp7jzbUggI9uMS4GFQzI6qr/lxATK\n"
    "EcWAPl5ohyiB0dXWC0/lddF+QxyNGE4FO2uQetuxiRs1BCXtyU2pTVPnLq1PiMrl\n"
    "LIEhu2zdwOtnUV3fcjFwSLpgDyySs/XIX6vG3pQLydgoFv1jGXIjFTZsnJRYbIYj\n"
    "KFJrJK389QKBgCEcaWkjMZVf3UYQQ6B18BT8ZkxoN6wad3bo2SNsd9M43s2SaMxo\n"
    "kMHCLRrqj3Wr2e0uC2qMMgeTiSXvJ2O6Y4qjPP02dNqsWZGDpU6m9bO4C3dgjkZf\n"
    "flzCbAvai8hl1pqppntQ2sjiB7lruJqSY8Gadelgap+V9L9BYL4hpY4DAoGACsyy\n"
    "MmcHpDqlUCqHLUFiBlGK5lz63/10ggxTRk1c2B+5vwhrvhXezPT4CLMFQT0/n5J9\n"
    "jWl80ne6fHcHdzycKNl3oS3ZsZ+6pW7ZAQybJruPfvEB1nwkYfX72IpKASw5kzvx\n"
    "GqH0ZFObJYthr5vWSjF8gQ0IobeCgx5g4Bq9gtkCgYAPTzA01XU3kJiunlTEV5/K\n"
    "EtZzvJ7iIGtCQq3PryRkGxGhBYG4qKmaPLxSVkxaEYUyTbfQa/RjLxR5M7qtIWbp\n"
    "p02wxjRGCvfoFXbePlkE9X1uFS6gp6LXUCW//GOa1VE3MDNnHHaxhhlIkk29IdY/\n"
    "XR2G1B0Jt8ukGw/i1gyBUw==\n"
    "-----END PRIVATE KEY-----\n";

QByteArray 状态文字(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
}  // namespace

HTTP测试服务器::HTTP测试服务器(bool tls) : tls_(tls)
{
    if (tls) {
        auto* ssl = new QSslServer;
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate(QByteArray(证书)));
        conf.setPrivateKey(QSslKey(QByteArray(私钥), QSsl::Rsa));
        ssl->setSslConfiguration(conf);
        server_.reset(ssl);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    server_->listen(QHostAddress::LocalHost, 0);
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] {
        while (QTcpSocket* s = server_->nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { 读(s); });
            QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                缓冲_.remove(s);
                挂起_.removeAll(s);
                s->deleteLater();
            });
            if (s->bytesAvailable() > 0) 读(s);
        }
    });
}

HTTP测试服务器::~HTTP测试服务器()
{
    // The sockets go with the server, and none of them may call back into this half-gone object.
    for (QTcpSocket* s : server_->findChildren<QTcpSocket*>()) s->disconnect();
    server_.reset();
}

QString HTTP测试服务器::地址(const QString& path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(tls_ ? "https" : "http").arg(server_->serverPort()).arg(path);
}

void HTTP测试服务器::读(QTcpSocket* s)
{
    QByteArray& buf = 缓冲_[s];
    buf += s->readAll();
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0) return;
    HTTP请求 req;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    req.方法 = first.value(0);
    req.路径 = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) req.头.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = req.头.value("content-length", "0").toLongLong();
    if (buf.size() < end + 4 + length) return;
    req.体 = buf.mid(end + 4, length);
    buf.clear();
    收到.append(req);
    if (收到请求) 收到请求(req);
    switch (方式) {
    case 回复: 答(s); break;
    case 不回复: break;
    case 挂起: 挂起_.append(s); break;
    case 无尽分块: 无尽(s); break;
    case 滴答: 滴(s); break;
    }
}

QByteArray HTTP测试服务器::头部(const QByteArray& framing) const
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(应答.状态) + ' ' + 状态文字(应答.状态) + "\r\n";
    if (!应答.内容类型.isEmpty()) out += "Content-Type: " + 应答.内容类型 + "\r\n";
    for (const auto& [name, value] : 应答.头) out += name + ": " + value + "\r\n";
    return out + framing + "\r\nConnection: close\r\n\r\n";
}

void HTTP测试服务器::答(QTcpSocket* s)
{
    s->write(头部("Content-Length: " + QByteArray::number(应答.体.size())) + 应答.体);
    s->disconnectFromHost();
}

void HTTP测试服务器::无尽(QTcpSocket* s)
{
    s->write(头部("Transfer-Encoding: chunked"));
    const QByteArray data(64 * 1024, 'x');
    const QByteArray chunk = QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
    const auto left = std::make_shared<qint64>(无尽长度);
    QObject::connect(s, &QTcpSocket::bytesWritten, s, [this](qint64 n) { 已发送 += n; });
    const auto more = [s, chunk, left] {
        while (*left > 0 && s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 4 * chunk.size()) {
            s->write(chunk);
            *left -= chunk.size();
        }
    };
    QObject::connect(s, &QTcpSocket::bytesWritten, s, more);
    more();
}

void HTTP测试服务器::滴(QTcpSocket* s)
{
    s->write(头部("Content-Length: " + QByteArray::number(应答.体.size())));
    auto* timer = new QTimer(s);
    QObject::connect(timer, &QTimer::timeout, s, [s, timer, body = 应答.体, sent = qsizetype(0)]() mutable {
        if (sent < body.size()) s->write(body.mid(sent++, 1));
        if (sent == body.size()) {
            timer->stop();
            s->disconnectFromHost();
        }
    });
    timer->start(500);
}

void HTTP测试服务器::释放挂起()
{
    const QList<QTcpSocket*> held = 挂起_;
    挂起_.clear();
    for (QTcpSocket* s : held) 答(s);
}
