// Job preparation: the printer and its settings, the job options of a command-line or drop-file run, the print
// dialog, the records and quantities of a database label, and the warnings that can stop the job.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "database/filter_sort_query.h"
#include "database/select_records.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_recordset.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/cups_printer_dc.h"
#include "platform/printing/paper_table.h"
#include "platform/printing/print_info.h"
#include "print/en_print_dlg.h"
#include "print/print_job_host.h"
#include "print/print_job_view.h"
#include "print/record_selection_source.h"
#include "resources/strings.h"

namespace zt {

namespace {

constexpr int32_t kOpenQueryText = 1, kOpenTable = 2;
// A printer driver that reports a higher level than this is not driven natively: the job shows a
// warning and clears printerNative.
constexpr int32_t kProgramDriverLevel = 2;

int32_t Cells(const CLabelStockTemplate& stock) { return stock.NumberOfColumns * stock.NumberOfRows; }

// Counts the sheets from the zero-based cell of the last label, numberOfLabels + startPosition -
// 2. With 12 labels from cell 5 on a sheet of 10 cells that is 15, and 15 / 10 + 1 gives 2 pages.
// The sum is 64-bit so large quantities do not overflow, and a sheet without cells counts as one
// page.
int32_t PagesOf(const LabelPrintOptions& o, int32_t cells) {
  if (cells <= 0) return 1;
  const int64_t n = int64_t(o.numberOfLabels) + o.startPosition - 2;
  return n < 0 ? 1 : int32_t(n / cells + 1);
}

// Tenths of a millimetre of a length in inches, truncated.
int32_t Tenths(double inches) {
  // 8.5 inches gives 2159. NaN, infinity and sizes that would not fit an int32_t give 0, because
  // converting them would be undefined.
  const double v = inches * 254.0;
  return std::isfinite(v) && std::fabs(v) < 2e9 ? int32_t(v) : 0;
}

// The loaded string is used as the format, so its conversions have to match four doubles in this
// order: wanted width and height, then actual width and height.
std::string FormatPaperMessage(double w, double h, double aw, double ah) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, LoadProgramString(628).c_str(), w, h, aw, ah);
  return buffer;
}

bool IsAllUserInput(const LabelState& label) {
  for (const auto& object : label.objects)
    if (object && !object->IsAllUserInput()) return false;
  return true;
}

}  // namespace

PrintJobView::PrintJobView() = default;
PrintJobView::~PrintJobView() = default;

int32_t PrintJobView::HasRfidObject() const {
  for (const auto& object : JobLabel().objects)
    if (object && object->ContainsRfid()) return 1;
  return 0;
}

int32_t PrintJobView::ApplyDevModeToPrinter(const std::string& printerName, const PrinterSettings& settings) {
  // The zt:: prefix is needed: without it the name would find this member and call itself forever.
  return zt::ApplyDevModeToPrinter(printerName, settings);
}

// A paper matches when the width and length differences together stay below 42 tenths of a
// millimetre; 2159 x 2794 against 2160 x 2790 differs by 5 and matches. The first match in the
// list wins. For a native printer the result is -1, so SetSheetPaper uses a custom size.
int32_t PrintJobView::FindPrinterPaperSize(const std::vector<PrinterPaper>& papers, int32_t width,
                                           int32_t length) const {
  if (m_job.printerNative) return -1;
  for (size_t i = 0; i < papers.size(); ++i)
    if (std::abs(papers[i].width - width) + std::abs(papers[i].length - length) < 42) return int32_t(i);
  return -1;
}

