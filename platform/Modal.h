#pragma once
// Modal dialogs go through here so that tests can drive them instead of a blocking exec().
#include <QDialog>
#include <functional>

// Shows the dialog modally, inside its screen (屏幕内显示), and returns its result
// (QDialog::Accepted or Rejected).
int 显示模态(QDialog* dialog);

// Tests install a responder: it gets the dialog as it would be shown and works it as a user
// would; 显示模态 then returns the dialog's result. The responder must close the dialog
// (accept, reject or done) if the result matters.
using 模态响应 = std::function<void(QDialog*)>;
void 设置模态响应(模态响应 responder);
