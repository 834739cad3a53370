// The master form's status line: record count, hint, company, user, program and database engine.
#pragma once

#include <QLabel>

#include "platform/dataset/data_source.h"

namespace pelvar {

class StatusLine : public QWidget {
public:
    explicit StatusLine(DataSource* company);

    QLabel* const Panel4;  // the record count
    QLabel* const PD;
    QLabel* const pnlEmpresa;
    QLabel* const pnlUsuario;
    QLabel* const pnlPrograma;
    QLabel* const pnlMotor;

    // An empty hint brings back the news, or else the fixed text.
    void MostrarAyuda(const QString& hint);
    // What the last action did, with the time when it did it, until there is other news.
    void say(const QString& news);
    void showEngine(const QString& engine, bool tracing);
    // Tints the line while the user works on another company than the host's.
    void showOtherCompany(bool other);

private:
    QString news_;
};

}  // namespace pelvar
