// An e-mail message and its MIME form. No text put into it can add a header.
#pragma once

#include <QStringList>
#include <vector>

#include "platform/core/error.h"

namespace pelvar {

// The message is not fit to be sent, or the server did not take it.
class MailError : public Error {
    using Error::Error;
};

struct MailAddress {
    QString name;
    QString address;
};

struct MailAttachment {
    QString fileName;
    QByteArray contents;
};

struct MailMessage {
    MailAddress from;
    QString to;  // "a@b.co, Name <c@d.co>", with commas or semicolons
    QString subject;
    QString text;  // with line breaks of any kind
    std::vector<MailAttachment> attachments;

    // Both throw MailError when there is no recipient, or an address is not one.
    std::vector<MailAddress> recipients() const;
    QByteArray toMime() const;
};

}  // namespace pelvar
