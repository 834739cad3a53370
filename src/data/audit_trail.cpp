/*
 * Records edits and deletions of a watched data set as rows of GN_LOGBO. A trail hooks the data
 * set's events: it copies the field values before an edit, compares them when the edit is posted,
 * and lists the whole record before a deletion. The new row is built in a separate data set, whose
 * changes are then handed to the watched one. The list keeps one trail per data set and gives each
 * its user, without which no row can be written.
 */
#include "data/audit_trail.h"

#include <QCoreApplication>

#include "data/hx_query.h"
#include "platform/core/error.h"
#include "platform/sql/clauses.h"
#include "platform/system/machine.h"

namespace pelvar {
namespace {

constexpr char kLineEnd[] = "\r\n";

bool isQuery(const DataSet& dataSet) {
    return dynamic_cast<const HxQuery*>(&dataSet) != nullptr;
}

// An HxClientDataSet must name its table in HxMainTable, and its SQL is not consulted even when
// that is blank. For other data sets the first table of the FROM clause is taken, in upper case.
QString mainTableOf(const ClientDataSet& dataSet) {
    if (dataSet.isReadOnly())
        throw Error(
            "La consulta para las pistas de Auditoría debe ser modificable y de una sola tabla");
    QString table;
    if (const auto* named = dynamic_cast<const HxClientDataSet*>(&dataSet))
        table = named->HxMainTable.trimmed();
    else if (const auto tables = sql::tablesOf(sql::Select::parse(dataSet.commandText()).from);
             !tables.empty())
        table = tables.front().name.toUpper();
    if (table.isEmpty())
        throw Error(QString(isQuery(dataSet) ? "VxDataSetLog: " : "") +
                    "La consulta no tiene asignada la tabla principal");
    return table;
}

// An HxQuery is stamped with the local clock; for the rest the application server is asked for its
// time.
DateTime timeFor(const ClientDataSet& dataSet) {
    if (isQuery(dataSet))
        return DateTime::now();
    return dataSet.remoteServer()
        ->appServer()
        .call("BuscarFechaServidor", {})
        .out.at(0)
        .toDateTime();
}

}  // namespace

TVxDatasetLog::TVxDatasetLog(QObject* owner) : QObject(owner) {
    timer_.setInterval(CloseTime);
    timer_.callOnTimeout(this, [this] {
        if (sinceLastRow_.hasExpired(CloseTime))
            timer_.stop();
    });
}

void TVxDatasetLog::SetDataSet(DataSet* dataSet) {
    // The handlers must come off the old data set before the pointer changes, or it would go on
    // reporting to this trail.
    if (dataSet_)
        for (Event<>* event :
             {&dataSet_->beforeEdit, &dataSet_->beforePost, &dataSet_->beforeDelete})
            event->remove(this);
    dataSet_ = dataSet;
    table_.clear();
    if (!dataSet)
        return;
    // Values are remembered even while the trail is disabled, so one enabled in the middle of an
    // edit still compares with the right ones.
    dataSet->beforeEdit.add(this, [this] { rememberValues(); });
    dataSet->beforePost.add(this, [this] {
        // Only a post that ends an edit is logged; an insert leaves no row.
        if (Enabled && dataSet_->state() == DataState::Edit)
            logEdit();
    });
    dataSet->beforeDelete.add(this, [this] {
        if (Enabled)
            logDelete();
    });
}

void TVxDatasetLog::rememberValues() {
    valuesBeforeEdit_.clear();
    // Fields without data get an empty entry, so that positions match those logEdit counts.
    for (const auto& field : dataSet_->fields())
        valuesBeforeEdit_ << (field->isData() ? field->asString() : QString());
}

void TVxDatasetLog::logDelete() {
    QString text;
    for (const auto& field : dataSet_->fields())
        if (field->isData())
            text += field->label() + " = " + field->asString() + kLineEnd;
    writeRow("D", text);
}

// Changed fields are listed with both values, such as "Nombre: Anterior = A, Actual = B". Keys and
// the fields in FieldsToReportOnEdit appear even when unchanged, so the record can be identified.
void TVxDatasetLog::logEdit() {
    QString text;
    for (int i = 0; const auto& field : dataSet_->fields()) {
        // The index has to advance for every field, including those that are not reported.
        const QString before = valuesBeforeEdit_.value(i++);
        if (field->isData() && (before != field->asString() || isAlwaysReported(*field)))
            text += field->label() + ": Anterior = " + before + ", Actual = " + field->asString() +
                    kLineEnd;
    }
    writeRow("E", text);
}

bool TVxDatasetLog::isAlwaysReported(const Field& field) const {
    return field.isKey() || FieldsToReportOnEdit.contains(field.name(), Qt::CaseInsensitive);
}

ClientDataSet& TVxDatasetLog::watched() const {
    auto* client = dynamic_cast<ClientDataSet*>(dataSet_.data());
    if (!client)
        throw Error("El componente DataSet no tiene programación");
    return *client;
}

const QString& TVxDatasetLog::tableName() {
    // Worked out once and kept until SetDataSet clears it.
    if (table_.isEmpty())
        table_ = mainTableOf(watched());
    return table_;
}

void TVxDatasetLog::writeRow(const char* operation, const QString& changeText) {
    const QString table = tableName();
    if (user.isEmpty())
        throw Error("No se ha asignado el campo usuario para las pistas de Auditoria");

    const Field* employee = dataSet_->findField("COD_EMPL");
    // The values are set by position, so their order must match the columns of GN_LOGBO. A data
    // set without COD_EMPL gives 0 as the employee.
    const ValueList row{operation,          user,
                        timeFor(watched()), table,
                        changeText,         machine::addresses().join(kLineEnd),
                        machine::name(),    employee ? employee->asFloat() : 0.0};

    ClientDataSet log("GN_LOGBO", watched().remoteServer());
    // The condition is never true: the query brings the columns without any rows.
    log.openStatement("SELECT * FROM GN_LOGBO WHERE 1 = 0");
    log.append();
    for (size_t i = 0; i < row.size(); ++i)
        log.fields().at(i)->set(row[i]);
    log.post();
    // The row is not applied here; its pending changes pass to the watched data set.
    watched().carry(log.takeChanges());

    sinceLastRow_.start();
    timer_.start();
}

TVxDatasetLogList::TVxDatasetLogList(QObject* owner, QString user)
    : owner_(owner ? owner : QCoreApplication::instance()), user_(std::move(user)) {}

// Adding a data set again creates no second trail, which would log every change twice, but does
// enable the existing one and set its user again.
int TVxDatasetLogList::Add(DataSet* dataSet) {
    if (!Contains(dataSet))
        trails_.emplace_back(new TVxDatasetLog(owner_))->SetDataSet(dataSet);
    const int index = IndexOf(dataSet);
    trails_[index]->user = user_;
    trails_[index]->Enabled = true;
    return index;
}

int TVxDatasetLogList::IndexOf(const DataSet* dataSet) const {
    const auto found = std::ranges::find(trails_, dataSet, &TVxDatasetLog::dataSet);
    return found == trails_.end() ? -1 : int(found - trails_.begin());
}

// Returns the position the trail had, or -1 if there was none. Later trails move down by one, so
// indices obtained earlier no longer hold.
int TVxDatasetLogList::Remove(const DataSet* dataSet) {
    const int index = IndexOf(dataSet);
    if (index >= 0)
        trails_.erase(trails_.begin() + index);
    return index;
}

void TVxDatasetLogList::SetUsua(const QString& user) {
    for (TVxDatasetLog* trail : trails_)
        trail->user = user;
}

}  // namespace pelvar
