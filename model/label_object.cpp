/*
 * Builds the default rich texts and manages a label object's ownership tree: Clone makes a new
 * object and fills it through CopyFrom, which clones each child in turn, so a whole group is
 * copied to its full depth.
 */
#include "model/label_object.h"

namespace zt {

// RTF gives \fs in half-points, so \fs32 is 16-point text.
const char* const kDefaultObjectRtf =
    R"rtf({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 Arial;}}{\*\generator Msftedit 5.41.15.1503;}\viewkind4\uc1\pard\f0\fs32 Text\fs32\par})rtf";
const char* const kDefaultTemplateRtf =
    R"rtf({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 Arial;}}{\*\generator Msftedit 5.41.15.1503;}\viewkind4\uc1\pard\f0\fs32 <TextObject>\fs32\par})rtf";
const char* const kDefaultDataRtf =
    R"rtf({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 Arial;}}{\*\generator Msftedit 5.41.15.1503;}\viewkind4\uc1\pard\f0\fs32 12345678\fs32\par})rtf";

CLabelObject::CLabelObject() = default;

CLabelObject::~CLabelObject() {
  image.reset();
  runtimeIntList.clear();
  DeleteChildren();
  rawImage.clear();
  rawImageSize = 0;
  secondImage.reset();
}

// Removes the last child first; each child's destructor calls this again for its own children.
void CLabelObject::DeleteChildren() {
  while (!children.empty()) children.pop_back();
}

std::unique_ptr<CLabelObject> CLabelObject::Clone() const {
  auto copy = std::make_unique<CLabelObject>();
  copy->CopyFrom(*this);
  return copy;
}

void CLabelObject::CopyFrom(const CLabelObject& source) {
  // Without this check, DeleteChildren below would empty the very list that is then copied.
  if (this == &source) return;
  // Every stored field and the copied run-time state; the lists and the connection record are values,
  // so nothing is shared afterwards.
  static_cast<LabelObjectFields&>(*this) = source;

  // An empty source slot also empties this one, so no earlier picture survives the copy.
  image = source.image ? source.image->Clone() : nullptr;
  secondImage = source.secondImage ? source.secondImage->Clone() : nullptr;

  // The bytes were already copied with the fields; this drops them when the recorded size is zero
  // or negative.
  if (source.rawImage.empty() || source.rawImageSize <= 0) rawImage.clear();

  DeleteChildren();
  // Null entries are skipped, so a child's index in the copy can be lower than in the source.
  for (const auto& child : source.children)
    if (child) children.push_back(child->Clone());
}

}  // namespace zt
