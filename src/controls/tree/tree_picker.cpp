/*
 * Lets the user pick one node of an organisation tree and leaves the choice in the dialog's public
 * members. Picking a tree in the combo box fixes the company and tree code that each later node
 * query binds, so it has to happen before any node is read. Nodes then arrive one branch at a time
 * as items are opened, or all at once when searching is switched on, since a search only looks at
 * items already in the view. Accepting climbs from the selected item to the root to fill the
 * arrays and the path of names.
 */
#include "controls/tree/tree_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

#include "platform/widgets/buttons.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// A node counts as active when EST_ACTI is null, 'N' or blank. The text ends inside its WHERE
// clause so that readNodes can append one more condition and the order.
constexpr char kActiveNodes[] =
    "SELECT A.RMT_ANTE, A.RMT_ANIV, A.COD_NIVE, A.NUM_NIVE, A.IDE_NIVE, N.NOM_NIVE"
    " FROM GN_ANIVE A, GN_NIVEL N"
    " WHERE (A.COD_EMPR = N.COD_EMPR) AND (A.COD_ARBO = N.COD_ARBO) AND (A.IDE_ARBO = N.IDE_ARBO)"
    " AND (A.NUM_NIVE = N.NUM_NIVE) AND (A.COD_NIVE = N.COD_NIVE) AND (A.IDE_NIVE = N.IDE_NIVE)"
    " AND (A.COD_EMPR = :P_COD_EMPR) AND (A.COD_ARBO = :P_COD_ARBO) AND (A.IDE_ARBO = :P_IDE_ARBO)"
    " AND ((A.EST_ACTI IS NULL) OR (A.EST_ACTI = 'N') OR (RTRIM(A.EST_ACTI) = ''))"
    " AND (A.PER_MOVI = 'S')";

// The values are the positions of the entries in CmbCampo, so both must keep the same order.
enum SearchField { ById, ByName };

[[noreturn]] void refuse(QWidget* culprit, const QString& message) {
    culprit->setFocus();
    throw Error(message);
}

}  // namespace

TFrmGnArbol::TFrmGnArbol(QWidget* owner, std::optional<int> treeCode, QString identifier,
                         int company, HxDCOMConnection* server)
    : QDialog(owner),
      gStIdeArbo(std::move(identifier)),
      QryGnArbol("QryGnArbol", server),
      QryNodos("QryNodos", server),
      DBCmbNomArbo(named("DBCmbNomArbo", new QComboBox(this))),
      ChkBuscar(named("ChkBuscar", new QCheckBox("&Buscar", this))),
      CmbCampo(named("CmbCampo", new QComboBox(this))),
      EdtFiltro(named("EdtFiltro", new QLineEdit(this))),
      vstGnArbol(named("vstGnArbol", new QTreeWidget(this))),
      nodes_(vstGnArbol, " - ") {
    setObjectName("FrmGnArbol");
    setWindowTitle("Selección de Niveles");
    QWidget* search = searchGroup();
    // ChkBuscarClick may untick the box itself, so the state is read from the box afterwards and
    // not taken from the signal.
    onSignal(ChkBuscar, &QCheckBox::toggled, [this, search] {
        guarded([this] { ChkBuscarClick(); });
        search->setEnabled(ChkBuscar->isChecked());
    });
    // An item that already has children is not read again, which would add them twice.
    nodes_.onOpen.add([this](QTreeWidgetItem* item) {
        if (item->childCount() == 0)
            CargarNodos(NodeView::nodeOf(item).id);
    });

    QPushButton* ok =
        pushButton("BitBtnAceptar", "&Aceptar", "aceptar", [this] { BitBtnAceptarClick(); });
    ok->setDefault(true);
    setLayout(column({row({label("Label1", "Árbol"), grow(DBCmbNomArbo), ChkBuscar}), search,
                      vstGnArbol, row({stretch, ok})}));
    pelvar::setTabOrder({EdtFiltro, search->findChild<QToolButton*>(), vstGnArbol, ok});
    resize(520, 520);

    // The signal is connected only after the list is filled, because adding the first entry to an
    // empty combo box selects it and would load nodes too early. With a fixed tree code, moving
    // from -1 to 0 is then a real change and loads the tree; if no tree matched, the index stays
    // at -1 and the view stays empty.
    listTrees(treeCode, company);
    onSignal(DBCmbNomArbo, &QComboBox::currentIndexChanged, [this] { DBCmbNomArboClick(); });
    if (treeCode) {
        DBCmbNomArbo->setEnabled(false);
        DBCmbNomArbo->setCurrentIndex(0);
    }
}

