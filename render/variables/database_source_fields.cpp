// Reading a Database object's record: the record of a label, one field's value and the field tokens of a text.
#include <cctype>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "model/label_view_services.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/field_names.h"
#include "render/values/currency_text.h"
#include "render/variables/database_source.h"
#include "render/variables/label_evaluation.h"

namespace zt {

namespace {

// A value that holds its own token would otherwise grow without end.
constexpr int kMaxTokenReplacements = 1000;
constexpr size_t kMaxReplacedSize = 1 << 20;
// A field name, in a rich text's notation too, is far shorter: a longer span is no token, and the search
// stays linear in the text.
constexpr size_t kMaxTokenNameLength = 4096;

bool IsNumericType(int16_t type) {
  switch (type) {
    case adNumeric:
    case 139:  // adVarNumeric
    case adSingle:
    case adDouble:
    case adCurrency:
    case adDecimal:
    case adTinyInt:
    case adSmallInt:
    case adInteger:
    case adBigInt:
      return true;
    default:
      return false;
  }
}

bool HasOpenRecordset(const CLabelObject& object) {
  return object.database && object.database->IsOpen() && object.recordset && object.recordset->IsOpen();
}

// Each UTF-16 unit as the rich-text escape "\u<decimal>?"; a line end (CR LF as one) as the rich text's line
// break, since an escaped line end reads as no break.
std::string EscapeUnicodeForRtf(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\r' || unit == u'\n') {
      if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += GetTextFormLineBreak(TextForm::rich);
      continue;
    }
    out += "\\u" + std::to_string(static_cast<unsigned>(unit)) + "?";
  }
  return out;
}

std::string NarrowName(const std::string& name) { return name; }
std::string NarrowName(const std::u16string& name) { return FromUtf16(name); }

// The search rules of both token replacements: at each "[[" the text up to the next "]]" names a field of
// `names` (FindFieldName) or is no token; the next "[[" is sought one character after an inserted value's
// start, or at the same place when the value was empty.
template <typename String, typename ValueOf>
String ReplaceTokens(String text, const std::vector<std::string>& names, bool rich, ValueOf valueOf) {
  const typename String::value_type open[] = {'[', '[', 0};
  const typename String::value_type close[] = {']', ']', 0};
  int replacements = 0;
  size_t at = text.find(open);
  size_t end = String::npos;  // the "]]" after the last "[[" looked at, while the text is unchanged
  bool changed = true;
  while (at != String::npos) {
    if (changed || end < at + 2) end = text.find(close, at + 2);
    changed = false;
    if (end == String::npos) break;
    const int known = end - at - 2 > kMaxTokenNameLength
                          ? -1
                          : FindFieldName(names, FieldNameOfToken(NarrowName(text.substr(at + 2, end - at - 2)), rich));
    if (known < 0) {
      at = text.find(open, at + 1);
      continue;
    }
    const String value = valueOf(names[static_cast<size_t>(known)]);
    const size_t length = end + 2 - at;
    if (++replacements > kMaxTokenReplacements || text.size() - length + value.size() > kMaxReplacedSize) break;
    text.replace(at, length, value);
    changed = true;
    at = text.find(open, value.empty() ? at : at + 1);
  }
  return text;
}

// Each name between a "[[" and the next "]]" of the text; of several "[[" before one "]]" the nearest starts
// the name, as the replacement finds it. Linear in the text.
void AddTokenNames(const std::string& text, std::vector<std::string>& names) {
  const bool rich = IsRichTextSource(text);
  size_t end = std::string::npos;
  for (size_t at = text.find("[["); at != std::string::npos;) {
    if (end == std::string::npos || end < at + 2) end = text.find("]]", at + 2);
    if (end == std::string::npos) return;
    const size_t next = text.find("[[", at + 1);
    if (next != std::string::npos && next < end) {
      at = next;
      continue;
    }
    names.push_back(FieldNameOfToken(std::string_view(text).substr(at + 2, end - at - 2), rich));
    at = text.find("[[", end + 2);
  }
}

}  // namespace

std::string FieldNameOfToken(std::string_view between, bool rich) {
  if (!rich || between.find_first_of("\\{}") == std::string_view::npos) return std::string(between);
  std::string name;
  char32_t high = 0;  // the first half of a character beyond the 16-bit range
  int fallback = 0;   // the characters after a \u that stand in for it, to be passed over
  for (size_t i = 0; i < between.size();) {
    const char c = between[i];
    if (c == '{' || c == '}') {
      ++i;
      continue;
    }
    if (c != '\\') {
      if (fallback > 0)
        --fallback;
      else
        name.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 >= between.size()) break;
    const char next = between[i + 1];
    if (next == '\'' && i + 3 < between.size()) {
      const std::string hex(between.substr(i + 2, 2));
      if (fallback > 0)
        --fallback;
      else
        name.push_back(static_cast<char>(Strtol(hex, 16)));
      i += 4;
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(next))) {  // an escaped symbol such as \\ or \{
      if (next == '\\' || next == '{' || next == '}') name.push_back(next);
      i += 2;
      continue;
    }
    size_t j = i + 1;
    while (j < between.size() && std::isalpha(static_cast<unsigned char>(between[j]))) ++j;
    const std::string_view word = between.substr(i + 1, j - i - 1);
    size_t k = j;
    if (k < between.size() && (between[k] == '-' || std::isdigit(static_cast<unsigned char>(between[k])))) ++k;
    while (k < between.size() && std::isdigit(static_cast<unsigned char>(between[k]))) ++k;
    const long param = Strtol(between.substr(j, k - j));
    if (k < between.size() && between[k] == ' ') ++k;
    i = k;
    if (word != "u") continue;
    const char32_t unit = static_cast<char16_t>(param);
    fallback = 1;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (high) AppendCodePoint(name, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
      high = 0;
    } else {
      high = 0;
      AppendCodePoint(name, unit);
    }
  }
  return name;
}

