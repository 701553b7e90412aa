#pragma once
// What a user does to the modal dialog that opens next, while the code that opened it waits in
// the dialog's own event loop: Escape where its focus is, its close box, or one of its buttons.
#include <QDialog>
#include <QString>
#include <functional>

enum class 离开方式 { Escape, 关闭框, 按钮 };

struct 模态经过 {
    QString 标题;          // the title of the dialog that opened; empty when none did
    bool 已关闭 = false;   // the user's act closed it
};

// Arms a one-shot: once the next modal dialog runs, it is left the given way (按钮: a click on
// the button of that objectName). A dialog the act leaves open is noted in seen and then
// rejected from inside, so that the test goes on.
void 离开下一个模态(离开方式 how, 模态经过& seen, const QString& button = QString());
