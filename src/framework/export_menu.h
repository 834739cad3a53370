// The menu "Exportar": the screen's rows to a text, XML, Excel or Access file.
#pragma once

class QMenuBar;

namespace pelvar {

class TfrmFormaMaestro;

void addExportMenu(TfrmFormaMaestro& form, QMenuBar* menuBar);

}  // namespace pelvar
