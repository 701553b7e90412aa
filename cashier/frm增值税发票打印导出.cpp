// The two exports of the VAT invoice dialog: the interface file, the wait for the result file
// and its parse.
#include "cashier/InvoiceItemRows.h"
#include "cashier/VatInvoiceRows.h"
#include "cashier/frm增值税发票打印.h"

#include "common/Connection.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"
#include "platform/SmallFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace {
// A result file without a line break counts once its bytes stay the same this long.
constexpr int 稳定毫秒 = 500;
// Pause between two looks at the result file; 500 ms of unchanged bytes thus spans about ten
// looks.
constexpr int 轮询毫秒 = 50;
// A result file holds a line or a few.
constexpr qint64 结果文件上限 = 64 * 1024;
}  // namespace

// Depends on the write-back directory from 导出检查 and the number from 建立接口文件, so it names the right
// file only after both have run. For number 1001 the file is 1001_开票结果.txt.
QString frm增值税发票打印::回写文件() const
{
    return QDir(状态.目录.value(1)).filePath(状态.Djh + QStringLiteral("_开票结果.txt"));
}

// Checks what an export needs, stops at the first thing missing with a message, and on the way
// fills 状态 with the directories and numbering that the later steps use.
bool frm增值税发票打印::导出检查(bool 手动)
{
    if (Combo1->currentIndex() < 0) {
        MsgBox(QStringLiteral("请选择票据类型"));
        return false;
    }
    QString refusal;
    const QString cfg = 接口配置文件(状态.管理处文本, &refusal);
    if (cfg.isEmpty()) {
        MsgBox(refusal);
        return false;
    }
    if (!QFile::exists(cfg)) {
        MsgBox(QStringLiteral("未找到“") + QDir::toNativeSeparators(cfg) +
               QStringLiteral("”这个接口配置文件，暂时无法打印\r\n按取消打印后，按[开票项目设置]按钮，点击[接口文件目录设置]进行设置"));
        return false;
    }
    try {
        状态.目录 = 读取接口目录(cfg);
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
        return false;
    }
    while (状态.目录.size() < 4) 状态.目录 << QString();
    // The list has been padded to four entries, so a short configuration reads as empty
    // directories here. Manual export needs entry 3, automatic export needs 0 and 1.
    if (手动 && 状态.目录[3].isEmpty()) {
        MsgBox(QStringLiteral("您未设置手动导入目录，暂时无法进行手动导入票据信息"));
        return false;
    }
    if (!手动 && (状态.目录[0].isEmpty() || 状态.目录[1].isEmpty())) {
        MsgBox(QStringLiteral("接口配置文件“") + QDir::toNativeSeparators(cfg) +
               QStringLiteral("”未设置导出文件目录或回写文件目录，暂时无法打印"));
        return false;
    }
    if (!确保数据库连接()) return false;
    导出编号 n;
    try {
        n = 读取导出编号(状态.管理处);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return false;
    }
    if (!n.编号字) {
        MsgBox(QStringLiteral("未设置导出文件编号规则，请先设置规则。暂时无法导出文件"));
        return false;
    }
    状态.编号字 = *n.编号字;
    // An office with no start number yet begins at 1.
    状态.起始编号 = n.起始编号.value_or(1);
    for (const 发票明细行& l : 明细表().记录表()) {
        if (!l.SKDH.isEmpty()) continue;
        MsgBox(QStringLiteral("未设置") + l.项目 +
               QStringLiteral("项目的商品编号，暂时无法打印\r\n按取消打印后，按[开票项目设置]按钮在开票项目设置中进行设置"));
        return false;
    }
    return true;
}

