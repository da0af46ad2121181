// The checks that OK runs on a barcode sheet (mode 1) and a text or RFID sheet (mode 3), in their order, stopping
// at the first refusal. The pages that hold the object's data source and symbol options answer them.
#pragma once

#include <cstdint>

#include "platform/framework/property_page_set.h"
#include "platform/framework/property_sheet.h"

namespace zt {

// The barcode Data page and the text page.
class ISourceCheckPage {
 public:
  virtual ~ISourceCheckPage() = default;
  // Barcode Data page: the position in its source list (0 User Input, 1 Database, 2 Counter, 3 Prompt,
  // 4 Linked Field); text page: the DataSourceKind.
  virtual int32_t GetSourceKind() = 0;
  // The counter child writes its settings, then checks the range: 7 refuses (it said why).
  virtual int32_t SaveAndCheckRange() = 0;
  // The prompt child: non-zero when the variable name is empty (it said so).
  virtual int32_t ValidateVariableName() = 0;
  // Barcode User Input: writes the data and data options into the object.
  virtual void SaveToObject() {}
  // Barcode User Input: non-zero when the data is refused (the page said why).
  virtual int32_t CheckData() { return 0; }
  // Barcode Database: non-zero when the data names a field its source does not have (the page said which).
  virtual int32_t CheckDatabaseFields() { return 0; }
  // 0 fine, 1 used by another object, 2 not alphanumeric.
  virtual int32_t ValidateFieldName() = 0;
};

// The barcode Dimension page.
class ISymbolOptionsPage {
 public:
  virtual ~ISymbolOptionsPage() = default;
  virtual void CommitSymbolOptions() = 0;
};

class CObjectSheetChecks : public ISheetChecks {
 public:
  explicit CObjectSheetChecks(CPropertyPageSet& pages) : m_pages(pages) {}
  bool Passes(int32_t mode) override;

 private:
  template <class Interface>
  Interface* FindPage() const;

  CPropertyPageSet& m_pages;
};

}  // namespace zt
