// The translations of a program, as read from its JSON text.
#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace pelvar {

// A text is found whatever the blanks around it and the case of its letters a to z.
class Dictionary {
public:
    void add(const QString& original, const QString& translation);
    std::optional<QString> find(const QString& text) const;

private:
    QHash<QString, QString> entries_;
};

struct Dictionaries {
    // Nothing when the text does not begin with a JSON object.
    static std::optional<Dictionaries> parse(const QString& TraduccionesJson);

    Dictionary FDcTextoPlano;  // by the text shown
    Dictionary FDcEtiquetas;   // by the key of a control's binding
    Dictionary FDcCampos;      // by field name
};

}  // namespace pelvar
