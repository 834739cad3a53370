/*
 * Carries out the four group commands of a master form: delete or update, each row by row or in
 * one statement. Each command starts with prepare, which checks the right and the rows and lets a
 * listener object. The row-by-row commands then work through the form's data set. The
 * one-statement commands get their SQL from a Selection, execute it with run and record it with
 * GrabarLogGrupo. After a one-statement operation the data set is closed, as its rows no longer
 * match the database.
 */
#include "framework/group/group_operations.h"

#include "framework/group/update_dialog.h"
#include "framework/master_form.h"
#include "platform/core/error.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

constexpr char kNoDeleteRight[] = "Usuario No Tiene Permiso De Borrado";
constexpr char kNoUpdateRight[] = "Usuario No Tiene Permiso De Actualización en Grupo";
constexpr char kReallyUpdate[] = "Realmente Desea Actualizar Toda La Selección?";

}  // namespace

void GroupOperations::addMenus(QMenu* parent) {
    QMenu* remove = addSubmenu(parent, "BorradoenGrupo1", "Borrado en Grupo");
    addMenuItem(remove, "LogRegistro1", "Log Registro", {}, [this] { LogRegistro1Click(); });
    addMenuItem(remove, "LogGeneral1", "Log General", {}, [this] { LogGeneral1Click(); });
    QMenu* update = addSubmenu(parent, "ActualizacionenGrupo1", "Actualizacion en Grupo");
    addMenuItem(update, "LogRegistro2", "Log Registro", {}, [this] { LogRegistro2Click(); });
    addMenuItem(update, "LogGeneral2", "Log General", {}, [this] { LogGeneral2Click(); });
}

void GroupOperations::LogRegistro1Click() {
    if (!prepare(form_.session.gStPermBorrar, kNoDeleteRight, RowsOnScreen) ||
        !confirmed("Realmente Desea Borrar Toda La Selección ?"))
        return;
    // The controls stay on, so that the user sees the row that each question is about.
    DataSet& rows = form_.mainDataSet();
    // There is no next(): each removal brings another row under the cursor, and the loop ends when
    // the set is empty.
    for (rows.first(); !rows.isEmpty();)
        rows.remove();
}

void GroupOperations::LogGeneral1Click() {
    if (!prepare(form_.session.gStPermBorrar, kNoDeleteRight, RowsOfStatement))
        return;
    // A descendant's own delete must ask its own question, since this branch skips the
    // confirmation. The checks in prepare have already been made.
    if (generalDelete)
        generalDelete();
    else if (confirmed("Realmente Desea Borrar Toda La Selección?"))
        deleteSelection();
}

void GroupOperations::deleteSelection() {
    const Command statement = selection().GenerarSqlBorrado();
    // run throws when the server reports an error, so the log row is written, and the data set
    // closed, only after a successful delete.
    run(statement, "borrar");
    GrabarLogGrupo(statement.text, "D");
    form_.mainDataSet().close();
}

void GroupOperations::LogRegistro2Click() {
    if (!prepare(form_.session.gStPermEditar, kNoUpdateRight, RowsOnScreen))
        return;
    HxClientDataSet& rows = form_.mainDataSet();
    const auto changes = TFrmGnUpdate(&form_, rows).FboGn_EstructurarCambios();
    // An empty list means that the user left the dialog without accepting, so the command ends
    // without a message.
    if (changes.empty() || !confirmed(kReallyUpdate))
        return;

    const ScopedCursor waiting;
    // Controls are frozen here, unlike in the row-by-row delete, so the grid is not redrawn at
    // each step; the returned object holds the freeze until the method ends.
    const auto frozen = rows.disableControls();
    for (rows.first(); !rows.eof(); rows.next()) {
        rows.edit();
        for (const auto& [field, value] : changes)
            rows[field].set(value);
        // A row that cannot be posted stops the run. The rows before it stay as they were posted,
        // and the data set stays open on the refused one.
        if (!rows.post())
            return;
    }
    rows.close();
}

void GroupOperations::LogGeneral2Click() {
    Session& session = form_.session;
    if (!prepare(session.gStPermEditar, kNoUpdateRight, RowsOfStatement))
        return;
    const auto changes = TFrmGnUpdate(&form_, form_.mainDataSet()).FboGn_EstructurarUpdate();
    if (changes.empty() || !confirmed(kReallyUpdate))
        return;

    // The block covers the building of the statement as well as its execution, so a missing main
    // table or key field is reported under the same heading as a server error.
    try {
        const Command statement = selection().update(changes, session.gStUsuario,
                                                     session.DCOMCnction.BuscarFechaServidor());
        run(statement, "actualizar");
        GrabarLogGrupo(statement.text, "E");
    } catch (const Error& error) {
        throw Error("No fue posible actualizar la selección: \r" + error.message());
    }
    form_.mainDataSet().close();
}

// The order matters: the right comes first, so that a user without it causes no query; a pending
// edit is settled before the rows are read again; and listeners see the final rows, just before
// the operation. A closed data set is treated like an empty one. A listener that throws leaves the
// command through the exception, not through the false result.
bool GroupOperations::prepare(const QString& right, const QString& refusal, Reach reach) {
    if (!granted(right)) {
        warn(&form_, refusal, form_.TituloForma);
        return false;
    }
    DataSet& rows = form_.mainDataSet();
    if (rows.isOpen()) {
        rows.checkBrowseMode();
        if (reach == RowsOfStatement)
            rows.reopen();  // so that the rows checked and confirmed are those it will touch
    }
    if (rows.isEmpty()) {
        warn(&form_, "No ha seleccionado registros.", form_.TituloForma);
        return false;
    }
    beforeOperation(rows);
    return true;
}

bool GroupOperations::confirmed(const QString& question) const {
    return confirm(&form_, question, form_.TituloForma);
}

void GroupOperations::run(const Command& statement, const char* verb) const {
    const ScopedCursor waiting;
    const MethodResult result =
        form_.session.DCOMCnction.EjecutarSQL(statement.text, statement.values);
    if (result.failed())
        throw Error(
            QString("Error al %1 los Registros seleccionados: \r%2").arg(verb, result.error));
}

void GroupOperations::GrabarLogGrupo(const QString& statement, const char* kind) const {
    Session& session = form_.session;
    try {
        ClientDataSet log("CdsTemporal", &session.DCOMCnction);
        // The condition 1 = 0 selects nothing, but still brings the columns needed to append a
        // row.
        log.openStatement(
            "SELECT LOG_TIPO,LOG_USUA,LOG_FECH,LOG_TABL,LOG_REGI FROM GN_LOGBO WHERE 1 = 0");
        log.append();
        log["LOG_TIPO"].set(kind);
        log["LOG_USUA"].set(session.gStUsuario);
        log["LOG_FECH"].set(session.DCOMCnction.BuscarFechaServidor());
        log["LOG_TABL"].set(selection().table());
        log["LOG_REGI"].set(statement);
        log.post();
        log.applyUpdates();
    } catch (const Error&) {
        // The operation is done, and must not be reported as failed.
    }
}

// Built afresh at each call, so it reflects the statement that the data set has at that moment. It
// keeps a reference to the data set and is meant for immediate use.
Selection GroupOperations::selection() const {
    return {form_.mainDataSet(), form_.session.gStMotor};
}

}  // namespace pelvar
