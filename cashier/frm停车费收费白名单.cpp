// The parking-lot white list: the garage's link settings, the end of the paid period, the panel
// and the upload to the parking-lot agent over TCP.
#include "cashier/frm停车费收费.h"

#include "common/DateText.h"
#include "common/Encoding.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace {
// Processes events until done() holds or the upload's wait has passed; done() once more.
bool 等待直到(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll, deadline;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.setSingleShot(true);
    poll.start(10);
    deadline.start(白名单等待());
    if (!done()) loop.exec();
    return done();
}

// An answer as a message quotes it: its first 40 characters.
QString 答复摘录(const QString& answer) { return answer.size() > 40 ? answer.left(40) + QStringLiteral("…") : answer; }

// An upload's outcome as told: of its plate when the panel holds another record by now.
QString 上传结果(const QString& text, bool 本面板, const QString& 车牌号)
{
    return 本面板 ? text : text + QStringLiteral("（车牌号 ") + 车牌号 + QStringLiteral("）");
}

bool 有效日期(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid() || 读取日期(text).isValid();
}
}  // namespace

void frm停车费收费::停车场接口信息(const QString& 车库ID)
{
    bool ok = false;
    const qint64 id = 车库ID.toLongLong(&ok);
    状态.链接 = ok ? 读取停车场链接(id, 链接语句_) : 停车场链接();
    状态.链接端口 = 状态.链接.端口;
}

QString frm停车费收费::有效截止日期() const
{
    const 车库项* garage = 显示节点_ ? 节点车库(显示节点_->parent()) : nullptr;
    return 有效截止日期文本(应收表_->记录表(), garage ? garage->收费项目 : QString());
}

void frm停车费收费::Command11_Click()
{
    if (状态.链接端口.isEmpty()) {
        MsgBox(QStringLiteral("没有设置停车场系统接口"));
        return;
    }
    打开白名单面板();
}

void frm停车费收费::打开白名单面板()
{
    const 登记行* shown = 当前登记();
    const 登记信息记录 r = shown ? shown->登记 : 登记信息记录();
    Text8[0]->setText(r.牌照号);
    Text8[1]->setText(r.车主姓名);
    Text8[2]->setText(r.地址);
    Text8[3]->setText(r.联系电话);
    Text8[4]->setText(r.登记日期.isEmpty() ? 短日期文本(今天().startOfDay()) : r.登记日期);
    Text8[5]->setText(有效截止日期());
    状态.面板登记ID = r.登记ID;
    Picture3->show();
    Picture3->raise();
}

void frm停车费收费::Command10_Click() { Picture3->hide(); }
void frm停车费收费::Image5_Click() { Picture3->hide(); }

bool frm停车费收费::面板是上传记录() const
{
    const 登记行* shown = 当前登记();
    const 白名单记录 panel{Text8[0]->text(), Text8[1]->text(), Text8[2]->text(), Text8[3]->text(), Text8[4]->text(), Text8[5]->text()};
    return shown && shown->登记.登记ID == 状态.上传登记ID && 状态.面板登记ID == 状态.上传登记ID && panel == 状态.上传记录;
}

