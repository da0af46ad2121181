/*
 * Converts records between AdoRows in memory and rowset XML text, in both directions. Writing
 * turns the fields into a schema and then each row into one element, using attribute names settled
 * before the first row. Reading is a single forward pass: it gathers attribute types from the
 * schema, fixes the field list when the first row arrives, and sizes and types every row by that
 * list. Both directions share one type table and one set of namespace names, so a change to either
 * affects files already saved. Failures in reading or writing surface as a CComError.
 */
#include "platform/database/recordset_xml.h"

#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "platform/core/text.h"
#include "platform/database/ado_errors.h"

namespace zt {

namespace {

// The writer binds these names to the prefixes s, dt, rs and z. The reader compares the names
// themselves, so a document may use other prefixes.
constexpr const char kSchemaNs[] = "uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882";
constexpr const char kTypeNs[] = "uuid:C2F41010-65B3-11d1-A29F-00AA00C14882";
constexpr const char kRowsetNs[] = "urn:schemas-microsoft-com:rowset";
constexpr const char kRowNs[] = "#RowsetSchema";

// How each ADO type is written: its XML data type, the provider type where the data type leaves it open, and
// whether it is fixed-length or long.
struct XmlType {
  int16_t ado;
  const char* dt;
  const char* dbtype;  // null: none
  // Written as rs:fixedlength and rs:long. On reading they help to tell apart types that share a
  // data type and provider type, such as adWChar, adVarWChar and adLongVarWChar.
  bool fixed;
  bool isLong;
};

// The order matters twice: AdoTypeOf falls back to the earliest suitable row, and TypeOf picks its
// default by index. Inserting a row above adVarWChar means changing that index.
constexpr XmlType kTypes[] = {
    {adSmallInt, "i2", nullptr, true, false},
    {adInteger, "int", nullptr, true, false},
    {adBigInt, "i8", nullptr, true, false},
    {adTinyInt, "i1", nullptr, true, false},
    {adUnsignedTinyInt, "ui1", nullptr, true, false},
    {adSingle, "r4", nullptr, true, false},
    {adDouble, "float", nullptr, true, false},
    {adCurrency, "number", "currency", true, false},
    {adDecimal, "number", "decimal", true, false},
    {adNumeric, "number", "numeric", true, false},
    {adBoolean, "boolean", nullptr, true, false},
    {adDate, "dateTime", "variantdate", true, false},
    {adDBDate, "date", nullptr, true, false},
    {adDBTime, "time", nullptr, true, false},
    {adDBTimeStamp, "dateTime", "timestamp", true, false},
    {adGUID, "uuid", nullptr, true, false},
    {adBSTR, "string", "bstr", false, false},
    {adChar, "string", "str", true, false},
    {adWChar, "string", nullptr, true, false},
    {adVarChar, "string", "str", false, false},
    {adVarWChar, "string", nullptr, false, false},
    {adLongVarChar, "string", "str", false, true},
    {adLongVarWChar, "string", nullptr, false, true},
    {adBinary, "bin.hex", nullptr, true, false},
    {adVarBinary, "bin.hex", nullptr, false, false},
    {adLongVarBinary, "bin.hex", nullptr, false, true},
};

const XmlType& TypeOf(int16_t ado) {
  for (const auto& t : kTypes)
    if (t.ado == ado) return t;
  return kTypes[20];  // text, for the types without an XML form
}

// Looks for a row that agrees in all four properties, then for the best row of the same data type,
// then for data types the table does not hold. With "string", "str" and neither flag the exact row
// is adVarChar; with "dateTime" and no provider type the first row of that data type, adDate, is
// taken.
std::optional<int16_t> AdoTypeOf(const std::string& dt, const std::string& dbtype, bool fixed, bool isLong) {
  // a number of another provider type (varnumeric, or none) keeps every decimal it has
  if (dt == "number" && dbtype != "currency" && dbtype != "decimal") return adNumeric;
  const XmlType* best = nullptr;
  for (const auto& t : kTypes) {
    if (dt != t.dt) continue;
    bool sameDb = dbtype == (t.dbtype ? t.dbtype : "");
    if (sameDb && t.fixed == fixed && t.isLong == isLong) return t.ado;
    // The first row of the data type is kept until one with the right provider type turns up. For
    // "number" and "decimal" without the fixed-length flag, adCurrency is held first and adDecimal
    // then replaces it.
    if (!best || (sameDb && !(dbtype == (best->dbtype ? best->dbtype : "")))) best = &t;
  }
  if (best) return best->ado;
  // Data types without a row of their own go to the type that carries them here. Anything else
  // gives nullopt, which ReadRecordsetXml reports together with the field's name.
  if (dt == "r8") return adDouble;
  if (dt == "i4") return adInteger;
  if (dt == "ui2" || dt == "ui4") return adInteger;
  if (dt == "ui8") return adBigInt;
  if (dt.empty() || dt == "char") return adVarWChar;
  return std::nullopt;
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters and pass undecoded, so an accented name
// remains usable. A colon is not accepted, since it would be read as a namespace prefix.
bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || std::isdigit(c) || c == '-' || c == '.'; }

bool IsXmlName(const std::string& name) {
  if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0]))) return false;
  // XML reserves names that begin with these letters in any case, so a column called "xmlish" is
  // written under a made-up name.
  if (EqualsNoCase(std::string_view(name).substr(0, 3), "xml")) return false;
  for (char c : name)
    if (!IsNameChar(static_cast<unsigned char>(c))) return false;
  return true;
}

