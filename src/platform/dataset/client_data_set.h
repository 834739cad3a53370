// A data set that fetches its rows from a provider of the application server, logs what is posted
// and deleted, and applies that log.
#pragma once

#include <deque>

#include "platform/dataset/data_set.h"
#include "platform/dataset/parameters.h"
#include "platform/dataset/reconcile.h"

namespace pelvar {

// The way to the application server; it connects when first asked.
class RemoteServer {
public:
    virtual ~RemoteServer() = default;
    virtual AppServer& appServer() = 0;
};

class ClientDataSet : public DataSet {
public:
    explicit ClientDataSet(const QString& name, RemoteServer* server = nullptr,
                           QString provider = kGenericProvider, QObject* parent = nullptr);

    RemoteServer* remoteServer() const { return server_; }
    const QString& providerName() const { return provider_; }

    const QString& commandText() const { return commandText_; }
    // The parameters become those of the statement.
    virtual void SetCommandText(const QString& statement);
    Parameters& params() { return params_; }
    const Parameters& params() const { return params_; }

    // Closes, sets the statement and the given parameters, and opens.
    void openStatement(const QString& statement, const NamedValues& parameters = {});
    // Closes, sets the given parameters, and opens.
    void reopenWith(const NamedValues& parameters);

    bool post() override;
    void remove() override;

    int changeCount() const { return int(log_.size()); }
    // Offers every refused change to onReconcileError, and returns how many there were.
    int applyUpdates();
    void cancelUpdates();

    // Empties the change log into the result, for another data set to carry.
    std::vector<Change> takeChanges();
    // From a handler of a post or delete under way: these changes are applied in one transaction
    // with that row, and dropped when it is not saved.
    void carry(std::vector<Change> changes);

    // Overwrites the rows that have the key of a row of the other data set with its values, as
    // already stored on the server.
    void refreshRowsFrom(const DataSet& other);

    // Without a handler a refused change stays in the log.
    std::function<ReconcileAction(const ReconcileError&)> onReconcileError;
    // The server has accepted a change, with everything that it carried.
    Event<UpdateKind> afterApply;

protected:
    RowSet fetchRows() override;
    void closed() override;
    void rowChanged(UpdateKind kind, int row, ValueList before) override;

    // The table that updates write; empty leaves it to the provider.
    virtual QString updateTable() const { return {}; }
    // Undoes the newest change, leaving its row in the edit buffer as the user had it.
    void takeBackLastChange();

private:
    struct Pending {
        UpdateKind kind;
        int row;
        int place;
        ValueList before;
        ValueList after;
        std::vector<Change> carried;
    };

    AppServer& appServer() const;
    std::vector<Change> changesOf(const Pending& pending) const;
    void accept(const Pending& pending, const NamedValues& assigned);
    ReconcileError describe(const Pending& pending, const Refusal& refusal) const;
    // Whether the change stays in the log.
    bool reconcile(Pending& pending, const Refusal& refusal, ReconcileAction action);
    ValueList overlaid(ValueList row, const NamedValues& values) const;
    void undo(const Pending& pending);

    RemoteServer* server_;
    QString provider_;
    QString commandText_;
    Parameters params_;
    std::deque<Pending> log_;
    std::vector<Change> carried_;  // until the row that carries them is logged
    bool rowLogged_ = false;
};

}  // namespace pelvar
