// A statement as a client wrote it, checked to be one plain query or change of the suite's tables.
// The engine only ever sees it written out again from these tokens, so what was checked is what
// runs.
#pragma once

#include <optional>

#include "platform/remote/app_server.h"
#include "platform/sql/tokenizer.h"
#include "server/schema/schema.h"

namespace pelvar::server {

class ClientStatement {
public:
    // Characters. No form writes one as long, and checking one costs time in proportion.
    static constexpr int kLongest = 65'536;

    // Throws DatabaseError for one that is not allowed.
    explicit ClientStatement(QString text);
    ClientStatement(const ClientStatement&) = delete;
    ClientStatement& operator=(const ClientStatement&) = delete;

    // Without comments, and with only the {IF …} blocks that are meant for this server.
    const sql::Tokens& tokens() const { return tokens_; }
    int size() const { return int(tokens_.size()); }
    // Whether the token at that place, if there is one, is this word or symbol.
    bool is(int index, QStringView word) const;
    bool isAny(int index, std::initializer_list<QStringView> words) const;
    bool isWord(int index) const;
    // The parentheses around the token; for a parenthesis, its own pair. -1 and size() for none.
    int openingOf(int index) const;
    int closingOf(int index) const;
    // How many commas of its own parentheses come before the token.
    int placeInList(int index) const { return place_[index]; }

    // What it does to its target; nothing for a query.
    std::optional<UpdateKind> change() const { return change_; }
    // Where a change names its table.
    int targetIndex() const { return isAny(1, {u"FROM", u"INTO"}) ? 2 : 1; }
    // The table that it changes, or the first that it reads.
    const Table* mainTable() const;
    // Every known table that it names, once each.
    const std::vector<const Table*>& tables() const { return tables_; }
    // Where the top-level WHERE of a change stands; size() when it has none.
    int whereIndex() const;
    // The column of that name in the tables that it mentions.
    const ColumnInfo* column(int index) const;

    // Gives the values to the distinct parameters, in order of appearance.
    NamedValues named(const ValueList& values) const;

private:
    void keepOwnTokens(const sql::Tokens& all);
    bool isAllowed(int index) const;
    bool isAllowedWord(int index) const;
    void pairParentheses();

    QString text_;
    sql::Tokens tokens_;
    std::optional<UpdateKind> change_;
    std::vector<const Table*> tables_;
    std::vector<int> opening_;  // of each token, as openingOf() tells
    std::vector<int> closing_;
    std::vector<int> place_;
};

}  // namespace pelvar::server
