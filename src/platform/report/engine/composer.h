// Turns one band, at the current row, into cells.
#pragma once

#include <QSet>

#include "platform/report/document.h"
#include "platform/report/engine/evaluator.h"
#include "platform/report/output/text_shaper.h"

namespace pelvar::report {

// Cells placed from the block's own top left corner.
struct Block {
    std::vector<Cell> cells;
    double height = 0;
    QString bandName;
};

class Composer {
public:
    // Items are widened or narrowed by the factor, for a paper other than the designed one.
    Composer(Evaluator& evaluator, Styles& styles, double widthFactor)
        : evaluator_(evaluator), ownedStyles_(styles), widthFactor_(widthFactor) {}

    // Runs the before-print functions and adds the band to the foot of the block.
    void append(const Band& band, Block& block);

private:
    Cell cellOf(const Item& item);
    const Style* sharedStyle(const Item& item, const QString& format);

    Evaluator& evaluator_;
    Styles& ownedStyles_;
    double widthFactor_;
    TextShaper shaper_;
    QMultiHash<const Item*, const Style*> styles_;
    QSet<QByteArray> pictures_;  // a logo is held once, however many pages show it
};

}  // namespace pelvar::report
