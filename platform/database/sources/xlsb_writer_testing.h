// Test helper: writes Excel binary workbooks (.xlsb) record by record, laid out as the format's documentation
// gives them, so that the reader meets files no Debian tool writes.
#pragma once

#include <zip.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace zt::testing {

inline std::string XlsbU16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
inline std::string XlsbU32(uint32_t v) { return XlsbU16(v & 0xFFFF) + XlsbU16(v >> 16); }
inline std::string XlsbF64(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return XlsbU32(static_cast<uint32_t>(bits)) + XlsbU32(static_cast<uint32_t>(bits >> 32));
}

// UTF-8 as a count of UTF-16 units and the units.
inline std::string XlsbWide(const std::string& utf8) {
  std::string units;
  uint32_t count = 0;
  for (size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(n);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units += XlsbU16(0xD800 + (cp >> 10)) + XlsbU16(0xDC00 + (cp & 0x3FF));
      count += 2;
    } else {
      units += XlsbU16(cp);
      ++count;
    }
  }
  return XlsbU32(count) + units;
}

// A record: its type and length, seven bits a byte, then the body.
inline std::string XlsbRecord(uint32_t type, const std::string& body = {}) {
  std::string out;
  auto varint = [&](uint32_t v) {
    do {
      uint8_t b = v & 0x7F;
      v >>= 7;
      out += static_cast<char>(v ? b | 0x80 : b);
    } while (v);
  };
  varint(type);
  varint(static_cast<uint32_t>(body.size()));
  return out + body;
}

struct XlsbCellSpec {
  enum Kind { kRk, kReal, kShared, kInline, kRich, kBool, kError, kBlank, kFormulaNumber };
  uint32_t row, column;
  Kind kind;
  double number = 0;  // kReal, kBool, kFormulaNumber
  uint32_t rk = 0;    // kRk: the RkNumber as written; kShared: the index; kError: the error code
  std::string text{};  // kInline, kRich
  uint32_t style = 0;
};

struct XlsbSheetSpec {
  std::string name;
  std::vector<XlsbCellSpec> cells;  // in row order
};

struct XlsbNameSpec {
  std::string name;
  uint32_t sheet;  // index of the sheet the reference is on
  uint32_t top, bottom;
  uint16_t left, right;
  bool area = true;  // false: a single-cell reference of (top, left)
  uint32_t flags = 0;
  uint32_t scope = 0xFFFFFFFF;  // a sheet index for a sheet-local name
  std::string formula{};        // when not empty, written instead of the reference
};

struct XlsbBookSpec {
  std::vector<XlsbSheetSpec> sheets;
  std::vector<std::string> strings;
  std::vector<std::pair<uint16_t, std::string>> formats;  // custom number formats
  std::vector<uint16_t> cellFormats;                      // the number format of each cell style
  std::vector<XlsbNameSpec> names;
  bool date1904 = false;
};

// An RkNumber holding the integer, divided by 100 when x100.
inline uint32_t XlsbRkInteger(int32_t v, bool x100 = false) {
  return (static_cast<uint32_t>(v) << 2) | 2u | (x100 ? 1u : 0u);
}
// An RkNumber holding the high 30 bits of the double (exact for values such as 0.5, -2.75).
inline uint32_t XlsbRkDouble(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return static_cast<uint32_t>(bits >> 32) & 0xFFFFFFFCu;
}

