// The queries that the user keeps for a form: one INI file each, in a folder of that form's.
#pragma once

#include <QDir>

#include "platform/system/ini_file.h"

namespace pelvar {

struct ConsultaQBE {
    std::vector<IniFile::Entry> expressions;  // by the field's name in the statement
    QStringList sortList;

    QString expressionOf(const QString& field) const;
};

class SavedQueries {
public:
    // The folder is "Consultas/T" and the form's name, under the suite's home.
    explicit SavedQueries(const QString& formName);

    QStringList names() const;
    // Throws when the file is gone.
    ConsultaQBE load(const QString& name) const;
    // Returns its name, the next free one of SQL001, SQL002...
    QString add(const ConsultaQBE& query) const;
    void setExpression(const QString& name, const QString& field, const QString& expression) const;
    bool BorraConsulta(const QString& name) const;
    // Throws for a name that is taken or is no plain file name.
    void rename(const QString& name, const QString& newName) const;

private:
    QString pathOf(const QString& name) const;

    QDir folder_;
};

}  // namespace pelvar
