#include "resources/string_blocks.h"

StringBlock AppStrings();
StringBlock BarcodeStringBlock();
StringBlock ControlCharStrings();
StringBlock DocumentStrings();
StringBlock FrameStrings();
StringBlock Gs1StringBlock();
StringBlock PrintStrings();
StringBlock PromptStrings();
StringBlock PrintOptionStrings();
StringBlock PropertiesStrings();
StringBlock ToolboxStrings();
StringBlock ViewDialogStrings();

std::vector<StringBlock> AllStringBlocks() {
  return {
      AppStrings(),
      BarcodeStringBlock(),
      ControlCharStrings(),
      DocumentStrings(),
      FrameStrings(),
      Gs1StringBlock(),
      PrintStrings(),
      PromptStrings(),
      PrintOptionStrings(),
      PropertiesStrings(),
      ToolboxStrings(),
      ViewDialogStrings(),
  };
}
