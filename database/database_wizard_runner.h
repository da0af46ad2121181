// How the field dialogs start the database set-up wizard on an object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zt {

class CLabelObject;
class FieldNameSource;

// True when the wizard ended with OK or Finish. view null: the record page offers no label variables.
using DatabaseWizardRunner =
    std::function<bool(CLabelObject& object, const std::string& caption, int32_t context, const FieldNameSource* view)>;

}  // namespace zt
