/*
 * Copies, clears and stores a database link. The archive form is a version number, the connection
 * record and then two table lists, which Read expects only above version 0.9.
 */
#include "model/database_link.h"

#include "platform/core/archive.h"
#include "platform/core/archive_lists.h"

namespace zt {

std::unique_ptr<CDatabaseLink> CDatabaseLink::Clone() const {
  auto copy = std::make_unique<CDatabaseLink>();
  copy->record.CopyFrom(record);
  return copy;
}

void CDatabaseLink::CopyFrom(const CDatabaseLink& other) {
  if (this == &other) return;
  record.CopyFrom(other.record);
  tableList = other.tableList;
  fieldTableList = other.fieldTableList;
}

void CDatabaseLink::Reset() {
  record.Reset();
  tableList.clear();
  fieldTableList.clear();
}

void CDatabaseLink::Write(CArchive& ar) {
  version = 1.0;
  ar << version;
  record.Write(ar);
  WriteStringList(ar, tableList);
  WriteStringList(ar, fieldTableList);
}

void CDatabaseLink::Read(CArchive& ar) {
  // Only selects the format; the version member keeps its value.
  double stored = ar.ReadDouble();
  record.Read(ar);
  // Links of the first format stop after the record.
  if (stored > 0.9) {
    // Appends, so a link that already holds tables needs Reset first.
    ReadStringList(ar, tableList);
    ReadStringList(ar, fieldTableList);
  }
}

}  // namespace zt
