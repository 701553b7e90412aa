#pragma once
#include <QString>

// Names the application and its version for settings, data folders and the About box.
void 设置程序信息();
// "major.minor.revision", from the build.
QString 程序版本();
