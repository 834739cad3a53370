/*
 * Writes each row as one line ended by CR LF. exportText() picks the fields once, and
 * tabSeparated() then reads their values afresh for each row. The file is committed only after the
 * last row.
 */
#include "export/text_export.h"

#include "controls/field_picker.h"
#include "platform/core/text.h"
#include "platform/system/files.h"

namespace pelvar {

QByteArray tabSeparated(const QStringList& texts) {
    QString line;
    for (QString text : texts) {
        line += text.replace(u'\t', u' ');
        line += u'\t';
    }
    line.chop(1);
    // The pair is replaced first, so that a CR LF becomes one blank and not two.
    return toWindows1252(line).replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
}

QByteArray tabSeparated(const Fields& fields) {
    QStringList texts;
    texts.reserve(fields.size());
    for (const Field* field : fields)
        texts << (field->type() == Type::Blob ? QString() : field->asString());
    return tabSeparated(texts);
}

void exportText(const DataSet& rows, const QString& path, bool auditor, TFrmEspera& wait) {
    Fields fields;
    for (const auto& field : rows.fields())
        if (field->isData() && (auditor || !isAuditField(*field)))
            fields.push_back(field.get());
    FileWriter file(path);
    walkRows(rows, wait, [&] { file.write(tabSeparated(fields) + "\r\n"); });
    file.commit();
}

}  // namespace pelvar
