/*
 * Keeps the process's one database connection, registered with Qt under a fixed name, and the
 * state that goes with it: its string, the engine, the SQLite file's identity and a count of
 * closings. 打开数据库连接 closes the old connection, parses the string, has the engine build the new one
 * and runs its 打开后 step. 确保数据库连接 and 重新打开数据库连接 probe first and fall back to it. The rest converts
 * between connection strings and their parts, and picks a string from the saved settings or the
 * built-in file.
 */
#include "common/Connection.h"

#include "common/Engine.h"
#include "common/Schema.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
const QString 连接名 = QStringLiteral("数据库连接");

struct 共享连接状态 {
    QString 连接串;
    // Never null, so 引擎() works before the first opening; a string that cannot be parsed leaves
    // the earlier choice in place.
    const 数据库引擎* 引擎 = &SQLite引擎();
    QString 文件;      // the SQLite file the connection has open; empty otherwise
    QString 文件标识;  // that file's device and inode when it was opened; empty when unknown
    quint64 序号 = 0;
};
共享连接状态& 共享()
{
    static 共享连接状态 s;
    return s;
}

// Reads "key=value;key='value';..." with OLE DB quoting rules.
QList<QPair<QString, QString>> 拆分键值(const QString& text)
{
    QList<QPair<QString, QString>> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf('=', i);
        // Leftover text without "=" is dropped, which also ends the loop on trailing blanks.
        if (eq < 0) break;
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && text[i].isSpace()) ++i;
        QString value;
        if (i < n && (text[i] == '\'' || text[i] == '"')) {
            const QChar q = text[i++];
            // Inside quotes a ";" is plain text; a value whose closing quote is missing runs to
            // the end of the string.
            while (i < n) {
                if (text[i] == q) {
                    if (i + 1 < n && text[i + 1] == q) { value += q; i += 2; continue; }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            while (i < n && text[i] != ';') ++i;
        } else {
            const qsizetype semi = text.indexOf(';', i);
            const qsizetype end = semi < 0 ? n : semi;
            value = text.mid(i, end - i).trimmed();
            i = end;
        }
        if (i < n && text[i] == ';') ++i;
        if (!key.isEmpty()) out.append({key, value});
    }
    return out;
}

QString 引用值(const QString& v)
{
    // Text such as a;b becomes "a;b" in double quotes, and an inner double quote is doubled, which
    // is what 拆分键值 undoes.
    const bool plain = !v.contains(';') && !v.contains('\'') && !v.contains('"') && v.trimmed() == v;
    if (plain) return v;
    QString q = v;
    q.replace('"', QStringLiteral("\"\""));
    return '"' + q + '"';
}

// A file's device and inode: another file put at the same path has others. Empty where unknown.
QString 文件标识(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) return QStringLiteral("%1:%2").arg(st.st_dev).arg(st.st_ino);
#else
    Q_UNUSED(path);
#endif
    // With no identity to compare, 重新打开数据库连接 always opens anew.
    return {};
}

QString 单引号值(const QString& v)
{
    QString q = v;
    q.replace('\'', QStringLiteral("''"));
    return '\'' + q + '\'';
}

}  // namespace

std::optional<连接参数> 解析连接字符串(const QString& text, QString* error)
{
    连接参数 p;
    QString provider;
    // Pairs apply in order, so a later synonym overrides an earlier one (Server after Data
    // Source); unknown keys are ignored.
    for (const auto& [rawKey, value] : 拆分键值(text)) {
        const QString key = rawKey.toLower().simplified();
        if (key == "provider") provider = value;
        else if (key == "data source" || key == "server" || key == "address" || key == "addr") p.服务器 = value;
        else if (key == "initial catalog" || key == "database") p.数据库 = value;
        else if (key == "user id" || key == "uid" || key == "user") p.用户 = value;
        else if (key == "password" || key == "pwd") p.密码 = value;
    }
    const QString prov = provider.trimmed().toLower();
    auto fail = [&](const QString& why) -> std::optional<连接参数> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (prov == "sqlite") {
        p.引擎 = 连接参数::SQLite;
        if (p.服务器.isEmpty()) return fail(QStringLiteral("连接字符串没有指定数据库文件"));
        return p;
    }
    // Compared by prefix because the provider may carry a version, as in SQLOLEDB.1.
    if (prov.startsWith("sqloledb") || prov.startsWith("sqlncli") || prov.startsWith("msoledbsql")) {
        p.引擎 = 连接参数::SQLServer;
        if (p.服务器.trimmed().isEmpty()) return fail(QStringLiteral("连接字符串没有指定数据库服务器"));
        return p;
    }
    return fail(provider.isEmpty() ? QStringLiteral("连接字符串没有指定数据库提供程序")
                                   : QStringLiteral("不支持的数据库提供程序：") + provider);
}

QString 构造连接字符串(const QString& server, const QString& login, const QString& password, const QString& database)
{
    return QStringLiteral("Provider=SQLOLEDB.1;Password=") + 引用值(password) +
           QStringLiteral(";Persist Security Info=False;User ID=") + 引用值(login) +
           QStringLiteral(";Initial Catalog=") + 单引号值(database) + QStringLiteral(";Data Source=") + 单引号值(server);
}

