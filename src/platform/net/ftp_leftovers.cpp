#include "platform/net/ftp_leftovers.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>
#include <optional>

#include "platform/core/error.h"
#include "platform/system/ini_file.h"
#include "platform/system/machine.h"
#include "platform/system/settings.h"

namespace pelvar {
namespace {

constexpr char kSection[] = "FtpParciales";

// A process is known by its machine, its id and the time it started, since ids are reused.
QString startOf(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The fields after the command's name, which may hold blanks and parentheses; the start
    // time is the 22nd field of the line, the 20th after the name.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? QString::fromLatin1(fields[19]) : QString();
}

QString ownerOf(qint64 pid) {
    return machine::name() + ':' + QString::number(pid) + ':' + startOf(pid);
}

const QString& thisProgram() {
    static const QString owner = ownerOf(getpid());
    return owner;
}

bool hasEnded(const QString& owner) {
    // The machine's name comes first, and may itself hold a colon.
    if (owner.count(':') < 2 || owner.section(':', 0, -3) != machine::name())
        return false;  // another machine's program: only it knows whether it is still writing
    const QString noted = owner.section(':', -1);
    if (noted.isEmpty())
        return false;  // written where processes could not be told apart
    const QString start = startOf(owner.section(':', -2, -2).toLongLong());
    return start.isEmpty() || start != noted;
}

// An entry is the owner, the account and the path, each encoded so that no blank is left.
QString entryOf(const QString& owner, const QString& account, const QString& path) {
    return QStringList{QUrl::toPercentEncoding(owner), QUrl::toPercentEncoding(account),
                       QUrl::toPercentEncoding(path)}
        .join(' ');
}

struct Entry {
    QString key;
    QString owner;
    QString account;
    QString path;
};

// The settings file, read and written under a lock that the user's other programs respect too.
class Ledger {
public:
    Ledger() : lock_(lockPath()) {
        if (!lock_.tryLock(5000))
            throw Error("No fue posible bloquear el archivo " + settingsPath() + '.');
        file_.emplace(settingsPath());
    }

    std::vector<Entry> entries() const {
        std::vector<Entry> found;
        for (const IniFile::Entry& entry : file_->entries(kSection)) {
            const QStringList parts = entry.value.split(' ');
            if (parts.size() == 3)
                found.push_back({entry.key, QUrl::fromPercentEncoding(parts[0].toLatin1()),
                                 QUrl::fromPercentEncoding(parts[1].toLatin1()),
                                 QUrl::fromPercentEncoding(parts[2].toLatin1())});
        }
        return found;
    }
    void add(const QString& key, const QString& value) { file_->setValue(kSection, key, value); }
    void remove(const QString& key) { file_->remove(kSection, key); }
    void save() const { file_->save(); }

private:
    // Made as the settings' own folder is: only its owner may read it.
    static QString lockPath() {
        const QString folder = QFileInfo(settingsPath()).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        return settingsPath() + ".lock";
    }

    QLockFile lock_;
    std::optional<IniFile> file_;
};

// The threads of one program take their turns, as the lock file does not tell them apart.
QMutex& turn() {
    static QMutex mutex;
    return mutex;
}

// The keys of this program's uploads that are being written now.
QSet<QString>& writing() {
    static QSet<QString> keys;
    return keys;
}

}  // namespace

PartialUpload::PartialUpload(QString account, QString path)
    : account_(std::move(account)),
      path_(std::move(path)),
      key_(QString::number(QRandomGenerator::global()->generate64(), 36)) {
    const QMutexLocker lock(&turn());
    writing().insert(key_);
    try {
        Ledger ledger;
        ledger.add(key_, entryOf(thisProgram(), account_, path_));
        ledger.save();
    } catch (const Error&) {
        // Unnoted, the file is still removed if the upload fails while the connection lasts.
    }
}

PartialUpload::~PartialUpload() {
    const QMutexLocker lock(&turn());
    writing().remove(key_);
}

void PartialUpload::gone() {
    const QMutexLocker lock(&turn());
    try {
        Ledger ledger;
        ledger.remove(key_);
        ledger.save();
    } catch (const Error&) {  // then a later connection tries to remove a file that is not there
    }
}

QStringList abandonedUploads(const QString& account) {
    const QMutexLocker lock(&turn());
    QStringList paths;
    try {
        for (const Entry& entry : Ledger().entries()) {
            const bool mine = entry.owner == thisProgram();
            if (entry.account == account &&
                (mine ? !writing().contains(entry.key) : hasEnded(entry.owner)))
                paths << entry.path;
        }
    } catch (const Error&) {  // an unreadable ledger has nothing to remove
    }
    return paths;
}

void forgetUploads(const QString& account, const QStringList& paths) {
    const QMutexLocker lock(&turn());
    try {
        Ledger ledger;
        for (const Entry& entry : ledger.entries())
            if (entry.account == account && paths.contains(entry.path) &&
                !writing().contains(entry.key))
                ledger.remove(entry.key);
        ledger.save();
    } catch (const Error&) {
    }
}

}  // namespace pelvar
