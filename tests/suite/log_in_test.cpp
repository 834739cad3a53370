// The menu asks again for the user and the password that the server refused, three times in all.
#include <QLabel>

#include "platform/system/library.h"
#include "suite/menu/module_window.h"
#include "support/test_server.h"
#include "support/test_widgets.h"

namespace pelvar::test {
namespace {

constexpr char kRefused[] = "Error al iniciar sesión: Usuario o clave incorrectos.";

struct MenuLogIn : ::testing::Test {
    const TestServer server;
    User user;
    ModuleWindow window{moduleDirectory() + "/CNmZelvo.qvtm"};

    ~MenuLogIn() override { EXPECT_EQ(user.takeTexts(), QStringList()); }

    // The dialog names the user that was refused, and takes the password typed.
    void typePassword(const QString& note, const QString& password) {
        user.onDialog("FrmIngreso", [=](QWidget* dialog) {
            EXPECT_EQ(child<QLabel>(dialog, "LblNota")->text(), note);
            EXPECT_EQ(child(dialog, "EdtUsuario")->property("text"), "ADMIN");
            EXPECT_EQ(QApplication::focusWidget(), child(dialog, "EdtClave"));
            type(password + '\n');
        });
    }
};

TEST_F(MenuLogIn, AWrongPasswordIsAskedAgainAndTheRightOneOpensTheScreen) {
    LogIn logIn{"ADMIN", "otra", "1", {}};
    typePassword("Intento 2 de 3.", "tampoco");
    typePassword("Intento 3 de 3.", TestServer::kPassword);
    window.show();
    EXPECT_TRUE(window.logIn(logIn, {}));
    EXPECT_EQ(user.takeTexts(), QStringList({kRefused, kRefused}));
    EXPECT_EQ(child<QLabel>(&window, "pnlPrograma")->text(), "VxNmZelvo");
    window.close();
}

TEST_F(MenuLogIn, ThreeRefusalsEndIt) {
    LogIn logIn{"ADMIN", "otra", "1", {}};
    typePassword("Intento 2 de 3.", "tampoco");
    typePassword("Intento 3 de 3.", "nunca");
    window.show();
    EXPECT_FALSE(window.logIn(logIn, {}));
    EXPECT_EQ(user.takeTexts(),
              QStringList({kRefused, kRefused, kRefused,
                           "Se rechazaron 3 intentos de ingreso: Pelvar se cierra."}));
    EXPECT_EQ(window.findChild<QWidget*>("PnlStatus"), nullptr);  // no dead screen is left
}

}  // namespace
}  // namespace pelvar::test
