#include "view/data_link_adoption.h"

#include "model/database_link.h"

namespace zt {

void AdoptDataLink(LabelState& label, const CLabelObject& object) {
  if (object.dataSource != sourceDatabase || object.connection.connectionString.empty()) return;
  label.defaultSourceSwitch = 1;
  label.defaultSource.CopyFrom(object.connection);
}

const CConnectionRecord* LabelDataSource(const LabelState& label) {
  if (label.defaultSourceSwitch) return &label.defaultSource;
  // The one source that Setup Database Connection gave the label, whose fields the Tool Box shows; of several,
  // none is the label's.
  if (label.links.size() == 1 && label.links.front() && !label.links.front()->record.connectionString.empty())
    return &label.links.front()->record;
  return nullptr;
}

}  // namespace zt