// Writes the invoice into the manual or the automatic directory under the office's next number. It
// returns false after showing the reason.
bool frm增值税发票打印::建立接口文件(bool 手动)
{
    接口文件数据 d;
    for (const 发票抬头行& r : 抬头表().记录表()) d.购方 << r.值;
    d.姓名 = 登录信息.姓名;
    d.版本 = Text2->text();
    const auto& lines = 明细表().记录表();
    d.明细 = QList<发票明细行>(lines.begin(), lines.end());
    const QDir dir(状态.目录.value(手动 ? 3 : 0));
    QString path;
    try {
        // The number is read under the write lock and its file made while the lock is held, so
        // that two dialogs of one office never hand over one number twice.
        写事务([&] {
            // Read again although 导出检查 has read it: another dialog may have advanced the number
            // since then.
            const 导出编号 n = 读取导出编号(状态.管理处, true);
            if (!n.编号字) throw 运行错误(0, QStringLiteral("未设置导出文件编号规则，请先设置规则。暂时无法导出文件"));
            状态.编号字 = *n.编号字;
            状态.起始编号 = n.起始编号.value_or(1);
            d.Djh = 单据号(状态.编号字, 状态.起始编号);
            path = dir.filePath(d.Djh + QStringLiteral(".XML"));
            // The number advances only when printing is confirmed, so a repeated export gets the
            // same path and must first remove its own earlier file.
            if (path == 状态.接口文件) 删除未变文件(path, 状态.接口文件内容);
            状态.接口文件内容 = 写入GBK新文件(path, 接口文件文本(d));
            状态.接口文件 = path;
        });
    } catch (const 文件已存在& e) {
        MsgBox(e.描述 + QStringLiteral("：单据号") + d.Djh +
               QStringLiteral("可能正由另一开票窗口使用，请待其打印完成后再导出，或核对后删除该文件"));
        return false;
    } catch (const 数据库错误& e) {
        MsgBox(出现错误文本(e));
        return false;
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
        return false;
    }
    // Set only once the file exists, since the name of the result file is built from it.
    状态.Djh = d.Djh;
    Label1[3]->setText((手动 ? QStringLiteral("手动导入，导入文件：") : QStringLiteral("自动导入，导入文件：")) +
                       QDir::toNativeSeparators(path));
    return true;
}

// Disabled while an export is under way, so that neither a second export nor a cancel can start
// from these buttons.
void frm增值税发票打印::导出按钮(bool on)
{
    for (QPushButton* b : {Command1, Command5, Command3}) b->setEnabled(on);
}

void frm增值税发票打印::显示面板()
{
    // Centred afresh at each showing, because the dialog may have been resized since the last one.
    Picture1->move((width() - Picture1->width()) / 2, (height() - Picture1->height()) / 2);
    Picture1->show();
    Picture1->raise();
}

void frm增值税发票打印::Command1_Click()
{
    if (!导出检查(false)) return;
    导出按钮(false);
    try {
        // Must come before the export: the wait also takes another text file in this directory as
        // an answer, so a leftover would end it at once.
        清除本程序文件(状态.目录[1]);
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
        导出按钮(true);
        return;
    }
    if (!建立接口文件(false)) {
        导出按钮(true);
        return;
    }
    状态.已导出 = true;
    Label1[7]->show();
    QString refusal;
    const 等待结果 waited = 等待回写文件(refusal);
    if (waited == 等待结果::有文件) {
        解析回写文件();
        return;
    }
    if (waited == 等待结果::无法读取) {
        MsgBox(refusal);
        导出按钮(true);
        return;
    }
    if (MsgBox(QStringLiteral("税控盘软件无反应，请确定开票软件是否正常\r\n\r\n是否要继续打印？"), vbYesNo) != vbYes) {
        Command3_Click();
        return;
    }
    if (MsgBox(QStringLiteral("是否要转成手动导出模式？"), vbYesNo) == vbYes) Command5_Click();
    else 导出按钮(true);
}

