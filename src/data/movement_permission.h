// The security rule that keeps users from recording movements on their own employee record.
#pragma once

#include "data/hx_connection.h"

namespace pelvar {

class TVxValUsuario {
public:
    TVxValUsuario(HxDCOMConnection& connection, int company, const QString& user);

    // Throws when the current row, or with `group` any row, belongs to the user's own employee.
    void ValidarPermisoMovi(const DataSet& dataSet, const QString& employeeField, bool group) const;

private:
    double gDbCodEmplUsr;  // -1 when the user is no employee
    bool gBoPerMous;
    bool gBoOmitirPermisoMovi;
};

}  // namespace pelvar
