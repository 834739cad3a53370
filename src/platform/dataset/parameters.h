// The parameters of a statement, by name in any letter case or by position. A name that occurs
// several times is one parameter, at the position of its first occurrence.
#pragma once

#include <optional>

#include "platform/remote/app_server.h"

namespace pelvar {

struct Parameter {
    QString name;
    std::optional<Type> type;  // without one, a value keeps its own
    Value value;

    void set(const Value& given) { value = type ? given.convertedTo(*type) : given; }
};

class Parameters {
public:
    // Adds the parameter unless it is there.
    Parameter& declare(const QString& name, std::optional<Type> type = {});
    // Becomes the list of the statement's parameters; those already known keep type and value.
    void parse(const QString& statement);
    // Takes type and value of every parameter that the other list has too.
    void assignFrom(const Parameters& other);

    Parameter* find(const QString& name);
    Parameter& operator[](const QString& name);  // throws when there is none
    Parameter& at(int position) { return list_.at(position); }

    int size() const { return int(list_.size()); }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

    ValueList values() const;
    NamedValues namedValues() const;

private:
    std::vector<Parameter> list_;
};

}  // namespace pelvar
