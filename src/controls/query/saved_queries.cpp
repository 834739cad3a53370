/*
 * Stores a query as an INI file whose base name is the query's name: one section maps fields to
 * expressions, the other holds the sort entries under running numbers. Nothing is cached, so each
 * call sees the folder as it is at that moment. Names are turned into paths by pathOf alone.
 */
#include "controls/query/saved_queries.h"

#include <QRegularExpression>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/system/settings.h"

namespace pelvar {
namespace {

constexpr QLatin1StringView kExtension(".wqb");
constexpr char kExpressions[] = "SQL";
constexpr char kOrder[] = "ORDER";

}  // namespace

QString ConsultaQBE::expressionOf(const QString& field) const {
    // The first match wins; an absent field gives the same empty text as a blank one, which is why
    // add need not store blanks.
    for (const IniFile::Entry& entry : expressions)
        if (sameName(entry.key, field))
            return entry.value;
    return {};
}

SavedQueries::SavedQueries(const QString& formName) : folder_(homePath("Consultas/T" + formName)) {}

QString SavedQueries::pathOf(const QString& name) const {
    return folder_.filePath(name + kExtension);
}

QStringList SavedQueries::names() const {
    // The extension is matched with its case, because pathOf will append exactly this spelling to
    // the shortened name.
    QStringList found =
        QDir(folder_.path())  // a QDir remembers its listing
            .entryList({QString('*') + kExtension}, QDir::Files | QDir::CaseSensitive,
                       QDir::Name | QDir::IgnoreCase);
    for (QString& name : found)
        name.chop(kExtension.size());
    return found;
}

ConsultaQBE SavedQueries::load(const QString& name) const {
    // Read as empty, it would select every row.
    if (!QFileInfo(pathOf(name)).isFile())
        throw Error("No se encontró la consulta \"" + name + "\".");
    const IniFile file(pathOf(name));
    ConsultaQBE query{file.entries(kExpressions), {}};
    // The keys are dropped: the sort priority is the order in which the file yields its entries.
    for (const IniFile::Entry& entry : file.entries(kOrder))
        query.sortList << entry.value;
    return query;
}

QString SavedQueries::add(const ConsultaQBE& query) const {
    QString name;
    // Starts at the number of files plus one and goes up past taken names. With SQL001, SQL002 and
    // SQL004 present it tries SQL004, then takes SQL005; the gap at 003 is not filled.
    for (qsizetype number = names().size() + 1; name.isEmpty() || QFile::exists(pathOf(name));
         ++number)
        name = QString("SQL%1").arg(number, 3, 10, QChar('0'));

    IniFile file(pathOf(name));
    for (const auto& [field, expression] : query.expressions)
        if (!expression.trimmed().isEmpty())
            file.setValue(kExpressions, field, expression.trimmed());
    for (int position = 0; const QString& entry : query.sortList)
        file.setValue(kOrder, QString::number(position++), entry);
    file.save();
    return name;
}

void SavedQueries::setExpression(const QString& name, const QString& field,
                                 const QString& expression) const {
    IniFile file(pathOf(name));
    file.setValue(kExpressions, field, expression);
    file.save();
}

bool SavedQueries::BorraConsulta(const QString& name) const {
    return QFile::remove(pathOf(name));
}

void SavedQueries::rename(const QString& name, const QString& newName) const {
    // Slashes would lead to another folder, and a leading dot makes a file hidden on Unix, so
    // names() would not list it. An empty name fails as well, since one character is required.
    static const QRegularExpression plainName(R"(\A(?!\.)[^/\\\x00-\x1f]+\z)");
    // Must precede the test for an existing file, which an unchanged name would fail.
    if (newName == name)
        return;
    if (!plainName.match(newName).hasMatch())
        throw Error("El nombre \"" + newName + "\" no es válido para una consulta.");
    if (QFile::exists(pathOf(newName)))
        throw Error("Ya existe una consulta con el nombre \"" + newName + "\".");
    if (!QFile::rename(pathOf(name), pathOf(newName)))
        throw Error("No fue posible renombrar la consulta \"" + name + "\".");
}

}  // namespace pelvar