void frm停车费收费::Command9_Click()
{
    if (等待中(this, 白名单上传)) return;
    状态.已接受 = false;
    if (!有效日期(Text8[5]->text())) {
        MsgBox(QStringLiteral("有效截止日期非法，不能上传白名单"));
        return;
    }
    const 白名单记录 record{Text8[0]->text(), Text8[1]->text(), Text8[2]->text(),
                            Text8[3]->text(), Text8[4]->text(), Text8[5]->text()};
    const 停车场链接 link = 状态.链接;
    if (const QString why = 白名单拒绝原因(record, link); !why.isEmpty()) {
        MsgBox(why);
        return;
    }
    QString bad;
    const std::optional<QByteArray> recordBytes = 字符串转字节(白名单消息(record, link), &bad);
    if (!recordBytes) {
        MsgBox(GBK无法编码文本(bad));
        return;
    }
    const std::optional<QByteArray> connBytes = 字符串转字节(连接串消息(link));
    if (!connBytes) {
        MsgBox(QStringLiteral("停车场数据库的联接设置含有无法编码的字符，不能上传白名单"));
        return;
    }

    // What the upload tells is of the record sent, whatever the panel holds by then.
    const QPointer<frm停车费收费> alive(this);
    std::optional<等待期间> wait;
    const auto end = [&] {
        if (!alive) return;
        wait.reset();
        状态.上传连接串.clear();
        Command9->setEnabled(true);
    };
    const auto tell = [this](const QString& text) { MsgBox(上传结果(text, 面板是上传记录(), 状态.上传记录.车牌号)); };
    状态.上传登记ID = 状态.面板登记ID;
    状态.上传记录 = record;
    wait.emplace(this, 白名单上传, QStringLiteral("正在上传白名单，请等上传结束后再关闭收费窗口"));
    状态.上传连接串 = *connBytes;
    Command9->setEnabled(false);
    Winsock1->abort();
    状态.已连接 = false;
    QCoreApplication::processEvents();
    if (!alive) return;
    Winsock1->connectToHost(GetSetting(QStringLiteral("velmora"), QStringLiteral("停车场接口"), QStringLiteral("代理主机"),
                                       QStringLiteral("127.0.0.1")),
                            *代理端口(link.端口));
    // Connected once is enough: the greeting and its answer may already have come and gone.
    等待直到([&] { return !alive || 状态.已连接 || Winsock1->state() == QAbstractSocket::UnconnectedState; });
    if (!alive) return;
    if (!状态.已连接) {
        Winsock1->abort();
        end();
        tell(QStringLiteral("接口无应答"));
        return;
    }
    等待直到([&] { return !alive || 状态.已接受 || Winsock1->state() != QAbstractSocket::ConnectedState; });
    if (!alive) return;
    if (!状态.已接受 || Winsock1->state() != QAbstractSocket::ConnectedState) {
        Winsock1->abort();
        end();
        tell(QStringLiteral("数据库联接错误，上传失败"));
        return;
    }
    状态.记录已发送 = true;
    状态.记录应答.reset();
    Winsock1->write(*recordBytes);
    等待直到([&] { return !alive || 状态.记录应答 || Winsock1->state() != QAbstractSocket::ConnectedState; });
    if (!alive) return;
    状态.记录已发送 = false;
    const std::optional<QString> answer = 状态.记录应答;
    const bool open = Winsock1->state() == QAbstractSocket::ConnectedState;
    end();
    // "SUCCESS" and "无记录" were reported as they came.
    if (answer == QStringLiteral("SUCCESS") || answer == QStringLiteral("无记录")) return;
    if (answer) {
        Winsock1->abort();
        tell(QStringLiteral("白名单上传失败：停车场接口回答“") + 答复摘录(*answer) + QStringLiteral("”"));
    } else if (!open) {
        tell(QStringLiteral("白名单上传失败：停车场接口未回答上传结果就断开了连接"));
    } else {
        tell(QStringLiteral("停车场接口没有回答上传结果，请核对白名单是否已上传"));
    }
}

void frm停车费收费::Winsock1_DataArrival()
{
    const QString text = 字节转字符串(Winsock1->readAll());
    if (状态.记录已发送 && !状态.记录应答) 状态.记录应答 = text;
    if (text == QStringLiteral("Hello")) {
        if (!状态.上传连接串.isEmpty()) Winsock1->write(状态.上传连接串);
    } else if (text == QStringLiteral("OK")) {
        const QPointer<frm停车费收费> alive(this);
        MsgBox(QStringLiteral("数据库联接成功"));
        if (alive) 状态.已接受 = true;
    } else if (text == QStringLiteral("FAIL")) {
        Winsock1->abort();
    } else if (text == QStringLiteral("SUCCESS") || text == QStringLiteral("无记录")) {
        Winsock1->abort();
        // The answer is of the record sent last, also when it comes after the upload gave up
        // waiting: the panels close only while they are still that record's.
        const bool own = 面板是上传记录();
        const bool taken = text == QStringLiteral("SUCCESS");
        MsgBox(上传结果(taken ? QStringLiteral("上传成功") : QStringLiteral("无白名单数据"), own, 状态.上传记录.车牌号));
        if (taken && own) {
            Picture3->hide();
            Picture4->hide();
        }
    }
}

void frm停车费收费::Winsock1_Error() { Winsock1->abort(); }
