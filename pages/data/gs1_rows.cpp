/*
 * Keeps the rows of a GS1 barcode in step between the label object and the grid. Grid row 0 is the
 * header, row 1 stands for the object's single block, and row r from 2 on stands for entry r - 2
 * of the object's parallel lists. Commands check the selection, normalise the lists, change the
 * object and then the grid, and finish with a repaint. Editing runs a dialog on a copy of the
 * object and writes back only an accepted result. The functions at the end describe and fill the
 * single AI entry, without using the grid.
 */
#include "pages/data/gs1_rows.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "barcode/gs1/gs1_check_digits.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "pages/gs1/custom_ai_dialog.h"
#include "pages/gs1/rss14_expanded_dialog.h"
#include "pages/gs1/select_ai_dialog.h"
#include "pages/gs1/ucc_ean_dialog.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "render/values/barcode_data.h"

using namespace zt;

namespace {

constexpr int kMaxGridRows = 7;  // the header, the single block and five rows
constexpr int kRowHeight = 22;
constexpr int32_t kCustomRow = 1;
constexpr int kSelectionChanging = -100;

void Note(const char* text) { ShowUserMessage(text, "Note", MB_OK | MB_ICONEXCLAMATION); }

// One UCC/EAN row's values, wherever the object keeps them.
struct RowTexts {
  // The member order matters: the brace initializers below fill these by position, and five of the
  // six are strings, so a swap would still compile.
  std::string ai, digit, check, second, data;
  int32_t custom = 0;
};

RowTexts BlockOf(const CLabelObject& o) { return {o.aiCode, o.aiSuffix, o.aiData1, o.aiData2, o.data, o.rowMode}; }

void SetBlock(CLabelObject& o, const RowTexts& t) {
  o.aiCode = t.ai;
  o.aiSuffix = t.digit;
  o.aiData1 = t.check;
  o.aiData2 = t.second;
  o.data = t.data;
  o.rowMode = t.custom;
}

// The numbering does not run in parallel: the check digit lives in rowData3 and the main data in
// rowData1. Indexing is unchecked and includes rowFlags, so the lists must be normalised first.
RowTexts RowOf(const CLabelObject& o, size_t i) {
  return {o.rowAi[i], o.rowAiSuffix[i], o.rowData3[i], o.rowData2[i], o.rowData1[i], o.rowFlags[i]};
}

void SetRow(CLabelObject& o, size_t i, const RowTexts& t) {
  o.rowAi[i] = t.ai;
  o.rowAiSuffix[i] = t.digit;
  o.rowData3[i] = t.check;
  o.rowData2[i] = t.second;
  o.rowData1[i] = t.data;
  o.rowFlags[i] = t.custom;
}

// The lists must have equal lengths beforehand; otherwise the pushed values would land at
// different indexes and no longer form one row.
void AppendRow(CLabelObject& o, const RowTexts& t) {
  o.rowAi.push_back(t.ai);
  o.rowAiSuffix.push_back(t.digit);
  o.rowData3.push_back(t.check);
  o.rowData2.push_back(t.second);
  o.rowData1.push_back(t.data);
  o.rowFlags.push_back(t.custom);
  o.rowCount = static_cast<int32_t>(o.rowAi.size());
}

// The grid row's values: row 1 the block, row r the object's row r - 2.
RowTexts GridRowTexts(const CLabelObject& o, int gridRow) {
  return gridRow == 1 ? BlockOf(o) : RowOf(o, static_cast<size_t>(gridRow - 2));
}

void SetGridRowTexts(CLabelObject& o, int gridRow, const RowTexts& t) {
  if (gridRow == 1)
    SetBlock(o, t);
  else
    SetRow(o, static_cast<size_t>(gridRow - 2), t);
}

// The dialog works directly on the caller's copy through a pointer, so the copy holds the edited
// block afterwards. True means the dialog was accepted.
template <class Builder>
bool RunBuilder(CLabelObject& copy) {
  Builder builder;
  builder.SetObject(&copy);
  return RunDialog(builder);
}

std::string CharacterSetLegend(int32_t alphanumeric) {
  return alphanumeric ? "Application Data [ Character Set : Numbers 0 to 9, Alphabets A to Z, a to z ]"
                      : "Application Data [ Character Set : Numbers 0 to 9 ]";
}

}  // namespace

