// The master form, from which a module's screen descends: menus, tool bar, a grid and a record
// panel that share one place, and the status line. It is a frame; its collaborators do the work.
#pragma once

#include <QScrollArea>
#include <QStackedWidget>

#include "controls/navigator.h"
#include "controls/query/filter_controls.h"
#include "controls/query/query_button.h"
#include "data/audit_trail.h"
#include "data/hx_data_source.h"
#include "framework/ancestor_form.h"
#include "framework/company_selector.h"
#include "framework/grid_menu.h"
#include "framework/group/group_operations.h"
#include "framework/record_clipboard.h"
#include "framework/status_line.h"
#include "notes/notes_button.h"

class QMenu;
class QMenuBar;

namespace pelvar {

class TDtmGnArbol;
class ToolsMenu;

class TfrmFormaMaestro : public TFrmCliAncestro {
public:
    TfrmFormaMaestro(Session& session, const QString& name, QString title);
    ~TfrmFormaMaestro() override;

    // The start-up: connects, logs in, applies the rights and runs the first query. A descendant
    // first sets the program code and the main data set. True when the screen is ready for use.
    virtual bool FormCreate();

    void setMainDataSet(HxClientDataSet& rows);
    HxClientDataSet& mainDataSet() const;  // throws when there is none

    void showGrid();

    // The close that cannot be refused, as when the host unloads the module: a row that was not
    // applied is applied or dropped as the user says, and the exit is reported once.
    void closeForGood();

    const QString TituloForma;
    HxDataSource dtsFrm{"dtsFrm"};
    TVxDatasetLog VxDtstLgFrm;
    TVxDatasetLogList gLsDatasetLog{this, {}};
    RowFilters rowFilters{session, dtsFrm};
    GroupOperations groupOperations{*this};
    RecordClipboard clipboard;

    TVxNavegador* const VxNvgdrFrm;
    TQvDBQbe* const DBQbe1;
    TVxNotas* const NotasPelvar = new TVxNotas("NotasPelvar");
    CompanySelector* const cmbEmpresa;
    TPelvarDBgrid* const DBGFrm;
    QScrollArea* const ScBFrm;  // the descendant gives it its widget
    StatusLine* const PnlStatus;

    QString gStSvrVersion;
    QString gStSvrDate;

    // A descendant's own statement for the Excel export, up to its WHERE, and the tree that names
    // the levels of its rows. Without a statement the main data set itself is exported.
    QString gStSqlExcel;
    TDtmGnArbol* DtmGnArbol = nullptr;

    // The print and preview buttons and menu entries.
    Event<> onPrint, onPreview;

protected:
    // Sees each key before the focused control does. True when it has dealt with it.
    virtual bool FormKeyPress(QWidget* control, const QKeyEvent& key);
    // Gives the control the key with a to z turned into capitals, when it is one of those.
    static bool typeInCapitals(QWidget* control, const QKeyEvent& key);

    // A close that the user may refuse, to stay with a row that he has not applied.
    void closeEvent(QCloseEvent* event) override;

private:
    // In master_design.cpp.
    void design();
    QMenuBar* mainMenu();
    void addRecordEntries(QMenu* edit);
    void offerKeys();
    QWidget* toolBar(AuditDatePanel* datePanel);
    QWidget* auditorPanel();

    bool watchApplication(QObject* target, QEvent* event);
    bool formKeys(QWidget* control, const QKeyEvent& key);
    bool openMenu();
    bool recordKeys(QWidget* control, const QKeyEvent& key);
    void SpeedButton1Click();
    void DBQbe1Click();
    void ImgPelvarClick();
    // False when the user chose to stay. Without that choice, it asks until the row is applied or
    // dropped.
    bool settlePendingRow(bool canStay);
    void FormClose();

    QStackedWidget* const PnlGrdFrm;
    GridMenu* const PpMGrilla;
    ToolsMenu* Correo1 = nullptr;

    bool Bandera = true;             // the saved items are still to be listed in the tools menu
    bool closed_ = false;            // the close handler has run
    bool loneAlt_ = false;           // Alt is down, and nothing else has happened since
    QList<QAction*> recordEntries_;  // the navigator's, with their keys
};

}  // namespace pelvar
