/*
 * Runs a dialog to its result, either blocking in exec() or handing it to the installed responder.
 */
#include "platform/Modal.h"

#include "platform/Placement.h"

namespace {
模态响应& 响应()
{
    static 模态响应 r;
    return r;
}
}  // namespace

void 设置模态响应(模态响应 responder) { 响应() = std::move(responder); }

int 显示模态(QDialog* dialog)
{
    屏幕内显示(dialog);
    if (!响应()) return dialog->exec();
    // A responder that leaves the dialog open thus yields Rejected, not a result from an earlier
    // showing.
    dialog->setResult(QDialog::Rejected);
    dialog->setModal(true);
    dialog->show();
    响应()(dialog);
    const int result = dialog->result();
    dialog->hide();
    return result;
}
