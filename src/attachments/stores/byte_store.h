// Where the bytes of a row of GN_ADJUN are: in the database, on an FTP server or in a folder.
#pragma once

#include <memory>

#include "data/hx_client_data_set.h"

namespace pelvar {

class ByteStore {
public:
    virtual ~ByteStore() = default;

    // Whether files can be written there. Throws what the user must know about its set-up.
    virtual bool check() = 0;

    // Posts the row being inserted and stores its bytes: both, or neither.
    virtual void add(HxClientDataSet& files, const QByteArray& contents) = 0;
    virtual QByteArray fetch(HxClientDataSet& files) = 0;
    // Deletes the current row and its bytes.
    virtual void remove(HxClientDataSet& files) = 0;
};

std::unique_ptr<ByteStore> databaseStore();
// The settings are the company's row of GN_PAPLV.
std::unique_ptr<ByteStore> ftpStore(const DataSet& settings, const QString& program);
std::unique_ptr<ByteStore> folderStore(const DataSet& settings, const QString& program);

}  // namespace pelvar