// A row counts only if all five text lists have it: a rowCount of 4 with one list of 3 gives 3.
// rowFlags is not consulted, so readers must check its size themselves.
int32_t ShownUccEanRowCount(const CLabelObject& object) {
  size_t rows = static_cast<size_t>(std::clamp<int32_t>(object.rowCount, 0, kMaxUccEanRows));
  for (const auto* list : {&object.rowAi, &object.rowAiSuffix, &object.rowData1, &object.rowData2, &object.rowData3})
    rows = std::min(rows, list->size());
  return static_cast<int32_t>(rows);
}

// Keeps plain pointers, so all three objects must outlive their use here. The grid and the page
// may be null; the commands test for that.
void CGs1RowsEditor::Attach(CLabelObject* object, CBarcodeDataGrid* grid, IGs1RowsPage* page) {
  m_object = object;
  m_grid = grid;
  m_page = page;
  if (m_grid) m_grid->SetOwnerPage(this);
}

// Cuts the text lists to the rows that are complete and brings rowFlags to the same length, with 0
// for missing flags. Code that indexes, appends or erases rows relies on this having run. m_object
// must not be null.
void CGs1RowsEditor::NormaliseRows() {
  CLabelObject& o = *m_object;
  const auto rows = static_cast<size_t>(ShownUccEanRowCount(o));
  for (auto* list : {&o.rowAi, &o.rowAiSuffix, &o.rowData1, &o.rowData2, &o.rowData3}) list->resize(rows);
  o.rowFlags.resize(rows, 0);
  o.rowCount = static_cast<int32_t>(rows);
}

void CGs1RowsEditor::SetGridRow(int row, const std::string& ai, const std::string& data, const std::string& custom) {
  m_grid->SetItemText(row, 1, ai);
  m_grid->SetItemText(row, 2, data);
  m_grid->SetItemText(row, 3, custom);
}

int CGs1RowsEditor::AppendGridRow() {
  const int row = m_grid->InsertRow("");
  m_grid->SetRowHeight(row, kRowHeight);
  m_grid->SetItemState(row, 1, CBarcodeDataGrid::kReadOnly);
  m_grid->SetItemState(row, 2, CBarcodeDataGrid::kReadOnly);
  return row;
}

void CGs1RowsEditor::FillGrid() {
  if (!m_object || !m_grid) return;
  const CLabelObject& o = *m_object;
  if (m_grid->GetColumnCount() < 4) m_grid->SetColumnCount(4);
  // Shrinking to the header and the block row drops the rows of an earlier fill before they are
  // appended again.
  m_grid->SetRowCount(2);
  m_grid->SetItemText(0, 2, "Data");
  SetGridRow(1, GetAIBracketed(o), GetAIData(o), o.rowMode == kCustomRow ? "C" : "");
  const int32_t rows = ShownUccEanRowCount(o);
  for (int32_t i = 0; i < rows; ++i) {
    const int row = AppendGridRow();
    const auto index = static_cast<size_t>(i);
    // The blank grid row stays in place, so later rows keep their r - 2 relation to the object.
    if (o.rowData1[index].empty()) continue;
    // The lists have not been normalised here, so the flag list may be shorter than the texts; a
    // missing flag means an ordinary row.
    const bool custom = index < o.rowFlags.size() && o.rowFlags[index] == kCustomRow;
    SetGridRow(row, GetUccEanRowAI(o, i), GetUccEanRowData(o, i), custom ? "C" : "");
  }
  m_grid->FitToScrollBar();
}

