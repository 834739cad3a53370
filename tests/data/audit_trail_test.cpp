#include "data/audit_trail.h"

#include <gmock/gmock.h>

#include "data/data_fixture.h"
#include "platform/system/machine.h"

namespace pelvar::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Column kColumns[] = {
    {"cod_empr", Type::Int16, "Empresa"},
    {"rmt_vaca", Type::Int32, "Rmt"},
    {"cod_empl", Type::Float, "Identificación", Key},
    {"nro_cont", Type::Text, "Contrato"},
    {"sec_empl", Type::Int16, "Secuencial"},
    {"fec_dis1", Type::DateTime, "Desde"},
    {"OBS_ERVA", Type::Text, "Observaciones"},
    {"DtfNombre", Type::Text, "Nombre", Calculated},
};

class AuditTrail : public DataFixture {
protected:
    AuditTrail() {
        rows.addFields(kColumns);
        trail.SetDataSet(&rows);
        trail.user = "ADMIN";
        openRowsOf(demo::kIngrid);
    }

    QStringList logged(const QString& columns = "LOG_REGI") const {
        return server.rows("SELECT " + columns + " FROM GN_LOGBO ORDER BY LOG_TIPO DESC");
    }

    TVxDatasetLog trail;
};

TEST_P(AuditTrail, LogsEditsAndDeletesButNoInsert) {
    const DateTime start = DateTime::now();
    trail.FieldsToReportOnEdit = "FEC_DIS1";
    postRemark("año nuevo");
    rows.remove();
    beginRow(1);
    rows.post();

    EXPECT_THAT(logged(), ElementsAre("Identificación: Anterior = 52100004, Actual = 52100004\r\n"
                                      "Desde: Anterior = 04/09/2023, Actual = 04/09/2023\r\n"
                                      "Observaciones: Anterior = , Actual = año nuevo\r\n",
                                      "Empresa = 1\r\nRmt = 3\r\nIdentificación = 52100004\r\n"
                                      "Contrato = 1\r\nSecuencial = 1\r\nDesde = 04/09/2023\r\n"
                                      "Observaciones = año nuevo\r\n"));
    const QString rest = "|ADMIN|NM_ZELVO|52100004|" + machine::name();
    EXPECT_THAT(logged("LOG_TIPO, LOG_USUA, LOG_TABL, COD_EMPL, LOG_MAQU"),
                ElementsAre("E" + rest, "D" + rest));
    EXPECT_GE(logged("LOG_FECH").value(0), start.toIso());
}

TEST_P(AuditTrail, HoldsOnlyWhatReallyHappened) {
    server.execute("UPDATE NM_ZELVO SET OBS_ERVA = 'ajena'" + whereEmployee(demo::kIngrid));
    EXPECT_EQ(errorOf([&] { rows.remove(); }), "(abort)");
    session.script.reconcileAction = ReconcileAction::Merge;
    EXPECT_FALSE(postRemark("mía"));
    EXPECT_THAT(logged(), IsEmpty());

    EXPECT_TRUE(rows.post());
    EXPECT_THAT(logged(), ElementsAre("Identificación: Anterior = 52100004, Actual = 52100004\r\n"
                                      "Observaciones: Anterior = ajena, Actual = mía\r\n"));
}

TEST_P(AuditTrail, AChangeThatCannotBeLoggedIsNotMade) {
    trail.user.clear();
    EXPECT_EQ(errorOf([&] { rows.remove(); }),
              "No se ha asignado el campo usuario para las pistas de Auditoria");

    trail.user = "ADMIN";
    server.execute("ALTER TABLE GN_LOGBO ADD COLUMN X INTEGER CHECK (X IS NOT NULL)");
    EXPECT_FALSE(postRemark("sin pista"));
    EXPECT_THAT(stored("OBS_ERVA", demo::kIngrid), ElementsAre(""));

    trail.Enabled = false;
    EXPECT_TRUE(rows.post());
}

TEST_P(AuditTrail, AListKeepsOneTrailPerDataSet) {
    ClientDataSet plain("Cargos", &session.DCOMCnction);
    plain.openStatement("select * from bi_cargo c where cod_empr = 1");
    TVxDatasetLogList trails(&plain, "ADMIN");
    EXPECT_EQ(trails.Add(&plain), 0);
    EXPECT_EQ(trails.Add(&plain), 0);
    trails.SetUsua("OTRO");

    plain.remove();
    plain.applyUpdates();
    EXPECT_EQ(plain.findChild<TVxDatasetLog*>()->user, "OTRO");
    // The server puts the user of the session on the row, whatever the trail says.
    EXPECT_THAT(logged("LOG_USUA, LOG_TABL, COD_EMPL"), ElementsAre("ADMIN|BI_CARGO|0"));
}

ON_ALL_BACKENDS(AuditTrail);

}  // namespace
}  // namespace pelvar::test
