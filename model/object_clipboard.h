// The program's own object clipboard: the objects the design views cut or copied, shared by every open label
// and never exchanged with the desktop's clipboard. The program-wide state owns the one instance.
#pragma once

#include <memory>
#include <vector>

#include "model/label_object.h"

namespace zt {

using LabelObjectArray = std::vector<std::unique_ptr<CLabelObject>>;

class ObjectClipboard {
 public:
  // The array changes hands whole: the objects held before are deleted; null empties the clipboard.
  void Set(std::unique_ptr<LabelObjectArray> objects) { m_objects = std::move(objects); }
  // Null until the first Cut or Copy; an empty array after a Copy of nothing.
  LabelObjectArray* Get() const { return m_objects.get(); }
  bool HasObjects() const {
    if (m_objects)
      for (const auto& object : *m_objects)
        if (object) return true;
    return false;
  }
  void Clear() { m_objects.reset(); }

 private:
  std::unique_ptr<LabelObjectArray> m_objects;
};

}  // namespace zt
