/*
 * Asks for query criteria and reopens the data set with them. A click rebuilds the list of fields,
 * runs the dialog and then combines the accepted criteria with a base statement, either directly
 * or joined with the contract and employee filters. The base statement is kept apart from the data
 * set's command text, which each query overwrites, so criteria never pile up from one query to the
 * next.
 */
#include "controls/query/query_button.h"

#include "controls/query/criteria.h"
#include "controls/query/query_dialog.h"
#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/core/text.h"
#include "platform/widgets/cursor.h"

namespace pelvar {

TQvDBQbe::TQvDBQbe(const QString& name, QWidget* form)
    : SpeedButton(name, "QBE", "Query By Example", [this] { Click(); }), form_(form) {
    setParent(form);
}

void TQvDBQbe::Inicializar(bool Auditor) {
    gArCampos.clear();
    FAuditor = Auditor;
    FSQLOrig.emplace(Dataset->commandText());
}

// Reads the command text on first use if Inicializar was not called. This has to happen before
// openWith replaces that text. Later changes to the command text are ignored until Inicializar
// runs again.
const BaseStatement& TQvDBQbe::base() {
    if (!FSQLOrig)
        FSQLOrig.emplace(Dataset->commandText());
    return *FSQLOrig;
}

int TQvDBQbe::company() const {
    return FCodEmpr.trimmed().isEmpty() ? 0 : Value(FCodEmpr).toInt();
}

bool TQvDBQbe::isListed(const Field& field) const {
    QStringList excluded = ExcluirCampos + QStringList{"ADJ_GUID"};
    if (!Refrescar)
        excluded << "COD_EMPR";
    if (!FAuditor)
        excluded << "ACT_USUA"
                 << "ACT_HORA"
                 << "ACT_ESTA";
    return field.isData() && field.isVisible() && field.type() != Type::Blob &&
           !excluded.contains(field.name(), Qt::CaseInsensitive);
}

bool TQvDBQbe::listsField(const QString& name) const {
    const Field* field = Dataset->findField(name);
    return field && isListed(*field);
}

void TQvDBQbe::ArmarCampos() {
    // The list is rebuilt from the data set's present fields, and only the typed expressions are
    // carried over. They are matched by unqualified name, so an expression survives a change of
    // qualifier; that of a field no longer listed is lost.
    const std::vector<TArCampos> remembered = std::exchange(gArCampos, {});
    for (const auto& field : Dataset->fields()) {
        if (!isListed(*field))
            continue;
        TArCampos entry{base().columnOf(field->name()), field->label(), kindOf(field->type())};
        for (const TArCampos& earlier : remembered)
            if (field->isNamed(unqualified(earlier.lStNombCampo)))
                entry.lStValoCampo = earlier.lStValoCampo.trimmed();
        gArCampos.push_back(entry);
    }
}

bool TQvDBQbe::Click() {
    OnClick();
    if (!Dataset)
        return false;
    if (!FormatoFecha.trimmed().isEmpty())
        formats::setShortDate(FormatoFecha);
    ArmarCampos();

    const bool hasEmployee = listsField("COD_EMPL");
    const bool readsContracts = base().reads(filters_.contract.table);
    const bool readsEmployees = base().reads(filters_.employee.table);
    // An accepted dialog writes the new expressions and filters back through this request, which
    // is why filters_ is tested only after the call. The clauswhere flag is true when neither a
    // company nor the base statement brings a WHERE of its own. The contract filter is not offered
    // when the statement already reads that table.
    const QueryRequest request{
        .fields = gArCampos,
        .filters = filters_,
        .qualifier = hasEmployee ? base().GStTabEmpr() : QString(),
        .clauswhere = company() == 0 && !base().hasWhere(),
        .restricted = Restingir,
        .offersContractFilter = PermiteFiltro && hasEmployee && !readsContracts,
        .offersEmployeeFilter =
            PermiteFiltro && (readsContracts || (hasEmployee && !readsEmployees)),
    };
    const auto criteria = FboGn_LlamarQBE(form_, request);
    if (!criteria)
        return false;
    filters_.inUse() ? VxqueryJoin(*criteria) : Vxquery(*criteria);
    OnQueried();
    return true;
}

void TQvDBQbe::Vxquery(const QString& pStConsulta) {
    openWith(base().restricted(company(), pStConsulta));
}

void TQvDBQbe::VxqueryJoin(const QString& pStConsulta) {
    openWith(base().joined(company(), filters_, listsField("NRO_CONT"), pStConsulta));
}

void TQvDBQbe::openWith(const QString& statement) {
    const ScopedCursor waiting;
    Dataset->close();
    Dataset->SetCommandText(statement);
    OnSetupParametros();
    try {
        Dataset->open();
    } catch (const DatabaseError& error) {
        // Only a database error is wrapped, with the whole statement added to its message. The
        // data set keeps the new command text after a failure.
        throw Error(error.message() + "\rCriterio de Busqueda :\r" + statement);
    }
}

}  // namespace pelvar
