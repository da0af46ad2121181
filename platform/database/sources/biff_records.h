// The Workbook stream of an Excel 97-2003 workbook (BIFF8 records), or the Book stream of an Excel 5.0/95 one
// (BIFF5), read for its worksheets, its defined names (BIFF8) and the cells of one worksheet. Formula cells give
// the result Excel stored with them. Bytes only: the compound file around the stream is opened elsewhere. Errors
// are CComError whose text goes after the file's name ("is damaged: ...").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database/sources/sheet_table.h"
#include "platform/database/sources/workbook_parts.h"

namespace zt {

struct BiffSheet {
  std::string name;    // UTF-8
  uint32_t offset = 0;  // where its records start in the stream
  bool worksheet = false;  // not a chart, macro or module sheet
};

struct BiffRange {
  std::string name;  // UTF-8
  SheetArea area;    // area.sheet names a worksheet of the workbook
};

// Strings kept end to end, so that many short ones cost little more than their text.
class BiffStrings {
 public:
  void Add(std::string_view text) {
    m_text += text;
    m_ends.push_back(m_text.size());
  }
  size_t Size() const { return m_ends.size(); }
  std::string_view operator[](size_t i) const {
    const size_t begin = i == 0 ? 0 : m_ends[i - 1];
    return std::string_view(m_text).substr(begin, m_ends[i] - begin);
  }
  void Reserve(size_t count) { m_ends.reserve(count); }

 private:
  std::string m_text;
  std::vector<size_t> m_ends;
};

// What the workbook's globals say before any sheet is read.
struct BiffGlobals {
  bool biff5 = false;  // an Excel 5.0/95 workbook: strings in a code page, no shared strings
  uint16_t codepage = 1252;
  bool date1904 = false;
  std::vector<BiffSheet> sheets;
  std::vector<BiffRange> ranges;  // names of the workbook that stand for one rectangle of one worksheet
  BiffStrings strings;  // the shared strings, UTF-8
  std::vector<bool> dateStyles;  // by cell format: its number format shows a date or time
};

// A cell with a value; text cells refer to a string of the list handed back with them.
struct BiffCell {
  uint32_t row = 0, column = 0;
  SheetCell::Kind kind = SheetCell::kEmpty;
  double number = 0;     // numbers, dates as variant dates, booleans 0 or 1
  uint32_t text = 0;     // text: the string's index
};

// Throws when the stream is no BIFF8 workbook, is encrypted or is damaged where it matters. Without strings, the
// shared strings are not read (enough for the sheets and names).
BiffGlobals ReadBiffGlobals(std::string_view stream, bool strings = true);
// Each cell of sheet index of globals, in the order of its records. The texts the sheet holds itself are added to
// globals.strings, after the shared strings, so that each text cell refers to one of them.
void ReadBiffSheet(std::string_view stream, BiffGlobals& globals, size_t index,
                   const std::function<void(const BiffCell&)>& onCell);

}  // namespace zt
