// A label whose object was confirmed bound to a database becomes bound to that database as a whole: new
// database objects of the label start from its connection.
#pragma once

#include "model/label_object.h"
#include "model/label_state.h"

namespace zt {

// Copies the object's connection into the label's when the object reads a database through a connection
// string; otherwise nothing changes.
void AdoptDataLink(LabelState& label, const CLabelObject& object);

}  // namespace zt
