// The dialog in which the user chooses one active node of an organisation tree.
#pragma once

#include <QDialog>
#include <array>

#include "controls/tree/node_view.h"
#include "data/hx_client_data_set.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pelvar {

// Entry 0 is the chosen node's; 1 to 7 are those of its ancestor of each level, or 0.
using TArInNiveles = std::array<int, kTreeLevels + 1>;

class TFrmGnArbol : public QDialog {
public:
    // Without a tree code the user chooses among the company's trees; company 0 offers them all.
    TFrmGnArbol(QWidget* owner, std::optional<int> treeCode, QString identifier, int company,
                HxDCOMConnection* server);

    // Once accepted.
    int gSmCodEmpr = 0;
    int gInCodArbo = 0;
    int gInRmtNive = 0;
    int gInCodNive = 0;
    QString gStNomNivel;
    QString gStNomNivParent;  // the names from the root down
    TArInNiveles gArInNiveles{};
    TArInNiveles gArInCodNiveles{};

private:
    QWidget* searchGroup();
    void listTrees(std::optional<int> treeCode, int company);
    void DBCmbNomArboClick();
    void ChkBuscarClick();
    void SpdBtnBuscarClick();
    void BitBtnAceptarClick();
    // Reads the chosen tree's nodes that meet the condition into QryNodos.
    void readNodes(const QString& condition, const QString& order, NamedValues parameters = {});
    void CargarNodos(int parentId);

    QString gStIdeArbo;
    HxClientDataSet QryGnArbol;
    HxClientDataSet QryNodos;
    bool gBoArbolCargado = false;

    QComboBox* DBCmbNomArbo;
    QCheckBox* ChkBuscar;
    QComboBox* CmbCampo;
    QLineEdit* EdtFiltro;
    QTreeWidget* vstGnArbol;
    NodeView nodes_;
};

}  // namespace pelvar
