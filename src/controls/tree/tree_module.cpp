/*
 * Loads an organisation tree into a view one parent at a time, and resolves a node id into its
 * path from the top level down. CargarArbol fixes the tree in QryGnAnive and loads the roots;
 * after that, opening a node only changes the parent parameter. loaded_ names the tree on display
 * and is set last. Paths are cached in gDcNiveles by company and node, and UbicarNodo,
 * CalcNomNiveles and AsignarCodNive all rest on them.
 */
#include "controls/tree/tree_module.h"

#include "platform/widgets/cursor.h"

namespace pelvar {
namespace {

// Ends inside the WHERE clause, so that users can append further AND conditions and their own
// ORDER BY. The columns are those that TreeNode::read looks up by name.
constexpr char kNodes[] =
    " SELECT DISTINCT AN.RMT_ANIV, AN.RMT_ANTE, AN.NUM_NIVE, AN.COD_NIVE, AN.IDE_NIVE, NV.NOM_NIVE"
    " FROM GN_ANIVE AN, GN_NIVEL NV"
    " WHERE (AN.COD_EMPR = NV.COD_EMPR) AND (AN.COD_ARBO = NV.COD_ARBO)"
    " AND (AN.IDE_ARBO = NV.IDE_ARBO) AND (AN.NUM_NIVE = NV.NUM_NIVE)"
    " AND (AN.COD_NIVE = NV.COD_NIVE) AND (AN.IDE_NIVE = NV.IDE_NIVE)";

// How many characters each level takes in a row's code text.
constexpr int kCodeWidths[kTreeLevels + 1] = {0, 0, 2, 3, 2, 2, 3, 3};

Field* levelField(const DataSet& rows, const char* prefix, int level) {
    // Null when the data set has no such field, which callers have to test.
    return rows.findField(prefix + QString::number(level));
}

}  // namespace

TDtmGnArbol::TDtmGnArbol(HxDCOMConnection& server)
    : QryGnArbol("QryGnArbol", &server),
      DtsGnArbol("DtsGnArbol", &QryGnArbol),
      QryGnAnive("QryGnAnive", &server),
      QryNiveles("QryNiveles", &server) {
    QryNiveles.SetCommandText(QString(kNodes) +
                              " AND (AN.COD_EMPR = :PSM_COD_EMPR) AND (AN.RMT_ANIV = :PIN_RMT_ANIV)"
                              " ORDER BY AN.NUM_NIVE, AN.COD_NIVE");
}

void TDtmGnArbol::AbrirArbol(int company, const QString& identifier) {
    // The identifier is compared exactly, although the statement ignores case, so another spelling
    // reopens the query.
    if (QryGnArbol.isOpen() && company == gSmCodEmpr && identifier == gStIdeArbo)
        return;
    // Has to come before gSmCodEmpr is overwritten, or the change of company would go unnoticed.
    if (company != gSmCodEmpr)
        gDcNiveles.clear();
    gSmCodEmpr = company;
    gStIdeArbo = identifier;

    QString statement =
        " SELECT COD_EMPR, COD_ARBO,  IDE_ARBO, NOM_ARBO, CAN_NIVE,  CAP_FIJA  FROM GN_ARBOL "
        " WHERE (UPPER (IDE_ARBO) = UPPER (:PST_IDE_ARBO)) ";
    NamedValues parameters{{"PST_IDE_ARBO", identifier}};
    // Company 0 searches the trees of all companies.
    if (company != 0) {
        statement += " AND (COD_EMPR = :PSM_COD_EMPR)";
        parameters.push_back({"PSM_COD_EMPR", company});
    }
    QryGnArbol.openStatement(statement, parameters);
}

void TDtmGnArbol::LimpiarArbol(QTreeWidget* view) {
    // From here until loading succeeds, no tree counts as loaded.
    loaded_.reset();
    // A new NodeView is made for another widget, or when the old widget is gone. Otherwise it is
    // reused, so the handler below is added once per view.
    if (!gVsArbol || gVsArbol->widget() != view) {
        gVsArbol = std::make_unique<NodeView>(view, "-");
        // The handler reads gDobleClick when it runs, so a later callback needs no new connection.
        // It also runs when a childless node is expanded, not just on a double click.
        gVsArbol->onOpen.add([this](QTreeWidgetItem* item) {
            loadChildren(NodeView::nodeOf(item).id);
            if (gDobleClick)
                gDobleClick();
        });
    }
    gVsArbol->clear();
}

void TDtmGnArbol::CargarArbol(LoadKind kind, Tree tree, QTreeWidget* view,
                              std::function<void()> onDoubleClick) {
    // Trimmed before the comparison, so that outer blanks do not force a reload.
    tree.identifier = tree.identifier.trimmed();
    // In this case the callback passed in is ignored and the earlier one stays.
    if (kind == KeepLoaded && loaded_ == tree && gVsArbol->widget() == view)
        return;
    gDcNiveles.clear();
    gDobleClick = std::move(onDoubleClick);
    LimpiarArbol(view);

    QryGnAnive.SetCommandText(QString(kNodes) +
                              " AND (AN.COD_ARBO = :PSM_COD_ARBO) AND (AN.IDE_ARBO = :PST_IDE_ARBO)"
                              " AND (AN.RMT_ANTE = :PIN_RMT_ANTE)" +
                              (tree.company ? " AND (AN.COD_EMPR = :PSM_COD_EMPR)" : "") +
                              " ORDER BY AN.NUM_NIVE, AN.RMT_ANTE, AN.RMT_ANIV, AN.COD_NIVE");
    QryGnAnive.params()["PSM_COD_ARBO"].set(tree.code);
    QryGnAnive.params()["PST_IDE_ARBO"].set(tree.identifier);
    // Bound only if the statement above has the condition; both are left out for company 0.
    if (tree.company)
        QryGnAnive.params()["PSM_COD_EMPR"].set(tree.company);
    // Roots are the nodes whose parent is 0.
    loadChildren(0);
    // Set last: if loading throws, the next KeepLoaded call does not take a half-filled view for
    // the tree.
    loaded_ = tree;
}

void TDtmGnArbol::loadChildren(int parentId) {
    const ScopedCursor waiting;
    // Only the parent changes here; the tree's own parameters are those that CargarArbol has set.
    QryGnAnive.reopenWith({{"PIN_RMT_ANTE", parentId}});
    gVsArbol->add(QryGnAnive);
}

void TDtmGnArbol::AgregarNodos() {
    if (const QTreeWidgetItem* item = showsTree() ? gVsArbol->widget()->currentItem() : nullptr)
        loadChildren(NodeView::nodeOf(item).id);
}

bool TDtmGnArbol::UbicarNodo(int nodeId) {
    if (!showsTree())
        return false;
    gVsArbol->widget()->collapseAll();
    // The selection is dropped first, so a node that is not found leaves none behind.
    gVsArbol->widget()->setCurrentItem(nullptr);

    const TNiveles path = InicDicNiveles(loaded_->company, nodeId);
    // Loads the missing ancestors from the top down, as each one appears only after its parent's
    // children are loaded. For node 30 under 20 under root 10, RMT_ANTE[2] is 10 and RMT_ANTE[3]
    // is 20: loading 10 brings in 20, and loading 20 brings in 30.
    for (int level = 2; level <= path.NUM_NIVE; ++level)
        if (const auto* parent = gVsArbol->find(path.RMT_ANTE[level]);
            parent && !parent->childCount())
            loadChildren(path.RMT_ANTE[level]);

    QTreeWidgetItem* item = path.NUM_NIVE > 0 ? gVsArbol->find(nodeId) : nullptr;
    if (item)
        gVsArbol->reveal(item);
    return item != nullptr;
}

bool TDtmGnArbol::UbicarNodo(const Tree& tree, QTreeWidget* view, int nodeId) {
    CargarArbol(KeepLoaded, tree, view);
    return UbicarNodo(nodeId);
}

std::optional<TreeNode> TDtmGnArbol::findNode(int company, int nodeId) {
    // Also ends the climb in InicDicNiveles, since a root's parent is 0.
    if (nodeId <= 0)
        return {};
    // A node on display saves a query, but only if the tree was loaded for the same company.
    if (showsTree() && loaded_->company == company)
        if (const QTreeWidgetItem* item = gVsArbol->find(nodeId))
            return NodeView::nodeOf(item);
    QryNiveles.reopenWith({{"PSM_COD_EMPR", company}, {"PIN_RMT_ANIV", nodeId}});
    return QryNiveles.isEmpty() ? std::nullopt : std::optional(TreeNode::read(QryNiveles));
}

TNiveles TDtmGnArbol::InicDicNiveles(int company, int nodeId) {
    if (const auto known = gDcNiveles.find({company, nodeId}); known != gDcNiveles.end())
        return known->second;
    std::optional<TreeNode> node = findNode(company, nodeId);
    // This empty result is not cached, so the node is looked up again next time.
    if (!node || !isTreeLevel(node->level))
        return {};

    // One step a level, whatever the parents say, so a cycle among them ends.
    TNiveles path{nodeId, node->level, {}, {}, {}};
    // Fills the arrays from the node's own level up to 1. An ancestor that cannot be found ends
    // the loop early and leaves the levels above it blank.
    for (int level = path.NUM_NIVE; level >= 1 && node; --level) {
        path.RMT_ANTE[level] = node->parentId;
        path.COD_NIVE[level] = node->code;
        path.NOM_NIVE[level] = node->name;
        node = findNode(company, node->parentId);
    }
    return gDcNiveles[{company, nodeId}] = path;
}

void TDtmGnArbol::CalcNomNiveles(DataSet& rows, int nodeId, int company) {
    // A first name already filled in means that this row is done.
    if (const Field* first = levelField(rows, "DtfNmbNiv", 1); first && !first->isNull())
        return;
    const TNiveles path = InicDicNiveles(company, nodeId);
    QString codes;
    for (int level = 1; level <= kTreeLevels; ++level) {
        const Field* code = levelField(rows, "COD_NIV", level);
        if (Field* name = levelField(rows, "DtfNmbNiv", level))
            name->set(code && code->asInt() == path.COD_NIVE[level] ? path.NOM_NIVE[level] : "");
        // Pads with zeros, or cuts to the level's width. Codes 1, 5, 12, 3 and then zeros give
        // "050120300000000": level 1 has width 0 and adds nothing, and the rest give 05, 012, 03,
        // 00, 000, 000.
        codes +=
            QString::number(path.COD_NIVE[level]).rightJustified(kCodeWidths[level], '0', true);
    }
    if (Field* text = rows.findField("DtfCodNiveles"))
        text->set(codes);
}

void TDtmGnArbol::AsignarCodNive(DataSet& rows) {
    const Field* node = rows.findField("RMT_NIVE");
    // Codes are written only while the row is being edited or inserted.
    if (!node || !rows.isEditing())
        return;
    const TNiveles path = InicDicNiveles(loaded_ ? loaded_->company : gSmCodEmpr, node->asInt());
    // All levels are written, so those below the node become 0 instead of keeping the codes of a
    // deeper node chosen before.
    for (int level = 1; level <= kTreeLevels; ++level)
        if (Field* code = levelField(rows, "COD_NIV", level))
            code->set(path.COD_NIVE[level]);
}

}  // namespace pelvar