inline std::string XlsbCell(const XlsbCellSpec& c) {
  std::string head = XlsbU32(c.column) + XlsbU32(c.style & 0xFFFFFF);
  switch (c.kind) {
    case XlsbCellSpec::kRk: return XlsbRecord(2, head + XlsbU32(c.rk));
    case XlsbCellSpec::kReal: return XlsbRecord(5, head + XlsbF64(c.number));
    case XlsbCellSpec::kShared: return XlsbRecord(7, head + XlsbU32(c.rk));
    case XlsbCellSpec::kInline: return XlsbRecord(6, head + XlsbWide(c.text));
    case XlsbCellSpec::kRich: return XlsbRecord(62, head + std::string(1, '\0') + XlsbWide(c.text));
    case XlsbCellSpec::kBool: return XlsbRecord(4, head + std::string(1, c.number != 0 ? '\1' : '\0'));
    case XlsbCellSpec::kError: return XlsbRecord(3, head + std::string(1, static_cast<char>(c.rk)));
    case XlsbCellSpec::kBlank: return XlsbRecord(1, head);
    case XlsbCellSpec::kFormulaNumber: {
      // the formula is the integer constant itself (PtgInt), so a reader that calculates finds the same value
      std::string ptg = "\x1E" + XlsbU16(static_cast<uint32_t>(c.number));
      return XlsbRecord(9, head + XlsbF64(c.number) + XlsbU16(0) + XlsbU32(static_cast<uint32_t>(ptg.size())) + ptg +
                               XlsbU32(0));
    }
  }
  return {};
}

inline std::string XlsbSheetPart(const XlsbSheetSpec& sheet) {
  uint32_t lastRow = 0, lastColumn = 0;
  for (const auto& c : sheet.cells) lastRow = std::max(lastRow, c.row), lastColumn = std::max(lastColumn, c.column);
  std::string out = XlsbRecord(129) + XlsbRecord(148, XlsbU32(0) + XlsbU32(lastRow) + XlsbU32(0) + XlsbU32(lastColumn)) +
                    XlsbRecord(145);
  bool first = true;
  uint32_t row = 0;
  for (const auto& c : sheet.cells) {
    if (first || c.row != row) {
      // row, style, height 15 points, padding, flags, phonetic, no column spans
      out += XlsbRecord(0, XlsbU32(c.row) + XlsbU32(0) + XlsbU16(300) + std::string(3, '\0') + XlsbU32(0));
      row = c.row;
      first = false;
    }
    out += XlsbCell(c);
  }
  return out + XlsbRecord(146) + XlsbRecord(130);
}

inline std::string XlsbWorkbookPart(const XlsbBookSpec& book) {
  std::string out = XlsbRecord(131);
  out += XlsbRecord(153, XlsbU32(book.date1904 ? 1 : 0) + XlsbU32(0) + XlsbWide("ThisWorkbook"));
  out += XlsbRecord(143);
  for (size_t i = 0; i < book.sheets.size(); ++i)
    out += XlsbRecord(156, XlsbU32(0) + XlsbU32(static_cast<uint32_t>(i + 1)) + XlsbWide("rId" + std::to_string(i + 1)) +
                               XlsbWide(book.sheets[i].name));
  out += XlsbRecord(144);
  // one reference per sheet into this workbook
  std::string xti = XlsbU32(static_cast<uint32_t>(book.sheets.size()));
  for (size_t i = 0; i < book.sheets.size(); ++i)
    xti += XlsbU32(0) + XlsbU32(static_cast<uint32_t>(i)) + XlsbU32(static_cast<uint32_t>(i));
  out += XlsbRecord(353) + XlsbRecord(357) + XlsbRecord(362, xti) + XlsbRecord(354);
  for (const auto& n : book.names) {
    std::string formula = n.formula;
    if (formula.empty()) {
      formula = n.area ? std::string("\x3B") + XlsbU16(n.sheet) + XlsbU32(n.top) + XlsbU32(n.bottom) + XlsbU16(n.left) +
                             XlsbU16(n.right)
                       : std::string("\x3A") + XlsbU16(n.sheet) + XlsbU32(n.top) + XlsbU16(n.left);
    }
    out += XlsbRecord(39, XlsbU32(n.flags) + std::string(1, '\0') + XlsbU32(n.scope) + XlsbWide(n.name) +
                              XlsbU32(static_cast<uint32_t>(formula.size())) + formula + XlsbU32(0) +
                              XlsbU32(0xFFFFFFFF));
  }
  return out + XlsbRecord(132);
}

inline std::string XlsbStringsPart(const std::vector<std::string>& strings) {
  auto count = static_cast<uint32_t>(strings.size());
  std::string out = XlsbRecord(159, XlsbU32(count) + XlsbU32(count));
  for (const auto& s : strings) out += XlsbRecord(19, std::string(1, '\0') + XlsbWide(s));
  return out + XlsbRecord(160);
}

