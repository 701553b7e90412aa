// Scan-to-pay: the service address, the payment method's effect on the two buttons, the scan
// overlay, the payment request with its reply, and the record of a paid scan.
#include "cashier/frm停车费收费.h"

#include "common/Connection.h"
#include "common/Engine.h"
#include "common/Http.h"
#include "common/Lookups.h"
#include "platform/KeyPress.h"
#include "platform/MsgBox.h"

#include <QHash>
#include <QPointer>
#include <QUrl>

namespace {
// The channel a payment method names: 微信 before 支付宝; empty for neither.
QString 支付渠道(const QString& 收款方式)
{
    if (收款方式.contains(QStringLiteral("微信"))) return QStringLiteral("微信");
    if (收款方式.contains(QStringLiteral("支付宝"))) return QStringLiteral("支付宝");
    return {};
}

QString 表单值(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

// The status of a processed reply's head: the text after its first ":" up to the next ":",
// "," or "}", trimmed.
QString 应答状态(const QString& head)
{
    const int colon = head.indexOf(QLatin1Char(':'));
    if (colon < 0) return {};
    QString s = head.mid(colon + 1);
    for (QChar end : {QLatin1Char(':'), QLatin1Char(','), QLatin1Char('}')}) s = s.section(end, 0, 0);
    return s.trimmed();
}
}  // namespace

void frm停车费收费::获取扫码支付接口设置()
{
    状态.扫码支付接口地址.clear();
    if (const auto url = 系统设置值(QStringLiteral("扫码支付接口URL"))) 状态.扫码支付接口地址 = 取文本(*url).trimmed();
}

void frm停车费收费::连接收款服务事件()
{
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    接收按键(Text3[0], [this](int& k) { Text3_KeyPress(0, k); });
    for (int i = 0; i < 2; ++i)
        connect(Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });

    // The white list.
    Winsock1 = new QTcpSocket(this);
    Winsock1->setReadBufferSize(4096);  // the agent's answers are a word each
    connect(Winsock1, &QTcpSocket::readyRead, this, [this] { Winsock1_DataArrival(); });
    connect(Winsock1, &QTcpSocket::errorOccurred, this, [this] { Winsock1_Error(); });
    connect(Winsock1, &QTcpSocket::connected, this, [this] { 状态.已连接 = true; });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    Image5->Click = [this] { Image5_Click(); };
}

void frm停车费收费::Combo3_Click()
{
    const bool scan = !支付渠道(Combo3->currentText()).isEmpty() && !状态.扫码支付接口地址.isEmpty();
    Command16->setEnabled(scan && !状态.服务请求中 && !状态.确认中 && !扫码已付());
    刷新收款确认();
}

void frm停车费收费::刷新收款确认()
{
    const bool scan = !支付渠道(Combo3->currentText()).isEmpty() && !状态.扫码支付接口地址.isEmpty();
    Command12->setEnabled(!状态.服务请求中 && !状态.确认中 && (!scan || 扫码已付()));
}

bool frm停车费收费::扫码已付() const
{
    const 登记行* shown = 当前登记();
    if (!shown) return false;
    QList<qint64> ids;
    for (const 应收记录& z : 单_.选中应收()) ids << z.ZJ_ID;
    const 金额 total = 单_.收款合计();
    if (ids.isEmpty()) return false;
    try {
        QString order, merchant;
        for (int i = 0; i < ids.size(); ++i) {
            const auto row = 读取首行(QStringLiteral("SELECT [交易订单号], [商户订单号] FROM [WYZJ] WHERE [ZJ_ID] = ?"), {ids[i]});
            if (!row) return false;
            const QString o = 取文本(row->value(0)), m = 取文本(row->value(1));
            if (o.isEmpty() || (i > 0 && (o != order || m != merchant))) return false;
            order = o;
            merchant = m;
        }
        for (const QSqlRecord& r : 读取行(QStringLiteral("SELECT [实收金额] FROM [微信交易记录] WHERE [DJ_ID] = ? AND [交易单号] = ? "
                                                         "AND COALESCE([商户订单号], '') = ?"),
                                          {shown->登记.登记ID, order, merchant}))
            if (金额::从数据库(r.value(0)) == total) return true;
    } catch (const 运行错误&) {
    }
    return false;
}

