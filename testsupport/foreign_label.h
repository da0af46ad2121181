// Label files as another program writes them, field by field from the format's own tables, and read back field
// by field: fixtures whose bytes never passed through the program's writer, and a reader that says which field of
// which object two files disagree on.
//
//   ForeignLabel label;
//   label.Set("stock.PaperWidth", 4.0).Set("printerName", "Zebra");
//   label.objects.push_back(ForeignObject(foreignText)
//                               .Set("height", -900).Set("textFont.face", "Tahoma").Set("textFont.weight", 0)
//                               .Set("dataSource", 2).Set("counterLimit", int64_t{99999}));
//   std::vector<uint8_t> bytes = WriteForeignLabel(label);
//   ... open, edit, save ...
//   EXPECT_EQ(DescribeFieldDifferences(bytes, saved), "");   // else "object 0 (text) height: -900 -> 899"
//
// Field names are the record's own ("left", "counterLimit"), with a dot into the records a record holds
// ("textFont.face", "connection.tableName", "stock.region[2].ShiftX", "pageSize.x"). An unknown name, or a value
// the field's encoding cannot take, throws std::invalid_argument: a typo never writes a default in silence.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zt::testing {

// A string field: Windows-1252 bytes, or, where asked, the archive's Unicode form (0xFF 0xFFFE, a second length
// prefix, UTF-16LE). Text that Windows-1252 cannot hold must ask for the Unicode form.
struct ForeignText {
  std::string utf8;
  bool unicodeForm = false;
  bool operator==(const ForeignText&) const = default;
};
inline ForeignText UnicodeForm(std::string utf8) { return {std::move(utf8), true}; }

// A colour as stored, 0x00BBGGRR; `high` is the byte above blue, 0 from every writer.
struct ForeignRgb {
  uint8_t r = 0, g = 0, b = 0, high = 0;
  bool operator==(const ForeignRgb&) const = default;
};

using ForeignBytes = std::vector<uint8_t>;
using ForeignStrings = std::vector<std::string>;
using ForeignInts = std::vector<int32_t>;

// One field's value. Integers cover int32, uint32, uint8 and int64 fields (range-checked when set); doubles
// cover float64 and float32 fields. Fixed text buffers (a LOGFONT's face, the stock's BackgroundImage) take
// text, or bytes of the buffer's exact size for what lies after the terminator too.
class ForeignValue {
 public:
  ForeignValue(int v) : v_(int64_t{v}) {}
  ForeignValue(long v) : v_(int64_t{v}) {}
  ForeignValue(long long v) : v_(int64_t{v}) {}
  ForeignValue(unsigned v) : v_(int64_t{v}) {}
  ForeignValue(double v) : v_(v) {}
  ForeignValue(const char* v) : v_(ForeignText{v}) {}
  ForeignValue(std::string v) : v_(ForeignText{std::move(v)}) {}
  ForeignValue(ForeignText v) : v_(std::move(v)) {}
  ForeignValue(ForeignRgb v) : v_(v) {}
  ForeignValue(const ForeignStrings& v);
  ForeignValue(std::vector<ForeignText> v) : v_(std::move(v)) {}
  ForeignValue(ForeignInts v) : v_(std::move(v)) {}
  ForeignValue(ForeignBytes v) : v_(std::move(v)) {}

  using Variant = std::variant<int64_t, double, ForeignText, ForeignRgb, std::vector<ForeignText>, ForeignInts,
                               ForeignBytes>;
  const Variant& Get() const { return v_; }
  bool operator==(const ForeignValue&) const = default;

 private:
  Variant v_;
};

enum class ForeignEncoding {
  int32, uint32, uint8, int64, float32, float64,
  string,      // archive string
  colour,      // uint32 0x00BBGGRR
  fixedText,   // `size` bytes, terminated text
  stringList,  // int32 count, strings
  int32List,   // int32 count, values
  leadingInts, // int32 count C, then at least one value (the label file's reserved block)
  sizedBytes,  // int32 count N, N bytes: PNG streams, raw image bytes
  record,      // the fields of `fields`, inline
  recordList,  // int32 count, records (objects, children, database links)
  rowStrings,  // for each of `rowCount` rows, one string of each of `columns`
  rowFlags,    // `rowCount` int32 values, no count of their own
};

// One stored item of a record, in file order. A versioned record reads the item only when its version is above
// `readAbove`; the items of a record inside another (`fields`) follow their holder's gate.
struct ForeignItem {
  std::string name;
  ForeignEncoding encoding;
  double readAbove;
  ForeignValue byDefault;
  const std::vector<ForeignItem>* fields = nullptr;       // record
  std::map<std::string, ForeignValue> fieldDefaults = {};  // record: this holder's own defaults of its fields
  size_t size = 0;                                         // fixedText
  std::vector<std::string> columns = {};                   // rowStrings
};