std::vector<std::string> BoundFieldNames(const CLabelObject& object) {
  std::vector<std::string> bound;
  if (object.kind == kindText) {
    AddTokenNames(object.text, bound);
    AddTokenNames(object.plainText, bound);
  } else if (object.kind == kindBarcode || object.kind == kindImage) {
    if (object.connection.fieldTextInUse == 1)
      AddTokenNames(object.connection.fieldText, bound);
    else if (!object.connection.fieldName.empty())
      bound.push_back(object.connection.fieldName);
  }
  return bound;
}

int64_t LabelRecordPosition(const CLabelObject& object, int32_t copyGroup, int32_t labelNumber) {
  if (copyGroup < 1 || object.recordCount <= 0) return 0;
  LabelViewServices* view = object.printView;
  int64_t group = copyGroup;
  if (view && view->RecordGrouping() == 1) group = object.GetRecordGroupIndex(labelNumber);
  int64_t position = (group - 1) % object.recordCount + 1;
  if (view && view->SelectedRecordsFlag()) {
    // Element 0 is a placeholder: a list without records is no selection.
    const int64_t k = static_cast<int64_t>(view->SelectedRecords().size());
    if (k > 1) position = object.GetSelectedRecord(static_cast<int32_t>((group - 1) % (k - 1) + 1));
  }
  return position;
}

std::string RecordOrLabelLine(const CLabelObject& object, int32_t copyGroup, int32_t labelNumber) {
  return RecordOrLabelLine(LabelRecordPosition(object, copyGroup, labelNumber), labelNumber);
}

std::string RecordOrLabelLine(int64_t record, int32_t labelNumber) {
  return record > 0 ? "Record " + std::to_string(record) : "Label " + std::to_string(labelNumber);
}

bool MoveToLabelRecord(CLabelObject& object, int32_t copyGroup, int32_t labelNumber) {
  if (!HasOpenRecordset(object) || copyGroup < 1 || object.recordCount <= 0) return false;
  const int64_t position = LabelRecordPosition(object, copyGroup, labelNumber);
  QuietDatabaseErrors quiet;
  try {
    if (position < 1 || position > static_cast<int64_t>(object.recordset->GetRecordCount())) return false;
    object.recordset->SetAbsolutePosition(static_cast<long>(position));
    object.labelRecord = position;
    return true;
  } catch (const CComError&) {
    return false;
  }
}

std::string ReadFieldValue(CLabelObject& object, const std::string& field) {
  if (!HasOpenRecordset(object)) return {};
  QuietDatabaseErrors quiet;
  CAdoFieldInfo info;
  try {
    object.recordset->GetFieldInfoByName(field, &info);
  } catch (const CComError&) {
    return {};
  }
  // an amount of a currency column; a value of another type there prints as what it is
  if (CurrencyValue amount; info.type == adCurrency && object.recordset->GetFieldCurrency(field, amount))
    return Format("%.2lf", static_cast<double>(amount.value) / 10000.0);
  std::string text;
  object.recordset->GetFieldText(field, text, {});
  if (object.IsNumericFieldWithTrailingDot(text, field)) text = CLabelObject::StripTrailingDot(text);
  return text;
}

namespace {

// A field as Unicode text. The layer's wide text has no currency case: an amount is written as in narrow text.
std::u16string ReadFieldValueWide(CLabelObject& object, const std::string& field) {
  if (!HasOpenRecordset(object)) return {};
  QuietDatabaseErrors quiet;
  CAdoFieldInfo info;
  try {
    object.recordset->GetFieldInfoByName(field, &info);
  } catch (const CComError&) {
    return {};
  }
  if (info.type == adCurrency) return ToUtf16(ReadFieldValue(object, field));
  std::u16string wide;
  object.recordset->GetFieldTextWide(field, wide, {});
  return wide;
}

}  // namespace

int32_t CLabelObject::IsNumericFieldWithTrailingDot(const std::string& value, const std::string& field) const {
  if (field.empty() || value.empty() || value.back() != '.' || !HasOpenRecordset(*this)) return 0;
  QuietDatabaseErrors quiet;
  CAdoFieldInfo info;
  try {
    if (!recordset->GetFieldInfoByName(field, &info)) return 0;
  } catch (const CComError&) {
    return 0;
  }
  return IsNumericType(info.type) ? 1 : 0;
}

std::string CLabelObject::ReplaceFieldTokens(const std::string& text, int32_t blank) {
  return ReplaceTokens(text, connection.fieldNames, IsRichTextSource(text),
                       [&](const std::string& name) -> std::string {
                         if (blank == 1) return " ";
                         if (unicodeValues != 0) return EscapeUnicodeForRtf(ReadFieldValueWide(*this, name));
                         std::string w = ReadFieldValue(*this, name);
                         if (textVariant != 0) return FormatCurrencyText(*this, w);
                         w = ApplyTextFunction(w);
                         EscapeRtfText(w);
                         return w;
                       });
}

std::u16string CLabelObject::ReplaceFieldTokensWide(const std::string& text, int32_t blank) {
  return ReplaceTokens(ToUtf16(text), connection.fieldNames, IsRichTextSource(text),
                       [&](const std::string& name) -> std::u16string {
                         if (blank == 1) return u" ";
                         return ReadFieldValueWide(*this, name);
                       });
}

}  // namespace zt
