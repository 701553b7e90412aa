// The electronic invoice: the service address, the invoice-form choice, the request, the reply
// with the issued invoice, and the invoice stored with its lines and the collected receivables.
#include "cashier/frm停车费收费.h"

#include "cashier/EInvoiceReply.h"

#include "common/Encoding.h"
#include "common/Http.h"
#include "common/Lookups.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"

#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

namespace {
const QString 开具失败 = QStringLiteral("电子发票开具失败，可能是服务器没有工作，请改用纸质发票开具");
const QString 未回复提问 = QStringLiteral("上次电子发票请求未得到回复，是否再次开具？");
const QString 可能已开具提问 = QStringLiteral("上次电子发票可能已经开具，是否再次开具？");

QString 可能已开具文本(const QString& 消息)
{
    return QStringLiteral("电子发票服务回复开具成功，但回复中没有发票代码和发票号码，发票可能已经开具，请先向电子发票服务核实。") +
           (消息.isEmpty() ? QString() : QStringLiteral("\n服务回复：") + 消息);
}

// Stores the issued invoice for the collection it was requested for; a refusal or failure is
// shown with the invoice to register by hand or void.
std::optional<已记票据> 记录电子发票(收款记录 c, const 应答发票& fp)
{
    c.票据.入库单编号 = fp.代码;
    c.票据.票据编号 = fp.号码;
    const QDateTime now = 现在();
    c.资料.开票日期 = now;
    c.资料.收款日期 = now;
    c.资料.其他列.append({QStringLiteral("PDFURL"), fp.PDF地址});
    c.资料.其他列.append({QStringLiteral("SPURL"), fp.下载地址});
    try {
        return 记录收款(c);
    } catch (const 运行错误& e) {
        const QString why = dynamic_cast<const 收款被拒*>(&e) ? e.描述 : 出现错误文本(e);
        MsgBox(QStringLiteral("电子发票已开具（发票代码 %1，发票号码 %2），但未能保存：").arg(fp.代码, fp.号码) + why +
               QStringLiteral("。请据此手工登记或作废该发票"));
    }
    return std::nullopt;
}

QString 转义(QString v)
{
    v.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    v.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    v.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    v.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    v.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    return v;
}

QString 元素(const QString& name, const QString& value)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + 转义(value) + QStringLiteral("</") + name + QLatin1Char('>');
}

// The selected receivables' keys, in grid order.
QList<qint64> 选中应收(const 收款单& sheet)
{
    QList<qint64> ids;
    for (const 应收记录& z : sheet.选中应收()) ids << z.ZJ_ID;
    return ids;
}
}  // namespace

void frm停车费收费::获取电子发票接口设置()
{
    状态.电子发票接口地址.clear();
    const auto url = 系统设置值(QStringLiteral("电子发票接口URL"));
    if (!url) return;
    状态.电子发票接口地址 = 取文本(*url).trimmed();
    for (QRadioButton* o : Option2) o->setEnabled(true);
}

void frm停车费收费::Option2_Click(int Index)
{
    if (Index == 0) {
        Check2->setChecked(false);
        Check6->setChecked(false);
        Check2->setEnabled(false);
        Check6->setEnabled(false);
    } else {
        Check2->setEnabled(true);
        Check6->setEnabled(true);
    }
}

