/*
 * Writes, reads, prints and compares binary labels, driven by tables that list the fields of a
 * record in file order. A schema flattens each table into dotted names for setting and getting
 * values, while the writer and the reader walk the same table, so both directions keep one byte
 * order. Each record starts with its own version, and a field is in the file only when that
 * version lies above the field's threshold. Reading keeps what came before any damage and reports
 * where it stopped. The comparison prints both labels field by field and falls back on byte
 * offsets when the fields do not explain a difference.
 */
#include "testsupport/foreign_label.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>

namespace zt::testing {

// The flat view of one table: nested records become dotted names such as "textFont.face", each
// with its default and threshold already worked out. The constructor fills it, and records then
// share it through a pointer, so it has to outlive them.
struct ForeignSchema {
  // The size matters only to fixedText, where it is the buffer's full width in bytes, such as 32
  // for a font's face.
  struct Field : ForeignFieldInfo {
    size_t size;
  };
  std::vector<Field> fields;
  // The same entries cut down to their base, in the same order, so that Fields can hand them out
  // without the size.
  std::vector<ForeignFieldInfo> infos;
  // Holds positions rather than pointers, because fields reallocates as it grows during Flatten.
  std::map<std::string, size_t> index;

  // The null defaults tell Flatten that it is at the top level, where each item's own threshold
  // counts.
  explicit ForeignSchema(const std::vector<ForeignItem>& items) {
    Flatten(items, "", nullptr, 0);
    infos.assign(fields.begin(), fields.end());
  }
  const Field& Find(const std::string& name) const;

 private:
  void Flatten(const std::vector<ForeignItem>& items, const std::string& prefix,
               const std::map<std::string, ForeignValue>* holderDefaults, double holderGate);
  // The index entry must come first: fields.size() is then the place the new field will take, and
  // the name is still there to copy before it is moved. A name added twice would keep its first
  // position in the index.
  void Add(std::string name, ForeignEncoding encoding, ForeignValue byDefault, double readAbove, size_t size) {
    index.emplace(name, fields.size());
    fields.push_back({{std::move(name), encoding, std::move(byDefault), readAbove}, size});
  }
};

namespace foreign_detail {

using E = ForeignEncoding;
// Below any finite version, so such a field is present whatever the version is. The version field
// needs this itself, since nothing has been read yet that could decide over it.
constexpr double kAlways = -std::numeric_limits<double>::infinity();

// ---- Text: Windows-1252 and UTF-16 from and to UTF-8, written here, not borrowed from the program.

// 0x80..0x9F; the five bytes Windows-1252 leaves undefined map to the C1 controls, as Windows converts them.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Decodes by the lead byte: its value gives the length n, and the mask 0x7F >> n keeps its payload
// bits. For C3 A9, n is 2, the mask is 0x1F, and (3 << 6) | 0x29 gives U+00E9.
std::u32string FromUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Refuses a text that ends inside a character and a character that begins with 0x80..0xBF. The
    // length test also keeps the loop below from reading past the end.
    if (i + n > s.size() || (c >= 0x80 && c < 0xC0)) throw std::invalid_argument("text is not UTF-8: " + s);
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Uses the shortest form, so U+20AC becomes E2 82 AC. An unpaired surrogate takes the three-byte
// branch like other values below 0x10000, and FromUtf8 gives the same unit back, so broken UTF-16
// from a file survives a round trip.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Returns false at the first character the code page lacks and leaves out half filled, so the
// caller must look at the result before using the bytes. Code points 0x80..0x9F are not copied
// straight, because the table decides what those bytes mean.
bool ToCp1252(const std::string& utf8, std::string& out) {
  out.clear();
  for (char32_t cp : FromUtf8(utf8)) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += char(cp);
      continue;
    }
    auto at = std::find(kCp1252High.begin(), kCp1252High.end(), cp);
    if (at == kCp1252High.end()) return false;
    // The place in the table is the byte less 0x80: U+2122 stands at index 25 and becomes 0x99.
    out += char(0x80 + (at - kCp1252High.begin()));
  }
  return true;
}

// Cannot fail, as each of the 256 byte values has a code point, and ToCp1252 turns the result back
// into the same bytes. Text read from a file therefore passes the check in AnsiBytes when it is
// stored.
std::string FromCp1252(const uint8_t* bytes, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = bytes[i];
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char32_t(b));
  }
  return out;
}

// Characters from U+10000 up become a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
// bits give D83D and whose lower ten give DE00.
std::u16string ToUtf16(const std::string& utf8) {
  std::u16string out;
  for (char32_t cp : FromUtf8(utf8)) {
    if (cp < 0x10000) {
      out.push_back(char16_t(cp));
    } else {
      out.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  return out;
}

// Counts 16-bit units, not bytes, so the caller must supply 2 * units bytes. The units are put
// together byte by byte, low byte first, which needs no alignment.
std::string FromUtf16(const uint8_t* bytes, size_t units) {
  std::string out;
  for (size_t i = 0; i < units; ++i) {
    char32_t cp = bytes[2 * i] | (bytes[2 * i + 1] << 8);
    // A high surrogate is joined only with a low one that follows inside the text. Otherwise it
    // passes on as it is and the next unit is looked at on its own.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units) {
      const char32_t low = bytes[2 * i + 2] | (bytes[2 * i + 3] << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        // Undoes the split in ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    AppendUtf8(out, cp);
  }
  return out;
}

// Turns a failed conversion into an error that names the field. Canonical calls it when a value is
// set and Out::Text when it is written, so unsuitable text is already refused at the SetField
// call.
std::string AnsiBytes(const ForeignText& text, const std::string& field) {
  std::string bytes;
  if (!ToCp1252(text.utf8, bytes))
    throw std::invalid_argument("field " + field + ": \"" + text.utf8 +
                                "\" is not Windows-1252 text; give UnicodeForm(...) to store it in the Unicode form");
  return bytes;
}

// ---- The tables.

std::string Rtf(const std::string& words) {
  // The words go in as they stand, without RTF escaping, so a backslash or brace in them would act
  // as markup.
  return R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 Arial;}})"
         R"({\*\generator Msftedit 5.41.15.1503;}\viewkind4\uc1\pard\f0\fs32 )" +
         words + R"(\fs32\par})";
}

constexpr ForeignRgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

// One row of the format's tables: fields of one encoding under one threshold.
void Row(std::vector<ForeignItem>& items, double readAbove, E encoding,
         std::initializer_list<std::pair<const char*, ForeignValue>> fields) {
  // The order of the pairs is the order of the bytes in the file. Moving, adding or dropping one
  // shifts everything after it for the writer and the reader alike.
  for (const auto& [name, value] : fields) items.push_back({name, encoding, readAbove, value});
}

// Keeps a pointer to the nested table, which must therefore outlive the item; the callers pass
// function-local statics. The defaults replace those of the nested table by plain field name, for
// this one holder.
void Record(std::vector<ForeignItem>& items, double readAbove, const char* name, const std::vector<ForeignItem>& of,
            std::map<std::string, ForeignValue> defaults = {}) {
  items.push_back({name, E::record, readAbove, 0, &of, std::move(defaults)});
}

// Thresholds inside a nested table have no effect. Flatten uses the holder's instead, and the
// reader and writer walk nested tables with gating off, so kAlways only fills the place here.
const std::vector<ForeignItem>& PairItems() {
  static const std::vector<ForeignItem> items = {{"x", E::int32, kAlways, 0}, {"y", E::int32, kAlways, 0}};
  return items;
}

const std::vector<ForeignItem>& RectItems() {
  static const std::vector<ForeignItem> items = [] {
    std::vector<ForeignItem> r;
    Row(r, kAlways, E::int32, {{"left", 0}, {"top", 0}, {"right", 0}, {"bottom", 0}});
    return r;
  }();
  return items;
}

// Used fifteen times over in the label table, where each use overrides the ShapeIndex default.
const std::vector<ForeignItem>& RegionItems() {
  static const std::vector<ForeignItem> items = [] {
    std::vector<ForeignItem> r;
    Row(r, kAlways, E::int32, {{"ShapeIndex", 0}});
    Row(r, kAlways, E::uint8, {{"ShapeType", 'R'}});
    Row(r, kAlways, E::float32,
        {{"ShiftX", 0.0}, {"ShiftY", 0.0}, {"ShapeWidth", 2.625}, {"ShapeHeight", 1.0}, {"CornerWidth", 0.1875},
         {"CornerHeight", 0.1875}});
    Row(r, kAlways, E::uint8, {{"Operation", 'N'}});
    Row(r, kAlways, E::int32, {{"fromStock", 0}});
    return r;
  }();
  return items;
}

// Overrides for a nested font record: only height and face change, the other fields keep the
// defaults of ForeignLogFontItems.
std::map<std::string, ForeignValue> Font(int32_t height, const char* face) {
  return {{"height", height}, {"face", face}};
}

}  // namespace foreign_detail

using namespace foreign_detail;

// Five int32 values, eight single bytes and a 32-byte face make 60 bytes, the layout of the
// Windows LOGFONTA structure.
const std::vector<ForeignItem>& ForeignLogFontItems() {
  static const std::vector<ForeignItem> items = [] {
    std::vector<ForeignItem> r;
    Row(r, kAlways, E::int32, {{"height", 0}, {"width", 0}, {"escapement", 0}, {"orientation", 0}, {"weight", 0}});
    Row(r, kAlways, E::uint8,
        {{"italic", 0}, {"underline", 0}, {"strikeOut", 0}, {"charSet", 0}, {"outPrecision", 0},
         {"clipPrecision", 0}, {"quality", 0}, {"pitchAndFamily", 0}});
    // The 32 bytes include the terminator, so a face given as text may take at most 31 bytes.
    r.push_back({"face", E::fixedText, kAlways, "", nullptr, {}, 32});
    return r;
  }();
  return items;
}

