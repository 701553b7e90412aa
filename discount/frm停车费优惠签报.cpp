#include "discount/frm停车费优惠签报.h"

frm停车费优惠签报::frm停车费优惠签报() { setWindowTitle(QStringLiteral("停车费优惠签报")); }
