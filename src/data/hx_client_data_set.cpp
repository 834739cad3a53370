/*
 * With AutoApply on, a post or delete reaches the application server at once: the base class
 * records the change locally, then applyNow sends it. If the change is still in the log
 * afterwards, it is taken back, so the rows do not show something that the server lacks. Refused
 * rows go through onReconcileError, which asks the user or throws. The free functions open a query
 * with parameters and avoid a new round trip when the values are the same.
 */
#include "data/hx_client_data_set.h"

#include <QRegularExpression>

#include "platform/core/error.h"

namespace pelvar {

HxClientDataSet::HxClientDataSet(const QString& name, HxDCOMConnection* connection,
                                 QString provider, QObject* parent)
    : ClientDataSet(name, connection, std::move(provider), parent) {
    onReconcileError = std::bind_front(&HxClientDataSet::TorvuReconcileError, this);
}

HxDCOMConnection& HxClientDataSet::connection() const {
    auto* connection = dynamic_cast<HxDCOMConnection*>(remoteServer());
    if (!connection)
        fail("No se ha asignado el servidor de aplicaciones");
    return *connection;
}

void HxClientDataSet::SetCommandText(const QString& statement) {
    close();
    ClientDataSet::SetCommandText(statement);
}

QStringList HxClientDataSet::SQL() const {
    static const QRegularExpression lineBreak("\r\n|\r|\n");
    QStringList lines = commandText().split(lineBreak);
    // Text that ends in a line break splits into one extra empty line, and so does an empty text:
    // "A\r\nB\r\n" gives two lines and "" gives none.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void HxClientDataSet::setSQL(const QStringList& lines) {
    if (lines != SQL())
        SetCommandText(lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n");
}

bool HxClientDataSet::post() {
    if (!AutoApply)
        return ClientDataSet::post();
    try {
        if (!ClientDataSet::post())
            return false;
    } catch (...) {
        // While the data set is still editing, the post failed before the row was recorded, so
        // there is nothing to take back.
        if (changeCount() > 0 && !isEditing())  // an after-post handler failed
            takeBackLastChange();
        throw;
    }
    return applyNow();
}

void HxClientDataSet::InternalDelete() {
    ClientDataSet::InternalDelete();
    // By now applyNow has already taken the deletion back; Abort stops the rest of the delete.
    if (AutoApply && !applyNow())
        throw Abort();
}

// False means that the server refused the row. A failed call throws instead, with the data set's
// name in front of the message.
bool HxClientDataSet::applyNow() {
    const auto takeBackUnapplied = [this] {
        if (changeCount() > 0)
            takeBackLastChange();
    };
    try {
        const int refused = applyUpdates();
        takeBackUnapplied();
        return refused == 0;
    } catch (const std::exception& error) {
        if (changeCount() == 0)  // the row is saved; the error is an after-apply handler's
            throw;
        takeBackUnapplied();
        throw Error(objectName() + ": " + messageOf(error));
    }
}

ReconcileAction HxClientDataSet::TorvuReconcileError(const ReconcileError& error) const {
    return connection().prompts().reconcile(error);
}

ReconcileAction HxClientDataSet::PelvarReconcileError(const ReconcileError& error) {
    throw DatabaseError(error.message);
}

// Only the leading parameters are compared. With current values (5, 'A'), the list (5) counts as
// unchanged, but (5, null) and an empty list do not.
bool ParametrosSinCambio(const ClientDataSet& dataSet, const ValueList& values) {
    const ValueList current = dataSet.params().values();
    return !values.empty() && values.size() <= current.size() &&
           std::ranges::none_of(values, &Value::isNull) &&
           std::equal(values.begin(), values.end(), current.begin());
}

void AbrirQueryParametros(ClientDataSet& dataSet, const ValueList& values) {
    if (dataSet.isOpen() && ParametrosSinCambio(dataSet, values)) {
        if (!dataSet.isEmpty())
            dataSet.first();
        return;
    }
    dataSet.close();
    Parameters& parameters = dataSet.params();
    for (int i = 0; i < std::ssize(values); ++i)
        if (!values[i].isNull())
            parameters.at(i).set(values[i]);
    // This covers parameters beyond the given values too, since a null or absent value relies on
    // what the parameter held before. The data set is already closed when this throws.
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters.at(i).value.isNull())
            throw Error(QString("No se ha asignado el parámetro %1 de la consulta %2")
                            .arg(i + 1)
                            .arg(dataSet.objectName()));
    dataSet.open();
}

}  // namespace pelvar
