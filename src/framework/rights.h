// What the user may do, and the hiding, disabling and guarding of all the rest.
#pragma once

#include <QString>

namespace pelvar {

class TfrmFormaMaestro;

// By default, nothing.
struct Rights {
    // From a rights text: the company code, the type letter and nine S/N flags in the order of the
    // members below. A flag that is missing is an N.
    static Rights read(const QString& TextoPermisos);

    QString type;  // C has the flags as given, D every basic right, A browses and prints
    bool edit = false;
    bool insert = false;
    bool remove = false;
    bool browse = false;
    bool print = false;
    bool updateEach = false;
    bool updateAll = false;
    bool removeEach = false;
    bool removeAll = false;
};

// Stores them in the session and takes off the form what they do not allow.
void applyRights(const Rights& rights, TfrmFormaMaestro& form);

// Makes the main data set itself refuse what the session's rights do not allow, and ask before a
// delete and before changes to a row are dropped by closing it.
void guardMainDataSet(TfrmFormaMaestro& form);

}  // namespace pelvar
