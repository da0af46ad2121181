// A label whose object was confirmed bound to a database becomes bound to that database as a whole: new
// database objects of the label start from its connection.
#pragma once

#include "model/label_object.h"
#include "model/label_state.h"

namespace zt {

// Copies the object's connection into the label's when the object reads a database through a connection
// string; otherwise nothing changes.
void AdoptDataLink(LabelState& label, const CLabelObject& object);

// The data source a new database object of the label starts from: the remembered connection, else the label's
// only database link; none when it has neither (or several links).
const CConnectionRecord* LabelDataSource(const LabelState& label);

}  // namespace zt
