// The built library, loaded and used through its entry points as any host would.
#pragma once

#include <QLibrary>
#include <QPointer>
#include <QTableView>

#include "support/test_server.h"
#include "support/test_widgets.h"

namespace pelvar::test {

struct HostValues {
    QString user = "ADMIN";
    QString password = TestServer::kPassword;
    QString rights = "1C";
    QString filter;  // a condition, as "AND COD_EMPL = 7"
    QString folder;  // of the library, when it is not the built one
};

class LoadedModule {
public:
    explicit LoadedModule(const TestServer& server, const HostValues& values = {});
    ~LoadedModule() { unload(); }

    void unload();

    template <class Function>
    Function* entry(const char* name) {
        return reinterpret_cast<Function*>(library_.resolve(name));
    }

    QPointer<QWidget> screen;

    // Shows the rows that meet the expressions, by field label, through the query dialog.
    void query(User& user, const std::vector<std::pair<QString, QString>>& expressions = {}) const;

    // The text of an edit or a label.
    QString text(const QString& name) const;
    // Those of the named buttons and menu entries that the user can use now.
    QStringList usable(const QStringList& names) const;
    QTableView* grid() const { return child<QTableView>(screen, "DBGFrm"); }
    int rowCount() const { return grid()->model()->rowCount(); }

private:
    QLibrary library_;
};

// The filter that selects an employee's vacations.
inline QString ofEmployee(int employee) {
    return "AND COD_EMPL = " + QString::number(employee);
}

// A folder with a copy of the module and of these libraries, each under the name that follows it.
QString installModule(const std::vector<std::pair<QString, QString>>& libraries);

}  // namespace pelvar::test
