#pragma once
// The status bar of the working windows that show who is working.
#include "platform/StatusBar.h"

// Nine panels: "操作员", the name, "部门", the department, "岗位", the position, an empty panel
// that takes the room the others leave, the date and the time.
void 建立登录状态栏(StatusBar* bar);
// The login's name, department and position into panels 2, 4 and 6.
void 显示登录信息(StatusBar* bar);