// Without a precision, to_chars gives the shortest text that reads back as the same double, and it
// ignores the locale: 0.1 is written as "0.1".
std::string NumberText(double v) {
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}

// Kept apart from NumberText because the shortest text depends on the type: 0.1f widened to a
// double would be written as 0.10000000149011612.
std::string FloatText(float v) {
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}

// Writes mantissa divided by ten to the power of scale, without going through floating point. For
// 1 at scale 4, negative, the digits "1" are padded to "00001", the point goes in before the last
// four, and the result is "-0.0001".
std::string ScaledText(unsigned __int128 mantissa, unsigned scale, bool negative) {
  std::string digits;
  // The loop runs at least once so that zero gives "0" rather than no digits.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(mantissa % 10)));
    mantissa /= 10;
  } while (mantissa);
  if (scale > 0) {
    if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
    digits.insert(digits.size() - scale, 1, '.');
  }
  return negative ? "-" + digits : digits;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) out += {kDigits[b >> 4], kDigits[b & 15]};
  return out;
}

// The value's attribute text; nothing for a null or empty value.
std::optional<std::string> ValueText(const AdoVariant& v, int16_t fieldType) {
  switch (v.vt) {
    // With nullopt the writer leaves the attribute out, while an empty string is written as an
    // empty attribute. That difference is what keeps null and "" apart when the file is read.
    case VT_EMPTY:
    case VT_NULL:
    case VT_ERROR:
      return std::nullopt;
    case VT_BOOL:
      return v.integer ? "True" : "False";
    case VT_R4:
      return FloatText(static_cast<float>(v.real));
    case VT_R8:
      return NumberText(v.real);
    case VT_CY: {
      int64_t i = v.integer;
      // The value is widened before it is negated, because the lowest int64_t has no positive
      // counterpart in 64 bits.
      unsigned __int128 m = i < 0 ? static_cast<unsigned __int128>(-(static_cast<__int128>(i))) : i;
      return ScaledText(m, 4, i < 0);
    }
    case VT_DECIMAL: {
      unsigned __int128 m = (static_cast<unsigned __int128>(v.decimal.hi32) << 64) | v.decimal.lo64;
      // The sign is dropped for a zero mantissa, so a negative zero is written as plain zero.
      return ScaledText(m, v.decimal.scale, v.decimal.sign != 0 && m != 0);
    }
    case VT_DATE: {
      if (fieldType == adDBDate) return FormatVariantDate(v.real, "%Y-%m-%d");
      if (fieldType == adDBTime) return FormatVariantDate(v.real, "%H:%M:%S");
      // milliseconds when there are any, after the whole seconds (dates before 1900 keep whole seconds: their
      // serial counts the time forward from a day counted back)
      double milliseconds = std::round(v.real * 86400000.0);
      if (v.real < 0 || std::fmod(milliseconds, 1000.0) == 0) return FormatVariantDate(v.real, "%Y-%m-%dT%H:%M:%S");
      double seconds = std::floor(milliseconds / 1000.0);
      char fraction[8];
      std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(milliseconds - seconds * 1000.0));
      return FormatVariantDate(seconds / 86400.0, "%Y-%m-%dT%H:%M:%S") + fraction;
    }
    case VT_BSTR:
      return v.text;
    case VT_ARRAY | VT_UI1:
      return Hex(v.bytes);
    default:
      // Unsigned kinds are also held in the signed integer member. The cast keeps a VT_UI8 value
      // with its top bit set from being written as negative.
      if (v.vt == VT_UI1 || v.vt == VT_UI2 || v.vt == VT_UI4 || v.vt == VT_UI8 || v.vt == VT_UINT)
        return std::to_string(static_cast<uint64_t>(v.integer));
      return std::to_string(v.integer);
  }
}

