#include "notes/files_page.h"

#include <QHeaderView>

#include "controls/navigator.h"
#include "platform/system/desktop.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"

namespace pelvar {

FilesPage::FilesPage(DataSet& files) : files_(files) {
    setObjectName("TbsArchivos");
    auto* source = new DataSource("DtsGnNfile", &files, this);
    grid_ = new TPelvarDBgrid("DBGrdArchivos", source);
    grid_->setColumns({{.fieldName = "DES_FILE", .width = 18}, {"RUT_FILE"}});
    grid_->horizontalHeader()->setStretchLastSection(true);
    onSignal(grid_, &QTableView::doubleClicked, [this] { openFile(); });

    using enum TVxNavegador::Button;
    navigator_ = new TVxNavegador("DBNvgArchivos", source);
    navigator_->hideButtons({First, Prior, Next, Last});
    QPushButton* choose = pushButton("BtnElegir", "…", {}, [this] { chooseFile(); });
    choose->setToolTip("Archivo a Adicionar");
    choose->setFixedWidth(choose->sizeHint().height());
    QPushButton* open = pushButton("BtnAbrir", "&Abrir", "abrir", [this] { openFile(); });

    enableButtons_ = [=, this] {
        choose->setEnabled(files_.isOpen() && adding_);
        open->setEnabled(!files_.isEmpty());
    };
    source->onDataEvent.add(this, [this](DataEvent, Field*) { enableButtons_(); });
    enableButtons_();
    setLayout(column({grow(grid_), row({navigator_, stretch, choose, open})}));
}

void FilesPage::allow(bool adding, bool removing) {
    using enum TVxNavegador::Button;
    adding_ = adding;
    navigator_->refuse(Insert, !adding);
    navigator_->refuse(Edit, !adding);
    navigator_->refuse(Delete, !removing);
    navigator_->dataSource()->autoEdit = adding;
    enableButtons_();
}

void FilesPage::chooseFile() {
    reportingErrors("Error al Eliminar la Especificación del Archivo: ", [this] {
        files_.updateRecord();
        const QString path = askFileToOpen(this, "DlgArchivo", "Archivo a Adicionar", kAllFiles,
                                           files_["RUT_FILE"].asString().trimmed());
        if (path.isEmpty())
            return;
        files_.edit();
        files_["RUT_FILE"].set(path.trimmed());
    });
}

void FilesPage::openFile() {
    reportingErrors("Error al Abrir el Archivo: ", [this] {
        const QString path = files_["RUT_FILE"].asString().trimmed();
        if (!path.isEmpty())
            desktop::openFile(path);
    });
}

void FilesPage::reportingErrors(const QString& prefix, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        showError(this, prefix + messageOf(error), "Notas Pelvar QXV");
    }
}

}  // namespace pelvar
