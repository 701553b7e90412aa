/*
 * Splits SQL scripts into statements, reads the scripts built into the program and creates a new
 * SQLite database from them. Creation runs the statements in one transaction on a temporary file
 * beside the target, which gets the target's name only after they have run without an error.
 */
#include "common/Schema.h"

#include "common/Engine.h"
#include "platform/Program.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

QStringList 拆分脚本(const QString& script)
{
    QStringList out;
    QString current;
    for (const QString& raw : script.split('\n')) {
        const QString line = raw.trimmed();
        // Skipped lines cannot end a statement, so a comment ending in ";" splits nothing.
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
        current += raw + '\n';
        if (line.endsWith(';')) {
            // "A\nB;" is stored as "A\nB": only the closing semicolon is dropped, and semicolons
            // inside a line stay.
            out.append(current.trimmed().chopped(1));
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) out.append(current.trimmed());
    return out;
}

QString 内置脚本(const QString& name)
{
    QFile f(QStringLiteral(":/sql/") + name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString 建立SQLite数据库(const QString& path, bool withDemo)
{
    const QFileInfo target(path);
    if (target.exists()) return QStringLiteral("数据库文件已存在：") + path;
    if (!QDir().mkpath(target.absolutePath())) return QStringLiteral("无法建立文件夹：") + target.absolutePath();
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    const QString name = QStringLiteral("建库-") + QUuid::createUuid().toString();
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(temp);
        if (!db.open()) error = db.lastError().text();
        else {
            注册SQLite函数(db);
            QStringList statements = 拆分脚本(内置脚本(QStringLiteral("sqlite.sql")));
            if (withDemo) {
                // The demo names programs in the program's own folder.
                QString folder = 程序目录();
                // Quotes are doubled because the folder lands inside SQL text literals: D:\a'b
                // becomes D:\a''b.
                statements += 拆分脚本(内置脚本(QStringLiteral("demo.sql"))
                                           .replace(QStringLiteral("%程序目录%"), folder.replace('\'', QStringLiteral("''"))));
            }
            db.transaction();
            QSqlQuery q(db);
            for (const QString& s : statements) {
                if (!q.exec(s)) {
                    error = q.lastError().text() + QStringLiteral(" — ") + s.left(200);
                    break;
                }
            }
            // Ends the last statement first, since an active one can hinder closing the
            // transaction.
            q.clear();
            if (error.isEmpty()) db.commit();
            else db.rollback();
            db.close();
        }
    }
    // db and q are out of scope by now; Qt wants no object using a connection that is removed.
    QSqlDatabase::removeDatabase(name);
    if (error.isEmpty()) {
        // QFile::rename does not overwrite, so a file that appeared at path meanwhile gives an
        // error.
        if (!QFile::rename(temp, path)) error = QStringLiteral("无法写入数据库文件：") + path;
    }
    if (!error.isEmpty()) QFile::remove(temp);
    return error;
}
