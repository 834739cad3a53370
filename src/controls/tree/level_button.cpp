/*
 * Runs the picker as a modal dialog and copies its result only on acceptance, so a cancel keeps
 * the earlier path.
 */
#include "controls/tree/level_button.h"

namespace pelvar {

void TVxNivel::EjecutarFrmNiveles(int company, std::optional<int> treeCode,
                                  const QString& identifier) {
    // Cleared first, so that no earlier true remains if the picker throws.
    BtnOK = false;
    TFrmGnArbol picker(window(), treeCode, identifier, company, DataBaseName);
    BtnOK = picker.exec() == QDialog::Accepted;
    if (BtnOK) {
        Niveles = picker.gArInNiveles;
        Arbol = picker.gInCodArbo;
    }
}

}  // namespace pelvar
