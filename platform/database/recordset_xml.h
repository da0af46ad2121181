// Records persisted as XML in the rowset layout that ADO's adPersistXML writes: a schema of the fields with
// their types, then one z:row element per record whose attributes are the values (a null value has none).
#pragma once

#include <string>

#include "platform/database/ado_connection.h"

namespace zt {

// The document for the fields and rows; rows may hold more values than fields (only the fields' are written).
std::string WriteRecordsetXml(const AdoRows& rows);

// Fields, types and values from such a document; throws CComError with a one-line reason when it is not one.
// Memory and time grow with the document only.
AdoRows ReadRecordsetXml(const std::string& document);

}  // namespace zt
