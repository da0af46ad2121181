// The record stream of the parts of an Excel binary workbook (.xlsb): each record is a type and a length, both
// written 7 bits a byte, then its body. Every read is checked against what the part holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

class PackagePart;

// Record types of the parts read here.
enum XlsbRecord : uint32_t {
  kXlsbRowHdr = 0,
  kXlsbCellBlank = 1,
  kXlsbCellRk = 2,
  kXlsbCellError = 3,
  kXlsbCellBool = 4,
  kXlsbCellReal = 5,
  kXlsbCellSt = 6,
  kXlsbCellIsst = 7,
  kXlsbFmlaString = 8,
  kXlsbFmlaNum = 9,
  kXlsbFmlaBool = 10,
  kXlsbFmlaError = 11,
  kXlsbSstItem = 19,
  kXlsbName = 39,
  kXlsbFmt = 44,
  kXlsbXf = 47,
  kXlsbCellRString = 62,
  kXlsbBeginSheet = 129,
  kXlsbEndSheet = 130,
  kXlsbBeginBook = 131,
  kXlsbEndBook = 132,
  kXlsbBeginSheetData = 145,
  kXlsbEndSheetData = 146,
  kXlsbWsDim = 148,
  kXlsbWbProp = 153,
  kXlsbBundleSh = 156,
  kXlsbBeginBundleShs = 143,
  kXlsbEndBundleShs = 144,
  kXlsbBeginSst = 159,
  kXlsbEndSst = 160,
  kXlsbBeginStyleSheet = 278,
  kXlsbEndStyleSheet = 279,
  kXlsbBeginExternals = 353,
  kXlsbEndExternals = 354,
  kXlsbSupBookSrc = 355,
  kXlsbSupSelf = 357,
  kXlsbSupSame = 358,
  kXlsbExternSheet = 362,
  kXlsbBeginFmts = 615,
  kXlsbEndFmts = 616,
  kXlsbBeginCellXfs = 617,
  kXlsbEndCellXfs = 618,
  kXlsbSupAddin = 667,
};

// The body of one record, read front to back; a read past its end throws CComError naming the part.
class XlsbBody {
 public:
  XlsbBody(std::string_view bytes, const std::string* part) : m_bytes(bytes), m_part(part) {}
  size_t Left() const { return m_bytes.size() - m_at; }
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  double F64();
  void Skip(size_t count);
  // XLWideString: a count of UTF-16 units, then the units; as UTF-8.
  std::string WideString();
  // XLNullableWideString: nothing for the count 0xFFFFFFFF.
  std::optional<std::string> NullableWideString();
  std::string_view Bytes(size_t count);

 private:
  [[noreturn]] void Short() const;
  std::string_view m_bytes;
  size_t m_at = 0;
  const std::string* m_part;
};

class XlsbRecords {
 public:
  // part: its name, for the messages.
  XlsbRecords(std::string_view bytes, std::string part) : m_bytes(bytes), m_part(std::move(part)) {}
  // The records of a part read from the package a piece at a time, so that a part of any size is never held.
  XlsbRecords(PackagePart& source, std::string part) : m_source(&source), m_part(std::move(part)) {}
  // The next record; false at the end of the part. Throws on a header or a length that the part does not hold.
  bool Next();
  uint32_t Type() const { return m_type; }
  // Valid until the next record.
  XlsbBody Body() const { return XlsbBody(m_body, &m_part); }

 private:
  // Whether count more bytes are there from m_at on, the window read further where it must.
  bool Available(size_t count);

  std::string_view m_bytes;
  PackagePart* m_source = nullptr;
  std::string m_window;  // what was read of the source and is not yet passed
  std::string m_part;
  size_t m_at = 0;
  uint32_t m_type = 0;
  std::string_view m_body;
  uint32_t m_walked = 0;
};

// An RkNumber: a 30-bit integer or the high 30 bits of a double, possibly to be divided by 100.
double XlsbRkNumber(uint32_t rk);

}  // namespace zt
