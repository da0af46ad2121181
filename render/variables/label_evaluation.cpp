// Evaluation of one printed label: each object computes its value, publishes it under its field name and
// keeps it for drawing. Pass 0 serves every source, pass 1 linked fields, pass 2 database queries that name
// other fields.
#include "render/variables/label_evaluation.h"

#include <string>

#include "model/label_object.h"
#include "model/label_view_services.h"
#include "render/values/barcode_data.h"
#include "render/values/currency_text.h"
#include "render/values/date_time_text.h"
#include "render/variables/text_functions.h"

namespace zt {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string AsCurrency(const CLabelObject& object, const std::string& value) {
  return object.textVariant != 0 ? FormatCurrencyText(object, value) : value;
}

// A text object's value inside the template of its text form; every value is escaped first, so braces and
// backslashes of a prefix or an entry print as they are.
std::string Templated(const CLabelObject& object, std::string value) {
  if (object.kind != kindText) return value;
  object.EscapeRtfText(value);
  return CLabelObject::FillRtfTemplate(value, GetTextFormTemplate(object));
}

std::string SelectedPickListItem(const CLabelObject& object) {
  const auto& entries = object.fieldList;
  const int32_t k = object.tokenOption2;
  if (k >= 0 && static_cast<size_t>(k) < entries.size()) return entries[static_cast<size_t>(k)];
  return entries.empty() ? std::string() : entries.front();
}

// The linked fields joined, each already escaped for a rich-text template so that the line break stays
// the only RTF in it.
std::string JoinLinkedFields(const CLabelObject& object) {
  const auto& names = object.fieldList;
  if (names.empty()) return {};
  auto escaped = [&object](std::string text) {
    object.EscapeRtfText(text);
    return text;
  };
  std::string separator = escaped(object.separator);
  if (object.kind == kindText && object.separator == kCrLf) separator = GetTextFormLineBreak(GetTextForm(object));
  std::string joined = escaped(object.linkPrefix);
  for (size_t i = 0; i < names.size(); ++i) {
    std::string w = AsCurrency(object, object.printView->GetVariable(names[i]));
    if (i < object.functionCodes.size() && i < object.functionArgs.size() && i < object.functionTexts.size()) {
      // textFunctionCodes holds the start positions; older files have fewer.
      const int32_t start = i < object.textFunctionCodes.size() ? object.textFunctionCodes[i] : 0;
      w = ApplyTextFunctionRules(w, object.functionCodes[i], object.functionArgs[i], start, object.functionTexts[i]);
    }
    joined += escaped(std::move(w));
    if (i + 1 < names.size()) joined += separator;
  }
  return joined + escaped(object.linkSuffix);
}

}  // namespace

TextForm GetTextForm(const CLabelObject& object) {
  if (object.textFitMode == 2) return TextForm::circularPlain;
  if ((object.textFitMode == 0 || object.textFitMode == 1) && object.rotation != 0) return TextForm::rotatedPlain;
  return TextForm::rich;
}

const std::string& GetTextFormTemplate(const CLabelObject& object) {
  return GetTextForm(object) == TextForm::rich ? object.textTemplate : object.plainText;
}

const char* GetTextFormLineBreak(TextForm form) {
  switch (form) {
    case TextForm::circularPlain:
      return "\r";
    case TextForm::rotatedPlain:
      return "\n";
    case TextForm::rich:
      break;
  }
  return " \\par ";
}

bool IsInternationalText(const CLabelObject& object) {
  return object.textKindOption != 0 && object.encoding != 0 && object.encoding != 1;
}

bool Publishes(const CLabelObject& object) { return object.printView && !object.fieldName.empty(); }

void PublishValue(const CLabelObject& object, const std::string& value) {
  if (Publishes(object)) object.printView->SetVariable(object.fieldName, value);
}

int32_t CLabelObject::EvaluateForLabel(int32_t copyGroup, int32_t labelNumber, int32_t pass) {
  nextLabelNumber = static_cast<int32_t>(static_cast<int64_t>(copyGroup) + 1);
  if (kind == kindGroup) {
    for (auto& child : children)
      if (child) child->EvaluateForLabel(copyGroup, labelNumber, pass);
    return 0;
  }

  if (pass == 1) {
    if (dataSource != sourceLinkedField || !printView) return 0;
    // Linked values are never published: a linked field cannot read another one. Their pieces are escaped
    // already.
    const std::string joined = JoinLinkedFields(*this);
    SetEvaluatedText(kind == kindText ? FillRtfTemplate(joined, GetTextFormTemplate(*this)) : joined);
    return 0;
  }
  if (pass == 2) return dataSource == sourceDatabase ? EvaluateFlaggedDatabaseField() : 0;

  std::string v = "0";
  switch (dataSource) {
    case sourceUserInput:
      if (kind == kindBarcode)
        v = BuildBarcodeData(*this, static_cast<int32_t>(symbology));
      else if (kind == kindText)
        v = AsCurrency(*this, plainText);
      PublishValue(*this, v);
      SetEvaluatedText(v);
      break;
    case sourceDatabase:
      return EvaluateDatabaseField(copyGroup, labelNumber);
    case sourceCounter:
      v = AsCurrency(*this, prefix + GetCounterText(copyGroup) + suffix);
      PublishValue(*this, v);
      SetEvaluatedText(Templated(*this, v));
      break;
    case sourcePrompt:
      v = AsCurrency(*this, GetPromptValue(copyGroup, labelNumber));
      PublishValue(*this, v);
      SetEvaluatedText(kind == kindText && IsInternationalText(*this) ? v : Templated(*this, v));
      break;
    case sourceDate:
      v = prefix + GetDateText(*this, nullptr) + suffix;
      PublishValue(*this, v);
      SetEvaluatedText(Templated(*this, v));
      break;
    case sourceTime:
      v = prefix + GetTimeText(*this, nullptr) + suffix;
      PublishValue(*this, v);
      SetEvaluatedText(Templated(*this, v));
      break;
    case sourcePickList:
      // tokenOption1 is the behaviour: 0 prints the selected entry, any other value rotates.
      v = tokenOption1 == 0 ? SelectedPickListItem(*this) : GetRotatingPickListItem(copyGroup, labelNumber);
      PublishValue(*this, v);
      SetEvaluatedText(Templated(*this, v));
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace zt
