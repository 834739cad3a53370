// The attachment button over two vacations of a real server, and the user's steps in its form.
#pragma once

#include <QDir>

#include "attachments/attachment_button.h"
#include "platform/system/files.h"
#include "support/counterpart.h"
#include "support/test_session.h"
#include "support/test_widgets.h"

namespace pelvar::test {

enum class Storage { Database, Ftp, Folder, Service };

class AttachmentsFixture : public ::testing::Test {
protected:
    explicit AttachmentsFixture(Backend backend = {});
    ~AttachmentsFixture() override;

    // Starts its server, if it has one, and points company 1 at it.
    void use(Storage storage);
    // An FTP server that speaks only TLS, with a certificate of its own. The client trusts it
    // only when told to.
    void useFtpOverTls(bool trusted);
    void configure(const QString& assignments) const;
    // "<operation> refuse", "mute" or "die"; empty for none.
    static void troubleService(const QByteArray& trouble);
    // Where the FTP server and the shared folder keep their files.
    static QDir store() { return scratchPath("almacén/mis adjuntos"); }

    // Clicks the button and runs the steps in its form.
    void inForm(const std::function<void()>& steps);
    void attach(const QString& name, const QByteArray& contents = "x");
    void download(const QString& path);
    QString downloadAll();  // into the folder that it returns
    void choose(const char* dialogName, const QString& path);
    void select(int row) const;
    QStringList listed() const;
    QString usable() const;  // the captions of the enabled actions

    bool showsAttachments() const;
    // The boxes and the errors since the last call.
    QStringList told();

    TestServer server;
    TestSession session{server};
    HxClientDataSet rows{"QryNmZelvo", &session.DCOMCnction, "DtsPNmZelvo"};
    TAdjButton button{"AdjButton1"};
    User user;
    std::optional<Counterpart> counterpart;
    QWidget* form = nullptr;

private:
    void startFtp(const QStringList& identity);

    QStringList errors_;
};

}  // namespace pelvar::test
