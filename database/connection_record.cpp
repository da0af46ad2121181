/*
 * Resets, copies and archives the connection record, and reads and writes counted lists. Write and
 * Read must name the fields in one order, because nothing they put in the archive says which field
 * a value belongs to. Clone relies on CopyFrom, which lists the fields by hand, so a new field
 * needs its place in Reset, CopyFrom, Write and Read alike. A list is stored as an int32 count
 * followed by its elements.
 */
#include "database/connection_record.h"

#include "platform/core/archive.h"
#include "platform/core/text.h"

namespace zt {

void CConnectionRecord::Reset() {
  kind = readOnly = reserved = recordSource = 0;
  // A reset record counts as using its field text, even though that text is now empty.
  fieldTextInUse = 1;
  for (std::string* s : {&filePath, &dataSourceName, &connectionText, &userId, &userPassword, &tableName,
                         &sqlText, &connectionString, &impliedTable, &fieldName, &fieldText})
    s->clear();
  fieldNames.clear();
  reservedList.clear();
}

void CConnectionRecord::CopyFrom(const CConnectionRecord& other) {
  if (this == &other) return;
  kind = other.kind;
  readOnly = other.readOnly;
  reserved = other.reserved;
  recordSource = other.recordSource;
  fieldTextInUse = other.fieldTextInUse;
  filePath = other.filePath;
  dataSourceName = other.dataSourceName;
  connectionText = other.connectionText;
  userId = other.userId;
  userPassword = other.userPassword;
  tableName = other.tableName;
  sqlText = other.sqlText;
  connectionString = other.connectionString;
  impliedTable = other.impliedTable;
  fieldName = other.fieldName;
  fieldText = other.fieldText;
  fieldNames = other.fieldNames;
  reservedList = other.reservedList;
}

std::unique_ptr<CConnectionRecord> CConnectionRecord::Clone() const {
  auto copy = std::make_unique<CConnectionRecord>();
  copy->CopyFrom(*this);
  return copy;
}

void CConnectionRecord::Write(CArchive& ar) const {
  ar << kind << filePath << dataSourceName << connectionText << userId << userPassword;
  ar << readOnly << reserved << recordSource;
  ar << tableName << sqlText << connectionString << impliedTable << fieldName;
  ar << fieldTextInUse << fieldText;
  WriteStringList(ar, reservedList);
  WriteStringList(ar, fieldNames);
}

// The two lists are appended to, not replaced, so both must be empty beforehand or old entries
// stay in front.
void CConnectionRecord::Read(CArchive& ar) {
  ar >> kind >> filePath >> dataSourceName >> connectionText >> userId >> userPassword;
  ar >> readOnly >> reserved >> recordSource;
  ar >> tableName >> sqlText >> connectionString >> impliedTable >> fieldName;
  ar >> fieldTextInUse >> fieldText;
  ReadStringList(ar, reservedList);
  ReadStringList(ar, fieldNames);
  // Older files name one field instead of a text built from fields.
  if (fieldTextInUse != 0) return;
  // Flag 0 with field name Lot becomes flag 1 with text [[Lot]]. A blank name leaves the text as
  // read. Trim serves only the test, so a name keeps its outer spaces.
  fieldTextInUse = 1;
  if (!Trim(fieldName).empty()) fieldText = "[[" + fieldName + "]]";
}

void WriteStringList(CArchive& ar, const std::vector<std::string>& list) {
  ar << static_cast<int32_t>(list.size());
  for (const auto& s : list) ar << s;
}

namespace {
int32_t ReadListCount(CArchive& ar, size_t smallestElement) {
  int32_t count = ar.ReadInt32();
  // The sign is tested before the cast, because -1 as uint64_t would be 18446744073709551615.
  if (count < 0) throw CArchiveException(CArchiveException::badCount, "negative list count");
  ar.CheckCount(static_cast<uint64_t>(count), smallestElement);
  return count;
}
}  // namespace

void ReadStringList(CArchive& ar, std::vector<std::string>& appendTo) {
  // No reservation: a string object is larger than the one byte that its shortest form takes.
  int32_t count = ReadListCount(ar, 1);
  for (int32_t i = 0; i < count; ++i) appendTo.push_back(ar.ReadString());
}

void WriteIntList(CArchive& ar, const std::vector<int32_t>& list) {
  ar << static_cast<int32_t>(list.size());
  for (int32_t v : list) ar << v;
}

void ReadIntList(CArchive& ar, std::vector<int32_t>& appendTo) {
  int32_t count = ReadListCount(ar, 4);
  appendTo.reserve(appendTo.size() + count);
  for (int32_t i = 0; i < count; ++i) appendTo.push_back(ar.ReadInt32());
}

}  // namespace zt
