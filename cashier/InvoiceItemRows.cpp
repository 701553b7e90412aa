/*
 * Carries invoice settings between the settings grid, the database and a small per-office text
 * file. For the grid, 读取开票项目 makes the rows, 载入税控设置 lays one office's stored values over them,
 * 不完整行 and 税率无效行 find rows to refuse, and 保存税控设置 or 复制税控设置 writes them. The row ID links these
 * steps: on saving, 0 means insert and anything else means update. Saving does not write new IDs
 * back, so rows must be loaded again before a second save, or they are inserted twice.
 */
#include "cashier/InvoiceItemRows.h"

#include "common/Db.h"
#include "common/Encoding.h"
#include "common/Connection.h"
#include "common/Engine.h"
#include "common/OfficeList.h"
#include "platform/Program.h"
#include "platform/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

QList<财务科目项> 读取财务科目()
{
    QList<财务科目项> list;
    for (const auto& r : 读取行(QStringLiteral("SELECT [科目代号], [科目名称], [上级科目代号] FROM [财务科目] "
                                              "ORDER BY LEN([科目代号]), [科目代号]")))
        list.append({取文本(r.value(0)), 取文本(r.value(1)), 取文本(r.value(2))});
    return list;
}

QList<开票项目行> 读取开票项目()
{
    QList<开票项目行> rows;
    // The left join keeps an item whose account is empty or not in 财务科目; 科目代号 is then null and the
    // default stays empty.
    for (const auto& r : 读取行(QStringLiteral("SELECT s.[DH], s.[XM], s.[显示名称], k.[科目代号], k.[科目名称] FROM [SETUPSFXM] s "
                                              "LEFT JOIN [财务科目] k ON s.[应税科目] = k.[科目代号] "
                                              "WHERE s.[终止日期] IS NULL ORDER BY s.[DH]"))) {
        开票项目行 row;
        row.DH = 取文本(r.value(0));
        row.XM = 取文本(r.value(1));
        row.显示名称 = 取文本(r.value(2));
        if (!r.value(3).isNull()) row.默认科目 = 取文本(r.value(3)) + ' ' + 取文本(r.value(4));
        row.科目 = row.默认科目;
        rows.append(row);
    }
    return rows;
}

void 载入税控设置(QList<开票项目行>& rows, const QString& 管理处)
{
    QHash<QString, int> 位置;
    for (int i = 0; i < rows.size(); ++i) {
        开票项目行& row = rows[i];
        // Values of the office loaded before are wiped first, since the second loop does not touch
        // an item without a stored row for this office.
        row.科目 = row.默认科目;
        row.SKDH.clear();
        row.SKXM.clear();
        row.税率.clear();
        row.ID = 0;
        if (!位置.contains(row.DH)) 位置.insert(row.DH, i);
    }
    for (const auto& r : 读取行(QStringLiteral("SELECT t.[ID], t.[DH], k.[科目代号], k.[科目名称], t.[SKDH], t.[SKXM], t.[税率] "
                                              "FROM [税控盘收费项目设置] t LEFT JOIN [财务科目] k ON t.[应税科目] = k.[科目代号] "
                                              "WHERE t.[管理处] = ? ORDER BY t.[ID]"),
                                {管理处})) {
        const auto it = 位置.constFind(取文本(r.value(1)));
        if (it == 位置.cend()) continue;
        开票项目行& row = rows[*it];
        row.科目 = r.value(2).isNull() ? row.默认科目 : 取文本(r.value(2)) + ' ' + 取文本(r.value(3));
        row.SKDH = 取文本(r.value(4));
        row.SKXM = 取文本(r.value(5));
        row.税率 = 取文本(r.value(6));
        row.ID = r.value(0).toLongLong();
    }
}

int 不完整行(const QList<开票项目行>& rows)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].有税控() && !rows[i].完整()) return i + 1;
    return 0;
}

int 税率无效行(const QList<开票项目行>& rows)
{
    // Accepts 0.06 and .06 but not 6%; an empty rate also matches and is left to 不完整行.
    static const QRegularExpression 数(QStringLiteral("^[0-9]*(\\.[0-9]+)?$"));
    for (int i = 0; i < rows.size(); ++i) {
        const QString& rate = rows[i].税率;
        if (rows[i].SKDH.isEmpty()) continue;
        if (!数.match(rate).hasMatch()) return i + 1;
    }
    return 0;
}

