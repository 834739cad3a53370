/*
 * Offers the grid's colour settings and a list of its visible columns in a pop-up menu. The colour
 * entries are fixed and made once, while the column entries after them are rebuilt each time the
 * menu is about to show. Colour changes go through setColors, which applies them to the grid and
 * raises a flag. offerToSaveColors reads that flag later and, if the user agrees, writes the three
 * colours to the settings file.
 */
#include "framework/grid_menu.h"

#include <QCollator>
#include <QColorDialog>

#include "platform/system/ini_file.h"
#include "platform/system/settings.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// As the suite's programs read a colour: by name, or else as $00BBGGRR.
QString colorText(const QColor& color, const QPalette& palette) {
    // The first match wins, so a highlight that happens to be pure blue is written as clHighlight
    // and keeps following the palette.
    const std::pair<QColor, const char*> names[] = {
        {kInfoBackground, "clInfoBk"},
        {palette.highlight().color(), "clHighlight"},
        {Qt::white, "clWhite"},
        {Qt::black, "clBlack"},
        {Qt::red, "clRed"},
        {Qt::green, "clLime"},
        {Qt::blue, "clBlue"},
        {Qt::yellow, "clYellow"},
        {Qt::cyan, "clAqua"},
        {Qt::magenta, "clFuchsia"},
    };
    for (const auto& [known, name] : names)
        if (known.rgb() == color.rgb())
            return name;
    // Blue comes first and red last: red 0x12, green 0x34, blue 0x56 gives "$00563412".
    return QString::asprintf("$00%02X%02X%02X", color.blue(), color.green(), color.red());
}

}  // namespace

GridMenu::GridMenu(TPelvarDBgrid* grid) : QMenu(grid), grid_(grid) {
    setObjectName("PpMGrilla");
    const auto add = [this](const char* name, const char* caption, std::function<void()> click) {
        addMenuItem(this, name, caption, {}, std::move(click));
    };
    add("ColorFoco1", "Color Foco", [this] { CustomColor('F', grid_->ColorFoco); });
    add("DesactivarColores1", "Desactivar Colores", [this] { setColors(true, 'G'); });
    add("ColoresDefault1", "Colores Default", [this] { setColors(false, 'G'); });
    add("ColorFilaA1", "Color Fila A", [this] { CustomColor('A', grid_->ColorFilaA); });
    add("ColorFilaB1", "Color Fila B", [this] { CustomColor('B', grid_->ColorFilaB); });
    addSeparator();
    // Counted before any column is listed, separator included; listColumns treats whatever lies
    // beyond this position as its own to delete.
    fixedEntries_ = actions().size();

    onSignal(this, &QMenu::aboutToShow, [this] { listColumns(); });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as a grid, Qt gives this position relative to the viewport, so the
    // viewport must do the mapping.
    onSignal(grid, &QWidget::customContextMenuRequested,
             [this](const QPoint& at) { popup(grid_->viewport()->mapToGlobal(at)); });
}

void GridMenu::CustomColor(char item, const QColor& current) {
    QColorDialog dialog(current, grid_);
    dialog.setObjectName("ColorGrilla");
    dialog.setOption(QColorDialog::DontUseNativeDialog);  // Qt's own speaks Spanish
    if (dialog.exec() == QDialog::Accepted)
        setColors(false, item, dialog.selectedColor());
}

void GridMenu::setColors(bool switchOff, char item, const QColor& color) {
    grid_->EstablecerColores(switchOff, item, color);
    gBoColoresCambiados = true;
}

// The flag is cleared before the question, so a refusal is not asked about again until a colour
// changes once more.
void GridMenu::offerToSaveColors() {
    if (std::exchange(gBoColoresCambiados, false) &&
        confirm(grid_, "Desea Guardar La Nueva Configuración de Colores de La Grilla"))
        GuardarColoresGrilla();
}

void GridMenu::GuardarColoresGrilla() const {
    IniFile file(homePath("Version/textos.ini"));
    file.setValue("GRILLA", "ColorFilaA", colorText(grid_->ColorFilaA, grid_->palette()));
    file.setValue("GRILLA", "ColorFilaB", colorText(grid_->ColorFilaB, grid_->palette()));
    file.setValue("GRILLA", "ColorFoco", colorText(grid_->ColorFoco, grid_->palette()));
    file.save();
}

// Listed at each opening, since titles and visibility follow the company.
void GridMenu::listColumns() {
    // Deleting an action also takes it out of the menu, which leaves just the fixed entries.
    qDeleteAll(actions().mid(fixedEntries_));
    std::vector<std::pair<QString, int>> titles;
    for (int index = 0; index < std::ssize(grid_->columns()); ++index)
        if (grid_->columns()[index].visible)
            titles.emplace_back(grid_->columnTitle(index).trimmed(), index);
    // The collator orders titles by the rules of the locale, so accented letters fall in their
    // place. Each title carries its grid index, which sorting would otherwise lose, and equal
    // titles keep the grid's order.
    std::ranges::stable_sort(titles, QCollator(), &std::pair<QString, int>::first);
    for (auto& [title, index] : titles)
        addMenuItem(this, {}, title.replace('&', "&&"), {},
                    [this, index = index] { grid_->selectColumnAt(index); });
}

}  // namespace pelvar