// Adds blank rows until `index` exists: with one row and index 2 it adds two. The result tells the
// caller whether the row is new.
bool CGs1RowsEditor::AppendRowsUpTo(int32_t index) {
  bool appended = false;
  while (m_object->rowCount < index + 1) {
    AppendRow(*m_object, {});
    appended = true;
  }
  return appended;
}

// Returns 0 when the edit was accepted and 1 when it was cancelled or the row is out of range.
// AddRow relies on the 1 to take its new row back.
int CGs1RowsEditor::EditAIRow(int row, int) {
  if (!m_object || !m_grid || row < 1 || row - 2 >= kMaxUccEanRows) return 1;
  // The page's pending values go into the object first; otherwise the copy would start from stale
  // data.
  if (m_page) m_page->SaveToObject();
  NormaliseRows();
  // Cancelling discards the copy, so existing values survive. A blank row appended below does stay
  // in the object, and AddRow removes it.
  CLabelObject copy;
  copy.CopyFrom(*m_object);
  if (row >= 2) {
    const int32_t index = row - 2;
    // A custom block is no start for a builder: the copy gets the new object's block instead.
    if (AppendRowsUpTo(index) && copy.rowMode == kCustomRow) {
      copy.aiCode = "00";
      copy.data = "12345678901234567";
      copy.aiData1 = "5";
      copy.aiData2.clear();
      copy.aiSuffix.clear();
    }
    // Builders edit the single block, so the row's values are moved into the copy's block. A blank
    // row skips this, and the builder then starts from the block already in the copy.
    const RowTexts texts = RowOf(*m_object, static_cast<size_t>(index));
    if (!texts.data.empty())
      SetBlock(copy, {texts.ai, texts.digit, texts.check, texts.second, texts.data, copy.rowMode});
  }
  const bool expanded = SymbologyCopy(*m_object) == kSymDataBarExpanded;
  if (!(expanded ? RunBuilder<CRSS14ExpandedDlg>(copy) : RunBuilder<CUCCEANDlg>(copy))) return 1;

  RowTexts edited = BlockOf(copy);
  // A builder's result is an ordinary AI even if the copy carried a custom rowMode, so the flag is
  // cleared to match the empty third column.
  edited.custom = 0;
  SetGridRowTexts(*m_object, row, edited);
  SetGridRow(row, GetAIBracketed(copy), GetAIData(copy), "");
  if (m_page) m_page->UpdateCheckDigit();
  return 0;
}

// Works like EditAIRow, with the same return values, but takes the result from the dialog's two
// texts instead of from the copy.
int CGs1RowsEditor::EditCustomAIRow(int row, int) {
  if (!m_object || !m_grid || row < 1 || row - 2 >= kMaxUccEanRows) return 1;
  if (m_page) m_page->SaveToObject();
  NormaliseRows();
  CLabelObject copy;
  copy.CopyFrom(*m_object);
  if (row >= 2) {
    const int32_t index = row - 2;
    AppendRowsUpTo(index);
    const RowTexts texts = RowOf(*m_object, static_cast<size_t>(index));
    if (!texts.data.empty())
      SetBlock(copy, {texts.ai, texts.digit, texts.check, texts.second, texts.data, copy.rowMode});
  }
  CCustomAIDlg dialog;
  dialog.SetObject(&copy);
  dialog.m_dataText = GetAIData(copy);
  dialog.m_aiText = GetAIDigits(copy);
  dialog.m_dataBarExpanded = SymbologyCopy(*m_object) == kSymDataBarExpanded ? 1 : 0;
  if (!RunDialog(dialog)) return 1;

  // A custom row keeps its data as one text; the digit, check and second parts are emptied so that
  // no remains of an earlier ordinary AI stay behind.
  SetGridRowTexts(*m_object, row, {dialog.m_aiText, "", "", "", dialog.m_dataText, kCustomRow});
  SetGridRow(row, "(" + dialog.m_aiText + ")", dialog.m_dataText, "C");
  if (m_page) m_page->UpdateCheckDigit();
  return 0;
}

