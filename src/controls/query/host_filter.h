// Reads the extra filter that a host passes, "AND field = value AND ...", as fields and values.
#pragma once

#include <QString>
#include <vector>

namespace pelvar {

struct HostFilterTerm {
    QString pStVari;  // in capitals, with its qualifier when it has one
    QString pStValo;  // without its quotes; a number has a decimal point
};

// Every term that is an equality, in order, without the UPPER( ) around either side.
std::vector<HostFilterTerm> HallarVariyValor(const QString& pCadena);

}  // namespace pelvar
