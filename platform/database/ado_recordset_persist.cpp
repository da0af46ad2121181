// Recordsets saved as XML and opened from it again, and record binding.
#include <fstream>

#include "platform/core/durable_file.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_record_binding.h"
#include "platform/database/ado_recordset.h"
#include "platform/database/recordset_xml.h"
#include "platform/database/sources/file_source.h"

namespace zt {

namespace {

// A saved recordset is read whole and parsed.
constexpr uint64_t kMaxRecordsetXmlBytes = uint64_t(256) << 20;

// The type is compared along with the contents, so a NULL and a number 0 count as different even
// where their other members agree.
bool SameValue(const AdoVariant& a, const AdoVariant& b) {
  return a.vt == b.vt && a.integer == b.integer && a.real == b.real && a.decimal == b.decimal && a.text == b.text &&
         a.bytes == b.bytes;
}

}  // namespace

// Writes the rows as they are shown, so a filter or sort in force is part of the saved document.
// The whole text is built before the file is replaced, so a failure while reading or writing out
// the rows leaves an existing file as it was. Errors are reported and give false.
bool CAdoRecordset::SaveAsXml(const std::string& fileName) {
  try {
    if (!IsOpen()) throw CComError(kHrFail, "The recordset is closed.");
    ReadWhole();  // a walked recordset holds only its current row
    AdoRows shown{m_state->data.fields, m_state->data.rows};
    std::string document = WriteRecordsetXml(shown);
    std::string path = SystemPath(fileName);
    if (!ReplaceFileDurably(path, document, ReplaceOptions{})) throw CComError(kHrFail, "'" + fileName + "' cannot be written.");
    return true;
  } catch (const CComError& e) {
    ReportRecordsetError(e);
    return false;
  }
}

// The old records are closed first, so a file that can't be read or parsed leaves the recordset
// closed. Files are read up to 256 << 20 = 268435456 bytes. The name and kXmlMode are kept because
// Requery opens the same file again from them.
bool CAdoRecordset::OpenXml(const std::string& fileName) {
  Close();
  try {
    // The XML reader decodes the document by its own declaration.
    AdoRows rows = ReadRecordsetXml(std::string(CharsOf(ReadSourceFile(SystemPath(fileName), kMaxRecordsetXmlBytes))));
    m_query = fileName;
    m_mode = kXmlMode;
    m_values.clear();
    m_state->data = std::move(rows);
    m_state->position = 0;
    m_state->bof = m_state->data.rows.empty();
    // Find refuses to search backward in a detached recordset.
    m_state->detached = true;
    // ReadBinding does nothing on a recordset that is not open, so this comes before it.
    m_state->open = true;
    ReadBinding();
    return true;
  } catch (const CComError& e) {
    ReportRecordsetError(e);
    return false;
  }
}

// The old binding is dropped before the slots are checked, so a throw leaves none in place. The
// recordset keeps a pointer only: binding must outlive its use here. Clearing m_read makes every
// slot count as changed until a row has been read into it.
bool CAdoRecordset::BindRecord(CAdoRecordBinding& binding) {
  m_binding = nullptr;
  for (const auto& slot : binding.Slots()) FieldIndex(slot.field);  // throws for a closed recordset or a lack
  binding.m_read.clear();
  m_binding = &binding;
  ReadBinding();
  return true;
}

bool CAdoRecordset::AddNew(CAdoRecordBinding& binding) {
  if (!AddNew()) return false;
  try {
    // The slots are checked before any value is written; on a missing field the record begun above
    // is cancelled so that it does not stay pending.
    for (const auto& slot : binding.Slots()) FieldIndex(slot.field);
  } catch (const CComError& e) {
    CancelUpdate();
    return RefuseEdit(e);
  }
  // All slots are written, because a value equal to the one last read still has to be stored in a
  // new record.
  WriteBinding(binding, true);
  return Update();
}

// Fills the slots from the current row by name, ignoring case, and takes the first field that
// matches. It leaves everything alone when there is no binding or no current row.
void CAdoRecordset::ReadBinding() {
  if (!m_binding || !m_state->open || m_state->position >= RowCount()) return;
  const auto& row = CurrentRow();
  const auto& fields = m_state->data.fields;
  auto& read = m_binding->m_read;
  read.assign(m_binding->Slots().size(), AdoVariant{});
  for (size_t i = 0; i < m_binding->Slots().size(); ++i) {
    const auto& slot = m_binding->Slots()[i];
    for (size_t f = 0; f < fields.size(); ++f)
      if (EqualsNoCase(fields[f].name, slot.field)) {
        FillBound(slot.target, row[f]);
        break;
      }
    // The snapshot is taken from the target after filling, not from the row, so a conversion on
    // the way in does not look like a change made by the caller.
    read[i] = BoundValue(slot.target);
  }
}

// Without all, only slots that differ from the snapshot are put: if name and qty were read and the
// caller changed qty from 4 to 6, name is not written. A slot beyond the snapshot has never been
// read and is written as well.
void CAdoRecordset::WriteBinding(CAdoRecordBinding& binding, bool all) {
  const auto& slots = binding.Slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    AdoVariant value = BoundValue(slots[i].target);
    if (all || i >= binding.m_read.size() || !SameValue(value, binding.m_read[i])) PutField(slots[i].field, value);
  }
}

}  // namespace zt
