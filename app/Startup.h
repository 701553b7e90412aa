#pragma once
#include <QIcon>
#include <QString>

// Names the application and its version for settings, data folders and the About box.
void 设置程序信息();
// "major.minor.revision", from the build.
QString 程序版本();

// Once the application object exists: the default locale Chinese (China), Qt's own texts (file
// dialogs, a text box's menu) in Chinese, and the program's icon on every window.
void 准备界面();
QIcon 程序图标();

// The start-up: frmLogin loads with the host's command line (empty for a stand-alone start)
// and shows itself unless that command line has logged the user in.
void 开始登录(const QString& 启动参数串);

// Ends the program. The shared connection is closed first: an SQLite file checkpoints its log
// and leaves no -wal or -shm file beside it.
void 退出程序();
