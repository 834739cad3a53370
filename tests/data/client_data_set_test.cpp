#include <gmock/gmock.h>

#include "data/data_fixture.h"
#include "data/hx_query.h"

namespace pelvar::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kChanged[] = "El registro fue modificado por otro usuario.";

class ClientDataSets : public DataFixture {
protected:
    void anotherUserSets(const QString& assignments) {
        server.execute("UPDATE NM_ZELVO SET " + assignments + whereEmployee(demo::kIngrid));
    }
};

TEST_P(ClientDataSets, FieldsTakeTypeSizeAndKeyFromTheDatabase) {
    openRowsOf(demo::kIngrid);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.fields()[0]->name(), "COD_EMPR");
    EXPECT_EQ(rows["cod_empr"].type(), Type::Int16);
    EXPECT_EQ(rows["rmt_vaca"].type(), Type::Int32);
    EXPECT_EQ(rows["cod_empl"].type(), Type::Float);
    EXPECT_EQ(rows["nro_cont"].size(), 12);
    EXPECT_TRUE(rows["sec_empl"].isKey());
    EXPECT_FALSE(rows["dia_tomt"].isKey());
    EXPECT_EQ(rows["fec_dis1"].value(), DateTime(2023, 9, 4));
    EXPECT_TRUE(rows["cod_reem"].isNull());

    rows.openStatement(
        "SELECT COUNT(*) AS n, MAX(FEC_DIS1) AS ultima, AVG(SEC_EMPL) AS media, -12345.0625 AS "
        "fijo,"
        " MIN(NRO_CONT) || 'ñ' AS texto, MAX(COD_REEM) AS nada FROM NM_ZELVO" +
        whereEmployee(demo::kCordero));
    ValueList values;
    for (const auto& field : rows.fields())
        values.push_back(field->value());
    EXPECT_THAT(values, ElementsAre(2, DateTime(2023, 2, 6), 1.5, -12345.0625, "1ñ", Value()));
    EXPECT_EQ(rows.fields()[1]->name(), "ULTIMA");

    // The first value is whole, the second is not.
    rows.openStatement(
        "SELECT CASE WHEN SEC_EMPL = 1 THEN 0 ELSE DIA_TOMT / 2 END AS X FROM NM_ZELVO" +
        whereEmployee(demo::kCordero) + " ORDER BY SEC_EMPL");
    rows.last();
    EXPECT_EQ(rows["X"].value(), 7.5);
}

TEST_P(ClientDataSets, OpensAProviderWithValuesByPosition) {
    HxClientDataSet contracts("QryContrato", &session.DCOMCnction, "DtsPContrato");
    contracts.params().declare("pcodempr");
    contracts.params().declare("pcodempl");
    int openings = 0;
    contracts.afterOpen.add([&] { ++openings; });

    EXPECT_EQ(errorOf([&] { AbrirQueryParametros(contracts, {1}); }),
              "No se ha asignado el parámetro 2 de la consulta QryContrato");
    AbrirQueryParametros(contracts, {1, demo::kONeil});
    contracts.last();
    EXPECT_EQ(contracts["nro_cont"].value(), "2");
    AbrirQueryParametros(contracts, {1, demo::kONeil});
    EXPECT_EQ(contracts["nro_cont"].value(), "1");
    EXPECT_EQ(openings, 1);

    AbrirQueryParametros(contracts, {{}, demo::kMunoz});  // the company stays
    EXPECT_EQ(contracts.rowCount(), 1);
}

TEST_P(ClientDataSets, AppliesEachChangeAtOnceAndGetsTheNumbersBack) {
    openRowsOf(demo::kMunoz);
    beginRow(1);
    rows["dia_tomt"].set(0.1 + 0.2);
    rows["fec_pago"].set(DateTime({2024, 2, 29}, {23, 59, 58}));
    ASSERT_TRUE(rows.post());
    EXPECT_EQ(rows["rmt_vaca"].value(), 601);  // the demo has 600

    // The row as it came back is the row as it is stored, or this would be a conflict.
    ASSERT_TRUE(postRemark("Año 'bisiesto' \\ ok"));
    EXPECT_THAT(stored("RMT_VACA, FEC_PAGO, OBS_ERVA", demo::kMunoz),
                ElementsAre("601|2024-02-29 23:59:58|Año 'bisiesto' \\ ok"));

    QStringList seenAfterDelete{"not run"};
    rows.afterDelete.add([&] { seenAfterDelete = stored("SEC_EMPL", demo::kMunoz); });
    rows.remove();
    EXPECT_THAT(seenAfterDelete, IsEmpty());

    beginRow(1);
    rows.post();
    EXPECT_EQ(rows["rmt_vaca"].value(), 602);  // a number is never given twice
}

