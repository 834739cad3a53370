// The dialog that lists which of the suite's packages are installed, with version and date.
#pragma once

#include <QWidget>

namespace pelvar {

// A library tells its version by exporting a text of this name, in lines such as "FileVersion=1.2".
inline constexpr char kVersionInfoSymbol[] = "PelvarVersionInfo";

void MostrarInfoDependencias(QWidget* parent);

}  // namespace pelvar
