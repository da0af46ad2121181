// The Workbook stream of an Excel 97-2003 workbook (BIFF8 records), or the Book stream of an Excel 5.0/95 one
// (BIFF5), read a record at a time for its worksheets, its defined names and the cells of one worksheet. Formula
// cells give the result Excel stored with them. Bytes only: the compound file around the stream is opened
// elsewhere. Errors are CComError whose text goes after the file's name ("is damaged: ...").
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

// What the workbook's globals say before any sheet is read.
struct BiffGlobals {
  bool biff5 = false;  // an Excel 5.0/95 workbook: strings in a code page, no shared strings
  uint16_t codepage = 1252;
  bool date1904 = false;
  std::vector<BiffSheet> sheets;
  std::vector<BiffRange> ranges;  // names of the workbook that stand for one rectangle of one worksheet
  uint32_t sharedStrings = 0;  // how many shared strings were handed over
  std::vector<bool> dateStyles;  // by cell format: its number format shows a date or time
};

// The bytes of a Workbook or Book stream, read where asked, so that a stream of any size is never held whole.
class BiffInput {
 public:
  virtual ~BiffInput() = default;
  virtual uint64_t Size() const = 0;
  // size bytes from offset into out; throws CComError ("is damaged: ...") where the stream does not hold them.
  virtual void Read(uint64_t offset, size_t size, char* out) = 0;
};

// A stream held in memory.
class MemoryBiffInput : public BiffInput {
 public:
  explicit MemoryBiffInput(std::string_view bytes) : m_bytes(bytes) {}
  uint64_t Size() const override { return m_bytes.size(); }
  void Read(uint64_t offset, size_t size, char* out) override;

 private:
  std::string_view m_bytes;
};

// Where the texts go, UTF-8, in order: each is numbered by its place among them all.
using BiffStringSink = std::function<void(std::string_view)>;

// A cell with a value; text cells refer to a string of the list handed back with them.
struct BiffCell {
  uint32_t row = 0, column = 0;
  SheetCell::Kind kind = SheetCell::kEmpty;
  double number = 0;     // numbers, dates as variant dates, booleans 0 or 1
  uint32_t text = 0;     // text: the string's index
};

// Throws when the stream is no BIFF8 workbook, is encrypted or is damaged where it matters. The shared strings go
// to strings, where given, and are not read where not (enough for the sheets and names).
BiffGlobals ReadBiffGlobals(BiffInput& stream, const BiffStringSink* strings = nullptr);
// Each cell of sheet index of globals, in the order of its records. The texts the sheet holds itself go to strings,
// numbered after the shared strings, so that each text cell refers to a shared string or one of them.
void ReadBiffSheet(BiffInput& stream, const BiffGlobals& globals, size_t index, const BiffStringSink& strings,
                   const std::function<void(const BiffCell&)>& onCell);

}  // namespace zt
