#include "platform/office/jet_writer.h"

#include <QRegularExpression>
#include <numeric>

#include "platform/core/error.h"

namespace pelvar {
namespace {

using jet::Bytes;
using jet::PageFile;

constexpr size_t kMostColumns = 255;

// Every Jet 4 file has this part of its header under the same mask.
constexpr int kMaskedFrom = 0x18;
constexpr char kHeaderMask[] =
    "B56F03626108C255EBA96772433F009C 7A9F90FF809A31C579BAED30BCDFCC9D"
    "63D9E4C37B42FB8ABC4E86FBEC375D44 9CFAC65E28E613B68A6054947B36F572"
    "DFB177F41343CFAFB1333461795B92B5 7C2A05F17C99011B98FD124F4A946C3E"
    "60265F95F8D089248567C61F2744D2EE CF65EDFF07C746A178160CEDE92D62D4";

QString checkedName(QString name) {
    static const QRegularExpression valid(R"(\A(?! )[^\x00-\x1f.!`\[\]]{1,64}\z)");
    if (!valid.match(name).hasMatch())
        throw Error('"' + name + "\" no es un nombre válido en MS Access.");
    return name;
}

std::vector<jet::TableColumn> checkedColumns(std::vector<jet::TableColumn> columns) {
    if (columns.empty() || columns.size() > kMostColumns)
        throw Error(
            QString("Una tabla de MS Access debe tener entre 1 y %1 campos.").arg(kMostColumns));
    QStringList names;
    for (jet::TableColumn& column : columns) {
        if (names.contains(column.name, Qt::CaseInsensitive))
            throw Error("El campo " + column.name + " está repetido.");
        names << checkedName(column.name);
        if (column.type == Type::Text && (column.size < 1 || column.size > column.kLongestText))
            column.type = Type::Memo;
    }
    return columns;
}

Bytes headerPage(DateTime created) {
    Bytes page(jet::kPageSize);
    page[1] = 1;
    page.putBytes(0x04, "Standard Jet DB");
    int offset = 0x14;
    for (const quint32 word : {1, 0x100, 0x101, 2, 3, 4, 5})  // the first is the version, Jet 4
        page.put<quint32>(std::exchange(offset, offset + 4), word);
    page.put<quint16>(0x3C, 1252);
    for (int i = 0; i < 10; ++i)  // an empty password, which is stored mixed with the date
        page.put<qint32>(0x42 + 4 * i, qint32(created.dayNumber()));
    page.put<quint32>(0x6A, 0x11A6);
    page.put<quint32>(0x6E, jet::kCollation);
    page.put<double>(0x72, created.dayNumber());
    page.put<quint32>(0x98, 0x654);
    page.putBytes(0x9C, "4.0");
    for (int at = 0xE01; at < jet::kPageSize; at += 2)
        page[at] = 1;

    offset = kMaskedFrom;
    for (const char mask : QByteArray::fromHex(kHeaderMask))
        page[offset++] ^= mask;
    return page;
}

void writeCatalog(PageFile& file, jet::RecordPages& maps, const QString& tableName, DateTime now) {
    constexpr int kTablesContainer = 0x0F000001, kTableObject = 1, kSystemObject = INT32_MIN;
    jet::Table catalog(file, PageFile::Catalog,
                       {{"Id", Type::Int32},
                        {"ParentId", Type::Int32},
                        {"Name", Type::Text, jet::TableColumn::kLongestText},
                        {"Type", Type::Int16},
                        {"DateCreate", Type::DateTime},
                        {"DateUpdate", Type::DateTime},
                        {"Flags", Type::Int32},
                        {"LvProp", Type::Blob}});
    const auto list = [&](int page, const QString& name, int flags) {
        catalog.addRow({page, kTablesContainer, name, kTableObject, now, now, flags, {}});
    };
    list(PageFile::Catalog, "MSysObjects", kSystemObject);
    list(PageFile::Table, tableName, 0);
    catalog.finish(maps);
}

// It lists the free pages: those past the end of the file.
void writeGlobalMap(PageFile& file) {
    std::vector<int> freePages(jet::kPagesOfInlineMap - file.pageCount() % 8);
    std::iota(freePages.begin(), freePages.end(), file.pageCount());
    jet::RecordPages maps(file, PageFile::GlobalMap);
    maps.startPage(PageFile::GlobalMap);
    maps.add(file.usageMap(freePages));
    maps.add(Bytes(jet::kMapSize));
    maps.flush();
}

}  // namespace

JetWriter::JetWriter(const QString& path, QString tableName, std::vector<jet::TableColumn> columns)
    : tableName_(checkedName(std::move(tableName))),
      file_(path),
      table_(file_, PageFile::Table, checkedColumns(std::move(columns))) {}

void JetWriter::commit() {
    const DateTime now = DateTime::now();
    jet::RecordPages maps(file_, 0);
    table_.finish(maps);
    writeCatalog(file_, maps, tableName_, now);
    maps.flush();
    writeGlobalMap(file_);
    file_.write(PageFile::Header, headerPage(now));
    file_.commit();
}

}  // namespace pelvar
