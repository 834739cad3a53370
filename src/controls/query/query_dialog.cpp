/*
 * Runs the modal query dialog and returns the criteria it built, or nothing when it was cancelled.
 * The first page holds the main expression grid with its field search, operators, sort list and
 * history; the second holds the contract and employee filters. One popup menu serves all the grids
 * and acts on the one that last asked for it. Every way of accepting passes through finish, which
 * checks the expressions, builds the criteria and writes the choices back into the caller's
 * request.
 */
#include "controls/query/query_dialog.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

#include "controls/code_lists.h"
#include "controls/date_button.h"
#include "controls/form_heading.h"
#include "controls/query/criteria.h"
#include "controls/query/filter_page.h"
#include "controls/query/query_history.h"
#include "platform/core/formats.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// The formula and name are what the user sees; the code is the text put into the expression,
// blanks included.
struct Operator {
    const char* formula;
    const char* name;
    const char* code;
};

constexpr Operator kOperators[] = {
    {"x = y", "Igual", "="},
    {"x <> y", "No Igual", "<>"},
    {"x > y", "Mayor que", ">"},
    {"x >= y", "Mayor o Igual que", ">= "},
    {"x < y", "Menor que", "< "},
    {"x <= y", "Menor o Igual que", "<= "},
    {"IS NULL", "Nulo", "IS NULL"},
    {"IS NOT NULL", "No Nulo", "IS NOT NULL"},
    {"x IN (a,b,c ... )", "Incluido en", "IN ( ) "},
    {"x between a and b", "Entre", "between    and"},
    {"x not between a and b", "No este entre", "not between   and"},
    {"x = y or x = z", "o", " or "},
    {"expr()", "Expresion", "EXPR( )"},
    {"x = y AND x = z", "y", " and "},
};

constexpr const char* kDateFormats[] = {"mm/dd/yyyy",  "dd/mm/yyyy",  "yyyy/mm/dd", "yyyy-mm-dd",
                                        "yyyy/mmm/dd", "yyyy-mmm-dd", "yyyymmdd",   "yyyyddmm"};

class TVxQBE : public QDialog {
public:
    TVxQBE(QWidget* form, const QueryRequest& request);

    QString criteria;  // once accepted

private:
    QWidget* generalPage(const QString& formName);
    QLayout* buttons();
    void buildExpressionMenu();
    std::vector<ExpressionGrid*> grids() const;
    void cellDoubleClicked(int row, int column);
    void finish(bool asksAboutAllRows);
    void keyPressEvent(QKeyEvent* event) override;

    // The dialog reads from this request and writes to it on acceptance, so the request must
    // outlive the dialog.
    const QueryRequest& request_;
    ExpressionGrid* StringGrid1;
    // Must stay declared after StringGrid1, because members are initialised in declaration order
    // and this one copies that pointer.
    ExpressionGrid* gridInUse_ = StringGrid1;
    SortList* sortList_ = new SortList;
    FilterPage* filterPage_;
    QLineEdit* Edit1 = named("Edit1", new QLineEdit);
    TQvFecha* QvFchQBE = new TQvFecha("QvFchQBE");
};

TVxQBE::TVxQBE(QWidget* form, const QueryRequest& request)
    : QDialog(form),
      request_(request),
      StringGrid1(new ExpressionGrid("StringGrid1", request.fields, true)),
      filterPage_(new FilterPage(request.filters, request.offersContractFilter,
                                 request.offersEmployeeFilter)) {
    setObjectName("VxQBE");
    setWindowTitle("PELVAR QBE - Query by Example Ver 22.0.1.1");
    auto* pages = named("PageControl1", new QTabWidget);
    pages->addTab(generalPage(form->objectName()), "&General");
    pages->addTab(filterPage_, "&Consultas");
    // The second page is hidden rather than left out, so filterPage_ always exists and finish can
    // read it in either case.
    pages->setTabVisible(1, request.offersContractFilter || request.offersEmployeeFilter);
    setLayout(column({pages, buttons()}));
    buildExpressionMenu();
    resize(860, 540);
    Edit1->setFocus();
}

