// The vacation screen: the master form over the vacation data module. It holds widgets and wiring;
// every payroll rule is the data module's.
#pragma once

#include "controls/links/label_links.h"
#include "controls/tree/tree_module.h"
#include "framework/master_form.h"
#include "vacation/report/report_module.h"

namespace pelvar {

class TFrmNmZelvo : public TfrmFormaMaestro {
public:
    static constexpr char kProgram[] = "VxNmZelvo";

    TFrmNmZelvo(Session& session, TDtmNmZelvo& data, TDtmReporte& report, TDtmGnArbol& tree);

    bool FormCreate() override;

protected:
    bool FormKeyPress(QWidget* control, const QKeyEvent& key) override;

private:
    template <class Control = QWidget>
    Control& control(const char* name) const {
        return dynamic_cast<Control&>(*record_->findChild<QWidget*>(name));
    }

    void connectEdits();
    void cmbEmpresaChange();
    void showLoanControls(bool shown);
    void listTrees();
    void showTreeNode(int tree, int node);
    void dtsFrmStateChange();
    void focusNextEdit();
    void spbPreviewClick(ReportOutput output);
    void BorrarSeleccion();

    TDtmNmZelvo& data_;
    TDtmReporte& report_;
    TDtmGnArbol& tree_;
    QWidget* const record_;
    TVxInfoAyuda links_{session};
    std::optional<TFrmMenu> groupingMenu_;  // made at its first use, and kept for its choice
    bool inserting_ = false;
    QString deleting_;  // the number of the row being deleted
};

}  // namespace pelvar
