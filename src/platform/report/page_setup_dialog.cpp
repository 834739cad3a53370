/*
 * Edits a copy of the page setup through two lists and one editor per property, all of them backed
 * by the same page. A change is written to page first, and showPage() then fills the controls from
 * it again, so that picking a paper updates the sizes and editing a size updates the paper's name.
 * askPageSetup() hands the copy back only if it was accepted and differs.
 */
#include "platform/report/page_setup_dialog.h"

#include <QComboBox>
#include <QDialog>

#include "platform/report/property_editor.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar::report {
namespace {

struct Paper {
    const char* name;
    QSizeF upright;
};

constexpr Paper kPapers[] = {{"Carta", {215.9, 279.4}},
                             {"Oficio", {215.9, 330.2}},
                             {"Legal", {215.9, 355.6}},
                             {"A4", {210, 297}},
                             {"A3", {297, 420}}};

class PageSetupDialog : public QDialog {
public:
    PageSetupDialog(const PageSetup& current, QWidget* parent) : QDialog(parent), page(current) {
        setObjectName("FrmPrepararPagina");
        setWindowTitle("Preparar Página");
        for (const Paper& paper : kPapers)
            paper_->addItem(paper.name);
        paper_->setPlaceholderText("Personalizado");
        orientation_->addItems({"Vertical", "Horizontal"});
        // The list holds the papers in the order of kPapers, so an index in one is an index in the
        // other. The activated signal comes only from the user, so showPage() can set the index
        // without ending up here.
        onSignal(paper_, &QComboBox::activated, [this](int at) { setPaper(kPapers[at].upright); });
        onSignal(orientation_, &QComboBox::activated, [this] { setPaper(page.uprightPaper()); });

        std::vector<LayoutItems> rows = {{"&Papel", grow(paper_)}, {"&Orientación", orientation_}};
        for (const Property<PageSetup>& property : propertiesOf<PageSetup>()) {
            editors_.push_back(editorFor(property, property.get(page), [&](const QVariant& value) {
                property.set(page, value);
                showPage();
            }));
            rows.push_back({new QLabel(property.label + " (mm)"), editors_.back().widget});
        }
        QPushButton* ok = pushButton("BtnAceptar", "&Aceptar", "aceptar", [this] {
            page.requireRoom();
            accept();
        });
        ok->setDefault(true);
        setLayout(column({grid(rows), row({stretch, ok,
                                           pushButton("BtnCancelar", "&Cancelar", "cancelar",
                                                      [this] { reject(); })})}));
        showPage();
    }

    PageSetup page;

private:
    // Takes an upright size and turns it when Horizontal is chosen: A4, 210 by 297, becomes 297
    // wide and 210 high.
    void setPaper(QSizeF size) {
        if (orientation_->currentIndex() == 1)
            size.transpose();
        page.width = size.width();
        page.height = size.height();
        showPage();
    }

    void showPage() {
        const auto known = std::ranges::find(kPapers, page.uprightPaper(), &Paper::upright);
        // With no match the index is -1, and the list shows its placeholder instead of a name.
        paper_->setCurrentIndex(known == std::end(kPapers) ? -1 : int(known - kPapers));
        orientation_->setCurrentIndex(page.isLandscape());
        for (size_t i = 0; i < editors_.size(); ++i)
            editors_[i].show(propertiesOf<PageSetup>()[i].get(page));
    }

    QComboBox* paper_ = named("CmbPapel", new QComboBox);
    QComboBox* orientation_ = named("CmbOrientacion", new QComboBox);
    std::vector<PropertyEditor> editors_;
};

}  // namespace

std::optional<PageSetup> askPageSetup(const PageSetup& current, QWidget* parent) {
    PageSetupDialog dialog(current, parent);
    // An unchanged setup counts as no answer, which spares the caller laying the report out again.
    if (dialog.exec() != QDialog::Accepted || dialog.page == current)
        return {};
    return dialog.page;
}

}  // namespace pelvar::report
