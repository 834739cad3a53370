// A company's organisation tree: loads it into a view, branch by branch, and knows the path from
// the root to any node.
#pragma once

#include <array>
#include <map>

#include "controls/tree/node_view.h"
#include "data/hx_client_data_set.h"
#include "platform/dataset/data_source.h"

namespace pelvar {

// The path of one node. The arrays hold the ancestor of each level, from 1; entry 0 is not used.
struct TNiveles {
    int RMT_ANIV = 0;
    int NUM_NIVE = 0;  // 0 for an unknown node
    std::array<int, kTreeLevels + 1> RMT_ANTE{};
    std::array<int, kTreeLevels + 1> COD_NIVE{};
    std::array<QString, kTreeLevels + 1> NOM_NIVE;
};

class TDtmGnArbol {
public:
    enum LoadKind { Reload = 0, KeepLoaded = 1 };

    struct Tree {
        int company = 0;  // 0 for any
        int code = 0;
        QString identifier;

        friend bool operator==(const Tree&, const Tree&) = default;
    };

    explicit TDtmGnArbol(HxDCOMConnection& server);

    // The company's trees, once AbrirArbol has run.
    HxClientDataSet QryGnArbol;
    DataSource DtsGnArbol;

    void AbrirArbol(int company, const QString& identifier);

    // Shows the tree's roots. The handler runs when the user opens a node, once it has its
    // children.
    void CargarArbol(LoadKind kind, Tree tree, QTreeWidget* view,
                     std::function<void()> onDoubleClick = {});
    void LimpiarArbol(QTreeWidget* view);
    // Loads the children of the view's current node.
    void AgregarNodos();
    // Opens the branches down to the node and selects it. False when the tree lacks it.
    bool UbicarNodo(int nodeId);
    bool UbicarNodo(const Tree& tree, QTreeWidget* view, int nodeId);

    // From the view when it shows the node, or else from the database; remembered once found.
    TNiveles InicDicNiveles(int company, int nodeId);
    // Fills DtfNmbNiv1 to DtfNmbNiv7 and DtfCodNiveles of the row being calculated.
    void CalcNomNiveles(DataSet& rows, int nodeId, int company);
    // Writes COD_NIV1 to COD_NIV7 of the row being edited from its RMT_NIVE.
    void AsignarCodNive(DataSet& rows);

private:
    bool showsTree() const { return loaded_ && gVsArbol->widget(); }
    void loadChildren(int parentId);
    std::optional<TreeNode> findNode(int company, int nodeId);

    HxClientDataSet QryGnAnive;
    HxClientDataSet QryNiveles;
    int gSmCodEmpr = 0;  // of the list of trees, which the view may not have followed yet
    QString gStIdeArbo;
    std::optional<Tree> loaded_;
    std::unique_ptr<NodeView> gVsArbol;
    std::function<void()> gDobleClick;
    std::map<std::pair<int, int>, TNiveles> gDcNiveles;  // by company and node
};

}  // namespace pelvar