inline std::string XlsbStylesPart(const XlsbBookSpec& book) {
  std::string out = XlsbRecord(278) + XlsbRecord(615, XlsbU32(static_cast<uint32_t>(book.formats.size())));
  for (const auto& [id, code] : book.formats) out += XlsbRecord(44, XlsbU16(id) + XlsbWide(code));
  out += XlsbRecord(616) + XlsbRecord(617, XlsbU32(static_cast<uint32_t>(book.cellFormats.size())));
  // parent style, number format, font, fill, border, rotation, indent, alignment, then the properties this
  // style sets itself: the number format
  for (uint16_t format : book.cellFormats)
    out += XlsbRecord(47, XlsbU16(0) + XlsbU16(format) + XlsbU16(0) + XlsbU16(0) + XlsbU16(0) + std::string(2, '\0') +
                              XlsbU16(0) + XlsbU16(1));
  return out + XlsbRecord(618) + XlsbRecord(279);
}

// Every part of the package by name.
inline std::map<std::string, std::string> XlsbParts(const XlsbBookSpec& book) {
  std::map<std::string, std::string> parts;
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"bin\" ContentType=\"application/vnd.ms-excel.sheet.binary.macroEnabled.main\"/>"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
  std::string rels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  for (size_t i = 0; i < book.sheets.size(); ++i) {
    std::string name = "worksheets/sheet" + std::to_string(i + 1) + ".bin";
    parts["xl/" + name] = XlsbSheetPart(book.sheets[i]);
    types += "<Override PartName=\"/xl/" + name + "\" ContentType=\"application/vnd.ms-excel.worksheet\"/>";
    rels += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + kRel + "worksheet\" Target=\"" + name +
            "\"/>";
  }
  parts["xl/styles.bin"] = XlsbStylesPart(book);
  parts["xl/sharedStrings.bin"] = XlsbStringsPart(book.strings);
  types += "<Override PartName=\"/xl/styles.bin\" ContentType=\"application/vnd.ms-excel.styles\"/>"
           "<Override PartName=\"/xl/sharedStrings.bin\" ContentType=\"application/vnd.ms-excel.sharedStrings\"/>"
           "</Types>";
  rels += "<Relationship Id=\"rIdS\" Type=\"" + kRel + "styles\" Target=\"styles.bin\"/>" + "<Relationship Id=\"rIdT\" Type=\"" +
          kRel + "sharedStrings\" Target=\"sharedStrings.bin\"/></Relationships>";
  parts["[Content_Types].xml"] = types;
  parts["_rels/.rels"] =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" + kRel + "officeDocument\" Target=\"xl/workbook.bin\"/></Relationships>";
  parts["xl/_rels/workbook.bin.rels"] = rels;
  parts["xl/workbook.bin"] = XlsbWorkbookPart(book);
  return parts;
}

// The parts zipped; false when libzip refused.
inline bool WriteZipParts(const std::string& path, const std::map<std::string, std::string>& parts) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return false;
  for (const auto& [name, bytes] : parts) {
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
      zip_source_free(source);
      zip_discard(zip);
      return false;
    }
  }
  return zip_close(zip) == 0;
}

inline bool WriteXlsb(const std::string& path, const XlsbBookSpec& book) { return WriteZipParts(path, XlsbParts(book)); }

// The package of a fuzzing input: its workbook, sheet, shared string and style parts, separated by the line
// "--part--", with the relationships of a workbook of one sheet (relationship rId1).
inline std::map<std::string, std::string> XlsbPartsOfFuzzInput(const std::string& input) {
  const char* names[] = {"xl/workbook.bin", "xl/worksheets/sheet1.bin", "xl/sharedStrings.bin", "xl/styles.bin"};
  XlsbBookSpec book;
  book.sheets.push_back({"S", {}});
  auto parts = XlsbParts(book);
  size_t at = 0;
  for (const char* name : names) {
    size_t end = input.find("\n--part--\n", at);
    parts[name] = input.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (end == std::string::npos) break;
    at = end + 10;
  }
  return parts;
}

}  // namespace zt::testing