// Shared by the link's "record", the object's "connection" and the label's "defaultSource", so a
// change here moves bytes in all three.
const std::vector<ForeignItem>& ForeignConnectionItems() {
  static const std::vector<ForeignItem> items = [] {
    std::vector<ForeignItem> r;
    Row(r, kAlways, E::int32, {{"kind", 0}});
    Row(r, kAlways, E::string,
        {{"filePath", ""}, {"dataSourceName", ""}, {"connectionText", ""}, {"userId", ""}, {"userPassword", ""}});
    Row(r, kAlways, E::int32, {{"readOnly", 0}, {"reserved", 0}, {"recordSource", 0}});
    Row(r, kAlways, E::string,
        {{"tableName", ""}, {"sqlText", ""}, {"connectionString", ""}, {"impliedTable", ""}, {"fieldName", ""}});
    Row(r, kAlways, E::int32, {{"fieldTextInUse", 1}});
    Row(r, kAlways, E::string, {{"fieldText", ""}});
    Row(r, kAlways, E::stringList, {{"reservedList", ForeignStrings{}}, {"fieldNames", ForeignStrings{}}});
    return r;
  }();
  return items;
}

const std::vector<ForeignItem>& ForeignLinkItems() {
  static const std::vector<ForeignItem> items = [] {
    std::vector<ForeignItem> r;
    Row(r, kAlways, E::float64, {{"version", 1.0}});
    Record(r, kAlways, "record", ForeignConnectionItems());
    // A link counts by its own version, not the label's. The default of 1.0 lies above 0.9, so a
    // new link holds both lists.
    Row(r, 0.9, E::stringList, {{"tableList", ForeignStrings{}}, {"fieldTableList", ForeignStrings{}}});
    return r;
  }();
  return items;
}

// The thresholds rise through the table, so an older version is a shorter record: at 2.1 the
// fields up to the 2.09 rows are present and the rest are not. They sit 0.01 below a step of a
// tenth, so a version such as 2.1, which has no exact double form, still clears 2.09. The default
// 5.9 lies above the last one, 5.89, and brings in every field.
const std::vector<ForeignItem>& ForeignObjectItems() {
  static const std::vector<ForeignItem> items = [] {
    std::vector<ForeignItem> r;
    const double v1 = 0.99;
    // Has to stay first: the reader asks for the record's version before each later item, and
    // until this one is read it would get the default.
    Row(r, kAlways, E::float64, {{"version", 5.9}});
    // An int32List carries its count in the file, so 20 is only the default length; a list of
    // another length reads and writes as well.
    Row(r, v1, E::int32List, {{"reserved", ForeignInts(20, 0)}});
    Row(r, v1, E::int32,
        {{"left", 720}, {"top", -360}, {"width", 2160}, {"height", -360}, {"kind", 0}, {"auxValue1", 0},
         {"auxValue2", 0}});
    Row(r, v1, E::sizedBytes, {{"image", ForeignBytes{}}});
    Row(r, v1, E::int32, {{"keepAspect", 0}});
    Row(r, v1, E::string,
        {{"text", Rtf("Text")}, {"textTemplate", Rtf("<TextObject>")}, {"textFormatName", "Plain Text"}});
    // The four font records of an object share one table and differ only in the default height and
    // face given here.
    Record(r, v1, "legacyFont", ForeignLogFontItems(), Font(864, "Arial"));
    Row(r, v1, E::float64, {{"lineWidth", 5.0}});
    Row(r, v1, E::colour, {{"lineColor", kBlack}, {"fillColor", kBlack}, {"backColor", kWhite}});
    Row(r, v1, E::float64, {{"cornerWidth", 0.0}, {"cornerHeight", 0.0}});
    Row(r, v1, E::int32, {{"fillStyle", 1}, {"borderOn", 0}, {"transparent", 1}});
    Record(r, v1, "textFont", ForeignLogFontItems(), Font(16, "Arial"));
    Row(r, v1, E::string, {{"plainText", "Text"}});
    Row(r, v1, E::colour, {{"textColor", kBlack}});
    Row(r, v1, E::int32,
        {{"lineStyle", 0}, {"fillPattern", 0}, {"lineThicknessIndex", 0}, {"lineCapStart", 0}, {"ellipsePart", 0},
         {"startAngle", 0}, {"endAngle", 360}, {"insideRadius", 0}, {"layoutFlag1", 0}, {"layoutFlag2", 0},
         {"layoutFlag3", 0}, {"wordWrap", 0}, {"textFitMode", 1}, {"layoutValue1", 0}, {"layoutValue2", 0}});
    Row(r, v1, E::string, {{"rtfSizing", ""}});
    Row(r, v1, E::int32,
        {{"unrotatedWidth", 0}, {"unrotatedHeight", 0}, {"rotationLayoutValue", 0}, {"referenceHeight", 0}});
    Row(r, v1, E::float64, {{"moduleWidthShown", 0.0125}});
    Row(r, v1, E::int32, {{"gradientDirection", 0}});
    Row(r, v1, E::colour, {{"gradientStart", kWhite}, {"gradientEnd", ForeignRgb{0, 0, 255}}});
    Row(r, v1, E::int32, {{"rotation", 0}, {"rotationChoice", 0}});
    Row(r, v1, E::uint32,
        {{"hrStyle", 0}, {"autoSize", 1}, {"hrOption", 0}, {"hrShowText", 1}, {"hrShowCheckDigit", 0},
         {"hrShowStartStop", 1}, {"hrPlacement", 0}, {"hrAlignment", 0}});
    Record(r, v1, "hrFont", ForeignLogFontItems(), Font(180, "Arial"));
    Row(r, v1, E::uint32, {{"checkDigit", 0}, {"addOn", 0}, {"symbology", 20}});
    Row(r, v1, E::string, {{"data", "12345678"}});
    Row(r, v1, E::float64, {{"ratio", 3.0}});
    Row(r, v1, E::string, {{"dataPart1", ""}, {"dataPart2", ""}, {"dataPart3", ""}});
    Row(r, v1, E::float64, {{"moduleWidth", 0.0125}});
    Row(r, v1, E::string, {{"aiCode", "00"}, {"aiSuffix", ""}, {"aiData1", "5"}, {"aiData2", ""}});
    Row(r, v1, E::int32,
        {{"eccLevel", 0}, {"truncated", 0}, {"dataColumns", 2}, {"rowHeight", 0}, {"dataMatrixShape", 0},
         {"dataMatrixFunction", 0}, {"dataSource", 0}});
    Row(r, v1, E::int64, {{"counterStart", 1}, {"counterLimit", 99999}});
    Row(r, v1, E::int32,
        {{"counterStep", 1}, {"countDown", 0}, {"counterRepeat", 1}, {"counterWidth", 5}, {"counterBase", 0},
         {"continueNumbering", 0}, {"counterOption", 1}, {"padMode", 0}, {"rollover", 0}, {"counterOption2", 0}});
    Row(r, v1, E::int64, {{"rolloverMinimum", 1}, {"rolloverMaximum", 99999}});
    Row(r, v1, E::string,
        {{"prefix", ""}, {"suffix", ""}, {"counterStartText", "1"}, {"rolloverMaximumText", "99999"},
         {"rolloverMinimumText", "1"}, {"dateFormat", "M/d/yy"}});
    Row(r, v1, E::int32, {{"dateOption1", 0}, {"dateOption2", 0}, {"dateOption3", 0}, {"dateOption4", 0}});
    Row(r, v1, E::string, {{"timeFormat", "h:mm tt"}});
    Row(r, v1, E::int32,
        {{"timeOption1", 0}, {"timeOption2", 0}, {"timeOption3", 0}, {"timeOption4", 0}, {"timeOption5", 0},
         {"childOffsetX", 0}, {"childOffsetY", 0}});
    Row(r, v1, E::float64, {{"textLayoutOption1", 0.2}});
    Row(r, v1, E::int32, {{"textLayoutOption2", 0}, {"textLayoutOption3", 0}, {"textLayoutOption4", 0}});
    Row(r, v1, E::float64, {{"textLayoutOption5", 0.7}});
    Row(r, v1, E::int32, {{"textLayoutOption6", 1}});
    Row(r, v1, E::float64,
        {{"textLayoutOption7", 2.5}, {"relativeLeft", 0.0}, {"relativeTop", 0.0}, {"relativeWidth", 0.0},
         {"relativeHeight", 0.0}, {"enteredLeft", 0.0}, {"enteredTop", 0.0}, {"enteredWidth", 0.0},
         {"enteredHeight", 0.0}});
    Row(r, v1, E::int32, {{"enteredUnit", 0}, {"geometryFlag1", 1}, {"geometryFlag2", 1}});
    Row(r, v1, E::string, {{"promptName", ""}});
    Row(r, v1, E::int32, {{"promptOption", 1}});
    Record(r, v1, "connection", ForeignConnectionItems());
    // The 0 only fills the place of a default. Flatten makes no field of a record list; the
    // records live in ForeignObject::children and are written at this point.
    Row(r, v1, E::recordList, {{"children", 0}});
    Row(r, 1.09, E::int32, {{"textFontOption", 0}});
    Row(r, 1.19, E::sizedBytes, {{"rawImage", ForeignBytes{}}});
    Row(r, 1.29, E::int32, {{"fitVariableData", 0}});
    Row(r, 1.39, E::int32, {{"unicodeValues", 0}});
    Row(r, 1.49, E::string, {{"wideText", "Text"}});
    Row(r, 1.49, E::int32, {{"textKindOption", 0}});
    Row(r, 1.59, E::int32, {{"bearerBarType", 0}, {"bearerBarThickness", 2}, {"quietZone", 9}});
    // No clash with the fields of the same names in the connection record, since those are known
    // as "connection.fieldName" and "connection.fieldText".
    Row(r, 1.69, E::string, {{"fieldName", ""}, {"fieldText", ""}});
    Row(r, 1.69, E::stringList, {{"fieldList", ForeignStrings{}}});
    Row(r, 1.69, E::string, {{"separator", ""}, {"linkPrefix", ""}, {"linkSuffix", ""}});
    Row(r, 1.79, E::int32, {{"rfidOption1", 0}, {"rfidOption2", 0}, {"rfidOption3", 0}});
    Row(r, 1.89, E::int32, {{"usePrinterFont", 0}});
    Record(r, 1.89, "printerFont", ForeignLogFontItems(), Font(864, ""));
    Row(r, 1.99, E::int32, {{"databaseOption", 0}});
    Row(r, 2.09, E::int32, {{"nativeOption", 0}});
    Row(r, 2.19, E::int32, {{"densityIndex", 0}});
    Row(r, 2.19, E::string, {{"hrFormatText", ""}});
    Row(r, 2.29, E::float64, {{"hrOffsetX", 0.0}, {"hrOffsetY", 0.03}});
    Row(r, 2.39, E::int32, {{"phantom", 0}});
    Row(r, 2.49, E::int32, {{"passThroughValue1", 0}, {"passThroughValue2", 0}, {"passThroughValue3", 0}});
    // Must come before "rows" and "rowFlags", which store no count of their own and take this one.
    Row(r, 2.59, E::int32, {{"rowCount", 0}});
    // Stored row by row, five strings to a row, but offered as five string-list fields, one for
    // each column. The name "rows" itself is not a field, so asking for it throws.
    r.push_back({"rows", E::rowStrings, 2.59, 0, nullptr, {}, 0,
                 {"rowAi", "rowAiSuffix", "rowData1", "rowData2", "rowData3"}});
    Row(r, 2.69, E::int32, {{"qrMask", 8}, {"qrVersion", 0}});
    Row(r, 2.69, E::uint8, {{"qrErrorLevel", 'M'}});
    Row(r, 2.69, E::int32, {{"qrStartMode", 0}});
    Row(r, 2.79, E::int32List, {{"functionCodes", ForeignInts{}}, {"functionArgs", ForeignInts{}}});
    Row(r, 2.79, E::stringList, {{"functionTexts", ForeignStrings{}}});
    Row(r, 2.89, E::int32, {{"startFromPrompt", 0}});
    Row(r, 2.89, E::string, {{"startPromptName", ""}});
    Row(r, 2.99, E::string, {{"dataRtf", Rtf("12345678")}});
    Row(r, 3.09, E::int32List, {{"textFunctionCodes", ForeignInts{}}});
    Row(r, 3.09, E::stringList, {{"textFunctionTexts", ForeignStrings{}}});
    Row(r, 3.19, E::int32, {{"whiteOnBlack", 0}});
    Row(r, 3.29, E::int32, {{"hibcCheck", 1}, {"isbn13", 1}});
    Row(r, 3.39, E::int32, {{"hrFormatOn", 0}});
    Row(r, 3.39, E::string, {{"hrFormat", "????????"}});
    Row(r, 3.49, E::int32, {{"circular", 0}});
    Row(r, 3.49, E::float64, {{"aperture", 33.33}});
    Row(r, 3.59, E::int32, {{"imageOption1", 0}});
    Row(r, 3.69, E::int32, {{"dbOption1", 0}, {"dbOption2", 0}, {"dbOption3", 0}});
    Row(r, 3.69, E::string, {{"dbText1", "x"}, {"dbText2", ""}});
    Row(r, 3.69, E::int32, {{"dbOption4", 0}});
    Row(r, 3.79, E::int32, {{"pickOption1", 0}, {"pickOption2", 0}, {"pickOption3", 0}});
    Row(r, 3.79, E::string, {{"pickText1", "x"}, {"pickText2", ""}});
    Row(r, 3.89, E::int32, {{"upceInput", 0}});
    Row(r, 3.99, E::int32, {{"circularText", 0}});
    Row(r, 3.99, E::uint32, {{"borderColor2", 0}});
    Row(r, 3.99, E::int32, {{"textBorderOption1", 1}, {"textBorderOption2", 0}, {"textBorderOption3", 0}});
    Row(r, 3.99, E::float64, {{"textBorderValue", 0.0}});
    Row(r, 3.99, E::int32, {{"textBorderWidth", 5}, {"trioptic", 0}});
    Row(r, 4.09, E::int32, {{"counterOption3", 0}});
    Row(r, 4.09, E::string, {{"padText", "0"}});
    Row(r, 4.09, E::int32, {{"counterOption4", 5}});
    Row(r, 4.09, E::float64, {{"gradientRatio", 0.5}});
    Row(r, 4.19, E::string, {{"imageText1", ""}, {"imageText2", ""}, {"imageText3", ""}, {"imageText4", ""}});
    Row(r, 4.19, E::int32, {{"imageFilter", 0}});
    Row(r, 4.19, E::string, {{"imagePath", ""}});
    Row(r, 4.19, E::int32, {{"imageFilterValue", 32}, {"imageThreshold", 64}});
    Row(r, 4.19, E::sizedBytes, {{"secondImage", ForeignBytes{}}});
    Row(r, 4.29, E::int32, {{"fimType", 'A'}});
    Row(r, 4.39, E::int32, {{"textColorDiffers", 0}});
    Row(r, 4.39, E::colour, {{"barcodeTextColor", kBlack}});
    Row(r, 4.39, E::int32,
        {{"lineCapEnd", 0}, {"convertEllipse", 0}, {"polygonSides", 8}, {"lineJoin", 0}, {"innerRadius", 40},
         {"convertedShape", 0}, {"angularShift", 0}, {"perfectCircle", 0}, {"lineDirection", 0}, {"slant", 0},
         {"dataOption", 0}});
    Row(r, 4.49, E::int32, {{"encoding", 0}});
    Row(r, 4.59, E::int32, {{"rightToLeft", 0}});
    Row(r, 4.69, E::int32, {{"nonLocalEncoding", 0}});
    Row(r, 4.79, E::int32, {{"rowMode", 0}});
    // One int32 per row with no count before them; the length is the rowCount read much earlier.
    Row(r, 4.79, E::rowFlags, {{"rowFlags", ForeignInts{}}});
    Row(r, 4.89, E::int32, {{"textVariant", 0}});
    Row(r, 4.89, E::string, {{"currencySymbol", "$"}});
    Row(r, 4.89, E::int32, {{"currencyDecimals", 2}});
    Row(r, 4.89, E::string, {{"currencyText1", ""}, {"currencyText2", "-"}});
    Row(r, 4.89, E::int32, {{"currencyOption1", 0}, {"currencyOption2", 0}});
    Row(r, 4.89, E::string, {{"currencyText3", "."}});
    Row(r, 4.89, E::int32, {{"negativeFormat", 0}, {"currencyCase", 2}});
    Row(r, 4.99, E::int32, {{"specialTextType", 0}});
    Row(r, 4.99, E::stringList, {{"tokenList", ForeignStrings{}}});
    Row(r, 4.99, E::int32, {{"tokenOption1", 0}, {"tokenOption2", -1}, {"tokenOption3", 0}});
    Row(r, 5.09, E::int32, {{"autoFit", 0}, {"minFontSize", 5}, {"maxFontSize", -1}});
    Row(r, 5.19, E::int32, {{"textOption10", 0}, {"textOption11", 0}});
    Row(r, 5.19, E::string, {{"textOption12", ""}});
    Row(r, 5.29, E::int32, {{"textOption13", 1}, {"wrapAtSpace", 1}, {"spaceFilling", 1}});
    Row(r, 5.39, E::int32, {{"dataOption2", 0}, {"isbnOption", 0}, {"useHyphens", 0}});
    Row(r, 5.49, E::int32, {{"lockData", 0}, {"nativeBarcodeOption", 0}});
    Row(r, 5.59, E::int32, {{"specialTextOption", 0}});
    Row(r, 5.69, E::int32, {{"microPdfSize", 0}, {"microPdfOption", 0}});
    Row(r, 5.79, E::int32, {{"strictGs1", 0}, {"gs1Option", 0}});
    Row(r, 5.89, E::int32, {{"arrow", 0}, {"arrowHead", 70}, {"arrowStem", 40}, {"arrowType", 0}});
    return r;
  }();
  return items;
}

