#include "platform/dataset/parameters.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/sql/clauses.h"

namespace pelvar {

Parameter& Parameters::declare(const QString& name, std::optional<Type> type) {
    Parameter* known = find(name);
    Parameter& parameter = known ? *known : list_.emplace_back(Parameter{name});
    if (type)
        parameter.type = type;
    return parameter;
}

void Parameters::parse(const QString& statement) {
    const Parameters earlier = std::exchange(*this, {});
    for (const QString& name : sql::parameterNames(statement))
        declare(name);
    assignFrom(earlier);
}

void Parameters::assignFrom(const Parameters& other) {
    for (const Parameter& source : other) {
        if (Parameter* own = find(source.name)) {
            own->type = source.type;
            own->value = source.value;
        }
    }
}

Parameter* Parameters::find(const QString& name) {
    for (Parameter& parameter : list_)
        if (sameName(parameter.name, name))
            return &parameter;
    return nullptr;
}

Parameter& Parameters::operator[](const QString& name) {
    if (Parameter* found = find(name))
        return *found;
    throw DatabaseError("Parámetro '" + name + "' no encontrado");
}

ValueList Parameters::values() const {
    ValueList values;
    for (const Parameter& parameter : list_)
        values.push_back(parameter.value);
    return values;
}

NamedValues Parameters::namedValues() const {
    NamedValues values;
    for (const Parameter& parameter : list_)
        values.push_back({parameter.name, parameter.value});
    return values;
}

}  // namespace pelvar