namespace {

// Orientation and paper of the sheet on the printer's settings; true when a standard paper was found.
bool SetSheetPaper(const PrintJobView& view, const CLabelStockTemplate& stock, PrinterSettings& dm, bool sizeFromList) {
  dm.orientation = stock.PaperOrientation == 'L' ? PrinterSettings::kLandscape : PrinterSettings::kPortrait;
  dm.fields |= PrinterSettings::kOrientationField;
  PrinterCapabilities caps;
  QueryPrinterCapabilities(dm.deviceName, &caps);
  const int32_t found = view.FindPrinterPaperSize(caps.papers, Tenths(stock.PaperWidth), Tenths(stock.PaperHeight));
  if (found >= 0 && caps.papers[size_t(found)].code != kUserPaperCode) {
    const PrinterPaper& paper = caps.papers[size_t(found)];
    dm.paperSize = paper.code;
    dm.fields |= PrinterSettings::kPaperSizeField;
    // A paper code and an explicit size exclude each other, so the size bits are cleared when a
    // listed paper is used.
    dm.fields &= ~(PrinterSettings::kPaperLengthField | PrinterSettings::kPaperWidthField);
    // sizeFromList is true only after a printer change; otherwise the old paperWidth and
    // paperLength stay in the settings.
    if (sizeFromList) dm.paperWidth = paper.width, dm.paperLength = paper.length;
    return true;
  }
  dm.paperSize = kUserPaperCode;
  dm.paperLength = Tenths(stock.PaperHeight);
  dm.paperWidth = Tenths(stock.PaperWidth);
  dm.fields |=
      PrinterSettings::kPaperSizeField | PrinterSettings::kPaperLengthField | PrinterSettings::kPaperWidthField;
  return false;
}

}  // namespace

// Leaves a printer context in the dialog, or returns 0 to stop. OnPreparePrinting calls this
// twice: first to show the dialog where the job is neither preview nor direct, and later with
// direct set, when the existing context makes it return at once. A registered dialog is preferred
// even for an unattended job; with none, only an unattended job can go on.
int32_t PrintJobView::RunPreparePrinting(CPrintInfo& info) {
  CEnPrintDlg* dlg = m_printDialog.get();
  if (!dlg) return 0;
  if (!info.preview && !info.direct) {
    if (DialogRegistry().Has<CEnPrintDlg>()) {
      if (!RunDialog(*dlg)) return 0;
    } else if (IsUnattendedJob()) {
      // Without a display no dialog can be shown: the job goes on as prepared.
      CHeadlessMessages().Show("No print dialog can be shown without a display; the job prints as prepared.",
                               "Zentagra", MB_OK);
      dlg->m_pageCount =
          dlg->m_singleLabel ? 1 : dlg->ComputePageCount(dlg->m_options.numberOfLabels, dlg->m_options.startPosition);
      dlg->ResetPageRange();
    } else {
      return 0;
    }
  }
  if (dlg->m_printerDC) return 1;
  // Close keeps the dialog's settings and prints nothing: no printer needs to answer.
  if (dlg->m_closeOnly) return 1;
  std::string error;
  if (dlg->m_devMode.HasPrinter()) dlg->m_printerDC = CreatePrinterDC(dlg->m_devMode, &error);
  if (!dlg->m_printerDC && ((dlg->m_flags & PD_PRINTTOFILE) || info.preview)) {
    // Printing to a file, and a preview, need no printer: the pages take the label's own paper.
    CLabelStockTemplate stock = JobLabel().stock;
    // stock is a copy, so turning a landscape sheet does not touch the label.
    if (stock.PaperOrientation == 'L') stock.SwapOrientation();
    dlg->m_printerDC = std::make_unique<PrinterDC>(PrinterDC::Kind::Pdf, stock.PaperWidth, stock.PaperHeight, 300);
  }
  if (!dlg->m_printerDC) {
    m_jobError = !error.empty() ? error : DescribeMissingPrinter(JobLabel().printerName);
    return 0;
  }
  return 1;
}

