// The dialog in which the user finds and chooses a row of a lookup query.
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>

#include "controls/code_lists.h"
#include "controls/data_grid.h"
#include "controls/form_heading.h"
#include "controls/lookup/lookup_button.h"
#include "controls/navigator.h"
#include "controls/query/query_button.h"
#include "data/hx_client_data_set.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

class TCaptura : public QDialog {
public:
    explicit TCaptura(TVxPField& button);

    bool FInGn_MostrarCaptura();

private:
    QLayout* searchBoxes();
    QLayout* buttons();
    void CdsTmpAfterOpen();
    void fitColumns();
    void edtBusquedaChange(const QString& text);
    void BitBtnAceptarClick();

    TVxPField& button_;
    HxClientDataSet CdsTmp;
    DataSource Datos1{"Datos1", &CdsTmp};
    TQvCmbCodigo* CmbCampos = new TQvCmbCodigo("CmbCampos");
    QLineEdit* edtBusqueda = named("edtBusqueda", new QLineEdit);
    QLineEdit* edtValor = named("edtValor", new QLineEdit);
    TQvDBQbe* QvDBQbe1 = new TQvDBQbe("QvDBQbe1", this);
    TPelvarDBgrid* const DBGrid1 = new TPelvarDBgrid("DBGrid1", &Datos1);
    QString lastGoodSearch_;
    // The row that the last search found. A longer text that begins with the same one can only
    // be found there or further down, so the next search starts there.
    struct Found {
        QString column;
        QString text;  // as the search compared it
        int row = -1;
    } found_;
};

TCaptura::TCaptura(TVxPField& button)
    : QDialog(button.window()), button_(button), CdsTmp("CdsTmp", button.Servidor) {
    setObjectName("Captura");
    setWindowTitle(button.Titulo);
    CdsTmp.setReadOnly(true);
    CdsTmp.afterOpen.add([this] { CdsTmpAfterOpen(); });
    Datos1.onDataEvent.add(this, [this](DataEvent event, Field*) {
        if (event == DataEvent::RowsChanged || event == DataEvent::LayoutChanged)
            found_ = {};
    });

    TPelvarDBgrid* rows = DBGrid1;
    rows->readOnly = true;
    rows->horizontalHeader()->setStretchLastSection(true);
    onSignal(rows, &QTableView::doubleClicked, [this] { BitBtnAceptarClick(); });
    // The keys that move through the rows work without leaving the search box.
    filterEvents(edtBusqueda, this, [rows](QObject*, QEvent* event) {
        return isKeyPress(event, {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}) &&
               QCoreApplication::sendEvent(rows, event);
    });

    setLayout(column({searchBoxes(), rows, buttons()}));
    resize(820, 480);
    edtBusqueda->setFocus();
}

QLayout* TCaptura::searchBoxes() {
    CmbCampos->setMaxVisibleItems(15);
    onSignal(CmbCampos, &QComboBox::currentIndexChanged, [this] {
        edtBusqueda->clear();
        edtValor->clear();
    });
    onSignal(edtBusqueda, &QLineEdit::textChanged,
             std::bind_front(&TCaptura::edtBusquedaChange, this));
    auto* search = new SpeedButton("SpeedButton1", "VXPFIELD", "Busqueda por Valor",
                                   [this] { edtBusqueda->setText(edtValor->text()); });
    return grid({{label("Label3", "Campo"), label("Label4", "Busqueda Incremental"),
                  label("Label5", "Busqueda por Valor")},
                 {grow(CmbCampos), grow(edtBusqueda), grow(edtValor), search}});
}

