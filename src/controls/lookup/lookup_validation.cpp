// The validation mode of lookup buttons: a typed code must be one that the button's query holds.
#include <QCoreApplication>

#include "controls/lookup/lookup_button.h"
#include "controls/query/criteria.h"
#include "platform/core/error.h"
#include "platform/sql/clauses.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

constexpr int kMostButtons = 30;

// Empty when the settings are sound.
QString mistakeIn(const TVxPField& button) {
    const QString name = '[' + button.objectName() + ']';
    const QString wrong = " Error en parametrización de componente " + name + ' ';
    if (button.DataBaseName.trimmed().isEmpty())
        return " Error pendiente definir nombre de base de datos en " + name;
    if (!button.DataSet)
        return " Error pendiente definir query destino en " + name;
    if (button.Variables.size() != button.Destino.size())
        return wrong + "número de campos en variables y destino deben ser iguales ";
    if (button.Variables.isEmpty())
        return wrong + "campos en variables y destino no definidos ";
    for (const QString& destination : button.Destino)
        if (!button.DataSet->findField(destination.trimmed()))
            return wrong + "\r el campo [" + destination + "] no fue encontrado en query [" +
                   button.DataSet->objectName() + ']';
    if (button.AliasField.contains('.'))
        return wrong + "\r caracter [.] no valido en propiedad [AliasName] ";
    return {};
}

QString statementFor(const TVxPField& button) {
    sql::Select select = sql::Select::parse(button.SQL.join('\n'));
    const QString condition =
        qualified(button.Variables.first().trimmed(), button.AliasField.trimmed()) + " = :P_VALOR";
    select.where = select.where.isEmpty() ? condition : condition + " and (" + select.where + ')';
    return select.text();
}

void check(TVxPField& button, Field& field) {
    if (field.tag >= kLookupMark)
        return;
    if (field.isNull())
        return button.LookUpValue.clear();

    button.AssignSQL(button);
    ClientDataSet rows("QryValidacion", button.Servidor);
    rows.openStatement(statementFor(button), {{"P_VALOR", field.value()}});
    if (!rows.isEmpty())
        return button.takeLookUpValue(rows);

    showError(&button, " Valor para campo [" + field.label() + "] no valido ");
    if (!button.AbortOnError) {
        button.LookUpValue.clear();
        field.clear();
    }
    throw Abort();
}

}  // namespace

void Conectar_Eventos(QWidget& form) {
    int number = 0;
    for (QToolButton* child : form.findChildren<QToolButton*>()) {
        auto* button = dynamic_cast<TVxPField*>(child);
        if (!button || !button->Validate)
            continue;
        QString mistake = mistakeIn(*button);
        if (mistake.isEmpty() && ++number > kMostButtons)
            mistake = QString(
                          " Error se ha superado el máximo número \r de componentes lupa por "
                          "aplicación [%1]")
                          .arg(kMostButtons);
        if (!mistake.isEmpty()) {
            showError(&form, mistake);
            return QCoreApplication::quit();
        }
        Field& field = button->DataSet->field(button->Destino.first().trimmed());
        field.tag = number;
        field.onValidate.addFirst(button, [button](Field& typed) { check(*button, typed); });
    }
}

}  // namespace pelvar
