// File > Export As: the export dialog, then the run that the view's paints carry out one image at a time.
#include <filesystem>

#include "model/label_doc.h"
#include "platform/core/program_folder.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "platform/framework/dialog_runner.h"
#include "print/evaluate_label.h"
#include "print/resolution_dialog.h"
#include "render/label_background.h"
#include "resources/command_ids.h"
#include "view/label_view.h"

namespace zt {

namespace {

constexpr int32_t kOpenQueryText = 1, kOpenTable = 2;

// The label as the view draws it: a landscape sheet turned.
CLabelStockTemplate DrawnStock(const LabelState& label) {
  // The swap is made on a copy, so the stock stored in the label keeps its own orientation.
  CLabelStockTemplate stock = label.stock;
  if (stock.PaperOrientation == 'L') stock.SwapOrientation();
  return stock;
}

bool FileExists(const std::string& path) {
  // With the error code overload a path that cannot be examined does not throw; it counts as not
  // existing, and no replace question is asked for it.
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(path), ec);
}

}  // namespace

void CLabelView::RegisterExportCommands() {
  OnCommand(ID_FILE_EXPORT_AS, [this] { OnFileExportAs(); });
}

// Fills the dialog from the label's remembered settings and the data source survey, then copies
// the answers back to the label and to m_export before starting the run. The survey results are
// written to the label's options before the dialog opens, so they stay even when the user cancels.
void CLabelView::OnFileExportAs() {
  LabelState& label = State();
  LabelPrintOptions& options = label.printOptions;
  int32_t sourceCount = 0, recordCount = 0;
  CLabelObject* database = nullptr;
  const int32_t survey = CollectDatabaseSources(&sourceCount, &recordCount, &database);
  options.databaseTables = sourceCount;
  options.recordCountResult = survey;
  options.recordCount1 = options.recordCount2 = recordCount;
  // Record grouping survives only a survey result of 1. BeginExport computes quantities from the
  // database only while grouping is 1, so any other result also skips that step.
  if (survey != 1) options.recordGrouping = 0;

  CResolutionDlg dlg;
  const CLabelStockTemplate stock = DrawnStock(label);
  dlg.m_labelWidth = stock.ShapeWidth;
  dlg.m_labelHeight = stock.ShapeHeight;
  dlg.m_resolution = label.exportResolutionX;
  dlg.m_startLabel = 1;
  dlg.m_options = options;
  dlg.m_fieldNames = m_job.fieldNames;

  std::string folder = ProgramFolder() + "/export";
  if (!m_export.basePath.empty()) {
    // The folder of the previous export is offered again: a base path of "out/tags/crate" gives
    // "out/tags".
    const size_t slash = m_export.basePath.rfind('/');
    folder = slash == std::string::npos ? std::string() : m_export.basePath.substr(0, slash);
  }
  std::string name = GetDocument() ? GetDocument()->GetTitle() : std::string();
  if (name.empty()) name = "Label";
  // Only the last extension is dropped, so "crate.v2.lbl" becomes "crate.v2".
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  dlg.m_pathBase = folder + "/" + name;
  dlg.m_format = label.exportFormat;
  dlg.m_firstFile = ExportFileName(dlg.m_pathBase, 1, dlg.m_format);

  if (!RunDialog(dlg)) {
    m_export.inProgress = false;
    return;
  }
  options = dlg.m_options;
  m_export.firstNumber = dlg.m_startLabel;
  // The range test comes before the cast because converting an out-of-range floating value to
  // int32_t is undefined. NaN fails the comparison too and gives 96; a fraction is cut off, so
  // 300.7 becomes 300.
  const int32_t resolution = std::abs(dlg.m_resolution) < 2147483647.0 ? int32_t(dlg.m_resolution) : 96;
  label.exportResolutionX = label.exportResolutionY = resolution;
  label.exportFormat = dlg.m_format;
  m_export.dpiX = m_export.dpiY = resolution;
  m_export.format = dlg.m_format;
  m_export.basePath = dlg.m_pathBase;
  m_export.fileName = dlg.m_firstFile;
  // Set before BeginExport, which clears it again on each path that gives up before the first
  // image.
  m_export.inProgress = true;
  BeginExport();
}

