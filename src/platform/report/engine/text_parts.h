// Taking the text of an item apart into what is printed as it stands and its [expressions].
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace pelvar::report {

struct TextPart {
    QString text;  // an expression comes without its brackets
    bool isExpression = false;
};

// A bracket that is never closed is plain text.
std::vector<TextPart> splitText(const QString& text);

// The text with every SUM(term) and COUNT() of its expressions replaced by what the function makes
// of the term, which for a count is "1".
QString replaceAggregates(const QString& text,
                          const std::function<QString(const QString& term)>& replacement);

}  // namespace pelvar::report
