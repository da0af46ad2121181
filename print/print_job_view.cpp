/*
 * Answers what label objects ask of the view that prints them and keeps those answers in the job's
 * state. The walks go over the label's top-level objects, skip null entries and leave any nesting
 * to the object's own method. Attaching data sources comes before a job's pages and detaching
 * after them; counters are carried over once labels have printed.
 */
#include "print/print_job_view.h"

#include <cctype>

#include "model/printer_resident_tests.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "print/native/thermal_printer_tables.h"

namespace zt {

int PrintJobView::ShowMessage(std::string_view text, std::string_view title, unsigned style, int force) {
  // No question may stop an unattended job; what it would have said goes to standard error.
  if (!force && IsUnattendedJob()) {
    CHeadlessMessages().Show(text, title, style);
    return 0;
  }
  return ShowUserMessage(text, title, style);
}

int32_t PrintJobView::RecordGrouping() const { return JobLabel().printOptions.recordGrouping; }

const std::vector<int32_t>& PrintJobView::RecordGroupBoundaries() const { return m_job.cumulativeQuantities; }

// Answers 0 for a usable name, 1 for one already taken by an object other than `except`, and 2 for
// a forbidden character. The characters are checked first, so a malformed name gives 2 even if it
// is in use.
int PrintJobView::CheckFieldName(const CLabelObject* except, const std::string& name) const {
  // An empty name means the field has none, so it is accepted and several objects may share it.
  if (name.empty()) return 0;
  // ASCII letters and digits only, whatever the process's locale says of bytes above 127.
  for (unsigned char c : name)
    if (c > 127 || !std::isalnum(c)) return 2;
  for (const auto& object : JobLabel().objects)
    if (object && object->FindByFieldName(name, except)) return 1;
  return 0;
}

void PrintJobView::SetVariable(const std::string& name, const std::string& value) { m_job.variables[name] = value; }

std::string PrintJobView::GetVariable(const std::string& name) const {
  // Looks the name up with find because indexing would insert absent names, which a const method
  // cannot do.
  const auto it = m_job.variables.find(name);
  return it == m_job.variables.end() ? std::string() : it->second;
}

int32_t PrintJobView::IdenticalCopies() const { return JobLabel().printOptions.repeatCount; }

int32_t PrintJobView::ResidentFontFit(int32_t family, const std::string& text, int32_t widthTwips, const LogFont& font,
                                      int32_t pointSize) const {
  // -1 stands for no fit to report.
  if (!m_thermalTables || text.empty()) return -1;
  return m_thermalTables->GetResidentFontParams(family, text, widthTwips, font, pointSize);
}

void PrintJobView::ResetRecordSelection() {
  m_job.customQueryFlag = 0;
  m_job.customQuerySql.clear();
  m_job.specificRecords = 0;
  // The reset list holds a single 0 rather than being empty.
  m_job.selectedRecords = {0};
}

void PrintJobView::DataSourceFailed(const std::string& why) {
  // Later failures are often consequences of the first, so the first reason is kept.
  if (m_job.dataSourceError.empty()) m_job.dataSourceError = why;
}

void PrintJobView::ClearJobQuery() {
  m_job.jobQueryFlag = 0;
  m_job.jobQuerySql.clear();
}

int32_t PrintJobView::HasLinkedField() const {
  for (const auto& object : JobLabel().objects)
    if (object && object->HasLinkedField()) return 1;
  return 0;
}

int32_t PrintJobView::HasLinkedDatabaseField() const {
  for (const auto& object : JobLabel().objects)
    if (object && AnyDatabaseFieldLinked(*object)) return 1;
  return 0;
}

int32_t PrintJobView::HasFlaggedDatabaseField() const {
  for (const auto& object : JobLabel().objects)
    if (object && object->HasFlaggedDatabaseField()) return 1;
  return 0;
}

int32_t PrintJobView::GetFieldNames(const CLabelObject* except, std::vector<std::string>* names) const {
  if (!names) return 1;
  for (const auto& object : JobLabel().objects)
    if (object) object->CollectFieldNames(names, except);
  return 0;
}

int32_t PrintJobView::FillFieldNameCombo(const CLabelObject* except, FieldNameList* list) const {
  if (!list) return 1;
  std::vector<std::string> names;
  GetFieldNames(except, &names);
  for (const std::string& name : names) list->AddString(name);
  return 0;
}

int32_t PrintJobView::AttachDataSources(int32_t) {
  for (const auto& object : JobLabel().objects)
    if (object) object->AttachDataSource(this);
  // Both answers are stored after the objects are attached, and the job reads them from its state.
  m_job.hasLinkedField = HasLinkedField();
  m_job.hasFlaggedDatabaseField = HasFlaggedDatabaseField();
  return 0;
}

int32_t PrintJobView::DetachDataSources(int32_t currentPage) {
  for (const auto& object : JobLabel().objects)
    if (object) object->DetachDataSource(currentPage);
  return 0;
}

// The callback marks the label as changed, and it is left to the object whether to call it.
void PrintJobView::AdvanceCounters() {
  for (const auto& object : JobLabel().objects)
    if (object) object->AdvanceCounterStart([this] { MarkLabelModified(); });
}

}  // namespace zt
