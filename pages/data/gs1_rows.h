// The GS1 application identifier rows of GS1-128 and GS1 DataBar Expanded on the barcode Data page: the rows
// in the object (its single AI block and up to five further rows), the grid that shows them, the row buttons'
// commands and the row editors that run the GS1 builders or the custom AI dialog on a scratch copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/data/barcode_data_grid.h"
#include "pages/gs1/ai_table.h"

namespace zt {
class CLabelObject;
}  // namespace zt

// Further rows beside the single block: all that the grid and the composition take.
inline constexpr int32_t kMaxUccEanRows = 5;

// The rows that are shown and composed: at most five, and none beyond the object's arrays (a label file may
// hold a larger count).
int32_t ShownUccEanRowCount(const zt::CLabelObject& object);

// What the rows editor asks of the Data page.
class IGs1RowsPage {
 public:
  virtual ~IGs1RowsPage() = default;
  // The page's controls into the working object.
  virtual void SaveToObject() = 0;
  virtual void UpdateCheckDigit() = 0;
  virtual void RepaintPage() = 0;
};

class CGs1RowsEditor : public IBarcodeDataGridOwner {
 public:
  // The object's working symbology decides the builder: DataBar Expanded's for 34, GS1-128's otherwise.
  void Attach(zt::CLabelObject* object, CBarcodeDataGrid* grid, IGs1RowsPage* page);

  // Rows 1 and on from the object: the single block, then one grid row per shown row; then fits the grid.
  void FillGrid();

  // The grid's selected rows as the window reports them; commands act when exactly one data row is selected
  // and leave the rows they select here for the window to apply.
  void SetSelectedRows(std::vector<int> rows) { m_selected = std::move(rows); }
  const std::vector<int>& SelectedRows() const { return m_selected; }

  // Row editors; 0 after OK, 1 after Cancel.
  int EditAIRow(int row, int column) override;
  int EditCustomAIRow(int row, int column);
  // Drops the object's rows that the grid no longer shows.
  void TruncateAIRows() override;

  // Enabled state of the row buttons, settled for the grid row about to be selected.
  struct RowButtons {
    bool add = true;
    bool remove = true;
    bool up = true;
    bool down = true;
    bool duplicate = true;
    bool edit = true;
    bool addCustom = true;
    bool editCustom = true;
  };
  void UpdateRowButtons(int row);
  const RowButtons& Buttons() const { return m_buttons; }
  // The grid's notification: code -100 (selection changing) settles the buttons for `row`.
  void OnGridNotify(int code, int row);

  // The row buttons.
  void OnRowAdd();
  void OnAddCustomAI();
  void OnRowRemove();
  void OnRowUp();
  void OnRowDown();
  void OnRowDuplicate();
  void OnRowEdit();
  void OnEditCustomAI();

 private:
  int SelectedDataRow() const;
  void AddRow(bool custom);
  // Keeps the count equal to the arrays, which hold the shown rows only.
  void NormaliseRows();
  void RemoveObjectRow(int32_t index);
  void SwapRows(int gridRow, int otherGridRow);
  void FinishRowCommand();
  void SetGridRow(int row, const std::string& ai, const std::string& data, const std::string& custom);
  int AppendGridRow();
  // Appends empty rows to the object until row `index` exists; true when any was appended.
  bool AppendRowsUpTo(int32_t index);

  zt::CLabelObject* m_object = nullptr;
  CBarcodeDataGrid* m_grid = nullptr;
  IGs1RowsPage* m_page = nullptr;
  std::vector<int> m_selected;
  RowButtons m_buttons;
};

// The single-row application identifier entry (GS1-128's data-entry style) for the AI typed in the AI box:
// what is shown, its captions, legends and masks. Placement is the layout's.
struct SingleAIEntry {
  int record = 0;  // the looked-up record, 0 for a code the table lacks
  std::string aiLegend;
  bool digitShown = false;
  bool digitEnabled = false;
  std::string digitCaption;  // "n" or "L"
  std::string digitLegend;
  std::string dataLegend;
  std::string dataMask;
  bool secondShown = false;
  std::string secondLegend;
  std::string secondMask;
  bool checkShown = false;
};
SingleAIEntry DescribeSingleAIEntry(const std::string& aiText, AILookupCache& cache);

// The AI digit of "23x": the middle index of the data (a "0" put in front of an even length), as a number.
std::string LengthIndicatorText(const std::string& data);
// The data check digit of "00" and "01": the GS1 modulo-10 check digit of the data, as a number.
std::string AICheckDigitText(const std::string& data);

// The texts of the single-row entry that the AI picker changes.
struct AIEntryTexts {
  std::string ai;
  std::string digit;
  std::string data;
  std::string second;
  std::string check;
};
// "..." beside the AI box: the picker opens on the box's record; after OK with a record the texts take it
// and the result is true (the page then lays its panel out again). Cancel changes nothing.
bool BrowseAI(AIEntryTexts& entry, AILookupCache& cache);
