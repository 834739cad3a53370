// The component that holds a program's translations, and applies them to forms and data modules.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "translation/dictionary.h"

namespace pelvar {

// Has a control translated by keys of its own, whatever it shows.
struct TVxLngGdControlItem {
    QPointer<QWidget> Control;
    QString Etiqueta;     // when blank, the control's name
    QStringList Strings;  // for its list items, by position
    bool Activo = true;
};

class TVxLngDefi : public QObject {
public:
    explicit TVxLngDefi(const QString& name, QObject* owner = nullptr);

    // The first one that is applied stays: the Spanish texts that another would go by are gone.
    QString JsonText;
    std::vector<TVxLngGdControlItem> Controles;

    void Translate(QObject& owner);

private:
    void applyBindings(QObject* component) const;

    std::optional<Dictionaries> dictionaries_;
};

}  // namespace pelvar
