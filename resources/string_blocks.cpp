#include "resources/string_blocks.h"

StringBlock ControlCharStrings();

std::vector<StringBlock> AllStringBlocks() {
  return {
      ControlCharStrings(),
  };
}
