// Reads the field names of an object's table or query into its connection record, as the field dialogs do when
// they open and after the set-up wizard.
#pragma once

#include "model/label_object.h"

namespace zt {

// What a table or query that does not open leaves in the record's field names.
enum class UnopenedFields { cleared, kept };

// An empty table name is first filled from the source: the implied table, else the last candidate table of
// the tables schema. A query with label variables is opened with them blanked when the object selects rows by
// them. A source that does not open leaves the record as it is (the database layer has reported why).
void RefreshObjectFieldNames(CLabelObject& object, UnopenedFields unopened);

}  // namespace zt
