// The ancestor of the suite's client forms, and the small operations that it offers them.
#pragma once

#include <QTabWidget>

#include "data/session.h"
#include "export/detail_exports.h"
#include "translation/form_language.h"

namespace pelvar {

class TFrmCliAncestro : public QWidget {
public:
    TFrmCliAncestro(Session& session, const QString& name) : session(session) {
        setObjectName(name);
    }

    Session& session;
    FormLanguage language{*this, session.DCOMCnction};
    TVxDatasetToExportList detailExports;

    void ExportarConDetalle_Agregar(ClientDataSet& rows, const QString& title,
                                    TVxDatasetToExportItem::Handler beforeExport = {}) {
        detailExports.Add(rows, title, std::move(beforeExport));
    }
    void ExportarConDetalle_Eliminar(const ClientDataSet& rows) { detailExports.remove(rows); }

    // Calls a function of the server by name. A failure is in the result and is never thrown.
    MethodResult ExecRemoteFunction(const QString& function, ValueList in) const;

    // An invalid colour leaves the backgrounds as they are.
    static void PropagateEnable(const QWidgetList& controls, bool enabled,
                                const QColor& enabledColor, const QColor& disabledColor);
    static void SetPageControlTab(QTabWidget* pages, int index, bool tabVisible, bool hideAllTabs);
    static void CenterControl(QWidget* control, const QWidget* parent, bool alsoVertically);

    // The part between two marks, of which "BOF" and "EOF" stand for the ends of the text. Empty
    // when a mark is missing.
    static QString CopyFromTo(const QString& text, const QString& from, const QString& to,
                              bool includeMarks);
    static Value ValOfVarArray(const ValueList& values, size_t index, const Value& fallback = {});
};

}  // namespace pelvar
