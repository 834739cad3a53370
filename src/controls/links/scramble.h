// The reversible form in which the suite's web pages take their parameters: three figures for each
// character. It is no encryption; its key, the setting ClaveEnlaces, must be that of the pages.
#pragma once

#include <QString>

namespace pelvar {

// Throws for a text of more than 255 characters.
QString EnmascararParametros(const QString& plain);
// Throws for a text that is no such block.
QString DesenmascararParametros(const QString& figures);

}  // namespace pelvar
