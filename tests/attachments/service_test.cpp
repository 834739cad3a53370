// The form and its button over the document-storage service.
#include <QLabel>

#include "attachments/attachments_fixture.h"
#include "attachments/service/client.h"
#include "platform/net/xml.h"
#include "platform/widgets/db_grid.h"

namespace pelvar::test {
namespace {

// The storage is chosen in the constructor, before a test body runs, so the rows and forms of
// these tests work over the service from the start.
struct Service : AttachmentsFixture {
    Service() { use(Storage::Service); }

    // The query names no record, so it answers for the right one only while at most one row of
    // NM_ZELVO holds an id.
    QString storedGuid() const {
        return server.scalar("SELECT ADJ_GUID FROM NM_ZELVO WHERE ADJ_GUID IS NOT NULL");
    }
    QString state() const { return child<QLabel>(form, "SttBOnlineServicePanel0")->text(); }
    // Casting to a reference throws std::bad_cast when the named widget is not a DbGrid, so a
    // wrong name ends the test instead of reading something else. The data set belongs to the
    // grid, which is why callers take their values from it inside inForm.
    DataSet& shownIn(const char* grid) const {
        return *dynamic_cast<DbGrid&>(*child(form, grid)).dataSet();
    }
};

TEST_F(Service, TheFirstFileGivesTheRecordItsIdAndKeepsAnEditUnderWay) {
    rows.edit();
    rows["OBS_ERVA"].set("a medias");
    inForm([&] {
        EXPECT_EQ(state(), "Servicio en Linea...\t1_79100002_1_1");
        attach("a.txt");
        attach("b.txt");
    });
    // Read before the pending edit is posted, so the id found here was stored by the form and not
    // by that post. Its 36 characters are 32 hexadecimal digits and 4 hyphens, without braces.
    const QString guid = storedGuid();
    EXPECT_EQ(guid.size(), 36);

    EXPECT_TRUE(rows.post());
    // The row is looked up by the id, so one answer proves two things: the later post did not wipe
    // ADJ_GUID, and the text typed before the form opened was still saved.
    EXPECT_EQ(
        server.rows("SELECT OBS_ERVA, SEC_EMPL FROM NM_ZELVO WHERE ADJ_GUID = '" + guid + "'"),
        QStringList{"a medias|1"});
    // Over the service no header row is written to GN_RADJU, unlike the storages that number their
    // files in the database.
    EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM GN_RADJU"), "0");
}

TEST_F(Service, AnIdThatAnotherUserHasJustStoredIsKept) {
    inForm([&] { attach("suyo.txt"); });
    const QString guid = storedGuid();
    // The order matters: the id is cleared, the rows are read without it, and only then is it put
    // back on the server. The program therefore believes the record has no id while the server
    // already holds one, and attaching must adopt that one instead of writing its own.
    server.execute("UPDATE NM_ZELVO SET ADJ_GUID = NULL");
    rows.reopen();
    server.execute("UPDATE NM_ZELVO SET ADJ_GUID = '" + guid +
                   "' WHERE COD_EMPL = 79100002 AND SEC_EMPL = 1");
    inForm([&] {
        attach("mío.txt");
        EXPECT_EQ(listed(), QStringList({"suyo.txt", "mío.txt"}));
    });
    EXPECT_EQ(storedGuid(), guid);
}

// Two clerks attach the first files of a record at once, and the other one stores his id first.
struct RacingService : Service {
    // A second client of the same service stands in for the other clerk. Members are initialised
    // after the base class, so the service has been selected by the time counterpart is asked for
    // its address.
    TMTOMDBStoreNativeObject other{counterpart->url};
    QString mine, theirs;

    // This clerk attaches "mío.txt", and before he closes the form the other stores "suyo.txt".
    void attachAtOnce(const QByteArray& trouble = {}) {
        inForm([&] {
            attach("mío.txt", "lo mío");
            // Taken from the grid while the form is open, because the database will end up with
            // the other clerk's id and this one could not be read from there.
            mine = shownIn("DbgDetalle")["ADJ_GUID"].asString();
            other.DATA = {{"EMPRESA", 1}, {"TABLA", "NM_ZELVO"}, {"PROGRAMA", "VxNmZelvo"},
                          {"LLAVE", ""},  {"FILE", "suyo.txt"},  {"TIPO", 1},
                          {"GUID", ""}};
            theirs = other.LoadFileOnNativeStorage("lo suyo").DESCRIPCION_SALIDA;
            // Writing the id straight to the server plays the other clerk's form closing first;
            // this clerk's form still works with its own.
            server.execute("UPDATE NM_ZELVO SET ADJ_GUID = '" + theirs +
                           "' WHERE COD_EMPL = 79100002 AND SEC_EMPL = 1");
            // Set last, so that both uploads above succeed and only what the form does on closing
            // meets the trouble.
            troubleService(trouble);
        });
        // Lifted once the form is done, so the checks that follow can question the service
        // normally.
        troubleService({});
    }

