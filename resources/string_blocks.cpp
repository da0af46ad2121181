#include "resources/string_blocks.h"

std::vector<StringBlock> AllStringBlocks() {
  return {
  };
}
