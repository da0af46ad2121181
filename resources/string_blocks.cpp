#include "resources/string_blocks.h"

StringBlock BarcodeStringBlock();

std::vector<StringBlock> AllStringBlocks() {
  return {
      BarcodeStringBlock(),
  };
}
