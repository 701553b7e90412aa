/*
 * Carries one VAT invoice from its texts to the outside invoicing software and back. 接口文件文本 builds
 * an XML text, the two write functions put such text on disk in GBK, and 结果首行 with 解析结果行 read the
 * answer line. The functions share no state; paths, bytes and IDs pass through the caller. The
 * receipt functions find free numbers and void them, with the conditions repeated in the UPDATE so
 * that a row changed since it was read is not overwritten.
 */
#include "cashier/VatInvoiceRows.h"

#include "common/Change.h"
#include "common/Db.h"
#include "common/Encoding.h"
#include "common/Engine.h"
#include "platform/Clock.h"
#include "platform/Program.h"
#include "platform/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

QString 单据号(qint64 编号字, qint64 起始编号)
{
    // Prefix 12 and number 345 give "1200000345"; a number of nine digits or more is kept whole,
    // so the text grows.
    return QString::number(编号字) + QStringLiteral("%1").arg(起始编号, 8, 10, QLatin1Char('0'));
}

namespace {
QString 转义(QString s)
{
    // The & must go first: done last, it would turn the "&lt;" made from a "<" into "&amp;lt;".
    return s.replace('&', QStringLiteral("&amp;")).replace('<', QStringLiteral("&lt;")).replace('>', QStringLiteral("&gt;"));
}

QString 元素(const char* name, const QString& value)
{
    const QString n = QString::fromLatin1(name);
    return '<' + n + '>' + 转义(value) + QStringLiteral("</") + n + '>';
}
}  // namespace

QString 接口文件文本(const 接口文件数据& d)
{
    // 购方 lists the address before the bank account while the file has Gfyhzh before Gfdzdh, hence
    // index 3 before 2. value() gives an empty text for a missing entry, so a short list yields
    // empty elements.
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" encoding=\"GBK\" ?>"),
                      QStringLiteral("<Kp>"),
                      QStringLiteral("<Version>2.0</Version>"),
                      QStringLiteral("<Fpxx>"),
                      QStringLiteral("<Zsl>1</Zsl>"),
                      QStringLiteral("<Fpsj>"),
                      QStringLiteral("<Fp>"),
                      元素("Djh", d.Djh),
                      元素("Gfmc", d.购方.value(0)),
                      元素("Gfsh", d.购方.value(1)),
                      元素("Gfyhzh", d.购方.value(3)),
                      元素("Gfdzdh", d.购方.value(2)),
                      元素("Bz", d.购方.value(4)),
                      元素("Fhr", d.姓名),
                      元素("Skr", d.姓名),
                      元素("Spbmbbh", d.版本),
                      QStringLiteral("<Hsbz>0</Hsbz>"),
                      QStringLiteral("<Sgbz>0</Sgbz>"),
                      QStringLiteral("<Spxx>")};
    for (int i = 0; i < d.明细.size(); ++i) {
        const 发票明细行& l = d.明细[i];
        lines << QStringLiteral("<Sph>") << 元素("Xh", QString::number(i + 1)) << 元素("Spmc", l.项目) << 元素("Ggxh", l.规格型号)
              << 元素("Jldw", l.单位) << 元素("Spbm", l.SKDH) << QStringLiteral("<Qyspbm>01</Qyspbm>")
              << QStringLiteral("<Syyhzcbz>0</Syyhzcbz>") << QStringLiteral("<Lslbz></Lslbz>") << QStringLiteral("<Yhzcsm></Yhzcsm>")
              << 元素("Dj", l.不含税单价) << 元素("Sl", l.数量) << 元素("Je", l.不含税金额) << 元素("Slv", l.税率)
              << QStringLiteral("<Kce></Kce>") << QStringLiteral("</Sph>");
    }
    lines << QStringLiteral("</Spxx>") << QStringLiteral("</Fp>") << QStringLiteral("</Fpsj>") << QStringLiteral("</Fpxx>")
          << QStringLiteral("</Kp>");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void 写入GBK文件(const QString& 路径, const QString& 文本)
{
    QString which;
    const auto bytes = 字符串转字节(文本, &which);
    if (!bytes) throw 运行错误(0, GBK无法编码文本(which));
    QSaveFile f(路径);
    // commit() puts the finished file in place of the old one; a short write or an earlier failure
    // ends before it, and QSaveFile then drops its temporary file.
    if (!f.open(QIODevice::WriteOnly) || f.write(*bytes) != bytes->size() || !f.commit())
        throw 运行错误(0, QStringLiteral("无法写入文件：") + QDir::toNativeSeparators(路径) + QStringLiteral("（") + f.errorString() +
                              QStringLiteral("）"));
}

