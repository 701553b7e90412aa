#pragma once
// Per-user application settings: (application, section, key) -> text, kept in an INI file.
#include <QString>

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Whether the setting is there at all (an empty text counts).
bool 有设置(const QString& app, const QString& section, const QString& key);
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& app, const QString& section, const QString& key);

// Where the settings live: by default the user's configuration folder. Tests point this at a
// temporary file; an empty path restores the default.
void 设置存放文件(const QString& path);
QString 设置存放位置();
