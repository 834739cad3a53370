/*
 * Cuts text into plain stretches and bracketed expressions with one matcher, closingOf, which
 * follows nesting and quotes and also finds the end of an aggregate call. replaceAggregates works
 * on the parts that splitText gives, rewrites the calls inside expressions and puts the brackets
 * back. Plain parts pass through it unchanged.
 */
#include "platform/report/engine/text_parts.h"

#include <QRegularExpression>

namespace pelvar::report {
namespace {

// Where the bracket or parenthesis at `start` closes, string literals aside; or -1.
qsizetype closingOf(const QString& text, qsizetype start) {
    const QChar opening = text[start], closing = opening == '[' ? u']' : u')';
    QChar quote;
    for (qsizetype at = start, depth = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (!quote.isNull()) {
            // Skips the escaped character, so that \" inside a literal does not end it.
            if (c == '\\')
                ++at;
            else if (c == quote)
                quote = {};
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == opening) {
            ++depth;
        } else if (c == closing && --depth == 0) {
            return at;
        }
    }
    return -1;
}

}  // namespace

std::vector<TextPart> splitText(const QString& text) {
    std::vector<TextPart> parts;
    qsizetype done = 0;
    // "Total [a[1]] x" gives "Total ", the expression "a[1]" and " x". The first bracket without
    // an end stops the loop, and all that follows it stays plain.
    for (qsizetype start, end;
         (start = text.indexOf('[', done)) >= 0 && (end = closingOf(text, start)) >= 0;
         done = end + 1) {
        if (start > done)
            parts.push_back({text.sliced(done, start - done)});
        parts.push_back({text.sliced(start + 1, end - start - 1), true});
    }
    if (done < text.size())
        parts.push_back({text.sliced(done)});
    return parts;
}

QString replaceAggregates(const QString& text,
                          const std::function<QString(const QString& term)>& replacement) {
    static const QRegularExpression aggregate(R"((?<![\w.$])(SUM|COUNT)\s*\()",
                                              QRegularExpression::CaseInsensitiveOption);
    QString result;
    for (auto [part, isExpression] : splitText(text)) {
        // Each search starts again at the beginning of the part, so the replacement must not
        // contain such a call itself.
        for (QRegularExpressionMatch call;
             isExpression && (call = aggregate.match(part)).hasMatch();) {
            // The match ends just after the parenthesis, hence start - 1. In "SUM(a)*2" start is 4
            // and end is 5, and the six characters of "SUM(a)" are replaced.
            const qsizetype start = call.capturedEnd(), end = closingOf(part, start - 1);
            if (end < 0)
                break;
            const bool isSum = call.captured(1).toUpper() == "SUM";
            part.replace(call.capturedStart(), end + 1 - call.capturedStart(),
                         replacement(isSum ? part.sliced(start, end - start) : "1"));
        }
        result += isExpression ? '[' + part + ']' : part;
    }
    return result;
}

}  // namespace pelvar::report
