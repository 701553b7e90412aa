/*
 * Lays out the About box in the constructor and fills most of its texts in Form_Load, when the
 * form is loaded. The buttons lead to their click methods, one unloading the box and the other
 * showing a message. GetKeyValue needs no window: it looks up a per-user setting by registry-style
 * root, key path and value name.
 */
#include "app/frmAbout.h"

#include "app/Startup.h"
#include "common/Layout.h"
#include "common/LoginState.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// A root without a case gives an empty name, which GetKeyValue treats as not found: 0x80000001 is
// named, 0x80000004 is not.
QString 根键名(std::uint32_t root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    case HKEY_CURRENT_CONFIG: return QStringLiteral("HKEY_CURRENT_CONFIG");
    default: return {};
    }
}
}  // namespace

frmAbout::frmAbout()
{
    setWindowTitle(QStringLiteral("关于Orlentis系统2011版"));
    lblTitle = new QLabel(this);
    lblVersion = new QLabel(QStringLiteral("版本"), this);
    Label7 = new QLabel(this);
    Label4 = new QLabel(this);
    Label5 = new QLabel(this);
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdSysInfo = new QPushButton(QStringLiteral("系统信息"), this);
    lblTitle->setObjectName("lblTitle");
    lblVersion->setObjectName("lblVersion");
    Label7->setObjectName("Label7");
    Label4->setObjectName("Label4");
    Label5->setObjectName("Label5");
    cmdOK->setObjectName("cmdOK");
    cmdSysInfo->setObjectName("cmdSysInfo");
    QFont big = lblTitle->font();
    // Scales the default font, so 9 points become 13.5.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblTitle->setFont(big);

    auto* text = new QGridLayout;
    text->addWidget(lblTitle, 0, 0, 1, 2);
    text->addWidget(lblVersion, 1, 0);
    text->addWidget(Label7, 1, 1);
    text->addWidget(Label4, 2, 0, 1, 2);
    text->addWidget(Label5, 3, 0, 1, 2);
    text->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(text, 1);
    layout->addLayout(buttons);
    setFixedSize(480, 200);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

void frmAbout::Form_Load()
{
    窗体居中(this);
    Label7->setText(QStringLiteral("Parvane系统") + 程序版本());
    lblTitle->setText(QStringLiteral("Orlentis系统2011版的一部分"));
    // Both names are set by frmLogin::初始化连接; a connection string from the command line brings only
    // the first.
    Label4->setText(公司名称);
    Label5->setText(公司英文名称);
}

void frmAbout::cmdOK_Click() { Unload(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() { MsgBox(QStringLiteral("此时系统信息不可用"), vbOKOnly); }

bool frmAbout::GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal)
{
    const QString app = 根键名(KeyRoot);
    // Existence is tested apart from reading, so a stored empty text still returns true.
    if (app.isEmpty() || KeyName.isEmpty() || !有设置(app, KeyName, SubKeyRef)) {
        KeyVal.clear();
        return false;
    }
    KeyVal = GetSetting(app, KeyName, SubKeyRef);
    // Registry strings can carry their terminating null; one is cut off.
    if (KeyVal.endsWith(QChar(0))) KeyVal.chop(1);
    return true;
}
