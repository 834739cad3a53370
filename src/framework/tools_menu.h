// The menu "Herramientas": mail, saved reports, graphs and Word merges, rules, the column sum and
// the calculator.
#pragma once

#include <QMenu>

namespace pelvar {

class TfrmFormaMaestro;

class ToolsMenu : public QMenu {
public:
    ToolsMenu(TfrmFormaMaestro& form, QWidget* menuBar);

    // Lists the program's saved items under their submenus.
    void listSavedItems();

private:
    // Numbered definitions kept in a table whose columns are FOR_, RMT_ and NOM_ plus a suffix.
    struct SavedItems {
        const char* menuName;
        const char* caption;
        const char* pictureName;
        const char* table;
        const char* columnSuffix;
        std::function<void()> insert, remove, edit;
        std::function<void(int)> run;
    };

    void addSavedItems(const SavedItems& items);
    void list(const SavedItems& items, QMenu& menu);
    void sumColumn();

    TfrmFormaMaestro& form_;
    std::vector<std::function<void()>> listers_;
};

}  // namespace pelvar
