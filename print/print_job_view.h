// The design view as a print job sees it: the label it prints and the job's state, with the answers that label
// objects ask of their printing view, the walks over the object tree, attaching data sources for a job, counters
// carried over after it, and the database survey with its per-record quantities.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/label_state.h"
#include "model/label_view_services.h"
#include "print/print_job_state.h"

namespace zt {

class CAdoRecordset;
class PrinterDC;
struct CPrintInfo;
class CThermalPrinterTables;

// Where FillFieldNameCombo puts the names (a combo box in the dialogs).
class FieldNameList {
 public:
  virtual ~FieldNameList() = default;
  virtual void AddString(const std::string& name) = 0;
};

class PrintJobView : public LabelViewServices {
 public:
  // The label being printed; it outlives every call.
  virtual LabelState& JobLabel() const = 0;
  // The label changed where its file keeps it (counters carried over).
  virtual void MarkLabelModified() {}
  // The message box of the print road.
  virtual int ShowMessage(std::string_view text, std::string_view title, unsigned style);

  PrintJobState& Job() { return m_job; }
  const PrintJobState& Job() const { return m_job; }

  // The framework's printing protocol around the pages (print_job.cpp).
  void OnBeginPrinting(PrinterDC* dc, CPrintInfo& info);
  void OnEndPrinting(PrinterDC* dc, CPrintInfo& info);
  // Where later work starts printer-native printing and applies a printer chosen during the job.
  virtual void BeginNativePrint(int32_t /*nativePrintMode*/, int32_t /*landscape*/) {}
  virtual void ApplyPrinterChange(const std::string& /*printerName*/) {}
  // The view's own printer.
  virtual std::string PrinterName() const { return JobLabel().printerName; }

  // Services to the label objects.
  int32_t RecordGrouping() const override;
  const std::vector<int32_t>& RecordGroupBoundaries() const override;
  int32_t PrinterFlags() const override { return 0; }
  int32_t PrinterValue2() const override { return 0; }
  int32_t PrinterValue3() const override { return 0; }
  int32_t OwnDriverFamily() const override { return m_job.printerNative; }
  int CheckFieldName(const CLabelObject* except, const std::string& name) const override;
  void SetVariable(const std::string& name, const std::string& value) override;
  std::string GetVariable(const std::string& name) const override;
  int32_t IdenticalCopies() const override;
  const std::vector<PromptAnswers>& PromptAnswerList() const override { return m_job.promptAnswers; }
  int32_t PromptAnswersFirstLabel() const override { return m_job.firstSequenceNumber; }
  int32_t SelectedRecordsFlag() const override { return m_job.specificRecords; }
  const std::vector<int32_t>& SelectedRecords() const override { return m_job.selectedRecords; }
  int32_t CustomQueryFlag() const override { return m_job.customQueryFlag; }
  std::string CustomQuerySql() const override { return m_job.customQuerySql; }
  void ResetRecordSelection() override;
  int32_t JobQueryFlag() const override { return m_job.jobQueryFlag; }
  std::string JobQuerySql() const override { return m_job.jobQuerySql; }
  void ClearJobQuery() override;
  bool IsResizingWithHandle(const CLabelObject*) const override { return false; }
  RichTextBuffer* HiddenRichTextControl() const override { return nullptr; }
  int32_t ResidentFontFit(int32_t family, const std::string& text, int32_t widthTwips, const LogFont& font,
                          int32_t pointSize) const override;
  // The application's thermal-printer tables, read-only; without them no resident font fits.
  void SetThermalTables(const CThermalPrinterTables* tables) { m_thermalTables = tables; }

  // Walks over the object tree: 1 at the first hit.
  int32_t HasLinkedField() const;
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
  // 1 without an open recordset; 2 when every quantity is zero or the total passes the largest int (after a
  // message), the job then does not print; else 0.
  int32_t ComputeDatabaseQuantities(CAdoRecordset* recordset);

 protected:
  PrintJobState m_job;
  const CThermalPrinterTables* m_thermalTables = nullptr;
};

}  // namespace zt
