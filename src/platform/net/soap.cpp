/*
 * Turns a call on a service described by tables into an HTTP POST, and its answer into a map of
 * values. The call finds the operation, treats its parameters as a record, and has a writer walk
 * that record to build the envelope. The answer is parsed into a tree, searched for a fault before
 * its HTTP status is judged, and read by the operation's result table. Nested records recurse in
 * both directions.
 */
#include "platform/net/soap.h"

#include <QDateTime>
#include <QXmlStreamWriter>

#include "platform/net/http.h"
#include "platform/net/xml.h"

namespace pelvar::soap {
namespace {

constexpr char kEnvelopeNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr char kSchemaNamespace[] = "http://www.w3.org/2001/XMLSchema";
constexpr char kArraysNamespace[] = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

// The types of a list's items. Any other travels as text.
struct ItemType {
    // The local name: it follows "xsd:" when an item is written and is compared with the item's
    // xsi:type when one is read.
    const char* name;
    QMetaType::Type type;
};
constexpr ItemType kItemTypes[] = {
    {"int", QMetaType::Int},
    {"long", QMetaType::LongLong},
    {"double", QMetaType::Double},
    {"boolean", QMetaType::Bool},
    {"dateTime", QMetaType::QDateTime},
    {"base64Binary", QMetaType::QByteArray},
};

// Builds one envelope. The finished bytes are moved out, so an instance serves for a single
// message.
class RequestWriter {
public:
    QByteArray write(const Record& request, const Values& parameters, const Header& header) {
        xml_.writeStartDocument();
        xml_.writeNamespace(kEnvelopeNamespace, "s");
        // Declared by hand, because this prefix appears only within attribute values, where the
        // stream writer does not look for prefixes.
        xml_.writeNamespace(kSchemaNamespace, "xsd");
        xml_.writeNamespace(kSchemaInstanceNamespace, "xsi");
        xml_.writeStartElement(kEnvelopeNamespace, "Envelope");
        if (header.record) {
            xml_.writeStartElement(kEnvelopeNamespace, "Header");
            // Nothing is inherited here, so each header member declares its own namespace.
            writeMembers(*header.record, header.values, nullptr);
            xml_.writeEndElement();
        }
        xml_.writeStartElement(kEnvelopeNamespace, "Body");
        start(request.name, request.xmlns, nullptr);
        writeMembers(request, parameters, request.xmlns);
        // Ending the document also closes the request, Body and Envelope, which are still open.
        xml_.writeEndDocument();
        // The writer remembers a failure instead of throwing, so one test at the end covers all
        // the text written.
        if (xml_.hasError())
            throw Error("El mensaje para el servicio contiene caracteres no válidos.");
        return std::move(bytes_);
    }

private:
    // Tags carry no prefix; a default namespace is declared only where it differs from the one in
    // force around the element. The caller must close the element.
    void start(const char* name, const char* xmlns, const char* inherited) {
        xml_.writeStartElement(name);
        if (qstrcmp(xmlns, inherited) != 0)
            xml_.writeAttribute("xmlns", xmlns);
    }

    void writeMembers(const Record& record, const Values& values, const char* inherited) {
        for (const Member& member : record.members) {
            if (!values.contains(member.name))
                continue;
            const QVariant value = values[member.name];
            // The member's own namespace wins over its record's. It is then what the member's
            // children inherit, so they declare theirs only if it differs again.
            const char* xmlns = member.xmlns ? member.xmlns : record.xmlns;
            start(member.name, xmlns, inherited);
            // An invalid value of whatever kind goes to writeScalar, which marks the element as
            // nil.
            if (value.isValid() && member.kind == Kind::Record)
                writeMembers(*member.record, value.toMap(), xmlns);
            else if (value.isValid() && member.kind == Kind::AnyList)
                writeItems(value.toList(), xmlns);
            else
                writeScalar(value);
            xml_.writeEndElement();
        }
    }

    void writeItems(const QVariantList& items, const char* inherited) {
        for (const QVariant& item : items) {
            start("anyType", kArraysNamespace, inherited);
            // The item's type decides its xsi:type: a qlonglong gives "xsd:long", and a QString,
            // which the table lacks, gives "xsd:string". A nil item gets no type.
            const auto known = std::ranges::find(kItemTypes, item.typeId(), &ItemType::type);
            const QString type = known == std::end(kItemTypes) ? "string" : known->name;
            if (item.isValid())
                xml_.writeAttribute(kSchemaInstanceNamespace, "type", "xsd:" + type);
            writeScalar(item);
            xml_.writeEndElement();
        }
    }

    // The nil attribute can be added only while the start tag is open, so nothing may be written
    // into the element before this.
    void writeScalar(const QVariant& value) {
        if (!value.isValid())
            xml_.writeAttribute(kSchemaInstanceNamespace, "nil", "true");
        else if (value.typeId() == QMetaType::QByteArray)
            xml_.writeCharacters(QString::fromLatin1(value.toByteArray().toBase64()));
        else
            xml_.writeCharacters(value.toString());
    }

