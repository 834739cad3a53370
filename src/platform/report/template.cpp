#include "platform/report/template.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/sql/clauses.h"

namespace pelvar::report {

QRectF PageSetup::printArea() const {
    const QMarginsF margins(leftMargin, topMargin, rightMargin, bottomMargin);
    return QRectF({}, paper()).marginsRemoved(margins * kUnitsPerMillimetre);
}

void PageSetup::requireRoom() const {
    if (!printArea().isValid())
        throw Error("Los márgenes no dejan espacio en la página.");
}

Item textItem(const QString& text, const QRectF& rect, const Style& style, const QString& name) {
    Item item{{name}, style};
    item.setRect(rect);
    item.text = text;
    return item;
}

Item fieldItem(const QString& dataSet, const QString& field, const QRectF& rect, const Style& style,
               const QString& name) {
    Item item = textItem({}, rect, style, name);
    item.dataSet = dataSet;
    item.dataField = field;
    return item;
}

void QueryDefinition::matchParametersToSql() {
    std::vector<QueryParameter> matched;
    for (const QString& marker : sql::parameterNames(sql)) {
        const auto isIt = [&](const QueryParameter& known) { return sameName(known.name, marker); };
        if (std::ranges::any_of(matched, isIt))
            continue;
        const auto known = std::ranges::find_if(parameters, isIt);
        matched.push_back(known == parameters.end() ? QueryParameter{marker} : *known);
    }
    parameters = std::move(matched);
}

Band& Template::addBand(BandKind kind, const QString& name, double height,
                        std::vector<Item> items) {
    Band& band = bands.emplace_back(Band{{name, height}, kind});
    band.items = std::move(items);
    for (Item& item : band.items)
        if (item.name.isEmpty())
            item.name = uniqueName(item.kind == ItemKind::Text ? "Texto" : "Imagen");
    return band;
}

Band& Template::band(const QString& name) {
    const auto found = std::ranges::find(bands, name, &Band::name);
    if (found == bands.end())
        throw Error(QString("El reporte no tiene la banda %1.").arg(name));
    return *found;
}

QStringList Template::names() const {
    QStringList result;
    const auto collect = [&](const auto& named) {
        for (const auto& one : named)
            result << one.name;
    };
    collect(bands);
    for (const Band& band : bands)
        collect(band.items);
    collect(variables);
    collect(queries);
    return result;
}

QString Template::uniqueName(const QString& stem) const {
    const QStringList taken = names();
    for (int number = 1;; ++number)
        if (const QString name = stem + QString::number(number);
            !taken.contains(name, Qt::CaseInsensitive))
            return name;
}

}  // namespace pelvar::report
