/*
 * Reads and writes text settings in an INI file. Each call opens its own QSettings on the path
 * valid at that moment, so a path set by 设置存放文件 counts from the next call on.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
QString& 指定文件()
{
    static QString path;
    return path;
}

QString 键(const QString& app, const QString& section, const QString& key)
{
    // A slash inside a name is not escaped: ("a/b", "c", "d") and ("a", "b/c", "d") both give
    // a/b/c/d and share one entry.
    return app + '/' + section + '/' + key;
}
}  // namespace

void 设置存放文件(const QString& path) { 指定文件() = path; }

QString 设置存放位置()
{
    if (!指定文件().isEmpty()) return 指定文件();
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(dir).filePath(QStringLiteral("velmora/settings.ini"));
}

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue)
{
    QSettings s(设置存放位置(), QSettings::IniFormat);
    return s.value(键(app, section, key), defaultValue).toString();
}

bool 有设置(const QString& app, const QString& section, const QString& key)
{
    QSettings s(设置存放位置(), QSettings::IniFormat);
    return s.contains(键(app, section, key));
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    QSettings s(设置存放位置(), QSettings::IniFormat);
    s.setValue(键(app, section, key), value);
    s.sync();
}

void DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    QSettings s(设置存放位置(), QSettings::IniFormat);
    // QSettings also removes what lies below the key.
    s.remove(键(app, section, key));
    s.sync();
}
