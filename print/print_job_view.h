// The design view as a print job sees it: the label it prints and the job's state, with the answers that label
// objects ask of their printing view, the walks over the object tree, attaching data sources for a job, counters
// carried over after it, and the database survey with its per-record quantities.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/label_state.h"
#include "model/label_view_services.h"
#include "platform/printing/printer_list.h"
#include "print/print_job_state.h"
#include "print/prompt_answers.h"

namespace zt {

class CAdoRecordset;
class CEnPrintDlg;
class PrinterDC;
struct CPrintInfo;
class CThermalPrinterTables;

// Where FillFieldNameCombo puts the names (a combo box in the dialogs).
class FieldNameList {
 public:
  virtual ~FieldNameList() = default;
  virtual void AddString(const std::string& name) = 0;
};

// What a printer of the program's own family answered when the job asked it; foreign printers answer nothing.
struct NativeDriverAnswer {
  uint32_t capabilities0 = 0;
  int32_t nativeAvailable = 0, graphicsAvailable = 0;
  int32_t driverLevel = 0;
  int32_t hasCommands = 0;
};

class PrintJobView : public LabelViewServices {
 public:
  PrintJobView();
  ~PrintJobView() override;
  // The label being printed; it outlives every call.
  virtual LabelState& JobLabel() const = 0;
  // The label changed where its file keeps it (counters carried over).
  virtual void MarkLabelModified() = 0;
  // The message box of the print road. While a command-line or drop-file job runs, a message that is not forced
  // is left out (a line on standard error) and answers 0.
  virtual int ShowMessage(std::string_view text, std::string_view title, unsigned style, int force = 0);

  // Job preparation (print_preparation.cpp): non-zero prints, 0 cancels. The prepared print dialog, with its
  // printer and printer context, stays until the next job.
  int32_t OnPreparePrinting(CPrintInfo& info);
  // The framework's part of preparation: the dialog unless the job is direct or a preview, then the printer
  // context; 0 cancels.
  virtual int32_t RunPreparePrinting(CPrintInfo& info);
  CEnPrintDlg* PrintDialog() const { return m_printDialog.get(); }
  // The settings become the printer's current settings for the session; 1, or 0 for an unknown printer.
  int32_t ApplyDevModeToPrinter(const std::string& printerName, const PrinterSettings& settings);
  // The paper of the page (tenths of a millimetre) among the printer's: the first within 42 in sum; -1 none.
  int32_t FindPrinterPaperSize(const std::vector<PrinterPaper>& papers, int32_t width, int32_t length) const;
  // A command-line or drop-file job (print_direct.cpp): the request stays in the job's state while it runs.
  PrintJobOutcome OnFilePrintDirect(const PrintJobOptions& request);
  // Why the last job printed nothing; empty when it printed or was cancelled by a person.
  const std::string& LastJobError() const { return m_jobError; }
  // The job ends without printing, for this reason (the first one given stays).
  void FailJob(const std::string& why) {
    if (m_jobError.empty()) m_jobError = why;
  }
  // Whether a command-line or drop-file job runs: nobody is there to answer a question.
  bool IsUnattendedJob() const { return m_job.request.printMode != 0; }
  // The job's title: the title of the view's document.
  virtual std::string DocumentTitle() const;

  // What preparation asks of the printer-native code and the prompts; the design view answers them.
  virtual int32_t IsOwnPrinterDriver(const PrinterSettings& settings) = 0;
  virtual NativeDriverAnswer QueryNativeDriver(PrinterDC* dc) = 0;
  virtual int32_t GetNativePrintMode(int32_t labels, int32_t landscape) = 0;
  virtual int32_t SelectionHasOcrPrinterFont() const = 0;
  virtual int32_t SelectionHasResidentObjects() const = 0;
  virtual int32_t UsesMissingPrinterFont(const std::vector<std::string>& deviceFonts) const = 0;
  // The fonts that the printer of dc holds.
  virtual int32_t GetPrinterDeviceFonts(std::vector<std::string>& names, PrinterDC* dc) const = 0;
  virtual int32_t HasRfidObject() const;
  virtual int32_t IsOldWindows() const { return 0; }

  // Print-time prompts (prompt_dispatch.cpp). After the print dialog of a real job: fills the answers or arms
  // the per-label prompt; 1 when the user cancelled and the job must not print.
  int32_t PreparePromptValues(CPrintInfo& info);
  // The unattended reader over this label (drop-file data when given, else the file): 1 when data was read;
  // readError, when given, says why a file could not be read.
  int32_t LoadPromptAnswers(const std::string& path, const std::string* dropFileData,
                            std::string* readError = nullptr);
  int32_t ApplyPromptDataLine(const std::string& line, PromptAnswerSet* set, const std::string* dropFileData);
  int32_t ClearPromptValues();
  // The answer sets an unattended job's prompt data gives (a quantity line counted), 0 when it gives none or the
  // label has no prompts: the job prints at least as many labels.
  int64_t PromptDataAnswerSets();
  // The per-label prompt of the page loop for a sequence number; false when the user cancelled.
  virtual bool PromptOneLabel(int32_t sequence);
  std::vector<std::unique_ptr<CLabelObject>>* GetObjectList() { return &JobLabel().objects; }
  CLabelStockTemplate GetSheetTemplate() const { return JobLabel().stock; }
  // Where an image that outside prompt data names may lie: the program's Images folder and the label's folder.
  virtual std::vector<std::string> PromptImageFolders() const;
  std::vector<std::string> ImageFoldersFor(const std::string* dropFileData) const;
  int32_t m_repeatCount = 1;

