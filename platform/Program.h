#pragma once
// The program's own folder and the end of the program.
#include <QString>
#include <functional>

// The folder of the executable, where the program's own files lie. Tests point it elsewhere;
// an empty path restores the default.
QString 程序目录();
void 设置程序目录(const QString& path);

// Ends the program at once: no window is asked, no further event is handled.
void 结束程序(int code = 0);
// Tests install a responder that is called instead; 结束程序 then returns to its caller.
void 设置结束响应(std::function<void(int)> responder);
