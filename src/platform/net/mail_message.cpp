/*
 * Turns a message into MIME bytes and its recipient line into a list of checked addresses.
 * toMime() goes through recipients() and headerAddress(), so it throws on a bad address before any
 * bytes are returned. Header texts become plain or encoded words, and all contents become base64,
 * which leaves no raw user text in the result except addresses of a checked form.
 */
#include "platform/net/mail_message.h"

#include <QDateTime>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUuid>

namespace pelvar {
namespace {

constexpr char kBoundary[] = "=_parte";  // no base64 line can hold it

[[noreturn]] void refuse(const QString& address) {
    throw MailError("La dirección de correo \"" + address.simplified() + "\" no es válida.");
}

// Both sides of the single @ must match the same pattern, (?1), which admits no blanks, control
// characters or angle brackets; an address can thus end neither a header line nor an SMTP command.
// Returns its own argument, so a temporary passed in lives only to the end of the caller's
// expression.
const QString& checked(const QString& address) {
    static const QRegularExpression form(R"(\A([^\x00-\x20\x7f<>()\[\],;:"\\@]+)@(?1)\z)");
    if (!form.match(address).hasMatch())
        refuse(address);
    return address;
}

// A header's text on one line, as it is when it is plain and otherwise as encoded words.
QByteArray headerText(QString text) {
    static const QRegularExpression control(R"([\x00-\x1f\x7f]+)");
    static const QRegularExpression plain(R"(\A[A-Za-z0-9 !#$%&'*+/_-]{0,60}\z)");
    // 36 bytes make 48 base64 characters, and the 12 around them bring a word to 60, within the 75
    // that an encoded word may have.
    constexpr int kBytesPerWord = 36;
    // The replacement changes text itself, so both ways out see it without line breaks. A comma,
    // quote or question mark is not plain, which spares any quoting and keeps text that looks like
    // an encoded word from being read as one.
    if (plain.match(text.replace(control, " ")).hasMatch())
        return text.toLatin1();

    QByteArrayList words;
    for (QByteArray rest = text.toUtf8(); !rest.isEmpty();) {
        qsizetype size = std::min<qsizetype>(kBytesPerWord, rest.size());
        while (size < rest.size() && (rest[size] & 0xC0) == 0x80)  // keep a character whole
            --size;
        words << "=?UTF-8?B?" + rest.left(size).toBase64() + "?=";
        rest.remove(0, size);
    }
    return words.join("\r\n ");
}

QByteArray headerAddress(const MailAddress& mailbox) {
    const QByteArray address = checked(mailbox.address).toUtf8();
    return mailbox.name.isEmpty() ? address : headerText(mailbox.name) + " <" + address + '>';
}

QByteArray base64Part(const QByteArray& headers, const QByteArray& contents) {
    // 57 bytes make a line of 76 characters, the most MIME allows; being a multiple of 3, it
    // leaves padding to the last line alone.
    constexpr int kBytesPerLine = 57;
    QByteArray part = headers + "\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    for (qsizetype at = 0; at < contents.size(); at += kBytesPerLine)
        part += contents.mid(at, kBytesPerLine).toBase64() + "\r\n";
    return part;
}

QByteArray textPart(QString text) {
    static const QRegularExpression lineBreak("\r\n|\r|\n");
    return base64Part("Content-Type: text/plain; charset=UTF-8",
                      text.replace(lineBreak, "\r\n").toUtf8());
}

QByteArray filePart(const MailAttachment& file) {
    QString type =
        QMimeDatabase().mimeTypeForFile(file.fileName, QMimeDatabase::MatchExtension).name();
    if (type.startsWith("message/") || type.startsWith("multipart/"))  // these admit no base64
        type = "application/octet-stream";
    return base64Part("Content-Type: " + type.toLatin1() +
                          "\r\nContent-Disposition: attachment;\r\n filename*=UTF-8''" +
                          file.fileName.toUtf8().toPercentEncoding(),
                      file.contents);
}

}  // namespace

std::vector<MailAddress> MailMessage::recipients() const {
    static const QRegularExpression item(R"((?:"[^"]*"|[^,;])+)");
    static const QRegularExpression withName(R"(\A(.*)<([^<>]*)>\z)");
    std::vector<MailAddress> list;
    for (const QRegularExpressionMatch& found : item.globalMatch(to)) {
        const QString text = found.captured().trimmed();
        if (const auto named = withName.match(text); named.hasMatch())
            list.push_back(
                {named.captured(1).remove('"').trimmed(), checked(named.captured(2).trimmed())});
        else if (!text.isEmpty())
            list.push_back({{}, checked(text)});
    }
    if (list.empty())
        throw MailError("El mensaje no tiene destinatario.");
    return list;
}

QByteArray MailMessage::toMime() const {
    QByteArrayList addresses;
    for (const MailAddress& recipient : recipients())
        addresses << headerAddress(recipient);
    // The last header brings its own line break, since join() puts breaks only between items; the
    // Content-Type that follows must start on a new line.
    QByteArray mime =
        QByteArrayList{
            "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1(),
            "From: " + headerAddress(from),
            "To: " + addresses.join(",\r\n "),
            "Subject: " + headerText(subject),
            "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + '@' +
                from.address.section('@', 1).toUtf8() + '>',
            "MIME-Version: 1.0\r\n",
        }
            .join("\r\n");
    if (attachments.empty())
        return mime + textPart(text);

    const QByteArray delimiter = QByteArray("\r\n--") + kBoundary;
    // This header ends with one line break and the delimiter begins with another, which together
    // make the blank line that closes the headers.
    mime += QByteArray("Content-Type: multipart/mixed; boundary=\"") + kBoundary + "\"\r\n";
    mime += delimiter + "\r\n" + textPart(text);
    for (const MailAttachment& file : attachments)
        mime += delimiter + "\r\n" + filePart(file);
    return mime + delimiter + "--\r\n";
}

}  // namespace pelvar
