#include "resources/string_blocks.h"

StringBlock AppStrings();
StringBlock BarcodeStringBlock();
StringBlock ControlCharStrings();
StringBlock DocumentStrings();

std::vector<StringBlock> AllStringBlocks() {
  return {
      AppStrings(),
      BarcodeStringBlock(),
      ControlCharStrings(),
      DocumentStrings(),
  };
}
