#include "framework/record_clipboard.h"

#include "platform/core/error.h"

namespace pelvar {
namespace {

void setIfAccepted(Field& field, const Value& value) {
    try {
        if (field.canModify())
            field.set(value);
    } catch (const Error&) {
    } catch (const Abort&) {
    }
}

}  // namespace

void RecordClipboard::copy(const DataSet& rows) {
    if (rows.isEmpty())
        return;
    values_.clear();
    for (const auto& field : rows.fields())
        values_.push_back(field->isData() ? field->value() : Value());
}

void RecordClipboard::cut(DataSet& rows) {
    rows.edit();
    copy(rows);
    for (const auto& field : rows.fields())
        setIfAccepted(*field, {});
}

void RecordClipboard::paste(DataSet& rows, Session& session) const {
    rows.cancel();
    rows.insert();
    for (size_t position = 0; position < std::min(values_.size(), rows.fields().size());
         ++position) {
        Field& field = *rows.fields()[position];
        if (!notPasted.contains(field.name(), Qt::CaseInsensitive))
            setIfAccepted(field, valueFor(field, position, session));
    }
    afterPaste();
}

Value RecordClipboard::valueFor(const Field& field, size_t position, Session& session) const {
    if (field.isNamed("ACT_USUA"))
        return session.gStUsuario;
    if (field.isNamed("ACT_HORA"))
        return session.DCOMCnction.BuscarFechaServidor();
    if (field.isNamed("ACT_ESTA"))
        return "A";
    return values_[position];
}

}  // namespace pelvar
