// A small tree for XML that comes from outside. Elements go by their local names.
#pragma once

#include <QString>
#include <vector>

namespace pelvar {

struct XmlElement {
    QString name;
    QString text;
    QString type;  // xsi:type without its prefix
    bool nil = false;
    std::vector<XmlElement> children;

    // The root element. Throws for XML that is malformed or has a document type declaration, so
    // no entity is ever expanded.
    static XmlElement parse(const QByteArray& document);
    static XmlElement parse(const QString& document);

    // The first child of that name, or null.
    const XmlElement* find(const QString& child) const;
    // Empty when there is no such child.
    QString textOf(const QString& child) const;
};

inline constexpr char kSchemaInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";

}  // namespace pelvar
