#pragma once
// The parking-fee discount request window. It starts from its own lists; the registration window
// only shows it. Until the requests are built it says so.
#include "platform/Forms.h"

class frm停车费优惠签报 : public 窗体基类 {
public:
    frm停车费优惠签报();

    void Form_Load() override;
};