void CGs1RowsEditor::TruncateAIRows() {
  if (!m_object || !m_grid) return;
  NormaliseRows();
  // The header and the block have no list entry: a grid of 4 rows keeps 2 object rows, and an
  // object with 5 then loses indexes 4, 3 and 2. Going backwards keeps the remaining indexes
  // valid.
  const int32_t keep = std::max(0, m_grid->GetRowCount() - 2);
  if (m_object->rowCount > keep) {
    for (int32_t i = m_object->rowCount - 1; i >= keep; --i) RemoveObjectRow(i);
  }
  if (m_page) m_page->UpdateCheckDigit();
}

// An index outside the rows is ignored, which lets callers pass a grid row that the object lacks.
// The erase calls need all lists to be as long as rowCount.
void CGs1RowsEditor::RemoveObjectRow(int32_t index) {
  CLabelObject& o = *m_object;
  if (index < 0 || index >= o.rowCount) return;
  const auto at = static_cast<std::ptrdiff_t>(index);
  for (auto* list : {&o.rowAi, &o.rowAiSuffix, &o.rowData1, &o.rowData2, &o.rowData3}) list->erase(list->begin() + at);
  o.rowFlags.erase(o.rowFlags.begin() + at);
  o.rowCount = static_cast<int32_t>(o.rowAi.size());
}

// A known row enables exactly one of the two edit buttons. A header or negative row leaves the
// buttons as they were, while a grid row without an object row leaves them at their reset state.
void CGs1RowsEditor::UpdateRowButtons(int row) {
  if (row <= 0 || !m_object) return;
  m_buttons = RowButtons{};
  bool custom = false;
  bool known = true;
  if (row == 1) {
    custom = m_object->rowMode == kCustomRow;
  } else {
    const int32_t index = row - 2;
    known = index < ShownUccEanRowCount(*m_object);
    custom = known && static_cast<size_t>(index) < m_object->rowFlags.size() &&
             m_object->rowFlags[static_cast<size_t>(index)] == kCustomRow;
  }
  if (!known) return;
  m_buttons.edit = !custom;
  m_buttons.editCustom = custom;
}

void CGs1RowsEditor::OnGridNotify(int code, int row) {
  if (code == kSelectionChanging) UpdateRowButtons(row);
}

// Gives -1 unless exactly one row below the header is selected and still exists. A valid result
// also proves that the object and grid are set, so callers need no further null tests.
int CGs1RowsEditor::SelectedDataRow() const {
  if (!m_object || !m_grid || m_selected.size() != 1) return -1;
  const int row = m_selected.front();
  return row >= 1 && row < m_grid->GetRowCount() ? row : -1;
}

void CGs1RowsEditor::FinishRowCommand() {
  m_grid->FitToScrollBar();
  if (m_page) m_page->RepaintPage();
}

void CGs1RowsEditor::AddRow(bool custom) {
  if (!m_object || !m_grid) return;
  if (m_grid->GetRowCount() >= kMaxGridRows) {
    Note("You cannot enter more than 6 rows of data.");
    return;
  }
  // The grid row comes first because the edit functions write their result into it; the matching
  // object row is created by AppendRowsUpTo.
  const int row = AppendGridRow();
  // On cancel both sides are undone, or the grid and the object would differ by one row.
  if ((custom ? EditCustomAIRow(row, 0) : EditAIRow(row, 0)) == 1) {
    RemoveObjectRow(row - 2);
    m_grid->DeleteRow(row);
  }
  FinishRowCommand();
}

void CGs1RowsEditor::OnRowAdd() { AddRow(false); }

void CGs1RowsEditor::OnAddCustomAI() { AddRow(true); }

