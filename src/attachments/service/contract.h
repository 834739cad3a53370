// The operations, records and headers of the document-storage services, as they go on the wire.
#pragma once

#include "platform/net/soap.h"

namespace pelvar::document_service {

extern const soap::Service IMTOMServiceManager;
// That of the outside document manager, which this module does not call.
extern const soap::Service IHTTPRIOServiceManager;

// The headers: a record, one of its files, and a file being sent.
extern const soap::Record T_KEY_HEADER_ATACHMENT;
extern const soap::Record T_KEY_DETAIL_ATACHMENT;
extern const soap::Record T_KEY_ATACHINFO;

}  // namespace pelvar::document_service