// Polls for the result file until it can be read as complete, cannot be read, or the time is up.
// Events are still handled between the looks.
frm增值税发票打印::等待结果 frm增值税发票打印::等待回写文件(QString& 拒绝)
{
    const 等待期间 busy(this);
    // The result is located among the books of the type exported: the type stays while it comes.
    Combo1->setEnabled(false);
    const 沙漏指针 wait;
    const QString result = 回写文件();
    QElapsedTimer elapsed, unchanged;
    elapsed.start();
    QByteArray seen;
    等待结果 outcome = 等待结果::超时;
    for (;;) {
        if (QFile::exists(result)) {
            QByteArray bytes;
            try {
                bytes = 读取小文件(result, 结果文件上限).value_or(QByteArray());
            } catch (const 运行错误& e) {
                拒绝 = e.描述;
                outcome = 等待结果::无法读取;
                break;
            }
            // The clock starts at the first sight of the file and starts again whenever its bytes
            // differ from the last look.
            if (!unchanged.isValid() || bytes != seen) {
                seen = bytes;
                unchanged.start();
            }
            // A first line that ends in a line break counts at once; without one, the bytes must
            // have stayed the same for 500 ms.
            if (结果首行(bytes, unchanged.elapsed() >= 稳定毫秒)) {
                outcome = 等待结果::有文件;
                break;
            }
        } else if (有文本文件(状态.目录[1])) {
            // A text file under some other name ends the wait too. 解析回写文件 then finds nothing at
            // the expected path and asks for the number to be located by hand.
            outcome = 等待结果::有文件;
            break;
        }
        // Tested after the look at the file, so the file is checked at least once however short
        // the limit is.
        if (elapsed.elapsed() >= 等待毫秒) break;
        QEventLoop loop;
        QTimer::singleShot(轮询毫秒, &loop, &QEventLoop::quit);
        loop.exec();
    }
    Combo1->setEnabled(true);
    return outcome;
}

void frm增值税发票打印::解析回写文件()
{
    const QString path = 回写文件();
    std::optional<QString> line;
    QString refusal;
    try {
        // The wait is over, so a line without a line break is accepted here.
        if (const std::optional<QByteArray> bytes = 读取小文件(path, 结果文件上限)) line = 结果首行(*bytes, true);
    } catch (const 运行错误& e) {
        refusal = e.描述;
    }
    const 开票结果行 parsed = line ? 解析结果行(*line) : 开票结果行{};
    if (parsed.结果 == 开票结果行::失败) {
        MsgBox(QStringLiteral("批量导出失败"));
        Command1->setEnabled(true);
        Command5->setEnabled(true);
        return;
    }
    if (parsed.结果 == 开票结果行::成功) {
        // The number goes into the box first, because 票据定位 takes it from there.
        Text1->setText(parsed.发票号码);
        显示面板();
        票据定位();
        return;
    }
    // Three ways to have no usable result: the file could not be read, it gave no line, or its
    // line was not understood. Each has its own message, and all go on to locating by hand.
    if (!refusal.isEmpty()) MsgBox(refusal + QStringLiteral("，请手动定位票据编号"));
    else if (!line) MsgBox(QStringLiteral("未找到") + QDir::toNativeSeparators(path) + QStringLiteral("文件"));
    else MsgBox(QStringLiteral("无法识别开票结果文件") + QDir::toNativeSeparators(path) + QStringLiteral("，请手动定位票据编号"));
    Text1->clear();
    Label1[5]->setText(QStringLiteral("请手动定位票据编号"));
    显示面板();
}

// Exports to the manual directory and does not wait for a result. The panel opens at once, and the
// user reports the outcome with Command6 or Command7.
void frm增值税发票打印::Command5_Click()
{
    if (!导出检查(true)) return;
    try {
        清除本程序文件(状态.目录[3]);
    } catch (const 运行错误& e) {
        MsgBox(e.描述);
        return;
    }
    导出按钮(false);
    Command2->setEnabled(false);
    if (!建立接口文件(true)) {
        导出按钮(true);
        return;
    }
    状态.已导出 = true;
    Label1[7]->hide();
    Label1[5]->setText(QStringLiteral("请定位票据"));
    Command6->show();
    Command7->show();
    显示面板();
}