// Owns a libxml2 text writer and the memory buffer it fills. Elements nest by matching Start and
// End calls, and a failed libxml2 call in them becomes a CComError through Check, so callers need
// not test results.
class Writer {
 public:
  Writer() : m_buffer(xmlBufferCreate()), m_writer(m_buffer ? xmlNewTextWriterMemory(m_buffer, 0) : nullptr) {
    if (!m_writer) throw CComError(kHrFail, "The records cannot be written as XML: out of memory.");
    xmlTextWriterSetIndent(m_writer, 1);
    xmlTextWriterSetIndentString(m_writer, BAD_CAST "\t");
  }
  ~Writer() {
    // The writer is freed first because freeing it can still push pending text into the buffer.
    if (m_writer) xmlFreeTextWriter(m_writer);
    if (m_buffer) xmlBufferFree(m_buffer);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void Start(const char* name) { Check(xmlTextWriterStartElement(m_writer, BAD_CAST name)); }
  void End() { Check(xmlTextWriterEndElement(m_writer)); }
  // Has to follow Start before any child element is begun. libxml2 escapes the value, writing line
  // breaks and tabs as character references, since a parser would turn raw ones in an attribute
  // into spaces.
  void Attribute(const char* name, const std::string& value) {
    Check(xmlTextWriterWriteAttribute(m_writer, BAD_CAST name, BAD_CAST value.c_str()));
  }
  std::string Finish() {
    Check(xmlTextWriterEndDocument(m_writer));
    // Pending output has to reach the buffer before its content is copied. The returned string is
    // a copy, because the buffer goes away with the Writer.
    xmlTextWriterFlush(m_writer);
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(m_buffer)),
                       static_cast<size_t>(xmlBufferLength(m_buffer)));
  }

 private:
  void Check(int rc) {
    if (rc < 0) throw CComError(kHrFail, "The records cannot be written as XML.");
  }
  // Declared before m_writer because members are initialised in declaration order and m_writer is
  // created on this buffer.
  xmlBufferPtr m_buffer;
  xmlTextWriterPtr m_writer;
};

}  // namespace