QWidget* TFrmGnArbol::searchGroup() {
    CmbCampo->addItems({"Nivel", "Nombre"});
    CmbCampo->setCurrentIndex(-1);
    // A changed filter drops the selection, so the next search starts again from the top.
    onSignal(EdtFiltro, &QLineEdit::textChanged, [this] { vstGnArbol->setCurrentItem(nullptr); });
    auto* figures = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    onSignal(CmbCampo, &QComboBox::currentIndexChanged, [this, figures](int field) {
        EdtFiltro->setValidator(field == ById ? figures : nullptr);
    });
    // Enter is swallowed here, or it would also reach the dialog and press its default button.
    filterEvents(EdtFiltro, this, [this](QObject*, QEvent* event) {
        if (isEnterPress(event))
            SpdBtnBuscarClick();
        return isEnterPress(event);
    });
    QWidget* search =
        group("GrbBuscar", {},
              row({label("Label2", "Campo"), CmbCampo, label("Label3", "Filtro"), grow(EdtFiltro),
                   new SpeedButton("SpdBtnBuscar", "VXPFIELD", "Buscar",
                                   [this] { SpdBtnBuscarClick(); })}));
    search->setEnabled(false);
    return search;
}

// Rows and combo entries must stay in the same order, because DBCmbNomArboClick uses the combo
// index as the row number. Company 0 without a tree code leaves the company out of the condition;
// with a tree code the company is bound even when it is 0.
void TFrmGnArbol::listTrees(std::optional<int> treeCode, int company) {
    QString statement =
        "SELECT * FROM GN_ARBOL WHERE (IDE_ARBO = :P_IDE_ARBO) AND (CAP_FIJA = 'S')";
    NamedValues parameters{{"P_IDE_ARBO", gStIdeArbo}};
    if (company != 0 || treeCode) {
        statement += " AND (COD_EMPR = :P_COD_EMPR)";
        parameters.push_back({"P_COD_EMPR", company});
    }
    if (treeCode) {
        statement += " AND (COD_ARBO = :P_COD_ARBO)";
        parameters.push_back({"P_COD_ARBO", *treeCode});
    }
    QryGnArbol.openStatement(statement, parameters);
    QryGnArbol.forEachRow([this] { DBCmbNomArbo->addItem(QryGnArbol["NOM_ARBO"].asString()); });
    DBCmbNomArbo->setCurrentIndex(-1);
}

void TFrmGnArbol::readNodes(const QString& condition, const QString& order,
                            NamedValues parameters) {
    const ScopedCursor waiting;
    parameters.insert(
        parameters.end(),
        {{"P_COD_EMPR", gSmCodEmpr}, {"P_COD_ARBO", gInCodArbo}, {"P_IDE_ARBO", gStIdeArbo}});
    // The parentheses keep an OR inside the condition from bypassing the filters before it.
    QryNodos.openStatement(QString("%1 AND (%2) ORDER BY %3").arg(kActiveNodes, condition, order),
                           parameters);
}

void TFrmGnArbol::CargarNodos(int parentId) {
    readNodes("A.RMT_ANTE = :P_RMT_ANTE", "A.RMT_ANIV", {{"P_RMT_ANTE", parentId}});
    nodes_.add(QryNodos);
}

