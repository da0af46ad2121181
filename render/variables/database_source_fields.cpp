// Reading a Database object's record: the record of a label, one field's value and the field tokens of a text.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_tokens.h"
#include "model/label_object.h"
#include "model/label_view_services.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_variant.h"
#include "platform/database/field_names.h"
#include "render/values/currency_text.h"
#include "render/variables/database_source.h"
#include "render/variables/label_evaluation.h"

namespace zt {

namespace {

// A text of many tokens and long values stops growing here.
constexpr size_t kMaxReplacedSize = 1 << 20;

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

}  // namespace

std::vector<std::string> BoundFieldNames(const CLabelObject& object) {
  std::vector<std::string> bound;
  const auto add = [&bound](const std::string& text) {
    for (FieldToken& token : FieldTokens(text)) bound.push_back(std::move(token.name));
  };
  if (object.kind == kindText) {
    add(object.text);
    add(object.plainText);
  } else if (object.kind == kindBarcode || object.kind == kindImage) {
    if (object.connection.fieldTextInUse == 1)
      add(object.connection.fieldText);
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

namespace {

// A value of bytes cannot print as text: the object is refused naming its field, unless it is a picture, which
// takes bytes.
bool RefusedAsBytes(CLabelObject& object, const std::string& field, const AdoVariant& value) {
  if (object.kind == kindImage || value.vt != (VT_ARRAY | VT_UI1)) return false;
  if (object.binaryField.empty()) object.binaryField = field;
  return true;
}

// The numbers whose text the layer writes with a point even when whole ("21.", as _gcvt does).
bool IsPointedNumber(const AdoVariant& value) {
  return value.vt == VT_R4 || value.vt == VT_R8 || value.vt == VT_DECIMAL;
}

}  // namespace

// Every road that prints a field (its token, narrow or Unicode; a single field; a barcode's data) reads it here,
// so that a value prints the same on each.
std::string ReadFieldValue(CLabelObject& object, const std::string& field) {
  if (!HasOpenRecordset(object)) return {};
  QuietDatabaseErrors quiet;
  CAdoFieldInfo info;
  AdoVariant value;
  try {
    object.recordset->GetFieldInfoByName(field, &info);
    if (!object.recordset->GetFieldVariant(field, value)) return {};
  } catch (const CComError&) {
    return {};
  }
  if (RefusedAsBytes(object, field, value)) return {};
  // an amount of a currency column; a value of another type there prints as what it is
  if (info.type == adCurrency && (value.vt == VT_CY || value.vt == VT_NULL || value.vt == VT_EMPTY))
    return Format("%.2lf", value.vt == VT_CY ? static_cast<double>(value.integer) / 10000.0 : 0.0);
  std::string text;
  if (!VariantToText(value, text, {})) return {};
  // a whole number prints without the point, in a column of numbers or as a number in a column of another type
  if (object.IsNumericFieldWithTrailingDot(text, field) || (IsPointedNumber(value) && !text.empty() && text.back() == '.'))
    text = CLabelObject::StripTrailingDot(text);
  return text;
}

namespace {

// A field as Unicode text: the narrow road's text, currency amounts and numbers' points alike.
std::u16string ReadFieldValueWide(CLabelObject& object, const std::string& field) {
  return Utf8ToUtf16(ReadFieldValue(object, field));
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
  const std::vector<std::string>& names = connection.fieldNames;
  return zt::ReplaceFieldTokens(
      text, IsRichTextSource(text),
      [&](const std::string& token) -> std::optional<std::string> {
        const int known = FindFieldName(names, token);
        if (known < 0) return std::nullopt;
        const std::string& name = names[static_cast<size_t>(known)];
        if (blank == 1) return std::string(" ");
        if (unicodeValues != 0) return EscapeUnicodeForRtf(ReadFieldValueWide(*this, name));
        std::string w = ReadFieldValue(*this, name);
        if (textVariant != 0) return FormatCurrencyText(*this, w);
        w = ApplyTextFunction(w);
        EscapeRtfText(w);
        return w;
      },
      kMaxReplacedSize, oversizedField.empty() ? &oversizedField : nullptr);
}

std::u16string CLabelObject::ReplaceFieldTokensWide(const std::string& text, int32_t blank) {
  const std::vector<std::string>& names = connection.fieldNames;
  std::u16string out;
  size_t done = 0;
  for (const FieldToken& token : FieldTokens(text)) {
    const int known = FindFieldName(names, token.name);
    if (known < 0) continue;
    const std::u16string value = blank == 1 ? u" " : ReadFieldValueWide(*this, names[static_cast<size_t>(known)]);
    if ((out.size() + value.size()) * 2 > kMaxReplacedSize) {
      if (oversizedField.empty()) oversizedField = token.name;
      break;
    }
    out += Utf8ToUtf16(std::string_view(text).substr(done, token.begin - done));
    out += value;
    done = token.end;
  }
  out += Utf8ToUtf16(std::string_view(text).substr(done));
  return out;
}

}  // namespace zt
