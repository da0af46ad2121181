// The database survey of a print job and the per-record quantities read from a database field.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "database/source_failure.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_recordset.h"
#include "print/print_job_view.h"
#include "render/variables/database_source.h"
#include "resources/strings.h"

namespace zt {

namespace {

// Tell CAdoRecordset::Open whether the source text is a query or the name of a table.
constexpr int32_t kOpenQueryText = 1, kOpenTable = 2;

// The absolute value of the leading integer of a text, as the C library reads it, without overflow: digits past
// what 64 bits hold saturate.
int64_t LeadingQuantity(const std::string& text) {
  // " -12 pcs" gives 12, since the sign is skipped and reading stops at the first character that
  // is no digit. An empty text or "abc" gives 0.
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Tested before the multiplication, so that value * 10 + 9 still fits in 64 bits.
    if (value > (std::numeric_limits<int64_t>::max() - 9) / 10) return std::numeric_limits<int64_t>::max();
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

// A source is the pair of text and connection: the same table name on another connection counts as
// a second source.
int32_t PrintJobView::IsDataSourceListed(const std::string& connection, const std::string& source) const {
  for (size_t i = 0; i < m_job.sourceTexts.size(); ++i)
    if (m_job.sourceTexts[i] == source && m_job.sourceConnections[i] == connection) return 1;
  return 0;
}

// Adds the object's database source to the job's lists, going down into groups. Returns 1 only
// when a source was already listed. A newly added one returns 0 and is told by *database being
// set; an object without a usable source also returns 0, with the outputs left empty.
int32_t PrintJobView::CollectObjectDataSource(CLabelObject* object, CLabelObject** database, std::string* user,
                                              std::string* password) {
  *database = nullptr;
  user->clear();
  password->clear();
  if (!object) return 0;
  if (object->kind == kindGroup) {
    int32_t result = 0;
    for (const auto& child : object->children) {
      // The call clears its outputs first, so each child gets its own. Passing the group's
      // directly would let a later child without a source wipe what an earlier one found.
      CLabelObject* childDatabase = nullptr;
      std::string childUser, childPassword;
      if (CollectObjectDataSource(child.get(), &childDatabase, &childUser, &childPassword)) result = 1;
      if (!childUser.empty()) *user = childUser;
      if (!childPassword.empty()) *password = childPassword;
      if (childDatabase) *database = childDatabase;
    }
    return result;
  }
  const CConnectionRecord& c = object->connection;
  if (object->dataSource != sourceDatabase || c.connectionString.empty()) return 0;
  std::string source;
  if (c.recordSource == 0 && !c.tableName.empty())
    source = c.tableName;
  else if (c.recordSource == 1 && !c.sqlText.empty() && object->databaseOption == 0)
    source = c.sqlText;
  else
    return 0;
  // The outputs stay empty here, so the caller keeps the credentials found with the first object
  // of this source.
  if (IsDataSourceListed(c.connectionString, source)) return 1;
  // The three lists run in parallel: entry i of each describes the same source, so they must grow
  // and be cleared together.
  m_job.sourceTexts.push_back(source);
  m_job.sourceConnections.push_back(c.connectionString);
  m_job.sourceModes.push_back(c.recordSource);
  *user = c.userId;
  // A saved label keeps its password with the user's credentials, not in the file.
  *password = c.userPassword.empty() ? c.FindPassword().value_or(std::string()) : c.userPassword;
  m_job.sourceUser = c.userId;
  m_job.sourcePassword = *password;
  *database = object;
  return 0;
}

// The source is named only when the job has exactly one. A query passes an empty table name, so
// its SQL text is not handed on as one.
std::string PrintJobView::NoRecordsMessage() const {
  if (m_job.sourceTexts.size() != 1 || m_job.sourceConnections.size() != 1) return kNoRecordsMessage;
  const bool table = m_job.sourceModes.size() == 1 && m_job.sourceModes[0] == 0;
  return SourceWithoutRecords(m_job.sourceConnections[0], table ? m_job.sourceTexts[0] : std::string());
}

// Lists the label's sources anew and, when there is exactly one, opens it to read its field names
// and types. Returns 1 only if at least one field was described. *recordCount is written only once
// the source has opened, so a caller must set it beforehand.
int32_t PrintJobView::CollectDatabaseSources(int32_t* sourceCount, int32_t* recordCount, CLabelObject** database) {
  m_job.sourceTexts.clear();
  m_job.sourceConnections.clear();
  m_job.sourceModes.clear();
  std::string user, password;
  CLabelObject* found = nullptr;
  for (const auto& object : JobLabel().objects) {
    CLabelObject* objectDatabase = nullptr;
    std::string objectUser, objectPassword;
    // The result is not needed: the lists and the outputs carry what was found.
    CollectObjectDataSource(object.get(), &objectDatabase, &objectUser, &objectPassword);
    if (!objectUser.empty()) user = objectUser;
    if (!objectPassword.empty()) password = objectPassword;
    if (objectDatabase) found = objectDatabase;
  }
  if (database) *database = found;
  m_job.fieldNames.clear();
  m_job.fieldTypes.clear();
  if (sourceCount) *sourceCount = int32_t(m_job.sourceTexts.size());
  int32_t result = 0;
  if (m_job.sourceTexts.size() == 1) {
    m_job.currentRecordSource = m_job.sourceTexts[0];
    // A source that cannot be read is the job's one line, not the layer's boxes.
    QuietDatabaseErrors quiet;
    CAdoDatabase db;
    const bool byQuery = found && found->connection.recordSource == 1 && found->databaseOption == 0;
    if (!db.Open(m_job.sourceConnections[0], user, password)) {
      DataSourceFailed(SourceOpenFailure(m_job.sourceConnections[0], g_lastDatabaseErrorText));
    } else {
      CAdoRecordset records(&db);
      records.SetForwardOnly(true);
      // the first record's fields that the label prints, and no other (a memo it does not print is not read)
      std::vector<std::string> printed;
      for (const auto& object : JobLabel().objects)
        if (object->dataSource == sourceDatabase)
          for (std::string& name : BoundFieldNames(*object)) printed.push_back(std::move(name));
      records.SetColumnsRead(std::move(printed));
      const bool opened = records.Open(m_job.sourceTexts[0], byQuery ? kOpenQueryText : kOpenTable);
      if (!opened)
        DataSourceFailed(SourceReadFailure(m_job.sourceConnections[0], byQuery ? std::string() : m_job.sourceTexts[0],
                                           g_lastDatabaseErrorText));
      if (opened) {
        // the fields' descriptions read the first record: one that cannot be read is the job's one line
        try {
          // Written before the fields are described, so a failure further on can leave a count
          // beside a result of 0.
          if (recordCount) *recordCount = int32_t(records.GetRecordCount());
          for (long i = 0; i < records.GetFieldCount(); ++i) {
            CAdoFieldInfo info;
            // A field without a description is left out of both lists, which keeps names and types
            // in step.
            if (!records.GetFieldInfoByIndex(int(i), &info)) continue;
            m_job.fieldNames.push_back(info.name);
            m_job.fieldTypes.push_back(info.type);
          }
          result = m_job.fieldNames.empty() ? 0 : 1;
        } catch (const CComError& e) {
          DataSourceFailed(SourceReadFailure(m_job.sourceConnections[0], byQuery ? std::string() : m_job.sourceTexts[0],
                                             e.Description()));
          // Drops the fields gathered before the failure. The result is still 0, as it is set last
          // in the try block.
          m_job.fieldNames.clear();
          m_job.fieldTypes.clear();
        }
        records.Close();
      }
      // A query switches off the record selection and the search even when it was read well; a
      // table loses them only through a result of 0 below.
      if (byQuery) {
        JobLabel().printOptions.recordSelectionInForce = 0;
        m_job.searchFlag = 0;
      }
      db.Close();
    }
  }
  // Reached with no source, with several, after a failed open or read, and when no field was
  // described.
  if (result == 0) {
    JobLabel().printOptions.recordSelectionInForce = 0;
    m_job.searchFlag = 0;
  }
  return result;
}

// Returns 0 when the quantities are ready or grouping is not in force, 1 without an open
// recordset, 2 when they are all zero or too many, and 3 without records. The running totals start
// with a 0: quantities 2, 0 and 3 give 0, 2, 2, 5 and 5 labels. The recordset is left on the last
// record read.
int32_t PrintJobView::ComputeDatabaseQuantities(CAdoRecordset* recordset) {
  if (!recordset || !recordset->IsOpen()) return 1;
  LabelPrintOptions& options = JobLabel().printOptions;
  if (options.recordGrouping != 1) return 0;
  bool allZero = true;
  m_job.cumulativeQuantities.assign(1, 0);
  int64_t total = 0;
  const int32_t count = int32_t(recordset->GetRecordCount());
  // Every record, or the selected ones after the list's placeholder, read in place: a list of every record's
  // number would grow with the data file.
  const std::vector<int32_t>& selected = m_job.selectedRecords;
  // With a placeholder followed by records 4 and 7, two records are counted, and recordAt gives 4
  // and then 7. An empty list skips nothing, since 0 - 1 would wrap to a huge unsigned count.
  const size_t firstSelected = selected.empty() ? 0 : 1;
  const size_t records = count <= 0 ? 0 : m_job.specificRecords ? selected.size() - firstSelected : size_t(count);
  auto recordAt = [&](size_t i) { return m_job.specificRecords ? selected[firstSelected + i] : int32_t(i + 1); };
  m_job.cumulativeQuantities.reserve(records + 1);
  const bool fromCopies = options.quantitySource == LoadProgramString(340);
  const int64_t kLimit = std::numeric_limits<int32_t>::max();
  bool overflow = false;
  for (size_t i = 0; i < records; ++i) {
    const int32_t record = recordAt(i);
    recordset->SetAbsolutePosition(record);
    int64_t quantity = 0;
    if (fromCopies) {
      quantity = std::max(options.repeatCount, 1);
    } else {
      std::string text;
      recordset->GetFieldText(options.quantitySource, text);
      quantity = LeadingQuantity(text);
    }
    if (quantity > 0) allZero = false;
    // The total is at most kLimit before this step, so a quantity cut to kLimit + 1 cannot
    // overflow 64 bits, yet is still enough to pass the limit.
    total += std::min(quantity, kLimit + 1);
    if (total > kLimit) {
      overflow = true;
      break;
    }
    m_job.cumulativeQuantities.push_back(int32_t(total));
  }
  // Comes before the test for zeros, because allZero is still true when no record was read.
  if (records == 0) {
    // no quantity to read: a source without records prints nothing, and says so rather than that its
    // quantities are zero (an unattended job says it once, as its outcome)
    if (!IsUnattendedJob()) ShowMessage(NoRecordsMessage(), "No Records", MB_ICONEXCLAMATION);
    return 3;
  }
  if (overflow) {
    ShowMessage("The quantities of the records add up to more than " + std::to_string(kLimit) +
                    " labels; no label was printed.",
                "Quantities", MB_ICONEXCLAMATION);
    return 2;
  }
  if (count > 0) options.numberOfLabels = int32_t(total);
  // Applies to quantities that are all zero as well: the job then returns 2 with the number of
  // labels set to 1.
  if (options.numberOfLabels <= 0) options.numberOfLabels = 1;
  if (allZero) {
    ShowMessage(LoadProgramString(634), LoadProgramString(635), MB_ICONEXCLAMATION);
    return 2;
  }
  return 0;
}

}  // namespace zt
