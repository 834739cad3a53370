// A session on each backend, with the vacation rows of one employee at hand.
#pragma once

#include "data/hx_client_data_set.h"
#include "support/test_session.h"

namespace pelvar::test {

class DataFixture : public ::testing::TestWithParam<Backend> {
protected:
    DataFixture() { rows.HxMainTable = "NM_ZELVO"; }

    void openRowsOf(int employee) {
        rows.openStatement(
            "SELECT * FROM NM_ZELVO PR WHERE PR.COD_EMPR = 1 AND PR.COD_EMPL = :P ORDER BY "
            "SEC_EMPL",
            {{"P", employee}});
    }

    // Leaves a new row of kMunoz being inserted.
    void beginRow(int sequence) {
        rows.append();
        rows["cod_empr"].set(1);
        rows["rmt_vaca"].set(0);
        rows["cod_empl"].set(demo::kMunoz);
        rows["nro_cont"].set("1");
        rows["sec_empl"].set(sequence);
    }

    bool postRemark(const QString& text) {
        rows.edit();
        rows["OBS_ERVA"].set(text);
        return rows.post();
    }

    static QString whereEmployee(int code) { return QString(" WHERE COD_EMPL = %1").arg(code); }
    QStringList stored(const QString& columns, int employee) const {
        return server.rows("SELECT " + columns + " FROM NM_ZELVO" + whereEmployee(employee) +
                           " ORDER BY SEC_EMPL");
    }

    TestServer server{GetParam()};
    TestSession session{server};
    HxClientDataSet rows{"QryNmZelvo", &session.DCOMCnction, "DtsPNmZelvo"};
};

#define ON_ALL_BACKENDS(Suite) \
    INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::ValuesIn(kAllBackends), backendName)

}  // namespace pelvar::test
