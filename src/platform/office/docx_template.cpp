/*
 * Writes a minimal Word document as a zip archive of three constant XML parts. The archive is made
 * at the path that a FileReplacement gives, and the replacement is committed only after libzip has
 * closed the archive without error, since the closing is what writes the entries.
 */
#include "platform/office/docx_template.h"

#include <zip.h>

#include <string_view>

#include "platform/core/error.h"
#include "platform/system/files.h"

namespace pelvar {
namespace {

struct Part {
    const char* name;
    // libzip is given this memory without copying it and reads it at the close, so it must still
    // exist then.
    std::string_view xml;
};

// Lengths are twentieths of a point.
constexpr Part kParts[] = {
    {"[Content_Types].xml", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml"
 ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
</Types>)"},
    {"_rels/.rels", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Target="word/document.xml"
 Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"/>
</Relationships>)"},
    {"word/document.xml", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:body><w:p/><w:sectPr>
<w:pgSz w:w="12240" w:h="15840"/>
<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440"
 w:header="720" w:footer="720" w:gutter="0"/>
</w:sectPr></w:body>
</w:document>)"},
};

bool addPart(zip_t* archive, const Part& part) {
    zip_source_t* source = zip_source_buffer(archive, part.xml.data(), part.xml.size(), 0);
    if (source && zip_file_add(archive, part.name, source, 0) >= 0)
        return true;
    // A successful add hands the source to the archive; after a failed one it is still ours to
    // free. Null is accepted here.
    zip_source_free(source);
    return false;
}

}  // namespace

void writeEmptyDocx(const QString& path) {
    FileReplacement file(path);
    zip_t* archive = zip_open(QFile::encodeName(file.path()), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    // The order matters: parts are added only to an open archive, the first failure stops the
    // rest, and the close is tried only when all are in.
    if (!archive || !std::ranges::all_of(kParts, std::bind_front(addPart, archive)) ||
        zip_close(archive) != 0) {
        // zip_close frees the archive only when it succeeds, so after a failure it must be
        // discarded, without writing anything.
        zip_discard(archive);
        throw Error("No fue posible escribir el archivo " + path + '.');
    }
    file.commit();
}

}  // namespace pelvar
