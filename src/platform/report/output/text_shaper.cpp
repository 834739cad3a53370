/*
 * Lays texts out into lines of glyphs and remembers the results in two generations, recent_ and
 * older_. shape reduces a cell to a key of what affects its layout, looks in both and calls
 * shapeAnew only when neither has it. Glyph positions stay magnified, while widths, bottoms and
 * heights are given in report units.
 */
#include "platform/report/output/text_shaper.h"

#include <QTextLayout>
#include <optional>

namespace pelvar::report {

const ShapedText& TextShaper::shape(const Cell& cell) {
    // Enough for the texts that a page repeats, and for those of many pages before it.
    constexpr qsizetype kRecentTexts = 4096;
    const Style& style = *cell.style;
    const bool wraps = style.wordWrap && cell.value.kind() == Value::Kind::Text;
    // What has no effect is left neutral: without wrapping the width is 0, so cells of different
    // widths share an entry. A wrapped width is at least 1, because 0 stands for no wrapping.
    const Key key{cell.text(),
                  style.fontName,
                  style.fontSize,
                  wraps ? std::max(1.0, cell.width - 2 * ShapedText::kPadding) : 0,
                  style.bold,
                  style.italic,
                  wraps && style.hAlign == HAlign::Justify};
    if (const auto found = recent_.constFind(key); found != recent_.cend())
        return *found;
    ShapedText shaped;
    // A text still in use moves back to the recent ones and so survives the next change of
    // generation.
    if (const auto older = older_.find(key); older != older_.end()) {
        shaped = std::move(*older);
        older_.erase(older);
    } else {
        shaped = shapeAnew(key);
    }
    // A full generation becomes the older one and the previous older one is dropped, so at most
    // 8192 texts are held.
    if (recent_.size() >= kRecentTexts)
        older_ = std::exchange(recent_, {});
    return *recent_.insert(key, std::move(shaped));
}

ShapedText TextShaper::shapeAnew(const Key& key) {
    constexpr double kUnitsPerPoint = 96.0 / 72, kScale = ShapedText::kMagnification;
    QFont font(key.fontName);
    // Pixel sizes are whole numbers: 10 points are 13.33 units, and magnifying before rounding
    // keeps more of the fraction.
    font.setPixelSize(qRound(key.fontSize * kUnitsPerPoint * kScale));
    font.setBold(key.bold);
    font.setItalic(key.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);  // a ligature could not be searched for in a PDF

    QTextOption option(key.justified ? Qt::AlignJustify : Qt::AlignLeft);
    option.setWrapMode(key.wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                         : QTextOption::ManualWrap);
    option.setUseDesignMetrics(true);

    ShapedText shaped;
    std::optional<ShapedText> ragged;
    double y = 0;
    // y runs on through the paragraphs, so each line's bottom counts from the top of the whole
    // text.
    for (const QString& paragraph : QString(key.text).remove('\r').split('\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(key.wrapWidth * kScale);
            line.setPosition({0, y});
            y += line.height();
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // Justifying a lone word would pull its letters apart.
            if (key.justified && i + 1 < layout.lineCount() &&
                !paragraph.sliced(line.textStart(), line.textLength()).trimmed().contains(' ')) {
                // The same text without justification, laid out once when first needed. It breaks
                // at the same places, so the number of lines so far is the index of the matching
                // line. A paragraph's last line is not stretched and needs no such care.
                if (!ragged)
                    ragged = shapeAnew({key.text, key.fontName, key.fontSize, key.wrapWidth,
                                        key.bold, key.italic, false});
                shaped.lines.push_back(ragged->lines.at(shaped.lines.size()));
                continue;
            }
            shaped.lines.push_back({line.glyphRuns(), line.naturalTextWidth() / kScale,
                                    (line.y() + line.height()) / kScale});
        }
    }
    shaped.height = y / kScale + ShapedText::kPadding;
    return shaped;
}

}  // namespace pelvar::report
