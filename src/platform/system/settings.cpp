#include "platform/system/settings.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/system/ini_file.h"

namespace pelvar {
namespace {

constexpr char kSettingsSection[] = "Pelvar";

}  // namespace

QString homePath(const QString& relative) {
    QString home = qEnvironmentVariable("PELVAR_HOME");
    if (home.isEmpty())
        home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/pelvar";
    return relative.isEmpty() ? home : QDir(home).filePath(relative);
}

QString settingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/pelvar/pelvar.ini";
}

QString setting(const QString& name, const QString& fallback) {
    const QString fromEnvironment = qEnvironmentVariable(("PELVAR_" + name.toUpper()).toUtf8());
    return fromEnvironment.isEmpty()
               ? IniFile(settingsPath()).value(kSettingsSection, name, fallback)
               : fromEnvironment;
}

void storeSetting(const QString& name, const QString& value) {
    setRegistryValue(kSettingsSection, name, value);
}

QString registryValue(const QString& key, const QString& name) {
    return IniFile(settingsPath()).value(key, name);
}

void setRegistryValue(const QString& key, const QString& name, const QString& value) {
    const QString folder = QFileInfo(settingsPath()).absolutePath();
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    IniFile file(settingsPath());
    file.setValue(key, name, value);
    file.save();
}

}  // namespace pelvar