// The objects come third, so almost all of the label's own fields lie behind them, and damage
// inside an object leaves those unread. The label's version decides only over the label's own
// fields; each object and link inside is measured by its own.
const std::vector<ForeignItem>& ForeignLabelItems() {
  static const std::vector<ForeignItem> items = [] {
    std::vector<ForeignItem> r;
    const double v1 = 0.99;
    Row(r, kAlways, E::float64, {{"version", 5.5}});
    // Unlike an int32List, an empty list of this encoding still takes eight bytes: the count 0 and
    // one value after it.
    Row(r, v1, E::leadingInts, {{"reserved", ForeignInts(200, 0)}});
    Row(r, v1, E::recordList, {{"objects", 0}});
    for (const char* pair : {"pageSize", "pageSize2", "printableSize", "printableSize2", "printableOffset",
                             "defaultPrintableOffset"})
      Record(r, v1, pair, PairItems());
    Record(r, v1, "clientLogical", RectItems());
    Record(r, v1, "clientDevice", RectItems());
    Record(r, v1, "logicalPer1000Pixels", PairItems());
    Record(r, v1, "margins", RectItems());
    Record(r, v1, "lastLayoutClient", RectItems());
    Row(r, v1, E::int32,
        {{"layoutSwitch1", 0}, {"layoutSwitch2", 0}, {"zoomPercent", 100}, {"zoomMode", 1}, {"mappingMode", 6}});
    Row(r, v1, E::float64, {{"pageScale", 1.0}});
    Row(r, v1, E::int32,
        {{"scrollSwitch", 1}, {"displayGrid", 1}, {"editReserved1", 0}, {"snapToGrid", 1}, {"editReserved2", -1},
         {"objectUnderMouse", -1}, {"currentObject", -1}, {"currentTool", 0}, {"insertKind", -1}});
    Row(r, v1, E::uint8, {{"stock.PaperOrientation", 'P'}, {"stock.PaperType", 'S'}});
    Row(r, v1, E::float32, {{"stock.PaperWidth", 8.5}, {"stock.PaperHeight", 11.0}});
    Row(r, v1, E::int32, {{"stock.NumberOfColumns", 3}, {"stock.NumberOfRows", 10}});
    Row(r, v1, E::float32,
        {{"stock.LeftMarginSpacing", 0.18}, {"stock.TopMarginSpacing", 0.5}, {"stock.ColumnSpacing", 0.125},
         {"stock.RowSpacing", 0.0}});
    Row(r, v1, E::uint8, {{"stock.PaperAlignment", 'L'}});
    Row(r, v1, E::int32, {{"stock.ShapeIndex", 1}});
    Row(r, v1, E::uint8, {{"stock.ShapeType", 'R'}});
    Row(r, v1, E::float32,
        {{"stock.ShiftX", 0.0}, {"stock.ShiftY", 0.0}, {"stock.ShapeWidth", 2.625}, {"stock.ShapeHeight", 1.0},
         {"stock.CornerWidth", 0.1875}, {"stock.CornerHeight", 0.1875}});
    Row(r, v1, E::uint8, {{"stock.Operation", 'N'}});
    Row(r, v1, E::int32, {{"stock.regionCount", 0}});
    // Static like the table itself, so the pointers from c_str() stay valid whether or not an item
    // copies the name.
    static const std::array<std::string, 15> regions = [] {
      std::array<std::string, 15> names;
      for (int i = 0; i < 15; ++i) names[i] = "stock.region[" + std::to_string(i) + "]";
      return names;
    }();
    // The fifteen regions are written whatever stock.regionCount says. Their ShapeIndex defaults
    // run on from the 1 of stock.ShapeIndex: region[0] gets 2 and region[14] gets 16.
    for (int i = 0; i < 15; ++i) Record(r, v1, regions[i].c_str(), RegionItems(), {{"ShapeIndex", i + 2}});
    Row(r, v1, E::uint32, {{"reservedWord", 0}});
    Row(r, v1, E::int32,
        {{"editBoxLeft", 0}, {"editBoxTop", 0}, {"editBoxWidth", 0}, {"editBoxHeight", 0}, {"editObjectIndex", -100}});
    Record(r, v1, "lastClick", PairItems(), {{"x", -1000000}, {"y", -1000000}});
    Row(r, v1, E::int32List, {{"selection", ForeignInts{}}});
    Row(r, v1, E::float64, {{"nudgeStep", 0.125}});
    Row(r, v1, E::int32, {{"lockObjects", 0}});
    Row(r, v1, E::float64, {{"gridStep", 180.0}});
    Row(r, v1, E::int32, {{"gridSizeChoice", 0}});
    Row(r, v1, E::colour, {{"gridColor", ForeignRgb{0xE6, 0xE6, 0xE6}}});
    Row(r, v1, E::int32,
        {{"gridSwitch1", 1}, {"gridSwitch2", 1}, {"gridSwitch3", 1}, {"gridSwitch4", 1}, {"stockPicker1", 0},
         {"stockPicker2", 0}, {"stockPicker3", 0}, {"measureUnit", 0}, {"cropMarks", 0}});
    Row(r, v1, E::int32,
        {{"print.numberOfLabels", 1}, {"print.recordGrouping", 1}, {"print.startPosition", 1},
         {"print.recordCount1", 0}, {"print.recordCount2", 0}, {"print.printingOrder", 0}, {"print.repeatCount", 0}});
    Row(r, v1, E::float64, {{"print.shiftX", 0.0}, {"print.shiftY", 0.0}});
    Row(r, v1, E::int32,
        {{"print.cropMarks", 0}, {"print.advanced1", 0}, {"print.advanced2", 1}, {"print.recordCountResult", 0},
         {"print.databaseTables", 0}});
    Row(r, v1, E::string, {{"print.quantitySource", "<Determine From Database>"}});
    Row(r, v1, E::int32, {{"print.recordSelectionInForce", 0}});
    Row(r, v1, E::string, {{"print.recordRange", "All"}, {"lastCountTable", ""}});
    Row(r, v1, E::int32, {{"defaultSourceSwitch", 0}});
    Record(r, v1, "defaultSource", ForeignConnectionItems());
    Row(r, v1, E::int32,
        {{"recordSelection.switch1", 0}, {"recordSelection.switch2", 0}, {"recordSelection.switch3", 0}});
    Row(r, v1, E::string, {{"recordSelection.statement", ""}});
    Row(r, v1, E::stringList,
        {{"recordSelection.list1", ForeignStrings{}}, {"recordSelection.list2", ForeignStrings{}}});
    Row(r, v1, E::int32, {{"zoomMenuChoice", 2}});
    Row(r, 1.19, E::string, {{"printerName", ""}});
    Row(r, 1.69, E::int32, {{"printingSwitch", 1}, {"designPreference", 2}, {"printReserved", 0}});
    Row(r, 1.79, E::int32, {{"printPreference", 0}});
    Row(r, 1.89, E::int32, {{"viewMode", 0}});
    // A label whose version is not above 2.19 writes no links, even when its links vector holds
    // some.
    Row(r, 2.19, E::recordList, {{"links", 0}});
    Row(r, 2.29, E::int32, {{"afterLinksValue", 1}});
    Row(r, 2.49, E::stringList, {{"users", ForeignStrings{}}});
    Row(r, 2.49, E::int32List, {{"rights", ForeignInts{}}});
    Row(r, 2.49, E::stringList, {{"passwords", ForeignStrings{}}});
    Row(r, 2.69, E::int32, {{"stock.HasBackground", 0}});
    Row(r, 2.69, E::colour, {{"stock.BackgroundColor", kWhite}});
    r.push_back({"stock.BackgroundImage", E::fixedText, 2.69, "", nullptr, {}, 256});
    Row(r, 2.69, E::int32, {{"backgroundReload", 0}});
    Row(r, 2.69, E::sizedBytes, {{"background", ForeignBytes{}}});
    Row(r, 2.89, E::int32, {{"printOption", 0}});
    Row(r, 2.99, E::int32, {{"recordSelection.reserved1", 0}, {"recordSelection.reserved2", 3}});
    Row(r, 3.19, E::string, {{"stock.Comments", ""}});
    Row(r, 3.49, E::int32, {{"exportResolutionX", 200}, {"exportResolutionY", 200}, {"exportFormat", 0}});
    return r;
  }();
  return items;
}