QLayout* TCaptura::buttons() {
    QvDBQbe1->setText("&Query");
    QvDBQbe1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QvDBQbe1->setAutoRaise(false);

    QPushButton* ok =
        pushButton("BitBtnAceptar", "&Aceptar", "aceptar", [this] { BitBtnAceptarClick(); });
    ok->setDefault(true);
    Datos1.onDataEvent.add(ok,
                           [this, ok](DataEvent, Field*) { ok->setEnabled(!CdsTmp.isEmpty()); });
    QPushButton* help = pushButton("BitBtn3", "Ayuda", "ayuda");
    help->setEnabled(false);

    const QString version = DateTime::today().date().toString("'Versión 'yy'.0 'yyyy");
    return row({new TVxNavegador("VxNavegador1", &Datos1, TVxNavegador::Last), QvDBQbe1, stretch,
                logo(), label("LblVersion", version), stretch, ok,
                pushButton("BitBtn2", "&Cancelar", "cancelar", [this] { reject(); }), help});
}

bool TCaptura::FInGn_MostrarCaptura() {
    CdsTmp.setSQL(button_.SQL);
    QvDBQbe1->Dataset = &CdsTmp;
    QvDBQbe1->Refrescar = true;
    QvDBQbe1->Inicializar(false);
    QvDBQbe1->Vxquery(" AND 1=0");  // to learn the columns

    const QStringList& titles = button_.Titulos;
    if (!titles.isEmpty() && titles.size() != std::ssize(CdsTmp.fields()))
        showMessage(parentWidget(), "[Error en TITULOS][Falta definicion de titulos]");
    for (int position = 0; const auto& field : CdsTmp.fields())
        CmbCampos->add(titles.value(position++, field->name()), field->name());

    QvDBQbe1->OnQueried.add([this] {
        if (CdsTmp.isEmpty())
            inform(this, "No se encontraron registros", applicationTitle());
    });
    if (button_.Tag == 0)
        QvDBQbe1->Vxquery({});
    else if (!QvDBQbe1->Click())
        return false;  // the user gave up before the list
    return exec() == Accepted;
}

void TCaptura::CdsTmpAfterOpen() {
    if (button_.Titulos.size() == std::ssize(CdsTmp.fields()))
        for (int position = 0; const auto& field : CdsTmp.fields())
            field->setLabel(button_.Titulos[position++]);
    later(this, [this] { fitColumns(); });  // once the grid has the rows
}

// Each column as wide as its title and the rows in view, so that the first ones all show.
void TCaptura::fitColumns() {
    const int widest = fontMetrics().horizontalAdvance('0') * 30;
    for (int column = 0; column < DBGrid1->model()->columnCount(); ++column) {
        DBGrid1->resizeColumnToContents(column);
        const int title = fontMetrics().horizontalAdvance(
                              DBGrid1->model()->headerData(column, Qt::Horizontal).toString()) +
                          24;
        DBGrid1->setColumnWidth(column,
                                std::min(std::max(DBGrid1->columnWidth(column), title), widest));
    }
}

void TCaptura::edtBusquedaChange(const QString& text) {
    if (const Field* field = CdsTmp.findField(CmbCampos->code());
        field && !text.isEmpty() && !CdsTmp.isEmpty()) {
        try {
            const Value wanted = Value(text).convertedTo(field->type());
            const QString compared = wanted.toString();
            const bool narrower = found_.row >= 0 && found_.row == CdsTmp.rowIndex() &&
                                  found_.column == field->name() &&
                                  compared.startsWith(found_.text, Qt::CaseInsensitive);
            found_ = {};
            if (CdsTmp.locate({{field->name(), wanted}},
                              DataSet::PartialKey | DataSet::CaseInsensitive,
                              narrower ? CdsTmp.rowIndex() : 0))
                found_ = {field->name(), compared, CdsTmp.rowIndex()};
        } catch (const ConversionError&) {
            const QSignalBlocker quiet(edtBusqueda);
            edtValor->clear();
            return edtBusqueda->setText(lastGoodSearch_);
        }
    }
    lastGoodSearch_ = text;
}

void TCaptura::BitBtnAceptarClick() {
    if (CdsTmp.isEmpty())
        return;
    guarded([this] { button_.takeRow(CdsTmp); });
    accept();
}

}  // namespace

int FInGn_LlamarLupa(TVxPField& button) {
    return TCaptura(button).FInGn_MostrarCaptura() ? 1 : 0;
}

}  // namespace pelvar