// Goes over the fields twice before the rows: once to settle a unique attribute name for each,
// once to describe them. The row loop then uses those names by index.
std::string WriteRecordsetXml(const AdoRows& rows) {
  Writer w;
  w.Start("xml");
  w.Attribute("xmlns:s", kSchemaNs);
  w.Attribute("xmlns:dt", kTypeNs);
  w.Attribute("xmlns:rs", kRowsetNs);
  w.Attribute("xmlns:z", kRowNs);
  w.Start("s:Schema");
  w.Attribute("id", "RowsetSchema");
  w.Start("s:ElementType");
  w.Attribute("name", "row");
  w.Attribute("content", "eltOnly");
  // a field whose name cannot be an attribute's, or repeats one, is written under a made-up one
  std::vector<std::string> attributeNames;
  std::set<std::string> taken;
  for (size_t i = 0; i < rows.fields.size(); ++i) {
    const std::string& name = rows.fields[i].name;
    // Names are compared in lower case, so "Qty" and "QTY" do not both become attributes. "Unit
    // Price" as the second field becomes "c1"; if the first field is itself called "c1", the loop
    // below makes it "c1_".
    std::string attribute = IsXmlName(name) && !taken.count(MakeLower(name)) ? name : "c" + std::to_string(i);
    while (taken.count(MakeLower(attribute))) attribute += "_";
    taken.insert(MakeLower(attribute));
    attributeNames.push_back(attribute);
  }
  for (size_t i = 0; i < rows.fields.size(); ++i) {
    const AdoField& f = rows.fields[i];
    // A type missing from the table is declared as a plain string, so such a field comes back as
    // adVarWChar.
    const XmlType& t = TypeOf(f.type);
    w.Start("s:AttributeType");
    w.Attribute("name", attributeNames[i]);
    // The real name is added only where it differs from the attribute's; the reader falls back to
    // the attribute name when rs:name is absent.
    if (attributeNames[i] != f.name) w.Attribute("rs:name", f.name);
    w.Attribute("rs:number", std::to_string(i + 1));
    // Either flag makes the field nullable here, while rs:maybenull below follows adFldMayBeNull
    // alone. The reader sets one flag from each attribute.
    if (f.attributes & (adFldIsNullable | adFldMayBeNull)) w.Attribute("rs:nullable", "true");
    w.Attribute("rs:writeunknown", "true");
    w.Start("s:datatype");
    w.Attribute("dt:type", t.dt);
    if (t.dbtype) w.Attribute("rs:dbtype", t.dbtype);
    // A negative size is written as 0.
    w.Attribute("dt:maxLength", std::to_string(std::max<int32_t>(f.definedSize, 0)));
    if (t.fixed) w.Attribute("rs:fixedlength", "true");
    if (t.isLong) w.Attribute("rs:long", "true");
    w.Attribute("rs:maybenull", f.attributes & adFldMayBeNull ? "true" : "false");
    w.End();
    w.End();
  }
  w.Start("s:extends");
  w.Attribute("type", "rs:rowbase");
  w.End();
  // Closes s:ElementType and then s:Schema, so that rs:data stands beside the schema and not
  // inside it.
  w.End();
  w.End();
  w.Start("rs:data");
  for (const auto& row : rows.rows) {
    w.Start("z:row");
    // Both limits are needed, since a row may hold more or fewer values than there are fields. A
    // value the row lacks gets no attribute and so reads back as null.
    for (size_t i = 0; i < rows.fields.size() && i < row.size(); ++i)
      if (auto text = ValueText(row[i], rows.fields[i].type)) w.Attribute(attributeNames[i].c_str(), *text);
    w.End();
  }
  w.End();
  w.End();
  return w.Finish();
}