    QByteArray bytes_;
    // Opens its output on bytes_ when constructed, so bytes_ must stay declared before it.
    QXmlStreamWriter xml_{&bytes_};
};

// Converts an element's text or throws an error that names the element; a value that does not
// convert is never replaced by a default.
QVariant readScalar(const XmlElement& element, QMetaType::Type type) {
    if (type == QMetaType::QByteArray) {
        QByteArray encoded = element.text.toLatin1();
        // Base64 in XML may be broken into lines, and the strict decoding below would refuse the
        // whitespace.
        encoded.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
        const auto bytes =
            QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        if (bytes)
            return *bytes;
    } else if (QVariant value = element.text.trimmed(); value.convert(QMetaType(type))) {
        return value;
    }
    throw Error("La respuesta del servicio trae un valor no válido en " + element.name + '.');
}

QVariant readItem(const XmlElement& item) {
    if (item.nil)
        return {};
    // An item whose type is absent or not in the table keeps its text as it came, untrimmed.
    const auto known = std::ranges::find(kItemTypes, item.type, &ItemType::name);
    return known == std::end(kItemTypes) ? item.text : readScalar(item, known->type);
}

Values readMembers(const XmlElement& element, std::span<const Member> members);

QVariant readMember(const XmlElement& element, const Member& member) {
    switch (member.kind) {
    case Kind::Text: return element.text;
    case Kind::Integer: return readScalar(element, QMetaType::LongLong);
    case Kind::Bytes: return readScalar(element, QMetaType::QByteArray);
    case Kind::Record: return readMembers(element, member.record->members);
    case Kind::AnyList: break;
    }
    // For a list, each child counts as an item, whatever its name.
    QVariantList items;
    std::ranges::transform(element.children, std::back_inserter(items), readItem);
    return items;
}

// Follows the table rather than the answer: elements that no member names are ignored, a missing
// one leaves no key, and a nil one leaves a key with an invalid QVariant. Where an element is
// repeated, the first counts.
Values readMembers(const XmlElement& element, std::span<const Member> members) {
    Values values;
    for (const Member& member : members)
        if (const XmlElement* child = element.find(member.name))
            values[member.name] = child->nil ? QVariant() : readMember(*child, member);
    return values;
}

Values readAnswer(const HttpResponse& response, const Operation& operation) {
    const Error refused(
        QString("El servicio respondió con el estado HTTP %1.").arg(response.status));
    const bool succeeded = response.status == 200;
    XmlElement envelope;
    try {
        envelope = XmlElement::parse(response.body);
    } catch (const Error& unreadable) {
        // An unreadable body is the error to report only under status 200; with a 503 and an HTML
        // page, the status says more.
        throw succeeded ? unreadable : refused;
    }
    // Looked at before the status, because SOAP 1.1 sends its faults with HTTP 500 and their text
    // is more useful than the number.
    const XmlElement* body = envelope.find("Body");
    if (const XmlElement* fault = body ? body->find("Fault") : nullptr) {
        const QString reason = fault->textOf("faultstring");
        throw reason.isEmpty() ? refused : Error(reason);
    }
    if (!succeeded)
        throw refused;
    if (!body || body->children.empty())
        throw Error("La respuesta del servicio no es un mensaje SOAP.");
    // The first element in the body is taken as the wrapper of the results, whatever its name.
    return readMembers(body->children.front(), operation.results);
}

}  // namespace

Proxy::Proxy(const Service& service, const QString& address, std::chrono::seconds patience)
    : service_(service),
      address_(address.isEmpty() ? service.defaultAddress : address),
      patience_(patience) {}

Values Proxy::call(const QString& operation, const Values& parameters, const Header& header) const {
    const auto found = std::ranges::find(service_.operations, operation, &Operation::name);
    if (found == service_.operations.end())
        throw Error("El servicio no tiene la operación " + operation + '.');
    // Wrapping the parameters as a record lets the writer treat them like nested members. The
    // element may have a name of its own, but the SOAPAction below keeps the operation's.
    const Record request{found->element ? found->element : found->name, service_.xmlns,
                         found->parameters};
    const HttpResponse response = HttpClient().post({
        .url = address_,
        .headers = {"Content-Type: text/xml; charset=utf-8",
                    "SOAPAction: \"" + (service_.actionPrefix + operation) + '"'},
        .body = RequestWriter().write(request, parameters, header),
        .patience = patience_,
    });
    return readAnswer(response, *found);
}

QVariant required(const Values& values, const QString& member) {
    // A missing key yields an invalid QVariant, just as a nil does, so one test covers both.
    const QVariant value = values.value(member);
    if (!value.isValid())
        throw Error("La respuesta del servicio no trae el elemento " + member + '.');
    return value;
}

}  // namespace pelvar::soap
