// The menu's window, which holds the screen of a loaded module.
#pragma once

#include <QLibrary>
#include <QPointer>
#include <QWidget>

#include "suite/menu/log_in_dialog.h"

namespace pelvar {

class ModuleWindow : public QWidget {
public:
    // Throws when the file is no module.
    explicit ModuleWindow(const QString& modulePath);

    // False when the server refused the user or the password: the module is unloaded again.
    bool load(const LogIn& logIn, const QString& filter);
    // Loads the module, asking again for the user and the password after each refusal, three
    // times in all. False when the user gives up, or after the third refusal, which it says.
    bool logIn(LogIn& logIn, const QString& filter);

private:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    template <class Function>
    Function* entry(const char* name);

    QLibrary module_;
    QPointer<QWidget> screen_;
};

}  // namespace pelvar
