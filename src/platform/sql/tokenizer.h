// The one SQL tokenizer. It knows literals, comments and nesting, so that nothing else has to
// search statement text.
#pragma once

#include <QString>
#include <vector>

namespace pelvar::sql {

enum class TokenKind {
    Word,        // key word or name
    Number,      // without its sign
    String,      // 'text', quotes included
    QuotedName,  // "name", quotes included
    Parameter,   // :name, colon included
    Symbol,      // one character, or one of <= >= <> != || ::
    Comment,
    Unclosed,  // a literal or comment that runs to the end of the text
};

struct Token {
    TokenKind kind;
    QStringView text;  // points into the tokenized text
    qsizetype start;
    int depth;  // parentheses around it; a parenthesis does not count itself

    qsizetype end() const { return start + text.size(); }
    // Whether it is this word, in any letter case, or this symbol.
    bool is(QStringView wordOrSymbol) const;
};

using Tokens = std::vector<Token>;

// Blanks yield no token. The text must outlive the result.
Tokens tokenize(QStringView text);

// 'text', with its quotes doubled.
QString quote(QString text);
// The text that a String token stands for.
QString unquote(QStringView literal);

}  // namespace pelvar::sql
