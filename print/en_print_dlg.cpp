/*
 * Keeps the print options of a job in step with a map of control states. SetPrintValues copies the
 * caller's values in, OnInitDialog writes them to the controls, the handlers read them back and
 * recount the sheets, and OnOK returns them through the stored pointers. SetPrintValues has to
 * come before OnInitDialog or PrepareDirectPrint, since both count sheets from the stock it
 * stores. While code fills the controls, m_initialising is 1 and the quantity and page handlers
 * stop before they change options or the page range.
 */
#include "print/en_print_dlg.h"

#include <algorithm>
#include <cstdio>

#include "database/select_records.h"
#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "print/print_job_host.h"
#include "print/print_job_view.h"
#include "print/record_selection_source.h"
#include "resources/strings.h"

namespace zt {

namespace {

constexpr uint32_t kCustomTemplateFlag = 0x4000;

// A typed number as the dialog reads it: trimmed, empty gives 0, else "%d"; fallback when no number begins it.
int32_t ReadNumber(const std::string& text, int32_t fallback) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return 0;
  int value = fallback;
  if (std::sscanf(trimmed.c_str(), "%d", &value) != 1) return fallback;
  return value;
}

// The format can be a loaded program string, so it must hold no conversion other than one for an
// int. Results are cut at 255 characters.
std::string FormatInt(const char* format, int32_t value) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, int(value));
  return buffer;
}

}  // namespace

// A sorted box inserts before the first entry that compares greater, so equal texts keep the order
// of adding. The selection index does not move with the entries; choose it after the last Add.
int32_t CEnPrintDlg::ComboBox::Add(const std::string& text) {
  auto at = entries.end();
  if (sorted)
    at = std::find_if(entries.begin(), entries.end(), [&](const std::string& e) { return CompareNoCase(text, e) < 0; });
  return int32_t(entries.insert(at, text) - entries.begin());
}

int32_t CEnPrintDlg::ComboBox::FindExact(const std::string& text) const {
  for (size_t i = 0; i < entries.size(); ++i)
    if (CompareNoCase(entries[i], text) == 0) return int32_t(i);
  return -1;
}

// The parent is accepted but not used. With the default flags, setup mode gives 0x44100 | 0x40 =
// 0x44140.
CEnPrintDlg::CEnPrintDlg(bool printSetupOnly, uint32_t flags, void*, int32_t templateId)
    : m_printSetupOnly(printSetupOnly),
      m_flags(flags | kCustomTemplateFlag | (printSetupOnly ? PD_PRINTSETUP : 0)),
      m_templateId(templateId) {
  m_recordsText = LoadProgramString(269);
  // Without a host m_devMode keeps its own defaults, and the initial device name is then taken
  // from those.
  if (PrintJobHost* host = CurrentPrintJobHost()) host->CurrentPrinterDefaults(&m_devMode);
  m_initialDeviceName = m_devMode.deviceName;
}

// Reading through a const dialog must not add map entries, so an unknown id yields one shared
// default: empty text, enabled, unchecked. The non-const overload creates the entry instead.
const CEnPrintDlg::Control& CEnPrintDlg::Ctl(int32_t id) const {
  static const Control kNone;
  auto it = m_controls.find(id);
  return it == m_controls.end() ? kNone : it->second;
}

int32_t CEnPrintDlg::Cells() const { return m_sheet.NumberOfColumns * m_sheet.NumberOfRows; }

std::string CEnPrintDlg::RecordsLine() const { return LoadProgramString(287) + m_recordsText; }

