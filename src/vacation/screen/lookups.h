// The screen's eight lists of values, and the captions that link to other programs of the suite.
#pragma once

#include "controls/links/label_links.h"

namespace pelvar {

// Gives each lookup button of the record panel its query and the fields that it fills. After an
// accepted lookup, `accepted` is told which button it was.
void connectLookups(const QWidget& recordPanel, DataSet& rows, Session& session,
                    std::function<void(QWidget& button)> accepted);

// Asks the server where the sibling programs are, and links the captions to them.
void linkCaptions(const QWidget& recordPanel, TVxInfoAyuda& links, Session& session);

}  // namespace pelvar
