#include "resources/strings.h"

#include <vector>

#include "resources/string_blocks.h"

// Each subsystem keeps its texts (id to text, verbatim) in a block of its own: resources/strings_<subsystem>.cpp.
const zt::CStringTable& ProgramStrings() {
  static const zt::CStringTable table([] {
    std::vector<zt::StringEntry> all;
    for (auto block : AllStringBlocks()) all.insert(all.end(), block.begin(), block.end());
    return all;
  }());
  return table;
}

std::string LoadProgramString(uint32_t id) { return ProgramStrings().Load(id); }
