// Deleting and updating the whole selection of a master form: row by row, each with its rules and
// its audit row, or in one statement with one audit row.
#pragma once

#include "framework/group/selection.h"
#include "platform/core/event.h"

class QMenu;

namespace pelvar {

class TfrmFormaMaestro;

class GroupOperations {
public:
    explicit GroupOperations(TfrmFormaMaestro& form) : form_(form) {}

    void addMenus(QMenu* parent);

    // Sees the rows that an operation is about to touch, and refuses it by throwing.
    Event<const DataSet&> beforeOperation;
    // A descendant's own general delete, in place of the question and the statement.
    std::function<void()> generalDelete;

    // Deletes the selection in one statement, and closes the data set.
    void deleteSelection();

private:
    void LogRegistro1Click();
    void LogGeneral1Click();
    void LogRegistro2Click();
    void LogGeneral2Click();

    enum Reach { RowsOnScreen, RowsOfStatement };
    bool prepare(const QString& right, const QString& refusal, Reach reach);
    bool confirmed(const QString& question) const;
    void run(const Command& statement, const char* verb) const;
    void GrabarLogGrupo(const QString& statement, const char* kind) const;
    Selection selection() const;

    TfrmFormaMaestro& form_;
};

}  // namespace pelvar