  PrintJobState& Job() { return m_job; }
  const PrintJobState& Job() const { return m_job; }

  // The framework's printing protocol around the pages (print_job.cpp).
  void OnBeginPrinting(PrinterDC* dc, CPrintInfo& info);
  void OnEndPrinting(PrinterDC* dc, CPrintInfo& info);
  // Starts printer-native printing; applies a printer chosen during the job.
  virtual void BeginNativePrint(int32_t nativePrintMode, int32_t landscape) = 0;
  virtual void ApplyPrinterChange(const std::string& printerName) = 0;
  // The view's own printer.
  virtual std::string PrinterName() const { return JobLabel().printerName; }

  // Services to the label objects.
  int32_t RecordGrouping() const override;
  const std::vector<int32_t>& RecordGroupBoundaries() const override;
  int32_t OwnDriverFamily() const override { return m_job.printerNative; }
  int CheckFieldName(const CLabelObject* except, const std::string& name) const override;
  void SetVariable(const std::string& name, const std::string& value) override;
  std::string GetVariable(const std::string& name) const override;
  int32_t IdenticalCopies() const override;
  const PromptAnswers* PromptAnswersAt(int64_t index) const override;
  int32_t PromptAnswersFirstLabel() const override { return m_job.firstSequenceNumber; }
  bool PromptAnswersInAnsiCodePage() const override { return m_job.promptAnswersInAnsiCodePage; }
  int32_t SelectedRecordsFlag() const override { return m_job.specificRecords; }
  const std::vector<int32_t>& SelectedRecords() const override { return m_job.selectedRecords; }
  int32_t CustomQueryFlag() const override { return m_job.customQueryFlag; }
  std::string CustomQuerySql() const override { return m_job.customQuerySql; }
  const FilterSortSettings* CustomRecordQuery() const override {
    return m_job.customQueryFlag ? &JobLabel().filterSort : nullptr;
  }
  void ResetRecordSelection() override;
  int32_t JobQueryFlag() const override { return m_job.jobQueryFlag; }
  std::string JobQuerySql() const override { return m_job.jobQuerySql; }
  void ClearJobQuery() override;
  void DataSourceFailed(const std::string& why) override;
  int32_t ResidentFontFit(int32_t family, const std::string& text, int32_t widthTwips, const LogFont& font,
                          int32_t pointSize) const override;
  // The application's thermal-printer tables, read-only; without them no resident font fits.
  void SetThermalTables(const CThermalPrinterTables* tables) { m_thermalTables = tables; }

  // Walks over the object tree: 1 at the first hit.
  int32_t HasLinkedField() const;
  // 1 when some object takes a field of a linked database: its records cannot be chosen one by one.
  int32_t HasLinkedDatabaseField() const;
  int32_t HasFlaggedDatabaseField() const;
  // The field names of the label, groups walked, leaving out `except` and, for a group, its children.
  // 1 without a list.
  int32_t FillFieldNameCombo(const CLabelObject* except, FieldNameList* list) const;
  int32_t GetFieldNames(const CLabelObject* except, std::vector<std::string>* names) const;

  // A job binds every top-level object to this view for its length.
  int32_t AttachDataSources(int32_t currentPage);
  int32_t DetachDataSources(int32_t currentPage);
  // Counters that continue their numbering start after the last label printed.
  void AdvanceCounters();

  // The database survey (print_job_database.cpp).
  int32_t CollectDatabaseSources(int32_t* sourceCount, int32_t* recordCount, CLabelObject** database);
  int32_t CollectObjectDataSource(CLabelObject* object, CLabelObject** database, std::string* user,
                                  std::string* password);
  int32_t IsDataSourceListed(const std::string& connection, const std::string& source) const;
  // 1 without an open recordset; 2 when every quantity is zero or the total passes the largest int, 3 when the
  // recordset (or the selection) has no records (after a message), the job then does not print; else 0.
  int32_t ComputeDatabaseQuantities(CAdoRecordset* recordset);
  static constexpr const char* kNoRecordsMessage = "The data source has no records to print.";
  // The same naming the job's source and its table, where the job has one source.
  std::string NoRecordsMessage() const;

 protected:
  PrintJobState m_job;
  std::unique_ptr<CEnPrintDlg> m_printDialog;
  std::string m_jobError;
  const CThermalPrinterTables* m_thermalTables = nullptr;
};

}  // namespace zt
