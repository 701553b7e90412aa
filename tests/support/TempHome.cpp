#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>

bool 使用临时主目录(const QTemporaryDir& home)
{
    if (!home.isValid()) return false;
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", ".config"},
        {"XDG_DATA_HOME", ".local/share"},
        {"XDG_STATE_HOME", ".local/state"},
        {"XDG_CACHE_HOME", ".cache"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };
    for (const auto& [name, sub] : folders) {
        const QString path = QDir(home.path()).filePath(QString::fromLatin1(sub));
        if (!QDir().mkpath(path)) return false;
        qputenv(name, QFile::encodeName(path));
    }
    // Qt accepts a runtime folder only when it is private to the user.
    return QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
