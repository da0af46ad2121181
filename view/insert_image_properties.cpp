// The image sheet of an image object that is not on the label yet: the insert commands add the object only
// when the sheet is confirmed, so Cancel puts it back as it was given and takes no undo snapshot.
#include <memory>
#include <string>

#include "platform/framework/object_sheet.h"
#include "view/data_link_adoption.h"
#include "view/label_view.h"

namespace zt {

int32_t CLabelView::EditNewImageProperties(CLabelObject* object) {
  if (!object || object->kind != kindImage) return 0;
  const std::unique_ptr<CLabelObject> backup = object->Clone();
  // The new object is not on the label yet, so it does not count itself.
  const int32_t promptNumber = GetNextPromptNumber();
  if (object->promptName.empty()) object->promptName = "Prompt" + std::to_string(promptNumber);
  // The command chose the data source: the image page hides its choice.
  CObjectSheet sheet = DescribeImageSheet(*object, promptNumber, 1);
  if (!sheet.DoModal()) {
    object->CopyFrom(*backup);
    return 1;
  }
  TurnInPlace(*object, [&] { NormalizeObject(*object); });
  AdoptDataLink(State(), *object);
  Invalidate();
  return 0;
}

}  // namespace zt
