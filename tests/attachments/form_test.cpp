// The rules of the form and of its button, over the database storage.
#include "attachments/attachments_fixture.h"

namespace pelvar::test {
namespace {

// Checks the attachment form as a user meets it: each test works through inForm() and then
// compares enabled captions, listed names, stored rows, files on disk and messages. Since told()
// empties what it returns, a check covers only the messages since the one before. attachTwo() is
// the common start, with "A" in a.txt and "B" in b.txt; the statements that alter stored rows
// count on these having ADJ_CONT 1 and 2.
struct Form : AttachmentsFixture {
    void attachTwo() {
        inForm([&] {
            attach("a.txt", "A");
            attach("b.txt", "B");
        });
    }
};

TEST_F(Form, TheRightsDecideTheActions) {
    attachTwo();
    const QString reading = "Descargar, Descargar Todo, Abrir";
    const QString deleting = ", Eliminar, Eliminar Todo";
    // CSSN, for example, may insert but not delete, so Adicionar stays and both delete actions go.
    // CNSS lacks only the right to edit and still gets every action. ASSS has all three rights,
    // yet type A loses the delete actions.
    const std::pair<QString, QString> cases[] = {
        // type, edit, insert, delete
        {"CNSS", "Adicionar, " + reading + deleting},
        {"CSNS", reading + deleting},
        {"CSSN", "Adicionar, " + reading},
        {"CNNS", reading},
        {"ASSS", "Adicionar, " + reading},
    };
    for (const auto& [rights, expected] : cases) {
        session.gStTipoUsuario = rights[0];
        session.gStPermEditar = rights[1];
        session.gStPermInsertar = rights[2];
        session.gStPermBorrar = rights[3];
        inForm([&] { EXPECT_EQ(usable(), expected) << rights.toStdString(); });
    }
    // The rights of the last case are still in force: Adicionar is enabled for this user, but
    // clicking it only brings the refusal.
    inForm([&] { click(form, "btnAdicionar"); });
    EXPECT_EQ(told(), QStringList{"Un Usuario Auditor no puede modificar Archivos Adjuntos."});
}

// The limit counts KBytes of 1024 bytes, so 100 allows 100 × 1024 = 102,400 bytes. The file of
// that size is accepted and the one with a single byte more is refused.
TEST_F(Form, AFileNeedsAnExtensionAndMustKeepToTheLimits) {
    configure("PES_ARCH = 100");
    inForm([&] {
        attach("sin_extension");
        attach("grande.txt", QByteArray(102'401, 'x'));
        attach("justo.txt", QByteArray(102'400, 'x'));
        // Only justo.txt has been stored so far, and with a single file the two actions for all
        // files are not offered.
        EXPECT_EQ(usable(), "Adicionar, Descargar, Abrir, Eliminar");
        attach("otro.txt");
        EXPECT_EQ(listed(), QStringList({"justo.txt", "otro.txt"}));
    });
    EXPECT_EQ(told(),
              QStringList({"El archivo a adjuntar debe tener una extensión.",
                           "El Tamaño del Archivo Seleccionado Supera el Máximo Permitido 100 "
                           "KBytes."}));
    // Two files are attached by now, so the limit of 2 is just reached and the limit of 1 is
    // already exceeded. Both must refuse, each naming its own number.
    for (const int limit : {2, 1}) {
        button.MaximoArchivos = limit;
        inForm([&] { click(form, "btnAdicionar"); });
        EXPECT_EQ(told(),
                  QStringList{QString("Máximo número de archivos permitidos: %1").arg(limit)});
    }
}

TEST_F(Form, NothingIsReplacedOrDeletedAgainstTheUsersAnswer) {
    attachTwo();
    inForm([&] {
        // The folder is still empty here, so this first download has nothing to ask about.
        const QString folder = downloadAll();
        // Each case gives the answer, the number of questions for two files, and the contents
        // afterwards. Lower case is what lay in the folder and upper case what is stored, so "ab"
        // means that nothing was replaced. The answers for all files must be asked only once.
        const std::tuple<QMessageBox::StandardButton, int, const char*> cases[] = {
            {QMessageBox::No, 2, "ab"},
            {QMessageBox::NoToAll, 1, "ab"},
            {QMessageBox::Yes, 2, "AB"},
            {QMessageBox::YesToAll, 1, "AB"},
        };
        for (const auto& [answer, questions, expected] : cases) {
            replaceFile(folder + "a.txt", "a");
            replaceFile(folder + "b.txt", "b");
            user.answer = answer;
            downloadAll();
            EXPECT_EQ(told().filter("¿Desea reemplazar").size(), questions);
            EXPECT_EQ(readFile(folder + "a.txt") + readFile(folder + "b.txt"), expected);
        }

        user.answer = QMessageBox::No;
        download(folder + "b.txt");
        click(form, "btnEliminarTodo");
        EXPECT_EQ(told(), QStringList({"Ya existe un Archivo con el nombre \"" + folder +
                                           "b.txt\". ¿Desea reemplazar el archivo existente?",
                                       "Esta seguro de borrar el Archivo \"a.txt\"?"}));
        EXPECT_EQ(readFile(folder + "b.txt"), "B");
        EXPECT_EQ(listed().size(), 2);

        user.answer = QMessageBox::Yes;
        download(folder + "b.txt");
        EXPECT_EQ(told().last(), "Archivo Descargado Correctamente.");
        // The selected attachment is a.txt, saved under the name b.txt, so the "B" left by the
        // last case becomes "A".
        EXPECT_EQ(readFile(folder + "b.txt"), "A");
    });
}

TEST_F(Form, AStoredNameCannotLeaveItsFolder) {
    // Both kinds of slash count as separators, so the first name is cut down to x.txt. The second
    // has no usable last part and is replaced by adjunto_ and its number, which gives adjunto_2.
    attachTwo();
    server.execute(R"(UPDATE GN_ADJUN SET ADJ_NOMB = '../..\x.txt' WHERE ADJ_CONT = 1;
                      UPDATE GN_ADJUN SET ADJ_NOMB = '/tmp/..' WHERE ADJ_CONT = 2)");
    // The viewer becomes a command that leaves a link to the file it is given, which lets the test
    // find the temporary copy afterwards.
    qputenv("PELVAR_VISOR", ("ln -s -t " + QDir::homePath()).toUtf8());
    inForm([&] {
        EXPECT_EQ(QDir(downloadAll()).entryList(QDir::Files), QStringList({"adjunto_2", "x.txt"}));
        click(form, "btnAbrir");
    });
    EXPECT_EQ(told(), QStringList{"Proceso Terminado."});

    // The viewer is a separate process, so its link may appear only after the form has closed.
    ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(scratchPath("x.txt")); }));
    const QFileInfo opened(QFile::symLinkTarget(scratchPath("x.txt")));
    EXPECT_EQ(readFile(opened.filePath()), "A");
    // On a directory the execute bit is the right to enter it, so group and others must not have
    // it on the folder of the opened copy.
    EXPECT_FALSE(QFile::permissions(opened.path()) & (QFile::ExeGroup | QFile::ExeOther));
    QFile::remove(opened.filePath());
    QDir().rmdir(opened.path());
}

TEST_F(Form, OnlyAnAddressCanBeEditedAndItIsNeverDownloaded) {
    attachTwo();
    server.execute(
        "UPDATE GN_ADJUN SET ADJ_TIPO = 'U', ADJ_NOMB = 'http://a/b' WHERE ADJ_CONT = 2");
    inForm([&] {
        // The second row is now an address and yields no file, so a.txt is the only one written.
        EXPECT_EQ(QDir(downloadAll()).entryList(QDir::Files), QStringList{"a.txt"});
        // Row 0 is a file, so typing over it must change nothing; the rows read back below still
        // show a.txt.
        select(0);
        child(form, "DbgDetalle")->setFocus();
        type("no");
        select(1);
        EXPECT_EQ(usable(), "Adicionar, Abrir, Eliminar, Eliminar Todo");
        // These keys empty the address and then try to leave the row. The form asks for an address
        // instead and stays there, so the text typed next goes into the same row.
        press(Qt::Key_Insert);
        press(Qt::Key_Delete);
        press(Qt::Key_Up);
        EXPECT_EQ(told(), QStringList({"Proceso Terminado.", "Debe digitar una URL"}));
        type("http://c");
    });
    // The typed address has been stored with the form closed, and only the changed row went from A
    // to M in ACT_ESTA.
    EXPECT_EQ(server.rows("SELECT ADJ_NOMB, ACT_ESTA FROM GN_ADJUN ORDER BY ADJ_CONT"),
              QStringList({"a.txt|A", "http://c|M"}));
    inForm([&] {
        select(1);
        click(form, "btnEliminar");
        EXPECT_EQ(listed(), QStringList{"a.txt"});
    });
    EXPECT_EQ(told(), QStringList{"Esta seguro de borrar la URL \"http://c\"?"});
}

TEST_F(Form, TheButtonNeedsASavedRecordWithAKey) {
    // The new row has not been posted, so there is no saved record for files to belong to, and the
    // click is made without inForm().
    rows.append();
    click(&button);
    rows.cancel();

    rows["COD_REEM"].setFlag(Key);
    inForm([] {});
    // told() also takes the messages of the earlier click, while the filter counts just the one
    // about the key fields.
    EXPECT_EQ(told().filter("En el DataSet \"QryNmZelvo\" tiene campos").size(), 1);

    // With FieldsManual the key is the text in FieldsPrimary instead of the flagged fields, and it
    // is stored without the blanks around it.
    button.FieldsManual = true;
    button.FieldsPrimary = " propia ";
    inForm([&] { attach("a.txt"); });
    EXPECT_EQ(server.scalar("SELECT RAD_LLAV FROM GN_RADJU"), "propia");
    EXPECT_TRUE(showsAttachments());

    rows.close();
    EXPECT_FALSE(showsAttachments());
    click(&button);
    EXPECT_EQ(told(), QStringList{"No ha seleccionado registros para asociar archivos..."});

    // FieldsManual is still on but its text is now empty, so opening the rows brings one complaint
    // and disables the button.
    button.FieldsPrimary.clear();
    rows.open();
    EXPECT_EQ(told().filter("FieldsManual").size(), 1);
    EXPECT_FALSE(button.isEnabled());
}

TEST_F(Form, AmongAllCompaniesARecordKeepsItsFiles) {
    attachTwo();
    // Company 0 stands for all companies together. The record must still find its files, and so
    // must still refuse to be removed.
    session.gSmEmpresaActual = 0;
    rows.reopen();
    EXPECT_TRUE(showsAttachments());
    EXPECT_NE(errorOf([&] { rows.remove(); }), "");
}

TEST_F(Form, ARowWithFilesKeepsItsKey) {
    // Returns the error of the post, or an empty text if it went through. The cancel() drops a
    // refused change, so the next call starts from the stored row.
    const auto save = [this](const char* field, int value) {
        rows.edit();
        rows[field].set(value);
        const QString error = errorOf([this] { rows.post(); });
        rows.cancel();
        return error;
    };
    // Without files the key may still change, so 70 is saved. Once carta.txt is attached, 71 is
    // refused.
    EXPECT_EQ(save("SEC_EMPL", 70), "");
    inForm([this] { attach("carta.txt"); });
    EXPECT_EQ(
        save("SEC_EMPL", 71),
        "La llave del registro no puede ser modificada. Existen archivos adjuntos asociados.");
    // DIA_TOMT is not part of the key, so it can change while files are attached, and the row
    // still finds them afterwards.
    EXPECT_EQ(save("DIA_TOMT", 3), "");
    EXPECT_TRUE(showsAttachments());
}

}  // namespace
}  // namespace pelvar::test
