#include "platform/net/ftp.h"

#include <QRandomGenerator>
#include <QUrl>

#include "platform/net/ftp_leftovers.h"

namespace pelvar {
namespace {

size_t supply(char* buffer, size_t, size_t room, void* source) noexcept {
    auto& rest = *static_cast<QByteArrayView*>(source);
    const qsizetype count = std::min(rest.size(), qsizetype(room));
    std::copy_n(rest.data(), count, buffer);
    rest = rest.sliced(count);
    return size_t(count);
}

// libcurl checks paths, but a line break in a command would start another one.
void requireOneLine(const QString& sent) {
    if (sent.contains('\r') || sent.contains('\n'))
        throw Error("Los datos para el servidor FTP contienen un salto de línea.");
}

}  // namespace

FtpClient::FtpClient(Endpoint server, QString user, QString password, QString certificates,
                     std::chrono::seconds patience)
    : server_(std::move(server)),
      user_(std::move(user)),
      password_(std::move(password)),
      certificates_(std::move(certificates)),
      patience_(patience) {
    send({});
    removeLeftovers();
}

void FtpClient::enter(const QString& folder) {
    folder_ = folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
    send({});
}

void FtpClient::put(const QString& name, const QByteArray& contents) {
    requireOneLine(name);
    const QString partial =
        name + ".parcial-" + QString::number(QRandomGenerator::global()->generate(), 16);
    PartialUpload upload(account(), folder_ + partial);
    try {
        QByteArrayView rest = contents;
        prepare(partial);
        curl_.set(CURLOPT_UPLOAD, 1L);
        curl_.set(CURLOPT_INFILESIZE_LARGE, curl_off_t(contents.size()));
        curl_.set(CURLOPT_READFUNCTION, &supply);
        curl_.set(CURLOPT_READDATA, &rest);
        curl_.set(CURLOPT_POSTQUOTE, QStringList{"RNFR " + partial, "RNTO " + name});
        curl_.perform();
    } catch (const Error&) {
        try {
            send({"*DELE " + partial});  // on a new connection when the old one is lost
            upload.gone();
        } catch (const Error&) {  // the next connection removes it
        }
        throw;
    }
    upload.gone();
}

QByteArray FtpClient::get(const QString& name) {
    prepare(name);
    return curl_.perform();
}

void FtpClient::remove(const QString& name) {
    send({"DELE " + name});
}

void FtpClient::prepare(const QString& name) {
    curl_.prepare("ftp://" + server_.text() + '/' + QUrl::toPercentEncoding(folder_ + name), "ftp",
                  patience_);
    curl_.set(CURLOPT_USERNAME, user_);
    curl_.set(CURLOPT_PASSWORD, password_);
    curl_.set(CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
    curl_.set(CURLOPT_PROXY, "");
    curl_.set(CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    // A server that offers TLS must prove who it is; one that does not is spoken to in the clear.
    curl_.set(CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_.trustOnly(certificates_);
}

// Goes to the folder and runs the commands there, with no transfer. A command that starts with
// "*" may fail.
void FtpClient::send(const QStringList& commands) {
    requireOneLine(user_ + password_ + commands.join(' '));
    prepare();
    curl_.set(CURLOPT_NOBODY, 1L);
    curl_.set(CURLOPT_POSTQUOTE, commands);
    curl_.perform();
}

// Runs in the folder of the log-in, from which the leftovers' paths start.
void FtpClient::removeLeftovers() {
    const QStringList paths = abandonedUploads(account());
    if (paths.isEmpty())
        return;
    QStringList commands;
    for (const QString& path : paths)
        commands << "*DELE " + path;
    send(commands);
    forgetUploads(account(), paths);
}

// The port is left out, since it may change with the same files.
QString FtpClient::account() const {
    return server_.host + '\n' + user_;
}

}  // namespace pelvar