// ---- Schema and values.

void ForeignSchema::Flatten(const std::vector<ForeignItem>& items, const std::string& prefix,
                            const std::map<std::string, ForeignValue>* holderDefaults, double holderGate) {
  // Walks the table in file order and descends into nested records, adding the record's name and a
  // dot to the prefix. Only the innermost holder's overrides apply to a field.
  for (const ForeignItem& item : items) {
    const std::string name = prefix + item.name;
    // The pointer, not the map's content, tells a nested record from the top level, as a holder
    // without overrides still passes its empty map. A nested field thus reports the threshold that
    // really decides over it: 1.89 for "printerFont.height", not kAlways.
    const double gate = holderDefaults ? holderGate : item.readAbove;
    switch (item.encoding) {
      case E::record: Flatten(*item.fields, name + ".", &item.fieldDefaults, gate); break;
      case E::recordList: break;
      case E::rowStrings:
        // Columns take the outer prefix, so the field is "rowAi" and not "rows.rowAi".
        for (const std::string& column : item.columns) Add(prefix + column, E::stringList, ForeignStrings{}, gate, 0);
        break;
      default: {
        const ForeignValue* byDefault = &item.byDefault;
        // Looked up by the plain name, as the overrides know nothing of the prefix: "height" in
        // the map of textFont turns the default 0 into 16.
        if (holderDefaults && holderDefaults->count(item.name)) byDefault = &holderDefaults->at(item.name);
        // Defaults do not pass through Canonical, so their type in the tables must already fit the
        // encoding. A float64 field needs 0.0 there; a plain 0 would be held as an integer and
        // throw when the writer takes it as a double.
        Add(name, item.encoding, *byDefault, gate, item.size);
      }
    }
  }
}

