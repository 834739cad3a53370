/*
 * Builds a tree of elements by recursive descent over a QXmlStreamReader and looks up direct
 * children in it. Refusals are raised as errors of the reader itself, which ends the loops at
 * every level, and a single check after them turns any error into an exception.
 */
#include "platform/net/xml.h"

#include <QXmlStreamReader>

#include "platform/core/error.h"

namespace pelvar {
namespace {

// Bounds the recursion and so the stack: the root is level 1, and an element at level 65 is
// refused.
constexpr int kMaxDepth = 64;

XmlElement readElement(QXmlStreamReader& reader, int depth) {
    // Taken before the reader moves on; the view of nil below points into this copy.
    const QXmlStreamAttributes attributes = reader.attributes();
    const QStringView nil = attributes.value(kSchemaInstanceNamespace, "nil");
    XmlElement element;
    element.name = reader.name().toString();
    // "xsd:int" becomes "int", and a type without a prefix stays whole.
    element.type = attributes.value(kSchemaInstanceNamespace, "type").toString().section(':', -1);
    element.nil = nil == u"true" || nil == u"1";
    if (depth > kMaxDepth)
        reader.raiseError();
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::EndElement) {
        if (reader.isStartElement())
            element.children.push_back(readElement(reader, depth + 1));
        else if (reader.isCharacters())
            element.text += reader.text();
    }
    return element;
}

XmlElement readDocument(QXmlStreamReader&& reader) {
    XmlElement root;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::DTD)
            reader.raiseError();
        else if (reader.isStartElement())
            root = readElement(reader, 1);
    }
    if (reader.hasError())
        throw Error("La respuesta del servicio no es un documento XML válido.");
    return root;
}

}  // namespace

XmlElement XmlElement::parse(const QByteArray& document) {
    return readDocument(QXmlStreamReader(document));
}

XmlElement XmlElement::parse(const QString& document) {
    return readDocument(QXmlStreamReader(document));
}

// The pointer leads into the children, so it lasts only while they are neither changed nor
// destroyed.
const XmlElement* XmlElement::find(const QString& child) const {
    const auto found = std::ranges::find(children, child, &XmlElement::name);
    return found == children.end() ? nullptr : &*found;
}

QString XmlElement::textOf(const QString& child) const {
    const XmlElement* found = find(child);
    return found ? found->text : QString();
}

}  // namespace pelvar
