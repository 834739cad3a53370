// A temporary folder that only this user can read, for a file that another program will open.
#pragma once

#include <QTemporaryDir>

namespace pelvar {

class PrivateFolder {
public:
    PrivateFolder();

    QString filePath(const QString& name) const { return folder_.filePath(name); }
    // The other program has started and may outlive this one, so the folder is not removed.
    void keep() { folder_.setAutoRemove(false); }

private:
    QTemporaryDir folder_;
};

}  // namespace pelvar
