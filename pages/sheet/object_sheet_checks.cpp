/*
 * Decides whether OK may close a barcode or text sheet. Passes finds the page that holds the data
 * source, runs the check for its kind of source and finishes with the field name. A refusal
 * returns at once, so later checks and their messages never run.
 */
#include "pages/sheet/object_sheet_checks.h"

#include "model/label_types.h"
#include "platform/core/user_messages.h"

namespace zt {

namespace {

// Source list positions of the barcode Data page.
constexpr int32_t kBarcodeUserInput = 0;
constexpr int32_t kBarcodeDatabase = 1;
constexpr int32_t kBarcodeCounter = 2;
constexpr int32_t kBarcodePrompt = 3;
constexpr int32_t kCounterRefused = 7;

bool FieldNamePasses(ISourceCheckPage& page) {
  const int32_t result = page.ValidateFieldName();
  const char* text = result == 1   ? "The Field Name is already used by another object. Please enter another name."
                     : result == 2 ? "The Field Name must contain only the alphanumeric characters (a-z,A-Z,0-9)."
                                   : nullptr;
  // Result 0, like any value without a text, passes silently.
  if (!text) return true;
  CurrentUserMessages().Show(text, "Note", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace

template <class Interface>
Interface* CObjectSheetChecks::FindPage() const {
  // Pages of kinds nobody registered are left out, so the pages are found by what they answer, not by position.
  for (int i = 0; i < m_pages.Count(); ++i)
    if (auto* page = dynamic_cast<Interface*>(&m_pages.Page(i))) return page;
  return nullptr;
}

bool CObjectSheetChecks::Passes(int32_t mode) {
  ISourceCheckPage* source = FindPage<ISourceCheckPage>();
  if (!source || (mode != CBarcodePropertySheet::barcodeSheet && mode != CBarcodePropertySheet::textSheet)) return true;
  const bool barcode = mode == CBarcodePropertySheet::barcodeSheet;
  const int32_t kind = source->GetSourceKind();
  // Barcode pages answer with a list position and text pages with a DataSourceKind, so the mode
  // selects which constant to compare.
  if (kind == (barcode ? kBarcodeCounter : int32_t(sourceCounter))) {
    if (source->SaveAndCheckRange() == kCounterRefused) return false;
  } else if (kind == (barcode ? kBarcodePrompt : int32_t(sourcePrompt))) {
    if (source->ValidateVariableName() != 0) return false;
  } else if (barcode && kind == kBarcodeUserInput) {
    // Data and symbol options are written before the check and stay written when it refuses.
    source->SaveToObject();
    if (ISymbolOptionsPage* dimension = FindPage<ISymbolOptionsPage>()) dimension->CommitSymbolOptions();
    if (source->CheckData() != 0) return false;
  } else if (barcode && kind == kBarcodeDatabase) {
    if (source->CheckDatabaseFields() != 0) return false;
  }
  // Kinds without a branch, such as a barcode's linked field (4), come straight here.
  return FieldNamePasses(*source);
}

}  // namespace zt