// The false stops Qt from opening the connection on access, which would bypass the engine's 打开后
// step.
QSqlDatabase 数据库连接() { return QSqlDatabase::database(连接名, false); }

void 关闭数据库连接()
{
    // Counted even when no connection is registered; a statement that remembers an older count
    // must be prepared again.
    ++共享().序号;
    if (QSqlDatabase::contains(连接名)) {
        {
            // The handle lives in an inner block because Qt wants no QSqlDatabase copy alive when
            // removeDatabase runs.
            QSqlDatabase db = QSqlDatabase::database(连接名, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(连接名);
    }
}

quint64 连接序号() { return 共享().序号; }

const 数据库引擎& 引擎() { return *共享().引擎; }

QString 当前连接字符串() { return 共享().连接串; }

bool 打开数据库连接(const QString& 连接串)
{
    关闭数据库连接();
    // The two reopening functions pass this very field by reference, so it must not be cleared
    // before the string is parsed; assigning it to itself does no harm.
    共享().连接串 = 连接串;
    共享().文件.clear();
    共享().文件标识.clear();
    QString why;
    const auto p = 解析连接字符串(连接串, &why);
    QSqlDatabase db;
    if (p) {
        共享().引擎 = p->引擎 == 连接参数::SQLite ? &SQLite引擎() : &SQLServer引擎();
        db = 引擎().建立连接(*p, 连接名, &why);
    } else {
        // Even a refused string registers a connection, so 数据库连接 finds a closed one under the
        // name.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), 连接名);  // stays unopened
    }
    // An empty why means success so far; the parser, 建立连接, the opening and 打开后 all report failure
    // through it.
    if (why.isEmpty()) {
        if (!db.isValid()) why = QStringLiteral("数据库驱动程序不可用");
        else if (!db.open()) {
            const QSqlError e = db.lastError();
            why = e.driverText();
            if (!e.databaseText().isEmpty()) why += ' ' + e.databaseText();
            why = why.trimmed();
            // Needed because a driver may give no text, and an empty why would pass for success.
            if (why.isEmpty()) why = QStringLiteral("无法打开数据库");
        } else {
            why = 引擎().打开后(db);
        }
    }
    if (!why.isEmpty()) {
        // Still open here when 打开后 was what failed.
        if (db.isOpen()) db.close();
        MsgBox(QStringLiteral("错误信息：") + why, vbInformation, QStringLiteral("信息文本"));
        return false;
    }
    // p holds a value here: each refusal of the parser sets why, and that has returned above.
    if (p->引擎 == 连接参数::SQLite) {
        共享().文件 = p->服务器;
        共享().文件标识 = 文件标识(p->服务器);
    }
    return true;
}

bool 重新打开数据库连接()
{
    const 共享连接状态& s = 共享();
    QSqlDatabase db = 数据库连接();
    // A file replaced at the same path has another identity, so the open handle to the old one is
    // given up even though it may still answer.
    if (!s.文件.isEmpty() && !s.文件标识.isEmpty() && db.isOpen() && 文件标识(s.文件) == s.文件标识) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT 1")) && q.next()) return true;
    }
    return 打开数据库连接(s.连接串);
}

// Unlike 重新打开数据库连接 this keeps any connection that answers, without looking at the file behind it.
bool 确保数据库连接()
{
    QSqlDatabase db = 数据库连接();
    if (db.isOpen()) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT 1")) && q.next()) return true;
    }
    return 打开数据库连接(共享().连接串);
}

namespace {
QString& 指定内置文件()
{
    static QString path;
    return path;
}
}  // namespace

void 设置内置数据库文件(const QString& path) { 指定内置文件() = path; }

QString 内置数据库文件()
{
    if (!指定内置文件().isEmpty()) return 指定内置文件();
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(dir).filePath(QStringLiteral("velmora.db"));
}

QString 内置数据库连接字符串()
{
    const QString file = 内置数据库文件();
    // A file already at the path is used as it stands; nothing is created over it.
    if (!QFileInfo::exists(file)) 建立SQLite数据库(file, true);
    return QStringLiteral("Provider=SQLite;Data Source=") + file;
}

QString 按设置构造连接字符串()
{
    const QString app = QStringLiteral("Orlentis2011"), sec = QStringLiteral("DBConfig");
    const QString svr = GetSetting(app, sec, QStringLiteral("Svr"));
    const QString uid = GetSetting(app, sec, QStringLiteral("UID"));
    const QString pwd = GetSetting(app, sec, QStringLiteral("PWD"));
    const QString dbn = GetSetting(app, sec, QStringLiteral("DBname"));
    // One setting is enough to leave the built-in file: with only Svr set, a SQL Server string is
    // built with the other parts empty.
    if (svr.isEmpty() && uid.isEmpty() && pwd.isEmpty() && dbn.isEmpty()) return 内置数据库连接字符串();
    return 构造连接字符串(svr, uid, pwd, dbn);
}
