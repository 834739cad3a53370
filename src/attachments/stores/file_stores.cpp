// The two stores that keep each attachment as a file, named after the numbers of its row.
#include <QDir>
#include <QTemporaryDir>

#include "attachments/stores/byte_store.h"
#include "platform/net/ftp.h"
#include "platform/system/files.h"
#include "platform/system/ftp_password.h"
#include "platform/system/settings.h"

namespace pelvar {
namespace {

// Runs the work and returns its result, or nothing for void work. An Error is replaced by one with
// the given message, so its own text is lost; other exceptions pass through unchanged.
template <class Work>
auto failingWith(const QString& message, Work work) try {
    return work();
} catch (const Error&) {
    throw Error(message);
}

// Swallows an Error only; anything else that the work throws still reaches the caller.
void ignoringFailure(const std::function<void()>& work) try { work(); } catch (const Error&) {
}

// Keeps the row and its file in step, while the derived classes only move bytes under a given
// name. The order of steps differs: add posts the row before writing the file, and remove erases
// the file before deleting the row.
class FileStore : public ByteStore {
public:
    FileStore(const DataSet& settings, QString program)
        : settings_(settings), program_(std::move(program)) {}

    void add(HxClientDataSet& files, const QByteArray& contents) override {
        files.post();  // the file's name needs the row's number
        try {
            write(ArmarNombreRemoto(files), contents);
        } catch (...) {
            // The file could not be written, so the row just posted is taken back. RowList's guard
            // on deletes lets this through because its add is still running with InsertarDet set.
            files.remove();
            // The user gets the reason for the failed write, not a message about the row.
            throw;
        }
    }

    QByteArray fetch(HxClientDataSet& files) override { return read(ArmarNombreRemoto(files)); }

    void remove(HxClientDataSet& files) override {
        // Should this throw, the row is still there and the removal can be repeated.
        erase(ArmarNombreRemoto(files));
        files.remove();
    }

protected:
    virtual void write(const QString& nom_arch, const QByteArray& contents) = 0;
    virtual QByteArray read(const QString& nom_arch) = 0;
    // A file that is already gone is no failure.
    virtual void erase(const QString& nom_arch) = 0;

    QString setting(const char* column) const { return settings_[column].asString().trimmed(); }

    // Held by reference, so the settings must outlive the store.
    const DataSet& settings_;

private:
    // For program ABC, company 1, header 25 and file 3 this gives ABC_1_25_3. The name is not
    // saved anywhere in the row but built anew for each write, read and erase, so a change of its
    // form would cut existing rows off from their files.
    QString ArmarNombreRemoto(const DataSet& files) const {
        QString name = program_;
        for (const char* column : {"COD_EMPR", "RAD_CONT", "ADJ_CONT"})
            name += '_' + QString::number(files[column].asInt());
        return name;
    }

    QString program_;
};

// Each operation opens a connection of its own, already inside the company's folder, and drops it
// on return.
class FtpStore : public FileStore {
public:
    using FileStore::FileStore;

    // Tries only the connection and the folder, without writing a file; a failure comes out as an
    // exception, never as false.
    bool check() override {
        ConectarFTP();
        return true;
    }

private:
    void write(const QString& nom_arch, const QByteArray& contents) override {
        const auto FTP = ConectarFTP();
        failingWith("Error Transfiriendo Archivo al FTP.", [&] { FTP->put(nom_arch, contents); });
    }

    QByteArray read(const QString& nom_arch) override {
        const auto FTP = ConectarFTP();
        return failingWith("Error Descargando Archivo desde FTP.",
                           [&] { return FTP->get(nom_arch); });
    }

    void erase(const QString& nom_arch) override {
        const auto FTP = ConectarFTP();
        // Only the deletion may fail quietly. A failed connection has already thrown above, and
        // then FileStore::remove keeps the row.
        ignoringFailure([&] { FTP->remove(nom_arch); });
    }

    std::unique_ptr<FtpClient> ConectarFTP() const {
        // The folder, FTP_RUTA, is not among the required columns.
        for (const char* column : {"FTP_HOST", "FTP_PUER", "FTP_USUA", "FTP_PASS"})
            if (settings_[column].isNull())
                throw Error("Parámetros de Conexión FTP inconsistentes en VxGnPaplv");
        const QString host = setting("FTP_HOST");
        const QString folder = setting("FTP_RUTA");
        const QString password = DecodificarClave(setting("FTP_PASS"));

        auto FTP = failingWith("No se ha podido conectar con el servidor " + host, [&] {
            return std::make_unique<FtpClient>(Endpoint::parse(host, settings_["FTP_PUER"].asInt()),
                                               setting("FTP_USUA"), password,
                                               pelvar::setting("FtpCertificate"));
        });
        // Entering the folder is kept apart from connecting, so that the user learns which of the
        // two settings to look at.
        failingWith("No se pudo acceder al directorio \"" + folder +
                        "\" en el FTP.\rVerifique con el Administrador.",
                    [&] { FTP->enter(folder); });
        return FTP;
    }
};

class FolderStore : public FileStore {
public:
    using FileStore::FileStore;

    // A missing folder or setting throws, while a folder that exists but refuses the trial gives
    // false; callers must handle both.
    bool check() override {
        if (!QDir(folder()).exists())
            throw Error("No Existe ó No Tiene Permisos en el Directorio \"" + folder() + "\".");
        // Under a name of its own, or one user's trial would fail another's.
        return QTemporaryDir(pathOf("AdjButton_Prueba_Escritura_XXXXXX")).isValid();
    }

private:
    void write(const QString& nom_arch, const QByteArray& contents) override {
        // Creates missing parent folders too, and does nothing when the folder is there.
        QDir().mkpath(folder());
        failingWith("Error Copiando Archivo al Directorio " + folder(),
                    [&] { replaceFile(pathOf(nom_arch), contents); });
    }

    QByteArray read(const QString& nom_arch) override {
        // Tested first so that a missing file gets its own message instead of the general one for
        // a failed read.
        if (!QFile::exists(pathOf(nom_arch)))
            throw Error("No Existe el Archivo Solicitado ó No Tiene Permisos en el Directorio " +
                        folder());
        return failingWith("Error Descargando Archivo desde Directorio.",
                           [&] { return readFile(pathOf(nom_arch)); });
    }

    // QFile::remove reports failure by its result, which is dropped here, so a missing file does
    // not stop the row's deletion.
    void erase(const QString& nom_arch) override { QFile::remove(pathOf(nom_arch)); }

    // The setting comes trimmed, so one made only of blanks also counts as not set. Every path
    // goes through here and thus throws before touching the disk.
    QString folder() const {
        const QString path = setting("ARC_PHAT");
        if (path.isEmpty())
            throw Error("No se ha Parametrizado Directorio en VxGnPaplv.");
        return path;
    }

    QString pathOf(const QString& name) const { return QDir(folder()).filePath(name); }
};

}  // namespace

std::unique_ptr<ByteStore> ftpStore(const DataSet& settings, const QString& program) {
    return std::make_unique<FtpStore>(settings, program);
}

std::unique_ptr<ByteStore> folderStore(const DataSet& settings, const QString& program) {
    return std::make_unique<FolderStore>(settings, program);
}

}  // namespace pelvar
