/*
 * Drives a settlement through up to four stages from one button. 准备 loads the hand-over and clears
 * the result; each press of 确定 then runs the step held in 当前_, and a success sets one flag in the
 * shared result. The next step is worked out afresh from hand-over and flags, so the flags alone
 * decide where the wizard stands. The receipt step leaves its book and receipt number for the
 * clearing in a static state that outlives the window.
 */
#include "settlement/frm结账步骤.h"

#include "platform/ControlArray.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "settlement/ReceiptStep.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {
void 设颜色(QLabel* l, const QColor& c)
{
    // A greyed label keeps the palette's disabled colour.
    QPalette p = l->palette();
    p.setColor(QPalette::Active, QPalette::WindowText, c);
    p.setColor(QPalette::Inactive, QPalette::WindowText, c);
    l->setPalette(p);
}

QPixmap 向下箭头()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 160));
    p.setPen(Qt::NoPen);
    p.drawRect(6, 0, 4, 8);
    p.drawPolygon(QPolygon({QPoint(1, 8), QPoint(15, 8), QPoint(8, 15)}));
    return pm;
}
}  // namespace

结账开票状态& 结账开票()
{
    static 结账开票状态 state;
    return state;
}

// With receipt and voucher both due the result runs 0, 1, 2, 3 as the flags are set; with only the
// receipt due it goes from 0 straight to 2.
frm结账步骤::步骤 结账当前步骤(const 结账交接& 交接, const 结账结果& 已办)
{
    if (交接.需开票据 && !已办.票据已办) return frm结账步骤::票据步骤;
    if (交接.需建凭证 && !已办.凭证已办) return frm结账步骤::凭证步骤;
    return 已办.已清帐 ? frm结账步骤::完成步骤 : frm结账步骤::清帐步骤;
}

frm结账步骤::frm结账步骤()
{
    setWindowTitle(QStringLiteral("结账步骤"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(缇转像素(4800), 缇转像素(3390));
    新控件组(Label1, "Label1",
             {QStringLiteral("第一步 打印发票"), QStringLiteral("第二步 生成退款凭证"), QStringLiteral("第三步 清帐处理"),
              QStringLiteral("第四步 完成")});
    新控件组(Image1, "Image1");
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("确定"));
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("取消"));
    // Rows lie 720 twips apart: the first label covers 180 to 480, its arrow 510 to 810, and the
    // next label starts at 900.
    for (int i = 0; i < 4; ++i) {
        Label1[i]->setParent(this);
        按缇放置(Label1[i], 480, 180 + i * 720, 2400, 300);
    }
    for (int i = 0; i < 3; ++i) {
        Image1[i]->setParent(this);
        Image1[i]->setPixmap(向下箭头());
        按缇放置(Image1[i], 1080, 510 + i * 720, 240, 300);
    }
    设颜色(Label1[0], Qt::red);
    Command1->setParent(this);
    Command2->setParent(this);
    按缇放置(Command1, 3120, 180, 1215, 420);
    按缇放置(Command2, 3120, 2850, 1215, 420);
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    退出键按钮 = Command2;  // nothing while 取消 is off
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

void frm结账步骤::准备(const 结账交接& 交接)
{
    交接_ = 交接;
    *结果_ = {};
    Label1[0]->setEnabled(交接.需开票据);
    if (!交接.需开票据) {
        设颜色(Label1[0], palette().color(QPalette::Active, QPalette::WindowText));
        if (交接.需建凭证) 设颜色(Label1[1], Qt::red);
    }
    Label1[1]->setEnabled(交接.需建凭证);
    Form_Activate();
}

// The step doubles as the index into Label1. The button is centred on the label: 420 against 300
// twips high puts it 60 twips above the label's top.
void frm结账步骤::移到(步骤 s)
{
    当前_ = s;
    const QLabel* label = Label1[s];
    Command1->move(Command1->x(), label->y() - (Command1->height() - label->height()) / 2);
}

void frm结账步骤::Form_Activate() { 移到(结账当前步骤(交接_, *结果_)); }

// The caller must set the flag of done first; otherwise the next step computed here is done
// itself, so its label is greyed and 确定 stays beside it.
void frm结账步骤::进入下一步(步骤 done)
{
    const 步骤 next = 结账当前步骤(交接_, *结果_);
    移到(next);
    Label1[done]->setEnabled(false);
    设颜色(Label1[next], Qt::red);
}

void frm结账步骤::Command1_Click()
{
    // 取消 is off while a step runs and comes back after a failure only if no earlier step
    // succeeded; once a receipt or voucher is done it stays off.
    Command2->setEnabled(false);
    switch (当前_) {
    case 票据步骤:
        if (!票据处理()) {
            Command2->setEnabled(true);
            return;
        }
        结果_->票据已办 = true;
        进入下一步(票据步骤);
        break;
    case 凭证步骤:
        if (!保存报销单()) {
            Command2->setEnabled(!结果_->票据已办);
            return;
        }
        结果_->凭证已办 = true;
        进入下一步(凭证步骤);
        break;
    case 清帐步骤:
        if (!清帐处理()) {
            Command2->setEnabled(!结果_->票据已办 && !结果_->凭证已办);
            return;
        }
        结果_->已清帐 = true;
        进入下一步(清帐步骤);
        break;
    case 完成步骤: Unload(); break;
    }
}

void frm结账步骤::Command2_Click() { Unload(); }

bool frm结账步骤::票据处理() { return 结账票据步骤(*this); }

bool frm结账步骤::保存报销单()
{
    QStringList earlier;
    for (const 结账交接行& r : 交接_.行)
        if (r.标签 == 结账标签::退款 && !r.退款凭证编号.isEmpty()) earlier << r.年月 + QStringLiteral("（退款凭证") + r.退款凭证编号 + QStringLiteral("）");
    if (!earlier.isEmpty())
        MsgBox(QStringLiteral("以下月份的退款已在退款凭证中，本次不再列入：\r\n") + earlier.join(QStringLiteral("\r\n")), vbInformation, 系统提示);
    return 结账步骤执行([this] {
        const 凭证保存结果 saved = 保存结账凭证(交接_);
        报销单ID = saved.报销单ID;
        if (!saved.提示.isEmpty()) MsgBox(saved.提示);
    });
}

bool frm结账步骤::清帐处理()
{
    const 结账开票状态& receipt = 结账开票();
    // value() yields an empty text for an absent entry, so a settlement without receipt data
    // clears with two empty texts.
    return 结账步骤执行([&] { 结账清帐(交接_, receipt.开票信息.value(0), receipt.开票信息.value(1)); });
}
