// What every storage must do, and how each one fails.
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <numeric>

#include "attachments/attachments_fixture.h"
#include "platform/net/ftp.h"

namespace pelvar::test {
namespace {

// Compared whole, so each storage has to refuse the delete in exactly these words.
constexpr char kHasAttachments[] =
    "Registro no puede ser eliminado. Existen archivos adjuntos asociados.!!!";

// Makes 260 bytes: the values 0 to 255 once each, then CR LF LF CR. The zero at the front catches
// code that takes the contents for a C string, and the line ends catch a transfer in text mode,
// which would rewrite them.
QByteArray everyByte() {
    QByteArray bytes(256, 0);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes + "\r\n\n\r";
}

// 20 << 20 is 20,971,520 bytes, filled as 5,242,880 numbers of 32 bits, so the size must stay a
// multiple of 4. The fixed seed gives the same bytes at each call, which lets a test compare
// against a second copy and makes a failure repeatable.
QByteArray twentyMegabytes() {
    QByteArray bytes(20 << 20, 0);
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes;
}

struct Case {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    Storage storage;
    Backend backend;
};

struct EveryStorage : AttachmentsFixture, ::testing::WithParamInterface<Case> {
    // GetParam is static in GoogleTest and its value is set before the fixture is built, so it can
    // already be read here to choose the backend of the base class.
    EveryStorage() : AttachmentsFixture(GetParam().backend) { use(GetParam().storage); }
};

// Cases without a third value get a default-made Backend. The database and the service are run
// over both engines, the FTP server and the folder over one.
const Case kCases[] = {
    {"SQLite", Storage::Database}, {"PostgreSQL", Storage::Database, kBothEngines[1]},
    {"Ftp", Storage::Ftp},         {"Folder", Storage::Folder},
    {"Service", Storage::Service}, {"ServiceOverPostgreSQL", Storage::Service, kBothEngines[1]},
};
// With the empty prefix the tests are named like
// EveryStorage.FilesComeBackByteForByteAndHoldTheirRecord/SQLite, which is the form a test filter
// needs.
INSTANTIATE_TEST_SUITE_P(, EveryStorage, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST_P(EveryStorage, FilesComeBackByteForByteAndHoldTheirRecord) {
    // The map keeps its names sorted, so the files are attached in the order in which the form is
    // later expected to list them. Between them they cover accents, a space and an ampersand in a
    // name, a large file and an empty one.
    const std::map<QString, QByteArray> files = {
        {"año & día.bin", everyByte()}, {"grande.pdf", twentyMegabytes()}, {"vacío.txt", {}}};
    inForm([&] {
        EXPECT_EQ(usable(), "Adicionar");
        for (const auto& [name, contents] : files)
            attach(name, contents);
    });
    EXPECT_TRUE(showsAttachments());
    EXPECT_EQ(errorOf([&] { rows.remove(); }), kHasAttachments);
    // The mark must follow the cursor: the next record has no files, and after the rows are read
    // again the first shows its mark once more.
    rows.next();
    EXPECT_FALSE(showsAttachments());
    rows.reopen();
    EXPECT_TRUE(showsAttachments());

    inForm([&] {
        EXPECT_EQ(listed(), QStringList({"año & día.bin", "grande.pdf", "vacío.txt"}));
        const QString folder = downloadAll();
        EXPECT_EQ(told(), QStringList{"Proceso Terminado."});
        for (const auto& [name, contents] : files)
            EXPECT_EQ(readFile(folder + name), contents);
        // Row 1 is "grande.pdf", which leaves the first and the last file for btnEliminarTodo.
        select(1);
        click(form, "btnEliminar");
        EXPECT_EQ(listed(), QStringList({"año & día.bin", "vacío.txt"}));
        click(form, "btnEliminarTodo");
        EXPECT_EQ(listed(), QStringList());
    });
    // Three files are deleted, one by btnEliminar and two by btnEliminarTodo, and the question
    // appears three times. Over the service it is not asked in these words.
    EXPECT_EQ(told().filter("Esta seguro de borrar el Archivo").size(),
              GetParam().storage == Storage::Service ? 0 : 3);
    EXPECT_FALSE(showsAttachments());
    // Hidden entries are counted too, so a leftover under a dotted name would also fail the test.
    EXPECT_TRUE(store().isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_EQ(server.rows("SELECT 1 FROM GN_AFILE UNION SELECT 1 FROM GN_ADJUN"), QStringList());
    // The same delete that was refused above now passes, so it was the files alone that held the
    // record.
    EXPECT_EQ(errorOf([&] { rows.remove(); }), "");
}

struct Stores : AttachmentsFixture {
    QString fileRows() const { return server.scalar("SELECT COUNT(*) FROM GN_ADJUN"); }
    // Finds the file in which an upload is being written: the final name, ".parcial-" and an
    // ending that cannot be known beforehand. It gives an empty string while there is none, so a
    // test can poll it.
    static QString partialOf(const QString& name) {
        const QStringList found = store().entryList({name + ".parcial-*"}, QDir::Files);
        return found.isEmpty() ? QString() : found.front();
    }
};

TEST_F(Stores, EachFileStaysWhereItWasStoredUnderOneHeader) {
    for (const Storage storage : {Storage::Database, Storage::Ftp, Storage::Folder}) {
        use(storage);
        // Each file is named after its storage's number and contains just that number, so the name
        // alone tells what must come back: "0.txt" holds 0.
        inForm(
            [&] { attach(QString("%1.txt").arg(int(storage)), QByteArray::number(int(storage))); });
    }
    EXPECT_EQ(server.rows("SELECT RAD_CONT, RAD_TABL, PRO_CODI, RAD_LLAV, ACT_USUA FROM GN_RADJU"),
              QStringList{"1|NM_ZELVO|VxNmZelvo|1_79100002_1_1|ADMIN"});
    // ADJ_TIPO records per file where its bytes went: A for the database, F for FTP and D for the
    // folder. The counter runs on across the three storages.
    EXPECT_EQ(server.rows("SELECT ADJ_CONT, ADJ_TIPO, ACT_ESTA FROM GN_ADJUN ORDER BY 1"),
              QStringList({"1|A|A", "2|F|A", "3|D|A"}));
    // The last number in a stored name is the file's ADJ_CONT. Number 1 is missing because its
    // bytes are in the database; the FTP server and the folder share this one directory.
    EXPECT_EQ(store().entryList(QDir::Files), QStringList({"VxNmZelvo_1_1_2", "VxNmZelvo_1_1_3"}));
    // The folder is still the storage in use here, yet all three files must come back, so reading
    // has to go by each file's own type and not by the current setting.
    inForm([&] {
        const QString folder = downloadAll();
        EXPECT_EQ(
            readFile(folder + "0.txt") + readFile(folder + "1.txt") + readFile(folder + "2.txt"),
            "012");
    });
    EXPECT_EQ(told(), QStringList{"Proceso Terminado."});
}

TEST_F(Stores, BytesThatTheDatabaseRefusesLeaveNoFileRow) {
    // The index lets GN_AFILE hold one row per company, so the bytes of the second file are
    // refused by the database itself. The count of 1 below shows that no GN_ADJUN row is left
    // pointing to bytes that were not stored.
    server.execute("CREATE UNIQUE INDEX ONE_FILE ON GN_AFILE (COD_EMPR)");
    inForm([&] {
        attach("a.txt");
        attach("b.txt");
        EXPECT_EQ(listed(), QStringList{"a.txt"});
    });
    EXPECT_EQ(told().size(), 1);
    EXPECT_EQ(fileRows(), "1");
}

TEST_F(Stores, AWrongSetUpIsToldOnOpeningAndAgainOnAdding) {
    const QString blocked = scratchPath("a.txt/dentro");
    const QString unreachable = "No se ha podido conectar con el servidor 127.0.0.1";
    const struct {
        Storage storage;
        // Members are initialised in order, so a case that gives no onAdding expects the text of
        // onOpening a second time. Only the last case, the blocked folder, has different words for
        // the two moments.
        QString change, onOpening, onAdding = onOpening;
    } cases[] = {
        {Storage::Ftp, "FTP_PUER = NULL", "Parámetros de Conexión FTP inconsistentes en VxGnPaplv"},
        {Storage::Ftp, "FTP_PUER = 1", unreachable},
        {Storage::Ftp, "FTP_PASS = '065'", unreachable},
        {Storage::Ftp, "FTP_RUTA = 'otra'",
         "No se pudo acceder al directorio \"otra\" en el FTP.\nVerifique con el Administrador."},
        {Storage::Folder, "ARC_PHAT = ' '", "No se ha Parametrizado Directorio en VxGnPaplv."},
        {Storage::Folder, "ARC_PHAT = '" + blocked + "'",
         "No Existe ó No Tiene Permisos en el Directorio \"" + blocked + "\".",
         "Error Copiando Archivo al Directorio " + blocked},
    };
    for (const auto& [storage, change, onOpening, onAdding] : cases) {
        // Each case first selects its storage and then changes a single setting on top, so the
        // message can come only from that change.
        use(storage);
        configure(change);
        inForm([&] { attach("a.txt"); });
        // The whole list is compared: one message on opening, one on adding and nothing more. A
        // changed port and a changed password are told in the same words.
        EXPECT_EQ(told(), QStringList({onOpening, onAdding}));
        EXPECT_EQ(fileRows(), "0");
    }
}

TEST_F(Stores, AMissingFolderIsMadeAndAReadOnlyOneOnlyLists) {
    use(Storage::Folder);
    store().removeRecursively();
    inForm([&] { attach("a.txt"); });
    EXPECT_EQ(told().size(), 1);
    EXPECT_TRUE(store().exists("VxNmZelvo_1_1_1"));

    // On Linux files cannot be created in /proc even by root, so this folder is read-only
    // whichever user runs the tests, which plain permission bits would not ensure.
    configure("ARC_PHAT = '/proc'");
    inForm([&] { EXPECT_EQ(usable(), "Descargar, Abrir"); });
}

// What is left of an upload cut off midway never has the file's name, and goes with the next
// connection.
TEST_F(Stores, AnFtpServerThatDiesMidwayLeavesNoRowAndNoHalfFile) {
    use(Storage::Ftp);
    // The path has a space and a trailing slash on purpose; both have to be handled when entering
    // the directory and when naming the files in it.
    configure("FTP_RUTA = 'mis adjuntos/'");
    inForm([&] {
        attach("a.pdf", twentyMegabytes());
        // This file tells the test server to die during the next upload. It is made only after
        // a.pdf is through, which shows that the connection worked until then.
        replaceFile(scratchPath("almacén/die"), {});
        attach("b.pdf", twentyMegabytes());
        EXPECT_EQ(listed(), QStringList{"a.pdf"});
    });
    EXPECT_EQ(told(), QStringList{"Error Transfiriendo Archivo al FTP."});
    EXPECT_EQ(fileRows(), "1");
    const QStringList stored = store().entryList(QDir::Files);
    // The entries below are read by position. The list is sorted by name, so the whole file of
    // number 1 comes before the partial one of number 2.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0], "VxNmZelvo_1_1_1");
    EXPECT_TRUE(stored[1].startsWith("VxNmZelvo_1_1_2.parcial-")) << stored[1].toStdString();
    // Shorter than the 20,971,520 bytes sent, so the server did die in the middle and not after
    // the last byte.
    EXPECT_LT(QFileInfo(store().filePath(stored[1])).size(), 20 << 20);

    // The storage is selected again so that there is a live server to connect to after the first
    // one died.
    use(Storage::Ftp);
    replaceFile(scratchPath("mío.pdf"), "mine");
    inForm([&] {
        // Checked before anything is uploaded: opening the form connects, and that alone has to
        // clear the partial file away.
        EXPECT_EQ(store().entryList(QDir::Files), QStringList{"VxNmZelvo_1_1_1"});
        download(scratchPath("mío.pdf"));
    });
    EXPECT_EQ(told().last(), "Error Descargando Archivo desde FTP.");
    // The file existed before the download and must keep its contents when the download fails, so
    // it may not be emptied beforehand.
    EXPECT_EQ(readFile(scratchPath("mío.pdf")), "mine");
}

TEST_F(Stores, AnFtpUploadCutOffIsRemovedAtOnce) {
    use(Storage::Ftp);
    inForm([&] {
        attach("a.pdf", "entero");
        // Here the upload is cut but the server lives on, so the client can still remove its
        // partial file. The mark is deleted again below to let c.pdf through.
        replaceFile(scratchPath("almacén/cut"), {});
        attach("b.pdf", twentyMegabytes());
        QFile::remove(scratchPath("almacén/cut"));
        attach("c.pdf", "también");
        EXPECT_EQ(listed(), QStringList({"a.pdf", "c.pdf"}));
        // Checked while the form is still open, so no later connection can have done the cleaning.
        // The third file gets number 3: the number spent on the failed upload is not used again.
        EXPECT_EQ(store().entryList(QDir::Files),
                  QStringList({"VxNmZelvo_1_1_1", "VxNmZelvo_1_1_3"}));
    });
    EXPECT_EQ(told(), QStringList{"Error Transfiriendo Archivo al FTP."});
    EXPECT_EQ(readFile(store().filePath("VxNmZelvo_1_1_3")), "también");
}

// Run again as a program of its own, the test uploads to the address in this variable until it is
// killed, with the settings of the test that started it.
constexpr char kUploadTo[] = "PELVAR_TEST_FTP_UPLOAD";

void uploadUntilKilled(const QString& address) {
    // Comes before the client is made, so that the client works with the settings of the test that
    // started this process.
    qputenv("XDG_CONFIG_HOME", qgetenv("PELVAR_TEST_FTP_SETTINGS"));
    FtpClient ftp(Endpoint::parse(address, 21), "nomina", "A:@ñ");
    ftp.enter("/mis adjuntos");
    ftp.put(qEnvironmentVariable("PELVAR_TEST_FTP_NAME"), twentyMegabytes());
    // Reached only when put returns normally. The server holds this upload back until the process
    // is killed, so getting here means that it did not stall.
    ADD_FAILURE() << "the upload went through the stalled server";
}

// Starts this same test program again with a filter for the running test alone, so it must be
// called from inside a test. It does not wait for the start; a program that fails to run shows by
// its partial file not appearing. A QProcess kills its program when destroyed, so none outlives a
// test that stops early.
std::unique_ptr<QProcess> startUploading(const QString& address, const QString& name) {
    auto uploader = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kUploadTo, address);
    environment.insert("PELVAR_TEST_FTP_SETTINGS", qEnvironmentVariable("XDG_CONFIG_HOME"));
    environment.insert("PELVAR_TEST_FTP_NAME", name);
    uploader->setProcessEnvironment(environment);
    uploader->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    uploader->start(QCoreApplication::applicationFilePath(),
                    {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    return uploader;
}

// The partial file of a program killed midway is removed by the next connection of its user, in a
// later run; an upload still being written, by another program of the user or by another clerk,
// keeps its file.
TEST_F(Stores, WhatAKilledUploadLeftGoesWithTheNextConnectionOfALaterRun) {
    // Must come first: the started program runs this same body, and without this branch it would
    // start further programs in turn.
    if (const QString address = qEnvironmentVariable(kUploadTo); !address.isEmpty())
        return uploadUntilKilled(address);
    use(Storage::Ftp);
    // Names the two uploads that the server must hold back; the test's own upload gets number 1
    // and passes.
    replaceFile(scratchPath("almacén/stall"), "VxNmZelvo_1_1_8\nVxNmZelvo_1_1_9");
    const QString theirs = "VxNmZelvo_1_1_7.parcial-5e1d0c3a";
    replaceFile(store().filePath(theirs), "de otro oficinista");
    const auto killed = startUploading(counterpart->address, "VxNmZelvo_1_1_8");
    const auto writing = startUploading(counterpart->address, "VxNmZelvo_1_1_9");
    // Waits until both programs are in the middle of their upload, at most 1500 times 20 ms, about
    // 30 seconds. The checks after the loop tell success from running out of time.
    for (int tries = 0; tries < 1500 && (partialOf("VxNmZelvo_1_1_8").isEmpty() ||
                                         partialOf("VxNmZelvo_1_1_9").isEmpty());
         ++tries)
        QThread::msleep(20);
    const QString stillWritten = partialOf("VxNmZelvo_1_1_9");
    ASSERT_FALSE(partialOf("VxNmZelvo_1_1_8").isEmpty());
    ASSERT_FALSE(stillWritten.isEmpty());
    // Killing leaves the program no chance to clean up after itself. Waiting for its end matters
    // too, since a program still alive would count as still uploading.
    killed->kill();
    killed->waitForFinished();

    inForm([&] { attach("a.pdf", "entero"); });
    // Of the four files possible only number 8, left by the killed program, is gone. Number 7 is
    // another clerk's and number 9 is still being written, so both stay.
    EXPECT_EQ(store().entryList(QDir::Files),
              QStringList({"VxNmZelvo_1_1_1", theirs, stillWritten}));
    // The second program goes before the stall is lifted; otherwise its upload could finish and
    // report a failure.
    writing->kill();
    writing->waitForFinished();
    QFile::remove(scratchPath("almacén/stall"));
}

TEST_F(Stores, AnFtpServerThatOffersTlsIsSpokenToOverItOnceItIsTrusted) {
    const QString unreachable = "No se ha podido conectar con el servidor 127.0.0.1";
    useFtpOverTls(false);
    inForm([&] { attach("cifrado.txt", "secreto"); });
    // The same refusal comes on opening and on adding. An untrusted server is not spoken to in
    // plain FTP instead, and no row is written.
    EXPECT_EQ(told(), QStringList({unreachable, unreachable}));
    EXPECT_EQ(fileRows(), "0");

    useFtpOverTls(true);
    inForm([&] {
        attach("cifrado.txt", "secreto");
        download(scratchPath("bajado.txt"));
    });
    EXPECT_EQ(told(), QStringList{"Archivo Descargado Correctamente."});
    const QStringList stored = store().entryList(QDir::Files);
    // One file alone: the refused attempt stored nothing. Its contents are readable there, since
    // TLS protects the transfer and not what is kept.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(readFile(store().filePath(stored[0])), "secreto");
    EXPECT_EQ(readFile(scratchPath("bajado.txt")), "secreto");
}

TEST_F(Stores, AFileThatIsGoneFailsItsDownloadButNotItsDelete) {
    for (const Storage storage : {Storage::Database, Storage::Ftp, Storage::Folder}) {
        use(storage);
        inForm([&] {
            attach("perdido.txt");
            // Both places are emptied whichever storage is in use: the table holds the bytes of
            // the database case, the directory those of FTP and the folder. The GN_ADJUN row
            // remains, so the form still lists the file.
            server.execute("DELETE FROM GN_AFILE");
            for (const QString& name : store().entryList(QDir::Files))
                store().remove(name);
            attach("sano.txt");
            QDir folder = downloadAll();
            // One message covers the whole download, and the sound file must arrive although the
            // one before it failed. Hidden files are looked for as well, so a half-made file would
            // be noticed.
            EXPECT_EQ(told(), QStringList{"Se presentaron errores durante la descarga."});
            EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"sano.txt"});
            folder.removeRecursively();
            click(form, "btnEliminarTodo");
        });
        // Two messages for two files, with none added for the bytes that were already missing.
        EXPECT_EQ(told().size(), 2);
        EXPECT_EQ(fileRows(), "0");
    }
}

}  // namespace
}  // namespace pelvar::test
