// The invoice item settings opened from the collection panel.
#include "cashier/frm停车费收费.h"
#include "cashier/frm开票项目设置.h"

#include "platform/Modal.h"
#include "platform/MsgBox.h"

void frm停车费收费::Command22_Click()
{
    显示模态(&窗体<frm开票项目设置>());
    try {
        开票项目刷新();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
    }
}
