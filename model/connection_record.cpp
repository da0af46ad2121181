/*
 * Resets, copies and stores the settings of one data source, and moves its password into the kept
 * credentials. Write and Read use one fixed order of untagged fields, so a change to either needs
 * the same change in the other. MovePasswordToCredentials stores under the kind, CredentialSource
 * and userId, the same three that FindPassword looks up, so changing one of them loses sight of a
 * kept password.
 */
#include "model/connection_record.h"

#include "platform/core/archive.h"
#include "platform/core/archive_lists.h"
#include "platform/core/credentials.h"
#include "platform/core/text.h"

namespace zt {

void CConnectionRecord::Reset() {
  kind = readOnly = reserved = recordSource = 0;
  fieldTextInUse = 1;
  for (std::string* s : {&filePath, &dataSourceName, &connectionText, &userId, &userPassword, &tableName,
                         &sqlText, &connectionString, &impliedTable, &fieldName, &fieldText})
    s->clear();
  fieldNames.clear();
  reservedList.clear();
}

void CConnectionRecord::CopyFrom(const CConnectionRecord& other) {
  if (this == &other) return;
  // Copy construction and assignment both come through here, so a field missing from this list
  // would not reach any copy.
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
  // The empty string holds the password's place; without it Read would take the following fields
  // one slot too early.
  ar << kind << filePath << dataSourceName << connectionText << userId << std::string();
  ar << readOnly << reserved << recordSource;
  ar << tableName << sqlText << connectionString << impliedTable << fieldName;
  ar << fieldTextInUse << fieldText;
  WriteStringList(ar, reservedList);
  WriteStringList(ar, fieldNames);
}

std::string CConnectionRecord::CredentialSource() const {
  // In member functions connectionText is the string member, which hides the enumerator of the
  // same name.
  switch (kind) {
    case connectionOdbc:
      return connectionText.empty() ? dataSourceName : connectionText;
    case connectionOleDb:
      return connectionText;
    default:
      return filePath;
  }
}

std::optional<std::string> CConnectionRecord::FindPassword() const {
  return FindCredential(kind, CredentialSource(), userId);
}

bool CConnectionRecord::MovePasswordToCredentials() {
  if (userPassword.empty()) return true;
  if (!StoreCredential(kind, CredentialSource(), userId, userPassword)) return false;
  // Emptied only after the store succeeded, so a failed write does not lose the password.
  userPassword.clear();
  return true;
}

void CConnectionRecord::Read(CArchive& ar) {
  ar >> kind >> filePath >> dataSourceName >> connectionText >> userId >> userPassword;
  ar >> readOnly >> reserved >> recordSource;
  ar >> tableName >> sqlText >> connectionString >> impliedTable >> fieldName;
  ar >> fieldTextInUse >> fieldText;
  ReadStringList(ar, reservedList);
  ReadStringList(ar, fieldNames);
  // Older files name one field instead of a text built from fields.
  if (fieldTextInUse != 0) return;
  fieldTextInUse = 1;
  // "Code" gives "[[Code]]". Trim only decides whether the name is blank: its spaces are kept in
  // the result, and a blank name leaves the stored fieldText.
  if (!Trim(fieldName).empty()) fieldText = "[[" + fieldName + "]]";
}

}  // namespace zt
