#include "cashier/frm增值税发票打印.h"

#include "platform/Twips.h"

#include <QVBoxLayout>

frm增值税发票打印::frm增值税发票打印()
{
    setObjectName(QStringLiteral("frm增值税发票打印"));
    setWindowTitle(QStringLiteral("增值税发票打印"));
    Label1[0] = 新控件<QLabel>("Label1(0)");
    Label1[2] = 新控件<QLabel>("Label1(2)");
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1");
    MSFlexGrid2 = 新控件<FlexGrid>("MSFlexGrid2");
    Command1 = 新控件<QPushButton>("Command1", QStringLiteral("退出"));
    明细表_.emplace(MSFlexGrid1, QList<行表<发票明细行>::列>{
                                     {QStringLiteral("<项目        "), [](const 发票明细行& l) { return l.项目; }},
                                     {QStringLiteral("<规格型号            "), [](const 发票明细行& l) { return l.规格型号; }},
                                     {QStringLiteral("^单位"), [](const 发票明细行& l) { return l.单位; }},
                                     {QStringLiteral(">数量"), [](const 发票明细行& l) { return l.数量; }},
                                     {QStringLiteral(">单价      "), [](const 发票明细行& l) { return l.不含税单价; }},
                                     {QStringLiteral(">金额      "), [](const 发票明细行& l) { return l.不含税金额; }},
                                     {QStringLiteral(">税率"), [](const 发票明细行& l) { return l.税率; }},
                                     {QStringLiteral(">税额    "), [](const 发票明细行& l) { return l.税额; }},
                                     {QStringLiteral("<税收编码        "), [](const 发票明细行& l) { return l.SKDH; }}});
    明细表_->设表头();
    抬头表_.emplace(MSFlexGrid2, QList<行表<发票抬头行>::列>{{QStringLiteral("<购方      "), [](const 发票抬头行& l) { return l.名称; }},
                                                           {QStringLiteral("<                              "),
                                                            [](const 发票抬头行& l) { return l.值; }}});
    抬头表_->设表头();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1[0]);
    layout->addWidget(MSFlexGrid2);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(Label1[2]);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    resize(缇转像素(10000), 缇转像素(6000));
    connect(Command1, &QPushButton::clicked, this, [this] { reject(); });
}

void frm增值税发票打印::填写(const QList<发票明细行>& lines, const QStringList& payer)
{
    明细表_->填充(lines);
    const QString names[] = {QStringLiteral("付款人"), QStringLiteral("税号"), QStringLiteral("地址"), QStringLiteral("账号"),
                             QStringLiteral("备注")};
    QList<发票抬头行> rows;
    for (int i = 0; i < 5; ++i) rows.append({names[i], payer.value(i)});
    抬头表_->填充(rows);
    开票结果.reset();
}
