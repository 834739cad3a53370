// The calls of the master form into the suite's other libraries. A library that is missing is an
// error that names it; one that lacks the entry does nothing.
#pragma once

#include <QWidget>

#include "data/session.h"

namespace pelvar::suite {

// Reads and clears what the menu program left for this start-up. True when it left anything.
bool takeHandOff();

void showError(QWidget* form, const std::exception& error);

void MostrarPantalla();
void FGenerarCorreo(QWidget& form, Session& session, const ClientDataSet& rows);

void FGenerarGrafica(QWidget& form, Session& session, DataSet& rows);
void FEditarGraficaDinamica(QWidget& form, Session& session);
void FEliminarGraficaDinamica(QWidget& form, Session& session);
void FAbrirGraficaDinamica(QWidget& form, Session& session, int number, DataSet& rows);

}  // namespace pelvar::suite
