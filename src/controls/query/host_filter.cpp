/*
 * Splits a host's filter at each AND and reads every piece token by token, gathering the field
 * before the equals sign and the value after it. Only the first equals sign changes sides; a later
 * one becomes part of the value.
 */
#include "controls/query/host_filter.h"

#include "platform/core/text.h"
#include "platform/sql/clauses.h"
#include "platform/sql/tokenizer.h"

namespace pelvar {

std::vector<HostFilterTerm> HallarVariyValor(const QString& pCadena) {
    std::vector<HostFilterTerm> terms;
    for (const QString& text : sql::splitAt(pCadena, u"AND")) {
        HostFilterTerm term;
        QString* side = &term.pStVari;
        for (const sql::Token& token : sql::tokenize(text)) {
            if (token.is(u"=") && side == &term.pStVari)
                side = &term.pStValo;
            else if (token.kind == sql::TokenKind::String)
                *side += sql::unquote(token.text);
            else if (!token.is(u"UPPER") && !token.is(u"(") && !token.is(u")"))
                *side += token.text;
        }
        // A piece without an equals sign never leaves the first side and is dropped, as with
        // "COD_CARG > 5". The field is put in capitals, while the value keeps its letter case.
        if (side == &term.pStValo)
            terms.push_back({asciiUpper(term.pStVari), term.pStValo});
    }
    return terms;
}

}  // namespace pelvar
