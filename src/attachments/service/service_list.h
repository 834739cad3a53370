// The attachments that the document-storage service keeps and lists. Each of its failures is
// thrown.
#pragma once

#include "attachments/file_list.h"
#include "attachments/service/client.h"
#include "platform/dataset/client_data_set.h"

namespace pelvar {

// The address of the company's service; nothing when it has none.
std::optional<QString> LeerParametrosServicio(RemoteServer& server, int company);

// The types linked to the record's program, or all the company's when none is.
void openDocumentTypes(ClientDataSet& types, const AttachedRecord& record);

class ServiceList : public FileList {
public:
    // The record gets its GUID with its first file.
    ServiceList(const QString& URLService, AttachedRecord& record);

    // Whether the record has files. It waits only a moment for the answer.
    static bool ConsultarAdjuntosServicio(const QString& URLService, const AttachedRecord& record);

    T_SALIDA VerificarServicio() const { return client_.IsServiceOnline(); }

    DataSet& files() override { return files_; }
    void load() override;
    void add(const QString& name, const QByteArray& contents) override;
    QByteArray fetch() override;
    void remove() override;
    void removeAll();
    // Files all the record's files under that id, which the record holds now.
    void moveTo(const QString& guid);

    int tip_docu = 0;          // of the next file
    bool gBoAdjuntos = false;  // as the last list or upload left it

private:
    TMTOMDBStoreNativeObject& aboutCurrentFile();
    // Returns the id under which the service filed it.
    QString upload(const QString& name, int type, const QString& guid, const QByteArray& contents);

    AttachedRecord& record_;
    TMTOMDBStoreNativeObject client_;
    DataSet files_{"ListaServicio"};
};

}  // namespace pelvar
