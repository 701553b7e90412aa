/*
 * Picks the reply apart by text search instead of an XML parser, so a cut-off reply still yields
 * what can be found in it. The three functions work on the same raw reply and do not depend on one
 * another.
 */
#include "cashier/EInvoiceReply.h"

#include "common/Encoding.h"

#include <QRegularExpression>
#include <QStringList>

bool 应答成功(const QString& 应答)
{
    // 不成功 itself contains 成功, so it needs its own test; a reply with both 成功 and 失败 counts as
    // failed.
    return 应答.contains(QStringLiteral("成功")) && !应答.contains(QStringLiteral("不成功")) && !应答.contains(QStringLiteral("失败"));
}

QString 应答消息(QString 应答)
{
    // Inverted greediness stops the match at the first closing tag; the $ branch drops content
    // that is never closed.
    应答.remove(QRegularExpression(QStringLiteral("<content>.*(</content>|$)"),
                                   QRegularExpression::DotMatchesEverythingOption | QRegularExpression::InvertedGreedinessOption));
    应答.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    应答 = 应答.simplified();
    return 应答.size() > 200 ? 应答.left(200) + QStringLiteral("…") : 应答;
}

应答发票 读取应答发票(const QString& 应答)
{
    const int open = 应答.lastIndexOf(QStringLiteral("<content>"));
    QString content = open < 0 ? 应答 : 应答.mid(open + 9);
    const int close = content.indexOf(QStringLiteral("</content>"));
    if (close >= 0) content.truncate(close);
    QString text = 字节转字符串(Base64解码(content));
    // The mark's '<' would otherwise split the value from its element; what remains around an
    // address, as in [x]], loses its brackets at the end.
    text.remove(QStringLiteral("<![CDATA"));

    应答发票 fp;
    const QStringList pieces = text.split(QLatin1Char('<'));
    for (int i = 1; i < pieces.size(); ++i) {
        const QString& p = pieces[i];
        const int gt = p.indexOf(QLatin1Char('>'));
        const QString name = gt < 0 ? p : p.left(gt);
        if (name.startsWith(QLatin1Char('/'))) continue;
        const int next = gt < 0 ? -1 : p.indexOf(QLatin1Char('>'), gt + 1);
        const QString value = gt < 0 ? QString() : p.mid(gt + 1, next < 0 ? -1 : next - gt - 1);
        if (name == QStringLiteral("FP_DM")) fp.代码 = value;
        else if (name == QStringLiteral("FP_HM")) fp.号码 = value;
        else if (name == QStringLiteral("PDF_URL")) fp.PDF地址 = value;
        else if (name == QStringLiteral("SP_URL")) fp.下载地址 = value;
    }
    for (QString* url : {&fp.PDF地址, &fp.下载地址}) {
        url->remove(QLatin1Char('['));
        url->remove(QLatin1Char(']'));
    }
    return fp;
}