// The tables. Label object record (version 5.9), label file (5.5), database link (1.0), connection record,
// LOGFONT, pair, rectangle, stock region slot.
const std::vector<ForeignItem>& ForeignObjectItems();
const std::vector<ForeignItem>& ForeignLabelItems();
const std::vector<ForeignItem>& ForeignLinkItems();
const std::vector<ForeignItem>& ForeignConnectionItems();
const std::vector<ForeignItem>& ForeignLogFontItems();

struct ForeignSchema;

// A field as the record stores it: its name, encoding and default, and the version above which it is stored (the
// gate of its row, or of the record holding it).
struct ForeignFieldInfo {
  std::string name;
  ForeignEncoding encoding;
  ForeignValue byDefault;
  double readAbove;
};

// Field values by name over one table; a field not set holds its default.
class ForeignFields {
 public:
  virtual ~ForeignFields() = default;
  void SetField(const std::string& name, ForeignValue value);
  const ForeignValue& GetField(const std::string& name) const;
  bool IsSet(const std::string& name) const { return values_.count(name) != 0; }
  const ForeignSchema& Schema() const { return *schema_; }
  // Every field of the record, in file order.
  const std::vector<ForeignFieldInfo>& Fields() const;

 protected:
  explicit ForeignFields(const ForeignSchema& schema) : schema_(&schema) {}
  ForeignFields(const ForeignFields&) = default;
  ForeignFields(ForeignFields&&) = default;
  ForeignFields& operator=(const ForeignFields&) = default;
  ForeignFields& operator=(ForeignFields&&) = default;

 private:
  const ForeignSchema* schema_;
  std::map<std::string, ForeignValue> values_;
};

// Kinds of label objects.
enum ForeignKind : int32_t {
  foreignRectangle = 0, foreignEllipse = 1, foreignLine = 3, foreignBarcode = 4, foreignImage = 5,
  foreignText = 7, foreignRfid = 8, foreignFim = 9, foreignGroup = 10,
};

class ForeignObject : public ForeignFields {
 public:
  explicit ForeignObject(int32_t kind = foreignRectangle);
  ForeignObject& Set(const std::string& name, ForeignValue value) {
    SetField(name, std::move(value));
    return *this;
  }
  ForeignObject& Add(ForeignObject child) {
    children.push_back(std::move(child));
    return *this;
  }
  std::vector<ForeignObject> children;
};

class ForeignLink : public ForeignFields {
 public:
  ForeignLink();
  ForeignLink& Set(const std::string& name, ForeignValue value) {
    SetField(name, std::move(value));
    return *this;
  }
};

class ForeignLabel : public ForeignFields {
 public:
  ForeignLabel();
  ForeignLabel& Set(const std::string& name, ForeignValue value) {
    SetField(name, std::move(value));
    return *this;
  }
  std::vector<ForeignObject> objects;
  std::vector<ForeignLink> links;
};

// The label file; the version fields (5.5 and 5.9 unless set) choose which items are written.
std::vector<uint8_t> WriteForeignLabel(const ForeignLabel& label);
// One object record on its own, its children inside.
std::vector<uint8_t> WriteForeignObject(const ForeignObject& object);

// A label file read item by item from the same tables. Never trusts the bytes: a damaged file stops the reading
// with `error` (naming the byte offset, the object and the field), keeping what was read before.
struct ForeignReadResult {
  ForeignLabel label;
  std::string error;
  size_t errorOffset = 0;
};
ForeignReadResult ReadForeignLabel(std::span<const uint8_t> bytes);

// What a file holds, printable: the label's own fields, then every object depth first ("object 2",
// "object 2.child 0") and every database link ("link 0"), each with its fields as (name, value) in file order.
struct ForeignFieldList {
  std::string path;
  std::string kind;  // object kind in words ("text", "group"); empty for links
  std::vector<std::pair<std::string, std::string>> fields;
};
struct ParsedLabelFields {
  std::vector<std::pair<std::string, std::string>> label;
  std::vector<ForeignFieldList> objects;
  std::vector<ForeignFieldList> links;
  std::string error;  // empty when the whole file was read
  size_t errorOffset = 0;
};
ParsedLabelFields ParseLabelFields(std::span<const uint8_t> bytes);

// "" for equal files; otherwise one line per differing field, "object 3 (text) height: -900 -> 899",
// "label stock.PaperWidth: 4 -> 4.5", and, when a file does not read, why and the first differing byte offset.
std::string DescribeFieldDifferences(std::span<const uint8_t> before, std::span<const uint8_t> after);

// The printable form ParseLabelFields gives a value of that encoding.
std::string PrintForeignValue(const ForeignValue& value, ForeignEncoding encoding);

// A complete PNG file (8-bit RGB, stored deflate blocks) of one colour, made here.
ForeignBytes ForeignPng(int width, int height, ForeignRgb colour);

}  // namespace zt::testing
