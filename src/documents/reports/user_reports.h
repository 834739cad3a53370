// What the entries of a screen's "Reportes" menu do. All are modal.
#pragma once

#include <QWidget>

#include "data/session.h"

namespace pelvar {

struct UserReports {
    Session& session;
    DataSet& screenRows;
    QString formTitle;
    QWidget* parent;

    // Each tells whether the stored reports may have changed.
    bool define() const;
    bool remove() const;
    bool edit() const;

    // A report that is gone, or has no template, shows nothing.
    void AbrirReporteDinamico(int number) const;
};

}  // namespace pelvar
