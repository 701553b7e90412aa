#pragma once
// The program's own folder and the end of the program.
#include <QString>
#include <functional>

// The folder of the executable, where the program's own files lie. Tests point it elsewhere;
// an empty path restores the default.
QString 程序目录();
void 设置程序目录(const QString& path);

// Qt keeps its sockets and locks in XDG_RUNTIME_DIR. With none set, points it at a folder of
// the user's own in the temporary folder (mode 0700), before the application object exists.
void 准备运行目录();

// Ends the program at once: no window is asked, no further event is handled.
void 结束程序(int code = 0);
// Tests install a responder that is called instead; 结束程序 then returns to its caller.
void 设置结束响应(std::function<void(int)> responder);