    // Asks the service directly, without the form, so it shows what is really filed under an id.
    // An id without files gives an empty answer, which is not XML and so is not parsed. Names keep
    // the order of the service's list, which the tests compare too.
    QStringList filesUnder(const QString& guid) {
        other.KEY = {{"EMPRESA", 1}, {"GUID", guid}};
        QStringList names;
        const QString list = other.ViewListOfAttachments().DESCRIPCION_SALIDA;
        if (!list.isEmpty())
            for (const XmlElement& file : XmlElement::parse(list).children)
                names << file.textOf("ADJ_NOMB");
        return names;
    }
};

TEST_F(RacingService, WhoseIdIsNotStoredFilesHisUnderTheOneThatIs) {
    attachAtOnce();
    // With equal ids nothing would have to move and the checks below would prove nothing, so the
    // test stops here.
    ASSERT_NE(mine, theirs);
    EXPECT_EQ(storedGuid(), theirs);
    EXPECT_EQ(filesUnder(theirs), QStringList({"suyo.txt", "mío.txt"}));
    // An empty list under the losing id shows that the file was moved and not copied.
    EXPECT_EQ(filesUnder(mine), QStringList());

    inForm([&] {
        EXPECT_EQ(listed(), QStringList({"suyo.txt", "mío.txt"}));
        // Rows count from 0, so this is "mío.txt", the file that moved; its bytes are compared
        // below to show that the move kept them.
        select(1);
        download(scratchPath("bajado.txt"));
    });
    EXPECT_EQ(readFile(scratchPath("bajado.txt")), "lo mío");
}

TEST_F(RacingService, FilesThatCannotMoveStayWhereTheyAre) {
    // Refusing this one call is enough to make the move fail. It begins only after both files are
    // uploaded, so each clerk's file already exists under his own id.
    attachAtOnce("LoadFileOnNativeStorageLumisca refuse");
    const QString error = told().join('|');
    EXPECT_TRUE(
        error.startsWith("Otro usuario adjuntó archivos a este registro al mismo tiempo, y "
                         "no fue posible pasar los suyos al identificador que quedó "
                         "guardado (" +
                         theirs + "): siguen bajo " + mine + ".\r"))
        << error.toStdString();
    // The failed move does not touch the stored id: the other clerk's stays, and the message names
    // both ids so the files left behind can be found.
    EXPECT_EQ(storedGuid(), theirs);
    EXPECT_EQ(filesUnder(theirs), QStringList{"suyo.txt"});
    EXPECT_EQ(filesUnder(mine), QStringList{"mío.txt"});
}

TEST_F(Service, FilesWhoseRecordCannotTakeTheirIdAreDropped) {
    TMTOMDBStoreNativeObject client(counterpart->url);
    inForm([&] {
        attach("a.txt");
        client.KEY = {{"EMPRESA", 1}, {"GUID", shownIn("DbgDetalle")["ADJ_GUID"].asString()}};
        // Proves that the file had reached the service before the record vanishes; otherwise the
        // empty list at the end could also mean an upload that did not happen.
        EXPECT_TRUE(client.ViewListOfAttachments().DESCRIPCION_SALIDA.contains("a.txt"));
        server.execute("DELETE FROM NM_ZELVO");
    });
    const QString error = told().join('|');
    EXPECT_TRUE(
        error.startsWith("Error Actualizando NM_ZELVO : El registro ya no existe. \r\r"
                         "Se eliminaron los Adjuntos Cargados.\r"));
    EXPECT_TRUE(error.endsWith("\rParámetros: 1 - 79100002 - 1 - 1"));
    // KEY still holds the id noted while the form was open, so this asks about the same file as
    // before.
    EXPECT_EQ(client.ViewListOfAttachments().DESCRIPCION_SALIDA, "");
}

TEST_F(Service, TheTypesOfferedAreTheProgramsOrElseAll) {
    server.execute(
        "DELETE FROM BI_DOCUM; DELETE FROM BI_DDOPR;"
        "INSERT INTO BI_DOCUM VALUES (1, 4, 'Carta'), (1, 5, 'Acta'), (1, 6, 'Otro'), (2, 7, "
        "'No')");
    // With BI_DDOPR empty every type of company 1 is offered: 4, 5 and 6. Type 7 belongs to
    // company 2, so the count is 3 and not 4.
    inForm([&] { EXPECT_EQ(shownIn("DBGrdTipDocu").rowCount(), 3); });

    // Type 5 and type 6 name the program in different capitals and both must match, while type 4
    // belongs to another program. That leaves 2 of the 3 types.
    server.execute(
        "INSERT INTO BI_DDOPR (COD_EMPR, COD_DOCU, COD_PROG)"
        " VALUES (1, 5, 'VXNMZELVO'), (1, 6, 'vxnmzelvo'), (1, 4, 'VxOtro')");
    inForm([&] {
        // Moves from type 5 to type 6. The file takes the type under the cursor of this grid when
        // it is attached, hence the 6 expected below.
        shownIn("DBGrdTipDocu").next();
        attach("a.txt");
        EXPECT_EQ(shownIn("DBGrdTipDocu").rowCount(), 2);
        EXPECT_EQ(shownIn("DbgDetalle")["TIP_DOCU"].asInt(), 6);
    });
}

TEST_F(Service, AnOutsideManagersFileIsLeftAloneAndAServedNameIsCut) {
    inForm([&] {
        attach("fuga.txt");
        attach("externo.txt");
        EXPECT_EQ(QDir(downloadAll()).entryList(QDir::Files), QStringList{"fuga.txt"});
        // Row 1 is "externo.txt". It can be neither downloaded, opened nor deleted here, so adding
        // is the only action left.
        select(1);
        EXPECT_EQ(usable(), "Adicionar");
    });
    // Passing over the outside file does not count as a failure: the download of all files still
    // ends with the ordinary message.
    EXPECT_EQ(told(), QStringList{"Proceso Terminado."});
}

TEST_F(Service, EveryFailureIsToldAndChangesNothing) {
    // Each row holds the trouble given to the service, the action that runs into it and a piece of
    // the message expected. The actions refer to the open form, so they run only inside inForm
    // below.
    const std::tuple<const char*, std::function<void()>, const char*> cases[] = {
        {"LoadFileOnNativeStorageLumisca refuse", [&] { attach("c.txt"); }, "En mantenimiento"},
        {"LoadFileOnNativeStorageLumisca mute", [&] { attach("c.txt"); }, "LumiscaResult"},
        {"DropFileOnNativeStorage refuse", [&] { click(form, "btnEliminar"); }, "En mantenimiento"},
        {"DropAllFilesOnNativeStorage mute", [&] { click(form, "btnEliminarTodo"); }, "Result"},
        {"GetFileFromNativeStorage mute", [&] { download(scratchPath("no.txt")); }, "Result"},
        {"ViewListOfAttachments refuse", [&] { attach("c.txt"); }, "no pudo listar"},
        {"LoadFileOnNativeStorageLumisca die", [&] { attach("d.txt"); }, "se interrumpió"},
    };
    inForm([&] {
        attach("a.txt");
        attach("b.txt");
        for (const auto& [trouble, action, expected] : cases) {
            troubleService(trouble);
            action();
            // Only messages containing the expected piece are counted, so confirmations asked on
            // the way do no harm, while a failure told twice does.
            EXPECT_EQ(told().filter(expected).size(), 1) << trouble;
            EXPECT_EQ(listed(), QStringList({"a.txt", "b.txt"})) << trouble;
        }
    });
    // A download that fails must not leave an empty or partial file under the chosen name.
    EXPECT_FALSE(QFile::exists(scratchPath("no.txt")));
    EXPECT_EQ(storedGuid().size(), 36);
}

TEST_F(Service, WhileItIsDownNothingIsOfferedAndNoRecordIsDeleted) {
    // Set before the form opens, because the form shows the service's state from the start.
    troubleService("IsServiceOnline refuse");
    inForm([&] {
        EXPECT_EQ(state(), "En mantenimiento");
        EXPECT_EQ(usable(), "");
    });

    // Now nothing answers at all, where before the service answered with a refusal. Moving between
    // records must stay silent, but a delete has to be refused, since nobody can say whether the
    // record has files.
    counterpart->stop();
    rows.next();
    EXPECT_EQ(told(), QStringList());
    EXPECT_TRUE(errorOf([&] { rows.remove(); }).startsWith("Registro no puede ser eliminado."));
    EXPECT_EQ(rows.rowCount(), 2);
}

}  // namespace
}  // namespace pelvar::test