void frm停车费收费::Command16_Click()
{
    Picture2->show();
    Picture2->raise();
    Text3[0]->clear();
    Text3[0]->setFocus();
    Text3[1]->setText(价税合计().格式化());
}

void frm停车费收费::Command8_Click() { Picture2->hide(); }

void frm停车费收费::Text3_KeyPress(int Index, int& KeyAscii)
{
    if (Index != 0 || KeyAscii != 13) return;
    KeyAscii = 0;
    扫码支付请求(Text3[0]->text());
}

void frm停车费收费::服务请求开始()
{
    状态.服务请求中 = true;
    Command12->setEnabled(false);
    Command16->setEnabled(false);
    Picture5->setEnabled(false);
}

void frm停车费收费::服务请求结束()
{
    状态.服务请求中 = false;
    Picture5->setEnabled(true);
    Combo3_Click();
}

void frm停车费收费::扫码支付请求(const QString& 条码)
{
    if (状态.服务请求中) return;
    const QString channel = 支付渠道(Combo3->currentText());
    if (channel.isEmpty()) return;
    if (状态.无应答条码.contains(条码)) {
        MsgBox(QStringLiteral("该付款码的上次支付请求未得到回复，请让付款人刷新付款码后重新扫码"));
        Text3[0]->clear();
        Text3[0]->setFocus();
        return;
    }
    // A month already paid by a scan would be paid twice.
    for (const 应收记录& z : 单_.选中应收()) {
        QString order;
        try {
            order = 取文本(读取值(QStringLiteral("SELECT [交易订单号] FROM [WYZJ] WHERE [ZJ_ID] = ?"), {z.ZJ_ID}));
        } catch (const 运行错误& e) {
            MsgBox(出现错误文本(e), vbInformation);
            return;
        }
        if (!order.isEmpty()) {
            MsgBox(z.年月 + QStringLiteral("这份账单已由扫码支付付款，请不要再次扫码，可取消选择该月份后再收款"));
            return;
        }
    }
    const QString money = 价税合计().格式化();
    const QString body = QStringLiteral("type=") + (channel == QStringLiteral("微信") ? '1' : '2') + QStringLiteral("&money=") +
                         表单值(money) + QStringLiteral("&txm=") + 表单值(条码) + QStringLiteral("&glc=") + 表单值(状态.管理处) +
                         QStringLiteral("&spxq=") + 表单值(QStringLiteral("停车收费"));

    const QPointer<frm停车费收费> alive(this);
    服务请求开始();
    const QString reply = HTTP提交(状态.扫码支付接口地址, body, HTTP文本, this).toString();
    if (!alive) return;
    服务请求结束();
    if (reply.isEmpty()) {
        状态.无应答条码.insert(条码);
        MsgBox(QStringLiteral("支付失败，可能是服务器没有工作，请改用现金支付方式"));
        return;
    }

    QString text = reply;
    text.replace(QStringLiteral("\":\""), QStringLiteral("\"|\""));
    text.remove(QLatin1Char('"'));
    const QStringList parts = text.split(QStringLiteral("content:"));
    const QString status = 应答状态(parts.value(0));
    if (status == QStringLiteral("100") && parts.size() > 1) {
        Text3[2]->setText(text);
        const bool recorded = 支付成功(parts[1], 状态.管理处, channel);
        Picture2->hide();
        Combo3_Click();
        if (recorded) MsgBox(QStringLiteral("支付成功，请按[收费确认]按钮，完成票据处理"));
    } else if (status == QStringLiteral("102")) {
        Text3[2]->setText(text);
        MsgBox(QStringLiteral("支付失败，请改用现金支付方式"));
    } else if (status == QStringLiteral("103")) {
        MsgBox(QStringLiteral("支付失败，请正确扫码，或改用现金支付方式"));
        Text3[0]->clear();
        Text3[0]->setFocus();
        Text3[2]->setText(text);
    } else {
        Text3[2]->setText(text);
        MsgBox(QStringLiteral("支付服务的应答无法识别，未记录任何支付。请向支付服务核对该笔付款后再收款"));
    }
}

