// What the later steps of a collection give the listing and the tree. For now the window has no
// scan-to-pay or electronic-invoice service and no garage link, and every payment method lets
// the collection be confirmed.
#include "cashier/frm停车费收费.h"

void frm停车费收费::获取扫码支付接口设置() { 状态.扫码支付接口地址.clear(); }

void frm停车费收费::获取电子发票接口设置() { 状态.电子发票接口地址.clear(); }

void frm停车费收费::停车场接口信息(const QString&) { 状态.链接端口.clear(); }

void frm停车费收费::Combo3_Click()
{
    Command16->setEnabled(false);
    Command12->setEnabled(true);
}
