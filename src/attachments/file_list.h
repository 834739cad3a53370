// The attachments of one record, wherever they are kept. The form works on this alone.
#pragma once

#include "platform/dataset/data_set.h"

namespace pelvar {

// The record that files are attached to, and who attaches them.
struct AttachedRecord {
    int emp_codi = 0;
    QString pro_codi;
    QString rad_tabl;
    QString rad_llav;
    QString GUID;  // its id in the document service; empty before its first file there
    QString aud_usua;
};

class FileList {
public:
    virtual ~FileList() = default;

    // A row per file, with at least kFileColumns. What follows is about its current row.
    virtual DataSet& files() = 0;

    virtual void load() = 0;
    // The file is either stored whole and listed, or not listed.
    virtual void add(const QString& name, const QByteArray& contents) = 0;
    virtual QByteArray fetch() = 0;
    virtual void remove() = 0;

    QString name();
    // The last component of the name, so that it cannot lead out of a folder.
    QString localName();
    // An address in place of a file.
    bool isUrl();
    // Only an outside document manager may fetch or delete it.
    bool isExternal();
};

// clang-format off
inline constexpr Column kFileColumns[] = {
    {"COD_EMPR", Type::Int16,    "Empresa",    Key},
    {"RAD_CONT", Type::Int32,    "Secuencial", Key},
    {"ADJ_CONT", Type::Int32,    "Adjunto",    Key},
    {"ADJ_NOMB", Type::Text,     "Nombre Adjunto"},
    {"ACT_ESTA", Type::Text,     "Estado"},
    {"ACT_HORA", Type::DateTime, "Fecha"},
    {"ADJ_TIPO", Type::Text,     "Tipo Adjunto"},
    {"ACT_USUA", Type::Text,     "Usuario"},
};
// clang-format on

}  // namespace pelvar