void TFrmGnArbol::DBCmbNomArboClick() {
    QryGnArbol.moveTo(DBCmbNomArbo->currentIndex());
    gSmCodEmpr = QryGnArbol["COD_EMPR"].asInt();
    gInCodArbo = QryGnArbol["COD_ARBO"].asInt();
    // The flag belongs to the previous tree; left set, the next search would skip loading this one
    // in full.
    gBoArbolCargado = false;
    ChkBuscar->setChecked(false);
    nodes_.clear();
    CargarNodos(0);
}

void TFrmGnArbol::ChkBuscarClick() {
    if (!ChkBuscar->isChecked() || gBoArbolCargado)
        return;
    if (DBCmbNomArbo->currentIndex() < 0) {
        // This fires toggled again, but the nested call returns at once because the box is no
        // longer ticked.
        ChkBuscar->setChecked(false);
        refuse(DBCmbNomArbo, "Debe seleccionar un árbol...");
    }
    // Level by level, so that every parent comes before its children.
    readNodes(QString("A.NUM_NIVE BETWEEN 1 AND %1").arg(kTreeLevels),
              "A.NUM_NIVE, A.RMT_ANTE, A.RMT_ANIV");
    // Branches opened earlier are in the full result too, so they must go first or they would
    // appear twice.
    nodes_.clear();
    nodes_.add(QryNodos, false);
    gBoArbolCargado = true;
}

// Finds the next match after the selected item, so repeated presses step through the matches. With
// matches A and C, the first press selects A, the second C, and the third reports that there are
// no more and clears the selection, so a fourth finds A again. A number must match the node's id
// exactly; a name only has to contain the filter, in either case.
void TFrmGnArbol::SpdBtnBuscarClick() {
    if (CmbCampo->currentIndex() < 0)
        refuse(CmbCampo, "Debe seleccionar un campo para realizar la búsqueda...");
    const QString filter = EdtFiltro->text().trimmed();
    if (filter.isEmpty())
        refuse(EdtFiltro, "Debe ingresar un valor al filtro para realizar la búsqueda...");
    const bool byId = CmbCampo->currentIndex() == ById;
    const int id = byId ? Value(filter).toInt() : 0;

    QTreeWidgetItem* current = vstGnArbol->selectedItems().value(0);
    for (auto item = current ? ++QTreeWidgetItemIterator(current)
                             : QTreeWidgetItemIterator(vstGnArbol);
         *item; ++item) {
        const TreeNode& node = NodeView::nodeOf(*item);
        if (byId ? node.id == id : node.name.contains(filter, Qt::CaseInsensitive)) {
            nodes_.reveal(*item);
            return vstGnArbol->setFocus();
        }
    }
    vstGnArbol->setCurrentItem(nullptr);
    inform(this, "No se encontraron más coincidencias", applicationTitle());
}

void TFrmGnArbol::BitBtnAceptarClick() {
    const QTreeWidgetItem* item = vstGnArbol->selectedItems().value(0);
    if (!item)
        throw Error("Debe seleccionar un nivel del árbol válido...");
    const TreeNode& chosen = NodeView::nodeOf(item);
    gArInNiveles[0] = gInRmtNive = chosen.id;
    gArInCodNiveles[0] = gInCodNive = chosen.code;
    gStNomNivel = chosen.name;

    // For a node on level 3, entries 3, 2 and 1 are filled on the way up and the deeper ones keep
    // their initial 0. Names are prepended because the climb meets the root last, giving "A - B -
    // C" with the root first.
    QStringList names;
    for (; item; item = item->parent()) {
        const TreeNode& node = NodeView::nodeOf(item);
        names.prepend(node.name);
        if (isTreeLevel(node.level)) {
            gArInNiveles[node.level] = node.id;
            gArInCodNiveles[node.level] = node.code;
        }
    }
    gStNomNivParent = names.join(" - ");
    accept();
}

}  // namespace pelvar
