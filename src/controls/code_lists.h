// Lists that show a readable text for each item while the program works with a code.
#pragma once

#include <QListWidget>

#include "platform/widgets/bound_choices.h"

namespace pelvar {

class TQvCmbCodigo : public QComboBox {
public:
    explicit TQvCmbCodigo(const QString& name, const Choices& choices = {});

    void add(const QString& text, const QString& code) { addItem(text, code); }
    QStringList Codigos() const;
    // Empty when nothing is selected.
    QString code() const { return currentData().toString(); }
};

class TQvListCodigo : public QListWidget {
public:
    explicit TQvListCodigo(const QString& name) { setObjectName(name); }

    void add(const QString& text, const QString& code);
    QStringList Codigos() const;
    // Empty for a row that is not there.
    QString codeAt(int row) const;
    QString code() const { return codeAt(currentRow()); }
    QStringList selectedCodes() const;  // in list order
};

using TDBCmbCodigoBox = DbComboBox;

}  // namespace pelvar