// The dialog edits its own copy of the options; the caller's copy changes only in OnOK. The
// pointers are kept but not owned, so their targets must outlive the dialog's use. Null options
// leave m_options as it was, and a null reverse target starts the order at 0.
int32_t CEnPrintDlg::SetPrintValues(int32_t* reverseOrderTarget, LabelPrintOptions* options, CLabelStockTemplate sheet,
                                    CLabelObject* database, PrintJobView* view, int32_t recordSelectionDisabled) {
  if (options) m_options = *options;
  m_optionsTarget = options;
  m_sheet = sheet;
  m_database = database;
  m_view = view;
  // Points into the view's job, so later changes to that vector show here.
  m_fieldNames = view ? &view->Job().fieldNames : nullptr;
  m_recordSelectionDisabled = recordSelectionDisabled;
  m_recordsText = m_options.recordRange;
  m_reverseOrderTarget = reverseOrderTarget;
  m_reverseOrder = reverseOrderTarget ? *reverseOrderTarget : 0;
  return 0;
}

// Start counts from 1, so the last label lands in zero-based cell count + start - 2, and dividing
// by the cells gives its sheet. 12 labels from 5 on 10 cells: 15 / 10 + 1 = 2. A stock without
// cells counts as one page.
int32_t CEnPrintDlg::ComputePageCount(int32_t count, int32_t start) const {
  const int32_t cells = Cells();
  if (cells <= 0) return 1;
  // Summed in 64 bits because a typed count near the int limit would overflow.
  const int64_t n = int64_t(count) + start - 2;
  return n < 0 ? 1 : int32_t(n / cells + 1);
}

// Does without controls what OnInitDialog does for the window: drops an earlier record selection,
// counts the sheets and takes them all.
int32_t CEnPrintDlg::PrepareDirectPrint() {
  m_selectedRecords.clear();
  m_specificRecords = 0;
  m_pageCount = ComputePageCount(m_options.numberOfLabels, m_options.startPosition);
  if (!m_options.recordCountResult) m_options.recordGrouping = 0;
  m_fromPage = 1;
  m_toPage = m_pageCount;
  // Has to follow the count and range above, which it overrides.
  if (m_singleLabel) m_pageCount = m_fromPage = m_toPage = 1;
  return 1;
}

// Does not recount, so m_pageCount must be current.
void CEnPrintDlg::ResetPageRange() {
  m_fromPage = 1;
  m_toPage = m_pageCount;
}

void CEnPrintDlg::ReadQuantityControls() {
  const std::string count = Trim(Ctl(kIdcNumberOfLabels).text);
  const std::string start = Trim(Ctl(kIdcStartPosition).text);
  // The present option is the fallback: text that starts with no number changes nothing, while an
  // empty box reads as 0 and is raised to 1 below.
  m_options.numberOfLabels = ReadNumber(count, m_options.numberOfLabels);
  m_options.startPosition = ReadNumber(start, m_options.startPosition);
  if (m_options.numberOfLabels < 1) m_options.numberOfLabels = 1;
  // A start beyond the sheet returns to the first cell, not the last: 11 on 10 cells gives 1.
  if (m_options.startPosition < 1 || m_options.startPosition > Cells()) m_options.startPosition = 1;
  m_options.recordGrouping = Ctl(kIdcNumberOfLabelsRadio).checked ? 0 : 1;
  if (m_quantityField.selection >= 0 && !m_quantityField.entries.empty())
    m_options.quantitySource = m_quantityField.entries[size_t(m_quantityField.selection)];
  // A text chosen in OnSelectRecords reaches the options only here.
  m_options.recordRange = m_recordsText;
  m_reverseOrder = Ctl(kIdcReverseOrder).checked ? 1 : 0;
}

