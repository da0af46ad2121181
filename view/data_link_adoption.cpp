#include "view/data_link_adoption.h"

namespace zt {

void AdoptDataLink(LabelState& label, const CLabelObject& object) {
  if (object.dataSource != sourceDatabase || object.connection.connectionString.empty()) return;
  label.defaultSourceSwitch = 1;
  label.defaultSource.CopyFrom(object.connection);
}

}  // namespace zt
