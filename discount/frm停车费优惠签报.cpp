#include "discount/frm停车费优惠签报.h"

#include "common/Layout.h"

#include <QLabel>
#include <QVBoxLayout>

frm停车费优惠签报::frm停车费优惠签报()
{
    setWindowTitle(QStringLiteral("停车费优惠签报"));
    auto* note = 新控件<QLabel>("未建成", QStringLiteral("停车费优惠签报尚未建成，暂不可用。"));
    note->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    resize(400, 150);
}

void frm停车费优惠签报::Form_Load() { 窗体居中(this); }
