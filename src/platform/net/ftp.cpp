#include "platform/net/ftp.h"

#include <QUrl>

namespace pelvar {
namespace {

size_t supply(char* buffer, size_t, size_t room, void* source) noexcept {
    auto& rest = *static_cast<QByteArrayView*>(source);
    const qsizetype count = std::min(rest.size(), qsizetype(room));
    std::copy_n(rest.data(), count, buffer);
    rest = rest.sliced(count);
    return size_t(count);
}

}  // namespace

FtpClient::FtpClient(Endpoint server, QString user, QString password, std::chrono::seconds patience)
    : server_(std::move(server)),
      user_(std::move(user)),
      password_(std::move(password)),
      patience_(patience) {
    send({});
}

void FtpClient::enter(const QString& folder) {
    folder_ = folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
    send({});
}

void FtpClient::put(const QString& name, const QByteArray& contents) {
    QByteArrayView rest = contents;
    prepare(name);
    curl_.set(CURLOPT_UPLOAD, 1L);
    curl_.set(CURLOPT_INFILESIZE_LARGE, curl_off_t(contents.size()));
    curl_.set(CURLOPT_READFUNCTION, &supply);
    curl_.set(CURLOPT_READDATA, &rest);
    curl_.perform();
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
}

// Goes to the folder and runs the commands there, with no transfer.
void FtpClient::send(const QStringList& commands) {
    // libcurl checks paths, but a line break in any of these would start another command.
    if (const QString sent = user_ + password_ + commands.join(' ');
        sent.contains('\r') || sent.contains('\n'))
        throw Error("Los datos para el servidor FTP contienen un salto de línea.");
    prepare();
    curl_.set(CURLOPT_NOBODY, 1L);
    curl_.set(CURLOPT_POSTQUOTE, commands);
    curl_.perform();
}

}  // namespace pelvar