void CEnPrintDlg::LoadQuantityControls() {
  Ctl(kIdcNumberOfLabels).text = FormatInt("%d", m_options.numberOfLabels);
  Ctl(kIdcStartPosition).text = FormatInt("%d", m_options.startPosition);
  if (m_options.recordCountResult) {
    if (m_options.recordCount1 < 1) {
      Ctl(kIdcRecordsText).text = LoadProgramString(275);
      Ctl(kIdcSelectRecords).enabled = false;
    } else {
      Ctl(kIdcRecordsText).text = RecordsLine();
      Ctl(kIdcSelectRecords).enabled = true;
    }
  } else if (m_options.databaseTables == 0) {
    // Exactly one table without a count result matches neither branch and leaves the text as it
    // is.
    Ctl(kIdcRecordsText).text = LoadProgramString(273);
  } else if (m_options.databaseTables > 1) {
    Ctl(kIdcRecordsText).text = LoadProgramString(274);
  }
  // At the first OnInitDialog the box is still empty and the choice is made there. After the
  // Options sheet it is filled, and the field is found here with letter case ignored.
  if (m_options.recordCountResult && !m_quantityField.entries.empty()) {
    int32_t found = m_options.quantitySource.empty() ? -1 : m_quantityField.FindExact(m_options.quantitySource);
    m_quantityField.selection = found >= 0 ? found : 0;
  }
  // OnInitDialog and OnOptions call this with m_initialising set, so the click handlers only set
  // control states and return before touching the grouping or the page range.
  if (m_options.recordGrouping == 0)
    OnNumberOfLabelsClicked();
  else
    OnFromDatabaseClicked();
}

void CEnPrintDlg::UpdatePageRangeControls(int32_t first, int32_t pages) {
  Ctl(kIdcPageCountText).text = FormatInt("of %d", pages);
  const bool range = first < pages;
  for (int32_t id : {kIdcFromPage, kIdcToPage, kIdcPageRange, kIdcPageCountText, kIdcToLabel}) Ctl(id).enabled = range;
  // With one sheet there is no range to choose. All must be ticked as well, or OnOK would check
  // the disabled page boxes.
  if (!range) {
    Ctl(kIdcAllPages).enabled = true;
    Ctl(kIdcPageRange).checked = false;
    Ctl(kIdcAllPages).checked = true;
  }
  // A database quantity locks the range even when there are several sheets, so this has to undo
  // what the test above enabled.
  if (m_options.recordGrouping == 1) {
    for (int32_t id : {kIdcFromPage, kIdcToPage, kIdcPageRange}) Ctl(id).enabled = false;
    Ctl(kIdcAllPages).checked = true;
    Ctl(kIdcPageRange).checked = false;
  }
}

// Call after m_pageCount is updated. A typed From survives if it still fits, and To moves to the
// last page: when 5 pages shrink to 2, From 4 becomes 1 and To becomes 2.
void CEnPrintDlg::RefreshPageRange() {
  int32_t from = ReadNumber(Ctl(kIdcFromPage).text, 0);
  if (from < 1 || from > m_pageCount) from = 1;
  Ctl(kIdcFromPage).text = FormatInt("%d", from);
  Ctl(kIdcToPage).text = FormatInt("%d", m_pageCount);
}

