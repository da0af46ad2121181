// Excel 97-2003 workbooks made by the tests: BIFF8 records composed here and put into a compound file by
// libgsf, so that each test shows the records it is about.
#pragma once

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/code_pages.h"
#include "platform/core/text.h"

namespace zt::testing {

struct XlsCellSpec {
  enum Kind {
    kNumber,        // NUMBER
    kRk,            // RK (the number must fit one)
    kText,          // LABELSST
    kInlineText,    // LABEL
    kBool,          // BOOLERR, a boolean
    kError,         // BOOLERR, an error
    kFormulaNumber, // FORMULA with a number stored
    kFormulaText,   // FORMULA, then STRING
    kFormulaBool,
    kFormulaError,
    kFormulaEmpty,  // FORMULA whose result is the empty string
  };
  uint16_t row = 0, column = 0;
  Kind kind = kNumber;
  double number = 0;  // numbers; booleans 0 or 1; error codes
  std::string text;   // UTF-8
  uint16_t style = 0;  // index into XlsBookSpec::styles
  std::string formula;  // the parsed formula stored; a constant of the result when empty
};

struct XlsSheetSpec {
  std::string name;
  std::vector<XlsCellSpec> cells;
  uint32_t claimedRows = 0;  // DIMENSIONS: past the last row and column; 0 for what the cells span
  uint16_t claimedColumns = 0;
  bool chart = false;  // a chart sheet: a BOUNDSHEET of type 2 with no cells
};

struct XlsNameSpec {
  std::string name;
  uint16_t sheet = 0;  // index of the sheet the area lies on
  uint16_t top = 0, left = 0, bottom = 0, right = 0;
  uint16_t flags = 0;  // hidden 0x01, function 0x02, built-in 0x20
  uint16_t localTo = 0;  // 0 for the workbook, else the sheet's index plus 1
  bool cell = false;  // a reference to the top-left cell instead of an area
  uint16_t supBook = 0;  // 0 the workbook itself, 1 an external workbook
  std::string formula;  // instead of the one made of the fields above
};

struct XlsBookSpec {
  std::vector<XlsSheetSpec> sheets;
  std::vector<XlsNameSpec> names;
  bool date1904 = false;
  bool encrypted = false;  // a FILEPASS record
  std::vector<std::pair<uint16_t, std::string>> formats;  // custom number formats: id and code
  std::vector<uint16_t> styles{0};  // cell formats: each one's number format id
  size_t maxRecord = 8224;  // the longest record body; a shorter one splits the shared strings into CONTINUEs
  bool biff5 = false;  // an Excel 5.0/95 workbook: a Book stream, text in its code page, no shared strings
  uint16_t codePage = 1252;  // of an Excel 5.0/95 workbook (its CODEPAGE record and the bytes of its texts)
};

namespace xls_detail {

inline void U8(std::string& s, uint8_t v) { s.push_back(static_cast<char>(v)); }
inline void U16(std::string& s, uint16_t v) {
  U8(s, v & 0xFF);
  U8(s, v >> 8);
}
inline void U32(std::string& s, uint32_t v) {
  U16(s, v & 0xFFFF);
  U16(s, v >> 16);
}
inline void F64(std::string& s, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  U32(s, static_cast<uint32_t>(bits));
  U32(s, static_cast<uint32_t>(bits >> 32));
}
inline void Record(std::string& s, uint16_t type, const std::string& body) {
  U16(s, type);
  U16(s, static_cast<uint16_t>(body.size()));
  s += body;
}

inline std::u16string Units(const std::string& utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = utf8[i];
    char32_t cp;
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n && i + k < utf8.size(); ++k) cp = cp << 6 | (utf8[i + k] & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}
inline bool Wide(const std::u16string& u) {
  for (char16_t c : u)
    if (c > 0xFF) return true;
  return false;
}
inline void Chars(std::string& s, const std::u16string& u, bool wide) {
  for (char16_t c : u) wide ? U16(s, c) : U8(s, static_cast<uint8_t>(c));
}
// XLUnicodeString: count, flags, characters
inline std::string String16(const std::string& utf8) {
  std::string s;
  auto u = Units(utf8);
  U16(s, static_cast<uint16_t>(u.size()));
  U8(s, Wide(u));
  Chars(s, u, Wide(u));
  return s;
}

// The SST and its CONTINUEs: a string's head never split from its first character; characters carried into a
// CONTINUE are preceded there by their flags byte.
inline void SharedStrings(std::string& out, const std::vector<std::string>& strings, size_t maxRecord) {
  std::vector<std::string> bodies(1);
  U32(bodies[0], static_cast<uint32_t>(strings.size()));
  U32(bodies[0], static_cast<uint32_t>(strings.size()));
  for (const auto& text : strings) {
    auto u = Units(text);
    const bool wide = Wide(u);
    const size_t width = wide ? 2 : 1;
    if (bodies.back().size() + 3 + (u.empty() ? 0 : width) > maxRecord) bodies.emplace_back();
    U16(bodies.back(), static_cast<uint16_t>(u.size()));
    U8(bodies.back(), wide);
    size_t at = 0;
    while (at < u.size()) {
      size_t room = (maxRecord - bodies.back().size()) / width;
      if (room == 0) {
        bodies.emplace_back();
        U8(bodies.back(), wide);
        room = (maxRecord - 1) / width;
      }
      const size_t n = std::min(room, u.size() - at);
      Chars(bodies.back(), u.substr(at, n), wide);
      at += n;
    }
  }
  for (size_t i = 0; i < bodies.size(); ++i) Record(out, i == 0 ? 0x00FC : 0x003C, bodies[i]);
}

// An Excel 5.0/95 string: count, then the bytes in the workbook's code page
inline std::string String8(const std::string& utf8, bool shortCount = false, uint16_t codePage = 1252) {
  std::string s;
  const std::string bytes(CharsOf(EncodeText(utf8, CharsetOfCodePage(codePage)).value()));
  shortCount ? U8(s, static_cast<uint8_t>(bytes.size())) : U16(s, static_cast<uint16_t>(bytes.size()));
  return s + bytes;
}

inline std::string Bof(uint16_t kind, bool biff5 = false) {
  std::string b;
  U16(b, biff5 ? 0x0500 : 0x0600);
  U16(b, kind);
  U16(b, 0x0DBB);
  U16(b, 0x07CC);
  U32(b, 0);
  U32(b, 0x0206);
  return b;
}

inline std::string ConstantFormula(const XlsCellSpec& c) {
  std::string f;
  switch (c.kind) {
    case XlsCellSpec::kFormulaText:
    case XlsCellSpec::kFormulaEmpty: {
      auto u = Units(c.text);
      U8(f, 0x17);  // ptgStr
      U8(f, static_cast<uint8_t>(u.size()));
      U8(f, Wide(u));
      Chars(f, u, Wide(u));
      break;
    }
    case XlsCellSpec::kFormulaBool:
      U8(f, 0x1D), U8(f, c.number != 0);
      break;
    case XlsCellSpec::kFormulaError:
      U8(f, 0x1C), U8(f, static_cast<uint8_t>(c.number));
      break;
    default:
      U8(f, 0x1F), F64(f, c.number);
      break;
  }
  return f;
}

inline std::string Sheet(const XlsSheetSpec& sheet, std::vector<std::string>& strings, bool biff5,
                         uint16_t codePage = 1252) {
  std::string s;
  Record(s, 0x0809, Bof(0x0010, biff5));
  uint32_t rows = sheet.claimedRows;
  uint16_t columns = sheet.claimedColumns;
  if (!rows)
    for (const auto& c : sheet.cells) rows = std::max<uint32_t>(rows, c.row + 1u);
  if (!columns)
    for (const auto& c : sheet.cells) columns = std::max<uint16_t>(columns, c.column + 1);
  std::string dims;
  U32(dims, 0), U32(dims, rows), U16(dims, 0), U16(dims, columns), U16(dims, 0);
  Record(s, 0x0200, dims);
  for (const auto& c : sheet.cells) {
    std::string b;
    U16(b, c.row), U16(b, c.column), U16(b, c.style);
    switch (c.kind) {
      case XlsCellSpec::kNumber:
        F64(b, c.number);
        Record(s, 0x0203, b);
        break;
      case XlsCellSpec::kRk: {
        const bool hundredths = c.number * 100 == static_cast<int32_t>(c.number * 100) &&
                                c.number != static_cast<int32_t>(c.number);
        const int32_t v = static_cast<int32_t>(hundredths ? c.number * 100 : c.number);
        U32(b, static_cast<uint32_t>(v) << 2 | 2u | (hundredths ? 1u : 0u));
        Record(s, 0x027E, b);
        break;
      }
      case XlsCellSpec::kText:
        if (biff5) {
          Record(s, 0x0204, b + String8(c.text, false, codePage));
          break;
        }
        U32(b, static_cast<uint32_t>(strings.size()));
        strings.push_back(c.text);
        Record(s, 0x00FD, b);
        break;
      case XlsCellSpec::kInlineText:
        b += biff5 ? String8(c.text, false, codePage) : String16(c.text);
        Record(s, 0x0204, b);
        break;
      case XlsCellSpec::kBool:
      case XlsCellSpec::kError:
        U8(b, static_cast<uint8_t>(c.number));
        U8(b, c.kind == XlsCellSpec::kError);
        Record(s, 0x0205, b);
        break;
      default: {
        if (c.kind == XlsCellSpec::kFormulaNumber) {
          F64(b, c.number);
        } else {
          const uint8_t type = c.kind == XlsCellSpec::kFormulaText    ? 0
                               : c.kind == XlsCellSpec::kFormulaBool  ? 1
                               : c.kind == XlsCellSpec::kFormulaError ? 2
                                                                      : 3;
          U8(b, type), U8(b, 0), U8(b, type == 1 || type == 2 ? static_cast<uint8_t>(c.number) : 0), U8(b, 0);
          U16(b, 0), U16(b, 0xFFFF);
        }
        U16(b, 0x0002);  // calculated on load
        U32(b, 0);
        const std::string f = c.formula.empty() ? ConstantFormula(c) : c.formula;
        U16(b, static_cast<uint16_t>(f.size()));
        b += f;
        Record(s, 0x0006, b);
        if (c.kind == XlsCellSpec::kFormulaText) Record(s, 0x0207, biff5 ? String8(c.text, false, codePage) : String16(c.text));
        break;
      }
    }
  }
  Record(s, 0x000A, "");
  return s;
}

}  // namespace xls_detail

// The Workbook stream of the book.
inline std::string XlsWorkbookStream(const XlsBookSpec& book) {
  using namespace xls_detail;
  std::vector<std::string> strings;
  std::vector<std::string> sheets;
  for (const auto& sheet : book.sheets)
    sheets.push_back(sheet.chart ? std::string() : Sheet(sheet, strings, book.biff5, book.codePage));

  auto globals = [&](const std::vector<uint32_t>& offsets) {
    std::string g;
    Record(g, 0x0809, Bof(0x0005, book.biff5));
    if (book.encrypted) {
      std::string b;
      U16(b, 1), U16(b, 1), U16(b, 1);
      b += std::string(48, '\x11');
      Record(g, 0x002F, b);
    }
    std::string b;
    U16(b, book.biff5 ? book.codePage : 1200);
    Record(g, 0x0042, b);  // CODEPAGE
    b.clear();
    U16(b, book.date1904);
    Record(g, 0x0022, b);
    for (int i = 0; i < 5; ++i) {  // FONT records for readers that want them
      b.clear();
      U16(b, 200), U16(b, 0), U16(b, 0x7FFF), U16(b, 400), U16(b, 0), U8(b, 0), U8(b, 0), U8(b, 0), U8(b, 0);
      U8(b, 5), U8(b, 0);
      b += "Arial";
      Record(g, 0x0031, b);
    }
    for (const auto& [id, code] : book.formats) {
      b.clear();
      U16(b, id);
      b += book.biff5 ? String8(code, true, book.codePage) : String16(code);
      Record(g, 0x041E, b);
    }
    for (uint16_t format : book.styles) {
      b.clear();
      U16(b, 0), U16(b, format), U16(b, 0x0001), U8(b, 0x20), U8(b, 0), U8(b, 0), U8(b, 0), U16(b, 0), U32(b, 0);
      U16(b, 0), U16(b, 0x20C0);
      Record(g, 0x00E0, b);
    }
    for (size_t i = 0; i < book.sheets.size(); ++i) {
      b.clear();
      U32(b, offsets[i]);
      U8(b, 0);
      U8(b, book.sheets[i].chart ? 2 : 0);
      if (book.biff5) {
        b += String8(book.sheets[i].name, true, book.codePage);
      } else {
        auto u = Units(book.sheets[i].name);
        U8(b, static_cast<uint8_t>(u.size()));
        U8(b, Wide(u));
        Chars(b, u, Wide(u));
      }
      Record(g, 0x0085, b);
    }
    if (!book.names.empty() && book.biff5) {
      // an Excel 5.0/95 link table: a reference to each sheet of this workbook, then one to another workbook's sheet
      b.clear();
      U16(b, static_cast<uint16_t>(book.sheets.size() + 1));
      Record(g, 0x0016, b);  // EXTERNCOUNT
      for (const auto& sheet : book.sheets) {
        const std::string name = String8(sheet.name, true, book.codePage);
        b.clear();
        U8(b, static_cast<uint8_t>(name.size()));  // the sheet's name after the mark of this workbook's sheets
        U8(b, 0x03);
        b += name.substr(1);
        Record(g, 0x0017, b);
      }
      b.clear();
      U8(b, 17);
      b += "\x01other.xls\x03Sheet1";
      Record(g, 0x0017, b);
      for (const auto& n : book.names) {
        std::string f = n.formula;
        if (f.empty()) {
          // a reference into this workbook: the negative one-based index of the sheet's EXTERNSHEET
          const int16_t externSheet = n.supBook ? static_cast<int16_t>(book.sheets.size() + 1)
                                                : static_cast<int16_t>(-(n.sheet + 1));
          U8(f, n.cell ? 0x3A : 0x3B), U16(f, static_cast<uint16_t>(externSheet));
          f += std::string(8, '\0');
          U16(f, n.supBook ? 0 : n.sheet), U16(f, n.supBook ? 0 : n.sheet);
          if (n.cell) {
            U16(f, n.top), U8(f, static_cast<uint8_t>(n.left));
          } else {
            U16(f, n.top), U16(f, n.bottom), U8(f, static_cast<uint8_t>(n.left)), U8(f, static_cast<uint8_t>(n.right));
          }
        }
        const std::string name = String8(n.name, true, book.codePage).substr(1);
        b.clear();
        U16(b, n.flags), U8(b, 0), U8(b, static_cast<uint8_t>(name.size())), U16(b, static_cast<uint16_t>(f.size()));
        U16(b, 0), U16(b, n.localTo), U32(b, 0);
        b += name;
        b += f;
        Record(g, 0x0018, b);
      }
    }
    if (!book.names.empty() && !book.biff5) {
      b.clear();
      U16(b, static_cast<uint16_t>(book.sheets.size())), U16(b, 0x0401);
      Record(g, 0x01AE, b);  // SUPBOOK: this workbook
      b.clear();
      U16(b, 1);
      b += String16("other.xls");
      b += String16("Sheet1");
      Record(g, 0x01AE, b);  // SUPBOOK: another workbook
      b.clear();
      // one reference per sheet of this workbook, then one to the other workbook's first sheet
      U16(b, static_cast<uint16_t>(book.sheets.size() + 1));
      for (size_t i = 0; i < book.sheets.size(); ++i)
        U16(b, 0), U16(b, static_cast<uint16_t>(i)), U16(b, static_cast<uint16_t>(i));
      U16(b, 1), U16(b, 0), U16(b, 0);
      Record(g, 0x0017, b);
      for (const auto& n : book.names) {
        std::string f = n.formula;
        if (f.empty()) {
          const uint16_t xti = n.supBook ? static_cast<uint16_t>(book.sheets.size()) : n.sheet;
          if (n.cell) {
            U8(f, 0x3A), U16(f, xti), U16(f, n.top), U16(f, n.left);
          } else {
            U8(f, 0x3B), U16(f, xti), U16(f, n.top), U16(f, n.bottom), U16(f, n.left), U16(f, n.right);
          }
        }
        auto u = Units(n.name);
        b.clear();
        U16(b, n.flags), U8(b, 0), U8(b, static_cast<uint8_t>(u.size())), U16(b, static_cast<uint16_t>(f.size()));
        U16(b, 0), U16(b, n.localTo), U32(b, 0);
        U8(b, Wide(u));
        Chars(b, u, Wide(u));
        b += f;
        Record(g, 0x0018, b);
      }
    }
    if (!book.biff5) SharedStrings(g, strings, book.maxRecord);
    Record(g, 0x000A, "");
    return g;
  };

  std::vector<uint32_t> offsets(book.sheets.size(), 0);
  uint32_t at = static_cast<uint32_t>(globals(offsets).size());
  for (size_t i = 0; i < sheets.size(); ++i) {
    offsets[i] = at;
    at += static_cast<uint32_t>(sheets[i].size());
  }
  std::string out = globals(offsets);
  for (const auto& s : sheets) out += s;
  return out;
}

// A compound file holding one stream of the name given.
inline void WriteCompoundFile(const std::string& path, const std::string& stream, const char* name = "Workbook") {
  GsfOutput* file = gsf_output_stdio_new(path.c_str(), nullptr);
  if (!file) return;
  GsfOutfile* compound = gsf_outfile_msole_new(file);
  GsfOutput* child = gsf_outfile_new_child(compound, name, FALSE);
  gsf_output_write(child, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
  gsf_output_close(child);
  g_object_unref(child);
  gsf_output_close(GSF_OUTPUT(compound));
  g_object_unref(compound);
  g_object_unref(file);
}

inline void WriteXlsWorkbook(const std::string& path, const XlsBookSpec& book) {
  WriteCompoundFile(path, XlsWorkbookStream(book), book.biff5 ? "Book" : "Workbook");
}

}  // namespace zt::testing
