// Scan-to-pay: the service address, the payment method's effect on the two buttons, the scan
// overlay, the payment request with its reply, and the record of a paid scan.
#include "cashier/frm停车费收费.h"

#include "common/Connection.h"
#include "common/Http.h"
#include "common/Lookups.h"
#include "common/ScanPayment.h"
#include "platform/KeyPress.h"
#include "platform/MsgBox.h"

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

// Percent-encoding leaves pure ASCII, so fromLatin1 loses nothing; sent raw, an & or = inside a
// value would split the form body into wrong fields.
QString 表单值(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

// The status of a processed reply's head: the text after its first ":" up to the next ":",
// "," or "}", trimmed.
QString 应答状态(const QString& head)
{
    // For the head {s:100, the text after the colon still ends in a comma, and the cut there
    // leaves 100. A head without a colon gives an empty status, which 扫码支付请求 treats as an
    // unrecognised reply.
    const int colon = head.indexOf(QLatin1Char(':'));
    if (colon < 0) return {};
    QString s = head.mid(colon + 1);
    for (QChar end : {QLatin1Char(':'), QLatin1Char(','), QLatin1Char('}')}) s = s.section(end, 0, 0);
    return s.trimmed();
}

enum class 扫码结果 { 已记入, 未记入, 应收已变 };

// Records the paid scan of the reply's content for what the request was sent for; what went
// wrong is shown.
扫码结果 记录应答支付(const QString& 内容, const 扫码收款& 收款)
{
    const 扫码支付 paid = 读取扫码支付(内容);
    try {
        记录扫码支付(收款, paid);
        return 扫码结果::已记入;
    } catch (const 扫码未记入& r) {
        MsgBox(r.描述);
        return r.原因值 == 扫码未记入::原因::应收已变 ? 扫码结果::应收已变 : 扫码结果::未记入;
    } catch (const 运行错误& e) {
        // The payer's money is already taken at this point, so the message names the transaction
        // number and the amount by which the clerk can trace it.
        MsgBox(QStringLiteral("扫码支付已成功（交易单号 %1，金额 %2 元），但未能记录：").arg(paid.交易单号, paid.实收金额.格式化()) + 出现错误文本(e));
        return 扫码结果::未记入;
    }
}
}  // namespace

