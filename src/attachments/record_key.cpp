/*
 * Takes the key of a row and uses it to address the same row on the server, to read ADJ_GUID or to
 * fill it while it is empty. A GuidColumn copies the key values when it is constructed, so its
 * statements keep to that row. Between users who attach at the same time, the condition in the
 * UPDATE of claim() decides, and read() then tells whose id was stored.
 */
#include "attachments/record_key.h"

#include "platform/core/error.h"

namespace pelvar {

RecordKey RecordKey::ArmarLlave(const DataSet& rows) {
    RecordKey key;
    for (const auto& field : rows.fields()) {
        if (!field->isKey())
            continue;
        // Tests the text built so far, so blank leading keys add no separator: "", "7", "A" gives
        // "7_A", but "7", "", "A" gives "7__A".
        if (!key.gStLlave.trimmed().isEmpty())
            key.gStLlave += '_';
        key.gStLlave += field->asString();
        key.FKeys.push_back({field->name(), field->value()});
        key.gBoNullValKeys |= field->isNull();
    }
    return key;
}

GuidColumn::GuidColumn(HxClientDataSet& rows, QString table)
    : rows_(rows), table_(std::move(table)), keys_(RecordKey::ArmarLlave(rows).FKeys) {}

QString GuidColumn::read() {
    QString columns = "ADJ_GUID, ACT_USUA, ACT_HORA, ACT_ESTA";
    NamedValues parameters;
    for (const auto& [name, value] : keys_) {
        columns += ", " + name;
        parameters.push_back({"P_" + name, value});
    }
    ClientDataSet stored("QryAdjGuid", rows_.remoteServer());
    stored.openStatement(
        QString("SELECT %1 FROM %2 WHERE %3").arg(columns, table_, ArmarCondicionLlave()),
        parameters);

    const Value guid = stored["ADJ_GUID"].value();
    // The comparison is with the current row of rows_, so the cursor must still be on the row
    // whose key was taken.
    if (guid != rows_["ADJ_GUID"].value()) {
        rows_.refreshRowsFrom(stored);
        if (rows_.isEditing())
            rows_["ADJ_GUID"].set(guid);  // or saving the edit would erase it
    }
    return guid.toString().trimmed();
}

QString GuidColumn::claim(const QString& guid, const QString& user,
                          const std::function<void()>& undo) {
    const QString statement =
        QString(
            " UPDATE %1 SET ADJ_GUID = :P_ADJ_GUID    , ACT_USUA = :P_ACT_USUA    , ACT_HORA = "
            ":P_ACT_HORA    , ACT_ESTA = :P_ACT_ESTA  WHERE %2 "
            " AND (ADJ_GUID IS NULL OR TRIM(ADJ_GUID) = '') ")
            .arg(table_, ArmarCondicionLlave());
    // The order must follow the placeholders: the four of SET, then the keys as
    // ArmarCondicionLlave() lists them.
    ValueList values = {guid, user, DateTime::now(), "M"};
    for (const NamedValue& key : keys_)
        values.push_back(key.value);

    const MethodResult result = rows_.connection().EjecutarSQL(statement, values);
    // Status 0 says that the statement ran, not that it changed a row. Reading back settles it:
    // the id found is ours or that of a user who came first, and none means there is no such row.
    if (result.status == 0)
        if (const QString stored = read(); !stored.isEmpty())
            return stored;

    QString outcome = "Se eliminaron los Adjuntos Cargados.";
    try {
        undo();
    } catch (const Error& error) {
        // A failing undo() replaces only this sentence, so the error of the update is still
        // reported.
        outcome = error.message();
    }
    throw Error(QString("Error Actualizando %1 : %2 \r\r%3\rConsulta Ejecutada: <%4>\rADJ_GUID: %5"
                        "\rParámetros: %6")
                    .arg(table_, result.status == 0 ? "El registro ya no existe." : result.error,
                         outcome, statement, guid, parameterText()));
}

QString GuidColumn::ArmarCondicionLlave() const {
    QStringList terms;
    for (const NamedValue& key : keys_)
        terms << QString("%1 = :P_%1").arg(key.name);
    return terms.join(" AND ");
}

QString GuidColumn::parameterText() const {
    QStringList texts;
    for (const NamedValue& key : keys_)
        texts << (key.value.isNull() ? "NULL" : key.value.toString());
    return texts.join(" - ");
}

}  // namespace pelvar