void frm停车费收费::电子发票处理(bool& ok)
{
    ok = false;
    if (等待中(this, 服务请求)) return;
    const QList<qint64> ids = 选中应收(单_);
    // Months of an invoice that may have been issued are not invoiced again unasked.
    bool asked = false;
    for (qint64 id : ids) asked = asked || 状态.无应答发票应收.contains(id);
    if (asked && MsgBox(状态.无应答发票提问, vbYesNo | vbQuestion) != vbYes) return;
    // The lines must take the receivables, as listed still, before an invoice is issued for them.
    const QList<收款月份> months = 处理WYZJ数据();
    if (months.isEmpty() || !应收未变(months)) return;
    const 开票合计 totals = 单_.合计();

    QString payer = Text5[0]->text();
    payer.remove(QStringLiteral("\r\n"));
    QString xml = QStringLiteral("<KPLX>0</KPLX><GMF_NSRSBH/>") + 元素(QStringLiteral("GMF_MC"), payer) +
                  QStringLiteral("<GMF_DZDH/><GMF_YHZH/>") + 元素(QStringLiteral("KPR"), Combo6->currentText()) +
                  元素(QStringLiteral("SKR"), Combo7->currentText()) + 元素(QStringLiteral("FHR"), Combo7->currentText()) +
                  QStringLiteral(" <YFP_DM></YFP_DM><YFP_HM></YFP_HM>") + 元素(QStringLiteral("JSHJ"), totals.价税合计.格式化()) +
                  元素(QStringLiteral("HJJE"), totals.合计收入.格式化()) + 元素(QStringLiteral("HJSE"), totals.合计税额.格式化()) +
                  QStringLiteral("<KCE></KCE>") + 元素(QStringLiteral("BZ"), Text5[4]->text()) +
                  元素(QStringLiteral("GMF_SJH"), Text6[0]->text()) + 元素(QStringLiteral("GMF_DZYX"), Text6[1]->text()) +
                  QStringLiteral("<FPT_ZH></FPT_ZH><HYLX>0</HYLX>");
    for (int i = 1; i <= 10; ++i) xml += QStringLiteral("<BY%1></BY%1>").arg(i);
    const std::vector<开票行>& lines = 单_.开票行表();
    xml += QStringLiteral("<COMMON_FPKJ_XMXXS class='COMMON_FPKJ_XMXX' size='%1'>").arg(lines.size());
    for (const 开票行& l : lines) {
        xml += QStringLiteral("<COMMON_FPKJ_XMXX><FPHXZ>0</FPHXZ><SPBM>3070401000000000000</SPBM>"
                              "<ZXBM></ZXBM><YHZCBS></YHZCBS><LSLBS></LSLBS><ZZSTSGL></ZZSTSGL>");
        xml += 元素(QStringLiteral("XMMC"), l.项目) + 元素(QStringLiteral("GGXH"), l.摘要) + 元素(QStringLiteral("DW"), QStringLiteral("月")) +
               元素(QStringLiteral("XMSL"), QString::number(l.数量)) + 元素(QStringLiteral("XMDJ"), l.单价.格式化(6)) +
               元素(QStringLiteral("XMJE"), l.含税金额.格式化()) + 元素(QStringLiteral("SL"), l.税率.格式化()) +
               元素(QStringLiteral("SE"), l.税额.格式化());
        for (int i = 1; i <= 6; ++i) xml += QStringLiteral("<BY%1></BY%1>").arg(i);
        xml += QStringLiteral("</COMMON_FPKJ_XMXX>");
    }
    xml += QStringLiteral("</COMMON_FPKJ_XMXXS></REQUEST_COMMON_FPKJ>");
    const QString body = QStringLiteral("nextContent=") + QString::fromLatin1(QUrl::toPercentEncoding(xml));

    // What the invoice is issued for, fixed now: its reply is recorded against it.
    const 收款记录 sent = 电子发票收款(months);
    状态.发票收款 = sent;
    const QPointer<frm停车费收费> alive(this);
    服务请求开始(QStringLiteral("正在等待电子发票服务的回复，请等回复返回后再关闭收费窗口"));
    const QString reply = HTTP提交(状态.电子发票接口地址, body, HTTP文本, this).toString();
    if (!alive) {
        // An issued invoice is stored even when the window is gone.
        if (!应答成功(reply)) MsgBox(开具失败);
        else if (const 应答发票 fp = 读取应答发票(reply); fp.代码.isEmpty() || fp.号码.isEmpty()) MsgBox(可能已开具文本(应答消息(reply)));
        else 记录电子发票(sent, fp);
        return;
    }
    服务请求结束();
    状态.无应答发票应收.clear();
    if (!应答成功(reply)) {
        状态.发票收款.reset();
        // Unanswered, it may still have been issued.
        if (reply.isEmpty()) {
            状态.无应答发票应收 = ids;
            状态.无应答发票提问 = 未回复提问;
        }
        MsgBox(开具失败);
        return;
    }
    电子发票开具成功处理(reply, ok);
    状态.发票收款.reset();
    if (ok) return;
    // Issued perhaps, or issued and not stored: those months are asked about first.
    状态.无应答发票应收 = ids;
    状态.无应答发票提问 = 可能已开具提问;
}

收款记录 frm停车费收费::电子发票收款(const QList<收款月份>& 月份) const
{
    收款票据 receipt;
    receipt.来源 = 票据来源::新开发票;
    for (int i = 0; i < Combo4->count(); ++i) {
        if (!Combo4->itemText(i).contains(QStringLiteral("电子发票"))) continue;
        receipt.票据类型编号 = Combo4->itemData(i).value<票据类型项>().代号;
        break;
    }
    const 登记行* shown = 当前登记();
    const 登记信息记录 reg = shown ? shown->登记 : 登记信息记录();
    收款记录 c = 本次收款(receipt, 月份, false);
    // Stored as typed, empty texts included.
    c.资料.税号.reset();
    c.资料.地址.reset();
    c.资料.账号.reset();
    c.资料.备注.reset();
    c.资料.其他列 = {{QStringLiteral("地址"), Text5[2]->text()},
                     {QStringLiteral("ZH_ID"), 可空整数(reg.ZH_ID)},
                     {QStringLiteral("合同编号"), 可空文本(reg.客户编号)},
                     {QStringLiteral("无需打印票据"), 0},
                     {QStringLiteral("税号"), Text5[1]->text()},
                     {QStringLiteral("账号"), Text5[3]->text()}};
    return c;
}

void frm停车费收费::电子发票开具成功处理(const QString& 应答, bool& ok)
{
    const 应答发票 fp = 读取应答发票(应答);
    ok = false;
    // Without its code and number the invoice cannot be recorded.
    if (fp.代码.isEmpty() || fp.号码.isEmpty()) {
        MsgBox(可能已开具文本(应答消息(应答)));
        return;
    }
    ok = 保存电子发票信息(fp.代码, fp.号码, fp.PDF地址, fp.下载地址);
}

bool frm停车费收费::保存电子发票信息(const QString& 发票代码, const QString& 发票号码, const QString& PDF地址, const QString& 下载地址)
{
    if (!状态.发票收款) return false;
    const std::optional<已记票据> recorded = 记录电子发票(*状态.发票收款, {发票代码, 发票号码, PDF地址, 下载地址});
    重新列出应收();
    if (!recorded) return false;
    状态.回传 = {recorded->入库单编号, recorded->票据编号, recorded->ID};
    清空收款();
    写合计();
    return true;
}
