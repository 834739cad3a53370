// Where a file of a merge goes: a folder, with a button that changes it, and a name to type.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/core/event.h"

namespace pelvar {

class FileChoice : public QGroupBox {
public:
    enum Kind { DataFile, Template };

    FileChoice(Kind kind, const QString& caption);

    // Empty while the name is blank.
    QString path() const;
    void setPath(const QString& path);

    Event<> onUserChange;

private:
    void chooseFolder();

    QLabel* folder_;  // ends in a slash
    QLineEdit* name_;
};

}  // namespace pelvar
