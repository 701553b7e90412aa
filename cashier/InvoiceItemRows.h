#pragma once
// What the invoice item settings show and write: the chart of accounts, the fee items with an
// office's tax items, the office's export numbering and its interface directories file.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// ---- accounts ----

struct 财务科目项 {
    QString 代号;
    QString 名称;
    QString 上级;  // the parent's code; empty at the top
    // "代号 名称", as the tree and the account cell show it.
    QString 文本() const { return 代号 + ' ' + 名称; }
};
// Every account, shorter codes first, then by code. Throws 数据库错误.
QList<财务科目项> 读取财务科目();

// ---- the item grid ----

// One listed fee item with the office's tax item. 科目 is the account cell as shown ("代号 名称",
// or typed); its code is the text before the first blank.
struct 开票项目行 {
    QString DH;
    QString XM;
    QString 显示名称;
    QString 默认科目;  // the item's default account as shown; "" when it has none in 财务科目
    QString 科目;
    QString SKDH;
    QString SKXM;
    QString 税率;
    qint64 ID = 0;  // the office's stored row; 0 when none

    QString 收费项目() const { return DH + ' ' + XM; }
    bool 有税控() const { return !SKDH.isEmpty() || !SKXM.isEmpty() || !税率.isEmpty(); }
    bool 完整() const { return !SKDH.isEmpty() && !SKXM.isEmpty() && !税率.isEmpty(); }
};

// The fee items in force, each with its default account and no tax item. Throws 数据库错误.
QList<开票项目行> 读取开票项目();
// The rows with the office's stored tax items: first every row back to its default, then each
// stored row (in ID order, so a later one wins) onto its item's row; a stored row of an item not
// listed is skipped, and a stored account missing from 财务科目 keeps the default. Throws 数据库错误.
void 载入税控设置(QList<开票项目行>& rows, const QString& 管理处);

// The first row that is partly filled (from 1); 0 when none.
int 不完整行(const QList<开票项目行>& rows);
// The first row whose rate is not a number ("." or "12."); 0 when none.
int 税率无效行(const QList<开票项目行>& rows);
// Saves, in one transaction, every row with a classification code: an update of its stored row,
// or an insert for the office. Throws 数据库错误.
void 保存税控设置(const QString& 管理处, const QList<开票项目行>& rows);
// Replaces every stored row of the target office by the rows that have a stored row here, in
// one transaction; with none, leaves the target as it is. Throws 数据库错误.
void 复制税控设置(const QString& 目标管理处, const QList<开票项目行>& rows);

// ---- export numbering ----

struct 导出编号 {
    std::optional<qint64> 编号字;
    std::optional<qint64> 起始编号;
};
// Read under the write lock when 加锁 (inside a write transaction). Throws 数据库错误.
导出编号 读取导出编号(const QString& 管理处, bool 加锁 = false);
// The description label's text for the two boxes.
QString 编号说明(const QString& 编号字, const QString& 起始编号);
// Checks and writes the office's prefix and start in one write transaction. Returns the refusal
// to show, or "" when written. Throws 数据库错误.
QString 设置导出编号(const QString& 管理处, const QString& 编号字, const QString& 起始编号);

// ---- interface directories ----

// The directories file of an office's list text ("GYD_DH GYD_Name"): its second blank-separated
// word + ".Cfg" in the program folder. A word a file name cannot be made of gives a refusal in
// 拒绝 and an empty name.
QString 接口配置文件(const QString& 管理处文本, QString* 拒绝);
// Its values in order, at most four, each ended at a comma or the line end, leading blanks
// dropped; none when the file is missing. A path that is no regular file, a file over
// 设置文件上限 or one that cannot be read throws 运行错误 naming it.
QStringList 读取接口目录(const QString& 文件);
// Writes the four values (GBK, CR LF) through a temporary file renamed over the old one, then
// creates each missing last-level directory. Throws 运行错误 with a message naming the path; a
// failed write leaves the old file whole.
void 保存接口目录(const QString& 文件, const QStringList& 目录);
// The first free name "新建文件夹", "新建文件夹1", ... under the folder.
QString 新文件夹名(const QString& 上级);
