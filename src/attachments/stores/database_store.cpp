// The bytes are a row of their own, written and deleted in one transaction with the file's row.
#include "attachments/stores/byte_store.h"
#include "platform/core/error.h"

namespace pelvar {
namespace {

// Both add and fetch open their own short-lived data set on this provider, over the connection of
// the file rows.
constexpr char kProvider[] = "DtsPGnAdjFile";

// RowList::add sets ADJ_CONT to 0 before it calls the store, so for a new row this key ends in 0.
NamedValues keyOf(const DataSet& files) {
    NamedValues key;
    for (const char* name : {"COD_EMPR", "RAD_CONT", "ADJ_CONT"})
        key.push_back({name, files[name].value()});
    return key;
}

class DatabaseStore : public ByteStore {
public:
    bool check() override { return true; }

    void add(HxClientDataSet& files, const QByteArray& contents) override {
        ClientDataSet QryAdjFile("QryAdjFile", files.remoteServer(), kProvider);
        QryAdjFile.reopenWith(keyOf(files));
        QryAdjFile.append();
        // ADJ_CONT is still 0; the server gives both rows the same number.
        for (const char* name :
             {"COD_EMPR", "RAD_CONT", "ADJ_CONT", "ACT_ESTA", "ACT_HORA", "ACT_USUA"})
            QryAdjFile[name].set(files[name].value());
        QryAdjFile["ADJ_FILE"].set(Value::fromBytes(contents));
        QryAdjFile.post();

        // The byte row's changes are handed over just before the file's row is posted, so both
        // travel in that one post. The handler refers to locals, which live only until this method
        // returns.
        files.beforePost.add(&QryAdjFile, [&] { files.carry(QryAdjFile.takeChanges()); });
        files.post();
    }

    QByteArray fetch(HxClientDataSet& files) override {
        ClientDataSet QryAdjFile("QryAdjFile", files.remoteServer(), kProvider);
        QryAdjFile.reopenWith(keyOf(files));
        if (QryAdjFile.isEmpty())
            throw Error("No Existe el Archivo Solicitado en la Base de Datos.");
        return QryAdjFile["ADJ_FILE"].asBytes();
    }

    void remove(HxClientDataSet& files) override {
        Command bytes{
            "DELETE FROM GN_AFILE"
            " WHERE COD_EMPR = :COD_EMPR AND RAD_CONT = :RAD_CONT AND ADJ_CONT = :ADJ_CONT"};
        // The values go in without their names, in the order of keyOf, which is also the order of
        // the parameters in the statement. Change one and the other must follow.
        for (const NamedValue& column : keyOf(files))
            bytes.values.push_back(column.value);

        // The handler below uses the local command by reference. This object is passed along with
        // it and, declared later, is destroyed before the command.
        const QObject thisDelete;
        files.beforeDelete.add(&thisDelete, [&] { files.carry({bytes}); });
        files.remove();
    }
};

}  // namespace

std::unique_ptr<ByteStore> databaseStore() {
    return std::make_unique<DatabaseStore>();
}

}  // namespace pelvar
