// The attachments that the database lists: a header per record in GN_RADJU, and a row per file in
// GN_ADJUN. New files go to the company's store; each older one stays where its row says.
#pragma once

#include "attachments/file_list.h"
#include "attachments/stores/byte_store.h"

namespace pelvar {

class RowList : public FileList {
public:
    // The settings are the company's row of GN_PAPLV.
    RowList(HxDCOMConnection& connection, const AttachedRecord& record, const DataSet& settings);

    // With one query.
    static bool hasFiles(HxDCOMConnection& connection, const AttachedRecord& record);

    // Whether the company's store takes files. Throws what is wrong with its set-up.
    bool checkStore() const { return storeOf(gStAdjTipo)->check(); }

    DataSet& files() override { return QryGnAdjun; }
    void load() override;
    void add(const QString& name, const QByteArray& contents) override;
    QByteArray fetch() override;
    void remove() override;

private:
    std::unique_ptr<ByteStore> storeOf(const QString& kind) const;
    std::unique_ptr<ByteStore> storeOfRow() const;
    void guardFileRows();
    void addHeader();
    void stamp(DataSet& row, const char* state) const;

    const AttachedRecord& record_;
    const DataSet& settings_;
    const QString gStAdjTipo;
    HxClientDataSet QryGnRadju;
    HxClientDataSet QryGnAdjun;
    bool InsertarDet = false;  // rows come and go only with their bytes, never from the grid
};

}  // namespace pelvar
