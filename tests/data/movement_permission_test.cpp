/*
 * Checks that ValidarPermisoMovi refuses a movement on the user's own employee, judged by the
 * current row or, with group set, by the whole row set.
 */
#include "data/movement_permission.h"

#include "data/data_fixture.h"

namespace pelvar::test {
namespace {

using MovementPermission = DataFixture;

TEST_P(MovementPermission, KeepsAUserFromHerOwnRowsOnly) {
    rows.openStatement("SELECT * FROM NM_ZELVO WHERE COD_EMPL IN (:A, :B) ORDER BY COD_EMPL",
                       {{"A", demo::kIngrid}, {"B", demo::kClerk}});
    const auto refused = [&](const char* user, int company, bool group) {
        const TVxValUsuario permission(session.DCOMCnction, company, user);
        return errorOf([&] { permission.ValidarPermisoMovi(rows, "COD_EMPL", group); }) ==
               "Usuario no tiene permiso para realizar este movimiento.";
    };
    EXPECT_FALSE(refused("NOMINA", 1, false));
    EXPECT_TRUE(refused("NOMINA", 1, true));

    // The second row is her own, so the check that passed above now refuses.
    rows.next();
    EXPECT_TRUE(refused("nomina", 1, false));
    EXPECT_FALSE(refused("ADMIN", 1, false));   // no employee
    EXPECT_FALSE(refused("NOMINA", 2, false));  // flag V0000224

    // Each call of refused builds a new permission, which sees this change.
    server.execute("UPDATE GN_PSEGU SET PER_MOUS = 's'");
    EXPECT_FALSE(refused("NOMINA", 1, false));
}

ON_ALL_BACKENDS(MovementPermission);

}  // namespace
}  // namespace pelvar::test
