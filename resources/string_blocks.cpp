#include "resources/string_blocks.h"

StringBlock AppStrings();
StringBlock BarcodeStringBlock();
StringBlock ControlCharStrings();
StringBlock DocumentStrings();
StringBlock Gs1StringBlock();

std::vector<StringBlock> AllStringBlocks() {
  return {
      AppStrings(),
      BarcodeStringBlock(),
      ControlCharStrings(),
      DocumentStrings(),
      Gs1StringBlock(),
  };
}