// Prepares a whole job in the numbered steps and returns 0 to stop it, otherwise a nonzero value.
// Data goes from the job request into the label's options, from there into the dialog, and after
// the dialog into m_job, info and the printer settings, so the order of the steps matters.
// Failures found here set m_jobError, while answering No to a question sets no text. Close runs
// through the same steps to keep the settings but ends in 0.
int32_t PrintJobView::OnPreparePrinting(CPrintInfo& info) {
  LabelState& label = JobLabel();
  LabelPrintOptions& options = label.printOptions;
  PrintJobHost* host = CurrentPrintJobHost();
  const PrintJobOptions& job = m_job.request;
  const bool unattended = IsUnattendedJob();
  const int32_t cells = Cells(label.stock);
  m_jobError.clear();

  // 1-2: systems of major version 4 and below.
  if (IsOldWindows()) {
    if (host && !host->IsDocumentPoolReady()) host->FillDocumentPool();
  }
  // 3-5: the printer.
  if (!job.jobPrinter.empty()) label.printerName = job.jobPrinter;
  m_job.searchFlag = 0;
  m_job.searchQuery = RecordQuery{};
  m_job.specificRecords = 0;
  // The list starts with a 0 that is not a chosen record, so a size of 1 or less later means that
  // none is selected.
  m_job.selectedRecords = {0};
  options.recordRange = LoadProgramString(269);
  if (!label.printerName.empty()) {
    CPrinterList printers;
    int32_t match = -1;
    for (int32_t i = 0; i < printers.GetCount(); ++i)
      if (printers.GetPrinterName(i) == label.printerName) match = i;
    if (match >= 0 && host) host->SelectJobPrinter(match, &printers);
  }
  // 6: the dialog, with the application's printer.
  m_printDialog = std::make_unique<CEnPrintDlg>(false, 0x44100u, nullptr, 1538);
  CEnPrintDlg& dlg = *m_printDialog;
  dlg.m_unit = label.measureUnit;
  // 7: copies, orientation and paper of the sheet.
  bool standardPaper = false;
  if (dlg.m_devMode.HasPrinter()) {
    // Repeats are drawn as labels; only step 28 may hand them to the printer as copies.
    dlg.m_devMode.copies = 1;
    standardPaper = SetSheetPaper(*this, label.stock, dlg.m_devMode, false);
  }
  // 8: the job options.
  int64_t promptSets = 0;
  if (unattended) {
    // A request value counts only inside its range, so a missing one leaves the label's own
    // setting. On 30 cells a start of 31 becomes 1.
    if (job.numberOfLabels > 0) options.numberOfLabels = job.numberOfLabels;
    if (job.startPosition > 0) options.startPosition = job.startPosition > cells ? 1 : job.startPosition;
    if (job.identicalCopies > 0) options.repeatCount = job.identicalCopies;
    // Each answer set of prompt data is a label (its identical copies with it): a quantity line asks for them.
    promptSets = PromptDataAnswerSets();
    // Five answer sets with 3 copies make 15 labels, so a quantity of 4 is raised to 15 and one of
    // 20 stays. The product is 64-bit and capped at INT32_MAX.
    const int64_t labels = promptSets * std::max<int64_t>(options.repeatCount, 1);
    if (labels > options.numberOfLabels) options.numberOfLabels = int32_t(std::min<int64_t>(labels, INT32_MAX));
    if (job.order == 1) options.printingOrder = 1;
    if (job.cropMarks >= 1 && job.cropMarks <= 3) options.cropMarks = job.cropMarks;
    // A shift smaller than 0.01 either way, 0 included, counts as not given and keeps the label's
    // shift.
    if (std::fabs(job.shiftX) >= 0.01) options.shiftX = job.shiftX;
    if (std::fabs(job.shiftY) >= 0.01) options.shiftY = job.shiftY;
  }
  // 9: the page range.
  int32_t pages = PagesOf(options, cells);
  info.minPage = 1;
  info.maxPage = pages;
  // This range is provisional: after the dialog, step 28 replaces it with the dialog's pages.
  if (!info.preview && pages <= 1) info.maxPage = 2;
  // 10-11: the database survey, then the dialog's values.
  int32_t sourceCount = 0, recordCount = 0;
  CLabelObject* database = nullptr;
  m_job.dataSourceError.clear();
  const int32_t survey = CollectDatabaseSources(&sourceCount, &recordCount, &database);
  // Nobody can mend the source of an unattended job: it ends here. A person at the designer is asked for a login
  // when the objects open their sources.
  if (unattended && !info.preview && !m_job.dataSourceError.empty()) {
    m_jobError = m_job.dataSourceError;
    return 0;
  }
  // Nor can it print labels from a source without records: they would carry none of its data.
  if (unattended && !info.preview && survey == 1 && recordCount == 0) {
    m_jobError = NoRecordsMessage();
    return 0;
  }
  const int32_t selectionDisabled = survey ? HasLinkedDatabaseField() : 0;
  options.databaseTables = sourceCount;
  options.recordCountResult = survey;
  options.recordCount1 = options.recordCount2 = recordCount;
  // Without a usable database the label has to print by typed quantity, so settings left from an
  // earlier database are dropped before the dialog gets the options.
  if (survey != 1) {
    options.recordGrouping = 0;
    options.recordRange = LoadProgramString(269);
    m_job.specificRecords = 0;
  }
  dlg.SetPrintValues(&m_job.reverseOrder, &options, label.stock, database, this, selectionDisabled);
  // 12: a one-cell label of typed values prints once.
  if (!unattended && cells == 1 && IsAllUserInput(label)) {
    options.numberOfLabels = 1;
    options.startPosition = 1;
    dlg.m_options.numberOfLabels = dlg.m_options.startPosition = 1;
    dlg.m_singleLabel = 1;
    dlg.m_pageCount = 1;
    info.maxPage = 1;
  }
  // 13-15: the switches of the job.
  if (job.showDialog > 0) info.direct = false;
  if (job.printToFile > 0) dlg.m_flags |= PD_PRINTTOFILE;
  if (unattended && info.direct) {
    dlg.PrepareDirectPrint();
    dlg.ResetPageRange();
    if (!job.sql.empty()) {
      // A query given with the job takes precedence over the label's filter and over a dialog
      // search in step 28.
      m_job.jobQueryFlag = 1;
      m_job.jobQuerySql = job.sql;
    }
  }
  if (unattended && survey == 1 && database && !job.records.empty() && job.records != "All") {
    const CConnectionRecord& c = database->connection;
    FilterSortSettings jobQuery;
    RecordSelectionView source = RecordSelectionSource(*this, c, jobQuery);
    CSelectRecordsDlg select;
    select.SetSource(&c, c.connectionString, c.recordSource == 0 ? c.tableName : c.sqlText, job.records, &source,
                     options.recordSelectionInForce);
    select.m_sourceKind = c.kind;
    std::string error;
    // A selection that cannot be read or a source that does not open would print the wrong records.
    if (!select.SelectWithoutWindow(error)) {
      m_jobError = error;
      return 0;
    }
    dlg.m_specificRecords = select.m_partialSelection;
    if (dlg.m_specificRecords) dlg.m_selectedRecords = select.m_selectedRecords;
  }
  // 16: the dialog and the printer context.
  int32_t r = RunPreparePrinting(info);
  // Close goes on even when r is 0, since its settings still have to be stored and the chosen
  // printer applied; other failures end here.
  const int32_t close = dlg.m_closeOnly;
  if (!close && !r) return 0;
  m_job.searchFlag = dlg.m_searchFlag;
  m_job.searchQuery = dlg.m_searchQuery;
  // 18-19: another printer chosen.
  if (close && !label.printerName.empty() && label.printerName != dlg.m_devMode.deviceName &&
      ShowMessage(LoadProgramString(156), LoadProgramString(155), MB_YESNO | MB_ICONQUESTION) == IDNO)
    return 0;
  m_job.pendingPrinter = 0;
  m_job.pendingPrinterName.clear();
  int32_t resetup = dlg.m_printerChanged;
  const int32_t keptSize = dlg.m_paperSize, keptLength = dlg.m_paperLength, keptWidth = dlg.m_paperWidth;
  if (dlg.m_devMode.deviceName != dlg.m_initialDeviceName) {
    resetup = 1;
    m_job.pendingPrinter = 1;
  }
  // 20-21: what the printer's driver can do, and the design preference against it.
  if (IsOldWindows()) {
    m_job.capabilities0 = 0;
    m_job.driverQueried = m_job.hasCommands = m_job.printerNative = 0;
  } else {
    // Read before the next line overwrites it, because the switch to preference 2 below is made
    // only when a printer becomes native.
    const int32_t previousNative = m_job.printerNative;
    m_job.printerNative = IsOwnPrinterDriver(dlg.m_devMode);
    if (!m_job.printerNative) label.designPreference = 0;
    m_job.capabilities0 = 0;
    m_job.driverQueried = m_job.hasCommands = m_job.nativeAvailable = m_job.graphicsAvailable = 0;
    if (m_job.printerNative) {
      NativeDriverAnswer answer;
      if (dlg.m_printerDC) answer = QueryNativeDriver(dlg.m_printerDC.get());
      m_job.capabilities0 = answer.capabilities0;
      m_job.nativeAvailable = answer.nativeAvailable;
      m_job.graphicsAvailable = answer.graphicsAvailable;
      if (kProgramDriverLevel < answer.driverLevel) {
        ShowMessage(LoadProgramString(157), LoadProgramString(158), MB_OK | MB_ICONEXCLAMATION);
        m_job.printerNative = 0;
      }
      m_job.driverQueried = 1;
      m_job.hasCommands = answer.hasCommands;
    }
    // The order of these tests matters. With a preference of 1 and a driver that offers neither
    // native nor graphics, 1 first becomes 2 and then 0; the other way round it would stop at 2.
    int32_t& preference = label.designPreference;
    if (m_job.printerNative) {
      if (m_job.graphicsAvailable && !previousNative) preference = 2;
      if (!m_job.nativeAvailable && preference == 1) preference = 2;
      if (!m_job.graphicsAvailable && preference == 2) preference = 0;
      if (m_job.nativeViewMode == 1 && !m_job.nativeAvailable) m_job.nativeViewMode = 0;
    } else {
      preference = 0;
      m_job.nativeViewMode = 0;
    }
    if (m_job.nativeViewMode == 1 && preference != 1) m_job.nativeViewMode = 0;
  }
  // 22-23: RFID and the background.
  if (HasRfidObject() && !(m_job.printerNative && (m_job.capabilities0 & 1)) &&
      ShowMessage(LoadProgramString(845), LoadProgramString(846), MB_YESNO | MB_ICONQUESTION) == IDNO)
    return 0;
  if (m_job.printerNative && label.designPreference != 0 && label.stock.HasBackground != 0)
    ShowMessage(
        "The label background is not supported in high performance printing. Please set File->Design Preference to "
        "Normal to include the printing of background.",
        "Note", MB_OK);
  // 24-26: the settings become the printer's; a printer chosen with Close is applied afterwards.
  if (dlg.m_devMode.HasPrinter()) ApplyDevModeToPrinter(dlg.m_devMode.deviceName, dlg.m_devMode);
  // From here on an exit has to apply the chosen printer, so it goes through cancel or reaches the
  // end of the function; a plain return would lose the change.
  bool postPrinterChange = false;
  if (close && dlg.m_printerChanged) {
    m_job.pendingPrinter = 1;
    m_job.pendingPrinterName = dlg.m_newDeviceName;
    postPrinterChange = true;
  }
  // After a printer change the sheet's paper is matched again to the new printer, but only if the
  // paper settings are as the dialog kept them. A paper that differs is left alone and also keeps
  // step 31 from making a new context.
  int32_t paperChanged = 0;
  if (resetup) {
    if (dlg.m_devMode.paperSize != keptSize || dlg.m_devMode.paperLength != keptLength ||
        dlg.m_devMode.paperWidth != keptWidth)
      paperChanged = 1;
    else if (dlg.m_devMode.HasPrinter())
      standardPaper = SetSheetPaper(*this, label.stock, dlg.m_devMode, true);
  }
  // 27: the job's printer-native mode.
  m_job.nativePrintMode = 0;
  if (m_job.printerNative && m_job.nativeDrawing && !close)
    m_job.nativePrintMode = GetNativePrintMode(options.numberOfLabels, label.stock.PaperOrientation == 'L');

  auto cancel = [&] {
    if (postPrinterChange) ApplyPrinterChange(m_job.pendingPrinterName);
    return 0;
  };
  // 28: records, quantities and the checks of the prepared settings.
  if (r) {
    if (!info.preview) {
      m_job.specificRecords = dlg.m_specificRecords;
      m_job.selectedRecords = dlg.m_selectedRecords;
      if (m_job.selectedRecords.empty()) m_job.selectedRecords = {0};
      dlg.m_selectedRecords.clear();
    }
    // the label's filter and sort, as the dialog or the label left its switch
    const bool filterSort =
        !m_job.jobQueryFlag && options.recordSelectionInForce && !label.filterSort.statement.empty();
    // The label's filter is taken only when the job brings no query of its own.
    // recordSelectionInForce is then worked out afresh, and a flag without a statement does not
    // count.
    m_job.customQueryFlag = filterSort ? 1 : 0;
    m_job.customQuerySql = filterSort ? label.filterSort.statement : std::string();
    options.recordSelectionInForce =
        (m_job.jobQueryFlag && !m_job.jobQuerySql.empty()) || (m_job.customQueryFlag && !m_job.customQuerySql.empty());
    // Quantities from records need exactly one source and grouping by records. If the source does
    // not open, the page count from before stands.
    if (m_job.sourceTexts.size() == 1 && options.recordGrouping == 1) {
      CAdoDatabase db;
      if (db.Open(m_job.sourceConnections[0], m_job.sourceUser, m_job.sourcePassword)) {
        CAdoRecordset records(&db);
        records.SetForwardOnly(true);
        const bool tableSource = m_job.sourceModes[0] == 0;
        const std::string& source = m_job.sourceTexts[0];
        // A query may fail here without a message to the user, because a table source can still
        // fall back to the whole table.
        auto openQuietly = [&](const std::string& sql) {
          QuietDatabaseErrors quiet;
          return !sql.empty() && records.Open(sql, kOpenQueryText);
        };
        bool opened = false;
        if (options.recordSelectionInForce) {
          if (m_job.jobQueryFlag) {
            opened = openQuietly(m_job.jobQuerySql);
          } else if (tableSource) {
            QuietDatabaseErrors quiet;
            opened = OpenFilterSortRecords(records, label.filterSort, source);
          }
          if (!opened && tableSource) {
            opened = records.Open(source, kOpenTable);
            // The whole table was asked for instead, so the switch is cleared to keep later steps
            // from treating the records as filtered.
            options.recordSelectionInForce = 0;
          }
        } else if (m_job.searchFlag) {
          opened = [&] {
            QuietDatabaseErrors quiet;
            return !m_job.searchQuery.sql.empty() && records.Open(m_job.searchQuery);
          }();
          if (!opened && tableSource) {
            opened = records.Open(source, kOpenTable);
            m_job.searchFlag = 0;
          }
        } else {
          opened = records.Open(source, tableSource ? kOpenTable : kOpenQueryText);
        }
        if (opened && options.recordGrouping == 1) {
          if (const int32_t quantities = ComputeDatabaseQuantities(&records); quantities >= 2) {
            m_jobError = quantities == 3 ? NoRecordsMessage() : "Every quantity of the records is zero.";
            return cancel();
          }
          pages = PagesOf(options, cells);
          dlg.m_fromPage = 1;
          dlg.m_toPage = pages;
          info.maxPage = pages;
          records.Close();
        }
        db.Close();
      }
    }
    if (!info.preview && dlg.m_devMode.HasPrinter()) {
      PrinterSettings& dm = dlg.m_devMode;
      m_job.driverCopyCount = -1;
      m_job.driverCopies = 0;
      const int32_t mode = m_job.nativePrintMode;
      const int32_t n = options.numberOfLabels;
      // The printer's copies repeat one label: labels of several answer sets are each drawn.
      if ((mode == 2 || mode == 4 || mode == 6) && m_job.nativeDrawing && m_job.printerNative && cells == 1 && n > 1 &&
          n < 990 && options.startPosition == 1 && promptSets <= 1) {
        // With 50 labels on a one-cell sheet the job draws one page and the printer repeats it 50
        // times. Other starts, sheets with more cells and quantities from 990 are drawn in full.
        dm.copies = n;
        dm.fields |= PrinterSettings::kCopiesField;
        m_job.driverCopyCount = n;
        options.numberOfLabels = 1;
        dlg.m_fromPage = dlg.m_toPage = 1;
        info.maxPage = 1;
        m_job.driverCopies = 1;
      }
      // These tests use the saved mode, not the member they change, so one mapping cannot trigger
      // another. They run whether or not the printer took over the copies.
      if (mode == 2) m_job.nativePrintMode = 0;
      if (mode == 4) m_job.nativePrintMode = 3;
      if (mode == 6) m_job.nativePrintMode = 1;
      // The same measure and limit as in FindPrinterPaperSize. A 4 x 6 inch sheet is 1016 x 1524;
      // against 2159 x 2794 the difference is 2413, so the user is asked unless a standard paper
      // was found.
      const int32_t d = std::abs(Tenths(label.stock.PaperWidth) - dm.paperWidth) +
                        std::abs(Tenths(label.stock.PaperHeight) - dm.paperLength);
      if (d >= 42 && !standardPaper && !close) {
        double actualWidth = dm.paperWidth / 254.0, actualHeight = dm.paperLength / 254.0;
        if (dm.paperSize != 0 && dm.paperSize != kUserPaperCode)
          if (const StandardPaper* paper = FindStandardPaper(dm.paperSize)) {
            // The table holds millimetres for unit 1, so a width of 210 becomes about 8.27 inches.
            const double scale = paper->unit == 1 ? 25.4 : 1.0;
            actualWidth = paper->width / scale, actualHeight = paper->height / scale;
          }
        if (ShowMessage(FormatPaperMessage(label.stock.PaperWidth, label.stock.PaperHeight, actualWidth, actualHeight),
                        LoadProgramString(130), MB_YESNO | MB_ICONQUESTION) == IDNO)
          return cancel();
      }
      if (label.stock.PaperOrientation == 'L' && dm.orientation != PrinterSettings::kLandscape && !close) {
        ShowMessage(LoadProgramString(629), LoadProgramString(130), MB_OK | MB_ICONEXCLAMATION);
        m_jobError = "The sheet is landscape and the printer's orientation is not.";
        return cancel();
      }
    }
    if (!info.preview && label.designPreference != 1 && m_job.printerNative && SelectionHasOcrPrinterFont() && !close &&
        ShowMessage(LoadProgramString(160), LoadProgramString(159), MB_YESNO | MB_ICONQUESTION) == IDNO)
      return cancel();
    if (!info.preview) {
      info.minPage = dlg.m_fromPage;
      info.maxPage = dlg.m_toPage;
      // Without this the next call would show the dialog a second time.
      info.direct = true;
      RunPreparePrinting(info);
    }
  }
  // 29-30: prompts, and specific records with none left.
  dlg.m_selectedRecords.clear();
  if (!close && r && !info.preview) {
    // A nonzero result clears r but the record check still runs; the 0 is returned at the end.
    if (PreparePromptValues(info) != 0) r = 0;
    if (m_job.specificRecords && m_job.selectedRecords.size() <= 1) {
      ShowMessage(LoadProgramString(630), "Note", MB_OK);
      m_jobError = "No records are selected.";
      return cancel();
    }
  }
  // 31: settings changed with another printer make the context afresh.
  if (resetup && !paperChanged && dlg.m_devMode.HasPrinter()) {
    // If the new context cannot be made, the old one stays in use.
    std::string error;
    if (auto fresh = CreatePrinterDC(dlg.m_devMode, &error)) dlg.m_printerDC = std::move(fresh);
  }
  // 32: printer fonts that the printer lacks.
  if (!close && SelectionHasResidentObjects() && dlg.m_printerDC) {
    std::vector<std::string> deviceFonts;
    GetPrinterDeviceFonts(deviceFonts, dlg.m_printerDC.get());
    if (UsesMissingPrinterFont(deviceFonts) &&
        ShowMessage(LoadProgramString(162), LoadProgramString(161), MB_YESNO | MB_ICONQUESTION) == IDNO)
      return cancel();
  }
  if (postPrinterChange) ApplyPrinterChange(m_job.pendingPrinterName);
  // Close returns 0 so that nothing prints, although its settings have been stored.
  return close ? 0 : r;
}

}  // namespace zt
