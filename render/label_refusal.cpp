#include "render/label_refusal.h"

#include "model/label_limits.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "render/objects/barcode_object_draw.h"
#include "render/objects/image_file.h"
#include "render/objects/refusal_line.h"
#include "render/objects/text_object_draw.h"

namespace zt {

namespace {

// Whether an image takes its picture from a file that its data names: a Database image bound to a field, or a
// prompt image. One bound to nothing names no picture and prints none.
bool NamesPictureFile(const CLabelObject& object) {
  if (object.dataSource == sourcePrompt) return true;
  if (object.dataSource != sourceDatabase) return false;
  return object.connection.fieldTextInUse == 1 ? !object.connection.fieldText.empty()
                                               : !object.connection.fieldName.empty();
}

// An image whose picture it cannot draw: the label would print without it. An image with no picture at all, or
// whose data names none (an empty field or answer), prints nothing as intended.
std::optional<std::string> RefusedPicture(CLabelObject& object, int32_t copyGroup, int32_t labelIndex,
                                          int64_t& pixelsLeft) {
  object.checkedPicture.reset();
  object.checkedPicturePath.clear();
  std::string name, why;
  if (object.dataSource == sourceUserInput) {
    // The picture is kept in the label: one the label file holds that does not decode, a file that could not
    // be read or decoded when it was placed (only its name is left).
    const bool filtered = object.imageFilter > 0 && (object.secondImage || object.secondImageUndecodable);
    const bool present = filtered ? object.secondImage != nullptr : object.image != nullptr;
    const bool undecodable = filtered ? object.secondImageUndecodable : object.imageUndecodable;
    if (present || (object.imagePath.empty() && !undecodable)) return std::nullopt;
    name = object.imagePath;
    why = undecodable ? "the picture the label holds cannot be decoded"
                      : "the label holds no picture of it that can be decoded";
  } else if (NamesPictureFile(object)) {
    name = object.GetEvaluatedText();
    if (name.empty()) return std::nullopt;
    if ((object.checkedPicture = LoadDataImageFile(name, &why, pixelsLeft))) {
      object.checkedPicturePath = name;
      pixelsLeft -= int64_t{object.checkedPicture->GetWidth()} * object.checkedPicture->GetHeight();
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  std::vector<std::string> fields = SourceFields(object);
  if (fields.size() > 1) fields.resize(1);  // the field that names the picture
  std::string source = RefusalSource(object, copyGroup, labelIndex, fields);
  if (!name.empty()) source += ", picture \"" + name + "\"";
  return RefusalLine(source, why);
}

// What a check carries through a label's objects: the pictures' budget and the target's resolution.
struct CheckTarget {
  int64_t pixelsLeft;
  int32_t printerDpi;
};

std::optional<std::string> ObjectsRefusal(const std::vector<std::unique_ptr<CLabelObject>>& objects,
                                          int32_t copyGroup, int32_t labelIndex, CheckTarget& target);

std::optional<std::string> RefusedObject(CLabelObject& object, int32_t copyGroup, int32_t labelIndex,
                                         CheckTarget& target) {
  // a record the source could not read would print without its values
  if (!object.sourceReadFailure.empty()) return object.sourceReadFailure;
  // a value the text could not take would print as its field's token
  if (!object.oversizedField.empty())
    return RefusalLine(RefusalSource(object, copyGroup, labelIndex, {object.oversizedField}),
                       "its value makes the text longer than the 1 MiB a label's text may hold");
  if (!object.binaryField.empty())
    return RefusalLine(RefusalSource(object, copyGroup, labelIndex, {object.binaryField}),
                       "it holds binary data, not text");
  switch (object.kind) {
    case kindGroup:
      return ObjectsRefusal(object.children, copyGroup, labelIndex, target);
    case kindBarcode:
      return RefusedBarcode(object, copyGroup, labelIndex, target.printerDpi);
    case kindImage:
      return RefusedPicture(object, copyGroup, labelIndex, target.pixelsLeft);
    case kindText:
      return RefusedCutText(object, copyGroup, labelIndex);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> ObjectsRefusal(const std::vector<std::unique_ptr<CLabelObject>>& objects,
                                          int32_t copyGroup, int32_t labelIndex, CheckTarget& target) {
  for (const auto& object : objects) {
    // A phantom draws nothing when printed.
    if (!object || (object->phantom && object->kind != kindGroup)) continue;
    if (std::optional<std::string> why = RefusedObject(*object, copyGroup, labelIndex, target)) return why;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> LabelRefusal(const LabelState& label, int32_t copyGroup, int32_t labelIndex,
                                        int32_t printerDpi) {
  CheckTarget target{LabelFootprint::kMaxPixels - LabelFootprint::Of(label).pixels, printerDpi};
  return ObjectsRefusal(label.objects, copyGroup, labelIndex, target);
}

void ReleaseCheckedPictures(const std::vector<std::unique_ptr<CLabelObject>>& objects) {
  for (const auto& object : objects) {
    if (!object) continue;
    object->checkedPicture.reset();
    object->checkedPicturePath.clear();
    ReleaseCheckedPictures(object->children);
  }
}

}  // namespace zt