QWidget* TVxQBE::generalPage(const QString& formName) {
    Edit1->setToolTip("Escriba las letras del Campo que esta buscando ");
    Edit1->setPlaceholderText("Buscar campo");
    onSignal(Edit1, &QLineEdit::textChanged, std::bind_front(&ExpressionGrid::search, StringGrid1));

    StringGrid1->setToolTip("Indique aquí las condiciones o filtros para realizar la consulta");
    onSignal(StringGrid1, &QTableWidget::cellDoubleClicked,
             std::bind_front(&TVxQBE::cellDoubleClicked, this));

    auto* operators = new TQvCmbCodigo("QvCmbCodigo1");
    operators->setToolTip("Condiciones posibles para filtro");
    operators->setPlaceholderText("Condición");
    operators->setMaxVisibleItems(int(std::size(kOperators)));
    for (const auto& [formula, name, code] : kOperators)
        operators->add(QString("%1    %2").arg(formula, name), code);
    // The activated signal comes only from the user's choice, and comes again when the same
    // operator is picked twice. The operator replaces the row's expression here, whereas the popup
    // menu appends to it.
    onSignal(operators, &QComboBox::activated,
             [this, operators] { StringGrid1->replaceSelected(operators->code()); });

    // With no row selected there is no field to sort by, and the button does nothing.
    QPushButton* sort = pushButton("SpdBtnCriterio", "&Ordenar", "ordenar", [this] {
        if (const TArCampos* field = StringGrid1->selectedField())
            sortList_->add(field->lStNombCampo);
    });
    sort->setToolTip("Indique los criterios de ordenamiento");
    QvFchQBE->setToolTip("Fecha");
    // The date button stays out of sight; cellDoubleClicked clicks it from code to let the user
    // pick a date.
    QvFchQBE->hide();

    auto* history = new QueryHistory(formName, *StringGrid1, *sortList_);
    QWidget* page =
        panel("TSGeneral",
              row({grow(column({row({grow(Edit1), operators, sort, QvFchQBE}), StringGrid1}), 5),
                   grow(column({sortList_, history}), 2)}));
    pelvar::setTabOrder({Edit1, StringGrid1, operators, sort});
    return page;
}

QLayout* TVxQBE::buttons() {
    QLabel* title = label("Label1", "QBE");
    setBold(title);
    // From this button, a checked box on the second page spares the user the question about
    // fetching all rows.
    QPushButton* ok = pushButton("SpdBttnAceptar", "&Aceptar", "aceptar",
                                 [this] { finish(!filterPage_->isAnyBoxChecked()); });
    ok->setToolTip("Aceptar Selección");
    // Clears the expressions and the second page's boxes; the sort list stays as it is.
    QPushButton* clear = pushButton("SpdBttnLimpiar", "&Limpiar", "limpiar", [this] {
        StringGrid1->clearExpressions();
        filterPage_->clear();
    });
    QPushButton* help = pushButton("SpBttnAyuda", "Ayuda", "ayuda");
    help->setToolTip("Ayuda Acerca de QBE");
    help->setEnabled(false);
    return row({logo(), title, label("Label2", "Versión 22.0.1.1 Release"), stretch, clear, ok,
                pushButton("SpdBttnCancelar", "Cancelar", "cancelar", [this] { reject(); }), help});
}

// The main grid comes first, so finish reports an error there before one on the second page.
std::vector<ExpressionGrid*> TVxQBE::grids() const {
    std::vector<ExpressionGrid*> all = filterPage_->grids();
    all.insert(all.begin(), StringGrid1);
    return all;
}