void CGs1RowsEditor::OnRowRemove() {
  if (!m_object || !m_grid) return;
  if (m_grid->GetRowCount() < 3) {
    Note("The UCCEAN barcode needs at least 1 row of data");
    return;
  }
  const int row = SelectedDataRow();
  if (row < 1) return;
  NormaliseRows();
  // The block cannot be erased, so the first list row moves into it and is then removed: block A
  // with rows B and C becomes block B with row C. Deleting grid row 1 gives the same order on
  // screen.
  if (row == 1) {
    if (m_object->rowCount < 1) {
      Note("The first row of data cannot be removed");
      return;
    }
    SetBlock(*m_object, RowOf(*m_object, 0));
    RemoveObjectRow(0);
  } else {
    RemoveObjectRow(row - 2);
  }
  m_grid->DeleteRow(row);
  FinishRowCommand();
}

// Swaps object values and cell texts together. Going through RowTexts lets the block trade places
// with a list row, although they are stored in different fields.
void CGs1RowsEditor::SwapRows(int gridRow, int otherGridRow) {
  const RowTexts first = GridRowTexts(*m_object, gridRow);
  SetGridRowTexts(*m_object, gridRow, GridRowTexts(*m_object, otherGridRow));
  SetGridRowTexts(*m_object, otherGridRow, first);
  for (int column = 1; column <= 3; ++column) {
    const std::string text = m_grid->GetItemText(gridRow, column);
    m_grid->SetItemText(gridRow, column, m_grid->GetItemText(otherGridRow, column));
    m_grid->SetItemText(otherGridRow, column, text);
  }
}

void CGs1RowsEditor::OnRowUp() {
  const int row = SelectedDataRow();
  if (row < 2) return;
  NormaliseRows();
  // A grid row the object lacks has nothing to move.
  if (row - 2 >= m_object->rowCount) return;
  SwapRows(row, row - 1);
  // The selection follows the moved row, so repeated presses keep moving the same data.
  m_selected = {row - 1};
  m_grid->OnLButtonDownDone();
  FinishRowCommand();
}

void CGs1RowsEditor::OnRowDown() {
  const int row = SelectedDataRow();
  if (row < 1 || m_grid->GetRowCount() < 3 || row == m_grid->GetRowCount() - 1) return;
  NormaliseRows();
  // The neighbour below is grid row + 1, which is object row - 1: moving grid row 2 down needs
  // object index 1 to exist.
  if (row - 1 >= m_object->rowCount) return;
  SwapRows(row, row + 1);
  m_selected = {row + 1};
  m_grid->OnLButtonDownDone();
  FinishRowCommand();
}

void CGs1RowsEditor::OnRowDuplicate() {
  if (!m_object || !m_grid) return;
  if (m_grid->GetRowCount() >= kMaxGridRows) {
    Note("You cannot have more than 6 rows of data.");
    return;
  }
  const int row = SelectedDataRow();
  if (row < 1) return;
  NormaliseRows();
  // For the block this compares -1 and passes, so the block can be duplicated even when there are
  // no list rows.
  if (row - 2 >= m_object->rowCount) return;
  // The copy goes to the end of both the lists and the grid, not beside its source.
  AppendRow(*m_object, GridRowTexts(*m_object, row));
  const int added = AppendGridRow();
  SetGridRow(added, m_grid->GetItemText(row, 1), m_grid->GetItemText(row, 2), m_grid->GetItemText(row, 3));
  m_selected = {added};
  m_grid->OnLButtonDownDone();
  FinishRowCommand();
}

void CGs1RowsEditor::OnRowEdit() {
  const int row = SelectedDataRow();
  if (row < 1) return;
  // For row 1 this wraps to a huge value, but the first branch below never uses it.
  const auto index = static_cast<size_t>(row - 2);
  const int32_t flag = row == 1                                                            ? m_object->rowMode
                       : row - 2 < m_object->rowCount && index < m_object->rowFlags.size() ? m_object->rowFlags[index]
                                                                                           : 0;
  if (flag == kCustomRow)
    Note("This is a custom AI field. Please use the \"Edit Custom AI\" button.");
  else
    EditAIRow(row, 0);
  FinishRowCommand();
}

