#pragma once
// The About box: version, the suite the program belongs to and the company names.
#include "platform/Forms.h"

#include <QLabel>
#include <QPushButton>
#include <cstdint>

// The registry's root keys, as 32-bit handle values.
enum : std::uint32_t {
    HKEY_CLASSES_ROOT = 0x80000000u, HKEY_CURRENT_USER = 0x80000001u, HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u, HKEY_CURRENT_CONFIG = 0x80000005u,
};

class frmAbout : public 窗体基类 {
public:
    frmAbout();

    QLabel* Label7;      // version
    QLabel* lblTitle;
    QLabel* Label4;      // company name
    QLabel* Label5;      // company name in English
    QLabel* lblVersion;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

    void Form_Load() override;
    void cmdOK_Click();
    void cmdSysInfo_Click();

    // There is no system-information tool to start on this platform: the user is told so.
    void StartSysInfo();
    // Reads a value from the per-user settings, where the root key's name is the application,
    // the key path the section and the value name the key. True with the text when it is
    // there; otherwise the text is emptied and the result is false.
    static bool GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);
};
