#include "resources/string_blocks.h"

StringBlock AppStrings();
StringBlock BarcodeStringBlock();
StringBlock BarStrings();
StringBlock ControlCharStrings();
StringBlock DocumentStrings();
StringBlock ExportStrings();
StringBlock FrameStrings();
StringBlock NativePrintStrings();
StringBlock Gs1StringBlock();
StringBlock PrintStrings();
StringBlock PromptStrings();
StringBlock PrintOptionStrings();
StringBlock PropertiesStrings();
StringBlock RecordStrings();
StringBlock ShapePageStrings();
StringBlock TipStrings();
StringBlock ToolboxStrings();
StringBlock UserStockStrings();
StringBlock ViewDialogStrings();

std::vector<StringBlock> AllStringBlocks() {
  return {
      AppStrings(),
      BarcodeStringBlock(),
      BarStrings(),
      ControlCharStrings(),
      DocumentStrings(),
      ExportStrings(),
      FrameStrings(),
      NativePrintStrings(),
      Gs1StringBlock(),
      PrintStrings(),
      PromptStrings(),
      PrintOptionStrings(),
      PropertiesStrings(),
      RecordStrings(),
      ShapePageStrings(),
      TipStrings(),
      ToolboxStrings(),
      UserStockStrings(),
      ViewDialogStrings(),
  };
}