QByteArray 写入GBK新文件(const QString& 路径, const QString& 文本)
{
    QString which;
    const auto bytes = 字符串转字节(文本, &which);
    if (!bytes) throw 运行错误(0, GBK无法编码文本(which));
    const QString shown = QDir::toNativeSeparators(路径);
    const auto 已存在 = [&] {
        return 文件已存在(0, QStringLiteral("文件“") + shown + QStringLiteral("”已存在，未覆盖它"));
    };
    const QFileInfo target(路径);
    // exists() follows links and is false for one whose target is gone, so links are asked for
    // separately.
    if (target.exists() || target.isSymLink()) throw 已存在();
    // The temporary file lies in the target's own directory so that the rename stays on one
    // volume, and its .tmp ending keeps it out of the *.txt and *.xml listings below.
    QTemporaryFile tmp(target.dir().filePath(QStringLiteral("velmora-XXXXXX.tmp")));
    if (!tmp.open() || tmp.write(*bytes) != bytes->size() || !tmp.flush())
        throw 运行错误(0, QStringLiteral("无法写入文件：") + shown + QStringLiteral("（") + tmp.errorString() + QStringLiteral("）"));
    // The rename never replaces a file that took the name meanwhile.
    if (!tmp.rename(路径)) {
        const QFileInfo now(路径);
        if (now.exists() || now.isSymLink()) throw 已存在();
        throw 运行错误(0, QStringLiteral("无法写入文件：") + shown + QStringLiteral("（") + tmp.errorString() + QStringLiteral("）"));
    }
    // After the rename the object still owns the file under its new name and would delete it on
    // leaving.
    tmp.setAutoRemove(false);
    return *bytes;
}

bool 删除未变文件(const QString& 路径, const QByteArray& 内容)
{
    try {
        // The expected size is also the read limit, so a longer file throws and counts as changed;
        // a missing one reads as nothing, which is unequal too.
        if (读取小文件(路径, 内容.size()) != 内容) return false;
    } catch (const 运行错误&) {
        return false;
    }
    return QFile::remove(路径);
}

std::optional<QString> 读取首值(const QString& 路径)
{
    const std::optional<QByteArray> bytes = 读取小文件(路径, 设置文件上限);
    if (!bytes) return std::nullopt;
    // Cutting raw bytes before decoding works because no second byte of a GBK character equals a
    // line feed or a comma. "  12,7" gives "12".
    const qsizetype end = bytes->indexOf('\n');
    QByteArray line = end < 0 ? *bytes : bytes->left(end + 1);
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    const qsizetype comma = line.indexOf(',');
    if (comma >= 0) line.truncate(comma);
    QString value = 字节转字符串(line);
    qsizetype blanks = 0;
    while (blanks < value.size() && value[blanks] == ' ') ++blanks;
    return value.mid(blanks);
}

std::optional<QString> 结果首行(const QByteArray& 内容, bool 完整)
{
    qsizetype end = 内容.indexOf('\n');
    if (end < 0) {
        // Without a line feed the writer may still be at work, so the caller must vouch for the
        // bytes; empty content is never taken as complete.
        if (!完整 || 内容.isEmpty()) return std::nullopt;
        end = 内容.size();
    }
    QByteArray line = 内容.left(end);
    if (line.endsWith('\r')) line.chop(1);
    return 字节转字符串(line);
}

开票结果行 解析结果行(const QString& 首行)
{
    开票结果行 out;
    // "a：b：1，x，123" gives the parts a, b and "1，x，123", then count 1 and number 123. Each early
    // return before the count is known leaves 结果 at its default 格式不符.
    const QStringList parts = 首行.split(QStringLiteral("："));
    if (parts.size() < 3) return out;
    const QStringList fields = parts[2].split(QStringLiteral("，"));
    if (fields.size() < 3) return out;
    bool number = false;
    const qint64 count = fields[0].trimmed().toLongLong(&number);
    if (!number) return out;
    if (count == 0) {
        out.结果 = 开票结果行::失败;
        return out;
    }
    out.结果 = 开票结果行::成功;
    out.发票号码 = fields[2].trimmed();
    return out;
}

