#include "common/KeyFilter.h"

#include "platform/MsgBox.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
bool 是数字(int k) { return k >= '0' && k <= '9'; }

// Control codes (Backspace, Enter, Escape, Ctrl+letter, Delete) and keys pressed with Ctrl type
// no character: the box edits as any text box does, and its validator checks what a paste brings.
bool 不打字(int k)
{
    return k < 32 || k == 127 || (QGuiApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}
}  // namespace

int 数值按键过滤(int KeyAscii, const QLineEdit* ctl)
{
    if (是数字(KeyAscii) || 不打字(KeyAscii) || KeyAscii == '-') return KeyAscii;
    if (KeyAscii == '.') return ctl && ctl->text().contains(QLatin1Char('.')) ? 0 : KeyAscii;
    return 0;
}

int 小数按键过滤(int KeyAscii, const QLineEdit* ctl)
{
    if (是数字(KeyAscii) || 不打字(KeyAscii)) return KeyAscii;
    if (KeyAscii == '.') return ctl && ctl->text().contains(QLatin1Char('.')) ? 0 : KeyAscii;
    return 0;
}

int 数字按键过滤(int KeyAscii, const QLineEdit*)
{
    if (是数字(KeyAscii) || 不打字(KeyAscii)) return KeyAscii;
    MsgBox(QStringLiteral("只能输入数字"));
    return 0;
}

namespace {
QValidator* 安装校验(QLineEdit* ctl, const QRegularExpression& re)
{
    auto* v = new QRegularExpressionValidator(re, ctl);
    ctl->setValidator(v);
    return v;
}
}  // namespace

QValidator* 数值输入校验(QLineEdit* ctl)
{
    static const QRegularExpression re(QStringLiteral("[0-9-]*(\\.[0-9-]*)?"));
    return 安装校验(ctl, re);
}

QValidator* 数字输入校验(QLineEdit* ctl)
{
    static const QRegularExpression re(QStringLiteral("[0-9]*"));
    return 安装校验(ctl, re);
}

QValidator* 小数输入校验(QLineEdit* ctl)
{
    static const QRegularExpression re(QStringLiteral("[0-9]*(\\.[0-9]*)?"));
    return 安装校验(ctl, re);
}