TEST_P(ClientDataSets, WithoutAutoApplyChangesWaitInTheLog) {
    rows.AutoApply = false;
    openRowsOf(demo::kMunoz);
    beginRow(1);
    rows.post();
    postRemark("después");
    EXPECT_THAT(stored("SEC_EMPL", demo::kMunoz), IsEmpty());

    EXPECT_EQ(rows.applyUpdates(), 0);
    EXPECT_THAT(stored("RMT_VACA, OBS_ERVA", demo::kMunoz), ElementsAre("601|después"));

    rows.remove();
    rows.cancelUpdates();
    EXPECT_EQ(rows["OBS_ERVA"].value(), "después");
    EXPECT_EQ(rows.changeCount(), 0);
}

TEST_P(ClientDataSets, ARowChangedByAnotherUserIsReconciledAsTheUserChooses) {
    using enum ReconcileAction;
    const struct {
        ReconcileAction action;
        bool editing;
        const char* shown;
        const char* storedAfterSecondPost;
    } cases[] = {{Abort, true, "10|mía", "7|ajena"},
                 {Correct, true, "10|mía", "7|ajena"},
                 {Cancel, false, "7|ajena", "7|ajena"},
                 {Refresh, true, "7|ajena", "7|ajena"},
                 {Merge, true, "7|mía", "7|mía"}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(int(expected.action));
        anotherUserSets("DIA_TOMT = 10, OBS_ERVA = NULL");
        openRowsOf(demo::kIngrid);
        anotherUserSets("DIA_TOMT = 7, OBS_ERVA = 'ajena'");
        session.script = {};
        session.script.reconcileAction = expected.action;

        EXPECT_FALSE(postRemark("mía"));
        EXPECT_THAT(session.script.texts, ElementsAre(kChanged));
        EXPECT_EQ(rows.isEditing(), expected.editing);
        EXPECT_EQ(rows["dia_tomt"].asString() + '|' + rows["OBS_ERVA"].asString(), expected.shown);
        EXPECT_EQ(rows.changeCount(), 0);

        if (rows.isEditing())
            rows.post();
        EXPECT_THAT(stored("DIA_TOMT, OBS_ERVA", demo::kIngrid),
                    ElementsAre(expected.storedAfterSecondPost));
    }
}

TEST_P(ClientDataSets, NeitherDeletesAChangedRowNorRevivesADeletedOne) {
    openRowsOf(demo::kIngrid);
    anotherUserSets("EST_PRVA = 'A'");
    EXPECT_EQ(errorOf([&] { rows.remove(); }), "(abort)");
    EXPECT_EQ(rows.rowCount(), 1);
    EXPECT_THAT(stored("EST_PRVA", demo::kIngrid), ElementsAre("A"));

    server.execute("DELETE FROM NM_ZELVO" + whereEmployee(demo::kIngrid));
    session.script.reconcileAction = ReconcileAction::Cancel;
    EXPECT_FALSE(postRemark("tarde"));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_THAT(session.script.texts,
                ElementsAre(kChanged, "El registro fue eliminado por otro usuario."));
}

TEST_P(ClientDataSets, ARefusedInsertCanBeCorrectedAndPostedAgain) {
    openRowsOf(demo::kMunoz);
    beginRow(1);
    rows.post();
    beginRow(1);
    session.script.reconcileAction = ReconcileAction::Correct;
    EXPECT_FALSE(rows.post());
    EXPECT_TRUE(session.script.texts.value(0).startsWith("Se acaba de guardar otra programación"));
    ASSERT_TRUE(rows.isInserting());
    EXPECT_EQ(rows.rowCount(), 1);

    rows["sec_empl"].set(2);
    EXPECT_TRUE(rows.post());
    EXPECT_THAT(stored("SEC_EMPL, RMT_VACA", demo::kMunoz), ElementsAre("1|601", "2|602"));
}

TEST_P(ClientDataSets, ARowAndWhatItCarriesAreSavedTogetherOrNotAtAll) {
    QString carried = "UPDATE NM_ZELVO SET SEC_EMPL = 1 WHERE COD_EMPL = :E";  // repeats a key
    rows.beforePost.add([&] {
        rows.carry({Command{carried, {demo::kCordero}, "Al renumerar: "}});
    });
    openRowsOf(demo::kIngrid);
    EXPECT_FALSE(postRemark("juntos"));
    EXPECT_TRUE(session.script.texts.value(0).startsWith("Al renumerar: Ya existe"));
    EXPECT_THAT(stored("OBS_ERVA", demo::kIngrid), ElementsAre(""));

    carried = "UPDATE NM_ZELVO SET OBS_ERVA = 'también' WHERE COD_EMPL = :E";
    EXPECT_TRUE(rows.post());
    EXPECT_THAT(stored("OBS_ERVA", demo::kIngrid), ElementsAre("juntos"));
    EXPECT_THAT(stored("OBS_ERVA", demo::kCordero), ElementsAre("también", "también"));
}

