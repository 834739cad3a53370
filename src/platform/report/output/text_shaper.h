// Breaks texts into lines of glyphs, alike for the layout, the screen and the paper. Reports
// repeat their texts a great deal, so the results are remembered: those used lately, so that what
// is kept, and the time to reach it, stay the same however long the report is.
#pragma once

#include <QGlyphRun>
#include <QHash>

#include "platform/report/document.h"

namespace pelvar::report {

struct ShapedText {
    // Glyphs are shaped this much larger than they are drawn, since fonts come in whole pixels.
    static constexpr double kMagnification = 6;
    // Between the text and the sides of its item.
    static constexpr double kPadding = 2;

    struct Line {
        QList<QGlyphRun> glyphs;  // magnified, from the text's top left corner
        double width;
        double bottom;
    };

    std::vector<Line> lines;
    double height = 0;  // that an item needs to show them all
};

class TextShaper {
public:
    // A number or a date is never broken. The result holds until the next call.
    const ShapedText& shape(const Cell& cell);

private:
    struct Key {
        QString text;
        QString fontName;
        double fontSize;
        double wrapWidth;  // 0 for no wrapping
        bool bold, italic, justified;

        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed) {
            return qHashMulti(seed, key.text, key.fontSize, key.wrapWidth, key.bold);
        }
    };

    static ShapedText shapeAnew(const Key& key);

    // A text moves to the recent ones each time it is used; when they are full they become the
    // older ones, and the older ones are forgotten.
    QHash<Key, ShapedText> recent_;
    QHash<Key, ShapedText> older_;
};

}  // namespace pelvar::report
