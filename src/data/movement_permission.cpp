/*
 * The constructor reads the user's employee code and two switches from the server once.
 * ValidarPermisoMovi then compares rows with them, without another query.
 */
#include "data/movement_permission.h"

#include "platform/core/error.h"

namespace pelvar {

TVxValUsuario::TVxValUsuario(HxDCOMConnection& connection, int company, const QString& user) {
    ClientDataSet query("TVxValUsuario", &connection);

    // The log-in takes the user code in any letter case, so this check must too.
    query.openStatement("SELECT COD_EMPL FROM GN_USUAR WHERE UPPER(COD_USUA) = UPPER(:P_COD_USUA)",
                        {{"P_COD_USUA", user}});
    // A null code becomes -1, which turns the check off for this user.
    gDbCodEmplUsr = query["COD_EMPL"].isNull() ? -1 : query["COD_EMPL"].asFloat();

    query.openStatement("SELECT PER_MOUS FROM GN_PSEGU");
    gBoPerMous = query["PER_MOUS"].asString() == "S";

    query.openStatement(
        "SELECT VAL_VARI FROM GN_BRONF   WHERE COD_VARI = :P_COD_VARI   AND EMP_VARI = :P_EMP_VARI",
        {{"P_COD_VARI", "V0000224"}, {"P_EMP_VARI", company}});
    gBoOmitirPermisoMovi = query["VAL_VARI"].asString() == "S";
}

void TVxValUsuario::ValidarPermisoMovi(const DataSet& dataSet, const QString& employeeField,
                                       bool group) const {
    // The rule applies only when PER_MOUS is "S", the company's own variable does not waive it,
    // and the user has an employee code.
    if (gBoOmitirPermisoMovi || !gBoPerMous || gDbCodEmplUsr < 0)
        return;
    if (group ? dataSet.indexOf({{employeeField, gDbCodEmplUsr}}) >= 0
              : dataSet[employeeField].value() == gDbCodEmplUsr)
        throw Error("Usuario no tiene permiso para realizar este movimiento.");
}

}  // namespace pelvar