bool frm停车费收费::支付成功(const QString& 内容, const QString& 管理处代号, const QString& 渠道)
{
    QString content = 内容;
    content.remove(QLatin1Char('{'));
    content.remove(QLatin1Char('}'));
    QHash<QString, QString> values;
    for (const QString& piece : content.split(QLatin1Char(','))) {
        const int bar = piece.indexOf(QLatin1Char('|'));
        if (bar >= 0) values.insert(piece.left(bar).trimmed(), piece.mid(bar + 1));
    }
    const QString order = values.value(QStringLiteral("jyddh")), merchant = values.value(QStringLiteral("shddh"));
    const 金额 paid = 金额::解析(values.value(QStringLiteral("ssje")).trimmed()).value_or(金额());

    const 登记行* shown = 当前登记();
    const qint64 registration = shown ? shown->登记.登记ID : 0;
    QList<收款月份> months;
    for (const 应收记录& z : 单_.选中应收()) months.append({z.ZJ_ID, z.年月, z.项目名称, z.应收金额, std::nullopt});
    const 金额 total = 单_.收款合计();
    const bool matches = paid == total && !order.isEmpty();
    const QString methodChannel = 支付渠道(Combo3->currentText());
    bool duplicate = false;
    QStringList taken;  // months another desk collected or changed while the payment ran
    try {
        写事务([&] {
            const QString payments = 引擎().加锁读(QStringLiteral("[微信交易记录]"));
            if (!order.isEmpty() &&
                读取首行(QStringLiteral("SELECT [交易单号] FROM %1 WHERE [交易单号] = ?").arg(payments), {order})) {
                duplicate = true;
                return;
            }
            执行(QStringLiteral("INSERT INTO [微信交易记录] ([交易单号], [管理处代号], [应收金额], [实收金额], [微信号], [类型], [日期], "
                                "[DJ_ID], [商户订单号], [渠道], [收费方式]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {order, 管理处代号, paid.参数(), paid.参数(), values.value(QStringLiteral("openid")),
                  渠道 + QStringLiteral("扫码支付"), values.value(QStringLiteral("jysj")),
                  shown ? QVariant(registration) : 空值, merchant, 可空文本(methodChannel), QStringLiteral("扫码")});
            if (!matches) return;
            for (const 收款月份& m : 已变月份(registration, months)) taken << m.年月;
            const QString wyzj = 引擎().加锁读(QStringLiteral("[WYZJ]"));
            for (const 收款月份& m : months)
                if (!taken.contains(m.年月) &&
                    !取文本(读取值(QStringLiteral("SELECT [交易订单号] FROM %1 WHERE [ZJ_ID] = ?").arg(wyzj), {m.ZJ_ID})).isEmpty())
                    taken << m.年月;
            // The payment stays recorded; its months are marked all together or not at all.
            if (!taken.isEmpty()) return;
            for (const 收款月份& m : months)
                if (执行(QStringLiteral("UPDATE [WYZJ] SET [交易订单号] = ?, [商户订单号] = ? WHERE [ZJ_ID] = ? AND [DJ_ID] = ? "
                                        "AND [ZJ_SKRQ] IS NULL AND [ZJ_Jzrq] IS NULL AND [交易订单号] IS NULL"),
                         {order, merchant, m.ZJ_ID, registration}) != 1)
                    throw 应收已变(m);
        });
    } catch (const 运行错误& e) {
        MsgBox(QStringLiteral("扫码支付已成功（交易单号 %1，金额 %2 元），但未能记录：").arg(order, paid.格式化()) + 出现错误文本(e));
        return false;
    }
    if (duplicate) {
        MsgBox(QStringLiteral("交易单号 %1 的支付已记录过，本次应答未记录，所选应收未标记为已付。请向支付服务核对该笔付款").arg(order));
        return false;
    }
    if (!matches) {
        MsgBox(QStringLiteral("支付金额 %1 元与收款合计 %2 元不符，已记录该笔支付，所选应收未标记为已付，请核对后处理")
                   .arg(paid.格式化(), total.格式化()));
        return false;
    }
    if (!taken.isEmpty()) {
        MsgBox(QStringLiteral("已收到扫码支付（交易单号 %1，金额 %2 元），但 %3 的账单已由其他用户收款或改动，所选应收均未标记为已付。"
                              "请将该笔款项退还付款人，重新列出该登记后再收款")
                   .arg(order, paid.格式化(), taken.join(QStringLiteral("、"))));
        重新列出应收();
        return false;
    }
    return true;
}
