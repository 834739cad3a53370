#include "platform/dataset/client_data_set.h"

#include "platform/core/error.h"

namespace pelvar {

ClientDataSet::ClientDataSet(const QString& name, RemoteServer* server, QString provider,
                             QObject* parent)
    : DataSet(name, parent), server_(server), provider_(std::move(provider)) {}

AppServer& ClientDataSet::appServer() const {
    if (!server_)
        fail("No se ha asignado el servidor de aplicaciones");
    return server_->appServer();
}

void ClientDataSet::SetCommandText(const QString& statement) {
    commandText_ = statement;
    params_.parse(statement);
}

void ClientDataSet::openStatement(const QString& statement, const NamedValues& parameters) {
    close();
    params_ = {};
    SetCommandText(statement);
    reopenWith(parameters);
}

void ClientDataSet::reopenWith(const NamedValues& parameters) {
    close();
    for (const auto& [name, value] : parameters)
        params_.declare(name).set(value);
    open();
}

RowSet ClientDataSet::fetchRows() {
    return appServer().fetch({provider_, commandText_, params_.namedValues()});
}

void ClientDataSet::closed() {
    log_.clear();
}

bool ClientDataSet::post() {
    carried_.clear();
    rowLogged_ = false;
    const bool posted = DataSet::post();
    if (rowLogged_ && !log_.empty() && changesOf(log_.back()).empty())
        log_.pop_back();
    return posted;
}

void ClientDataSet::remove() {
    carried_.clear();
    rowLogged_ = false;
    DataSet::remove();
}

void ClientDataSet::rowChanged(UpdateKind kind, int row, ValueList before) {
    log_.push_back({kind, row, placeOf(row), std::move(before),
                    kind == UpdateKind::Delete ? ValueList() : store().row(row),
                    std::exchange(carried_, {})});
    rowLogged_ = true;
}

void ClientDataSet::carry(std::vector<Change> changes) {
    if (rowLogged_ && log_.empty())
        fail("No hay un cambio pendiente al cual agregar otros");
    std::ranges::move(changes, std::back_inserter(rowLogged_ ? log_.back().carried : carried_));
}

std::vector<Change> ClientDataSet::changesOf(const Pending& pending) const {
    std::vector<Change> changes;
    if (pending.before != pending.after) {
        RowChange change{pending.kind, provider_, commandText_, updateTable()};
        const auto cell = [](const ValueList& row, size_t i) {
            return row.empty() ? Value() : row[i];
        };
        for (size_t i = 0; const ColumnData& column : store().columns) {
            change.columns.push_back(
                {column.info().name, cell(pending.before, i), cell(pending.after, i)});
            ++i;
        }
        changes.push_back(std::move(change));
    }
    changes.insert(changes.end(), pending.carried.begin(), pending.carried.end());
    return changes;
}

std::vector<Change> ClientDataSet::takeChanges() {
    std::vector<Change> changes;
    for (const Pending& pending : std::exchange(log_, {}))
        std::ranges::move(changesOf(pending), std::back_inserter(changes));
    return changes;
}

int ClientDataSet::applyUpdates() {
    if (isEditing())
        checkBrowseMode();
    int refused = 0;
    for (size_t next = 0; next < log_.size();) {
        const std::vector<Change> changes = changesOf(log_[next]);
        ApplyResult result = changes.empty() ? ApplyResult() : appServer().apply(changes);
        if (!result.refusal) {
            const Pending applied = std::move(log_[next]);
            log_.erase(log_.begin() + next);
            accept(applied, result.assigned.empty() ? NamedValues() : result.assigned.front());
            continue;
        }

        ++refused;
        Refusal& refusal = *result.refusal;
        if (const auto* command = std::get_if<Command>(&changes.at(refusal.index)))
            refusal.message.prepend(command->failurePrefix);
        if (refusal.index > 0 || log_[next].before == log_[next].after)
            refusal.reason = Refusal::Reason::Rejected;  // it is about a carried change
        const ReconcileAction action = onReconcileError
                                           ? onReconcileError(describe(log_[next], refusal))
                                           : ReconcileAction::Correct;
        if (action == ReconcileAction::Abort || next >= log_.size())
            break;
        if (reconcile(log_[next], refusal, action))
            ++next;
        else
            log_.erase(log_.begin() + next);
    }
    return refused;
}

void ClientDataSet::accept(const Pending& pending, const NamedValues& assigned) {
    if (!assigned.empty() && pending.kind == UpdateKind::Insert) {
        rewriteRow(pending.row, overlaid(store().row(pending.row), assigned));
        for (Pending& later : log_) {
            if (later.row == pending.row) {
                later.before = overlaid(later.before, assigned);
                later.after = overlaid(later.after, assigned);
            }
        }
    }
    afterApply(pending.kind);
}

ValueList ClientDataSet::overlaid(ValueList row, const NamedValues& values) const {
    for (const auto& [name, value] : values)
        if (const int column = store().indexOf(name); column >= 0 && !row.empty())
            row[column] = value;
    return row;
}

ReconcileError ClientDataSet::describe(const Pending& pending, const Refusal& refusal) const {
    ReconcileError error{pending.kind, refusal.reason, refusal.message};
    const ValueList current = refusal.reason == Refusal::Reason::RowChanged
                                  ? overlaid(pending.before, refusal.currentRow)
                                  : ValueList();
    for (const auto& field : fields()) {
        if (!field->isData() || field->type() == Type::Blob)
            continue;
        const int column = store().indexOf(field->name());
        const auto cell = [&](const ValueList& row) { return row.empty() ? Value() : row[column]; };
        error.fields.push_back({field->label(), cell(pending.before), cell(pending.after),
                                cell(current), field->isMoney()});
    }
    return error;
}

bool ClientDataSet::reconcile(Pending& pending, const Refusal& refusal, ReconcileAction action) {
    if (action == ReconcileAction::Correct)
        return true;
    if (refusal.reason == Refusal::Reason::RowDeleted) {
        detachRow(pending.row);
        return false;
    }
    if (refusal.reason == Refusal::Reason::RowChanged) {
        const ValueList current = overlaid(pending.before, refusal.currentRow);
        for (size_t i = 0; i < pending.after.size(); ++i)
            if (action != ReconcileAction::Merge || pending.after[i] == pending.before[i])
                pending.after[i] = current[i];
        pending.before = current;
        rewriteRow(pending.row, pending.after.empty() ? current : pending.after);
    }
    const bool dropped = action == ReconcileAction::Cancel ||
                         (action == ReconcileAction::Refresh && pending.after.empty());
    if (dropped)
        undo(pending);
    else if (action == ReconcileAction::Refresh)
        pending.carried.clear();
    return !dropped;
}

void ClientDataSet::undo(const Pending& pending) {
    switch (pending.kind) {
    case UpdateKind::Insert: return detachRow(pending.row);
    case UpdateKind::Modify: return rewriteRow(pending.row, pending.before);
    case UpdateKind::Delete: return attachRow(pending.row, pending.place);
    }
}

void ClientDataSet::cancelUpdates() {
    cancel();
    for (; !log_.empty(); log_.pop_back())
        undo(log_.back());
}

void ClientDataSet::takeBackLastChange() {
    const Pending pending = std::move(log_.back());
    log_.pop_back();
    undo(pending);
    if (pending.kind == UpdateKind::Insert)
        resumeInsert(pending.place, pending.after);
    else if (pending.kind == UpdateKind::Modify &&
             (currentStoreRow() == pending.row || goTo(Bookmark(pending.row))))
        resumeEdit(pending.after);
}

void ClientDataSet::refreshRowsFrom(const DataSet& other) {
    other.forEachRow([&] {
        NamedValues values;
        for (const auto& field : other.fields())
            if (field->isData())
                values.push_back({field->name(), field->value()});
        std::vector<std::pair<const ColumnData*, Value>> key;
        for (const auto& field : fields())
            if (const int column = store().indexOf(field->name()); field->isKey() && column >= 0)
                key.emplace_back(&store().columns[column], other[field->name()].value());

        for (int row = 0; row < store().rowCount() && !key.empty(); ++row)
            if (std::ranges::all_of(key, [&](auto& k) { return k.first->value(row) == k.second; }))
                rewriteRow(row, overlaid(store().row(row), values));
    });
}

}  // namespace pelvar