TEST_P(ClientDataSets, ATextTooLongIsRefusedOnEveryRoad) {
    const QString fits(12, u'Ñ'), tooLong = fits + 'X';
    openRowsOf(demo::kIngrid);
    rows.edit();
    EXPECT_EQ(errorOf([&] { rows["NUM_CHEQ"].set(tooLong); }),
              "El campo 'NUM_CHEQ' admite como máximo 12 caracteres");
    rows["NUM_CHEQ"].set(fits);
    EXPECT_TRUE(rows.post());

    HxQuery wide("Ancho", &session.DCOMCnction);  // its field claims more than the column holds
    wide.addField({"NUM_CHEQ", Type::Text, nullptr, 0, 20});
    wide.openStatement("SELECT * FROM NM_ZELVO" + whereEmployee(demo::kIngrid));
    wide.edit();
    wide["NUM_CHEQ"].set(tooLong);
    EXPECT_EQ(errorOf([&] { wide.post(); }),
              "Ancho: El campo 'NUM_CHEQ' admite como máximo 12 caracteres");
    EXPECT_TRUE(wide.isEditing());

    EXPECT_TRUE(session.DCOMCnction.EjecutarSQL("UPDATE NM_ZELVO SET NUM_CHEQ = :N", {tooLong})
                    .error.startsWith("Un texto es demasiado largo"));
    EXPECT_THAT(stored("NUM_CHEQ", demo::kIngrid), ElementsAre(fits));
}

TEST_P(ClientDataSets, StoresEveryByteAndAnEmptyFile) {
    QByteArray bytes;
    for (int i = 0; i < 256 * 1000; ++i)
        bytes += char(i);
    HxQuery reports("QrDRepo", &session.DCOMCnction);
    reports.openStatement("SELECT * FROM GN_DREPO ORDER BY RMT_DREP");
    for (const QByteArray& content : {bytes, QByteArray()}) {
        reports.append();
        reports["FOR_DREP"].set("VxNmZelvo");
        reports["RMT_DREP"].set(reports.rowCount());
        reports["REP_PLAN"].set(Value::fromBytes(content));
        reports.post();
    }
    reports.reopen();
    EXPECT_EQ(reports["REP_PLAN"].asBytes(), bytes);
    reports.next();
    EXPECT_EQ(reports["REP_PLAN"].value(), Value::fromBytes({}));
}

TEST_P(ClientDataSets, SettingTheStatementClosesUnlessItsLinesAreTheSame) {
    rows.setSQL({"SELECT *", "FROM NM_TNOMI"});
    rows.open();
    rows.setSQL({"SELECT *", "FROM NM_TNOMI"});
    EXPECT_TRUE(rows.isOpen());
    rows.SetCommandText(rows.commandText());
    EXPECT_FALSE(rows.isOpen());

    rows.SetCommandText("SELECT NO_EXIS FROM NM_TNOMI");
    EXPECT_THROW(rows.open(), DatabaseError);
    EXPECT_FALSE(rows.isOpen());
}

ON_ALL_BACKENDS(ClientDataSets);

// Connecting ahead, on another thread, fails as connecting here does, and when it is time to.
TEST(Connection, AFailureNamesWhatWasTried) {
    for (const bool ahead : {false, true}) {
        ScriptedPrompts prompts;
        Session session(prompts);
        session.gStProtocolo = "DCOM";
        session.gStServidor = "127.0.0.1:1";
        if (ahead) {
            session.pointConnection();
            session.DCOMCnction.callAhead({{"ProgramLogin", {"", "ADMIN"}}});
        }
        EXPECT_EQ(errorOf([&] { session.connect(); }),
                  "HxDCOM DCOMCnction. Non successful connection Server!\r\rComputerName: "
                  "127.0.0.1:1\rServer Name: VxNmZelvo.VxNmZelvoDmr\r\rError message:\r"
                  "Falló la comunicación con 127.0.0.1: no acepta conexiones.");
        EXPECT_FALSE(session.DCOMCnction.isConnected());
    }
}

TEST(Connection, CallsMadeAheadAnswerTheSameCallsOnly) {
    TestServer server({Engine::SQLite, Transport::Http});
    ScriptedPrompts prompts;
    Session session(prompts);
    session.gStProtocolo = server.protocol();
    session.gStServidor = server.address();
    session.pointConnection();
    const ValueList login = {"", "ADMIN",     TestServer::kPassword, "D",
                             1,  "VxNmZelvo", "127.0.0.1",           "DCOM"};
    session.DCOMCnction.callAhead({{"ProgramLogin", login}, {"BuscarFechaServidor", {}}});
    session.connect();  // keeps the connection made ahead, and waits for its calls
    server.kill();

    const MethodResult answer = session.DCOMCnction.call("ProgramLogin", login);
    EXPECT_FALSE(answer.failed()) << answer.error.toStdString();
    ASSERT_FALSE(answer.out.empty());
    EXPECT_EQ(answer.out.front().toString(), "SQLITE");
    // Another call than the one made ahead goes to the server, which is gone.
    EXPECT_FALSE(errorOf([&] { session.DCOMCnction.call("BuscarFechaServidor", {1}); }).isEmpty());
}

}  // namespace
}  // namespace pelvar::test
