// A print or export job binds every object to its view, database objects to their open record source and date
// and time objects to a formatter of their own, for the length of the job.
#include <memory>

#include "model/label_object.h"

namespace zt {

int32_t CLabelObject::AttachDataSource(LabelViewServices* view) {
  if (kind == kindGroup) {
    for (auto& child : children)
      if (child) child->AttachDataSource(view);
    return 0;
  }
  printView = view;
  if (dataSource == sourceDatabase) OpenDatabaseSource(-1);
  if ((dataSource == sourceDate || dataSource == sourceTime) && !dateTimeControlCreated) {
    dateTimeFormatter = std::make_unique<DateTimeFormatter>();
    dateTimeControlCreated = 1;
  }
  return 0;
}

// The view stays: the objects keep the view of their last job.
int32_t CLabelObject::DetachDataSource(int32_t flag) {
  if (kind == kindGroup) {
    for (auto& child : children)
      if (child) child->DetachDataSource(flag);
    return 0;
  }
  if (dataSource == sourceDatabase) CloseDatabaseSource();
  if ((dataSource == sourceDate || dataSource == sourceTime) && dateTimeControlCreated == 1) {
    dateTimeFormatter.reset();
    dateTimeControlCreated = 0;
  }
  return 0;
}

// The print loop calls this for every printed label after evaluation; nothing needs preparing.
int32_t CLabelObject::PrepareForPrinting() { return 0; }

}  // namespace zt
