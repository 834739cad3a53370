// The master form's status line: record count, hint, company, user, program and database engine.
#pragma once

#include <QKeySequence>
#include <QLabel>
#include <functional>

#include "platform/dataset/data_source.h"

namespace pelvar {

// A key that the help offers while the user may use it.
struct OfferedKeys {
    QKeySequence keys;
    QString action;
    std::function<bool()> usable;
};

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
    // The fixed text: what each key does.
    void offerKeys(std::vector<OfferedKeys> keys);
    void showEngine(const QString& engine, bool tracing);
    // Tints the line while the user works on another company than the host's.
    void showOtherCompany(bool other);

private:
    QString keysHelp() const;

    QString news_;
    std::vector<OfferedKeys> keys_;
};

}  // namespace pelvar
