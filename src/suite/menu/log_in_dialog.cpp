/*
 * Shows a modal log-in form filled from the caller's values and writes them back only when it is
 * accepted. One function keeps the server box and the accept button in step with what is typed.
 */
#include "suite/menu/log_in_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {

// On cancelling, logIn stays as it was.
bool askLogIn(LogIn& logIn, const QString& note) {
    QDialog dialog;
    dialog.setObjectName("FrmIngreso");
    dialog.setWindowTitle("Pelvar - Ingreso");

    auto* user = named("EdtUsuario", new QLineEdit(logIn.user));
    auto* password = named("EdtClave", new QLineEdit(logIn.password));
    password->setEchoMode(QLineEdit::Password);
    auto* company = named("EdtEmpresa", new QSpinBox);
    company->setRange(0, std::numeric_limits<qint16>::max());
    // A text that is no number becomes company 0, and the range above stops at 32,767.
    company->setValue(logIn.company.toInt());
    auto* connection = named("CmbConexion", new QComboBox);
    connection->addItems({"Base de datos de este equipo", "Servidor de aplicaciones"});
    // An empty server stands for the database of this computer.
    connection->setCurrentIndex(logIn.server.isEmpty() ? 0 : 1);
    auto* server = named("EdtServidor", new QLineEdit(logIn.server));
    server->setPlaceholderText("equipo:puerto");
    QPushButton* ok = pushButton("BtnIngresar", "&Ingresar", "aceptar", [&] { dialog.accept(); });
    ok->setDefault(true);

    // Copies the pointers, not the widgets, which the dialog owns once its layout is set.
    const auto update = [=] {
        // The server box comes first, because the button's rule reads whether it is enabled.
        server->setEnabled(connection->currentIndex() == 1);
        ok->setEnabled(!user->text().trimmed().isEmpty() &&
                       (!server->isEnabled() || !server->text().trimmed().isEmpty()));
    };
    onSignal(user, &QLineEdit::textChanged, update);
    onSignal(server, &QLineEdit::textChanged, update);
    onSignal(connection, &QComboBox::currentIndexChanged, update);
    // The signals tell only of later changes, so the first state is set by hand.
    update();

    auto* noteLine = named("LblNota", new QLabel(note));
    noteLine->setVisible(!note.isEmpty());
    dialog.setLayout(column({
        noteLine,
        grid({{"&Usuario", grow(user)},
              {"C&lave", password},
              {"&Empresa", company},
              {"C&onexión", connection},
              {"&Servidor", server}}),
        row({stretch, ok,
             pushButton("BtnCancelar", "&Cancelar", "cancelar", [&] { dialog.reject(); })}),
    }));
    (logIn.user.isEmpty() ? user : password)->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return false;

    // The password keeps its spaces. A server typed before switching to the local database is
    // dropped.
    logIn = {user->text().trimmed(), password->text(), QString::number(company->value()),
             server->isEnabled() ? server->text().trimmed() : QString()};
    return true;
}

}  // namespace pelvar