void CLabelView::BeginExport() {
  LabelState& label = State();
  LabelPrintOptions& options = label.printOptions;
  int32_t sourceCount = 0, recordCount = 0;
  CLabelObject* database = nullptr;
  CollectDatabaseSources(&sourceCount, &recordCount, &database);
  // Every record: the selection of the last print job does not apply to an export.
  m_job.specificRecords = 0;
  m_job.selectedRecords = {0};
  options.recordSelectionInForce = 0;

  // The [0] lookups below rely on there being exactly one source. If the database or its records
  // fail to open, the run simply continues to the checks that follow.
  if (m_job.sourceTexts.size() == 1 && options.recordGrouping == 1) {
    CAdoDatabase db;
    if (db.Open(m_job.sourceConnections[0], m_job.sourceUser, m_job.sourcePassword)) {
      CAdoRecordset records(&db);
      const bool tableSource = m_job.sourceModes[0] == 0;
      if (records.Open(m_job.sourceTexts[0], tableSource ? kOpenTable : kOpenQueryText)) {
        const int32_t computed = ComputeDatabaseQuantities(&records);
        records.Close();
        // A result of 2 or more abandons the export; the recordset is already closed, so only the
        // database is left to close.
        if (computed >= 2) {
          db.Close();
          m_export.inProgress = false;
          return;
        }
      }
      db.Close();
    }
  }

  // Files of an earlier run are replaced only when the user says so.
  for (int32_t i = 1; i <= options.numberOfLabels; ++i) {
    const std::string file = ExportFileName(m_export.basePath, i, m_export.format);
    if (!FileExists(file)) continue;
    const std::string text = "The file \"" + file + "\" exists already" +
                             (options.numberOfLabels > 1 ? ", and this export may replace others like it" : "") +
                             ".\n\nDo you want to replace the existing files?";
    if (ShowMessage(text, "Export Label As Images", MB_YESNO | MB_ICONQUESTION, 1) != IDYES) {
      m_export.inProgress = false;
      return;
    }
    // One answer covers the whole run: if files 3 and 7 exist, only file 3 is named, and Yes lets
    // the export continue without asking about 7.
    break;
  }

  // Cleared first, so that any text found after attaching comes from this attempt and not from an
  // earlier one.
  m_job.dataSourceError.clear();
  AttachDataSources(1);
  // Images of a source that cannot be read would carry its field names in place of its data.
  if (!m_job.dataSourceError.empty()) {
    DetachDataSources(1);
    ShowMessage(m_job.dataSourceError + " No label was exported.", "Export Label As Images",
                MB_OK | MB_ICONEXCLAMATION, 1);
    m_export.inProgress = false;
    return;
  }
  // Set only once attaching has succeeded; ExportPaint resets it when it detaches the sources at
  // the end of the run.
  m_dataSourcesAttached = 1;
  BeginImageExport(m_export, m_export.basePath, m_export.format, m_export.dpiX, m_export.dpiY, m_export.firstNumber);
  // Requests the first paint; after that, ExportPaint keeps the run going by invalidating the view
  // itself.
  Invalidate();
}

void CLabelView::ExportPaint() {
  OneLabelContext context;
  context.view = this;
  context.nativeDpi = m_nativeDpi;
  // The callback reads State() each time it is called, so it evaluates the label's current objects
  // with the given record and label number.
  context.evaluate = [this](int32_t record, int32_t labelNumber) {
    EvaluateLabel(State().objects, m_job, record, labelNumber);
  };
  LabelBackgroundImage(State());
  // False means no further step is due: the sources are released and the job's field and prompt
  // flags are reset, so they do not carry over.
  if (!ExportStep(m_export, State(), context)) {
    DetachDataSources(1);
    m_dataSourcesAttached = 0;
    m_job.hasLinkedField = 0;
    m_job.hasFlaggedDatabaseField = 0;
    m_job.perLabelPrompt = 0;
  }
  // Needed in both cases: during a run it brings on the next step, and after the last one it
  // redraws the view.
  Invalidate();
}

}  // namespace zt