void 清除本程序文件(const QString& 目录)
{
    const QString shown = QDir::toNativeSeparators(目录);
    const QFileInfo info(目录);
    // canonicalFilePath() resolves links, so a link to the home folder is recognised, but it is
    // empty for a missing path; that one is compared as a cleaned absolute path. The test precedes
    // mkpath, so a refused directory is neither created nor emptied.
    const QString canonical = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    for (const QString& forbidden : {QDir::rootPath(), QDir::homePath(), 程序目录()}) {
        const QFileInfo f(forbidden);
        if (canonical == (f.exists() ? f.canonicalFilePath() : QDir::cleanPath(f.absoluteFilePath())))
            throw 运行错误(0, QStringLiteral("不能使用目录“") + shown + QStringLiteral("”：它是根目录、主目录或程序目录，请另设接口目录"));
    }
    if (!info.isDir() && !QDir().mkpath(目录)) throw 运行错误(0, QStringLiteral("无法创建目录：") + shown);
    const QDir dir(目录);
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.xml"), QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden)) {
        if (f.isSymLink() || !f.isFile()) continue;
        if (!QFile::remove(f.filePath())) throw 运行错误(0, QStringLiteral("无法删除文件：") + QDir::toNativeSeparators(f.filePath()));
    }
}

bool 有文本文件(const QString& 目录)
{
    return !QDir(目录).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden).isEmpty();
}

QStringList 空白票据所在簿(const QString& 票据编号, const QStringList& 簿)
{
    QStringList out;
    if (簿.isEmpty()) return out;
    QStringList marks;
    参数表 values{票据编号};
    for (const QString& b : 簿) {
        // One placeholder per book: two books give IN (?,?) with three values, the receipt number
        // first as in the statement. No books at all returned early, since an empty IN () is no
        // valid SQL.
        marks << QStringLiteral("?");
        values << b;
    }
    for (const auto& r : 读取行(QStringLiteral("SELECT [入库单编号] FROM [票据] WHERE [票据编号] = ? AND [入库单编号] IN (") +
                                   marks.join(',') +
                                   QStringLiteral(") AND [开票日期] IS NULL AND [作废日期] IS NULL AND [核销日期] IS NULL "
                                                  "ORDER BY [入库单编号]"),
                               values)) {
        const QString book = 取文本(r.value(0));
        if (!out.contains(book)) out << book;
    }
    return out;
}

QList<跳号票据> 读取跳号票据(const QString& 入库单编号, const QString& 票据编号)
{
    QList<跳号票据> out;
    for (const auto& r : 读取行(QStringLiteral("SELECT [ID], [票据编号] FROM [票据] WHERE [入库单编号] = ? AND [开票日期] IS NULL "
                                              "AND [作废日期] IS NULL AND [票据编号] <= ? ORDER BY [票据编号]"),
                               {入库单编号, 票据编号}))
        out.append({r.value(0).toLongLong(), 取文本(r.value(1))});
    return out;
}

void 作废空白票据(const QList<qint64>& ID, const QString& 工号)
{
    // The UPDATE repeats the free condition, so a number used meanwhile changes no row; 须有改动 then
    // throws and the transaction takes back the numbers already voided.
    事务([&] {
        for (qint64 id : ID)
            须有改动(执行(QStringLiteral("UPDATE [票据] SET [作废日期] = ?, [作废原因] = ?, [作废人] = ? "
                                        "WHERE [ID] = ? AND [开票日期] IS NULL AND [作废日期] IS NULL"),
                          {今天(), QStringLiteral("打印错误"), 工号, id}));
    });
}

bool 推进起始编号(const QString& 管理处, qint64 起始编号)
{
    // With 7 stored, using 7 stores 8; with 9 stored, 9 <= 7 fails, no row changes and the result
    // is false.
    return 执行(QStringLiteral("UPDATE [设置管理处] SET [起始编号] = ? WHERE [GYD_DH] = ? AND COALESCE([起始编号], 1) <= ?"),
                {起始编号 + 1, 管理处, 起始编号}) > 0;
}
