// The controls through which a master form offers its RowFilters, which must outlive them.
#pragma once

#include <QFrame>
#include <QValidator>

#include "controls/query/row_filters.h"
#include "platform/widgets/buttons.h"

class QLineEdit;

namespace pelvar {

// TBtnFiltro: its menu, PpFiltro, lists the form's saved queries and runs the one chosen.
class SavedQueryButton : public SpeedButton {
public:
    // The form's object name names the folder of its saved queries.
    SavedQueryButton(const RowFilters& filters, QWidget* form);

    // The rows are on screen; the form gives its grid the focus.
    Event<> afterRun;

private:
    void TBtnFiltroClick();

    const RowFilters& filters_;
    QWidget* form_;
};

// PnlFecFilt: two dates and the button that applies them. The form puts it in a layout above its
// grid; it is hidden until asked for, and again once applied or left with Escape.
class AuditDatePanel : public QFrame {
public:
    AuditDatePanel(const RowFilters& filters, QWidget* parent);

    // For the form's button SpFiltroFecha: shows the panel with today in both edits.
    void SpFiltroFechaClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* dateEdit(const QString& name, const QString& hint);
    void SpFecFiltrClick();

    const RowFilters& filters_;
    QRegularExpressionValidator dateKeys_;
    QLineEdit* EdtFecIfil;
    QLineEdit* EdtFecFfil;
};

}  // namespace pelvar
