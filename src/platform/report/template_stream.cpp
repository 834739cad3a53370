/*
 * Turns a report template into compact JSON and back. Both directions are driven by the property
 * tables: saved and load walk the properties of one object and recurse through savedList and
 * loadList into its children. Values equal to those of a default-constructed object are left out,
 * and loading fills fresh objects, so an absent property keeps its default. Errors gain context on
 * the way up: load puts an object's name before the message, and loadTemplate adds that the
 * template is damaged.
 */
#include "platform/report/template_stream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/core/error.h"
#include "platform/report/properties.h"

namespace pelvar::report {
namespace {

constexpr char kFormat[] = "pelvar-report";
constexpr int kVersion = 1;
// Shares the JSON object with the property names, and load skips this key, so a property of the
// same name would never be read back.
constexpr char kChildren[] = "Children";

// Picks the member that holds nested objects at compile time, items before parameters. Types with
// neither get a typed null pointer, so that the callers' recursive calls still compile and are
// skipped at run time.
template <class Owner>
auto* childrenOf(Owner& owner) {
    if constexpr (requires { owner.items; })
        return &owner.items;
    else if constexpr (requires { owner.parameters; })
        return &owner.parameters;
    else
        return static_cast<std::vector<Variable>*>(nullptr);
}

// JSON has no type for bytes or colours: bytes become base64, which load undoes, and colours a
// name that keeps the alpha, such as #80ff0000 for half-transparent red.
QJsonValue encoded(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QByteArray: return QString(value.toByteArray().toBase64());
    case QMetaType::QColor: return value.value<QColor>().name(QColor::HexArgb);
    default: return QJsonValue::fromVariant(value);
    }
}

template <class Owner>
QJsonArray savedList(const std::vector<Owner>& list);

template <class Owner>
QJsonObject saved(const Owner& owner) {
    QJsonObject json;
    const Owner defaults;
    // Changing a default in the code also changes what stored templates load as, because the old
    // default was never written.
    for (const Property<Owner>& property : propertiesOf<Owner>())
        if (const QVariant value = property.get(owner); value != property.get(defaults))
            json[property.name] = encoded(value);
    // Written even when the list is empty, since loadList rejects a missing list.
    if (const auto* children = childrenOf(owner))
        json[kChildren] = savedList(*children);
    return json;
}

template <class Owner>
QJsonArray savedList(const std::vector<Owner>& list) {
    QJsonArray json;
    for (const Owner& owner : list)
        json << saved(owner);
    return json;
}

template <class Owner>
void loadList(std::vector<Owner>& list, const QJsonValue& json);

template <class Owner>
void load(Owner& owner, const QJsonValue& json) {
    if (!json.isObject())
        throw Error("Falta la definición de un objeto.");
    const QJsonObject members = json.toObject();
    try {
        // QJsonObject iterates in key order, not in that of propertiesOf, so no setter may count
        // on another having run first.
        for (auto member = members.begin(); member != members.end(); ++member) {
            if (member.key() == kChildren)
                continue;
            const Property<Owner>& property = propertyNamed<Owner>(member.key());
            // The JSON holds only a string for bytes; the type of the property's present value
            // tells that it must be decoded.
            if (property.get(owner).typeId() == QMetaType::QByteArray)
                property.set(owner, QByteArray::fromBase64(member->toString().toLatin1()));
            else
                property.set(owner, member->toVariant());
        }
    } catch (const Error& error) {
        throw Error(members["Name"].toString("Página") + ": " + error.message());
    }
    // Outside the try block, so an error in a child carries the child's name and not those of its
    // ancestors as well.
    if (auto* children = childrenOf(owner))
        loadList(*children, members[kChildren]);
}

template <class Owner>
void loadList(std::vector<Owner>& list, const QJsonValue& json) {
    if (!json.isArray())
        throw Error("Falta una lista de objetos.");
    for (const QJsonValue& entry : json.toArray())
        load(list.emplace_back(), entry);
}

}  // namespace

QByteArray saveTemplate(const Template& design) {
    return QJsonDocument(QJsonObject{{"Format", kFormat},
                                     {"Version", kVersion},
                                     {"Page", saved(design.page)},
                                     {"Bands", savedList(design.bands)},
                                     {"Variables", savedList(design.variables)},
                                     {"Queries", savedList(design.queries)},
                                     {"Script", design.script}})
        .toJson(QJsonDocument::Compact);
}

Template loadTemplate(const QByteArray& stream) {
    const QJsonObject json = QJsonDocument::fromJson(stream).object();
    // A stream that does not parse gives an empty object, so it fails here too.
    if (json["Format"] != kFormat)
        throw Error("La plantilla del reporte está dañada o tiene un formato desconocido.");
    if (json["Version"].toInt() > kVersion)
        throw Error("La plantilla del reporte fue guardada por una versión más reciente.");

    Template design;
    try {
        // Page and the three lists must be present, even if empty; a missing Script just loads as
        // empty text.
        load(design.page, json["Page"]);
        loadList(design.bands, json["Bands"]);
        loadList(design.variables, json["Variables"]);
        loadList(design.queries, json["Queries"]);
    } catch (const Error& error) {
        throw Error("La plantilla del reporte está dañada. " + error.message());
    }
    design.script = json["Script"].toString();
    return design;
}

}  // namespace pelvar::report
