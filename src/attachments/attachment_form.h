// The dialog "Archivos adjuntos": the files of one record, and what the user may do with them.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "attachments/service/service_list.h"
#include "attachments/stores/row_list.h"
#include "controls/data_grid.h"

namespace pelvar {

struct AttachmentRules {
    bool FInsert = false;
    bool FDelete = false;
    bool ModAdjuntos = false;  // adding and deleting need it too
    bool auditor = false;
    int FMaximoArchivos = 0;  // 0 for no limit
    QString filter;
};

class TFrmAdjuntar : public QDialog {
public:
    // With the address of a document service it works on that service's list.
    TFrmAdjuntar(QWidget* parent, HxDCOMConnection& connection, AttachedRecord& record,
                 AttachmentRules rules, const std::optional<QString>& URLService);
    ~TFrmAdjuntar() override;

    // Checks the storage and loads the list. It tells what is wrong with the storage, and goes on.
    void FormShow();

    // Null outside the service mode.
    ServiceList* service() const { return dynamic_cast<ServiceList*>(list_.get()); }

private:
    // In attachment_design.cpp.
    void design();
    QWidget* listPage();
    QWidget* typesPage();
    QWidget* statusBar();
    void showTypes(bool shown);

    void VerificarServicio();
    void HabilitarBotones();
    void ValidarAuditor();
    void requireFile() const;
    // Shows the error of the work, if any, and goes on.
    void attempt(const std::function<void()>& work);

    void btnAdicionarClick();
    void attachFile();
    void btnDescargarClick();
    void btnAbrirClick();
    bool btnEliminarClick();  // false when the user declines
    void btnEliminarTodoClick();
    void BtnCerrarClick();

    const AttachedRecord& record_;
    AttachmentRules rules_;
    bool online_ = true;

    ClientDataSet QryGnPaplv;
    ClientDataSet HxClntDtStBiDocum;
    std::unique_ptr<FileList> list_;
    DataSource DtsGnAdjun{"DtsGnAdjun"};
    DataSource HxDtSrcBiDocum{"HxDtSrcBiDocum", &HxClntDtStBiDocum};

    QTabWidget* PageControl1;
    TPelvarDBgrid* DbgDetalle;
    TPelvarDBgrid* DBGrdTipDocu;
    QPushButton *btnAdicionar, *btnDescargar, *btnDescargarTodo, *btnAbrir, *btnEliminar,
        *btnEliminarTodo;
    QLabel* serviceState_;
    QLabel* serviceOk_;
};

}  // namespace pelvar
