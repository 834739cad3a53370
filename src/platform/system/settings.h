// Where the suite keeps its files, and the user's settings.
#pragma once

#include <QString>

namespace pelvar {

// A path under PELVAR_HOME, by default "pelvar" in the user's data folder.
QString homePath(const QString& relative = {});

// The per-user settings file, "pelvar/pelvar.ini" in the user's configuration folder. Only its
// owner may read it.
QString settingsPath();

// A named setting: the environment variable PELVAR_<NAME>, or else the key of the section
// [Pelvar] in the settings file, or else the fallback.
QString setting(const QString& name, const QString& fallback = {});
void storeSetting(const QString& name, const QString& value);

// Values that the suite's programs leave for each other, one section of that file per key.
QString registryValue(const QString& key, const QString& name);
void setRegistryValue(const QString& key, const QString& name, const QString& value);

}  // namespace pelvar