namespace {
QVariant 科目代号(const 开票项目行& row) { return 可空文本(收费项目代号(row.科目)); }

void 插入税控设置(const QString& 管理处, const 开票项目行& row)
{
    执行(QStringLiteral("INSERT INTO [税控盘收费项目设置] ([管理处], [DH], [生成日期范围], [应税科目], [SKDH], [SKXM], [税率]) "
                       "VALUES (?, ?, NULL, ?, ?, ?, ?)"),
         {管理处, row.DH, 科目代号(row), row.SKDH, row.SKXM, row.税率});
}
}  // namespace

void 保存税控设置(const QString& 管理处, const QList<开票项目行>& rows)
{
    事务([&] {
        for (const 开票项目行& row : rows) {
            if (row.SKDH.isEmpty()) continue;
            if (row.ID) {
                // The update goes by ID alone, so the rows must be the ones loaded for this
                // office. A count other than 1 means the stored row has gone, and the throw
                // abandons the whole save.
                if (执行(QStringLiteral("UPDATE [税控盘收费项目设置] SET [应税科目] = ?, [SKDH] = ?, [SKXM] = ?, [税率] = ? WHERE [ID] = ?"),
                         {科目代号(row), row.SKDH, row.SKXM, row.税率, row.ID}) != 1)
                    throw 数据库错误(0, QStringLiteral("税控项目[") + row.DH + QStringLiteral("]已被删除，请重新选择管理处"));
            } else {
                插入税控设置(管理处, row);
            }
        }
    });
}

void 复制税控设置(const QString& 目标管理处, const QList<开票项目行>& rows)
{
    QList<const 开票项目行*> stored;
    for (const 开票项目行& row : rows)
        if (row.ID) stored << &row;
    // Checked before the DELETE, which would otherwise empty the target with nothing to put in its
    // place.
    if (stored.isEmpty()) return;
    事务([&] {
        执行(QStringLiteral("DELETE FROM [税控盘收费项目设置] WHERE [管理处] = ?"), {目标管理处});
        for (const 开票项目行* row : stored) 插入税控设置(目标管理处, *row);
    });
}

导出编号 读取导出编号(const QString& 管理处, bool 加锁)
{
    导出编号 n;
    const QString table = 加锁 ? 引擎().加锁读(QStringLiteral("[设置管理处]")) : QStringLiteral("[设置管理处]");
    const auto r = 读取首行(QStringLiteral("SELECT [编号字], [起始编号] FROM %1 WHERE [GYD_DH] = ?").arg(table), {管理处});
    if (!r) return n;
    if (!r->value(0).isNull()) n.编号字 = r->value(0).toLongLong();
    if (!r->value(1).isNull()) n.起始编号 = r->value(1).toLongLong();
    return n;
}

QString 编号说明(const QString& 编号字, const QString& 起始编号)
{
    QString start;
    // Pads to eight digits: 123 shows as 00000123, while longer text is left whole.
    if (!起始编号.isEmpty()) start = 起始编号.size() >= 8 ? 起始编号 : QString(8 - 起始编号.size(), '0') + 起始编号;
    return QStringLiteral("【说明】导出文件的编号将从") + 编号字 + start + QStringLiteral("开始");
}

