// The button that opens the tree picker and keeps the path chosen in it.
#pragma once

#include "controls/tree/tree_picker.h"
#include "platform/widgets/buttons.h"

namespace pelvar {

class TVxNivel : public SpeedButton {
public:
    // The click is the form's: it calls EjecutarFrmNiveles.
    explicit TVxNivel(const QString& name, std::function<void()> click = {})
        : SpeedButton(name, "VxNivel", "Selección de Niveles", std::move(click)) {}

    HxDCOMConnection* DataBaseName = nullptr;

    // Whether the last picker was accepted; the tree and the node ids of the last that was.
    bool BtnOK = false;
    int Arbol = 0;
    TArInNiveles Niveles{};

    // Without a tree code the user chooses among the company's trees.
    void EjecutarFrmNiveles(int company, std::optional<int> treeCode, const QString& identifier);
    void LimpiarNiveles() { Niveles = {}; }
};

}  // namespace pelvar
