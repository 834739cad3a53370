// The partial files of FTP uploads, noted in the user's settings before each upload starts, so
// that what a failed upload or a killed program left is removed by the next connection, in this
// run of the program or a later one.
#pragma once

#include <QStringList>

namespace pelvar {

class PartialUpload {
public:
    // `account` names the server and its user; `path` is the partial file's.
    PartialUpload(QString account, QString path);
    PartialUpload(const PartialUpload&) = delete;
    PartialUpload& operator=(const PartialUpload&) = delete;
    ~PartialUpload();  // the upload is over, but the file stays noted until it is gone

    void gone();  // it was renamed or removed

private:
    QString account_;
    QString path_;
    QString key_;
};

// The account's noted partial files that no upload is writing any more: those of this program
// that are not being written, and those of programs of this user and machine that have ended.
// Another clerk's upload is never among them, since his files are noted in his own settings.
QStringList abandonedUploads(const QString& account);
void forgetUploads(const QString& account, const QStringList& paths);

}  // namespace pelvar
