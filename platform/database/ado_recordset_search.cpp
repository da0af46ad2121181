// Searching, filtering, sorting, cloning, re-reading and whole-value reads of a recordset.
#include "platform/core/text.h"
#include "platform/database/ado_command.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_recordset.h"
#include "platform/database/record_criteria.h"

namespace zt {

namespace {

// Inside a try block, as in SetFilter, this ends as a reported error and false; from Find,
// FindNext or GetString it reaches the caller.
[[noreturn]] void ThrowClosed() { throw CComError(kHrFail, "The recordset is closed."); }

// NULL gives an empty string and success, so the caller can't tell it from empty text.
bool ChunkText(const AdoVariant& v, std::string& out) {
  if (v.vt == VT_NULL || v.vt == VT_EMPTY) {
    out.clear();
    return true;
  }
  return VariantToText(v, out, {});
}

// Text gives its own bytes. NULL and other types such as numbers give an empty result, still with
// success.
bool ChunkBytes(const AdoVariant& v, std::vector<uint8_t>& out) {
  if (v.vt == (VT_ARRAY | VT_UI1))
    out = v.bytes;
  else if (v.vt == VT_BSTR)
    out.assign(v.text.begin(), v.text.end());
  else
    out.clear();
  return true;
}

}  // namespace

// Goes to the nearest match at or beyond from in the given direction and remembers it for
// FindNext. With matches in rows 1 and 3, from 2 gives row 3 forward and row 1 backward. A miss
// ends at EOF or BOF and keeps the earlier m_findBookmark.
bool CAdoRecordset::Search(size_t from, int direction) {
  std::vector<size_t> found = MatchingRows(m_state->data, m_findCriteria);
  size_t count = m_state->data.rows.size();
  if (direction == 1) {
    for (size_t row : found)
      if (row >= from && row < count) {
        m_state->position = row;
        m_state->bof = false;
        m_findBookmark = row;
        ReadBinding();
        return true;
      }
    m_state->position = count;
    m_state->bof = false;
    return false;
  }
  // The matches are walked from the end, so the first one not past from is the nearest. A from
  // equal to the row count means no starting row and finds nothing.
  for (auto it = found.rbegin(); it != found.rend(); ++it)
    if (from < count && *it <= from) {
      m_state->position = *it;
      m_state->bof = false;
      m_findBookmark = *it;
      ReadBinding();
      return true;
    }
  m_state->position = 0;
  m_state->bof = true;
  return false;
}

bool CAdoRecordset::Find(const std::string& criteria, int direction) {
  // Stored before the checks, so after a refused direction FindNext still uses these criteria,
  // going forward.
  m_findCriteria = criteria;
  m_searchDirection = direction;
  if (direction != 1 && direction != -1) {
    m_searchDirection = 1;
    return false;
  }
  if (!IsOpen()) ThrowClosed();
  if (direction == -1 && m_state->detached) throw CComError(kHrFail, "The recordset reads forward only.");
  // Matching needs all rows, also of a recordset that so far holds only its current one.
  ReadWhole();
  // The current record takes part in the search. At BOF the position is 0 as well, which would let
  // a backward search match the first row.
  size_t from = m_state->position;
  // backward from BOF finds nothing
  if (direction == -1 && m_state->bof) from = m_state->data.rows.size();
  return Search(from, direction);
}

// The forward direction is stored too, so a FindNext after this goes forward whatever the search
// before it did.
bool CAdoRecordset::FindFirst(const std::string& criteria) {
  MoveFirst();
  return Find(criteria, 1);
}

bool CAdoRecordset::FindNext() {
  if (!IsOpen()) ThrowClosed();
  ReadWhole();
  // Continues from the last match, even if the current record has moved since; the current
  // position counts only when nothing has been found yet.
  size_t start = m_findBookmark.value_or(m_state->position);
  size_t count = m_state->data.rows.size();
  if (m_searchDirection == 1) return Search(start + 1, 1);
  // The start is unsigned, so 0 - 1 would wrap to a huge number. The row count is passed instead,
  // from which Search finds nothing and goes to BOF.
  return Search(start == 0 ? count : start - 1, -1);
}

bool CAdoRecordset::SetBookmark() {
  // Checked first, so a closed recordset without a saved bookmark returns false instead of
  // throwing.
  if (!m_savedBookmark) return false;
  if (!IsOpen()) ThrowClosed();
  m_state->position = *m_savedBookmark;
  m_state->bof = false;
  ReadBinding();
  return true;
}

// Each filter starts from the rows as read, so it replaces the one before instead of narrowing it,
// and also undoes a sort. Blank criteria show all rows again.
bool CAdoRecordset::SetFilter(const std::string& criteria) {
  try {
    if (!IsOpen()) ThrowClosed();
    ReadWhole();
    State& s = *m_state;
    // Saved once only: a later call would otherwise take the already filtered or sorted rows for
    // the full set.
    if (!s.rearranged) {
      s.read = s.data.rows;
      s.rearranged = true;
    }
    AdoRows all{s.data.fields, s.read};
    std::vector<std::vector<AdoVariant>> shown;
    if (Trim(criteria).empty()) {
      shown = std::move(all.rows);
    } else {
      for (size_t row : MatchingRows(all, criteria)) shown.push_back(all.rows[row]);
    }
    // Replaced only after the criteria have been evaluated, so a bad filter throws earlier and the
    // shown rows stay as they were.
    s.data.rows = std::move(shown);
    s.position = 0;
    s.bof = s.data.rows.empty();
    // It is a row index, and the indexes have just changed their meaning.
    m_findBookmark.reset();
    ReadBinding();
    return true;
  } catch (const CComError& e) {
    ReportRecordsetError(e);
    return false;
  }
}

// Orders the rows now shown, so a filter stays in force. A blank sort keeps the present order and
// only returns to the first record.
bool CAdoRecordset::SetSort(const std::string& sort) {
  try {
    if (!IsOpen()) ThrowClosed();
    ReadWhole();
    State& s = *m_state;
    if (!Trim(sort).empty()) {
      std::vector<std::vector<AdoVariant>> sorted;
      // The order is worked out before anything is stored, so an unknown column leaves the
      // recordset untouched.
      for (size_t row : SortedRowOrder(s.data, sort)) sorted.push_back(s.data.rows[row]);
      if (!s.rearranged) {
        s.read = s.data.rows;
        s.rearranged = true;
      }
      s.data.rows = std::move(sorted);
    }
    s.position = 0;
    s.bof = s.data.rows.empty();
    m_findBookmark.reset();
    ReadBinding();
    return true;
  } catch (const CComError& e) {
    ReportRecordsetError(e);
    return false;
  }
}

// The copy has its own rows and position, starts at the first record and does not take over a
// change in progress. The query, mode and values go along so that it can be requeried. The other
// recordset is not touched until the rows have been read.
bool CAdoRecordset::Clone(CAdoRecordset& other) {
  try {
    if (!IsOpen()) ThrowClosed();
    ReadWhole();
    auto copy = std::make_shared<State>(*m_state);
    copy->position = 0;
    copy->bof = copy->data.rows.empty();
    copy->editStatus = 0;
    other.m_state = std::move(copy);
    other.m_connection = m_connection;
    other.m_query = m_query;
    other.m_mode = m_mode;
    other.m_values = m_values;
    other.m_readMaxRows = m_readMaxRows;
    return true;
  } catch (const CComError& e) {
    ReportRecordsetError(e);
    return false;
  }
}

// Runs the query again the way it was first opened, with the same bound values. A closed recordset
// counts as success. Schema and XML recordsets have no statement to run and go back to their own
// way of opening.
bool CAdoRecordset::Requery() {
  if (!IsOpen()) return true;
  if (m_mode == kSchemaMode) return OpenSchema(adSchemaTables);
  if (m_mode == kXmlMode) return OpenXml(m_query);
  int mode = m_mode;
  std::vector<std::string> values = m_values;
  // The row limit of the first open applies again for this one call and is then set back to 0.
  m_maxRows = m_readMaxRows;
  bool opened = OpenOnConnection(m_connection, m_query, mode, values);
  m_maxRows = 0;
  return opened;
}

// Starts at the current record and leaves the position after the last row written, so repeated
// calls carry on where the last one stopped. Empty delimiters mean tab and carriage return. A
// rowCount of 0 or less takes all remaining rows, and a larger one than remains stops at the end.
std::string CAdoRecordset::GetString(const std::string& columnDelimiter, const std::string& rowDelimiter,
                                     long rowCount) {
  if (!IsOpen()) ThrowClosed();
  ReadWhole();
  const std::string column = columnDelimiter.empty() ? "\t" : columnDelimiter;
  const std::string row = rowDelimiter.empty() ? "\r" : rowDelimiter;
  size_t rows = rowCount > 0 ? static_cast<size_t>(rowCount) : GetRecordCount();
  State& s = *m_state;
  std::string out;
  for (size_t n = 0; n < rows && s.position < s.data.rows.size(); ++n, ++s.position) {
    const auto& values = s.data.rows[s.position];
    for (size_t f = 0; f < s.data.fields.size(); ++f) {
      std::string text;
      // NULL, and a value that has no text form, leave an empty column; its delimiter is still
      // written, so the columns keep their places.
      if (values[f].vt != VT_NULL && values[f].vt != VT_EMPTY && !VariantToText(values[f], text, {})) text.clear();
      if (f) out += column;
      out += text;
    }
    out += row;
  }
  s.bof = false;
  return out;
}

// False means that the field could not be read; a NULL field succeeds with empty text.
bool CAdoRecordset::GetChunk(const std::string& name, std::string& out) {
  AdoVariant v;
  return GetFieldVariant(name, v) && ChunkText(v, out);
}

bool CAdoRecordset::GetChunk(int index, std::string& out) {
  AdoVariant v;
  return GetFieldVariant(index, v) && ChunkText(v, out);
}

bool CAdoRecordset::GetChunk(const std::string& name, std::vector<uint8_t>& out) {
  AdoVariant v;
  return GetFieldVariant(name, v) && ChunkBytes(v, out);
}

bool CAdoRecordset::GetChunk(int index, std::vector<uint8_t>& out) {
  AdoVariant v;
  return GetFieldVariant(index, v) && ChunkBytes(v, out);
}

bool CAdoRecordset::ExecuteCommand(const CAdoCommand& command) {
  Close();
  // A command without a connection runs on the one this recordset already has.
  if (command.GetConnection()) m_connection = command.GetConnection();
  switch (command.GetType()) {
    // The command type picks the open mode: 1 for a statement with its values bound, 2 for a table
    // name, 3 for the rest as long as they have no parameters.
    case adCmdText:
      return OpenOnConnection(m_connection, command.GetText(), 1, command.ParameterTexts());
    case adCmdTable:
      return OpenOnConnection(m_connection, command.GetText(), 2);
    default:
      if (command.Parameters().empty()) return OpenOnConnection(m_connection, command.GetText(), 3);
      try {
        // Thrown and caught on the spot so that this refusal is reported in the same way as the
        // other errors.
        throw CComError(kHrFail, "Stored procedures with parameters return no records here; run them with Execute.");
      } catch (const CComError& e) {
        ReportRecordsetError(e);
        return false;
      }
  }
}

}  // namespace zt