namespace {

// Wraps libxml2's pull parser, which holds one current node. Next moves it, and the other methods
// describe the node it last reached.
class Reader {
 public:
  explicit Reader(const std::string& document) {
    // no network, no entity substitution, no DTD loading: the document alone
    if (document.size() > static_cast<size_t>(INT32_MAX))
      throw CComError(kHrFail, "The file is too large to be read as a recordset.");
    // The parser takes the length as an int, which is why larger documents are turned away above.
    m_reader = xmlReaderForMemory(document.data(), static_cast<int>(document.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!m_reader) throw CComError(kHrFail, "The file is not a recordset saved as XML.");
  }
  ~Reader() {
    if (m_reader) xmlFreeTextReader(m_reader);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // False means the end of the document. Damage is noticed only when parsing gets to it, so rows
  // may already have been read by then; the exception discards them.
  bool Next() {
    int rc = xmlTextReaderRead(m_reader);
    if (rc < 0) throw CComError(kHrFail, "The recordset XML is damaged: it is not well-formed XML.");
    return rc == 1;
  }
  int Depth() const { return xmlTextReaderDepth(m_reader); }
  // An element closed in its own tag, such as <rs:update/>, produces no end node, so callers
  // cannot count on an end for every start.
  bool IsEndOf(const char* ns, const char* local) const {
    return xmlTextReaderNodeType(m_reader) == XML_READER_TYPE_END_ELEMENT && Named(ns, local);
  }
  bool IsAnyElement() const { return xmlTextReaderNodeType(m_reader) == XML_READER_TYPE_ELEMENT; }
  bool IsElement(const char* ns, const char* local) const { return IsAnyElement() && Named(ns, local); }
  // An element without a namespace has a null URI and therefore matches nothing here.
  bool Named(const char* ns, const char* local) const {
    const xmlChar* n = xmlTextReaderConstLocalName(m_reader);
    const xmlChar* u = xmlTextReaderConstNamespaceUri(m_reader);
    return n && u && std::string_view(reinterpret_cast<const char*>(n)) == local &&
           std::string_view(reinterpret_cast<const char*>(u)) == ns;
  }
  std::optional<std::string> Attribute(const char* ns, const char* local) const {
    // A null ns looks for an attribute written without a prefix. libxml2 hands over an allocated
    // string, which is copied and then freed.
    xmlChar* v = ns ? xmlTextReaderGetAttributeNs(m_reader, BAD_CAST local, BAD_CAST ns)
                    : xmlTextReaderGetAttribute(m_reader, BAD_CAST local);
    if (!v) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return out;
  }
  // Every attribute of the current element without a namespace: (local name, value).
  template <typename F>
  void EachPlainAttribute(F f) {
    if (xmlTextReaderMoveToFirstAttribute(m_reader) != 1) return;
    do {
      // In a do loop, continue goes to the condition, so the step to the next attribute still
      // happens.
      if (xmlTextReaderConstNamespaceUri(m_reader)) continue;
      const xmlChar* n = xmlTextReaderConstLocalName(m_reader);
      const xmlChar* v = xmlTextReaderConstValue(m_reader);
      if (n && v) f(reinterpret_cast<const char*>(n), reinterpret_cast<const char*>(v));
    } while (xmlTextReaderMoveToNextAttribute(m_reader) == 1);
    // Puts the cursor back on the element, so that depth and name queries do not answer for the
    // last attribute.
    xmlTextReaderMoveToElement(m_reader);
  }

 private:
  xmlTextReaderPtr m_reader = nullptr;
};

// An absent attribute counts as false, as does any other spelling.
bool IsTrue(const std::optional<std::string>& v) { return v && (*v == "true" || *v == "1" || *v == "True"); }

// The text is cut to 40 characters to keep the message short whatever the file holds. Being
// noreturn, it can end a case of Value that has nothing to return.
[[noreturn]] void BadValue(const AdoField& f, const std::string& text) {
  std::string shown = CharacterCount(text) > 40 ? Left(text, 40) + "..." : text;
  throw CComError(kHrFail, "The recordset XML is damaged: '" + shown + "' is no value of the field '" +
                               f.name + "'.");
}

// The whole text must be used up and lie within the type's range. "1x" stops at the x and is
// refused; "40000" parses but exceeds the VT_I2 limit of 32767.
AdoVariant IntegerValue(const AdoField& f, const std::string& text, uint16_t vt, int64_t low, int64_t high) {
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < low || v > high) BadValue(f, text);
  return AdoVariant::Int(vt, v);
}

std::optional<double> DateOf(const std::string& text) {
  std::string t = text;
  // a time zone or fraction that the value was written with
  if (t.size() > 19 && (t[19] == '.' || t[19] == '+' || t[19] == '-' || t[19] == 'Z')) {
    double fraction = 0;
    if (t[19] == '.') {
      size_t end = 20;
      while (end < t.size() && std::isdigit(static_cast<unsigned char>(t[end]))) ++end;
      ScanDouble("0" + t.substr(19, end - 19), fraction);
    }
    t = t.substr(0, 19);
    auto d = ParseVariantDate(t);
    if (!d) return std::nullopt;
    // A negative serial counts its time of day away from zero, so a later moment on such a day is
    // a lower number and the fraction is subtracted.
    return *d + (*d >= 0 ? fraction : -fraction) / 86400.0;
  }
  return ParseVariantDate(t);
}

// Turns attribute text into a value of the field's type, and calls BadValue for text that does not
// fit it. Types without a case, GUIDs among them, are kept as text.
AdoVariant Value(const AdoField& f, const std::string& text) {
  switch (f.type) {
    case adSmallInt: return IntegerValue(f, text, VT_I2, INT16_MIN, INT16_MAX);
    case adInteger: return IntegerValue(f, text, VT_I4, INT32_MIN, INT32_MAX);
    case adBigInt: return IntegerValue(f, text, VT_I8, INT64_MIN, INT64_MAX);
    case adTinyInt: return IntegerValue(f, text, VT_I1, INT8_MIN, INT8_MAX);
    case adUnsignedTinyInt: return IntegerValue(f, text, VT_UI1, 0, UINT8_MAX);
    case adSingle:
    case adDouble: {
      double v = 0;
      if (!ScanDouble(text, v)) BadValue(f, text);
      // A single is narrowed to float first, so that it equals the value it was written from:
      // "0.1" read as a double is not the same number as 0.1f.
      return AdoVariant::Real(f.type == adSingle ? VT_R4 : VT_R8, f.type == adSingle ? static_cast<float>(v) : v);
    }
    case adCurrency: {
      auto d = AdoDecimal::FromText(text);
      if (!d || d->scale > 4) BadValue(f, text);
      unsigned __int128 m = (static_cast<unsigned __int128>(d->hi32) << 64) | d->lo64;
      // Brings the value to ten-thousandths: "12.5" arrives as 125 at scale 1 and is multiplied
      // three times to 125000. A 96-bit mantissa times at most 10000 fits in 128 bits, so the
      // range test that follows sees the true product.
      for (int s = d->scale; s < 4; ++s) m *= 10;
      if (m > static_cast<unsigned __int128>(INT64_MAX)) BadValue(f, text);
      int64_t v = static_cast<int64_t>(m);
      return AdoVariant::Int(VT_CY, d->sign ? -v : v);
    }
    case adDecimal:
    case adNumeric: {
      auto d = AdoDecimal::FromText(text);
      if (!d) BadValue(f, text);
      AdoVariant v{VT_DECIMAL};
      v.decimal = *d;
      return v;
    }
    case adBoolean: {
      std::string t = MakeLower(text);
      if (t == "true" || t == "1" || t == "-1") return AdoVariant::Int(VT_BOOL, VARIANT_TRUE);
      if (t == "false" || t == "0") return AdoVariant::Int(VT_BOOL, VARIANT_FALSE);
      BadValue(f, text);
    }
    case adDate:
    case adDBDate:
    case adDBTime:
    case adDBTimeStamp: {
      auto d = DateOf(text);
      if (!d) BadValue(f, text);
      return AdoVariant::Real(VT_DATE, *d);
    }
    case adBinary:
    case adVarBinary:
    case adLongVarBinary: {
      if (text.size() % 2) BadValue(f, text);
      AdoVariant v{VT_ARRAY | VT_UI1};
      v.bytes.reserve(text.size() / 2);
      for (size_t i = 0; i < text.size(); i += 2) {
        uint8_t b = 0;
        auto r = std::from_chars(text.data() + i, text.data() + i + 2, b, 16);
        // Both characters must be hex digits; for "1g" parsing stops after one and the value is
        // refused.
        if (r.ec != std::errc() || r.ptr != text.data() + i + 2) BadValue(f, text);
        v.bytes.push_back(b);
      }
      return v;
    }
    default:
      return AdoVariant::Text(text);
  }
}

}  // namespace

// Works as a state machine over the elements in document order. Schema elements fill declared,
// globals and slots; the first row calls makeFields, which turns these into the field list; each
// later row is read against it. Depths recorded on the way in tell the recordset's own row type
// from one nested in it.
AdoRows ReadRecordsetXml(const std::string& document) {
  Reader xml(document);
  AdoRows out;
  // Keyed by the XML attribute name, not by the field's real name, since that is what the rows
  // carry.
  std::map<std::string, size_t> byAttribute;
  bool inSchema = false, sawSchema = false, inField = false;
  // The recordset's own row type is the first in the schema; a row type inside it is a child recordset's
  // (a hierarchical recordset), whose fields are not the parent's.
  int schemaDepth = -1, rowTypeDepth = -1, fieldDepth = -1;
  // The row type's fields, in its order: each declared in it, or referred to by an s:attribute whose type is
  // declared once for the whole schema (an attribute type the schema holds beside its row types).
  struct Slot {
    std::string name;
    bool global;
  };
  std::vector<Slot> slots;
  // A std::map does not move its elements when others are inserted, so current can point at one of
  // them.
  std::map<std::string, AdoField> declared, globals;
  AdoField* current = nullptr;  // the attribute type whose datatype comes next
  bool fieldsMade = false;
  // Runs at the first row, and once more after the loop for a document without rows; fieldsMade
  // turns the later calls into nothing.
  auto makeFields = [&] {
    if (fieldsMade) return;
    fieldsMade = true;
    for (const Slot& slot : slots) {
      // a reference names the row type's own attribute type where it has one of that name
      const AdoField* field = nullptr;
      if (const auto own = declared.find(slot.name); own != declared.end()) field = &own->second;
      if (const auto shared = globals.find(slot.name); !field && slot.global && shared != globals.end())
        field = &shared->second;
      if (!field)
        throw CComError(kHrFail, "The recordset XML is damaged: its row type refers to the attribute type '" +
                                     Left(slot.name, 40) + "', which its schema does not declare.");
      if (byAttribute.count(slot.name)) {
        if (slot.global) continue;  // the reference of a type it declares
        throw CComError(kHrFail, "The recordset XML is damaged: a field has no name or the name of another.");
      }
      byAttribute[slot.name] = out.fields.size();
      out.fields.push_back(*field);
    }
  };
  // A null value takes no bytes in a row; the values held in memory are kept in proportion to the file.
  const size_t budget = document.size() * 4 + 65536;
  // Counts fields times rows, whether or not a value is given, because a row takes memory for
  // every field.
  size_t cells = 0;
  // What holds each open element of the data: a row's place says what it is.
  enum class Holder { other, data, insert, update, original, erased, row };
  std::vector<Holder> holders;
  // A changed row is saved as its original values and the values that changed; the recordset holds the two made
  // one, in the place of the change.
  std::optional<std::vector<AdoVariant>> original, changed;
  // Marks the attributes the changed row really carried. One that is missing there means
  // "unchanged", not null, so the original value must stay.
  std::vector<bool> changedPresent;
  auto readRow = [&](std::vector<bool>* present) {
    // Counted before the row is allocated, so that the limit is applied ahead of the memory it
    // guards.
    cells += out.fields.size();
    if (cells > budget)
      throw CComError(kHrFail, "The recordset XML is damaged: it holds more values than a file of its size can.");
    // Fields without an attribute in the row stay null.
    std::vector<AdoVariant> row(out.fields.size(), AdoVariant::Null());
    if (present) present->assign(out.fields.size(), false);
    xml.EachPlainAttribute([&](const char* name, const char* value) {
      auto at = byAttribute.find(name);
      // An attribute that belongs to no field is ignored.
      if (at == byAttribute.end()) return;
      row[at->second] = Value(out.fields[at->second], value);
      if (present) (*present)[at->second] = true;
    });
    return row;
  };
  // Called with false after each half of a change, when it acts only if both are present, and with
  // true when the change is over and a lone half must be kept. An original of (7, "Tea", 100) and
  // a changed row carrying only 120 for the third field give (7, "Tea", 120).
  auto finishChange = [&](bool ended) {
    if (original && changed) {
      for (size_t i = 0; i < changedPresent.size(); ++i)
        if (changedPresent[i]) (*original)[i] = std::move((*changed)[i]);
      out.rows.push_back(std::move(*original));
    } else if (ended && changed) {
      out.rows.push_back(std::move(*changed));  // a change without its original: the values it has
    } else if (ended && original) {
      out.rows.push_back(std::move(*original));
    } else {
      return;
    }
    // An optional that was moved from still counts as filled, so both are cleared before the next
    // change.
    original.reset(), changed.reset();
  };
  while (xml.Next()) {
    const int depth = std::max(xml.Depth(), 0);
    // Tested ahead of the element check below, which skips end nodes.
    if (xml.IsEndOf(kRowsetNs, "update")) {
      finishChange(true);
      continue;
    }
    if (!xml.IsAnyElement()) continue;
    // Cutting the list to the current depth drops elements that have closed. For a row at depth 2
    // it leaves the root and rs:data, so holder is data.
    holders.resize(static_cast<size_t>(depth), Holder::other);
    const Holder holder = holders.empty() ? Holder::other : holders.back();
    // Looked up before the current element is added, so a row does not count as lying in itself.
    const bool inRow = std::find(holders.begin(), holders.end(), Holder::row) != holders.end();
    holders.push_back(xml.IsElement(kRowNs, "row")            ? Holder::row
                      : xml.IsElement(kRowsetNs, "data")     ? Holder::data
                      : xml.IsElement(kRowsetNs, "insert")   ? Holder::insert
                      : xml.IsElement(kRowsetNs, "update")   ? Holder::update
                      : xml.IsElement(kRowsetNs, "original") ? Holder::original
                      : xml.IsElement(kRowsetNs, "delete")   ? Holder::erased
                                                             : Holder::other);
    if (xml.IsElement(kSchemaNs, "Schema")) {
      inSchema = sawSchema = true;
      // Only the first schema and the first row type set their depths; later or nested ones leave
      // them alone.
      if (schemaDepth < 0) schemaDepth = depth;
    } else if (inSchema && xml.IsElement(kSchemaNs, "ElementType")) {
      if (rowTypeDepth < 0) rowTypeDepth = depth;
      inField = false;
    } else if (inSchema && xml.IsElement(kSchemaNs, "AttributeType") &&
               (depth == schemaDepth + 1 || rowTypeDepth < 0 || depth == rowTypeDepth + 1)) {
      auto name = xml.Attribute(nullptr, "name");
      // With the schema at depth 1, shared types stand at 2 beside the row type and its own at 3.
      // A nested row type stands at 3 and its types at 4, which the condition above leaves out.
      const bool global = depth == schemaDepth + 1;
      auto& into = global ? globals : declared;
      if (!name || name->empty() || into.count(*name))
        throw CComError(kHrFail, "The recordset XML is damaged: a field has no name or the name of another.");
      AdoField f;
      f.name = xml.Attribute(kRowsetNs, "name").value_or(*name);
      // The type that stays if no s:datatype follows.
      f.type = adVarWChar;
      if (IsTrue(xml.Attribute(kRowsetNs, "nullable"))) f.attributes |= adFldIsNullable;
      current = &(into[*name] = f);
      // A shared type becomes a field only when the row type refers to it, so it takes no slot
      // here.
      if (!global) slots.push_back({*name, false});
      inField = true;
      fieldDepth = depth;
    } else if (inSchema && rowTypeDepth >= 0 && depth == rowTypeDepth + 1 && xml.IsElement(kSchemaNs, "attribute")) {
      auto type = xml.Attribute(nullptr, "type");
      if (type && !type->empty()) slots.push_back({*type, true});
      inField = false;
    } else if (inField && depth == fieldDepth + 1 && xml.IsElement(kSchemaNs, "datatype")) {
      AdoField& f = *current;
      std::string dt = xml.Attribute(kTypeNs, "type").value_or("");
      std::string dbtype = xml.Attribute(kRowsetNs, "dbtype").value_or("");
      bool fixed = IsTrue(xml.Attribute(kRowsetNs, "fixedlength")), isLong = IsTrue(xml.Attribute(kRowsetNs, "long"));
      auto type = AdoTypeOf(dt, dbtype, fixed, isLong);
      if (!type)
        throw CComError(kHrFail, "The recordset XML gives the field '" + f.name + "' the type '" +
                                     Left(dt, 40) + "', which cannot be read.");
      f.type = *type;
      // A missing maxLength counts as 0, and a negative one is raised to 0.
      int size = 0;
      ScanInt(xml.Attribute(kTypeNs, "maxLength").value_or("0"), size);
      f.definedSize = std::max(size, 0);
      if (fixed) f.attributes |= adFldFixed;
      if (isLong) f.attributes |= adFldLong;
      if (IsTrue(xml.Attribute(kRowsetNs, "maybenull"))) f.attributes |= adFldMayBeNull;
      inField = false;
    } else if (xml.IsElement(kRowsetNs, "update")) {
      finishChange(true);
    } else if (xml.IsElement(kRowNs, "row")) {
      if (!sawSchema) throw CComError(kHrFail, "The recordset XML is damaged: its rows come before its schema.");
      inSchema = inField = false;
      // The fields have to be settled before any row is read, because a row is sized and typed by
      // them.
      makeFields();
      // a child recordset's rows lie in its parent's: the parent's records are read, not its children
      if (inRow) continue;
      // The parent element decides: inside rs:original the row holds old values, directly inside
      // rs:update the new ones. Rows under rs:data or rs:insert are taken as they are.
      switch (holder) {
        case Holder::erased:  // a deleted row is no record of the recordset
          break;
        case Holder::original:
          original = readRow(nullptr);
          finishChange(false);
          break;
        case Holder::update:
          changed = readRow(&changedPresent);
          finishChange(false);
          break;
        default:
          out.rows.push_back(readRow(nullptr));
      }
    }
  }
  // Keeps a half change that was still waiting when the elements ran out.
  finishChange(true);
  if (!sawSchema) throw CComError(kHrFail, "The file is not a recordset saved as XML: it has no rowset schema.");
  makeFields();
  return out;
}

}  // namespace zt
