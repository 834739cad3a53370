/*
 * Splits SQL text into tokens in one pass from left to right. tokenize skips blanks, lets read
 * recognise the lexeme at the start of the remaining text, and records its position and
 * parenthesis depth. read always consumes at least one character, which keeps the loop moving, and
 * turns anything it does not know into a one-character symbol. No input is an error: an unclosed
 * literal or comment becomes a token that takes the rest of the text.
 */
#include "platform/sql/tokenizer.h"

#include "platform/core/text.h"

namespace pelvar::sql {
namespace {

struct Lexeme {
    TokenKind kind;
    qsizetype length;
};

// Only ASCII figures; QChar::isDigit would accept those of other scripts.
bool isFigure(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool startsWord(QChar c) {
    return c.isLetter() || c == u'_';
}

bool continuesWord(QChar c) {
    return startsWord(c) || isFigure(c);
}

// Returns the position of the first character not accepted, or the size of the text.
qsizetype skipWhile(QStringView text, qsizetype at, bool (*accepts)(QChar)) {
    while (at < text.size() && accepts(text[at]))
        ++at;
    return at;
}

Lexeme readQuoted(QStringView text, TokenKind kind) {
    const QChar mark = text[0];
    // A doubled mark is part of the content, so the search resumes after both. In 'it''s' the
    // marks at 3 and 4 are skipped and the one at 6 closes, giving length 7.
    for (qsizetype at = text.indexOf(mark, 1); at >= 0; at = text.indexOf(mark, at + 2))
        if (at + 1 == text.size() || text[at + 1] != mark)
            return {kind, at + 1};
    return {TokenKind::Unclosed, text.size()};
}

Lexeme readNumber(QStringView text) {
    qsizetype end = skipWhile(text, 0, isFigure);
    if (end < text.size() && text[end] == u'.')
        end = skipWhile(text, end + 1, isFigure);
    if (end + 1 < text.size() && text[end].toUpper() == u'E') {
        const qsizetype figures = end + (text[end + 1] == u'+' || text[end + 1] == u'-' ? 2 : 1);
        // The exponent counts only if figures follow: "1.5e-3" is one number, while "12em" is the
        // number 12 and the word em.
        if (const qsizetype last = skipWhile(text, figures, isFigure); last > figures)
            end = last;
    }
    return {TokenKind::Number, end};
}

Lexeme read(QStringView text) {
    const QChar first = text[0], second = text.size() > 1 ? text[1] : QChar();
    if (first == u'\'')
        return readQuoted(text, TokenKind::String);
    if (first == u'"')
        return readQuoted(text, TokenKind::QuotedName);
    if (text.startsWith(u"--"))
        return {TokenKind::Comment,
                skipWhile(text, 2, [](QChar c) { return c != u'\n' && c != u'\r'; })};
    if (text.startsWith(u"/*")) {
        const qsizetype close = text.indexOf(u"*/", 2);
        return close < 0 ? Lexeme{TokenKind::Unclosed, text.size()}
                         : Lexeme{TokenKind::Comment, close + 2};
    }
    if (isFigure(first) || (first == u'.' && isFigure(second)))
        return readNumber(text);
    if (startsWord(first))
        return {TokenKind::Word, skipWhile(text, 1, continuesWord)};
    // Needs a letter or underscore after the colon, so the cast in "a::text" falls through to the
    // symbol "::" and text is read as a word.
    if (first == u':' && startsWord(second))
        return {TokenKind::Parameter, skipWhile(text, 1, continuesWord)};
    if (QStringView(u"<>!|:").contains(first))
        for (const QStringView pair : {u"<=", u">=", u"<>", u"!=", u"||", u"::"})
            if (text.startsWith(pair))
                return {TokenKind::Symbol, 2};
    return {TokenKind::Symbol, 1};
}

}  // namespace

// Literals, comments and double-quoted names never match, so "order" in double quotes is not taken
// for the key word.
bool Token::is(QStringView wordOrSymbol) const {
    if (kind == TokenKind::Symbol)
        return text == wordOrSymbol;  // symbols have no letter case
    return kind == TokenKind::Word && sameName(text, wordOrSymbol);
}

Tokens tokenize(QStringView text) {
    Tokens tokens;
    tokens.reserve(text.size() / 4);
    int depth = 0;
    for (qsizetype at = 0; at < text.size();) {
        if (text[at].isSpace()) {
            ++at;
            continue;
        }
        const auto [kind, length] = read(text.mid(at));
        // Lowered before a closing parenthesis is stored and raised after an opening one, so both
        // carry the depth outside: f(a) gives 0, 0, 1, 0. A surplus closing one goes below zero,
        // which isSingleCondition relies on.
        if (text[at] == u')')
            --depth;
        tokens.push_back({kind, text.mid(at, length), at, depth});
        if (text[at] == u'(')
            ++depth;
        at += length;
    }
    return tokens;
}

QString quote(QString text) {
    return '\'' + text.replace('\'', "''") + '\'';
}

QString unquote(QStringView literal) {
    // Expects both quotes to be there, so an Unclosed token must not be passed.
    return literal.mid(1, literal.size() - 2).toString().replace("''", "'");
}

}  // namespace pelvar::sql
