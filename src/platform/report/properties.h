// The properties of a template's objects by name. The stream, the scripts and the designer all go
// through these tables, and so agree on names and limits.
#pragma once

#include <QVariant>
#include <functional>

#include "platform/report/template.h"

namespace pelvar::report {

struct PropertyInfo {
    QString name;   // in streams and scripts
    QString label;  // in the designer
    double minimum = 0;
    double maximum = 0;
    QStringList choices;
    bool multiline = false;
};

template <class Owner>
struct Property : PropertyInfo {
    // A QString, double, bool, QColor or QByteArray; or an int, the index of one of the choices.
    std::function<QVariant(const Owner&)> get;
    // Throws for a value that the property cannot take.
    std::function<void(Owner&, const QVariant&)> set;
};

template <class Owner>
using Properties = std::vector<Property<Owner>>;

// In the order of BandKind.
QStringList bandKindNames();

// Given for PageSetup, Band, Item, Variable, QueryDefinition and QueryParameter.
template <class Owner>
const Properties<Owner>& propertiesOf();

// In any letter case. Throws when there is none.
template <class Owner>
const Property<Owner>& propertyNamed(const QString& name);

}  // namespace pelvar::report
