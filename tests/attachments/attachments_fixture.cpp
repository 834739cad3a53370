/*
 * Puts an attachment button over vacation rows of a test server, switches company 1 between the
 * kinds of storage, and plays the user in the form. Each step registers its answer to a dialog
 * before the click that opens it. Messages gather until told() takes them, and the destructor
 * fails a test that left some unread. `form` is set when the dialog opens, so the steps that use
 * it belong inside inForm().
 */
#include "attachments/attachments_fixture.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTableView>

#include "server/program.h"

namespace pelvar::test {

AttachmentsFixture::AttachmentsFixture(Backend backend) : server(backend) {
    setErrorHandler([this](const std::exception& error) { errors_ << messageOf(error); });
    rows.HxMainTable = "NM_ZELVO";
    rows.openStatement("SELECT * FROM NM_ZELVO WHERE COD_EMPL = :P ORDER BY SEC_EMPL",
                       {{"P", demo::kCordero}});
    for (const char* key : {"COD_EMPR", "COD_EMPL", "NRO_CONT", "SEC_EMPL"})
        rows[key].setFlag(Key);
    // The table name is given in lower case and with blanks around it, so every test here also
    // depends on the button accepting that.
    button.setDataset(session, rows, " nm_zelvo ");
    activate(&button);
}

AttachmentsFixture::~AttachmentsFixture() {
    // The variable belongs to the whole process and would otherwise reach the tests that follow.
    qunsetenv("PELVAR_FTPCERTIFICATE");
    EXPECT_EQ(told(), QStringList());
}

void AttachmentsFixture::use(Storage storage) {
    store().mkpath(".");
    switch (storage) {
    case Storage::Database: return configure("USA_BASD = 'S'");
    case Storage::Folder:
        return configure("USA_BASD = 'N', USA_RFTP = 'N', ARC_PHAT = '" + store().path() + "'");
    case Storage::Ftp: return startFtp({});
    case Storage::Service:
        counterpart.emplace("attachments/document_service.py", QStringList{scratchPath("trouble")});
        server.execute("INSERT INTO GN_WEBSE (COD_EMPR, TIP_SERV, WES_URLU) VALUES (1, 'M', '" +
                       counterpart->url + "')");
    }
}

// `identity` is empty for plain FTP and holds the certificate and key files for TLS. The server's
// root is the parent of store(), and FTP_RUTA names the folder inside it.
void AttachmentsFixture::startFtp(const QStringList& identity) {
    counterpart.emplace("attachments/ftp_server.py",
                        QStringList{scratchPath("almacén"), "A:@ñ"} + identity);
    // section(':', 1) takes what follows the first colon, so "host:2121" gives the port 2121.
    configure(
        "USA_BASD = 'N', USA_RFTP = 'S', FTP_HOST = '127.0.0.1', FTP_USUA = 'nomina',"
        " FTP_PASS = '241064058065', FTP_RUTA = '/mis adjuntos', FTP_PUER = " +
        counterpart->address.section(':', 1));
}

// The server gets the same certificate in both cases; `trusted` changes only what the client is
// told about it.
void AttachmentsFixture::useFtpOverTls(bool trusted) {
    store().mkpath(".");
    const QString certificate = scratchPath("ftp.pem");
    const QString key = makeCertificate(certificate);
    qputenv("PELVAR_FTPCERTIFICATE", trusted ? certificate.toUtf8() : "");
    startFtp({certificate, key});
}

// The text goes into the statement as it is, so string values must bring their own quotes.
void AttachmentsFixture::configure(const QString& assignments) const {
    server.execute("UPDATE GN_PAPLV SET " + assignments + " WHERE COD_EMPR = 1");
}

void AttachmentsFixture::troubleService(const QByteArray& trouble) {
    replaceFile(scratchPath("trouble"), trouble);
}

// The handler holds `steps` by reference, which relies on the dialog being finished before click()
// returns.
void AttachmentsFixture::inForm(const std::function<void()>& steps) {
    user.onDialog("FrmAdjuntar", [&](QWidget* dialog) {
        form = dialog;
        steps();
        click(form, "BtnCerrar");
    });
    click(&button);
}

void AttachmentsFixture::choose(const char* dialogName, const QString& path) {
    // The path is copied, because the handler runs after choose() has returned.
    user.onDialog(dialogName, [path](QWidget* dialog) {
        child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

void AttachmentsFixture::attach(const QString& name, const QByteArray& contents) {
    replaceFile(scratchPath(name), contents);
    choose("AbrirArchivo", scratchPath(name));
    click(form, "btnAdicionar");
    // The grid of document types does not come up every time; when it does, Enter answers it so
    // that the attachment can go on.
    if (child(form, "DBGrdTipDocu")->isVisible())
        press(Qt::Key_Return);
}

void AttachmentsFixture::download(const QString& path) {
    choose("SalvarArchivo", path);
    click(form, "btnDescargar");
}

QString AttachmentsFixture::downloadAll() {
    // The folder lies two levels down, so a file name that climbs with "../.." still ends inside
    // the scratch area. The final slash lets callers append a name directly.
    const QString folder = scratchPath("a/b/descargas/");
    QDir().mkpath(folder);
    choose("DirectorioDestino", folder);
    click(form, "btnDescargarTodo");
    return folder;
}

void AttachmentsFixture::select(int row) const {
    auto* grid = child<QTableView>(form, "DbgDetalle");
    grid->setCurrentIndex(grid->model()->index(row, 1));
}

QStringList AttachmentsFixture::listed() const {
    const QAbstractItemModel* model = child<QTableView>(form, "DbgDetalle")->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 1).data().toString();
    return names;
}

// The captions come in the order of the child widgets, and the tests compare the joined text, so
// moving a button changes the expected strings.
QString AttachmentsFixture::usable() const {
    QStringList captions;
    for (const auto* action : child(form, "TbShtAdjuntos")->findChildren<QPushButton*>())
        if (action->isEnabled() && action->objectName() != "BtnCerrar")
            captions << action->text();
    return captions.join(", ");
}

bool AttachmentsFixture::showsAttachments() const {
    // Pending events run first, so that an update the button has put off is counted.
    QApplication::processEvents();
    return !button.accessibleDescription().isEmpty();
}

QStringList AttachmentsFixture::told() {
    // Boxes come before errors whatever their order in time, and both lists are emptied.
    const QStringList boxes = user.takeTexts();
    return boxes + std::exchange(errors_, {});
}

}  // namespace pelvar::test
