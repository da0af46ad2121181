// Who lists the field names of a label's objects for the pickers that insert a reference to one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CLabelObject;

class FieldNameSource {
 public:
  virtual ~FieldNameSource() = default;
  // Appends the non-empty field names of the label, groups walked, leaving out `except`; 1 without a list.
  virtual int32_t GetFieldNames(const CLabelObject* except, std::vector<std::string>* names) const = 0;
};

}  // namespace zt
