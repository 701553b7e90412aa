// Runs on 127.0.0.1 until stopped: an HTTP server answering a scan payment as paid for the amount
// asked and an electronic-invoice request as issued (code 044001, numbers from 00000001), and a
// parking-lot agent on the given port (6001 by default) that greets, accepts the connection
// string and takes the record. It prints both addresses and every request it takes.
#include "common/Encoding.h"
#include "tests/support/HttpServer.h"
#include "tests/support/TcpAgent.h"

#include <QCoreApplication>
#include <QUrl>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const quint16 agentPort = argc > 1 ? quint16(QString::fromLocal8Bit(argv[1]).toUInt()) : 6001;

    HTTP测试服务器 http;
    int invoices = 0;
    http.收到请求 = [&](const HTTP请求& r) {
        std::printf("HTTP %s %s\n", r.路径.constData(), QUrl::fromPercentEncoding(r.体).toUtf8().constData());
        if (r.体.startsWith("nextContent=")) {
            const QString inner = QStringLiteral("<FP_DM>044001</FP_DM><FP_HM>%1</FP_HM>"
                                                 "<PDF_URL><![CDATA[http://127.0.0.1/fp/%1.pdf]]></PDF_URL>"
                                                 "<SP_URL><![CDATA[http://127.0.0.1/fp/%1]]></SP_URL>")
                                      .arg(++invoices, 8, 10, QLatin1Char('0'));
            http.应答.体 = "<returnMessage>成功</returnMessage><content>" + 字符串转字节(inner).value().toBase64() + "</content>";
        } else {
            QString money;
            for (const QByteArray& pair : r.体.split('&'))
                if (pair.startsWith("money=")) money = QUrl::fromPercentEncoding(pair.mid(6));
            http.应答.体 = QStringLiteral("{\"status\":100,\"content\":{\"shddh\":\"S%1\",\"jysj\":\"2026-12-17 10:00:00\",\"jyddh\":\"J%1\","
                                          "\"ssje\":\"%2\",\"openid\":\"demo\",\"ZFRBS\":\"\"}}")
                               .arg(++invoices)
                               .arg(money)
                               .toUtf8();
        }
        std::fflush(stdout);
    };

    TCP测试代理 agent(agentPort);
    agent.脚本 = {{TCP测试代理::答, QStringLiteral("OK")}, {TCP测试代理::答, QStringLiteral("SUCCESS")}};
    std::printf("scan-to-pay and e-invoice: %s\nparking-lot agent: 127.0.0.1:%u\n", http.地址().toUtf8().constData(), agent.端口());
    std::fflush(stdout);
    if (agent.端口() == 0) return 1;
    return app.exec();
}