void TVxQBE::buildExpressionMenu() {
    auto* menu = named("PppMnExpresiones", new QMenu(this));
    // Capturing the operator by reference is sound because kOperators has static storage and
    // outlives the menu. The number only makes the object names distinct: MnuOperador1,
    // MnuOperador2 and so on.
    for (int number = 1; const Operator& known : kOperators)
        addMenuItem(menu, "MnuOperador" + QString::number(number++),
                    QString("%1\t%2").arg(known.formula, known.name), {},
                    [this, &known] { gridInUse_->appendToSelected(known.code); });

    QMenu* dateFormats = addSubmenu(menu, "FormatoFecha1", "Formato Fecha");
    for (int number = 1; const char* pattern : kDateFormats) {
        addMenuItem(dateFormats, "MnuFormato" + QString::number(number++), pattern, {},
                    [this, pattern] {
                        // The chosen format goes to all the grids, not just the one whose menu was
                        // opened, so dates look the same on both pages.
                        for (ExpressionGrid* grid : grids())
                            grid->setDateFormat(pattern);
                    });
    }

    for (ExpressionGrid* grid : grids()) {
        grid->onMenu.add([this, grid, menu](QPoint at) {
            // Set before the menu opens, as popup returns at once and the operators later append
            // to whichever grid is stored here.
            gridInUse_ = grid;
            menu->popup(at);
        });
    }
}

void TVxQBE::cellDoubleClicked(int row, int column) {
    // Rows follow the order of the request's fields, from which the grid was built, so a row
    // number is also an index into that list.
    const TArCampos& field = request_.fields[row];
    if (column == ExpressionGrid::ExpressionColumn) {
        // Puts the field's own column name into its expression, for conditions that have to
        // mention it.
        StringGrid1->appendToSelected(field.lStNombCampo);
    } else if (column == ExpressionGrid::KindColumn && field.lStTipoCampo == FieldKind::Date) {
        // The date is read as soon as click returns, and text that does not parse adds nothing.
        QvFchQBE->click();
        if (const auto date = formats::parseDate(QvFchQBE->Fecha))
            StringGrid1->appendDate(*date);
    }
}

// Nothing reaches the caller until every check has passed. A refused expression throws from check,
// and the two early returns leave the dialog open for the user to go on.
void TVxQBE::finish(bool asksAboutAllRows) {
    for (ExpressionGrid* grid : grids())
        grid->check();
    const std::vector<TArCampos> fields = StringGrid1->fields();
    criteria = AsignarSQL(fields, sortList_->entries(), request_.qualifier, request_.clauswhere);

    // Only the main grid counts here. A restricted request with no expression in it is refused,
    // whatever the second page holds, and the question about all rows is then never reached.
    if (std::ranges::all_of(fields, isEmptyExpression)) {
        if (request_.restricted)
            return warn(this, "Query Restringido a Filtrar Siempre", {});
        if (asksAboutAllRows &&
            !confirm(this, "Consulta Todos los Registros ?", applicationTitle()))
            return;
    }
    // Written back last, so a cancelled dialog leaves the caller's expressions and filters as they
    // were.
    request_.fields = fields;
    request_.filters = filterPage_->filters();
    accept();
}

// Enter is taken before QDialog can use it to press its default button. It passes true, so with no
// expression typed it asks about all rows even when a box is checked. Other keys keep their usual
// effect, such as Escape to cancel.
void TVxQBE::keyPressEvent(QKeyEvent* event) {
    if (isEnterPress(event))
        guarded([this] { finish(true); });
    else
        QDialog::keyPressEvent(event);
}

}  // namespace

std::optional<QString> FboGn_LlamarQBE(QWidget* form, const QueryRequest& request) {
    TVxQBE dialog(form, request);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // When a question and the dialog close together, some window managers leave no window active.
    if (form)
        form->activateWindow();
    // The criteria are copied out before the dialog is destroyed. An empty optional means
    // cancelled, which differs from accepted criteria that happen to be an empty string; the
    // caller still queries with those.
    return accepted ? std::optional(dialog.criteria) : std::nullopt;
}

}  // namespace pelvar