bool CEnPrintDlg::OnInitDialog() {
  if (m_printSetupOnly) return true;
  // Set before the controls are loaded, because LoadQuantityControls calls the click handlers.
  m_initialising = 1;
  m_selectedRecords.clear();
  m_specificRecords = 0;
  LoadQuantityControls();
  m_pageCount = ComputePageCount(m_options.numberOfLabels, m_options.startPosition);
  Ctl(kIdcFromPage).text = "1";
  Ctl(kIdcToPage).text = FormatInt("%d", m_pageCount);
  Ctl(kIdcAllPages).checked = true;
  Ctl(kIdcPageRange).checked = false;
  if (!m_options.recordCountResult) {
    m_options.recordGrouping = 0;
    for (int32_t id : {kIdcQuantityField, kIdcFromDatabaseRadio, kIdcSelectRecords}) Ctl(id).enabled = false;
  } else {
    Ctl(kIdcFromDatabaseRadio).enabled = true;
    if (m_fieldNames) {
      m_quantityField.Reset();
      for (const std::string& name : *m_fieldNames) m_quantityField.Add(name);
      // Goes through the same sorted Add as the names, so its index depends on them.
      m_quantityField.Add(LoadProgramString(270));
      if (!m_fieldNames->empty()) {
        int32_t found = -1;
        // Letter case counts in this search; without an exact match the first entry is selected.
        for (size_t i = 0; i < m_quantityField.entries.size() && found < 0; ++i)
          if (m_quantityField.entries[i] == m_options.quantitySource) found = int32_t(i);
        m_quantityField.selection = found >= 0 ? found : 0;
      } else {
        Ctl(kIdcQuantityField).enabled = false;
        Ctl(kIdcFromDatabaseRadio).enabled = false;
      }
    }
  }
  // Needs the final grouping, which the branch above may have reset to 0.
  UpdatePageRangeControls(1, m_pageCount);
  m_fromPage = 1;
  m_toPage = m_pageCount;
  // Comes after LoadQuantityControls, which may have enabled the button.
  if (m_recordSelectionDisabled) Ctl(kIdcSelectRecords).enabled = false;
  // Overrides the counts and states set above, so it stays behind them. The options keep their
  // values until OnOK reads the 1s back from the controls.
  if (m_singleLabel) {
    for (int32_t id : {kIdcNumberOfLabels, kIdcNumberOfLabelsRadio, kIdcOptions, kIdcStartLabel, kIdcStartPosition,
                       kIdcReverseOrder})
      Ctl(id).enabled = false;
    Ctl(kIdcStartPosition).text = "1";
    Ctl(kIdcNumberOfLabels).text = "1";
    Ctl(kIdcNumberOfLabelsRadio).checked = true;
    Ctl(kIdcFromDatabaseRadio).checked = false;
    m_pageCount = 1;
    UpdatePageRangeControls(1, 1);
    m_fromPage = m_toPage = 1;
  }
  Ctl(kIdcReverseOrder).checked = m_reverseOrder != 0;
  m_initialising = 0;
  return true;
}

void CEnPrintDlg::OnNumberOfLabelsClicked() {
  Ctl(kIdcNumberOfLabelsRadio).checked = true;
  Ctl(kIdcFromDatabaseRadio).checked = false;
  Ctl(kIdcQuantityField).enabled = false;
  Ctl(kIdcNumberOfLabels).enabled = true;
  if (m_initialising) return;
  // The grouping is set before the update, which locks the page range while it is 1.
  m_options.recordGrouping = 0;
  UpdatePageRangeControls(1, m_pageCount);
}

void CEnPrintDlg::OnFromDatabaseClicked() {
  Ctl(kIdcNumberOfLabelsRadio).checked = false;
  Ctl(kIdcFromDatabaseRadio).checked = true;
  Ctl(kIdcQuantityField).enabled = true;
  Ctl(kIdcNumberOfLabels).enabled = false;
  if (m_initialising) return;
  m_options.recordGrouping = 1;
  UpdatePageRangeControls(1, m_pageCount);
}

// The order matters: the count needs the options just read, and both page updates need the new
// count.
void CEnPrintDlg::OnQuantityTextChanged() {
  if (m_initialising) return;
  ReadQuantityControls();
  m_pageCount = ComputePageCount(m_options.numberOfLabels, m_options.startPosition);
  RefreshPageRange();
  UpdatePageRangeControls(1, m_pageCount);
}

void CEnPrintDlg::OnPageEditFocus() {
  if (m_initialising) return;
  Ctl(kIdcAllPages).checked = false;
  Ctl(kIdcPageRange).checked = true;
}

void CEnPrintDlg::OnOptions() {
  if (m_initialising) return;
  // Takes in what has been typed so far, so the sheet opens with it and Cancel keeps it.
  ReadQuantityControls();
  PrintQuantitySheet sheet{m_options, m_fieldNames, m_sheet, m_reverseOrder};
  if (!RunDialog(sheet)) return;
  m_options = sheet.options;
  m_reverseOrder = sheet.reverseOrder;
  Ctl(kIdcReverseOrder).checked = m_reverseOrder != 0;
  m_initialising = 1;
  LoadQuantityControls();
  m_pageCount = ComputePageCount(m_options.numberOfLabels, m_options.startPosition);
  RefreshPageRange();
  // The handlers called during loading skipped the page controls, so they are updated here.
  UpdatePageRangeControls(1, m_pageCount);
  m_initialising = 0;
}

