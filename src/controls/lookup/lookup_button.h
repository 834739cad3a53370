// The list-of-values button: it shows the rows of a query, and copies columns of the chosen one
// into the fields of a data set.
#pragma once

#include "data/hx_connection.h"
#include "platform/widgets/buttons.h"

namespace pelvar {

class TVxPField : public SpeedButton {
public:
    // The click is the form's: it writes SQL and calls FInGn_LlamarLupa.
    explicit TVxPField(const QString& name, std::function<void()> click = {})
        : SpeedButton(name, "VXPFIELD", "Lupa", std::move(click)) {}

    QStringList SQL;
    QString Titulo = " Lista de Valores ";
    QStringList Titulos;    // of the query's columns, in order
    QStringList Variables;  // the columns that are taken
    QStringList Destino;    // the field that each of them goes to
    QStringList Valores;    // their texts in the row last chosen
    pelvar::DataSet* DataSet = nullptr;
    HxDCOMConnection* Servidor = nullptr;
    int Tag = 0;  // unless 0, query by example comes before any row is read

    // A further column, and its text in the row last chosen for an edit.
    QString LookUpField;
    QString LookUpValue;

    // For Conectar_Eventos.
    bool Validate = false;
    bool AbortOnError = false;  // a refused value stays, in place of clearing the field
    QString DataBaseName;
    QString AliasField;
    Event<TVxPField&> AssignSQL;

    void Inicializar();

    // Takes the current row of the lookup query. Its fields are written only while DataSet is
    // being edited. A mistake in the settings is shown, and leaves the lines before it written.
    void takeRow(const pelvar::DataSet& rows);
    void takeLookUpValue(const pelvar::DataSet& rows);
};

// Runs the button's lookup: 1 when the user chose a row, 0 when he cancelled.
int FInGn_LlamarLupa(TVxPField& button);

// From now on, a value typed into the first Destino field of each button of the form that has
// Validate must be one that its query holds. A button that is set up wrongly ends the application.
void Conectar_Eventos(QWidget& form);

}  // namespace pelvar