void frm停车费收费::获取扫码支付接口设置()
{
    // Without the setting the address stays empty, and 扫码方式 then treats every payment method as an
    // ordinary one that needs no scan.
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

// Also run after a service request and after a confirmation, to set both buttons from the current
// state. An unpaid scan method enables Command16 and holds back Command12; once paid, the two
// swap; any other method enables Command12 alone. While a request or a confirmation is waiting,
// both stay off.
void frm停车费收费::Combo3_Click()
{
    const bool paid = 刷新收款确认();
    Command16->setEnabled(扫码方式() && !等待中(this, 服务请求) && !等待中(this, 收款确认中) && !paid);
}

bool frm停车费收费::扫码方式() const
{
    return !支付渠道(Combo3->currentText()).isEmpty() && !状态.扫码支付接口地址.isEmpty();
}

bool frm停车费收费::刷新收款确认()
{
    const bool scan = 扫码方式();
    const bool paid = scan && 扫码已付();
    Command12->setEnabled(!等待中(this, 服务请求) && !等待中(this, 收款确认中) && (!scan || paid));
    return paid;
}

bool frm停车费收费::扫码已付() const { return !已付扫码().isEmpty(); }

// The paid order is looked up by registration, selected receivables and their total, so a
// selection changed after the scan may no longer count as paid. No registration or a failed lookup
// gives an empty text, which reads as unpaid and keeps the confirmation locked for a scan method.
QString frm停车费收费::已付扫码() const
{
    const 登记行* shown = 当前登记();
    if (!shown) return {};
    QList<qint64> ids;
    for (const 应收记录& z : 单_.选中应收()) ids << z.ZJ_ID;
    try {
        return 已付扫码订单(shown->登记.登记ID, ids, 单_.收款合计());
    } catch (const 运行错误&) {
        return {};
    }
}

// Empty for an ordinary payment method, even where the selected months have a paid scan.
QString frm停车费收费::本次扫码订单() const
{
    return 扫码方式() ? 已付扫码() : QString();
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

void frm停车费收费::服务请求开始(const QString& 关闭提示)
{
    状态.请求等待.emplace(this, 服务请求, 关闭提示);
    for (QWidget* w : 收款控件()) w->setEnabled(false);
}

void frm停车费收费::服务请求结束()
{
    // The wait must end before Combo3_Click runs, which would otherwise still see it and switch
    // both payment buttons off again.
    状态.请求等待.reset();
    for (QWidget* w : 收款控件()) w->setEnabled(true);
    Combo3_Click();
}

void frm停车费收费::扫码支付请求(const QString& 条码)
{
    if (等待中(this, 服务请求)) return;
    const QString channel = 支付渠道(Combo3->currentText());
    const 登记行* shown = 当前登记();
    if (channel.isEmpty() || !shown) return;
    // A request without a reply may still have charged the payer, so the same code is not sent
    // twice.
    if (状态.无应答条码.contains(条码)) {
        MsgBox(QStringLiteral("该付款码的上次支付请求未得到回复，请让付款人刷新付款码后重新扫码"));
        Text3[0]->clear();
        Text3[0]->setFocus();
        return;
    }
    // What the payment is for, fixed now: the reply is recorded against it.
    扫码收款 sent;
    sent.登记ID = shown->登记.登记ID;
    sent.管理处代号 = 状态.管理处;
    sent.渠道 = channel;
    for (const 应收记录& z : 单_.选中应收()) sent.月份.append({z.ZJ_ID, z.年月, z.项目名称, z.应收金额, std::nullopt});
    sent.合计 = 单_.收款合计();
    // A month already paid by a scan would be paid twice.
    try {
        if (const std::optional<收款月份> paid = 已扫码月份(sent.月份)) {
            MsgBox(paid->年月 + QStringLiteral("这份账单已由扫码支付付款，请不要再次扫码，可取消选择该月份后再收款"));
            return;
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    const QString money = 价税合计().格式化();
    const QString body = QStringLiteral("type=") + (channel == QStringLiteral("微信") ? '1' : '2') + QStringLiteral("&money=") +
                         表单值(money) + QStringLiteral("&txm=") + 表单值(条码) + QStringLiteral("&glc=") + 表单值(sent.管理处代号) +
                         QStringLiteral("&spxq=") + 表单值(QStringLiteral("停车收费"));

    // The window can be destroyed while HTTP提交 waits. From here on members are touched only after
    // a test of alive, and sent is a local copy so that a paid scan can be recorded without the
    // window.
    const QPointer<frm停车费收费> alive(this);
    服务请求开始(QStringLiteral("正在等待扫码支付的结果，请等支付结果返回后再关闭收费窗口"));
    const QString reply = HTTP提交(状态.扫码支付接口地址, body, HTTP文本, this).toString();
    if (alive) 服务请求结束();
    if (reply.isEmpty()) {
        if (alive) 状态.无应答条码.insert(条码);
        MsgBox(QStringLiteral("支付失败，可能是服务器没有工作，请改用现金支付方式"));
        return;
    }

    QString text = reply;
    // A pair of strings loses its colon, so that a colon left between key and value marks a value
    // that is not a quoted string: {"s":100,"content":{"a":"b"}} becomes {s:100,content:{a|b}},
    // which splits into {s:100, and {a|b}}.
    text.replace(QStringLiteral("\":\""), QStringLiteral("\"|\""));
    text.remove(QLatin1Char('"'));
    const QStringList parts = text.split(QStringLiteral("content:"));
    const QString status = 应答状态(parts.value(0));
    // A 100 without a content part is not taken as paid; it ends in the last branch, where nothing
    // is recorded.
    if (status == QStringLiteral("100") && parts.size() > 1) {
        // Recorded for what it was sent for, the window gone or not.
        if (!alive) {
            记录应答支付(parts[1], sent);
            return;
        }
        Text3[2]->setText(text);
        const bool recorded = 支付成功(parts[1], sent);
        Picture2->hide();
        Combo3_Click();
        if (recorded) MsgBox(QStringLiteral("支付成功，请按[收费确认]按钮，完成票据处理"));
        return;
    }
    if (!alive) return;
    if (status == QStringLiteral("102")) {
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

// False also covers a payment that was taken but could not be recorded; its message has been shown
// by then.
bool frm停车费收费::支付成功(const QString& 内容, const 扫码收款& 收款)
{
    const 扫码结果 r = 记录应答支付(内容, 收款);
    // The months as they now stand.
    if (r == 扫码结果::应收已变) 重新列出应收();
    return r == 扫码结果::已记入;
}
