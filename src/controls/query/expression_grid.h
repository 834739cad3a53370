// A grid with one row per field, in which the user types an expression for each.
#pragma once

#include <QTableWidget>

#include "controls/query/expression.h"

namespace pelvar {

class ExpressionGrid : public QTableWidget {
public:
    enum Column { DescriptionColumn, ExpressionColumn, KindColumn, FieldColumn };

    // A detailed one also shows each field's kind and name, and a placeholder for its dates.
    ExpressionGrid(const QString& name, const std::vector<TArCampos>& fields, bool detailed);

    // Dates come in and go out in the application's format, whichever the grid shows them in.
    std::vector<TArCampos> fields() const;
    void setExpression(int row, const QString& text);
    void clearExpressions();
    void setDateFormat(const QString& pattern);

    // Null while no row is selected.
    const TArCampos* selectedField() const;
    // These leave the selected row's editor open, with the caret at its end.
    void replaceSelected(const QString& text);
    void appendToSelected(const QString& text);
    void appendDate(DateTime date);

    // Selects the first row whose description holds the text, whatever its accents and letter
    // case, and no row when none does.
    void search(const QString& text);
    // Shows the first expression that is refused, and throws its error.
    void check();

    // With the point of the screen where the menu of operators should open.
    Event<QPoint> onMenu;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Editors;

    bool isDate(int row) const { return fields_[row].lStTipoCampo == FieldKind::Date; }
    QString selectedText() const;

    std::vector<TArCampos> fields_;
    bool detailed_;
    QString dateFormat_;
};

}  // namespace pelvar
