#include "resources/string_blocks.h"

StringBlock BarcodeStringBlock();
StringBlock ControlCharStrings();

std::vector<StringBlock> AllStringBlocks() {
  return {
      BarcodeStringBlock(),
      ControlCharStrings(),
  };
}