// An unknown name throws instead of yielding a null, which catches a misspelt field at the line
// that uses it. The error offers the names that contain the given one, ignoring case: "Rotation"
// on an object brings up rotationLayoutValue, rotation and rotationChoice.
const ForeignSchema::Field& ForeignSchema::Find(const std::string& name) const {
  auto at = index.find(name);
  if (at != index.end()) return fields[at->second];
  std::string hint;
  auto lower = [](std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  // The limit is tested before a name is added, so the hint can run past 200 characters by that
  // one name.
  for (const Field& f : fields)
    if (lower(f.name).find(lower(name)) != std::string::npos && hint.size() < 200)
      hint += (hint.empty() ? "" : ", ") + f.name;
  throw std::invalid_argument("no field \"" + name + "\" in this record" +
                              (hint.empty() ? "" : " (did you mean " + hint + "?)"));
}

// Builds each text from the string alone and leaves unicodeForm at its default. A list with
// Unicode-form entries has to be given as a vector of ForeignText.
ForeignValue::ForeignValue(const ForeignStrings& v) {
  std::vector<ForeignText> texts;
  for (const std::string& s : v) texts.push_back({s});
  v_ = std::move(texts);
}

namespace foreign_detail {

// The names are picked by the variant's index, so their order must follow the order of the
// alternatives in ForeignValue.
const char* AlternativeName(const ForeignValue& v) {
  static const char* const names[] = {"an integer", "a number", "text", "a colour", "a string list",
                                      "an int32 list", "bytes"};
  return names[v.Get().index()];
}

// The value in the form the field's encoding holds it; throws when the field cannot take it.
ForeignValue Canonical(const ForeignSchema::Field& field, ForeignValue value) {
  // Each value stored in a record comes through here, whether a test sets it or the reader does.
  // Int, Dbl and Out::Value rely on that and take the alternative they expect without asking. The
  // reference looks into value, so value must not be moved from while v is in use.
  const auto& v = value.Get();
  // Always throws; the return type only lets a case end in "return refuse(...)".
  auto refuse = [&](const std::string& why) -> ForeignValue {
    throw std::invalid_argument("field " + field.name + ": " + why);
  };
  // The caller must have made sure that the value is an integer, since std::get throws otherwise.
  // Both limits are allowed values.
  auto inRange = [&](int64_t lo, int64_t hi) {
    const int64_t i = std::get<int64_t>(v);
    if (i < lo || i > hi) refuse(std::to_string(i) + " does not fit");
    return value;
  };
  switch (field.encoding) {
    case E::int32:
      // Integer fields take no doubles, not even whole ones: 5.0 ends at the refusal below as "a
      // number".
      if (std::holds_alternative<int64_t>(v)) return inRange(INT32_MIN, INT32_MAX);
      break;
    case E::uint32:
      if (std::holds_alternative<int64_t>(v)) return inRange(0, UINT32_MAX);
      break;
    case E::uint8:
      if (std::holds_alternative<int64_t>(v)) return inRange(0, 255);
      break;
    case E::int64:
      if (std::holds_alternative<int64_t>(v)) return value;
      break;
    case E::float32:
    case E::float64: {
      if (!std::holds_alternative<int64_t>(v) && !std::holds_alternative<double>(v)) break;
      const double d = std::holds_alternative<int64_t>(v) ? double(std::get<int64_t>(v)) : std::get<double>(v);
      // An integer is widened, so 5 and 5.0 store alike. For float32 the trip through float makes
      // the stored value the one a reader would find: 0.1 becomes about 0.1000000015.
      return field.encoding == E::float32 ? double(float(d)) : d;  // the value the field holds
    }
    case E::string:
      if (auto* t = std::get_if<ForeignText>(&v)) {
        // Called only for its exception; the bytes are made again when the field is written.
        // FromUtf8 below does the same for text in the Unicode form, which skips this check.
        if (!t->unicodeForm) AnsiBytes(*t, field.name);
        FromUtf8(t->utf8);
        return value;
      }
      break;
    case E::colour:
      if (std::holds_alternative<ForeignRgb>(v)) return value;
      if (std::holds_alternative<int64_t>(v)) {
        // An integer colour has red in its lowest byte, like a Windows COLORREF: 0xFF0000 gives
        // red 0, green 0, blue 255.
        const auto bgr = uint32_t(std::get<int64_t>(inRange(0, UINT32_MAX).Get()));
        return ForeignRgb{uint8_t(bgr), uint8_t(bgr >> 8), uint8_t(bgr >> 16), uint8_t(bgr >> 24)};
      }
      break;
    case E::fixedText:
      if (auto* t = std::get_if<ForeignText>(&v)) {
        if (t->unicodeForm) refuse("a fixed text buffer holds no Unicode form");
        // Equal length is refused too, because the terminator needs a byte: 31 bytes fit into a
        // buffer of 32, but 32 do not.
        if (AnsiBytes(*t, field.name).size() >= field.size)
          refuse("\"" + t->utf8 + "\" leaves no room for the terminator in " + std::to_string(field.size) + " bytes");
        return value;
      }
      // Raw bytes must fill the buffer exactly. This form keeps what text cannot express, such as
      // bytes behind the terminator, and the reader returns it for such buffers.
      if (auto* b = std::get_if<ForeignBytes>(&v)) {
        if (b->size() != field.size) refuse("the buffer takes exactly " + std::to_string(field.size) + " bytes");
        return value;
      }
      break;
    case E::stringList:
      if (auto* list = std::get_if<std::vector<ForeignText>>(&v)) {
        // Checks each entry on its own, since one list may mix both forms of text.
        for (const ForeignText& t : *list)
          if (!t.unicodeForm) AnsiBytes(t, field.name);
        return value;
      }
      break;
    case E::int32List:
    case E::leadingInts:
    case E::rowFlags:
      if (std::holds_alternative<ForeignInts>(v)) return value;
      break;
    case E::sizedBytes:
      if (std::holds_alternative<ForeignBytes>(v)) return value;
      break;
    default: break;
  }
  // Reached by every break above, which means that the value holds an alternative this encoding
  // does not take.
  return refuse(std::string("cannot take ") + AlternativeName(value));
}

// For fields whose encoding settles the type; on any other alternative std::get throws
// std::bad_variant_access.
int64_t Int(const ForeignValue& v) { return std::get<int64_t>(v.Get()); }
double Dbl(const ForeignValue& v) { return std::get<double>(v.Get()); }

// There must be one instance only: records keep its address, and ItemsOf tells by that address
// which table a record belongs to.
const ForeignSchema& ObjectSchema() {
  static const ForeignSchema schema(ForeignObjectItems());
  return schema;
}
const ForeignSchema& LabelSchema() {
  static const ForeignSchema schema(ForeignLabelItems());
  return schema;
}
const ForeignSchema& LinkSchema() {
  static const ForeignSchema schema(ForeignLinkItems());
  return schema;
}

}  // namespace foreign_detail

// The name and the value are both checked before the map is touched, so a refused call leaves the
// old value in place.
void ForeignFields::SetField(const std::string& name, ForeignValue value) {
  const auto& field = schema_->Find(name);
  values_.insert_or_assign(name, Canonical(field, std::move(value)));
}

// Falls back on the table's default for a field that was not set. An unknown name is never in the
// map, so it reaches Find and throws there.
const ForeignValue& ForeignFields::GetField(const std::string& name) const {
  auto at = values_.find(name);
  return at != values_.end() ? at->second : schema_->Find(name).byDefault;
}

const std::vector<ForeignFieldInfo>& ForeignFields::Fields() const { return schema_->infos; }

// A rectangle leaves "kind" unset and relies on the table's default of 0.
ForeignObject::ForeignObject(int32_t kind) : ForeignFields(ObjectSchema()) {
  if (kind != foreignRectangle) Set("kind", kind);
}
ForeignLink::ForeignLink() : ForeignFields(LinkSchema()) {}
ForeignLabel::ForeignLabel() : ForeignFields(LabelSchema()) {}

// ---- Writing.

namespace foreign_detail {

// Gathers the file's bytes by appending only; nothing is patched afterwards, so each count must be
// known before its items are written.
class Out {
 public:
  std::vector<uint8_t> bytes;

  // The type decides how many bytes go into the file, which is why callers spell it out: Put(1)
  // would write four bytes, Put<uint8_t>(1) one.
  template <class T>
  void Put(T v) {
    uint8_t raw[sizeof v];
    std::memcpy(raw, &v, sizeof v);  // little-endian machine, as the format
    bytes.insert(bytes.end(), raw, raw + sizeof v);
  }
  // The length prefix that MFC's CArchive uses for strings. Lengths to 254 take one byte, to 65533
  // three, larger ones seven: 300 becomes FF 2C 01. The middle range stops below 0xFFFE because
  // that value announces the Unicode form.
  void Length(uint64_t n) {
    if (n < 0xFF) {
      Put<uint8_t>(uint8_t(n));
    } else if (n < 0xFFFE) {
      Put<uint8_t>(0xFF);
      Put<uint16_t>(uint16_t(n));
    } else {
      Put<uint8_t>(0xFF);
      Put<uint16_t>(0xFFFF);
      Put<uint32_t>(uint32_t(n));
    }
  }
  // The ANSI form is the length and the Windows-1252 bytes, without a terminator.
  void Text(const ForeignText& t, const std::string& field) {
    if (!t.unicodeForm) {
      const std::string ansi = AnsiBytes(t, field);
      Length(ansi.size());
      bytes.insert(bytes.end(), ansi.begin(), ansi.end());
      return;
    }
    // FF FE FF in the file marks the Unicode form; then comes a second length, counted in 16-bit
    // units. "A" is written as FF FE FF 01 41 00.
    Put<uint8_t>(0xFF);
    Put<uint16_t>(0xFFFE);
    const std::u16string wide = ToUtf16(t.utf8);
    Length(wide.size());
    for (char16_t c : wide) Put<uint16_t>(c);
  }
  // Must stay the mirror of In::Value: a change to one case without the other breaks the round
  // trip of every field of that encoding.
  void Value(const ForeignSchema::Field& field, const ForeignValue& value) {
    const auto& v = value.Get();
    switch (field.encoding) {
      case E::int32: Put<int32_t>(int32_t(Int(value))); break;
      case E::uint32: Put<uint32_t>(uint32_t(Int(value))); break;
      case E::uint8: Put<uint8_t>(uint8_t(Int(value))); break;
      case E::int64: Put<int64_t>(Int(value)); break;
      case E::float32: Put<float>(float(Dbl(value))); break;
      case E::float64: Put<double>(Dbl(value)); break;
      case E::string: Text(std::get<ForeignText>(v), field.name); break;
      case E::colour: {
        const auto& c = std::get<ForeignRgb>(v);
        // The fourth byte is kept although it is no part of the colour, so a file that stores
        // something there gets it back.
        for (uint8_t b : {c.r, c.g, c.b, c.high}) Put<uint8_t>(b);
        break;
      }
      case E::fixedText: {
        // Zeros fill the buffer first, so a text gets its terminator and padding for free.
        // Canonical has ensured that a text is shorter than the buffer and that raw bytes are
        // exactly its size.
        std::vector<uint8_t> buffer(field.size, 0);
        if (auto* b = std::get_if<ForeignBytes>(&v)) buffer = *b;
        else {
          const std::string ansi = AnsiBytes(std::get<ForeignText>(v), field.name);
          std::copy(ansi.begin(), ansi.end(), buffer.begin());
        }
        bytes.insert(bytes.end(), buffer.begin(), buffer.end());
        break;
      }
      case E::stringList: {
        const auto& list = std::get<std::vector<ForeignText>>(v);
        // The number of strings is a plain int32; the short length form applies only to the
        // strings themselves.
        Put<int32_t>(int32_t(list.size()));
        for (const ForeignText& t : list) Text(t, field.name);
        break;
      }
      case E::int32List:
      case E::leadingInts: {
        const auto& list = std::get<ForeignInts>(v);
        Put<int32_t>(int32_t(list.size()));
        for (int32_t i : list) Put<int32_t>(i);
        // The label file's reader takes at least one value after the count.
        if (list.empty() && field.encoding == E::leadingInts) Put<int32_t>(0);
        break;
      }
      case E::sizedBytes: {
        const auto& b = std::get<ForeignBytes>(v);
        Put<int32_t>(int32_t(b.size()));
        bytes.insert(bytes.end(), b.begin(), b.end());
        break;
      }
      // Records, record lists and rows are dealt with in WriteFields, so coming here means a
      // mistake in the tables or the code, not in the data.
      default: throw std::logic_error("not a value encoding: " + field.name);
    }
  }
};

// Whatever is neither an object nor a link counts as a label, so a new kind of record needs its
// own branch here.
const std::vector<ForeignItem>& ItemsOf(const ForeignFields& r) {
  return &r.Schema() == &ObjectSchema() ? ForeignObjectItems()
         : &r.Schema() == &LinkSchema() ? ForeignLinkItems()
                                        : ForeignLabelItems();
}

// Declared ahead because records contain lists of records: WriteFields, WriteList and WriteRecord
// call each other.
void WriteFields(Out& out, const ForeignFields& record, const std::vector<ForeignItem>& items,
                 const std::string& prefix, bool gated);

void WriteRecord(Out& out, const ForeignFields& record) { WriteFields(out, record, ItemsOf(record), "", true); }

// A count and then whole records, each with its own version, so children may be of a different
// version than their parent.
template <class T>
void WriteList(Out& out, const std::vector<T>& list) {
  out.Put<int32_t>(int32_t(list.size()));
  for (const T& r : list) WriteRecord(out, r);
}

// Walks one table and recurses for nested ones, with the prefix turning their fields into the
// schema's dotted names. Nested records run with gated false, since they are present or absent as
// a whole with their holder.
void WriteFields(Out& out, const ForeignFields& record, const std::vector<ForeignItem>& items,
                 const std::string& prefix, bool gated) {
  const double version = gated ? Dbl(record.GetField("version")) : 0;
  const auto& schema = record.Schema();
  for (const ForeignItem& item : items) {
    // A value set on a field beyond the version is left out without an error. At version 1.0 the
    // 0.99 rows are written, while "textFontOption" at 1.09 is not.
    if (gated && !(version > item.readAbove)) continue;
    const std::string name = prefix + item.name;
    switch (item.encoding) {
      case E::record: WriteFields(out, record, *item.fields, name + ".", false); break;
      case E::recordList:
        // The record's own type decides which vector belongs to the item: children for an object,
        // objects or links for a label.
        if (auto* o = dynamic_cast<const ForeignObject*>(&record)) WriteList(out, o->children);
        else if (auto* l = dynamic_cast<const ForeignLabel*>(&record))
          item.name == "objects" ? WriteList(out, l->objects) : WriteList(out, l->links);
        break;
      case E::rowStrings: {
        // The count comes from rowCount, not from the columns. Entries past it are dropped and
        // short columns are filled with empty strings, so a test must set rowCount along with the
        // columns; with the default 0 none of them are written.
        const int64_t rows = Int(record.GetField(prefix + "rowCount"));
        for (int64_t row = 0; row < rows; ++row)
          for (const std::string& column : item.columns) {
            const auto& list = std::get<std::vector<ForeignText>>(record.GetField(prefix + column).Get());
            out.Text(size_t(row) < list.size() ? list[row] : ForeignText{}, column);
          }
        break;
      }
      case E::rowFlags: {
        const int64_t rows = Int(record.GetField(prefix + "rowCount"));
        const auto& flags = std::get<ForeignInts>(record.GetField(name).Get());
        // Follows the same rule as the rows: exactly rowCount values, with 0 where the list is too
        // short.
        for (int64_t row = 0; row < rows; ++row) out.Put<int32_t>(size_t(row) < flags.size() ? flags[row] : 0);
        break;
      }
      default: out.Value(schema.Find(name), record.GetField(name));
    }
  }
}

}  // namespace foreign_detail

std::vector<uint8_t> WriteForeignLabel(const ForeignLabel& label) {
  Out out;
  WriteRecord(out, label);
  return std::move(out.bytes);
}

// The bytes of a single object with its children, without a label around it.
std::vector<uint8_t> WriteForeignObject(const ForeignObject& object) {
  Out out;
  WriteRecord(out, object);
  return std::move(out.bytes);
}

// ---- Reading.

namespace foreign_detail {

// Used only between In and ReadForeignLabel, which turns it into the result's error text. The
// offset is where the offending item begins, which can lie before the point that reading had
// reached.
struct ReadError {
  size_t offset;
  std::string why;
};

// Children can hold children, and each level takes another round of recursion. The limit ends
// reading with an error before damaged nesting could exhaust the stack.
constexpr int kMaxDepth = 100;

// A cursor over borrowed bytes, which must outlive it. The position never passes the end, as only
// Take moves it and checks first, so Left cannot wrap around.
class In {
 public:
  explicit In(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // ReadFields sets it before each item, and it goes in front of every error, so code that reads
  // outside ReadFields must set it too.
  std::string where;  // the record and field being read, for errors

  size_t Offset() const { return pos_; }
  size_t Left() const { return bytes_.size() - pos_; }
  [[noreturn]] void Fail(const std::string& why) const { FailAt(pos_, why); }
  // Takes the position separately so that a bad count or length is reported where it starts,
  // though the cursor has already passed it.
  [[noreturn]] void FailAt(size_t at, const std::string& why) const { throw ReadError{at, where + ": " + why}; }
  // All reading goes through here. When too few bytes are left it throws without moving, so the
  // offset in the error is that of the item that did not fit.
  const uint8_t* Take(size_t n) {
    if (n > Left()) Fail("needs " + std::to_string(n) + " bytes, " + std::to_string(Left()) + " left");
    const uint8_t* at = bytes_.data() + pos_;
    pos_ += n;
    return at;
  }
  // Copies rather than casting the pointer, because fields in the file follow each other without
  // alignment.
  template <class T>
  T Get() {
    T v;
    std::memcpy(&v, Take(sizeof v), sizeof v);
    return v;
  }
  // A count of items of at least `each` bytes that the bytes left can hold.
  size_t Count(size_t each) {
    const size_t at = pos_;
    const int32_t n = Get<int32_t>();
    if (n < 0) FailAt(at, "count " + std::to_string(n));
    // Tested before anyone allocates by the count, so a damaged one cannot ask for gigabytes. With
    // 100 bytes left and items of at least 4, 25 passes and 26 is refused; the max keeps a zero
    // item size from dividing by zero.
    if (size_t(n) > Left() / std::max<size_t>(each, 1))
      FailAt(at, "count " + std::to_string(n) + " beyond the " + std::to_string(Left()) + " bytes left");
    return size_t(n);
  }
  // Undoes Length and Out::Text. A first byte below 0xFF is the length itself; 0xFF means that a
  // 16-bit value follows, which is a length or one of two markers.
  ForeignText Text() {
    const size_t at = pos_;
    bool wide = false;
    uint64_t n = Get<uint8_t>();
    if (n == 0xFF) {
      n = Get<uint16_t>();
      // After the Unicode marker the length starts over in its one-byte form, so the same steps
      // run once more. Either path can end in 0xFFFF, which is why the 32-bit case below serves
      // both.
      if (n == 0xFFFE) {
        wide = true;
        n = Get<uint8_t>();
        if (n == 0xFF) n = Get<uint16_t>();
      }
      if (n == 0xFFFF) {
        n = Get<uint32_t>();
        // In this scheme the value announces a 64-bit length, which no file read here could fill,
        // so it is refused instead of being taken as a length.
        if (n == 0xFFFFFFFF) FailAt(at, "string of a 64-bit length");
      }
    }
    // Computed in 64 bits, where doubling a 32-bit unit count cannot overflow before it is
    // compared with what is left.
    const uint64_t size = wide ? 2 * n : n;
    if (size > Left()) FailAt(at, "string of " + std::to_string(size) + " bytes, " + std::to_string(Left()) + " left");
    const uint8_t* text = Take(size_t(size));
    // The form is kept with the text, so writing the value again yields the same bytes and not
    // merely the same words.
    return wide ? ForeignText{FromUtf16(text, size_t(n)), true} : ForeignText{FromCp1252(text, size_t(n)), false};
  }

  // Returns just the alternatives that Canonical accepts for the encoding, since ReadFields passes
  // the result straight to SetField.
  ForeignValue Value(const ForeignSchema::Field& field) {
    switch (field.encoding) {
      case E::int32: return Get<int32_t>();
      case E::uint32: return Get<uint32_t>();
      case E::uint8: return int(Get<uint8_t>());
      case E::int64: return int64_t{Get<int64_t>()};
      case E::float32: return double(Get<float>());
      case E::float64: return Get<double>();
      case E::string: return Text();
      case E::colour: {
        const uint8_t* c = Take(4);
        return ForeignRgb{c[0], c[1], c[2], c[3]};
      }
      case E::fixedText: {
        const uint8_t* b = Take(field.size);
        // Counts as text only when there is a terminator and nothing but zeros after it. "Arial"
        // and 27 zeros come back as text; one stray byte behind the terminator makes it 32 raw
        // bytes, so that writing restores it.
        const size_t end = std::find(b, b + field.size, 0) - b;
        if (end < field.size && std::all_of(b + end, b + field.size, [](uint8_t c) { return c == 0; }))
          return ForeignText{FromCp1252(b, end)};
        return ForeignBytes(b, b + field.size);
      }
      case E::stringList: {
        // A string takes at least one byte, its length, which bounds the count.
        std::vector<ForeignText> list(Count(1));
        for (ForeignText& t : list) t = Text();
        return list;
      }
      case E::int32List: {
        ForeignInts list(Count(4));
        for (int32_t& i : list) i = Get<int32_t>();
        return list;
      }
      case E::leadingInts: {
        const size_t at = pos_;
        const int32_t n = Get<int32_t>();
        if (n > 0 && size_t(n) > Left() / 4) FailAt(at, "count " + std::to_string(n) + " beyond the bytes left");
        // Reads one value even when the count is 0 or less and then drops it, which matches the
        // extra value the writer puts after an empty list. Without this step every later field
        // would be read four bytes too early.
        ForeignInts list(size_t(std::max(n, 1)));
        for (int32_t& i : list) i = Get<int32_t>();
        if (n <= 0) list.clear();
        return list;
      }
      case E::sizedBytes: {
        const size_t at = pos_;
        const int32_t n = Get<int32_t>();
        // A negative size is taken as no data, with no bytes following, while the counts of lists
        // refuse negative numbers.
        if (n <= 0) return ForeignBytes{};
        if (size_t(n) > Left()) FailAt(at, std::to_string(n) + " bytes, " + std::to_string(Left()) + " left");
        const uint8_t* b = Take(size_t(n));
        return ForeignBytes(b, b + n);
      }
      default: throw std::logic_error("not a value encoding: " + field.name);
    }
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

void ReadFields(In& in, ForeignFields& record, const std::vector<ForeignItem>& items, const std::string& prefix,
                bool gated, const std::string& path, int depth);

// The label is depth 0 and its objects and links depth 1, so 100 levels below the label are
// allowed.
void ReadRecord(In& in, ForeignFields& record, const std::string& path, int depth) {
  if (depth > kMaxDepth) in.Fail("records nested deeper than " + std::to_string(kMaxDepth));
  ReadFields(in, record, ItemsOf(record), "", true, path, depth);
}

// Each record is added to the list first and read in place, so one that breaks off halfway stays
// there with the fields it got. The reference to the last element holds while it is read, because
// nested reading only grows that record's own children. The minimum size is the 8 bytes of a
// version.
template <class T>
void ReadList(In& in, std::vector<T>& list, const std::string& path, const char* each, size_t minimum, int depth) {
  const size_t n = in.Count(minimum);
  for (size_t i = 0; i < n; ++i) {
    list.emplace_back();
    ReadRecord(in, list.back(), (path.empty() ? "" : path + ".") + each + " " + std::to_string(i), depth + 1);
  }
}

// The counterpart of WriteFields: same table, same order, same gating. The path names the record
// for errors, such as "object 2.child 0".
void ReadFields(In& in, ForeignFields& record, const std::vector<ForeignItem>& items, const std::string& prefix,
                bool gated, const std::string& path, int depth) {
  const auto& schema = record.Schema();
  for (const ForeignItem& item : items) {
    // Asked anew for each item rather than once at the start, because the version itself is the
    // first item this loop reads.
    if (gated && !(Dbl(record.GetField("version")) > item.readAbove)) continue;
    const std::string name = prefix + item.name;
    in.where = (path.empty() ? "label" : path) + ", field " + name;
    switch (item.encoding) {
      case E::record: ReadFields(in, record, *item.fields, name + ".", false, path, depth); break;
      case E::recordList:
        if (auto* o = dynamic_cast<ForeignObject*>(&record)) ReadList(in, o->children, path, "child", 8, depth);
        else if (auto* l = dynamic_cast<ForeignLabel*>(&record)) {
          if (item.name == "objects") ReadList(in, l->objects, "", "object", 8, depth);
          else ReadList(in, l->links, "", "link", 8, depth);
        }
        break;
      case E::rowStrings: {
        const int64_t rows = Int(record.GetField(prefix + "rowCount"));
        // Each row needs at least a byte per column, so with 5 columns and 100 bytes left more
        // than 20 rows are refused before anything is allocated.
        if (rows < 0 || uint64_t(rows) > in.Left() / item.columns.size())
          in.Fail("rowCount " + std::to_string(rows) + " beyond the bytes left");
        // The file goes row by row and the fields column by column, so the strings are gathered
        // first. When a row breaks off, none of the columns is set.
        std::vector<std::vector<ForeignText>> columns(item.columns.size());
        for (int64_t row = 0; row < rows; ++row)
          for (auto& column : columns) column.push_back(in.Text());
        for (size_t c = 0; c < columns.size(); ++c) record.SetField(prefix + item.columns[c], std::move(columns[c]));
        break;
      }
      case E::rowFlags: {
        // Already read whenever this item is present, since rowCount has the lower threshold, 2.59
        // against 4.79.
        const int64_t rows = Int(record.GetField(prefix + "rowCount"));
        if (rows < 0 || uint64_t(rows) > in.Left() / 4)
          in.Fail("rowCount " + std::to_string(rows) + " beyond the bytes left");
        ForeignInts flags(static_cast<size_t>(rows));
        for (int32_t& f : flags) f = in.Get<int32_t>();
        record.SetField(name, std::move(flags));
        break;
      }
      // Sets each field it reads, even to a value equal to the default, which lets Collect tell
      // fields that were read from those the file does not hold.
      default: record.SetField(name, in.Value(schema.Find(name)));
    }
  }
}

}  // namespace foreign_detail

// Damaged input comes back as an error text and an offset rather than an exception, with the label
// holding what was read before. Empty input gives "byte 0, label, field version: needs 8 bytes, 0
// left".
ForeignReadResult ReadForeignLabel(std::span<const uint8_t> bytes) {
  ForeignReadResult result;
  In in(bytes);
  try {
    ReadRecord(in, result.label, "", 0);
    // Leftover bytes mean that the tables and the file disagree on the layout, so they count as an
    // error although each field was read.
    if (in.Left() != 0) {
      in.where = "label";
      in.Fail(std::to_string(in.Left()) + " bytes after the end of the label");
    }
  } catch (const ReadError& e) {
    result.error = "byte " + std::to_string(e.offset) + ", " + e.why;
    result.errorOffset = e.offset;
  } catch (const std::invalid_argument& e) {  // a value the tables cannot hold (a face of no terminator, ...)
    // The refusal comes from SetField after the value's bytes were taken, so this offset lies
    // behind the value, while a ReadError points to its start or to the place where bytes ran out.
    result.error = "byte " + std::to_string(in.Offset()) + ", " + in.where + ": " + e.what();
    result.errorOffset = in.Offset();
  }
  return result;
}

// ---- Printing and differences.

namespace foreign_detail {

// The shortest digits that read back as the same number. A float32 has to be printed as a float:
// 0.18 would otherwise show as 0.18000000715255737.
std::string Shortest(double d, bool single) {
  char buffer[64];
  auto r = single ? std::to_chars(buffer, buffer + sizeof buffer, float(d))
                  : std::to_chars(buffer, buffer + sizeof buffer, d);
  return std::string(buffer, r.ptr);
}

// Keeps a value on one line by escaping control characters; bytes from 0x80 up pass as UTF-8. The
// unsigned copy matters, since a plain char may be negative there and would count as below 0x20.
std::string Quote(const ForeignText& t) {
  std::string out = "\"";
  for (char c : t.utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') out += std::string("\\") + c;
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (u < 0x20 || u == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else out += c;
  }
  // Since differences are found by comparing printed values, this note is what makes the same
  // words in two storage forms show up as a change.
  return out + "\"" + (t.unicodeForm ? " (Unicode form)" : "");
}

// A number without a name prints as itself: 2 gives "kind 2".
std::string KindName(int64_t kind) {
  static const std::map<int64_t, std::string> names = {
      {0, "rectangle"}, {1, "ellipse"}, {3, "line"}, {4, "barcode"}, {5, "image"},
      {7, "text"},      {8, "RFID"},    {9, "FIM"},  {10, "group"}};
  auto at = names.find(kind);
  return at != names.end() ? at->second : "kind " + std::to_string(kind);
}

// Lists only the fields that are set, in file order, so fields beyond the record's version or
// behind the damage are missing rather than shown with defaults.
void Collect(const ForeignFields& record, std::vector<std::pair<std::string, std::string>>& out) {
  for (const auto& field : record.Schema().fields)
    if (record.IsSet(field.name))
      out.emplace_back(field.name, PrintForeignValue(record.GetField(field.name), field.encoding));
}

void CollectObject(const ForeignObject& object, const std::string& path, std::vector<ForeignFieldList>& out) {
  // An object cut off before its kind gets no name, as the default would pass it off as a
  // rectangle.
  ForeignFieldList list{path, object.IsSet("kind") ? KindName(Int(object.GetField("kind"))) : "", {}};
  Collect(object, list.fields);
  out.push_back(std::move(list));
  // Children follow their parent in one flat list, and paths such as "object 0.child 1" carry the
  // nesting.
  for (size_t i = 0; i < object.children.size(); ++i)
    CollectObject(object.children[i], path + ".child " + std::to_string(i), out);
}

// A long printed value shown from a little before its first difference with the other, with its length.
std::pair<std::string, std::string> Around(const std::string& a, const std::string& b) {
  if (a.size() <= 100 && b.size() <= 100) return {a, b};
  // Stops at the shorter length, so when one value is the beginning of the other, the difference
  // is placed at its end.
  const size_t at = std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first - a.begin();
  // Both sides are cut at the same place so that they line up: with the first difference at 500,
  // each shows 80 characters from 470 on. The min in the cut keeps substr from throwing when a
  // side is shorter than that.
  const size_t from = at > 30 ? at - 30 : 0;
  auto cut = [&](const std::string& s) {
    return (from ? "..." : "") + s.substr(std::min(from, s.size()), 80) + (s.size() > from + 80 ? "..." : "") +
           " (" + std::to_string(s.size()) + " characters printed" +
           (from ? ", shown from " + std::to_string(from) : "") + ")";
  };
  return {cut(a), cut(b)};
}

// A side that did not read to its end lacks what lay beyond the damage; that is no difference of its own.
struct Sides {
  bool beforeWhole, afterWhole;
};

// The first pass reports changed and vanished fields, the second those only the later label has.
// The maps serve for lookup alone; the lines come out in file order.
void CompareFields(const std::string& heading, const std::vector<std::pair<std::string, std::string>>& before,
                   const std::vector<std::pair<std::string, std::string>>& after, Sides sides,
                   std::ostringstream& out) {
  std::map<std::string, std::string> afterByName(after.begin(), after.end());
  std::map<std::string, std::string> beforeByName(before.begin(), before.end());
  for (const auto& [name, value] : before) {
    auto at = afterByName.find(name);
    // The later label broke off before this field, so its absence says nothing. When it did read
    // to its end, the field is reported as "(not read)", for instance after its version went down.
    if (at == afterByName.end() && !sides.afterWhole) continue;
    const std::string now = at == afterByName.end() ? "(not read)" : at->second;
    if (now != value) {
      auto [a, b] = Around(value, now);
      out << heading << " " << name << ": " << a << " -> " << b << "\n";
    }
  }
  for (const auto& [name, value] : after)
    if (!beforeByName.count(name) && sides.beforeWhole)
      out << heading << " " << name << ": (not read) -> " << value << "\n";
}

// Objects are matched by path, that is by position. Removing the first of three therefore shows
// changes in "object 0" and "object 1" wherever they differ from their successors, and "object 2"
// as only before. The maps point into the two vectors, which must not change meanwhile.
void CompareLists(const std::vector<ForeignFieldList>& before, const std::vector<ForeignFieldList>& after,
                  Sides sides, std::ostringstream& out) {
  std::map<std::string, const ForeignFieldList*> afterByPath;
  for (const auto& l : after) afterByPath[l.path] = &l;
  std::map<std::string, const ForeignFieldList*> beforeByPath;
  for (const auto& l : before) beforeByPath[l.path] = &l;
  auto heading = [](const ForeignFieldList& l) { return l.path + (l.kind.empty() ? "" : " (" + l.kind + ")"); };
  for (const auto& l : before) {
    auto at = afterByPath.find(l.path);
    if (at != afterByPath.end()) CompareFields(heading(l), l.fields, at->second->fields, sides, out);
    else if (sides.afterWhole) out << heading(l) << ": only before\n";
  }
  for (const auto& l : after)
    if (!beforeByPath.count(l.path) && sides.beforeWhole) out << heading(l) << ": only after\n";
}

}  // namespace foreign_detail

// The text serves both for showing and for telling values apart in CompareFields, so whatever it
// leaves out cannot be seen as a field difference. The encoding matters only for uint8 and
// float32.
std::string PrintForeignValue(const ForeignValue& value, ForeignEncoding encoding) {
  const auto& v = value.Get();
  if (auto* i = std::get_if<int64_t>(&v)) {
    std::string s = std::to_string(*i);
    // A byte in the printable ASCII range also shows its character, so 82 prints as 82 'R'.
    if (encoding == E::uint8 && *i >= 0x20 && *i < 0x7F) s += std::string(" '") + char(*i) + "'";
    return s;
  }
  if (auto* d = std::get_if<double>(&v)) return Shortest(*d, encoding == E::float32);
  if (auto* t = std::get_if<ForeignText>(&v)) return Quote(*t);
  if (auto* c = std::get_if<ForeignRgb>(&v)) {
    std::string s = "RGB(" + std::to_string(c->r) + ", " + std::to_string(c->g) + ", " + std::to_string(c->b) + ")";
    return c->high ? s + " high byte " + std::to_string(c->high) : s;
  }
  if (auto* list = std::get_if<std::vector<ForeignText>>(&v)) {
    std::string s = "[";
    for (const ForeignText& t : *list) s += (s.size() > 1 ? ", " : "") + Quote(t);
    return s + "]";
  }
  if (auto* ints = std::get_if<ForeignInts>(&v)) {
    // Five or more equal numbers are folded, so the twenty zeros of an object's "reserved" print
    // as [20 x 0].
    if (ints->size() > 4 && std::all_of(ints->begin(), ints->end(), [&](int32_t i) { return i == ints->front(); }))
      return "[" + std::to_string(ints->size()) + " x " + std::to_string(ints->front()) + "]";
    std::string s = "[";
    for (int32_t i : *ints) s += (s.size() > 1 ? ", " : "") + std::to_string(i);
    return s + "]";
  }
  // Bytes are the one alternative left here; a new alternative in ForeignValue needs its own
  // branch above.
  const auto& bytes = std::get<ForeignBytes>(v);
  if (bytes.empty()) return "none";
  // The 32-bit FNV-1a hash, so that two images of the same length still print differently, save
  // for a rare collision.
  uint32_t hash = 2166136261u;
  for (uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
  char tail[32];
  std::snprintf(tail, sizeof tail, " #%08x", hash);
  const bool png = bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
  return std::to_string(bytes.size()) + " bytes" + (png ? " PNG" : "") + tail;
}

// Goes on after a failed read and lists whatever was read up to the damage, with the error beside
// it; callers must look at the error to know whether the lists are complete.
ParsedLabelFields ParseLabelFields(std::span<const uint8_t> bytes) {
  ForeignReadResult read = ReadForeignLabel(bytes);
  ParsedLabelFields parsed;
  Collect(read.label, parsed.label);
  for (size_t i = 0; i < read.label.objects.size(); ++i)
    CollectObject(read.label.objects[i], "object " + std::to_string(i), parsed.objects);
  for (size_t i = 0; i < read.label.links.size(); ++i) {
    parsed.links.push_back({"link " + std::to_string(i), "", {}});
    Collect(read.label.links[i], parsed.links.back().fields);
  }
  parsed.error = std::move(read.error);
  parsed.errorOffset = read.errorOffset;
  return parsed;
}

// Equal bytes return an empty text without being parsed, even when they are no valid label.
// Different bytes always give some text, since the byte offset steps in when no field line was
// written.
std::string DescribeFieldDifferences(std::span<const uint8_t> before, std::span<const uint8_t> after) {
  if (std::equal(before.begin(), before.end(), after.begin(), after.end())) return "";
  const ParsedLabelFields a = ParseLabelFields(before), b = ParseLabelFields(after);
  std::ostringstream out;
  // A side counts as whole when it read without an error; only then does a field missing from it
  // count as a difference.
  const Sides sides{a.error.empty(), b.error.empty()};
  CompareFields("label", a.label, b.label, sides, out);
  CompareLists(a.objects, b.objects, sides, out);
  CompareLists(a.links, b.links, sides, out);
  if (!a.error.empty()) out << "before does not read: " << a.error << "\n";
  if (!b.error.empty()) out << "after does not read: " << b.error << "\n";
  // Labels can differ in bytes and yet agree in every field, for example when a length of 1 is
  // stored as FF 01 00 instead of 01. The offset is then the only trace; it is also given when a
  // side did not read.
  if (!a.error.empty() || !b.error.empty() || out.str().empty()) {
    const size_t common = std::min(before.size(), after.size());
    // If one label is the beginning of the other, the offset is the length of the shorter one.
    const size_t at = std::mismatch(before.begin(), before.begin() + common, after.begin()).first - before.begin();
    out << "first differing byte at offset " << at << " (" << before.size() << " bytes before, " << after.size()
        << " after)\n";
  }
  return out.str();
}

// ---- A PNG made here.

namespace foreign_detail {

// The CRC-32 of PNG, worked out bit by bit without a table. As it inverts on entry and on return,
// an earlier result passed as crc continues the sum over further bytes.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    // The subtraction gives all ones when the lowest bit is set and zero otherwise, which applies
    // the polynomial without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// PNG stores its numbers high byte first, unlike the label format, so Out::Put cannot be used
// here.
void PutBigEndian(ForeignBytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data, which is why
// the two are joined first. The type must have four characters.
void Chunk(ForeignBytes& png, const char* type, const ForeignBytes& data) {
  PutBigEndian(png, uint32_t(data.size()));
  ForeignBytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  PutBigEndian(png, Crc32(typed.data(), typed.size()));
}

}  // namespace foreign_detail

// Builds a complete one-colour image with stored, uncompressed deflate blocks, so the bytes depend
// on the arguments alone and not on any library. The colour's high byte is not used.
ForeignBytes ForeignPng(int width, int height, ForeignRgb colour) {
  ForeignBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ForeignBytes header;
  PutBigEndian(header, uint32_t(width));
  PutBigEndian(header, uint32_t(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  ForeignBytes raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < width; ++x) raw.insert(raw.end(), {colour.r, colour.g, colour.b});
  }
  // The zlib header; read as one number, 0x7801 is a multiple of 31, as zlib demands.
  ForeignBytes z = {0x78, 0x01};
  // Adler-32 over the uncompressed rows, filter bytes included. The first sum starts at 1, and
  // 65521 is the modulus the checksum prescribes.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes because its length has 16 bits: 100000 bytes become
  // blocks of 65535 and 34465, the second marked final. The test for 0 gives empty data one block
  // too, as the stream needs a final one.
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n >= raw.size() ? 1 : 0);  // stored block, final when it is the last
    // The length and its bitwise complement, each low byte first; 4 bytes give 04 00 FB FF.
    z.insert(z.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    if (raw.empty()) break;
  }
  // The second sum goes into the upper half, and the whole is stored high byte first, in contrast
  // to the block lengths above.
  PutBigEndian(z, (b << 16) | a);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace zt::testing
