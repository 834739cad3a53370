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

    void load(const LogIn& logIn, const QString& filter);

private:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    template <class Function>
    Function* entry(const char* name);

    QLibrary module_;
    QPointer<QWidget> screen_;
};

}  // namespace pelvar