void CEnPrintDlg::OnAdvanced() {
  AdvancedPrintOptionsSheet sheet{m_unit, m_options};
  if (!RunDialog(sheet)) return;
  // Only these five fields are taken over; other changes in the sheet's copy are dropped.
  m_options.cropMarks = sheet.options.cropMarks;
  m_options.shiftX = sheet.options.shiftX;
  m_options.shiftY = sheet.options.shiftY;
  m_options.advanced1 = sheet.options.advanced1;
  m_options.advanced2 = sheet.options.advanced2;
}

void CEnPrintDlg::OnSelectRecords() {
  if (!m_database) return;
  CSelectRecordsDlg select;
  const CConnectionRecord& c = m_database->connection;
  const std::string& source = c.recordSource == 0 ? c.tableName : c.sqlText;
  FilterSortSettings jobQuery;
  // Handed to the dialog by address, so it has to live until RunDialog returns.
  RecordSelectionView view;
  if (m_view) view = RecordSelectionSource(*m_view, c, jobQuery);
  select.SetSource(&c, c.connectionString, source, m_recordsText, m_view ? &view : nullptr,
                   m_options.recordSelectionInForce);
  select.m_sourceKind = c.kind;
  select.m_internationalText = m_database->textKindOption != 0 ? 1 : 0;
  if (RunDialog(select)) {
    m_specificRecords = select.m_partialSelection;
    // A full selection leaves the old list in place, so test m_specificRecords before using it.
    if (m_specificRecords) m_selectedRecords = select.m_selectedRecords;
    m_recordsText = select.m_selectionText;
    Ctl(kIdcRecordsText).text = RecordsLine();
    // Not a real count: any value above 0 makes LoadQuantityControls show the records line and
    // enable the button.
    m_options.recordCount1 = 1;
    m_options.recordSelectionInForce = select.m_useFilterStatement;
    m_searchFlag = select.m_quickSearchActive;
    m_searchQuery = select.m_quickSearchQuery;
  }
  select.m_selectedRecords.clear();
}

// Only records the choice; m_devMode and m_initialDeviceName keep their values.
void CEnPrintDlg::OnPrinterChanged(const std::string& deviceName, int32_t paperSize, int32_t paperLength,
                                   int32_t paperWidth) {
  m_paperSize = paperSize;
  m_paperLength = paperLength;
  m_paperWidth = paperWidth;
  m_printerChanged = 1;
  m_newDeviceName = deviceName;
}

bool CEnPrintDlg::OnOK() {
  // Print Setup neither has the quantity and range controls nor a view to write options to.
  if (m_printSetupOnly) return true;
  ReadQuantityControls();
  // Written before the range is checked, so the caller gets the options even when the dialog stays
  // open.
  if (m_optionsTarget) *m_optionsTarget = m_options;
  if (m_reverseOrderTarget) *m_reverseOrderTarget = m_reverseOrder;
  if (!Ctl(kIdcAllPages).checked) {
    const std::string title = LoadProgramString(271);
    // A fallback of 0 makes empty and non-numeric text fail the lower bound. m_pageCount is not
    // recounted here; it comes from the last handler that did.
    const int32_t to = ReadNumber(Ctl(kIdcToPage).text, 0);
    const int32_t from = ReadNumber(Ctl(kIdcFromPage).text, 0);
    // To is checked first, so when both are out of range only its message appears.
    if (to < 1 || to > m_pageCount) {
      ShowUserMessage(FormatInt(LoadProgramString(618).c_str(), m_pageCount), title, MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    if (from < 1 || from > m_pageCount) {
      ShowUserMessage(FormatInt(LoadProgramString(619).c_str(), m_pageCount), title, MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    if (to < from) {
      ShowUserMessage(LoadProgramString(620), title, MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    // Reached only after all three checks, so a refused OK leaves the earlier range.
    m_fromPage = from;
    m_toPage = to;
  } else {
    m_fromPage = 1;
    m_toPage = m_pageCount;
  }
  return true;
}

}  // namespace zt
