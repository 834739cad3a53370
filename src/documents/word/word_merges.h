// What the entries of a screen's "Combinación con Word" menu do. All are modal.
#pragma once

#include <QWidget>

#include "data/session.h"

namespace pelvar {

struct WordMerges {
    Session& session;
    DataSet& screenRows;
    QWidget* screen;

    void define() const;
    void remove() const;
    void edit() const;
    // Writes the data file of a stored merge from the screen's rows, and opens its template.
    void run(int number) const;
};

}  // namespace pelvar
