/*
 * Lists the string blocks that ProgramStrings copies, in this order, into the program's one table.
 * Each block function is declared here by hand and defined beside its texts, so a new block needs
 * both a declaration and an entry in the list.
 */
#include "resources/string_blocks.h"

StringBlock AppStrings();
StringBlock BarcodeStringBlock();
StringBlock BarStrings();
StringBlock ControlCharStrings();
StringBlock DocumentStrings();
StringBlock ExportStrings();
StringBlock FieldDialogStrings();
StringBlock FrameStrings();
StringBlock NativePrintStrings();
StringBlock Gs1StringBlock();
StringBlock PrintStrings();
StringBlock PromptStrings();
StringBlock PrintOptionStrings();
StringBlock PropertiesStrings();
StringBlock RecordStrings();
StringBlock ShapePageStrings();
StringBlock TemplatePickerStrings();
StringBlock TextOptionStrings();
StringBlock TipStrings();
StringBlock ToolboxStrings();
StringBlock UserStockStrings();
StringBlock VariableFieldStrings();
StringBlock ViewDialogStrings();

// Only spans are copied, not entries, so the arrays behind them must outlive the returned vector;
// the blocks are static arrays for that reason.
std::vector<StringBlock> AllStringBlocks() {
  return {
      AppStrings(),
      BarcodeStringBlock(),
      BarStrings(),
      ControlCharStrings(),
      DocumentStrings(),
      ExportStrings(),
      FieldDialogStrings(),
      FrameStrings(),
      NativePrintStrings(),
      Gs1StringBlock(),
      PrintStrings(),
      PromptStrings(),
      PrintOptionStrings(),
      PropertiesStrings(),
      RecordStrings(),
      ShapePageStrings(),
      TemplatePickerStrings(),
      TextOptionStrings(),
      TipStrings(),
      ToolboxStrings(),
      UserStockStrings(),
      VariableFieldStrings(),
      ViewDialogStrings(),
  };
}
