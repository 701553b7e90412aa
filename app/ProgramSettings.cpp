/*
 * Reads and writes settings with the program name and section fixed in one place.
 */
#include "app/ProgramSettings.h"

#include "platform/MsgBox.h"
#include "platform/Settings.h"

namespace {
const QString 节 = QStringLiteral("系统");
}

QString 本程序设置(const QString& key) { return GetSetting(程序名, 节, key); }

void 保存本程序设置(const QString& key, const QString& value) { SaveSetting(程序名, 节, key, value); }
