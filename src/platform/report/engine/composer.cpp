/*
 * Turns a band into placed cells at the bottom of a block: scripts run first, then each visible
 * item becomes a cell, and the block grows by the band's final height. Styles and pictures are
 * shared between cells, which lets the stored pages recognise repeats.
 */
#include "platform/report/engine/composer.h"

namespace pelvar::report {

void Composer::append(const Band& band, Block& block) {
    evaluator_.beforePrint(band);
    if (band.visible) {
        // Any of these may move or hide any item, so all run before the first is placed.
        for (const Item& item : band.items)
            evaluator_.beforePrint(item);

        // In a band 20 high, a ToText item of 15 that needs 25 gives a growth of 10: it becomes
        // 25, a ToBand item of 18 becomes 28, and the block grows by 30.
        double growth = 0;
        std::vector<size_t> growingWithBand;
        for (const Item& item : band.items) {
            if (!item.visible)
                continue;
            Cell cell = onBehalfOf(item.name, [&] { return cellOf(item); });
            if (band.stretches && item.stretch != Stretch::None) {
                const double needed = shaper_.shape(cell).height;
                growth = std::max(growth, needed - item.height);
                if (item.stretch == Stretch::ToBand)
                    growingWithBand.push_back(block.cells.size());
                else
                    cell.height = float(std::max(item.height, needed));
            }
            cell.top += float(block.height);
            cell.isDetail = band.kind == BandKind::Data;
            block.cells.push_back(std::move(cell));
        }
        // Waits for the loop's end, as a later item may raise the growth.
        for (const size_t index : growingWithBand)
            block.cells[index].height += float(growth);
        block.height += band.height + growth;
    }
    // Runs for hidden bands too.
    evaluator_.resetSums(band);
}

Cell Composer::cellOf(const Item& item) {
    auto [value, format] = evaluator_.contentOf(item);
    if (value.kind() == Value::Kind::Bytes)
        value = Value::fromBytes(*pictures_.insert(value.toBytes()));
    return {float(item.left * widthFactor_),  float(item.top),
            float(item.width * widthFactor_), float(item.height),
            sharedStyle(item, format),        std::move(value)};
}

const Style* Composer::sharedStyle(const Item& item, const QString& format) {
    Style style = item;
    style.format = format;
    // One item may have several styles, as its look can change between prints.
    for (auto [known, end] = styles_.equal_range(&item); known != end; ++known)
        if (**known == style)
            return *known;
    ownedStyles_.push_back(std::make_unique<const Style>(std::move(style)));
    return *styles_.insert(&item, ownedStyles_.back().get());
}

}  // namespace pelvar::report