QString 设置导出编号(const QString& 管理处, const QString& 编号字, const QString& 起始编号)
{
    if (编号字.isEmpty() || 起始编号.isEmpty()) return QStringLiteral("编号字和起始编号不能为空");
    const qint64 p = 编号字.toLongLong();
    const qint64 s = 起始编号.toLongLong();
    QString 拒绝;
    写事务([&] {
        // The checks and the update share one write transaction and read through 加锁读, so that
        // another office cannot take the same 编号字 in between.
        const QString table = 引擎().加锁读(QStringLiteral("[设置管理处]"));
        if (读取首行(QStringLiteral("SELECT [GYD_DH] FROM ") + table + QStringLiteral(" WHERE [GYD_DH] <> ? AND [编号字] = ?"), {管理处, p})) {
            拒绝 = QStringLiteral("[") + 编号字 + QStringLiteral("]已经被其他项目使用，请设置另外的编号字");
            return;
        }
        const auto r = 读取首行(QStringLiteral("SELECT [编号字], [起始编号] FROM ") + table + QStringLiteral(" WHERE [GYD_DH] = ?"), {管理处});
        if (!r) throw 数据库错误(0, QStringLiteral("管理处[") + 管理处 + QStringLiteral("]不存在"));
        // With the prefix unchanged the start may not go back, or numbers could be used again:
        // with 120 stored, 100 is refused and 120 accepted. A new prefix is not held to the stored
        // start.
        if (!r->value(0).isNull() && r->value(0).toLongLong() == p) {
            const qint64 stored = r->value(1).isNull() ? 1 : r->value(1).toLongLong();
            if (s < stored) {
                拒绝 = QStringLiteral("起始编号必须大于等于") + QString::number(stored);
                return;
            }
        }
        执行(QStringLiteral("UPDATE [设置管理处] SET [编号字] = ?, [起始编号] = ? WHERE [GYD_DH] = ?"), {p, s, 管理处});
    });
    return 拒绝;
}

QString 接口配置文件(const QString& 管理处文本, QString* 拒绝)
{
    // "A01 东区" gives 东区; two blanks in a row give an empty word, which is refused below. Barring
    // separators and ".." keeps the file inside the program folder.
    const QString stem = 管理处文本.section(' ', 1, 1);
    static const QRegularExpression 非法(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    if (stem.isEmpty() || stem == "." || stem.contains(QStringLiteral("..")) || stem.contains(非法)) {
        if (拒绝) *拒绝 = QStringLiteral("管理处名称“") + stem + QStringLiteral("”不能作为接口配置文件名，请修改管理处名称");
        return {};
    }
    return QDir(程序目录()).filePath(stem + QStringLiteral(".Cfg"));
}

QStringList 读取接口目录(const QString& 文件)
{
    const std::optional<QByteArray> read = 读取小文件(文件, 设置文件上限);
    if (!read) return {};
    const QByteArray& bytes = *read;
    QList<QByteArray> lines = bytes.split('\n');
    // A final line end leaves an empty last piece that is no value; empty lines before it stay, so
    // that later values keep their position.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QStringList values;
    for (QByteArray line : lines) {
        if (values.size() == 4) break;
        if (line.endsWith('\r')) line.chop(1);
        // Cutting the raw bytes works because ',' is never the second byte of a GBK character.
        const qsizetype comma = line.indexOf(',');
        QString value = 字节转字符串(comma < 0 ? line : line.left(comma));
        qsizetype blanks = 0;
        while (blanks < value.size() && value[blanks] == ' ') ++blanks;
        values << value.mid(blanks);
    }
    return values;
}

void 保存接口目录(const QString& 文件, const QStringList& 目录)
{
    QByteArray bytes;
    for (const QString& d : 目录) {
        QString which;
        // Every line is encoded before the file is opened, so text GBK cannot hold leaves the old
        // file untouched.
        const auto line = 字符串转字节(d, &which);
        if (!line) throw 运行错误(0, GBK无法编码文本(which));
        bytes += *line + "\r\n";
    }
    QSaveFile f(文件);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw 运行错误(0, QStringLiteral("无法写入接口配置文件：") + QDir::toNativeSeparators(文件) + QStringLiteral("（") + f.errorString() + QStringLiteral("）"));
    // The file is already saved here, so a directory that cannot be made throws without undoing
    // it. mkdir makes one level only, hence the check for the parent.
    for (const QString& d : 目录) {
        if (d.isEmpty() || QFileInfo(d).isDir()) continue;
        const QFileInfo info(d);
        if (!info.dir().exists() || !QDir().mkdir(d))
            throw 运行错误(0, QStringLiteral("无法创建目录：") + QDir::toNativeSeparators(d));
    }
}

QString 新文件夹名(const QString& 上级)
{
    const QDir dir(上级);
    const QString base = QStringLiteral("新建文件夹");
    QString name = base;
    // A plain file of that name counts as taken too. Only the name is chosen; nothing is created.
    for (int i = 1; dir.exists(name) || QFileInfo(dir.filePath(name)).exists(); ++i) name = base + QString::number(i);
    return name;
}
