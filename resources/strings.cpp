#include "resources/strings.h"

namespace {

// Id to text, verbatim. Each subsystem keeps its entries in a block of its own, in id order.
constexpr zt::StringEntry kStrings[] = {
    {57600, "Create a new document\nNew"},
};

}  // namespace

const zt::CStringTable& ProgramStrings() {
  static const zt::CStringTable table(kStrings);
  return table;
}

std::string LoadProgramString(uint32_t id) { return ProgramStrings().Load(id); }