void CGs1RowsEditor::OnEditCustomAI() {
  const int row = SelectedDataRow();
  if (row < 1) return;
  // No check of the row's flag is made: accepting the dialog turns an ordinary row into a custom
  // one.
  EditCustomAIRow(row, 0);
  FinishRowCommand();
}

SingleAIEntry DescribeSingleAIEntry(const std::string& aiText, AILookupCache& cache) {
  SingleAIEntry entry;
  const int found = FindAI(aiText, cache);
  // An unknown AI is described as record 0, so the table lookup below always has a valid index.
  entry.record = found < 0 ? 0 : found;
  const AIInfo& info = AITable()[static_cast<size_t>(entry.record)];
  entry.aiLegend = "Application Identifier : " + info.name;
  if (info.digitKind != 0) {
    entry.digitShown = true;
    const bool lengthIndicator = info.code == "23x";
    entry.digitEnabled = !lengthIndicator;
    entry.digitCaption = lengthIndicator ? "L" : "n";
    entry.digitLegend =
        lengthIndicator ? "Automatically Calculated Length Indicator" : "Decimal Point Position(n) (1 Digit)";
  }
  // The sign of the length is dropped; only its size sets the number of mask places.
  const int n = std::abs(info.length);
  entry.dataLegend = CharacterSetLegend(info.alphanumeric);
  // The check digit has a box of its own, so a numeric AI of length 14 with hasCheckDigit 1 gets
  // 13 places. The lower bound of 0 keeps the cast from wrapping.
  entry.dataMask = info.alphanumeric ? std::string(static_cast<size_t>(n), '?')
                                     : std::string(static_cast<size_t>(std::max(0, n - info.hasCheckDigit)), '#');
  if (info.hasSecondPart) {
    entry.secondShown = true;
    entry.secondLegend = CharacterSetLegend(info.secondAlphanumeric);
    entry.secondMask =
        std::string(static_cast<size_t>(std::abs(info.secondLength)), info.secondAlphanumeric ? '?' : '#');
  }
  entry.checkShown = info.hasCheckDigit != 0;
  return entry;
}

std::string LengthIndicatorText(const std::string& data) {
  // The text passed on always has an odd length: "1234" becomes "01234", and empty data becomes
  // "0".
  const std::string text = data.size() % 2 == 0 ? "0" + data : data;
  return std::to_string(gs1::GetMiddleIndex(text));
}

std::string AICheckDigitText(const std::string& data) { return std::to_string(gs1::CalcMod10CheckDigit(data)); }

// Returns false and leaves the entry untouched when the picker is cancelled or gives no valid
// record.
bool BrowseAI(AIEntryTexts& entry, AILookupCache& cache) {
  const int before = FindAI(entry.ai, cache);
  CSelectAIDlg picker;
  picker.m_chosenRecord = before;
  if (!RunDialog(picker)) return false;
  const int record = picker.m_chosenRecord;
  if (record < 0 || record >= kDefinedAIs) return false;
  const AIInfo& info = AITable()[static_cast<size_t>(record)];
  entry.ai = info.code;
  // Picking the same AI again keeps the second part and the digit. If the old text matched no AI,
  // `before` is negative and any pick counts as a change.
  if (record != before) {
    entry.second.clear();
    entry.digit = "1";
  }
  // Leaves out the check digit's place: an 18-digit text under "00" is cut to 17. Other AIs keep
  // all their data.
  const size_t keep = info.code == "01" ? 13 : info.code == "00" ? 17 : entry.data.size();
  if (entry.data.size() > keep) entry.data.resize(keep);
  // Must follow the cut, since the check digit is calculated from the shortened data. For other
  // AIs the old check text stays.
  if (info.code == "00" || info.code == "01") entry.check = AICheckDigitText(entry.data);
  return true;
}
